// The document's shell when no main window exists: batch runs and the headless program.
// Nothing is shown and nobody is asked; each block says what the shell answers instead.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/document/document_services.h"

namespace vantrel {

class HeadlessDocumentShell final : public DocumentShell {
 public:
  // No main window: no view, ribbon, status bar, navigator, pane or sound to show or refresh.
  bool HasMainWindow() const override { return false; }
  void OnProjectStateChanged(int) override {}
  void ShowView(int) override {}
  void RefreshAfterNewProject() override {}
  void RefreshUnits() override {}
  std::optional<std::pair<int, int>> GetMdiClientSize() const override { return std::nullopt; }
  void PlayAsteriskSound() override {}
  void RefreshLayoutSelector() override {}
  void HideView(int) override {}
  void DestroyView(int) override {}
  void UpdateView(int, int) override {}
  void SetStatusText(const std::string&) override {}
  void SetProgressBar(int) override {}
  void SetProgressPosition(int) override {}
  std::string ApplicationTitle() const override { return "VantrelZelt"; }
  std::vector<std::string> CollectWindowTitles() const override { return {}; }
  void HideComparisonBar() override {}
  void ShowNavigatorSelectionStatus() override {}
  void ReleaseDocumentPanes() override {}
  void ShowSqliteDriverNote(const std::string&) override {}
  void InvalidateGraphViews() override {}
  void ShowItemComments(const ItemCommentsPane&) override {}
  void OnActiveItemChanged(int) override {}
  void ResetComparisonBar() override {}
  void RefreshRibbon() override {}
  void SelectRibbonCategory(int) override {}
  void ShowHotList(const std::vector<int>&) override {} // no window shows the hot list

  // No user to ask: a message list shows no box, a choice lets the suggested answer stand, and a file, table
  // or password dialog is cancelled.
  int ShowMessages(const std::vector<MessageEntry>&) override { return -1; }
  bool ChooseOriginRange(const std::string&, int&, int&, int, int) override { return true; }
  std::optional<std::string> AskSaveFileName(const SaveFileRequest&) override { return std::nullopt; }
  std::optional<std::string> SelectDataSource() override { return std::nullopt; }
  bool EditConnectString(std::string&) override { return false; }
  std::string SelectDatabaseFile(const std::string&) override { return {}; }
  std::optional<std::string> AskPassword(const std::string&) override { return std::nullopt; }
  bool ConfirmOldProject() override { return false; }
  bool ConfirmRestartChoice(int&) override { return true; }
  std::string ChooseFileToOpen(const std::string&, const std::string&, const std::string&) override {
    return {};
  }
  std::optional<std::string> ChooseTable(const std::vector<std::string>&) override { return std::nullopt; }

  // A run without a window keeps no recent-file list and leaves the application settings file to the program.
  void SaveApplicationSettings() override {}
  void AddToRecentFileList(const std::string&) override {}
  bool RemoveFromRecentFileList(const std::string&) override { return false; }
  void RefreshRecentFileList() override {}
  void RememberLoadedProject(const std::string&) override {}
};

} // namespace vantrel
