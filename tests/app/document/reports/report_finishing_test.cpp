// The finishing pass of a report: custom conditions, value and top filters, colour scales and
// the multi-key sort, from the column settings of the kind's slot.
#include "app/document/document/reports/report_finishing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "app/document/document/reports/report_frame.h"
#include "tests/app/document/document_fixture.h"

namespace vantrel::testing {
namespace {

// Runs the finishing pass over small tables of one or two columns and checks which rows stay
// visible, which colours the cells carry and in what order the rows end. The tests write column
// settings into one kind's slot of a fresh document, build a table and call FinishReport, which
// takes its orders from the slot and changes the table. The pass also writes back to the slot:
// evaluated conditions go into its columns and the row maps follow the sort. Loops that try
// several settings therefore clear the slot's columns before each case.
constexpr int kFinishedReportKind = 5;

class ReportFinishingTest : public DocumentTest {
 protected:
  void SetUp() override {
    doc_ = MakeDocument();
    // Conditions and top filters hide rows only while this is on; colour scales work without it,
    // as the palette test shows.
    slot().applyFilter = 1;
  }
  CViewSlot& slot() { return doc_->ProjectSettings().views[kFinishedReportKind]; }
  // The columns are a std::map, so the first use of a number inserts an entry with default
  // settings, even for a column the table does not have.
  ViewColumnSettings& column(int c) { return slot().columns[c]; }

  // Heading "Name" in row 1, one text per data row from row 2 on.
  static app::CSheetTable Texts(const std::vector<std::string>& texts) {
    app::CSheetTable table(app::NumberCharacters{".", ","});
    table.SetText(1, 1, "Name");
    // The text at index i lands in row i + 2, because row 1 holds the heading; the row numbers in
    // the expectations count from there.
    for (std::size_t i = 0; i < texts.size(); ++i) table.SetText(static_cast<int>(i) + 2, 1, texts[i]);
    return table;
  }
  static app::CSheetTable Numbers(const std::vector<double>& values) {
    app::CSheetTable table(app::NumberCharacters{".", ","});
    table.SetText(1, 1, "Value");
    for (std::size_t i = 0; i < values.size(); ++i)
      table.SetNumber(static_cast<int>(i) + 2, 1, values[i], 0, 2);
    return table;
  }
  // The texts of column 1 in the visible data rows, top to bottom.
  static std::vector<std::string> Visible(const app::CSheetTable& table, int columnNumber = 1) {
    // Reads the rows in their order after the pass, so the result shows both filtering and
    // sorting. A row without a cell gives an empty text, which keeps one entry per visible row.
    std::vector<std::string> texts;
    for (int row = 2; row <= table.GetLastRow(); ++row) {
      if (table.ExcludedRows().contains(row)) continue;
      const app::SheetCell* cell = table.FindCell(row, columnNumber);
      texts.push_back(cell == nullptr ? "" : cell->FormatValue(false, table.GetNumberCharacters()));
    }
    return texts;
  }

