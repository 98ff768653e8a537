#include "LocalHttpServer_win.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include "platform/Utf.h"

namespace lw::test {

namespace {

// Winsock must be started before any socket call. The constructor keeps one function-local static
// instance, so startup runs once per process and cleanup runs at exit.
struct TWinsock {
  TWinsock() {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
  }
  ~TWinsock() { WSACleanup(); }
};

// The request head, up to the empty line (or what arrived before the peer stopped sending, 5 s
// passed or the server is stopping).
std::string ReadHead(SOCKET s, const std::atomic<bool>& stopping) {
  std::string head;
  char buf[1024];
  // Polling with select instead of blocking in recv lets FStopping end a read from a silent
  // client. Only idle 50 ms ticks count toward the 5000 ms budget, so a client that trickles data
  // can keep it going longer.
  for (int waited = 0; waited < 5000 && !stopping && head.find("\r\n\r\n") == std::string::npos;) {
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(s, &readable);
    timeval tick{0, 50000};
    if (select(0, &readable, nullptr, nullptr, &tick) <= 0) {
      waited += 50;
      continue;
    }
    const int n = recv(s, buf, sizeof buf, 0);
    // Zero means the peer stopped sending. A negative value is an error, and either ends the read
    // with what arrived so far.
    if (n <= 0) break;
    head.append(buf, n);
  }
  return head;
}

std::string Header(const std::string& head, const std::string& name) {
  size_t p = 0;
  // Matching starts after each line break, so the request line is never taken as a header. The
  // name is case-sensitive and must be followed directly by a colon: "User-Agent:  x" gives "x".
  while ((p = head.find("\r\n", p)) != std::string::npos) {
    p += 2;
    if (head.compare(p, name.size(), name) == 0 && head.compare(p + name.size(), 1, ":") == 0) {
      const size_t start = head.find_first_not_of(' ', p + name.size() + 1);
      return head.substr(start, head.find("\r\n", start) - start);
    }
  }
  return {};
}

void SendAll(SOCKET s, const std::string& bytes) {
  size_t off = 0;
  while (off < bytes.size()) {
    // send may take only part of the buffer, so the offset advances by what it took. An error
    // drops the rest.
    const int n = send(s, bytes.data() + off, static_cast<int>(bytes.size() - off), 0);
    if (n <= 0) return;
    off += n;
  }
}

}  // namespace

TLocalHttpServer::TLocalHttpServer(std::vector<TReply> replies) : FReplies(std::move(replies)) {
  static TWinsock winsock;
  SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // sin_port is still zero from the value-initialisation, so the system picks a free port, and
  // getsockname reads it back.
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  listen(s, 16);
  int len = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  FPort = ntohs(a.sin_port);
  FListen = s;
  FThread = std::thread([this] { Serve(); });
}

TLocalHttpServer::~TLocalHttpServer() {
  FStopping = true;
  closesocket(static_cast<SOCKET>(FListen));
  FThread.join();
  std::lock_guard<std::mutex> lock(FLock);
  for (uintptr_t s : FHeld) closesocket(static_cast<SOCKET>(s));
}

void TLocalHttpServer::Serve() {
  for (;;) {
    const SOCKET c = accept(static_cast<SOCKET>(FListen), nullptr, nullptr);
    if (c == INVALID_SOCKET) return;
    const std::string head = ReadHead(c, FStopping);
    const int index = FRequests++;
    // The counter is bumped before the reply is chosen, so with two replies the fifth request
    // (index 4) gets reply 1.
    const TReply& reply = FReplies[std::min<size_t>(index, FReplies.size() - 1)];
    {
      std::lock_guard<std::mutex> lock(FLock);
      FLines.push_back(head.substr(0, head.find("\r\n")));
      // Only the latest request's agent is kept, and a request without one sets it to empty.
      FAgent = Header(head, "User-Agent");
    }
    if (reply.Silent) {
      std::lock_guard<std::mutex> lock(FLock);
      // The held connection gets no answer until the destructor closes it, so the client waits on
      // its own timeouts.
      FHeld.push_back(c);
      continue;
    }
    std::string response = "HTTP/1.0 " + std::to_string(reply.Status) + (reply.Status == 200 ? " OK" : " Not Found") +
                           "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(reply.Body.size()) +
                           "\r\nConnection: close\r\n\r\n" + reply.Body;
    SendAll(c, response);
    // Shutting down the send side before closing tells the client the body has ended.
    shutdown(c, SD_SEND);
    closesocket(c);
  }
}

std::u16string TLocalHttpServer::BaseUrl() const { return Latin1ToUtf16("http://127.0.0.1:" + std::to_string(FPort)); }

std::vector<std::string> TLocalHttpServer::RequestLines() const {
  std::lock_guard<std::mutex> lock(FLock);
  return FLines;
}

std::string TLocalHttpServer::LastAgent() const {
  std::lock_guard<std::mutex> lock(FLock);
  return FAgent;
}

}  // namespace lw::test
