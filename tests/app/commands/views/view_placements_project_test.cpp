// The placements of a real project's windows through its project file, and the view
// commands of a batch run on the project and its SQLite project database.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/commands/batch/batch_chain.h"
#include "app/document/document/view_placements.h"
#include "app/document/document/view_registry.h"
#include "app/document/project_file/open_views_section.h"
#include "app/document/project_file/project_definition_writer.h"
#include "app/document/views/view_command_ids.h"
#include "tests/app/document/database/sqlite_project_fixture.h"
#include "tests/app/document/view_placement_support.h"

namespace vantrel::testing {
namespace {

class ViewPlacementsProjectTest : public SqliteProjectTest {};

// The path is a full round trip: frame to view record, record to XML, XML to entries, and entries
// to the records of a second document.
TEST_F(ViewPlacementsProjectTest, OpenWindowsKeepTheirPlacesThroughTheProjectFile) {
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  ASSERT_TRUE(doc->IsDataRead());
  // Opened as 8 then 1, while the restored list below comes back as 1 then 8.
  for (const int kind : {8, 1}) {
    CViewSlot& slot = *doc->FindViewSlot(kind);
    slot.open = slot.frameExists = slot.frameVisible = true;
  }
  frame_->placements[1] = PlacementAt(-300, 10, 400, 310); // partly left of the window area
  frame_->placements[8] = PlacementAt(0, 320, 800, 600);
  pugi::xml_document xml;
  project_file::BuildProjectDefinition(*doc, (projects_ / "Plan.VTProj").string(), xml);
  EXPECT_TRUE(doc->FindViewSlot(8)->placementValid) << "the writer saved the places first";

  // An older file adds entries the program never wrote itself.
  pugi::xml_node list = xml.child("Project").child("OpenViews");
  ASSERT_TRUE(list);
  // Kinds 12 and 32 must be dropped on restoring. The second entry for 8 is a duplicate with
  // another placement, and the first one has to win.
  for (const int kind : {12, 32, 8}) {
    pugi::xml_node view = list.append_child("View");
    view.append_attribute("View") = kind;
    project_file::WriteWindowPlacement(view, PlacementAt(5, 5, 5, 5));
  }
  // A separate document, so that the placements checked below can come only from the XML.
  auto reopened = MakeSqliteDocument();
  const std::vector<OpenViewEntry> kept =
      RestoreViewPlacements(*reopened, project_file::ReadOpenViews(xml.child("Project"), false));
  // The left edge of -300 comes back unchanged: a window partly outside the area is not moved in.
  EXPECT_EQ(kept, (std::vector<OpenViewEntry>{{1, PlacementAt(-300, 10, 400, 310)},
                                              {8, PlacementAt(0, 320, 800, 600)}}));
  EXPECT_EQ(reopened->FindViewSlot(8)->placement, PlacementAt(0, 320, 800, 600));
  EXPECT_TRUE(reopened->FindViewSlot(1)->placementValid);
  EXPECT_EQ(reopened->FindViewSlot(12), nullptr);
}

TEST_F(ViewPlacementsProjectTest, ABatchRunKeepsTheOpenFlagsAndRefusesWhatNeedsAWindow) {
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  // The state is set directly, so the commands see a forecast without one being computed.
  doc->SetProjectState(kStateForecastMade);
  RunAsBatch();
  BatchChain chain(doc->RunSession());
  // The chain needs the document bound before the first Send, which routes to its commands.
  chain.Bind(*doc);
  chain.Send({ID_VIEW_NUMERIC_OUTPUT, 0, 0});
  EXPECT_TRUE(doc->FindViewSlot(kViewKindNumericOutput)->open) << "kept for the next session";
  EXPECT_FALSE(RunStopped());
  // Without two archived origins in the project database the tracking report is not there.
  EXPECT_FALSE(chain.Registry().Update(ID_VIEW_TRACKING_REPORT).enabled);
  // Sent although its entry is disabled: the run stops with a message naming the command, and the
  // record stays closed.
  chain.Send({ID_VIEW_TRACKING_REPORT, 0, 0});
  EXPECT_TRUE(RunStopped());
  EXPECT_TRUE(HasMessage(*doc, "command 2614 is not available"))
      << ::testing::PrintToString(MessageTexts(*doc));
  EXPECT_FALSE(doc->FindViewSlot(kViewKindTrackingReport)->open);
  // Without this the failure of the tracking report would satisfy the next RunStopped check,
  // whatever printing did.
  ClearRunFailure();
  chain.Send({ID_FILE_PRINT, 0, 0});
  EXPECT_TRUE(RunStopped());
  EXPECT_TRUE(HasMessage(*doc, "Print opens a window")) << ::testing::PrintToString(MessageTexts(*doc));
  // Refused is not unhandled: both failing commands had a handler, so neither is listed here.
  EXPECT_TRUE(chain.Unhandled().empty());
}

} // namespace
} // namespace vantrel::testing
