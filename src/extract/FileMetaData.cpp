/*
 * Turns property keys into display names and property values into text, and reads metadata from
 * raw bytes with its own format readers. A table of names, with their keys written as GUID text,
 * is parsed once into binary keys on first use. MetaDataName searches that table and falls back to
 * a brace form for keys it lacks. GetMetaDataFromSource reads the first 16 bytes, runs the reader
 * whose signature matches, and maps each collected item through KeyOf, MetaDataName and
 * MetaValueToText into a name/value pair. BuildMetaDataNames forces the table and sets the flag
 * that GetFileMetaData checks before reading.
 */
#include "extract/FileMetaData.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "extract/MetaCommon.h"
#include "platform/Files.h"
#include "platform/Utf.h"

namespace lw {

namespace {

// Fmtid is GUID text in the hyphenated 8-4-4-4-12 form that ParseKey reads by fixed offsets.
struct TNameRow {
  const char* Name;
  const char* Fmtid;
  uint32_t Pid;
};

// The platform's published keys of the well-known properties.
constexpr TNameRow kNameRows[] = {
    {"Title", "F29F85E0-4FF9-1068-AB91-08002B27B3D9", 2},
    {"Subject", "F29F85E0-4FF9-1068-AB91-08002B27B3D9", 3},
    {"File Description", "0CEF7D53-FA64-11D1-A203-0000F81FEDEE", 3},
    {"File Extension", "E4F10A3C-49E6-405D-8288-A23BD4EEAA6C", 100},
    {"File Name", "41CF5AE0-F75A-4806-BD87-59C7D9248EB9", 100},
    {"File Owner", "9B174B34-40FF-11D2-A27E-00C04FC30871", 4},
    {"Display Name", "7D683FC9-D155-45A8-BB1F-89D19BCB792F", 100},
    {"Primary Email Address", "FCC16823-BAED-4F24-9B32-A0982117F7FA", 100},
    {"User Name", "C4322503-78CA-49C6-9ACC-A68E2AFD7B6B", 100},
    {"Computer Name", "28636AA6-953D-11D2-B5D6-00C04FD918D0", 5},
    {"Parsing Name", "28636AA6-953D-11D2-B5D6-00C04FD918D0", 24},
    {"Application Name", "F29F85E0-4FF9-1068-AB91-08002B27B3D9", 18},
    {"Author", "F29F85E0-4FF9-1068-AB91-08002B27B3D9", 4},
    {"Category", "D5CDD502-2E9C-101B-9397-08002B2CF9AE", 2},
    {"Company", "D5CDD502-2E9C-101B-9397-08002B2CF9AE", 15},
    {"Keywords", "F29F85E0-4FF9-1068-AB91-08002B27B3D9", 5},
    {"Full Text Search", "1E3EE840-BC2B-476C-8237-2ACD1A839B22", 6},
    {"Content Type", "D5CDD502-2E9C-101B-9397-08002B2CF9AE", 26},
    {"Item Type", "28636AA6-953D-11D2-B5D6-00C04FD918D0", 11},
    {"Item Type Text", "B725F130-47EF-101A-A5F1-02608C9EEBAC", 4},
    {"Item URL", "49691C90-7E17-101A-A91C-08002B2ECDA9", 9},
    {"Authors", "D0A04F0A-462A-48A4-BB2F-3706E88DBD7D", 100},
    {"Item Date", "F7DB74B4-4287-4103-AFBA-F1B13DCD75CF", 100},
    {"Item Name", "B725F130-47EF-101A-A5F1-02608C9EEBAC", 10},
    {"Item Path Narrow", "28636AA6-953D-11D2-B5D6-00C04FD918D0", 8},
    {"Kind", "F04BEF95-C585-4197-A2B7-DF46FDC9EE6D", 100},
    {"Language", "D5CDD502-2E9C-101B-9397-08002B2CF9AE", 28},
    {"MIME Type", "0B63E350-9CCC-11D0-BCDB-00805FCCCE04", 5},
    {"Copyright", "64440492-4C8B-11D1-8B70-080036B11A03", 11},
    {"Camera Manufacturer", "14B81DA1-0135-4D31-96D9-6CBFC9671A99", 271},
    {"Camera Model", "14B81DA1-0135-4D31-96D9-6CBFC9671A99", 272},
    {"Camera Serial", "14B81DA1-0135-4D31-96D9-6CBFC9671A99", 273},
    {"Photo Orientation", "A9EA193C-C511-498A-A06B-58E2776DCC28", 100},
    {"People Names", "E8309B6E-084C-49B4-B1FC-90A80331B638", 100},
    {"Subtitle", "56A3372E-CE9C-11D2-9F0E-006097C686F6", 38},
    {"Year", "56A3372E-CE9C-11D2-9F0E-006097C686F6", 5},
    {"Content ID", "64440492-4C8B-11D1-8B70-080036B11A03", 26},
    {"Album Artist", "56A3372E-CE9C-11D2-9F0E-006097C686F6", 13},
    {"Album ID", "56A3372E-CE9C-11D2-9F0E-006097C686F6", 100},
    {"Album Title", "56A3372E-CE9C-11D2-9F0E-006097C686F6", 4},
    {"Artist", "56A3372E-CE9C-11D2-9F0E-006097C686F6", 2},
    {"Composer", "64440492-4C8B-11D1-8B70-080036B11A03", 19},
    {"Genre", "56A3372E-CE9C-11D2-9F0E-006097C686F6", 11},
    {"Lyrics", "56A3372E-CE9C-11D2-9F0E-006097C686F6", 12},
    {"Comment", "F29F85E0-4FF9-1068-AB91-08002B27B3D9", 6},
    {"Publisher", "64440492-4C8B-11D1-8B70-080036B11A03", 30},
};

// A character that is not a hex digit counts as 0.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

// Reads `n` digits most significant first, shifting 4 bits per digit: "0CEF" with n 4 gives
// 0x0CEF, which is 3311.
uint64_t Hex(const char* s, int n) {
  uint64_t v = 0;
  for (int i = 0; i < n; ++i) v = (v << 4) | static_cast<uint64_t>(HexDigit(s[i]));
  return v;
}

// Fixed offsets skip the hyphens at 8, 13, 18 and 23: Data1 from 0 to 7, Data2 from 9, Data3 from
// 14, the first two Data4 bytes from 19 and 21.
TPropertyKey ParseKey(const char* guid, uint32_t pid) {
  // "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX"
  TPropertyKey k;
  k.Data1 = static_cast<uint32_t>(Hex(guid, 8));
  k.Data2 = static_cast<uint16_t>(Hex(guid + 9, 4));
  k.Data3 = static_cast<uint16_t>(Hex(guid + 14, 4));
  k.Data4[0] = static_cast<uint8_t>(Hex(guid + 19, 2));
  k.Data4[1] = static_cast<uint8_t>(Hex(guid + 21, 2));
  // The last six bytes come in pairs from offset 24, so i 5 reads offsets 34 and 35, the end of
  // the 36-character text.
  for (int i = 0; i < 6; ++i) k.Data4[2 + i] = static_cast<uint8_t>(Hex(guid + 24 + 2 * i, 2));
  k.Pid = pid;
  return k;
}

// Rows keep kNameRows order, and each key is parsed once when the table is built.
struct TNameTable {
  std::vector<std::pair<TPropertyKey, std::u16string>> Rows;
  TNameTable() {
    for (const TNameRow& r : kNameRows) Rows.emplace_back(ParseKey(r.Fmtid, r.Pid), Utf8ToUtf16(r.Name));
  }
};

const TNameTable& Names() {
  // C++ runs the constructor of a function-local static once, even when several threads make the
  // first call at the same time.
  static const TNameTable table;  // built once, thread-safe
  return table;
}

// Set only by BuildMetaDataNames. GetFileMetaData returns no entries while it is false.
std::atomic<bool> gNamesBuilt{false};

// Widens each byte to one UTF-16 unit, so it is given only ASCII text: numbers, key forms and type
// labels.
std::u16string Ascii(std::string_view s) { return std::u16string(s.begin(), s.end()); }

// General format with 15 significant digits, as the platform's shortest float text: "0.1",
// "1234.5", "1E20", "1.5E-5".
std::u16string DoubleText(double v) {
  if (std::isnan(v)) return u"NAN";
  if (std::isinf(v)) return v > 0 ? u"INF" : u"-INF";
  char buf[64];
  // %.15G keeps 15 significant digits and drops trailing zeros: 0.1 gives "0.1", and 1e20 gives
  // "1E+20".
  std::snprintf(buf, sizeof buf, "%.15G", v);
  std::string s = buf;
  const size_t e = s.find('E');
  // Drops the exponent's '+' and its leading zeros but keeps one digit: "1E+20" becomes "1E20",
  // and "1.5E-05" becomes "1.5E-5".
  if (e != std::string::npos) {
    std::string mant = s.substr(0, e), exp = s.substr(e + 1);
    const bool neg = !exp.empty() && exp[0] == '-';
    if (!exp.empty() && (exp[0] == '+' || exp[0] == '-')) exp.erase(0, 1);
    while (exp.size() > 1 && exp[0] == '0') exp.erase(0, 1);
    s = mant + "E" + (neg ? "-" : "") + exp;
  }
  std::u16string out = Ascii(s);
  // The only '.' in this text is the decimal point, so every '.' becomes the user's separator.
  const char16_t sep = meta::UserDecimalSeparator();
  for (char16_t& c : out)
    if (c == u'.') c = sep;
  return out;
}

}  // namespace

// Forcing the table before the release store means a thread that sees the flag also sees the built
// rows.
void BuildMetaDataNames() {
  (void)Names();
  gNamesBuilt.store(true, std::memory_order_release);
}

bool meta::MetaDataNamesBuilt() { return gNamesBuilt.load(std::memory_order_acquire); }

// Linear search in table order. The first equal key gives the name.
std::u16string MetaDataName(const TPropertyKey& key) {
  for (const auto& [k, name] : Names().Rows)
    if (k == key) return name;
  char buf[80];
  // Data1 0x1234, Data2 0xAB, Data3 1, Data4 zero and Pid 7 give
  // "{00001234-00AB-0001-0000-000000000000}/7". The longest result is 49 characters, well inside
  // the buffer.
  std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}/%u", key.Data1, key.Data2,
                key.Data3, key.Data4[0], key.Data4[1], key.Data4[2], key.Data4[3], key.Data4[4], key.Data4[5],
                key.Data4[6], key.Data4[7], key.Pid);
  return Ascii(buf);
}

