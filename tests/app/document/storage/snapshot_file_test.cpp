/*
 * Checks the binary snapshot of a project against bytes built by hand, so that a mistake made
 * alike in storing and loading cannot cancel itself out. Bytes builds the expected files,
 * NameSerializer takes the place of the item hierarchy and logs its calls, and the fixture ties a
 * fresh serializer to a document. A file runs from the version through calendar and state words to
 * the items and then the side tables, while older versions lack some blocks or carry their own.
 * Further tests feed in cut, oversized or out-of-range files and expect a false result with an
 * error text.
 */
#include "app/document/storage/snapshot_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/document/project_io/save_project.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/document/item_document_fixture.h"

namespace vantrel::testing {
namespace {

// Items as plain names: int32 count, then one string per item. Records the calls.
class NameSerializer : public SnapshotItemWriter, public SnapshotItemReader {
 public:
  void StoreItems(platform::ArchiveWriter& archive, bool helpers) override {
    const auto& names = helpers ? helperNames : mainNames;
    archive.WriteInt32(static_cast<std::int32_t>(names.size()));
    for (const auto& name : names) archive.WriteString(name);
  }
  void LoadItems(platform::ArchiveReader& archive, bool helpers, int version) override {
    // Logged before anything is read, so the log shows which path the loader took even when the
    // data then fails.
    calls.push_back(std::string(helpers ? "helpers " : "main ") + std::to_string(version));
    auto& names = helpers ? helperNames : mainNames;
    names.clear();
    // The count goes through ReadSnapshotCount instead of a plain ReadInt32, so that a huge or
    // negative number of items fails here and never reaches the loop.
    const std::int32_t count = ReadSnapshotCount(archive, "items", 1);
    for (std::int32_t i = 0; i < count; ++i) names.push_back(archive.ReadString());
  }
  void LoadScriptLines(platform::ArchiveReader& archive, int version) override {
    calls.push_back("lines " + std::to_string(version));
    LoadItems(archive, false, version);
    calls.pop_back();
  }
  void SplitHelpersFromMain() override { calls.push_back("split"); }
  void RebuildAfterLoad(int version) override { calls.push_back("rebuild " + std::to_string(version)); }

  std::vector<std::string> mainNames, helperNames, calls;
};

// The byte form written from the format description, independent of the archive writer.
class Bytes {
 public:
  // Writes the low bytes first: 108 in four bytes becomes 6C 00 00 00. Higher bits are cut off, so
  // Word(70000) stores 4464, and -1 gives FF in each byte.
  Bytes& Int(std::int64_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF));
    return *this;
  }
  Bytes& I32(std::int32_t value) { return Int(value, 4); }
  Bytes& Word(int value) { return Int(value, 2); }
  // Stores the bit pattern of the double, so values such as -9999.0 are compared exactly and
  // without rounding.
  Bytes& Double(double value) { return Int(std::bit_cast<std::int64_t>(value), 8); }
  // 0xFF, 0xFFFE, then the length: a byte below 255, else 0xFF and a word below 65534,
  // else 0xFF, 0xFFFF and an int32; then UTF-16LE units (ASCII here).
  Bytes& String(const std::string& text) {
    // The word is stored low byte first, so the mark reads FF FE FF in the file. "M0" takes eight
    // bytes: FF FE FF 02 4D 00 30 00. The length counts characters, not bytes.
    Int(0xFF, 1).Word(0xFFFE);
    const auto n = static_cast<std::int64_t>(text.size());
    if (n < 255) {
      Int(n, 1);
    } else if (n < 65534) {
      Int(0xFF, 1).Word(static_cast<int>(n));
    } else {
      Int(0xFF, 1).Word(0xFFFF).I32(static_cast<std::int32_t>(n));
    }
    for (char c : text) Word(static_cast<unsigned char>(c));
    return *this;
  }
  Bytes& Path(const std::vector<std::string>& path) {
    I32(static_cast<std::int32_t>(path.size()));
    for (const auto& key : path) String(key);
    return *this;
  }
  std::vector<std::uint8_t> bytes;
};

// The lengths sit on both sides of each change in the length form: 254 is the last to fit the
// single byte, 255 the first to need the word, 65533 the last word and 65534 the first int32.
const std::vector<std::string> kLongPath = {std::string(254, 'a'), std::string(255, 'b'),
                                            std::string(65533, 'c'), std::string(65534, 'd')};

