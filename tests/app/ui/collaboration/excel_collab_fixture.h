// The Excel collaboration windows' tests on the real document and project database (SQLite):
// the flat and rising project (North > P1 and P2, the Region attribute East for P1 and West
// for P2) forecast and stored, a kit-made "In Place.xlsx" in the collaboration template
// folder, the workbooks written into a folder of their own, and a shell that records what
// the windows asked of the desktop.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/hierarchy/hierarchy_row_services.h"
#include "app/core/items/item.h"
#include "app/core/settings/app_settings.h"
#include "app/document/collaboration/collab_conflicts.h"
#include "app/document/document/collaboration_sets.h"
#include "app/ui/collaboration/excel_collab_create_dlg.h"
#include "app/ui/collaboration/excel_collab_dlg.h"
#include "app/ui/collaboration/excel_collab_shell.h"
#include "tests/app/data/workbook/template_workbook_fixture.h"
#include "tests/app/document/database/both_engines_project_fixture.h"
#include "tests/platform/temp_dir.h"

namespace vantrel::testing {

// Imports every planner override, replacing conflicting stored ones, and counts the questions.
class ImportAllChooser : public OverrideConflictChooser {
 public:
  ConflictDecision Choose(const data::OverrideEntry&, const data::OverrideEntry*) override {
    ++asked;
    return {ConflictChoice::ImportAndDeleteStored, false};
  }
  int asked = 0;
};

class RecordingCollabShell : public ExcelCollabShell {
 public:
  std::optional<std::string> ChooseFolder(const std::string& title, const std::string& start) override {
    folderRequests.push_back({title, start});
    return folderAnswer;
  }
  void RunCreateDialog(CExcelCollabCreateNewDlg& dialog) override {
    ++createDialogs;
    if (onCreateDialog) onCreateDialog(dialog);
  }
  OverrideConflictChooser& ConflictChooser() override { return chooser; }
  void PlayAsterisk() override { ++asterisks; }
  void PlayExclamation() override { ++exclamations; }

  std::optional<std::string> folderAnswer; // nullopt: Cancel
  std::vector<std::pair<std::string, std::string>> folderRequests;
  std::function<void(CExcelCollabCreateNewDlg&)> onCreateDialog;
  int createDialogs = 0, asterisks = 0, exclamations = 0;
  ImportAllChooser chooser;
};

class ExcelCollabTest : public BothEnginesProjectTest {
 protected:
  void SetUp() override {
    BothEnginesProjectTest::SetUp();
    if (IsSkipped()) return;
    savedTemplates_ = AppSettings().Paths.CollabTemplateDirectory;
    savedCaseSensitive_ = AppSettings().Options.CaseSensitive;
    AppSettings().Options.CaseSensitive = 1; // item names keep their case
    doc_ = ReadForecastAndExport();
    p1_ = doc_->FindItemIndex({"North", "P1"});
    p2_ = doc_->FindItemIndex({"North", "P2"});
    ASSERT_GE(p1_, 0);
    ASSERT_GE(p2_, 0);
    doc_->Definition().ReplaceFilterTypes({"Region"});
    doc_->GetItem(p1_)->attributeValues = {{-9999, -9999.0, "East"}};
    doc_->GetItem(p2_)->attributeValues = {{-9999, -9999.0, "West"}};

    templates_ = dir_.path() / "templates";
    out_ = dir_.path() / "out";
    std::filesystem::create_directories(templates_);
    std::filesystem::create_directories(out_);
    ASSERT_TRUE(MakeCollabTemplate(templates_ / "In Place.xlsx", {.macros = false}));
    AppSettings().Paths.CollabTemplateDirectory = templates_.string() + "/";
    doc_->Options().ExcelCollab = 1;
    doc_->Options().ExcelCollabDirectory = out_.string() + "/";
  }
  void TearDown() override {
    AppSettings().Paths.CollabTemplateDirectory = savedTemplates_;
    AppSettings().Options.CaseSensitive = savedCaseSensitive_;
  }

  // The first forecast month: the origin is December 2021.
  static int kJanuary2022() { return 2022 * 12 + 1; }

  // The prompt's messages, texts only.
  std::vector<std::string> Asked() const {
    std::vector<std::string> texts;
    for (const platform::PromptMessage& message : prompt_->Messages()) texts.push_back(message.text);
    return texts;
  }
  // The files of the output folder, names only, sorted.
  std::vector<std::string> OutputFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(out_))
      names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  platform::TempDir dir_;
  std::filesystem::path templates_, out_;
  std::string savedTemplates_;
  std::int32_t savedCaseSensitive_ = 0;
  std::unique_ptr<CScriptDoc> doc_;
  RecordingCollabShell shell_;
  int p1_ = -1, p2_ = -1;
};

} // namespace vantrel::testing
