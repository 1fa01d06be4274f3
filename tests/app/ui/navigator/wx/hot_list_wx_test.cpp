// The hot list in the real main window on the example project: a drop of a navigator group
// fills it (a collapsed group alone, an expanded one with its shown entries), foreign drag
// data is refused, the Delete key removes the selected entry and selects the next, and a
// right click below the last entry asks for the context menu without selecting anything.
#include <gtest/gtest.h>

#include "app/core/items/item.h"
#include "app/document/document/script_doc.h"
#include "app/ui/navigator/hot_list.h"
#include "app/ui/navigator/wx/navigator_pane.h"
#include "app/ui/navigator/wx/vt_controls_container.h"
#include "app/ui/navigator/wx/vt_list_box_ex.h"
#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/testing/wx/ui_driver.h"
#include "tests/app/ui/shell/wx/desktop_environment.h"
#include "tests/app/ui/shell/wx/open_project_test.h"

namespace vantrel::ui {
namespace {

using desktop_test::Frame;

// Fixture for the hot list tests. It records the outline of each popup menu the frame asks for and
// keeps the item index of one group that has children, which the tests drop on the list.
class HotListFrameTest : public desktop_test::OpenProjectTest {
 protected:
  void SetUp() override {
    OpenProjectTest::SetUp();
    if (!Ready()) return;
    // The chooser answers in place of a real popup menu, so a right click returns at once and the
    // test can read afterwards what would have been shown.
    Frame().SetPopupMenuChooser([this](const MenuModel& menu) {
      menus_.push_back(MenuOutline(menu));
      return 0;
    });
    // The first group with children, collapsed.
    for (int i = 0; i < Doc().GetMainItemCount() && group_ < 0; ++i) {
      const NavigatorHandle entry = Doc().GetItem(i)->hNavigatorItem;
      // Items with handle 0 are passed over, and the loop ends as soon as a group is found.
      if (entry != 0 && !Doc().Views().Navigator().Children(entry).empty()) group_ = i;
    }
    ASSERT_GE(group_, 0);
  }
  void TearDown() override {
    // The chooser captures this fixture, so it must be taken out of the frame before the fixture
    // is destroyed. Without a driver SetUp did not get as far as setting it.
    if (driver_) Frame().SetPopupMenuChooser({});
    OpenProjectTest::TearDown();
  }
  static CVTListBoxEx& List() { return Frame().NavigatorControls().HotList(); }
  NavigatorHandle GroupEntry() { return Doc().GetItem(group_)->hNavigatorItem; }
  // Sends the entry as the same encoded bytes a drag carries, then waits until idle so that the
  // checks that follow see the finished list.
  bool Drop(NavigatorHandle entry) {
    const bool taken = List().DropPayload(EncodeNavigatorDragPayload(entry));
    driver_->WaitIdle();
    return taken;
  }