class SnapshotFileTest : public ItemDocumentTest {
 protected:
  // Each call puts a new serializer into serializer_, so after a second document is made the
  // member belongs to that one and no longer to the first.
  std::unique_ptr<CScriptDoc> MakeSnapshotDocument() {
    auto doc = MakeItemDocument(0, 0);
    serializer_ = std::make_shared<NameSerializer>();
    doc->Pipeline().UseSnapshotItems(serializer_, serializer_);
    // Loading drops the conversion factors of a document without ancillary types, so one type must
    // be defined for them to survive the round trip.
    doc->Definition().ReplaceAncillaryTypes({"Cases"});
    return doc;
  }

  static void FillProject(CScriptDoc& doc) {
    // The seventh value, the last year read, is too big for a 16-bit word. It is stored as 70000 -
    // 65536 = 4464, which still lies within the largest year that loads, 9999.
    doc.Calendar() = {2019, 1, 2022, 12, 2018, 7, 70000, 11, 12, 3};
    doc.AssignProjectState(kStateForecastMade);
    doc.RunState().RequestConditionalForecast();
    // The long path is given first, yet the golden file has "A" ahead of it: the file follows key
    // order, not the order given here. "A" also covers an entry with an empty list.
    doc.Definition().ReplaceAncillaryValues({{kLongPath, {1.5, -9999.0}}, {{"A"}, {}}});
    doc.Definition().ReplaceGroupFilterValues({{{"A", "B"}, {{7, -9999.0, ""}, {-9999, 2.25, "red"}}}});
    doc.SideTables().ReplaceExternalData({{{"A"}, {{24200, 1.0}, {24201, -2.5}}}});
    doc.SideTables().ReplaceExplanatoryData({{{"B"}, {{-3, 4.0}}}});
  }

  // The version-108 file of FillProject with items "M0" and helper "H0", by hand.
  static Bytes GoldenFile() {
    Bytes b;
    b.I32(108);
    // Ten calendar words, then the project state (3) and the pending forecast mode (2).
    for (int w : {2019, 1, 2022, 12, 2018, 7, 70000 & 0xFFFF, 11, 12, 3, 3, 2}) b.Word(w);
    b.I32(1).String("M0").I32(1).String("H0");
    // From here on each table is an entry count, then per entry its key path, a value count and
    // the values. The order is factors, group filters, external data, explanatory data; swapping
    // two would misread whatever follows.
    b.I32(2).Path({"A"}).I32(0).Path(kLongPath).I32(2).Double(1.5).Double(-9999.0);
    b.I32(1).Path({"A", "B"}).I32(2).I32(7).Double(-9999.0).String("").I32(-9999).Double(2.25).String("red");
    b.I32(1).Path({"A"}).I32(2).I32(24200).Double(1.0).I32(24201).Double(-2.5);
    b.I32(1).Path({"B"}).I32(1).I32(-3).Double(4.0);
    return b;
  }

  std::shared_ptr<NameSerializer> serializer_;
};

TEST_F(SnapshotFileTest, StoreWritesTheGoldenBytesAndLoadRestoresEveryMember) {
  auto doc = MakeSnapshotDocument();
  FillProject(*doc);
  serializer_->mainNames = {"M0"};
  serializer_->helperNames = {"H0"};
  platform::ArchiveWriter writer;
  std::string error;
  ASSERT_TRUE(Serialize(*doc, writer, error)) << error;
  const Bytes golden = GoldenFile();
  ASSERT_EQ(writer.Bytes().size(), golden.bytes.size());
  EXPECT_TRUE(writer.Bytes() == golden.bytes);

  // This replaces serializer_, so the names checked below can only have come from the load, not
  // from those set for storing.
  auto loaded = MakeSnapshotDocument();
  platform::ArchiveReader reader(golden.bytes);
  ASSERT_TRUE(Serialize(*loaded, reader, error)) << error;
  EXPECT_EQ(serializer_->mainNames, std::vector<std::string>{"M0"});
  EXPECT_EQ(serializer_->helperNames, std::vector<std::string>{"H0"});
  EXPECT_EQ(loaded->Calendar().readLastYear, 70000 & 0xFFFF) << "words keep the low 16 bits";
  loaded->Calendar().readLastYear = 70000;
  const ProjectCalendar& a = loaded->Calendar();
  const ProjectCalendar& e = doc->Calendar();
  // The last year read is left out of the comparison, as its stored word differs from 70000.
  EXPECT_EQ(std::tie(a.firstYear, a.firstPeriod, a.lastYear, a.lastPeriod, a.readFirstYear, a.readFirstPeriod,
                     a.readLastPeriod, a.periodsPerYear, a.Holdout),
            std::tie(e.firstYear, e.firstPeriod, e.lastYear, e.lastPeriod, e.readFirstYear, e.readFirstPeriod,
                     e.readLastPeriod, e.periodsPerYear, e.Holdout));
  EXPECT_EQ(loaded->GetProjectState(), kStateForecastMade);
  EXPECT_EQ(loaded->RunState().PendingMode(), 2);
  EXPECT_EQ(loaded->Definition().ItemAncillaryValues(), doc->Definition().ItemAncillaryValues());
  EXPECT_EQ(loaded->Definition().GroupFilterValues(), doc->Definition().GroupFilterValues());
  EXPECT_EQ(loaded->SideTables().ExternalData(), doc->SideTables().ExternalData());
  EXPECT_EQ(loaded->SideTables().ExplanatoryData(), doc->SideTables().ExplanatoryData());
  // The document remembers the version of the file it came from, while the working version is the
  // current one after loading.
  EXPECT_EQ(loaded->SaveState().SnapshotVersion(), 108);
  EXPECT_EQ(loaded->SaveState().WorkingSnapshotVersion(), kSnapshotVersion);
}

