#include "extract/PDFParser.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "extract/ConvertTools.h"
#include "extract/PdfFonts.h"
#include "extract/PdfSecurity.h"
#include "extract/PdfTextState.h"

namespace lw {

// ---------------------------------------------------------------------------------------------
// Character maps

void TCharMap::Set(uint32_t code, std::u16string_view text) {
  if (code >= 0x10000) return;
  if (code >= map.size()) map.resize(code + 1, kUnset);
  if (text.size() == 1) {
    map[code] = text[0];
    return;
  }
  // Ligatures ("fi" -> two letters), surrogate pairs and empty destinations keep all their units.
  const uint32_t old = map[code];
  if (old != kUnset && (old & kMultiFlag) != 0) {
    multi[old & ~kMultiFlag].assign(text);
    return;
  }
  map[code] = kMultiFlag | static_cast<uint32_t>(multi.size());
  multi.emplace_back(text);
}

void TCharMap::Decode(std::string_view bytes, std::u16string& out, size_t maxOut) const {
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  const size_t n = bytes.size();
  if (map.empty()) {
    for (size_t i = 0; i < n && out.size() < maxOut; ++i) out.push_back(p[i]);
    return;
  }
  auto emit = [&](uint32_t code) {
    const uint32_t e = code < map.size() ? map[code] : kUnset;
    if (e == kUnset) {
      // A code the map leaves out: producers map only what their encoding does not already say
      // (groff maps just its ligatures), so the code itself is the best guess.
      out.push_back(static_cast<char16_t>(code));
    } else if ((e & kMultiFlag) != 0) {
      out += multi[e & ~kMultiFlag];
    } else {
      out.push_back(static_cast<char16_t>(e));
    }
  };
  if (isWide) {
    for (size_t i = 0; i < n && out.size() < maxOut; i += 2) {
      emit((static_cast<uint32_t>(p[i]) << 8) | (i + 1 < n ? p[i + 1] : 0u));
    }
  } else {
    for (size_t i = 0; i < n && out.size() < maxOut; ++i) emit(p[i]);
  }
}

bool TCharMap::Lookup(uint32_t code, std::u16string& out) const {
  const uint32_t e = code < map.size() ? map[code] : kUnset;
  if (e == kUnset) return false;
  if ((e & kMultiFlag) != 0) {
    out += multi[e & ~kMultiFlag];
  } else {
    out.push_back(static_cast<char16_t>(e));
  }
  return true;
}

double TFont::Width(uint32_t code) const {
  float w = defaultWidth;
  if (!wide) {
    if (code < widths.size() && widths[code] >= 0) w = widths[code];
  } else if (!cidWidths.empty()) {
    const auto it = std::upper_bound(cidWidths.begin(), cidWidths.end(), code,
                                     [](uint32_t c, const TCidWidths& r) { return c < r.first; });
    if (it != cidWidths.begin() && code <= std::prev(it)->last) w = std::prev(it)->width;
  }
  return static_cast<double>(w) * widthScale;
}

void TFont::AppendText(uint32_t code, std::u16string& out) const {
  if (wide && charmap.Empty()) {
    // A composite font without any map: its codes say nothing of the text; both bytes as Latin-1.
    out.push_back(static_cast<char16_t>(code >> 8));
    out.push_back(static_cast<char16_t>(code & 0xFF));
    return;
  }
  if (charmap.Lookup(code, out)) return;
  if (!wide && encoding.Lookup(code, out)) return;
  out.push_back(static_cast<char16_t>(code));
}

namespace {

// A CMap code: its byte, or its first two bytes high first (longer codes keep those two).
uint32_t CodeOf(const std::string& s) {
  if (s.empty()) return 0;
  if (s.size() == 1) return static_cast<uint8_t>(s[0]);
  return (static_cast<uint32_t>(static_cast<uint8_t>(s[0])) << 8) | static_cast<uint8_t>(s[1]);
}

// A destination string as UTF-16: one byte is one character, more are UTF-16BE units. The
// format allows up to 512 bytes; more is cut.
std::u16string DestinationOf(const std::string& s) {
  if (s.size() == 1) return std::u16string(1, static_cast<uint8_t>(s[0]));
  std::u16string units;
  AppendUtf16BE(units, std::string_view(s).substr(0, 512));
  return units;
}

}  // namespace

TCharMap ParseCharMap(std::span<const uint8_t> stream, TPdfReadLimits& limits, bool* wideHint) {
  TCharMap cm;
  if (wideHint != nullptr) *wideHint = false;
  TPdfCursor c;
  c.data = stream;
  c.limits = &limits;
  int s = 0;  // 0 outside a section; bfchar 1 source, 2 destination; bfrange 3 low, 4 high, 5 destination
  uint32_t source = 0, low = 0, high = 0;

  // Grows the map only within the memory cap; false stops the parse.
  auto room = [&](uint32_t code) {
    if (code < cm.map.size()) return true;
    return limits.Reserve((static_cast<uint64_t>(code) + 1 - cm.map.size()) * sizeof(uint32_t));
  };
  // A map has at most 65,536 codes; a file that writes far more entries than that (the same full
  // range again and again) only costs time, so the parse stops there.
  uint64_t writes = 0;
  constexpr uint64_t kMaxWrites = uint64_t{1} << 20;
  auto set = [&](uint32_t code, const std::u16string& text) {
    if (++writes > kMaxWrites || !room(code)) return false;
    if (text.size() != 1 && !limits.Reserve(sizeof(std::u16string) + text.size() * 2)) return false;
    cm.Set(code, text);
    return true;
  };

  while (limits.Step()) {
    TToken t = ReadToken(c);
    if (t.tType == ttNone) break;
    if (t.tType == ttCommand) {
      if (t.strValue == "beginbfchar") {
        s = 1;
      } else if (t.strValue == "beginbfrange") {
        s = 3;
      } else if (t.strValue == "endbfchar" || t.strValue == "endbfrange") {
        s = 0;
      }
      continue;
    }
    if (t.tType == ttArray && s == 5) {
      // "<lo> <hi> [<d0> <d1> ...]": one destination per code.
      const auto& items = t.objValue->values;
      bool ok = true;
      for (uint32_t code = low; ok && code <= high && code - low < items.size(); ++code) {
        const TToken& item = items[code - low];
        if (item.tType == ttString) ok = set(code, DestinationOf(item.strValue));
      }
      if (!ok) break;
      s = 3;
      continue;
    }
    if (t.tType != ttString || s == 0) continue;
    if ((s == 1 || s == 3 || s == 4) && t.strValue.size() >= 2 && wideHint != nullptr) *wideHint = true;
    const uint32_t v = CodeOf(t.strValue);
    bool ok = true;
    switch (s) {
      case 1:
        source = v;
        s = 2;
        break;
      case 2:
        ok = set(source, DestinationOf(t.strValue));
        s = 1;
        break;
      case 3:
        low = v;
        s = 4;
        break;
      case 4:
        high = v;
        s = 5;
        break;
      case 5: {
        // Each further code of the range adds one to the destination's last unit.
        std::u16string dest = DestinationOf(t.strValue);
        if (high >= low && room(high)) {
          for (uint32_t code = low; ok && code <= high; ++code) {
            if (!limits.Step()) {
              ok = false;
              break;
            }
            std::u16string d = dest;
            if (!d.empty()) d.back() = static_cast<char16_t>(d.back() + (code - low));
            ok = set(code, d);
          }
        }
        s = 3;
        break;
      }
      default:
        break;
    }
    if (!ok) break;
  }
  return cm;
}

// ---------------------------------------------------------------------------------------------
// Operand queue

void TTokensQueue::Reset() {
  const int n = std::min(used, kSize);
  for (int k = 1; k <= n; ++k) items[(curPos - k + kSize) % kSize] = TToken();
  curPos = 0;
  used = 0;
}

void TTokensQueue::Push(TToken&& token) {
  items[curPos] = std::move(token);
  curPos = (curPos + 1) % kSize;
  if (used < kSize) ++used;
}

const TToken& TTokensQueue::At(int offset) const {
  static const TToken kEmpty;
  if (offset >= 0 || offset < -kSize || -offset > used) return kEmpty;
  return items[(curPos + offset + kSize) % kSize];
}

// ---------------------------------------------------------------------------------------------
// The reader

namespace {

using TFontMap = std::unordered_map<std::string, const TFont*>;

// What carries from one content stream of a page to the next: the page's contents array is one
// content stream cut into pieces, and a cut may fall between an operator and its operands.
struct TContentState {
  const TFont* font = nullptr;
  TTokensQueue queue;
  TPdfTextState text;
  TPdfWordBreaker breaker;
};

class TPdfTextReader {
 public:
  TPdfTextReader(std::span<const uint8_t> data, const TReadBudget& budget, std::u16string& text)
      : FData(data), FLimits(budget), FText(text) {
    // The text may not outgrow the unpack cap (two bytes a unit) either: a map entry of many
    // units shown many times would otherwise multiply a small file.
    FMaxTextUnits = budget.MaxUnpackedBytes / 2;
  }

