// Salted, slow password hashes (PBKDF2-HMAC-SHA256) so that a stored password cannot be
// read back, only checked.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::platform {

inline constexpr int kPasswordHashIterations = 600000;
// Limits for hashes read from files: a forged count must not stall the program.
inline constexpr int kMinPasswordHashIterations = 10000;
inline constexpr int kMaxPasswordHashIterations = 10000000;
inline constexpr size_t kPasswordSaltBytes = 16;
inline constexpr size_t kPasswordHashBytes = 32;

struct PasswordHash {
  int iterations = 0;
  std::vector<uint8_t> salt;
  std::vector<uint8_t> hash;
  bool operator==(const PasswordHash&) const = default;
};

// PBKDF2-HMAC-SHA256 of the password and salt, `length` bytes.
std::vector<uint8_t> DerivePbkdf2Sha256(std::string_view password, const std::vector<uint8_t>& salt,
                                        int iterations, size_t length);

// A new hash of the password (UTF-8) with a fresh random salt. Throws std::runtime_error
// when the system cannot supply random bytes or the hash cannot be computed.
PasswordHash HashPassword(std::string_view password, int iterations = kPasswordHashIterations);

// True when the password gives the stored hash; compares in constant time. False for a
// hash whose iteration count, salt or length is out of the accepted limits.
bool VerifyPassword(std::string_view password, const PasswordHash& stored);

// True when both hashes have the same cost, salt and hash; the hash bytes are compared in
// constant time.
bool SamePasswordHash(const PasswordHash& a, const PasswordHash& b);
// Whether a hash read from a file has an acceptable form.
bool IsAcceptablePasswordHash(const PasswordHash& stored);

std::string EncodeBase64(const std::vector<uint8_t>& bytes);
// nullopt when the text is not canonical base64.
std::optional<std::vector<uint8_t>> DecodeBase64(std::string_view text);

} // namespace vantrel::platform
