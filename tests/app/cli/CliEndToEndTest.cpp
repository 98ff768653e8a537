// lookwise-cli.exe run as a child process on a real folder tree and real registry keys; its
// standard output, standard error and exit status are read back and parsed.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/cli/CliOutput.h"
#include "app/cli/CliRun.h"
#include "engine/FastStringCaseUtils.h"
#include "platform/Handle.h"
#include "platform/Platform.h"
#include "platform/Utf.h"
#include "platform/WinText.h"
#include "support/ChildProcess_win.h"
#include "support/TestSupport.h"
#include "support/U16.h"

namespace lw {
namespace {

using test::N;
using test::U;
namespace fs = std::filesystem;

// Holds one run of the tool. Exit stays -1 when the child could not be started. Lines() splits Out
// on '\n' only, so any '\r' stays in the line. A final newline adds no empty element, because the
// loop ends once start reaches the size. For example "a\nb\n" gives {"a","b"} and "a\n\nb" gives
// {"a","","b"}.
struct TCliRun {
  int Exit = -1;
  std::string Out, Err;
  std::vector<std::string> Lines() const {
    std::vector<std::string> v;
    size_t start = 0;
    while (start < Out.size()) {
      size_t e = Out.find('\n', start);
      if (e == std::string::npos) e = Out.size();
      v.push_back(Out.substr(start, e - start));
      start = e + 1;
    }
    return v;
  }
};

std::u16string CliPath() {
  // The build-directory macro uses forward slashes; they are turned into backslashes so the
  // command line carries a Windows-form path.
  std::u16string p = U(LW_TEST_BINARY_DIR) + u"/src/app/cli/lookwise-cli.exe";
  std::replace(p.begin(), p.end(), u'/', u'\\');
  return p;
}

// The executable and each argument are quoted one by one and joined with spaces into one command
// line. If the child cannot start, a non-fatal failure is recorded and a TCliRun with Exit -1 and
// empty streams is returned, so callers' expectations fail instead of crashing.
TCliRun RunCliProcess(const std::vector<std::u16string>& args) {
  std::u16string line = test::QuoteArgument(CliPath());
  for (const auto& a : args) line += u" " + test::QuoteArgument(a);
  test::TChildRun child = test::RunChildProcess(line, 120000);
  TCliRun r;
  if (!child.Started) {
    ADD_FAILURE() << "cannot start " << N(CliPath());
    return r;
  }
  r.Exit = static_cast<int>(child.Exit);
  r.Out = std::move(child.Out);
  r.Err = std::move(child.Err);
  return r;
}

// Gives the folder in the form the tool prints: backslashes and exactly one trailing backslash.
// For example "C:/t/cli" becomes "C:\\t\\cli\\".
std::u16string FolderOf(const fs::path& p) {
  std::u16string s = p.u16string();
  std::replace(s.begin(), s.end(), u'/', u'\\');
  if (s.back() != u'\\') s.push_back(u'\\');
  return s;
}

// Paths are compared in lower case, since the tool may print a path in a different case than the
// test built it.
std::string Lower(const std::u16string& s) { return N(LowerCaseText(s)); }

// Builds a scratch tree of four files. "needle one.txt" holds the term in its name, "needle-dir"
// holds it in a folder name, "sub\\inner.txt" holds it only in its content, and "other.dat" holds
// it nowhere. Root is the tree's folder with a trailing backslash, and RootLC is its lower-case
// copy used in comparisons.
class CliEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    Root = FolderOf(Dir.Path());
    RootLC = Lower(Root);
    // Five bytes, so the TSV size field of this file reads "5".
    test::WriteFileBytes(Dir.Path() / "needle one.txt", "12345");
    test::WriteFileBytes(Dir.Path() / "sub" / "inner.txt", "there is a needle in here");
    // The only file in needle-dir; its 1000 bytes are the folder total that the /Sizes test
    // expects.
    test::WriteFileBytes(Dir.Path() / "needle-dir" / "x.bin", std::string(1000, 'x'));
    test::WriteFileBytes(Dir.Path() / "other.dat", "nothing");
  }
  std::u16string From() const { return u"/From:" + Root; }
  test::ScratchDir Dir{"cli"};
  std::u16string Root;
  std::string RootLC;
};