  void Run();

 private:
  const TTokensSet* DictOf(const TToken* t) const;
  const TCharMap& CharMapOf(const TToken* toUnicode, bool& wideHint);
  TFont MakeFont(const TTokensSet& fontDict, int64_t objId);
  void ReadSimpleFont(const TTokensSet& fontDict, const std::string& kind, TFont& font);
  void ReadCompositeWidths(const TTokensSet& fontDict, TFont& font);
  const TTokensSet* ArrayOf(const TToken* t) const;
  bool OpenEncryption();
  void BuildFontSet();
  void NameFonts(const TTokensSet& set, int depth);
  const TFontMap* FontsOfResources(const TTokensSet* resources);
  const TTokensSet* PageResources(const TDocObject& page) const;
  void ReadPage(size_t index);
  void ReadStream(size_t index, TContentState& state, const TFontMap* fonts);
  void ReadContent(std::span<const uint8_t> content, TContentState& state, const TFontMap* fonts);
  void Show(const std::string& bytes, TContentState& state);
  bool Stopped() const { return FLimits.Stopped() || FText.size() > FMaxTextUnits; }

  std::span<const uint8_t> FData;
  TPdfReadLimits FLimits;
  std::u16string& FText;
  uint64_t FMaxTextUnits;
  TDocObjects FObjects;
  std::unique_ptr<TObjectIndex> FIndex;
  std::vector<bool> FRead;
  TFontSet FFonts;                                            // the font objects, in file order
  std::unordered_map<int64_t, size_t> FFontById;              // object identifier -> index in FFonts
  std::unordered_map<std::string, const TFont*> FFontByName;  // first font of the set under a name
  std::deque<TFont> FOtherFonts;                              // fonts met only through resources
  std::unordered_map<const void*, const TFont*> FOtherFontOf;
  std::unordered_map<int64_t, std::pair<TCharMap, bool>> FCharMaps;  // by ToUnicode object
  std::unordered_map<const TTokensSet*, TFontMap> FFontMaps;         // by /Font dictionary
  std::unordered_set<const TTokensSet*> FArraysSeen;                 // contents arrays gone through
  std::unique_ptr<TPdfDecryptor> FDecryptor;                         // of an encrypted file
};

const TTokensSet* TPdfTextReader::DictOf(const TToken* t) const {
  if (t == nullptr) return nullptr;
  if (t->tType == ttDictionary) return t->objValue.get();
  const TDocObject* obj = FIndex->Resolve(t);
  return obj != nullptr ? obj->dict.get() : nullptr;
}

const TCharMap& TPdfTextReader::CharMapOf(const TToken* toUnicode, bool& wideHint) {
  static const TCharMap kNone;
  wideHint = false;
  const int64_t id = toUnicode != nullptr ? toUnicode->RefId() : -1;
  if (id < 0) return kNone;
  auto it = FCharMaps.find(id);
  if (it == FCharMaps.end()) {
    std::pair<TCharMap, bool> entry;
    const ptrdiff_t i = FIndex->Find(id);
    if (i >= 0 && FObjects[i].hasStream) {
      FObjects[i].Decompress(FLimits);
      entry.first = ParseCharMap(FObjects[i].streamData, FLimits, &entry.second);
    }
    it = FCharMaps.emplace(id, std::move(entry)).first;
  }
  wideHint = it->second.second;
  return it->second.first;
}

TFont TPdfTextReader::MakeFont(const TTokensSet& fontDict, int64_t objId) {
  TFont font;
  font.objId = objId;
  bool wideHint = false;
  const TCharMap& map = CharMapOf(fontDict.Find("ToUnicode"), wideHint);
  // Fonts sharing one map each hold a copy; the copies count against the memory cap too.
  uint64_t bytes = map.map.size() * sizeof(uint32_t);
  for (const auto& m : map.multi) bytes += sizeof(m) + m.size() * 2;
  if (FLimits.Reserve(bytes)) font.charmap = map;
  // The code width is the font's, not the map's: simple fonts always use one byte per code,
  // even when their map's code space says two (groff writes <0000> <FFFF> for them); composite
  // fonts use two. Only for a font of unknown kind does the map decide.
  const TToken* subtype = fontDict.Find("Subtype");
  const std::string kind = subtype != nullptr && subtype->tType == ttName ? subtype->strValue : std::string();
  if (kind == "Type0") {
    font.wide = true;
    ReadCompositeWidths(fontDict, font);
  } else if (kind == "Type1" || kind == "TrueType" || kind == "Type3" || kind == "MMType1") {
    font.wide = false;
  } else {
    font.wide = wideHint;
  }
  if (!font.wide) ReadSimpleFont(fontDict, kind, font);
  font.charmap.isWide = font.wide;
  return font;
}

const TTokensSet* TPdfTextReader::ArrayOf(const TToken* t) const {
  if (t == nullptr) return nullptr;
  if (t->tType == ttArray) return t->objValue.get();
  const TDocObject* obj = FIndex->Resolve(t);
  return obj != nullptr ? obj->array.get() : nullptr;
}

namespace {

double NumberOr(const TToken* t, double fallback) {
  return t != nullptr && t->tType == ttNumber && std::isfinite(t->numValue) ? t->numValue : fallback;
}

}  // namespace

// A simple font's codes are one byte. Their text, where the ToUnicode map says nothing, comes
// from the encoding: a base encoding (the font's /Encoding name or /BaseEncoding, else the
// built-in one of a standard font, else StandardEncoding; WinAnsiEncoding for TrueType) with the
// /Differences glyph names on top. Widths come from /Widths, or for the standard 14 fonts from
// their metrics by glyph name.
void TPdfTextReader::ReadSimpleFont(const TTokensSet& dict, const std::string& kind, TFont& font) {
  const TToken* baseFontTok = dict.Find("BaseFont");
  const int standard =
      baseFontTok != nullptr && baseFontTok->tType == ttName ? StandardFontOf(baseFontTok->strValue) : -1;
  TBaseEncoding base = standard >= 0        ? StandardFontEncoding(standard)
                       : kind == "TrueType" ? TBaseEncoding::beWinAnsi
                                            : TBaseEncoding::beStandard;
  const TToken* enc = dict.Find("Encoding");
  const TTokensSet* encDict = nullptr;
  if (enc != nullptr && enc->tType == ttName) {
    const TBaseEncoding named = BaseEncodingOf(enc->strValue);
    if (named != TBaseEncoding::beNone) base = named;
  } else {
    encDict = DictOf(enc);
    if (encDict != nullptr) {
      const TToken* b = encDict->Find("BaseEncoding");
      if (b != nullptr && b->tType == ttName && BaseEncodingOf(b->strValue) != TBaseEncoding::beNone)
        base = BaseEncodingOf(b->strValue);
    }
  }
  int glyph[256];
  for (int c = 0; c < 256; ++c) glyph[c] = EncodingGlyph(base, static_cast<uint8_t>(c));
  // Names the tables do not know keep their text form (uniXXXX and the like).
  std::vector<std::pair<int, std::string>> otherNames;
  if (encDict != nullptr) {
    if (const TTokensSet* diffs = ArrayOf(encDict->Find("Differences"))) {
      int code = -1;
      for (const TToken& t : diffs->values) {
        if (!FLimits.Step()) break;
        if (t.tType == ttNumber) {
          code = static_cast<int>(ClampRound(t.numValue, -1, 256));
        } else if (t.tType == ttName && code >= 0 && code < 256) {
          glyph[code] = GlyphIndexOf(t.strValue);
          if (glyph[code] < 0) otherNames.emplace_back(code, t.strValue);
          ++code;
        }
      }
    }
  }
  std::u16string text;
  for (int c = 0; c < 256; ++c) {
    text.clear();
    if (AppendGlyphText(glyph[c], text)) font.encoding.Set(static_cast<uint32_t>(c), text);
  }
  for (const auto& [code, name] : otherNames) {
    text.clear();
    if (AppendGlyphText(name, text)) font.encoding.Set(static_cast<uint32_t>(code), text);
  }

  // Widths: /FirstChar and /Widths, /MissingWidth from the descriptor for the codes outside.
  const TTokensSet* descriptor = DictOf(dict.Find("FontDescriptor"));
  const TTokensSet* widths = ArrayOf(dict.Find("Widths"));
  font.widths.assign(256, -1.0f);
  if (widths != nullptr) {
    font.defaultWidth = static_cast<float>(NumberOr(descriptor ? descriptor->Find("MissingWidth") : nullptr, 0));
    const int64_t first = ClampRound(NumberOr(dict.Find("FirstChar"), 0), 0, 255);
    for (size_t k = 0; k < widths->values.size() && first + static_cast<int64_t>(k) < 256; ++k) {
      const TToken& w = widths->values[k];
      if (w.tType == ttNumber && std::isfinite(w.numValue)) font.widths[first + k] = static_cast<float>(w.numValue);
    }
  } else if (standard >= 0) {
    for (int c = 0; c < 256; ++c) {
      const int w = StandardGlyphWidth(standard, glyph[c]);
      if (w >= 0) font.widths[c] = static_cast<float>(w);
    }
  }
  if (kind == "Type3") {
    // Glyph space to text space by the font's own matrix (usually 0.001, but not always).
    const TTokensSet* m = ArrayOf(dict.Find("FontMatrix"));
    if (m != nullptr && !m->values.empty()) {
      const double a = NumberOr(&m->values[0], 0.001);
      if (std::fabs(a) > 1e-9 && std::fabs(a) < 1e3) font.widthScale = static_cast<float>(std::fabs(a));
    }
  }
}

// A composite font's widths live in its descendant: /W lists "c [w1 w2 ...]" and "c1 c2 w"
// entries, /DW the width of every other CID (1000 when absent). Codes are taken as CIDs, as
// Identity encodings make them.
void TPdfTextReader::ReadCompositeWidths(const TTokensSet& dict, TFont& font) {
  font.defaultWidth = 1000;
  const TTokensSet* kids = ArrayOf(dict.Find("DescendantFonts"));
  const TTokensSet* cid = kids != nullptr && !kids->values.empty() ? DictOf(&kids->values[0]) : nullptr;
  if (cid == nullptr) return;
  font.defaultWidth = static_cast<float>(NumberOr(cid->Find("DW"), 1000));
  const TTokensSet* w = ArrayOf(cid->Find("W"));
  if (w == nullptr) return;
  const auto& v = w->values;
  for (size_t i = 0; i < v.size() && FLimits.Step();) {
    if (v[i].tType != ttNumber) {
      ++i;
      continue;
    }
    const uint32_t c = static_cast<uint32_t>(ClampRound(v[i].numValue, 0, 0xFFFF));
    if (i + 1 < v.size() && v[i + 1].tType == ttArray && v[i + 1].objValue) {
      const auto& list = v[i + 1].objValue->values;
      if (!FLimits.Reserve(list.size() * sizeof(TCidWidths))) break;
      for (size_t k = 0; k < list.size() && c + k <= 0xFFFF; ++k) {
        if (list[k].tType == ttNumber && std::isfinite(list[k].numValue))
          font.cidWidths.push_back(
              {static_cast<uint32_t>(c + k), static_cast<uint32_t>(c + k), static_cast<float>(list[k].numValue)});
      }
      i += 2;
    } else if (i + 2 < v.size() && v[i + 1].tType == ttNumber && v[i + 2].tType == ttNumber) {
      const uint32_t last = static_cast<uint32_t>(ClampRound(v[i + 1].numValue, 0, 0xFFFF));
      if (last >= c && std::isfinite(v[i + 2].numValue) && FLimits.Reserve(sizeof(TCidWidths)))
        font.cidWidths.push_back({c, last, static_cast<float>(v[i + 2].numValue)});
      i += 3;
    } else {
      ++i;
    }
  }
  std::stable_sort(font.cidWidths.begin(), font.cidWidths.end(),
                   [](const TCidWidths& a, const TCidWidths& b) { return a.first < b.first; });
}

void TPdfTextReader::BuildFontSet() {
  for (size_t i = 0; i < FObjects.size() && !Stopped(); ++i) {
    const TDocObject& obj = FObjects[i];
    if (obj.objType != "Font" || !obj.dict || FIndex->Superseded(i)) continue;
    FFonts.push_back(MakeFont(*obj.dict, obj.GetId()));
    FFontById.emplace(obj.GetId(), FFonts.size() - 1);
  }
  // Every key anywhere whose value refers to a font is a resource name of that font. A font may
  // have several names (one per page resource set, say); each of them must find it.
  for (const TDocObject& obj : FObjects) {
    if (Stopped()) break;
    if (obj.dict) NameFonts(*obj.dict, 0);
  }
  for (const TFont& f : FFonts) {
    for (const std::string& name : f.names) FFontByName.emplace(name, &f);
  }
}

void TPdfTextReader::NameFonts(const TTokensSet& set, int depth) {
  const size_t n = std::min(set.names.size(), set.values.size());
  for (size_t i = 0; i < n; ++i) {
    if (!FLimits.Step()) return;
    const TToken& v = set.values[i];
    if (v.tType == ttReference) {
      const auto it = FFontById.find(v.RefId());
      if (it == FFontById.end()) continue;
      auto& names = FFonts[it->second].names;
      if (std::find(names.begin(), names.end(), set.names[i]) == names.end()) names.push_back(set.names[i]);
    } else if (v.tType == ttDictionary && v.objValue && depth < kPdfMaxNesting) {
      NameFonts(*v.objValue, depth + 1);
    }
  }
}

// The fonts a content stream can select: the /Font dictionary of its resources. A resource name
// means this font here even when another page uses the same name for another font.
const TFontMap* TPdfTextReader::FontsOfResources(const TTokensSet* resources) {
  if (resources == nullptr) return nullptr;
  const TTokensSet* fontDict = DictOf(resources->Find("Font"));
  if (fontDict == nullptr) return nullptr;
  auto found = FFontMaps.find(fontDict);
  if (found != FFontMaps.end()) return &found->second;
  TFontMap& map = FFontMaps[fontDict];
  const size_t n = std::min(fontDict->names.size(), fontDict->values.size());
  for (size_t i = 0; i < n && !Stopped() && FLimits.Step(); ++i) {
    const TToken& v = fontDict->values[i];
    const TFont* font = nullptr;
    if (v.tType == ttReference) {
      const auto it = FFontById.find(v.RefId());
      if (it != FFontById.end()) font = &FFonts[it->second];
    }
    if (font == nullptr) {
      // A font written straight into the resources, or one whose object lacks /Type /Font.
      const TTokensSet* dict = DictOf(&v);
      if (dict == nullptr) continue;
      const void* key = dict;
      auto other = FOtherFontOf.find(key);
      if (other == FOtherFontOf.end()) {
        FOtherFonts.push_back(MakeFont(*dict, v.RefId() > 0 ? v.RefId() : 0));
        other = FOtherFontOf.emplace(key, &FOtherFonts.back()).first;
      }
      font = other->second;
    }
    map.emplace(fontDict->names[i], font);
  }
  return &map;
}

const TTokensSet* TPdfTextReader::PageResources(const TDocObject& page) const {
  // Resources may be inherited from the page tree; the hop limit ends /Parent loops.
  const TTokensSet* node = page.dict.get();
  for (int hop = 0; node != nullptr && hop < 32; ++hop) {
    if (const TTokensSet* res = DictOf(node->Find("Resources"))) return res;
    const TToken* parent = node->Find("Parent");
    if (parent == nullptr || parent->tType != ttReference) break;
    node = DictOf(parent);
  }
  return nullptr;
}

namespace {

bool IsHyphen(char16_t c) { return c == u'-' || c == 0x00AD || c == 0x2010; }
bool IsLowerLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= 0xDF && c <= 0xFF && c != 0xF7); }
bool IsLetterBefore(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c >= 0xC0; }

// The ligatures of the Latin presentation forms as the letters they join: a search for "find"
// must match the "fi" glyph.
void ExpandLigatures(std::u16string& text, size_t from) {
  for (size_t i = from; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c < 0xFB00 || c > 0xFB06) continue;
    static const char16_t* const kLetters[] = {u"ff", u"fi", u"fl", u"ffi", u"ffl", u"st", u"st"};
    const std::u16string_view letters = kLetters[c - 0xFB00];
    text.replace(i, 1, letters);
    i += letters.size() - 1;
  }
}

}  // namespace

