// One metadata reader on arbitrary bytes; LW_META_FUZZ_READER picks which (see meta.cmake).
// The values found are turned into text as well, as a search would.
#include <cstddef>
#include <cstdint>
#include <span>

#include "extract/MetaCommon.h"

namespace {

void Read(const lw::IByteSource& s, std::span<const uint8_t> bytes, lw::meta::TMetaCollector& c) {
  using namespace lw::meta;
#if LW_META_FUZZ_READER == 1
  ReadId3v2(s, c);
  ReadId3v1(s, c);
#elif LW_META_FUZZ_READER == 2
  ReadFlac(s, c);
#elif LW_META_FUZZ_READER == 3
  ReadRiff(s, c);
#elif LW_META_FUZZ_READER == 4
  ReadMp4(s, c);
#elif LW_META_FUZZ_READER == 5
  ReadMatroska(s, c);
#elif LW_META_FUZZ_READER == 6
  ReadAsf(s, c);
#elif LW_META_FUZZ_READER == 7
  ReadJpeg(s, c);
  ReadTiff(bytes, c);
#else
#error "LW_META_FUZZ_READER must name a reader"
#endif
  (void)bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  lw::TMemoryByteSource src(bytes);
  lw::meta::TMetaCollector c;
  Read(src, bytes, c);
  if (c.Items().size() > lw::meta::TMetaCollector::kMaxValues) __builtin_trap();
  for (const auto& [prop, value] : c.Items()) (void)lw::MetaValueToText(value);
  return 0;
}
