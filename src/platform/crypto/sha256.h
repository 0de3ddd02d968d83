#pragma once
// SHA-256 digests (OpenSSL EVP).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

using Sha256Digest = std::array<std::uint8_t, 32>;

Sha256Digest Sha256(std::string_view bytes);
// The digest as 64 lower-case hexadecimal digits, two per byte in digest order.
std::string Sha256Hex(std::string_view bytes);
std::string ToLowerHex(const Sha256Digest& digest);

}  // namespace eng
