// The keys held with a command reach its handler through the real main window: from the
// ribbon and from a menu, for that command only. The Shift path of the item comments report
// and the Ctrl path of the item comment import are taken so in the running program.
#include "app/ui/shell/command_keys.h"

#include <gtest/gtest.h>
#include <wx/event.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "app/core/items/item.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/reports/item_comments_report.h"
#include "app/ui/dialogs/wx/queued_file_answers.h"
#include "app/ui/shell/wx/main_frame.h"
#include "tests/app/ui/shell/wx/open_project_test.h"

namespace vantrel::ui {
namespace {

using desktop_test::Frame;

class CommandKeysTest : public desktop_test::OpenProjectTest {
 protected:
  // The comments are made and imported into a copy of the example of the test's own.
  void SetUp() override { OpenBatchExample(true, "CommandKeys"); }
  void TearDown() override {
    Frame().RunSession().SetDebugKeys(false);
    OpenProjectTest::TearDown();
  }
  static std::size_t CommentCount() {
    std::size_t count = 0;
    for (int i = 0; i < Doc().GetMainItemCount(); ++i) count += Doc().GetItem(i)->comments.size();
    return count;
  }
  QueuedFileAnswers fileAnswers_;
};

TEST_F(CommandKeysTest, TheKeysHeldGoWithTheNextRibbonOrMenuCommandOnly) {
  if (!Ready()) return;
  constexpr int kProbe = 4990; // a menu id of its own, which no command uses
  CommandRegistry& registry = Frame().Registry();
  ASSERT_FALSE(registry.HandlerOf(kProbe).has_value());
  std::vector<std::int64_t> seen;
  registry.Register(CommandTarget::Frame, kProbe,
                    [&seen](const CommandMessage& message) { seen.push_back(message.lParam); });

  ASSERT_TRUE(driver_->HoldKeys("shift").ok);
  Frame().RunUserCommand(kProbe);
  ASSERT_TRUE(driver_->HoldKeys("ctrl").ok);
  wxCommandEvent menu(wxEVT_MENU, kProbe);
  Frame().GetEventHandler()->ProcessEvent(menu);
  Frame().RunUserCommand(kProbe); // nothing is held any more
  ASSERT_TRUE(driver_->HoldKeys("shift+ctrl").ok);
  Frame().RouteCommand(kProbe); // the program's own command carries no keys
  Frame().RunUserCommand(kProbe);
  EXPECT_FALSE(driver_->HoldKeys("alt").ok);
  registry.Register(CommandTarget::Frame, kProbe, {});

  EXPECT_EQ(seen, (std::vector<std::int64_t>{kCommandShiftHeld, kCommandCtrlHeld, 0, 0,
                                             kCommandShiftHeld | kCommandCtrlHeld}));
}

TEST_F(CommandKeysTest, ShiftAndCtrlTakeTheDebugPathsOfTheCommentCommands) {
  if (!Ready()) return;
  Frame().RunSession().SetDebugKeys(true);
  const std::size_t before = CommentCount();
  // The report without the Shift key only opens; with it, sample comments are made first.
  ASSERT_TRUE(driver_->Command(ID_VIEW_ITEM_COMMENTS_REPORT).ok);
  EXPECT_EQ(CommentCount(), before);
  ASSERT_TRUE(driver_->Command(ID_VIEW_ITEM_COMMENTS_REPORT).ok);
  ASSERT_TRUE(driver_->HoldKeys("shift").ok);
  ASSERT_TRUE(driver_->Command(ID_VIEW_ITEM_COMMENTS_REPORT).ok);
  EXPECT_GT(CommentCount(), before) << "Shift made sample comments";
  ASSERT_TRUE(driver_->Command(ID_VIEW_ITEM_COMMENTS_REPORT).ok);

  // The import with the Ctrl key takes the override records and asks for no workbook; without
  // it the workbook is asked for (the queued path answers, and names no file).
  const std::filesystem::path missing = std::filesystem::temp_directory_path() / "no-comments-here.xlsx";
  fileAnswers_.Queue(missing.string());
  ASSERT_TRUE(driver_->HoldKeys("ctrl").ok);
  ASSERT_TRUE(driver_->Command(ID_IMPORT_ITEM_COMMENTS).ok);
  EXPECT_TRUE(fileAnswers_.HasAnswer()) << "the override path asked for a workbook";
  ASSERT_TRUE(driver_->Command(ID_IMPORT_ITEM_COMMENTS).ok);
  EXPECT_FALSE(fileAnswers_.HasAnswer()) << "without Ctrl the workbook is asked for";
  Doc().SetModified(false);
}

} // namespace
} // namespace vantrel::ui
