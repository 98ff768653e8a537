// The text a markup label paints: a caption in a small markup language (a font tag with a colour
// name, its closing tag, "<br>"), shortened to a width by eliding folders in the middle of a path
// and then cutting the end, or broken at spaces. Only the painted text changes; the caption stays
// whole. Portable: all measuring goes through a callback.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lw {

// Width in pixels of a text in the label's font (style cleared), tags and all measured as text.
using TTextWidthFn = std::function<int(std::u16string_view text)>;
// Height in pixels of one line of text in the label's font.
using TTextHeightFn = std::function<int(std::u16string_view text)>;

// A caption of the result rows: "<font color=\"clBlack\">" + text + "</font>" (clWhite when white).
std::u16string MarkupCaption(std::u16string_view text, bool white);

// The caption without its opening font tags ("<font" up to the next ">") and "</font>"s, both
// found case-sensitively; other markup stays as text. An opening tag without ">" stays as text.
std::u16string StripFontTags(std::u16string_view text);
// Width of StripFontTags(text).
int PlainTextWidth(std::u16string_view text, const TTextWidthFn& width);

// One elision step of a path (see the .cpp): "C:\a\b\c\d\e\f.txt" gives "C:\a\b\...\d\e\f.txt".
// Texts that are no path (not beginning with "hkey_", two backslashes or a drive) come back
// trimmed and otherwise unchanged.
std::u16string ShortenPath(std::u16string_view text);
// ShortenPath applied to the part between the first ">" and the next "</". A text without that
// markup comes back unchanged.
std::u16string ShortenMarkedUpPath(std::u16string_view text);

// What the label paints with shrinking on: eliding (up to 32 passes), collapsing "\...\...\"
// (up to 64), then cutting the visible text from the end with " ..." (up to 64), each phase
// stopping as soon as the plain width is at most `triggerWidth`. A caption of 4 characters or
// fewer, or a label 9 pixels wide or less (`labelWidth`), is returned unchanged.
std::u16string GetShrunkText(std::u16string_view caption, int triggerWidth, int labelWidth, const TTextWidthFn& width);

// One line broken once at the last space before it outgrows `labelWidth` (see the .cpp).
std::u16string WrapLine(std::u16string_view line, int labelWidth, const TTextWidthFn& width);
// The caption word-wrapped to `labelWidth`: up to 32 passes of one break per line, lines joined
// with "<br>". Same unchanged cases as GetShrunkText.
std::u16string GetWrappedText(std::u16string_view caption, int labelWidth, const TTextWidthFn& width);

// The label's switches that decide its painted text.
struct TMarkupLabelState {
  bool WordWrap = false;
  bool PathShrink = false;
  int PathShrinkTriggerWidth = 0;
  int Width = 0;  // the label's own width
};
// Wrapped text with WordWrap, else shrunk text with PathShrink, else the caption.
std::u16string GetLabelText(std::u16string_view caption, const TMarkupLabelState& label, const TTextWidthFn& width);

// Height of a painted text: its lines ("<br>" in any case) plus one line "x", each measured with
// "x" appended; max(sum, 8) * 1.01 rounded to the nearest integer (ties to even).
int GetCaptionHeight(std::u16string_view paintedText, const TTextHeightFn& height);

// One piece of painted markup: text in one colour, starting a new line when LineBreak is set.
struct TMarkupRun {
  std::u16string Text;
  uint32_t Color = 0;  // 0xRRGGBB
  bool LineBreak = false;
};
// Splits painted markup into runs: font tags with color="name" (clBlack, clWhite, the other VCL
// basic colour names, or #RRGGBB) set the colour until their closing tag, "<br>" (any case)
// breaks the line, anything else is text. Unknown colours keep the current one.
std::vector<TMarkupRun> ParseMarkup(std::u16string_view text, uint32_t defaultColor);

}  // namespace lw
