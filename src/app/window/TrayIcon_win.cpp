/*
 * Keeps one Shell_NotifyIconW record with icon ID 1, so removal uses the same owner and ID. Remove
 * clears FAdded before deleting, so a second call or the destructor does nothing.
 */
#include "app/window/TrayIcon_win.h"

#include <shellapi.h>

#include <algorithm>

namespace lw::app {

bool TTrayIcon::Add(HWND owner, HICON icon, const std::u16string& tip) {
  if (!owner) return false;
  FData = {};
  FData.cbSize = sizeof(FData);  // the full record of the headers in use
  FData.hWnd = owner;
  FData.uID = 1;
  FData.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  FData.uCallbackMessage = kTrayCallbackMessage;
  FData.hIcon = icon;
  // The tip is cut short enough to keep the zeroed record's terminating zero.
  const size_t n = std::min(tip.size(), std::size(FData.szTip) - 1);
  std::copy_n(tip.begin(), n, FData.szTip);
  if (Shell_NotifyIconW(NIM_MODIFY, &FData)) {
    FAdded = true;
    return true;
  }
  if (Shell_NotifyIconW(NIM_ADD, &FData)) FAdded = true;
  return FAdded;
}

void TTrayIcon::Remove() {
  if (!FAdded) return;
  FAdded = false;
  Shell_NotifyIconW(NIM_DELETE, &FData);
}

}  // namespace lw::app
