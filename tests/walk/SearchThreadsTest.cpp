// The walkers on real folders and real registry keys (under Wine): what they report, what they
// skip, how they stop, and that every walker sends one done event.
#include "walk/SearchThreads.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Sha1.h"
#include "engine/FastStringCaseUtils.h"
#include "platform/Handle.h"
#include "platform/Platform.h"
#include "platform/WinText.h"
#include "support/TestSupport.h"
#include "support/U16.h"
#include "walk/WalkerHarness.h"

namespace lw {
namespace {

using test::FolderOf;
using test::Harness;
using test::Lower;
using test::U;
using test::WriteFile;
namespace fs = std::filesystem;

// Builds the request most tests start from: files and folders are both searched by name. Each test
// then changes only the fields it is about.
TSearchRequest FileRequest(const std::u16string& source, std::vector<std::u16string> terms) {
  TSearchRequest r;
  r.Sources = {source};
  r.SearchPatterns = std::move(terms);
  r.Target = TSearchObjects{soFile, soFolder};
  r.SearchDepth = 4;  // below 5 a source is one start path
  return r;
}

// Each test gets a fresh scratch tree. SearchGlobals is shared by every test in the process, so
// SetUp sets the time limits again after tests such as TimeLimits have changed them.
class FileWalkerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SearchGlobals().MaxSeconds = 300;
    SearchGlobals().MaxSecondsPerFile = 3;
    // Root is the scratch folder with a trailing backslash. RootLC is its lowered form, which the
    // checks build the expected full paths from.
    Root = FolderOf(Dir.Path());
    RootLC = Lower(Root);
    // needle.txt holds 5 bytes and empty-needle.log holds 0, so the size filters have a case on
    // each side of 0 and of 5.
    WriteFile(Dir.Path() / "needle.txt", "hello");
    WriteFile(Dir.Path() / "empty-needle.log", "");
    WriteFile(Dir.Path() / ".gitignore", "x");
    // The tree has five folders (the root, a, a\b, needle-dir and tempstuff), which is the count
    // the Status checks expect.
    WriteFile(Dir.Path() / "a" / "b" / "deep-needle.txt", "deep");
    // other.txt holds the term only in its content, and plain.dat is matched only through its
    // folder's name.
    WriteFile(Dir.Path() / "a" / "other.txt", "the needle inside");
    WriteFile(Dir.Path() / "needle-dir" / "plain.dat", "0123456789");
    WriteFile(Dir.Path() / "tempstuff" / "needle-in-temp.txt", "x");
  }
  test::ScratchDir Dir{"walkfs"};
  std::u16string Root, RootLC;
};

TEST_F(FileWalkerTest, ReportsMatchingFilesAndFoldersWithTheirRecords) {
  Harness h;
  h.Run(FileRequest(Root, {u"needle"}));
  const auto paths = h.FullPaths();
  // FullPaths is compared against lowered paths, and folder results end in a backslash.
  EXPECT_TRUE(paths.count(RootLC + u"needle.txt"));
  EXPECT_TRUE(paths.count(RootLC + u"empty-needle.log"));
  EXPECT_TRUE(paths.count(RootLC + u"a\\b\\deep-needle.txt"));
  EXPECT_TRUE(paths.count(RootLC + u"needle-dir\\"));
  // A matching folder is reported and still entered; everything in it matches by its path.
  EXPECT_TRUE(paths.count(RootLC + u"needle-dir\\plain.dat"));
  EXPECT_FALSE(paths.count(RootLC + u"a\\other.txt"));  // content is not searched

  // Find returns null when the path was not reported, so the ASSERT_NE guards the dereferences
  // below.
  const TThreadSearchResult* file = h.Find(RootLC + u"needle.txt");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->ResultType, soFile);
  // ItemType is 1 for a file and 2 for a folder; the registry tests below use 3 for keys and 4 for
  // values.
  EXPECT_EQ(file->ItemType, 1);
  EXPECT_EQ(file->Name, u"needle.txt");
  // Path is the folder that holds the hit, in display form, not the hit's full path.
  EXPECT_EQ(file->Path, DisplayPath(RootLC));
  EXPECT_EQ(file->Size, 5u);
  // The lower bound fails a time that was never filled in.
  EXPECT_GT(file->LastModified, 40000.0);
  EXPECT_GT(file->Created, 40000.0);
  EXPECT_EQ(h.Find(RootLC + u"empty-needle.log")->Size, 0u);

  const TThreadSearchResult* folder = h.Find(RootLC + u"needle-dir\\");
  ASSERT_NE(folder, nullptr);
  EXPECT_EQ(folder->ResultType, soFolder);
  EXPECT_EQ(folder->ItemType, 2);
  EXPECT_EQ(folder->Name, u"needle-dir");
  EXPECT_EQ(folder->Path, DisplayPath(RootLC));
  // A folder is reported with a size of 0.
  EXPECT_EQ(folder->Size, 0u);

  // One walker: its log lines, its progress (folders entered, never files) and its done event.
  EXPECT_EQ(h.Done.size(), 1u);
  // The done event is keyed by the walker's lowered start path.
  EXPECT_EQ(h.Done.count(RootLC), 1u);
  ASSERT_EQ(h.Logs.size(), 2u);
  EXPECT_EQ(h.Logs[0], u"<start> " + RootLC);
  EXPECT_EQ(h.Logs[1], u"<end> " + RootLC);
  EXPECT_EQ(h.Status[RootLC], 5u);  // root, a, a\b, needle-dir, tempstuff
  // The walker also stores its count of folders entered in PathCounts, under a hash of its start
  // path.
  EXPECT_EQ(SearchGlobals().PathCounts[PathKeyHash(RootLC, 255)], 5u);
  // spCreated means the search start created every walker it planned.
  EXPECT_EQ(h.PhaseAfterStart, spCreated);
}

