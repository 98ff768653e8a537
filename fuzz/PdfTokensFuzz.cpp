// PDF tokens and objects: the input is read as a token stream, as a whole file's objects (each
// stream inflated within a small cap) and as a ToUnicode map. Every token must consume input.
#include <cstddef>
#include <cstdint>
#include <span>

#include "extract/PDFParser.h"
#include "extract/PDFParserUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  lw::TReadBudget budget;
  budget.MaxUnpackedBytes = 8u << 20;

  lw::TPdfCursor c;
  c.data = bytes;
  while (!c.AtEnd()) {
    const size_t before = c.pos;
    const lw::TToken t = lw::ReadToken(c);
    if (t.tType == lw::ttNone) break;
    if (c.pos <= before || c.pos > size) __builtin_trap();
  }

  lw::TPdfReadLimits limits(budget);
  lw::TPdfCursor file;
  file.data = bytes;
  lw::TDocObjects objects = lw::ParseObjects(file, limits);
  for (lw::TDocObject& o : objects) {
    o.Decompress(limits);
    if (o.streamData.size() > budget.MaxUnpackedBytes + size) __builtin_trap();
  }
  if (!objects.empty()) {
    const lw::TObjectIndex index(objects);
    for (size_t i = 0; i < objects.size(); ++i) {
      if (lw::FindObjectById(objects, objects[i].GetId()) != index.Find(objects[i].GetId())) __builtin_trap();
    }
  }

  lw::TPdfReadLimits mapLimits(budget);
  const lw::TCharMap cm = lw::ParseCharMap(bytes, mapLimits);
  if (cm.map.size() > 0x10000) __builtin_trap();
  std::u16string out;
  cm.Decode(std::string_view(reinterpret_cast<const char*>(data), size < 64 ? size : 64), out);
  return 0;
}
