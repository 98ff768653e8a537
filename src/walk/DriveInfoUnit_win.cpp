// WMI side of the drive type detection. Every call can fail (no WMI service, access denied, a
// namespace that older systems and Wine lack): each failure ends the query with what was read.
#include <windows.h>
#include <oleauto.h>
#include <wbemidl.h>

#include <optional>
#include <string>

#include "core/Responsive.h"
#include "platform/Handle.h"
#include "platform/WinText.h"
#include "walk/DriveInfoUnit.h"

namespace lw {

namespace {

using platform::ComPtr;

struct BstrPolicy {
  static BSTR Invalid() noexcept { return nullptr; }
  static void Close(BSTR b) noexcept { SysFreeString(b); }
};
using UniqueBstr = platform::UniqueHandle<BSTR, BstrPolicy>;

UniqueBstr MakeBstr(const std::u16string& s) {
  return UniqueBstr(SysAllocStringLen(platform::W(s), static_cast<UINT>(s.size())));
}

class Variant {
 public:
  Variant() { VariantInit(&FV); }
  ~Variant() { VariantClear(&FV); }
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;
  VARIANT* Put() {
    VariantClear(&FV);
    return &FV;
  }
  const VARIANT& Get() const { return FV; }

 private:
  VARIANT FV;
};

// Enumerated objects over all nested loops of the disk/partition/logical-disk walk; a system
// with more than this is not worth the wait.
constexpr int kMaxEnumerated = 1024;
// Per Next() call. WMI answers in milliseconds; a provider that hangs must not hang start-up.
constexpr long kNextTimeoutMs = 5000;

std::optional<int> VariantToInt(const VARIANT& v) {
  switch (v.vt) {
    case VT_I1: return v.cVal;
    case VT_UI1: return v.bVal;
    case VT_I2: return v.iVal;
    case VT_UI2: return v.uiVal;
    case VT_I4: return static_cast<int>(v.lVal);
    case VT_UI4: return v.ulVal <= 0x7FFFFFFFu ? std::optional<int>(static_cast<int>(v.ulVal)) : std::nullopt;
    case VT_INT: return v.intVal;
    case VT_UINT: return v.uintVal <= 0x7FFFFFFFu ? std::optional<int>(static_cast<int>(v.uintVal)) : std::nullopt;
    case VT_I8: return (v.llVal >= INT32_MIN && v.llVal <= INT32_MAX) ? std::optional<int>(static_cast<int>(v.llVal)) : std::nullopt;
    case VT_UI8: return v.ullVal <= 0x7FFFFFFFull ? std::optional<int>(static_cast<int>(v.ullVal)) : std::nullopt;
    case VT_BSTR: {
      if (!v.bstrVal) return std::nullopt;
      const UINT n = SysStringLen(v.bstrVal);
      if (n == 0 || n > 9) return std::nullopt;
      int r = 0;
      for (UINT i = 0; i < n; ++i) {
        if (v.bstrVal[i] < L'0' || v.bstrVal[i] > L'9') return std::nullopt;
        r = r * 10 + (v.bstrVal[i] - L'0');
      }
      return r;
    }
    default: return std::nullopt;
  }
}

std::u16string VariantToText(const VARIANT& v) {
  if (v.vt == VT_BSTR && v.bstrVal) return platform::FromW(v.bstrVal, SysStringLen(v.bstrVal));
  if (const std::optional<int> n = VariantToInt(v)) {
    const std::string s = std::to_string(*n);
    return std::u16string(s.begin(), s.end());
  }
  return {};
}

bool GetProp(IWbemClassObject* obj, const wchar_t* name, Variant& out) {
  return SUCCEEDED(obj->Get(name, 0, out.Put(), nullptr, nullptr));
}

std::u16string DoubleBackslashes(const std::u16string& s) {
  std::u16string r;
  r.reserve(s.size() + 8);
  for (char16_t c : s) {
    r += c;
    if (c == u'\\') r += u'\\';
  }
  return r;
}

class WmiSession {
 public:
  // Connects to a namespace of the local machine; Ok() tells whether it worked.
  WmiSession(IWbemLocator* locator, const std::u16string& ns) {
    UniqueBstr nsB = MakeBstr(ns);
    if (!nsB) return;
    if (FAILED(locator->ConnectServer(nsB.Get(), nullptr, nullptr, nullptr, WBEM_FLAG_CONNECT_USE_MAX_WAIT, nullptr,
                                      nullptr, FServices.Put())))
      return;
    if (!FServices) return;
    // Without impersonation many providers refuse the call; a failure here is not fatal (an
    // in-process provider has no proxy to configure).
    CoSetProxyBlanket(FServices.Get(), RPC_C_AUTHN_WINNT, RPC_C_AUTHZ_NONE, nullptr, RPC_C_AUTHN_LEVEL_CALL,
                      RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE);
  }
  bool Ok() const { return FServices.Valid(); }

  ComPtr<IEnumWbemClassObject> Query(const std::u16string& wql) {
    ComPtr<IEnumWbemClassObject> result;
    UniqueBstr lang = MakeBstr(u"WQL");
    UniqueBstr q = MakeBstr(wql);
    if (!lang || !q) return result;
    if (FAILED(FServices.Get()->ExecQuery(lang.Get(), q.Get(), WBEM_FLAG_FORWARD_ONLY | WBEM_FLAG_RETURN_IMMEDIATELY,
                                         nullptr, result.Put())))
      result.Reset();
    return result;
  }

