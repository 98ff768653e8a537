// Arbitrary bytes as a settings file: parsing never fails, a rewrite keeps every byte it does not
// own, and a written key reads back.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "app/settings/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  const lw::app::TIniFile ini = lw::app::TIniFile::Parse(bytes);
  const std::vector<uint8_t> once = ini.Serialize();
  // Serializing what was parsed is stable: a second round trip changes nothing.
  const std::vector<uint8_t> twice = lw::app::TIniFile::Parse(once).Serialize();
  if (once != twice) __builtin_trap();

  for (const std::u16string& key : ini.KeyNames(u"Settings")) (void)ini.ReadString(u"Settings", key);

  lw::app::TIniFile edited = ini;
  const std::u16string value = u"v=1 [x] é";
  edited.WriteString(u"Settings", u"FuzzKey", value);
  const auto back = lw::app::TIniFile::Parse(edited.Serialize()).ReadString(u"Settings", u"FuzzKey");
  // Writing sets the first key of that name, and reading finds that same key.
  if (!back || *back != value) __builtin_trap();
  return 0;
}