TEST_F(CliEndToEnd, TextFormatListsFilesAndFoldersOnePathPerLine) {
  // /FD asks for files and folders by name. x.bin is expected even though its own name lacks the
  // term. inner.txt is not expected, since its term sits only in its content and no content search
  // is asked for.
  const TCliRun r = RunCliProcess({u"needle", u"/FD", From()});
  EXPECT_EQ(r.Exit, 0) << r.Err;
  std::set<std::string> lines;
  for (const auto& l : r.Lines()) lines.insert(Lower(U(l)));
  EXPECT_EQ(lines,
            (std::set<std::string>{RootLC + "needle one.txt", RootLC + "needle-dir\\", RootLC + "needle-dir\\x.bin"}));
  // The source is split over several walkers; every hit still shows its drive in one form.
  std::set<std::string> drives;
  // The first two characters are the drive letter and colon; one distinct value means every hit
  // printed its drive in the same form.
  for (const auto& l : r.Lines()) drives.insert(l.substr(0, 2));
  EXPECT_EQ(drives.size(), 1u) << r.Out;
  // The summary goes to standard error. The three folders are the root, sub and needle-dir.
  EXPECT_NE(r.Err.find("3 hits; 3 folders and 0 registry keys searched in "), std::string::npos) << r.Err;
}

TEST_F(CliEndToEnd, TsvAndJsonCarryKindSizeDateAndAttributes) {
  TCliRun r = RunCliProcess({u"needle", u"/F", From(), u"/Format:tsv"});
  ASSERT_EQ(r.Exit, 0) << r.Err;
  std::map<std::string, std::vector<std::string>> rows;
  // Each line is split on tabs into kind, path, size, modified time and value. The path is
  // unescaped before it becomes the map key, because the escaping can double backslashes that come
  // before t, r or n.
  for (const auto& l : r.Lines()) {
    std::vector<std::string> f;
    size_t start = 0;
    for (;;) {
      const size_t t = l.find('\t', start);
      f.push_back(l.substr(start, t == std::string::npos ? std::string::npos : t - start));
      if (t == std::string::npos) break;
      start = t + 1;
    }
    // An ASSERT here ends the whole test at the first line that does not have five fields.
    ASSERT_EQ(f.size(), 5u) << l;
    rows[Lower(UnescapeTsvField(f[1]))] = f;
  }
  ASSERT_TRUE(rows.count(RootLC + "needle one.txt"));
  const auto& f = rows[RootLC + "needle one.txt"];
  EXPECT_EQ(f[0], "file");
  EXPECT_EQ(f[2], "5");
  EXPECT_EQ(f[3].size(), 19u);  // 2024-01-02T03:04:05
  EXPECT_EQ(f[3][10], 'T');
  // The value field is empty for a file.
  EXPECT_EQ(f[4], "");
  EXPECT_TRUE(rows.count(RootLC + "needle-dir\\x.bin"));

  // /D with JSON: only needle-dir is a folder hit, written as a single line that begins with its
  // kind.
  r = RunCliProcess({u"needle", u"/D", From(), u"/Format:json"});
  ASSERT_EQ(r.Exit, 0) << r.Err;
  ASSERT_EQ(r.Lines().size(), 1u);
  const std::string json = r.Lines()[0];
  EXPECT_EQ(json.rfind("{\"kind\":\"folder\",\"path\":", 0), 0u) << json;
  std::string escapedPath;
  // JSON doubles each backslash, so the expected path is escaped the same way before it is
  // searched for in the lower-cased line.
  for (char c : RootLC + "needle-dir\\") {
    if (c == '\\')
      escapedPath += "\\\\";
    else
      escapedPath.push_back(c);
  }
  EXPECT_NE(N(LowerCaseText(U(json))).find(escapedPath), std::string::npos) << json;
  // Without /Sizes a folder reports size 0.
  EXPECT_NE(json.find("\"size\":0,"), std::string::npos);
  EXPECT_NE(json.find("\"attributes\":["), std::string::npos);
}