// Each glyph: what separates it from the glyph before (by where the pen stands), its text, and
// the pen's advance by its width, then by the character spacing and, for the one-byte code 32,
// the word spacing: spacing is a gap a reader sees (some writers justify lines with it).
void TPdfTextReader::Show(const std::string& bytes, TContentState& state) {
  const TFont* font = state.font;
  const bool wide = font != nullptr && font->wide;
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  const size_t n = bytes.size();
  TPdfTextState& ts = state.text;
  for (size_t i = 0; i < n && FText.size() <= FMaxTextUnits;) {
    uint32_t code = p[i++];
    if (wide) code = (code << 8) | (i < n ? p[i++] : 0u);
    const char16_t separator = state.breaker.Before(ts);
    // A word cut by a hyphen at the end of a line is joined again when the next line goes on
    // in lower case.
    size_t hyphen = std::u16string::npos;
    if (separator != 0 && !FText.empty() && FText.back() > 0x20) {
      if (separator == u'\n' && FText.size() >= 2 && IsHyphen(FText.back()) && IsLetterBefore(FText[FText.size() - 2]))
        hyphen = FText.size() - 1;
      FText.push_back(separator);
    }
    const size_t start = FText.size();
    if (font != nullptr) {
      font->AppendText(code, FText);
    } else {
      // No font to decode through (the name is unknown): the byte as Latin-1 rather than nothing.
      FText.push_back(static_cast<char16_t>(code));
    }
    ExpandLigatures(FText, start);
    if (hyphen != std::u16string::npos && FText.size() > start && IsLowerLetter(FText[start])) FText.erase(hyphen, 2);
    const double w = font != nullptr ? font->Width(code) : 0.5;
    ts.Advance(w * ts.FontSize * ts.HScale);
    state.breaker.After(ts, FText.empty() || FText.back() <= 0x20 || FText.back() == 0xA0);
    const double spacing = ts.CharSpacing + (!wide && code == 32 ? ts.WordSpacing : 0);
    if (spacing != 0) ts.Advance(spacing * ts.HScale);
  }
}

