// The forecast report's overrides section over the document's real project database (the
// flat project: North > P1 forecast at 10 a month from January 2022, its baseline 10 too).
// Rows are stored in the database as the override editor's commit leaves them; every expected
// line is worked out from those rows and the forecast of 10.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/utilities/date_helpers.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/overrides/zelt_in_place_overrides.h"
#include "app/data/project_db/overrides/zelt_overrides83.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_tables.h"
#include "app/document/document/override_edit_store.h"
#include "app/document/document/override_row_map.h"
#include "app/document/reports/forecast_report_sheet.h"
#include "app/document/reports/overrides_section_fill.h"
#include "tests/app/document/database/both_engines_project_fixture.h"
#include "tests/app/document/reports/override_row_entry.h"
#include "tests/app/document/reports/sheet_dump.h"

namespace vantrel::testing {
namespace {

using Lines = std::vector<std::string>;

constexpr int kFebruary2022 = kJanuary2022 + 1;
constexpr int kMarch2022 = kJanuary2022 + 2;

// The time stamp of OverrideRowEntry's rows (5 January 2024, 10:30 UTC) as the user's local text.
std::string Stamp() { return app::FormatUtcDateTimeLocal(platform::OleDate(2024, 1, 5, 10, 30, 0)); }

class OverridesSectionTest : public BothEnginesProjectTest {
 protected:
  void SetUp() override {
    BothEnginesProjectTest::SetUp();
    if (IsSkipped()) return;
    doc_ = ReadForecastAndExport();
    ASSERT_TRUE(doc_->Database().Connection().IsConnected());
    doc_->Options().OverrideRows = 4;
    p1_ = FindByName(*doc_, "P1");
    doc_->AssignActiveIndex(p1_);
  }
  void Insert(const data::OverrideEntry& row) {
    ASSERT_TRUE(Db(*doc_).InPlaceOverrides().InsertIPOverride(p1_, row, false, true));
  }
  Lines Section() {
    sheet_ = MakeForecastReportSheet(*doc_);
    ReportSheetPen pen(*doc_, sheet_, 1);
    int row = 1;
    details::FillOverridesSection(pen, row, p1_, *doc_->GetItem(p1_), true);
    end_ = row;
    return SheetRows(sheet_, 1, row);
  }

