// Re-saving the source data: the "DLKDATA" table holds each item's history in the project
// units (-9999 where the factor is missing, nothing outside the item's history), "NULL"
// keys for non-forecast rows, and the secondary workbook appears only with two or more
// units definitions or ancillary values.
#include "app/document/exports/resave_source_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/parsed_line.h"
#include "app/core/series/variable.h"
#include "app/document/imports/overrides/override_source_readers.h"
#include "app/document/read/build_items.h"
#include "tests/app/document/read_data_fixture.h"

namespace vantrel::testing {
namespace {

class ResaveSourceDataTest : public ReadDataTest {
 protected:
  void SetUp() override {
    DocumentServices services = OwnRunServices();
    services.makeOverrideSources = MakeDocumentOverrideSources;
    services.session = NewSession(std::make_shared<platform::RecordingUserPrompt>());
    AttachRecordingWindow(services);
    doc_ = std::make_unique<CScriptDoc>(std::move(services));
    // Monthly, 2020/1 to 2022/12, no holdout and no horizon: 36 period columns.
    doc_->Calendar() = {2020, 1, 2022, 12, 2020, 1, 2022, 12, 12, 0};
    doc_->Options().Horizon = 0;
    doc_->Options().DataDirectory = input_.string() + "/";
    doc_->SetProjectState(kStateDataRead);
    doc_->ReadState().NameLevelsAsRead({"Region", "Product"});
    CItemHierarchy& items = doc_->MainHierarchy();
    for (const char* text : {"_GROUP=G", "A", "B", "_END", "PRICE"}) items.AppendLine(text);
    ASSERT_EQ(items.LinkGroupParents(), 0);
    items.RebuildChildLists();
    items.RebuildItemPaths(true);
    items.RefreshPathItemMap();
    SetHistory(1, 2020, 36, 1.0);
    SetHistory(2, 2022, 12, 100.0); // starts two years after the project
    SetHistory(4, 2020, 36, 5.0);
    items.GetItem(4)->line.nKind = 2; // a non-forecast row
  }

  void SetHistory(int index, int firstYear, int length, double start) {
    CItem& item = *doc_->MainHierarchy().GetItem(index);
    item.nY1 = firstYear;
    item.nP1 = 1;
    item.nPpy = 12;
    item.nPpc = 12;
    item.bDefined = true;
    item.dataPath = item.levelKeys;
    CVariable& history = *item.series[kSeriesHistory];
    history.EnsureSize(length);
    history.m_nCount = length;
    for (int i = 0; i < length; ++i) history.GetData()[i] = start + i;
  }

  static std::string Text(const app::CSheetTable& table, int row, int column) {
    const app::SheetCell* cell = table.FindCell(row, column);
    return cell == nullptr ? "<none>" : cell->GetText();
  }
  static double Number(const app::CSheetTable& table, int row, int column) {
    const app::SheetCell* cell = table.FindCell(row, column);
    return cell == nullptr ? -1.0 : cell->GetNumber(false, table.GetNumberCharacters());
  }