TEST_F(SnapshotFileTest, OlderVersionsTakeTheirOwnLoadingPaths) {
  const auto header = [](int version) {
    Bytes b;
    b.I32(version);
    for (int w : {2019, 1, 2022, 12, 2019, 1, 2022, 12, 12, 0}) b.Word(w);
    // Version 50 has seven extra records of eight bytes between the calendar and the state words.
    // They must be read past, or the state and item count would be taken from the wrong place.
    if (version == 50) {
      for (int i = 0; i < 7; ++i) b.Word(1).Word(2).I32(3);
    }
    b.Word(2).Word(0);
    return b;
  };
  struct Case {
    int version;
    std::vector<std::string> calls;
    bool hasFilters, hasExternal, hasExplanatory;
  };
  // Version 50 loads script lines; from 51 to 102 the helpers are stored among the main items and
  // have to be split off; 103 stores them in a list of their own. The rebuild comes last in each
  // case.
  const Case cases[] = {
      {50, {"lines 50", "rebuild 50"}, false, false, false},
      {51, {"main 51", "split", "rebuild 51"}, false, false, false},
      {71, {"main 71", "split", "rebuild 71"}, true, false, false},
      {81, {"main 81", "split", "rebuild 81"}, true, true, false},
      {102, {"main 102", "split", "rebuild 102"}, true, true, true},
      {103, {"main 103", "helpers 103", "rebuild 103"}, true, true, true},
  };
  for (const Case& c : cases) {
    Bytes b = header(c.version);
    b.I32(1).String("line or item");
    if (c.version >= 103) b.I32(1).String("helper");
    if (c.version > 50) b.I32(1).Path({"A"}).I32(1).Double(2.0);
    if (c.hasFilters) b.I32(1).Path({"A"}).I32(1).I32(1).Double(-9999.0).String("");
    if (c.hasExternal) b.I32(1).Path({"A"}).I32(1).I32(5).Double(1.0);
    if (c.hasExplanatory) b.I32(1).Path({"B"}).I32(1).I32(6).Double(2.0);
    auto doc = MakeSnapshotDocument();
    platform::ArchiveReader reader(b.bytes);
    std::string error;
    ASSERT_TRUE(Serialize(*doc, reader, error)) << c.version << ": " << error;
    // Nothing may be left over: a block the loader skipped would leave bytes here, and one it
    // wrongly expected would run past the end and fail the load.
    EXPECT_EQ(reader.BytesLeft(), 0u) << c.version;
    EXPECT_EQ(serializer_->calls, c.calls) << c.version;
    EXPECT_EQ(doc->SaveState().SnapshotVersion(), c.version);
    EXPECT_EQ(doc->SaveState().WorkingSnapshotVersion(), kSnapshotVersion);
    EXPECT_EQ(doc->Definition().ItemAncillaryValues().size(), c.version > 50 ? 1u : 0u) << c.version;
    EXPECT_EQ(doc->Definition().GroupFilterValues().size(), c.hasFilters ? 1u : 0u) << c.version;
    EXPECT_EQ(doc->SideTables().ExternalData().size(), c.hasExternal ? 1u : 0u) << c.version;
    EXPECT_EQ(doc->SideTables().ExplanatoryData().size(), c.hasExplanatory ? 1u : 0u) << c.version;
  }
}

