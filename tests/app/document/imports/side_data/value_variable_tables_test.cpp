// Value tables (wide and long) and variable tables (helper series and explanatory variables).
#include <gtest/gtest.h>

#include "app/document/document/project_queries.h"
#include "app/document/imports/sheets/sheet_reader.h"
#include "app/document/imports/sheets/value_tables.h"
#include "app/document/imports/side_data/variable_tables.h"
#include "tests/app/document/imports/side_data/input_data_fixture.h"

namespace vantrel::testing {
namespace {

// Monthly project from 2020-Jan: absolute period of 2020-Jan is 2020 * 12 + 1.
constexpr int kJan2020 = 2020 * 12 + 1;

// The tables are mostly built in memory with MakeTable, where a leading # marks a number cell.
// Results are looked up by key path and then by absolute period: 2020-Jan is 24241 and 2020-Feb is
// 24242.
class ValueTableTest : public InputDataTest {};

TEST_F(ValueTableTest, HeadingRolesTolerateAbbreviations) {
  auto doc = MakeProject();
  struct Case {
    const char* period;
    bool isLong;
  };
  // "Per" is the shortest form of the period heading accepted here; one letter less and the column
  // is not recognised. The value column is abbreviated as well, to "FC_Val".
  for (const Case& c : {Case{"Hist_Per", true}, Case{"FC_Per", true}, Case{"FC_Pe", false}}) {
    const app::CSheetTable table =
        MakeTable({{"DESCRIPTION", "Hist_Year", c.period, "FC_Val"}, {"X", "#2020", "#2", "#7"}}, 1, 1);
    app::InputRecordMap records;
    const bool read = ImportHistoryForecastTable(*doc, 4, table, "t", records, 1);
    if (c.isLong) {
      EXPECT_TRUE(read) << c.period;
      // Stops the test before at() would throw on a missing key.
      ASSERT_EQ(records.count({"X"}), 1u) << c.period;
      // Year 2020 and period 2 give 2020 * 12 + 2, one after kJan2020.
      EXPECT_EQ(records.at({"X"}).values.at(kJan2020 + 1), 7.0);
    } else {
      // Without a period column the table is neither long nor has period columns.
      EXPECT_FALSE(read);
      EXPECT_EQ(doc->Messages().Size(), 1u); // the data layout is not valid
    }
  }
}

TEST_F(ValueTableTest, LongLayoutLastValueWinsBeyondTheTolerance) {
  auto doc = MakeProject();
  // Reads two rows for the same key and month, the first always 10, and returns whether the read
  // was clean together with the value that stayed.
  const auto read = [&](const std::string& second) {
    const app::CSheetTable table = MakeTable(
        {{"Description", "VTDate", "VTValue"}, {"X", "2020-Mar", "#10"}, {"X", "2020-Mar", second}}, 1, 1);
    app::InputRecordMap records;
    const bool clean = ImportHistoryForecastTable(*doc, 4, table, "t", records, 1);
    return std::make_pair(clean, records.at({"X"}).values.at(kJan2020 + 2));
  };
  // The values differ by 0.0000005, which is no conflict, yet the later one is still stored.
  EXPECT_EQ(read("#10.0000005"), std::make_pair(true, 10.0000005));
  // Checked before the next read, because messages accumulate in the document.
  EXPECT_TRUE(doc->Messages().Empty());
  // A difference of 0.1 makes the result false, but the later value is stored all the same.
  EXPECT_EQ(read("#10.1"), std::make_pair(false, 10.1));
  EXPECT_EQ(MessageTexts(*doc),
            (std::vector<std::string>{"Conflicting values were detected for X in 2020-Mar."}));
}

TEST_F(ValueTableTest, WideLayoutFirstValueStays) {
  auto doc = MakeProject();
  doc->Options().NullOutputToken = "-";
  const app::CSheetTable table = MakeTable({{"Region", "DESCRIPTION", "2020-Jan", "2020-Feb"},
                                            {"North", "A", "#1", "#2"},
                                            {"North", "A", "#5", "#2"},
                                            {"-", "B", "", "#4"},
                                            {"null", "C", "#9"}},
                                           1, 1);
  app::InputRecordMap records;
  // January of North > A conflicts with 1 against 5, while February agrees with 2 twice, so there
  // is one message in total.
  EXPECT_FALSE(ImportHistoryForecastTable(*doc, 4, table, "t", records, 2));
  // The opposite of the long layout: the value read first is kept.
  EXPECT_EQ(records.at((KeyPath{"North", "A"})).values.at(kJan2020), 1.0);
  // The null-output token "-" and the text "null" both become the key NULL.
  EXPECT_EQ(records.at((KeyPath{"NULL", "B"})).values.at(kJan2020 + 1), 4.0);
  EXPECT_EQ(records.count((KeyPath{"NULL", "C"})), 1u);
  EXPECT_EQ(doc->Messages().Size(), 1u);
}

TEST_F(ValueTableTest, LayoutErrorsNameTheMissingColumn) {
  auto doc = MakeProject();
  const app::CSheetTable table = MakeTable({{"Name", "2020-Jan"}, {"X", "#1"}}, 1, 1);
  // The table is the same in both cases; the slot alone decides which heading is required.
  const std::vector<std::pair<int, std::string>> cases = {
      {4, "Error - the DESCRIPTION column was not found."},
      {3, "Error - the UNITS column was not found."},
  };
  for (const auto& [slot, text] : cases) {
    app::InputRecordMap records;
    EXPECT_FALSE(ImportHistoryForecastTable(*doc, slot, table, "t", records, 1));
    // The message of the first case is still in the document, so only the last one is compared.
    EXPECT_EQ(MessageTexts(*doc).back(), text);
  }
  // "UNITS" is shorter than six letters and still found.
  const app::CSheetTable units = MakeTable({{"Units", "2020-Jan"}, {"X", "#1"}}, 1, 1);
  app::InputRecordMap records;
  EXPECT_TRUE(ImportHistoryForecastTable(*doc, 3, units, "t", records, 1));
  EXPECT_EQ(records.at({"X"}).values.at(kJan2020), 1.0);
}

TEST_F(ValueTableTest, AValueTableFileIsReadWithItsKeyColumns) {
  auto doc = MakeProject();
  // With two key levels, Region and Description together form the key.
  std::string path =
      WriteFixture("values.csv", {{"Region", "Description", "2020-Jan"}, {"North", "A", "#4"}});
  app::InputRecordMap records;
  ASSERT_TRUE(ImportValueTableFile(*doc, 4, path, records, 2));
  EXPECT_EQ(records.at((KeyPath{"North", "A"})).values.at(kJan2020), 4.0);
  std::string missing = (input_ / "none.csv").string();
  EXPECT_FALSE(ImportValueTableFile(*doc, 4, missing, records, 2));
}

// Slot 2 reads helper series under a DESCRIPTION heading, slot 11 explanatory variables under
// VARIABLE. In a two-level project an explanatory variable's name fills both key levels, while a
// helper has its name once.
class VariableTableTest : public InputDataTest {};

TEST_F(VariableTableTest, ExplanatoryLabelsAreRewrittenAndCheckedAgainstTheCalendar) {
  auto doc = MakeProject(); // history 2020-Jan..2021-Dec, horizon 6: last forecast 2022-Jun
  std::string path = WriteFixture(
      "expl.xlsx", {{"VARIABLE", "2020-Jan", "2020-Feb", "2022-Jun"}, {"PRICE", "#1", "#2", "#3"}});
  app::InputRecordMap records;
  ASSERT_TRUE(ImportVariableTable(*doc, 11, path, records, nullptr));
  // This reference points into the map, so it must not be used after the clear() below.
  const InputItemRecord& price = records.at((KeyPath{"PRICE", "PRICE"}));
  EXPECT_EQ(price.values.at(kJan2020 + 1), 2.0);
  // The record starts at the first period of the table, 2020-Jan.
  EXPECT_EQ(price.nYear, 2020);
  EXPECT_EQ(price.nPeriod, 1);

  // 2022-Jul is one month past the last forecast period.
  std::string late = WriteFixture("late.xlsx", {{"VARIABLE", "2020-Jan", "2022-Jul"}, {"PRICE", "#1", "#2"}});
  // Without this the record of the first file would remain and hide that nothing was read.
  records.clear();
  // The result is true even though the dates are refused, so the failure shows only in the message
  // and the missing records.
  EXPECT_TRUE(ImportVariableTable(*doc, 11, late, records, nullptr));
  EXPECT_TRUE(records.empty());
  EXPECT_EQ(MessageTexts(*doc),
            (std::vector<std::string>{"Error - date(s) in late.xlsx are inconsistent with project"}));
}

TEST_F(VariableTableTest, HelperNamesDownTheFirstColumnAreTransposed) {
  auto doc = MakeProject();
  // The headings run down the first column and each series has a column of its own. Once turned,
  // RAIN starts at year 2020, period 1, so the rows numbered 1 and 2 hold January's 5 and
  // February's 6.
  std::string path = WriteFixture("helpers.xlsx", {{"Item", "Item"},
                                                   {"DESCRIPTION", "RAIN"},
                                                   {"Year", "#2020"},
                                                   {"Period", "#1"},
                                                   {"Ppy", "#12"},
                                                   {"Ppc", "#12"},
                                                   {"#1", "#5"},
                                                   {"#2", "#6"}});
  app::InputRecordMap records;
  ASSERT_TRUE(ImportVariableTable(*doc, 2, path, records, nullptr));
  // Guards the begin() below, which must not be dereferenced on an empty map.
  ASSERT_EQ(records.size(), 1u);
  const InputItemRecord& rain = records.begin()->second;
  EXPECT_EQ(rain.strDescription, "RAIN");
  EXPECT_EQ(rain.values.at(kJan2020), 5.0);
  EXPECT_EQ(rain.values.at(kJan2020 + 1), 6.0);
}

TEST_F(VariableTableTest, EventCodesContinueFromTheLargestCode) {
  auto doc = MakeProject();
  for (const int slot : {2, 11}) {
    std::string path =
        WriteFixture("events" + std::to_string(slot) + ".xlsx",
                     {{slot == 2 ? "DESCRIPTION" : "VARIABLE", "2020-Jan", "2020-Feb", "2020-Mar"},
                      {"PROMO", "Sale", "#0", "Sale"}});
    std::map<double, std::string> codes = {{1, "Launch"}, {2, "Xmas"}};
    app::InputRecordMap records;
    ASSERT_TRUE(ImportVariableTable(*doc, slot, path, records, &codes)) << slot;
    // The largest code is 2, so "Sale" becomes 3. Its second occurrence finds that code again
    // instead of taking 4.
    EXPECT_EQ(codes, (std::map<double, std::string>{{1, "Launch"}, {2, "Xmas"}, {3, "Sale"}})) << slot;
    const InputItemRecord& promo = records.begin()->second;
    EXPECT_EQ(promo.values.at(kJan2020), 3.0) << slot;
    EXPECT_EQ(promo.values.at(kJan2020 + 2), 3.0) << slot;
    // One key for the helper series: its name once, not twice.
    if (slot == 2) {
      EXPECT_EQ(records.begin()->first, (KeyPath{"PROMO"}));
    }
  }
}

TEST_F(VariableTableTest, DateRowsSetLabelsOnlyWithUserDateLabels) {
  // Each pass makes its own project, so labels set in the first cannot leak into the second.
  for (const bool labelsOn : {true, false}) {
    auto doc = MakeProject();
    doc->Options().UserDateLabels = labelsOn ? 1 : 0;
    std::string path = WriteFixture(
        "dates.xlsx",
        {{"VARIABLE", "2020-Jan", "2020-Feb"}, {"_DATE", "Week A", "Week B"}, {"PRICE", "#1", "#2"}});
    app::InputRecordMap records;
    // No code map is passed here, so texts in ordinary rows cannot become event codes.
    ASSERT_TRUE(ImportVariableTable(*doc, 11, path, records, nullptr));
    if (labelsOn) {
      EXPECT_EQ(doc->ReadState().DateLabels(),
                (std::map<int, std::string>{{kJan2020, "Week A"}, {kJan2020 + 1, "Week B"}}));
      EXPECT_EQ(doc->ProjectSettings().UseHelperDateLabels, 1);
      EXPECT_EQ(records.size(), 1u); // no record is left for the date row
      EXPECT_EQ(GetPeriodLabel(*doc, kJan2020), "Week A");
    } else {
      EXPECT_TRUE(doc->ReadState().DateLabels().empty());
      // An ordinary row: its texts count as missing.
      EXPECT_EQ(records.size(), 2u);
      // The row keeps its record, under its name in both levels, but the record holds no values.
      EXPECT_TRUE(records.at((KeyPath{"_DATE", "_DATE"})).values.empty());
    }
  }
}

TEST_F(VariableTableTest, OneLevelProjectSkipsRowsNamingItemsAndReadsOn) {
  // With a single level, items and helpers both have one-part keys, so a row named A could mean
  // the item.
  auto doc = MakeProject({"A", "B"});
  std::string path =
      WriteFixture("one.xlsx", {{"DESCRIPTION", "2020-Jan"}, {"A", "#1"}, {"RAIN", "#2"}, {"SUN", "#3"}});
  app::InputRecordMap records;
  ASSERT_TRUE(ImportVariableTable(*doc, 2, path, records, nullptr));
  // Three rows less the one naming item A leave two; the skipped row does not make the read fail.
  EXPECT_EQ(records.size(), 2u);
  EXPECT_EQ(records.count({"RAIN"}), 1u);
  EXPECT_EQ(records.count({"SUN"}), 1u);
}

TEST_F(VariableTableTest, AMissingKeyColumnIsReported) {
  auto doc = MakeProject();
  std::string path = WriteFixture("nokey.csv", {{"Name", "2020-Jan"}, {"X", "#1"}});
  app::InputRecordMap records;
  // Unlike dates outside the calendar, a missing key column makes the call return false.
  EXPECT_FALSE(ImportVariableTable(*doc, 11, path, records, nullptr));
  EXPECT_EQ(MessageTexts(*doc), (std::vector<std::string>{"Error - the VARIABLE column was not found."}));
}

} // namespace
} // namespace vantrel::testing
