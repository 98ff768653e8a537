#include "app/update/UpdateDownload_win.h"

#include <windows.h>
#include <wininet.h>

#include <string>
#include <vector>

#include "app/update/UpdateCheck.h"
#include "engine/FastStringCaseUtils.h"
#include "platform/Files.h"
#include "platform/Handle.h"
#include "platform/Platform.h"
#include "platform/Unicode.h"
#include "platform/Utf.h"
#include "platform/WinText.h"

namespace lw::app {

namespace {

using platform::UniqueInternetHandle;
using platform::W;

// The flag sets the open-URL ways try in order until one opens.
constexpr DWORD kOpenUrlFlagSets[] = {
    INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE,
    INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE,
    INTERNET_FLAG_RELOAD | INTERNET_FLAG_IGNORE_REDIRECT_TO_HTTP | INTERNET_FLAG_IGNORE_REDIRECT_TO_HTTPS |
        INTERNET_FLAG_IGNORE_CERT_DATE_INVALID | INTERNET_FLAG_IGNORE_CERT_CN_INVALID | INTERNET_FLAG_NO_UI |
        INTERNET_FLAG_PRAGMA_NOCACHE,
    INTERNET_FLAG_RELOAD | INTERNET_FLAG_IGNORE_REDIRECT_TO_HTTPS | INTERNET_FLAG_NO_UI | INTERNET_FLAG_PRAGMA_NOCACHE,
    INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_UI | INTERNET_FLAG_PRAGMA_NOCACHE,
    INTERNET_FLAG_NO_UI,
    INTERNET_FLAG_RELOAD | INTERNET_FLAG_IGNORE_CERT_DATE_INVALID | INTERNET_FLAG_IGNORE_CERT_CN_INVALID,
    INTERNET_FLAG_RELOAD | INTERNET_FLAG_IGNORE_CERT_CN_INVALID,
    INTERNET_FLAG_RELOAD,
    0,
};

class TDeadline {
 public:
  TDeadline(uint32_t budgetMs, const std::atomic<bool>* cancel)
      : FEnd(platform::TickCount64() + budgetMs), FCancel(cancel) {}
  bool Over() const { return (FCancel && FCancel->load()) || platform::TickCount64() >= FEnd; }
  // What is left, at least 1 ms (a time-out of 0 would mean "none").
  DWORD LeftMs() const {
    const uint64_t now = platform::TickCount64();
    return now >= FEnd ? 1 : static_cast<DWORD>(FEnd - now);
  }

 private:
  uint64_t FEnd;
  const std::atomic<bool>* FCancel;
};

// Connect, send and receive time-outs. Set on the request as well: the session's are not always
// passed on to requests (Wine ignores them).
void SetTimeouts(HINTERNET h, DWORD ms) {
  for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT,
                       INTERNET_OPTION_DATA_SEND_TIMEOUT, INTERNET_OPTION_DATA_RECEIVE_TIMEOUT})
    InternetSetOptionW(h, option, &ms, sizeof ms);
}

// Receives body bytes; returns false to stop reading.
using TBodySink = bool (*)(void* context, const uint8_t* data, DWORD size);

struct TGetOptions {
  DWORD AccessType = INTERNET_OPEN_TYPE_PRECONFIG;
  DWORD Flags = 0;
  const wchar_t* Version = nullptr;  // nullptr: the system's default protocol
  bool NeedStatus = false;           // read the body only when the status code can be read
  DWORD BlockSize = 1024;
};

// One GET of `url` through a connection of our own (so that every call has its time-outs).
// false when nothing could be sent, the status was needed and unreadable, or the deadline passed
// while reading.
bool HttpGet(const std::u16string& url, const std::u16string& agent, const TGetOptions& o, const TDeadline& deadline,
             TBodySink sink, void* context) {
  const TRequestTarget target = SplitRequestUrl(url);
  if (target.Host.empty() || deadline.Over()) return false;
  UniqueInternetHandle session(InternetOpenW(W(agent), o.AccessType, nullptr, nullptr, 0));
  if (!session) return false;
  SetTimeouts(session.Get(), deadline.LeftMs());
  UniqueInternetHandle connection(
      InternetConnectW(session.Get(), W(target.Host), target.Port, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0));
  if (!connection) return false;
  const DWORD flags = o.Flags | (target.Secure ? INTERNET_FLAG_SECURE : 0);
  UniqueInternetHandle request(
      HttpOpenRequestW(connection.Get(), L"GET", W(target.Path), o.Version, nullptr, nullptr, flags, 0));
  if (!request) return false;
  SetTimeouts(request.Get(), deadline.LeftMs());
  if (!HttpSendRequestW(request.Get(), nullptr, 0, nullptr, 0)) return false;
  if (o.NeedStatus) {
    DWORD status = 0, size = sizeof status;
    if (!HttpQueryInfoW(request.Get(), HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr))
      return false;
  }
  std::vector<uint8_t> block(o.BlockSize);
  for (;;) {
    if (deadline.Over()) return false;
    DWORD available = 0;
    if (!InternetQueryDataAvailable(request.Get(), &available, 0, 0)) break;
    if (available == 0) break;
    DWORD read = 0;
    if (!InternetReadFile(request.Get(), block.data(), std::min<DWORD>(available, o.BlockSize), &read) || read == 0)
      break;
    if (!sink(context, block.data(), read)) return false;
  }
  return true;
}

bool AppendBytes(void* context, const uint8_t* data, DWORD size) {
  auto& body = *static_cast<std::vector<uint8_t>*>(context);
  body.insert(body.end(), data, data + size);
  return true;
}

bool WriteToFile(void* context, const uint8_t* data, DWORD size) {
  DWORD written = 0;
  return WriteFile(static_cast<HANDLE>(context), data, size, &written, nullptr) && written == size;
}

