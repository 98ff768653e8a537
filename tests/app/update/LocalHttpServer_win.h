// A tiny HTTP server on 127.0.0.1 for the update-check tests: it answers every request with one
// canned reply, or accepts and never answers. Runs on a thread of its own until destroyed.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lw::test {

class TLocalHttpServer {
 public:
  struct TReply {
    int Status = 200;
    std::string Body;
    bool Silent = false;  // accept, read the request, never answer
  };
  // Listens on a free port of 127.0.0.1; `replies[i]` answers the i-th request, the last one every
  // later request.
  explicit TLocalHttpServer(std::vector<TReply> replies);
  // Closes the listening socket and every held connection and joins the thread.
  ~TLocalHttpServer();
  TLocalHttpServer(const TLocalHttpServer&) = delete;
  TLocalHttpServer& operator=(const TLocalHttpServer&) = delete;

  uint16_t Port() const { return FPort; }
  std::u16string BaseUrl() const;  // "http://127.0.0.1:<port>"
  int Requests() const { return FRequests.load(); }
  // The request lines received so far ("GET /version.php?... HTTP/1.0").
  std::vector<std::string> RequestLines() const;
  // The User-Agent of the last request.
  std::string LastAgent() const;

 private:
  void Serve();

  std::vector<TReply> FReplies;
  uintptr_t FListen;
  uint16_t FPort = 0;
  std::atomic<int> FRequests{0};
  std::atomic<bool> FStopping{false};
  mutable std::mutex FLock;
  std::vector<uintptr_t> FHeld;
  std::vector<std::string> FLines;
  std::string FAgent;
  std::thread FThread;
};

}  // namespace lw::test
