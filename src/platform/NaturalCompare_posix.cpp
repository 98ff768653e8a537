#include <unicode/ucol.h>
#include <unicode/uloc.h>

#include <string>

#include "platform/NaturalCompare.h"

namespace lw::platform {

namespace {

// The collator of the default locale (from the environment), made once; ICU collators compare
// from any thread at once.
UCollator* LocaleCollator() {
  static UCollator* collator = [] {
    UErrorCode status = U_ZERO_ERROR;
    // The C and POSIX locales name ICU's "en_US_POSIX", whose order is that of the codes, upper
    // case first: such a user has chosen no language, so the common order applies.
    std::string locale = uloc_getDefault();
    if (locale.find("POSIX") != std::string::npos) locale.clear();
    UCollator* c = ucol_open(locale.c_str(), &status);
    if (U_FAILURE(status)) return static_cast<UCollator*>(nullptr);
    // Secondary strength: accents count, case does not.
    ucol_setStrength(c, UCOL_SECONDARY);
    return c;
  }();
  return collator;
}

}  // namespace

int NaturalCompare(std::u16string_view a, std::u16string_view b) { return PortableNaturalCompare(a, b); }

int LocaleCompareNoCase(std::u16string_view a, std::u16string_view b) {
  UCollator* c = LocaleCollator();
  if (c == nullptr) return a < b ? -1 : (b < a ? 1 : 0);
  switch (ucol_strcoll(c, a.data(), static_cast<int32_t>(a.size()), b.data(), static_cast<int32_t>(b.size()))) {
    case UCOL_LESS:
      return -1;
    case UCOL_GREATER:
      return 1;
    default:
      return 0;
  }
}

}  // namespace lw::platform