 private:
  ComPtr<IWbemServices> FServices;
};

// The next object, or an empty pointer at the end, on a timeout or an error (`failed` tells).
ComPtr<IWbemClassObject> NextObject(IEnumWbemClassObject* e, bool& failed) {
  ComPtr<IWbemClassObject> obj;
  ULONG returned = 0;
  const HRESULT hr = e->Next(kNextTimeoutMs, 1, obj.Put(), &returned);
  if (hr == WBEM_S_NO_ERROR && returned == 1 && obj) return obj;
  obj.Reset();
  failed = !(hr == WBEM_S_FALSE || (hr == WBEM_S_NO_ERROR && returned == 0));
  return obj;
}

// Disk index -> letters through the two association classes. False on the first failure.
bool QueryDiskLetters(WmiSession& cim, const TDriveQueries& queries, TDriveTopology& out) {
  ComPtr<IEnumWbemClassObject> disks = cim.Query(queries.DiskDriveQuery);
  if (!disks) return false;
  int enumerated = 0;
  bool failed = false;
  while (enumerated < kMaxEnumerated) {
    ComPtr<IWbemClassObject> disk = NextObject(disks.Get(), failed);
    if (!disk) break;
    ++enumerated;
    KeepResponsive("DriveInfoUnit:disks");
    Variant diskId, diskIndex;
    if (!GetProp(disk.Get(), L"DeviceID", diskId) || !GetProp(disk.Get(), L"Index", diskIndex)) return false;
    const std::optional<int> index = VariantToInt(diskIndex.Get());
    const std::u16string diskDevice = VariantToText(diskId.Get());
    if (!index || diskDevice.empty()) continue;

    ComPtr<IEnumWbemClassObject> parts = cim.Query(u"ASSOCIATORS OF {Win32_DiskDrive.DeviceID=\"" +
                                                   DoubleBackslashes(diskDevice) +
                                                   u"\"} WHERE AssocClass = Win32_DiskDriveToDiskPartition");
    if (!parts) return false;
    while (enumerated < kMaxEnumerated) {
      ComPtr<IWbemClassObject> part = NextObject(parts.Get(), failed);
      if (!part) break;
      ++enumerated;
      Variant partId;
      if (!GetProp(part.Get(), L"DeviceID", partId)) return false;
      const std::u16string partDevice = VariantToText(partId.Get());
      if (partDevice.empty()) continue;

      ComPtr<IEnumWbemClassObject> logicals = cim.Query(u"ASSOCIATORS OF {Win32_DiskPartition.DeviceID=\"" +
                                                        DoubleBackslashes(partDevice) +
                                                        u"\"} WHERE AssocClass = Win32_LogicalDiskToPartition");
      if (!logicals) return false;
      while (enumerated < kMaxEnumerated) {
        ComPtr<IWbemClassObject> logical = NextObject(logicals.Get(), failed);
        if (!logical) break;
        ++enumerated;
        Variant logicalId;
        if (!GetProp(logical.Get(), L"DeviceID", logicalId)) return false;
        std::u16string letter = VariantToText(logicalId.Get());  // "C:"
        if (letter.size() == 2) letter.resize(1);
        if (letter.size() == 1) out.Letters.push_back(TDiskLetter{*index, letter[0]});
      }
      if (failed) return false;
    }
    if (failed) return false;
  }
  return !failed;
}

bool QueryPhysicalDisks(WmiSession& storage, const TDriveQueries& queries, TDriveTopology& out) {
  ComPtr<IEnumWbemClassObject> disks = storage.Query(queries.PhysicalDiskQuery);
  if (!disks) return false;
  bool failed = false;
  for (int n = 0; n < kMaxEnumerated; ++n) {
    ComPtr<IWbemClassObject> disk = NextObject(disks.Get(), failed);
    if (!disk) break;
    KeepResponsive("DriveInfoUnit:physical");
    Variant id, bus, media;
    if (!GetProp(disk.Get(), L"DeviceID", id) || !GetProp(disk.Get(), L"BusType", bus) ||
        !GetProp(disk.Get(), L"MediaType", media))
      return false;
    out.PhysicalDisks.push_back(
        TPhysicalDiskRow{VariantToText(id.Get()), VariantToInt(media.Get()), VariantToInt(bus.Get())});
  }
  return !failed;
}

}  // namespace

bool QueryDriveTopology(const TDriveQueries& queries, TDriveTopology& out) {
  try {
    // Apartment-threaded like the window thread that calls this at start-up; when the thread is
    // already initialised either way the scope just borrows that (and does not uninitialise).
    platform::ComScope com(COINIT_APARTMENTTHREADED);
    if (!com.Ok()) return false;
    ComPtr<IWbemLocator> locator;
    if (FAILED(CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER, IID_IWbemLocator,
                                reinterpret_cast<void**>(locator.Put()))) ||
        !locator)
      return false;
    {
      WmiSession cim(locator.Get(), queries.CimNamespace);
      if (!cim.Ok() || !QueryDiskLetters(cim, queries, out)) return false;
    }
    WmiSession storage(locator.Get(), queries.StorageNamespace);
    if (!storage.Ok()) return false;
    return QueryPhysicalDisks(storage, queries, out);
  } catch (...) {
    return false;
  }
}

}  // namespace lw