TEST_F(FileWalkerTest, DepthZeroListsOnlyTheStartFolder) {
  Harness h;
  auto r = FileRequest(Root, {u"needle"});
  // At depth 0 the start folder's own entries are judged, but no subfolder is entered.
  r.SearchDepth = 0;
  h.Run(r);
  const auto paths = h.FullPaths();
  EXPECT_TRUE(paths.count(RootLC + u"needle.txt"));
  EXPECT_TRUE(paths.count(RootLC + u"needle-dir\\"));  // reported, not entered
  EXPECT_FALSE(paths.count(RootLC + u"needle-dir\\plain.dat"));
  EXPECT_FALSE(paths.count(RootLC + u"a\\b\\deep-needle.txt"));
  // Only the start folder itself was entered.
  EXPECT_EQ(h.Status[RootLC], 1u);
}

TEST_F(FileWalkerTest, IgnoredFoldersAreNeitherReportedNorEnteredWhileFoldersAreSearched) {
  Harness h;
  auto r = FileRequest(Root, {u"needle"});
  // The ignore term matches the folder's name, so tempstuff is neither reported nor entered.
  r.IgnorePatterns = {u"tempstuff"};
  h.Run(r);
  auto paths = h.FullPaths();
  EXPECT_FALSE(paths.count(RootLC + u"tempstuff\\needle-in-temp.txt"));
  EXPECT_TRUE(paths.count(RootLC + u"needle.txt"));

  // Folders not searched: the folder is entered without being asked, but its file is still
  // judged by its whole path, which holds the ignore term.
  Harness h2;
  r.Target = TSearchObjects{soFile};
  r.IgnorePatterns = {u"in-temp"};
  h2.Run(r);
  EXPECT_FALSE(h2.FullPaths().count(RootLC + u"tempstuff\\needle-in-temp.txt"));
  // Even with an ignore term in place, all five folders count as entered.
  EXPECT_EQ(h2.Status[RootLC], 5u);  // every folder was entered
}

TEST_F(FileWalkerTest, ExcludedFoldersAreNotEntered) {
  Harness h;
  auto r = FileRequest(Root, {u"needle"});
  // An exclude is a full lowered path with a trailing backslash. It refuses the folder a and, with
  // it, a\b below it.
  r.Excludes = {RootLC + u"a\\"};
  h.Run(r);
  const auto paths = h.FullPaths();
  EXPECT_FALSE(paths.count(RootLC + u"a\\b\\deep-needle.txt"));
  EXPECT_TRUE(paths.count(RootLC + u"needle.txt"));
  EXPECT_EQ(h.Status[RootLC], 3u);  // root, needle-dir, tempstuff; 'a' is refused
}

TEST_F(FileWalkerTest, SplitSourcesAreWalkedOnceEachWithOneDoneEventPerWalker) {
  Harness h;
  auto r = FileRequest(Root, {u"needle"});
  r.SearchDepth = 99;  // the source is split into its subfolders, one walker each
  h.Run(r);
  // Depth 99 splits the root into itself plus one walker for each of its four subfolders.
  EXPECT_GT(h.Created, 1u);
  EXPECT_EQ(h.Done.size(), h.Created);
  for (const auto& p : h.Done) EXPECT_EQ(h.Done.count(p), 1u) << test::N(p);
  // Every hit once, although the start folder's walker skips the subfolders' walkers' trees.
  std::multiset<std::u16string> all;
  for (const auto& res : h.Results) all.insert(Lower(res.FullPath));
  // A multiset is used so that a hit reported by two walkers would show up as a count of 2.
  for (const auto& p : all) EXPECT_EQ(all.count(p), 1u) << test::N(p);
  EXPECT_TRUE(all.count(RootLC + u"a\\b\\deep-needle.txt"));
}

// A chain of single folders: the source is split, and its one subfolder becomes a start path of
// its own, which must walk only the levels the source's own walk would reach.
TEST(FileWalker, ASplitSourceIsWalkedNoDeeperThanTheSearchDepth) {
  // Level n holds needle-n.txt and the folder l(n+1), down to level 8. Each level of the walk
  // therefore adds exactly one file.
  test::ScratchDir dir{"walkdepth"};
  fs::path p = dir.Path();
  for (int level = 0; level <= 8; ++level) {
    WriteFile(p / ("needle-" + std::to_string(level) + ".txt"), "x");
    p /= "l" + std::to_string(level + 1);
  }
  // Depths 5 and 6 split the source, and 0 does not. The split-off walker for l1 starts one level
  // down, so at depth 5 it may go only 4 levels below itself.
  for (int depth : {5, 6, 0}) {
    Harness h;
    TSearchRequest r;
    r.Sources = {FolderOf(dir.Path())};
    r.SearchPatterns = {u"needle"};
    r.Target = TSearchObjects{soFile};
    r.SearchDepth = depth;
    h.Run(r);
    std::set<std::string> names, want;
    for (const auto& res : h.Results) names.insert(test::N(res.Name));
    // The expected names are needle-0.txt through needle-<depth>.txt, for example six names at
    // depth 5.
    for (int level = 0; level <= depth; ++level) want.insert("needle-" + std::to_string(level) + ".txt");
    EXPECT_EQ(names, want) << "depth " << depth;
    // A split makes two walkers: the source and its single subfolder l1.
    EXPECT_EQ(h.Created, depth >= 5 ? 2u : 1u) << "depth " << depth;
  }
}