// Inline image data ("BI ... ID <bytes> EI") is binary; read as tokens it could open a string
// that swallows the text after it. Skips to the "EI" that stands alone after white space.
void SkipInlineImage(TPdfCursor& c) {
  const auto& d = c.data;
  size_t i = c.pos + 1;  // one white-space byte follows "ID"
  while (i + 1 < d.size()) {
    if (d[i] == 'E' && d[i + 1] == 'I' && IsPdfWhiteSpace(d[i - 1]) &&
        (i + 2 >= d.size() || IsPdfWhiteSpace(d[i + 2]) || IsPdfDelimiter(d[i + 2]))) {
      c.pos = i + 2;
      return;
    }
    ++i;
  }
  c.pos = d.size();
}

namespace {

double Num(const TTokensQueue& q, int offset) {
  const TToken& t = q.At(offset);
  return t.tType == ttNumber && std::isfinite(t.numValue) ? t.numValue : 0;
}

bool HasNumbers(const TTokensQueue& q, int count) {
  for (int k = 1; k <= count; ++k)
    if (q.At(-k).tType != ttNumber) return false;
  return true;
}

TPdfMatrix MatrixOf(const TTokensQueue& q) {
  TPdfMatrix m;
  m.a = Num(q, -6);
  m.b = Num(q, -5);
  m.c = Num(q, -4);
  m.d = Num(q, -3);
  m.e = Num(q, -2);
  m.f = Num(q, -1);
  return m;
}

}  // namespace

