// The sources' system side under the real Win32 API: folder listings with hidden, system and
// linked folders, subkey listings of keys this test creates, environment variables.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/Handle.h"
#include "platform/Platform.h"
#include "platform/WinText.h"
#include "support/TestSupport.h"
#include "support/U16.h"
#include "walk/SearchSources.h"

namespace lw {
namespace {

using platform::W;
using test::N;

// Folds each UTF-16 unit separately with towlower, so paths from the system and paths built here
// compare without regard to case.
std::u16string Lower(std::u16string s) {
  for (auto& c : s) c = static_cast<char16_t>(towlower(c));
  return s;
}

// Collects the lowered paths in a set, so the checks ignore both the order of a listing and the
// case the system reports names in.
std::set<std::u16string> LowerSet(const TPathList& list) {
  std::set<std::u16string> r;
  for (const auto& p : list) r.insert(Lower(p));
  return r;
}

// The listings return each subfolder as the asked path, its name and a backslash. The scratch
// folder is therefore given exactly one trailing backslash here, to build the expected paths from.
std::u16string Dir(const test::ScratchDir& d) {
  std::u16string p = d.Path().u16string();
  if (p.back() != u'\\') p += u'\\';
  return p;
}

// A registry key of this test under HKCU\Software, removed with everything below it.
class TTestKey {
 public:
  // The process id and the tick count make the name differ between runs and between processes run
  // side by side. FName is the bare name, and FPath is the path below HKEY_CURRENT_USER.
  TTestKey() {
    const std::string n = "LookwiseTest_" + std::to_string(GetCurrentProcessId()) + "_" +
                          std::to_string(platform::TickCount64());
    FName = test::U(n);
    FPath = u"Software\\" + FName;
  }
  // Deletes the key with every subkey below it; the result is not checked.
  ~TTestKey() { RegDeleteTreeW(HKEY_CURRENT_USER, W(FPath)); }
  // A relative path with backslashes, such as "Three\\Deeper", creates each missing key along it
  // in the 64-bit view. A failing ASSERT here returns from this method only, not from the test.
  void AddSubkey(const std::u16string& rel) {
    platform::UniqueRegKey k;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, W(FPath + u"\\" + rel), 0, nullptr, 0,
                              KEY_WRITE | KEY_WOW64_64KEY, nullptr, k.Put(), nullptr),
              ERROR_SUCCESS);
  }
  // The form the listings take: the root spelled out in full and a trailing backslash.
  std::u16string Full() const { return u"HKEY_CURRENT_USER\\" + FPath + u"\\"; }
  const std::u16string& Name() const { return FName; }

 private:
  std::u16string FName, FPath;
};

TEST(ListSubfoldersWin, ListsEveryDirectSubfolderAndNoFiles) {
  test::ScratchDir d("subfolders");
  const std::u16string base = Dir(d);
  // Nested lies under Alpha, so it is not a direct subfolder and must not be listed.
  for (const char16_t* name : {u"Alpha", u"Hidden", u"System", u"Alpha\\Nested"})
    ASSERT_TRUE(CreateDirectoryW(W(base + name), nullptr));
  // The hidden and system folders must still be listed, and the file written next must not be.
  SetFileAttributesW(W(base + u"Hidden"), FILE_ATTRIBUTE_HIDDEN);
  SetFileAttributesW(W(base + u"System"), FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_HIDDEN);
  test::WriteFileBytes(d.Path() / "file.txt", "x");

  std::set<std::u16string> want = {Lower(base + u"Alpha\\"), Lower(base + u"Hidden\\"), Lower(base + u"System\\")};
  // A directory link is a reparse point; it is listed like a folder when the system can make one.
  // (Wine reports success without making one, hence the second look.)
  const bool linked = CreateSymbolicLinkW(W(base + u"Link"), W(base + u"Alpha"),
                                          SYMBOLIC_LINK_FLAG_DIRECTORY | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) &&
                      GetFileAttributesW(W(base + u"Link")) != INVALID_FILE_ATTRIBUTES;
  if (linked) want.insert(Lower(base + u"Link\\"));
  std::cout << "[ info     ] directory link " << (linked ? "made" : "not supported here") << "\n";

  EXPECT_EQ(LowerSet(ListSubfolders(base)), want);
  // Without the trailing backslash, and with a limit, through the system interface.
  EXPECT_EQ(LowerSet(ListSubfolders(base.substr(0, base.size() - 1))), want);
  // Three or four subfolders exist, and a limit of 2 caps the list at two.
  EXPECT_EQ(PlatformSourceSystem().Subfolders(base, 2).size(), 2u);
  // A folder that does not exist gives an empty list, not a failure.
  EXPECT_TRUE(ListSubfolders(base + u"NoSuchFolder\\").empty());
  // Removes the link itself; its target Alpha stays until the scratch folder is removed.
  if (linked) RemoveDirectoryW(W(base + u"Link"));
}

