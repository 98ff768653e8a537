#include "CreateBuiltinData.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unordered_set>

#include "engine/FastStringCaseUtils.h"
#include "engine/LemmatizeData.h"
#include "platform/Utf.h"

namespace lw::lemmas {

namespace {

bool IsDropped(std::u16string_view word) {
  return std::find(LemDataDroppedArr.begin(), LemDataDroppedArr.end(), word) != LemDataDroppedArr.end();
}

// Characters that mark a line as not a plain pair (quotes, possessives, phrases joined with "_",
// exclamations, and lines broken up by tabs or double spaces).
bool HasRejectedText(std::u16string_view line) {
  for (char16_t c : line) {
    if (c == u'\'' || c == u'"' || c == u'_' || c == u'!' || c == u'?' || c == u'\t') return true;
  }
  return line.find(u"  ") != std::u16string_view::npos;
}

void AppendHexBytes(std::string& out, const std::vector<unsigned char>& bytes) {
  static const char kHex[] = "0123456789abcdef";
  for (size_t i = 0; i < bytes.size(); ++i) {
    out += "0x";
    out += kHex[bytes[i] >> 4];
    out += kHex[bytes[i] & 15];
    out += (i + 1) % 20 == 0 ? ",\n" : ",";
  }
  if (!bytes.empty() && bytes.size() % 20 != 0) out += '\n';
}

}  // namespace

TLemmaPairs ParseLemmaLines(std::string_view utf8) {
  TLemmaPairs pairs;
  // Only forms that made it into the data count as seen: a line skipped for another reason must
  // not keep a later, valid pair for the same form out.
  std::unordered_set<std::u16string> seen;
  size_t pos = 0;
  while (pos < utf8.size()) {
    size_t end = utf8.find('\n', pos);
    if (end == std::string_view::npos) end = utf8.size();
    const std::u16string line = LowerTrim(Utf8ToUtf16(utf8.substr(pos, end - pos)));
    pos = end + 1;

    const size_t comma = line.find(u',');
    if (comma == std::u16string::npos || HasRejectedText(line)) continue;
    std::u16string lemma = LowerTrim(std::u16string_view(line).substr(0, comma));
    std::replace(lemma.begin(), lemma.end(), u' ', u'-');
    std::u16string form = LowerTrim(std::u16string_view(line).substr(comma + 1));

    if (form.empty() || lemma.empty() || form == lemma || IsDropped(form) || IsDropped(lemma)) continue;
    if (!seen.insert(form).second) continue;
    pairs.Input.push_back(std::move(form));
    pairs.Output.push_back(std::move(lemma));
  }
  return pairs;
}

namespace {

// How many units a and b start with alike, at most `limit`, never ending between the two units
// of one character (the half left over could not be written as UTF-8).
size_t SharedStart(std::u16string_view a, std::u16string_view b, size_t limit = SIZE_MAX) {
  size_t n = 0;
  while (n < a.size() && n < b.size() && n < limit && a[n] == b[n]) ++n;
  if (n > 0 && a[n - 1] >= 0xD800 && a[n - 1] <= 0xDBFF) --n;
  return n;
}

}  // namespace

std::string PackLemmaPairs(const TLemmaPairs& pairs) {
  // Sorted word forms share their starts with the form before ('abandon', 'abandoned'), and most
  // lemmas the start of their form ('running' -> 'run'): both are stored as counts, which takes
  // the text to inflate down by 57% and the compressed data by a third.
  std::u16string text;
  std::u16string_view previous;
  for (size_t i = 0; i < pairs.Input.size(); ++i) {
    const std::u16string& form = pairs.Input[i];
    const std::u16string& lemma = pairs.Output[i];
    const size_t shared = SharedStart(previous, form, kMaxPackedCount);
    const size_t kept = SharedStart(form, lemma);
    if (form.size() - kept > kMaxPackedCount) throw std::runtime_error("word form too long: " + Utf16ToUtf8(form));
    text += static_cast<char16_t>(u'0' + shared);
    text.append(form, shared);
    text += u'\t';
    text += static_cast<char16_t>(u'0' + (form.size() - kept));
    text.append(lemma, kept);
    text += u'\n';
    previous = form;
  }
  return Utf16ToUtf8(text);
}

std::string WriteLemmaDataSource(const TLemmaPairs& pairs, std::string_view sourceName) {
  const std::string text = PackLemmaPairs(pairs);
  uLongf packedSize = compressBound(static_cast<uLong>(text.size()));
  std::vector<unsigned char> packed(packedSize);
  if (compress2(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(text.data()),
                static_cast<uLong>(text.size()), Z_BEST_COMPRESSION) != Z_OK) {
    throw std::runtime_error("zlib could not compress the lemma data");
  }
  packed.resize(packedSize);

  std::ostringstream head;
  head << "// Built-in lemma data: " << pairs.Input.size() << " English word forms and their lemmas.\n"
       << "// Made by lw_create_builtin_data from " << sourceName << "; regenerate it, do not edit it.\n"
       << "// Unpacked (zlib), a UTF-8 line per pair: the units shared with the previous word form as\n"
       << "// one character from \"0\", the rest of the form, a tab, the units to drop from the form's end\n"
       << "// as one character from \"0\", and the text that then makes the lemma (see UnpackLemmaData).\n"
       << "constexpr size_t kLemDataCount = " << pairs.Input.size() << ";\n"
       << "constexpr size_t kLemDataUnpackedSize = " << text.size() << ";\n"
       << "constexpr unsigned char kLemDataPacked[" << packed.size() << "] = {\n";
  std::string out = head.str();
  AppendHexBytes(out, packed);
  out += "};\n";
  return out;
}

size_t CreateBuiltinData(const std::filesystem::path& input, std::filesystem::path output) {
  std::ifstream in(input, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + input.string());
  std::ostringstream buffer;
  buffer << in.rdbuf();
  const TLemmaPairs pairs = ParseLemmaLines(buffer.str());

  if (output.empty()) output = input.string() + ".output";
  const std::string source = WriteLemmaDataSource(pairs, input.filename().string());
  std::ofstream out(output, std::ios::binary | std::ios::trunc);
  out.write(source.data(), static_cast<std::streamsize>(source.size()));
  out.close();
  if (!out) throw std::runtime_error("cannot write " + output.string());
  return pairs.Input.size();
}

}  // namespace lw::lemmas