TEST_F(SnapshotFileTest, ConversionFactorsAreDroppedWithoutAncillaryTypes) {
  auto doc = MakeSnapshotDocument();
  const Bytes golden = GoldenFile();
  // The factors in the file must still be read although they are dropped. The external data lies
  // behind them, and its one entry shows that the loader kept its place.
  doc->Definition().ClearAncillaryTypes();
  platform::ArchiveReader reader(golden.bytes);
  std::string error;
  ASSERT_TRUE(Serialize(*doc, reader, error)) << error;
  EXPECT_TRUE(doc->Definition().ItemAncillaryValues().empty());
  EXPECT_EQ(doc->SideTables().ExternalData().size(), 1u);
}

TEST_F(SnapshotFileTest, UnsupportedVersionsAreErrorsNotExits) {
  const std::string tooNew = platform::GetResourceString(platform::kIdsSnapshotTooNew);
  // The files hold nothing but the version, so the errors checked below must come from the version
  // test and not from the missing rest. The accepted range is 50 to 108.
  for (int version : {49, 0, -1, 109, 1 << 30}) {
    auto doc = MakeSnapshotDocument();
    Bytes b;
    b.I32(version);
    platform::ArchiveReader reader(b.bytes);
    std::string error;
    EXPECT_FALSE(Serialize(*doc, reader, error)) << version;
    if (version < 50) {
      EXPECT_EQ(error, platform::GetResourceString(platform::kIdsSnapshotTooOld));
    } else {
      EXPECT_NE(error.find(std::to_string(version)), std::string::npos) << error;
    }
  }
}

TEST_F(SnapshotFileTest, TruncatedFilesFailCleanlyAndKeepTheMembers) {
  const Bytes golden = GoldenFile();
  // Cuts at each length up to 200, which covers the header, the items and the start of the
  // factors; the long path begins at byte 70. Beyond that it moves in strides of 4999, as the long
  // keys alone take over 263,000 bytes. The full length is left out because it loads.
  for (std::size_t size = 0; size < golden.bytes.size(); size += size < 200 ? 1 : 4999) {
    auto doc = MakeSnapshotDocument();
    // These values differ from those in the file, so finding them after a failed load shows that
    // nothing was handed to the document before the whole file had been read.
    doc->Calendar().firstYear = 1999;
    doc->AssignProjectState(kStateScriptDefined);
    doc->SideTables().ReplaceExternalData({{{"kept"}, {{1, 1.0}}}});
    const std::vector<std::uint8_t> cut(golden.bytes.begin(), golden.bytes.begin() + static_cast<long>(size));
    platform::ArchiveReader reader(cut);
    std::string error;
    ASSERT_FALSE(Serialize(*doc, reader, error)) << size;
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(doc->Calendar().firstYear, 1999) << size;
    EXPECT_EQ(doc->GetProjectState(), kStateScriptDefined) << size;
    EXPECT_EQ(doc->SideTables().ExternalData().size(), 1u) << size;
  }
}

