// The result list as a window: one child window that paints only the rows on screen, scrolls by
// pixels, and turns mouse, keys and wheel into the model's operations (LookwiseListModel.h has
// every list operation; this class adds the window, its fonts, images, tooltip and painting).
//
// Use: construct as a member, Create(parent, bounds), then fill and drive it through the model
// operations (Add, Rebuild, Sort, ApplyFilters, ...). The object must not move while the window
// exists; destroying it destroys the window. Main thread only; a GDI+ session must be open.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "resultlist/ListImages_win.h"
#include "resultlist/ListTextMeasure_win.h"
#include "resultlist/LookwiseListModel.h"

namespace lw {

class TListPainter;

class TLookwiseList : public TLookwiseListModel {
 public:
  TLookwiseList();
  ~TLookwiseList() override;

  // Creates the window as a child of `parent` (visible, tab stop) at `bounds` in the parent's
  // client coordinates; `id` is its control id. False when the window could not be made.
  bool Create(HWND parent, const RECT& bounds, int id = 0);
  HWND Handle() const { return FHwnd; }
  void SetBounds(const RECT& bounds);

  // Named images the rows show by their IconID (or SetIconIndex). Not owned; null hides icons.
  void SetImageCollection(TListImageCollection* images);
  TListImageCollection* ImageCollection() const { return FImages; }

  // The scroll bar's visual style: "Windows10" (light) or "Windows10 Dark". Row colours are
  // the Colors property; the owner sets them with the theme.
  void SetDarkMode(bool bIsDarkMode);
  void SetStyleName(std::u16string_view StyleName);
  bool DarkMode() const { return FDark; }

  // Paints now what is invalid (tests and benchmarks).
  void PaintNow();
  // Paints the client area into `dc` (WM_PRINTCLIENT and captures).
  void PaintTo(HDC dc);

  // The text the tooltip shows now (empty when none), for tests.
  const std::u16string& TooltipText() const { return FTipText; }
  HWND TooltipHandle() const { return FTip; }

 protected:
  void RequestPaint() override;
  void ExtentChanged() override;
  void FontsChanged() override;
  bool CanTakeFocus() const override;

 private:
  static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp);
  void UpdateScrollBar();
  void OnVScroll(int code);
  void UpdateTooltip(int x, int y);
  void MakeFonts();

  HWND FHwnd = nullptr;
  HWND FTip = nullptr;
  bool FExtentPosted = false;
  bool FDark = false;
  bool FTracking = false;
  int FDpi = 96;
  TGdiListMeasure FMeasure;
  HFONT FFontCaption = nullptr, FFontText = nullptr;  // from the kit's font cache: not deleted
  TListImageCollection* FImages = nullptr;
  std::unique_ptr<TListPainter> FPainter;
  const TLookwiseListItemInternal* FTipRow = nullptr;
  std::u16string FTipText;
};

}  // namespace lw