TEST(ListSubfoldersWin, UsersFolderHasTheProfiles) {
  const TPathList users = ListSubfolders(u"c:\\users\\");
  ASSERT_FALSE(users.empty());
  // rfind with position 0 is a starts-with test: every profile must lie under the users folder as
  // asked.
  for (const auto& u : users) EXPECT_EQ(Lower(u).rfind(u"c:\\users\\", 0), 0u) << N(u);
}

TEST(ListSubkeysWin, ListsTheDirectSubkeysOfATestKey) {
  TTestKey key;
  key.AddSubkey(u"One");
  key.AddSubkey(u"Two");
  // Three is a direct subkey. Deeper is one level further down and must not be listed.
  key.AddSubkey(u"Three\\Deeper");
  // The asked path is given in lower case, and the listing must accept it that way.
  const std::u16string path = Lower(key.Full());
  EXPECT_EQ(LowerSet(ListSubkeys(path)), LowerSet({path + u"one\\", path + u"two\\", path + u"three\\"}));
  EXPECT_EQ(ListSubkeys(path)[0].rfind(path, 0), 0u);  // the asked path, then the key's own name
  EXPECT_TRUE(ListSubkeys(path + u"nosuchkey\\").empty());
  // A root name that does not exist gives an empty list.
  EXPECT_TRUE(ListSubkeys(u"hkey_no_root\\software\\").empty());
  // A root itself can be listed.
  const auto roots = LowerSet(ListSubkeys(u"hkey_local_machine\\"));
  EXPECT_TRUE(roots.count(u"hkey_local_machine\\software\\"));
}

TEST(ExpandSourcesWin, SplitsARealKeyAndARealFolder) {
  TTestKey key;
  key.AddSubkey(u"A");
  key.AddSubkey(u"B");
  test::ScratchDir d("expand");
  const std::u16string base = Dir(d);
  ASSERT_TRUE(CreateDirectoryW(W(base + u"x"), nullptr));
  ASSERT_TRUE(CreateDirectoryW(W(base + u"y"), nullptr));

  const std::u16string k = Lower(key.Full());
  // ExpandSources is expected to add the key's counterpart under wow6432node, listed with the same
  // subkeys.
  const std::u16string twin = u"hkey_current_user\\software\\wow6432node\\" + Lower(key.Name()) + u"\\";
  // Depth 99 makes each source be listed together with its direct children. The two empty lists
  // are passed as they are.
  const TPathList got = ExpandSources(99, {key.Full(), base}, {}, {});
  EXPECT_EQ(LowerSet(got), LowerSet({k, k + u"a\\", k + u"b\\", twin, twin + u"a\\", twin + u"b\\", Lower(base),
                                     Lower(base + u"x\\"), Lower(base + u"y\\")}));
}

TEST(ExpandEnvVarWin, ReadsTheProcessEnvironment) {
  // The value has two leading spaces and one trailing space. The expected result shows them
  // trimmed, and it shows the name looked up in lower case.
  ASSERT_TRUE(SetEnvironmentVariableW(L"LW_TEST_VAR", L"  D:\\Stuff "));
  EXPECT_EQ(ExpandEnvVar(u"x\\%lw_test_var%\\y"), u"x\\D:\\Stuff\\y");
  SetEnvironmentVariableW(L"LW_TEST_VAR", nullptr);
  // Once the variable is gone, the reference is left as written.
  EXPECT_EQ(ExpandEnvVar(u"%LW_TEST_VAR%\\y"), u"%LW_TEST_VAR%\\y");

  TPathList list = {u"%SystemRoot%\\System32"};
  // NormalizePathList is expected to expand the variable, lower the case and add a trailing
  // backslash.
  NormalizePathList(list);
  EXPECT_EQ(list[0], u"c:\\windows\\system32\\");
  // A value of 5000 units must come back whole.
  std::u16string big(5000, u'a');
  ASSERT_TRUE(SetEnvironmentVariableW(L"LW_TEST_BIG", W(big)));
  EXPECT_EQ(ExpandEnvVar(u"%LW_TEST_BIG%"), big);
  SetEnvironmentVariableW(L"LW_TEST_BIG", nullptr);
}

}  // namespace
}  // namespace lw
