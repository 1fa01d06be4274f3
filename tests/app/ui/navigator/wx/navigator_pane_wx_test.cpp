// The navigator pane in the real main window on the example project: the search box finds
// by path and by text, hostile texts find nothing, the tree commands open and close the
// tree, the border drag keeps its limits, and F1 asks the browser for a documentation page.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "app/core/items/item.h"
#include "app/document/document/script_doc.h"
#include "app/ui/navigator/navigator_tree_commands.h"
#include "app/ui/navigator/wx/navigator_pane.h"
#include "app/ui/navigator/wx/vt_controls_container.h"
#include "app/ui/selection/navigator_detail_switches.h"
#include "app/ui/selection/sel_items_dlg.h"
#include "app/ui/shell/help_topics.h"
#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/testing/wx/ui_driver.h"
#include "platform/strings/common_string_ids.h"
#include "platform/strings/navigator_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/ui/shell/wx/desktop_environment.h"
#include "tests/app/ui/shell/wx/open_project_test.h"

namespace vantrel::ui {
namespace {

using desktop_test::Frame;

class NavigatorPaneFrameTest : public desktop_test::OpenProjectTest {
 protected:
  static CVTControlsContainer& Pane() { return Frame().NavigatorControls(); }
  static std::string ActiveName() {
    const CItem* item = Doc().GetItem(Doc().GetActiveIndex());
    return item == nullptr ? "none" : item->line.szName;
  }
  // Types the text into the search box and presses Enter.
  NavigatorHandle Search(const std::string& text) {
    Pane().SearchEdit().ChangeValue(wxString::FromUTF8(text));
    const NavigatorHandle found = Pane().RunSearch();
    driver_->WaitIdle();
    return found;
  }
};

TEST_F(NavigatorPaneFrameTest, TheSearchBoxFindsByPathAndByTextAndSurvivesHostileTexts) {
  EXPECT_TRUE(Pane().SearchEdit().IsEnabled()) << "the tree has entries";
  EXPECT_TRUE(Pane().Tree().IsEnabled());
  EXPECT_EQ(Pane().Tabs().GetPageCount(), 2u);
  EXPECT_EQ(Pane().Tabs().GetPageText(0).utf8_string(),
            platform::GetResourceString(platform::kIdsWordHotList));
  EXPECT_TRUE(Pane().Tabs().GetPage(1)->IsEnabled()) << "the comments tab holds the comment controls";

  ASSERT_NE(Search("South > P3"), 0u);
  EXPECT_EQ(ActiveName(), "P3") << "a path selects the item and the frame navigates";
  EXPECT_EQ(Pane().Tree().HandleOf(Pane().Tree().GetSelection()),
            Doc().GetItem(Doc().GetActiveIndex())->hNavigatorItem);

  Doc().Views().Navigator().registry.lastFound = 0;
  ASSERT_NE(Search("P4"), 0u) << "the names are in the detail texts from the start";
  EXPECT_EQ(ActiveName(), "P4");
  driver_->Screenshot(Frame(), desktop_test::ArtifactFile("NavigatorPaneFrameTest.SearchFound"));

  for (const std::string& text : {std::string("[("), std::string("\\"), std::string(">"),
                                  std::string("R1>>C1"), std::string(10000, 'x')}) {
    EXPECT_EQ(Search(text), 0u) << text.substr(0, 10);
    EXPECT_EQ(ActiveName(), "P4") << "nothing found changes nothing";
    EXPECT_EQ(Frame().StatusText(), platform::GetResourceString(platform::kIdsNotFound));
  }
}

TEST_F(NavigatorPaneFrameTest, TreeCommandsOpenAndCloseTheTreeAndTheBorderKeepsItsLimits) {
  ASSERT_TRUE(Frame().RouteCommand(ID_NAV_EXPAND_ALL));
  driver_->WaitIdle();
  NavigatorPane& tree = Pane().Tree();
  wxTreeItemIdValue cookie;
  const wxTreeItemId first = tree.GetFirstChild(tree.GetRootItem(), cookie);
  ASSERT_TRUE(first.IsOk());
  EXPECT_TRUE(tree.IsExpanded(first));
  driver_->Screenshot(Frame(), desktop_test::ArtifactFile("NavigatorPaneFrameTest.ExpandedAll"));
  ASSERT_TRUE(Frame().RouteCommand(ID_NAV_COLLAPSE_ALL));
  driver_->WaitIdle();
  EXPECT_FALSE(tree.IsExpanded(tree.GetFirstChild(tree.GetRootItem(), cookie)));
  EXPECT_EQ(Doc().GetActiveIndex(), 0) << "collapse all makes the first item active";

  // Drag the tab window's top edge far up: it stops where the tree keeps the least height
  // the toolkit lays it out in, short of the 50 pixels below the top.
  const int tabTop = Pane().Tabs().GetPosition().y;
  const int height = Pane().GetClientSize().GetHeight();
  wxMouseEvent down(wxEVT_LEFT_DOWN);
  down.SetPosition({20, tabTop});
  Pane().GetEventHandler()->ProcessEvent(down);
  wxMouseEvent move(wxEVT_MOTION);
  move.SetPosition({20, 0});
  Pane().GetEventHandler()->ProcessEvent(move);
  wxMouseEvent up(wxEVT_LEFT_UP);
  Pane().GetEventHandler()->ProcessEvent(up);
  driver_->WaitIdle();
  const int least = Pane().Tree().ToolkitLeastHeight();
  EXPECT_GT(least, 0);
  EXPECT_EQ(Pane().Tree().GetSize().GetHeight(), least);
  EXPECT_LT(Pane().TabHeight(), height - 50);
  driver_->Screenshot(Frame(), desktop_test::ArtifactFile("NavigatorPaneFrameTest.BorderDragged"));
  // The window made lower and then higher again: the tree never gets less (a GTK critical
  // would fail the test program).
  const desktop_test::DefaultFrameSizeAtEnd restoreSize;
  for (const wxSize& size : {wxSize(1200, 600), wxSize(1200, 800)}) {
    Frame().SetSize(size);
    driver_->Pump(std::chrono::milliseconds(200));
    driver_->WaitIdle();
    EXPECT_GE(Pane().Tree().GetSize().GetHeight(), least) << size.GetHeight();
  }
  driver_->Screenshot(Frame(), desktop_test::ArtifactFile("NavigatorPaneFrameTest.BorderDraggedAndResized"));

  // The tests after this one share the frame: the edge goes back where it was.
  down.SetPosition({20, Pane().Tabs().GetPosition().y});
  Pane().GetEventHandler()->ProcessEvent(down);
  move.SetPosition({20, tabTop});
  Pane().GetEventHandler()->ProcessEvent(move);
  Pane().GetEventHandler()->ProcessEvent(up);
  driver_->WaitIdle();
  EXPECT_GT(Pane().Tree().GetSize().GetHeight(), 200) << "the tree has its room back";
}

TEST_F(NavigatorPaneFrameTest, HelpAsksTheBrowserForTheDocumentationPage) {
  // A stand-in browser opener on the PATH writes down what it was asked to open.
  const std::filesystem::path bin = desktop_test::Scratch() / "browser-bin";
  std::filesystem::create_directories(bin);
  const std::filesystem::path asked = desktop_test::Scratch() / "browser-asked.txt";
  std::filesystem::remove(asked);
  for (const char* name : {"xdg-open", "sensible-browser", "x-www-browser"}) {
    std::ofstream(bin / name) << "#!/bin/sh\necho \"$1\" >> '" << asked.string() << "'\n";
    std::filesystem::permissions(bin / name, std::filesystem::perms::owner_all);
  }
  const std::string oldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
  unsetenv("BROWSER");
  // The shared display gives its keyboard focus to one test's window at a time, so the help id
  // of the focused tree is checked only when the focus did land there.
  Pane().Tree().SetFocus();
  driver_->WaitIdle();
  if (wxWindow::FindFocus() == &Pane().Tree()) {
    EXPECT_EQ(Frame().FocusedHelpId(), ID_NAV_TREE);
  }
  EXPECT_TRUE(Frame().ShowHelpTopic(kHelpFinderTopic));
  std::string line;
  for (int wait = 0; wait < 50 && line.empty(); ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::ifstream in(asked);
    std::getline(in, line);
  }
  setenv("PATH", oldPath.c_str(), 1);
  EXPECT_NE(line.find("/docs/vantrel-zelt-documentation/general-information"), std::string::npos) << line;
}

TEST_F(NavigatorPaneFrameTest, TheSearchBoxMenuSwitchesTheDetailTextsAndCutsTheSelection) {
  std::vector<std::string> texts;
  int choose = ID_NAV_DETAIL_DESCRIPTION;
  Frame().SetPopupMenuChooser([&](const MenuModel& menu) {
    texts.clear();
    for (const MenuEntry& entry : menu.Entries()) texts.push_back(entry.text);
    return choose;
  });
  wxTextCtrl& edit = Pane().SearchEdit();
  const auto rightClick = [&] {
    wxContextMenuEvent click(wxEVT_CONTEXT_MENU, edit.GetId());
    click.SetEventObject(&edit);
    edit.GetEventHandler()->ProcessEvent(click);
    driver_->WaitIdle();
  };
  ASSERT_TRUE(IsNavigatorDetailOn(Doc(), ID_NAV_DETAIL_DESCRIPTION));
  rightClick();
  EXPECT_EQ(texts, (std::vector<std::string>{"Name", "Description", "Filters", "Modifiers", "Comments",
                                             "Helpers", "", "Cut", "Copy", "Paste"}));
  EXPECT_FALSE(IsNavigatorDetailOn(Doc(), ID_NAV_DETAIL_DESCRIPTION)) << "the chosen switch flipped";
  EXPECT_FALSE(RememberedSelItemsSwitches().description) << "the item selection dialog's switch too";
  EXPECT_FALSE(Doc().Views().Navigator().display.description);

  edit.ChangeValue("P4 and more");
  edit.SetSelection(0, 2);
  EXPECT_TRUE(Frame().Registry().Update(ID_NAV_DETAIL_CUT).enabled);
  choose = ID_NAV_DETAIL_CUT;
  rightClick();
  EXPECT_EQ(edit.GetValue().utf8_string(), " and more");
  edit.SetSelection(0, 0);
  EXPECT_FALSE(Frame().Registry().Update(ID_NAV_DETAIL_COPY).enabled) << "nothing selected";

  Frame().SetPopupMenuChooser({});
  ASSERT_TRUE(Frame().RouteCommand(ID_NAV_DETAIL_DESCRIPTION));
  EXPECT_TRUE(IsNavigatorDetailOn(Doc(), ID_NAV_DETAIL_DESCRIPTION));
  edit.ChangeValue("");
}

} // namespace
} // namespace vantrel::ui