TEST_F(CliEndToEnd, ContentSearchAndFolderSizes) {
  // /NoName with /In:txt searches text-file content only, so inner.txt is the single hit and the
  // name matches drop out.
  TCliRun r = RunCliProcess({u"needle", u"/F", u"/NoName", u"/In:txt", From()});
  EXPECT_EQ(r.Exit, 0) << r.Err;
  ASSERT_EQ(r.Lines().size(), 1u);
  EXPECT_EQ(Lower(U(r.Lines()[0])), RootLC + "sub\\inner.txt");

  r = RunCliProcess({u"needle", u"/D", u"/Sizes", u"/Format:tsv", From()});
  ASSERT_EQ(r.Exit, 0) << r.Err;
  ASSERT_EQ(r.Lines().size(), 1u);
  // With /Sizes, needle-dir's size column carries the 1000 bytes of x.bin.
  EXPECT_NE(r.Lines()[0].find("\t1000\t"), std::string::npos) << r.Lines()[0];
}

TEST_F(CliEndToEnd, NothingFoundLimitsAndOutputFile) {
  TCliRun r = RunCliProcess({u"zzznotthere", u"/FD", From()});
  // No hit is status 1, not an error, and standard output stays empty.
  EXPECT_EQ(r.Exit, 1);
  EXPECT_TRUE(r.Out.empty());
  EXPECT_NE(r.Err.find("0 hits;"), std::string::npos);

  // /max:1 ends the search after one hit with status 0 and names the limit in the summary.
  r = RunCliProcess({u"needle", u"/FD", From(), u"/max:1"});
  EXPECT_EQ(r.Exit, 0);
  EXPECT_EQ(r.Lines().size(), 1u);
  EXPECT_NE(r.Err.find("stopped by the result limit"), std::string::npos) << r.Err;

  // The output file sits beside the scratch folder, not in it, so it cannot be found by the
  // search.
  const std::u16string outFile = (Dir.Path().u16string() + u"-out.txt");
  // The two-word term matches only the file whose name holds both words; needle-dir does not
  // appear.
  r = RunCliProcess({u"needle one", u"/F", From(), u"/Out:" + outFile});
  EXPECT_EQ(r.Exit, 0) << r.Err;
  EXPECT_TRUE(r.Out.empty());
  const auto bytes = test::ReadFileBytes(fs::path(outFile));
  EXPECT_EQ(Lower(U(std::string(bytes.begin(), bytes.end()))), RootLC + "needle one.txt\n");
  // The file lies outside the scratch folder, so it is removed here.
  DeleteFileW(platform::W(outFile));
}

// Every case must exit with status 2, print its message at the very start of standard error, and
// write nothing to standard output. Paths in the messages gain a trailing backslash. The second
// positional argument is the ignore term. A term wrapped in slashes is a regular expression.
TEST_F(CliEndToEnd, BadInputGivesTheWindowsMessagesAndStatus2) {
  struct Case {
    std::vector<std::u16string> args;
    std::string message;
  } cases[] = {
      {{u"/F", From()}, "Please enter at least one search term."},
      {{u"x", u"/F", u"/NoName", From()}, "Please choose at least one data type to search for."},
      {{u"x", u"/From:c:\\a\\..\\b"}, "Invalid path:\nc:\\a\\..\\b\\"},
      {{u"x", u"/From:c:\\data|c:\\data\\old"},
       "Error: The search paths are confusing. You have asked to perform a search from \"c:\\data\\\" and also "
       "\"c:\\data\\old\\\". The first path already includes the second path."},
      {{u"x", u"/Size:huge", From()}, "Invalid value: /Size:huge"},
      {{u"x", u"/In:bogus", From()}, "Invalid value: /In:bogus"},
      {{u"x", u"/max:abc", From()}, "Invalid value: /max:abc"},
      {{u"my temp files", u"temp", From()}, "Your search terms seem to include your ignore terms."},
      {{u"/(unclosed/", From()}, "Invalid regular expression"},
      {{u"x", u"/Bogus", From()}, "Unknown switch: /Bogus"},
  };
  for (const auto& c : cases) {
    const TCliRun r = RunCliProcess(c.args);
    EXPECT_EQ(r.Exit, 2) << c.message;
    // rfind with position 0 is a prefix test.
    EXPECT_EQ(r.Err.rfind(c.message, 0), 0u) << r.Err;
    EXPECT_TRUE(r.Out.empty());
  }
}

