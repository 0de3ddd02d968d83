#pragma once
// Rijndael with a 256-bit block and a 256-bit key (the Rijndael variant with a 32-byte block; AES
// only has 16-byte blocks), and CBC mode with zero padding on top of it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Rijndael256 {
 public:
  static constexpr std::size_t kBlockBytes = 32;
  static constexpr std::size_t kKeyBytes = 32;
  using Block = std::array<std::uint8_t, kBlockBytes>;

  explicit Rijndael256(const std::uint8_t* key);  // kKeyBytes bytes

  Block EncryptBlock(const Block& in) const;
  Block DecryptBlock(const Block& in) const;

 private:
  static constexpr int kRounds = 14;
  // (kRounds + 1) round keys of eight 4-byte words, as bytes in column order.
  std::array<std::uint8_t, kBlockBytes*(kRounds + 1)> _roundKeys{};
};

// CBC encryption. The plain text is padded with zero bytes up to the next multiple of the block
// size; one that is already a multiple (or empty) gets no padding. Nothing when the key or the IV
// is not 32 bytes.
std::optional<std::string> EncryptRijndael256CbcZeroPadded(std::string_view key, std::string_view iv,
                                                           std::string_view plain);
// CBC decryption; the zero padding stays on the result. Nothing when the key or the IV is not 32
// bytes or the cipher text is not whole blocks.
std::optional<std::string> DecryptRijndael256Cbc(std::string_view key, std::string_view iv, std::string_view cipher);

}  // namespace eng
