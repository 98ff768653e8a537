#include "resultlist/ListPainter_win.h"

// GDI+ needs the COM declarations that WIN32_LEAN_AND_MEAN leaves out.
#include <objidl.h>
#include <gdiplus.h>

#include "platform/Gdiplus_win.h"
#include "resultlist/ListImages_win.h"
#include "resultlist/ListTextMeasure_win.h"
#include "resultlist/MarkupLabel.h"
#include "resultlist/RowPanelShape.h"

namespace lw {

namespace {

// Far more rows than fit on any screen; beyond it the cache starts again.
constexpr size_t kMaxShrunkEntries = 4096;

COLORREF Ref(uint32_t rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }
Gdiplus::Color Plus(uint32_t rgb) {
  return Gdiplus::Color(255, static_cast<BYTE>(rgb >> 16), static_cast<BYTE>(rgb >> 8), static_cast<BYTE>(rgb));
}

const wchar_t* W(const std::u16string& s) { return reinterpret_cast<const wchar_t*>(s.c_str()); }

// The rounded panel of a row: fill, then the border on top so it stays whole.
void DrawPanel(Gdiplus::Graphics& g, int x, int y, int width, int height, uint32_t fill, uint32_t border) {
  const TPanelOutline o = RowPanelOutline(width - 1, height - 1, 1, 30);
  Gdiplus::SolidBrush brush(Plus(fill));
  Gdiplus::Pen pen(Plus(border), o.BorderWidth);
  // With the half-pixel offset of the buffer, pixel i spans i..i+1: a 1-pixel line half a pixel
  // in covers exactly the outer pixels.
  const float ox = static_cast<float>(x) + 0.5f, oy = static_cast<float>(y) + 0.5f;
  if (o.Kind == TPanelOutline::pokRectangle) {
    g.FillRectangle(&brush, ox, oy, o.Right, o.Bottom);
    g.DrawRectangle(&pen, ox, oy, o.Right, o.Bottom);
    return;
  }
  if (o.Kind == TPanelOutline::pokNone) {
    g.FillRectangle(&brush, static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                    static_cast<float>(height));
    return;
  }
  Gdiplus::GraphicsPath path;
  for (const TPanelArc& a : o.Arcs) path.AddArc(ox + a.X, oy + a.Y, a.Size, a.Size, a.StartAngle, 90.0f);
  path.CloseFigure();
  g.FillPath(&brush, &path);
  g.DrawPath(&pen, &path);
}

// Markup runs from (x, y) on, cut at `right`; a run with LineBreak starts a new line.
void DrawMarkup(HDC dc, const std::vector<TMarkupRun>& runs, int x, int y, int right, int lineHeight,
                TGdiListMeasure& measure) {
  int penX = x;
  for (const TMarkupRun& run : runs) {
    if (run.LineBreak) {
      penX = x;
      y += lineHeight;
    }
    if (run.Text.empty() || penX >= right) continue;
    SetTextColor(dc, Ref(run.Color));
    RECT clip{penX, y, right, y + lineHeight};
    ExtTextOutW(dc, penX, y, ETO_CLIPPED, &clip, W(run.Text), static_cast<UINT>(run.Text.size()), nullptr);
    penX += measure.TextWidth(lfText, run.Text);
  }
}

}  // namespace

const std::u16string& TListPainter::ShrunkText(const void* key, std::u16string caption, int width,
                                               TGdiListMeasure& measure) {
  if (FShrunk.size() > kMaxShrunkEntries) FShrunk.clear();
  TShrunk& entry = FShrunk[key];
  if (entry.Width != width || entry.Caption != caption || entry.Text.empty()) {
    const TTextWidthFn textWidth = [&measure](std::u16string_view s) { return measure.TextWidth(lfText, s); };
    // The label sizes itself to the whole caption; the painted text keeps within `width`.
    entry.Text = GetShrunkText(caption, width, PlainTextWidth(caption, textWidth), textWidth);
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
  const bool highlighted = list.RowState(row) == psHighligthed;
  if (Gdiplus::Graphics* g = buffer.Graphics()) {
    DrawPanel(*g, x, y, L.Width, L.Height, highlighted ? c.RowHighlighted : c.RowBackground,
              highlighted ? c.RowHighlightedBorder : c.RowBorder);
    if (L.Icon.Visible && images) {
      const int index = row.IconIndex >= 0 ? row.IconIndex : images->IndexOf(row.RefData.IconID);
      images->Draw(*g, index, x + L.Icon.Left, y + L.Icon.Top, L.Icon.Width);
    }
  }
  HDC dc = buffer.Dc();
  SetBkMode(dc, TRANSPARENT);
  const TLookwiseListItem& item = row.RefData;
  const int right = x + L.Width;
  if (L.Name.Visible && !item.Name.empty()) {
    SelectObject(dc, measure.Font(lfCaption));
    SetTextColor(dc, Ref(list.FontCaption.Color));
    RECT r{x + L.Name.Left, y + L.Name.Top, x + L.Name.Left + L.Name.Width, y + L.Name.Top + L.Name.Height};
    DrawTextW(dc, W(item.Name), static_cast<int>(item.Name.size()), &r,
              DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | DT_TOP | DT_LEFT);
  }
  SelectObject(dc, measure.Font(lfText));
  const int lineHeight = measure.LineHeight(lfText);
  const auto line = [&](const TLabelBox& box, const std::u16string& text, int slot) {
    if (!box.Visible || text.empty() || L.ShrinkWidth <= 0) return;
    const std::u16string& shrunk =
        ShrunkText(reinterpret_cast<const char*>(&row) + slot, MarkupCaption(text, list.FontTextIsWhite),
                   L.ShrinkWidth, measure);
    DrawMarkup(dc, ParseMarkup(shrunk, list.FontText.Color), x + box.Left, y + box.Top,
               std::min(right, x + box.Left + box.Width), lineHeight, measure);
  };
  line(L.Path, L.PathShowsFullPath ? item.FullPath : item.Path, 0);
  line(L.Value, item.EntryValue, 1);
  SetTextColor(dc, Ref(list.FontText.Color));
  if (L.Size.Visible && !item.SizeStr.empty())
    ExtTextOutW(dc, x + L.Size.Left, y + L.Size.Top, 0, nullptr, W(item.SizeStr),
                static_cast<UINT>(item.SizeStr.size()), nullptr);
  if (L.Type.Visible && !L.TypeText.empty())
    ExtTextOutW(dc, x + L.Type.Left, y + L.Type.Top, 0, nullptr, W(L.TypeText), static_cast<UINT>(L.TypeText.size()),
                nullptr);
}

void TListPainter::Paint(platform::TBufferedPaint& buffer, const TLookwiseListModel& list, int clientWidth,
                         int clientHeight, TGdiListMeasure& measure, TListImageCollection* images) {
  HDC dc = buffer.Dc();
  RECT all{0, 0, clientWidth, clientHeight};
  HBRUSH background = CreateSolidBrush(Ref(list.Colors.MainBackground));
  FillRect(dc, &all, background);
  DeleteObject(background);
  const int scroll = list.ScrollTop();
  const auto [first, last] = list.VisibleRange(scroll, scroll + clientHeight);
  const auto& rows = list.VisibleRows();
  const int left = list.Options.PaddingHorizontal;
  HGDIOBJ oldFont = SelectObject(dc, measure.Font(lfText));
  for (size_t i = first; i < last; ++i) DrawRow(buffer, list, *rows[i], left, rows[i]->Top - scroll, measure, images);
  SelectObject(buffer.Dc(), oldFont);
}

}  // namespace lw