// Windows allows names that end in a dot or a space only through the "\\?\" form; the ordinary
// form strips them, so 'apache.\' would be read as its sibling 'apache\'.
TEST(FileWalker, NamesEndingInADotOrASpaceAreReadAsThemselves) {
  test::ScratchDir dir{"walkdots"};
  const std::u16string root = FolderOf(dir.Path());
  // The "\\?\" prefix does no normalization, so root must already be absolute and end in a
  // backslash.
  auto verbatim = [&](const std::u16string& relative) { return u"\\\\?\\" + root + relative; };
  auto makeFolder = [&](const std::u16string& relative) {
    // A failing ASSERT returns only from the lambda; the failure is still recorded for the test.
    ASSERT_TRUE(CreateDirectoryW(platform::W(verbatim(relative)), nullptr)) << test::N(relative);
  };
  auto makeFile = [&](const std::u16string& relative, std::string_view bytes) {
    // CREATE_ALWAYS overwrites any file already there. The handle closes when the lambda returns.
    platform::UniqueFileHandle f(CreateFileW(platform::W(verbatim(relative)), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                             FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(f.Valid()) << test::N(relative);
    DWORD written = 0;
    ::WriteFile(f.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  };
  makeFolder(u"org");
  makeFolder(u"org\\apache");
  makeFolder(u"org\\apache\\18");
  makeFile(u"org\\apache\\18\\apache-18.pom", "x");
  makeFolder(u"org\\apache.");
  makeFile(u"org\\apache.\\apache.-29.pom", "x");
  // The trailing space matters only for the content search: reading inner.txt needs the folder's
  // exact name.
  makeFolder(u"org\\trail ");
  makeFile(u"org\\trail \\inner.txt", "a needle inside");
  const std::u16string rootLC = Lower(root);

  for (int depth : {4, 99}) {  // 99 splits the source into its three folders
    Harness byName;
    TSearchRequest r;
    r.Sources = {root + u"org\\"};
    // pom matches both pom file names and no other name.
    r.SearchPatterns = {u"pom"};
    r.Target = TSearchObjects{soFile};
    r.SearchDepth = depth;
    byName.Run(r);
    EXPECT_EQ(byName.FullPaths(), (std::set<std::u16string>{rootLC + u"org\\apache\\18\\apache-18.pom",
                                                            rootLC + u"org\\apache.\\apache.-29.pom"}))
        << "depth " << depth;

    Harness byContent;
    r.SearchPatterns = {u"needle"};
    // With name matching off, only the text of inner.txt can match, so the file must be opened
    // through its exact path.
    r.SearchByFilename = false;
    r.SearchInsideFiles = TSearchInsideFiles{sifText};
    r.SearchInsideTextFiles = kDefaultTextFileExts;
    byContent.Run(r);
    EXPECT_EQ(byContent.FullPaths(), (std::set<std::u16string>{rootLC + u"org\\trail \\inner.txt"}))
        << "depth " << depth;
  }
  // The scratch folder's own clean-up uses the ordinary form; these names need the other one.
  for (const char16_t* f : {u"org\\apache.\\apache.-29.pom", u"org\\trail \\inner.txt"})
    DeleteFileW(platform::W(verbatim(f)));
  // The folders are removed after the files inside them, because RemoveDirectoryW removes only an
  // empty folder.
  for (const char16_t* f : {u"org\\apache.", u"org\\trail "}) RemoveDirectoryW(platform::W(verbatim(f)));
}

TEST(FileWalker, ReparsePointsAreNeitherReportedNorEntered) {
  // A checked-in symbolic link to a folder (tests/fixtures/walk/make_links.sh).
  const std::u16string root = FolderOf(test::SourcePath("tests/fixtures/walk/links"));
  const std::u16string rootLC = Lower(root);
  WIN32_FIND_DATAW fd;
  // FindFirstFileW reports the link's own attributes, not its target's.
  ASSERT_TRUE(platform::UniqueFindHandle(FindFirstFileW(platform::W(root + u"needle-link"), &fd))) << "fixture missing";
  if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
    GTEST_SKIP() << "links are not listed as reparse points here";
  // This test has no fixture, so it sets the time limit itself.
  SearchGlobals().MaxSeconds = 300;
  Harness h;
  h.Run(FileRequest(root, {u"needle"}));
  // needle-link matches by name, yet it is not reported, and nothing is reached through it.
  EXPECT_EQ(h.FullPaths(), (std::set<std::u16string>{rootLC + u"real\\needle-inside.txt"}));
  // The walk entered the start folder and real, and not the link.
  EXPECT_EQ(h.Status[rootLC], 2u);  // the folder and 'real'; the link is not entered
}

TEST_F(FileWalkerTest, FileFilters) {
  // name labels a failing case, set changes the request, and expect lists the relative paths that
  // must be found.
  struct Case {
    const char* name;
    std::function<void(TSearchRequest&)> set;
    std::vector<const char*> expect;  // files below the root that must be found (and only these)
  } cases[] = {
      {"type txt",
       [](TSearchRequest& r) { r.FileExts = u"txt"; },
       {"needle.txt", "a\\b\\deep-needle.txt", "tempstuff\\needle-in-temp.txt"}},
      {"type TXT matches nothing", [](TSearchRequest& r) { r.FileExts = u"TXT"; }, {}},
      {"type 'txt, *' is every type",
       [](TSearchRequest& r) { r.FileExts = u"txt, *"; },
       {"needle.txt", "empty-needle.log", "a\\b\\deep-needle.txt", "needle-dir\\plain.dat",
        "tempstuff\\needle-in-temp.txt"}},
      {"bigger than 5",
       [](TSearchRequest& r) {
         // Bigger is strict: plain.dat (10 bytes) passes, while needle.txt (5 bytes) does not.
         r.FileSearchMode = fsmOnlyBigger;
         r.FileSearchSize = 5;
       },
       {"needle-dir\\plain.dat"}},
      {"smaller than 0",
       [](TSearchRequest& r) {
         // No file is smaller than 0 bytes; the empty log is equal to 0, not smaller.
         r.FileSearchMode = fsmOnlySmaller;
         r.FileSearchSize = 0;
       },
       {}},
      {"bigger than 0",
       [](TSearchRequest& r) {
         // Every needle file passes except the 0-byte log.
         r.FileSearchMode = fsmOnlyBigger;
         r.FileSearchSize = 0;
       },
       {"needle.txt", "a\\b\\deep-needle.txt", "needle-dir\\plain.dat", "tempstuff\\needle-in-temp.txt"}},
      {"equal 5",
       [](TSearchRequest& r) {
         // Only needle.txt has exactly 5 bytes.
         r.FileSearchMode = fsmOnlyEqual;
         r.FileSearchSize = 5;
       },
       {"needle.txt"}},
      {"only hidden", [](TSearchRequest& r) { r.FileAttribSearch = TFileAttribMode{amOnlyHidden}; }, {"needle.txt"}},
      {"not hidden, not read-only",
       [](TSearchRequest& r) {
         // Both modes apply at once, which drops the hidden needle.txt and the read-only
         // deep-needle.txt.
         r.FileAttribSearch = TFileAttribMode{amNoHidden, amNoReadOnly};
       },
       {"empty-needle.log", "needle-dir\\plain.dat", "tempstuff\\needle-in-temp.txt"}},
      {"only read-only",
       [](TSearchRequest& r) { r.FileAttribSearch = TFileAttribMode{amOnlyReadOnly}; },
       {"a\\b\\deep-needle.txt"}},
      {"name matching off", [](TSearchRequest& r) { r.SearchByFilename = false; }, {}},
  };
  // The attributes are set once, before the loop, so every case sees them.
  SetFileAttributesW(platform::W(Root + u"needle.txt"), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
  SetFileAttributesW(platform::W(Root + u"a\\b\\deep-needle.txt"), FILE_ATTRIBUTE_READONLY);
  for (const auto& c : cases) {
    Harness h;
    auto r = FileRequest(Root, {u"needle"});
    r.Target = TSearchObjects{soFile};
    c.set(r);
    h.Run(r);
    std::set<std::u16string> want;
    for (const char* e : c.expect) want.insert(RootLC + U(e));
    EXPECT_EQ(h.FullPaths(), want) << c.name;
  }
  // The read-only flag is cleared so the scratch folder can delete the file; needle.txt stays
  // hidden.
  SetFileAttributesW(platform::W(Root + u"a\\b\\deep-needle.txt"), FILE_ATTRIBUTE_NORMAL);
}

// The name matches gitignore, but as a type filter gitignore finds nothing: a name that starts
// with a dot has no extension here.
TEST_F(FileWalkerTest, GitignoreHasNoExtension) {
  Harness h;
  auto r = FileRequest(Root, {u"gitignore"});
  h.Run(r);
  EXPECT_TRUE(h.FullPaths().count(RootLC + u".gitignore"));
  Harness h2;
  r.FileExts = u"gitignore";
  h2.Run(r);
  EXPECT_TRUE(h2.FullPaths().empty());
}

TEST_F(FileWalkerTest, ContentOfTextFilesAndMetadataOfMedia) {
  const auto mp3 = test::SourcePath("tests/fixtures/meta/id3v23.mp3");
  std::error_code ec;
  // The error_code overload reports a failed copy through the ASSERT instead of throwing.
  fs::copy_file(mp3, Dir.Path() / "song.mp3", ec);
  ASSERT_FALSE(ec) << ec.message();
  // A text file with a similar name sits beside the song. With only metadata searched, it must not
  // be reported.
  WriteFile(Dir.Path() / "song-title.txt", "no title here");

  Harness h;
  auto r = FileRequest(Root, {u"needle"});
  r.Target = TSearchObjects{soFile};
  r.SearchByFilename = false;
  r.SearchInsideFiles = TSearchInsideFiles{sifText};
  r.SearchInsideTextFiles = kDefaultTextFileExts;
  h.Run(r);
  // Only other.txt holds the term in its text; needle.txt holds "hello", and names are not judged.
  EXPECT_EQ(h.FullPaths(), (std::set<std::u16string>{RootLC + u"a\\other.txt"}));

  Harness h2;
  // The Cyrillic term is expected to be found only in the fixture's tag, not in any file name or
  // text.
  r = FileRequest(Root, {U("Титул")});
  r.Target = TSearchObjects{soFile};
  r.SearchByFilename = false;
  r.MetaData = true;
  h2.Run(r);
  EXPECT_EQ(h2.FullPaths(), (std::set<std::u16string>{RootLC + u"song.mp3"}));
}

TEST_F(FileWalkerTest, ContentTermsNeverMatchAcrossASentenceBoundary) {
  // Each of the three terms below is two neighbouring words run together across a punctuation
  // mark: "no. Table", "it! Then" and "four, it".
  WriteFile(Dir.Path() / "said.txt", "He said no. Table four, it! Then");
  auto request = [&](std::u16string term) {
    auto r = FileRequest(Root, {std::move(term)});
    r.Target = TSearchObjects{soFile};
    r.SearchByFilename = false;
    r.SearchInsideFiles = TSearchInsideFiles{sifText};
    r.SearchInsideTextFiles = kDefaultTextFileExts;
    return r;
  };
  for (const char16_t* term : {u"notable", u"itthen", u"fourit"}) {
    Harness h;
    h.Run(request(term));
    EXPECT_TRUE(h.FullPaths().empty()) << test::N(term);
  }
  Harness h;
  // This term lies within one sentence, so the file is found.
  h.Run(request(u"table four"));
  EXPECT_EQ(h.FullPaths(), (std::set<std::u16string>{RootLC + u"said.txt"}));
}

TEST_F(FileWalkerTest, AStartPathThatIsIgnoredIsNotWalkedButSendsItsDoneEvent) {
  // The search start already drops such a start path; a walker given one walks nothing.
  Harness h;
  auto r = FileRequest(Root, {u"needle"});
  // The ignore term is the start folder's own name.
  r.IgnorePatterns = {LastPathSegment(RootLC)};
  h.Run(r);
  // No walker was created, yet the search start still reached spCreated.
  EXPECT_EQ(h.Created, 0u);
  EXPECT_EQ(h.PhaseAfterStart, spCreated);

  // Here a walker runs directly: its events are posted to sync, which is pumped in steps of 10
  // until the walker finishes, and then joined.
  TDispatcherLoop sync;
  SearchGlobals().ResetRunState();
  r.SessionID = u"00C0FFEE";
  // The arguments are the start path, an empty skip list and the harness's event handlers.
  TSearchThreadFS walker(sync, r, RootLC, {}, h.Events());
  while (!walker.Finished()) sync.ProcessPending(10);
  walker.Join();
  EXPECT_TRUE(h.Results.empty());
  EXPECT_TRUE(h.Logs.empty());
  EXPECT_EQ(h.Done.count(RootLC), 1u);
}

TEST_F(FileWalkerTest, AWalkerWhoseStartPathIsInItsSkipListEntersNothing) {
  TDispatcherLoop sync;
  Harness h;
  SearchGlobals().ResetRunState();
  // PathCounts is cleared so that the count checked below is this walker's own.
  SearchGlobals().PathCounts.clear();
  TSearchRequest r = FileRequest(Root, {u"needle"});
  r.SessionID = u"00C0FFEE";
  // The skip list holds Root in its original case, and it still matches the lowered start path.
  TSearchThreadFS walker(sync, r, RootLC, {Root}, h.Events());
  while (!walker.Finished()) sync.ProcessPending(10);
  walker.Join();
  EXPECT_TRUE(h.Results.empty());
  EXPECT_EQ(h.Done.count(RootLC), 1u);
  EXPECT_EQ(walker.DirsDone(), 0u);
  // Although no folder was entered, a count of 1 is stored.
  EXPECT_EQ(SearchGlobals().PathCounts[PathKeyHash(RootLC, 255)], 1u);
}

TEST_F(FileWalkerTest, TimeLimits) {
  // 0: the first second is allowed, which is enough for this tree.
  SearchGlobals().MaxSeconds = 0;
  Harness h;
  h.Run(FileRequest(Root, {u"needle"}));
  EXPECT_TRUE(h.FullPaths().count(RootLC + u"a\\b\\deep-needle.txt"));
  // Negative: every entry check refuses; the walker still ends normally.
  SearchGlobals().MaxSeconds = -1;
  Harness h2;
  h2.Run(FileRequest(Root, {u"needle"}));
  EXPECT_TRUE(h2.Results.empty());
  EXPECT_EQ(h2.Done.size(), 1u);
  // A walker refused at its entry check still stores a count of 1.
  EXPECT_EQ(SearchGlobals().PathCounts[PathKeyHash(RootLC, 255)], 1u);
  // The limit is set back for the tests that follow.
  SearchGlobals().MaxSeconds = 300;
}

TEST_F(FileWalkerTest, AfterAStopNoHitIsHandedOver) {
  Harness h;
  // The first hit's handler stops every walker. That one hit is kept, and no later hit is handed
  // over.
  h.OnResultHook = [](const TThreadSearchResult&) { AbortSearchThreads(abStop); };
  h.Run(FileRequest(Root, {u"needle"}));
  EXPECT_EQ(h.Results.size(), 1u);
  EXPECT_EQ(h.Done.size(), 1u);
  // An aborted walker stores no path count.
  EXPECT_EQ(SearchGlobals().PathCounts.count(PathKeyHash(RootLC, 255)), 0u);
}

TEST_F(FileWalkerTest, AFailingResultHandlerEndsTheWalkButNotTheDoneEvent) {
  Harness h;
  // The handler throws on the first hit. The walk ends there, but the done event still arrives.
  h.OnResultHook = [](const TThreadSearchResult&) { throw std::runtime_error("handler failed"); };
  h.Run(FileRequest(Root, {u"needle"}));
  EXPECT_EQ(h.Results.size(), 1u);
  EXPECT_EQ(h.Done.size(), 1u);
}

// Finished walkers are joined and dropped while others still run (the window does so every
// second); the ones still running stay owned.
TEST(SearchThreadsOwner, ReapingFinishedWalkersKeepsTheRunningOnes) {
  test::ScratchDir dir("reap");
  std::filesystem::create_directories(dir.Path() / "a-empty");
  WriteFile(dir.Path() / "b-full" / "needle.txt", "x");
  // a-empty has nothing to report, while b-full holds one hit, whose handler does the reaping.
  const std::u16string a = FolderOf(dir.Path() / "a-empty"), b = FolderOf(dir.Path() / "b-full");
  Harness h;
  // The value 99 makes the check fail if the hook never runs.
  size_t countWhileRunning = 99;
  h.OnResultHook = [&](const TThreadSearchResult&) {
    // The first walker has nothing to report and ends; this one waits for its hit's handler.
    const uint64_t end = platform::TickCount64() + 5000;
    while (h.Done.count(Lower(a)) == 0 && platform::TickCount64() < end) h.Owner.Sync().ProcessPending(10);
    platform::SleepMs(100);  // its thread leaves once its done event has returned
    h.Owner.ReapFinished();
    // b's walker is still inside its hit handler, so it must be the one left.
    countWhileRunning = h.Owner.Count();
  };
  TSearchRequest r = FileRequest(a, {u"needle"});
  r.Sources = {a, b};
  h.Run(r);
  EXPECT_EQ(h.Results.size(), 1u);
  EXPECT_EQ(countWhileRunning, 1u);
  EXPECT_EQ(h.Done.size(), 2u);
}

TEST_F(FileWalkerTest, AMissingStartPathGivesNothingAndANormalDoneEvent) {
  Harness h;
  // The start folder does not exist.
  h.Run(FileRequest(Root + u"does-not-exist\\", {u"needle"}));
  EXPECT_TRUE(h.Results.empty());
  EXPECT_EQ(h.Done.size(), 1u);
}

TEST(SearchStart, StoppingWhileWalkersAreCreatedCreatesNoMoreAndEveryCreatedOneSendsItsDoneEvent) {
  test::ScratchDir dir("walkstop");
  // Ten sources of 50 subfolders each: 510 walkers planned.
  std::vector<std::u16string> sources;
  for (int s = 0; s < 10; ++s) {
    for (int i = 0; i < 50; ++i)
      fs::create_directories(dir.Path() / ("s" + std::to_string(s)) / ("d" + std::to_string(i)));
    sources.push_back(FolderOf(dir.Path() / ("s" + std::to_string(s))));
  }
  SearchGlobals().MaxSeconds = 300;
  Harness h;
  // The first log line, a walker's start line, stops the search while walkers are still being
  // created.
  h.OnLogHook = [](const std::u16string&) { AbortSearchThreads(abStop); };
  TSearchRequest r;
  r.Sources = sources;
  r.SearchPatterns = {u"needle"};
  r.Target = TSearchObjects{soFile, soFolder};
  r.SearchDepth = 99;
  h.Run(r);
  // 510 is the 10 sources plus their 500 subfolders, since depth 99 splits each source.
  EXPECT_EQ(h.Planned, 510u);
  EXPECT_LT(h.Created, h.Planned);
  // Creation was cut short, so the phase never reached spCreated.
  EXPECT_EQ(h.PhaseAfterStart, spCreating);
  EXPECT_EQ(h.Done.size(), h.Created);
  // Every created walker has ended.
  EXPECT_EQ(SearchGlobals().RunningWalkers.load(), 0);
}

// ---- Registry ---------------------------------------------------------------------------------

class RegistryWalkerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SearchGlobals().MaxSeconds = 300;
    // The tick count makes the key name differ between runs. Source is the lowered absolute form
    // with a trailing backslash, which results are compared with.
    KeyName = u"Software\\LookwiseWalkTest" + U(std::to_string(platform::TickCount64()));
    Source = Lower(u"hkey_current_user\\" + KeyName + u"\\");
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, platform::W(KeyName), 0, nullptr, 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY,
                              nullptr, Key.Put(), nullptr),
              ERROR_SUCCESS);
    SetString(Key.Get(), u"Path", REG_SZ, u"c:\\needle\\b");  // 11 units + null = 24 bytes
    // The empty name is the key's default value, which is reported as "@".
    SetString(Key.Get(), u"", REG_SZ, u"needle default");
    SetString(Key.Get(), u"Expand", REG_EXPAND_SZ, u"%SystemRoot%\\system32");
    // The data is 200 units long (6 + 194). The reported text is cut to its first 128 units and
    // followed by "...".
    SetString(Key.Get(), u"Long", REG_SZ, u"needle" + std::u16string(194, u'x'));
    // The reported text drops the line break.
    SetString(Key.Get(), u"Breaks", REG_SZ, u"needle\r\nline two");
    // 4294967295 is the largest DWORD, which is matched as its decimal text.
    const DWORD big = 4294967295u;
    RegSetValueExW(Key.Get(), L"Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&big), sizeof big);
    const uint64_t q = 42;
    // The same "needle" text, stored as binary, none and link data, must not be matched.
    const char16_t text[] = u"needle";
    RegSetValueExW(Key.Get(), L"Q", 0, REG_QWORD, reinterpret_cast<const BYTE*>(&q), sizeof q);
    RegSetValueExW(Key.Get(), L"Bin", 0, REG_BINARY, reinterpret_cast<const BYTE*>(text), sizeof text);
    RegSetValueExW(Key.Get(), L"Nothing", 0, REG_NONE, reinterpret_cast<const BYTE*>(text), sizeof text);
    RegSetValueExW(Key.Get(), L"Lnk", 0, REG_LINK, reinterpret_cast<const BYTE*>(text), sizeof text);
    // The name matches even though the data is binary.
    RegSetValueExW(Key.Get(), L"NeedleBin", 0, REG_BINARY, reinterpret_cast<const BYTE*>(&q), sizeof q);
    // The explicit final \0 plus the literal's own terminator end the list with two nulls, and
    // sizeof counts both. Only the string holding the term is reported.
    const char16_t multi[] = u"alpha\0the needle\0omega\0";
    RegSetValueExW(Key.Get(), L"Multi", 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(multi), sizeof multi);
    // Both the name and the data match; the name wins.
    SetString(Key.Get(), u"NeedleName", REG_SZ, u"needle too");
    platform::UniqueRegKey sub;
    // Both keys are created in one call. Deep lies two levels below the source.
    RegCreateKeyExW(Key.Get(), L"NeedleKey\\Inner", 0, nullptr, 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY, nullptr, sub.Put(),
                    nullptr);
    SetString(sub.Get(), u"Deep", REG_SZ, u"deep needle");
    RegCreateKeyExW(Key.Get(), L"SkipMe", 0, nullptr, 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY, nullptr, sub.Put(), nullptr);
    // SkipMe is the target of the ignore and exclude tests below.
    SetString(sub.Get(), u"Hidden", REG_SZ, u"needle behind an ignored key");
  }
  void TearDown() override {
    // The handle is closed before the tree is deleted.
    Key.Reset();
    RegDeleteTreeW(HKEY_CURRENT_USER, platform::W(KeyName));
  }
  // The byte count includes the terminating null, for example ("c:\\needle\\b" is 11 units + 1) *
  // 2 = 24.
  static void SetString(HKEY k, const std::u16string& name, DWORD type, const std::u16string& value) {
    RegSetValueExW(k, platform::W(name), 0, type, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * 2));
  }
  TSearchRequest Request(TSearchObjects target) {
    TSearchRequest r;
    r.Sources = {Source};
    r.SearchPatterns = {u"needle"};
    r.Target = target;
    r.SearchDepth = 4;
    return r;
  }
  // Only value results (ItemType 4) are kept, keyed by name; a later result with the same name
  // replaces an earlier one.
  std::map<std::u16string, TThreadSearchResult> ValuesByName(const Harness& h) {
    std::map<std::u16string, TThreadSearchResult> m;
    for (const auto& r : h.Results)
      if (r.ItemType == 4) m[r.Name] = r;
    return m;
  }

  platform::UniqueRegKey Key;
  std::u16string KeyName, Source;
};