TEST_F(CliEndToEnd, ASourceThatIsNotThereIsSearchedButNamedOnStandardError) {
  // A missing source is not bad input: the run still completes with status 1 (no hits), and the
  // source is named on standard error.
  const std::u16string missing = Root + u"no-such-folder";
  TCliRun r = RunCliProcess({u"needle", u"/FD", u"/From:" + missing});
  EXPECT_EQ(r.Exit, 1);
  EXPECT_TRUE(r.Out.empty());
  EXPECT_NE(r.Err.find("Not found: " + N(missing) + "\n"), std::string::npos) << r.Err;
  EXPECT_NE(r.Err.find("0 hits;"), std::string::npos) << r.Err;

  // A file given as a source is reported as not a folder.
  r = RunCliProcess({u"needle", u"/FD", u"/From:" + Root + u"other.dat"});
  EXPECT_NE(r.Err.find("Not a folder: " + N(Root) + "other.dat\n"), std::string::npos) << r.Err;

  r = RunCliProcess({u"needle", u"/K", u"/From:HKEY_CURRENT_USER\\Software\\LookwiseNoSuchKey"});
  EXPECT_EQ(r.Exit, 1);
  EXPECT_NE(r.Err.find("Not found: HKEY_CURRENT_USER\\Software\\LookwiseNoSuchKey\n"), std::string::npos) << r.Err;

  // Sources that are there say nothing of the kind.
  r = RunCliProcess({u"needle", u"/FD", From()});
  EXPECT_EQ(r.Exit, 0);
  // No line starting with "Not " appears for sources that exist.
  EXPECT_EQ(r.Err.find("Not "), std::string::npos) << r.Err;
}

TEST_F(CliEndToEnd, AnOutputFileInsideTheSearchedFolderIsNoHitOfItsOwn) {
  // Its name holds the term: the walker finds it, having been created before the search.
  const std::u16string outFile = Root + u"needle-hits.txt";
  // The output file is written into the searched root, and its name holds the term.
  const TCliRun r = RunCliProcess({u"needle", u"/F", From(), u"/Out:" + outFile});
  EXPECT_EQ(r.Exit, 0) << r.Err;
  const auto bytes = test::ReadFileBytes(fs::path(outFile));
  std::set<std::string> lines;
  std::string text(bytes.begin(), bytes.end());
  // Splits on '\n'. When no newline follows, substr with npos takes the rest and start jumps to
  // the end; a final newline adds no empty entry.
  for (size_t start = 0; start < text.size();) {
    const size_t e = text.find('\n', start);
    lines.insert(Lower(U(text.substr(start, e - start))));
    start = e == std::string::npos ? text.size() : e + 1;
  }
  // Only the two real file hits are written; needle-hits.txt is absent both from the file and from
  // the hit count.
  EXPECT_EQ(lines, (std::set<std::string>{RootLC + "needle one.txt", RootLC + "needle-dir\\x.bin"}));
  EXPECT_NE(r.Err.find("2 hits;"), std::string::npos) << r.Err;
}

