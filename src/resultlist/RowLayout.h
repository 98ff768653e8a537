// Where the parts of one result row go: icon, name, path, value, size and type, and the row's
// height, from the display options, the row width and text measurements. Portable arithmetic;
// the measuring is the caller's (GDI in the window, a fixed-width fake in tests).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "resultlist/LookwiseListTypes.h"

namespace lw {

// The two fonts of a row: the name line, and path, value, size and type.
enum TListFont : uint8_t { lfCaption = 0, lfText = 1 };

// Measures texts in the row fonts. Widths are of single-line plain texts.
class TListTextMeasure {
 public:
  virtual ~TListTextMeasure() = default;
  virtual int TextWidth(TListFont font, std::u16string_view text) = 0;
  virtual int LineHeight(TListFont font) = 0;
};

// What the rows show and their spacing (the list's display properties).
struct TListDisplayOptions {
  bool SplitPath = true;     // name on its own line, the folder below; else the full path only
  bool ShowHitType = true;   // type text
  bool ShowSize = true;      // size text
  bool ShowRegValue = true;  // registry values
  bool ShowIcon = true;
  bool OneRowMode = false;    // one line per row; size and type joined on the right
  int PaddingVertical = 0;    // gap between rows and above the first row
  int PaddingHorizontal = 0;  // inner margin of a row; also the gap between lines of a row
  int PaddingIcon = 0;        // left margin of the icon
  int IconSize = 0;           // icon edge in pixels
  int MinRowHeight = 10;

  bool operator==(const TListDisplayOptions&) const = default;
};

// One part of a row, in row coordinates.
struct TLabelBox {
  int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  bool Visible = false;
};

struct TRowLayout {
  int32_t Width = 0, Height = 0;
  TLabelBox Icon, Name, Path, Value, Size, Type;
  std::u16string TypeText;         // ItemTypeStr, or the one-line summary of size and type
  bool PathShowsFullPath = false;  // the path line shows FullPath (SplitPath off) rather than Path
  int32_t ShrinkWidth = 0;         // width the path and value lines are shortened to
};

// One-line mode's right-hand text: SizeStr and ItemTypeStr (each when shown and not empty)
// joined by " ❘ " (U+2758), trailing spaces and U+2758 removed.
std::u16string OneRowSummary(const TLookwiseListItem& item, const TListDisplayOptions& options);

// The layout of one row `rowWidth` wide; `currentHeight` is the row's height before this layout
// (one-line mode first centres the type text in it). A row is never lower than the lines it
// shows: the name and path lines count towards the height as the value, size and type do.
TRowLayout LayoutRow(const TLookwiseListItem& item, const TListDisplayOptions& options, int rowWidth, int currentHeight,
                     TListTextMeasure& measure);

}  // namespace lw