std::u16string MetaValueToText(const TMetaValue& v) {
  try {
    switch (v.Type) {
      case TMetaValue::vtEmpty:
        return {};
      case TMetaValue::vtI4:
        // Int holds the value in two's complement, so the 32-bit cast restores the sign:
        // 0xFFFFFFFFFFFFFFFF gives "-1".
        return Ascii(std::to_string(static_cast<int32_t>(v.Int)));
      case TMetaValue::vtR8:
        return DoubleText(v.Real);
      case TMetaValue::vtBstr:
      case TMetaValue::vtLpwstr:
        return v.Text;
      case TMetaValue::vtBool:
        // Any non-zero Int counts as true.
        return v.Int != 0 ? u"True" : u"False";
      case TMetaValue::vtUI1:
        return Ascii(std::to_string(static_cast<uint8_t>(v.Int)));
      case TMetaValue::vtUI2:
        return Ascii(std::to_string(static_cast<uint16_t>(v.Int)));
      case TMetaValue::vtUI4:
        return Ascii(std::to_string(static_cast<uint32_t>(v.Int)));
      case TMetaValue::vtUI8:
        // The unsigned value is printed as signed, so 2^64-1 gives "-1".
        return Ascii(std::to_string(static_cast<int64_t>(v.Int)));
      case TMetaValue::vtFileTime: {
        std::u16string text;
        if (meta::FileTimeToLocalText(v.Int, text)) return text;
        // Shown whenever FileTimeToLocalText reports failure.
        return u"1899-12-30 00:00:00";
      }
      case TMetaValue::vtVectorLpwstr: {
        // {"a","b"} gives ["a","b"], and an empty vector gives "[]".
        std::u16string out = u"[";
        for (size_t i = 0; i < v.Texts.size(); ++i) {
          if (i > 0) out += u',';
          out += u'"';
          out += v.Texts[i];
          out += u'"';
        }
        out += u']';
        return out;
      }
      default:
        // Types without a case, among them vtI2, vtI8 and vtLpstr, give text such as
        // "UNSUPPORTED_TYPE(2)".
        return Ascii("UNSUPPORTED_TYPE(" + std::to_string(v.Type) + ")");
    }
  } catch (...) {
    // Any exception while building the text, such as a failed allocation, gives empty text.
    return {};
  }
}

