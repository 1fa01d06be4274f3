// The key block of a collaboration workbook: the rows written for a definition on the real
// document (SQLite project database), read back into a fresh definition, and the reading
// rules on hand-made blocks.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/document/collaboration/collab_workbook_format.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {
namespace {

using collab::KeyBlock;

// A block of (key, value) rows from row 1; a number value is written as a double cell.
struct KeyBlockRow {
  std::string key;
  std::string text;
  // A negative number means the row has none and text is written instead, so a negative value has
  // to be given as text, as "-3" is for BeginOffset.
  double number = -1.0;
};
// Keys go into firstColumn and values into the column right of it, without gaps from row 1. The
// period count test passes 3, which makes the reader find a block that does not start in the first
// column.
app::CSheetTable BlockOf(const std::vector<KeyBlockRow>& rows, int firstColumn = 1) {
  app::CSheetTable table;
  int row = 1;
  for (const KeyBlockRow& r : rows) {
    table.SetText(row, firstColumn, r.key);
    // Zero counts as a number: the case with no history periods needs a real 0 cell and not an
    // empty text.
    if (r.number >= 0) {
      table.SetNumber(row, firstColumn + 1, r.number, 0, 6);
    } else {
      table.SetText(row, firstColumn + 1, r.text);
    }
    ++row;
  }
  return table;
}

// The tests copy this list and then append, rename or erase rows. The order matters to them: the
// missing key test reaches "ItemsType" at index 0 and "Target Row" at index 3.
const std::vector<KeyBlockRow> kNeeded = {{"ItemsType", "2"},
                                          {"Number of Items", "3"},
                                          {"HierLevel", "2"},
                                          {"Target Row", "Sales"},
                                          {"Template", "/no/such/In Place.xlsx"},
                                          {"Hierarchy", "1-2"},
                                          {"Units", "Default"}};

TEST(CollabWorkbookKeyBlock, OffsetsGiveThePeriodCountsAndComeBack) {
  struct Case {
    int begin, end, history, forecast;
  };
  // Offset 0 is not a period. -6 to 12 gives 6 history periods (-6 to -1) and 12 forecast periods
  // (1 to 12); -6 to -2 lies wholly in the history and gives 5 and 0; 2 to 5 gives 0 and 4.
  for (const Case& c : {Case{-6, 12, 6, 12}, Case{-6, -2, 5, 0}, Case{2, 5, 0, 4}, Case{-1, 1, 1, 1}}) {
    EXPECT_EQ(collab::HistoryPeriodsOf(c.begin, c.end), c.history) << c.begin << " " << c.end;
    EXPECT_EQ(collab::ForecastPeriodsOf(c.begin, c.end), c.forecast) << c.begin << " " << c.end;
  }
  // Without the offsets the period counts give them: h history periods begin at -h, none at 1.
  struct Read {
    double history, forecast;
    int begin, end;
  };
  // The end is the forecast count itself, so 3 history periods without a forecast run from -3 to
  // 0, while 0 and 4 run from 1 to 4.
  for (const Read& r : {Read{6, 12, -6, 12}, Read{0, 4, 1, 4}, Read{3, 0, -3, 0}}) {
    std::vector<KeyBlockRow> rows = kNeeded;
    rows.push_back({"History Periods", {}, r.history});
    rows.push_back({"Forecast Periods", {}, r.forecast});
    CollabSet set;
    std::string missing;
    ASSERT_TRUE(
        collab::ReadKeyBlockIntoDefinition(collab::ReadKeyBlock(BlockOf(rows, 3)), false, set, missing))
        << missing;
    EXPECT_EQ(set.OffsetBegin, r.begin);
    EXPECT_EQ(set.OffsetEnd, r.end);
  }
}

TEST(CollabWorkbookKeyBlock, ReadingRules) {
  std::vector<KeyBlockRow> rows = kNeeded;
  // A repeated key is treated by its kind: this second "Units" replaces the one from the needed
  // rows, whereas the two "FilterValue" rows add up to a set.
  rows.insert(rows.end(), {{"BeginOffset", "-3"},
                           {"EndOffset", "12.5"},
                           {"Units", "Cases"},
                           {"Filter", "Region"},
                           {"FilterValue", "West"},
                           {"FilterValue", "East"},
                           {"OVR1", "Sales"},
                           {"ovr2", "Market"},
                           {"IsDefaultUnits", "0"},
                           {"", "no key"},
                           {"HotListFile", ""}});
  // 120 rows go past the limit of 100. The numbers are padded to three digits so that the sorted
  // set keeps the numeric order and its last element is the last row read.
  for (int i = 0; i < 120; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "Row %03d", i);
    rows.push_back({"EXTROW" + std::to_string(i), name});
  }
  const KeyBlock block = collab::ReadKeyBlock(BlockOf(rows));
  // The map goes from the label to the number in the key, and "ovr2" shows that the case of this
  // prefix does not matter, unlike that of "ItemsType".
  EXPECT_EQ(block.overrideRowsByLabel, (std::map<std::string, int>{{"Market", 2}, {"Sales", 1}}));
  CollabSet set;
  std::string missing;
  ASSERT_TRUE(collab::ReadKeyBlockIntoDefinition(block, false, set, missing)) << missing;
  EXPECT_EQ(set.Units, "Cases") << "the later row wins";
  EXPECT_EQ(set.OffsetEnd, 12) << "integers from their leading digits";
  EXPECT_EQ(set.OffsetBegin, -3);
  EXPECT_EQ(set.FilterValues, (std::set<std::string>{"East", "West"}));
  EXPECT_EQ(set.FilterName, "Region");
  EXPECT_FALSE(set.IsInDefaultUnits);
  EXPECT_EQ(set.RowLabel, "Sales");
  EXPECT_EQ(set.Items, 3);
  EXPECT_TRUE(set.HotList.empty()) << "an empty value is no row";
  ASSERT_EQ(set.ExtTypes.size(), 100U) << "rows from EXTROW100 on are not read";
  EXPECT_EQ(*set.ExtTypes.rbegin(), "Row 099");
  // Text that does not begin with a number gives 0, while leading blanks and a minus sign are
  // accepted.
  EXPECT_EQ(collab::LeadingInteger("x12"), 0);
  EXPECT_EQ(collab::LeadingInteger(" -4 rows"), -4);
}

