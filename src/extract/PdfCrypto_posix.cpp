// Digests and AES from OpenSSL's libcrypto (the EVP interface).
#include <openssl/evp.h>

#include <memory>

#include "extract/PdfCrypto.h"

namespace lw::crypto {

namespace {

// Deleters for `unique_ptr`, so the EVP contexts are freed on every early return in Hash and
// AesCbc.
struct TMdCtxFree {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
struct TCipherCtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

}  // namespace

std::vector<uint8_t> Hash(THash kind, std::initializer_list<std::span<const uint8_t>> parts) {
  // Any kind other than the first three selects SHA-512.
  const EVP_MD* md = kind == THash::hMd5      ? EVP_md5()
                     : kind == THash::hSha256 ? EVP_sha256()
                     : kind == THash::hSha384 ? EVP_sha384()
                                              : EVP_sha512();
  std::unique_ptr<EVP_MD_CTX, TMdCtxFree> ctx(EVP_MD_CTX_new());
  if (!ctx || EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1) return {};
  for (const auto& p : parts) {
    if (!p.empty() && EVP_DigestUpdate(ctx.get(), p.data(), p.size()) != 1) return {};
  }
  // Sized for the largest digest EVP can give, then cut to the length written, e.g. 16 bytes for
  // MD5.
  std::vector<uint8_t> out(EVP_MAX_MD_SIZE);
  unsigned int n = 0;
  if (EVP_DigestFinal_ex(ctx.get(), out.data(), &n) != 1) return {};
  out.resize(n);
  return out;
}

bool AesCbc(bool encrypt, std::span<const uint8_t> key, std::span<const uint8_t> iv, std::span<const uint8_t> data,
            std::vector<uint8_t>& out) {
  out.clear();
  if ((key.size() != 16 && key.size() != 32) || iv.size() != 16 || data.size() % 16 != 0) return false;
  // Inputs above 1 GiB are refused, so the size still fits the `int` that EVP_CipherUpdate takes.
  if (data.size() > (1u << 30)) return false;
  std::unique_ptr<EVP_CIPHER_CTX, TCipherCtxFree> ctx(EVP_CIPHER_CTX_new());
  if (!ctx) return false;
  const EVP_CIPHER* cipher = key.size() == 16 ? EVP_aes_128_cbc() : EVP_aes_256_cbc();
  if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1) return false;
  // Padding is off because the input is whole blocks: the output is as long as the input, and
  // Final adds no bytes.
  EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
  // One spare block, since EVP may write up to a block more than it is given.
  out.resize(data.size() + 16);
  int n = 0, tail = 0;
  if (EVP_CipherUpdate(ctx.get(), out.data(), &n, data.data(), static_cast<int>(data.size())) != 1 ||
      EVP_CipherFinal_ex(ctx.get(), out.data() + n, &tail) != 1) {
    out.clear();
    return false;
  }
  out.resize(static_cast<size_t>(n + tail));
  return true;
}

}  // namespace lw::crypto
