// The Super Project command on the real document and its SQLite project database, with real
// child project files and their CSV sources: the options set before the dialog, the steps
// after OK, a child that fails after the project was rebuilt, and the batch refusal.
#include "app/commands/collaboration/super_project_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/commands/vnt_app.h"
#include "app/core/items/item.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/supersessions/zelt_supersessions.h"
#include "app/document/database/archive_export.h"
#include "app/document/forecast/baseline_sources.h"
#include "app/document/imports/other_projects/other_project_reads.h"
#include "app/document/imports/super_project/super_project_steps.h"
#include "app/document/project_file/file_reference.h"
#include "app/document/project_file/project_definition_writer.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {
namespace {

// The window of the tests: lists the files, ticks every row, runs the hook, then OK.
class TickingWindow final : public ProjectManagementWindow {
 public:
  bool CanShow() const override { return true; }
  bool ShowModal(CProjMgmtDlg& dialog) override {
    dialog.OnInitDialog();
    dialog.OnAddProject(files);
    for (const ProjMgmtRow& row : std::vector<ProjMgmtRow>(dialog.Rows()))
      dialog.OnItemChanged(row.entryId, true);
    if (afterTicking) afterTicking();
    dialog.OnOK();
    return ok;
  }
  std::vector<std::string> files;
  std::function<void()> afterTicking;
  bool ok = true;
};

class SuperProjectCommand : public SqliteProjectTest {
 protected:
  // A child with the history of one region in its own CSV.
  std::string WriteChild(const std::string& name, const std::string& region, std::vector<ExtType> rows = {}) {
    std::string text = std::string(kTwoLevelHeader);
    for (int m = 1; m <= 24; ++m) text += ",M" + std::to_string(m);
    text += "\n" + region + ",P1,item,2020,1,12,12";
    for (int m = 1; m <= 24; ++m) text += ",5";
    text += "\n";
    auto child = MakeDocument();
    child->ProjectSettings().dataSources.AddFile(1, false, WriteCsv(name + ".csv", text));
    child->ProjectSettings().Rows(kRowCalculated).rows = std::move(rows);
    const std::string path = (projects_ / (name + ".VTProj")).string();
    EXPECT_TRUE(WriteProjectDefinition(*child, path, false));
    return path;
  }
  std::unique_ptr<CScriptDoc> MakeSuper() {
    auto doc = MakeSqliteDocument();
    doc->Location().SetProjectFilePath((projects_ / "Plan.VTProj").string());
    doc->Location().SetPathName(doc->Location().ProjectFilePath());
    return doc;
  }
  // A child "South" in a folder of its own with its project database there: P1 read from its
  // CSV and forecast, then side data stored in its database as the child's planner left them
  // (mapped history, external data "Promotion" that P1 takes as its baseline, one override
  // set at the origin), a layout "Weekly" and the time fence switched on.
  struct ChildWithDatabase {
    std::string path;
    std::string databaseFile;
    std::vector<std::string> p1Keys; // P1's level keys as its database stores them
  };
  ChildWithDatabase WriteChildWithDatabase() {
    ChildWithDatabase made;
    const std::filesystem::path folder = projects_ / "south";
    std::filesystem::create_directories(folder);
    made.databaseFile = (folder / "South.db").string();
    const std::string superConnect = connect_;
    connect_ = data::BuildSqliteConnectString(made.databaseFile, "", 2);
    auto child = MakeSqliteDocument();
    connect_ = superConnect;
    child->Location().NameProject("South");
    child->Options().OverrideRows = 1;
    child->Options().UseTimeFence = 1;
    child->ProjectSettings().dataSources.AddFile(1, false, WriteCsv("South.csv", SouthSales()));
    child->SetProjectState(kStateScriptDefined);
    OnDataRead(*child);
    EXPECT_TRUE(child->IsDataRead()) << ::testing::PrintToString(MessageTexts(*child));
    child->Pipeline().UseForecastSteps(MakeHierarchyForecastSteps(child->MainHierarchy(), ItemForecaster{}));
    child->RunState().RequestBulkForecast();
    RunForecast(*child);
    const int p1 = ItemNamed(*child, "P1");
    EXPECT_GE(p1, 0);
    ExtType promotion;
    promotion.kind = kRowExternal;
    promotion.name = "Promotion";
    promotion.Display = 1;
    child->ProjectSettings().Rows(kRowExternal).rows = {promotion};
    child->GetItem(p1)->externalRows.Set({{0, {{kOrigin + 1, 5.0}}}});
    child->Database().Exports().SetPending(PendingExport::ExternalTypes);
    child->Database().Exports().SetPending(PendingExport::ExternalData);
    bool changed = false;
    EXPECT_TRUE(ExportItemsToArchive(*child, true, changed))
        << ::testing::PrintToString(MessageTexts(*child));
    const int p1Id =
        static_cast<int>(Number(*child, "SELECT MAX(ItemId) FROM ZELT_Items WHERE ItemId1 = 'P1'"));
    EXPECT_TRUE(Db(*child).ItemRows().ReadItemKeyValues(p1Id, made.p1Keys));
    EXPECT_TRUE(
        Db(*child).Supersessions().ExportPathMappedHistory({{made.p1Keys, {{{kOrigin, 9.0}}, "moved"}}}));
    KeyPath p1Path;
    child->MainHierarchy().GetPathNames(p1, p1Path);
    EXPECT_EQ(ApplyBaselineAssignments(*child, {{p1Path, "Promotion"}}), 1);
    // One override set at the origin: 40 for P1 in the first forecast period.
    const std::string exportId = std::to_string(static_cast<int>(Number(
        *child, "SELECT MAX(ExportId) FROM ZELT_Export WHERE Abs_Period_Orig = " + std::to_string(kOrigin))));
    EXPECT_NE(exportId, "0");
    Run(*child, "INSERT INTO ZELT_Roadmap (ExportId, Step_Id, Step_Type) VALUES (" + exportId + ", 700, 1)");
    Run(*child,
        "INSERT INTO ZELT_Overrides (ItemId, Step_Id, Override_Status, Abs_Period, Override_Row, "
        "Override_Value, Override_Formula, Override_Created) VALUES (" +
            std::to_string(p1Id) + ", 700, 1, " + std::to_string(kOrigin + 1) +
            ", 1, 40, '=40', '2024-07-01 10:00:00')");
    CBookmark weekly;
    weekly.name = "Weekly";
    child->Views().Bookmarks()["Weekly"] = weekly;
    made.path = (folder / "South.VTProj").string();
    EXPECT_TRUE(WriteProjectDefinition(*child, made.path, false));
    return made;
  }
  static std::string SouthSales() {
    std::string text = std::string(kTwoLevelHeader);
    for (int m = 1; m <= 24; ++m) text += ",M" + std::to_string(m);
    text += "\nSouth,P1,flat,2020,1,12,12";
    for (int m = 1; m <= 24; ++m) text += ",10";
    return text + "\n";
  }
  static void Run(CScriptDoc& doc, const std::string& sql) {
    EXPECT_TRUE(data::ExecuteSql(Connection(doc), sql, false)) << sql;
  }
  // The last month of history, December 2021, as an absolute period.
  static constexpr int kOrigin = 2021 * 12 + 12;