void TPdfTextReader::ReadContent(std::span<const uint8_t> content, TContentState& state, const TFontMap* fonts) {
  TPdfCursor c;
  c.data = content;
  c.limits = &FLimits;
  TPdfTextState& ts = state.text;
  const TTokensQueue& q = state.queue;
  while (!Stopped() && FLimits.Step()) {
    TToken t = ReadToken(c);
    if (t.tType == ttNone) break;
    if (t.tType != ttCommand) {
      state.queue.Push(std::move(t));
      continue;
    }
    const std::string& op = t.strValue;
    if (op == "Tf") {
      const TToken& name = q.At(-2);
      if (name.tType == ttName) {
        const TFont* font = nullptr;
        if (fonts != nullptr) {
          const auto it = fonts->find(name.strValue);
          if (it != fonts->end()) font = it->second;
        }
        if (font == nullptr) {
          const auto it = FFontByName.find(name.strValue);
          if (it != FFontByName.end()) font = it->second;
        }
        state.font = font;
      }
      if (q.At(-1).tType == ttNumber) ts.FontSize = Num(q, -1);
    } else if (op == "Tj") {
      const TToken& s = q.At(-1);
      if (s.tType == ttString) Show(s.strValue, state);
    } else if (op == "TJ") {
      const TToken& a = q.At(-1);
      if (a.tType == ttArray && a.objValue) {
        for (const TToken& item : a.objValue->values) {
          if (item.tType == ttString) {
            Show(item.strValue, state);
          } else if (item.tType == ttNumber && std::isfinite(item.numValue)) {
            // Thousandths of the font size, to the left: kerning, or a gap between words.
            ts.Advance(-item.numValue / 1000 * ts.FontSize * ts.HScale);
          }
        }
      }
    } else if (op == "'" || op == "\"") {
      // Move to the next line and show the last operand, like T* and Tj; " sets the spacings first.
      if (op == "\"" && q.At(-2).tType == ttNumber && q.At(-3).tType == ttNumber) {
        ts.WordSpacing = Num(q, -3);
        ts.CharSpacing = Num(q, -2);
      }
      ts.NextLine();
      const TToken& s = q.At(-1);
      if (s.tType == ttString) Show(s.strValue, state);
    } else if (op == "Td" || op == "TD") {
      if (HasNumbers(q, 2)) {
        if (op == "TD") ts.Leading = -Num(q, -1);
        ts.MoveLine(Num(q, -2), Num(q, -1));
      }
    } else if (op == "T*") {
      ts.NextLine();
    } else if (op == "Tm") {
      if (HasNumbers(q, 6)) ts.SetTextMatrix(MatrixOf(q));
    } else if (op == "cm") {
      if (HasNumbers(q, 6)) ts.Concat(MatrixOf(q));
    } else if (op == "BT") {
      ts.BeginText();
    } else if (op == "q") {
      ts.Save();
    } else if (op == "Q") {
      ts.Restore();
    } else if (op == "Tc") {
      ts.CharSpacing = Num(q, -1);
    } else if (op == "Tw") {
      ts.WordSpacing = Num(q, -1);
    } else if (op == "Tz") {
      ts.HScale = Num(q, -1) / 100;
    } else if (op == "TL") {
      ts.Leading = Num(q, -1);
    } else if (op == "Ts") {
      ts.Rise = Num(q, -1);
    } else if (op == "ID") {
      SkipInlineImage(c);
    }
    state.queue.Reset();
  }
}

