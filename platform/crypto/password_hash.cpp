/*
 * Derives salted password hashes through OpenSSL and checks passwords against stored ones.
 * HashPassword draws a random salt and derives the hash from it; VerifyPassword repeats that
 * derivation with the stored salt and count and compares the bytes. When OpenSSL fails to derive
 * or to supply random bytes, the caller gets an exception, not a false result. The base64 pair
 * turns byte vectors into text and back.
 */
#include "platform/crypto/password_hash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace vantrel::platform {
std::vector<uint8_t> DerivePbkdf2Sha256(std::string_view password, const std::vector<uint8_t>& salt,
                                        int iterations, size_t length) {
  std::vector<uint8_t> out(length);
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                        static_cast<int>(salt.size()), iterations, EVP_sha256(), static_cast<int>(out.size()),
                        out.data()) != 1) {
    throw std::runtime_error("the password hash could not be computed");
  }
  return out;
}

PasswordHash HashPassword(std::string_view password, int iterations) {
  PasswordHash result;
  result.iterations = iterations;
  result.salt.resize(kPasswordSaltBytes);
  if (RAND_bytes(result.salt.data(), static_cast<int>(result.salt.size())) != 1) {
    throw std::runtime_error("no random bytes for the password salt");
  }
  result.hash = DerivePbkdf2Sha256(password, result.salt, iterations, kPasswordHashBytes);
  return result;
}

bool SamePasswordHash(const PasswordHash& a, const PasswordHash& b) {
  if (a.iterations != b.iterations || a.salt != b.salt || a.hash.size() != b.hash.size()) return false;
  // Two empty hashes count as equal without handing CRYPTO_memcmp the possibly null data() of an
  // empty vector.
  return a.hash.empty() || CRYPTO_memcmp(a.hash.data(), b.hash.data(), a.hash.size()) == 0;
}

bool IsAcceptablePasswordHash(const PasswordHash& stored) {
  return stored.iterations >= kMinPasswordHashIterations && stored.iterations <= kMaxPasswordHashIterations &&
         stored.salt.size() >= 8 && stored.salt.size() <= 64 && stored.hash.size() == kPasswordHashBytes;
}

bool VerifyPassword(std::string_view password, const PasswordHash& stored) {
  // Must come before the derivation, since the stored count sets how long that runs.
  if (!IsAcceptablePasswordHash(stored)) return false;
  const std::vector<uint8_t> computed =
      DerivePbkdf2Sha256(password, stored.salt, stored.iterations, stored.hash.size());
  return CRYPTO_memcmp(computed.data(), stored.hash.data(), computed.size()) == 0;
}

std::string EncodeBase64(const std::vector<uint8_t>& bytes) {
  // Each started group of three bytes takes four characters: 4 bytes give 4 * ((4 + 2) / 3) = 8.
  // The closing NUL that EVP_EncodeBlock adds lands on the string's own terminator.
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                      static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(written));
  return out;
}

std::optional<std::vector<uint8_t>> DecodeBase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::vector<uint8_t> out(text.size() / 4 * 3);
  const int written = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                      static_cast<int>(text.size()));
  if (written < 0) return std::nullopt;
  // EVP_DecodeBlock counts the padding as zero bytes.
  size_t padding = 0;
  if (!text.empty() && text.back() == '=') ++padding;
  if (text.size() > 1 && text[text.size() - 2] == '=') ++padding;
  // "QQ==" decodes to 3 bytes with a padding of 2, which leaves 1.
  out.resize(static_cast<size_t>(written) - padding);
  // Encoding again rejects other spellings of the same bytes: "QR==" also decodes to the byte of
  // "QQ==", but encodes back as "QQ==".
  if (EncodeBase64(out) != text) return std::nullopt;
  return out;
}

} // namespace vantrel::platform
