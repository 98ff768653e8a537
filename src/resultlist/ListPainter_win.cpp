/*
 * Paints the visible rows of a list model into a buffered paint DC. Paint fills the background,
 * picks the rows that meet the scrolled client area and calls DrawRow for each. DrawRow draws the
 * cached rounded panel with its icon, then the name, path, value, size and type texts. Text goes
 * through DrawRuns, which asks TGdiListMeasure how to split it between the row font and its
 * fallback. Path and value lines are shortened once per row, line, caption and width and kept in
 * FShrunk between paints.
 */
#include "resultlist/ListPainter_win.h"

#include "platform/Gdiplus_win.h"
#include "resultlist/ListImages_win.h"
#include "resultlist/ListTextMeasure_win.h"
#include "resultlist/MarkupLabel.h"
#include "resultlist/RowPanelCache_win.h"

namespace lw {

namespace {

// Far more rows than fit on any screen; beyond it the cache starts again.
constexpr size_t kMaxShrunkEntries = 4096;

// Turns 0xRRGGBB into a GDI COLORREF. For example, 0x336699 gives RGB(0x33, 0x66, 0x99).
COLORREF Ref(uint32_t rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }
// char16_t and wchar_t are both 16-bit on Windows, so the UTF-16 buffer is passed through
// unchanged.
const wchar_t* W(const std::u16string& s) { return reinterpret_cast<const wchar_t*>(s.c_str()); }

// A text from (x, y) on (the top of its line) in the row font, pieces the font lacks in its
// fallback, all on one baseline, cut at `right`. Returns where the text ends.
int DrawRuns(HDC dc, TGdiListMeasure& measure, TListFont font, std::u16string_view text, int x, int y, int right) {
  // Every run uses the row font's line height and ascent, so pieces from the fallback font sit on
  // the same baseline.
  const int lineHeight = measure.LineHeight(font);
  const int baseline = y + measure.Ascent(font);
  for (const TGdiListMeasure::TRun& run : measure.Runs(font, text)) {
    // Stops once the pen reaches `right`. Text that only crosses `right` is cut by the clip
    // rectangle instead.
    if (x >= right) break;
    SelectObject(dc, run.Font);
    RECT clip{x, y, right, y + lineHeight};
    // The caller set TA_BASELINE, so the y passed here is the baseline, not the top.
    ExtTextOutW(dc, x, baseline, ETO_CLIPPED, &clip, reinterpret_cast<const wchar_t*>(run.Text.data()),
                static_cast<UINT>(run.Text.size()), nullptr);
    x += run.Width;
  }
  // The last run's font stays selected in `dc`. Paint restores the original font when all rows are
  // done.
  return x;
}

// Markup runs from (x, y) on, cut at `right`; a run with LineBreak starts a new line.
void DrawMarkup(HDC dc, const std::vector<TMarkupRun>& runs, int x, int y, int right, TGdiListMeasure& measure) {
  int penX = x;
  for (const TMarkupRun& run : runs) {
    // A break is handled before the run's text, so one run can both start a new line and draw on
    // it.
    if (run.LineBreak) {
      penX = x;
      y += measure.LineHeight(lfText);
    }
    // Runs past `right` are skipped rather than ending the loop, so a later line break still
    // brings the pen back to the left edge.
    if (run.Text.empty() || penX >= right) continue;
    SetTextColor(dc, Ref(run.Color));
    penX = DrawRuns(dc, measure, lfText, run.Text, penX, y, right);
  }
}

}  // namespace

const std::u16string& TListPainter::ShrunkText(const void* key, std::u16string caption, int width,
                                               TGdiListMeasure& measure) {
  // Clears the whole map once it passes kMaxShrunkEntries, which keeps entries of vanished rows
  // from piling up.
  if (FShrunk.size() > kMaxShrunkEntries) FShrunk.clear();
  TShrunk& entry = FShrunk[key];
  // A new key gives an empty entry, which the empty-text test forces to be computed. Comparing the
  // caption keeps a reused row address from showing another row's text.
  if (entry.Width != width || entry.Caption != caption || entry.Text.empty()) {
    const TTextWidthFn textWidth = [&measure](std::u16string_view s) { return measure.TextWidth(lfText, s); };
    // The label sizes itself to the whole caption; the painted text keeps within `width`.
    entry.Text = GetShrunkText(caption, width, PlainTextWidth(caption, textWidth), textWidth);
    // The caption moves only after it has been used to shorten, because `caption` is read in the
    // call above.
    entry.Caption = std::move(caption);
    entry.Width = width;
  }
  return entry.Text;
}

void TListPainter::DrawRow(platform::TBufferedPaint& buffer, const TLookwiseListModel& list,
                           const TLookwiseListItemInternal& row, int x, int y, TGdiListMeasure& measure,
                           TListImageCollection* images) {
  const TListColors& c = list.Colors;
  const TRowLayout L = list.RowLayoutOf(row);
  // Panels of the highlighted state take the highlight fill and border. Every other state takes
  // the normal ones.
  const bool highlighted = list.RowState(row) == psHighligthed;
  TPanelLook look;
  look.Fill = highlighted ? c.RowHighlighted : c.RowBackground;
  look.Border = highlighted ? c.RowHighlightedBorder : c.RowBorder;
  look.Outside = c.MainBackground;
  if (L.Icon.Visible && images) {
    // A row's own icon number wins. Otherwise the icon is looked up by the item's icon name, and
    // -1 means none.
    look.IconIndex = row.IconIndex >= 0 ? row.IconIndex : images->IndexOf(row.RefData.IconID);
    look.IconLeft = L.Icon.Left;
    look.IconTop = L.Icon.Top;
    look.IconSize = L.Icon.Width;
  }
  // The panel is drawn first and the texts go on top of it with a transparent background.
  FPanels.Draw(buffer.Dc(), x, y, L.Width, L.Height, look, images);
  HDC dc = buffer.Dc();
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, TA_LEFT | TA_BASELINE | TA_NOUPDATECP);
  const TLookwiseListItem& item = row.RefData;
  const int right = x + L.Width;
  if (L.Name.Visible && !item.Name.empty()) {
    SetTextColor(dc, Ref(list.FontCaption.Color));
    const int nameRight = x + L.Name.Left + L.Name.Width;
    // A name that fits is drawn in runs, so fallback glyphs appear. Only an overlong name goes
    // through DrawTextW, which adds the ellipsis.
    if (measure.TextWidth(lfCaption, item.Name) <= L.Name.Width) {
      DrawRuns(dc, measure, lfCaption, item.Name, x + L.Name.Left, y + L.Name.Top, nameRight);
    } else {
      // Too long for its line: cut with an ellipsis rather than run under the type text.
      SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
      SelectObject(dc, measure.Font(lfCaption));
      RECT r{x + L.Name.Left, y + L.Name.Top, nameRight, y + L.Name.Top + L.Name.Height};
      DrawTextW(dc, W(item.Name), static_cast<int>(item.Name.size()), &r,
                DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | DT_TOP | DT_LEFT);
      SetTextAlign(dc, TA_LEFT | TA_BASELINE | TA_NOUPDATECP);
    }
  }
  const auto line = [&](const TLabelBox& box, const std::u16string& text, int slot) {
    if (!box.Visible || text.empty() || L.ShrinkWidth <= 0) return;
    // The row's address plus `slot` (0 for the path, 1 for the value) gives each line of a row its
    // own cache key.
    const std::u16string& shrunk = ShrunkText(reinterpret_cast<const char*>(&row) + slot,
                                              MarkupCaption(text, list.FontTextIsWhite), L.ShrinkWidth, measure);
    // Markup is clipped at whichever comes first, the end of its box or the end of the row.
    DrawMarkup(dc, ParseMarkup(shrunk, list.FontText.Color), x + box.Left, y + box.Top,
               std::min(right, x + box.Left + box.Width), measure);
  };
  // The path line shows the full path or the folder path, whichever the layout chose.
  line(L.Path, L.PathShowsFullPath ? item.FullPath : item.Path, 0);
  line(L.Value, item.EntryValue, 1);
  // Size and type are drawn plainly in the text colour, because the markup runs set their own
  // colours.
  SetTextColor(dc, Ref(list.FontText.Color));
  if (L.Size.Visible && !item.SizeStr.empty())
    DrawRuns(dc, measure, lfText, item.SizeStr, x + L.Size.Left, y + L.Size.Top, right);
  if (L.Type.Visible && !L.TypeText.empty())
    DrawRuns(dc, measure, lfText, L.TypeText, x + L.Type.Left, y + L.Type.Top, right);
}

