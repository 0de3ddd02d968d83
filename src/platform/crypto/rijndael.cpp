/*
 * Implements Rijndael with a 256-bit block and a 256-bit key, and CBC chaining on top of it. The
 * constructor expands the key into round keys, which EncryptBlock uses from first to last and
 * DecryptBlock from last to first. The two CBC functions check the sizes, build a cipher for the
 * call and feed it block by block. AES has a 128-bit block, so its output does not match this.
 */
#include "platform/crypto/rijndael.h"

namespace eng {
namespace {

constexpr int kNb = 8;  // block words
constexpr int kNk = 8;  // key words
constexpr int kShift[4] = {0, 1, 3, 4};  // row offsets of ShiftRows for 8-word blocks

// Doubles in GF(2^8): when the top bit falls out, the reduction polynomial is folded back in, so
// 0x80 becomes 0x1b.
std::uint8_t Xtime(std::uint8_t x) { return static_cast<std::uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1b : 0)); }
// Shift-and-add multiplication with XOR as the sum: Mul(0x57, 3) = 0x57 ^ 0xae = 0xf9.
std::uint8_t Mul(std::uint8_t a, std::uint8_t b) {
  std::uint8_t r = 0;
  while (b) {
    if (b & 1) r ^= a;
    a = Xtime(a);
    b >>= 1;
  }
  return r;
}

struct Boxes {
  std::uint8_t sbox[256], inv[256];
  Boxes() {
    // The S-box: the multiplicative inverse in GF(2^8) followed by the affine map.
    for (int x = 0; x < 256; ++x) {
      // Zero has no inverse and keeps 0, so sbox[0] is 0x63. For x = 1 the rotations give 0x1f,
      // and sbox[1] = 0x1f ^ 0x63 = 0x7c.
      std::uint8_t inverse = 0;
      for (int y = 1; y < 256 && x; ++y)
        if (Mul(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)) == 1) {
          inverse = static_cast<std::uint8_t>(y);
          break;
        }
      std::uint8_t s = inverse;
      std::uint8_t r = inverse;
      for (int k = 0; k < 4; ++k) {
        r = static_cast<std::uint8_t>((r << 1) | (r >> 7));
        s ^= r;
      }
      s ^= 0x63;
      sbox[x] = s;
      inv[s] = static_cast<std::uint8_t>(x);
    }
  }
};
// The tables are worked out on the first call and shared from then on; the language makes that
// initialisation happen once even with several threads.
const Boxes& B() {
  static const Boxes boxes;
  return boxes;
}

using State = Rijndael256::Block;  // byte 4c + r is row r of column c

void AddRoundKey(State& s, const std::uint8_t* key) {
  for (std::size_t i = 0; i < s.size(); ++i) s[i] ^= key[i];
}
void ShiftRows(State& s, bool inverse) {
  // Reads come from a copy, since columns written early are still needed as sources for later
  // ones.
  State t = s;
  for (int r = 1; r < 4; ++r)
    for (int c = 0; c < kNb; ++c) {
      // Adding kNb keeps the index from going negative: column 0 with a shift of 3 reads column (0
      // - 3 + 8) % 8 = 5.
      const int from = inverse ? (c - kShift[r] + kNb) % kNb : (c + kShift[r]) % kNb;
      s[static_cast<std::size_t>(4 * c + r)] = t[static_cast<std::size_t>(4 * from + r)];
    }
}
void MixColumns(State& s, bool inverse) {
  // The first row of the matrix; the other rows are its rotations, which the (r + n) % 4 indices
  // below produce. The inverse set undoes the forward one.
  const std::uint8_t m[4] = {static_cast<std::uint8_t>(inverse ? 14 : 2), static_cast<std::uint8_t>(inverse ? 11 : 3),
                             static_cast<std::uint8_t>(inverse ? 13 : 1), static_cast<std::uint8_t>(inverse ? 9 : 1)};
  for (int c = 0; c < kNb; ++c) {
    std::uint8_t* col = &s[static_cast<std::size_t>(4 * c)];
    const std::uint8_t a[4] = {col[0], col[1], col[2], col[3]};
    for (int r = 0; r < 4; ++r)
      col[r] = static_cast<std::uint8_t>(Mul(a[r], m[0]) ^ Mul(a[(r + 1) % 4], m[1]) ^ Mul(a[(r + 2) % 4], m[2]) ^
                                         Mul(a[(r + 3) % 4], m[3]));
  }
}

}  // namespace