void TPdfTextReader::ReadStream(size_t index, TContentState& state, const TFontMap* fonts) {
  if (FRead[index]) return;
  FRead[index] = true;
  TDocObject& obj = FObjects[index];
  if (!obj.hasStream || obj.skip) return;
  obj.hasText = true;
  obj.Decompress(FLimits);
  ReadContent(obj.streamData, state, fonts);
  FText += u"\r\n";
}

void TPdfTextReader::ReadPage(size_t index) {
  const TDocObject& page = FObjects[index];
  if (!page.dict) return;
  const TToken* contents = page.dict->Find("Contents");
  if (contents == nullptr) return;
  // Every stream of a contents array, in array order; the array may itself be an object.
  std::vector<size_t> streams;
  auto addRef = [&](const TToken& ref) {
    const ptrdiff_t i = FIndex->Find(ref.RefId());
    if (i >= 0) streams.push_back(static_cast<size_t>(i));
  };
  const TTokensSet* array = nullptr;
  if (contents->tType == ttArray) {
    array = contents->objValue.get();
  } else if (contents->tType == ttReference) {
    const ptrdiff_t i = FIndex->Find(contents->RefId());
    if (i < 0) return;
    if (FObjects[i].hasStream) {
      streams.push_back(static_cast<size_t>(i));
    } else {
      array = FObjects[i].array.get();
    }
  }
  // An array that another page already went through has nothing left to read (each stream is
  // read once); skipping it keeps many pages sharing one long array linear.
  if (array != nullptr && FArraysSeen.insert(array).second) {
    for (const TToken& t : array->values) {
      if (!FLimits.Step()) return;
      if (t.tType == ttReference) addRef(t);
    }
  }
  if (streams.empty()) return;
  const TFontMap* fonts = FontsOfResources(PageResources(page));
  TContentState state;
  state.font = FFonts.empty() ? nullptr : &FFonts.front();
  for (const size_t s : streams) {
    if (Stopped() || !FLimits.Step()) return;
    ReadStream(s, state, fonts);
  }
}

