// A parent project and its child projects on real SQLite project databases, the children
// saved zipped by the program: an update gives a child the parent's history of its items,
// the shared modifiers and the parent's forecasts as the two parent rows, and saves it; the
// update loop reports each child it could not write and goes on in a batch run.
#include "app/document/exports/child_projects/child_project_save.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_machine_learning.h"
#include "app/core/items/product_mapping.h"
#include "app/core/items/series_numbers.h"
#include "app/data/project_db/overrides/zelt_overrides83.h"
#include "app/document/database/archive_export.h"
#include "app/document/document/definitions/row_type.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/document/mapped_history.h"
#include "app/document/document/project_queries.h"
#include "app/document/editing/hierarchy_change.h"
#include "app/document/editing/units_change.h"
#include "app/document/exports/child_projects/child_data_steps.h"
#include "app/document/exports/child_projects/child_modifiers.h"
#include "app/document/exports/child_projects/child_project_update.h"
#include "app/document/exports/child_projects/child_side_data.h"
#include "app/document/exports/child_projects/child_update_steps.h"
#include "app/document/exports/child_projects/forecast_snapshots.h"
#include "app/document/forecast/baseline_sources.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "app/document/imports/side_data/helper_sources.h"
#include "app/document/project_file/project_definition_writer.h"
#include "app/document/project_io/project_open.h"
#include "app/document/project_io/save_project.h"
#include "platform/zip/zip_archive.h"
#include "tests/app/document/database/both_engines_project_fixture.h"
#include "vantrel/ml_records.h"

namespace vantrel::testing {
namespace {

constexpr int kFirstForecast = 24265; // January 2022: the history ends in December 2021

// Run once with the parent "Plan" on an SQLite file and once with it on a database of the
// private PostgreSQL server (skipped, saying why, where the server cannot start); the child
// projects are zipped and keep their databases on SQLite files either way.
class ChildProjectSaveTest : public SqliteProjectTest, public ::testing::WithParamInterface<Engine> {
 protected:
  void SetUp() override {
    platform::PrivateOdbcConfig::Ensure();
    SqliteProjectTest::SetUp();
    if (IsSkipped()) return;
    if (GetParam() == Engine::PostgreSql) {
      platform::PrivatePostgresServer* server = platform::PrivatePostgresServer::Shared();
      if (server == nullptr)
        GTEST_SKIP() << "no PostgreSQL server: " << platform::PrivatePostgresServer::SkipReason();
      parentConnect_ = server->ConnectString(server->CreateDatabase("parent"));
    }
    AppSettings().Options.CaseSensitive = 1; // item keys as the source spells them
    RunAsBatch();
  }

  // A project read from the sales text, on its own SQLite file; the parent "Plan" on the
  // engine of the run.
  std::unique_ptr<CScriptDoc> Project(const std::string& name, const std::string& sales) {
    auto doc = MakeSqliteDocument();
    doc->Location().NameProject(name);
    doc->Location().SetTitle(name);
    doc->ProjectSettings().ZELTODBCConnect =
        name == "Plan" && !parentConnect_.empty()
            ? parentConnect_
            : data::BuildSqliteConnectString((projects_ / (name + ".db")).string(), "", 2);
    doc->ProjectSettings().dataSources.sources = HistorySources({WriteCsv(name + ".csv", sales)}).sources;
    doc->SetProjectState(kStateScriptDefined);
    OnDataRead(*doc);
    return doc;
  }

  // The child `name` of the set cut at North, forecast and saved zipped by the program; its
  // path.
  // `shape`, when given, changes the child after its forecast, before it is written.
  std::string SavedChild(const std::string& name, bool withOwnRow = false,
                         const std::function<void(CScriptDoc&)>& shape = {}) {
    auto kid = Project(name, FlatAndRisingSales());
    kid->ProjectSettings().ProjCollabType = 1;
    if (withOwnRow) {
      // The child's planner's own override of North/P2: 77 in the first forecast month.
      data::OverrideEntry row;
      row.nPeriod = kFirstForecast;
      row.nState = 2;
      row.nRow = 1;
      row.dValue = 77;
      row.dBase = 10;
      row.strText1 = "=77";
      row.strUser = "kid";
      row.created = platform::OleDate(2025, 3, 4, 10, 0, 0);
      data::OverrideEntryMap rows = {{{"North", "P2"}, {row}}};
      EXPECT_TRUE(Db(*kid).Overrides83().WriteOverrides83ByKey(rows));
    }
    kid->Collaboration().ChildSets() = {SetOf("", {{"North"}})};
    kid->RunState().RequestBulkForecast();
    EXPECT_TRUE(RunForecast(*kid));
    if (shape) shape(*kid);
    bool changed = false;
    EXPECT_TRUE(ExportItemsToArchive(*kid, true, changed)) << ::testing::PrintToString(MessageTexts(*kid));
    const std::string definition = (projects_ / (name + ".VTProj")).string();
    EXPECT_TRUE(WriteProjectDefinition(*kid, definition, true));
    kid->Database().Connection().Close();
    const std::string zip = (projects_ / (name + ".VTZip")).string();
    EXPECT_TRUE(platform::WriteZipArchiveFromFiles(
        zip, {{definition, name + ".VTProj"}, {(projects_ / (name + ".db")).string(), name + ".db"}},
        nullptr));
    std::filesystem::remove(definition);
    return zip;
  }

  // The parent's new data: P1 now holds 30 every month; South/P3 is no item of the child.
  static std::string NewSales() {
    std::string text = std::string(kTwoLevelHeader);
    for (int m = 1; m <= 24; ++m) text += ",M" + std::to_string(m);
    const auto row = [&text](const std::string& keys, const std::string& value) {
      text += "\n" + keys + ",2020,1,12,12";
      for (int m = 1; m <= 24; ++m) text += "," + (value.empty() ? std::to_string(m) : value);
    };
    row("North,P1,flat", "30");
    row("North,P2,rising", "");
    row("South,P3,flat", "7");
    return text + "\n";
  }

  std::unique_ptr<CScriptDoc> ForecastParent() {
    auto parent = Project("Plan", NewSales());
    parent->RunState().RequestBulkForecast();
    EXPECT_TRUE(RunForecast(*parent));
    return parent;
  }

  static ProjCollabSet SetOf(const std::string& path, std::set<std::vector<std::string>> items) {
    ProjCollabSet set;
    set.path = path;
    set.HierLevel = 1;
    set.UseCase = 1;
    set.items = std::move(items);
    return set;
  }

  // The child opened as a planner opens it (a batch run opens no child project).
  std::unique_ptr<CScriptDoc> Reopen(const std::string& zip) {
    RunAsBatch(false);
    auto doc = MakeSqliteDocument();
    EXPECT_TRUE(OnOpenDocument(*doc, zip)) << ::testing::PrintToString(MessageTexts(*doc)) << Asked();
    return doc;
  }

  static double RowValue(CScriptDoc& doc, const std::vector<std::string>& path, const std::string& row,
                         int period) {
    const int index = FindItemByGroupPath(doc, path);
    const ExtType* type = doc.ProjectSettings().Rows(kRowExternal).FindByNameNoCase(row);
    if (index < 0 || type == nullptr) return -1.0;
    const auto& values = doc.GetItem(index)->externalRows.Read();
    const auto rowValues = values.find(type->index);
    if (rowValues == values.end()) return -2.0;
    const auto value = rowValues->second.find(period);
    return value == rowValues->second.end() ? -3.0 : value->second;
  }

