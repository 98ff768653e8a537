// Fetching the update server's short reply with the chain of ways of the update check: a direct
// request, the URL opened through the system's proxy settings, the URL opened directly, and a
// download into a temporary file. Windows only (WinINet). Any thread; nothing here throws.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace lw::app {

// Time budgets in milliseconds. Every blocking network call gets what is left of its way's budget
// as its connect, send and receive time-out, so a server that accepts and never answers holds a
// way no longer than its budget.
struct TDownloadLimits {
  uint32_t DirectMs = 10000;       // way 1, and the file fallback's first attempt
  uint32_t OpenUrlMs = 10000;      // ways 2 and 3 each
  uint32_t FileAttemptMs = 30000;  // the file fallback's second attempt
};

struct TDownloadResult {
  std::u16string Text;  // the reply, trimmed; empty when every way failed
  int Way = 0;          // 1 to 4: the way that gave it; 0 when none did
};

// DownloadUrlToText: tries the ways in order and stops at the first that yields a text that is
// not empty once trimmed. Ways 1 to 3 read the body in the system's ANSI code page; way 4 (only
// when `tempDir` is an existing drive folder "X:\...") downloads into a file there, reads it as
// UTF-8 (else ANSI) and deletes it. `cancel`, when set by another thread, makes every later step
// fail at once (a call already waiting on the network ends at its time-out).
TDownloadResult DownloadUrlToText(const std::u16string& url, const std::u16string& agent, const std::u16string& tempDir,
                                  const TDownloadLimits& limits, const std::atomic<bool>* cancel = nullptr);

// The file fallback's download on its own: `file` (a full drive path of at least 5 characters)
// is replaced by the body; true when it then exists with at least 5 bytes.
bool DownloadUrlToFile(const std::u16string& url, const std::u16string& agent, const std::u16string& file,
                       const TDownloadLimits& limits, const std::atomic<bool>* cancel = nullptr);

}  // namespace lw::app