TEST(CliRegistry, KeysAndValuesInEveryFormat) {
  // The tick count makes the key name differ from run to run, so a key left by an earlier run does
  // not interfere.
  const std::u16string keyName = u"Software\\LookwiseCliTest" + U(std::to_string(platform::TickCount64()));
  {
    // The inner braces end the key object before the tool runs.
    platform::UniqueRegKey key;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, platform::W(keyName + u"\\NeedleKey"), 0, nullptr, 0,
                              KEY_ALL_ACCESS | KEY_WOW64_64KEY, nullptr, key.Put(), nullptr),
              ERROR_SUCCESS);
    // The tab inside the data is there to show how control characters in a value are output.
    const std::u16string text = u"a needle\tvalue";
    // The byte count includes the terminating null, two bytes per UTF-16 unit: 14 units plus 1
    // gives 30.
    RegSetValueExW(key.Get(), L"Data", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * 2));
  }
  const std::u16string source = u"/From:HKEY_CURRENT_USER\\" + keyName;
  // substr(9) drops the 9 characters of "Software\\". The case of "Needlekey" does not matter,
  // because both sides are lower-cased before comparing.
  const std::string shownKey = "HKEY_CURRENT_USER\\Software\\" + N(keyName.substr(9)) + "\\Needlekey\\";

  // /KE gives two hits: the key, whose name holds the term, and its value Data, whose data holds
  // it. The value is shown as the key path plus " : Data".
  TCliRun r = RunCliProcess({u"needle", u"/KE", source});
  EXPECT_EQ(r.Exit, 0) << r.Err;
  std::set<std::string> lines;
  for (const auto& l : r.Lines()) lines.insert(N(LowerCaseText(U(l))));
  EXPECT_EQ(lines, (std::set<std::string>{N(LowerCaseText(U(shownKey))), N(LowerCaseText(U(shownKey + " : Data")))}));
  EXPECT_NE(r.Err.find("0 folders and "), std::string::npos) << r.Err;

  // /E alone yields only the value. The TSV line starts with kind "value" and ends with its data,
  // and the summary uses the singular "hit".
  r = RunCliProcess({u"needle", u"/E", source, u"/Format:tsv"});
  ASSERT_EQ(r.Lines().size(), 1u) << r.Out;
  EXPECT_EQ(r.Lines()[0].rfind("value\t", 0), 0u);
  EXPECT_TRUE(r.Lines()[0].ends_with("\ta needlevalue")) << r.Lines()[0];  // control characters dropped
  EXPECT_NE(r.Err.find("1 hit; 0 folders and "), std::string::npos) << r.Err;

  r = RunCliProcess({u"needle", u"/K", source, u"/Format:json"});
  ASSERT_EQ(r.Lines().size(), 1u) << r.Out;
  EXPECT_EQ(r.Lines()[0].rfind("{\"kind\":\"key\",", 0), 0u);
  EXPECT_EQ(r.Lines()[0].find("\"modified\":null"), std::string::npos);  // keys carry their write time

  // Removes the test key and its subkey from the registry.
  RegDeleteTreeW(HKEY_CURRENT_USER, platform::W(keyName));
}

TEST_F(CliEndToEnd, ExtractShowsWhatTheContentTestReads) {
  // /Extract prints the text the content test reads to standard output. It exits 0 when the term
  // matches, with "matches" on standard error, and 1 when it does not.
  const TCliRun r = RunCliProcess({u"needle", u"/Extract:" + Root + u"sub\\inner.txt"});
  EXPECT_EQ(r.Exit, 0) << r.Err;
  EXPECT_EQ(r.Out, "there is a needle in here");
  EXPECT_NE(r.Err.find("matches"), std::string::npos) << r.Err;
  const TCliRun miss = RunCliProcess({u"haystack", u"/Extract:" + Root + u"sub\\inner.txt"});
  EXPECT_EQ(miss.Exit, 1);

  // A missing file and a folder are bad input, not an empty text.
  const TCliRun absent = RunCliProcess({u"/Extract:" + Root + u"sub\\gone.txt"});
  EXPECT_EQ(absent.Exit, 2);
  EXPECT_EQ(absent.Err, "File not found: " + N(Root) + "sub\\gone.txt\n");
  EXPECT_TRUE(absent.Out.empty());
  const TCliRun folder = RunCliProcess({u"needle", u"/Extract:" + Root + u"sub"});
  EXPECT_EQ(folder.Exit, 2);
  EXPECT_EQ(folder.Err, "Not a file: " + N(Root) + "sub\n");
}

