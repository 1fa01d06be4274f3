// SHA-1 digests against values from Python's hashlib (hashlib.sha1(data).hexdigest().upper());
// the patterned files hold the bytes (i * 7) % 251 for i = 0, 1, ...
#include "app/data/digest/file_digest.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/platform/temp_dir.h"

namespace vantrel::app {
namespace {

// Checks the SHA-1 of files around the size of the read buffer, the failure results for paths that
// cannot be read, and the signature sentence. One loop runs the table of names, sizes, digests and
// read counts, writing the patterned files as it goes. The digest string is set to "old"
// beforehand where a value left untouched has to show up.
std::filesystem::path WritePattern(const std::filesystem::path& path, size_t size) {
  std::ofstream file(path, std::ios::binary);
  // The pattern repeats every 251 bytes, which does not divide 524800, so successive buffers
  // differ and a repeated or swapped one would change the digest.
  for (size_t i = 0; i < size; ++i) file.put(static_cast<char>((i * 7) % 251));
  return path;
}

TEST(FileDigestTest, KnownDigestsAndTheReadBoundary) {
  platform::TempDir dir;
  {
    std::ofstream(dir.path() / "abc", std::ios::binary) << "abc";
    std::ofstream(dir.path() / "empty", std::ios::binary);
  }
  struct Case {
    std::string name;
    size_t patternSize; // 0: the file is already there
    std::string digest;
    // Full buffers of 524800 bytes plus the short or empty read that ends the loop: 524799 gives 0
    // + 1, 1049600 gives 2 + 1.
    int reads;
  };
  const std::vector<Case> cases = {
      {"empty", 0, "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709", 1},
      {"abc", 0, "A9993E364706816ABA3E25717850C26C9CD0D89D", 1},
      {"p524799", 524799, "C022AC45F991EDA717B3586A654E9888A36D4152", 1},
      // Exactly one buffer: a second read finds the end of the file.
      {"p524800", 524800, "426877C79CE2177627AD7C39F171034371AF49B5", 2},
      {"p524801", 524801, "CFD3248BEDD2299049DEEEAD75BBEE4C439C914D", 2},
      {"p1049600", 1049600, "32DBA3EB4951119C3B2F34D9DD27B37A10C1700D", 3},
  };
  for (const Case& c : cases) {
    const auto path = dir.path() / c.name;
    if (c.patternSize > 0) WritePattern(path, c.patternSize);
    std::string digest = "old";
    int reads = 0;
    EXPECT_EQ(ComputeFileSha1(path, digest, &reads), 0) << c.name;
    EXPECT_EQ(digest, c.digest) << c.name;
    EXPECT_EQ(reads, c.reads) << c.name;
  }
}

TEST(FileDigestTest, MissingFileOrNoPathGivesOneAndNoDigest) {
  platform::TempDir dir;
  std::string digest = "old";
  EXPECT_EQ(ComputeFileSha1(dir.path() / "missing", digest), 1);
  // Failure empties the string, so a caller cannot mistake an earlier digest for this file's.
  EXPECT_TRUE(digest.empty());
  digest = "old";
  EXPECT_EQ(ComputeFileSha1({}, digest), 1);
  EXPECT_TRUE(digest.empty());
  EXPECT_EQ(ComputeFileSha1(dir.path(), digest), 1); // a folder reads as an error
}

TEST(FileDigestTest, SignatureSentenceNamesTheFileWithoutFolder) {
  std::string text;
  EXPECT_EQ(DescribeFileSignature("/opt/vantrel/bin/VantrelZelt", text), 1);
  EXPECT_NE(text.find("\"VantrelZelt\""), std::string::npos);
  EXPECT_EQ(text.find("/opt"), std::string::npos);
}

} // namespace
} // namespace vantrel::app
