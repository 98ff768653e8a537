// The shell's property store first; our own readers where it has nothing (Wine's store lists
// no properties at all).
#include <propidl.h>
#include <propkey.h>
#include <propsys.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <windows.h>

#include <cstdio>

#include "extract/FileMetaData.h"
#include "extract/MetaCommon.h"
#include "platform/Handle.h"
#include "platform/WinText.h"

namespace lw {

namespace {

// Owns one PROPVARIANT until PropVariantClear.
class TPropVariant {
 public:
  // PropVariantInit sets the empty type, so the destructor's clear is valid even when GetValue
  // stored nothing.
  TPropVariant() { PropVariantInit(&FValue); }
  ~TPropVariant() { PropVariantClear(&FValue); }
  // Copies are deleted because two owners would clear the same value twice.
  TPropVariant(const TPropVariant&) = delete;
  TPropVariant& operator=(const TPropVariant&) = delete;
  PROPVARIANT* Put() { return &FValue; }
  const PROPVARIANT& Get() const { return FValue; }

 private:
  PROPVARIANT FValue;
};

}  // namespace

// Copies the variant type number unchanged and fills only the field that type uses. Types without
// a case keep default fields and later print as "UNSUPPORTED_TYPE(n)", and VT_EMPTY prints as
// empty text.
TMetaValue meta::MetaValueFromPropVariant(const PROPVARIANT& pv) {
  TMetaValue v;
  v.Type = pv.vt;
  switch (pv.vt) {
    case VT_I4:
      // Sign-extends to 64 bits so that MetaValueToText's 32-bit cast restores the value: -5 is
      // stored as 0xFFFFFFFFFFFFFFFB.
      v.Int = static_cast<uint64_t>(static_cast<int64_t>(pv.lVal));
      break;
    case VT_R8:
      v.Real = pv.dblVal;
      break;
    case VT_BSTR:
      // The length comes from SysStringLen, so embedded null units are kept. A null BSTR leaves
      // the text empty.
      if (pv.bstrVal != nullptr) v.Text = platform::FromW(pv.bstrVal, SysStringLen(pv.bstrVal));
      break;
    case VT_LPWSTR:
      v.Text = platform::FromW(pv.pwszVal);
      break;
    case VT_BOOL:
      // A VARIANT_BOOL is true whenever it is not VARIANT_FALSE, and it is stored as 1.
      v.Int = pv.boolVal != VARIANT_FALSE ? 1 : 0;
      break;
    case VT_UI1:
      v.Int = pv.bVal;
      break;
    case VT_UI2:
      v.Int = pv.uiVal;
      break;
    case VT_UI4:
      v.Int = pv.ulVal;
      break;
    case VT_UI8:
      v.Int = pv.uhVal.QuadPart;
      break;
    case VT_FILETIME:
      // High part 1 and low part 0 give 4294967296, counted in 100-ns units.
      v.Int = (static_cast<uint64_t>(pv.filetime.dwHighDateTime) << 32) | pv.filetime.dwLowDateTime;
      break;
    case VT_VECTOR | VT_LPWSTR:
      for (ULONG i = 0; i < pv.calpwstr.cElems; ++i) v.Texts.push_back(platform::FromW(pv.calpwstr.pElems[i]));
      break;
    default:
      break;
  }
  return v;
}

namespace {

// A field-for-field copy, so the result compares equal to the table keys that ParseKey produced.
TPropertyKey ToKey(const PROPERTYKEY& k) {
  TPropertyKey out;
  out.Data1 = k.fmtid.Data1;
  out.Data2 = k.fmtid.Data2;
  out.Data3 = k.fmtid.Data3;
  for (int i = 0; i < 8; ++i) out.Data4[i] = k.fmtid.Data4[i];
  out.Pid = k.pid;
  return out;
}

// Gives no entries when the store cannot be opened or counted. A property whose key or value fails
// to read is skipped, and the rest are still listed.
TMetaDataEntries StoreEntries(const std::u16string& path) {
  platform::ComPtr<IPropertyStore> store;
  if (FAILED(SHGetPropertyStoreFromParsingName(platform::W(platform::SystemPath(path)), nullptr, GPS_DEFAULT,
                                               IID_IPropertyStore, reinterpret_cast<void**>(store.Put()))) ||
      !store)
    return {};
  DWORD count = 0;
  if (FAILED(store.Get()->GetCount(&count))) return {};
  TMetaDataEntries out;
  for (DWORD i = 0; i < count; ++i) {
    PROPERTYKEY key;
    if (FAILED(store.Get()->GetAt(i, &key))) continue;
    TPropVariant value;
    if (FAILED(store.Get()->GetValue(key, value.Put()))) continue;
    out.push_back({MetaDataName(ToKey(key)), MetaValueToText(meta::MetaValueFromPropVariant(value.Get()))});
  }
  return out;
}

}  // namespace

// The own readers run only when the store gave no entries at all. Any exception gives an empty
// list.
TMetaDataEntries GetFileMetaData(const std::u16string& path) {
  if (!meta::MetaDataNamesBuilt()) return {};
  try {
    TMetaDataEntries out = StoreEntries(path);
    if (!out.empty()) return out;
    return meta::ReadOwnMetaData(path);
  } catch (...) {
    return {};
  }
}

namespace meta {

bool FileTimeToLocalText(uint64_t fileTime, std::u16string& out) {
  // The 64-bit count is split into its low and high 32 bits, in FILETIME's field order.
  FILETIME ft{static_cast<DWORD>(fileTime), static_cast<DWORD>(fileTime >> 32)}, local;
  SYSTEMTIME st;
  // If either conversion fails, the result is false and MetaValueToText shows its fallback date.
  if (!FileTimeToLocalFileTime(&ft, &local) || !FileTimeToSystemTime(&local, &st)) return false;
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04u-%02u-%02u %02u:%02u:%02u", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute,
                st.wSecond);
  out.assign(buf, buf + std::char_traits<char>::length(buf));
  return true;
}

// Only the first unit of the user's separator is kept. '.' is returned when the query fails or
// gives an empty string.
char16_t UserDecimalSeparator() {
  wchar_t buf[8] = {};
  if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, buf, 8) > 0 && buf[0] != 0)
    return static_cast<char16_t>(buf[0]);
  return u'.';
}

}  // namespace meta
}  // namespace lw
