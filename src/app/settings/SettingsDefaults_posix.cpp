// The native build has no drive letters: the default lists hold only the registry entries.
#include "app/settings/SettingsDefaults.h"

namespace lw::app {

namespace {

class TNoDrives final : public TMachineFolders {
 public:
  std::vector<char16_t> LogicalDrives() override { return {}; }
  bool IsFixedDrive(char16_t) override { return false; }
  std::vector<std::u16string> TopLevelFolders(char16_t) override { return {}; }
  bool FolderExists(const std::u16string&) override { return false; }
};

}  // namespace

TMachineFolders& SystemMachineFolders() {
  static TNoDrives machine;
  return machine;
}

}  // namespace lw::app
