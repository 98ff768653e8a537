/*
 * Windows tests that run the real download and background check against TLocalHttpServer on
 * loopback. They check which numbered download way reads the reply, what request goes out, and the
 * fallback through a temporary file. They also check the time budgets against a silent or vanished
 * server, and that TUpdateCheckTask posts its result to a message-only window. Each case builds
 * its own server, so replies and request counts never carry over.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "LocalHttpServer_win.h"
#include "app/update/UpdateCheck.h"
#include "app/update/UpdateCheckTask_win.h"
#include "app/update/UpdateDownload_win.h"
#include "platform/Platform.h"
#include "support/TestSupport.h"
#include "support/U16.h"

namespace lw::app {
namespace {

using test::TLocalHttpServer;
using test::U;
using TReply = TLocalHttpServer::TReply;

// Short budgets keep the silent-server cases quick; the replying ones never come near them.
const TDownloadLimits kQuick{400, 400, 600};

// u8string is copied through iterators because its character type may differ from char. Slashes
// become backslashes, and a trailing backslash is added so a file name can be appended directly.
std::u16string TempDirOf(const test::ScratchDir& dir) {
  const auto s = dir.Path().u8string();
  std::u16string p = Utf8ToUtf16(std::string(s.begin(), s.end()));
  for (char16_t& c : p)
    if (c == u'/') c = u'\\';
  if (p.back() != u'\\') p += u'\\';
  return p;
}

// Sends the real check URL and agent to the given server.
TDownloadResult Fetch(const TLocalHttpServer& server, const std::u16string& tempDir = {},
                      const TDownloadLimits& limits = kQuick) {
  return DownloadUrlToText(VersionCheckUrl(server.BaseUrl()), UpdateUserAgent(), tempDir, limits);
}

// Way 1 reads the first reply, and the text is trimmed ("[1.8]\r\n" gives "[1.8]"). A body of only
// whitespace counts as nothing, so every way fails and Way is 0. The HTTP status plays no part.
TEST(UpdateDownload, RepliesGiveTheirFooterOrTheError) {
  struct Case {
    TReply reply;
    const char* text;  // what the download reads
    int way;
    bool found;
    const char* footer;
  } cases[] = {
      {{200, "[1.9]"}, "[1.9]", 1, true, "Version: 1.8 - Latest version is: 1.9"},
      {{200, "[1.8]\r\n"}, "[1.8]", 1, true, "Version: 1.8 - This is the latest version"},
      {{200, "garbage 1.9"}, "garbage 1.9", 1, false, ""},
      {{404, "<html><body>Not Found</body></html>"}, "<html><body>Not Found</body></html>", 1, false, ""},
      // The status is not looked at: an error page naming a version counts.
      {{404, "[2.0]"}, "[2.0]", 1, true, "Version: 1.8 - Latest version is: 2.0"},
      {{200, ""}, "", 0, false, ""},  // every way reads nothing
      {{200, "  \r\n "}, "", 0, false, ""},
  };
  for (const auto& c : cases) {
    // A single reply answers every request, so each way that runs sees the same body.
    TLocalHttpServer server({c.reply});
    const TDownloadResult r = Fetch(server);
    EXPECT_EQ(r.Text, U(c.text)) << c.reply.Body;
    EXPECT_EQ(r.Way, c.way) << c.reply.Body;
    const TUpdateOutcome o = UpdateReplyOutcome(r.Text);
    EXPECT_EQ(o.Found, c.found) << c.reply.Body;
    EXPECT_EQ(o.FooterText, U(c.footer)) << c.reply.Body;
  }
}

TEST(UpdateDownload, RequestCarriesTheVersionAndTheAgent) {
  TLocalHttpServer server({{200, "[1.8]"}});
  Fetch(server);
  ASSERT_EQ(server.RequestLines().size(), 1u);
  // The request line shows HTTP/1.0 and the path and query built by VersionCheckUrl.
  EXPECT_EQ(server.RequestLines()[0], "GET /version.php?v=1.8&h=lw64w HTTP/1.0");
  EXPECT_EQ(server.LastAgent(), "Mozilla/5.0 (Windows; (Lookwise:1.8))");
}

TEST(UpdateDownload, WaysFollowInOrderUntilOneReads) {
  // Ways 1 to 3 read nothing; the file fallback's first attempt gets UTF-8 text.
  test::ScratchDir dir("update_fallback");
  // Each of ways 1 to 3 spends one request on an empty body, so the fourth request, answered by
  // the file way, is the one that reads.
  TLocalHttpServer server({{200, ""}, {200, ""}, {200, ""}, {200, "\xEF\xBB\xBF[2.1] \xC3\xA9t\xC3\xA9"}});
  const TDownloadResult r = Fetch(server, TempDirOf(dir));
  EXPECT_EQ(r.Way, 4);
  EXPECT_EQ(r.Text, U("[2.1] été"));
  EXPECT_EQ(server.Requests(), 4);
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));  // the download file is gone
  // Without a usable temporary folder there is no fourth way.
  TLocalHttpServer again({{200, ""}, {200, ""}, {200, ""}, {200, "[2.1]"}});
  // With a UNC folder the file way is not tried, so only three requests arrive.
  EXPECT_EQ(Fetch(again, u"\\\\server\\share\\").Way, 0);
  EXPECT_EQ(again.Requests(), 3);
}

// A 3-byte body fails and is retried once, giving two requests. A 5-byte body succeeds, and the
// file holds all 5 bytes.
TEST(UpdateDownload, FileDownloadTakesBodiesOfFiveBytesOrMore) {
  test::ScratchDir dir("update_file");
  const std::u16string file = TempDirOf(dir) + u"reply.tmp";
  TLocalHttpServer small({{200, "[1]"}});  // 3 bytes: not obtained, the second attempt runs too
  EXPECT_FALSE(DownloadUrlToFile(small.BaseUrl() + u"/v", UpdateUserAgent(), file, kQuick));
  EXPECT_EQ(small.Requests(), 2);
  TLocalHttpServer fine({{200, "[1.9]"}});
  EXPECT_TRUE(DownloadUrlToFile(fine.BaseUrl() + u"/v", UpdateUserAgent(), file, kQuick));
  EXPECT_EQ(test::ReadFileBytes(dir.Path() / "reply.tmp").size(), 5u);
  EXPECT_FALSE(DownloadUrlToFile(fine.BaseUrl() + u"/v", UpdateUserAgent(), u"x:\\", kQuick));  // too short
}

TEST(UpdateDownload, SilentServerEndsWithinTheBudgets) {
  test::ScratchDir dir("update_silent");
  TLocalHttpServer server({{200, "", true}});
  const uint64_t start = platform::TickCount64();
  const TDownloadResult r = Fetch(server, TempDirOf(dir));
  const uint64_t took = platform::TickCount64() - start;
  EXPECT_EQ(r.Way, 0);
  EXPECT_TRUE(r.Text.empty());
  // Ways 1 to 3 and the two file attempts: 400 + 400 + 400 + 400 + 600 ms, and some slack.
  EXPECT_LT(took, 4500u);
  // The lower bound shows the budgets were actually waited out rather than failing at once. Their
  // sum is 2200 ms.
  EXPECT_GE(took, 1500u);
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST(UpdateDownload, NoServerFailsAtOnce) {
  uint16_t port;
  {
    // The server is destroyed at once, so its port most likely has no listener and the connection
    // is refused quickly, even with the default limits.
    TLocalHttpServer gone({{200, "[1.9]"}});
    port = gone.Port();
  }
  const uint64_t start = platform::TickCount64();
  const auto r = DownloadUrlToText(u"http://127.0.0.1:" + Latin1ToUtf16(std::to_string(port)) + u"/version.php",
                                   UpdateUserAgent(), {}, TDownloadLimits{});
  EXPECT_EQ(r.Way, 0);
  EXPECT_LT(platform::TickCount64() - start, 5000u);
}

// A window of the test's own that receives the check's message.
struct TReceiver {
  // WM_APP upward is the range Windows leaves to an application's private messages.
  static constexpr UINT kDone = WM_APP + 7;
  HWND Wnd = nullptr;
  int Messages = 0;
  WPARAM Kind = 0;
  LPARAM Number = 0;
  TReceiver() {
    WNDCLASSW wc{};
    // A captureless lambda converts to the window-procedure pointer. It finds its receiver through
    // GWLP_USERDATA, which is set right after creation.
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
      if (m == kDone) {
        auto* self = reinterpret_cast<TReceiver*>(GetWindowLongPtrW(h, GWLP_USERDATA));
        ++self->Messages;
        self->Kind = w;
        self->Number = l;
        return 0;
      }
      return DefWindowProcW(h, m, w, l);
    };
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"LwUpdateTestReceiver";
    RegisterClassW(&wc);
    // HWND_MESSAGE makes a message-only window. It is never shown but receives posted messages.
    Wnd = CreateWindowW(wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    SetWindowLongPtrW(Wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~TReceiver() { DestroyWindow(Wnd); }
  // Pumps messages until the check's message arrived or `ms` passed; returns the longest gap
  // between two turns of the loop (how long the thread was kept from its messages).
  uint64_t PumpUntilDone(uint64_t ms) {
    const uint64_t end = platform::TickCount64() + ms;
    uint64_t last = platform::TickCount64(), longest = 0;
    while (Messages == 0 && platform::TickCount64() < end) {
      // Waits at most 20 ms for input, so when the thread is free the loop turns about every 20
      // ms. A longer gap means something held the thread.
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
      const uint64_t now = platform::TickCount64();
      longest = std::max(longest, now - last);
      last = now;
    }
    return longest;
  }
};

// A second Start while a check runs is refused, and TakeResult is empty until the message arrives.
// The message carries the kind passed to Start (5) and task.Number(). A gap under 200 ms shows the
// check did not block the pumping thread. The result can be taken only once, after which the task
// can start again.
TEST(UpdateCheckTask, ReplyArrivesByMessageWhileTheThreadStaysFree) {
  TReceiver rx;
  TLocalHttpServer server({{200, "", true}});  // silent: the check takes its whole budget
  TUpdateCheckTask task;
  ASSERT_TRUE(task.Start(rx.Wnd, TReceiver::kDone, 5, VersionCheckUrl(server.BaseUrl()), UpdateUserAgent(), {}, kQuick));
  EXPECT_TRUE(task.Running());
  EXPECT_FALSE(task.Start(rx.Wnd, TReceiver::kDone, 5, u"http://127.0.0.1:1/", UpdateUserAgent(), {}));  // one at a time
  EXPECT_FALSE(task.TakeResult().has_value());
  const uint64_t longestGap = rx.PumpUntilDone(10000);
  EXPECT_EQ(rx.Messages, 1);
  EXPECT_EQ(rx.Kind, 5u);
  EXPECT_EQ(rx.Number, task.Number());
  EXPECT_LT(longestGap, 200u);
  const auto result = task.TakeResult();
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->Way, 0);
  EXPECT_FALSE(task.Running());
  EXPECT_FALSE(task.TakeResult().has_value());

  TLocalHttpServer answering({{200, "[1.9]"}});
  ASSERT_TRUE(
      task.Start(rx.Wnd, TReceiver::kDone, 5, VersionCheckUrl(answering.BaseUrl()), UpdateUserAgent(), {}, kQuick));
  // Reset so the second pump waits for a new message rather than returning at once.
  rx.Messages = 0;
  rx.PumpUntilDone(10000);
  ASSERT_EQ(rx.Messages, 1);
  EXPECT_EQ(task.TakeResult()->Text, u"[1.9]");
}

TEST(UpdateCheckTask, OwnerGoingAwayNeitherWaitsNorHearsBack) {
  TReceiver rx;
  TLocalHttpServer server({{200, "", true}});
  const uint64_t start = platform::TickCount64();
  {
    TUpdateCheckTask task;
    task.Start(rx.Wnd, TReceiver::kDone, 5, VersionCheckUrl(server.BaseUrl()), UpdateUserAgent(), {}, kQuick);
    platform::SleepMs(50);
  }
  // Destroying the task returns well before the roughly 2.2 s the silent server would keep the
  // check busy.
  EXPECT_LT(platform::TickCount64() - start, 300u);
  // The abandoned check ends at its next step and posts nothing.
  rx.PumpUntilDone(1500);
  EXPECT_EQ(rx.Messages, 0);
}

}  // namespace
}  // namespace lw::app