// A console or terminal gets a binary file's control characters as visible escapes; a pipe or
// a file gets the text as it is. Driven in this process, where the output is no terminal.
TEST_F(CliEndToEnd, ExtractEscapesControlCharactersOnlyForATerminal) {
  // The explicit length 23 keeps the NUL and "end"; a C-string constructor would stop at the NUL.
  test::WriteFileBytes(Dir.Path() / "binary.txt", std::string("\x1B[31mred\x1B]0;x\x07\ttab\n\0end", 23));
  // The same file is extracted twice. For a terminal, ESC, BEL and NUL become \xNN escapes while
  // tab and newline stay; otherwise the bytes come out unchanged.
  for (const bool terminal : {true, false}) {
    std::string out, err;
    // RunCli is called in this process, with callbacks that collect both streams into strings.
    TCliEnvironment env;
    env.Out = [&](std::string_view s) { out += s; };
    env.Err = [&](std::string_view s) { err += s; };
    env.OutIsTerminal = terminal;
    const std::vector<std::u16string> args = {u"/Extract:" + Root + u"binary.txt"};
    EXPECT_EQ(RunCli(args, env), 0) << err;
    EXPECT_EQ(out, terminal ? std::string("\\x1B[31mred\\x1B]0;x\\x07\ttab\n\\x00end")
                            : std::string("\x1B[31mred\x1B]0;x\x07\ttab\n\0end", 23));
  }
}

// Ctrl+C raises the flag the console handler sets; Wine does not pass a break between two of its
// processes, so the run is driven in this process.
TEST_F(CliEndToEnd, AnInterruptStopsTheSearchAndStillWritesTheSummary) {
  // Set to true before the run starts, so the search stops at once: status 1, no hits, no output,
  // yet the summary names the Ctrl+C stop.
  std::atomic<bool> interrupted{true};
  std::string out, err;
  TCliEnvironment env;
  env.Out = [&](std::string_view s) { out += s; };
  env.Err = [&](std::string_view s) { err += s; };
  env.Interrupted = &interrupted;
  const std::vector<std::u16string> args = {u"needle", u"/FD", From()};
  EXPECT_EQ(RunCli(args, env), 1);
  EXPECT_NE(err.find("0 hits; "), std::string::npos) << err;
  EXPECT_NE(err.find("stopped by Ctrl+C"), std::string::npos) << err;
  EXPECT_TRUE(out.empty());
  // Without the interrupt the same run finds its three hits.
  interrupted = false;
  out.clear();
  err.clear();
  EXPECT_EQ(RunCli(args, env), 0);
  EXPECT_NE(err.find("3 hits; "), std::string::npos) << err;
}

