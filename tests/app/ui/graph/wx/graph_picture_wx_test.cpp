// Graph 1's picture in the real main window on the example project: Copy Picture puts the
// graph on the clipboard as a bitmap of the graph area's size and as an SVG drawing, only the
// bitmap when the settings ask for it; the drawing is an SVG document of that size.
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include <string>

#include "app/core/settings/app_settings.h"
#include "app/document/document/script_doc.h"
#include "app/document/views/view_command_ids.h"
#include "app/ui/graph/graph_commands.h"
#include "app/ui/graph/wx/graph_clipboard.h"
#include "app/ui/graph/wx/graph_view.h"
#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/testing/wx/ui_driver.h"
#include "tests/app/ui/shell/wx/desktop_environment.h"
#include "tests/app/ui/shell/wx/open_project_test.h"

namespace vantrel::ui {
namespace {

using desktop_test::Frame;

const wxDataFormat kSvgFormat("image/svg+xml");

class GraphPictureWindowTest : public desktop_test::OpenProjectTest {
 protected:
  void SetUp() override {
    OpenProjectTest::SetUp();
    if (!Ready()) return;
    ASSERT_TRUE(driver_->SelectItem({"North", "P1"}).ok);
    const DriveResult opened = driver_->Command(ID_VIEW_GRAPH_1);
    ASSERT_TRUE(opened.ok) << opened.reason;
    driver_->WaitIdle();
    view_ = Frame().GraphView(1);
    ASSERT_NE(view_, nullptr);
    view_->Update();
    driver_->WaitIdle();
  }
  // The clipboard's bitmap size ({0, 0} without one) and whether it holds the drawing.
  static std::pair<wxSize, bool> Clipboard() {
    const wxClipboardLocker open;
    if (!open) return {wxSize(), false};
    wxSize size;
    if (wxTheClipboard->IsSupported(wxDF_BITMAP)) {
      wxBitmapDataObject bitmap;
      if (wxTheClipboard->GetData(bitmap)) size = bitmap.GetBitmap().GetSize();
    }
    return {size, wxTheClipboard->IsSupported(kSvgFormat)};
  }

  CGraphView* view_ = nullptr;
};

TEST_F(GraphPictureWindowTest, CopyPutsTheBitmapAndTheDrawingOnTheClipboard) {
  if (!Ready()) return;
  const GraphRect area = view_->GraphArea();
  ASSERT_GT(area.Width(), 100);
  ASSERT_GT(area.Height(), 100);
  ASSERT_TRUE(view_->RunCommand(kCmdGraphPictureCopy));
  driver_->WaitIdle();
  const auto [size, drawing] = Clipboard();
  EXPECT_EQ(size, wxSize(area.Width(), area.Height()));
  EXPECT_TRUE(drawing);

  CScriptDoc& doc = *Frame().Document();
  ASSERT_NE(doc.Settings(), nullptr);
  doc.Settings()->Options.GraphCopyBitmap = 1;
  ASSERT_TRUE(view_->RunCommand(kCmdGraphPictureCopy));
  driver_->WaitIdle();
  const auto [bitmapOnly, withDrawing] = Clipboard();
  doc.Settings()->Options.GraphCopyBitmap = 0;
  EXPECT_EQ(bitmapOnly, wxSize(area.Width(), area.Height()));
  EXPECT_FALSE(withDrawing) << "the bitmap only";
}

TEST_F(GraphPictureWindowTest, TheDrawingIsAnSvgDocumentOfTheSize) {
  if (!Ready()) return;
  const std::string svg = RenderGraphSvg(view_->Model(), {420, 260});
  ASSERT_FALSE(svg.empty());
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("width=\"420"), std::string::npos);
  EXPECT_NE(svg.find("height=\"260"), std::string::npos);
  EXPECT_NE(svg.find("P1"), std::string::npos) << "the title is drawn as text";
  EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

} // namespace
} // namespace vantrel::ui
