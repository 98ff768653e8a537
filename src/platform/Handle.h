// One RAII owner for every Win32 resource: kernel handles, registry keys, find handles, modules,
// GDI objects, CNG (BCrypt) handles, WinINet handles and COM pointers. The close policy says what
// "invalid" is and how to release.
// Move-only: a copied handle would be closed twice.
#pragma once

#include <windows.h>
// (windows.h first: the headers below need its types)
#include <bcrypt.h>
#include <objbase.h>
#include <wininet.h>

#include <utility>

namespace lw::platform {

template <typename T, typename Policy>
class UniqueHandle {
 public:
  UniqueHandle() noexcept : FValue(Policy::Invalid()) {}
  explicit UniqueHandle(T value) noexcept : FValue(value) {}
  ~UniqueHandle() { Reset(); }

  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  UniqueHandle(UniqueHandle&& other) noexcept : FValue(other.Release()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }

  T Get() const noexcept { return FValue; }
  bool Valid() const noexcept { return FValue != Policy::Invalid(); }
  explicit operator bool() const noexcept { return Valid(); }

  // Gives up ownership without closing.
  T Release() noexcept { return std::exchange(FValue, Policy::Invalid()); }
  // Closes the held value (if any) and takes `value`.
  void Reset(T value = Policy::Invalid()) noexcept {
    const T old = std::exchange(FValue, value);
    if (old != Policy::Invalid()) Policy::Close(old);
  }
  // For out-parameters: closes the held value and returns the address to fill.
  T* Put() noexcept {
    Reset();
    return &FValue;
  }

 private:
  T FValue;
};

struct KernelHandlePolicy {  // CreateFile and friends: INVALID_HANDLE_VALUE means none
  static HANDLE Invalid() noexcept { return INVALID_HANDLE_VALUE; }
  static void Close(HANDLE h) noexcept { CloseHandle(h); }
};
struct NullableHandlePolicy {  // CreateMutex, CreateEvent, threads: NULL means none
  static HANDLE Invalid() noexcept { return nullptr; }
  static void Close(HANDLE h) noexcept { CloseHandle(h); }
};
struct FindHandlePolicy {
  static HANDLE Invalid() noexcept { return INVALID_HANDLE_VALUE; }
  static void Close(HANDLE h) noexcept { FindClose(h); }
};
struct RegKeyPolicy {
  static HKEY Invalid() noexcept { return nullptr; }
  static void Close(HKEY k) noexcept { RegCloseKey(k); }
};
struct ModulePolicy {
  static HMODULE Invalid() noexcept { return nullptr; }
  static void Close(HMODULE m) noexcept { FreeLibrary(m); }
};
struct GdiObjectPolicy {
  static HGDIOBJ Invalid() noexcept { return nullptr; }
  static void Close(HGDIOBJ o) noexcept { DeleteObject(o); }
};
struct MemoryDcPolicy {  // CreateCompatibleDC; window DCs go back with ReleaseDC instead
  static HDC Invalid() noexcept { return nullptr; }
  static void Close(HDC dc) noexcept { DeleteDC(dc); }
};
struct BCryptAlgorithmPolicy {
  static BCRYPT_ALG_HANDLE Invalid() noexcept { return nullptr; }
  static void Close(BCRYPT_ALG_HANDLE h) noexcept { BCryptCloseAlgorithmProvider(h, 0); }
};
struct BCryptKeyPolicy {
  static BCRYPT_KEY_HANDLE Invalid() noexcept { return nullptr; }
  static void Close(BCRYPT_KEY_HANDLE h) noexcept { BCryptDestroyKey(h); }
};
struct BCryptHashPolicy {
  static BCRYPT_HASH_HANDLE Invalid() noexcept { return nullptr; }
  static void Close(BCRYPT_HASH_HANDLE h) noexcept { BCryptDestroyHash(h); }
};
struct InternetHandlePolicy {  // WinINet sessions, connections and requests (link wininet)
  static HINTERNET Invalid() noexcept { return nullptr; }
  static void Close(HINTERNET h) noexcept { InternetCloseHandle(h); }
};
template <typename I>
struct ComPolicy {
  static I* Invalid() noexcept { return nullptr; }
  static void Close(I* p) noexcept { p->Release(); }
};

using UniqueFileHandle = UniqueHandle<HANDLE, KernelHandlePolicy>;
using UniqueKernelHandle = UniqueHandle<HANDLE, NullableHandlePolicy>;
using UniqueFindHandle = UniqueHandle<HANDLE, FindHandlePolicy>;
using UniqueRegKey = UniqueHandle<HKEY, RegKeyPolicy>;
using UniqueModule = UniqueHandle<HMODULE, ModulePolicy>;
using UniqueGdiObject = UniqueHandle<HGDIOBJ, GdiObjectPolicy>;
using UniqueMemoryDc = UniqueHandle<HDC, MemoryDcPolicy>;
using UniqueInternetHandle = UniqueHandle<HINTERNET, InternetHandlePolicy>;
// The three CNG handle kinds are all void pointers; each alias keeps its own close policy.
using UniqueBCryptAlgorithm = UniqueHandle<BCRYPT_ALG_HANDLE, BCryptAlgorithmPolicy>;
using UniqueBCryptKey = UniqueHandle<BCRYPT_KEY_HANDLE, BCryptKeyPolicy>;
using UniqueBCryptHash = UniqueHandle<BCRYPT_HASH_HANDLE, BCryptHashPolicy>;
template <typename I>
using ComPtr = UniqueHandle<I*, ComPolicy<I>>;

// Pairs CoInitializeEx with CoUninitialize on the same thread, when the first succeeded.
class ComScope {
 public:
  explicit ComScope(DWORD model = COINIT_MULTITHREADED) noexcept : FHr(CoInitializeEx(nullptr, model)) {}
  ~ComScope() {
    if (SUCCEEDED(FHr)) CoUninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;
  bool Ok() const noexcept { return SUCCEEDED(FHr) || FHr == RPC_E_CHANGED_MODE; }

 private:
  HRESULT FHr;
};

}  // namespace lw::platform