// Real documents, archives and media files from the fixtures, copied into one tree: each content
// kind finds exactly its own file, by text, member name or metadata, and nothing else.
class CliFixtureSearch : public ::testing::Test {
 protected:
  // Copies twelve fixture files once for the whole suite into a "docs" subfolder, under short
  // names that hold none of the search terms. An ASSERT in this static function only returns from
  // it, so a missing fixture fails that check while the tests still run.
  static void SetUpTestSuite() {
    Tree = new test::ScratchDir("cli_fixtures");
    const std::pair<const char*, const char*> copies[] = {
        {"pdf/libreoffice_text.pdf", "a1.pdf"},
        {"doc/plain-ascii.doc", "a2.doc"},
        {"docx/split_runs.docx", "a3.docx"},
        {"odt/non_ascii.odt", "a4.odt"},
        {"epub/split_runs.epub", "a5.epub"},
        {"rar/rar5_unicode_names.rar", "a6.rar"},
        {"rar/rar4_stored.rar", "a7.rar"},
        {"zip/stored.zip", "a8.zip"},
        {"text/utf16le_bom.txt", "a9.txt"},
        {"meta/id3v23.mp3", "b1.mp3"},
        {"meta/exif.jpg", "b2.jpg"},
        {"text/ansi_1252.txt", "b3.note"},
    };
    for (const auto& [from, to] : copies) {
      const std::vector<uint8_t> bytes = test::ReadFileBytes(test::SourcePath(std::string("tests/fixtures/") + from));
      ASSERT_FALSE(bytes.empty()) << from;
      test::WriteFileBytes(Tree->Path() / "docs" / to, std::string(bytes.begin(), bytes.end()));
    }
  }
  // Tree is created with new in SetUpTestSuite and deleted here.
  static void TearDownTestSuite() {
    delete Tree;
    Tree = nullptr;
  }
  // Runs a content-only file search (/F /NoName) from the tree's root with the extra switches, and
  // returns just the file names of the hits. Only status 2 counts as failure, since status 1 is
  // the expected result when no file matches.
  static std::set<std::string> Hits(const std::vector<std::u16string>& extra, const std::u16string& term) {
    std::vector<std::u16string> args = {term, u"/F", u"/NoName", u"/From:" + FolderOf(Tree->Path())};
    args.insert(args.end(), extra.begin(), extra.end());
    const TCliRun r = RunCliProcess(args);
    EXPECT_NE(r.Exit, 2) << r.Err;
    std::set<std::string> names;
    for (const std::string& line : r.Lines()) names.insert(fs::path(U(line)).filename().string());
    return names;
  }
  static inline test::ScratchDir* Tree = nullptr;
};

TEST_F(CliFixtureSearch, EachContentKindFindsItsOwnFile) {
  struct Case {
    const char16_t* term;
    const char16_t* in;
    std::set<std::string> expected;
  };
  const Case cases[] = {
      {u"zebra committee", u"/In:pdf", {"a1.pdf"}},
      {u"lazy dog", u"/In:doc", {"a2.doc"}},  // the PDF holds it too, but is not asked for
      {u"lazy dog", u"/In:doc|pdf", {"a1.pdf", "a2.doc"}},
      {u"ærøskøbing", u"/In:odt", {"a4.odt"}},
      {u"invoice 2024", u"/In:zip", {"a8.zip"}},  // a member name, never its content
      {u"märz", u"/In:rar", {"a6.rar"}},          // a UTF-8 member name of a RAR 5 archive
      {u"naïve café", u"/In:txt", {"a9.txt"}},    // UTF-16 with its byte-order mark
      {u"naïve café", u"/In:txt|odt", {"a4.odt", "a9.txt"}},
      {u"zebra committee", u"/In:txt|doc|odt|epub|zip|rar", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Hits({c.in}, c.term), c.expected) << N(c.term) << " " << N(c.in);
  }
  // Split runs: the readers join text elements with a space, so each piece is found.
  const std::set<std::string> docx = Hits({u"/In:doc|epub"}, u"Hel");
  EXPECT_TRUE(docx.count("a3.docx")) << "docx";
  EXPECT_TRUE(docx.count("a5.epub")) << "epub";
  // A text-file extension list of our own: ".note" is read as text (Windows-1252) only when listed.
  EXPECT_EQ(Hits({u"/In:txt", u"/TextExt:note"}, u"naïve café"), (std::set<std::string>{"b3.note"}));
}

TEST_F(CliFixtureSearch, MetadataFindsMediaByTitleAndCameraModel) {
  EXPECT_EQ(Hits({u"/Meta"}, u"grüße mp3"), (std::set<std::string>{"b1.mp3"}));
  EXPECT_EQ(Hits({u"/Meta"}, u"model x100"), (std::set<std::string>{"b2.jpg"}));
  EXPECT_EQ(Hits({u"/In:txt|doc"}, u"model x100"), (std::set<std::string>{}));  // metadata only with /Meta
}

}  // namespace
}  // namespace lw
