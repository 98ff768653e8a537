/*
 * Shares one process-wide GDI+ start among all TGdiplusSession objects through a mutex-guarded
 * count, and double-buffers painting into a 32-bit DIB section selected into a memory DC.
 * TBufferedPaint hands out that DC for GDI drawing and creates a GDI+ Graphics on it the first
 * time one is asked for. Dc(), Pixels() and End() flush GDI+ first, so both kinds of drawing are
 * in place before pixels are read or copied. TBufferedWindowPaint frames WM_PAINT with BeginPaint
 * and, on destruction, the copy followed by EndPaint.
 */
#include "platform/Gdiplus_win.h"

// GDI+ needs the COM declarations that WIN32_LEAN_AND_MEAN leaves out.
#include <objidl.h>

#include <gdiplus.h>  // after objidl.h, which WIN32_LEAN_AND_MEAN leaves out

#include <atomic>
#include <mutex>

namespace lw::platform {

namespace {

// GDI+ may be started once per process; nested sessions share the first start.
std::mutex gSessionLock;
// The number of live sessions. GDI+ starts when it rises from 0 and shuts down when it falls back
// to 0.
int gSessionCount = 0;
ULONG_PTR gToken = 0;
bool gStarted = false;

}  // namespace

TGdiplusSession::TGdiplusSession() {
  std::lock_guard<std::mutex> lock(gSessionLock);
  if (gSessionCount == 0) {
    Gdiplus::GdiplusStartupInput input;
    // A failed start is retried only after the count returns to 0; until then every later session
    // reports Ok() false.
    gStarted = Gdiplus::GdiplusStartup(&gToken, &input, nullptr) == Gdiplus::Ok;
  }
  ++gSessionCount;
  FOk = gStarted;
}

TGdiplusSession::~TGdiplusSession() {
  std::lock_guard<std::mutex> lock(gSessionLock);
  if (--gSessionCount == 0 && gStarted) {
    Gdiplus::GdiplusShutdown(gToken);
    gStarted = false;
  }
}

bool TGdiplusSession::Active() {
  std::lock_guard<std::mutex> lock(gSessionLock);
  return gStarted;
}

TBufferedPaint::TBufferedPaint(HDC target, const RECT& rect)
    : FTarget(target), FRect(rect), FWidth(rect.right - rect.left), FHeight(rect.bottom - rect.top) {
  // An empty or inverted rect, or a null target, leaves FDc null, so Ok() is false and End()
  // copies nothing.
  if (FWidth <= 0 || FHeight <= 0 || target == nullptr) return;
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = FWidth;
  bi.bmiHeader.biHeight = -FHeight;  // top-down rows
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  FBitmap = CreateDIBSection(target, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (FBitmap == nullptr) return;
  FDc = CreateCompatibleDC(target);
  if (FDc == nullptr) {
    DeleteObject(FBitmap);
    FBitmap = nullptr;
    return;
  }
  FBits = static_cast<uint32_t*>(bits);
  FOldBitmap = SelectObject(FDc, FBitmap);
  SetBkMode(FDc, TRANSPARENT);
}

TBufferedPaint::~TBufferedPaint() {
  End();
  // The Graphics is destroyed before the DC it draws on is deleted.
  FGraphics.reset();
  if (FDc != nullptr) {
    // Putting the original bitmap back first frees the DIB from the DC, so DeleteObject can
    // release it.
    SelectObject(FDc, FOldBitmap);
    DeleteDC(FDc);
  }
  if (FBitmap != nullptr) DeleteObject(FBitmap);
}

HDC TBufferedPaint::Dc() {
  if (FGraphics) FGraphics->Flush(Gdiplus::FlushIntentionSync);
  return FDc;
}

Gdiplus::Graphics* TBufferedPaint::Graphics() {
  if (!FGraphics && FDc != nullptr && TGdiplusSession::Active()) {
    FGraphics = std::make_unique<Gdiplus::Graphics>(FDc);
    if (FGraphics->GetLastStatus() != Gdiplus::Ok) {
      FGraphics.reset();
      return nullptr;
    }
    FGraphics->SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    FGraphics->SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
  }
  return FGraphics.get();
}

const uint32_t* TBufferedPaint::Pixels() {
  Dc();
  // GdiFlush pushes batched GDI calls into the DIB, so FBits shows every drawing made so far.
  GdiFlush();
  return FBits;
}

void TBufferedPaint::End() {
  if (FEnded) return;
  FEnded = true;
  if (FDc == nullptr) return;
  BitBlt(FTarget, FRect.left, FRect.top, FWidth, FHeight, Dc(), 0, 0, SRCCOPY);
}

TBufferedWindowPaint::TBufferedWindowPaint(HWND hwnd, HDC printDc) : FHwnd(hwnd) {
  RECT client{};
  GetClientRect(hwnd, &client);
  HDC dc = printDc;
  if (dc == nullptr) {
    dc = BeginPaint(hwnd, &FPs);
    FPainting = true;
  }
  FBuffer = std::make_unique<TBufferedPaint>(dc, client);
}

TBufferedWindowPaint::~TBufferedWindowPaint() {
  FBuffer.reset();  // copies to the window first
  if (FPainting) EndPaint(FHwnd, &FPs);
}

}  // namespace lw::platform