// An encrypted file names its /Encrypt dictionary in the trailer (or the cross-reference stream's
// dictionary) together with the file identifier. The objects are scanned once without unpacking
// object streams, whose bytes are encrypted too, to find them. False when the file is encrypted
// and cannot be opened without a password: it then gives no text.
bool TPdfTextReader::OpenEncryption() {
  static constexpr std::string_view kKey = "/Encrypt";
  const std::string_view all(reinterpret_cast<const char*>(FData.data()), FData.size());
  if (all.find(kKey) == std::string_view::npos) return true;
  TPdfReadLimits scanLimits(FLimits.Budget());
  TPdfCursor cursor;
  cursor.data = FData;
  const TDocObjects objects = ParseObjects(cursor, scanLimits, false);
  const TObjectIndex index(objects);
  for (size_t i = objects.size(); i-- > 0;) {
    if (!objects[i].dict || !FLimits.Step()) continue;
    const TToken* enc = objects[i].dict->Find("Encrypt");
    if (enc == nullptr) continue;
    const TTokensSet* encDict = enc->tType == ttDictionary ? enc->objValue.get() : nullptr;
    if (encDict == nullptr) {
      const TDocObject* obj = index.Resolve(enc);
      encDict = obj != nullptr ? obj->dict.get() : nullptr;
    }
    if (encDict == nullptr) continue;
    std::string firstId;
    const TToken* id = objects[i].dict->Find("ID");
    if (id != nullptr && id->tType == ttArray && id->objValue && !id->objValue->values.empty() &&
        id->objValue->values[0].tType == ttString)
      firstId = id->objValue->values[0].strValue;
    FDecryptor = std::make_unique<TPdfDecryptor>();
    if (!FDecryptor->Open(*encDict, firstId)) return false;
    FLimits.SetDecryptor(FDecryptor.get());
    return true;
  }
  return true;
}

