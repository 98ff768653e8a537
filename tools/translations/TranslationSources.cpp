#include "TranslationSources.h"

#include <zlib.h>

#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <unordered_map>

#include "app/settings/TranslationsFormat.h"
#include "core/Base64.h"
#include "platform/Utf.h"

namespace lw::tools {

namespace {

std::string Tail(std::string_view key) { return Utf16ToUtf8(app::NormalizeKeyTail(Utf8ToUtf16(key))); }

std::string Where(std::string_view name, int line) { return std::string(name) + ":" + std::to_string(line) + ": "; }

// "{n}" marks with their counts.
std::map<std::string, int> Placeholders(std::string_view text) {
  std::map<std::string, int> marks;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '{') continue;
    size_t j = i + 1;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
    if (j > i + 1 && j < text.size() && text[j] == '}') ++marks[std::string(text.substr(i, j - i + 1))];
  }
  return marks;
}

int BreakMarks(std::string_view text) {
  int n = 0;
  for (size_t i = 0; i + 4 <= text.size(); ++i) {
    if (text[i] == '<' && (text[i + 1] | 0x20) == 'b' && (text[i + 2] | 0x20) == 'r' && text[i + 3] == '>') ++n;
  }
  return n;
}

std::string LeadingSpace(std::string_view s) { return std::string(s.substr(0, s.find_first_not_of(" \t"))); }
std::string TrailingSpace(std::string_view s) {
  const size_t last = s.find_last_not_of(" \t");
  return last == std::string_view::npos ? std::string(s) : std::string(s.substr(last + 1));
}

void AppendSection(std::string& out, std::u16string_view section, const std::vector<TSourceEntry>& entries) {
  out += "[" + Utf16ToUtf8(section) + "]\r\n";
  for (const TSourceEntry& e : entries) {
    out += Utf16ToUtf8(app::ComputeShortKey(app::NormalizeKeyTail(Utf8ToUtf16(e.Key))));
    out += '=';
    out += e.Text;
    out += "\r\n";
  }
}

}  // namespace

std::vector<uint8_t> ReadSourceFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw std::runtime_error("cannot read " + path.string());
  return bytes;
}

TSourceFile ParseTranslationSource(std::span<const uint8_t> bytes) {
  TSourceFile file;
  if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) bytes = bytes.subspan(3);
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::unordered_map<std::string, int> seen;
  size_t pos = 0;
  int lineNo = 0;
  while (pos < text.size()) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++pos;
    ++lineNo;
    if (line.empty() || line.front() == '#') continue;
    const std::string at = Where("line", lineNo);
    if (!IsValidUtf8(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(line.data()), line.size()))) {
      file.Errors.push_back(at + "not UTF-8");
      continue;
    }
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      file.Errors.push_back(at + "no \"=\" in \"" + std::string(line) + "\"");
      continue;
    }
    TSourceEntry e{std::string(line.substr(0, eq)), std::string(line.substr(eq + 1)), lineNo};
    const std::string tail = Tail(e.Key);
    if (tail.empty()) {
      file.Errors.push_back(at + "empty key");
      continue;
    }
    if (const auto it = seen.find(tail); it != seen.end()) {
      file.Errors.push_back(at + "key " + e.Key + " repeats line " + std::to_string(it->second));
      continue;
    }
    seen.emplace(tail, lineNo);
    file.Entries.push_back(std::move(e));
  }
  return file;
}

std::vector<std::string> CompareWithEnglish(const TSourceFile& english, const TSourceFile& language,
                                            std::string_view languageName) {
  std::vector<std::string> errors;
  std::unordered_map<std::string, const TSourceEntry*> theirs;
  for (const TSourceEntry& e : language.Entries) theirs.emplace(Tail(e.Key), &e);
  std::unordered_map<std::string, const TSourceEntry*> ours;
  for (const TSourceEntry& e : english.Entries) ours.emplace(Tail(e.Key), &e);

  for (const TSourceEntry& en : english.Entries) {
    const auto it = theirs.find(Tail(en.Key));
    if (it == theirs.end()) {
      errors.push_back(std::string(languageName) + ": lacks " + en.Key);
      continue;
    }
    const TSourceEntry& tr = *it->second;
    const std::string at = Where(languageName, tr.Line) + tr.Key + ": ";
    if (tr.Text.empty()) errors.push_back(at + "empty text");
    if (Placeholders(tr.Text) != Placeholders(en.Text)) errors.push_back(at + "placeholders differ from English");
    if (BreakMarks(tr.Text) != BreakMarks(en.Text)) errors.push_back(at + "<br> marks differ from English");
    if (LeadingSpace(tr.Text) != LeadingSpace(en.Text) || TrailingSpace(tr.Text) != TrailingSpace(en.Text))
      errors.push_back(at + "spaces at the ends differ from English");
  }
  for (const TSourceEntry& tr : language.Entries) {
    if (ours.find(Tail(tr.Key)) == ours.end())
      errors.push_back(Where(languageName, tr.Line) + "key " + tr.Key + " is not an English key");
  }
  return errors;
}

