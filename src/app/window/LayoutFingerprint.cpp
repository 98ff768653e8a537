/*
 * Joins the layout facts into one string, in a fixed order and separated by ':', so UI_Responsive
 * can compare a whole layout state with the stored one as a single string.
 */
#include "app/window/LayoutFingerprint.h"

#include <string>

namespace lw::app {

namespace {

// The separator goes before every part except the first. For example, 12, "5" and 0 give "12:5:0".
void Add(std::u16string& out, std::u16string_view part) {
  if (!out.empty()) out += u':';
  out += part;
}

// Integers and bools arrive here; true becomes "1" and false "0". The decimal digits are ASCII, so
// each char widens directly to a char16_t.
void Add(std::u16string& out, long long n) {
  const std::string s = std::to_string(n);
  Add(out, std::u16string(s.begin(), s.end()));
}

}  // namespace

std::u16string LayoutFingerprint(const TLayoutFacts& f) {
  std::u16string out;
  Add(out, static_cast<long long>(f.SearchTextLength));
  Add(out, f.PerFileTimeout);
  Add(out, f.AppMode);
  Add(out, f.AppState);
  Add(out, f.TextListLines);
  Add(out, f.ResultCount);
  Add(out, f.MainTopVisible);
  Add(out, f.DarkMode);
  Add(out, f.ColorMode);
  // LimitTexts always adds four parts and PageHeights three, because both are fixed-size arrays.
  for (const std::u16string& t : f.LimitTexts) Add(out, t);
  Add(out, f.ActiveTab);
  Add(out, f.FontSizePosition);
  Add(out, f.MonitorHeight);
  Add(out, f.MonitorWidth);
  Add(out, f.MaximiseShowsRestore);
  Add(out, f.VisibleControls);
  Add(out, f.WindowWidth);
  Add(out, f.WindowHeight);
  for (int h : f.PageHeights) Add(out, h);
  Add(out, f.JustClicked);
  Add(out, f.BoxStates);
  return out;
}

}  // namespace lw::app