TEST(CollabWorkbookKeyBlock, AMissingOrMisspelledKeyIsNamed) {
  std::vector<KeyBlockRow> rows = kNeeded;
  rows[0].key = "itemstype";
  rows.push_back({"BeginOffset", "1"});
  rows.push_back({"EndOffset", "3"});
  CollabSet set;
  std::string missing;
  EXPECT_FALSE(collab::ReadKeyBlockIntoDefinition(collab::ReadKeyBlock(BlockOf(rows)), false, set, missing));
  EXPECT_EQ(missing, "ItemsType") << "keys are case-sensitive";
  // The first key is put right again, so that the erased row is the one thing left for the reader
  // to name.
  rows[0].key = "ItemsType";
  rows.erase(rows.begin() + 3); // no "Target Row": needed outside the in-place mode only
  EXPECT_FALSE(collab::ReadKeyBlockIntoDefinition(collab::ReadKeyBlock(BlockOf(rows)), false, set, missing));
  EXPECT_EQ(missing, "Target Row");
  // The same block passes once the in-place argument is true. No row of it holds a 5, so the
  // override row comes from the mode and not from the block.
  ASSERT_TRUE(collab::ReadKeyBlockIntoDefinition(collab::ReadKeyBlock(BlockOf(rows)), true, set, missing));
  EXPECT_EQ(set.OverrideRow, 5);
}

class CollabWorkbookKeyBlockDocument : public SqliteProjectTest {};