  std::unique_ptr<CScriptDoc> doc_;
};

TEST_F(ResaveSourceDataTest, TheTableHoldsHistoryInTheProjectUnits) {
  // Units 1: A converts at 2.0; B has no factor, so its values are missing (-9999).
  doc_->ProjectSettings().UnitsIndex = 1;
  doc_->MainHierarchy().GetItem(1)->conversionRows.Write()[1].dFactor = 2.0;
  const app::CSheetTable table = BuildSourceDataTable(*doc_, {0, 1, 2, 3, 4});

  EXPECT_EQ(Text(table, 0, 0), "Region");
  EXPECT_EQ(Text(table, 0, 1), "Product");
  EXPECT_EQ(Text(table, 0, 2), "DESCRIPTION");
  ASSERT_EQ(table.GetLastRow(), 3) << "the group and its end marker are not written";
  // Row 1: A. Keys, description, then 2020 / 1 / 12 / 12 and 36 periods from column 7.
  EXPECT_EQ(Text(table, 1, 0), "G");
  EXPECT_EQ(Text(table, 1, 1), "A");
  EXPECT_EQ(Text(table, 1, 3), "2020");
  EXPECT_EQ(Text(table, 1, 4), "1");
  EXPECT_EQ(Text(table, 1, 5), "12");
  EXPECT_DOUBLE_EQ(Number(table, 1, 7), 2.0);       // 1.0 x 2.0
  EXPECT_DOUBLE_EQ(Number(table, 1, 7 + 35), 72.0); // 36.0 x 2.0
  // Row 2: B starts in 2022: nothing in the 24 columns of 2020 and 2021.
  EXPECT_EQ(table.FindCell(2, 7 + 23), nullptr);
  EXPECT_DOUBLE_EQ(Number(table, 2, 7 + 24), -9999.0);
  // Row 3: the non-forecast row, in the units it was read in.
  EXPECT_EQ(Text(table, 3, 0), "NULL");
  EXPECT_EQ(Text(table, 3, 1), "PRICE");
  EXPECT_DOUBLE_EQ(Number(table, 3, 7), 5.0);
}

// A project opened from its file has not kept its level names: the key columns still get a
// heading each, so the description heading stays above the descriptions and the table reads
// back with its two key levels.
TEST_F(ResaveSourceDataTest, EveryKeyColumnHasAHeadingWithoutLevelNames) {
  doc_->ReadState().NameLevelsAsRead({});
  const app::CSheetTable table = BuildSourceDataTable(*doc_, {0, 1, 2, 3, 4});
  EXPECT_EQ(Text(table, 0, 0), "ItemId0");
  EXPECT_EQ(Text(table, 0, 1), "ItemId1");
  EXPECT_EQ(Text(table, 0, 2), "DESCRIPTION");
  EXPECT_EQ(Text(table, 1, 3), "2020");
}

TEST_F(ResaveSourceDataTest, TheSecondaryWorkbookOnlyWithSeveralUnitsOrAncillaryValues) {
  const std::filesystem::path main = input_ / "Plan.xlsx";
  const std::filesystem::path secondary = input_ / "Plan_Secondary.xlsx";
  dialogs_->saveFileName = main.string(); // the user keeps the proposed file
  ASSERT_TRUE(ResaveSourceData(*doc_, {1, 2, 4}, "Plan"));
  EXPECT_TRUE(std::filesystem::exists(main));
  EXPECT_FALSE(std::filesystem::exists(secondary)) << "one units definition, no ancillary values";

  doc_->Definition().ReplaceAncillaryTypes({"SHELF"});
  doc_->Definition().ReplaceAncillaryValues({{doc_->MainHierarchy().GetItem(1)->levelKeys, {3.5}}});
  ASSERT_TRUE(ResaveSourceData(*doc_, {1, 2, 4}, "Plan"));
  EXPECT_TRUE(std::filesystem::exists(secondary));
  const app::CSheetTable table = BuildSecondarySourceTable(*doc_, {1, 2, 4});
  EXPECT_EQ(Text(table, 0, 2), "SHELF");
  EXPECT_EQ(table.GetLastRow(), 2) << "active end items only";
  EXPECT_DOUBLE_EQ(Number(table, 1, 2), 3.5);
  EXPECT_EQ(table.FindCell(2, 2), nullptr) << "no value: no cell";
}

TEST_F(ResaveSourceDataTest, TheDataManagerReadsTheWorkbookBack) {
  doc_->ProjectSettings().UnitsIndex = 1;
  doc_->MainHierarchy().GetItem(1)->conversionRows.Write()[1].dFactor = 2.0;
  dialogs_->saveFileName = (input_ / "Back.xlsx").string();
  ASSERT_TRUE(ResaveSourceData(*doc_, {1, 2, 4}, "Back"));
  auto reader = MakeRealDocument();
  app::InputRecordMap series;
  app::InputRecordMap side;
  ASSERT_EQ(ReadSourceData(*reader, HistorySources({(input_ / "Back.xlsx").string()}), series, side), 0)
      << ::testing::PrintToString(MessageTexts(*reader));
  std::map<std::string, std::vector<double>> read;
  for (const auto& [key, record] : series) {
    std::string name;
    for (const auto& part : key) name += (name.empty() ? "" : ">") + part;
    for (const auto& [period, value] : record.values) read[name].push_back(value);
  }
  ASSERT_EQ(read.count("G>A"), 1u) << ::testing::PrintToString(read);
  std::vector<double> expected;
  for (int i = 0; i < 36; ++i) expected.push_back(2.0 * (1.0 + i));
  EXPECT_EQ(read["G>A"], expected);
  ASSERT_EQ(read.count("NULL>PRICE"), 1u) << ::testing::PrintToString(read);
  EXPECT_EQ(read["NULL>PRICE"].front(), 5.0);
  // B has no factor for the units: every value was written as -9999, which reads as missing.
  EXPECT_EQ(read.count("G>B"), 0u) << ::testing::PrintToString(read["G>B"]);
}

} // namespace
} // namespace vantrel::testing
