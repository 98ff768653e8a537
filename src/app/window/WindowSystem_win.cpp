/*
 * Wraps the Win32 calls the main window needs: a named mutex and a window scan to detect another
 * running copy, the administrator check and elevated restart, and the per-user Run-key entry for
 * autostart. It also covers the screen reader test, the process priority, the theme and
 * high-contrast settings, the work areas and screen facts fed to the portable size rules, and
 * taskbar visibility. Only the screen reader detector keeps state, its cached answer. Failures
 * come back as false, nullopt or a fallback value.
 */
#include "app/window/WindowSystem_win.h"

#include <shellapi.h>
#include <tlhelp32.h>

#include "app/window/ProductInfo.h"
#include "platform/WinText.h"

namespace lw::app {

namespace {

// Widens one code unit at a time; wchar_t and char16_t are both 16-bit on Windows, so the UTF-16
// text stays unchanged.
std::wstring Wide(std::u16string_view s) { return std::wstring(s.begin(), s.end()); }

// Converts edges to origin and size: 10, 20, 110, 70 gives 10, 20 with 100 x 50.
TRect FromRect(const RECT& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

}  // namespace

bool Mutex_Create(std::u16string_view name, platform::UniqueKernelHandle& keep) {
  SECURITY_DESCRIPTOR sd;
  SECURITY_ATTRIBUTES sa{sizeof(sa), nullptr, FALSE};
  // A present but null access list lets every user's copy open the mutex: a second copy started
  // by another user (or elevated) must still see the first.
  if (InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION) &&
      SetSecurityDescriptorDacl(&sd, TRUE, nullptr, FALSE))
    sa.lpSecurityDescriptor = &sd;
  const std::wstring w = Wide(name);
  // Asks for initial ownership. The handle moves into keep only for the first copy, so the mutex
  // lives as long as the caller holds it.
  platform::UniqueKernelHandle h(CreateMutexW(&sa, TRUE, w.c_str()));
  // The last error has to be read right after the create call. ERROR_ALREADY_EXISTS comes with a
  // valid handle to the existing mutex, and that handle is closed here on return.
  const DWORD err = GetLastError();
  if (!h) return true;  // cannot tell: behave as the first copy
  if (err == ERROR_ALREADY_EXISTS) return false;
  keep = std::move(h);
  return true;
}

bool Mutex_Exists(std::u16string_view name) {
  const std::wstring w = Wide(name);
  platform::UniqueKernelHandle h(OpenMutexW(SYNCHRONIZE, FALSE, w.c_str()));
  if (h) return true;
  const DWORD err = GetLastError();
  // Only a definite not-found or an invalid name count as absent. Any other failure, such as
  // access denied, is taken to mean the mutex exists.
  return err != ERROR_FILE_NOT_FOUND && err != ERROR_INVALID_NAME;
}

bool AnotherCopyShown(DWORD ownPid, const wchar_t* windowClass) {
  struct TLook {
    DWORD Own;
    const wchar_t* Class;
    bool Found = false;
  } look{ownPid, windowClass};
  // Looks for a visible top-level window of the given class that belongs to another process, and
  // stops at the first match.
  EnumWindows(
      [](HWND h, LPARAM lp) -> BOOL {
        auto* l = reinterpret_cast<TLook*>(lp);
        wchar_t cls[64] = {};
        DWORD pid = 0;
        GetWindowThreadProcessId(h, &pid);
        if (pid != l->Own && IsWindowVisible(h) && GetClassNameW(h, cls, 64) > 0 && lstrcmpW(cls, l->Class) == 0) {
          l->Found = true;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&look));
  return look.Found;
}

// Checks the calling thread's token against the built-in Administrators group, and a failed check
// counts as not admin. Under UAC a filtered token is not a member, so the result is true only when
// the process is elevated.
bool IsUserAdmin() {
  SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
  PSID admins = nullptr;
  if (!AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0, 0,
                                &admins))
    return false;
  BOOL member = FALSE;
  if (!CheckTokenMembership(nullptr, admins, &member)) member = FALSE;
  FreeSid(admins);
  return member != FALSE;
}

bool RestartAsAdmin(const std::u16string& exePath) {
  SHELLEXECUTEINFOW sei{};
  sei.cbSize = sizeof(sei);
  // SEE_MASK_NOASYNC makes the call finish the launch before returning. A refused elevation prompt
  // also gives false.
  sei.fMask = SEE_MASK_NOASYNC;
  sei.lpVerb = L"runas";
  sei.lpFile = platform::W(exePath);
  sei.lpParameters = L"/admin";
  sei.nShow = SW_SHOWNORMAL;
  return ShellExecuteExW(&sei) != FALSE;
}

bool AutoStart_Register(const std::u16string& exePath) {
  platform::UniqueRegKey key;
  const std::wstring path = Wide(kRunKeyPath);
  // The Run key under the current user is created when it is missing.
  if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, key.Put(),
                      nullptr) != ERROR_SUCCESS)
    return false;
  const std::wstring name = Wide(kProductName);
  // The byte count includes the terminating null that REG_SZ needs: a 40-character path takes 82
  // bytes.
  const DWORD bytes = static_cast<DWORD>((exePath.size() + 1) * sizeof(wchar_t));
  return RegSetValueExW(key.Get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(platform::W(exePath)),
                        bytes) == ERROR_SUCCESS;
}