TEST_F(CollabWorkbookKeyBlockDocument, TheWrittenBlockReadsBackIntoAFreshDefinition) {
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  doc->Options().OverrideRows = 2;
  doc->Location().SetTitle("Plan");
  CollabSet set;
  set.HierLevel = 2;
  set.OverrideRow = 3; // past the two rows: the import's collaboration row
  set.OffsetBegin = -6;
  set.OffsetEnd = -2;
  set.ItemsType = 9;
  set.FilterName = "Region";
  set.FilterValues = {"East", "West"};
  set.templatePath = "/templates/In Place.xlsx";
  set.Hierarchy = "1-2";
  set.Units = "Default";
  set.IsInDefaultUnits = true;
  // The set is sorted and the EXTROW keys count from 0, so "Budget" is EXTROW0 and "Promotions" is
  // EXTROW1.
  set.ExtTypes = {"Budget", "Promotions"};
  app::CSheetTable table;
  collab::WriteKeyBlock(*doc, set, {7, true, "a time"}, table);
  const KeyBlock block = collab::ReadKeyBlock(table);
  // An absent key gives a text that no expected value equals, so a lost row fails its comparison
  // instead of dereferencing a null pointer.
  const auto value = [&](const std::string& key) {
    const std::string* found = block.Find(key);
    return found != nullptr ? *found : std::string("<none>");
  };
  // The history ends in December 2021: the origin.
  EXPECT_EQ(value("Number of Attributes"), "2");
  EXPECT_EQ(value("History Periods"), "5");
  EXPECT_EQ(value("Forecast Periods"), "0");
  EXPECT_EQ(value("OriginYear"), "2021");
  EXPECT_EQ(value("OriginPeriod"), "12");
  EXPECT_EQ(value("Existing File"), "1");
  EXPECT_EQ(value("Project Name"), "Plan");
  EXPECT_EQ(value("OVR3"), platform::GetResourceString(platform::kIdsExcelCollaboration));
  // The target row is written as the label of the override row, not as its number 3; the reader
  // takes it back as RowLabel below.
  EXPECT_EQ(value("Target Row"), value("OVR3"));
  EXPECT_EQ(value("EXTTYPES"), "2");
  EXPECT_EQ(value("EXTROW1"), "Promotions");
  EXPECT_EQ(value("PPY"), "12");
  EXPECT_EQ(value("P1"), "Jan");
  EXPECT_EQ(value("R33435"), platform::GetResourceString(platform::kIdsWordDescription));
  EXPECT_EQ(value("AddIn2"), "VantrelExcelCollaborator10.xlam");
  // The rows follow one another from row 1 in the add-in's order.
  EXPECT_EQ(table.FindCell(1, 1)->text, "Number of Attributes");
  EXPECT_EQ(table.FindCell(table.GetLastRow(), 1)->text, "AddIn2");
  EXPECT_EQ(table.FindCell(4, 1)->text, "BeginOffset");

  // Reading into an untouched definition shows that the values come from the block and were not
  // left over from the one written.
  CollabSet fresh;
  std::string missing;
  ASSERT_TRUE(collab::ReadKeyBlockIntoDefinition(block, false, fresh, missing)) << missing;
  EXPECT_EQ(fresh.HierLevel, 2);
  EXPECT_EQ(fresh.OffsetBegin, -6);
  EXPECT_EQ(fresh.OffsetEnd, -2);
  EXPECT_EQ(fresh.ItemsType, 9);
  EXPECT_EQ(fresh.FilterName, "Region");
  EXPECT_EQ(fresh.FilterValues, set.FilterValues);
  EXPECT_EQ(fresh.templatePath, set.templatePath);
  EXPECT_EQ(fresh.Hierarchy, "1-2");
  EXPECT_EQ(fresh.Units, "Default");
  EXPECT_EQ(fresh.ExtTypes, set.ExtTypes);
  EXPECT_EQ(fresh.Items, 7);
  EXPECT_EQ(fresh.RowLabel, value("OVR3"));
}

} // namespace
} // namespace vantrel::testing
