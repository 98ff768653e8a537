#include "widgets/Fonts_win.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "platform/Handle.h"
#include "platform/WinText.h"

namespace lw::widgets {

using platform::FromW;
using platform::W;

int WindowDpi(HWND hwnd) {
  UINT dpi = hwnd != nullptr ? GetDpiForWindow(hwnd) : 0;
  if (dpi == 0) {
    HDC dc = GetDC(nullptr);
    dpi = dc != nullptr ? static_cast<UINT>(GetDeviceCaps(dc, LOGPIXELSY)) : 96;
    if (dc != nullptr) ReleaseDC(nullptr, dc);
  }
  return dpi > 0 ? static_cast<int>(dpi) : 96;
}

TFontDesc SystemMessageFont() {
  TFontDesc desc;
  NONCLIENTMETRICSW ncm{};
  ncm.cbSize = sizeof(ncm);
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0)) return desc;
  desc.Family = FromW(ncm.lfMessageFont.lfFaceName);
  const int dpi = WindowDpi(nullptr);
  const int height = ncm.lfMessageFont.lfHeight < 0 ? -ncm.lfMessageFont.lfHeight : ncm.lfMessageFont.lfHeight;
  if (height > 0) desc.SizePt = height * 72.0 / dpi;
  desc.Bold = ncm.lfMessageFont.lfWeight >= FW_BOLD;
  if (desc.Family.empty()) desc.Family = u"Segoe UI";
  return desc;
}