bool AutoStart_Unregister() {
  platform::UniqueRegKey key;
  const std::wstring path = Wide(kRunKeyPath);
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ | KEY_WRITE, key.Put()) != ERROR_SUCCESS) return false;
  const std::wstring name = Wide(kProductName);
  // Querying first means false covers a missing key, a missing entry and a failed delete alike.
  if (RegQueryValueExW(key.Get(), name.c_str(), nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) return false;
  return RegDeleteValueW(key.Get(), name.c_str()) == ERROR_SUCCESS;
}

std::optional<std::u16string> AutoStart_Registered() {
  platform::UniqueRegKey key;
  const std::wstring path = Wide(kRunKeyPath);
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, key.Put()) != ERROR_SUCCESS) return std::nullopt;
  const std::wstring name = Wide(kProductName);
  wchar_t buf[2048]{};
  // One character is held back, so the buffer ends with a null even when the stored string has
  // none. A longer value makes the query fail and gives nullopt.
  DWORD bytes = sizeof(buf) - sizeof(wchar_t), type = 0;
  if (RegQueryValueExW(key.Get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buf), &bytes) !=
          ERROR_SUCCESS ||
      type != REG_SZ)
    return std::nullopt;
  return platform::FromW(buf);
}

bool TScreenReaderDetector::IsScreenReaderActive() {
  // FScreenReader caches the answer: 1 is a settled no, 2 a settled yes, and any other value means
  // not yet asked. Setting it to 1 before the checks keeps a failed query or an unset flag as no,
  // so later calls skip the checks.
  if (FScreenReader == 1) return false;
  if (FScreenReader == 2) return true;
  FScreenReader = 1;
  BOOL flag = FALSE;
  if (!SystemParametersInfoW(SPI_GETSCREENREADER, 0, &flag, 0) || !flag) return false;
  // The flag alone is set by many programs that never read the screen; a known reader must run.
  platform::UniqueFileHandle snap(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snap) return false;
  PROCESSENTRY32W pe{};
  pe.dwSize = sizeof(pe);
  // Stops at the first process whose executable name IsScreenReaderProcess accepts, and the answer
  // stays yes from then on.
  for (BOOL ok = Process32FirstW(snap.Get(), &pe); ok; ok = Process32NextW(snap.Get(), &pe)) {
    if (IsScreenReaderProcess(platform::FromW(pe.szExeFile))) {
      FScreenReader = 2;
      return true;
    }
  }
  return false;
}

void ApplyProcessPriority(TProcPriority wanted, TProcPriority& current) {
  // ppNULL leaves the priority alone, and any value other than low or high maps to the normal
  // class.
  if (wanted == current || wanted == ppNULL) return;
  DWORD cls = NORMAL_PRIORITY_CLASS;
  if (wanted == ppLow) cls = IDLE_PRIORITY_CLASS;
  if (wanted == ppHigh) cls = HIGH_PRIORITY_CLASS;
  // current changes only when the system accepts the class, so a refused change is tried again on
  // the next call.
  if (SetPriorityClass(GetCurrentProcess(), cls)) current = wanted;
}

// Returns the raw DWORD and leaves the caller to decide what counts as light. A missing key or
// value, or a value of another type, gives nullopt.
std::optional<uint32_t> ReadAppsUseLightTheme() {
  DWORD value = 0, bytes = sizeof(value), type = 0;
  platform::UniqueRegKey key;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize", 0,
                    KEY_READ, key.Put()) != ERROR_SUCCESS)
    return std::nullopt;
  if (RegQueryValueExW(key.Get(), L"AppsUseLightTheme", nullptr, &type, reinterpret_cast<BYTE*>(&value), &bytes) !=
          ERROR_SUCCESS ||
      type != REG_DWORD)
    return std::nullopt;
  return value;
}

bool HighContrastOn() {
  HIGHCONTRASTW hc{};
  hc.cbSize = sizeof(hc);
  if (!SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(hc), &hc, 0)) return false;
  return (hc.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

TRect ScreenWorkArea() {
  RECT r{};
  // When the work area cannot be read, the whole primary screen from 0, 0 is used.
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0)) {
    r = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }
  return FromRect(r);
}

