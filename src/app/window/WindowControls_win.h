// Small controls of the main window that the kit does not have: the scroll box that holds a
// page's vertical list, a text label drawn by us (links and the footer, in their own colours),
// and a glyph picture. Platform controls (labels, edits, memos, list boxes, the track bar) are
// created by the helpers at the end and sit in the kit's panels, which colour them.
#pragma once

#include <windows.h>

#include <string>

#include "widgets/GUIPanel_win.h"

namespace lw::app {

// A page that scrolls: a vertical list (Content) as wide as the box, as high as its children
// need; the box scrolls it with its scroll bar and the mouse wheel.
class TScrollBox : public widgets::TCustomGUIPanel {
 public:
  // Creates the box and its content list.
  bool CreateBox(HWND parent);
  widgets::TGUIPanelVList& Content() { return FContent; }
  // Moves the content by `pixels` (positive: down the page) and updates the bar.
  void ScrollBy(int pixels);
  int ScrollPosition() const { return FPos; }
  void ScrollTo(int pos);
  // Puts the content to the box's width, lets it lay out and updates the scroll range.
  void UpdateScroll();

 protected:
  const wchar_t* WindowClassName() const override { return L"LwScrollBox"; }
  DWORD WindowStyle() const override { return WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_VSCROLL; }
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
  void LayoutChildren(bool force) override;

 private:
  widgets::TGUIPanelVList FContent;
  int FPos = 0;
  bool FUpdating = false;
};

// A text drawn by us: wrapped or on one line, in the text colour or its own, optionally a link
// (hand cursor, hover colour, clicks).
class TTextLabel : public widgets::TControl {
 public:
  void SetWrap(bool on);
  void SetLink(bool on, widgets::TColor hover);
  bool IsLink() const { return FLink; }
  void SetOwnTextColor(bool on) { FOwnColor = on; }
  bool OwnTextColor() const { return FOwnColor; }
  // The height the text needs at `width` (wrapped) or on one line.
  int NeededHeight(int width) const;
  int NeededWidth() const;
  void ApplyTheme(const widgets::TThemeColors& theme) override;

 protected:
  const wchar_t* WindowClassName() const override { return L"LwTextLabel"; }
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
  void Paint(widgets::TPaintContext& pc) override;

 private:
  bool FWrap = false, FLink = false, FHot = false, FTracking = false, FOwnColor = false;
  widgets::TColor FHover;
};

// A glyph of the image collection, centred in the control.
class TGlyphImage : public widgets::TControl {
 public:
  void SetGlyph(const std::string& name, int size);
  void SetInk(widgets::TColor ink) {
    FInk = ink;
    FHasInk = true;
    Invalidate();
  }

 protected:
  const wchar_t* WindowClassName() const override { return L"LwGlyphImage"; }
  void Paint(widgets::TPaintContext& pc) override;

 private:
  std::string FGlyph;
  int FSize = 16;
  widgets::TColor FInk;
  bool FHasInk = false;
};

// Platform controls, created as children of `parent` with the given id (a WM_COMMAND carries it).
HWND CreateLabel(HWND parent, int id, bool wrap);
HWND CreateEdit(HWND parent, int id, bool multiLine, bool readOnly, bool wordWrap);
HWND CreateListBox(HWND parent, int id);
HWND CreateTrackBar(HWND parent, int id, int minValue, int maxValue);

// Window text of any window.
std::u16string WindowText(HWND hwnd);
void SetWindowTextIfChanged(HWND hwnd, const std::u16string& text);

}  // namespace lw::app
