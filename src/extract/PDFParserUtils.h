// The lower layer of the PDF text reader: tokens, the flat list of indirect objects of a file and
// the inflation of their streams. It works on bytes only; no text decoding happens here.
//
// The file is read front to back by scanning tokens, so damaged cross-reference data does not
// matter. Objects kept in object streams (PDF 1.5) are unpacked into the list right after the
// stream that holds them. Everything is bounded: nesting depth, items per token, memory kept and
// unpacked (the read budget's cap), and the deadline and abort level, checked every few hundred
// steps. Malformed input never throws; it yields fewer tokens or objects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "extract/PdfFilters.h"
#include "extract/ReadBudget.h"

namespace lw {

enum TTokenType : uint8_t { ttNone, ttNumber, ttString, ttName, ttCommand, ttArray, ttDictionary, ttReference };

class TTokensSet;

// One token. A reference "n g R" is one token whose numValue is the identifier n * 1000 + g.
struct TToken {
  TTokenType tType = ttNone;
  double numValue = 0;                   // a number's value; a reference's identifier
  std::string strValue;                  // string bytes, name without "/", or command word
  std::unique_ptr<TTokensSet> objValue;  // contents of an array or dictionary (owned)

  TToken() = default;
  TToken(const TToken& other);  // deep copy
  TToken& operator=(const TToken& other);
  TToken(TToken&&) noexcept = default;
  TToken& operator=(TToken&&) noexcept = default;
  ~TToken();

  bool IsCommand(std::string_view word) const { return tType == ttCommand && strValue == word; }
  bool IsName(std::string_view name) const { return tType == ttName && strValue == name; }
  // The identifier of a reference; -1 for any other token.
  int64_t RefId() const;
};

// The values of an array, or the keys and values of a dictionary (names[i] is the key of
// values[i]). Owns its values.
class TTokensSet {
 public:
  std::vector<std::string> names;
  std::vector<TToken> values;

  // The value of the first key equal to `name`; nullptr when there is none. Valid while the set lives.
  const TToken* Find(std::string_view name) const;
  // A copy of that value, or a ttNone token.
  TToken GetToken(std::string_view name) const;
};

class TPdfDecryptor;

// Work and memory accounting for one read of one file, shared by every layer of the reader.
class TPdfReadLimits {
 public:
  explicit TPdfReadLimits(const TReadBudget& budget) : FBudget(budget) {}

  // Counts one step; every 256th step checks deadline and abort level and lets the thread stay
  // responsive. False from the moment the read must stop.
  bool Step();
  bool Stopped() const { return FStopped; }
  // Accounts bytes about to be kept or unpacked. False (nothing accounted, and Full() from then
  // on) when they would pass the budget's cap.
  bool Reserve(uint64_t bytes);
  bool Full() const { return FFull; }
  uint64_t RoomLeft() const { return FUsed >= FBudget.MaxUnpackedBytes ? 0 : FBudget.MaxUnpackedBytes - FUsed; }
  const TReadBudget& Budget() const { return FBudget; }
  // The decryptor of an encrypted file (owned by the caller, outliving the read), or nullptr.
  void SetDecryptor(const TPdfDecryptor* decryptor) { FDecryptor = decryptor; }
  const TPdfDecryptor* Decryptor() const { return FDecryptor; }

 private:
  const TPdfDecryptor* FDecryptor = nullptr;
  const TReadBudget& FBudget;
  uint64_t FUsed = 0;
  uint32_t FSteps = 0;
  bool FStopped = false;
  bool FFull = false;
};

// A position in a byte array. `limits`, when set, is stepped inside long arrays and dictionaries.
struct TPdfCursor {
  std::span<const uint8_t> data;
  size_t pos = 0;
  TPdfReadLimits* limits = nullptr;
  uint64_t keptBytes = 0;  // rough memory of the container items read so far (grows only)

  bool AtEnd() const { return pos >= data.size(); }
};

// Deepest nesting of arrays and dictionaries that is built; a deeper "[" or "<<" is read as a
// one-token command, so a hostile file cannot exhaust the stack.
constexpr int kPdfMaxNesting = 48;
// Most items stored under one top-level token; further items are read and dropped.
constexpr size_t kPdfMaxItemsPerToken = size_t{1} << 18;

// Bytes up to the next line feed (consumed, not returned); carriage returns are dropped.
std::string ReadPdfLine(TPdfCursor& cursor);

// The next token; ttNone at the end of the data. Skips white space and comments first, and always
// consumes at least one byte when it returns anything else.
TToken ReadToken(TPdfCursor& cursor);

// One indirect object of the file.
class TDocObject {
 public:
  int64_t number = 0;
  int64_t generation = 0;
  std::string objType;     // value of /Type, empty if none
  std::string objSubtype;  // value of /Subtype, empty if none
  // The stream bytes: a view into the file data until Decompress, then into the object's own
  // inflated copy. Valid while both the file data and the object live.
  std::span<const uint8_t> streamData;
  bool hasStream = false;
  bool encoded = false;               // streamData still holds the encoding of `filters`
  std::vector<TPdfFilter> filters;    // the stream's /Filter chain with its /DecodeParms
  bool skip = false;                  // image stream: never decoded
  bool hasText = false;               // a text source: a form, or the contents of a page
  std::unique_ptr<TTokensSet> dict;   // the object's dictionary, if any
  std::unique_ptr<TTokensSet> array;  // the object's value when it is an array (an indirect /Contents array)

  TDocObject() = default;
  TDocObject(TDocObject&&) noexcept = default;
  TDocObject& operator=(TDocObject&&) noexcept = default;
  TDocObject(const TDocObject&) = delete;
  TDocObject& operator=(const TDocObject&) = delete;

  // All fields back to empty (dictionary and array included).
  void Reset();
  // Type, subtype, filters and flags from `dict`.
  void Setup();
  // number * 1000 + generation.
  int64_t GetId() const { return number * 1000 + generation; }
  // Decrypts the stream (when the limits carry a decryptor) and decodes it through its filters,
  // once, within the limits' memory cap. Damaged or capped data keeps what decoded before the
  // fault; a chain that starts with a filter not decoded here (an image filter) keeps the
  // (decrypted) bytes. Does nothing the second time.
  void Decompress(TPdfReadLimits& limits);

 private:
  std::vector<uint8_t> FInflated;
  bool FDone = false;
};

using TDocObjects = std::vector<TDocObject>;

// Every indirect object from the cursor to the end of the data, in file order; the members of each
// object stream follow that stream (unless expandObjectStreams is false). A stream without its
// end marker runs to the end of the data. Stops early (keeping what it has) when the limits stop
// the read or the memory cap is reached.
TDocObjects ParseObjects(TPdfCursor& cursor, TPdfReadLimits& limits, bool expandObjectStreams = true);

// The index of the last object with that identifier (a later definition replaces an earlier one,
// as in an incrementally updated file); -1 when there is none.
ptrdiff_t FindObjectById(const TDocObjects& objects, int64_t id);

// The same lookup in constant time, for a list that no longer changes.
class TObjectIndex {
 public:
  explicit TObjectIndex(const TDocObjects& objects);
  ptrdiff_t Find(int64_t id) const;
  // The object behind a reference token, or nullptr.
  const TDocObject* Resolve(const TToken* ref) const;
  // True when a later object in the list carries the same identifier.
  bool Superseded(size_t index) const;

 private:
  const TDocObjects& FObjects;
  std::unordered_map<int64_t, size_t> FLast;
};

}  // namespace lw
