// Wildcard masks against a plain reference matcher, and wildcard / regular-expression terms on
// arbitrary subjects. Input (UTF-8): the first line is the term, the rest the subject.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FastStringCaseUtils.h"
#include "engine/SearchEngine.h"
#include "engine/WildcardMask.h"
#include "platform/Utf.h"

namespace {

// Whole-subject wildcard match by dynamic programming over (mask position, subject position);
// no "[" sets: the caller only asks for masks without them.
bool ReferenceMatch(std::u16string_view mask, std::u16string_view subject) {
  const size_t m = mask.size(), n = subject.size();
  std::vector<std::vector<char>> ok(m + 1, std::vector<char>(n + 1, 0));
  ok[m][n] = 1;
  for (size_t i = m; i-- > 0;) {
    for (size_t j = n + 1; j-- > 0;) {
      if (mask[i] == u'*')
        ok[i][j] = ok[i + 1][j] || (j < n && ok[i][j + 1]);
      else if (j < n && (mask[i] == u'?' || lw::LowerCaseMap[mask[i]] == lw::LowerCaseMap[subject[j]]))
        ok[i][j] = ok[i + 1][j + 1];
    }
  }
  return ok[0][0];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t nl = input.find('\n');
  const std::u16string term = lw::Utf8ToUtf16(input.substr(0, nl));
  const std::u16string subject =
      nl == std::string_view::npos ? std::u16string() : lw::Utf8ToUtf16(input.substr(nl + 1));
  if (term.size() > 256) return 0;

  const lw::TWildcardMask mask(term);
  const bool got = mask.Matches(subject);
  if (term.find(u'[') == std::u16string::npos && subject.size() <= 512) {
    if (!mask.Valid() || got != ReferenceMatch(term, subject)) __builtin_trap();
  }

  try {
    const lw::TPattern pattern(term);
    const size_t cut = subject.find_last_of(u"\\:");
    const std::u16string_view name =
        cut == std::u16string::npos ? std::u16string_view() : std::u16string_view(subject).substr(cut + 1);
    const bool matched = pattern.Matches(subject, name);
    if (subject.empty() && matched) __builtin_trap();
  } catch (const lw::ESearchEngineError& e) {
    if (!lw::IsRegExTerm(term) || e.Term() != term) __builtin_trap();
  }
  return 0;
}
