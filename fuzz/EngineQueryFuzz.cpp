// The query engine on arbitrary terms and texts, and the two matchers against a plain reference.
//
// Input (UTF-8; invalid bytes become U+FFFD): the first line holds option letters ("a" AND logic,
// "c" ignore special characters, "e" ignore accents, "l" lemmatize, "s" sound, "m" similar,
// "u" read the text as raw UTF-16LE, a digit: proximity window); then search terms, one per line,
// up to a line "--"; then ignore terms up to the next "--"; the rest is the text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FastStringCaseUtils.h"
#include "engine/ProximitySearch.h"
#include "engine/SearchEngine.h"
#include "engine/StringSearch.h"
#include "platform/Utf.h"

namespace {

bool Occurs(std::u16string_view text, std::u16string_view term) {
  const std::u16string t = lw::LowerCaseText(term);
  if (t.empty() || t.size() > text.size()) return false;
  for (size_t i = 0; i + t.size() <= text.size(); ++i) {
    size_t k = 0;
    while (k < t.size() && lw::LowerCaseMap[text[i + k]] == t[k]) ++k;
    if (k == t.size()) return true;
  }
  return false;
}

lw::TMatchKind Reference(const std::vector<std::u16string>& pos, const std::vector<std::u16string>& neg, bool orMode,
                         std::u16string_view text) {
  if (text.empty()) return lw::Match_None;
  for (const auto& t : neg)
    if (Occurs(text, t)) return lw::Match_Ignore;
  size_t found = 0, wanted = 0;
  for (const auto& t : pos) {
    if (t.empty()) continue;
    ++wanted;
    found += Occurs(text, t);
  }
  if (wanted == 0) return lw::Match_None;
  return (orMode ? found > 0 : found == wanted) ? lw::Match_Search : lw::Match_None;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  size_t at = input.find('\n');
  if (at == std::string_view::npos) return 0;
  const std::string_view options = input.substr(0, at);
  bool orMode = true, chars = false, accents = false, lemmatize = false, sound = false, similar = false, raw = false;
  int proximity = 0;
  for (char c : options) {
    orMode &= c != 'a';
    chars |= c == 'c';
    accents |= c == 'e';
    lemmatize |= c == 'l';
    sound |= c == 's';
    similar |= c == 'm';
    raw |= c == 'u';
    if (c >= '0' && c <= '9') proximity = c - '0';
  }
  std::vector<std::u16string> lists[2];
  size_t list = 0;
  ++at;
  while (list < 2 && at < input.size()) {
    size_t end = input.find('\n', at);
    if (end == std::string_view::npos) end = input.size();
    const std::string_view line = input.substr(at, end - at);
    at = end + 1;
    if (line == "--") {
      ++list;
      continue;
    }
    if (lists[list].size() < 64) lists[list].push_back(lw::Utf8ToUtf16(line));
  }
  std::u16string text;
  if (at < input.size()) {
    const std::string_view rest = input.substr(at);
    if (raw) {
      for (size_t i = 0; i + 1 < rest.size(); i += 2)
        text.push_back(static_cast<char16_t>(static_cast<uint8_t>(rest[i]) | (static_cast<uint8_t>(rest[i + 1]) << 8)));
    } else {
      text = lw::Utf8ToUtf16(rest);
    }
  }

  // Both machines must give the reference's verdict for the terms taken as plain terms.
  const lw::TMatchKind want = Reference(lists[0], lists[1], orMode, text);
  if (lists[0].size() + lists[1].size() <= 32) {
    lw::TQuickPosSearch quick(lists[0], lists[1], orMode);
    if (quick.Match(text) != want) __builtin_trap();
  }
  lw::TSearchStateMachine automaton(lists[0], lists[1], orMode);
  if (automaton.Match(text) != want) __builtin_trap();
  lw::TProximitySearch ring(lists[0], proximity, 0, lw::TProximitySearch::TStrategy::Ring);
  lw::TProximitySearch history(lists[0], proximity, 0, lw::TProximitySearch::TStrategy::History);
  if (ring.HasMatch(text) != history.HasMatch(text)) __builtin_trap();

  try {
    lw::TSearchEngine engine(lists[0], lists[1], orMode, proximity, chars, accents, lemmatize, sound, similar);
    for (lw::TQueryDataType kind :
         {lw::qdtFilename, lw::qdtFilePath, lw::qdtRegEntryName, lw::qdtRegEntryValue, lw::qdtText}) {
      const lw::TMatchKind v = engine.Query(text, kind);
      if (v > lw::Match_Ignore) __builtin_trap();
    }
  } catch (const lw::ESearchEngineError&) {
    // A regular-expression term that does not compile.
  }
  return 0;
}
