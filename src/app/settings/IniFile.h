// An INI text held in memory: parse bytes, read and write keys, write the text back.
//
// The object keeps the text it was given: lines it does not understand (garbage, lines without
// "=", comments, other sections, duplicate keys) are carried through a rewrite byte for byte, so
// writing one key never loses anything else the file held. Only the line of a key that is
// written changes, or a new line is added for a new key.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lw::app {

class TIniFile {
 public:
  TIniFile() = default;

  // Reads UTF-8 text with or without a byte-order mark (a UTF-16LE text with its mark is read
  // too and written back as UTF-8). Line breaks may be CR LF, LF or CR. Never fails: bytes that
  // are not INI lines are kept as they are. Input above 2 GiB is cut (callers cap far lower).
  static TIniFile Parse(std::span<const uint8_t> bytes);

  // The whole text: the byte-order mark when the input had one or the object was made empty,
  // every line followed by CR LF.
  std::vector<uint8_t> Serialize() const;

  // The value of the first key of that name in a section of that name (both without regard to
  // case); the bytes after the first "=", not trimmed, as UTF-16 (invalid UTF-8 gives U+FFFD).
  // nullopt when there is no such key.
  std::optional<std::u16string> ReadString(std::u16string_view section, std::u16string_view key) const;

  // Sets the value of the first such key, keeping the key's spelling in the file, or adds the
  // key at the end of the first section of that name (adding the section at the end when there
  // is none). A line break in the value is stored as one space so that no value can split the
  // file into other lines; the same holds for "=", "[" and line breaks in a new key's name.
  void WriteString(std::u16string_view section, std::u16string_view key, std::u16string_view value);

  // Names of the keys of all sections of that name, in file order, duplicates included.
  std::vector<std::u16string> KeyNames(std::u16string_view section) const;

  bool HasByteOrderMark() const { return FBom; }

 private:
  enum TKind : uint8_t { ekOther, ekHeader, ekKey };
  struct TEntry {
    uint32_t Off;       // into FText, or index into FOwned when Owned
    uint32_t Len;       // bytes of the line; for an ekOther run, of all its lines with their breaks
    uint32_t ValueOff;  // ekKey: offset of the value (after "=") within the line
    uint32_t Hash;      // ekKey: hash of the lower-cased key name
    uint32_t Section;   // index into FSections; 0 is the text before the first header
    TKind Kind;
    bool Owned;
  };

  std::string_view LineOf(const TEntry& e) const;
  std::u16string KeyOf(const TEntry& e) const;
  void AddLine(uint32_t off, uint32_t len, bool contiguous);
  int FindKey(std::u16string_view section, std::u16string_view key) const;

  std::string FText;                      // the parsed text, without byte-order mark
  std::vector<std::string> FOwned;        // lines written since parsing
  std::vector<TEntry> FEntries;           // in file order
  std::vector<std::u16string> FSections;  // lower-cased names; [0] = "" for the preamble
  bool FBom = true;
};

}  // namespace lw::app