std::u16string AnsiText(const std::vector<uint8_t>& bytes) { return TrimText(platform::DecodeAnsi(bytes)); }

// Way 1: the direct request, HTTP/1.0, read when the status code can be read (its value is not
// looked at: an error page that names a version in brackets counts).
std::u16string DirectRequest(const std::u16string& url, const std::u16string& agent, const TDownloadLimits& limits,
                             const std::atomic<bool>* cancel) {
  std::vector<uint8_t> body;
  TGetOptions o;
  o.Version = L"HTTP/1.0";
  o.NeedStatus = true;
  o.BlockSize = 8192;
  if (!HttpGet(url, agent, o, TDeadline(limits.DirectMs, cancel), AppendBytes, &body)) return {};
  return AnsiText(body);
}

// Ways 2 and 3: the flag sets in order until one request goes out; the whole way has one budget.
std::u16string OpenUrlWay(const std::u16string& url, const std::u16string& agent, DWORD accessType,
                          const TDownloadLimits& limits, const std::atomic<bool>* cancel) {
  const TDeadline deadline(limits.OpenUrlMs, cancel);
  for (DWORD flags : kOpenUrlFlagSets) {
    if (deadline.Over()) return {};
    std::vector<uint8_t> body;
    TGetOptions o;
    o.AccessType = accessType;
    o.Flags = flags;
    if (HttpGet(url, agent, o, deadline, AppendBytes, &body)) return AnsiText(body);
  }
  return {};
}

bool FileObtained(const std::u16string& file) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(W(file), GetFileExInfoStandard, &data)) return false;
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return false;
  return (static_cast<uint64_t>(data.nFileSizeHigh) << 32 | data.nFileSizeLow) >= 5;
}

bool Exists(const std::u16string& path) { return GetFileAttributesW(W(path)) != INVALID_FILE_ATTRIBUTES; }

bool IsDrivePath(const std::u16string& p) {
  return p.size() >= 3 && ((p[0] >= u'a' && p[0] <= u'z') || (p[0] >= u'A' && p[0] <= u'Z')) && p[1] == u':' &&
         p[2] == u'\\';
}

// Creates the file anew and writes one GET's body into it.
bool GetIntoFile(const std::u16string& url, const std::u16string& agent, const TGetOptions& o,
                 const TDeadline& deadline, const std::u16string& file) {
  DeleteFileW(W(file));
  platform::UniqueFileHandle h(
      CreateFileW(W(file), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!h) return false;
  return HttpGet(url, agent, o, deadline, WriteToFile, h.Get());
}

// Way 4: a file in the temporary folder, read as UTF-8 (else ANSI), then deleted.
std::u16string FileFallback(const std::u16string& url, const std::u16string& agent, std::u16string tempDir,
                            const TDownloadLimits& limits, const std::atomic<bool>* cancel) {
  if (!IsDrivePath(tempDir) || !Exists(tempDir)) return {};
  if (tempDir.back() != u'\\') tempDir += u'\\';
  const std::u16string file =
      tempDir + u"DownloadUrl_Failsafe_" + Latin1ToUtf16(std::to_string(platform::TickCount64())) + u".tmp";
  if (Exists(file)) return {};
  DownloadUrlToFile(url, agent, file, limits, cancel);
  if (!Exists(file)) return {};
  std::u16string text;
  if (auto bytes = platform::ReadWholeFile(file, 1u << 20)) {
    std::span<const uint8_t> b(*bytes);
    if (b.size() >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) b = b.subspan(3);
    text = IsValidUtf8(b) ? Utf8ToUtf16(b) : platform::DecodeAnsi(b);
  }
  DeleteFileW(W(file));
  return TrimText(text);
}

}  // namespace

bool DownloadUrlToFile(const std::u16string& url, const std::u16string& agent, const std::u16string& file,
                       const TDownloadLimits& limits, const std::atomic<bool>* cancel) {
  if (file.size() < 5 || !IsDrivePath(file)) return false;
  // 1. The direct request, the body written unchanged.
  {
    TGetOptions o;
    o.Version = L"HTTP/1.0";
    o.NeedStatus = true;
    o.BlockSize = 8192;
    GetIntoFile(url, agent, o, TDeadline(limits.DirectMs, cancel), file);
    if (FileObtained(file)) return true;
  }
  // 2. Opened directly with the open-URL flag sets from the third one on.
  const TDeadline deadline(limits.FileAttemptMs, cancel);
  for (size_t i = 2; i < std::size(kOpenUrlFlagSets) && !deadline.Over(); ++i) {
    TGetOptions o;
    o.AccessType = INTERNET_OPEN_TYPE_DIRECT;
    o.Flags = kOpenUrlFlagSets[i];
    if (GetIntoFile(url, agent, o, deadline, file)) break;
  }
  return FileObtained(file);
}

TDownloadResult DownloadUrlToText(const std::u16string& url, const std::u16string& agent, const std::u16string& tempDir,
                                  const TDownloadLimits& limits, const std::atomic<bool>* cancel) {
  TDownloadResult r;
  auto found = [&](std::u16string text, int way) {
    if (text.empty()) return false;
    r.Text = std::move(text);
    r.Way = way;
    return true;
  };
  if (found(DirectRequest(url, agent, limits, cancel), 1)) return r;
  if (found(OpenUrlWay(url, agent, INTERNET_OPEN_TYPE_PRECONFIG, limits, cancel), 2)) return r;
  if (found(OpenUrlWay(url, agent, INTERNET_OPEN_TYPE_DIRECT, limits, cancel), 3)) return r;
  found(FileFallback(url, agent, tempDir, limits, cancel), 4);
  return r;
}

}  // namespace lw::app
