// The notification-area (tray) icon of the main window: added with NIM_MODIFY first (it may
// survive from earlier in the run), else NIM_ADD; removed once. Its messages arrive at the owner
// window as kTrayCallbackMessage with the mouse message in the low word of lParam.
#pragma once

#include <windows.h>

#include <shellapi.h>

#include <string>

namespace lw::app {

inline constexpr UINT kTrayCallbackMessage = 1025;  // WM_USER + 1

class TTrayIcon {
 public:
  TTrayIcon() = default;
  ~TTrayIcon() { Remove(); }
  TTrayIcon(const TTrayIcon&) = delete;
  TTrayIcon& operator=(const TTrayIcon&) = delete;

  // TrayIcon_Add: true when the icon is present afterwards. `icon` stays the caller's.
  bool Add(HWND owner, HICON icon, const std::u16string& tip);
  // TrayIcon_Remove: only when added.
  void Remove();
  bool Added() const { return FAdded; }

 private:
  NOTIFYICONDATAW FData{};
  bool FAdded = false;
};

}  // namespace lw::app