  std::unique_ptr<CScriptDoc> doc_;
  ReportSheet sheet_;
  int p1_ = -1;
  int end_ = 0;
};

const std::string kHeading = "2=Date | 4=Reference | 6=Override | 8=Last Update | 11=Comment";

// January: row 1 (25) writes over the baseline line. February: rows 3 and 4 below the baseline
// line, row 4's formula without a valid result shows "ERR". March: row 1 with an empty formula
// and a comment shows no value, the time stamp and the comment. Each period ends with the
// forecast of 10.
TEST_P(OverridesSectionTest, EachPeriodShowsItsBaselineRowsAndResultingForecast) {
  Insert(OverrideRowEntry(kJanuary2022, 1, "=25", 25.0));
  Insert(OverrideRowEntry(kFebruary2022, 3, "=30", 30.0));
  Insert(OverrideRowEntry(kFebruary2022, 4, "=1/0", -9999.0));
  Insert(OverrideRowEntry(kMarch2022, 1, "", -9999.0, "bar-comment"));
  const Lines lines = Section();
  EXPECT_EQ(lines, (Lines{"1=Overrides", "", kHeading, "3=2022-Jan | 5=Override 1 | 7=25.0 | 8=" + Stamp(),
                          "5=Forecast | 7=10.0", "3=2022-Feb | 5=Baseline | 7=10.0",
                          "5=Override 3 | 7=30.0 | 8=" + Stamp(), "5=Override 4 | 7=ERR | 8=" + Stamp(),
                          "5=Forecast | 7=10.0",
                          "3=2022-Mar | 5=Override 1 | 7=10.0 | 8=" + Stamp() + " | 11=bar-comment",
                          "5=Forecast | 7=10.0"}))
      << JoinLines(lines);
  EXPECT_EQ(end_, 13); // the eleven lines, the row below the last and the section's blank row
}

// Adjustment wording, and an item without rows.
TEST_P(OverridesSectionTest, TheAdjustmentModeHeadingAndAnItemWithoutRows) {
  EXPECT_EQ(Section(), (Lines{"1=Overrides", "", "2=There are no overrides for this item."}));
  EXPECT_EQ(end_, 5);
  Insert(OverrideRowEntry(kJanuary2022, 2, "=12", 12.0));
  doc_->Options().OverrideMode = 1;
  const Lines lines = Section();
  ASSERT_GE(lines.size(), 5U) << JoinLines(lines);
  EXPECT_EQ(lines[2], "2=Date | 4=Reference | 6=Adjustment | 8=Last Update | 11=Comment");
  EXPECT_EQ(lines[3], "3=2022-Jan | 5=Adjustment 2 | 7=12.0 | 8=" + Stamp());
}

// A comment of 100,000 characters is cut to the report's 1,000 and "…"; a time stamp in the
// future is shown as any other.
TEST_P(OverridesSectionTest, ALongCommentIsCutAndAFutureStampShown) {
  data::OverrideEntry row = OverrideRowEntry(kJanuary2022, 1, "=5", 5.0, std::string(100000, 'c'));
  row.created = platform::OleDate(2199, 12, 31, 23, 0, 0);
  Insert(row);
  const Lines lines = Section();
  ASSERT_GE(lines.size(), 4U) << JoinLines(lines);
  EXPECT_EQ(SheetCellText(sheet_, 4, 11), std::string(1000, 'c') + "\xE2\x80\xA6");
  EXPECT_EQ(SheetCellText(sheet_, 4, 8),
            app::FormatUtcDateTimeLocal(platform::OleDate(2199, 12, 31, 23, 0, 0)));
}

// The report reads the rows from the database at every fill, and leaves the override editor's
// typed, uncommitted cells as they were.
TEST_P(OverridesSectionTest, EveryFillRereadsTheDatabaseAndKeepsTypedEdits) {
  doc_->Options().ReportSettings.Style = 1;
  OverrideEditStore::OverrideCell& typed = doc_->OverrideEditing().Edits().GetOrCreateCell(2, 4, 3);
  typed.formula = "=77";
  typed.userEntered = true;
  typed.saved = false;
  const auto hasLine = [](const ReportSheet& sheet, const std::string& text) {
    for (int r = 1; r <= sheet.RowCount(); ++r)
      if (SheetRowText(sheet, r).find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(hasLine(BuildForecastReportSheet(*doc_), "2=There are no overrides for this item."));
  Insert(OverrideRowEntry(kJanuary2022, 1, "=25", 25.0));
  EXPECT_TRUE(hasLine(BuildForecastReportSheet(*doc_), "5=Override 1 | 7=25.0"));
  const OverrideEditStore::OverrideCell* kept = doc_->OverrideEditing().Edits().FindCell(2, 4, 3);
  ASSERT_NE(kept, nullptr) << "the typed cell is still there";
  EXPECT_EQ(kept->formula, "=77");
  EXPECT_FALSE(kept->saved);
}

// The per-period mode keeps one override per period in the forecast row: the baseline line,
// then the override of 555 with its comment, and no further forecast line (the override row is
// the forecast). A later record replaces the earlier one of its period.
TEST_P(OverridesSectionTest, ThePerPeriodModeShowsTheNewestOverrideOfEachPeriod) {
  doc_->Options().OverrideMode83 = 1;
  RefreshRowTypes(*doc_);
  data::OverrideEntry first = OverrideRowEntry(kJanuary2022, -1, "=500", 500.0);
  first.nState = data::kOverrideNotSaved;
  std::map<int, data::ItemOverrideRows> rows;
  rows[p1_][kJanuary2022] = first;
  ASSERT_TRUE(Db(*doc_).Overrides83().WriteOverrides83(rows));
  data::OverrideEntry second = OverrideRowEntry(kJanuary2022, -1, "=555", 555.0, "bar-comment");
  second.nState = data::kOverrideNotSaved;
  second.created = platform::OleDate(2024, 1, 6, 10, 30, 0);
  rows[p1_][kJanuary2022] = second;
  ASSERT_TRUE(Db(*doc_).Overrides83().WriteOverrides83(rows));
  const Lines lines = Section();
  EXPECT_EQ(lines, (Lines{"1=Overrides", "", kHeading, "3=2022-Jan | 5=Baseline | 7=10.0",
                          "5=Override | 7=555.0 | 8=" +
                              app::FormatUtcDateTimeLocal(platform::OleDate(2024, 1, 6, 10, 30, 0)) +
                              " | 11=bar-comment"}))
      << JoinLines(lines);
}

// The rows' table gone: the failure goes once to the message list, however often the report
// is filled, and the section shows the rows the item holds in memory (here one of 40).
TEST_P(OverridesSectionTest, AnUnreadableDatabaseIsReportedOnceAndTheHeldRowsShown) {
  OverrideRecord held = OverrideRowEntry(kJanuary2022, 1, "=40", 40.0);
  held.nItem = p1_;
  doc_->MainHierarchy().OverrideRowCache()[p1_] = {held};
  const std::string cascade = GetParam() == Engine::PostgreSql ? " CASCADE" : "";
  ASSERT_TRUE(data::ExecuteSql(
      Connection(*doc_), "DROP TABLE " + Db(*doc_).SqlTableName(data::zelt::kIPOverrides) + cascade, false));
  doc_->Messages().Clear();
  const Lines lines = Section();
  ASSERT_GE(lines.size(), 4U) << JoinLines(lines);
  EXPECT_EQ(lines[3], "3=2022-Jan | 5=Override 1 | 7=40.0 | 8=" + Stamp());
  Section();
  const std::vector<MessageEntry> messages = doc_->Messages().Entries();
  ASSERT_EQ(messages.size(), 1U);
  EXPECT_EQ(
      messages[0].text,
      "The project database could not be read: the forecast report shows the overrides the item holds in "
      "memory.");
}

INSTANTIATE_TEST_SUITE_P(Engines, OverridesSectionTest, ::testing::Values(Engine::Sqlite, Engine::PostgreSql),
                         BothEnginesProjectTest::EngineName);

} // namespace
} // namespace vantrel::testing