  // Appends an external row of the name; its index.
  static int AddExternalRow(CScriptDoc& doc, const std::string& name) {
    std::vector<ExtType>& rows = doc.ProjectSettings().Rows(kRowExternal).rows;
    ExtType row = MakeRowType(kRowExternal);
    row.SetName(name);
    row.index = static_cast<int>(rows.size());
    rows.push_back(row);
    return row.index;
  }

  // What the run asked, for failure messages.
  std::string Asked() const {
    std::string texts;
    for (const platform::PromptMessage& message : prompt_->Messages()) texts += message.text + "\n";
    return texts;
  }

  std::string parentConnect_; // the parent's database on the server; empty: an SQLite file

  static std::vector<std::string> TempFilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("Temp", 0) == 0) names.push_back(name);
    }
    return names;
  }
};

class ChildProjectUpdateTest : public ChildProjectSaveTest {};

TEST_P(ChildProjectUpdateTest, GivesTheChildTheParentsHistoryAndForecastsOfItsItems) {
  const std::string zip = SavedChild("Kid", true);
  auto parent = ForecastParent();
  parent->Collaboration().ChildSets() = {SetOf(zip, {{"North"}})};
  ProjCollabSet& set = parent->Collaboration().ChildSets()[0];

  EXPECT_EQ(SaveChildProjects(*parent, set, false), ChildSaveResult::Saved)
      << ::testing::PrintToString(MessageTexts(*parent)) << Asked();
  EXPECT_EQ(set.path, zip);
  EXPECT_GT(set.TimeStamp, 0);
  EXPECT_EQ(set.Items, 2) << "North's two end items";
  EXPECT_TRUE(parent->IsModified());
  EXPECT_TRUE(TempFilesIn(projects_).empty()) << "the temporary history file is gone";

  const auto entries = platform::ListZipEntries(zip);
  ASSERT_TRUE(entries);
  EXPECT_EQ(*entries, (std::vector<std::string>{"Kid.VTProj", "Kid.db", "Kid.Vsn"}));
  auto kid = Reopen(zip);
  CItemHierarchy& items = kid->MainHierarchy();
  EXPECT_LT(items.FindItemByPath({"South", "P3"}), 0) << "only the set's items";
  const int p1 = items.FindItemByPath({"North", "P1"});
  ASSERT_GE(p1, 0);
  EXPECT_DOUBLE_EQ(kid->GetItem(p1)->GetSeriesValue(kSeriesHistory, kFirstForecast - 1, false), 30.0)
      << "the parent's new history";
  EXPECT_EQ(kid->ProjectSettings().ProjCollabType, 1) << "the child stays a child";
  // A series constant at 30 forecasts 30: the parent's final and baseline forecasts.
  for (const char* row : {"Parent Final Forecast", "Parent Baseline Forecast"}) {
    SCOPED_TRACE(row);
    EXPECT_NEAR(RowValue(*kid, {"North", "P1"}, row, kFirstForecast), 30.0, 1e-9);
    EXPECT_NEAR(RowValue(*kid, {"North", "P1"}, row, kFirstForecast + 5), 30.0, 1e-9);
  }
  // A child without forecasting takes the parent's baseline as its own.
  EXPECT_NEAR(kid->GetItem(p1)->GetSeriesValue(kSeriesBaseline, kFirstForecast, false), 30.0, 1e-9);
  EXPECT_EQ(kid->ProjectSettings().views.at(3).rowNames.count("Parent Baseline Forecast"), 1U);
  EXPECT_EQ(Number(*kid,
                   "SELECT COUNT(*) FROM ZELT_Overrides83 o, ZELT_Items i WHERE o.ItemId = i.ItemId AND "
                   "i.ItemId1 = 'P2' AND o.Override_Value = 77"),
            1)
      << "the child's own override stays";
}