TPackedTranslations PackTranslationSources(const std::filesystem::path& dataDir, bool allowEnglishFallback) {
  TPackedTranslations packed;
  auto load = [&](std::u16string_view section, bool& present) {
    const std::filesystem::path path = dataDir / (Utf16ToUtf8(section) + ".txt");
    present = std::filesystem::exists(path);
    if (!present) return TSourceFile{};
    TSourceFile file = ParseTranslationSource(ReadSourceFile(path));
    for (const std::string& e : file.Errors) packed.Errors.push_back(Utf16ToUtf8(section) + ".txt " + e);
    return file;
  };

  bool englishPresent = false;
  const TSourceFile english = load(u"English", englishPresent);
  if (!englishPresent || english.Entries.empty()) {
    packed.Errors.push_back("English.txt is missing or empty in " + dataDir.string());
    return packed;
  }
  packed.KeyCount = english.Entries.size();

  // Two tails with one short key would show one text for the other; the key space makes this
  // unlikely, so it is checked rather than assumed.
  std::unordered_map<std::u16string, std::string> shortKeys;
  for (const TSourceEntry& e : english.Entries) {
    const std::u16string key = app::ComputeShortKey(app::NormalizeKeyTail(Utf8ToUtf16(e.Key)));
    const auto [it, added] = shortKeys.emplace(key, e.Key);
    if (!added) packed.Errors.push_back("keys " + it->second + " and " + e.Key + " share a short key");
  }

  bool first = true;
  for (const app::TLanguageInfo& language : app::TranslationLanguages()) {
    const std::string name = Utf16ToUtf8(language.Section);
    bool present = true;
    TSourceFile file = language.Section == u"English" ? english : load(language.Section, present);
    if (!present) {
      if (!allowEnglishFallback) {
        packed.Errors.push_back(name + ".txt is missing");
        continue;
      }
      packed.EnglishFallbacks.push_back(name);
      file = english;
    }
    for (std::string& e : CompareWithEnglish(english, file, name + ".txt")) packed.Errors.push_back(std::move(e));
    if (!first) packed.Text += "\r\n";
    first = false;
    AppendSection(packed.Text, language.Section, file.Entries);
  }
  return packed;
}

std::string WriteBuiltinDataSource(const TPackedTranslations& packed) {
  uLongf size = compressBound(static_cast<uLong>(packed.Text.size()));
  std::vector<uint8_t> z(size);
  if (compress2(z.data(), &size, reinterpret_cast<const Bytef*>(packed.Text.data()),
                static_cast<uLong>(packed.Text.size()), Z_BEST_COMPRESSION) != Z_OK) {
    throw std::runtime_error("zlib could not compress the translation text");
  }
  z.resize(size);
  const std::string base64 = Base64Encode(z);

  std::string out;
  out += "// Built-in translations: " + std::to_string(app::TranslationLanguages().size()) + " sections of " +
         std::to_string(packed.KeyCount) + " entries, " + std::to_string(packed.Text.size()) + " bytes of text, " +
         std::to_string(z.size()) + " bytes packed.\n";
  out += "// Made by lw_pack_translations from data/translations/*.txt; regenerate it, do not edit it:\n";
  out += "//   cmake --build <native build folder> --target lw_regenerate_translations\n";
  if (!packed.EnglishFallbacks.empty()) {
    out += "// Sections holding the English texts until their source file exists:";
    size_t width = 200;
    for (const std::string& name : packed.EnglishFallbacks) {
      if (width + name.size() > 95) {
        out += "\n//  ";
        width = 4;
      }
      out += " " + name;
      width += name.size() + 1;
    }
    out += "\n";
  }
  out += "#include \"app/BuiltinTranslationDataUnit.h\"\n\nnamespace lw::app {\n\nnamespace {\n";
  out += "constexpr char kData[] =\n";
  constexpr size_t kLine = 100;
  for (size_t i = 0; i < base64.size(); i += kLine) {
    out += "    \"" + base64.substr(i, kLine) + "\"";
    out += i + kLine >= base64.size() ? ";\n" : "\n";
  }
  out += "}  // namespace\n\n";
  out += "std::string_view BuiltinTranslationData() { return std::string_view(kData, sizeof(kData) - 1); }\n\n";
  out += "}  // namespace lw::app\n";
  return out;
}

}  // namespace lw::tools
