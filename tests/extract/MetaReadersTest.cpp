// Our metadata readers on tags built byte by byte: the variants the fixtures do not show
// (encodings, unsynchronisation, extended headers, odd sizes, multiple values) and damage.
#include <gtest/gtest.h>

#include <string>

#include "CfbTestWriter.h"
#include "extract/FileMetaData.h"
#include "support/U16.h"

namespace lw {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;
using namespace std::string_literals;

// Passes the bytes through GetMetaDataFromSource with the given extension and flattens the result
// into UTF-8 pairs. Each case therefore compares one ordered list.
Pairs Meta(const std::string& bytes, const char* ext = "") {
  const std::vector<uint8_t> b(bytes.begin(), bytes.end());
  TMemoryByteSource src(b);
  Pairs out;
  for (const TMetaDataEntry& e : GetMetaDataFromSource(src, test::U(ext)))
    out.emplace_back(test::N(e.Name), test::N(e.Value));
  return out;
}

// Writes the low n bytes of v, most significant first, so Be(0x0102, 3) gives 00 01 02. Bytes
// above n are dropped.
std::string Be(uint64_t v, int n) {
  std::string s;
  for (int i = n - 1; i >= 0; --i) s.push_back(static_cast<char>(v >> (8 * i)));
  return s;
}
// Least significant byte first: Le(0x0102, 3) gives 02 01 00.
std::string Le(uint64_t v, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
  return s;
}
// Splits v into four 7-bit groups with each byte's top bit clear, the way ID3v2 stores sizes. For
// example, 200 becomes 00 00 01 48, since 1×128 + 72 = 200. Bits above 28 are lost.
std::string SyncSafe(uint32_t v) {
  return {static_cast<char>((v >> 21) & 0x7F), static_cast<char>((v >> 14) & 0x7F), static_cast<char>((v >> 7) & 0x7F),
          static_cast<char>(v & 0x7F)};
}
// Each UTF-16 code unit as two little-endian bytes, with no byte-order mark and no terminator.
std::string Utf16Le(std::u16string_view s) {
  std::string out;
  for (char16_t c : s) out += Le(c, 2);
  return out;
}
std::string Utf16Be(std::u16string_view s) {
  std::string out;
  for (char16_t c : s) out += Be(c, 2);
  return out;
}

// ---- ID3 ----

std::string F22(const char* id, const std::string& body) { return id + Be(body.size(), 3) + body; }
// A version 2.3 frame: four-letter id, 32-bit big-endian body size, two flag bytes, then the body.
// F22 above uses a three-letter id, a 24-bit size and no flags.
std::string F23(const char* id, const std::string& body, uint16_t flags = 0) {
  return id + Be(body.size(), 4) + Be(flags, 2) + body;
}
// Version 2.4 stores the frame size sync-safe. The plain-size case below depends on this
// difference.
std::string F24(const char* id, const std::string& body, uint16_t flags = 0) {
  return id + SyncSafe(static_cast<uint32_t>(body.size())) + Be(flags, 2) + body;
}
// Header "ID3", major version, revision 0 and flags, then a sync-safe size that counts the body
// plus the padding. Zero padding and some trailing bytes follow, so the tag does not end where the
// input ends.
std::string Tag(int version, uint8_t flags, const std::string& body, size_t padding = 10) {
  return "ID3"s + static_cast<char>(version) + '\0' + static_cast<char>(flags) +
         SyncSafe(static_cast<uint32_t>(body.size() + padding)) + body + std::string(padding, '\0') +
         "\xFF\xFB\x90\x00 audio";
}
// Encoding byte 0. The Windows-1252 case shows such text decoded as Windows-1252, so 0x80 becomes
// €.
std::string Latin(const std::string& s) { return "\x00"s + s; }
// Encoding byte 3 marks UTF-8 text.
std::string Utf8(const std::string& s) { return "\x03"s + s; }

// One input with its expected entries in output order. Ext defaults to empty, so most cases must
// be recognised from their bytes.
struct Case {
  const char* Name;
  std::string Bytes;
  Pairs Want;
  const char* Ext = "";
};

// Names each failing case so that a mismatch in the long tables can be traced.
void Check(const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(Meta(c.Bytes, c.Ext), c.Want) << c.Name;
}

TEST(MetaId3, Variants) {
  // The title's 201-byte body gives a plain size byte of C9, which has its top bit set and so is
  // not a valid sync-safe value. The plain-size case checks that this frame is still read whole
  // and that the next frame is found.
  const std::string longTitle(200, 'x');
  // Comment cases: a COMM described as iTunNORM is skipped, one with an empty description wins
  // over a described one, and a described one is used only when nothing else is left. Genres
  // resolve numbers with or without parentheses, take the refinement after a number, and turn RX
  // into Remix. In the unsynchronised cases, FF is stored as FF 00. Frame flags 0x0003 set the 2.4
  // unsynchronisation and data-length bits, and the indicator gives the original length 4.
  Check({
      {"comments: the one without description wins, player data is skipped",
       Tag(3, 0,
           F23("TIT2", Latin("T")) +
               F23("COMM",
                   "\x00"
                   "engiTunNORM\x00 0000 1111"s) +
               F23("USLT",
                   "\x00"
                   "eng\x00la la"s) +
               F23("COMM",
                   "\x00"
                   "eng\x00real one"s) +
               F23("COMM",
                   "\x00"
                   "engnote\x00"
                   "described"s)),
       {{"Title", "T"}, {"Lyrics", "la la"}, {"Comment", "real one"}}},
      {"a described comment when there is no other",
       Tag(3, 0,
           F23("COMM",
               "\x00"
               "engiTunNORM\x00 00"s) +
               F23("COMM",
                   "\x00"
                   "engnote\x00"
                   "described"s)),
       {{"Comment", "described"}}},
      {"genres by number, in parentheses, refined, special",
       Tag(3, 0,
           F23("TCON", Latin("(17)")) + F23("TCON", Latin("(4)Eurodisco")) + F23("TCON", Latin("31")) +
               F23("TCON", Latin("(RX)")) + F23("TCON", Latin("Synth"))),
       {{"Genre", "[\"Rock\",\"Eurodisco\",\"Trance\",\"Remix\",\"Synth\"]"}}},
      {"several values in one version 2.4 frame",
       Tag(4, 0, F24("TPE1", Utf8("Ann\0Bob\0"s)) + F24("TCON", Utf8("Rock\0Jazz"s))),
       {{"Artist", "[\"Ann\",\"Bob\"]"}, {"Genre", "[\"Rock\",\"Jazz\"]"}}},
      {"UTF-16 with either byte order mark, and big-endian without",
       Tag(4, 0,
           F24("TIT2", "\x01\xFE\xFF"s + Utf16Be(u"Große") + "\0\0"s) +
               F24("TPE1", "\x01\xFF\xFE"s + Utf16Le(u"Ана") + "\0\0"s + "\xFE\xFF"s + Utf16Be(u"Ben")) +
               F24("TALB", "\x02"s + Utf16Be(u"Альбом"))),
       {{"Title", "Große"}, {"Artist", "[\"Ана\",\"Ben\"]"}, {"Album Title", "Альбом"}}},
      {"Windows-1252 text", Tag(3, 0, F23("TIT2", Latin("Caf\xE9 \x80"))), {{"Title", "Café €"}}},
      {"years", Tag(4, 0, F24("TDRC", Latin("2004-05-06T10:00"))), {{"Year", "2004"}}},
      {"version 2.3 year",
       Tag(3, 0, F23("TYER", Latin("1987")) + F23("TXXX", Latin("comment\0no"s))),
       {{"Year", "1987"}}},
      {"whole tag unsynchronised (2.3)",
       // "a\xFF" + "b" stored with the FF 00 escape; the frame size counts the original bytes.
       Tag(3, 0x80,
           "TIT2"s + Be(4, 4) + "\0\0"s +
               "\x00"
               "a\xFF\x00"
               "b"s),
       {{"Title", "aÿb"}}},
      {"frame unsynchronised with data length indicator (2.4)",
       Tag(4, 0,
           F24("TIT2",
               SyncSafe(4) + "\x00"
                             "a\xFF\x00"
                             "b"s,
               0x0003)),
       {{"Title", "aÿb"}}},
      {"extended header 2.4", Tag(4, 0x40, SyncSafe(6) + "\x01\x00"s + F24("TIT2", Latin("ext"))), {{"Title", "ext"}}},
      {"extended header 2.3",
       Tag(3, 0x40, Be(6, 4) + std::string(6, '\0') + F23("TIT2", Latin("ext3"))),
       {{"Title", "ext3"}}},
      {"plain frame size in a version 2.4 tag",
       Tag(4, 0, "TIT2"s + Be(longTitle.size() + 1, 4) + "\0\0"s + Latin(longTitle) + F24("TPE1", Latin("after"))),
       {{"Title", longTitle}, {"Artist", "[\"after\"]"}}},
      {"compressed and encrypted frames are skipped",
       Tag(3, 0, F23("TIT2", Latin("zzz"), 0x0080) + F23("TALB", Latin("enc"), 0x0040) + F23("TPE1", Latin("plain"))),
       {{"Artist", "[\"plain\"]"}}},
      {"grouped frame (2.3)", Tag(3, 0, F23("TIT2", "\x07"s + Latin("grouped"), 0x0020)), {{"Title", "grouped"}}},
      {"version 2.2 frames",
       Tag(2, 0, F22("TT2", Latin("two")) + F22("TP1", Latin("p")) + F22("ULT", "\0eng\0words"s)),
       {{"Title", "two"}, {"Artist", "[\"p\"]"}, {"Lyrics", "words"}}},
      {"frame running past the tag ends the walk",
       Tag(3, 0, F23("TIT2", Latin("kept")) + "TALB"s + Be(0x7FFFFFF0, 4) + "\0\0\0lost"s),
       {{"Title", "kept"}}},
      {"tag size far beyond the file",
       "ID3\x03\x00\x00\x7F\x7F\x7F\x7F"s + F23("TIT2", Latin("short file")),
       {{"Title", "short file"}}},
      {"bad frame id ends the walk", Tag(3, 0, F23("TIT2", Latin("a")) + F23("ti!2", Latin("b"))), {{"Title", "a"}}},
      {"unknown version", Tag(5, 0, F23("TIT2", Latin("a"))), {}},
      {"empty frames and values", Tag(3, 0, F23("TIT2", "") + F23("TPE1", Latin("  ")) + F23("TALB", "\x09x"s)), {}},
  });
}

// Lays out the fixed 128-byte version 1.1 tag: "TAG", 30-byte title, artist and album fields, a
// 4-byte year, a 28-byte comment, a zero byte, then the track and genre bytes. That is 3 + 90 + 4
// + 28 + 1 + 1 + 1 = 128.
std::string Id3v1(const std::string& title, const std::string& comment, uint8_t track, uint8_t genre) {
  // Pads with zeros and then cuts to n, so a longer string is truncated instead of shifting the
  // later fields.
  auto field = [](const std::string& s, size_t n) { return (s + std::string(n, '\0')).substr(0, n); };
  return "TAG" + field(title, 30) + field("Art", 30) + field("", 30) + "2001" + field(comment, 28) + '\0' +
         static_cast<char>(track) + static_cast<char>(genre);
}

TEST(MetaId3, VersionOneAndMerging) {
  // Audio bytes come first, so the version 1 tag sits in the last 128 bytes of a longer file,
  // where version 1 tags are kept.
  const std::string audio = "\xFF\xFB\x90\x00"s + std::string(300, 'a');
  // Version 1.0 has no track byte, so the comment fills all 30 bytes; the blank year and genre 255
  // give nothing. When merging, the version 2 title wins, and version 1 supplies the artist, the
  // year and genre 13 as Pop. Its empty comment adds nothing.
  Check({
      {"version 1.0: a 30-character comment, no genre",
       audio + "TAG" + std::string("T1") + std::string(28, '\0') + std::string(30, '\0') + std::string(30, '\0') +
           "    " + std::string(30, 'c') + "\xFF"s,
       {{"Title", "T1"}, {"Comment", std::string(30, 'c')}},
       "mp3"},
      {"version 1.1 with genre",
       audio + Id3v1("Song", "note", 3, 0),
       {{"Title", "Song"}, {"Artist", "[\"Art\"]"}, {"Year", "2001"}, {"Comment", "note"}, {"Genre", "[\"Blues\"]"}},
       "mp3"},
      {"not tried for other extensions", audio + Id3v1("Song", "", 0, 255), {}, "wav"},
      {"version 2 first, version 1 fills the gaps",
       Tag(3, 0, F23("TIT2", Latin("Long title from v2"))) + Id3v1("Long title fr", "", 0, 13),
       {{"Title", "Long title from v2"}, {"Artist", "[\"Art\"]"}, {"Year", "2001"}, {"Genre", "[\"Pop\"]"}},
       "mp3"},
  });
}

// ---- FLAC ----

std::string Vorbis(const std::vector<std::string>& comments, uint32_t count = ~0u) {
  // A Vorbis comment block: little-endian vendor length and "vendor", the comment count, then each
  // "NAME=value" after its length. A count argument replaces the real number, so a block can
  // announce more comments than it holds.
  std::string b = Le(6, 4) + "vendor" + Le(count == ~0u ? comments.size() : count, 4);
  for (const std::string& c : comments) b += Le(c.size(), 4) + c;
  return b;
}
// Block header: the type in the low 7 bits and 0x80 on the last block, then a 24-bit big-endian
// body length. Type 4 holds the Vorbis comments.
std::string FlacBlock(uint8_t type, const std::string& body, bool last) {
  return static_cast<char>(type | (last ? 0x80 : 0)) + Be(body.size(), 3) + body;
}

TEST(MetaFlac, Variants) {
  // A 34-byte block of type 0 first, where FLAC puts its stream info block.
  const std::string info = FlacBlock(0, std::string(34, '\0'), false);
  // Names match in any case and repeat into one list. DATE keeps only its year, ALBUM ARTIST and
  // ORGANIZATION become Album Artist and Publisher, and unknown names and text without "=" are
  // dropped. The ID3 case keeps exactly the tag's 35 bytes (10 header, 10 frame header, 5 body, 10
  // padding) before "fLaC". In the last case the stream info block is marked last, so the comments
  // after it are never read.
  Check({
      {"repeated and lower-case names, dates, unknown names",
       "fLaC" + info + FlacBlock(1, std::string(10, '\0'), false) +
           FlacBlock(4,
                     Vorbis({"ARTIST=A", "artist=B", "title=lower", "DATE=2019-01-01", "FOO=bar", "noequals",
                             "ALBUM ARTIST=AA", "ORGANIZATION=Org"}),
                     true),
       {{"Artist", "[\"A\",\"B\"]"},
        {"Title", "lower"},
        {"Year", "2019"},
        {"Album Artist", "AA"},
        {"Publisher", "Org"}}},
      {"an ID3v2 tag in front",
       Tag(3, 0, F23("TCOM", Latin("Bach"))).substr(0, 10 + 10 + 5 + 10) + "fLaC" + info +
           FlacBlock(4, Vorbis({"TITLE=t"}), true),
       {{"Composer", "[\"Bach\"]"}, {"Title", "t"}}},
      {"more comments announced than present",
       "fLaC" + info + FlacBlock(4, Vorbis({"TITLE=t"}, 1000000), true),
       {{"Title", "t"}}},
      {"comment length past the block",
       "fLaC" + info + FlacBlock(4, Vorbis({"TITLE=t"}) + Le(999, 4) + "GENRE=x", true),
       {{"Title", "t"}}},
      {"block length past the file", "fLaC" + info + "\x84\xFF\xFF\xFF"s + Vorbis({"TITLE=t"}), {}},
      {"last block before the comments",
       "fLaC" + FlacBlock(0, std::string(34, '\0'), true) + FlacBlock(4, Vorbis({"TITLE=t"}), true),
       {}},
  });
}

// ---- RIFF ----

std::string Chunk(const char* id, const std::string& body) {
  // A RIFF chunk: four-character id, little-endian body size, the body, and one zero pad byte when
  // the size is odd. The size does not count the pad.
  return std::string(id, 4) + Le(body.size(), 4) + body + (body.size() % 2 ? "\0"s : "");
}
// A LIST chunk whose body begins with its four-character list type.
std::string List(const char* type, const std::string& body) { return Chunk("LIST", std::string(type, 4) + body); }

TEST(MetaRiff, Variants) {
  // A format chunk so the WAVE case has something to step over before the INFO list.
  const std::string fmt = Chunk("fmt ", std::string(16, '\0'));
  // The outer RIFF sizes used here (4, 0, 100) do not match the data, and the entries are still
  // expected. "Caf\xE9" is read as Windows-1252, while the valid UTF-8 subject is read as UTF-8.
  // Keywords split on ";" with blanks trimmed, and an INFO list nested inside hdrl is found. A
  // LIST size past the end still yields its entry, but an entry running past its list, or a form
  // other than WAVE and AVI, gives nothing.
  Check({
      {"odd sizes are padded; keywords split; Windows-1252 and UTF-8",
       "RIFF" + Le(4, 4) + "WAVE" + fmt +
           List("INFO", Chunk("INAM", "Caf\xE9\0"s) + Chunk("IKEY", "a; b;c") + Chunk("ISBJ", "Th\xC3\xA9me") +
                            Chunk("ICRD", "1999-12-31")),
       {{"Title", "Café"}, {"Keywords", "[\"a\",\"b\",\"c\"]"}, {"Subject", "Théme"}, {"Year", "1999"}}},
      {"AVI: INFO inside a list, media skipped",
       "RIFF" + Le(0, 4) + "AVI " +
           List("hdrl", Chunk("avih", std::string(56, '\0')) + List("INFO", Chunk("IART", "X"))) +
           List("movi", Chunk("00dc", std::string(100, '\x55'))),
       {{"Artist", "[\"X\"]"}}},
      {"chunk running past the end",
       "RIFF" + Le(100, 4) + "WAVE" + "LIST" + Le(5000, 4) + "INFO" + Chunk("INAM", "t"),
       {{"Title", "t"}}},
      {"INFO entry past its list", "RIFF" + Le(100, 4) + "WAVE" + List("INFO", "INAM" + Le(50, 4) + "short"), {}},
      {"other RIFF forms", "RIFF" + Le(100, 4) + "CDXA" + List("INFO", Chunk("INAM", "t")), {}},
  });
}

// ---- MP4 ----

std::string Box(const char* type, const std::string& body) { return Be(body.size() + 8, 4) + type + body; }
// An item's data box: a 4-byte type, a zero locale, then the payload. Here type 1 is UTF-8 text,
// type 2 is UTF-16 big-endian, and type 13 is the cover image, which gives no entry.
std::string Data(uint32_t kind, const std::string& payload) { return Box("data", Be(kind, 4) + Be(0, 4) + payload); }

TEST(MetaMp4, Variants) {
  // Boxes carry a 32-bit big-endian size that counts their own 8-byte header, then the
  // four-character type. In gnre, number 18 comes out as Rock, which is 17 in the ID3 genre list,
  // so gnre counts from one.
  const std::string ilst = Box("ilst", Box("\xA9nam", Data(1, "Name")) + Box("gnre", Data(0, Be(18, 2))) +
                                           Box("\xA9"
                                               "ART",
                                               Data(2, Utf16Be(u"Бард"))) +
                                           Box("covr", Data(13, std::string(1000, '\xFF'))) +
                                           Box("\xA9"
                                               "day",
                                               Data(1, "2011-02-03")));
  const Pairs want = {{"Title", "Name"}, {"Genre", "[\"Rock\"]"}, {"Artist", "[\"Бард\"]"}, {"Year", "2011"}};
  const std::string ftyp = Box("ftyp", "isom\0\0\0\0isom"s);
  // Meta appears as a full box with four version and flag bytes and as a bare one, and ilst must
  // be found in both. In the 64-bit case, size 1 means an 8-byte size follows the type: 16 header
  // bytes + udta 8 + meta 8 + 4 + ilst. The trailing mdat has size 0, so it runs to the end of the
  // input. The last two cases give no entries.
  Check({
      {"full meta box after the media data",
       ftyp + Box("mdat", std::string(500, '\0')) +
           Box("moov", Box("mvhd", std::string(100, '\0')) +
                           Box("udta", Box("meta", "\0\0\0\0"s + Box("hdlr", std::string(25, '\0')) + ilst))),
       want},
      {"QuickTime meta box without version", ftyp + Box("moov", Box("udta", Box("meta", Box("hdlr", "x") + ilst))),
       want},
      {"meta directly in moov", ftyp + Box("moov", Box("meta", "\0\0\0\0"s + ilst)), want},
      {"64-bit box size and a last box without size",
       ftyp + Be(1, 4) + "moov" + Be(16 + 8 + 8 + 4 + ilst.size(), 8) + Box("udta", Box("meta", "\0\0\0\0"s + ilst)) +
           Be(0, 4) + "mdat" + "rest of file",
       want},
      {"item box larger than its list",
       ftyp + Box("moov", Box("meta", "\0\0\0\0"s + Box("ilst", Be(5000, 4) + "\xA9nam"))),
       {}},
      {"box size below its header", ftyp + Box("moov", Be(3, 4) + "udta" + ilst), {}},
  });
}

// ---- Matroska ----

std::string Id(uint32_t id) {
  // Writes the id big-endian without its leading zero bytes, so 0x4282 takes two bytes and
  // 0x1A45DFA3 four. Ids are written exactly as given.
  std::string s;
  for (int i = 3; i >= 0; --i)
    if (id >> (8 * i) || !s.empty()) s.push_back(static_cast<char>(id >> (8 * i)));
  return s;
}
// The size is always written in the 8-byte variable-length form: marker byte 01, then seven
// big-endian bytes.
std::string El(uint32_t id, const std::string& body) { return Id(id) + "\x01"s + Be(body.size(), 7) + body; }
// After the 01 marker every size bit is set, which is the unknown-size value, so the element's
// extent comes only from what follows.
std::string ElUnknown(uint32_t id, const std::string& body) {
  return Id(id) + "\x01\xFF\xFF\xFF\xFF\xFF\xFF\xFF"s + body;
}
// One name element and one value element wrapped in a single outer element.
std::string Simple(const std::string& name, const std::string& value) {
  return El(0x67C8, El(0x45A3, name) + El(0x4487, value));
}

TEST(MetaMatroska, Variants) {
  // The file header with its doc type string, which must come before the segment.
  const std::string ebml = El(0x1A45DFA3, El(0x4282, "matroska"));
  // Two tag groups, each starting with a different one-byte element. The first group's TITLE
  // appears in no expected list, and Title comes from the info element instead. The second group's
  // ARTIST and DATE_RELEASED show up as Artist and Year.
  const std::string tags = El(0x1254C367, El(0x7373, El(0x63C0, El(0x63C5, "\x05"s)) + Simple("TITLE", "track title")) +
                                              El(0x7373, El(0x63C0, El(0x68CA, "\x32"s)) + Simple("ARTIST", "Band") +
                                                             Simple("DATE_RELEASED", "2015")));
  const std::string info = El(0x1549A966, El(0x7BA9, "Movie"));
  // Seek positions count from the start of the segment's content.
  const std::string cluster = ElUnknown(0x1F43B675, El(0xE7, "\x00"s) + El(0xA3, std::string(50, 'v')));
  // Built with position 0 only to measure its size. The position always takes 8 bytes, so the real
  // seek head has the same length.
  const std::string seekHeadProbe = El(0x114D9B74, El(0x4DBB, El(0x53AB, Id(0x1254C367)) + El(0x53AC, Be(0, 8))));
  // Tags follow the seek head, info and cluster inside the segment, so their position from the
  // segment's content start is the sum of those three sizes.
  const uint64_t tagsAt = seekHeadProbe.size() + info.size() + cluster.size();
  const std::string seekHead = El(0x114D9B74, El(0x4DBB, El(0x53AB, Id(0x1254C367)) + El(0x53AC, Be(tagsAt, 8))));
  // In the known-size segment the tags come before the cluster. In the unknown-size one they
  // follow an unknown-size cluster, and only the seek head's position leads to them. A position of
  // 2^63−1 finds nothing but keeps the info title. An element size of 2^20 in a small segment
  // gives no entries, and so does an element other than a segment after the header.
  Check({
      {"tags before the media; track tags ignored",
       ebml + El(0x18538067, info + tags + cluster),
       {{"Title", "Movie"}, {"Artist", "[\"Band\"]"}, {"Year", "2015"}}},
      {"tags behind a cluster of unknown size, found by the seek head",
       ebml + ElUnknown(0x18538067, seekHead + info + cluster + tags),
       {{"Title", "Movie"}, {"Artist", "[\"Band\"]"}, {"Year", "2015"}}},
      {"seek position out of range",
       ebml + ElUnknown(0x18538067,
                        El(0x114D9B74, El(0x4DBB, El(0x53AB, Id(0x1254C367)) + El(0x53AC, Be(~0ull >> 1, 8)))) + info +
                            cluster),
       {{"Title", "Movie"}}},
      {"element size past the segment", ebml + El(0x18538067, Id(0x1549A966) + "\x01"s + Be(1 << 20, 7) + "x"), {}},
      {"not a segment after the header", ebml + El(0x1549A966, ""), {}},
  });
}

// ---- ASF ----

std::string Guid(const char* bytes16) { return std::string(bytes16, 16); }
// Raw 16-byte identifiers, written byte for byte as they appear in the file.
const char* kAsfHeader = "\x30\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C";
const char* kAsfContent = "\x33\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C";
const char* kAsfExtended = "\x40\xA4\xD0\xD2\x07\xE3\xD2\x11\x97\xF0\x00\xA0\xC9\x5E\xA8\x50";

// An object: its 16-byte identifier, then a little-endian 64-bit size that counts the 24 header
// bytes plus the body.
std::string AsfObject(const char* guid, const std::string& body) { return Guid(guid) + Le(body.size() + 24, 8) + body; }
// The header object's size adds 30: 24 for identifier and size, 4 for the object count, and 2 more
// bytes. A count argument replaces the real number so the header can announce objects it lacks.
std::string AsfHeader(const std::vector<std::string>& objects, uint32_t count = ~0u) {
  std::string body;
  for (const std::string& o : objects) body += o;
  return Guid(kAsfHeader) + Le(body.size() + 30, 8) + Le(count == ~0u ? objects.size() : count, 4) + "\x01\x02"s + body;
}
// An extended description attribute: the byte length of the UTF-16LE name with its terminator, the
// name, the value type, the value length, then the value.
std::string AsfAttr(std::u16string_view name, uint16_t type, const std::string& value) {
  const std::string n = Utf16Le(name) + "\0\0"s;
  return Le(n.size(), 2) + n + Le(type, 2) + Le(value.size(), 2) + value;
}

TEST(MetaAsf, Variants) {
  // Both strings carry a two-byte terminator, which the length fields below count.
  const std::string title = Utf16Le(u"Clip") + "\0\0"s, author = Utf16Le(u"Me") + "\0\0"s;
  // Five 16-bit lengths (title, author, two empty ones, and 4), then the strings. The final 4
  // bytes produce no entry.
  const std::string content = AsfObject(kAsfContent, Le(title.size(), 2) + Le(author.size(), 2) + Le(0, 2) + Le(0, 2) +
                                                         Le(4, 2) + title + author + "\x05\x00\x00\x00"s);
  // Type 3 carries WM/Year as the number 1999, type 0 carries WM/Genre as text, and the type 1
  // bytes of WM/Picture are expected to give nothing.
  const std::string extended = AsfObject(kAsfExtended, Le(3, 2) + AsfAttr(u"WM/Year", 3, Le(1999, 4)) +
                                                           AsfAttr(u"WM/Genre", 0, Utf16Le(u"Jazz") + "\0\0"s) +
                                                           AsfAttr(u"WM/Picture", 1, "xx"));
  // A string length of 60000 in a small object gives no entries at all, not even the title. A
  // header size of 2^40 past the input gives nothing either.
  Check({
      {"content and extended descriptions",
       AsfHeader({content, extended}) + std::string(100, '\0'),
       {{"Title", "Clip"}, {"Artist", "[\"Me\"]"}, {"Year", "1999"}, {"Genre", "[\"Jazz\"]"}}},
      {"more objects announced than present", AsfHeader({content}, 1000), {{"Title", "Clip"}, {"Artist", "[\"Me\"]"}}},
      {"string lengths past the object",
       AsfHeader({AsfObject(kAsfContent, Le(60000, 2) + Le(0, 2) + Le(0, 2) + Le(0, 2) + Le(0, 2) + title)}),
       {}},
      {"header size beyond the file", Guid(kAsfHeader) + Le(1ull << 40, 8) + Le(1, 4) + "\x01\x02"s + content, {}},
  });
}

// ---- EXIF ----

std::string IfdEntryBe(uint16_t tag, uint16_t type, uint32_t count, const std::string& value4) {
  // A 12-byte big-endian IFD entry: tag, type, count, then four bytes holding the value itself
  // when it fits, or otherwise its offset from the TIFF header. Short values are zero-padded to
  // four bytes.
  return Be(tag, 2) + Be(type, 2) + Be(count, 4) + (value4 + std::string(4, '\0')).substr(0, 4);
}

// Wraps the TIFF data in an APP1 segment after "Exif" and two zeros, behind a 16-byte JFIF APP0
// segment the reader must first skip. Segment lengths count their own two bytes.
std::string Jpeg(const std::string& tiff) {
  const std::string app1 = "Exif\0\0"s + tiff;
  return "\xFF\xD8"s + "\xFF\xE0"s + Be(16, 2) + "JFIF\0\x01\x01\0\0\x01\0\x01\0\0"s + "\xFF\xE1"s +
         Be(app1.size() + 2, 2) + app1 + "\xFF\xDA\x00\x08......\xFF\xD9"s;
}

TEST(MetaExif, Variants) {
  // Big-endian TIFF: header, IFD0 of 6 entries, then the out-of-line values.
  const std::string xpTitle = Utf16Le(u"Shell title") + "\0\0"s, xpKeys = Utf16Le(u"sea; sky") + "\0\0"s;
  // Both texts include their terminator, so the desc count is 14 and model "M" fits inside its
  // entry.
  const std::string desc = "classic title\0"s, model = "M\0"s;
  // Out-of-line values start after the 8-byte header, the 2-byte entry count, six 12-byte entries
  // and the 4-byte next-IFD offset: 8 + 2 + 72 + 4 = 86.
  const uint32_t valuesAt = 8 + 2 + 6 * 12 + 4;
  // "MM" marks big-endian data. The entries are a 14-byte text at offset 86, a 2-byte text inside
  // its entry, a type 3 number 3 in its first two bytes, a 40-byte text whose offset 5000 lies
  // past the data, and two UTF-16LE byte strings placed after the description.
  const std::string tiff = "MM\0*"s + Be(8, 4) + Be(6, 2) + IfdEntryBe(0x010E, 2, desc.size(), Be(valuesAt, 4)) +
                           IfdEntryBe(0x0110, 2, model.size(), model) + IfdEntryBe(0x0112, 3, 1, Be(3, 2)) +
                           IfdEntryBe(0x013B, 2, 40, Be(5000, 4)) +  // offset past the data: skipped
                           IfdEntryBe(0x9C9B, 1, xpTitle.size(), Be(valuesAt + desc.size(), 4)) +
                           IfdEntryBe(0x9C9E, 1, xpKeys.size(), Be(valuesAt + desc.size() + xpTitle.size(), 4)) +
                           Be(0, 4) + desc + xpTitle + xpKeys;
  // The UTF-16 title wins over the classic description, and the keywords split on ";".
  // Little-endian "II" data with 65535 entries, or an IFD at 0xFFFFFF00, gives nothing. In WebP,
  // the EXIF chunk holds the TIFF data without the "Exif" and two-zero prefix that JPEG adds.
  Check({
      {"big-endian, shell tags win, values in the entry and out of line",
       Jpeg(tiff),
       {{"Title", "Shell title"},
        {"Keywords", "[\"sea\",\"sky\"]"},
        {"Camera Model", "M"},
        {"Photo Orientation", "3"}}},
      {"entry count past the data", Jpeg("II*\0"s + Le(8, 4) + Le(0xFFFF, 2) + std::string(24, '\0')), {}},
      {"IFD offset past the data", Jpeg("II*\0"s + Le(0xFFFFFF00, 4)), {}},
      {"no EXIF segment", "\xFF\xD8\xFF\xE0"s + Be(4, 2) + "xx\xFF\xD9"s, {}},
      {"segment length past the file",
       "\xFF\xD8\xFF\xE1\xFF\xFF"
       "Exif\0\0II*\0"s,
       {}},
      {"WebP EXIF chunk without its prefix",
       "RIFF" + Le(0, 4) + "WEBP" + Chunk("VP8X", std::string(10, '\0')) + Chunk("EXIF", tiff),
       {{"Title", "Shell title"},
        {"Keywords", "[\"sea\",\"sky\"]"},
        {"Camera Model", "M"},
        {"Photo Orientation", "3"}}},
  });
}

// ---- property sets of compound files ----

std::string PropertySet(const char* fmtid16, const std::vector<std::pair<uint32_t, std::string>>& props) {
  // Builds a one-section property set: FE FF byte order, a zero version, a 4-byte system field, a
  // 16-byte zero class id, a section count of 1, the format id, and the section offset 48, since
  // 28 + 16 + 4 = 48. The section holds its size, the property count, id and offset pairs, then
  // the values, each padded to a multiple of 4.
  std::string values;
  std::string index;
  const size_t headerSize = 8 + 8 * props.size();
  for (const auto& [pid, value] : props) {
    // Offsets count from the section start. With 7 properties the header takes 8 + 56 = 64 bytes,
    // so the first value lies at 64.
    index += Le(pid, 4) + Le(headerSize + values.size(), 4);
    values += value;
    while (values.size() % 4) values.push_back('\0');
  }
  const std::string section = Le(headerSize + values.size(), 4) + Le(props.size(), 4) + index + values;
  return "\xFE\xFF\x00\x00"s + Le(0x20006, 4) + std::string(16, '\0') + Le(1, 4) + std::string(fmtid16, 16) +
         Le(48, 4) + section;
}
// Type 30, an 8-bit string: a 4-byte length that counts the terminator, then the bytes and a zero.
// Lpwstr below uses type 31, and its length counts UTF-16 units rather than bytes.
std::string Lpstr(const std::string& s) { return Le(30, 4) + Le(s.size() + 1, 4) + s + "\0"s; }
std::string Lpwstr(std::u16string_view s) { return Le(31, 4) + Le(s.size() + 1, 4) + Utf16Le(s) + "\0\0"s; }

TEST(MetaOle, SummaryPropertySets) {
  // Raw 16-byte format ids, written byte for byte.
  const char* summaryId = "\xE0\x85\x9F\xF2\xF9\x4F\x68\x10\xAB\x91\x08\x00\x2B\x27\xB3\xD9";
  const char* docSummaryId = "\x02\xD5\xCD\xD5\x9C\x2E\x1B\x10\x93\x97\x08\x00\x2B\x2C\xF9\xAE";
  // Property 1 sets code page 1252 as a type 2 number, under which "Caf\xE9" reads as Café.
  // Property 8 has no expected entry, and property 3 holds a number where text belongs, so it
  // gives nothing either.
  const std::string summary = PropertySet(summaryId, {{1, Le(2, 4) + Le(1252, 2) + "\0\0"s},
                                                      {4, Lpwstr(u"Авторъ")},
                                                      {2, Lpstr("Caf\xE9")},
                                                      {5, Lpstr("x; y;z")},
                                                      {8, Lpstr("last author: not in the table")},
                                                      {18, Lpstr("Writer")},
                                                      {3, Le(3, 4) + Le(7, 4)}});  // a number where text belongs
  // Code page 65001 makes the 8-bit strings UTF-8, so C3 9F reads as ß. Property 2 splits on ";"
  // and comes out before property 15, whatever order they are stored in.
  const std::string docSummary = PropertySet(
      docSummaryId, {{1, Le(2, 4) + Le(65001, 2) + "\0\0"s}, {15, Lpstr("Firma \xC3\x9F")}, {2, Lpstr("Cat A;Cat B")}});
  // Packs the streams into a compound file with the test writer and returns the bytes as a string
  // for Case.
  auto doc = [](const std::vector<test::TCfbStream>& streams) {
    const auto b = test::TCfbWriter(streams).Bytes;
    return std::string(b.begin(), b.end());
  };
  auto bytes = [](const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); };
  // The expected list is in property-id order within each set, summary set first. The offsets case
  // keeps the set header and the section's size and count (7), then adds index words that do not
  // lead to whole values, and expects nothing.
  Check({
      {"both sets, in property-id order per set",
       doc({{"WordDocument", std::vector<uint8_t>(5000, 0)},
            {"\x05SummaryInformation", bytes(summary)},
            {"\x05"
             "DocumentSummaryInformation",
             bytes(docSummary)}}),
       {{"Title", "Café"},
        {"Author", "[\"Авторъ\"]"},
        {"Keywords", "[\"x\",\"y\",\"z\"]"},
        {"Application Name", "Writer"},
        {"Category", "[\"Cat A\",\"Cat B\"]"},
        {"Company", "Firma ß"}}},
      {"property offsets past the section",
       doc({{"\x05SummaryInformation", bytes(summary.substr(0, 48 + 8) + Le(1, 4) + Le(2, 4) + Le(9999, 4))}}),
       {}},
      {"a compound file without property sets", doc({{"Other", std::vector<uint8_t>(100, 1)}}), {}},
  });
}

}  // namespace
}  // namespace lw