void TPdfTextReader::Run() {
  if (!OpenEncryption()) return;
  TPdfCursor cursor;
  cursor.data = FData;
  FObjects = ParseObjects(cursor, FLimits);
  if (FLimits.Stopped()) return;
  FIndex = std::make_unique<TObjectIndex>(FObjects);
  FRead.assign(FObjects.size(), false);
  BuildFontSet();

  // Pages read their contents where the page object stands; forms (and any other text source)
  // where they stand themselves. Objects replaced by a later definition are not read.
  for (size_t i = 0; i < FObjects.size() && !Stopped() && FLimits.Step(); ++i) {
    if (FIndex->Superseded(i)) continue;
    const TDocObject& obj = FObjects[i];
    if (obj.objType == "Page") {
      ReadPage(i);
    } else if (obj.hasText && !FRead[i]) {
      TContentState state;
      state.font = FFonts.empty() ? nullptr : &FFonts.front();
      const TFontMap* fonts = obj.dict ? FontsOfResources(DictOf(obj.dict->Find("Resources"))) : nullptr;
      ReadStream(i, state, fonts);
    }
  }
}

}  // namespace

std::u16string TPDFParser::DecodePDF(std::span<const uint8_t> data, const TReadBudget& budget) {
  std::u16string text;
  try {
    // The header line ends at either kind of line end (old Mac files use CR alone).
    size_t end = 0;
    while (end < data.size() && end < 64 && data[end] != '\n' && data[end] != '\r') ++end;
    const std::string_view header(reinterpret_cast<const char*>(data.data()), end);
    version = header == "%PDF-1.4" ? 1.4f : header == "%PDF-1.7" ? 1.7f : 0.0f;

    TPdfTextReader reader(data, budget, text);
    reader.Run();
  } catch (...) {
    // Out of memory or any other surprise: the text gathered so far is still worth searching.
  }
  return text;
}

std::u16string GetPdfTextFromBytes(std::span<const uint8_t> data, const TReadBudget& budget) {
  try {
    TPDFParser parser;
    return parser.DecodePDF(data, budget);
  } catch (...) {
    return {};
  }
}

}  // namespace lw
