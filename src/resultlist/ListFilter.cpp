/*
 * Turns a filter text into a sorted list of unique terms, and tests a row against include and
 * exclude term lists by a case-blind substring match on its shown texts. A row is hidden when
 * include terms exist and none matches, or when any exclude term matches. FilterStateText joins
 * the two filter texts and an outside state behind their total length.
 */
#include "resultlist/ListFilter.h"

#include <algorithm>
#include <string>

#include "engine/FastStringCaseUtils.h"

namespace lw {

namespace {

// Separators are stripped from both ends of every piece, not only the chosen one, so with "|" as
// separator "a, |b" gives "a" and "b".
bool IsSeparatorChar(char16_t c) { return c == u'|' || c == u';' || c == u','; }

std::u16string Decimal(size_t n) {
  std::u16string out;
  for (char c : std::to_string(n)) out += static_cast<char16_t>(c);
  return out;
}

}  // namespace

std::vector<std::u16string> ParseFilterTerms(std::u16string_view text) {
  std::vector<std::u16string> terms;
  if (text.empty()) return terms;
  // A single character is kept even when it is a separator or white space; the trimming below
  // would drop "|" to nothing.
  if (text.size() == 1) {
    terms.emplace_back(text);
    return terms;
  }
  // "|" or ";" outranks ",": "a,b|c" splits on "|" into "a,b" and "c".
  char16_t separator = 0;
  if (const size_t at = text.find_first_of(u"|;"); at != std::u16string_view::npos)
    separator = text[at];
  else if (text.find(u',') != std::u16string_view::npos)
    separator = u',';
  size_t start = 0;
  // The condition uses <= so that the piece after the last separator is read; start then passes
  // size and the loop ends.
  while (start <= text.size()) {
    size_t end = separator ? text.find(separator, start) : std::u16string_view::npos;
    if (end == std::u16string_view::npos) end = text.size();
    std::u16string_view piece = TrimView(text.substr(start, end - start));
    while (!piece.empty() && (IsWhiteSpace(piece.front()) || IsSeparatorChar(piece.front()))) piece.remove_prefix(1);
    while (!piece.empty() && (IsWhiteSpace(piece.back()) || IsSeparatorChar(piece.back()))) piece.remove_suffix(1);
    if (!piece.empty()) terms.emplace_back(piece);
    start = end + 1;
  }
  // std::unique only drops neighbours, so sorting comes first; the compare is case-sensitive, so
  // "A" and "a" both stay.
  std::sort(terms.begin(), terms.end());
  terms.erase(std::unique(terms.begin(), terms.end()), terms.end());
  return terms;
}

bool RowMatchesTerms(const TLookwiseListItem& item, const std::vector<std::u16string>& terms, bool showHitType,
                     bool showSize) {
  for (const std::u16string& term : terms) {
    if (ContainsNoCase(item.Name, term) || ContainsNoCase(item.EntryValue, term) || ContainsNoCase(item.Path, term))
      return true;
    if (showHitType && ContainsNoCase(item.ItemTypeStr, term)) return true;
    if (showSize && ContainsNoCase(item.SizeStr, term)) return true;
  }
  return false;
}

bool HiddenByTermFilters(const TLookwiseListItem& item, const std::vector<std::u16string>& include,
                         const std::vector<std::u16string>& exclude, bool showHitType, bool showSize) {
  if (!include.empty() && !RowMatchesTerms(item, include, showHitType, showSize)) return true;
  return !exclude.empty() && RowMatchesTerms(item, exclude, showHitType, showSize);
}

std::u16string FilterStateText(std::u16string_view filterPos, std::u16string_view filterNeg,
                               std::u16string_view externalState) {
  // For example, "ab", "c" and "" give "3:ab:c:".
  std::u16string out = Decimal(filterPos.size() + filterNeg.size() + externalState.size());
  out += u':';
  out += filterPos;
  out += u':';
  out += filterNeg;
  out += u':';
  out += externalState;
  return out;
}

}  // namespace lw
