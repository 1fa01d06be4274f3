// CLine and CLines read from a version-50 snapshot record built byte by byte from its
// layout: byte enabled, int source index, strings line text / stored line / second text,
// int value, list B (count, strings), collection 1 (count, items).

#include "app/core/items/script_lines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/core/settings/app_settings.h"

namespace vantrel {
namespace {

// Stand-in for the item record: its snapshot part here is an int kind and a name.
class FakeItem : public LineItem {
 public:
  // Reads the kind before the name, the order in which Bytes::Item writes them; swapped reads
  // would put the rest of the record out of step.
  void Serialize(platform::ArchiveReader& archive) override {
    kind = archive.ReadInt32();
    name = archive.ReadString();
  }
  int GetLineKind() const override { return kind; }
  bool IsActive() const override { return true; }
  std::string GetName() const override { return name; }
  void SetCanonicalPath(std::vector<std::string> value) override { path = std::move(value); }

  int kind = 0;
  std::string name;
  std::vector<std::string> path;
};

class FakeCollection : public LineItemCollection {
 public:
  size_t Count() const override { return items.size(); }
  LineItem& GetItem(size_t index) override { return *items.at(index); }
  // An index equal to the size appends a new item, so a reader counting up from 0 grows the
  // collection by one each time. A larger index makes at() throw.
  LineItem& GetOrCreateItem(size_t index) override {
    if (index == items.size()) items.push_back(std::make_unique<FakeItem>());
    return *items.at(index);
  }
  std::unique_ptr<LineItem> TakeItem(size_t index) override {
    std::unique_ptr<LineItem> taken = std::move(items.at(index));
    // The emptied slot must go too, or GetItem would dereference a null pointer there. Later items
    // move down by one, so a loop that takes items must not step past the next one.
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
    return taken;
  }
  void Append(std::unique_ptr<LineItem> item) override { items.push_back(std::move(item)); }
  void RemoveAll() override { items.clear(); }
  void LinkGroupParents() override { ++linked; }
  // Treats the items before the index as a stack: kind 3 opens a group, kind 4 closes the latest
  // one, and a close with nothing open is ignored. For NORTH (3), A (1), an empty name (4), B (1),
  // index 1 gives {NORTH} and index 3 gives nothing. The item's own name is not included.
  std::vector<std::string> GetAncestorNames(size_t index) const override {
    std::vector<std::string> open;
    for (size_t i = 0; i < index; ++i) {
      if (items[i]->GetLineKind() == 3) open.push_back(items[i]->GetName());
      if (items[i]->GetLineKind() == 4 && !open.empty()) open.pop_back();
    }
    return open;
  }
  // The cast holds only while the collection contains nothing but FakeItem objects; Append would
  // accept other kinds of LineItem unchecked.
  const FakeItem& At(size_t index) const { return static_cast<const FakeItem&>(*items.at(index)); }

  std::vector<std::unique_ptr<LineItem>> items;
  int linked = 0;
};

// The snapshot bytes, written by hand.
class Bytes {
 public:
  Bytes& Byte(std::uint8_t value) {
    data.push_back(value);
    return *this;
  }
  // Writes the least significant byte first: 42 becomes 2A 00 00 00, and -1 becomes four FF bytes.
  Bytes& Int(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) data.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    return *this;
  }
  // UTF-16 form: FF, FEFF mark as FE FF, length byte, code units (ASCII here).
  Bytes& Wide(const std::string& ascii) {
    // The length counts code units, not bytes, so "x" is FF FE FF 01 78 00. Keep texts short,
    // since the cast leaves only the low eight bits of the size.
    Byte(0xFF).Byte(0xFE).Byte(0xFF).Byte(static_cast<std::uint8_t>(ascii.size()));
    for (const char c : ascii) Byte(static_cast<std::uint8_t>(c)).Byte(0);
    return *this;
  }
  // Single-byte form: length byte and characters.
  Bytes& Narrow(const std::string& ascii) {
    Byte(static_cast<std::uint8_t>(ascii.size()));
    for (const char c : ascii) Byte(static_cast<std::uint8_t>(c));
    return *this;
  }
  Bytes& Item(int kind, const std::string& name) { return Int(kind).Wide(name); }

