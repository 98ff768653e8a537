#include "extract/PdfSecurity.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "extract/ConvertTools.h"
#include "extract/PdfCrypto.h"

namespace lw {

namespace {

using crypto::THash;

// The padding string that stands in for (the rest of) a password shorter than 32 bytes.
constexpr uint8_t kPad[32] = {0x28, 0xBF, 0x4E, 0x5E, 0x4E, 0x75, 0x8A, 0x41, 0x64, 0x00, 0x4E,
                              0x56, 0xFF, 0xFA, 0x01, 0x08, 0x2E, 0x2E, 0x00, 0xB6, 0xD0, 0x68,
                              0x3E, 0x80, 0x2F, 0x0C, 0xA9, 0xFE, 0x64, 0x53, 0x69, 0x7A};

std::span<const uint8_t> Bytes(std::string_view s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

const std::string* StringOf(const TTokensSet& d, std::string_view key) {
  const TToken* t = d.Find(key);
  return t != nullptr && t->tType == ttString ? &t->strValue : nullptr;
}

int IntOf(const TTokensSet& d, std::string_view key, int fallback) {
  const TToken* t = d.Find(key);
  return t != nullptr && t->tType == ttNumber ? static_cast<int>(ClampRound(t->numValue, INT32_MIN, UINT32_MAX))
                                              : fallback;
}

// The method of a named crypt filter of a version 4 or 5 dictionary.
TPdfDecryptor::TMethod CryptFilterMethod(const TTokensSet& encrypt, std::string_view name) {
  if (name == "Identity") return TPdfDecryptor::TMethod::cmIdentity;
  const TToken* cf = encrypt.Find("CF");
  const TTokensSet* filters = cf != nullptr && cf->tType == ttDictionary ? cf->objValue.get() : nullptr;
  const TToken* f = filters != nullptr ? filters->Find(name) : nullptr;
  const TTokensSet* filter = f != nullptr && f->tType == ttDictionary ? f->objValue.get() : nullptr;
  const TToken* cfm = filter != nullptr ? filter->Find("CFM") : nullptr;
  if (cfm == nullptr || cfm->tType != ttName) return TPdfDecryptor::TMethod::cmIdentity;
  if (cfm->strValue == "V2") return TPdfDecryptor::TMethod::cmRc4;
  if (cfm->strValue == "AESV2") return TPdfDecryptor::TMethod::cmAes128;
  if (cfm->strValue == "AESV3") return TPdfDecryptor::TMethod::cmAes256;
  return TPdfDecryptor::TMethod::cmIdentity;
}

}  // namespace

std::vector<uint8_t> PdfHashRevision6(std::span<const uint8_t> password, std::span<const uint8_t> salt,
                                      std::span<const uint8_t> userKey) {
  std::vector<uint8_t> k = crypto::Hash(THash::hSha256, {password, salt, userKey});
  if (k.size() != 32) return {};
  std::vector<uint8_t> block, e;
  // At least 64 rounds; then on until the last byte of the round's cipher text is at most the
  // round count less 32 (the format bounds this: the byte cannot exceed 255).
  for (int rounds = 0; rounds < 64 || (!e.empty() && e.back() > rounds - 32); ++rounds) {
    if (rounds > 300) return {};
    block.clear();
    for (int r = 0; r < 64; ++r) {
      block.insert(block.end(), password.begin(), password.end());
      block.insert(block.end(), k.begin(), k.end());
      block.insert(block.end(), userKey.begin(), userKey.end());
    }
    if (!crypto::AesCbc(true, std::span(k).subspan(0, 16), std::span(k).subspan(16, 16), block, e)) return {};
    unsigned sum = 0;
    for (int i = 0; i < 16; ++i) sum += e[i];
    const THash next = sum % 3 == 0 ? THash::hSha256 : sum % 3 == 1 ? THash::hSha384 : THash::hSha512;
    k = crypto::Hash(next, {e});
    if (k.size() < 32) return {};
  }
  k.resize(32);
  return k;
}

bool TPdfDecryptor::Open(const TTokensSet& encrypt, std::string_view firstId) {
  FKey.clear();
  const TToken* filter = encrypt.Find("Filter");
  if (filter == nullptr || !filter->IsName("Standard")) return false;
  const int v = IntOf(encrypt, "V", 0);
  const int r = IntOf(encrypt, "R", 0);
  if (v == 1 || v == 2) {
    FStreams = TMethod::cmRc4;
    const int bits = v == 1 ? 40 : IntOf(encrypt, "Length", 40);
    if (bits < 40 || bits > 128 || bits % 8 != 0) return false;
    return OpenRc4Family(encrypt, firstId, r, static_cast<size_t>(bits / 8));
  }
  if (v == 4) {
    const TToken* stmF = encrypt.Find("StmF");
    FStreams =
        stmF != nullptr && stmF->tType == ttName ? CryptFilterMethod(encrypt, stmF->strValue) : TMethod::cmIdentity;
    if (FStreams == TMethod::cmAes256) return false;
    return OpenRc4Family(encrypt, firstId, r, 16);
  }
  if (v == 5) {
    const TToken* stmF = encrypt.Find("StmF");
    FStreams =
        stmF != nullptr && stmF->tType == ttName ? CryptFilterMethod(encrypt, stmF->strValue) : TMethod::cmIdentity;
    if (FStreams != TMethod::cmAes256 && FStreams != TMethod::cmIdentity) return false;
    return OpenAes256(encrypt, r);
  }
  return false;
}

// Revisions 2 to 4: the key is an MD5 of the padded password, the owner entry, the permissions,
// the file's identifier (and, without encrypted metadata, four 0xFF bytes), hashed 50 times more
// from revision 3 on. The empty user password is right when the user entry comes out of it.
bool TPdfDecryptor::OpenRc4Family(const TTokensSet& encrypt, std::string_view firstId, int revision, size_t keyBytes) {
  if (revision < 2 || revision > 4) return false;
  const std::string* o = StringOf(encrypt, "O");
  const std::string* u = StringOf(encrypt, "U");
  if (o == nullptr || u == nullptr || o->size() < 32 || u->size() < 16) return false;
  const uint32_t p = static_cast<uint32_t>(IntOf(encrypt, "P", 0));
  const uint8_t pBytes[4] = {static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p >> 16),
                             static_cast<uint8_t>(p >> 24)};
  const TToken* meta = encrypt.Find("EncryptMetadata");
  const bool plainMetadata = revision >= 4 && meta != nullptr && meta->IsCommand("false");
  static const uint8_t kNoMetadata[4] = {0xFF, 0xFF, 0xFF, 0xFF};
  const size_t n = revision == 2 ? 5 : keyBytes;
  std::vector<uint8_t> key =
      crypto::Hash(THash::hMd5, {kPad, Bytes(*o).subspan(0, 32), pBytes, Bytes(firstId),
                                 plainMetadata ? std::span<const uint8_t>(kNoMetadata) : std::span<const uint8_t>()});
  if (key.size() != 16) return false;
  if (revision >= 3) {
    for (int i = 0; i < 50; ++i) {
      key = crypto::Hash(THash::hMd5, {std::span(key).subspan(0, n)});
      if (key.size() != 16) return false;
    }
  }
  key.resize(n);