TEST_F(SnapshotFileTest, HostileCountsAreRefusedBeforeAllocating) {
  const auto body = [](int version) {
    Bytes b;
    b.I32(version);
    for (int i = 0; i < 12; ++i) b.Word(1);
    return b;
  };
  struct Case {
    const char* name;
    Bytes file;
  };
  // The zeros in front are empty sections that bring the loader to the count under test: main
  // items, helpers, factors, group filters, external data.
  std::vector<Case> cases;
  cases.push_back({"huge item count", body(108).I32(0x7FFFFFFF)});
  cases.push_back({"negative item count", body(108).I32(-1)});
  cases.push_back({"huge factor entries", body(108).I32(0).I32(0).I32(0x7FFFFFFF)});
  cases.push_back({"negative factor entries", body(108).I32(0).I32(0).I32(-5)});
  cases.push_back({"key path of 1000 levels", body(108).I32(0).I32(0).I32(1).I32(1000)});
  // 0x10000000 doubles of 8 bytes make 2,147,483,648 bytes, one more than an int32 can hold, so a
  // size worked out in 32 bits would overflow and could pass a check.
  cases.push_back({"huge factor list", body(108).I32(0).I32(0).I32(1).Path({"A"}).I32(0x10000000)});
  cases.push_back(
      {"huge string length",
       body(108).I32(0).I32(0).I32(1).I32(1).Int(0xFF, 1).Word(0xFFFE).Int(0xFF, 1).Word(0xFFFF).I32(
           0x7FFFFFFF)});
  cases.push_back(
      {"huge period list", body(108).I32(0).I32(0).I32(0).I32(0).I32(1).Path({"A"}).I32(0x7FFFFFFF)});
  for (Case& c : cases) {
    auto doc = MakeSnapshotDocument();
    platform::ArchiveReader reader(c.file.bytes);
    std::string error;
    EXPECT_FALSE(Serialize(*doc, reader, error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

// Calendar words up to 65535 would overflow year × periods per year: a calendar outside the
// limits is refused with the value named, and the document keeps its own.
TEST_F(SnapshotFileTest, ACalendarOutsideTheLimitsIsRefusedByName) {
  struct Case {
    int word; // index of the calendar word
    int value;
    const char* named;
  };
  // Both sides of the limits are tried: year 9999 loads and 10000 does not, 8784 periods per year
  // load while a last period of 8785 does not. At the limits the product is 9999 × 8784 =
  // 87,831,216, which fits an int32; 65535 × 65535 would not.
  const Case cases[] = {{0, 65535, "first year = 65535"},
                        {2, 10000, "last year = 10000"},
                        {6, 20000, "last year read = 20000"},
                        {8, 65535, "periods per year = 65535"},
                        {3, 8785, "last period = 8785"},
                        {2, 9999, nullptr}, // the largest values load
                        {8, 8784, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named ? c.named : "accepted");
    int words[] = {2019, 1, 2022, 12, 2018, 7, 2022, 11, 12, 3, 3, 2};
    words[c.word] = c.value;
    Bytes file;
    file.I32(108);
    for (int w : words) file.Word(w);
    file.I32(0).I32(0).I32(0).I32(0).I32(0).I32(0); // no items, empty side tables
    auto doc = MakeSnapshotDocument();
    // None of the files has 4 periods per year, so a 4 after the refusal is the document's own
    // value.
    doc->Calendar().periodsPerYear = 4;
    platform::ArchiveReader reader(file.bytes);
    std::string error;
    if (c.named == nullptr) {
      EXPECT_TRUE(Serialize(*doc, reader, error)) << error;
      continue;
    }
    EXPECT_FALSE(Serialize(*doc, reader, error));
    EXPECT_NE(error.find(c.named), std::string::npos) << error;
    EXPECT_EQ(doc->Calendar().periodsPerYear, 4);
  }
}

TEST_F(SnapshotFileTest, ItemsNeedTheHierarchySerializer) {
  // This document has two items and no serializer. Storing must fail before the first byte is
  // written, which also lets the same writer be used again below.
  auto doc = MakeItemDocument(2, 0);
  platform::ArchiveWriter writer;
  std::string error;
  EXPECT_FALSE(Serialize(*doc, writer, error)) << "items would be lost";
  EXPECT_TRUE(writer.Bytes().empty());

  // Without items no serializer is needed, neither for storing nor for loading.
  auto empty = MakeItemDocument(0, 0);
  ASSERT_TRUE(Serialize(*empty, writer, error)) << error;
  auto loaded = MakeItemDocument(0, 0);
  platform::ArchiveReader reader(writer.Bytes());
  EXPECT_TRUE(Serialize(*loaded, reader, error)) << error;
}

TEST_F(SnapshotFileTest, FileRoundTripReplacesTheSnapshot) {
  auto doc = MakeSnapshotDocument();
  FillProject(*doc);
  const std::string path = (dir_.path() / "Demo.Vsn").string();
  std::string error;
  ASSERT_TRUE(WriteSnapshotFile(*doc, path, error)) << error;
  auto loaded = MakeSnapshotDocument();
  ASSERT_TRUE(ReadSnapshotFile(*loaded, path, error)) << error;
  EXPECT_EQ(loaded->SideTables().ExternalData(), doc->SideTables().ExternalData());
  // A file that cannot be found gives a false result, like a damaged one, even on a document that
  // has already been loaded.
  EXPECT_FALSE(ReadSnapshotFile(*loaded, path + ".missing", error));
}

} // namespace
} // namespace vantrel::testing
