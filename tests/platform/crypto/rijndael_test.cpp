// Our Rijndael-256 CBC against libmcrypt's independent "rijndael-256", and Base64 round trips.
#include <mcrypt.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/crypto/base64.h"
#include "platform/crypto/rijndael.h"

namespace {

// libmcrypt in CBC mode works on whole blocks, so the plain text is zero-padded by hand the same way.
std::string McryptEncrypt(const std::string& key, const std::string& iv, std::string plain) {
  // libmcrypt declares these parameters as plain char*, so the literals need a const_cast to be
  // passed at all.
  MCRYPT td = mcrypt_module_open(const_cast<char*>("rijndael-256"), nullptr, const_cast<char*>("cbc"), nullptr);
  EXPECT_TRUE(td != nullptr);
  EXPECT_EQ(mcrypt_enc_get_block_size(td), 32);
  // Rounds the length up to whole 32-byte blocks: 33 bytes become (33 + 31) / 32 * 32 = 64, 32
  // stay 32, and an empty text stays empty.
  plain.resize((plain.size() + 31) / 32 * 32, '\0');
  // mcrypt_generic_init takes non-const pointers, so it gets writable copies of the key and the
  // IV.
  std::string k = key, v = iv;
  EXPECT_EQ(mcrypt_generic_init(td, k.data(), static_cast<int>(k.size()), v.data()), 0);
  // Encrypts in place: from here on, plain holds the cipher text that is returned.
  if (!plain.empty()) mcrypt_generic(td, plain.data(), static_cast<int>(plain.size()));
  mcrypt_generic_deinit(td);
  mcrypt_module_close(td);
  return plain;
}

// Kept one byte short so that the tests can append nothing, one or two characters to get keys of
// 31, 32 and 33 bytes.
const std::string kKey = "k3Yf0rTh3Ad-F33dW1thThirtyTw0By";  // 31 chars + 1 below
// Two halves of 16 bytes make 32, because the IV is as long as the 256-bit block, not 16 bytes as
// in AES.
const std::string kIv(std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10", 16) +
                      std::string("\xf0\xe1\xd2\xc3\xb4\xa5\x96\x87\x78\x69\x5a\x4b\x3c\x2d\x1e\x0f", 16));

TEST(Rijndael256, MatchesLibmcryptForEveryPaddingCase) {
  const std::string key = kKey + "e";
  ASSERT_EQ(key.size(), 32u);
  // Empty, short, one block exactly, one byte over, two blocks exactly, long with bytes of every value.
  std::string all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
  for (const std::string& plain : {std::string(), std::string("7|circle game|192.168.1.20|PC|ab12"),
                                   std::string(32, 'a'), std::string(33, 'b'), std::string(64, 'c'), all}) {
    auto ours = eng::EncryptRijndael256CbcZeroPadded(key, kIv, plain);
    ASSERT_TRUE(ours);
    EXPECT_EQ(*ours, McryptEncrypt(key, kIv, plain)) << "plain of " << plain.size() << " bytes";
    EXPECT_EQ(ours->size(), (plain.size() + 31) / 32 * 32);
    auto back = eng::DecryptRijndael256Cbc(key, kIv, *ours);
    ASSERT_TRUE(back);
    // Decryption does not strip the padding, so the expected text is padded as well: 33 bytes of
    // 'b' come back as 64 bytes, the last 31 of them zero.
    std::string padded = plain;
    padded.resize(ours->size(), '\0');
    EXPECT_EQ(*back, padded);
  }
}

// Each call breaks one length and keeps the others right, so a refusal can only come from the
// length under test.
TEST(Rijndael256, RefusesKeysAndIvsOfTheWrongLength) {
  EXPECT_FALSE(eng::EncryptRijndael256CbcZeroPadded(kKey, kIv, "x"));          // 31-byte key
  EXPECT_FALSE(eng::EncryptRijndael256CbcZeroPadded(kKey + "ee", kIv, "x"));   // 33-byte key
  EXPECT_FALSE(eng::EncryptRijndael256CbcZeroPadded(kKey + "e", kIv.substr(0, 16), "x"));  // AES-size IV
  EXPECT_FALSE(eng::DecryptRijndael256Cbc(kKey + "e", kIv, std::string(33, 'x')));         // not whole blocks
}

TEST(Base64, StandardAlphabetWithPadding) {
  EXPECT_EQ(eng::Base64Encode(""), "");
  EXPECT_EQ(eng::Base64Encode("f"), "Zg==");
  EXPECT_EQ(eng::Base64Encode("fo"), "Zm8=");
  EXPECT_EQ(eng::Base64Encode("foo"), "Zm9v");
  // These three bytes split into the six-bit values 62, 63, 62, 63, the two that the URL-safe
  // alphabet writes differently.
  EXPECT_EQ(eng::Base64Encode("\xfb\xff\xbf"), "+/+/");
  std::string bytes;
  // The cast keeps the low byte. Since 7 is odd, the first 256 steps already give every byte value
  // once. 300 bytes encode to 400 characters, long enough to show up an encoder that wraps its
  // lines.
  for (int i = 0; i < 300; ++i) bytes.push_back(static_cast<char>(i * 7));
  const std::string text = eng::Base64Encode(bytes);
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_EQ(eng::Base64Decode(text), bytes);
  EXPECT_EQ(eng::Base64Decode("Zg=="), "f");
  EXPECT_EQ(eng::Base64Decode("Zm8="), "fo");
  // In turn: a length that is no multiple of four, a lone character that carries only six bits,
  // data after the padding, a character outside the alphabet, and padding before the data.
  for (const char* bad : {"Zg=", "Z===", "Zg==Zg==", "Zm9v!A==", "=Zm9"}) EXPECT_FALSE(eng::Base64Decode(bad)) << bad;
}

}  // namespace
