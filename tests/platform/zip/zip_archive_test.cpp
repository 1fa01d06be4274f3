#include "platform/zip/zip_archive.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "tests/platform/file_size_limit.h"
#include "tests/platform/temp_dir.h"
#include "tests/platform/zip/raw_zip.h"

namespace vantrel::platform {
namespace {

namespace fs = std::filesystem;

class ZipArchiveTest : public ::testing::Test {
 protected:
  fs::path Path(const std::string& name) const { return dir_.path() / name; }
  TempDir dir_;
};

// The first `count` processors of `all` (fewer when `all` holds fewer).
cpu_set_t FirstProcessors(const cpu_set_t& all, int count) {
  cpu_set_t first;
  CPU_ZERO(&first);
  for (int cpu = 0; cpu < CPU_SETSIZE && CPU_COUNT(&first) < count; ++cpu) {
    if (CPU_ISSET(cpu, &all)) CPU_SET(cpu, &first);
  }
  return first;
}

TEST_F(ZipArchiveTest, WrittenEntriesAreListedInOrder) {
  const std::vector<ZipEntry> entries = {
      {"p.VTProj", "<Project/>"}, {"data/p.db", std::string(100000, 'x')}, {"empty.txt", ""}};
  ASSERT_TRUE(WriteZipArchive(Path("p.zip"), entries));
  EXPECT_EQ(ListZipEntries(Path("p.zip")), (std::vector<std::string>{"p.VTProj", "data/p.db", "empty.txt"}));
  EXPECT_LT(fs::file_size(Path("p.zip")), 10000u) << "entries are compressed";

  ASSERT_TRUE(WriteZipArchive(Path("empty.zip"), {}));
  EXPECT_EQ(ListZipEntries(Path("empty.zip")), std::vector<std::string>{});
}

TEST_F(ZipArchiveTest, UnreadableArchivesListNothing) {
  ASSERT_TRUE(WriteZipArchive(Path("p.zip"), {{"a", std::string(5000, 'a')}, {"b", "b"}, {"c", "c"}}));
  // Cut off in the middle: the central directory is gone.
  fs::copy_file(Path("p.zip"), Path("cut.zip"));
  fs::resize_file(Path("cut.zip"), fs::file_size(Path("p.zip")) / 2);
  std::ofstream(Path("text.zip")) << "not a zip archive";
  // Only an end record, but one that declares two entries.
  std::string claims = "PK\x05\x06";
  claims.append(18, '\0');
  claims[8] = claims[10] = 2;
  std::ofstream(Path("claims.zip"), std::ios::binary) << claims;

  EXPECT_EQ(ListZipEntries(Path("cut.zip")), std::nullopt);
  EXPECT_EQ(ListZipEntries(Path("text.zip")), std::nullopt);
  EXPECT_EQ(ListZipEntries(Path("claims.zip")), std::nullopt);
  EXPECT_EQ(ListZipEntries(Path("missing.zip")), std::nullopt);
}

TEST_F(ZipArchiveTest, AnArchiveThatCannotBeCreatedIsReported) {
  EXPECT_FALSE(WriteZipArchive(Path("no-such-folder") / "p.zip", {{"a", "a"}}));
  EXPECT_FALSE(fs::exists(Path("no-such-folder")));
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(ZipArchiveTest, FilesGoInAndComeOutWhole) {
  const std::string big(3'000'000, 'q'); // more than one read piece
  std::ofstream(Path("p.db"), std::ios::binary) << big;
  std::ofstream(Path("p.VTProj"), std::ios::binary) << "<Project/>";
  size_t written = 0;
  ASSERT_TRUE(WriteZipArchiveFromFiles(Path("p.zip"),
                                       {{Path("p.VTProj"), "p.VTProj"}, {Path("p.db"), "p.db"}}, &written));
  EXPECT_EQ(written, 2u);

  ZipReader reader(Path("p.zip"));
  ASSERT_TRUE(reader.IsOpen());
  EXPECT_EQ(reader.EntryNames(), (std::vector<std::string>{"p.VTProj", "p.db"}));
  fs::create_directory(Path("out"));
  std::ofstream(Path("out") / "x.db") << "old";
  ASSERT_TRUE(reader.ExtractEntry(1, Path("out") / "x.db"));
  ASSERT_TRUE(reader.ExtractEntry(0, Path("out") / "x.VTProj"));
  EXPECT_EQ(ReadAll(Path("out") / "x.db"), big);
  EXPECT_EQ(ReadAll(Path("out") / "x.VTProj"), "<Project/>");
  EXPECT_FALSE(reader.ExtractEntry(2, Path("out") / "none"));
  EXPECT_EQ(std::distance(fs::directory_iterator(Path("out")), fs::directory_iterator()), 2)
      << "no temp file left";
}

// Files are deflated in 1 MiB pieces side by side: the pieces must make one stream that any
// inflater reads back whole, whatever the length, and matches across a seam must hold.
TEST_F(ZipArchiveTest, FilesOfManyPiecesComeOutWhole) {
  constexpr size_t kPiece = 1u << 20;
  // A 20 KB block of noise repeated, each copy changed in one byte: every copy matches the
  // one before it, so at each seam the matches reach into the piece before.
  std::string block(20'000, '\0');
  std::uint32_t state = 7;
  for (char& byte : block) {
    state = state * 1664525u + 1013904223u;
    byte = static_cast<char>(state >> 24);
  }
  std::string repeated;
  for (int copy = 0; repeated.size() < 5 * kPiece + 12'345; ++copy) {
    block[static_cast<size_t>(copy * 7919) % block.size()] ^= 0x5a;
    repeated += block;
  }
  const struct {
    const char* name;
    std::string contents;
  } files[] = {
      {"empty", ""},
      {"one-byte", "x"},
      {"exactly-two-pieces", std::string(2 * kPiece, 'a')},
      {"many-pieces", repeated},
  };
  std::vector<ZipFileSource> sources;
  for (const auto& file : files) {
    std::ofstream(Path(file.name), std::ios::binary) << file.contents;
    sources.push_back({Path(file.name), file.name});
  }
  ASSERT_TRUE(WriteZipArchiveFromFiles(Path("p.zip"), sources));
  EXPECT_LT(fs::file_size(Path("p.zip")), repeated.size() / 2) << "the repeats were found";

  ZipReader reader(Path("p.zip"));
  ASSERT_TRUE(reader.IsOpen());
  fs::create_directory(Path("out"));
  for (size_t index = 0; index < std::size(files); ++index) {
    SCOPED_TRACE(files[index].name);
    const fs::path target = Path("out") / files[index].name;
    ASSERT_TRUE(reader.ExtractEntry(index, target))
        << reader.DescribeFailure(reader.ExtractEntry(index, target));
    EXPECT_EQ(reader.DeclaredSize(index), files[index].contents.size());
    EXPECT_TRUE(ReadAll(target) == files[index].contents);
  }
}

// The pieces are cut and primed by the file's bytes alone and written in order: the archive
// of a file of many pieces is the same byte for byte whether one processor deflates them one
// at a time or several side by side, and it inflates to the file.
TEST_F(ZipArchiveTest, TheArchiveIsTheSameOnOneAndOnSeveralProcessors) {
  std::string contents;
  std::uint32_t state = 11;
  while (contents.size() < 9 * (1u << 20) + 4321) {
    state = state * 1664525u + 1013904223u;
    // Text-like bytes with repeats, so that matches cross the pieces' seams.
    contents += "row " + std::to_string(state % 5000) + (state % 3 == 0 ? " repeated value\n" : "\n");
  }
  std::ofstream(Path("big"), std::ios::binary) << contents;
  std::ofstream(Path("small"), std::ios::binary) << "small file";
  const std::vector<ZipFileSource> sources = {{Path("big"), "big"}, {Path("small"), "small"}};

  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  const cpu_set_t one = FirstProcessors(all, 1);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  const bool oneWritten = WriteZipArchiveFromFiles(Path("one.zip"), sources);
  ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
  ASSERT_TRUE(oneWritten);
  ASSERT_TRUE(WriteZipArchiveFromFiles(Path("several.zip"), sources));
  EXPECT_TRUE(ReadAll(Path("one.zip")) == ReadAll(Path("several.zip")));

  ZipReader reader(Path("several.zip"));
  ASSERT_TRUE(reader.IsOpen());
  ASSERT_TRUE(reader.ExtractEntry(0, Path("big.out")));
  EXPECT_TRUE(ReadAll(Path("big.out")) == contents);
}

// A save holds the buffers of the pieces in flight at its peak: a process confined to fewer
// processors (taskset, a container's limit) holds twice as many pieces as it may run
// threads, and never more than 16.
TEST_F(ZipArchiveTest, ThePiecesInFlightAreTwoPerProcessorTheProcessMayUse) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  EXPECT_EQ(DeflatePiecesInFlight(), static_cast<unsigned>(std::min(2 * CPU_COUNT(&all), 16)));
  for (const int count : {1, 2}) {
    const cpu_set_t some = FirstProcessors(all, count);
    ASSERT_EQ(sched_setaffinity(0, sizeof some, &some), 0);
    const unsigned inFlight = DeflatePiecesInFlight();
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(inFlight, static_cast<unsigned>(2 * CPU_COUNT(&some))) << count << " processors";
  }
}

// At most 16 pieces are in flight, a new one started as each is written: a file of twice
// that and a part, each piece different, comes out whole, with every piece in its place.
TEST_F(ZipArchiveTest, AFileOfManyTimesThePiecesInFlightComesOutWhole) {
  constexpr size_t kPiece = 1u << 20;
  std::string contents;
  for (size_t piece = 0; contents.size() < 33 * kPiece + 777; ++piece) {
    const std::string line =
        "piece " + std::to_string(contents.size() / kPiece) + " line " + std::to_string(piece) + "\n";
    contents += line;
  }
  std::ofstream(Path("groups"), std::ios::binary) << contents;
  ASSERT_TRUE(WriteZipArchiveFromFiles(Path("g.zip"), {{Path("groups"), "groups"}}));
  ZipReader reader(Path("g.zip"));
  ASSERT_TRUE(reader.IsOpen());
  ASSERT_TRUE(reader.ExtractEntry(0, Path("groups.out")));
  EXPECT_EQ(reader.DeclaredSize(0), contents.size());
  EXPECT_TRUE(ReadAll(Path("groups.out")) == contents);
}

TEST_F(ZipArchiveTest, AMissingSourceFileFailsTheWholeArchive) {
  std::ofstream(Path("a")) << "a";
  size_t written = 9;
  std::error_code error;
  EXPECT_FALSE(
      WriteZipArchiveFromFiles(Path("p.zip"), {{Path("a"), "a"}, {Path("missing"), "b"}}, &written, error));
  EXPECT_EQ(written, 1u);
  EXPECT_EQ(error, std::errc::no_such_file_or_directory);
  EXPECT_FALSE(fs::exists(Path("p.zip")));
}

// An archive the system refuses to hold says why: a file in the folder's place, or the file
// size limit (EFBIG, the code path of a full disk); the partly written archive goes.
TEST_F(ZipArchiveTest, AnArchiveTheSystemRefusesReportsTheCause) {
  // Bytes that do not compress, so the archive grows past the limit.
  std::string noise(200'000, '\0');
  std::uint32_t state = 1;
  for (char& byte : noise) {
    state = state * 1664525u + 1013904223u;
    byte = static_cast<char>(state >> 24);
  }
  std::ofstream(Path("p.db"), std::ios::binary) << noise;
  const std::vector<ZipFileSource> files = {{Path("p.db"), "p.db"}};
  std::error_code error;
  EXPECT_FALSE(WriteZipArchiveFromFiles(Path("p.db") / "p.zip", files, nullptr, error));
  EXPECT_EQ(error, std::errc::not_a_directory);
  EXPECT_EQ(RunUnderFileSizeLimit(1024,
                                  [&] {
                                    std::error_code limited;
                                    WriteZipArchiveFromFiles(Path("p.zip"), files, nullptr, limited);
                                    return limited.value();
                                  }),
            EFBIG);
  EXPECT_FALSE(fs::exists(Path("p.zip")));
  ASSERT_TRUE(WriteZipArchiveFromFiles(Path("p.zip"), files, nullptr, error));
  EXPECT_FALSE(error);
}

TEST_F(ZipArchiveTest, OnlyBareEntryNamesAreWrittenOut) {
  const struct {
    const char* name;
    bool bare;
  } cases[] = {{"p.VTProj", true}, {"a b.db", true}, {"../x", false},   {"/etc/x", false},
               {"a/b", false},     {"a\\b", false},  {"C:x.db", false}, {"..", false},
               {".", false},       {"", false},      {"x\ny", false}};
  for (const auto& c : cases) EXPECT_EQ(IsBareZipEntryName(c.name), c.bare) << c.name;

  ASSERT_TRUE(WriteZipArchive(Path("evil.zip"), {{"../escaped", "x"}, {"sub/inner", "y"}, {"a\nb", "z"}}));
  ZipReader reader(Path("evil.zip"));
  ASSERT_TRUE(reader.IsOpen());
  fs::create_directory(Path("out"));
  EXPECT_FALSE(reader.ExtractEntry(0, Path("out") / "escaped"));
  EXPECT_FALSE(reader.ExtractEntry(1, Path("out") / "inner"));
  const ZipExtractResult control = reader.ExtractEntry(2, Path("out") / "control");
  EXPECT_EQ(control.error, ZipExtractError::UnsafeName);
  // The message never carries the name's control characters.
  EXPECT_EQ(reader.DescribeFailure(control), "entry \"a?b\" is not a plain file name");
  EXPECT_TRUE(fs::is_empty(Path("out")));
}

TEST_F(ZipArchiveTest, ADamagedEntryLeavesTheTargetAsItWas) {
  ASSERT_TRUE(WriteZipArchive(Path("p.zip"), {{"p.db", std::string(200000, 'z')}}));
  // Flip bytes inside the compressed data (after the 30-byte local header and the name).
  std::string bytes = ReadAll(Path("p.zip"));
  for (size_t at = 40; at < 60; ++at) bytes[at] = static_cast<char>(bytes[at] ^ 0x5A);
  std::ofstream(Path("bad.zip"), std::ios::binary) << bytes;
  std::ofstream(Path("keep.db")) << "good copy";
  ZipReader reader(Path("bad.zip"));
  ASSERT_TRUE(reader.IsOpen());
  EXPECT_FALSE(reader.ExtractEntry(0, Path("keep.db")));
  EXPECT_EQ(ReadAll(Path("keep.db")), "good copy");
}

// --- Limits on what an archive may write out ---------------------------------------------

constexpr std::uint64_t kMiB = 1u << 20;

// Sets the uncompressed size an archive's entry declares, in its local header (offset 22)
// and its central directory record (offset 24); the data and checksum stay as they were.
void DeclareSize(const fs::path& archive, std::uint32_t size) {
  std::string bytes = ReadAll(archive);
  const auto put = [&](size_t at) {
    for (size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
  };
  put(bytes.find("PK\x03\x04") + 22);
  put(bytes.find("PK\x01\x02") + 24);
  std::ofstream(archive, std::ios::binary | std::ios::trunc) << bytes;
}

class ZipLimitTest : public ZipArchiveTest {
 protected:
  ZipLimitTest() { fs::create_directory(Path("out")); }
  // An archive of one highly compressible entry: a few KiB on disk, `size` bytes inflated.
  fs::path Bomb(std::uint64_t size) {
    EXPECT_TRUE(WriteZipArchive(Path("bomb.zip"), {{"p.db", std::string(size, '\0')}}));
    return Path("bomb.zip");
  }
  bool OutIsEmpty() const { return fs::is_empty(Path("out")); }
  // Free space as the tests say: ample unless told otherwise.
  static FreeSpaceQuery Free(std::uint64_t bytes) {
    return [bytes](const fs::path&) { return std::optional<std::uint64_t>(bytes); };
  }
};

TEST_F(ZipLimitTest, AnEntryDeclaringMoreThanItsLimitIsRefusedBeforeWriting) {
  ZipReader reader(Bomb(8 * kMiB));
  ASSERT_LT(fs::file_size(Path("bomb.zip")), 64 * 1024u) << "small on disk";
  ASSERT_EQ(reader.DeclaredSize(0), 8 * kMiB);
  std::uint64_t spaceQueries = 0;
  reader.SetFreeSpaceQuery([&](const fs::path&) {
    ++spaceQueries;
    return std::optional<std::uint64_t>(1ull << 40);
  });
  const ZipExtractResult result = reader.ExtractEntry(0, Path("out") / "x.db", kMiB);
  EXPECT_EQ(result.error, ZipExtractError::TooLarge);
  EXPECT_EQ(result.limit, kMiB);
  EXPECT_EQ(result.bytes, 0u);
  EXPECT_EQ(spaceQueries, 0u) << "refused on the declared size alone";
  EXPECT_TRUE(OutIsEmpty());
  EXPECT_EQ(reader.DescribeFailure(result),
            "entry \"p.db\" declares 8388608 bytes, more than the limit of 1048576 bytes");

  // At its limit it is written whole.
  ASSERT_TRUE(reader.ExtractEntry(0, Path("out") / "x.db", 8 * kMiB));
  EXPECT_EQ(fs::file_size(Path("out") / "x.db"), 8 * kMiB);
}

TEST_F(ZipLimitTest, DataBeyondALyingDeclaredSizeAreNeverWritten) {
  // Declared 1000 bytes, holds 8 MiB: the declared size passes a 1 MiB limit, the data
  // would not.
  const fs::path archive = Bomb(8 * kMiB);
  DeclareSize(archive, 1000);
  ZipReader small(archive);
  ASSERT_EQ(small.DeclaredSize(0), 1000u);
  const ZipExtractResult over = small.ExtractEntry(0, Path("out") / "x.db", kMiB);
  EXPECT_EQ(over.error, ZipExtractError::Damaged);
  EXPECT_TRUE(OutIsEmpty());

  // Declared more than it holds: the short data are refused too.
  DeclareSize(archive, 9 * kMiB);
  ZipReader large(archive);
  const ZipExtractResult under = large.ExtractEntry(0, Path("out") / "x.db");
  EXPECT_EQ(under.error, ZipExtractError::Damaged);
  EXPECT_NE(large.DescribeFailure(under).find("9437184 bytes"), std::string::npos);
  EXPECT_TRUE(OutIsEmpty());
}

TEST_F(ZipLimitTest, AnEntryThatDoesNotFitTheFreeSpaceIsRefused) {
  ZipReader reader(Bomb(3 * kMiB));
  const fs::path target = Path("out") / "x.db";
  std::ofstream(target) << "previous";
  // Declared size plus the reserve must fit; one byte less is refused before writing.
  reader.SetFreeSpaceQuery(Free(kZipFreeSpaceReserve + 3 * kMiB - 1));
  const ZipExtractResult before = reader.ExtractEntry(0, target);
  EXPECT_EQ(before.error, ZipExtractError::NoSpace);
  EXPECT_EQ(ReadAll(target), "previous");
  EXPECT_NE(reader.DescribeFailure(before).find("does not fit"), std::string::npos);
  // Space that cannot be measured is no space.
  reader.SetFreeSpaceQuery([](const fs::path&) { return std::optional<std::uint64_t>(); });
  EXPECT_EQ(reader.ExtractEntry(0, target).error, ZipExtractError::NoSpace);

  // Space that runs short while writing (another program fills the disk) stops the write.
  int queries = 0;
  reader.SetFreeSpaceQuery([&](const fs::path&) {
    return std::optional<std::uint64_t>(++queries <= 2 ? 1ull << 40 : kZipFreeSpaceReserve);
  });
  EXPECT_EQ(reader.ExtractEntry(0, target).error, ZipExtractError::NoSpace);
  EXPECT_GT(queries, 2);
  EXPECT_EQ(ReadAll(target), "previous");
  EXPECT_EQ(std::distance(fs::directory_iterator(Path("out")), fs::directory_iterator()), 1)
      << "no temp file left";

  reader.SetFreeSpaceQuery(Free(kZipFreeSpaceReserve + 3 * kMiB));
  ASSERT_TRUE(reader.ExtractEntry(0, target));
  EXPECT_EQ(fs::file_size(target), 3 * kMiB);
}

TEST_F(ZipLimitTest, SeveralEntriesShareOneTotalAndFailTogether) {
  ASSERT_TRUE(WriteZipArchive(Path("p.zip"), {{"p.VTProj", std::string(std::size_t{600} * 1024, 'p')},
                                              {"p.db", std::string(std::size_t{600} * 1024, 'd')},
                                              {"p.Vsn", std::string(10, 's')}}));
  const std::vector<ZipEntryTarget> all = {
      {0, Path("out") / "x.VTProj", kMiB}, {1, Path("out") / "x.db"}, {2, Path("out") / "x.Vsn"}};
  {
    // Each entry is under its own limit, together they are over the total: nothing is
    // written, the first entry included.
    ZipReader reader(Path("p.zip"));
    std::vector<size_t> started;
    const ZipExtractResult result =
        reader.ExtractEntries(all, kMiB, [&](size_t index) { started.push_back(index); });
    EXPECT_EQ(result.error, ZipExtractError::TooLarge);
    EXPECT_EQ(result.entry, 1u);
    EXPECT_EQ(result.limit, kMiB);
    EXPECT_EQ(reader.DescribeFailure(result),
              "entry \"p.db\" declares 614400 bytes, which with the entries "
              "before it is more than the limit of 1048576 bytes for all of them");
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(OutIsEmpty());
    // The definition file's own limit.
    std::vector<ZipEntryTarget> tight = all;
    tight[0].maxBytes = 1000;
    EXPECT_EQ(reader.ExtractEntries(tight, 2 * kMiB).entry, 0u);
    EXPECT_TRUE(OutIsEmpty());

    const ZipExtractResult whole = reader.ExtractEntries(all, 2 * kMiB);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole.bytes, 2 * 600 * 1024u + 10);
    EXPECT_EQ(ReadAll(Path("out") / "x.Vsn"), "ssssssssss");
  }
  // A later entry that fails while writing takes the ones written before it along.
  fs::remove_all(Path("out"));
  fs::create_directory(Path("out"));
  std::string bytes = ReadAll(Path("p.zip"));
  const size_t second = bytes.find("PK\x03\x04", 4);
  for (size_t at = second + 40; at < second + 60; ++at) bytes[at] = static_cast<char>(bytes[at] ^ 0x5A);
  std::ofstream(Path("bad.zip"), std::ios::binary) << bytes;
  ZipReader damaged(Path("bad.zip"));
  const ZipExtractResult result = damaged.ExtractEntries(all, 2 * kMiB);
  EXPECT_EQ(result.error, ZipExtractError::Damaged);
  EXPECT_EQ(result.entry, 1u);
  EXPECT_TRUE(OutIsEmpty());
}

// --- Zip64 fields ---------------------------------------------------------------------------

using testing_zip::RawZipEntry;
using testing_zip::WriteRawZip;

// Writers mark an entry's sizes 0xFFFFFFFF and give them in its zip64 extra field for
// entries past 2 GiB (some for every entry): the sizes are read from there.
TEST_F(ZipLimitTest, SizesHeldInTheZip64FieldAreRead) {
  const std::string database(300'000, 'd');
  WriteRawZip(Path("p.zip"), {{"p.VTProj", "<Project/>", 0, true, {}},
                              {"p.db", database, 0, true, {}},
                              {"p.Vsn", "snap", 0, false, {}}});
  EXPECT_EQ(ListZipEntries(Path("p.zip")), (std::vector<std::string>{"p.VTProj", "p.db", "p.Vsn"}));
  ZipReader reader(Path("p.zip"));
  ASSERT_TRUE(reader.IsOpen());
  EXPECT_EQ(reader.DeclaredSize(0), 10u);
  EXPECT_EQ(reader.DeclaredSize(1), 300'000u);
  const ZipExtractResult result = reader.ExtractEntries(
      {{0, Path("out") / "x.VTProj"}, {1, Path("out") / "x.db"}, {2, Path("out") / "x.Vsn"}}, kMiB);
  ASSERT_TRUE(result) << reader.DescribeFailure(result);
  EXPECT_EQ(result.bytes, 300'014u);
  EXPECT_EQ(ReadAll(Path("out") / "x.VTProj"), "<Project/>");
  EXPECT_TRUE(ReadAll(Path("out") / "x.db") == database);
}

// The true declared size decides the limit, before anything is written: 2,151,329,792
// bytes, not the 4294967295 of the marked 32-bit field.
TEST_F(ZipLimitTest, AZip64DeclaredSizePastTheLimitIsRefusedBeforeWriting) {
  WriteRawZip(Path("p.zip"), {{"p.db", "x", 0, true, 2'151'329'792ull}});
  ZipReader reader(Path("p.zip"));
  ASSERT_TRUE(reader.IsOpen());
  EXPECT_EQ(reader.DeclaredSize(0), 2'151'329'792ull);
  const ZipExtractResult result = reader.ExtractEntries({{0, Path("out") / "x.db"}}, 1024 * kMiB);
  EXPECT_EQ(result.error, ZipExtractError::TooLarge);
  EXPECT_EQ(reader.DescribeFailure(result),
            "entry \"p.db\" declares 2151329792 bytes, more than the limit of 1073741824 bytes");
  EXPECT_TRUE(OutIsEmpty());
  // Within the limit the data must still come to the declared size.
  reader.SetFreeSpaceQuery(Free(1ull << 40));
  EXPECT_EQ(reader.ExtractEntries({{0, Path("out") / "x.db"}}, 4096 * kMiB).error, ZipExtractError::Damaged);
  EXPECT_TRUE(OutIsEmpty());
}

// Past 4 GiB: an entry's size and the next entry's offset only fit the zip64 fields, and the
// directory's place the zip64 end record. The first entry is 4.5 GiB of zeros left as a
// hole, so the archive takes no room on disk.
TEST_F(ZipLimitTest, EntriesPastFourGiBAreFound) {
  constexpr std::uint64_t kBig = 4'831'838'208ull;
  WriteRawZip(Path("p.zip"), {{"p.db", "", kBig, true, {}}, {"p.Vsn", "the snapshot", 0, true, {}}}, true);
  ASSERT_GT(fs::file_size(Path("p.zip")), kBig);
  ZipReader reader(Path("p.zip"));
  ASSERT_TRUE(reader.IsOpen());
  EXPECT_EQ(reader.EntryNames(), (std::vector<std::string>{"p.db", "p.Vsn"}));
  EXPECT_EQ(reader.DeclaredSize(0), kBig);
  const ZipExtractResult result = reader.ExtractEntry(1, Path("out") / "x.Vsn");
  ASSERT_TRUE(result) << reader.DescribeFailure(result);
  EXPECT_EQ(ReadAll(Path("out") / "x.Vsn"), "the snapshot");
}

// A zip64 field that lacks a value its header marks as held there leaves the size unknown:
// the archive does not open.
TEST_F(ZipLimitTest, AMarkedSizeWithoutItsZip64FieldIsNoArchive) {
  WriteRawZip(Path("p.zip"), {{"p.db", "data", 0, false, {}}});
  std::string bytes = ReadAll(Path("p.zip"));
  const size_t header = bytes.find("PK\x01\x02");
  for (size_t i = 0; i < 4; ++i) bytes[header + 24 + i] = '\xFF';
  std::ofstream(Path("marked.zip"), std::ios::binary) << bytes;
  EXPECT_EQ(ListZipEntries(Path("marked.zip")), std::nullopt);
  EXPECT_FALSE(ZipReader(Path("marked.zip")).IsOpen());
}

} // namespace
} // namespace vantrel::platform
