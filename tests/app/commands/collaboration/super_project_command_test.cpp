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
    child->projectSettings.dataSources.AddFile(1, false, WriteCsv(name + ".csv", text));
    child->projectSettings.Rows(kRowCalculated).rows = std::move(rows);
    const std::string path = (projects_ / (name + ".VTProj")).string();
    EXPECT_TRUE(WriteProjectDefinition(*child, path, false));
    return path;
  }
  std::unique_ptr<CScriptDoc> MakeSuper() {
    auto doc = MakeSqliteDocument();
    doc->projectFilePath = (projects_ / "Plan.VTProj").string();
    doc->pathName = doc->projectFilePath;
    return doc;
  }
  static bool HasItem(CScriptDoc& doc, const std::string& name) {
    for (int i = 0; i < doc.GetMainItemCount(); ++i) {
      if (const CItem* item = doc.GetItem(i); item != nullptr && item->line.szName == name) return true;
    }
    return false;
  }
  std::vector<std::string> Regions(CScriptDoc& doc) {
    std::vector<std::string> paths;
    for (const DataSourceDef& s :
         doc.projectSettings.dataSources.GetSlotSources(DataSourceSlot::History, false))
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
    doc->projectSettings.dataSources = DataSourceList();
    if (c.sources) doc->projectSettings.dataSources.AddFile(1, false, (input_ / "x.csv").string());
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
  EXPECT_EQ(doc->SuperProject, 1);
  EXPECT_TRUE(std::filesystem::exists(doc->projectFilePath)) << "the rebuilt project is saved";
  ASSERT_EQ(doc->listedProjects.size(), 2u);
  EXPECT_EQ(doc->listedProjects[0].first, south);
  EXPECT_EQ(doc->projectSettings.ListedProjs, (std::vector<std::string>{south, north}));
}

// A child written after the super project took its data stays newer after a save.
TEST_F(SuperProjectCommand, TheListedStampsAreKeptWhenSaved) {
  const std::string south = WriteChild("South", "South");
  const std::int64_t written = project_file::FileWriteTimeUtc(south).value();
  auto doc = MakeSuper();
  doc->projectSettings.ListedProjs = {south};
  doc->listedProjects = {{south, written - 60}};
  pugi::xml_document xml;
  project_file::BuildProjectDefinition(*doc, doc->projectFilePath, xml);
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
  EXPECT_EQ(doc->SuperProject, 0);
  EXPECT_FALSE(std::filesystem::exists(doc->projectFilePath));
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
  EXPECT_TRUE(std::filesystem::exists(doc->projectFilePath));
}

TEST_F(SuperProjectCommand, CalculatedRowsMergeOrWarn) {
  auto doc = MakeSuper();
  RowList& own = doc->projectSettings.Rows(kRowCalculated);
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
  child.Settings.ZELTODBCConnect = data::BuildSqliteConnectString(inside, "");
  EXPECT_NE(ChildDatabaseConnect(child), "");
  child.Settings.ZELTODBCConnect = data::BuildSqliteConnectString(outside, "");
  EXPECT_EQ(ChildDatabaseConnect(child), "");
  child.Settings.ZELTODBCConnect = "Driver={Microsoft Access Driver (*.mdb)};DBQ=" + inside;
  EXPECT_EQ(ChildDatabaseConnect(child), "");
}

TEST_F(SuperProjectCommand, ABatchRunRefusesTheCommandByName) {
  std::stringstream progress;
  CVntApp app(progress);
  app.RunSession().SetMode(RunMode::Batch);
  app.CreateDocument("Demo");
  CScriptDoc& doc = *app.Document();
  ASSERT_EQ(app.Chain().Registry().HandlerOf(ID_PROJECT_MGMT), CommandTarget::Document);
  EXPECT_TRUE(app.Chain().Registry().Update(ID_PROJECT_MGMT).enabled);
  app.Chain().Send({ID_PROJECT_MGMT});
  EXPECT_TRUE(app.RunSession().Failed());
  ASSERT_FALSE(doc.Messages().Empty());
  EXPECT_EQ(doc.Messages().Entries().back().text,
            "Error - Super Project opens a window and cannot run without one.");
  // A collaboration child cannot become a super project.
  doc.projectSettings.ProjCollabType = 1;
  EXPECT_FALSE(app.Chain().Registry().Update(ID_PROJECT_MGMT).enabled);
}

} // namespace
} // namespace vantrel::testing
