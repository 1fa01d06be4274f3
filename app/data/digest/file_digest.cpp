/*
 * Hashes a file in fixed-size blocks through an OpenSSL digest context that a Sha1 object owns for
 * its lifetime. The constructor leaves the object ready for Update; after Final, Init must run
 * before the next digest. ComputeFileSha1 writes the hexadecimal text once the whole file has been
 * read, so a failed read leaves it empty. DescribeFileSignature builds a sentence from the file
 * name without opening the file.
 */
#include "app/data/digest/file_digest.h"

#include <openssl/evp.h>

#include <cstdio>
#include <stdexcept>
#include <vector>

namespace vantrel::app {

struct Sha1::State {
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  ~State() { EVP_MD_CTX_free(context); }
};

Sha1::Sha1() : state_(std::make_unique<State>()) {
  // state_ is already built here, so the throw still runs ~State, and EVP_MD_CTX_free accepts
  // null.
  if (state_->context == nullptr) throw std::bad_alloc();
  Init();
}

Sha1::~Sha1() = default;

void Sha1::Init() {
  if (EVP_DigestInit_ex(state_->context, EVP_sha1(), nullptr) != 1)
    throw std::runtime_error("SHA-1 unavailable");
}

void Sha1::Update(std::span<const std::uint8_t> bytes) {
  if (!bytes.empty()) EVP_DigestUpdate(state_->context, bytes.data(), bytes.size());
}

std::array<std::uint8_t, 20> Sha1::Final() {
  std::array<std::uint8_t, 20> digest{};
  unsigned length = 0;
  EVP_DigestFinal_ex(state_->context, digest.data(), &length);
  EVP_MD_CTX_reset(state_->context);
  return digest;
}

namespace {
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
} // namespace

int ComputeFileSha1(const std::filesystem::path& path, std::string& digest, int* reads) {
  digest.clear();
  if (reads != nullptr) *reads = 0;
  if (path.empty()) return 1;
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (file == nullptr) return 1;
  Sha1 sha;
  std::vector<std::uint8_t> buffer(kDigestReadBytes);
  size_t got = 0;
  // A short read ends the loop, so a file of exactly 524800 bytes takes a second read that returns
  // 0, and an empty file takes one.
  do {
    got = std::fread(buffer.data(), 1, buffer.size(), file.get());
    if (reads != nullptr) ++*reads;
    sha.Update(std::span<const std::uint8_t>(buffer.data(), got));
  } while (got == buffer.size());
  // The run is complete only when it stopped at the end of the file, not at an error.
  if (std::ferror(file.get()) != 0 || std::feof(file.get()) == 0) return 1;
  const auto bytes = sha.Final();
  char hex[3];
  for (const std::uint8_t byte : bytes) {
    std::snprintf(hex, sizeof hex, "%02X", byte);
    digest += hex;
  }
  return 0;
}

int DescribeFileSignature(const std::filesystem::path& path, std::string& text) {
  text = "The signature of the file \"" + path.filename().string() +
         "\" is checked against its detached signature file when updates are installed.";
  return 1;
}

} // namespace vantrel::app
