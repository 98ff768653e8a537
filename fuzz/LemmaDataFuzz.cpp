// Arbitrary pair text through the unpacker of the built-in lemma data: the input is compressed as
// the data tool would and unpacked with the line count it holds. Whatever it accepts must give
// views inside the unpacked text, and packing the result again must unpack to the same pairs.
#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "CreateBuiltinData.h"
#include "engine/LemmatizeData.h"

namespace {

std::vector<unsigned char> Compress(const std::string& text) {
  uLongf size = compressBound(static_cast<uLong>(text.size()));
  std::vector<unsigned char> out(size);
  if (compress2(out.data(), &size, reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()), 1) !=
      Z_OK) {
    __builtin_trap();
  }
  out.resize(size);
  return out;
}

bool Inside(const std::u16string& text, std::u16string_view view) {
  return view.data() >= text.data() && view.data() + view.size() <= text.data() + text.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const size_t count = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
  const auto packed = Compress(text);
  lw::TLemmaData unpacked;
  if (!lw::UnpackLemmaData(packed.data(), packed.size(), text.size(), count, unpacked)) {
    if (!unpacked.Text.empty() || !unpacked.Input.empty() || !unpacked.Output.empty()) __builtin_trap();
    return 0;
  }
  if (unpacked.Input.size() != count || unpacked.Output.size() != count) __builtin_trap();
  lw::lemmas::TLemmaPairs pairs;
  for (size_t i = 0; i < count; ++i) {
    if (!Inside(unpacked.Text, unpacked.Input[i]) || !Inside(unpacked.Text, unpacked.Output[i])) __builtin_trap();
    pairs.Input.emplace_back(unpacked.Input[i]);
    pairs.Output.emplace_back(unpacked.Output[i]);
  }

  const std::string again = lw::lemmas::PackLemmaPairs(pairs);
  const auto repacked = Compress(again);
  lw::TLemmaData round;
  if (!lw::UnpackLemmaData(repacked.data(), repacked.size(), again.size(), count, round)) __builtin_trap();
  for (size_t i = 0; i < count; ++i) {
    if (round.Input[i] != unpacked.Input[i] || round.Output[i] != unpacked.Output[i]) __builtin_trap();
  }
  return 0;
}
