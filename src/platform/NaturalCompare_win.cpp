#include "platform/NaturalCompare.h"

#include <windows.h>
// After windows.h, which they need.
#include <shlwapi.h>

#include <string>

namespace lw::platform {

namespace {

// The system functions want terminated strings; short texts (nearly every path) stay on the stack.
class TTerminated {
 public:
  explicit TTerminated(std::u16string_view s) {
    if (s.size() < kInline) {
      s.copy(FInline, s.size());
      FInline[s.size()] = 0;
      FText = FInline;
    } else {
      FHeap.assign(s.begin(), s.end());
      FText = FHeap.c_str();
    }
    FSize = static_cast<int>(s.size());
  }
  const wchar_t* W() const { return reinterpret_cast<const wchar_t*>(FText); }
  int Size() const { return FSize; }

 private:
  static constexpr size_t kInline = 300;
  char16_t FInline[kInline];
  std::u16string FHeap;
  const char16_t* FText;
  int FSize;
};

}  // namespace

int NaturalCompare(std::u16string_view a, std::u16string_view b) {
  const TTerminated ta(a), tb(b);
  return StrCmpLogicalW(ta.W(), tb.W());
}

int LocaleCompareNoCase(std::u16string_view a, std::u16string_view b) {
  const TTerminated ta(a), tb(b);
  const int r = CompareStringEx(LOCALE_NAME_USER_DEFAULT, NORM_IGNORECASE, ta.W(), ta.Size(), tb.W(), tb.Size(),
                                nullptr, nullptr, 0);
  // 0 is a failure (a text the system cannot compare): code order then, never a random one.
  if (r == 0) return a < b ? -1 : (b < a ? 1 : 0);
  return r - CSTR_EQUAL;
}

}  // namespace lw::platform
