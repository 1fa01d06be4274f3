// The main window's seams of the document in the desktop program, one adapter per part of
// the window, each reaching the main window. What has no window yet (ribbon, the navigator's
// search box, the last-project record) does nothing here and says why; the windows that come
// later take those over.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/document/document/seams/frame_windows.h"

namespace vantrel::ui {

class CMainFrame;

class WxFrameShell final : public MainFrameShell {
 public:
  explicit WxFrameShell(CMainFrame& frame) : frame_(frame) {}

  bool HasMainWindow() const override { return true; }
  // The state value is not used; the call just tells the frame to update its title and comment
  // button.
  void OnProjectStateChanged(int state) override;
  // Reloads the navigator first, then the title.
  void RefreshAfterNewProject() override;
  void RefreshUnits() override;
  void RefreshRibbon() override;
  void SelectRibbonCategory(int index) override;
  void RefreshLayoutSelector() override;
  std::optional<std::pair<int, int>> GetMdiClientSize() const override;
  void PlayAsteriskSound() override;
  bool SaveApplicationSettings() override;

 private:
  CMainFrame& frame_;
};

class WxViewWindows final : public ViewWindows {
 public:
  explicit WxViewWindows(CMainFrame& frame) : frame_(frame) {}

  void ShowView(int viewKind) override;
  void HideView(int viewKind) override;
  void DestroyView(int viewKind) override;
  // The same kind and hint go to the frame twice, once for its views and once for its report
  // windows.
  void UpdateView(int viewKind, int hint) override;
  void UpdateViewsWithPeriods(int fromKind, int firstPeriod, int lastPeriod) override;
  void InvalidateGraphViews() override;
  // Just print and print preview are carried out; another command leaves a status bar message with
  // the command and view numbers.
  void RouteCommandToView(int viewKind, int command) override;
  std::optional<WindowPlacement> GetViewPlacement(int viewKind) const override;
  void SetViewPlacement(int viewKind, const WindowPlacement& placement) override;

 private:
  CMainFrame& frame_;
};

// Each call looks its window up again through the frame and keeps no pointer, so a window closed
// between two calls is simply found missing.
class WxViewEditWindows final : public ViewEditWindows {
 public:
  explicit WxViewEditWindows(CMainFrame& frame) : frame_(frame) {}

  bool HasEventWindow(int graphKind) const override;
  // True also when the graph has no view or no event window, so a caller is not held up by a
  // question nobody can answer. The window stays open either way.
  bool ConfirmEventChanges(int graphKind) override;
  // Closes without asking, so ConfirmEventChanges has to come first if edits matter.
  void CloseEventWindow(int graphKind) override;
  bool OverrideViewHasPendingEdits() const override;
  void AskToCommitOverrides() override;
  void AskToKeepOverrideEdits() override;
  // Clears the pending mark alone; it calls neither of the two questions above.
  void ResetOverrideEditState() override;

 private:
  CMainFrame& frame_;
};

class WxStatusBar final : public StatusBar {
 public:
  explicit WxStatusBar(CMainFrame& frame) : frame_(frame) {}

  void SetStatusText(const std::string& text) override;
  void ShowNavigatorSelectionStatus() override;
  void SetProgressBar(int range) override;
  void SetProgressPosition(int position) override;

 private:
  CMainFrame& frame_;
};

class WxProjectWindowList final : public ProjectWindowList {
 public:
  explicit WxProjectWindowList(CMainFrame& frame) : frame_(frame) {}

  std::vector<std::string> CollectWindowTitles() const override;
  void AddToRecentFileList(const std::string& path) override;
  // Passes on the list's own answer; the start page is brought up to date through
  // RefreshRecentFileList.
  bool RemoveFromRecentFileList(const std::string& path) override;
  void RefreshRecentFileList() override;
  void RememberLoadedProject(const std::string& path) override;
  bool GoesOnFromStartPage() const override { return true; }
  void ReleaseDocumentPanes() override;

 private:
  CMainFrame& frame_;
};

class WxDocumentPanes final : public DocumentPanes {
 public:
  explicit WxDocumentPanes(CMainFrame& frame) : frame_(frame) {}

  // The index is ignored: the status text, the comment button and the compare bar are each updated
  // by the frame.
  void OnActiveItemChanged(int index) override;
  bool FocusNavigatorSearch() override;
  void ShowItemComments(const ItemCommentsPane& pane) override;
  // Null without a document. The first window gets a position: with the navigator's right edge at
  // 300, its left edge goes to 305. Later windows are opened with no position given.
  std::shared_ptr<CommentWindow> OpenCommentWindow(int item, bool firstInDocument) override;
  // Without a document an empty list is shown, which replaces the previous entries.
  void ShowHotList(const std::vector<int>& items) override;
  void ResetComparisonBar() override;
  void StoreComparisonGraphStyles() override;
  void HideComparisonBar() override;

 private:
  CMainFrame& frame_;
};

} // namespace vantrel::ui