// Reads 32 bytes from key, which become the first eight words. Each later word is the word eight
// places back XORed with the previous one, which is transformed first at every fourth word.
Rijndael256::Rijndael256(const std::uint8_t* key) {
  const auto& sbox = B().sbox;
  constexpr int kWords = kNb * (kRounds + 1);
  std::uint8_t* w = _roundKeys.data();
  for (int i = 0; i < 4 * kNk; ++i) w[i] = key[i];
  std::uint8_t rcon = 1;
  for (int i = kNk; i < kWords; ++i) {
    std::uint8_t t[4] = {w[4 * (i - 1)], w[4 * (i - 1) + 1], w[4 * (i - 1) + 2], w[4 * (i - 1) + 3]};
    if (i % kNk == 0) {
      // t[0] is overwritten before t[3] needs its old value.
      const std::uint8_t first = t[0];
      t[0] = static_cast<std::uint8_t>(sbox[t[1]] ^ rcon);
      t[1] = sbox[t[2]];
      t[2] = sbox[t[3]];
      t[3] = sbox[first];
      rcon = Xtime(rcon);
    } else if (i % kNk == 4) {
      for (auto& b : t) b = sbox[b];
    }
    for (int k = 0; k < 4; ++k) w[4 * i + k] = static_cast<std::uint8_t>(w[4 * (i - kNk) + k] ^ t[k]);
  }
}

Rijndael256::Block Rijndael256::EncryptBlock(const Block& in) const {
  const auto& sbox = B().sbox;
  State s = in;
  AddRoundKey(s, &_roundKeys[0]);
  for (int round = 1; round <= kRounds; ++round) {
    for (auto& b : s) b = sbox[b];
    ShiftRows(s, false);
    // The last round does not mix columns, and DecryptBlock relies on that when it starts.
    if (round != kRounds) MixColumns(s, false);
    AddRoundKey(s, &_roundKeys[static_cast<std::size_t>(round) * kBlockBytes]);
  }
  return s;
}

Rijndael256::Block Rijndael256::DecryptBlock(const Block& in) const {
  const auto& inv = B().inv;
  State s = in;
  AddRoundKey(s, &_roundKeys[static_cast<std::size_t>(kRounds) * kBlockBytes]);
  for (int round = kRounds - 1; round >= 0; --round) {
    ShiftRows(s, true);
    for (auto& b : s) b = inv[b];
    // The key must come off before the columns are unmixed, because encryption added it after
    // mixing. Round 0 only added a key, so it has nothing to unmix.
    AddRoundKey(s, &_roundKeys[static_cast<std::size_t>(round) * kBlockBytes]);
    if (round != 0) MixColumns(s, true);
  }
  return s;
}

namespace {
bool ValidKeyAndIv(std::string_view key, std::string_view iv) {
  return key.size() == Rijndael256::kKeyBytes && iv.size() == Rijndael256::kBlockBytes;
}
// Copies up to one block from the offset and leaves zeros where the input runs out.
Rijndael256::Block ToBlock(std::string_view bytes, std::size_t at) {
  Rijndael256::Block b{};
  for (std::size_t i = 0; i < b.size() && at + i < bytes.size(); ++i) b[i] = static_cast<std::uint8_t>(bytes[at + i]);
  return b;
}
}  // namespace

std::optional<std::string> EncryptRijndael256CbcZeroPadded(std::string_view key, std::string_view iv,
                                                           std::string_view plain) {
  if (!ValidKeyAndIv(key, iv)) return std::nullopt;
  const Rijndael256 cipher(reinterpret_cast<const std::uint8_t*>(key.data()));
  constexpr std::size_t n = Rijndael256::kBlockBytes;
  // Rounds up: 33 bytes take two blocks, 32 take one, and empty input gives empty output. The
  // padding leaves no mark of the true length, so decryption returns the added zeros too.
  const std::size_t blocks = (plain.size() + n - 1) / n;
  std::string out;
  out.reserve(blocks * n);
  Rijndael256::Block chain = ToBlock(iv, 0);
  for (std::size_t b = 0; b < blocks; ++b) {
    Rijndael256::Block block = ToBlock(plain, b * n);  // zero-filled past the end
    for (std::size_t i = 0; i < n; ++i) block[i] ^= chain[i];
    // The encrypted block becomes the mask of the next plain block; the IV plays that part for the
    // first.
    chain = cipher.EncryptBlock(block);
    out.append(reinterpret_cast<const char*>(chain.data()), n);
  }
  return out;
}

std::optional<std::string> DecryptRijndael256Cbc(std::string_view key, std::string_view iv, std::string_view data) {
  constexpr std::size_t n = Rijndael256::kBlockBytes;
  // Data must be whole blocks; empty data passes and decrypts to an empty string.
  if (!ValidKeyAndIv(key, iv) || data.size() % n != 0) return std::nullopt;
  const Rijndael256 cipher(reinterpret_cast<const std::uint8_t*>(key.data()));
  std::string out;
  out.reserve(data.size());
  Rijndael256::Block chain = ToBlock(iv, 0);
  for (std::size_t at = 0; at < data.size(); at += n) {
    const Rijndael256::Block block = ToBlock(data, at);
    Rijndael256::Block plain = cipher.DecryptBlock(block);
    for (std::size_t i = 0; i < n; ++i) plain[i] ^= chain[i];
    // The next block is unmasked with this encrypted block, not with its decrypted bytes.
    chain = block;
    out.append(reinterpret_cast<const char*>(plain.data()), n);
  }
  return out;
}

}  // namespace eng
