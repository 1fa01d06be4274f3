// The project-collaboration windows' tests on the real document and project databases
// (SQLite): the flat and rising parent "Plan" (North > P1 and P2, the Region attribute East
// for P1 and West for P2) read and forecast, real child projects saved zipped beside it, and
// a shell that records what the windows asked of the desktop.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/settings/app_settings.h"
#include "app/document/database/archive_export.h"
#include "app/document/document/proj_collab_set_ops.h"
#include "app/document/project_file/project_definition_writer.h"
#include "app/ui/collaboration/proj_collab_create_dlg.h"
#include "app/ui/collaboration/proj_collab_dlg.h"
#include "app/ui/collaboration/proj_collab_shell.h"
#include "platform/zip/zip_archive.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {

// Stands in for the desktop: a test presets the answers in the public fields, and the overrides
// return them at once and record the requests, so no window opens.
class RecordingProjCollabShell : public ProjCollabShell {
 public:
  // The preset list is not used up by a call: the same files come back until the test assigns
  // others. The folder is kept so a test can check where the window started looking.
  std::vector<std::string> ChooseChildProjectFiles(const std::string& folder, const std::string&) override {
    fileFolders.push_back(folder);
    return chosenFiles;
  }
  std::optional<std::string> ChooseFolder(const std::string&, const std::string&) override {
    return folderAnswer;
  }
  std::optional<std::string> ChooseHotListFile(const std::string&) override { return hotListAnswer; }
  // Without a callback this only counts and returns, as if the window were closed untouched. With
  // one, the test drives the dialog inside the caller's own call.
  void RunCreateDialog(CProjCollabCreateNewDlg& dialog) override {
    ++createDialogs;
    if (onCreateDialog) onCreateDialog(dialog);
  }
  bool OpenChildProject(const std::string& path) override {
    opened.push_back(path);
    return true;
  }

  std::vector<std::string> chosenFiles, fileFolders, opened;
  // Left unset, both answers are nullopt, the reply for a chooser that gave nothing.
  std::optional<std::string> folderAnswer, hotListAnswer;
  std::function<void(CProjCollabCreateNewDlg&)> onCreateDialog;
  int createDialogs = 0;
};

class ProjCollabTest : public SqliteProjectTest {
 protected:
  void SetUp() override {
    SqliteProjectTest::SetUp();
    // A skip in the base SetUp returns only from that function, so without this check the code
    // below would run on a project that was not prepared.
    if (IsSkipped()) return;
    // The setting is shared by the whole process, so the old value is kept for TearDown. It
    // changes before the project is read, because the item keys come from that read.
    savedCaseSensitive_ = AppSettings().Options.CaseSensitive;
    AppSettings().Options.CaseSensitive = 1; // item keys as the source spells them
    children_ = projects_ / "children";
    std::filesystem::create_directories(children_);
    doc_ = ReadAndForecastSqliteProject();
    doc_->Location().SetPathName((projects_ / "Plan.VTProj").string());
    doc_->Options().ProjCollabDirectory = children_.string() + "/";
    // One filter type matches the single value that Region gives each item, which is why the tests
    // choose attribute 0.
    doc_->Definition().ReplaceFilterTypes({"Region"});
    Region({"North", "P1"}, "East");
    Region({"North", "P2"}, "West");
  }
  void TearDown() override { AppSettings().Options.CaseSensitive = savedCaseSensitive_; }

  // Replaces the item's whole value list: a test's Region({"North", "P1"}, "a/b") overwrites East
  // from SetUp. A failed ASSERT leaves only this helper, before the negative index is used, and
  // the test itself goes on.
  void Region(const std::vector<std::string>& path, const std::string& value) {
    const int index = doc_->FindItemIndex(path);
    ASSERT_GE(index, 0);
    doc_->GetItem(index)->attributeValues = {{-9999, -9999.0, value}};
  }

  // A real child project of the parent, holding North, saved zipped at the path.
  std::string SavedChild(const std::filesystem::path& zip) {
    // The stem names everything inside: "Plan - North.VTZip" gives "Plan - North.VTProj" and "Plan
    // - North.db".
    const std::string name = zip.stem().string();
    const std::filesystem::path folder = zip.parent_path();
    std::filesystem::create_directories(folder);
    // The parent keeps its prompt and windows: the child's document has its own.
    const auto prompt = prompt_;
    const auto dialogs = dialogs_;
    const auto dispatcher = dispatcher_;
    auto kid = MakeSqliteDocument();
    kid->Location().NameProject(name);
    kid->Location().SetTitle(name);
    const std::string database = (folder / (name + ".db")).string();
    kid->ProjectSettings().ZELTODBCConnect = data::BuildSqliteConnectString(database, "", 2);
    kid->ProjectSettings().dataSources.sources =
        HistorySources({WriteCsv(name + ".csv", FlatAndRisingSales())}).sources;
    kid->SetProjectState(kStateScriptDefined);
    OnDataRead(*kid);
    kid->ProjectSettings().ProjCollabType = 1;
    ProjCollabSet set;
    set.HierLevel = 1;
    set.items = {{"North"}};
    kid->Collaboration().ChildSets() = {set};
    kid->Pipeline().UseForecastSteps(MakeHierarchyForecastSteps(kid->MainHierarchy(), ItemForecaster{}));
    kid->RunState().RequestBulkForecast();
    // EXPECT rather than ASSERT, since ASSERT needs a void function; after a failure the remaining
    // steps still run.
    EXPECT_TRUE(RunForecast(*kid));
    bool changed = false;
    EXPECT_TRUE(ExportItemsToArchive(*kid, true, changed));
    const std::string definition = (folder / (name + ".VTProj")).string();
    EXPECT_TRUE(WriteProjectDefinition(*kid, definition, true));
    // The file is zipped and deleted below, so the connection must let go of it first.
    kid->Database().Connection().Close();
    EXPECT_TRUE(platform::WriteZipArchiveFromFiles(
        zip.string(), {{definition, name + ".VTProj"}, {database, name + ".db"}}, nullptr));
    // Only the zip may stay in the folder as the child.
    std::filesystem::remove(definition);
    std::filesystem::remove(database);
    // Asked reads prompt_, so without this it would list the child's questions instead of the
    // parent's.
    prompt_ = prompt;
    dialogs_ = dialogs;
    dispatcher_ = dispatcher;
    return zip.string();
  }

  // Holds the questions since the start of the test, oldest first; tests take back() or compare
  // sizes for the latest ones.
  std::vector<std::string> Asked() const {
    std::vector<std::string> texts;
    for (const platform::PromptMessage& message : prompt_->Messages()) texts.push_back(message.text);
    return texts;
  }
  // Searches the document's messages and then the prompts, by case-sensitive substring, so a false
  // result means the text appeared in neither.
  bool Said(const std::string& part) const {
    for (const std::string& text : MessageTexts(*doc_))
      if (text.find(part) != std::string::npos) return true;
    for (const std::string& text : Asked())
      if (text.find(part) != std::string::npos) return true;
    return false;
  }

  std::int32_t savedCaseSensitive_ = 0;
  std::filesystem::path children_;
  // Dialogs are built on *doc_ and shell_; a manager held by a derived fixture is destroyed before
  // both, as derived members go first.
  std::unique_ptr<CScriptDoc> doc_;
  RecordingProjCollabShell shell_;
};

} // namespace vantrel::testing
