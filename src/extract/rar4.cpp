#include "extract/rar4.h"

#include <array>

#include "extract/rarReader.h"
#include "platform/CodePages.h"
#include "platform/Platform.h"
#include "platform/Utf.h"

namespace lw {

namespace {

constexpr uint8_t kMainHead = 0x73;
constexpr uint8_t kFileHead = 0x74;
constexpr uint16_t kLongBlock = 0x8000;    // ADD_SIZE follows the basic header
constexpr uint16_t kFileLarge = 0x0100;    // HIGH_PACK_SIZE / HIGH_UNP_SIZE present
constexpr uint16_t kFileUnicode = 0x0200;  // the name field holds a Unicode form
constexpr uint16_t kFileDirMask = 0x00E0;  // dictionary bits all set: a folder
constexpr uint16_t kMainEncryptedHeads = 0x0080;
constexpr uint64_t kWalkSeconds = 5;

inline uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

std::u16string Decode8Bit(std::span<const uint8_t> bytes, uint8_t hostOs) {
  if (hostOs <= 2) return DecodeCp437(bytes);  // MS-DOS, OS/2 and Windows store OEM names
  return IsValidUtf8(bytes) ? Utf8ToUtf16(bytes) : DecodeCp1252(bytes);
}

// The compressed Unicode name of RAR 2.9 to 4.x: a high byte shared by many characters, then
// groups of four 2-bit opcodes, each followed by its operands: 0 a Latin-1 byte, 1 a byte under
// the shared high byte, 2 a whole 16-bit unit, 3 a run copied from the 8-bit name (optionally
// with a correction added to each byte, under the high byte).
std::u16string DecodeCompressedUnicode(std::span<const uint8_t> name8, std::span<const uint8_t> enc) {
  std::u16string out;
  if (enc.empty()) return out;
  const size_t n = enc.size();
  size_t pos = 0;
  const char16_t high = static_cast<char16_t>(enc[pos++] << 8);
  unsigned flags = 0;
  int flagBits = 0;
  while (pos < n) {
    if (flagBits == 0) {
      flags = enc[pos++];
      flagBits = 8;
      if (pos >= n) break;
    }
    switch ((flags >> 6) & 3) {
      case 0:
        out.push_back(enc[pos++]);
        break;
      case 1:
        out.push_back(static_cast<char16_t>(high | enc[pos++]));
        break;
      case 2:
        if (n - pos < 2) return out;
        out.push_back(static_cast<char16_t>(enc[pos] | (enc[pos + 1] << 8)));
        pos += 2;
        break;
      default: {
        unsigned len = enc[pos++];
        if (len & 0x80) {
          if (pos >= n) return out;
          const uint8_t correction = enc[pos++];
          for (len = (len & 0x7F) + 2; len > 0 && out.size() < name8.size(); --len)
            out.push_back(static_cast<char16_t>(high | static_cast<uint8_t>(name8[out.size()] + correction)));
        } else {
          for (len += 2; len > 0 && out.size() < name8.size(); --len) out.push_back(name8[out.size()]);
        }
        break;
      }
    }
    flags = (flags << 2) & 0xFF;
    flagBits -= 2;
  }
  return out;
}

}  // namespace

std::u16string TRar4::DecodeName(std::span<const uint8_t> field, bool unicode, uint8_t hostOs) {
  if (!unicode) return Decode8Bit(field, hostOs);
  size_t zero = 0;
  while (zero < field.size() && field[zero] != 0) ++zero;
  // With the Unicode flag but no zero byte, RAR stored the name as UTF-8 alone.
  if (zero == field.size()) return Utf8ToUtf16(field);
  const std::span<const uint8_t> name8 = field.subspan(0, zero);
  std::u16string wide = DecodeCompressedUnicode(name8, field.subspan(zero + 1));
  if (wide.empty()) return Decode8Bit(name8, hostOs);
  // A zero unit ends the name, as it does for RAR itself.
  const size_t end = wide.find(u'\0');
  if (end != std::u16string::npos) wide.resize(end);
  return wide;
}

void TRar4::GetFileNames(const IByteSource& source, std::vector<std::u16string>& list, std::u16string& error,
                         const TReadBudget& budget) {
  error.clear();
  const uint64_t size = source.Size();
  const uint64_t started = platform::TickCount64();

  std::array<uint8_t, 7> b{};
  if (!source.ReadExact(7, b) || b[2] != kMainHead) {
    error = kRarErrorMainHead;
    return;
  }
  // Encrypted block headers: nothing after the main header can be read without the password.
  if (Le16(b.data() + 3) & kMainEncryptedHeads) return;
  uint64_t pos = 7 + static_cast<uint64_t>(Le16(b.data() + 5));

  std::vector<uint8_t> head;
  while (pos < size) {
    if (budget.Exhausted() || (platform::TickCount64() - started) / 1000 > kWalkSeconds) break;
    if (!source.ReadExact(pos, b)) break;
    const uint8_t type = b[2];
    const uint16_t flags = Le16(b.data() + 3);
    const uint16_t headSize = Le16(b.data() + 5);
    if (headSize < 8 || headSize > size - pos) break;

    if (type != kFileHead) {
      uint64_t next = pos + headSize;
      if (flags & kLongBlock) {
        std::array<uint8_t, 4> add{};
        if (headSize < 11 || !source.ReadExact(pos + 7, add)) break;
        next += Le32(add.data());
      }
      pos = next;
      continue;
    }

    head = source.Read(pos, headSize);
    if (head.size() != headSize || headSize < 32) break;
    uint64_t packSize = Le32(head.data() + 7);
    const uint8_t hostOs = head[15];
    const uint16_t nameSize = Le16(head.data() + 26);
    const uint32_t attr = Le32(head.data() + 28);
    size_t nameAt = 32;
    // Members of 4 GiB and more carry the high halves of their sizes before the name.
    if (flags & kFileLarge) {
      if (headSize < 40) break;
      packSize |= static_cast<uint64_t>(Le32(head.data() + 32)) << 32;
      nameAt = 40;
    }
    if (nameSize > headSize - nameAt) break;
    const bool folder = (flags & kFileDirMask) == kFileDirMask || attr == 0x10 || attr == 0x4000;
    if (!folder)
      list.push_back(
          DecodeName(std::span<const uint8_t>(head.data() + nameAt, nameSize), (flags & kFileUnicode) != 0, hostOs));
    if (packSize > size) break;  // cannot be inside this file; also keeps the sum below from wrapping
    pos += headSize + packSize;
  }
}

}  // namespace lw