namespace meta {

TPropertyKey KeyOf(TMetaProp p) {
  // Indexed by the TMetaProp value, so the order of this list must follow the enumerators, and
  // each name must match a kNameRows name exactly.
  static const char* const kNames[] = {
      "Title",        "Subject",
      "Author",       "Keywords",
      "Comment",      "Application Name",
      "Category",     "Company",
      "Content Type", "Language",
      "Copyright",    "Composer",
      "Publisher",    "Camera Manufacturer",
      "Camera Model", "Photo Orientation",
      "Subtitle",     "Year",
      "Album Artist", "Album Title",
      "Artist",       "Genre",
      "Lyrics",
  };
  const char* want = kNames[static_cast<size_t>(p)];
  for (const TNameRow& r : kNameRows)
    if (std::strcmp(r.Name, want) == 0) return ParseKey(r.Fmtid, r.Pid);
  // A name missing from kNameRows gives a default-constructed key.
  return {};
}

TMetaDataEntries ReadOwnMetaData(const std::u16string& path) {
  const std::unique_ptr<IByteSource> src = platform::OpenFileSource(path);
  // A file that cannot be opened gives no entries.
  if (!src) return {};
  // The extension: after the last dot of the last path component, lower case.
  const size_t slash = path.find_last_of(u"\\/");
  const size_t dot = path.rfind(u'.');
  std::u16string ext;
  // An extension counts only when the last dot is in the last path part and is not its first
  // character. "song.MP3" gives "mp3", while "dir/.hidden" and "C:\a.b\file" give none.
  if (dot != std::u16string::npos && (slash == std::u16string::npos || dot > slash + 1)) ext = path.substr(dot + 1);
  for (char16_t& c : ext)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return GetMetaDataFromSource(*src, ext);
}

}  // namespace meta

