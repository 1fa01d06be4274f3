// The main window's seams when no main window exists: batch runs and the headless program.
// Such a run has no status bar, panes or view edits at all (DocumentServices leaves them out);
// the frame, the views and the project list are given, show nothing and answer what a run
// without a window has.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/document/document/frame_windows.h"

namespace vantrel {

// No main window: no ribbon, layout selector, client area or sound. A batch run's settings
// are written when the program ends.
class BatchFrameShell final : public MainFrameShell {
 public:
  bool HasMainWindow() const override { return false; }
  void OnProjectStateChanged(int) override {}
  void RefreshAfterNewProject() override {}
  void RefreshUnits() override {}
  void RefreshRibbon() override {}
  void SelectRibbonCategory(int) override {}
  void RefreshLayoutSelector() override {}
  std::optional<std::pair<int, int>> GetMdiClientSize() const override { return std::nullopt; }
  void PlayAsteriskSound() override {}
  bool SaveApplicationSettings() override { return true; }
};

// No frames: no view to show, update or print from, no placement to read or set.
class BatchViewWindows final : public ViewWindows {
 public:
  void ShowView(int) override {}
  void HideView(int) override {}
  void DestroyView(int) override {}
  void UpdateView(int, int) override {}
  void UpdateViewsWithPeriods(int, int, int) override {}
  void InvalidateGraphViews() override {}
  void RouteCommandToView(int, int) override {}
  std::optional<WindowPlacement> GetViewPlacement(int) const override { return std::nullopt; }
  void SetViewPlacement(int, const WindowPlacement&) override {}
};

// The program's name, and no desktop windows, recent-file list or start page.
class BatchProjectWindowList final : public ProjectWindowList {
 public:
  std::string ApplicationTitle() const override { return "VantrelZelt"; }
  std::vector<std::string> CollectWindowTitles() const override { return {}; }
  void AddToRecentFileList(const std::string&) override {}
  bool RemoveFromRecentFileList(const std::string&) override { return false; }
  void RefreshRecentFileList() override {}
  void RememberLoadedProject(const std::string&) override {}
  bool GoesOnFromStartPage() const override { return false; }
  void ReleaseDocumentPanes() override {}
};

} // namespace vantrel
