// Window captures for the window tests: the pixels of a window's client area, one pixel's
// colour, and PNG files under build/screenshots/ to look at.
#pragma once

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace lw::test {

struct TCapture {
  int Width = 0, Height = 0;
  std::vector<uint32_t> Pixels;  // 0x00RRGGBB, top-down rows

  bool Empty() const { return Pixels.empty(); }
  // The pixel at (x, y); 0xFFFFFFFF outside the capture.
  uint32_t At(int x, int y) const;
  // Number of pixels of the rectangle whose colour is within `tolerance` per channel of `rgb`.
  int Count(int left, int top, int width, int height, uint32_t rgb, int tolerance = 0) const;
};

// The client area of `hwnd` as it would be painted now: PrintWindow with the client-only flag
// (every child paints itself, even when covered), falling back to a copy of the window's DC.
// Empty when both fail.
TCapture CaptureWindow(HWND hwnd);

// True when each channel of the two colours differs by at most `tolerance`.
bool ColorNear(uint32_t a, uint32_t b, int tolerance);

// Writes the capture as a PNG (8-bit RGB) to `path`, making its folder. False on failure.
bool WritePng(const TCapture& capture, const std::filesystem::path& path);

// build/screenshots/<name>.png of the build being tested (the folder is made).
std::filesystem::path ScreenshotPath(std::string_view name);

}  // namespace lw::test
