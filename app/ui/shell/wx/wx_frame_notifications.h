// The document's frame notifications in the desktop program: each reaches the main window.
// What has no window yet (ribbon, comparison bar, comments pane, event windows, the override
// view) does nothing here and says why; the windows that come later take those over.
#pragma once

#include "app/document/document/document_services.h"

namespace vantrel::ui {

// A forward declaration is enough because the class holds just a reference; code that calls into
// the frame needs the full definition.
class CMainFrame;

// The frame reference is the sole data member, so an object of this class keeps no copy of window
// or document state that could go stale.
class WxFrameNotifications final : public FrameNotifications {
 public:
  // The frame is borrowed, not owned: it must outlive this object, and no null check is possible
  // on a reference.
  explicit WxFrameNotifications(CMainFrame& frame) : frame_(frame) {}

  // Constant, because the constructor cannot be called without a frame.
  bool HasMainWindow() const override { return true; }
  void OnProjectStateChanged(int state) override;
  void ShowView(int viewKind) override;
  void RefreshAfterNewProject() override;
  void RefreshUnits() override;
  bool SaveApplicationSettings() override;
  // The optional lets a caller tell a missing size from a size of zero.
  std::optional<std::pair<int, int>> GetMdiClientSize() const override;
  void PlayAsteriskSound() override;
  void RefreshLayoutSelector() override;
  void HideView(int viewKind) override;
  void DestroyView(int viewKind) override;
  void UpdateView(int viewKind, int hint) override;
  void UpdateViewsWithPeriods(int fromKind, int firstPeriod, int lastPeriod) override;
  void SetStatusText(const std::string& text) override;
  void SetProgressBar(int range) override;
  void SetProgressPosition(int position) override;
  // An empty result means no placement is given for the kind, so callers must test it before
  // handing the value to SetViewPlacement.
  std::optional<WindowPlacement> GetViewPlacement(int viewKind) const override;
  void SetViewPlacement(int viewKind, const WindowPlacement& placement) override;
  bool HasEventWindow(int graphKind) const override;
  // Asking and closing are separate calls, so a caller can stop on a false answer before it
  // reaches CloseEventWindow.
  bool ConfirmEventChanges(int graphKind) override;
  void CloseEventWindow(int graphKind) override;
  bool OverrideViewHasPendingEdits() const override;
  void AskToCommitOverrides() override;
  void AskToKeepOverrideEdits() override;
  void ResetOverrideEditState() override;
  void RouteCommandToView(int viewKind, int command) override;
  std::string ApplicationTitle() const override;
  std::vector<std::string> CollectWindowTitles() const override;
  void AddToRecentFileList(const std::string& path) override;
  bool RemoveFromRecentFileList(const std::string& path) override;
  void RefreshRecentFileList() override;
  bool GoesOnFromStartPage() const override { return true; }
  void HideComparisonBar() override;
  void ShowNavigatorSelectionStatus() override;
  void ReleaseDocumentPanes() override;
  void InvalidateGraphViews() override;
  void ShowItemComments(const ItemCommentsPane& pane) override;
  // The window comes back as a shared pointer, so the caller takes part in its ownership for as
  // long as it keeps the pointer.
  std::shared_ptr<CommentWindow> OpenCommentWindow(int item, bool firstInDocument) override;
  bool FocusNavigatorSearch() override;
  void OnActiveItemChanged(int index) override;
  void RememberLoadedProject(const std::string& path) override;
  void ResetComparisonBar() override;
  void StoreComparisonGraphStyles() override;
  void RefreshRibbon() override;
  void SelectRibbonCategory(int index) override;
  void ShowHotList(const std::vector<int>& items) override;

 private:
  // A reference member cannot be pointed at another frame later, and it rules out copy assignment
  // of this class.
  CMainFrame& frame_;
};

} // namespace vantrel::ui
