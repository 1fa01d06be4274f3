/*
 * Tests password hashing in three separate parts: the key derivation against a fixed vector,
 * hashing and verifying as a round trip, and the Base64 codec. The derivation takes the iteration
 * count and length as arguments, while verification also applies acceptance limits to the stored
 * hash.
 */
#include "platform/crypto/password_hash.h"

#include <gtest/gtest.h>

namespace vantrel::platform {
namespace {

TEST(PasswordHashTest, KnownAnswer) {
  // PBKDF2-HMAC-SHA256, password "password", salt "salt", 1 iteration, 32 bytes: RFC 6070's
  // inputs with SHA-256, computed once with
  // python3 -c "import hashlib;print(hashlib.pbkdf2_hmac('sha256',b'password',b'salt',1).hex())".
  const PasswordHash stored{
      1, {'s', 'a', 'l', 't'}, {0x12, 0x0f, 0xb6, 0xcf, 0xfc, 0xf8, 0xb3, 0x2c, 0x43, 0xe7, 0x22,
                                0x52, 0x56, 0xc4, 0xf8, 0x37, 0xa8, 0x65, 0x48, 0xc9, 0x2c, 0xcc,
                                0x35, 0x48, 0x08, 0x05, 0x98, 0x7c, 0xb7, 0x0b, 0xe1, 0x7b}};
  EXPECT_EQ(DerivePbkdf2Sha256("password", stored.salt, 1, 32), stored.hash);
  // The file reader's limits refuse such a cheap hash.
  EXPECT_FALSE(IsAcceptablePasswordHash(stored));
  // The derivation above gives exactly these bytes for this password, so the refusal comes from
  // the limits and not from a mismatch.
  EXPECT_FALSE(VerifyPassword("password", stored));
}

TEST(PasswordHashTest, VerifiesOwnHashes) {
  const PasswordHash a = HashPassword("secret", kMinPasswordHashIterations);
  const PasswordHash b = HashPassword("secret", kMinPasswordHashIterations);
  // Password and count are the same in both calls, so a fresh salt per call is what makes the
  // hashes differ.
  EXPECT_NE(a.salt, b.salt);
  EXPECT_NE(a.hash, b.hash);
  EXPECT_EQ(a.hash.size(), kPasswordHashBytes);
  EXPECT_TRUE(VerifyPassword("secret", a));
  EXPECT_FALSE(VerifyPassword("Secret", a));
  PasswordHash tampered = a;
  tampered.hash[0] ^= 1;
  EXPECT_FALSE(VerifyPassword("secret", tampered));
}

TEST(PasswordHashTest, Base64) {
  const std::pair<std::vector<uint8_t>, std::string> cases[] = {
      {{}, ""}, {{'f'}, "Zg=="}, {{'f', 'o'}, "Zm8="}, {{'f', 'o', 'o'}, "Zm9v"}, {{0xFF, 0x00}, "/wA="}};
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(EncodeBase64(bytes), text);
    EXPECT_EQ(DecodeBase64(text), bytes);
  }
  // In turn: a length that is no multiple of four, a lone digit carrying only six bits, "h" (33,
  // binary 100001) with leftover bits set, characters outside the alphabet, and a trailing line
  // break.
  for (const char* bad : {"Zg=", "Z===", "Zh==", "@@@@", "Zm9v\n"})
    EXPECT_FALSE(DecodeBase64(bad).has_value()) << bad;
}

} // namespace
} // namespace vantrel::platform