TEST_P(ChildProjectUpdateTest, ResultsOfChildrenThatCannotBeUpdated) {
  const std::string zip = SavedChild("Kid");
  const std::string broken = (projects_ / "Broken.VTZip").string();
  std::ofstream(broken) << "not a zipped project";
  auto parent = ForecastParent();
  struct Case {
    const char* name;
    ProjCollabSet set;
    ChildSaveResult result;
  };
  const Case cases[] = {
      {"no keys", SetOf(zip, {}), ChildSaveResult::NoMatchingItems},
      {"no key names a parent item", SetOf(zip, {{"West"}}), ChildSaveResult::NoMatchingItems},
      {"the child file is gone", SetOf((projects_ / "Gone.VTZip").string(), {{"North"}}),
       ChildSaveResult::FileMissing},
      {"the child file is no project", SetOf(broken, {{"North"}}), ChildSaveResult::CannotOpen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProjCollabSet set = c.set;
    EXPECT_EQ(SaveChildProjects(*parent, set, false), c.result);
    EXPECT_EQ(set.path, c.set.path) << "the parent keeps its link to the child";
    EXPECT_EQ(set.TimeStamp, 0);
  }
  EXPECT_TRUE(
      HasMessage(*parent, "Error - unable to update 'Kid.VTZip' because it does not contain any items"));
  EXPECT_TRUE(TempFilesIn(projects_).empty());
}

TEST_P(ChildProjectUpdateTest, InABatchRunAFailingChildLeavesTheOthersUpdated) {
  const std::string first = SavedChild("KidA");
  const std::string broken = (projects_ / "KidB.VTZip").string();
  std::ofstream(broken) << "not a zipped project";
  const std::string third = SavedChild("KidC");
  auto parent = ForecastParent();
  parent->Collaboration().ChildSets() = {SetOf(first, {{"North"}}), SetOf(broken, {{"North"}}),
                                         SetOf(third, {{"North"}}),
                                         SetOf((projects_ / "Gone.VTZip").string(), {{"North"}})};

  EXPECT_EQ(UpdateAllChildProjects(*parent), 1) << "the missing child is not asked for";
  EXPECT_GT(parent->Collaboration().ChildSets()[0].TimeStamp, 0);
  EXPECT_EQ(parent->Collaboration().ChildSets()[1].TimeStamp, 0);
  EXPECT_GT(parent->Collaboration().ChildSets()[2].TimeStamp, 0);
  EXPECT_TRUE(HasMessage(*parent, "KidB.VTZip"));
  EXPECT_EQ(UpdateChildProjects(*parent, {}), 0) << "no sets, nothing to do";

  // A set whose keys match nothing is named and left as it was.
  ProjCollabSet stale = SetOf(first, {{"West"}});
  stale.SetID = 3380;
  EXPECT_EQ(UpdateChildProjects(*parent, {&stale}), 1);
  EXPECT_TRUE(HasMessage(*parent,
                         "Error - unable to update 'KidA' \r\n\r\nbecause there are no matching items in "
                         "'Plan'."));
  EXPECT_EQ(stale.items, (std::set<std::vector<std::string>>{{"West"}}));
}

// The child's own definition follows its parent: a row only the child has goes, a row both
// have takes the parent's values, the parent's helper series arrive with their data, and the
// item the child's planner had open stays the active one.
TEST_P(ChildProjectUpdateTest, TheChildsRowsAndHelpersFollowTheParentAndItsActiveItemStays) {
  const std::string zip = SavedChild("Kid", false, [](CScriptDoc& kid) {
    const int p1 = kid.MainHierarchy().FindItemByPath({"North", "P1"});
    kid.GetItem(p1)->externalRows.Write()[AddExternalRow(kid, "Local")] = {{kFirstForecast, 1.0}};
    kid.GetItem(p1)->externalRows.Write()[AddExternalRow(kid, "Promo")] = {{kFirstForecast, 2.0}};
  });
  auto parent = ForecastParent();
  const int promo = AddExternalRow(*parent, "PROMO"); // the codes match without regard to case
  const int parentP1 = parent->MainHierarchy().FindItemByPath({"North", "P1"});
  parent->GetItem(parentP1)->externalRows.Write()[promo] = {{kFirstForecast, 8.0}};
  // The parent's helper "Temp": P1's history, 30 every month.
  InputItemRecord temperature;
  parent->GetItem(parentP1)->GetSeriesData(temperature, true, false);
  temperature.nKind = 2;
  std::map<KeyPath, InputItemRecord> helpers = {{{"Temp"}, temperature}};
  ASSERT_EQ(UpdateHelpers(*parent, 2, helpers, {}, true), 1);
  ASSERT_GE(FindHelperIndex(*parent, "Temp"), 0);
  parent->Collaboration().ChildSets() = {SetOf(zip, {{"North"}})};

  ASSERT_EQ(SaveChildProjects(*parent, parent->Collaboration().ChildSets()[0], false), ChildSaveResult::Saved)
      << ::testing::PrintToString(MessageTexts(*parent)) << Asked();
  auto kid = Reopen(zip);
  const ExtTypeTable& rows = kid->ProjectSettings().Rows(kRowExternal);
  EXPECT_EQ(rows.FindByNameNoCase("Local"), nullptr) << "only the child had it";
  EXPECT_NE(rows.FindByNameNoCase("Parent Final Forecast"), nullptr);
  EXPECT_NEAR(RowValue(*kid, {"North", "P1"}, "Promo", kFirstForecast), 8.0, 1e-12) << "the parent's value";
  const CItem* helper = FindHelper(*kid, "Temp");
  ASSERT_NE(helper, nullptr) << "the parent's helper came with the update";
  EXPECT_DOUBLE_EQ(helper->GetSeriesValue(kSeriesHistory, kFirstForecast - 1, false), 30.0);

  // The child's planner opens P2 and saves; the next update leaves P2 open.
  const int p2 = kid->MainHierarchy().FindItemByPath({"North", "P2"});
  ASSERT_GT(p2, 0);
  kid->AssignActiveIndex(p2);
  kid->SetModified(true);
  OnFileSave(*kid);
  ASSERT_FALSE(kid->IsModified());
  kid.reset();
  ASSERT_EQ(SaveChildProjects(*parent, parent->Collaboration().ChildSets()[0], false), ChildSaveResult::Saved)
      << ::testing::PrintToString(MessageTexts(*parent)) << Asked();
  EXPECT_EQ(Reopen(zip)->GetActiveIndex(), p2);
}

// In override-records mode a child its planner shows in another level order (product over
// region) and in cases (2 pieces a case) takes the parent's data in the natural order and in
// pieces: the parent's new row of North/P2 (55 pieces) lands on P2, the parent's forecasts on
// their own items, and the child shows its order and cases again.
TEST_P(ChildProjectUpdateTest, InOverrideRecordsModeAChildInItsOwnOrderAndUnitsTakesTheRowsInTheNaturalOnes) {
  auto parent = ForecastParent();
  parent->Options().ProjCollabDirectory = projects_.string();
  parent->Options().OverrideMode83 = 1;
  ASSERT_EQ(AddDefaultUnitsType(*parent), 0);
  ASSERT_EQ(AddUnitsType(*parent, "Cases", false), 1);
  for (const KeyPath& path : std::vector<KeyPath>{{"North", "P1"}, {"North", "P2"}, {"South", "P3"}})
    parent->GetItem(parent->MainHierarchy().FindItemByPath(path))->SetUnitConstant(1, 0.5);
  bool changed = false;
  ASSERT_TRUE(ExportItemsToArchive(*parent, true, changed))
      << ::testing::PrintToString(MessageTexts(*parent));
  ProjCollabSet set = SetOf("Kid", {{"North"}});
  ASSERT_EQ(SaveChildProjects(*parent, set, true), ChildSaveResult::Saved)
      << ::testing::PrintToString(MessageTexts(*parent)) << Asked();
  {
    auto kid = Reopen(set.path);
    ASSERT_TRUE(SetHierarchyOrder(*kid, "2-1")) << ::testing::PrintToString(MessageTexts(*kid));
    ASSERT_TRUE(SetUnitsByName(*kid, "Cases")) << ::testing::PrintToString(MessageTexts(*kid));
    kid->SetModified(true);
    OnFileSave(*kid);
    ASSERT_FALSE(kid->IsModified()) << ::testing::PrintToString(MessageTexts(*kid));
  }
  data::OverrideEntry row;
  row.nPeriod = kFirstForecast;
  row.nState = 2;
  row.nRow = 1;
  row.dValue = 55;
  row.dBase = 10;
  row.strText1 = "=55";
  row.strUser = "lead";
  row.created = platform::OleDate(2099, 1, 1, 10, 0, 0); // newer than the child's last update
  data::OverrideEntryMap rows = {{{"North", "P2"}, {row}}};
  ASSERT_TRUE(Db(*parent).Overrides83().WriteOverrides83ByKey(rows));

  ASSERT_EQ(SaveChildProjects(*parent, set, false), ChildSaveResult::Saved)
      << ::testing::PrintToString(MessageTexts(*parent)) << Asked();
  auto kid = Reopen(set.path);
  EXPECT_EQ(kid->ProjectSettings().AttributeMaps, (std::vector<int>{1, 0})) << "product over region again";
  EXPECT_EQ(kid->ProjectSettings().UnitsIndex, 1) << "in cases again";
  EXPECT_EQ(Number(*kid,
                   "SELECT COUNT(*) FROM ZELT_Overrides83 o, ZELT_Items i WHERE o.ItemId = i.ItemId AND "
                   "i.ItemId1 = 'P2' AND o.Override_Value = 55"),
            1);
  // The parent's rows by the items' paths in the child's own order: P1 is flat at 30 pieces.
  const int p1 = kid->MainHierarchy().FindItemByPath({"P1", "North"});
  const int p2 = kid->MainHierarchy().FindItemByPath({"P2", "North"});
  ASSERT_GE(p1, 0);
  ASSERT_GE(p2, 0);
  EXPECT_NEAR(RowValue(*kid, {"P1", "North"}, "Parent Final Forecast", kFirstForecast), 30.0, 1e-9);
  EXPECT_GT(RowValue(*kid, {"P2", "North"}, "Parent Final Forecast", kFirstForecast), 20.0);
  EXPECT_DOUBLE_EQ(kid->GetItem(p1)->GetSeriesValue(kSeriesHistory, kFirstForecast - 1, true), 15.0)
      << "30 pieces are 15 cases";
  // The row of North/P2 is P2's, in the first forecast month, and no other item has one.
  const auto& p2Rows = kid->GetItem(p2)->overrideRecords;
  ASSERT_EQ(p2Rows.size(), 1U);
  EXPECT_EQ(p2Rows.begin()->first, kFirstForecast);
  EXPECT_DOUBLE_EQ(p2Rows.begin()->second.dValue, 55.0);
  EXPECT_TRUE(kid->GetItem(p1)->overrideRecords.empty());
  EXPECT_EQ(Number(*kid, "SELECT COUNT(*) FROM ZELT_Overrides83 WHERE Override_Value = 55"), 1);
  // The row is P2's adjusted forecast in the child's units: 55 pieces at 2 pieces a case.
  const CItem& shownP2 = *kid->GetItem(p2);
  EXPECT_NEAR(shownP2.GetSeriesValue(kSeriesAdjusted, kFirstForecast, true), 27.5, 1e-9);
  EXPECT_GT(std::fabs(shownP2.GetSeriesValue(kSeriesBaseline, kFirstForecast, true) - 27.5), 1.0)
      << "the baseline stays as the forecast made it";
}

// Limits and the lead time come from the parent: definitions of them that the parent imports
// leave the child with their values; the child's other definitions stay, their values in place.
TEST_P(ChildProjectSaveTest, ModifierDefinitionsThatTheParentImportsLeaveTheChild) {
  auto parent = Project("Plan", NewSales());
  auto child = Project("Kid", FlatAndRisingSales());
  parent->Definition().ReplaceDefinitionNames({"LEADTIME", "WEIGHT"});
  parent->Definition().ReplaceAncillaryTypes({"UPPER"});
  child->Definition().ReplaceDefinitionNames({"LEADTIME", "LOWER", "WEIGHT"});
  child->Definition().ReplaceAncillaryTypes({"SIZE", "UPPER"});
  CItem* p1 = child->GetItem(child->MainHierarchy().FindItemByPath({"North", "P1"}));
  p1->definitionValues = {3.0, 5.0, 0.25};
  child->Definition().ReplaceAncillaryValues({{p1->levelKeys, {7.0, 95.0}}});

  EXPECT_EQ(DropParentModifierTypes(*parent, *child), 2) << "LEADTIME and UPPER; the parent has no LOWER";
  EXPECT_EQ(child->Definition().DefinitionNames(), (std::vector<std::string>{"LOWER", "WEIGHT"}));
  EXPECT_EQ(p1->definitionValues, (std::vector<double>{5.0, 0.25}));
  EXPECT_EQ(child->Definition().AncillaryTypes(), (std::vector<std::string>{"SIZE"}));
  EXPECT_EQ(child->Definition().FindAncillaryType("SIZE"), 0);
  EXPECT_EQ(child->Definition().ItemAncillaryValues().at(p1->levelKeys), (std::vector<double>{7.0}));
  EXPECT_FALSE(RemoveAncillaryType(*child, "UPPER")) << "gone already";
  EXPECT_FALSE(DeleteExternalRowType(*child, "Nothing"));
}

// A new child of P1 alone takes what its parent stored: P1's mapped history (half of P2's
// history, so December 2021's 24 gives 12), the archived forecasts and the frozen values of the
// time fence. North maps South's history in the parent but holds P2 there too, so its items
// differ between the two projects: the parent is told and the child's North gets nothing.
TEST_P(ChildProjectSaveTest, ANewChildTakesTheParentsMappedHistoryArchiveAndTimeFence) {
  auto parent = ForecastParent();
  parent->Options().ProjCollabDirectory = projects_.string();
  bool changed = false;
  ASSERT_TRUE(ExportItemsToArchive(*parent, true, changed))
      << ::testing::PrintToString(MessageTexts(*parent));
  CItemHierarchy& items = parent->MainHierarchy();
  const int p1 = items.FindItemByPath({"North", "P1"});
  const int p2 = items.FindItemByPath({"North", "P2"});
  const int north = FindItemByGroupPath(*parent, {"North"});
  const int south = FindItemByGroupPath(*parent, {"South"});
  ASSERT_GE(north, 0);
  ASSERT_GE(south, 0);
  const auto source = [](int item, double share) {
    ProductMappingSource from;
    from.nItem = item;
    from.dAlloc = share;
    from.nBegin = kFirstForecast - 24;
    from.nEnd = kFirstForecast - 1;
    return from;
  };
  ProductMapping halfOfP2(p1);
  halfOfP2.sources.emplace(p2, source(p2, 0.5));
  ASSERT_TRUE(ApplyProductMapping(*parent, halfOfP2, false, false));
  ProductMapping ofSouth(north);
  ofSouth.sources.emplace(south, source(south, 1.0));
  ASSERT_TRUE(ApplyProductMapping(*parent, ofSouth, false, false));
  ASSERT_DOUBLE_EQ(parent->GetItem(p1)->mappedHistory.Read().at(kFirstForecast - 1), 12.0);
  parent->Options().UseTimeFence = 1;
  parent->Options().TimeFence = 2;
  parent->GetItem(p1)->timeFenceValues.Set({{kFirstForecast, 12.5}, {kFirstForecast + 1, 13.0}});

  ProjCollabSet set = SetOf("Kid", {{"North", "P1"}});
  ASSERT_EQ(SaveChildProjects(*parent, set, true), ChildSaveResult::Saved)
      << ::testing::PrintToString(MessageTexts(*parent)) << Asked();
  EXPECT_TRUE(HasMessage(*parent, "Error - unable to copy the mapped history to the child project."));
  EXPECT_TRUE(HasMessage(*parent, "The group items of the parent and the child project are incompatible."));

  auto kid = Reopen(set.path);
  const int kidP1 = kid->MainHierarchy().FindItemByPath({"North", "P1"});
  ASSERT_GE(kidP1, 0);
  EXPECT_LT(kid->MainHierarchy().FindItemByPath({"North", "P2"}), 0);
  const PeriodMap& mapped = kid->GetItem(kidP1)->mappedHistory.Read();
  ASSERT_TRUE(mapped.contains(kFirstForecast - 1)) << "stored by the child's save and read back";
  EXPECT_DOUBLE_EQ(mapped.at(kFirstForecast - 1), 12.0);
  EXPECT_DOUBLE_EQ(mapped.at(kFirstForecast - 24), 0.5) << "January 2020: half of 1";
  EXPECT_EQ(kid->GetItem(FindItemByGroupPath(*kid, {"North"}))->mappedHistory.Read(), mapped)
      << "North sums its one item, South's history did not come";
  EXPECT_EQ(kid->GetItem(kidP1)->timeFenceValues.Read(),
            (PeriodMap{{kFirstForecast, 12.5}, {kFirstForecast + 1, 13.0}}));
  EXPECT_GT(Number(*kid, "SELECT COUNT(*) FROM ZELT_Time_Fence"), 0) << "the frozen values are stored";
  EXPECT_EQ(
      Number(*kid, "SELECT COUNT(*) FROM ZELT_Export WHERE ExportComment LIKE 'Import archived forecasts%'"),
      1)
      << "the parent's one archived origin";
}

// A parent whose fence takes the next period too gives its child the same fence: the data
// read of the child starts it without that period, so the child freezes it after its
// forecast. P1 is flat at 30, so the third fenced month freezes at 30 beside the parent's
// 12.5 and 13. The child's views are its override view over the upper half of the parent's
// client area (1000 by 800 once the 4-pixel frame is off) and its first graph below.
TEST_P(ChildProjectSaveTest, ANewChildFreezesTheNextPeriodAndOpensOnItsTwoViews) {
  auto parent = ForecastParent();
  parent->Options().ProjCollabDirectory = projects_.string();
  parent->Options().UseTimeFence = 1;
  parent->Options().TimeFence = 2;
  parent->Options().TimeFenceNextPeriodFrozen = 1;
  const int p1 = parent->MainHierarchy().FindItemByPath({"North", "P1"});
  parent->GetItem(p1)->timeFenceValues.Set({{kFirstForecast, 12.5}, {kFirstForecast + 1, 13.0}});
  const std::shared_ptr<RecordingFrame> parentFrame = frame_;
  parentFrame->mdiClientSize = std::pair{1004, 804};

  ProjCollabSet set = SetOf("Kid", {{"North", "P1"}});
  ASSERT_EQ(SaveChildProjects(*parent, set, true), ChildSaveResult::Saved)
      << ::testing::PrintToString(MessageTexts(*parent)) << Asked();
  auto kid = Reopen(set.path);
  EXPECT_EQ(kid->Options().TimeFenceNextPeriodFrozen, 1);
  const int kidP1 = kid->MainHierarchy().FindItemByPath({"North", "P1"});
  ASSERT_GE(kidP1, 0);
  const PeriodMap& frozen = kid->GetItem(kidP1)->timeFenceValues.Read();
  ASSERT_EQ(frozen.size(), 3U) << ::testing::PrintToString(frozen);
  EXPECT_DOUBLE_EQ(frozen.at(kFirstForecast), 12.5);
  EXPECT_DOUBLE_EQ(frozen.at(kFirstForecast + 1), 13.0);
  EXPECT_NEAR(frozen.at(kFirstForecast + 2), 30.0, 1e-9);

  const auto placed = [](int left, int top, int right, int bottom) {
    WindowPlacement placement;
    placement.showCmd = 1;
    placement.left = left;
    placement.top = top;
    placement.right = right;
    placement.bottom = bottom;
    return placement;
  };
  // The child file keeps the places: the override view over the top half of the 1004 × 804
  // area less the margins, the graph below it.
  for (const auto& [kind, place] :
       {std::pair{1, placed(5, 406, 995, 795)}, std::pair{3, placed(5, 5, 995, 400)}}) {
    SCOPED_TRACE("view " + std::to_string(kind));
    EXPECT_TRUE(kid->Views().SavedViews().contains(kind)) << "listed open";
    const CViewSlot& slot = kid->ProjectSettings().views.at(kind);
    ASSERT_TRUE(slot.placementValid);
    ASSERT_TRUE(slot.placement.has_value());
    EXPECT_EQ(
        std::tie(slot.placement->left, slot.placement->top, slot.placement->right, slot.placement->bottom),
        std::tie(place.left, place.top, place.right, place.bottom));
  }
  // The placing itself, on the reopened child: every other view closes.
  kid->ProjectSettings().views.at(9).open = true;
  PlaceChildViews(*parent, *kid);
  EXPECT_EQ(kid->SaveState().ViewsToReopen(),
            (std::vector<OpenViewEntry>{{1, placed(5, 406, 995, 795)}, {3, placed(5, 5, 995, 400)}}));
  EXPECT_FALSE(kid->ProjectSettings().views.at(9).open);
  EXPECT_TRUE(kid->ProjectSettings().views.at(3).open);
  EXPECT_EQ(kid->ProjectSettings().views.at(3).placement, placed(5, 5, 995, 400));
  parentFrame->mdiClientSize.reset();
  PlaceChildViews(*parent, *kid);
  EXPECT_EQ(kid->SaveState().ViewsToReopen(),
            (std::vector<OpenViewEntry>{{1, std::nullopt}, {3, std::nullopt}}))
      << "no client area: the window system places them";
}

// In override-records mode the parent's rows of the child's items go with them: North/P2's 55
// after the origin comes, South/P3's 9 is no row of the child, and a row of the origin itself
// stays behind.
TEST_P(ChildProjectSaveTest, InOverrideRecordsModeTheParentsRowsOfTheChildsItemsGoWithThem) {
  auto parent = ForecastParent();
  parent->Options().ProjCollabDirectory = projects_.string();
  parent->Options().OverrideMode83 = 1;
  bool changed = false;
  ASSERT_TRUE(ExportItemsToArchive(*parent, true, changed))
      << ::testing::PrintToString(MessageTexts(*parent));
  const auto row = [](int period, double value) {
    data::OverrideEntry entry;
    entry.nPeriod = period;
    entry.nState = 2;
    entry.nRow = 1;
    entry.dValue = value;
    entry.dBase = 10;
    entry.strText1 = "=" + std::to_string(static_cast<int>(value));
    entry.strUser = "lead";
    entry.created = platform::OleDate(2025, 3, 4, 10, 0, 0);
    return entry;
  };
  data::OverrideEntryMap rows = {{{"North", "P2"}, {row(kFirstForecast, 55), row(kFirstForecast - 1, 44)}},
                                 {{"South", "P3"}, {row(kFirstForecast, 9)}}};
  ASSERT_TRUE(Db(*parent).Overrides83().WriteOverrides83ByKey(rows));

  ProjCollabSet set = SetOf("Kid", {{"North"}});
  ASSERT_EQ(SaveChildProjects(*parent, set, true), ChildSaveResult::Saved)
      << ::testing::PrintToString(MessageTexts(*parent)) << Asked();
  auto kid = Reopen(set.path);
  EXPECT_EQ(Number(*kid,
                   "SELECT COUNT(*) FROM ZELT_Overrides83 o, ZELT_Items i WHERE o.ItemId = i.ItemId AND "
                   "i.ItemId1 = 'P2' AND o.Override_Value = 55"),
            1);
  EXPECT_EQ(Number(*kid, "SELECT COUNT(*) FROM ZELT_Overrides83 WHERE Override_Value = 44"), 0)
      << "the origin's row is history";
  EXPECT_EQ(Number(*kid, "SELECT COUNT(*) FROM ZELT_Overrides83 WHERE Override_Value = 9"), 0);
  // The row is P2's override: its adjusted forecast shows the 55 in the first forecast month,
  // and the baseline stays as the forecast made it.
  const CItem* p2 = kid->GetItem(kid->MainHierarchy().FindItemByPath({"North", "P2"}));
  ASSERT_NE(p2, nullptr);
  EXPECT_DOUBLE_EQ(p2->GetSeriesValue(kSeriesAdjusted, kFirstForecast, false), 55.0);
  EXPECT_NE(p2->GetSeriesValue(kSeriesBaseline, kFirstForecast, false), 55.0);
}

// Each child item takes its parent item's trained model by path (unpacked, named after the
// item, its working space empty); an item whose parent item has none gets none. A parent
// shown in other units hands over no model: its items' models were fitted elsewhere.
TEST_P(ChildProjectSaveTest, ChildItemsTakeTheParentItemsMachineLearningModels) {
  auto parent = ForecastParent();
  const int p1 = parent->MainHierarchy().FindItemByPath({"North", "P1"});
  CItem& source = *parent->GetItem(p1);
  source.mlSet = std::make_unique<MACHLEARNSET>();
  source.mlSet->sModelDump = R"({"learner":{"trees":3}})";
  PackModelDump(*source.mlSet);
  source.mlSet->dSigma = 2.5;
  source.mlSet->dSigmaBeta = 0.25;
  source.mlSet->nRounds = 17;
  source.mlSet->nRoundsUsed = 12;
  source.mlSet->nDepthUsed = 2;
  source.mlSet->bOptimized = 1;
  source.mlSet->nLenAtFit = 24;
  source.mlSet->dMeanAtFit = 30.0;

  auto child = Project("Kid", FlatAndRisingSales());
  const int kidP1 = child->MainHierarchy().FindItemByPath({"North", "P1"});
  const int kidP2 = child->MainHierarchy().FindItemByPath({"North", "P2"});
  CItem& target = *child->GetItem(kidP1);
  target.mlSpace.mapFeatures[0] = MLFEATURE{};
  EXPECT_EQ(CopyMachineLearningToChild(*parent, *child), 1);
  ASSERT_NE(target.mlSet, nullptr);
  const MACHLEARNSET& took = *target.mlSet;
  EXPECT_EQ(took.sModelDump, R"({"learner":{"trees":3}})");
  EXPECT_EQ(took.sModelItem, "P1");
  EXPECT_EQ(took.bModelValid, 1);
  EXPECT_EQ(took.dSigma, 2.5);
  EXPECT_EQ(took.dSigmaBeta, 0.25);
  EXPECT_EQ(took.nRounds, 17);
  EXPECT_EQ(took.nRoundsUsed, 12);
  EXPECT_EQ(took.nDepthUsed, 2);
  EXPECT_EQ(took.bOptimized, 1);
  EXPECT_EQ(took.nLenAtFit, 24);
  EXPECT_EQ(took.dMeanAtFit, 30.0);
  EXPECT_EQ(target.mlSpace.pSet, target.mlSet.get());
  EXPECT_TRUE(target.mlSpace.mapFeatures.empty());
  EXPECT_EQ(child->GetItem(kidP2)->mlSet, nullptr);

  auto other = Project("Other", FlatAndRisingSales());
  bool changed = false;
  ASSERT_TRUE(ExportItemsToArchive(*parent, true, changed));
  ASSERT_EQ(AddDefaultUnitsType(*parent), 0);
  ASSERT_EQ(AddUnitsType(*parent, "Cases", false), 1);
  for (const KeyPath& path : std::vector<KeyPath>{{"North", "P1"}, {"North", "P2"}, {"South", "P3"}})
    parent->GetItem(parent->MainHierarchy().FindItemByPath(path))->SetUnitConstant(1, 0.5);
  ASSERT_TRUE(SetUnitsByName(*parent, "Cases")) << ::testing::PrintToString(MessageTexts(*parent));
  EXPECT_EQ(CopyMachineLearningToChild(*parent, *other), 0);
  EXPECT_EQ(other->GetItem(kidP1)->mlSet, nullptr);
}

// A forecasting child whose P1 takes its baseline from the parent's baseline row: the update
// gives the row the parent's new baseline (40 in January 2022 where the parent's planner set
// it, 30 after it) and P1's baseline follows the row.
TEST_P(ChildProjectUpdateTest, AForecastingChildRebuildsItsBaselinesFromTheNewParentRows) {
  const std::string zip = SavedChild("Kid");
  auto parent = ForecastParent();
  ProjCollabSet set = SetOf(zip, {{"North"}});
  set.UseCase = 2;
  parent->Collaboration().ChildSets() = {set};
  ASSERT_EQ(SaveChildProjects(*parent, parent->Collaboration().ChildSets()[0], false), ChildSaveResult::Saved)
      << ::testing::PrintToString(MessageTexts(*parent)) << Asked();
  {
    // The child's planner takes P1's baseline from the parent's baseline row.
    auto kid = Reopen(zip);
    kid->ProjectSettings().ProjCollabType = 2;
    const int p1 = kid->MainHierarchy().FindItemByPath({"North", "P1"});
    const ExtType* row =
        kid->ProjectSettings().Rows(kRowExternal).FindByNameNoCase("Parent Baseline Forecast");
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(SetBaselineSource(*kid, *row, {p1}, false)) << ::testing::PrintToString(MessageTexts(*kid));
    kid->SetModified(true);
    OnFileSave(*kid);
    ASSERT_FALSE(kid->IsModified());
  }
  RunAsBatch();
  const int p1 = parent->MainHierarchy().FindItemByPath({"North", "P1"});
  ASSERT_TRUE(parent->GetItem(p1)->SetSeriesValue(kSeriesBaseline, kFirstForecast, 40.0, false));

  ASSERT_EQ(SaveChildProjects(*parent, parent->Collaboration().ChildSets()[0], false), ChildSaveResult::Saved)
      << ::testing::PrintToString(MessageTexts(*parent)) << Asked();
  auto kid = Reopen(zip);
  const CItem* item = kid->GetItem(kid->MainHierarchy().FindItemByPath({"North", "P1"}));
  ASSERT_NE(item, nullptr);
  EXPECT_NEAR(RowValue(*kid, {"North", "P1"}, "Parent Baseline Forecast", kFirstForecast), 40.0, 1e-9);
  EXPECT_NEAR(item->GetSeriesValue(kSeriesBaseline, kFirstForecast, false), 40.0, 1e-9);
  EXPECT_NEAR(item->GetSeriesValue(kSeriesBaseline, kFirstForecast + 1, false), 30.0, 1e-9);
}

TEST_P(ChildProjectSaveTest, ACreatedChildHoldsTheSetsFamilyAndLivesAsAProjectOfItsOwn) {
  auto parent = ForecastParent();
  parent->Options().ProjCollabDirectory = projects_.string();
  parent->Collaboration().ChildSets().clear();
  ProjCollabSet set = SetOf("North: team/1", {{"North"}});

  ASSERT_EQ(SaveChildProjects(*parent, set, true), ChildSaveResult::Saved)
      << ::testing::PrintToString(MessageTexts(*parent)) << Asked();
  const std::string zip = (projects_ / "North_ team_1.VTZip").string();
  EXPECT_EQ(set.path, zip) << "a valid file name in the child-projects folder";
  EXPECT_GT(set.TimeStamp, 0);
  EXPECT_EQ(set.Created, set.TimeStamp);
  EXPECT_EQ(set.Items, 2);
  ASSERT_EQ(parent->Collaboration().ChildSets().size(), 1U) << "the parent remembers its new child";
  EXPECT_EQ(parent->Collaboration().ChildSets()[0].path, zip);
  EXPECT_TRUE(TempFilesIn(projects_).empty());
  const auto entries = platform::ListZipEntries(zip);
  ASSERT_TRUE(entries);
  EXPECT_EQ(*entries,
            (std::vector<std::string>{"North_ team_1.VTProj", "North_ team_1.db", "North_ team_1.Vsn"}));

  auto kid = Reopen(zip);
  CItemHierarchy& items = kid->MainHierarchy();
  EXPECT_LT(items.FindItemByPath({"South", "P3"}), 0) << "only the family of the set's keys";
  const int p1 = items.FindItemByPath({"North", "P1"});
  const int p2 = items.FindItemByPath({"North", "P2"});
  ASSERT_GE(p1, 0);
  ASSERT_GE(p2, 0);
  EXPECT_EQ(kid->ProjectSettings().ProjCollabType, 1);
  EXPECT_EQ(kid->ProjectSettings().HierLevelLimit, 1);
  ASSERT_EQ(kid->Collaboration().ChildSets().size(), 1U) << "the child knows its own set";
  EXPECT_NE(kid->Options().ProjectId, parent->Options().ProjectId);
  EXPECT_DOUBLE_EQ(kid->GetItem(p1)->GetSeriesValue(kSeriesHistory, kFirstForecast - 1, false), 30.0);
  // P2's history is 1, 2, ... 24: month 24 (December 2021) holds 24.
  EXPECT_DOUBLE_EQ(kid->GetItem(p2)->GetSeriesValue(kSeriesHistory, kFirstForecast - 1, false), 24.0);
  for (const char* row : {"Parent Final Forecast", "Parent Baseline Forecast"}) {
    SCOPED_TRACE(row);
    EXPECT_NEAR(RowValue(*kid, {"North", "P1"}, row, kFirstForecast), 30.0, 1e-9);
  }
  // The child forecasts and saves as a project of its own.
  kid->RunState().RequestBulkForecast();
  EXPECT_TRUE(RunForecast(*kid));
  EXPECT_NEAR(kid->GetItem(p1)->GetSeriesValue(kSeriesBaseline, kFirstForecast, false), 30.0, 1e-9);
  kid->SetModified(true);
  OnFileSave(*kid);
  EXPECT_FALSE(kid->IsModified()) << ::testing::PrintToString(MessageTexts(*kid));

  // Making the same child again leaves the existing file alone unless a new name is chosen.
  const auto written = std::filesystem::last_write_time(zip);
  ProjCollabSet again = SetOf("North: team/1", {{"North"}});
  EXPECT_EQ(SaveChildProjects(*parent, again, true), ChildSaveResult::NotSaved);
  EXPECT_EQ(std::filesystem::last_write_time(zip), written);
}

// A parent shown in cases (2 pieces a case) hands its child the history and forecasts in
// pieces, and shows cases again afterwards, also when the child could not be made.
TEST_P(ChildProjectSaveTest, ACreatedChildTakesTheDefaultUnitsAndTheParentKeepsItsOwn) {
  auto parent = ForecastParent();
  bool changed = false;
  ASSERT_TRUE(ExportItemsToArchive(*parent, true, changed));
  parent->Options().ProjCollabDirectory = projects_.string();
  ASSERT_EQ(AddDefaultUnitsType(*parent), 0);
  ASSERT_EQ(AddUnitsType(*parent, "Cases", false), 1);
  for (const KeyPath& path : std::vector<KeyPath>{{"North", "P1"}, {"North", "P2"}, {"South", "P3"}})
    parent->GetItem(parent->MainHierarchy().FindItemByPath(path))->SetUnitConstant(1, 0.5);
  ASSERT_TRUE(SetUnitsByName(*parent, "Cases")) << ::testing::PrintToString(MessageTexts(*parent));
  const int p1 = parent->MainHierarchy().FindItemByPath({"North", "P1"});
  ASSERT_DOUBLE_EQ(parent->GetItem(p1)->GetSeriesValue(kSeriesHistory, kFirstForecast - 1, true), 15.0)
      << "30 pieces are 15 cases";

  ProjCollabSet set = SetOf("Kid", {{"North"}});
  ASSERT_EQ(SaveChildProjects(*parent, set, true), ChildSaveResult::Saved)
      << ::testing::PrintToString(MessageTexts(*parent));
  EXPECT_EQ(parent->ProjectSettings().UnitsIndex, 1) << "the parent shows cases again";
  ProjCollabSet again = SetOf("Kid", {{"North"}});
  EXPECT_EQ(SaveChildProjects(*parent, again, true), ChildSaveResult::NotSaved) << "the file exists";
  EXPECT_EQ(parent->ProjectSettings().UnitsIndex, 1) << "also after a child that was not made";

  auto kid = Reopen(set.path);
  const int kidP1 = kid->MainHierarchy().FindItemByPath({"North", "P1"});
  ASSERT_GE(kidP1, 0);
  EXPECT_EQ(kid->ProjectSettings().UnitsIndex, 0);
  EXPECT_DOUBLE_EQ(kid->GetItem(kidP1)->GetSeriesValue(kSeriesHistory, kFirstForecast - 1, false), 30.0);
  EXPECT_NEAR(RowValue(*kid, {"North", "P1"}, "Parent Final Forecast", kFirstForecast), 30.0, 1e-9)
      << "in pieces, the child's units";
}

// The parent's own external row and attribute values go into a new child by item path and
// come back when the child is opened; what only the child has survives a merge.
TEST_P(ChildProjectSaveTest, SideDataGoesByPathIntoTheNewChild) {
  auto parent = ForecastParent();
  parent->Options().ProjCollabDirectory = projects_.string();
  std::vector<ExtType>& rows = parent->ProjectSettings().Rows(kRowExternal).rows;
  ExtType promo = MakeRowType(kRowExternal);
  promo.SetName("Promo");
  promo.index = static_cast<int>(rows.size());
  rows.push_back(promo);
  const int p2 = parent->MainHierarchy().FindItemByPath({"North", "P2"});
  parent->GetItem(p2)->externalRows.Write()[promo.index] = {{kFirstForecast, 4.5}, {kFirstForecast + 1, 6.0}};
  const int p1 = parent->MainHierarchy().FindItemByPath({"North", "P1"});
  parent->GetItem(p1)->externalRows.Write()[promo.index] = {{kFirstForecast + 1, 1.5}};

  const ItemSideDataMap collected = CollectItemSideData(*parent, false, {{"North", "P2"}, {"West", "P9"}});
  ASSERT_EQ(collected.size(), 1U) << "a path naming no item is passed over";
  EXPECT_EQ(collected.at({"North", "P2"}).externalRows.at("Promo"),
            (PeriodMap{{kFirstForecast, 4.5}, {kFirstForecast + 1, 6.0}}));

  ProjCollabSet set = SetOf("Kid", {{"North"}});
  ASSERT_EQ(SaveChildProjects(*parent, set, true), ChildSaveResult::Saved)
      << ::testing::PrintToString(MessageTexts(*parent));
  auto kid = Reopen(set.path);
  EXPECT_NEAR(RowValue(*kid, {"North", "P2"}, "Promo", kFirstForecast + 1), 6.0, 1e-12);
  // North sums its items: 6.0 + 1.5, and 4.5 where only P2 has a value.
  EXPECT_NEAR(RowValue(*kid, {"North"}, "Promo", kFirstForecast + 1), 7.5, 1e-12);
  EXPECT_NEAR(RowValue(*kid, {"North"}, "Promo", kFirstForecast), 4.5, 1e-12);
  const ExtType* kept = kid->ProjectSettings().Rows(kRowExternal).FindByNameNoCase("Promo");
  ASSERT_NE(kept, nullptr);
  EXPECT_TRUE(kept->Reserved) << "the parent's row is the parent's in the child";
  EXPECT_TRUE(CollectItemSideData(*kid, false, {{"North", "P2"}}).at({"North", "P2"}).externalRows.empty())
      << "what came from the parent is not the child's own";
}

// The parent's unit factors (a case of 2 pieces) and its ancillary values go into a new
// child by item path, each under its own type: P2's SIZE is 7, not the 0.25 of its WEIGHT
// definition.
TEST_P(ChildProjectSaveTest, UnitFactorsAndAncillaryValuesGoByNameIntoTheNewChild) {
  auto parent = ForecastParent();
  parent->Options().ProjCollabDirectory = projects_.string();
  ASSERT_EQ(AddDefaultUnitsType(*parent), 0);
  ASSERT_EQ(AddUnitsType(*parent, "Cases", false), 1);
  const KeyPath p2Path{"North", "P2"};
  CItem* p2 = parent->GetItem(parent->MainHierarchy().FindItemByPath(p2Path));
  p2->SetUnitConstant(1, 0.5);
  parent->Definition().ReplaceAncillaryTypes({"SIZE"});
  parent->Definition().ReplaceAncillaryValues({{p2->levelKeys, {7.0}}});
  parent->Definition().ReplaceDefinitionNames({"WEIGHT"});
  p2->definitionValues = {0.25};

  const ItemSideData collected = CollectItemSideData(*parent, false, {p2Path}).at(p2Path);
  EXPECT_EQ(collected.ancillary, (std::map<std::string, double>{{"SIZE", 7.0}}));
  ASSERT_TRUE(collected.convertedRows.contains("Cases"));
  EXPECT_EQ(collected.convertedRows.at("Cases").dFactor, 0.5);

  ProjCollabSet set = SetOf("Kid", {{"North"}});
  ASSERT_EQ(SaveChildProjects(*parent, set, true), ChildSaveResult::Saved)
      << ::testing::PrintToString(MessageTexts(*parent));
  auto kid = Reopen(set.path);
  const CItem* kidP2 = kid->GetItem(kid->MainHierarchy().FindItemByPath(p2Path));
  ASSERT_NE(kidP2, nullptr);
  ASSERT_TRUE(kidP2->conversionRows.Read().contains(1));
  EXPECT_EQ(kidP2->conversionRows.Read().at(1).dFactor, 0.5);
  ASSERT_TRUE(kid->Definition().ItemAncillaryValues().contains(p2Path));
  EXPECT_EQ(kid->Definition().ItemAncillaryValues().at(p2Path), (std::vector<double>{7.0}));
}

TEST(ChildSideDataMergeTest, TheChildAddsOnlyWhatTheParentLacks) {
  ItemSideData parentRecord;
  parentRecord.externalRows["Promo"] = {{1, 1.0}};
  parentRecord.attributes["Colour"].strValue = "red";
  ItemSideData childRecord;
  childRecord.externalRows["Promo"] = {{1, 9.0}};
  childRecord.externalRows["Local"] = {{2, 2.0}};
  childRecord.attributes["Colour"].strValue = "blue";
  childRecord.ancillary["Weight"] = 3.5;
  parentRecord.convertedRows["Cases"].dFactor = 0.5;
  childRecord.convertedRows["Cases"].dFactor = 0.25;
  ItemSideDataMap parent = {{{"A", "1"}, parentRecord}};
  const ItemSideDataMap child = {{{"A", "1"}, childRecord}, {{"B", "2"}, childRecord}};

  EXPECT_EQ(MergeChildSideData(child, parent), 3) << "Cases replaced, Local and Weight added";
  EXPECT_EQ(parent.size(), 1U) << "a path only the child has is not the parent's";
  const ItemSideData& merged = parent.at({"A", "1"});
  EXPECT_EQ(merged.externalRows.at("Promo"), (PeriodMap{{1, 1.0}})) << "the parent's own value stays";
  EXPECT_EQ(merged.externalRows.at("Local"), (PeriodMap{{2, 2.0}}));
  EXPECT_EQ(merged.attributes.at("Colour").strValue, "red");
  EXPECT_EQ(merged.ancillary.at("Weight"), 3.5);
  EXPECT_EQ(merged.convertedRows.at("Cases").dFactor, 0.25) << "the child's own factor";
}

TEST_P(ChildProjectSaveTest, CopiesTheSharedModifiersByPath) {
  struct Case {
    const char* name;
    int collabType;
    bool creating;
    int start;
  };
  for (const Case& c : {Case{"a child without forecasting takes START", 1, false, 24200},
                        Case{"a new forecasting child starts from its data", 2, true, -1}}) {
    SCOPED_TRACE(c.name);
    auto parent = Project("Plan", FlatAndRisingSales());
    auto child = Project("Kid", NewSales());
    child->ProjectSettings().ProjCollabType = c.collabType;
    optionsex& own = parent->GetItem(parent->MainHierarchy().FindItemByPath({"North", "P1"}))->line.options;
    own.bLower = 1;
    own.dLower = 5.0;
    own.bUpper = 1;
    own.dUpper = 95.0;
    own.bSetFhToZero = 1;
    own.nStart = 24200;
    own.nLaunch = 24201;
    CItem* south = child->GetItem(child->MainHierarchy().FindItemByPath({"South", "P3"}));
    south->line.options.bDiscont = 1;

    EXPECT_GE(CopyModifiersToChild(*parent, *child, c.creating), 2);
    const optionsex& took =
        child->GetItem(child->MainHierarchy().FindItemByPath({"North", "P1"}))->line.options;
    EXPECT_EQ(took.dLower, 5.0);
    EXPECT_EQ(took.dUpper, 95.0);
    EXPECT_EQ(took.bSetFhToZero, 1);
    EXPECT_EQ(took.nStart, c.start);
    EXPECT_EQ(took.nLaunch, c.start < 0 ? -1 : 24201);
    EXPECT_EQ(south->line.options.bDiscont, 0) << "the parent has no South/P3: no discontinuation";
  }
}

TEST_P(ChildProjectSaveTest, ForecastSnapshotsGoByIndexAndByPath) {
  auto parent = Project("Plan", FlatAndRisingSales());
  // The child has one more item in front of P1: its indexes differ from the parent's.
  std::string more = FlatAndRisingSales() + "North,P0,flat,2020,1,12,12";
  for (int m = 1; m <= 24; ++m) more += ",4";
  auto child = Project("Kid", more + "\n");
  const int p1 = parent->MainHierarchy().FindItemByPath({"North", "P1"});
  const int p2 = parent->MainHierarchy().FindItemByPath({"North", "P2"});
  parent->GetItem(p1)->timeFenceValues.Set({{kFirstForecast, 12.5}, {kFirstForecast + 1, 13.0}});
  parent->GetItem(p2)->timeFenceValues.Set({{kFirstForecast, 7.0}});

  const SnapshotsByPath byPath = CollectForecastSnapshotsByPath(*parent);
  EXPECT_EQ(byPath.at({"North", "P1"}),
            (ForecastSnapshot{{kFirstForecast, 12.5}, {kFirstForecast + 1, 13.0}}));
  EXPECT_EQ(ApplyForecastSnapshotsByPath(*child, byPath), 2);
  const int childP1 = child->MainHierarchy().FindItemByPath({"North", "P1"});
  ASSERT_NE(childP1, p1) << "the orders differ";
  EXPECT_EQ(child->GetItem(childP1)->timeFenceValues.Read(), byPath.at({"North", "P1"}));

  const SnapshotsByIndex byIndex = CollectForecastSnapshotsByIndex(*parent);
  EXPECT_EQ(byIndex.size(), 2U) << "the end items only";
  SnapshotsByIndex outside = byIndex;
  outside[10000] = {{kFirstForecast, 1.0}};
  EXPECT_EQ(ApplyForecastSnapshotsByIndex(*child, outside), 2) << "an index beyond the items is passed over";
  const int childP0 = child->MainHierarchy().FindItemByPath({"North", "P0"});
  ASSERT_EQ(childP0, p1) << "the child's P0 stands where the parent's P1 does";
  EXPECT_EQ(child->GetItem(childP0)->timeFenceValues.Read(), byIndex.at(p1))
      << "by index, whatever the item there";
}

INSTANTIATE_TEST_SUITE_P(Engines, ChildProjectSaveTest, ::testing::Values(Engine::Sqlite, Engine::PostgreSql),
                         BothEnginesProjectTest::EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, ChildProjectUpdateTest,
                         ::testing::Values(Engine::Sqlite, Engine::PostgreSql),
                         BothEnginesProjectTest::EngineName);

} // namespace
} // namespace vantrel::testing