  static int ItemNamed(CScriptDoc& doc, const std::string& name) {
    for (int i = 0; i < doc.GetMainItemCount(); ++i) {
      if (const CItem* item = doc.GetItem(i); item != nullptr && item->line.szName == name) return i;
    }
    return -1;
  }
  static bool HasItem(CScriptDoc& doc, const std::string& name) {
    for (int i = 0; i < doc.GetMainItemCount(); ++i) {
      if (const CItem* item = doc.GetItem(i); item != nullptr && item->line.szName == name) return true;
    }
    return false;
  }
  static std::vector<std::string> Regions(CScriptDoc& doc) {
    std::vector<std::string> paths;
    for (const DataSourceDef& s :
         doc.ProjectSettings().dataSources.GetSlotSources(DataSourceSlot::History, false))
      paths.push_back(std::filesystem::path(s.Path).stem().string());
    return paths;
  }
};

TEST_F(SuperProjectCommand, DefaultsBeforeTheDialogTable) {
  auto doc = MakeSuper();
  struct Case {
    const char* what;
    bool sources;
    int state;
    int set, script, arch, read, forecast;
  };
  const Case cases[] = {
      {"empty project", false, 0, 1, 1, 1, 0, 0},
      {"sources, nothing read", true, 1, 0, 1, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    doc->ProjectSettings().dataSources = DataSourceList();
    if (c.sources) doc->ProjectSettings().dataSources.AddFile(1, false, (input_ / "x.csv").string());
    doc->SetProjectState(c.state);
    ImportSwitches options;
    options.bImportSet = 7; // stale values are reset while no data are read
    SetSuperProjectDefaults(*doc, options);
    EXPECT_EQ(options.bImportSet, c.set);
    EXPECT_EQ(options.bImportScript, c.script);
    EXPECT_EQ(options.bImportArchForecasts, c.arch);
    EXPECT_EQ(options.bReadData, c.read);
    EXPECT_EQ(options.bForecast, c.forecast);
  }
  // Data read, no forecast: the options are kept apart from what the state implies.
  auto read = ReadSqliteProject(FlatAndRisingSales());
  ImportSwitches options;
  options.bEraseMods = 0;
  SetSuperProjectDefaults(*read, options);
  EXPECT_EQ(options.bEraseMods, 0);
  EXPECT_EQ(options.bImportSet, 0);
  EXPECT_EQ(options.bImportArchForecasts, 0);
  EXPECT_EQ(options.bReadData, 0);
  EXPECT_EQ(options.bForecast, 1);
}

TEST_F(SuperProjectCommand, BuildsTheScriptFromTheChildrenInListOrderAndReadsIt) {
  const std::string south = WriteChild("South", "South");
  const std::string north = WriteChild("North", "North");
  auto doc = MakeSuper();
  TickingWindow window;
  window.files = {south, north};
  ASSERT_TRUE(OnProjectMgmt(*doc, window));
  EXPECT_EQ(Regions(*doc), (std::vector<std::string>{"South", "North"}));
  EXPECT_EQ(doc->ScriptLines().Count(), 2);
  EXPECT_TRUE(doc->IsDataRead());
  EXPECT_TRUE(HasItem(*doc, "SOUTH"));
  EXPECT_TRUE(HasItem(*doc, "NORTH"));
  EXPECT_TRUE(doc->Collaboration().IsSuperProject());
  EXPECT_TRUE(std::filesystem::exists(doc->Location().ProjectFilePath())) << "the rebuilt project is saved";
  ASSERT_EQ(doc->Collaboration().ListedProjects().size(), 2u);
  EXPECT_EQ(doc->Collaboration().ListedProjects()[0].first, south);
  EXPECT_EQ(doc->ProjectSettings().ListedProjs, (std::vector<std::string>{south, north}));
}

// A child written after the super project took its data stays newer after a save.
TEST_F(SuperProjectCommand, TheListedStampsAreKeptWhenSaved) {
  const std::string south = WriteChild("South", "South");
  const std::int64_t written = project_file::FileWriteTimeUtc(south).value();
  auto doc = MakeSuper();
  doc->ProjectSettings().ListedProjs = {south};
  doc->Collaboration().ListProjects({{south, written - 60}});
  pugi::xml_document xml;
  project_file::BuildProjectDefinition(*doc, doc->Location().ProjectFilePath(), xml);
  const pugi::xml_node entry =
      xml.child("Project").child("ProjMgmt").child("ListedProjs").child("ListedProj");
  EXPECT_EQ(entry.attribute("TimeStamp").as_llong(), written - 60);
  EXPECT_FALSE(IsChildFileUpToDate(ListedEntry(south, entry.attribute("TimeStamp").as_llong())));
}

TEST_F(SuperProjectCommand, CancelChangesNothing) {
  const std::string south = WriteChild("South", "South");
  auto doc = MakeSuper();
  TickingWindow window;
  window.files = {south};
  window.ok = false;
  ASSERT_TRUE(OnProjectMgmt(*doc, window));
  EXPECT_EQ(doc->GetProjectState(), kStateEmpty);
  EXPECT_FALSE(doc->Collaboration().IsSuperProject());
  EXPECT_FALSE(std::filesystem::exists(doc->Location().ProjectFilePath()));
}

TEST_F(SuperProjectCommand, AChildThatFailsLateLeavesTheProjectAsSaved) {
  const std::string south = WriteChild("South", "South");
  const std::string north = WriteChild("North", "North");
  auto doc = MakeSuper();
  TickingWindow window;
  window.files = {south, north};
  // The second child's file is damaged after it was included: the steps that open it again
  // (after the project was rebuilt and saved) cannot.
  window.afterTicking = [&north] { std::ofstream(north, std::ios::trunc) << "damaged"; };
  EXPECT_FALSE(OnProjectMgmt(*doc, window));
  ASSERT_FALSE(prompt_->Messages().empty());
  EXPECT_NE(prompt_->Messages().back().text.find(north), std::string::npos);
  // Not emptied: the data read and saved before the failure stay.
  EXPECT_TRUE(doc->IsDataRead());
  EXPECT_EQ(doc->GetMainItemCount() > 0, true);
  EXPECT_TRUE(std::filesystem::exists(doc->Location().ProjectFilePath()));
}

TEST_F(SuperProjectCommand, CalculatedRowsMergeOrWarn) {
  auto doc = MakeSuper();
  RowList& own = doc->ProjectSettings().Rows(kRowCalculated);
  ExtType margin;
  margin.SetKind(kRowCalculated);
  margin.SetName("Margin");
  margin.Entry(10).text = "{A}*2";
  own.rows = {margin};
  ExtType same = margin;
  same.SetName("MARGIN");
  same.Entry(10).text = "{a}*2";
  same.Entry(11).text = "{B}";
  ExtType differs = margin;
  differs.Entry(10).text = "{A}*3";
  ExtType added = margin;
  added.SetName("Cover");
  EXPECT_TRUE(MergeChildCalculatedRows(*doc, {same}));
  ASSERT_EQ(own.rows.size(), 1u);
  EXPECT_EQ(own.rows[0].formulas.at(11).text, "{B}");
  EXPECT_TRUE(doc->Messages().Empty());
  EXPECT_FALSE(MergeChildCalculatedRows(*doc, {differs}));
  EXPECT_EQ(own.rows[0].formulas.at(10).text, "{a}*2");
  ASSERT_FALSE(doc->Messages().Empty());
  EXPECT_EQ(doc->Messages().Entries().back().text,
            "Warning - ignoring duplicate definition of calculated row Margin");
  EXPECT_TRUE(MergeChildCalculatedRows(*doc, {added}));
  EXPECT_EQ(own.rows.size(), 2u);
}

TEST_F(SuperProjectCommand, TheFirstHelperDefinitionWins) {
  ChildProjectRecord first;
  first.HelperDefinitions[{"PROMO"}].strSource = "first";
  first.EventCodes = {{1.0, "one"}, {2.5, "two and a half"}};
  ChildProjectRecord second;
  second.HelperDefinitions[{"PROMO"}].strSource = "second";
  second.HelperDefinitions[{"PRICE"}].strSource = "second";
  second.EventCodes = {{1.0, "uno"}};
  std::map<double, std::string> codes{{3.0, "kept"}};
  const auto helpers = MergeChildHelpers({first, second}, true, codes);
  ASSERT_EQ(helpers.size(), 2u);
  EXPECT_EQ(helpers.at({"PROMO"}).strSource, "first");
  EXPECT_EQ(helpers.at({"PRICE"}).strSource, "second");
  EXPECT_EQ(codes, (std::map<double, std::string>{{1.0, "uno"}, {3.0, "kept"}}));
}

TEST_F(SuperProjectCommand, ChildDatabasesOnlyInTheChildsFolder) {
  std::filesystem::create_directories(projects_ / "kid");
  const std::string inside = (projects_ / "kid" / "Kid.db").string();
  const std::string outside = (input_ / "Other.db").string();
  std::ofstream(inside) << "";
  std::ofstream(outside) << "";
  ChildProjectRecord child;
  child.Path = (projects_ / "kid" / "Kid.VTProj").string();
  child.Settings.ZELTODBCConnect = data::BuildSqliteConnectString(inside, "", 0);
  EXPECT_NE(ChildDatabaseConnect(child, 0), "");
  child.Settings.ZELTODBCConnect = data::BuildSqliteConnectString(outside, "", 0);
  EXPECT_EQ(ChildDatabaseConnect(child, 0), "");
  child.Settings.ZELTODBCConnect = "Driver={Microsoft Access Driver (*.mdb)};DBQ=" + inside;
  EXPECT_EQ(ChildDatabaseConnect(child, 0), "");
}

// The child's own database brings its side data into the super project: what each step
// reads there, checked against the values stored in the child.
TEST_F(SuperProjectCommand, AChildsDatabaseBringsItsSideDataAndOverrideSet) {
  const ChildWithDatabase child = WriteChildWithDatabase();
  auto doc = MakeSuper();
  doc->Pipeline().UseForecastSteps(MakeHierarchyForecastSteps(doc->MainHierarchy(), ItemForecaster{}));
  TickingWindow window;
  window.files = {child.path};
  // The window clears the mapped-history switch when it opens; switched on again, its step runs.
  window.afterTicking = [&doc] { doc->ProjectSettings().importSwitches.bImportMappedHist = 1; };
  ASSERT_TRUE(OnProjectMgmt(*doc, window)) << ::testing::PrintToString(MessageTexts(*doc));
  ASSERT_GE(doc->GetProjectState(), kStateForecastMade) << ::testing::PrintToString(MessageTexts(*doc));
  const int p1 = ItemNamed(*doc, "P1");
  ASSERT_GE(p1, 0);
  const CItem& item = *doc->GetItem(p1);
  // Mapped history: the child's 9 in December 2021.
  EXPECT_EQ(item.GetMappedHistory(true), (PeriodMap{{kOrigin, 9.0}}));
  // External data: the row and P1's 5 in January 2022, which P1 takes as its baseline.
  const RowList& external = doc->ProjectSettings().Rows(kRowExternal);
  ASSERT_EQ(external.rows.size(), 1u);
  EXPECT_EQ(external.rows[0].name, "Promotion");
  ASSERT_EQ(item.externalRows.Read().count(0), 1u);
  EXPECT_EQ(item.externalRows.Read().at(0), (PeriodMap{{kOrigin + 1, 5.0}}));
  EXPECT_EQ(item.nBaselineRowKind, kRowExternal);
  // The child's override set at the origin: its 40 for P1 is now the project's.
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_IPOverrides WHERE Override_Value = 40 AND Abs_Period = " +
                             std::to_string(kOrigin + 1)),
            1);
  // The time fence starts one period before the origin; the child's layout came along.
  EXPECT_EQ(item.nTimeFenceStart, kOrigin - 1);
  EXPECT_EQ(doc->Views().Bookmarks().count("Weekly"), 1u);
  EXPECT_TRUE(dialogs_->archiveSetsShown.empty()) << "one set per child: loaded without the window";
  // The report view is shown, then the windows are tiled and arranged.
  EXPECT_TRUE(doc->IsViewOpen(1));
  const std::deque<CommandMessage>& posted = dispatcher_->Pending();
  ASSERT_GE(posted.size(), 2u);
  EXPECT_EQ(posted[posted.size() - 2].id, ID_WINDOW_TILE_HORZ);
  EXPECT_EQ(posted.back().id, 2916);
}

