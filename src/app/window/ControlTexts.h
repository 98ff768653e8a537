// Every caption, heading, tip and menu text of the main window with its translation key and
// English text, in one table: UI_ApplyTexts walks it after each language change, so a control
// missing here keeps its English text in every language. Portable.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace lw::app {

enum TTextRole : uint8_t {
  trCaption,  // the control's caption as it is
  trHeading,  // a section heading: ends with ":" (HeadingCaption)
  trTip,      // a wrapped tip line
  trHint,     // the tooltip of a control (not its caption)
  trMenu,     // a menu item
};

struct TControlText {
  std::u16string_view Control;  // the control or menu item name
  std::u16string_view Key;      // "Lookwise.<words>"; empty for texts that are never translated
  std::u16string_view English;
  TTextRole Role;
};

std::span<const TControlText> ControlTexts();

// The entry of a control; nullptr when it has none.
const TControlText* FindControlText(std::u16string_view control);

// The text in the current language, with the heading rule applied to headings.
std::u16string ControlCaption(const TControlText& t);

}  // namespace lw::app
