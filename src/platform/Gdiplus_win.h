// GDI+ for controls that draw anti-aliased shapes: the session that must be open while GDI+
// is used, and a double-buffered paint (memory DC the size of the area, a GDI+ Graphics with
// anti-aliasing on it, copied to the target when done) usable by any window.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>

namespace Gdiplus {
class Graphics;
}

namespace lw::platform {

// Starts GDI+ on construction and shuts it down on destruction. One per program (the main
// window or a test main) for as long as any control draws; nested sessions are allowed and
// counted. Ok() is false when GDI+ could not start (drawing then falls back to plain GDI).
class TGdiplusSession {
 public:
  TGdiplusSession();
  ~TGdiplusSession();
  TGdiplusSession(const TGdiplusSession&) = delete;
  TGdiplusSession& operator=(const TGdiplusSession&) = delete;
  bool Ok() const { return FOk; }

  // True while at least one session is open on this process.
  static bool Active();

 private:
  bool FOk = false;
};

// Paints into a 32-bit top-down memory bitmap of `rect`'s size and copies it to `target` at
// `rect` in End() or the destructor. Coordinates inside are relative to rect's top left.
class TBufferedPaint {
 public:
  TBufferedPaint(HDC target, const RECT& rect);
  ~TBufferedPaint();
  TBufferedPaint(const TBufferedPaint&) = delete;
  TBufferedPaint& operator=(const TBufferedPaint&) = delete;

  bool Ok() const { return FDc != nullptr; }
  // The memory DC for GDI drawing (text, fills). Flushes pending GDI+ drawing first.
  HDC Dc();
  // GDI+ graphics on the memory DC with anti-aliasing and half-pixel offset; null when no GDI+
  // session is open. Owned by this object.
  Gdiplus::Graphics* Graphics();
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  // The memory pixels (0x00RRGGBB, top-down rows of Width()), e.g. for tests. Flushes GDI+.
  const uint32_t* Pixels();
  // Copies to the target now (once); later drawing is lost.
  void End();

 private:
  HDC FTarget;
  RECT FRect;
  int FWidth = 0, FHeight = 0;
  HDC FDc = nullptr;
  HBITMAP FBitmap = nullptr;
  HGDIOBJ FOldBitmap = nullptr;
  uint32_t* FBits = nullptr;
  std::unique_ptr<Gdiplus::Graphics> FGraphics;
  bool FEnded = false;
};

// WM_PAINT of a window, double-buffered over its whole client area: BeginPaint on construction,
// the buffer copied and EndPaint on destruction. For WM_PRINTCLIENT pass the DC given.
class TBufferedWindowPaint {
 public:
  explicit TBufferedWindowPaint(HWND hwnd, HDC printDc = nullptr);
  ~TBufferedWindowPaint();
  TBufferedWindowPaint(const TBufferedWindowPaint&) = delete;
  TBufferedWindowPaint& operator=(const TBufferedWindowPaint&) = delete;
  TBufferedPaint& Buffer() { return *FBuffer; }

 private:
  HWND FHwnd;
  PAINTSTRUCT FPs{};
  bool FPainting = false;
  std::unique_ptr<TBufferedPaint> FBuffer;
};

}  // namespace lw::platform