// Run again, the super project first drops the in-process overrides of the child's items, so
// that what the planner typed there gives way to the child's set; without the erase switch
// it stays beside it.
TEST_F(SuperProjectCommand, ARunAgainErasesTheChildsItemsOverridesOnlyWhenAsked) {
  const ChildWithDatabase child = WriteChildWithDatabase();
  for (const bool erase : {true, false}) {
    SCOPED_TRACE(erase ? "erase" : "keep");
    std::filesystem::remove(projects_ / "Plan.db");
    auto doc = MakeSuper();
    doc->Pipeline().UseForecastSteps(MakeHierarchyForecastSteps(doc->MainHierarchy(), ItemForecaster{}));
    TickingWindow window;
    window.files = {child.path};
    ASSERT_TRUE(OnProjectMgmt(*doc, window)) << ::testing::PrintToString(MessageTexts(*doc));
    const std::string p1 = std::to_string(
        static_cast<int>(Number(*doc, "SELECT MAX(ItemId) FROM ZELT_Items WHERE ItemId1 = 'P1'")));
    const std::string project =
        std::to_string(static_cast<int>(Number(*doc, "SELECT MAX(ProjectId) FROM ZELT_Projects")));
    Run(*doc,
        "INSERT INTO ZELT_IPOverrides (ItemId, ProjectId, Abs_Period, Override_Row, Override_Value, "
        "Override_Formula, Override_Created) VALUES (" +
            p1 + ", " + project + ", " + std::to_string(kOrigin + 2) +
            ", 1, 77, '=77', '2024-07-01 10:00:00')");
    window.afterTicking = [&doc, erase] {
      doc->ProjectSettings().importSwitches.bImportUnnamed = erase ? 1 : 0;
    };
    ASSERT_TRUE(OnProjectMgmt(*doc, window)) << ::testing::PrintToString(MessageTexts(*doc));
    EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_IPOverrides WHERE Override_Value = 77"), erase ? 0 : 1);
    EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_IPOverrides WHERE Override_Value = 40"), 1);
  }
}

