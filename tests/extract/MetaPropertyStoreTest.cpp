// The Windows path: the shell's property store first, our readers where it lists nothing, and
// the store's variant values as text.
#include <gtest/gtest.h>

#include <propidl.h>
#include <propsys.h>
#include <shobjidl.h>
#include <windows.h>

#include <cstring>

#include "extract/FileMetaData.h"
#include "extract/MetaCommon.h"
#include "platform/Handle.h"
#include "platform/WinText.h"
#include "support/TestSupport.h"
#include "support/U16.h"

namespace lw {
namespace {

// Copies into CoTaskMemAlloc memory because PropVariantClear releases string members with
// CoTaskMemFree. The byte count includes the terminator.
wchar_t* CoString(const wchar_t* s) {
  const size_t bytes = (wcslen(s) + 1) * sizeof(wchar_t);
  auto* p = static_cast<wchar_t*>(CoTaskMemAlloc(bytes));
  std::memcpy(p, s, bytes);
  return p;
}

// Clears the variant after converting it, so each case in VariantsAsText can reuse pv without
// leaking what the previous case allocated.
std::string Text(PROPVARIANT& pv) {
  const std::string out = test::N(MetaValueToText(meta::MetaValueFromPropVariant(pv)));
  PropVariantClear(&pv);
  return out;
}

TEST(MetaPropertyStore, VariantsAsText) {
  PROPVARIANT pv;
  PropVariantInit(&pv);
  EXPECT_EQ(Text(pv), "");
  pv.vt = VT_UI2;
  pv.uiVal = 6;
  EXPECT_EQ(Text(pv), "6");
  pv.vt = VT_I4;
  pv.lVal = -5;
  EXPECT_EQ(Text(pv), "-5");
  pv.vt = VT_BOOL;
  pv.boolVal = VARIANT_TRUE;
  EXPECT_EQ(Text(pv), "True");
  pv.vt = VT_UI8;
  pv.uhVal.QuadPart = ~0ull;
  // All 64 bits set comes out as -1: the unsigned value is shown as signed.
  EXPECT_EQ(Text(pv), "-1");
  pv.vt = VT_R8;
  pv.dblVal = 2.5;
  EXPECT_EQ(Text(pv), "2.5");  // the test prefix's user locale uses "."
  pv.vt = VT_LPWSTR;
  pv.pwszVal = CoString(L"Model X100");
  EXPECT_EQ(Text(pv), "Model X100");
  pv.vt = VT_BSTR;
  pv.bstrVal = SysAllocString(L"b\u00E4r");
  EXPECT_EQ(Text(pv), "bär");
  pv.vt = VT_VECTOR | VT_LPWSTR;
  pv.calpwstr.cElems = 2;
  pv.calpwstr.pElems = static_cast<LPWSTR*>(CoTaskMemAlloc(2 * sizeof(LPWSTR)));
  pv.calpwstr.pElems[0] = CoString(L"Ann");
  pv.calpwstr.pElems[1] = CoString(L"Bob");
  EXPECT_EQ(Text(pv), "[\"Ann\",\"Bob\"]");
  pv.vt = VT_FILETIME;
  pv.filetime = {0xFFFFFFFF, 0xFFFFFFFF};
  // A FILETIME of all ones is expected as 1899-12-30, the zero of the OLE date scale, rather than
  // as a far-future date.
  EXPECT_EQ(Text(pv), "1899-12-30 00:00:00");
  pv.vt = VT_CLSID;
  pv.puuid = static_cast<CLSID*>(CoTaskMemAlloc(sizeof(CLSID)));
  *pv.puuid = CLSID{};
  // 72 is the numeric value of VT_CLSID, so an unsupported type is reported by its variant type
  // number.
  EXPECT_EQ(Text(pv), "UNSUPPORTED_TYPE(72)");
}

// For three fixtures, asks the shell's property store directly for its count and compares
// GetFileMetaData against that count. COM must be initialised before any store call.
// BuildMetaDataNames runs first because a lookup by path gives nothing until the names are built.
TEST(MetaPropertyStore, StoreFirstThenOwnReaders) {
  platform::ComScope com;
  ASSERT_TRUE(com.Ok());
  BuildMetaDataNames();
  for (const char* fixture :
       {"tests/fixtures/meta/id3v23.mp3", "tests/fixtures/meta/exif.jpg", "tests/fixtures/doc/summary-info.doc"}) {
    const std::u16string path = test::SourcePath(fixture).u16string();
    platform::ComPtr<IPropertyStore> store;
    // Stays 0 when the store cannot be opened or lists nothing, which sends the fixture down the
    // own-reader branch.
    DWORD count = 0;
    if (SUCCEEDED(SHGetPropertyStoreFromParsingName(platform::W(path), nullptr, GPS_DEFAULT, IID_IPropertyStore,
                                                    reinterpret_cast<void**>(store.Put()))) &&
        store)
      store.Get()->GetCount(&count);
    const TMetaDataEntries entries = GetFileMetaData(path);
    // With a working store only the number of entries is compared. Otherwise the path result must
    // match the in-memory readers entry by entry.
    if (count > 0) {
      // A real shell: its properties, one entry each.
      EXPECT_EQ(entries.size(), count) << fixture;
    } else {
      // Wine: the store has nothing, our readers answer.
      const auto bytes = test::ReadFileBytes(test::SourcePath(fixture));
      TMemoryByteSource src(bytes);
      // With an empty extension, the readers must recognise all three formats from their content.
      const TMetaDataEntries own = GetMetaDataFromSource(src, u"");
      ASSERT_FALSE(own.empty()) << fixture;
      ASSERT_EQ(entries.size(), own.size()) << fixture;
      for (size_t i = 0; i < own.size(); ++i) {
        EXPECT_EQ(entries[i].Name, own[i].Name);
        EXPECT_EQ(entries[i].Value, own[i].Value);
      }
    }
  }
}

}  // namespace
}  // namespace lw
