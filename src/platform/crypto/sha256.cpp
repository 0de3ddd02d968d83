#include "platform/crypto/sha256.h"

#include <openssl/evp.h>


namespace eng {

Sha256Digest Sha256(std::string_view bytes) {
  Sha256Digest digest{};
  // EVP_Digest is the one-shot form; it only fails on allocation failure inside OpenSSL, which
  // leaves the digest zeroed (and so never matching a stored hash).
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr);
  return digest;
}

std::string ToLowerHex(const Sha256Digest& digest) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex(digest.size() * 2, '0');
  for (std::size_t i = 0; i < digest.size(); ++i) {
    hex[2 * i] = kDigits[digest[i] >> 4];
    hex[2 * i + 1] = kDigits[digest[i] & 0x0f];
  }
  return hex;
}

std::string Sha256Hex(std::string_view bytes) { return ToLowerHex(Sha256(bytes)); }

}  // namespace eng
