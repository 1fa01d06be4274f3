// The product-mapping report and file and the mapped-history file of a project whose
// mappings are stored in its SQLite database: half of P1 mapped onto P2 by the mapping
// import, a mapping without sources, the options an export forces on, the marker row of a
// source mapped away, and the mapped history split into year and period.
#include "app/document/reports/product_mapping_reports.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/settings/app_settings.h"
#include "app/document/document/view_registry.h"
#include "app/document/exports/report_export.h"
#include "app/document/imports/product_mappings/mapped_history_import.h"
#include "app/document/reports/report_columns.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {
namespace {

constexpr int kJanuary2020 = 2020 * 12 + 1;
std::string T(int id) { return platform::GetResourceString(id); }

class ProductMappingReportsTest : public SqliteProjectTest {
 protected:
  void SetUp() override {
    SqliteProjectTest::SetUp();
    if (IsSkipped()) return;
    AppSettings().Options.CaseSensitive = 1;
    doc_ = ReadSqliteProject(FlatAndRisingSales());
    p1_ = doc_->FindItemIndex({"North", "P1"});
    p2_ = doc_->FindItemIndex({"North", "P2"});
    ASSERT_GE(p1_, 0);
    DataSourceDef source;
    source.Slot = 15;
    source.Path = WriteCsv("mapping.csv", "Region,Product,Region,Product,ALLOC\nNorth,P2,North,P1,0.5\n");
    ASSERT_EQ(ImportMappedHistory(*doc_, {source}), 1);
    for (const int kind : {23, 24, 25}) {
      CViewSlot& slot = doc_->ProjectSettings().views[kind];
      slot.kind = kind;
      slot.contentVariant = 2;
      slot.inclDesc = 0;
      slot.decimals = 1;
    }
    doc_->ProjectSettings().ProductMappingSettings = {};
    doc_->ProjectSettings().ProductMappingSettings.InclUser = 0;
    doc_->ProjectSettings().ProductMappingSettings.InclLastUpdated = 0;
  }
  // A stored mapping of P1 without sources.
  void StorePlainMapping() {
    ProductMapping plain(p1_);
    plain.targetPath = {"North", "P1"};
    plain.SetMappedHistory({{kJanuary2020, 3.0}});
    ASSERT_TRUE(doc_->Database().Items().ExportSupersessions({plain}, false));
  }
  void Write(int kind, bool exportFlag = false) {
    table_.Clear();
    rows_.clear();
    const int written = kind == 25 ? WriteMappedHistoryFile(*doc_, 10, table_, rows_)
                                   : WriteProductMappingReport(*doc_, kind, 10, table_, exportFlag, rows_);
    EXPECT_EQ(written, 1);
  }
  std::string Text(int row, int column) const {
    const app::SheetCell* cell = table_.FindCell(row, column);
    return cell != nullptr ? cell->GetText() : std::string("<none>");
  }
  std::unique_ptr<CScriptDoc> doc_;
  int p1_ = -1, p2_ = -1;
  app::CSheetTable table_;
  std::map<int, int> rows_;
};

TEST_F(ProductMappingReportsTest, TheFileIgnoresMappingsWithoutSourcesAndTheReportListsThem) {
  StorePlainMapping();
  doc_->ProjectSettings().ProductMappingSettings.InclFracAlloc = 1;
  Write(24);
  ASSERT_EQ(table_.GetLastRow(), 2) << "the source row of P2 only";
  const std::vector<std::string> expected = {"North", "P2", "North", "P1", "0.5"};
  for (std::size_t c = 0; c < expected.size(); ++c) EXPECT_EQ(Text(2, static_cast<int>(c) + 1), expected[c]);
  EXPECT_TRUE(table_.FindCell(2, 5)->percent);

  Write(23);
  std::set<int> targets;
  for (const auto& [row, item] : rows_) targets.insert(item);
  EXPECT_EQ(targets, (std::set<int>{p1_, p2_}));
  for (const auto& [row, item] : rows_) {
    EXPECT_EQ(Text(row, 3), item == p2_ ? "North > P1" : "") << "map from";
    EXPECT_EQ(Text(row, 4), item == p2_ ? "0.5" : "") << "the plain row's allocation is empty";
  }
}

TEST_F(ProductMappingReportsTest, AnExportWritesEveryOptionalColumnAndRestoresTheOptions) {
  const ProductMappingReportSettings before = doc_->ProjectSettings().ProductMappingSettings;
  Write(23, true);
  EXPECT_EQ(doc_->ProjectSettings().ProductMappingSettings, before);
  int headings = 0;
  while (table_.FindCell(1, headings + 1) != nullptr) ++headings;
  // Levels, map from, description, four Pareto, user, last update, start, end, periods,
  // allocation, volume.
  EXPECT_EQ(headings, static_cast<int>(doc_->ReadState().LevelNames().size()) + 13);
  // The window's report keeps the document's options.
  Write(23, false);
  EXPECT_EQ(table_.FindCell(1, static_cast<int>(doc_->ReadState().LevelNames().size()) + 2), nullptr);
  // An export through the command that cannot write its file leaves them as they were too.
  doc_->Options().OutputDirectory = (projects_ / "missing" / "folder").string();
  OnExportReport(*doc_, 23, 2, true);
  EXPECT_EQ(doc_->ProjectSettings().ProductMappingSettings, before);
}

TEST_F(ProductMappingReportsTest, AMarkerRowStandsUnderTheHeadingsAfterItsSourceRow) {
  doc_->ProjectSettings().views[23].inclStatus = 1;
  doc_->ProjectSettings().ProductMappingSettings.InclDesc = 1;
  doc_->GetItem(p1_)->SetMappedHistory({{kJanuary2020, -10.0}});
  ASSERT_TRUE(doc_->GetItem(p1_)->HasMappedHistory());
  Write(23);
  // Levels, map from, status, description.
  ASSERT_EQ(Text(1, 5), T(platform::kIdsWordDescription));
  ASSERT_EQ(table_.GetLastRow(), 3);
  EXPECT_EQ(rows_.at(3), p1_);
  EXPECT_EQ(Text(3, 2), "P1");
  EXPECT_EQ(Text(3, 3), "SET_FH_TO_ZERO");
  EXPECT_EQ(table_.FindCell(3, 4), nullptr) << "no status cell";
  EXPECT_EQ(Text(3, 5), "flat") << "the source's description under its heading";
}

TEST_F(ProductMappingReportsTest, MappedHistoryRowsSplitThePeriodAndNeedOneRealValue) {
  Write(25);
  // P2's mapped history: half of P1's 10 for each of the 24 months.
  int p2Rows = 0;
  for (const auto& [row, item] : rows_) p2Rows += item == p2_ ? 1 : 0;
  EXPECT_EQ(p2Rows, 24);
  const int levels = static_cast<int>(doc_->ReadState().LevelNames().size());
  int first = 0;
  for (const auto& [row, item] : rows_)
    if (item == p2_) {
      first = row;
      break;
    }
  EXPECT_EQ(Text(first, levels + 1), "MAPPED HISTORY");
  EXPECT_EQ(Text(first, levels + 2), "2020");
  EXPECT_EQ(Text(first, levels + 3), "1");
  EXPECT_EQ(Text(first, levels + 4), "5");
  EXPECT_EQ(Text(first + 23, levels + 2), "2021");
  EXPECT_EQ(Text(first + 23, levels + 3), "12");
  EXPECT_EQ(Text(1, levels + 2), "Hist_Year");

  // Missing values only: no row; one real value: every entry, the missing ones as -9999.
  doc_->GetItem(p2_)->SetMappedHistory({{kJanuary2020, kMissingValue}, {kJanuary2020 + 1, kMissingValue}});
  Write(25);
  for (const auto& [row, item] : rows_) EXPECT_NE(item, p2_);
  doc_->GetItem(p2_)->SetMappedHistory({{kJanuary2020, kMissingValue}, {kJanuary2020 + 14, 7.0}});
  Write(25);
  std::vector<std::string> values;
  for (const auto& [row, item] : rows_)
    if (item == p2_)
      values.push_back(Text(row, levels + 2) + "/" + Text(row, levels + 3) + "=" + Text(row, levels + 4));
  EXPECT_EQ(values, (std::vector<std::string>{"2020/1=-9999", "2021/3=7"}));
}

} // namespace
} // namespace vantrel::testing
