// Saving through the real common save dialog under Wine and Xvfb, the overwrite question, the file
// written, and the clipboard.
#include <windows.h>
// After windows.h, which they need.
#include <commdlg.h>
#include <dlgs.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "SaveDialogUser_win.h"
#include "app/results/ResultFiles_win.h"
#include "platform/Platform.h"
#include "platform/WinText.h"
#include "support/TestSupport.h"
#include "support/U16.h"

namespace lw::app {
namespace {

using test::TDialogUser;

std::u16string PathText(const std::filesystem::path& p) {
  std::u16string s = p.u16string();
  for (char16_t& c : s)
    if (c == u'/') c = u'\\';
  return s;
}

TEST(ResultFilesWin, SaveDialogNamesTheFileAndItsFormat) {
  test::ScratchDir dir("savedialog");
  const std::u16string folder = PathText(dir.Path()) + u"\\";
  struct Case {
    const char16_t* typed;
    int type;
    const char16_t* file;
    TExportFormat format;
  } cases[] = {
      // The name typed and the type chosen come back (the naming rules themselves are tested
      // natively): report.txt saved as CSV is report.txt.csv.
      {u"report.txt", 2, u"report.txt.csv", efCsv},
  };
  for (const auto& c : cases) {
    TSaveDialogRequest r;
    r.AppDir = folder;
    r.DetailedView = true;
    std::optional<TSaveTarget> t;
    {
      TDialogUser user(folder + c.typed, c.type, true);
      t = AskSaveTarget(r);
      user.Thread.join();
      EXPECT_EQ(user.TypeCount.load(), 3);
    }
    ASSERT_TRUE(t.has_value()) << test::N(c.typed);
    EXPECT_EQ(t->FileName, folder + c.file);
    EXPECT_EQ(t->Format, c.format);
  }
  // The text view offers text alone; cancelling saves nothing.
  TSaveDialogRequest r;
  r.AppDir = folder;
  r.DetailedView = false;
  TDialogUser user(folder + u"x", 1, false);
  EXPECT_FALSE(AskSaveTarget(r).has_value());
  user.Thread.join();
  EXPECT_EQ(user.TypeCount.load(), 1);
}

TEST(ResultFilesWin, OverwriteOnlyWhenAnsweredYesAndTheBytesAsGiven) {
  test::ScratchDir dir("overwrite");
  const std::u16string file = PathText(dir.Path() / "out.txt");
  std::u16string asked;
  int answer = IDNO;
  SetOverwriteQuestionHook([&](const std::u16string& text) {
    asked = text;
    return answer;
  });
  EXPECT_TRUE(ConfirmOverwrite(nullptr, file));  // no such file: nothing asked
  EXPECT_TRUE(asked.empty());
  ASSERT_TRUE(WriteExportFile(file,
                              "\xEF\xBB\xBF"
                              "a\r\n"));
  EXPECT_FALSE(ConfirmOverwrite(nullptr, file));
  EXPECT_EQ(asked, u"File out.txt already exists. Are you sure you want to overwrite it?");
  answer = IDCANCEL;
  EXPECT_FALSE(ConfirmOverwrite(nullptr, file));
  answer = IDYES;
  EXPECT_TRUE(ConfirmOverwrite(nullptr, file));
  SetOverwriteQuestionHook(nullptr);
  const auto bytes = test::ReadFileBytes(dir.Path() / "out.txt");
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
            "\xEF\xBB\xBF"
            "a\r\n");
}

TEST(ResultFilesWin, ClipboardRoundTrip) {
  ASSERT_TRUE(CopyTextToClipboard(nullptr, u"HKEY_CURRENT_USER\\Software\\X\\ : Name"));
  EXPECT_EQ(ClipboardText(), u"HKEY_CURRENT_USER\\Software\\X\\ : Name");
  ASSERT_TRUE(CopyTextToClipboard(nullptr, test::U("c:\\été\\")));
  EXPECT_EQ(ClipboardText(), test::U("c:\\été\\"));
}

}  // namespace
}  // namespace lw::app
