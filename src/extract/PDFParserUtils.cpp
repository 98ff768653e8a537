#include "extract/PDFParserUtils.h"

#include <algorithm>
#include <cstring>

#include "core/Responsive.h"
#include "extract/ConvertTools.h"
#include "extract/PdfSecurity.h"

namespace lw {

// ---------------------------------------------------------------------------------------------
// Tokens

TToken::TToken(const TToken& other)
    : tType(other.tType),
      numValue(other.numValue),
      strValue(other.strValue),
      objValue(other.objValue ? std::make_unique<TTokensSet>(*other.objValue) : nullptr) {}

TToken& TToken::operator=(const TToken& other) {
  if (this != &other) {
    TToken copy(other);
    *this = std::move(copy);
  }
  return *this;
}

TToken::~TToken() = default;

int64_t TToken::RefId() const {
  if (tType != ttReference) return -1;
  return ClampRound(numValue, 0, INT64_MAX / 2);
}

const TToken* TTokensSet::Find(std::string_view name) const {
  const size_t n = std::min(names.size(), values.size());
  for (size_t i = 0; i < n; ++i) {
    if (names[i] == name) return &values[i];
  }
  return nullptr;
}

TToken TTokensSet::GetToken(std::string_view name) const {
  const TToken* t = Find(name);
  return t != nullptr ? *t : TToken();
}

// ---------------------------------------------------------------------------------------------
// Limits

bool TPdfReadLimits::Step() {
  if (FStopped) return false;
  if ((++FSteps & 255u) == 0) {
    if (FBudget.Exhausted()) {
      FStopped = true;
      return false;
    }
    if ((FSteps & 4095u) == 0) KeepResponsive("pdf");
  }
  return true;
}

bool TPdfReadLimits::Reserve(uint64_t bytes) {
  if (FFull) return false;
  if (bytes > RoomLeft()) {
    FFull = true;
    return false;
  }
  FUsed += bytes;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Tokenizer

namespace {

// Rough memory of one stored item, for the cap on what a file may make us keep.
uint64_t ItemCost(const TToken& t) { return sizeof(TToken) + t.strValue.size(); }

void SkipWhiteAndComments(TPdfCursor& c) {
  const auto& d = c.data;
  while (c.pos < d.size()) {
    const uint8_t b = d[c.pos];
    if (IsPdfWhiteSpace(b)) {
      ++c.pos;
    } else if (b == '%') {
      // A comment runs to the end of its line; the header and the binary marker line are comments.
      while (c.pos < d.size() && d[c.pos] != '\n' && d[c.pos] != '\r') ++c.pos;
    } else {
      break;
    }
  }
}

bool IsCommandByte(uint8_t b) {
  return b == '*' || b == '_' || (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
}

bool IsOctal(uint8_t b) { return b >= '0' && b <= '7'; }

// A literal string: balanced parentheses nest, escapes as the PDF format defines them (including
// octal codes and the backslash that continues a line), and an unescaped end of line reads as
// one line feed. An unterminated string runs to the end of the data.
std::string ReadLiteralString(TPdfCursor& c) {
  const auto& d = c.data;
  std::string out;
  ++c.pos;  // "("
  int depth = 1;
  while (c.pos < d.size()) {
    const uint8_t b = d[c.pos++];
    if (b == '\\') {
      if (c.pos >= d.size()) break;
      const uint8_t e = d[c.pos++];
      switch (e) {
        case 'n':
          out.push_back('\n');
          break;
        case 'r':
          out.push_back('\r');
          break;
        case 't':
          out.push_back('\t');
          break;
        case 'b':
          out.push_back('\b');
          break;
        case 'f':
          out.push_back('\f');
          break;
        case '\r':
          if (c.pos < d.size() && d[c.pos] == '\n') ++c.pos;
          break;
        case '\n':
          break;
        default:
          if (IsOctal(e)) {
            unsigned v = e - '0';
            for (int k = 0; k < 2 && c.pos < d.size() && IsOctal(d[c.pos]); ++k) v = v * 8 + (d[c.pos++] - '0');
            out.push_back(static_cast<char>(v & 0xFF));  // a code above \377 keeps its low byte
          } else {
            out.push_back(static_cast<char>(e));  // "\(", "\)", "\\" and unknown escapes: the byte itself
          }
      }
    } else if (b == '(') {
      ++depth;
      out.push_back('(');
    } else if (b == ')') {
      if (--depth == 0) break;
      out.push_back(')');
    } else if (b == '\r') {
      out.push_back('\n');
      if (c.pos < d.size() && d[c.pos] == '\n') ++c.pos;
    } else {
      out.push_back(static_cast<char>(b));
    }
  }
  return out;
}

// A hex string: white space is skipped, any other byte that is not a hex digit counts as 0, and a
// lone last digit is followed by an implied 0.
std::string ReadHexString(TPdfCursor& c) {
  const auto& d = c.data;
  std::string out;
  ++c.pos;  // "<"
  int high = -1;
  while (c.pos < d.size()) {
    const uint8_t b = d[c.pos++];
    if (b == '>') break;
    if (IsPdfWhiteSpace(b)) continue;
    int v = HexDigitValue(b);
    if (v < 0) v = 0;
    if (high < 0) {
      high = v;
    } else {
      out.push_back(static_cast<char>((high << 4) | v));
      high = -1;
    }
  }
  if (high >= 0) out.push_back(static_cast<char>(high << 4));
  return out;
}

double ReadNumber(TPdfCursor& c) {
  const auto& d = c.data;
  bool negative = false;
  if (d[c.pos] == '-' || d[c.pos] == '+') {
    negative = d[c.pos] == '-';
    ++c.pos;
  }
  double value = 0;
  while (c.pos < d.size() && d[c.pos] >= '0' && d[c.pos] <= '9') value = value * 10 + (d[c.pos++] - '0');
  if (c.pos < d.size() && d[c.pos] == '.') {
    ++c.pos;
    double weight = 0.1;
    while (c.pos < d.size() && d[c.pos] >= '0' && d[c.pos] <= '9') {
      value += (d[c.pos++] - '0') * weight;
      weight *= 0.1;
    }
  }
  return negative ? -value : value;
}

TToken ReadTokenAt(TPdfCursor& c, int depth, size_t& itemsLeft);

bool StepOk(TPdfCursor& c) { return c.limits == nullptr || c.limits->Step(); }

void Store(TPdfCursor& c, TTokensSet& set, TToken&& t, size_t& itemsLeft) {
  if (itemsLeft == 0) return;
  --itemsLeft;
  c.keptBytes += ItemCost(t);
  set.values.push_back(std::move(t));
}

TToken ReadArray(TPdfCursor& c, int depth, size_t& itemsLeft) {
  const auto& d = c.data;
  TToken result;
  result.tType = ttArray;
  result.objValue = std::make_unique<TTokensSet>();
  TTokensSet& set = *result.objValue;
  ++c.pos;  // "["
  for (;;) {
    SkipWhiteAndComments(c);
    if (c.pos >= d.size()) break;
    if (d[c.pos] == ']') {
      ++c.pos;
      break;
    }
    if (!StepOk(c)) break;
    TToken t = ReadTokenAt(c, depth + 1, itemsLeft);
    if (t.tType == ttNone) break;
    const size_t n = set.values.size();
    if (t.IsCommand("R") && n >= 2 && set.values[n - 2].tType == ttNumber && set.values[n - 1].tType == ttNumber) {
      TToken& ref = set.values[n - 2];
      ref.numValue = static_cast<double>(ClampRound(ref.numValue, 0, INT32_MAX) * 1000 +
                                         ClampRound(set.values[n - 1].numValue, 0, INT32_MAX));
      ref.tType = ttReference;
      set.values.pop_back();
      continue;
    }
    Store(c, set, std::move(t), itemsLeft);
  }
  return result;
}

TToken ReadDictionary(TPdfCursor& c, int depth, size_t& itemsLeft) {
  const auto& d = c.data;
  TToken result;
  result.tType = ttDictionary;
  result.objValue = std::make_unique<TTokensSet>();
  TTokensSet& set = *result.objValue;
  c.pos += 2;  // "<<"
  bool keyPending = false;
  std::string key;
  double lastNumbers[2] = {0, 0};
  int numbersSeen = 0;
  for (;;) {
    SkipWhiteAndComments(c);
    if (c.pos >= d.size()) break;
    if (d[c.pos] == '>' && c.pos + 1 < d.size() && d[c.pos + 1] == '>') {
      c.pos += 2;
      break;
    }
    if (!StepOk(c)) break;
    TToken t = ReadTokenAt(c, depth + 1, itemsLeft);
    if (t.tType == ttNone) break;
    if (t.tType == ttNumber) {
      lastNumbers[0] = lastNumbers[1];
      lastNumbers[1] = t.numValue;
      ++numbersSeen;
    }
    if (t.IsCommand("R")) {
      // "/Key n g R": n was stored as the value, g was read with no key pending.
      if (!set.values.empty() && numbersSeen >= 2) {
        TToken& last = set.values.back();
        last = TToken();
        last.tType = ttReference;
        last.numValue = static_cast<double>(ClampRound(lastNumbers[0], 0, INT32_MAX) * 1000 +
                                            ClampRound(lastNumbers[1], 0, INT32_MAX));
      }
      continue;
    }
    if (keyPending) {
      if (itemsLeft > 0) {
        c.keptBytes += key.size();
        set.names.push_back(std::move(key));
        Store(c, set, std::move(t), itemsLeft);
      }
      key.clear();
      keyPending = false;
    } else if (t.tType == ttName) {
      key = std::move(t.strValue);
      keyPending = true;
    }
    // Anything else outside a key/value pair is dropped.
  }
  if (keyPending && itemsLeft > 0) {
    // A key without a value keeps its place; GetToken then answers ttNone.
    set.names.push_back(std::move(key));
    Store(c, set, TToken(), itemsLeft);
  }
  return result;
}

TToken ReadTokenAt(TPdfCursor& c, int depth, size_t& itemsLeft) {
  const auto& d = c.data;
  TToken t;
  SkipWhiteAndComments(c);
  if (c.pos >= d.size()) return t;
  const uint8_t b = d[c.pos];
  if (b == '(') {
    t.tType = ttString;
    t.strValue = ReadLiteralString(c);
  } else if (b == '-' || b == '+' || b == '.' || (b >= '0' && b <= '9')) {
    t.tType = ttNumber;
    t.numValue = ReadNumber(c);
  } else if (b == '/') {
    t.tType = ttName;
    size_t end = ++c.pos;
    while (end < d.size() && IsPdfRegular(d[end])) ++end;
    t.strValue.assign(reinterpret_cast<const char*>(d.data()) + c.pos, end - c.pos);
    c.pos = end;
  } else if (b == '<' && c.pos + 1 < d.size() && d[c.pos + 1] == '<') {
    if (depth >= kPdfMaxNesting) {
      t.tType = ttCommand;
      t.strValue = "<<";
      c.pos += 2;
    } else {
      t = ReadDictionary(c, depth, itemsLeft);
    }
  } else if (b == '<') {
    t.tType = ttString;
    t.strValue = ReadHexString(c);
  } else if (b == '[') {
    if (depth >= kPdfMaxNesting) {
      t.tType = ttCommand;
      t.strValue = "[";
      ++c.pos;
    } else {
      t = ReadArray(c, depth, itemsLeft);
    }
  } else {
    t.tType = ttCommand;
    size_t end = c.pos + 1;
    while (end < d.size() && IsCommandByte(d[end])) ++end;
    t.strValue.assign(reinterpret_cast<const char*>(d.data()) + c.pos, end - c.pos);
    c.pos = end;
  }
  return t;
}

}  // namespace

std::string ReadPdfLine(TPdfCursor& cursor) {
  std::string line;
  const auto& d = cursor.data;
  while (cursor.pos < d.size()) {
    const uint8_t b = d[cursor.pos++];
    if (b == '\n') break;
    if (b != '\r') line.push_back(static_cast<char>(b));
  }
  return line;
}

TToken ReadToken(TPdfCursor& cursor) {
  size_t itemsLeft = kPdfMaxItemsPerToken;
  return ReadTokenAt(cursor, 0, itemsLeft);
}

// ---------------------------------------------------------------------------------------------
// Objects

void TDocObject::Reset() { *this = TDocObject(); }

namespace {

int IntParam(const TTokensSet* parms, std::string_view key, int fallback, int lo, int hi) {
  const TToken* t = parms != nullptr ? parms->Find(key) : nullptr;
  if (t == nullptr || t->tType != ttNumber) return fallback;
  return static_cast<int>(ClampRound(t->numValue, lo, hi));
}

TPdfFilter FilterOf(const TToken& name, const TToken* parms) {
  TPdfFilter f;
  if (name.tType == ttName) f.Kind = PdfFilterKindOf(name.strValue);
  const TTokensSet* p = parms != nullptr && parms->tType == ttDictionary ? parms->objValue.get() : nullptr;
  f.Predictor = IntParam(p, "Predictor", 1, 0, 100);
  f.Colors = IntParam(p, "Colors", 1, 0, 1 << 10);
  f.BitsPerComponent = IntParam(p, "BitsPerComponent", 8, 0, 64);
  f.Columns = IntParam(p, "Columns", 1, 0, 1 << 30);
  f.EarlyChange = IntParam(p, "EarlyChange", 1, 0, 1);
  return f;
}

}  // namespace

void TDocObject::Setup() {
  if (!dict) return;
  const size_t n = std::min(dict->names.size(), dict->values.size());
  const TToken* filter = nullptr;
  const TToken* parms = nullptr;
  for (size_t i = 0; i < n; ++i) {
    const std::string& key = dict->names[i];
    const TToken& v = dict->values[i];
    if (key == "Type") {
      objType = v.strValue;
    } else if (key == "Subtype") {
      objSubtype = v.strValue;
    } else if (key == "Filter") {
      filter = &v;
    } else if (key == "DecodeParms") {
      parms = &v;
    }
  }
  // One filter by name, or an array of them with an array of parameter dictionaries (or nulls).
  filters.clear();
  if (filter != nullptr && filter->tType == ttName) {
    filters.push_back(FilterOf(*filter, parms));
  } else if (filter != nullptr && filter->tType == ttArray && filter->objValue) {
    const auto& names = filter->objValue->values;
    const TTokensSet* parmList = parms != nullptr && parms->tType == ttArray ? parms->objValue.get() : nullptr;
    for (size_t k = 0; k < names.size() && k < 16; ++k) {
      const TToken* p = parmList != nullptr && k < parmList->values.size() ? &parmList->values[k] : nullptr;
      filters.push_back(FilterOf(names[k], p));
    }
  }
  encoded = !filters.empty();
  skip = objSubtype == "Image";
  hasText = objSubtype == "Form";
}

void TDocObject::Decompress(TPdfReadLimits& limits) {
  if (FDone || !hasStream) return;
  FDone = true;
  const bool decodes = encoded && filters.front().Kind != TPdfFilterKind::pfUnsupported;
  encoded = false;
  // Cross-reference streams are never encrypted; every other stream of an encrypted file is.
  const TPdfDecryptor* decryptor = objType == "XRef" ? nullptr : limits.Decryptor();
  if (decryptor != nullptr) {
    std::vector<uint8_t> plain;
    if (!limits.Reserve(streamData.size()) || !decryptor->DecryptStream(number, generation, streamData, plain)) {
      streamData = {};
      return;
    }
    FInflated = std::move(plain);
    streamData = std::span<const uint8_t>(FInflated.data(), FInflated.size());
  }
  if (!decodes) return;  // no filters, or an image filter first: the bytes stay
  TInflateResult r = DecodePdfFilters(streamData, filters, limits.RoomLeft(), &limits.Budget());
  // What decoded is kept even when the data was damaged or capped: partial text beats none.
  if (!limits.Reserve(r.Bytes.size())) {
    // Cannot happen for a full result (it was sized to the room left), but stay safe.
    r.Bytes.clear();
  }
  if (r.Status == TInflateStatus::isCapped) limits.Reserve(UINT64_MAX);  // marks the cap as reached
  FInflated = std::move(r.Bytes);
  streamData = std::span<const uint8_t>(FInflated.data(), FInflated.size());
}

namespace {

// Position of the first "endstream" at or after `from`; npos when there is none.
size_t FindEndStream(std::span<const uint8_t> d, size_t from) {
  static constexpr char kWord[] = "endstream";
  constexpr size_t kLen = sizeof(kWord) - 1;
  while (from + kLen <= d.size()) {
    const void* hit = std::memchr(d.data() + from, 'e', d.size() - kLen + 1 - from);
    if (hit == nullptr) return std::string_view::npos;
    const size_t at = static_cast<size_t>(static_cast<const uint8_t*>(hit) - d.data());
    if (std::memcmp(d.data() + at, kWord, kLen) == 0) return at;
    from = at + 1;
  }
  return std::string_view::npos;
}

bool MatchesAt(std::span<const uint8_t> d, size_t at, std::string_view word) {
  return at <= d.size() && word.size() <= d.size() - at && std::memcmp(d.data() + at, word.data(), word.size()) == 0;
}

// Reads the stream data that follows the keyword "stream" into `obj` and moves the cursor past
// "endstream". A direct /Length is trusted when "endstream" follows where it says; otherwise the
// data runs to the next "endstream" (the end-of-line marker before it is not data). Without any
// end marker the data runs to the end of the file.
void ReadStreamData(TPdfCursor& c, TDocObject& obj) {
  const auto& d = c.data;
  size_t start = c.pos;
  if (start < d.size() && d[start] == '\r') ++start;
  if (start < d.size() && d[start] == '\n') ++start;

  size_t end = std::string_view::npos;
  size_t next = std::string_view::npos;
  if (obj.dict) {
    const TToken* len = obj.dict->Find("Length");
    if (len != nullptr && len->tType == ttNumber && len->numValue >= 0) {
      const int64_t n = ClampRound(len->numValue, 0, INT64_MAX / 2);
      if (static_cast<uint64_t>(n) <= d.size() - start) {
        size_t after = start + static_cast<size_t>(n);
        size_t probe = after;
        while (probe < d.size() && probe - after < 64 && IsPdfWhiteSpace(d[probe])) ++probe;
        if (MatchesAt(d, probe, "endstream")) {
          end = after;
          next = probe + 9;
        }
      }
    }
  }
  if (end == std::string_view::npos) {
    const size_t at = FindEndStream(d, start);
    if (at == std::string_view::npos) {
      end = d.size();
      next = d.size();
    } else {
      end = at;
      if (end > start && d[end - 1] == '\n') {
        --end;
      } else if (end > start && d[end - 1] == '\r') {
        --end;
      }
      next = at + 9;
    }
  }
  obj.streamData = d.subspan(start, end - start);
  obj.hasStream = true;
  c.pos = next;
}

// The members of an object stream, in the stream's order, as objects of generation 0 without
// streams of their own.
TDocObjects ObjectStreamMembers(TDocObject& streamObj, TPdfReadLimits& limits) {
  TDocObjects out;
  if (!streamObj.dict || streamObj.skip) return out;
  streamObj.Decompress(limits);
  if (limits.Stopped()) return out;
  const TToken* nTok = streamObj.dict->Find("N");
  const TToken* firstTok = streamObj.dict->Find("First");
  if (nTok == nullptr || firstTok == nullptr || nTok->tType != ttNumber || firstTok->tType != ttNumber) return out;
  const std::span<const uint8_t> data = streamObj.streamData;
  const int64_t count = ClampRound(nTok->numValue, 0, static_cast<int64_t>(data.size()));
  const int64_t first = ClampRound(firstTok->numValue, 0, static_cast<int64_t>(data.size()));

  // The header: pairs of object number and offset (after /First).
  TPdfCursor header;
  header.data = data.subspan(0, static_cast<size_t>(first));
  header.limits = &limits;
  const std::span<const uint8_t> body = data.subspan(static_cast<size_t>(first));
  std::vector<std::pair<int64_t, size_t>> entries;
  for (int64_t i = 0; i < count; ++i) {
    if (!limits.Step()) break;
    const TToken numTok = ReadToken(header);
    const TToken offTok = ReadToken(header);
    if (numTok.tType != ttNumber || offTok.tType != ttNumber) break;
    const int64_t offset = ClampRound(offTok.numValue, 0, INT64_MAX / 2);
    if (static_cast<uint64_t>(offset) >= body.size()) continue;
    entries.emplace_back(ClampRound(numTok.numValue, 0, INT32_MAX), static_cast<size_t>(offset));
  }
  // A member ends where the next one begins, so that a damaged member cannot make every later
  // member read on to the end of the stream.
  std::vector<size_t> starts;
  starts.reserve(entries.size());
  for (const auto& e : entries) starts.push_back(e.second);
  std::sort(starts.begin(), starts.end());

  for (const auto& [objNumber, offset] : entries) {
    if (!limits.Step()) break;
    const auto next = std::upper_bound(starts.begin(), starts.end(), offset);
    const size_t end = next == starts.end() ? body.size() : *next;
    TPdfCursor cursor;
    cursor.data = body.subspan(offset, end - offset);
    cursor.limits = &limits;
    TToken value = ReadToken(cursor);
    if (!limits.Reserve(sizeof(TDocObject) + cursor.keptBytes)) break;
    TDocObject member;
    member.number = objNumber;
    if (value.tType == ttDictionary) {
      member.dict = std::move(value.objValue);
      member.Setup();
    } else if (value.tType == ttArray) {
      member.array = std::move(value.objValue);
    } else {
      continue;  // numbers, names and the like carry nothing the text reader needs
    }
    out.push_back(std::move(member));
  }
  return out;
}

}  // namespace

TDocObjects ParseObjects(TPdfCursor& cursor, TPdfReadLimits& limits, bool expandObjectStreams) {
  TDocObjects objects;
  TDocObject current;
  bool open = false;  // between "n g obj" and "endobj"
  double numbers[2] = {0, 0};
  int numbersSeen = 0;  // consecutive numbers just read (only the last two count)
  cursor.limits = &limits;

  auto finish = [&]() {
    if (open || current.dict || current.hasStream) {
      const bool isObjectStream = expandObjectStreams && current.objType == "ObjStm";
      objects.push_back(std::move(current));
      if (isObjectStream) {
        TDocObjects members = ObjectStreamMembers(objects.back(), limits);
        for (TDocObject& m : members) objects.push_back(std::move(m));
      }
    }
    current.Reset();
    open = false;
  };

  while (!cursor.AtEnd()) {
    if (!limits.Step() || limits.Full()) break;
    const uint64_t keptBefore = cursor.keptBytes;
    TToken t = ReadToken(cursor);
    if (t.tType == ttNone) break;
    if (t.tType == ttNumber) {
      numbers[0] = numbers[1];
      numbers[1] = t.numValue;
      ++numbersSeen;
      continue;
    }
    const int seen = numbersSeen;
    numbersSeen = 0;
    switch (t.tType) {
      case ttCommand:
        if (t.strValue == "obj") {
          // A new object also ends one whose "endobj" is missing; what lay between two objects
          // (a trailer dictionary, say) is dropped.
          if (open) finish();
          current.Reset();
          open = true;
          if (seen >= 2) {
            current.number = ClampRound(numbers[0], 0, INT32_MAX);
            current.generation = ClampRound(numbers[1], 0, INT32_MAX);
          } else if (seen == 1) {
            current.generation = ClampRound(numbers[1], 0, INT32_MAX);
          }
        } else if (t.strValue == "stream") {
          ReadStreamData(cursor, current);
        } else if (t.strValue == "endobj") {
          finish();
        } else if (t.strValue == "xref" || t.strValue == "trailer" || t.strValue == "startxref") {
          // Cross-reference sections do not end the scan: a linearized or updated file has more
          // objects after them. Their entries are plain numbers and keywords, ignored here; a
          // trailer dictionary is kept as an object without a number (it names the encryption).
          if (open || current.dict) finish();
          current.Reset();
        }
        break;
      case ttDictionary:
        if (!current.dict) {
          if (!limits.Reserve(cursor.keptBytes - keptBefore + sizeof(TDocObject))) break;
          current.dict = std::move(t.objValue);
          current.Setup();
        }
        break;
      case ttArray:
        if (open && !current.dict && !current.array) {
          if (!limits.Reserve(cursor.keptBytes - keptBefore + sizeof(TDocObject))) break;
          current.array = std::move(t.objValue);
        }
        break;
      default:
        break;
    }
  }
  // A truncated file: keep the object that was being read.
  if (!limits.Stopped() && (open || current.dict || current.hasStream)) finish();
  return objects;
}

ptrdiff_t FindObjectById(const TDocObjects& objects, int64_t id) {
  for (size_t i = objects.size(); i-- > 0;) {
    if (objects[i].GetId() == id) return static_cast<ptrdiff_t>(i);
  }
  return -1;
}

TObjectIndex::TObjectIndex(const TDocObjects& objects) : FObjects(objects) {
  FLast.reserve(objects.size());
  for (size_t i = 0; i < objects.size(); ++i) FLast[objects[i].GetId()] = i;
}

ptrdiff_t TObjectIndex::Find(int64_t id) const {
  const auto it = FLast.find(id);
  return it == FLast.end() ? -1 : static_cast<ptrdiff_t>(it->second);
}

const TDocObject* TObjectIndex::Resolve(const TToken* ref) const {
  if (ref == nullptr || ref->tType != ttReference) return nullptr;
  const ptrdiff_t i = Find(ref->RefId());
  return i < 0 ? nullptr : &FObjects[static_cast<size_t>(i)];
}

bool TObjectIndex::Superseded(size_t index) const {
  const int64_t id = FObjects[index].GetId();
  if (id == 0) return false;  // objects without a usable number never replace each other
  const ptrdiff_t last = Find(id);
  return last >= 0 && static_cast<size_t>(last) != index;
}

}  // namespace lw
