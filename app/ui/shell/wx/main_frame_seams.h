// The main window's side of the small interfaces its document and its child windows hold:
// one adapter per interface, each reaching the main window. An adapter does what needs only
// the window's public functions itself and asks the window for the rest.
#pragma once

#include <optional>
#include <string>

#include "app/document/views/view_slot_rules.h"
#include "app/ui/graph/wx/graph_view.h"
#include "app/ui/navigator/navigator_messages.h"
#include "app/ui/ribbon/wx/vt_ribbon_bar.h"
#include "app/ui/start_page/start_page.h"

class wxWindow;

namespace vantrel::ui {

class CMainFrame;

// The view records' frames: children of the window area.
class MainFrameViewFrames final : public ViewFrames {
 public:
  explicit MainFrameViewFrames(CMainFrame& frame) : frame_(frame) {}

  int CreateFrame(int kind, ViewTemplate from) override;
  void ShowFrame(int frameId) override;
  // A hidden view is no longer zoomed; a zoomed one goes back to its place before the zoom,
  // so that it comes back there.
  void HideFrame(int frameId) override;

 private:
  CMainFrame& frame_;
};

// What the ribbon and the quick-access bar ask of the window.
class MainFrameRibbonHost final : public RibbonHost {
 public:
  explicit MainFrameRibbonHost(CMainFrame& frame) : frame_(frame) {}

  CommandUpdate RibbonCommandState(int id) override;
  void RunRibbonCommand(int id) override;
  void RibbonValueChosen(int id, int value) override;
  void RibbonValueRefused(int id, const std::string& why) override;
  // The project's date boxes and holdout, once its data is read.
  std::optional<int> RibbonSpinValue(int id) override;
  void ShowBackstage(bool shown) override;

 private:
  CMainFrame& frame_;
};

// What the navigator messages have the window do.
class MainFrameNavigatorWindow final : public NavigatorMessageWindow {
 public:
  explicit MainFrameNavigatorWindow(CMainFrame& frame) : frame_(frame) {}

  bool SelectActiveItemInNavigator() override;
  void FocusNavigatorTree() override;
  void EnableCommentControls(bool enabled) override;
  void RefreshQuickAccessCommands() override;

 private:
  CMainFrame& frame_;
};

// What the start page and the backstage ask of the window.
class MainFrameStartPageHost final : public StartPageHost {
 public:
  explicit MainFrameStartPageHost(CMainFrame& frame) : frame_(frame) {}

  RecentFileList& RecentFiles() override;
  platform::UserPrompt& Prompt() override;
  void CloseStartPage() override;
  // The document's own commands: run when enabled, with no keys held.
  void SendCommand(int command) override;
  void PostCommand(int command) override;
  void OpenProjectFile(const std::string& path) override;
  void OpenFolder(const std::string& folder) override;
  void OpenGettingStarted() override;

 private:
  CMainFrame& frame_;
};

// What the graph views ask of the window.
class MainFrameGraphPeers final : public GraphViewPeers {
 public:
  explicit MainFrameGraphPeers(CMainFrame& frame) : frame_(frame) {}

  void UpdateViewsWithValue(int fromKind, int period, double value) override;
  void ShowGraphMenu(int kind, MenuModel menu, wxWindow& over) override;
  bool DebugMode() const override;

 private:
  CMainFrame& frame_;
};

// The adapters together, bound to the window before it is built; they are used only once it
// is.
struct MainFrameSeams {
  explicit MainFrameSeams(CMainFrame& frame)
      : viewFrames(frame),
        ribbonHost(frame),
        navigatorWindow(frame),
        startPageHost(frame),
        graphPeers(frame) {}

  MainFrameViewFrames viewFrames;
  MainFrameRibbonHost ribbonHost;
  MainFrameNavigatorWindow navigatorWindow;
  MainFrameStartPageHost startPageHost;
  MainFrameGraphPeers graphPeers;
};

} // namespace vantrel::ui