// A child whose sets at the origin mix two units cannot be loaded set by set: its archive is
// shown to choose from, and nothing is loaded without the planner.
TEST_F(SuperProjectCommand, SetsInTwoUnitsAreChosenInTheArchiveWindow) {
  const ChildWithDatabase child = WriteChildWithDatabase();
  {
    const std::string connect = data::BuildSqliteConnectString(child.databaseFile, "", 2);
    const auto database = OpenOtherProjectDatabase(connect, nullptr);
    ASSERT_NE(database, nullptr);
    platform::OdbcConnection& c = database->Connection();
    ASSERT_TRUE(
        data::ExecuteSql(c, "INSERT INTO ZELT_Units (UnitsId, Description) VALUES (77, 'Cases')", false));
    ASSERT_TRUE(data::ExecuteSql(
        c,
        "INSERT INTO ZELT_Export (ExportId, ProjectId, HierarchyId, UnitsId, Abs_Period_Orig, ExportComment) "
        "SELECT MAX(ExportId) + 1, MAX(ProjectId), MAX(HierarchyId), 77, " +
            std::to_string(kOrigin) + ", 'Cases' FROM ZELT_Export",
        false));
    ASSERT_TRUE(data::ExecuteSql(c,
                                 "INSERT INTO ZELT_Roadmap (ExportId, Step_Id, Step_Type) SELECT "
                                 "MAX(ExportId), 701, 1 FROM ZELT_Export",
                                 false));
  }
  auto doc = MakeSuper();
  doc->Pipeline().UseForecastSteps(MakeHierarchyForecastSteps(doc->MainHierarchy(), ItemForecaster{}));
  TickingWindow window;
  window.files = {child.path};
  ASSERT_TRUE(OnProjectMgmt(*doc, window)) << ::testing::PrintToString(MessageTexts(*doc));
  ASSERT_EQ(dialogs_->archiveSetsShown.size(), 1u);
  EXPECT_EQ(dialogs_->archiveSetsShown[0], "South.db");
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_IPOverrides"), 0);
}