void TListPainter::Paint(platform::TBufferedPaint& buffer, const TLookwiseListModel& list, int clientWidth,
                         int clientHeight, TGdiListMeasure& measure, TListImageCollection* images) {
  HDC dc = buffer.Dc();
  RECT all{0, 0, clientWidth, clientHeight};
  // The brush lives only for this fill, so it is deleted at once.
  HBRUSH background = CreateSolidBrush(Ref(list.Colors.MainBackground));
  FillRect(dc, &all, background);
  DeleteObject(background);
  const int scroll = list.ScrollTop();
  // Only rows whose extent meets the scrolled window from `scroll` to `scroll` + clientHeight are
  // drawn.
  const auto [first, last] = list.VisibleRange(scroll, scroll + clientHeight);
  const auto& rows = list.VisibleRows();
  const int left = list.Options.PaddingHorizontal;
  HGDIOBJ oldFont = SelectObject(dc, measure.Font(lfText));
  // A row's y is its model Top shifted by the scroll offset. Rows all start at the horizontal
  // padding.
  for (size_t i = first; i < last; ++i) DrawRow(buffer, list, *rows[i], left, rows[i]->Top - scroll, measure, images);
  HDC done = buffer.Dc();
  // Puts back the font that was selected before painting and resets the alignment DrawRow left at
  // TA_BASELINE.
  SelectObject(done, oldFont);
  SetTextAlign(done, TA_LEFT | TA_TOP | TA_NOUPDATECP);
}

}  // namespace lw
