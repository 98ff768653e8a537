// Digests and AES from the platform's CNG (BCrypt*), every handle owned by UniqueHandle.
#include <windows.h>
// (windows.h first: bcrypt.h needs its types)
#include <bcrypt.h>

#include "extract/PdfCrypto.h"
#include "platform/Handle.h"

namespace lw::crypto {

namespace {

using platform::UniqueBCryptAlgorithm;
using platform::UniqueBCryptHash;
using platform::UniqueBCryptKey;

// CNG reports success as a non-negative NTSTATUS; negative values are failures.
bool Ok(NTSTATUS s) { return s >= 0; }

// Opens a CNG provider for the algorithm id. On failure the wrapper's Release is called, and every
// caller tests the handle before using it.
UniqueBCryptAlgorithm OpenAlgorithm(LPCWSTR id) {
  UniqueBCryptAlgorithm alg;
  if (!Ok(BCryptOpenAlgorithmProvider(alg.Put(), id, nullptr, 0))) alg.Release();
  return alg;
}

}  // namespace

std::vector<uint8_t> Hash(THash kind, std::initializer_list<std::span<const uint8_t>> parts) {
  // Any kind other than the first three selects SHA-512, as in the OpenSSL build.
  const LPCWSTR id = kind == THash::hMd5      ? BCRYPT_MD5_ALGORITHM
                     : kind == THash::hSha256 ? BCRYPT_SHA256_ALGORITHM
                     : kind == THash::hSha384 ? BCRYPT_SHA384_ALGORITHM
                                              : BCRYPT_SHA512_ALGORITHM;
  UniqueBCryptAlgorithm alg = OpenAlgorithm(id);
  if (!alg) return {};
  DWORD length = 0, got = 0;
  // The digest length is read from the provider so the output buffer fits the algorithm, e.g. 48
  // bytes for SHA-384.
  if (!Ok(BCryptGetProperty(alg.Get(), BCRYPT_HASH_LENGTH, reinterpret_cast<PUCHAR>(&length), sizeof length, &got, 0)))
    return {};
  UniqueBCryptHash hash;
  // No hash-object buffer is passed, so CNG allocates it. No secret is given, so the result is a
  // plain digest, not an HMAC.
  if (!Ok(BCryptCreateHash(alg.Get(), hash.Put(), nullptr, 0, nullptr, 0, 0))) {
    hash.Release();
    return {};
  }
  for (const auto& p : parts) {
    // Empty parts add nothing to the digest and are skipped before the call.
    if (p.empty()) continue;
    if (!Ok(BCryptHashData(hash.Get(), const_cast<PUCHAR>(p.data()), static_cast<ULONG>(p.size()), 0))) return {};
  }
  std::vector<uint8_t> out(length);
  if (!Ok(BCryptFinishHash(hash.Get(), out.data(), length, 0))) return {};
  return out;
}

bool AesCbc(bool encrypt, std::span<const uint8_t> key, std::span<const uint8_t> iv, std::span<const uint8_t> data,
            std::vector<uint8_t>& out) {
  out.clear();
  if ((key.size() != 16 && key.size() != 32) || iv.size() != 16 || data.size() % 16 != 0) return false;
  // Inputs above 1 GiB are refused, keeping the length well inside the ULONG that the CNG calls
  // take.
  if (data.size() > (1u << 30)) return false;
  UniqueBCryptAlgorithm alg = OpenAlgorithm(BCRYPT_AES_ALGORITHM);
  if (!alg) return false;
  // CBC is set on the provider before the key is made from it; the size passed includes the
  // string's terminating null.
  if (!Ok(BCryptSetProperty(alg.Get(), BCRYPT_CHAINING_MODE,
                            reinterpret_cast<PUCHAR>(const_cast<wchar_t*>(BCRYPT_CHAIN_MODE_CBC)),
                            sizeof(BCRYPT_CHAIN_MODE_CBC), 0)))
    return false;
  UniqueBCryptKey k;
  // No key-object buffer is passed, so CNG allocates it; a 16- or 32-byte key selects AES-128 or
  // AES-256.
  if (!Ok(BCryptGenerateSymmetricKey(alg.Get(), k.Put(), nullptr, 0, const_cast<PUCHAR>(key.data()),
                                     static_cast<ULONG>(key.size()), 0))) {
    k.Release();
    return false;
  }
  uint8_t ivCopy[16];  // CNG updates the IV in place
  std::copy(iv.begin(), iv.end(), ivCopy);
  // No padding flag is passed, so the output is exactly as long as the whole-block input.
  out.resize(data.size());
  ULONG n = 0;
  const NTSTATUS s =
      encrypt ? BCryptEncrypt(k.Get(), const_cast<PUCHAR>(data.data()), static_cast<ULONG>(data.size()), nullptr,
                              ivCopy, sizeof ivCopy, out.data(), static_cast<ULONG>(out.size()), &n, 0)
              : BCryptDecrypt(k.Get(), const_cast<PUCHAR>(data.data()), static_cast<ULONG>(data.size()), nullptr,
                              ivCopy, sizeof ivCopy, out.data(), static_cast<ULONG>(out.size()), &n, 0);
  if (!Ok(s)) {
    out.clear();
    return false;
  }
  // `n` is the count CNG wrote, which equals `data.size()` for whole blocks.
  out.resize(n);
  return true;
}

}  // namespace lw::crypto