  std::vector<std::vector<std::string>> menus_;
  int group_ = -1;
};

TEST_F(HotListFrameTest, DroppedGroupsFillTheListAndForeignDataIsRefused) {
  ASSERT_EQ(List().Count(), 0);
  EXPECT_TRUE(CVTListBoxEx::AcceptsFormat(NavigatorDragFormat()));
  for (const wxDataFormat& format : {wxDataFormat(wxDF_UNICODETEXT), wxDataFormat(wxDF_FILENAME),
                                     wxDataFormat(wxDF_BITMAP), wxDataFormat("text/uri-list")})
    EXPECT_FALSE(CVTListBoxEx::AcceptsFormat(format)) << format.GetId();
  const std::string text = "P0017";
  // The bytes go straight to DropPayload, past the format check, so the decoding has to refuse
  // them by itself.
  EXPECT_FALSE(List().DropPayload(std::vector<std::uint8_t>(text.begin(), text.end())));
  driver_->WaitIdle();
  EXPECT_EQ(List().Count(), 0) << "nothing added";

  Doc().Views().Navigator().Expand(GroupEntry(), false);
  ASSERT_TRUE(Drop(GroupEntry()));
  EXPECT_EQ(Doc().HotList(), std::vector<int>{group_}) << "a collapsed group goes alone";
  ASSERT_EQ(List().Count(), 1);
  EXPECT_EQ(List().ItemData(0), group_);

  Doc().Views().Navigator().Expand(GroupEntry(), true);
  ASSERT_TRUE(Drop(GroupEntry()));
  const std::size_t children = Doc().Views().Navigator().Children(GroupEntry()).size();
  // The entry from the first drop stays and the group is added a second time, so a group with 3
  // children gives 1 + 1 + 3 = 5. The sum holds only while no child is itself expanded with
  // entries of its own.
  EXPECT_EQ(Doc().HotList().size(), 2 + children) << "the expanded group and its shown children";
  EXPECT_EQ(List().Count(), static_cast<int>(Doc().HotList().size()));
  EXPECT_EQ(List().GetAllItemData(), Doc().HotList());
  EXPECT_TRUE(Doc().IsModified());
  driver_->Screenshot(Frame(), desktop_test::ArtifactFile("HotListFrameTest.Dropped"));

  // Picking an entry makes its item active through the tree.
  const int last = List().Count() - 1;
  List().SetSelection(last);
  // The selection is set in code, so the pick command is routed by hand in place of a click.
  ASSERT_TRUE(Frame().RouteCommand(ID_HOT_LIST_PICK));
  driver_->WaitIdle();
  EXPECT_EQ(Doc().GetActiveIndex(), List().ItemData(last));
  EXPECT_EQ(Frame().Navigator().HandleOf(Frame().Navigator().GetSelection()),
            Doc().GetItem(Doc().GetActiveIndex())->hNavigatorItem);
}

TEST_F(HotListFrameTest, DeleteRemovesTheSelectedEntryAndRightClickBelowTheEntriesSelectsNothing) {
  // The key event is handed directly to the list's handler, so the test does not depend on where
  // the keyboard focus is.
  wxKeyEvent del(wxEVT_KEY_DOWN);
  del.m_keyCode = WXK_DELETE;
  List().GetEventHandler()->ProcessEvent(del);
  driver_->WaitIdle();
  EXPECT_TRUE(Doc().HotList().empty()) << "Delete on an empty list sends nothing";

  Doc().Views().Navigator().Expand(GroupEntry(), true);
  ASSERT_TRUE(Drop(GroupEntry()));
  const std::vector<int> before = Doc().HotList();
  // Two entries are the least that leave one to select after the removal.
  ASSERT_GE(before.size(), 2u);
  List().SetSelection(static_cast<int>(before.size()) - 1);
  List().GetEventHandler()->ProcessEvent(del);
  driver_->WaitIdle();
  EXPECT_EQ(Doc().HotList(), std::vector<int>(before.begin(), before.end() - 1));
  // The last entry has no next one, so the selection falls back: with 4 entries, index 3 is
  // removed and index 2 becomes selected.
  EXPECT_EQ(List().GetSelection(), List().Count() - 1) << "the new last entry is selected";
  EXPECT_EQ(Doc().GetActiveIndex(), List().ItemData(List().GetSelection())) << "and its item is active";

  List().SetSelection(0);
  wxMouseEvent right(wxEVT_RIGHT_DOWN);
  right.SetPosition({5, List().GetClientSize().GetHeight() - 2});
  // If the entries filled the list, the click would land on one of them and the check of the kept
  // selection would test something else.
  ASSERT_LT(List().EntryAt(right.GetPosition()), 0) << "the list must show room below its entries";
  List().GetEventHandler()->ProcessEvent(right);
  driver_->WaitIdle();
  EXPECT_EQ(List().GetSelection(), 0) << "no entry under the mouse: the selection stays";
  ASSERT_EQ(menus_.size(), 1u);
  EXPECT_GT(menus_.back().size(), 5u) << "the full menu of a list with entries";

  // Remove all items from the menu, then the short menu of an empty list.
  ASSERT_TRUE(Frame().RouteCommand(ID_HOT_LIST_REMOVE_ALL));
  driver_->WaitIdle();
  EXPECT_EQ(List().Count(), 0);
  // This point near the top would hit the first entry of a filled list; here the list is empty, so
  // the short menu is expected.
  right.SetPosition({5, 2});
  List().GetEventHandler()->ProcessEvent(right);
  ASSERT_EQ(menus_.size(), 2u);
  ASSERT_EQ(menus_.back().size(), 1u) << "only the load command";
  // Searching backwards from position 0 can only match at the very start, so this tests the prefix
  // and leaves the rest of the line open.
  EXPECT_EQ(menus_.back().front().rfind("Load from File... #2564", 0), 0u) << menus_.back().front();
}

} // namespace
} // namespace vantrel::ui
