// What the Options command does after OK on a real document over its real SQLite project
// database: the period texts written again in the new form, a collaboration project that
// reads only its own definition sources again, and a new hierarchy shape that leaves the
// project database.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/data/project_db/zelt_tables.h"
#include "app/document/document/project_queries.h"
#include "app/document/options/options_command.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {
namespace {

constexpr int kDecember2021 = 2021 * 12 + 12;

// Each showing applies the next edit and answers OK; Cancel once the edits are used up.
class EditingSheet : public OptionsSheet {
 public:
  // The edits of the next showings, from the first.
  void Script(std::vector<std::function<void(CScriptDoc&)>> edits) {
    edits_ = std::move(edits);
    shown_ = 0;
  }
  bool Edit(CScriptDoc& document, bool) override {
    if (shown_ >= edits_.size()) return false;
    edits_[shown_++](document);
    return true;
  }

 private:
  std::vector<std::function<void(CScriptDoc&)>> edits_;
  std::size_t shown_ = 0;
};

class OptionsFollowUpsSqlite : public SqliteProjectTest {
 protected:
  OptionsFollowUpsSqlite() { optionsSheet_ = sheet_; }
  void RunOptions(CScriptDoc& doc, std::function<void(CScriptDoc&)> edit) {
    sheet_->Script({std::move(edit)});
    OnDataOptions(doc);
  }
  std::shared_ptr<EditingSheet> sheet_ = std::make_shared<EditingSheet>();
  static std::string StoredLabel(CScriptDoc& doc, int period) {
    return data::QueryTextValue(Connection(doc), "SELECT Description FROM " +
                                                     Db(doc).SqlTableName(data::zelt::kDates) +
                                                     " WHERE Abs_Period = " + std::to_string(period));
  }
  // The KG factor of the item; -1 when it has none.
  static double KgFactor(CScriptDoc& doc, const std::string& name) {
    const int units = doc.ProjectSettings().FindUnits("KG");
    const CItem* item = doc.GetItem(FindByName(doc, name));
    if (units < 0 || item == nullptr) return -1.0;
    const auto row = item->conversionRows.Read().find(units);
    return row == item->conversionRows.Read().end() ? -1.0 : row->second.dFactor;
  }
};

// Generic dates turn "December 2021" into "2021-12": the project's labels and the stored
// date descriptions alike, without a forecast.
TEST_F(OptionsFollowUpsSqlite, GenericDatesWriteThePeriodTextsAgainInTheNewForm) {
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  ASSERT_EQ(doc->GetProjectState(), kStateDataRead);
  ASSERT_NE(StoredLabel(*doc, kDecember2021), "2021-12");
  RunOptions(*doc, [](CScriptDoc& d) { d.Options().GenericDates = 1; });
  EXPECT_EQ(GetPeriodLabel(*doc, kDecember2021), "2021-12");
  EXPECT_EQ(StoredLabel(*doc, kDecember2021), "2021-12");
  auto other = MakeRealDocument();
  other->Calendar().periodsPerYear = 12;
  EXPECT_EQ(GetPeriodLabel(*other, kDecember2021), "2021-Dec")
      << "another document of the run keeps its own style";
  EXPECT_EQ(StoredLabel(*doc, 2020 * 12 + 1), "2020-01");
  EXPECT_EQ(doc->GetProjectState(), kStateDataRead);
}

// A collaboration project takes its history from its parent: a new data option reads its
// definition sources again (the factor 4 becomes 8) and leaves the history, whose file is
// gone, as it was.
TEST_F(OptionsFollowUpsSqlite, ACollaborationProjectReadsOnlyItsDefinitionsAgain) {
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  const std::string units = WriteCsv("units.csv", "Region,Product,KG\nNorth,P1,2\nNorth,P2,4\n");
  doc->ProjectSettings().dataSources.Add(true, SlotCode(DataSourceSlot::ConversionFactors), false, units,
                                         platform::OleDate::Null());
  OnDataRead(*doc);
  ASSERT_EQ(KgFactor(*doc, "P2"), 4.0) << ::testing::PrintToString(MessageTexts(*doc));
  doc->ProjectSettings().ProjCollabType = 2;
  WriteCsv("units.csv", "Region,Product,KG\nNorth,P1,2\nNorth,P2,8\n");
  std::filesystem::remove(input_ / "sales.csv");

  RunOptions(*doc,
             [](CScriptDoc& d) { d.Options().PadOutDeadSKUs = d.Options().PadOutDeadSKUs == 0 ? 1 : 0; });
  EXPECT_EQ(KgFactor(*doc, "P2"), 8.0) << ::testing::PrintToString(MessageTexts(*doc));
  EXPECT_EQ(doc->GetProjectState(), kStateDataRead);
  const CItem* rising = doc->GetItem(FindByName(*doc, "P2"));
  ASSERT_NE(rising, nullptr);
  EXPECT_EQ(rising->GetSeriesValue(kSeriesHistory, kDecember2021, false), 24.0);
}

// The hierarchy changes shape: the project drops to "script defined" and leaves its project
// database (closed, the bare connect string), which stays on disk.
TEST_F(OptionsFollowUpsSqlite, ANewHierarchyShapeLeavesTheProjectDatabase) {
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  ASSERT_TRUE(doc->Database().Connection().IsConnected());
  RunOptions(*doc, [](CScriptDoc& d) { d.Options().InclFileGrp = d.Options().InclFileGrp == 0 ? 1 : 0; });
  EXPECT_EQ(doc->GetProjectState(), kStateScriptDefined);
  EXPECT_FALSE(doc->Database().Connection().IsConnected());
  EXPECT_EQ(doc->ProjectSettings().ZELTODBCConnect, CScriptDoc::GetDefaultConnectString());
  EXPECT_TRUE(std::filesystem::exists(projects_ / "Plan.db"));
}

} // namespace
} // namespace vantrel::testing
