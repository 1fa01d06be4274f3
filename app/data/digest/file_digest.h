// File services of the zipped-project commands and the system-information text: the SHA-1
// digest of a file (to show that a project and its copy are the same file) and the sentence
// about a file's code signature.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace vantrel::app {

// One SHA-1 computation (FIPS 180), computed by OpenSSL.
class Sha1 {
 public:
  Sha1();
  ~Sha1();
  Sha1(const Sha1&) = delete;
  Sha1& operator=(const Sha1&) = delete;

  // Starts a new digest.
  void Init();
  void Update(std::span<const std::uint8_t> bytes);
  // Pads, finishes and returns the 20-byte digest; the state is cleared (Init starts again).
  std::array<std::uint8_t, 20> Final();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Files are hashed in reads of this many bytes.
inline constexpr size_t kDigestReadBytes = 524800;

// Appends the file's SHA-1 digest as 40 upper-case hexadecimal digits to `digest` (emptied
// first) and returns 0; returns 1 with `digest` empty when the path is empty, the file does
// not open, or a read fails. `reads`, when given, receives the number of reads made.
int ComputeFileSha1(const std::filesystem::path& path, std::string& digest, int* reads = nullptr);

// The sentence for the "Code Signing" line of the system information. This system keeps its
// signatures beside its files and checks them where it installs updates; for the line it
// states that, with the file's name (without folder). Always returns 1.
int DescribeFileSignature(const std::filesystem::path& path, std::string& text);

} // namespace vantrel::app