namespace {

// The face the font mapper really gives for `family` (after the system's substitutions), or ""
// when the screen DC is unavailable.
std::u16string RealFace(const std::u16string& family) {
  LOGFONTW lf{};
  lf.lfHeight = -12;
  lf.lfCharSet = DEFAULT_CHARSET;
  lstrcpynW(lf.lfFaceName, W(family), LF_FACESIZE);
  platform::UniqueGdiObject font(CreateFontIndirectW(&lf));
  HDC dc = GetDC(nullptr);
  if (dc == nullptr || !font) {
    if (dc != nullptr) ReleaseDC(nullptr, dc);
    return {};
  }
  HGDIOBJ old = SelectObject(dc, font.Get());
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return FromW(face);
}

bool SameName(const std::u16string& a, const std::u16string& b) {
  return CompareStringOrdinal(W(a), static_cast<int>(a.size()), W(b), static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace

bool FontFamilyInstalled(const std::u16string& family) {
  if (family.empty()) return false;
  return SameName(RealFace(family), family);
}

std::u16string ResolveFontFamily(const std::u16string& family) {
  static std::map<std::u16string, std::u16string> cache;
  auto it = cache.find(family);
  if (it != cache.end()) return it->second;
  std::u16string result;
  if (FontFamilyInstalled(family)) {
    result = family;
  } else {
    // The message font's name may itself be an alias ("MS Shell Dlg"): use the face it maps to.
    const std::u16string message = SystemMessageFont().Family;
    if (FontFamilyInstalled(message))
      result = message;
    else if (std::u16string real = RealFace(message); !real.empty() && FontFamilyInstalled(real))
      result = real;
    for (const char16_t* f : {u"Segoe UI", u"Tahoma", u"Noto Sans", u"DejaVu Sans"}) {
      if (!result.empty()) break;
      if (FontFamilyInstalled(f)) result = f;
    }
    if (result.empty()) result = message;
  }
  cache.emplace(family, result);
  return result;
}

HFONT KitFont(const TFontDesc& desc, int dpi) {
  using Key = std::tuple<std::u16string, int, bool, int>;
  static std::map<Key, platform::UniqueGdiObject> cache;
  const Key key{desc.Family, static_cast<int>(desc.SizePt * 100 + 0.5), desc.Bold, dpi};
  auto it = cache.find(key);
  if (it != cache.end()) return static_cast<HFONT>(it->second.Get());
  LOGFONTW lf{};
  lf.lfHeight = -FontPixelHeight(desc.SizePt, dpi);
  lf.lfWeight = desc.Bold ? FW_BOLD : FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfQuality = CLEARTYPE_QUALITY;
  lstrcpynW(lf.lfFaceName, W(ResolveFontFamily(desc.Family)), LF_FACESIZE);
  HFONT font = CreateFontIndirectW(&lf);
  if (font == nullptr)
    font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  else
    cache.emplace(key, platform::UniqueGdiObject(font));
  return font;
}

namespace {

// How many characters of `text` lack a glyph in the font selected into `dc` (0: all drawn; -1:
// cannot tell, which counts as all drawn).
int MissingGlyphs(HDC dc, std::u16string_view text) {
  std::vector<WORD> glyphs(text.size());
  if (GetGlyphIndicesW(dc, reinterpret_cast<const wchar_t*>(text.data()), static_cast<int>(text.size()), glyphs.data(),
                       GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR)
    return -1;
  int missing = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    // Controls, spaces and surrogate halves are not judged here.
    if (c < 0x20 || (c >= 0xD800 && c <= 0xDFFF) || c == 0x200B || c == 0xFEFF) continue;
    if (glyphs[i] == 0xFFFF) ++missing;
  }
  return missing;
}

}  // namespace

HFONT FontCovering(HFONT font, std::u16string_view text) {
  // Latin, Greek and Cyrillic are in every font the program uses: no check needed.
  if (std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x0530; })) return font;
  HDC dc = GetDC(nullptr);
  if (dc == nullptr) return font;
  HGDIOBJ old = SelectObject(dc, font);
  HFONT result = font;
  int fewest = MissingGlyphs(dc, text);
  if (fewest > 0) {
    static std::map<std::pair<HFONT, std::u16string>, platform::UniqueGdiObject> cache;
    LOGFONTW lf{};
    GetObjectW(font, sizeof(lf), &lf);
    // Families of Windows first, then those of other systems (the script fonts there have no
    // Latin letters: they are taken only when no family has every glyph, as the one that lacks
    // the fewest, so that a Hindi or Thai caption loses at most a Latin word, not every letter).
    for (const char16_t* family :
         {u"Microsoft YaHei UI", u"Yu Gothic UI", u"Malgun Gothic", u"Microsoft JhengHei UI", u"Nirmala UI",
          u"Leelawadee UI", u"WenQuanYi Micro Hei", u"Noto Sans CJK SC", u"SimSun", u"MS UI Gothic",
          u"Arial Unicode MS", u"Noto Sans Devanagari", u"Noto Sans Thai"}) {
      const std::pair<HFONT, std::u16string> key{font, family};
      auto it = cache.find(key);
      if (it == cache.end()) {
        platform::UniqueGdiObject f;
        if (FontFamilyInstalled(family)) {
          LOGFONTW alt = lf;
          lstrcpynW(alt.lfFaceName, W(family), LF_FACESIZE);
          f.Reset(CreateFontIndirectW(&alt));
        }
        it = cache.emplace(key, std::move(f)).first;  // kept for the program's life, like the kit's fonts
      }
      if (!it->second) continue;
      SelectObject(dc, it->second.Get());
      const int missing = MissingGlyphs(dc, text);
      if (missing >= 0 && missing < fewest) {
        fewest = missing;
        result = static_cast<HFONT>(it->second.Get());
        if (missing == 0) break;
      }
    }
  }
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return result;
}

TFontMetrics MeasureFont(HFONT font) {
  TFontMetrics m;
  HDC dc = GetDC(nullptr);
  if (dc == nullptr) return m;
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW tm{};
  if (GetTextMetricsW(dc, &tm)) {
    m.AverageCharWidth = tm.tmAveCharWidth;
    m.LineHeight = tm.tmHeight;
  }
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return m;
}

SIZE MeasureText(HFONT font, const std::u16string& text) {
  SIZE sz{0, 0};
  HDC dc = GetDC(nullptr);
  if (dc == nullptr) return sz;
  HGDIOBJ old = SelectObject(dc, FontCovering(font, text));
  if (text.empty()) {
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    sz.cy = tm.tmHeight;
  } else {
    RECT rc{0, 0, 0, 0};
    // DrawText measures the way the controls draw (prefix characters, tabs).
    DrawTextW(dc, W(text), static_cast<int>(text.size()), &rc, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    sz.cx = rc.right - rc.left;
    sz.cy = rc.bottom - rc.top;
  }
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return sz;
}

}  // namespace lw::widgets