TEST_F(RegistryWalkerTest, ValueDataOfEveryTextTypeAndNamesOfTheOthers) {
  Harness h;
  // soEntry matches value names, soData matches value data, and every value type is allowed.
  h.Run(Request(TSearchObjects{soEntry, soData} | kAllRegistryValueTypes));
  auto values = ValuesByName(h);
  const std::u16string shownKey = DisplayPath(Source);

  ASSERT_TRUE(values.count(u"Path"));
  EXPECT_EQ(values[u"Path"].ResultType, soEntry_REG_SZ);
  EXPECT_EQ(values[u"Path"].EntryValue, u"c:\\needle\\b");
  // Size is the data's bytes plus the name's length in units: 24 + 4 for "Path".
  EXPECT_EQ(values[u"Path"].Size, 24u + 4u);
  EXPECT_EQ(values[u"Path"].Path, shownKey);
  // FullPath is the key's display path, " : ", and then the value's name.
  EXPECT_EQ(values[u"Path"].FullPath, shownKey + u" : Path");

  ASSERT_TRUE(values.count(u"@"));  // the default value, found by its data
  EXPECT_EQ(values[u"@"].EntryValue, u"needle default");

  ASSERT_TRUE(values.count(u"Long"));
  EXPECT_EQ(values[u"Long"].EntryValue, u"needle" + std::u16string(122, u'x') + u"...");
  EXPECT_EQ(values[u"Breaks"].EntryValue, u"needleline two");

  ASSERT_TRUE(values.count(u"Multi"));
  EXPECT_EQ(values[u"Multi"].ResultType, soEntry_REG_MULTI_SZ);
  EXPECT_EQ(values[u"Multi"].EntryValue, u"the needle");

  // Found by name: reported with an empty text although the data would match too.
  ASSERT_TRUE(values.count(u"NeedleName"));
  EXPECT_EQ(values[u"NeedleName"].EntryValue, u"");
  ASSERT_TRUE(values.count(u"NeedleBin"));
  EXPECT_EQ(values[u"NeedleBin"].ResultType, soEntry_REG_BINARY);
  // 8 bytes of data plus 9 units for "NeedleBin".
  EXPECT_EQ(values[u"NeedleBin"].Size, 8u + 9u);

  // Binary, none, link and qword data are never matched.
  EXPECT_FALSE(values.count(u"Bin"));
  EXPECT_FALSE(values.count(u"Nothing"));
  EXPECT_FALSE(values.count(u"Lnk"));
  // Values of subkeys, found by the walk below.
  EXPECT_TRUE(values.count(u"Deep"));
  EXPECT_TRUE(values.count(u"Hidden"));
  EXPECT_EQ(h.Done.size(), h.Created);
  // At least four keys are opened: the source key, NeedleKey, Inner and SkipMe.
  EXPECT_GE(h.Status[Source], 4u);  // keys opened: the key, NeedleKey, Inner, SkipMe
}

