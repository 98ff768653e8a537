// The source rules on a made-up machine: list cleaning, splitting into start paths, registry
// twins, pruning by the request and the walkers' skip lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "support/U16.h"
#include "walk/FakeSourceSystem.h"
#include "walk/SearchSources.h"

namespace lw {
namespace {

using test::N;
using test::TFakeSourceSystem;
using test::U;

// Builds a path list from narrow literals through U, in the given order.
TPathList L(std::initializer_list<const char*> items) {
  TPathList r;
  for (const char* s : items) r.push_back(U(s));
  return r;
}

// One quoted path per line, for failure messages.
std::string Show(const TPathList& list) {
  std::string s;
  for (const auto& p : list) s += "  '" + N(p) + "'\n";
  return s;
}

std::set<std::u16string> AsSet(const TPathList& list) { return {list.begin(), list.end()}; }

// Compares exactly, so two entries that differ only in case do not count as duplicates.
bool HasDuplicates(const TPathList& list) { return AsSet(list).size() != list.size(); }

// ---- Small helpers ---------------------------------------------------------------------------

TEST(ExpandEnvVar, ExpandsOnlyTheFirstPairOfASetVariable) {
  TFakeSourceSystem sys;
  // The value has spaces on both sides, so "x%FOO%y" becoming "xbary" shows that the value is
  // trimmed.
  sys.SetEnv(u"FOO", u"  bar ");
  sys.SetEnv(u"A", u"1");
  sys.SetEnv(u"B", u"2");
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"x%FOO%y", "xbary"},                  // the value is trimmed
      {"%foo%", "bar"},                      // names ignore case, like the system's
      {"%A%%B%", "1%B%"},                    // only the first pair
      {"%FOO% and %FOO%", "bar and %FOO%"},  //
      {"%NOPE%\\x", "%NOPE%\\x"},            // not set: unchanged
      {"%%", "%%"},                          // no name
      {"100%", "100%"},                      // one sign
      {"a%b", "a%b"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(N(ExpandEnvVar(U(c.in), sys)), c.out) << c.in;
}

TEST(ParentPath, TakesTheFolderAboveTheLastSegment) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"c:\\windows\\system32\\", "c:\\windows\\"},
      {"c:\\windows\\", "c:\\"},
      {"c:\\", ""},
      {"\\\\server\\share\\", "\\\\server\\"},
      {"hkey_local_machine\\software\\", "hkey_local_machine\\"},
      {"c:\\users\\bob", "c:\\users\\"},     // no trailing backslash: the last segment is a name
      {"c:\\a\\ b\\", "c:\\"},               // a backslash before white space is no separator
      {"  c:\\a\\b\\", "c:\\a\\"},           // trimmed
      {"", ""},
      {"x", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(N(ParentPath(U(c.in))), c.out) << c.in;
}

// Valid paths need a drive letter, a colon and a backslash. They reject wildcard and pipe
// characters, quotes, slashes, any colon after the drive, doubled backslashes, a space before a
// backslash, whole "." or ".." segments, tabs, and network or registry paths. '<', '>' and dots
// inside or around names ("...", ".x") pass.
TEST(IsValidLocalPath, AcceptsOnlyDrivePathsAFolderCouldHave) {
  const char* valid[] = {"c:\\", "C:\\Windows", "z:\\a b\\c.txt", "c:\\a.b\\", "c:\\...\\", "c:\\a\\.x\\",
                         "c:\\a<b>"};
  const char* invalid[] = {"c:",        "c:/",        "1:\\",       "cc:\\",      "c:\\\\x",   "c:\\:",
                           "c:\\a:b",   "c:\\a*",     "c:\\a?",     "c:\\a|b",    "c:\\a\"b",  "c:\\a/b",
                           "c:\\a\\\\b", "c:\\a \\b", "c:\\.\\",    "c:\\a\\..\\b", "c:\\a\\.\\", "c:\\a\tb",
                           "\\\\srv\\x", "hkey_local_machine\\"};
  for (const char* s : valid) EXPECT_TRUE(IsValidLocalPath(U(s))) << s;
  for (const char* s : invalid) EXPECT_FALSE(IsValidLocalPath(U(s))) << s;
}

// The key part is trimmed and gets a trailing backslash unless it is empty. An unknown root
// (hkey_current_config) or a drive path gives rrNone and keeps the text after the first segment.
TEST(SplitRegistryPath, ChoosesTheRootByTheBeginning) {
  const struct {
    const char* in;
    TRegRoot root;
    const char* key;
  } cases[] = {
      {"hkey_local_machine\\software\\", rrLocalMachine, "software\\"},
      {"HKEY_CURRENT_USER\\Software\\Acme", rrCurrentUser, "Software\\Acme\\"},
      {"hkey_users\\.default\\", rrUsers, ".default\\"},
      {"hkey_classes_root\\*\\", rrClassesRoot, "*\\"},
      {"hkey_local_machine\\  software  ", rrLocalMachine, "software\\"},
      {"hkey_users\\", rrUsers, ""},  // the root itself
      {"hkey_classes_root", rrClassesRoot, ""},
      {"hkey_current_config\\system\\", rrNone, "system\\"},
      {"c:\\windows\\", rrNone, "windows\\"},
  };
  for (const auto& c : cases) {
    const TRegistryPath rp = SplitRegistryPath(U(c.in));
    EXPECT_EQ(rp.Root, c.root) << c.in;
    EXPECT_EQ(N(rp.KeyPath), c.key) << c.in;
  }
}

TEST(StartsWithAny, IgnoresCaseAndEmptyEntries) {
  EXPECT_TRUE(StartsWithAny(u"C:\\Windows\\System32\\", L({"d:\\", "c:\\windows\\"})));
  EXPECT_FALSE(StartsWithAny(u"c:\\win", L({"c:\\windows\\"})));
  EXPECT_FALSE(StartsWithAny(u"c:\\x\\", L({""})));
}

// Files: "c:\x", "\\srv\a" and "d:\" make 3, while "c:" and "ab" do not count. Registry: "hkey_x\"
// counts as well as a real root, so the test is by the text's beginning, without case.
TEST(CountPaths, CountsFileAndRegistryLookingEntries) {
  const TPathList list = L({"c:\\x", "\\\\srv\\a", "hkey_x\\", "HKEY_LOCAL_MACHINE\\", "ab", "c:", "d:\\"});
  EXPECT_EQ(CountFilePaths(list), 3);
  EXPECT_EQ(CountRegistryPaths(list), 2);
}

TEST(LargeLocations, HasTheFixedPathsAndTheirParents) {
  EXPECT_EQ(LargeLocations().size(), 52u);
  for (const auto& p : LargeLocations()) EXPECT_EQ(p.back(), u'\\') << N(p);
  const auto parents = AsSet(SplitParents());
  for (const char* p : {"c:\\", "c:\\windows\\", "c:\\program files\\", "c:\\program files (x86)\\",
                        "hkey_local_machine\\", "hkey_local_machine\\software\\", "hkey_current_user\\software\\",
                        "hkey_classes_root\\", "hkey_classes_root\\installer\\"})
    EXPECT_TRUE(parents.count(U(p))) << p;
  EXPECT_FALSE(parents.count(u"c:\\users\\"));
}

// ---- List cleaning ---------------------------------------------------------------------------

TEST(NormalizePathList, ExpandsTrimsLowersUnquotesAndEndsWithABackslash) {
  TFakeSourceSystem sys;
  sys.SetEnv(u"Base", u"  E:\\Root ");
  TPathList list = L({"  \"C:\\My Data\"  ", "\"\"c:\\x\"\"", "", "c:\\x\\", "%BASE%\\Sub", "a", "a"});
  NormalizePathList(list, sys);
  // Every entry is mapped in place and none is dropped. Quotes are removed even when doubled,
  // variables are expanded and trimmed, text is lower-cased and a backslash is appended. The empty
  // line becomes "\", and repeated entries stay; ReducePathList does the dropping.
  EXPECT_EQ(list, L({"c:\\my data\\", "c:\\x\\", "\\", "c:\\x\\", "e:\\root\\sub\\", "a\\", "a\\"}));
}

// Unlike NormalizePathList, no trailing backslash is added (see "c:\x"). A nested path goes in
// favour of its ancestor. Case and spaces are ignored when looking for repeats, and survivors keep
// their order of first appearance.
TEST(ReducePathList, DropsShortNestedAndRepeatedEntries) {
  TFakeSourceSystem sys;
  sys.SetEnv(u"ROOT", u"D:");
  const struct {
    std::initializer_list<const char*> in;
    std::initializer_list<const char*> out;
  } cases[] = {
      {{"c:\\windows\\", "c:\\", "d:\\x\\"}, {"c:\\", "d:\\x\\"}},
      {{"c:\\a\\", "C:\\A\\", " c:\\a\\ "}, {"c:\\a\\"}},
      {{"ab", "c:", " ", "", "c:\\x"}, {"c:\\x"}},
      {{"c:\\\\windows\\\\system32"}, {"c:\\windows\\system32"}},
      {{"c:\\\\\\x"}, {"c:\\\\x"}},  // one pass: three backslashes become two
      {{"\\\\server\\\\share"}, {"\\\\server\\\\share"}},  // a network path is left alone
      {{"%ROOT%\\Data\\"}, {"d:\\data\\"}},
      {{"c:\\win", "c:\\windows\\"}, {"c:\\win"}},  // the test is textual
      {{"e:\\b\\c\\", "e:\\a\\", "e:\\b\\", "e:\\a\\x\\"}, {"e:\\a\\", "e:\\b\\"}},
  };
  for (const auto& c : cases) {
    TPathList list(c.in.size());
    std::transform(c.in.begin(), c.in.end(), list.begin(), [](const char* s) { return U(s); });
    ReducePathList(list, sys);
    TPathList want(c.out.size());
    std::transform(c.out.begin(), c.out.end(), want.begin(), [](const char* s) { return U(s); });
    EXPECT_EQ(list, want) << Show(list);
  }
}

// ---- Expanding sources -----------------------------------------------------------------------

// A small Windows machine: four top folders on c:, two users, some registry keys.
TFakeSourceSystem MakeMachine() {
  TFakeSourceSystem sys;
  for (const char* p : {"C:\\Windows\\System32\\", "C:\\Program Files\\Acme\\", "C:\\Program Files (x86)\\",
                        "C:\\Users\\Bob\\AppData\\Local\\", "C:\\Users\\Public\\", "C:\\Data\\",
                        "D:\\Work\\a\\", "D:\\Work\\b\\", "D:\\Work\\c\\"})
    sys.AddPath(U(p));
  for (const char* p : {"HKEY_CURRENT_USER\\Software\\Acme\\A\\", "HKEY_CURRENT_USER\\Software\\Acme\\B\\",
                        "HKEY_CURRENT_USER\\Software\\Acme\\C\\", "HKEY_LOCAL_MACHINE\\SOFTWARE\\Clients\\",
                        "HKEY_USERS\\S-1\\Software\\Acme\\", "HKEY_USERS\\S-1\\Software\\Wow6432Node\\"})
    sys.AddPath(U(p));
  return sys;
}

// The prefix test is case-sensitive, so the prefix must be written in lower case, as
// LargeLocations' entries are.
TPathList LargeLocationsUnder(const char* prefix) {
  TPathList r;
  for (const auto& p : LargeLocations())
    if (p.rfind(U(prefix), 0) == 0) r.push_back(p);
  return r;
}

TEST(ExpandSources, DriveRootWithDeepSearchGetsLargeLocationsAndUserFolders) {
  const TFakeSourceSystem sys = MakeMachine();
  const TPathList got = ExpandSources(99, L({"C:\\"}), {}, {}, sys);

  std::set<std::u16string> want = {u"c:\\"};
  for (const auto& p : LargeLocationsUnder("c:\\")) want.insert(p);
  want.erase(u"c:\\users\\");  // walked by the walker of 'c:\', which skips the user folders
  for (const char* u : {"c:\\users\\bob\\", "c:\\users\\public\\"}) {
    want.insert(U(u));
    want.insert(U(u) + u"appdata\\");
    want.insert(U(u) + u"appdata\\local\\");
  }
  want.insert(u"c:\\data\\");  // a direct subfolder of 'c:\' (it has fewer than 51)
  EXPECT_EQ(AsSet(got), want) << Show(got);
  EXPECT_FALSE(HasDuplicates(got)) << Show(got);
}

// At a depth below five, sources come back unchanged and no children are listed at all.
TEST(ExpandSources, BelowDepthFiveNothingIsSplit) {
  const TFakeSourceSystem sys = MakeMachine();
  EXPECT_EQ(ExpandSources(4, L({"c:\\"}), {}, {}, sys), L({"c:\\"}));
  EXPECT_EQ(ExpandSources(0, L({"d:\\work\\"}), {}, {}, sys), L({"d:\\work\\"}));
  EXPECT_EQ(sys.FListCalls, 0);
}

TEST(ExpandSources, AFolderIsSplitOnlyWhenItHasFewerThan51Children) {
  for (int children : {3, 50, 51, 60}) {
    TFakeSourceSystem sys;
    sys.AddChildren(u"E:\\Big\\", children);
    const TPathList got = ExpandSources(99, L({"e:\\big"}), {}, {}, sys);
    // With 50 children the result is the folder plus all 50 (51 paths). With 51 children only the
    // folder remains.
    const size_t want = children < 51 ? 1 + children : 1;
    EXPECT_EQ(got.size(), want) << children;
    EXPECT_EQ(got.front(), u"e:\\big\\");
    if (children < 51) {
      EXPECT_TRUE(AsSet(got).count(u"e:\\big\\sub0\\"));
    }
  }
}

TEST(ExpandSources, RegistryKeyIsSplitAndGetsItsThirtyTwoBitTwins) {
  TFakeSourceSystem sys = MakeMachine();
  // Each path is lower-cased, and every key gets a twin with "wow6432node\" inserted after
  // "software\".
  EXPECT_EQ(AsSet(ExpandSources(99, L({"HKEY_CURRENT_USER\\Software\\Acme\\"}), {}, {}, sys)),
            AsSet(L({"hkey_current_user\\software\\acme\\", "hkey_current_user\\software\\acme\\a\\",
                     "hkey_current_user\\software\\acme\\b\\", "hkey_current_user\\software\\acme\\c\\",
                     "hkey_current_user\\software\\wow6432node\\acme\\",
                     "hkey_current_user\\software\\wow6432node\\acme\\a\\",
                     "hkey_current_user\\software\\wow6432node\\acme\\b\\",
                     "hkey_current_user\\software\\wow6432node\\acme\\c\\"})));

  sys.AddChildren(u"HKEY_CURRENT_USER\\Software\\Many\\", 51);
  // 51 subkeys stop the split, but the twin is still added.
  EXPECT_EQ(ExpandSources(99, L({"hkey_current_user\\software\\many\\"}), {}, {}, sys),
            L({"hkey_current_user\\software\\many\\", "hkey_current_user\\software\\wow6432node\\many\\"}));
}

TEST(ExpandSources, SoftwareKeyGetsItsLargeLocationsAndTwins) {
  const TFakeSourceSystem sys = MakeMachine();
  const TPathList got = ExpandSources(99, L({"hkey_local_machine\\software\\"}), {}, {}, sys);
  std::set<std::u16string> want;
  for (const auto& p : LargeLocationsUnder("hkey_local_machine\\software\\")) {
    want.insert(p);
    std::u16string twin = p;
    twin.insert(std::u16string(u"hkey_local_machine\\software\\").size(), u"wow6432node\\");
    want.insert(twin);
  }
  // Each large location under the key plus its twin, ten paths in all.
  EXPECT_EQ(want.size(), 10u);
  EXPECT_EQ(AsSet(got), want) << Show(got);
}

TEST(ExpandSources, ClassesRootTwinsLiveUnderItsWow6432Node) {
  const TFakeSourceSystem sys = MakeMachine();
  const auto got = AsSet(ExpandSources(99, L({"hkey_classes_root\\"}), {}, {}, sys));
  EXPECT_TRUE(got.count(u"hkey_classes_root\\"));
  EXPECT_TRUE(got.count(u"hkey_classes_root\\wow6432node\\"));
  EXPECT_TRUE(got.count(u"hkey_classes_root\\clsid\\"));
  EXPECT_TRUE(got.count(u"hkey_classes_root\\wow6432node\\clsid\\"));
  EXPECT_TRUE(got.count(u"hkey_classes_root\\wow6432node\\installer\\products\\"));
  // The twin of the root is "hkey_classes_root\wow6432node\" itself, and it is not twinned again.
  EXPECT_FALSE(got.count(u"hkey_classes_root\\wow6432node\\wow6432node\\"));
}

TEST(ExpandSources, ShallowRegistrySourceStillGetsItsTwin) {
  const TFakeSourceSystem sys = MakeMachine();
  // Depth 4 stops the split but not the twin.
  EXPECT_EQ(ExpandSources(4, L({"hkey_current_user\\software\\"}), {}, {}, sys),
            L({"hkey_current_user\\software\\", "hkey_current_user\\software\\wow6432node\\"}));
}

TEST(ExpandSources, ATwinThatIsAlreadyASubkeyIsNotAddedTwice) {
  const TFakeSourceSystem sys = MakeMachine();
  // The machine already has "hkey_users\s-1\software\wow6432node\" as a subkey. It must show up
  // once, whether listed or made as a twin, and "acme\" gets its twin under it.
  const TPathList got = ExpandSources(99, L({"hkey_users\\s-1\\software\\"}), {}, {}, sys);
  EXPECT_EQ(AsSet(got), AsSet(L({"hkey_users\\s-1\\software\\", "hkey_users\\s-1\\software\\acme\\",
                                 "hkey_users\\s-1\\software\\wow6432node\\",
                                 "hkey_users\\s-1\\software\\wow6432node\\acme\\"})));
  EXPECT_FALSE(HasDuplicates(got)) << Show(got);
}

TEST(ExpandSources, ExcludesRemoveStartPathsAndEverythingBelowThem) {
  const TFakeSourceSystem sys = MakeMachine();
  // Excludes match without case and without a trailing backslash ("d:\work\b"), and they remove
  // everything below them too.
  const TPathList got = ExpandSources(99, L({"c:\\", "d:\\work\\"}),
                                      L({"C:\\Windows\\", "d:\\work\\b", "c:\\users\\bob\\appdata\\"}), {}, sys);
  for (const auto& p : got) {
    EXPECT_NE(p.rfind(u"c:\\windows\\", 0), 0u) << N(p);
    EXPECT_NE(p.rfind(u"c:\\users\\bob\\appdata\\", 0), 0u) << N(p);
  }
  const auto set = AsSet(got);
  EXPECT_TRUE(set.count(u"c:\\users\\bob\\"));
  EXPECT_TRUE(set.count(u"d:\\work\\a\\"));
  EXPECT_FALSE(set.count(u"d:\\work\\b\\"));
  EXPECT_TRUE(set.count(u"c:\\program files\\"));
}

TEST(ExpandSources, AnEmptyExcludeLineExcludesEveryNetworkPath) {
  const TFakeSourceSystem sys = MakeMachine();
  TPathList excludes = L({""});
  NormalizePathList(excludes, sys);
  EXPECT_EQ(excludes, L({"\\"}));
  // The empty line became "\", which begins every network path such as "\\server\share\", so only
  // "d:\work\" stays.
  EXPECT_EQ(ExpandSources(4, L({"\\\\server\\share\\", "d:\\work\\"}), excludes, {}, sys), L({"d:\\work\\"}));
}

TEST(ExpandSources, KindsSelectFileOrRegistryPaths) {
  const TFakeSourceSystem sys = MakeMachine();
  const TPathList sources = L({"d:\\work\\", "hkey_current_user\\software\\acme\\"});
  // The pair selects file paths first and registry paths second; an empty pair, as used elsewhere,
  // keeps both.
  EXPECT_EQ(ExpandSources(4, sources, {}, {true, false}, sys), L({"d:\\work\\"}));
  EXPECT_EQ(ExpandSources(4, sources, {}, {false, true}, sys),
            L({"hkey_current_user\\software\\acme\\", "hkey_current_user\\software\\wow6432node\\acme\\"}));
  EXPECT_TRUE(ExpandSources(4, sources, {}, {false, false}, sys).empty());
}

TEST(ExpandSources, UsersFolderAsTheOnlySourceStaysAStartPath) {
  const TFakeSourceSystem sys = MakeMachine();
  const auto got = AsSet(ExpandSources(99, L({"c:\\users\\"}), {}, {}, sys));
  // Nothing above it walks it, so it keeps its walker for the items directly inside it.
  EXPECT_TRUE(got.count(u"c:\\users\\"));
  EXPECT_TRUE(got.count(u"c:\\users\\bob\\appdata\\local\\"));
  EXPECT_TRUE(got.count(u"c:\\users\\public\\"));
}

TEST(ExpandSources, ShortAndBlankSourcesAreSkipped) {
  const TFakeSourceSystem sys = MakeMachine();
  // Blank, empty and one-letter sources yield no start path at all.
  EXPECT_TRUE(ExpandSources(99, L({"", " ", "c"}), {}, {}, sys).empty());
}

// ---- Pruning ---------------------------------------------------------------------------------

const TPathList kStart = L({"c:\\", "c:\\users\\", "c:\\users\\bob\\", "c:\\users\\bob\\appdata\\local\\temp\\",
                            "d:\\data\\", "hkey_current_user\\software\\", "\\\\server\\share\\"});

TEST(PruneStartPaths, ByTermsAndExcludes) {
  const TPathList registryOnly = L({"hkey_current_user\\software\\"});
  const struct {
    const char* name;
    TPathList search, ignore, excludes, want;
  } cases[] = {
      {"plain ignore term", L({"x"}), L({"TEMP"}), {},
       L({"c:\\", "c:\\users\\", "c:\\users\\bob\\", "d:\\data\\", "hkey_current_user\\software\\",
          "\\\\server\\share\\"})},
      {"wildcard ignore term", L({"x"}), L({"te*p"}), {}, kStart},
      {"regex ignore term", L({"x"}), L({"/temp/"}), {}, kStart},
      {"blank ignore term", L({"x"}), L({" ", ""}), {}, kStart},
      {"term that cannot be a path", L({"what?"}), {}, {}, registryOnly},
      {"term with a colon", L({"a:b"}), {}, {}, registryOnly},
      {"regex term", L({"/a:b/"}), {}, {}, kStart},
      {"ordinary term", L({"hello world"}), {}, {}, kStart},
      {"term with backslashes at the ends", L({" \\notes\\ "}), {}, {}, kStart},
      {"two terms", L({"what?", "a:b"}), {}, {}, kStart},
      {"path pattern", L({"c:\\users\\bob\\*.txt"}), {}, {},
       L({"c:\\users\\", "c:\\users\\bob\\", "c:\\users\\bob\\appdata\\local\\temp\\",
          "hkey_current_user\\software\\"})},
      {"file path", L({"C:\\Users\\Bob\\notes.txt"}), {}, {},
       L({"c:\\users\\bob\\", "c:\\users\\bob\\appdata\\local\\temp\\", "hkey_current_user\\software\\"})},
      {"excludes", L({"x"}), {}, L({"D:\\", "\\\\server\\"}),
       L({"c:\\", "c:\\users\\", "c:\\users\\bob\\", "c:\\users\\bob\\appdata\\local\\temp\\",
          "hkey_current_user\\software\\"})},
      {"empty exclude", L({"x"}), {}, L({""}), kStart},
  };
  // The cases show three rules. A plain ignore term drops start paths that contain it ("TEMP"
  // drops the temp folder), while wildcard, regex and blank ignore terms prune nothing. A single
  // term that cannot appear in a file path ('?' or a colon) leaves only registry start paths, but
  // two such terms keep everything. A path term or pattern keeps only file start paths on its way
  // and the registry ones; excludes drop matching start paths.
  for (const auto& c : cases) {
    TPathList paths = kStart;
    PruneStartPaths(paths, c.search, c.ignore, c.excludes);
    EXPECT_EQ(paths, c.want) << c.name << "\n" << Show(paths);
  }
}

TEST(PruneStartPaths, PathTermInsideARemovedStartPathGetsItsFolderAsStartPath) {
  // The source 'c:\' did not split at 'c:\data\': the folder of the term ('c:\data\', where
  // 'sub' lies) takes over the walk, or the search would find nothing there.
  TPathList paths = L({"c:\\", "c:\\windows\\", "hkey_local_machine\\software\\"});
  // "c:\data\" comes after the start paths that survive, so the order of the result shows where
  // the added folder goes.
  PruneStartPaths(paths, L({"C:\\Data\\Sub\\*.txt"}), {}, {});
  EXPECT_EQ(paths, L({"hkey_local_machine\\software\\", "c:\\data\\"}));

  // Excluded, it stays away.
  paths = L({"c:\\", "c:\\windows\\"});
  PruneStartPaths(paths, L({"c:\\data\\sub\\*.txt"}), {}, L({"c:\\data\\"}));
  EXPECT_TRUE(paths.empty()) << Show(paths);

  // A term on another drive than every source leaves no file path.
  paths = L({"d:\\"});
  PruneStartPaths(paths, L({"c:\\data\\*.txt"}), {}, {});
  EXPECT_TRUE(paths.empty()) << Show(paths);
}

// ---- Skip lists ------------------------------------------------------------------------------

TEST(StartPathDepth, LevelsBelowTheSourceComeOffTheSearchDepth) {
  const TPathList sources = L({"C:\\", "d:\\work\\", "hkey_local_machine\\software\\", "hkey_classes_root\\"});
  struct Case {
    const char* startPath;
    int depth;
  } cases[] = {
      {"c:\\", 5},
      {"c:\\data\\", 4},
      {"C:\\Windows\\System32\\", 3},  // a large location two levels down
      {"c:\\users\\bob\\appdata\\local\\", 1},
      {"d:\\work\\a\\b\\c\\d\\e\\", 0},
      {"d:\\work\\a\\b\\c\\d\\e\\f\\", -1},  // deeper than the search goes
      {"e:\\elsewhere\\", 5},                // in no source
      {"hkey_local_machine\\software\\microsoft\\", 4},
      // The 32-bit twins stand for their originals: the same key in the other view.
      {"hkey_local_machine\\software\\wow6432node\\", 5},
      {"hkey_local_machine\\software\\wow6432node\\microsoft\\", 4},
      {"hkey_classes_root\\wow6432node\\clsid\\", 4},
  };
  // The depth is the search depth minus the levels between the source and the start path. For
  // example "c:\windows\system32\" lies two levels under "c:\", so 5 − 2 = 3. A "wow6432node"
  // segment that a twin adds is not counted as a level.
  for (const Case& c : cases) EXPECT_EQ(StartPathDepth(U(c.startPath), sources, 5), c.depth) << c.startPath;
  // A source that names the 32-bit view itself counts its levels as they stand.
  EXPECT_EQ(StartPathDepth(u"hkey_local_machine\\software\\wow6432node\\a\\b\\",
                           L({"hkey_local_machine\\software\\wow6432node\\"}), 5),
            3);
}

TEST(StartPathDepth, NoSplitStartPathReachesDeeperThanItsSource) {
  // Every start path of a split source, walked with the depth left to it, ends where the
  // source's own walk would end: its depth plus its level is the search depth.
  const TFakeSourceSystem sys = MakeMachine();
  for (const char* source : {"c:\\", "hkey_local_machine\\software\\", "d:\\work\\"}) {
    for (const auto& sp : ExpandSources(7, L({source}), {}, {}, sys)) {
      // Turns a twin back into its original key. "\wow6432node\" is 13 units long: the text up to
      // and including its first backslash is kept, and the text after all 13 units is appended.
      const std::u16string original =
          sp.find(u"\\wow6432node\\") == std::u16string::npos
              ? sp
              : sp.substr(0, sp.find(u"\\wow6432node\\") + 1) + sp.substr(sp.find(u"\\wow6432node\\") + 13);
      // Levels are counted as backslashes. For example "c:\windows\system32\" has 3 and "c:\" has
      // 1, so the level is 2.
      const int level = static_cast<int>(std::count(original.begin(), original.end(), u'\\')) -
                        static_cast<int>(std::count(source, source + std::strlen(source), '\\'));
      // Each start path's remaining depth plus its level must equal 7, so no start path reaches
      // deeper than its source would.
      EXPECT_EQ(StartPathDepth(sp, L({source}), 7) + level, 7) << N(sp);
    }
  }
}

TEST(SkipListFor, EveryFolderIsWalkedByExactlyOneWalker) {
  // An empty machine, so the skip lists here come only from the given start paths and excludes.
  const TFakeSourceSystem sys;
  const TPathList starts = L({"c:\\", "c:\\windows\\", "c:\\windows\\system32\\", "c:\\users\\bob\\",
                              "hkey_local_machine\\software\\", "hkey_local_machine\\software\\microsoft\\"});
  const TPathList excludes =
      L({"C:\\Windows\\Temp\\", "d:\\x\\", "hkey_local_machine\\software\\classes\\"});
  const struct {
    const char* start;
    TPathList want;
  } cases[] = {
      {"c:\\", L({"c:\\windows\\", "c:\\users\\bob\\"})},
      {"C:\\Windows\\", L({"c:\\windows\\temp\\", "c:\\windows\\system32\\"})},
      {"c:\\windows\\system32\\", {}},
      {"hkey_local_machine\\software\\",
       L({"hkey_local_machine\\software\\classes\\", "hkey_local_machine\\software\\microsoft\\"})},
  };
  // A skip list holds the nearest excludes and start paths below the start path, lower-cased, with
  // excludes first. Deeper ones such as "c:\windows\system32\" for "c:\" are left out, because the
  // nearer "c:\windows\" already cuts them off. "d:\x\" lies under no start path here and never
  // appears.
  for (const auto& c : cases) EXPECT_EQ(SkipListFor(U(c.start), excludes, starts, sys), c.want) << c.start;
}

TEST(SkipListFor, ExpandedSourcesCoverTheTreeOnce) {
  // Every path of the made-up machine lies under exactly one walker: the start path it begins
  // with that is not skipped on the way.
  const TFakeSourceSystem sys = MakeMachine();
  TPathList starts = ExpandSources(99, L({"c:\\", "d:\\work\\"}), {}, {}, sys);
  for (const char* p : {"c:\\data\\x\\", "c:\\users\\bob\\appdata\\local\\y\\", "c:\\windows\\system32\\z\\",
                        "c:\\users\\", "d:\\work\\b\\q\\"}) {
    const std::u16string path = U(p);
    int walkers = 0;
    // A start path counts as the walker of a path if the path begins with it and none of its skip
    // entries is a prefix of the path.
    for (const auto& s : starts) {
      if (path.rfind(s, 0) != 0) continue;
      if (StartsWithAny(path, SkipListFor(s, {}, starts, sys))) continue;
      ++walkers;
    }
    EXPECT_EQ(walkers, 1) << p;
  }
}

}  // namespace
}  // namespace lw
