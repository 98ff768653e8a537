/*
 * Turns a window's client area into a top-down array of 0x00RRGGBB pixels, lets tests read single
 * pixels or count pixels near a colour, and saves captures as PNG files. CaptureWindow copies
 * through a 32-bit DIB section, first from the window's own DC and, when that gives nothing, from
 * a PrintWindow rendering into a memory bitmap. ScreenshotPath and WritePng both make their
 * folders, so a test can save a screenshot without any setup.
 */
#include "support/WindowCapture_win.h"

#include "Png.h"  // tools/icons: the PNG encoder the icon generator uses

#include <cstdlib>
#include <fstream>
#include <string>

namespace lw::test {

uint32_t TCapture::At(int x, int y) const {
  // 0xFFFFFFFF cannot be a captured pixel because the top byte is always masked off, so Count can
  // tell out-of-range positions apart from real colours.
  if (x < 0 || y < 0 || x >= Width || y >= Height) return 0xFFFFFFFFu;
  return Pixels[static_cast<size_t>(y) * Width + x];
}

int TCapture::Count(int left, int top, int width, int height, uint32_t rgb, int tolerance) const {
  int n = 0;
  // Parts of the rectangle outside the capture are skipped: a 10x10 rectangle at (-5, -5) counts
  // at most the 25 pixels inside.
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x) {
      const uint32_t p = At(x, y);
      if (p != 0xFFFFFFFFu && ColorNear(p, rgb, tolerance)) ++n;
    }
  return n;
}

bool ColorNear(uint32_t a, uint32_t b, int tolerance) {
  // Compares the low three bytes (blue, green, red in 0x00RRGGBB) one at a time; the top byte is
  // ignored.
  for (int shift : {0, 8, 16}) {
    const int ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
    if (std::abs(ca - cb) > tolerance) return false;
  }
  return true;
}

namespace {

// Copies `width` x `height` pixels of `source` into a 32-bit top-down buffer.
TCapture CopyFromDc(HDC source, int width, int height) {
  TCapture cap;
  if (width <= 0 || height <= 0) return cap;
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = width;
  // A negative height asks for top-down rows, the order Pixels promises.
  bi.bmiHeader.biHeight = -height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(source, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bmp == nullptr) return cap;
  HDC mem = CreateCompatibleDC(source);
  HGDIOBJ old = SelectObject(mem, bmp);
  const bool ok = BitBlt(mem, 0, 0, width, height, source, 0, 0, SRCCOPY) != 0;
  // Makes sure GDI has finished writing the DIB bits before they are read.
  GdiFlush();
  if (ok) {
    cap.Width = width;
    cap.Height = height;
    const uint32_t* p = static_cast<const uint32_t*>(bits);
    cap.Pixels.assign(p, p + static_cast<size_t>(width) * height);
    // Clearing the top byte keeps every pixel in 0x00RRGGBB form and distinct from At's 0xFFFFFFFF
    // marker.
    for (uint32_t& px : cap.Pixels) px &= 0x00FFFFFFu;
  }
  // The old bitmap goes back into the DC before the DC and the DIB are deleted.
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(bmp);
  return cap;
}

}  // namespace

TCapture CaptureWindow(HWND hwnd) {
  RECT rc{};
  if (!IsWindow(hwnd) || !GetClientRect(hwnd, &rc)) return {};
  // The window's own DC reads what the window and its children painted (Wine keeps a surface per
  // top-level window, so this works even when another window covers it).
  HDC dc = GetDC(hwnd);
  // GetClientRect's origin is (0, 0), so right and bottom are the client width and height.
  TCapture cap = CopyFromDc(dc, rc.right, rc.bottom);
  ReleaseDC(hwnd, dc);
  if (!cap.Empty()) return cap;
  // Fallback: ask the window to print itself.
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, rc.right, rc.bottom);
  HGDIOBJ old = SelectObject(mem, bmp);
  // The printed bitmap passes through CopyFromDc as well, so both paths give the same layout and
  // masking.
  if (PrintWindow(hwnd, mem, PW_CLIENTONLY)) cap = CopyFromDc(mem, rc.right, rc.bottom);
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  return cap;
}

bool WritePng(const TCapture& capture, const std::filesystem::path& path) {
  if (capture.Empty()) return false;
  // The alpha flag is off, so the PNG holds only the RGB channels.
  const std::string png = icons::EncodePng(capture.Width, capture.Height, capture.Pixels, /*alpha=*/false);
  if (png.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(png.data(), static_cast<std::streamsize>(png.size()));
  // True only when the file opened and the whole write succeeded.
  return static_cast<bool>(f);
}

std::filesystem::path ScreenshotPath(std::string_view name) {
  // Built from the compile-time source folder rather than the working folder, so screenshots land
  // in one place wherever the test is run from.
  std::filesystem::path dir = std::filesystem::path(LW_TEST_SOURCE_DIR) / "build" / "screenshots";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return dir / (std::string(name) + ".png");
}

}  // namespace lw::test