TEST_F(RegistryWalkerTest, ExpandSzMatchesThroughItsExpandedFormAndDwordAsDecimal) {
  Harness h;
  auto r = Request(TSearchObjects{soData} | kAllRegistryValueTypes);
  // The stored text holds %SystemRoot%, so only its expanded form can contain this term.
  r.SearchPatterns = {u"windows\\system32"};
  h.Run(r);
  auto values = ValuesByName(h);
  ASSERT_TRUE(values.count(u"Expand"));
  EXPECT_EQ(values[u"Expand"].ResultType, soEntry_REG_EXPAND_SZ);
  EXPECT_EQ(Lower(values[u"Expand"].EntryValue), u"c:\\windows\\system32");

  Harness h2;
  // The DWORD is matched as its decimal text.
  r.SearchPatterns = {u"4294967295"};
  h2.Run(r);
  values = ValuesByName(h2);
  ASSERT_TRUE(values.count(u"Number"));
  EXPECT_EQ(values[u"Number"].EntryValue, u"4294967295");
  EXPECT_EQ(values[u"Number"].ResultType, soEntry_REG_DWORD);
}

TEST_F(RegistryWalkerTest, OnlyTheChosenTypesAndModes) {
  Harness h;
  // Only names are judged, and only binary values are allowed. The Bin value's name lacks the
  // term, which leaves NeedleBin alone.
  h.Run(Request(TSearchObjects{soEntry, soEntry_REG_BINARY}));
  auto values = ValuesByName(h);
  EXPECT_EQ(values.size(), 1u);
  EXPECT_TRUE(values.count(u"NeedleBin"));
}