  std::unique_ptr<CScriptDoc> doc_;
};

// One condition: op goes into customComparison1, operand into customTarget1, and visible lists the
// texts that must remain, in row order.
struct ConditionCase {
  int op;
  std::string operand;
  std::vector<std::string> visible;
};

// Codes 1 to 12 form complementary pairs: 1 and 2, 3 and 6, 4 and 5, 7 and 8, 9 and 10, 11 and 12
// split the three texts between them. Code 3 with "b" keeps "banana", since the longer text sorts
// after its own prefix, while code 6 with "banana" keeps the equal text as well.
TEST_F(ReportFinishingTest, ConditionOperatorsOneToSixteenOnTexts) {
  const std::vector<std::string> all{"apple", "banana", "cherry"};
  const ConditionCase cases[] = {
      {1, "b*", {"banana"}},
      {2, "b*", {"apple", "cherry"}},
      {3, "b", {"banana", "cherry"}},
      {4, "banana", {"banana", "cherry"}},
      {5, "banana", {"apple"}},
      {6, "banana", {"apple", "banana"}},
      {7, "ch", {"cherry"}},
      {8, "ch", {"apple", "banana"}},
      {9, "na", {"banana"}},
      {10, "na", {"apple", "cherry"}},
      {11, "an", {"banana"}},
      {12, "an", {"apple", "cherry"}},
      {13, "apple", all}, // selects nothing: the column stays unfiltered
      {14, "", all},
      {15, "apple", all},
      // Code 16 is the filter dialog's "not in the list" (NOT IN), quoted items trimmed.
      {16, "apple,'cherry'", {"banana"}},
      {99, "apple", all}, // unknown codes select nothing
      {1, "", all},       // an empty operand selects nothing
  };
  for (const ConditionCase& c : cases) {
    // The pass stores what a condition selected in the column settings, so without this a case
    // would start from the selection of the one before.
    slot().columns.clear();
    column(1).customComparison1 = c.op;
    column(1).customTarget1 = c.operand;
    app::CSheetTable table = Texts(all);
    FinishReport(*doc_, kFinishedReportKind, table);
    EXPECT_EQ(Visible(table), c.visible) << "operator " << c.op << " '" << c.operand << "'";
  }
}

TEST_F(ReportFinishingTest, TwoConditionsCombineWithAndOr) {
  // Contains "a" holds for apple and banana, begins with "b" for banana and berry. And leaves the
  // one text in both sets, Or leaves the three in either, and cherry meets neither.
  for (const bool useOr : {false, true}) {
    slot().columns.clear();
    column(1).customComparison1 = 11;
    column(1).customTarget1 = "a";
    column(1).customComparison2 = 7;
    column(1).customTarget2 = "b";
    column(1).customOr = useOr;
    app::CSheetTable table = Texts({"apple", "banana", "berry", "cherry"});
    FinishReport(*doc_, kFinishedReportKind, table);
    const std::vector<std::string> expected =
        useOr ? std::vector<std::string>{"apple", "banana", "berry"} : std::vector<std::string>{"banana"};
    EXPECT_EQ(Visible(table), expected);
  }
}

TEST_F(ReportFinishingTest, MarkedCellsAndErrsAlone) {
  app::CSheetTable table = Texts({"a", "ERR", "NA", "b"});
  // The marks are flags on the cells, set here beside the texts; ERR sits in row 3 and NA in row
  // 4.
  table.FindCell(3, 1)->error = true;
  table.FindCell(4, 1)->notAvailable = true;
  // ERRs off alone hides the error rows: a setting that says "hide ERR" is honoured.
  column(1).errors = false;
  FinishReport(*doc_, kFinishedReportKind, table);
  EXPECT_EQ(Visible(table), (std::vector<std::string>{"a", "NA", "b"}));
  column(1).notAvailable = false;
  FinishReport(*doc_, kFinishedReportKind, table);
  EXPECT_EQ(Visible(table), (std::vector<std::string>{"a", "b"}));
  // Apply-filter off: nothing hidden.
  slot().applyFilter = 0;
  // The same table goes through the pass a third time. The rows hidden by the earlier passes must
  // come back, so the excluded rows are replaced and not added to.
  FinishReport(*doc_, kFinishedReportKind, table);
  EXPECT_TRUE(table.ExcludedRows().empty());
}

// type 1 counts rows, type 2 takes a percentage of the rows and type 0 a percentage of the
// column's total; fromTop picks the largest or the smallest values.
struct TopCase {
  int type;
  double quantity;
  bool fromTop;
  std::size_t kept;
};

TEST_F(ReportFinishingTest, TopFilterTypesAndQuantities) {
  // 1..10; the total is 55.
  std::vector<double> values;
  for (int v = 1; v <= 10; ++v) values.push_back(v);
  // At least one row stays even for a quantity of 0, and 50 rows out of 10 keeps all 10. Type 2
  // with 20 keeps 20 % of 10 rows, which is 2. Type 0 adds values until the share is reached: 10
  // alone is 18.2 % of 55, short of 30, so 9 is kept too. From the bottom, 1 of 55 is 1.8 % and
  // already covers 1 %.
  const TopCase cases[] = {
      {1, 0, true, 1},    {1, 3, true, 3},  {1, 3, false, 3}, {1, 50, true, 10},
      {2, 20, true, 2},   {2, 0, true, 1},  {0, 30, true, 2}, // 10 + 9 = 19 of 55 = 34.5 %
      {0, 100, true, 10}, {0, 1, false, 1},
  };
  for (const TopCase& c : cases) {
    slot().columns.clear();
    column(1).paretoFilter = true;
    column(1).paretoType = c.type;
    column(1).paretoQuantity = c.quantity;
    column(1).paretoUseTop = c.fromTop;
    app::CSheetTable table = Numbers(values);
    FinishReport(*doc_, kFinishedReportKind, table);
    const std::vector<std::string> visible = Visible(table);
    EXPECT_EQ(visible.size(), c.kept) << c.type << " " << c.quantity;
    // Filtering does not reorder: the top three appear in row order, 8 before 10, not by rank.
    if (c.type == 1 && c.quantity == 3) {
      EXPECT_EQ(visible, c.fromTop ? (std::vector<std::string>{"8", "9", "10"})
                                   : (std::vector<std::string>{"1", "2", "3"}));
    }
  }
}

TEST_F(ReportFinishingTest, NanCellsAndUnknownColumnsDoNotBreakThePass) {
  // A NaN compares false with every number, itself included, so both the ranking and the colour
  // scale have to cope with it. Only the number of rows left is checked here.
  app::CSheetTable table = Numbers({1.0, std::numeric_limits<double>::quiet_NaN(), 3.0});
  column(1).paretoFilter = true;
  column(1).paretoQuantity = 1;
  column(7).hidden = true; // a column the table does not hold
  column(1).heatMapType = 3;
  FinishReport(*doc_, kFinishedReportKind, table);
  EXPECT_EQ(Visible(table).size(), 1u);
  // The hidden columns follow the settings, not the extent of the table.
  EXPECT_TRUE(table.HiddenColumns().contains(7));
}

struct Rgb {
  int r, g, b;
};

// Values 1, 2 and 3: mean 2, population standard deviation sqrt(2/3) = 0.816497, so 3 and 1
// lie at z = +-1.224745. The normal distribution there is 0.889660 (tables: 0.88877 at 1.22,
// 0.89065 at 1.23, interpolated), so t = 2 * |p - 0.5| = 0.77932 and each channel is
// middle + 0.77932 * (end - middle), cut to an integer; 2 sits at the middle colour.
struct PaletteCase {
  int code;
  Rgb low, middle, high;
};

// The three values stand in rows 2 to 4 and nothing sorts them, so each row has a known colour. In
// code 4 both ends share one colour: there the distance from the mean counts, not its side.
TEST_F(ReportFinishingTest, ColourScalePalettesMatchHandWorkedValues) {
  const PaletteCase cases[] = {
      {2, {117, 203, 106}, {249, 214, 61}, {215, 64, 38}},
      {3, {118, 212, 149}, {255, 255, 255}, {216, 73, 81}},
      {4, {216, 73, 81}, {255, 255, 255}, {216, 73, 81}},
      {5, {67, 120, 201}, {255, 255, 255}, {216, 73, 81}},
      {6, {224, 99, 99}, {240, 240, 240}, {107, 154, 193}},
  };
  // One step per channel is allowed because the expected values come from an interpolated table
  // and are cut to integers.
  const auto near = [](Colour colour, Rgb expected) {
    return std::abs(ColourRed(colour) - expected.r) <= 1 && std::abs(ColourGreen(colour) - expected.g) <= 1 &&
           std::abs(ColourBlue(colour) - expected.b) <= 1;
  };
  for (const PaletteCase& c : cases) {
    slot().columns.clear();
    slot().applyFilter = 0; // colours apply whether or not the filters do
    column(1).heatMapType = c.code;
    app::CSheetTable table = Numbers({1, 2, 3});
    FinishReport(*doc_, kFinishedReportKind, table);
    const Colour low = table.FindCell(2, 1)->GetBackground();
    const Colour middle = table.FindCell(3, 1)->GetBackground();
    const Colour high = table.FindCell(4, 1)->GetBackground();
    // The casts make the stream print numbers even where a channel is a byte type, which it would
    // print as a character.
    EXPECT_TRUE(near(low, c.low)) << c.code << " low " << int(ColourRed(low)) << "," << int(ColourGreen(low))
                                  << "," << int(ColourBlue(low));
    EXPECT_TRUE(near(middle, c.middle)) << c.code << " middle";
    EXPECT_TRUE(near(high, c.high)) << c.code << " high " << int(ColourRed(high)) << ","
                                    << int(ColourGreen(high)) << "," << int(ColourBlue(high));
  }
}

// One value or equal values have a standard deviation of 0, so there is no z to place a colour by.
TEST_F(ReportFinishingTest, NothingColouredForOneValueOrNoSpread) {
  for (const std::vector<double>& values : {std::vector<double>{5.0}, std::vector<double>{4.0, 4.0, 4.0}}) {
    column(1).heatMapType = 3;
    app::CSheetTable table = Numbers(values);
    FinishReport(*doc_, kFinishedReportKind, table);
    for (int row = 2; row <= table.GetLastRow(); ++row)
      EXPECT_EQ(table.FindCell(row, 1)->GetBackground(), 0xFFFFFFu) << values.size();
    // The background alone proves little: 4.0 three times sits at the mean, and the middle colour
    // of palette 3 is white like an uncoloured cell. The empty set shows that no scale was
    // applied.
    EXPECT_TRUE(table.ColourScaledColumns().empty());
  }
}

TEST_F(ReportFinishingTest, MultiKeySortLatestKeyFirstStableAndMapsFollow) {
  app::CSheetTable table(app::NumberCharacters{".", ","});
  table.SetText(1, 1, "Region");
  table.SetText(1, 2, "Units");
  const std::pair<const char*, int> rows[] = {{"East", 3}, {"West", 1}, {"", 2},
                                              {"East", 1}, {"West", 3}, {"", 1}};
  for (int i = 0; i < 6; ++i) {
    table.SetText(i + 2, 1, rows[i].first);
    table.SetInteger(i + 2, 2, rows[i].second);
    // Each row gets its own numbers, so the maps reveal where it went: 100 to 105 for items and
    // 200 to 205 for periods, in the original order.
    slot().rowItems[i + 2] = 100 + i;
    slot().rowPeriods[i + 2] = 200 + i;
  }
  // Units sorted first (earlier time), Region later: Region decides, Units breaks ties.
  column(2).sorted = true;
  column(2).ascending = true;
  column(2).sortTime = 1;
  column(1).sorted = true;
  column(1).ascending = false;
  column(1).sortTime = 2;
  FinishReport(*doc_, kFinishedReportKind, table);
  std::vector<std::string> order;
  for (int row = 2; row <= 7; ++row)
    order.push_back(table.FindCell(row, 1)->text.str() + std::to_string(table.FindCell(row, 2)->integer));
  // Descending texts with empty texts last.
  EXPECT_EQ(order, (std::vector<std::string>{"West1", "West3", "East1", "East3", "1", "2"}));
  // West1 came from row 3 with item 101 and is now first. The empty region with 1 unit moves from
  // row 7 to row 6 with item 105, and the one with 2 units ends in row 7 with period 202.
  EXPECT_EQ(slot().rowItems.at(2), 101);
  EXPECT_EQ(slot().rowItems.at(6), 105);
  EXPECT_EQ(slot().rowPeriods.at(7), 202);
}

TEST_F(ReportFinishingTest, HiddenRowsKeepTheirPlaceInTheSort) {
  app::CSheetTable table = Numbers({5, 1, 9, 3});
  column(1).sorted = true;
  column(1).ascending = true;
  column(1).sortTime = 1;
  column(1).customComparison1 = 2; // not 9
  // The target is compared with the text at the column's precision, so 9 has to be written with
  // two decimals.
  column(1).customTarget1 = "9.00";
  column(1).precision = 2;
  FinishReport(*doc_, kFinishedReportKind, table);
  // The 9 stays in row 4, where it was written, and the visible values are sorted into the
  // remaining rows 2, 3 and 5. Sorting all rows together would have put it in row 5.
  EXPECT_EQ(table.ExcludedRows(), (std::set<int>{4}));
  EXPECT_EQ(Visible(table), (std::vector<std::string>{"1", "3", "5"}));
}

// The pass by given settings changes only the table: the evaluated conditions and the row
// maps in the new order come back, as FinishReport leaves them in the slot.
TEST_F(ReportFinishingTest, ThePassBySettingsReturnsWhatFinishReportStoresInTheSlot) {
  column(1).sorted = true;
  column(1).ascending = true;
  column(1).sortTime = 1;
  column(1).customComparison1 = 2; // not 9
  column(1).customTarget1 = "9.00";
  column(1).precision = 2;
  const std::map<int, int> items{{2, 10}, {3, 11}, {4, 12}, {5, 13}};
  const std::map<int, int> periods{{2, 20}, {3, 21}, {4, 22}, {5, 23}};
  slot().rowItems = items;
  slot().rowPeriods = periods;
  // A copy from before either pass, needed because FinishReport further down changes the slot's
  // own columns.
  const std::map<int, ViewColumnSettings> columns = slot().columns;

  app::CSheetTable table = Numbers({5, 1, 9, 3});
  const FinishedReport finished = FinishReportTable(columns, true, items, periods, table);
  EXPECT_EQ(slot().columns, columns) << "the slot is not the pass's";
  EXPECT_EQ(slot().rowItems, items);
  // The items become 11, 13, 12, 10 for rows 2 to 5: the row of 9 keeps item 12 while 1, 3 and 5
  // bring theirs along.
  EXPECT_NE(finished.rowItems, items) << "the rows were sorted";
  EXPECT_NE(finished.columns, columns) << "the condition selected its values";

  // The first table is already sorted and filtered, so the comparison needs a fresh one with the
  // same values.
  app::CSheetTable twin = Numbers({5, 1, 9, 3});
  FinishReport(*doc_, kFinishedReportKind, twin);
  EXPECT_EQ(Visible(table), Visible(twin));
  EXPECT_EQ(table.ExcludedRows(), twin.ExcludedRows());
  EXPECT_EQ(finished.columns, slot().columns);
  EXPECT_EQ(finished.rowItems, slot().rowItems);
  EXPECT_EQ(finished.rowPeriods, slot().rowPeriods);
}

} // namespace
} // namespace vantrel::testing
