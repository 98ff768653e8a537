#include "walk/RawTextFilter.h"

#include "engine/FastStringCaseUtils.h"
#include "engine/SearchEngine.h"

namespace lw {

TRawTextFilter::TRawTextFilter(const TSearchEngine& e)
    : FOnlyAtoZ(e.SearchTerms_OnlyAtoZ()),
      FAnsiLetters(e.SearchTerms_HaveAnsiLetters()),
      FUnicodeLetters(e.SearchTerms_HaveUnicodeLetters()),
      FNumbers(e.SearchTerms_HaveNumbers()),
      FPunctuation(e.SearchTerms_HavePunctuation()),
      FControls(e.SearchTerms_HaveControls()),
      FSeparators(e.SearchTerms_HaveSeparators()),
      FChars(e.IgnoresSpecialChars()),
      FAccents(e.IgnoresAccents()),
      FTermKeys(65536 / 64, 0) {
  // Every list the matchers use, not only the reduced list the class flags come from: an ignore
  // term such as 'catalog1' beside the search term 'cat' is dropped from that list, yet its '1'
  // must survive the filter, or the ignore term would be missed and the file taken as a hit.
  for (const auto* list : {&e.TermsPosNormal(), &e.TermsNegNormal(), &e.TermsPosLem(), &e.TermsNegLem()})
    for (const std::u16string& term : *list)
      for (char16_t c : term) {
        const char16_t l = LowerCaseMap[c];
        FTermKeys[l >> 6] |= uint64_t{1} << (l & 63);
      }

  FHasIgnoreTerms = !e.TermsNegNormal().empty() || !e.TermsNegLem().empty();
  FUsable =
      !e.HasPatterns() && !e.Lemmatizing() && !e.SearchesSimilar() && !e.SearchesSound() && e.ProximityWindow() == 0;

  // A space marks a boundary unless a term holds one. Then a letter or digit no term holds does
  // (it must be a letter or digit, since ignoring special characters turns everything else into
  // a space); plain ASCII first, as it folds to itself.
  if (IsTermKey(u' ')) {
    FBoundary = 0;
    for (char16_t c : std::u16string_view(u"0123456789abcdefghijklmnopqrstuvwxyz"))
      if (!IsTermKey(c)) {
        FBoundary = c;
        break;
      }
    for (char16_t c = 0x4E00; FBoundary == 0 && c <= 0x9FFF; ++c)
      if (IsLetter(c) && !IsTermKey(LowerCaseMap[c]) && !(FAccents && IsTermKey(u'?'))) FBoundary = c;
    if (FBoundary == 0) FUsable = false;
  }
  for (char16_t c = 0; c < 256; ++c) FKeepsLatin1[c] = KeepsSlow(c);
}

bool TRawTextFilter::ClassKeeps(char16_t c) const {
  if (FOnlyAtoZ) {
    const char16_t l = LowerCaseMap[c];
    return IsLetter(c) && l >= u'a' && l <= u'z';
  }
  if (IsLetter(c)) return c < 256 ? FAnsiLetters : FUnicodeLetters;
  if (IsNumber(c)) return FNumbers;
  if (IsPunctuation(c)) return FPunctuation;
  if (IsControl(c)) return FControls;
  if (IsSeparator(c)) return FSeparators;
  return true;
}

bool TRawTextFilter::Keeps(char16_t c) const { return c < 256 ? FKeepsLatin1[c] : KeepsSlow(c); }

bool TRawTextFilter::KeepsSlow(char16_t c) const {
  // What the engine makes of the character before matching decides whether a term can use it:
  // ignoring special characters turns anything but a letter or digit into a space, and ignoring
  // accents may turn any character beyond ASCII into an ASCII one.
  if (FChars && !(c > 0x20 && IsLetterOrDigit(c))) return IsTermKey(u' ') || ClassKeeps(c);
  if (FAccents && c >= 128) return true;
  return IsTermKey(LowerCaseMap[c]) || ClassKeeps(c);
}

std::u16string TRawTextFilter::Filter(std::u16string_view text, const std::function<bool()>& outOfTime,
                                      bool* complete) const {
  std::u16string out(text);
  out.resize(FilterInPlace(out, outOfTime, complete));
  return out;
}

size_t TRawTextFilter::FilterInPlace(std::span<char16_t> text, const std::function<bool()>& outOfTime,
                                     bool* complete) const {
  // Every character read yields at most one written, so the write position never passes the
  // read position.
  if (complete) *complete = true;
  size_t out = 0;
  bool dropping = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((i & 4095) == 0 && i > 0 && outOfTime && outOfTime()) {
      if (complete) *complete = false;
      break;
    }
    const char16_t c = text[i];
    if (Keeps(c)) {
      text[out++] = c;
      dropping = false;
    } else if (!dropping) {
      text[out++] = FBoundary;
      dropping = true;
    }
  }
  return out;
}

bool TRawTextFilter::Hit(TSearchEngine& engine, std::u16string_view text,
                         const std::function<bool()>& outOfTime) const {
  if (!FUsable || text.empty()) return false;
  std::u16string copy(text);
  return HitInPlace(engine, copy, outOfTime);
}

bool TRawTextFilter::HitInPlace(TSearchEngine& engine, std::span<char16_t> text,
                                const std::function<bool()>& outOfTime) const {
  if (!FUsable || text.empty()) return false;
  bool complete = true;
  const size_t n = FilterInPlace(text, outOfTime, &complete);
  if (!complete && FHasIgnoreTerms) return false;
  return engine.Query(std::u16string_view(text.data(), n), qdtText) == Match_Search;
}

}  // namespace lw