  std::vector<uint8_t> check;
  if (revision == 2) {
    crypto::Rc4(key, kPad, check);
    if (u->size() < 32 || std::memcmp(check.data(), u->data(), 32) != 0) return false;
  } else {
    std::vector<uint8_t> x = crypto::Hash(THash::hMd5, {kPad, Bytes(firstId)});
    crypto::Rc4(key, x, check);
    std::vector<uint8_t> k(n);
    for (int i = 1; i <= 19; ++i) {
      for (size_t j = 0; j < n; ++j) k[j] = static_cast<uint8_t>(key[j] ^ i);
      x.swap(check);
      check.clear();
      crypto::Rc4(k, x, check);
    }
    if (check.size() < 16 || std::memcmp(check.data(), u->data(), 16) != 0) return false;
  }
  FKey = std::move(key);
  return true;
}

// Revisions 5 and 6: the user entry holds a hash, a validation salt and a key salt; the file key
// is the user key entry decrypted with the hash of the (empty) password and the key salt.
bool TPdfDecryptor::OpenAes256(const TTokensSet& encrypt, int revision) {
  if (revision != 5 && revision != 6) return false;
  const std::string* u = StringOf(encrypt, "U");
  const std::string* ue = StringOf(encrypt, "UE");
  if (u == nullptr || ue == nullptr || u->size() < 48 || ue->size() < 32) return false;
  const std::span<const uint8_t> uBytes = Bytes(*u);
  const std::span<const uint8_t> empty;
  std::vector<uint8_t> hash = revision == 6 ? PdfHashRevision6(empty, uBytes.subspan(32, 8), empty)
                                            : crypto::Hash(THash::hSha256, {uBytes.subspan(32, 8)});
  if (hash.size() < 32 || std::memcmp(hash.data(), u->data(), 32) != 0) return false;
  std::vector<uint8_t> intermediate = revision == 6 ? PdfHashRevision6(empty, uBytes.subspan(40, 8), empty)
                                                    : crypto::Hash(THash::hSha256, {uBytes.subspan(40, 8)});
  if (intermediate.size() < 32) return false;
  intermediate.resize(32);
  static const uint8_t kZeroIv[16] = {};
  std::vector<uint8_t> key;
  if (!crypto::AesCbc(false, intermediate, kZeroIv, Bytes(*ue).subspan(0, 32), key) || key.size() != 32) return false;
  FKey = std::move(key);
  return true;
}

bool TPdfDecryptor::DecryptStream(int64_t number, int64_t generation, std::span<const uint8_t> data,
                                  std::vector<uint8_t>& out) const {
  out.clear();
  if (FStreams == TMethod::cmIdentity || FKey.empty()) {
    out.assign(data.begin(), data.end());
    return true;
  }
  std::vector<uint8_t> objectKey = FKey;
  if (FStreams != TMethod::cmAes256) {
    // One key per object: the file key, the object number's low three bytes and the generation's
    // low two, with "sAlT" for AES, hashed and cut to the file key's length plus five (at most 16).
    const uint8_t ids[5] = {static_cast<uint8_t>(number), static_cast<uint8_t>(number >> 8),
                            static_cast<uint8_t>(number >> 16), static_cast<uint8_t>(generation),
                            static_cast<uint8_t>(generation >> 8)};
    static const uint8_t kSalt[4] = {'s', 'A', 'l', 'T'};
    objectKey = crypto::Hash(
        THash::hMd5,
        {FKey, ids, FStreams == TMethod::cmAes128 ? std::span<const uint8_t>(kSalt) : std::span<const uint8_t>()});
    if (objectKey.size() != 16) return false;
    objectKey.resize(std::min<size_t>(FKey.size() + 5, 16));
  }
  if (FStreams == TMethod::cmRc4) {
    crypto::Rc4(objectKey, data, out);
    return true;
  }
  // AES: the first block is the initialisation vector; the padding's last byte says its length.
  if (data.size() < 16) return false;
  const size_t whole = (data.size() - 16) / 16 * 16;
  if (whole == 0) return true;
  if (!crypto::AesCbc(false, objectKey, data.subspan(0, 16), data.subspan(16, whole), out)) return false;
  const uint8_t pad = out.empty() ? 0 : out.back();
  if (pad >= 1 && pad <= 16 && pad <= out.size()) out.resize(out.size() - pad);
  return true;
}

}  // namespace lw
