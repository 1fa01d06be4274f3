#include "app/ui/frames/frame_util.h"

#include <gtest/gtest.h>

#include "app/document/document/view_registry.h"
#include "app/document/views/view_command_ids.h"
#include "app/document/views/view_slot_rules.h"
#include "tests/app/document/document_fixture.h"

namespace vantrel::ui {
namespace {

TEST(FrameContextMenu, TheMenuFollowsTheViewKind) {
  const std::pair<int, int> kinds[] = {{0, 15}, {4, 15}, {6, 15}, {21, 15}, {7, 15},  {31, 15}, {1, 6},
                                       {13, 6}, {16, 6}, {2, 7},  {3, 14},  {11, 34}, {12, 9},  {-1, 9}};
  for (const auto& [kind, menu] : kinds) EXPECT_EQ(FrameMenuResource(kind), menu) << kind;
  EXPECT_TRUE(IsTableReportKind(25));
  EXPECT_FALSE(IsTableReportKind(0));
  EXPECT_FALSE(IsTableReportKind(6));

  // The graph menu without its event-code submenu; its forecast history entry stays.
  const std::optional<MenuModel> graph = BuildFrameContextMenu(13, {});
  ASSERT_TRUE(graph.has_value());
  EXPECT_EQ(FindMenuItemPosition(*graph, 3277), 9);
  EXPECT_EQ(FindPopupContainingCommand(*graph, 2118), -1);
  EXPECT_EQ(graph->Entries().back().command, 2167);
  // The language module's text replaces the English one.
  const std::optional<MenuModel> diagnostics = BuildFrameContextMenu(11, [](int menu, int command) {
    return menu == 34 && command == 2782 ? std::optional<std::string>("Autokorrelation") : std::nullopt;
  });
  ASSERT_TRUE(diagnostics.has_value());
  EXPECT_EQ(diagnostics->Entries()[FindMenuItemPosition(*diagnostics, 2782)].text, "Autokorrelation");
  EXPECT_EQ(diagnostics->Entries()[0].text, "Format...");
  // The plan-versus-actual menu ends with a separator and the waterfall choices.
  const std::optional<MenuModel> planActual = BuildFrameContextMenu(2, {});
  ASSERT_TRUE(planActual.has_value());
  EXPECT_EQ(FindMenuItemPosition(*planActual, 2371), 3);
  EXPECT_EQ(FindMenuItemPosition(*planActual, 2372), 5); // after the separator at 4
  EXPECT_EQ(planActual->Entries().back().command, 2697);
  // No menu of its own: kind 12, and the grid and override views that fill theirs.
  EXPECT_FALSE(BuildFrameContextMenu(12, {}).has_value());
  EXPECT_FALSE(BuildFrameContextMenu(0, {}).has_value());
}

class FrameBehaviourTest : public vantrel::testing::DocumentTest {
 protected:
  void SetUp() override { doc_ = MakeDocument(); }
  CViewSlot& Slot(int kind) { return GetOrInsertViewSlot(doc_->projectSettings.views, kind); }
  std::unique_ptr<CScriptDoc> doc_;
};

TEST_F(FrameBehaviourTest, ACaptionEqualToTheDefaultStoresNothing) {
  CViewSlot& report = Slot(0);
  const std::string defaultTitle = GetViewTitle(*doc_, 0);
  ASSERT_FALSE(defaultTitle.empty());
  CaptionEdit edit = BeginCaptionEdit(*doc_, report);
  EXPECT_EQ(edit.value, defaultTitle);
  EXPECT_EQ(edit.defaultTitle, defaultTitle);
  EXPECT_FALSE(ApplyCaptionEdit(*doc_, report, "Mine")) << "no graph: the ribbon stays";
  EXPECT_EQ(report.title, "Mine");
  EXPECT_EQ(BeginCaptionEdit(*doc_, report).value, "Mine");
  ApplyCaptionEdit(*doc_, report, defaultTitle);
  EXPECT_TRUE(report.title.empty());
  // A different case is a title of its own.
  std::string upper = defaultTitle;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  ApplyCaptionEdit(*doc_, report, upper);
  EXPECT_EQ(report.title, upper);
  // A graph's title changes the graph menus of the ribbon.
  EXPECT_TRUE(ApplyCaptionEdit(*doc_, Slot(14), "Regions"));
}

TEST_F(FrameBehaviourTest, TheCaptionIsCutTo255Characters) {
  CViewSlot& report = Slot(0);
  report.title = std::string(300, 'x');
  EXPECT_EQ(FrameTitle(*doc_, report, false), std::string(255, 'x'));
  std::string umlauts;
  for (int i = 0; i < 300; ++i) umlauts += "\xC3\xA4"; // two bytes each
  report.title = umlauts;
  EXPECT_EQ(FrameTitle(*doc_, report, false), umlauts.substr(0, 510));
}

TEST_F(FrameBehaviourTest, AMoveMarksTheProjectModifiedAndSnapsWithTheSetting) {
  std::vector<int> posted;
  const auto post = [&posted](int command) { posted.push_back(command); };
  doc_->options.SnapToGrid = 0;
  doc_->modified = false;
  OnExitSizeMove(*doc_, post);
  EXPECT_TRUE(doc_->modified);
  EXPECT_TRUE(posted.empty());
  doc_->options.SnapToGrid = 1;
  doc_->modified = false;
  OnExitSizeMove(*doc_, post);
  EXPECT_TRUE(doc_->modified);
  EXPECT_EQ(posted, std::vector<int>{ID_SNAP_VIEWS_TO_GRID});
}

} // namespace
} // namespace vantrel::ui