TRect MonitorWorkArea(HWND hwnd) {
  MONITORINFO mi{};
  mi.cbSize = sizeof(mi);
  HMONITOR m = MonitorFromWindow(hwnd, MONITOR_DEFAULTTOPRIMARY);
  // A window on no monitor is measured on the primary one, and a failed query falls back to the
  // screen's work area.
  if (!m || !GetMonitorInfoW(m, &mi)) return ScreenWorkArea();
  return FromRect(mi.rcWork);
}

namespace {

struct TMonitorCount {
  HMONITOR Wanted;
  // Index holds the wanted monitor's position in enumeration order and stays -1 when it is never
  // seen.
  int Index = -1, Seen = 0;
};

BOOL CALLBACK CountMonitor(HMONITOR m, HDC, LPRECT, LPARAM lp) {
  auto* c = reinterpret_cast<TMonitorCount*>(lp);
  if (m == c->Wanted) c->Index = c->Seen;
  ++c->Seen;
  return TRUE;
}

}  // namespace

int MonitorNumber(HWND hwnd) {
  TMonitorCount c{MonitorFromWindow(hwnd, MONITOR_DEFAULTTOPRIMARY)};
  EnumDisplayMonitors(nullptr, nullptr, CountMonitor, reinterpret_cast<LPARAM>(&c));
  // The number is zero-based in the order the system lists monitors, and a monitor that is not
  // found reports 0.
  return c.Index < 0 ? 0 : c.Index;
}

TScreenFacts QueryScreenFacts(HWND hwnd) {
  TScreenFacts s;
  s.ScreenWidth = GetSystemMetrics(SM_CXSCREEN);
  s.ScreenHeight = GetSystemMetrics(SM_CYSCREEN);
  const TRect work = ScreenWorkArea();
  s.ScreenWorkWidth = work.Width;
  s.ScreenWorkHeight = work.Height;
  MONITORINFO mi{};
  mi.cbSize = sizeof(mi);
  HMONITOR m =
      hwnd ? MonitorFromWindow(hwnd, MONITOR_DEFAULTTOPRIMARY) : MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
  if (m && GetMonitorInfoW(m, &mi)) {
    s.MonitorWorkWidth = mi.rcWork.right - mi.rcWork.left;
    s.MonitorWorkHeight = mi.rcWork.bottom - mi.rcWork.top;
    s.MonitorWidth = mi.rcMonitor.right - mi.rcMonitor.left;
  } else {
    // The monitor work sizes stay 0 here, which DesktopWidth and DesktopHeight ignore as unknown.
    s.MonitorWidth = s.ScreenWidth;
  }
  if (HDC dc = GetDC(nullptr)) {
    // LOGPIXELSY gives the system density, 96 at 100 % scaling; a failed GetDC keeps the default
    // 96.
    s.ScreenPpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
  }
  // With no window, 0 marks the density as unknown, and PpiRate then uses the screen's.
  s.WindowPpi = hwnd ? static_cast<int>(GetDpiForWindow(hwnd)) : 0;
  return s;
}

int MessageFontHeight() {
  NONCLIENTMETRICSW ncm{};
  ncm.cbSize = sizeof(ncm);
  // Returns the logical font height, of either sign, or 0 on failure, which WindowFontSize turns
  // into its minimum.
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0)) return 0;
  return ncm.lfMessageFont.lfHeight;
}

namespace {

// The taskbar reads the tool-window style when a window is shown: a visible window is hidden
// and shown again (without activation) for the change to take effect.
void SetToolWindow(HWND hwnd, bool on) {
  const LONG_PTR ex = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
  const LONG_PTR want = on ? (ex | WS_EX_TOOLWINDOW) : (ex & ~static_cast<LONG_PTR>(WS_EX_TOOLWINDOW));
  // Returns before hiding when the style already matches, so repeated calls do not make the window
  // flicker.
  if (want == ex) return;
  const bool visible = IsWindowVisible(hwnd) != FALSE;
  if (visible) ShowWindow(hwnd, SW_HIDE);
  SetWindowLongPtrW(hwnd, GWL_EXSTYLE, want);
  // SW_SHOWNA shows the window again without activating it.
  if (visible) ShowWindow(hwnd, SW_SHOWNA);
}

}  // namespace

// A tool window gets no taskbar button.
void HideFromTaskbar(HWND hwnd) { SetToolWindow(hwnd, true); }
void ShowOnTaskbar(HWND hwnd) { SetToolWindow(hwnd, false); }

}  // namespace lw::app
