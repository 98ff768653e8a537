// Values as text and property keys as display names, the way the property store's values are
// shown and matched.
#include <gtest/gtest.h>

#include "extract/FileMetaData.h"
#include "support/U16.h"

namespace lw {
namespace {

using test::U;

// Integer, boolean and file-time cases all travel in the same Int field; only Type tells
// MetaValueToText how to read it.
TMetaValue Num(uint16_t type, uint64_t v) {
  TMetaValue m;
  m.Type = type;
  m.Int = v;
  return m;
}
TMetaValue Real(double d) {
  TMetaValue m;
  m.Type = TMetaValue::vtR8;
  m.Real = d;
  return m;
}
TMetaValue Str(uint16_t type, std::u16string s) {
  TMetaValue m;
  m.Type = type;
  m.Text = std::move(s);
  return m;
}
// Builds the string-vector case, whose text is a bracketed, comma-joined list of quoted items.
TMetaValue Vec(std::vector<std::u16string> v) {
  TMetaValue m;
  m.Type = TMetaValue::vtVectorLpwstr;
  m.Texts = std::move(v);
  return m;
}

// Each case pairs a value with its expected narrow text. A negative number such as -42 is stored
// into the 64-bit unsigned field as its wrapped bit pattern and must still read back as -42. Reals
// switch to an upper-case E exponent for very large or small magnitudes and show 1/3 with 15
// significant digits. Vector items are quoted without escaping inner quotes. Any type without a
// case prints its type number, e.g. 72 gives UNSUPPORTED_TYPE(72).
TEST(MetaValue, TextByType) {
  const struct {
    TMetaValue Value;
    const char* Want;
  } cases[] = {
      {TMetaValue{}, ""},
      {Num(TMetaValue::vtI4, static_cast<uint64_t>(-42)), "-42"},
      {Num(TMetaValue::vtI4, 2147483647), "2147483647"},
      {Real(0.1), "0.1"},
      {Real(1234.5), "1234.5"},
      {Real(-3), "-3"},
      {Real(1e20), "1E20"},
      {Real(1.5e-5), "1.5E-5"},
      {Real(1.0 / 3.0), "0.333333333333333"},
      {Str(TMetaValue::vtBstr, u"bstr text"), "bstr text"},
      {Str(TMetaValue::vtLpwstr, u"Grüße"), "Grüße"},
      {Num(TMetaValue::vtBool, 1), "True"},
      {Num(TMetaValue::vtBool, 0), "False"},
      {Num(TMetaValue::vtUI1, 255), "255"},
      {Num(TMetaValue::vtUI2, 6), "6"},
      {Num(TMetaValue::vtUI4, 4294967295u), "4294967295"},
      // Unsigned 64-bit values are shown as signed ones.
      {Num(TMetaValue::vtUI8, 18446744073709551615ull), "-1"},
      {Num(TMetaValue::vtUI8, 9000000000ull), "9000000000"},
      // A file time the platform cannot convert shows as the zero date.
      {Num(TMetaValue::vtFileTime, 0xFFFFFFFFFFFFFFFFull), "1899-12-30 00:00:00"},
      {Vec({u"a", u"b"}), "[\"a\",\"b\"]"},
      {Vec({u"say \"hi\""}), "[\"say \"hi\"\"]"},
      {Vec({}), "[]"},
      {Num(TMetaValue::vtI2, 7), "UNSUPPORTED_TYPE(2)"},
      {Num(72, 0), "UNSUPPORTED_TYPE(72)"},
      {Num(TMetaValue::vtLpstr, 0), "UNSUPPORTED_TYPE(30)"},
  };
  // The expected text is streamed into the failure message so a failing row can be told apart from
  // the others.
  for (const auto& c : cases) EXPECT_EQ(test::N(MetaValueToText(c.Value)), c.Want) << c.Want;
}

// The result is only checked where it cannot depend on the local zone.
TEST(MetaValue, FileTimeAsLocalTime) {
  // 2020-06-15 12:00:00 UTC: in any time zone within eleven hours of UTC still that day.
  const uint64_t ft = (1592222400ull + 11644473600ull) * 10000000ull;
  const std::string text = test::N(MetaValueToText(Num(TMetaValue::vtFileTime, ft)));
  // 19 characters is the full "YYYY-MM-DD HH:MM:SS" shape.
  ASSERT_EQ(text.size(), 19u) << text;
  EXPECT_EQ(text.substr(0, 11), "2020-06-15 ");
  // Positions 11 and 12 hold the hour, which varies with the zone, so the check skips them and
  // takes the six characters from position 13.
  EXPECT_EQ(text.substr(13, 6), ":00:00");
}

// Assembles a property key from the four GUID parts plus the property id, so the tests can write
// keys inline.
TPropertyKey Key(uint32_t d1, uint16_t d2, uint16_t d3, std::array<uint8_t, 8> d4, uint32_t pid) {
  TPropertyKey k;
  k.Data1 = d1;
  k.Data2 = d2;
  k.Data3 = d3;
  k.Data4 = d4;
  k.Pid = pid;
  return k;
}

// Known keys map to fixed names, and the same GUID with a different Pid can give a different name
// or none.
TEST(MetaValue, DisplayNames) {
  const std::array<uint8_t, 8> summary = {0xAB, 0x91, 0x08, 0x00, 0x2B, 0x27, 0xB3, 0xD9};
  const std::array<uint8_t, 8> music = {0x9F, 0x0E, 0x00, 0x60, 0x97, 0xC6, 0x86, 0xF6};
  const std::array<uint8_t, 8> photo = {0xA0, 0x6B, 0x58, 0xE2, 0x77, 0x6D, 0xCC, 0x28};
  const std::array<uint8_t, 8> camera = {0x96, 0xD9, 0x6C, 0xBF, 0xC9, 0x67, 0x1A, 0x99};
  EXPECT_EQ(MetaDataName(Key(0xF29F85E0, 0x4FF9, 0x1068, summary, 2)), u"Title");
  EXPECT_EQ(MetaDataName(Key(0xF29F85E0, 0x4FF9, 0x1068, summary, 6)), u"Comment");
  EXPECT_EQ(MetaDataName(Key(0x56A3372E, 0xCE9C, 0x11D2, music, 2)), u"Artist");
  EXPECT_EQ(MetaDataName(Key(0x56A3372E, 0xCE9C, 0x11D2, music, 5)), u"Year");
  EXPECT_EQ(MetaDataName(Key(0xA9EA193C, 0xC511, 0x498A, photo, 100)), u"Photo Orientation");
  EXPECT_EQ(MetaDataName(Key(0x14B81DA1, 0x0135, 0x4D31, camera, 272)), u"Camera Model");
  // Keys outside the table are named by the key itself.
  EXPECT_EQ(MetaDataName(Key(0xF29F85E0, 0x4FF9, 0x1068, summary, 8)), u"{F29F85E0-4FF9-1068-AB91-08002B27B3D9}/8");
  // The fallback writes Data1 as eight upper-case hex digits, Data2 and Data3 as four each, and
  // Data4 as two bytes, a dash, then six bytes; so {0,1,2,3,4,5,6,0xEF} becomes 0001-0203040506EF.
  // The Pid follows a slash in decimal, here the largest 32-bit value.
  EXPECT_EQ(MetaDataName(Key(0x0000000A, 0x00B0, 0x0C00, {0, 1, 2, 3, 4, 5, 6, 0xEF}, 4294967295u)),
            u"{0000000A-00B0-0C00-0001-0203040506EF}/4294967295");
}

// Extensions are passed without a dot and matched case-sensitively, so "MP3" and ".mp3" are
// refused just like types outside the set ("docx", "m4a") and the empty string.
TEST(MetaValue, Extensions) {
  for (const char16_t* e :
       {u"mp3", u"wav", u"flac", u"mp4", u"avi", u"mkv", u"wmv", u"webp", u"webm", u"doc", u"jpg", u"jpeg"})
    EXPECT_TRUE(IsMetaDataExtension(e)) << test::N(e);
  for (const char16_t* e : {u"MP3", u"txt", u"docx", u"", u"m4a", u".mp3"})
    EXPECT_FALSE(IsMetaDataExtension(e)) << test::N(e);
}

}  // namespace
}  // namespace lw