TEST_F(SuperProjectCommand, StepsAreLoadedOneByOneOnlyInOneUnitsAndHierarchy) {
  const auto step = [](int origin, int hierarchy, int units) {
    data::RoadmapStep made;
    made.originPeriod = origin;
    made.hierarchyId = hierarchy;
    made.unitsId = units;
    return made;
  };
  struct Case {
    const char* what;
    std::vector<std::vector<data::RoadmapStep>> steps; // per child
    bool oneByOne;
  };
  const Case cases[] = {
      {"no steps", {{}}, true},
      {"one units and hierarchy", {{step(kOrigin, 1, 1), step(kOrigin, 1, 1)}}, true},
      {"children differ from each other", {{step(kOrigin, 1, 1)}, {step(kOrigin, 2, 2)}}, true},
      {"another origin is not looked at", {{step(kOrigin, 1, 1), step(kOrigin - 1, 1, 2)}}, true},
      {"two units in one child", {{step(kOrigin, 1, 1)}, {step(kOrigin, 1, 1), step(kOrigin, 1, 2)}}, false},
      {"two hierarchies in one child", {{step(kOrigin, 1, 1), step(kOrigin, 3, 1)}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<ChildProjectRecord> children;
    for (const auto& steps : c.steps) {
      children.emplace_back();
      children.back().RoadmapSteps = steps;
    }
    EXPECT_EQ(ChildStepsImportOneByOne(children, kOrigin), c.oneByOne);
  }
}

TEST_F(SuperProjectCommand, ABatchRunRefusesTheCommandByName) {
  std::stringstream progress;
  CVntApp app(progress);
  app.RunSession().SetMode(RunMode::Batch);
  app.CreateDocument("Demo");
  CScriptDoc& doc = *app.Document();
  ASSERT_EQ(app.Chain().Registry().HandlerOf(ID_PROJECT_MGMT), CommandTarget::Document);
  // A run without windows offers no window: the entry says why, and sent anyway the command
  // is refused by name.
  EXPECT_EQ(app.Chain().Registry().Update(ID_PROJECT_MGMT), DisabledBecause(kReasonShowsNoWindows));
  app.Chain().Send({ID_PROJECT_MGMT});
  EXPECT_TRUE(app.RunSession().Failed());
  ASSERT_FALSE(doc.Messages().Empty());
  EXPECT_EQ(doc.Messages().Entries().back().text,
            "Error - Super Project opens a window and cannot run without one.");
  // A collaboration child cannot become a super project.
  doc.ProjectSettings().ProjCollabType = 1;
  EXPECT_FALSE(app.Chain().Registry().Update(ID_PROJECT_MGMT).enabled);
}

} // namespace
} // namespace vantrel::testing