TMetaDataEntries GetMetaDataFromSource(const IByteSource& source, std::u16string_view ext) {
  using namespace meta;
  try {
    TMetaCollector c;
    // Zero-filled because short files read fewer than 16 bytes. `starts` checks `got`, so unread
    // bytes are never compared.
    uint8_t head[16] = {};
    const size_t got = source.ReadAt(0, head);
    // True only when `at` plus the signature's length fits in what was read. Offset 4 is used for
    // MP4 box types, which follow a 4-byte size.
    auto starts = [&](const char* sig, size_t at = 0) {
      const size_t n = std::strlen(sig);
      return got >= at + n && std::memcmp(head + at, sig, n) == 0;
    };
    static const uint8_t kAsfHeader[16] = {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                                           0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
    static const uint8_t kCfb[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    // Checks run in this order, and only the first matching signature's reader runs.
    if (starts("ID3")) {
      ReadId3v2(source, c);
      // FLAC files sometimes carry an ID3v2 tag in front of their own header.
      const uint64_t tag = Id3v2Size(source);
      uint8_t sig[4] = {};
      if (tag > 0 && source.ReadExact(tag, sig) && std::memcmp(sig, "fLaC", 4) == 0)
        ReadFlac(source, c);
      else
        ReadId3v1(source, c);
    } else if (starts("fLaC")) {
      ReadFlac(source, c);
    } else if (starts("RIFF")) {
      ReadRiff(source, c);
    } else if (starts("ftyp", 4) || starts("moov", 4) || starts("mdat", 4) || starts("free", 4) || starts("wide", 4) ||
               starts("skip", 4)) {
      ReadMp4(source, c);
    } else if (starts("\x1A\x45\xDF\xA3")) {
      ReadMatroska(source, c);
    } else if (got >= 16 && std::memcmp(head, kAsfHeader, 16) == 0) {
      ReadAsf(source, c);
    } else if (starts("\xFF\xD8\xFF")) {
      ReadJpeg(source, c);
    } else if (got >= 8 && std::memcmp(head, kCfb, 8) == 0) {
      ReadOlePropertySets(source, c);
    } else if (ext == u"mp3") {
      ReadId3v1(source, c);  // MPEG audio has no header of its own to recognise
    }
    TMetaDataEntries out;
    out.reserve(c.Items().size());
    // MetaDataName builds the table on demand through Names(), so this path works without
    // BuildMetaDataNames.
    for (const auto& [prop, value] : c.Items()) out.push_back({MetaDataName(KeyOf(prop)), MetaValueToText(value)});
    return out;
  } catch (...) {
    return {};
  }
}

bool IsMetaDataExtension(std::u16string_view ext) {
  // The match is exact and case-sensitive against lower-case entries, so "MP3" gives false.
  static const char16_t* const kExts[] = {u"mp3", u"wav",  u"flac", u"mp4", u"avi", u"mkv",
                                          u"wmv", u"webp", u"webm", u"doc", u"jpg", u"jpeg"};
  for (const char16_t* e : kExts)
    if (ext == e) return true;
  return false;
}

}  // namespace lw
