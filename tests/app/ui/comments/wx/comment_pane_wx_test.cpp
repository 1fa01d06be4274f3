// The navigator's comments pane on a display, the second page of a tab window in a frame of its
// own (as in the navigator, where the first page shows), filled before its first layout (as
// the project the program opens at its start may fill it) with comments that wrap to more
// lines than any of the heights tried shows: the list is not laid out at the size it is made
// with, and at every height of the frame it is either left out or at least as high as the
// toolkit lays a scrolled text out (lower, the toolkit squeezes the scroll bar the comments
// need below its length and asserts). With room, the list shows.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include <cstring>
#include <memory>
#include <string>

#include "app/document/document/seams/frame_windows.h"
#include "app/ui/comments/wx/comment_pane.h"
#include "app/ui/testing/wx/ui_driver.h"
#include "tests/app/ui/shell/wx/desktop_environment.h"

namespace vantrel::ui {
namespace {

// A C function of the toolkit's library the program runs on, by name; null where it is not found.
template <typename Function>
Function* ToolkitFunction(const char* name) {
  void* const symbol = dlsym(RTLD_DEFAULT, name);
  Function* function = nullptr;
  static_assert(sizeof(function) == sizeof(symbol));
  if (symbol != nullptr) std::memcpy(&function, &symbol, sizeof(function));
  return function;
}

// The lowest height the toolkit lays the window's widget out at, in the toolkit's own measure:
// without the size the window asked for, which the toolkit counts as a lower bound; -1 where
// the toolkit's functions are not found.
int ToolkitLeastHeight(const wxWindow& window) {
  auto* const getRequest = ToolkitFunction<void(void*, int*, int*)>("gtk_widget_get_size_request");
  auto* const setRequest = ToolkitFunction<void(void*, int, int)>("gtk_widget_set_size_request");
  auto* const measure = ToolkitFunction<void(void*, int*, int*)>("gtk_widget_get_preferred_height");
  if (getRequest == nullptr || setRequest == nullptr || measure == nullptr) return -1;
  void* const widget = window.GetHandle();
  int width = -1;
  int height = -1;
  getRequest(widget, &width, &height);
  setRequest(widget, -1, -1);
  int least = 0;
  int natural = 0;
  measure(widget, &least, &natural);
  setRequest(widget, width, height);
  return least;
}

ItemCommentsPane LongComments() {
  ItemCommentsPane pane;
  for (int comment = 1; comment <= 6; ++comment) {
    pane.paragraphs.push_back({"ann   01.03.2024 12:00\n", 0, true, false});
    pane.paragraphs.push_back({"Comment " + std::to_string(comment) +
                                   ": the promotion in March moved part of the demand of April forward, "
                                   "and the shop orders of May follow the earlier plan.\n",
                               0, false, false});
  }
  return pane;
}

TEST(CommentPaneWx, TheListIsNeverLaidOutLowerThanTheToolkitLaysAScrolledTextOut) {
  if (!desktop_test::NotReadyReason().empty()) GTEST_SKIP() << desktop_test::NotReadyReason();
  UiDriver driver(desktop_test::Frame());
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Comments", wxPoint(40, 40), wxSize(200, 140));
  const std::unique_ptr<wxFrame, void (*)(wxFrame*)> destroyed(frame, [](wxFrame* gone) { gone->Destroy(); });
  auto* tabs = new wxNotebook(frame, wxID_ANY);
  tabs->AddPage(new wxPanel(tabs), "Hot List");
  auto* pane = new CommentPane(tabs, [] {});
  tabs->AddPage(pane, "Comments");
  pane->Show(LongComments(), false);
  EXPECT_FALSE(pane->List().IsShown()) << "laid out at the size it is made with";
  frame->Show();
  ASSERT_TRUE(driver.WaitIdle());

  const wxTextCtrl& list = pane->List();
  const int least = ToolkitLeastHeight(list);
  ASSERT_GT(least, 0) << "the toolkit's measure of a scrolled text";
  int shownHeights = 0;
  for (int height = 100; height <= 260; ++height) {
    frame->SetClientSize(200, height);
    ASSERT_TRUE(driver.WaitIdle());
    if (!list.IsShown()) continue;
    ++shownHeights;
    EXPECT_GE(list.GetSize().GetHeight(), least) << "a frame " << height << " pixels high";
  }
  EXPECT_GT(shownHeights, 0) << "the list shows where it has room";
}

} // namespace
} // namespace vantrel::ui