  std::vector<std::uint8_t> data;
};

// Borrowed pointers to the collections handed to a CLine, for looking inside them afterwards. They
// must not be used once the line has let the collections go.
struct LineParts {
  FakeCollection* c1 = nullptr;
  FakeCollection* c2 = nullptr;
};

std::unique_ptr<CLine> MakeLine(LineParts& parts) {
  auto c1 = std::make_unique<FakeCollection>();
  auto c2 = std::make_unique<FakeCollection>();
  // Taken before the moves below, after which both local pointers are null.
  parts.c1 = c1.get();
  parts.c2 = c2.get();
  return std::make_unique<CLine>(nullptr, std::move(c1), std::move(c2));
}

class ScriptLinesTest : public ::testing::Test {};

TEST_F(ScriptLinesTest, ReadsTwoLinesAndMovesHelperRows) {
  Bytes bytes;
  bytes.Int(2); // two lines
  // Line 1: an item-line source with a group, helper rows of kinds 2 and 10, and items.
  bytes.Byte(7).Int(3).Wide("sales.csv").Wide("  SALES \\EXSM").Narrow("second").Int(42);
  bytes.Int(2).Wide("b1").Narrow("b2");
  // Kinds 2 and 10 are expected to leave for the second collection, so NORTH, A, the group end and
  // B close up to indexes 0 to 3.
  bytes.Int(6).Item(3, "NORTH").Item(1, "A").Item(2, "HELPER").Item(4, "").Item(10, "ROW").Item(1, "B");
  // Line 2: stored disabled, so no conversion.
  bytes.Byte(0).Int(1).Wide("x").Wide("X").Wide("").Int(0).Int(0).Int(2).Item(2, "H").Item(1, "C");

  // Sized beforehand because the factory indexes it with made++, one entry for each of the two
  // lines.
  std::vector<LineParts> parts(2);
  size_t made = 0;
  int steps = 0;
  CLines lines;
  platform::ArchiveReader archive(bytes.data);
  lines.ReadVersion50(
      archive, [&] { return MakeLine(parts[made++]); }, [&] { ++steps; });
  ASSERT_EQ(lines.size(), 2u);
  // Six items in the first record plus two in the second.
  EXPECT_EQ(steps, 8);
  // Nothing left over shows that each field was read at its full width.
  EXPECT_EQ(archive.BytesLeft(), 0u);

  CLine& first = lines[0];
  EXPECT_EQ(first.bEnabled, 1); // any non-zero byte
  EXPECT_EQ(first.nSourceIndex, 3);
  EXPECT_EQ(first.szFileName, "sales.csv");
  EXPECT_EQ(first.line.szText, "  SALES \\EXSM");
  // The stored text stays whole, while the indent and the name are cut from it; the part from the
  // backslash on belongs to neither.
  EXPECT_EQ(first.line.szIndent, "  ");
  EXPECT_EQ(first.line.szName, "SALES");
  ASSERT_NE(first.line.pModel, nullptr);
  EXPECT_EQ(first.szSecondText, "second");
  EXPECT_EQ(first.nValue, 42);
  EXPECT_EQ(first.listB, (std::vector<std::string>{"b1", "b2"}));
  // The record stores no list A, so its content has to come from list B.
  EXPECT_EQ(first.listA, first.listB);
  const FakeCollection& c1 = *parts[0].c1;
  const FakeCollection& c2 = *parts[0].c2;
  ASSERT_EQ(c1.Count(), 4u);
  EXPECT_EQ(c1.At(0).name, "NORTH");
  EXPECT_EQ(c1.At(1).name, "A");
  EXPECT_EQ(c1.At(3).name, "B");
  ASSERT_EQ(c2.Count(), 2u);
  EXPECT_EQ(c2.At(0).name, "HELPER");
  EXPECT_EQ(c2.At(1).name, "ROW");
  EXPECT_EQ(c1.linked, 1);
  // A path is the open groups followed by the item's own name. B stands after the group end, so
  // NORTH is no longer in its path.
  EXPECT_EQ(c1.At(1).path, (std::vector<std::string>{"NORTH", "A"}));
  EXPECT_EQ(c1.At(3).path, (std::vector<std::string>{"B"}));

  EXPECT_EQ(lines[1].bEnabled, 0);
  EXPECT_EQ(parts[1].c1->Count(), 2u); // the helper row stayed
  EXPECT_TRUE(lines[1].listA.empty());
  // Only the difference is checked, so the test does not depend on where the numbering starts.
  EXPECT_EQ(lines[1].nSerial, lines[0].nSerial + 1);
  lines.DeleteAll();
  EXPECT_EQ(lines.size(), 0u);
  // A second call on the emptied list must do no harm.
  lines.DeleteAll();
}

TEST_F(ScriptLinesTest, DamagedCountsAndShortRecordsAreRefused) {
  LineParts parts;
  Bytes huge;
  // The last number is the count of list B, and no strings follow it. Expecting LineRecordError
  // rather than the archive's end-of-file error means the count must be refused before any string
  // is read.
  huge.Byte(1).Int(0).Wide("a").Wide("A").Wide("").Int(0).Int(0x7FFFFFFF);
  platform::ArchiveReader archive(huge.data);
  auto line = MakeLine(parts);
  EXPECT_THROW(line->Serialize(archive, {}), LineRecordError);
  Bytes negative;
  negative.Int(-1);
  platform::ArchiveReader lines(negative.data);
  CLines list;
  // The line count itself is negative here, so the refusal belongs to the list and not to a single
  // line.
  EXPECT_THROW(list.ReadVersion50(lines, [&] { return MakeLine(parts); }, {}), LineRecordError);
  Bytes cut;
  // Stops after the line text, where the stored line should begin. Running out of bytes is
  // reported by the archive's own exception, not by LineRecordError.
  cut.Byte(1).Int(0).Wide("a");
  platform::ArchiveReader shortArchive(cut.data);
  auto other = MakeLine(parts);
  EXPECT_THROW(other->Serialize(shortArchive, {}), platform::ArchiveEndOfFile);
}

TEST_F(ScriptLinesTest, AssignDataSource) {
  LineParts parts;
  auto line = MakeLine(parts);
  LineSourceDefinition definition;
  // A path with backslashes and a blank in the name: the folder is dropped for the file name, the
  // extension as well for the line name, and the parsed name is in capitals.
  definition.path = "C:\\data\\Sales 2024.xlsx";
  definition.sourceType = 5;
  definition.refProject = "REF";
  line->AssignDataSource(definition);
  EXPECT_EQ(line->szFileName, "Sales 2024.xlsx");
  EXPECT_EQ(line->szLineName, "Sales 2024");
  EXPECT_EQ(line->line.szName, "SALES 2024");
  EXPECT_EQ(line->nSourceType, 5);
  EXPECT_EQ(line->szRefProject, "REF");
}

} // namespace
} // namespace vantrel
