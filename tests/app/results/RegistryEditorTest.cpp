/*
 * Checks the two string helpers behind opening the registry editor: RegistryEditorKeyPath turns a
 * result row into a key path, and RegistryEditorLastKey builds the remembered-key value from such
 * a row.
 */
#include "app/results/RegistryEditor.h"

#include <gtest/gtest.h>

#include "support/U16.h"

namespace lw::app {
namespace {

using test::U;

TEST(RegistryEditor, KeyPathsAndTheRememberedKey) {
  struct Case {
    const char* row;
    const char* key;
  } cases[] = {
      {"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\explorer\\",
       "HKEY_LOCAL_MACHINE\\software\\microsoft\\windows\\currentversion\\explorer"},
      {"HKEY_CURRENT_USER\\Software\\X\\ : Name", "HKEY_CURRENT_USER\\Software\\X"},
      {"hkey_users", "HKEY_USERS"},
      {"hkey_classes_root\\.txt", "HKEY_CLASSES_ROOT\\.txt"},
      {"c:\\windows\\", ""},
      {"hkey_nowhere\\x", ""},
  };
  // The root is upper-cased and must be one of the known hive names, while the rest keeps its
  // case. A trailing backslash and a " : Name" entry suffix are dropped, and anything not under a
  // known hive gives "".
  for (const auto& c : cases) EXPECT_EQ(RegistryEditorKeyPath(U(c.row)), U(c.key)) << c.row;

  const std::u16string key = u"hkey_current_user\\software\\lookwise\\a\\b";
  // The editor's own top-node name is kept, whatever the language; without one the system's form.
  EXPECT_EQ(RegistryEditorLastKey(key, u"Computer\\HKEY_USERS\\.DEFAULT", false),
            u"Computer\\HKEY_CURRENT_USER\\software\\lookwise\\a\\b");
  // Without the flag, whatever comes before the first backslash of the old value is reused as the
  // top node, here "Ordinateur".
  EXPECT_EQ(RegistryEditorLastKey(key, u"Ordinateur\\HKEY_LOCAL_MACHINE", false),
            u"Ordinateur\\HKEY_CURRENT_USER\\software\\lookwise\\a\\b");
  // With the third argument true, no top-node part is written, whatever the old value holds.
  EXPECT_EQ(RegistryEditorLastKey(key, u"HKEY_USERS", true), u"HKEY_CURRENT_USER\\software\\lookwise\\a\\b");
  EXPECT_EQ(RegistryEditorLastKey(key, u"", false), u"Computer\\HKEY_CURRENT_USER\\software\\lookwise\\a\\b");
  EXPECT_EQ(RegistryEditorLastKey(key, u"My Computer", true), u"HKEY_CURRENT_USER\\software\\lookwise\\a\\b");
  // A non-registry row gives an empty value.
  EXPECT_EQ(RegistryEditorLastKey(u"c:\\x\\", u"", false), u"");
}

}  // namespace
}  // namespace lw::app
