// The frame notifications when no main window exists: batch runs and the headless program.
// There is nothing to show or refresh, so each notification does nothing, and the few that
// answer say what a run without a window has.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/document/document/document_services.h"

namespace vantrel {

class BatchFrameNotifications final : public FrameNotifications {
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
  void UpdateViewsWithPeriods(int, int, int) override {} // no view to select periods in
  void SetStatusText(const std::string&) override {}
  void SetProgressBar(int) override {}
  void SetProgressPosition(int) override {}
  // No frames: no placement to read or set, no event window or override view to ask, no
  // view to print from.
  std::optional<WindowPlacement> GetViewPlacement(int) const override { return std::nullopt; }
  void SetViewPlacement(int, const WindowPlacement&) override {}
  bool HasEventWindow(int) const override { return false; }
  bool ConfirmEventChanges(int) override { return true; }
  void CloseEventWindow(int) override {}
  bool OverrideViewHasPendingEdits() const override { return false; }
  void AskToCommitOverrides() override {}
  void AskToKeepOverrideEdits() override {}
  void ResetOverrideEditState() override {}
  void RouteCommandToView(int, int) override {}
  std::string ApplicationTitle() const override { return "VantrelZelt"; }
  std::vector<std::string> CollectWindowTitles() const override { return {}; }
  void HideComparisonBar() override {}
  void ShowNavigatorSelectionStatus() override {}
  void ReleaseDocumentPanes() override {}
  void InvalidateGraphViews() override {}
  void ShowItemComments(const ItemCommentsPane&) override {}
  // A run without a main window shows no windows and has no search box.
  std::shared_ptr<CommentWindow> OpenCommentWindow(int, bool) override { return nullptr; }
  bool FocusNavigatorSearch() override { return false; }
  void OnActiveItemChanged(int) override {}
  void ResetComparisonBar() override {}
  void StoreComparisonGraphStyles() override {}
  void RefreshRibbon() override {}
  void SelectRibbonCategory(int) override {}
  void ShowHotList(const std::vector<int>&) override {} // no window shows the hot list

  // A run without a window keeps no recent-file list and leaves the application settings file to the program.
  // A batch run's settings are written when the program ends.
  bool SaveApplicationSettings() override { return true; }
  void AddToRecentFileList(const std::string&) override {}
  bool RemoveFromRecentFileList(const std::string&) override { return false; }
  void RefreshRecentFileList() override {}
  bool GoesOnFromStartPage() const override { return false; }
  void RememberLoadedProject(const std::string&) override {}
};

} // namespace vantrel