TEST_F(RegistryWalkerTest, KeysAndIgnoredKeys) {
  Harness h;
  // The ignore term is lower case, while the key was created as SkipMe.
  auto r = Request(TSearchObjects{soKey, soData} | kAllRegistryValueTypes);
  r.SearchPatterns = {u"needle"};
  r.IgnorePatterns = {u"skipme"};
  h.Run(r);
  std::set<std::u16string> keys;
  for (const auto& res : h.Results)
    if (res.ItemType == 3) keys.insert(Lower(res.FullPath));
  EXPECT_TRUE(keys.count(Source + u"needlekey\\"));
  // Inner's own name lacks the term, but its path holds it.
  EXPECT_TRUE(keys.count(Source + u"needlekey\\inner\\"));  // its path holds the term
  EXPECT_FALSE(keys.count(Source + u"skipme\\"));
  // The ignored key is not entered: its value is not found either.
  EXPECT_FALSE(ValuesByName(h).count(u"Hidden"));
  for (const auto& res : h.Results)
    if (Lower(res.FullPath) == Source + u"needlekey\\") {
      EXPECT_EQ(res.ResultType, soKey);
      // The name is expected as "Needlekey", not as the "NeedleKey" it was created with.
      EXPECT_EQ(res.Name, u"Needlekey");
      EXPECT_EQ(res.Path, DisplayPath(Source));
      EXPECT_GT(res.LastModified, 40000.0);
    }

  // Keys not searched: the ignored key is entered without being asked; its value is only vetoed
  // by the value's own texts.
  Harness h2;
  r.Target = TSearchObjects{soData} | kAllRegistryValueTypes;
  h2.Run(r);
  // Hidden's own name and data lack "skipme", so it is found.
  EXPECT_TRUE(ValuesByName(h2).count(u"Hidden"));
}

