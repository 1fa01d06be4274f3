// The forecast report of a helper series as the active item: its title by kind, the items
// whose event schedule it is (linked to them), its values with their event descriptions, and
// with the debug keys its likeness to the other helper series.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_records.h"
#include "app/core/session/session.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/document/read/read_data.h"
#include "app/document/reports/forecast_report_sheet.h"
#include "tests/app/document/read_data_fixture.h"

namespace vantrel {
namespace {

using testing::ReadDataTest;
using Lines = std::vector<std::string>;

class HelperSeriesReportTest : public ReadDataTest {
 protected:
  void SetUp() override {
    ReadDataTest::SetUp();
    doc_ = MakeRealDocument();
    std::ostringstream csv;
    csv << "Region,Product,DESCRIPTION,Year,Period,PPY,PPC,V1,V2,V3\nEast,Bolt,desc,2020,1,12,12,1,2,3\n";
    doc_->ProjectSettings().dataSources.sources =
        HistorySources({WriteCsv("helpers.csv", csv.str())}).sources;
    doc_->Options().Horizon = 2;
    doc_->Options().ReportSettings = ReportOptionsDefaults(ReportKind::ForecastReport);
    ASSERT_TRUE(ReadData(*doc_, doc_->ProjectSettings().dataSources, false));
    while (!dispatcher_->Pending().empty()) dispatcher_->RunPosted();
    doc_->Options().ShowThousands = 0;
    doc_->Options().ModelPrecision = 4;
  }

  // A helper series from January 2020 with the values, of the kind (2 helper, 12 explanatory).
  void AddHelper(const std::string& name, const std::vector<double>& values, int kind = 2) {
    InputItemRecord record;
    record.nYear = 2020;
    record.nPeriod = 1;
    record.nPpy = record.nPpc = 12;
    record.nKind = kind;
    record.strDescription = name + " desc";
    for (std::size_t i = 0; i < values.size(); ++i)
      record.values[2020 * 12 + 1 + static_cast<int>(i)] = values[i];
    doc_->HelperHierarchy().AddHelperItem(record, name, true);
    RebuildHelperIndex(*doc_);
  }

  // The report of the helper from its title on (the header above it is the report's).
  Lines Report(const std::string& name) {
    doc_->AssignActiveIndex(doc_->GetMainItemCount() + FindHelperIndex(*doc_, name));
    sheet_ = BuildForecastReportSheet(*doc_);
    int first = 0;
    for (int r = 1; r <= sheet_.RowCount() && first == 0; ++r) {
      const SheetEntry* e = sheet_.Find(r, 1);
      if (e != nullptr &&
          (e->text.ends_with("is a helper variable") || e->text.ends_with("explanatory variable")))
        first = r;
    }
    first_ = first;
    Lines lines;
    if (first == 0) return lines;
    for (int r = first; r < sheet_.RowCount(); ++r) lines.push_back(RowText(r));
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
  }
  std::string RowText(int row) const {
    std::string text;
    for (int c = 1; c <= sheet_.ColumnCount(); ++c) {
      const SheetEntry* e = sheet_.Find(row, c);
      if (e == nullptr || !e->written) continue;
      std::string cell = e->text;
      if (e->number) {
        char number[64];
        std::snprintf(number, sizeof(number), "%.*f", e->look.decimals.value_or(0), *e->number);
        cell = number;
      }
      if (cell.empty()) continue;
      if (!text.empty()) text += " | ";
      text += std::to_string(c) + "=" + cell;
    }
    return text;
  }
  static std::string Join(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
  }

  std::unique_ptr<CScriptDoc> doc_;
  ReportSheet sheet_;
  int first_ = 0;
};

// An explanatory variable nobody uses: its title, the reference heading without users, the
// details heading, and its three values with four significant digits.
TEST_F(HelperSeriesReportTest, AnUnusedExplanatoryVariableShowsItsTitleAndValues) {
  AddHelper("PRICE", {5.0, 6.5, 7.25}, 12);
  const Lines lines = Report("PRICE");
  EXPECT_EQ(lines, (Lines{"1=Item PRICE is an explanatory variable", "2=Reference", "", "2=Details",
                          "2=Date | 4=Value", "3=2020-Jan | 5=5.000", "3=2020-Feb | 5=6.500",
                          "3=2020-Mar | 5=7.250"}))
      << Join(lines);
}

// An event schedule of Bolt: Bolt's path under the reference heading, linked to Bolt; the
// description column: code 1 has the name "Sale", codes 0 and 2 none (six decimals).
TEST_F(HelperSeriesReportTest, AnEventScheduleListsItsUserAndTheEventDescriptions) {
  AddHelper("PROMO", {0.0, 1.0, 2.0});
  doc_->ProjectSettings().eventCodes[1.0] = "Sale";
  const int bolt = FindByName(*doc_, "BOLT");
  CItem& item = *doc_->GetItem(bolt);
  item.line.options.bEvents = 1;
  item.line.options.szEvents = "PROMO";
  RebuildHelperReferenceMaps(*doc_, -1);
  const Lines lines = Report("PROMO");
  EXPECT_EQ(lines, (Lines{"1=PROMO is a helper variable", "2=Reference", "3=EAST > BOLT", "", "2=Details",
                          "2=Date | 4=Value | 6=Description", "3=2020-Jan | 5=0 | 7=0.000000",
                          "3=2020-Feb | 5=1.000 | 7=Sale", "3=2020-Mar | 5=2.000 | 7=2.000000"}))
      << Join(lines);
  EXPECT_EQ(
      GetOrInsertViewSlot(doc_->ProjectSettings().views, kViewKindForecastReport).rowItems.at(first_ + 2),
      bolt);
}

// With the debug keys: B holds A's values (matches), C only A's first two (A contains C, C is
// incorporated in A); D differs. Without the debug keys no such line.
TEST_F(HelperSeriesReportTest, TheDebugKeysCompareTheSeriesWithTheOtherHelpers) {
  AddHelper("A", {5.0, 6.0, 7.0});
  AddHelper("B", {5.0, 6.0, 7.0});
  AddHelper("C", {5.0, 6.0});
  AddHelper("D", {1.0, 6.0, 7.0});
  const auto likeness = [this](const std::string& name) {
    Lines found;
    for (const std::string& line : Report(name)) {
      if (line.find("Matches") != std::string::npos || line.find("Contains") != std::string::npos ||
          line.find("Incorp.") != std::string::npos)
        found.push_back(line);
    }
    return found;
  };
  EXPECT_EQ(likeness("A"), Lines{});
  doc_->RunSession().SetDebugKeys(true);
  EXPECT_EQ(likeness("A"), (Lines{"3=Matches B B desc", "3=Contains C C desc"}));
  EXPECT_EQ(likeness("C"), (Lines{"3=Incorp. in A A desc", "3=Incorp. in B B desc"}));
  doc_->RunSession().SetDebugKeys(false);
}

} // namespace
} // namespace vantrel