TEST_F(RegistryWalkerTest, DepthAndSkipLists) {
  Harness h;
  auto r = Request(TSearchObjects{soData} | kAllRegistryValueTypes);
  // Depth 1 stops above Deep, two levels down. The exclude refuses SkipMe, which is only one level
  // down.
  r.SearchDepth = 1;
  r.Excludes = {Source + u"skipme\\"};
  h.Run(r);
  auto values = ValuesByName(h);
  EXPECT_TRUE(values.count(u"Path"));
  EXPECT_FALSE(values.count(u"Deep"));    // depth 2
  EXPECT_FALSE(values.count(u"Hidden"));  // excluded key
}

TEST_F(RegistryWalkerTest, ASplitKeyIsWalkedNoDeeperThanTheSearchDepth) {
  // A chain of single keys, each with a value "needle-<level>".
  std::u16string path = KeyName + u"\\Chain";
  for (int level = 0; level <= 8; ++level) {
    platform::UniqueRegKey k;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, platform::W(path), 0, nullptr, 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY,
                              nullptr, k.Put(), nullptr),
              ERROR_SUCCESS);
    SetString(k.Get(), u"needle-" + U(std::to_string(level)), REG_SZ, u"x");
    path += u"\\k" + U(std::to_string(level + 1));
  }
  // Both depths split the source. The expected values are needle-0 through needle-<depth>.
  for (int depth : {5, 6}) {
    Harness h;
    TSearchRequest r = Request(TSearchObjects{soEntry} | kAllRegistryValueTypes);
    // The source is given in lower case, while the key was created as Chain.
    r.Sources = {Source + u"chain\\"};
    r.SearchDepth = depth;
    h.Run(r);
    std::set<std::u16string> want;
    for (int level = 0; level <= depth; ++level) want.insert(u"needle-" + U(std::to_string(level)));
    std::set<std::u16string> names;
    for (const auto& [name, result] : ValuesByName(h)) names.insert(name);
    EXPECT_EQ(names, want) << "depth " << depth;
  }
}

TEST_F(RegistryWalkerTest, UsersRootWalksNothing) {
  Harness h;
  TSearchRequest r = Request(TSearchObjects{soKey, soEntry, soData} | kAllRegistryValueTypes);
  // For hkey_users\.default, nothing is reported, yet the walker still logs its start and end
  // lines and sends one done event.
  r.Sources = {u"hkey_users\\.default\\"};
  h.Run(r);
  EXPECT_TRUE(h.Results.empty());
  EXPECT_EQ(h.Done.size(), 1u);
  EXPECT_EQ(h.Logs.size(), 2u);
}

}  // namespace
}  // namespace lw
