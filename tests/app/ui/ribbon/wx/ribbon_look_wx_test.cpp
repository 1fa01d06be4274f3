// The ribbon as a planner sees it in the frame on the example project: every button with a
// picture (the icon theme's, or a drawn glyph), every panel with a caption, the File page's
// panel whole, the spin edits wide enough for both their buttons, every tab within the
// default width, a disabled button greyed, and no button left highlighted after its menu
// closed.
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/spinctrl.h>
#include <wx/statusbr.h>
#include <wx/weakref.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/document/document/report_helpers.h"
#include "app/document/document/script_doc.h"
#include "app/ui/ribbon/ribbon_icons.h"
#include "app/ui/ribbon/wx/ribbon_icon_bitmaps.h"
#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/testing/wx/ui_driver.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"
#include "tests/app/ui/shell/wx/desktop_environment.h"

namespace vantrel::ui {
namespace {

using desktop_test::Frame;

// The ribbon's panels of the page, in order.
std::vector<wxRibbonPanel*> PanelsOfRibbonPage(wxRibbonPage& page) {
  std::vector<wxRibbonPanel*> panels;
  for (wxWindow* child : page.GetChildren())
    if (auto* panel = dynamic_cast<wxRibbonPanel*>(child)) panels.push_back(panel);
  return panels;
}

// The windows of the kind under the window, depth first.
template <typename Kind>
void CollectRibbonWindows(wxWindow& window, std::vector<Kind*>& found) {
  for (wxWindow* child : window.GetChildren()) {
    if (auto* wanted = dynamic_cast<Kind*>(child)) found.push_back(wanted);
    CollectRibbonWindows(*child, found);
  }
}

// The distinct colours of the picture's opaque pixels.
std::size_t OpaqueColours(const wxBitmap& bitmap) {
  const wxImage image = bitmap.ConvertToImage();
  std::set<unsigned long> colours;
  for (int y = 0; y < image.GetHeight(); ++y) {
    for (int x = 0; x < image.GetWidth(); ++x) {
      if (image.HasAlpha() && image.GetAlpha(x, y) < 128) continue;
      colours.insert((static_cast<unsigned long>(image.GetRed(x, y)) << 16) |
                     (static_cast<unsigned long>(image.GetGreen(x, y)) << 8) | image.GetBlue(x, y));
    }
  }
  return colours.size();
}

bool IsRibbonButton(const RibbonElement& element) {
  return element.kind == RibbonKind::Button || element.kind == RibbonKind::SmallButton ||
         element.kind == RibbonKind::Radio;
}

class RibbonLookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!desktop_test::NotReadyReason().empty()) GTEST_SKIP() << desktop_test::NotReadyReason();
    driver_ = std::make_unique<UiDriver>(Frame());
    sizeBefore_ = Frame().GetSize();
    if (desktop_test::StartedUnderGermanLocale()) driver_->Boxes().Queue(wxID_OK);
    const bool opened = Frame().OpenProject(desktop_test::ExampleProject().string());
    driver_->Boxes().ClearQueue();
    ASSERT_TRUE(opened) << ::testing::PrintToString(driver_->BoxTexts());
    ASSERT_TRUE(driver_->WaitIdle());
  }
  void TearDown() override {
    if (!driver_) return;
    ASSERT_TRUE(driver_->SelectRibbonCategory(1).ok);
    Frame().SetSize(sizeBefore_);
    if (CScriptDoc* doc = Frame().Document()) doc->SetModified(false);
    Frame().CloseProject();
    driver_->WaitIdle();
  }
  void SizeFrame(const wxSize& size) {
    Frame().SetSize(size);
    Frame().Ribbon().Realize();
    driver_->Pump(std::chrono::milliseconds(200));
    ASSERT_TRUE(driver_->WaitIdle());
  }
  static wxRibbonPage& Page(int index) { return *Frame().Ribbon().GetPage(index); }
  void Screenshot(const std::string& name) {
    const DriveResult shot = driver_->Screenshot(Frame(), desktop_test::ArtifactFile(name));
    EXPECT_TRUE(shot.ok) << shot.reason;
  }

  std::unique_ptr<UiDriver> driver_;
  wxSize sizeBefore_;
};

TEST_F(RibbonLookTest, EveryButtonShowsAPictureOfTheIconThemeOrADrawnGlyph) {
  const nlohmann::json elements = driver_->Dump()["ribbon"]["elements"];
  const RibbonModel& model = Frame().Ribbon().Model();
  std::vector<const RibbonPanel*> panels;
  for (const RibbonCategory& category : model.Categories())
    for (const RibbonPanel& panel : category.panels) panels.push_back(&panel);
  for (const RibbonPanel& panel : model.Backstage().panels) panels.push_back(&panel);
  int themed = 0;
  for (const RibbonPanel* panel : panels) {
    for (const RibbonElement& element : panel->elements) {
      if (!IsRibbonButton(element)) continue;
      const std::string key = std::to_string(element.id);
      ASSERT_TRUE(elements.contains(key)) << key;
      const std::string icon = elements[key].value("icon", "");
      EXPECT_FALSE(icon.empty()) << element.label << " (" << key << ") shows no picture";
      EXPECT_EQ(icon, std::string(RibbonIconName(element.id)))
          << element.label << " (" << key << "): the table's picture is not the one shown";
      EXPECT_NE(icon, RibbonGlyphName(RibbonGlyph::Generic)) << element.label << " has no picture of its own";
      for (const int size : {kRibbonLargeIcon, kRibbonSmallIcon}) {
        const wxBitmap& bitmap = RibbonCommandBitmap(element.id, size);
        EXPECT_EQ(bitmap.GetWidth(), size) << key;
        EXPECT_GE(OpaqueColours(bitmap), 3u) << element.label << " at " << size << " px is a plain square";
        if (RibbonGlyphOf(icon) == RibbonGlyph::None) {
          EXPECT_TRUE(RibbonIconFile(icon, size).has_value()) << icon << " at " << size << " px";
        }
      }
      if (RibbonGlyphOf(icon) == RibbonGlyph::None) ++themed;
    }
  }
  EXPECT_GT(themed, 80) << "most commands show the theme's pictures";
}

TEST_F(RibbonLookTest, EveryPanelHasACaptionAndTheFilePageShowsItsEntriesWhole) {
  wxRibbonBar& ribbon = Frame().Ribbon();
  for (int index = 0; index < static_cast<int>(ribbon.GetPageCount()); ++index) {
    ASSERT_TRUE(driver_->SelectRibbonCategory(index).ok);
    ASSERT_TRUE(driver_->WaitIdle());
    for (wxRibbonPanel* panel : PanelsOfRibbonPage(*ribbon.GetPage(index))) {
      EXPECT_FALSE(panel->GetLabel().empty()) << "a panel of page " << index << " has no caption";
      // The caption is drawn whole over the panel.
      EXPECT_GE(panel->GetSize().x, panel->GetTextExtent(panel->GetLabel()).x + 4)
          << panel->GetLabel() << " is cut on page " << index;
    }
  }
  ASSERT_TRUE(driver_->SelectRibbonCategory(0).ok);
  const std::vector<wxRibbonPanel*> file = PanelsOfRibbonPage(Page(0));
  ASSERT_EQ(file.size(), 1u);
  EXPECT_EQ(file.front()->GetLabel(), "File");
  EXPECT_GE(file.front()->GetSize().x, file.front()->GetTextExtent("File").x + 8)
      << "the File panel is narrower than its caption";
  std::vector<wxRibbonButtonBar*> bars;
  CollectRibbonWindows(*file.front(), bars);
  ASSERT_EQ(bars.size(), 1u);
  for (const int id : {57600, 57601, 57603, 57604, 57602, 57665})
    EXPECT_FALSE(bars.front()->GetItemRect(id).IsEmpty()) << id;
  Screenshot("RibbonLookTest.FilePage");
}

TEST_F(RibbonLookTest, TheHomeTabShowsEveryPanelAtTheDefaultWidthAndAtTheLargerOne) {
  for (const desktop_test::NamedFrameSize& frameSize : desktop_test::kFrameSizes) {
    const wxSize size = frameSize.size;
    SizeFrame(size);
    ASSERT_TRUE(driver_->SelectRibbonCategory(1).ok);
    ASSERT_TRUE(driver_->WaitIdle());
    wxRibbonPage& home = Page(1);
    // The Home tab shows every panel at once: none lies beyond the page, no scroll arrow.
    for (wxRibbonPanel* panel : PanelsOfRibbonPage(home)) {
      const wxRect rect = panel->GetRect();
      EXPECT_GE(rect.x, 0) << panel->GetLabel() << " at " << size.x;
      EXPECT_LE(rect.GetRight(), home.GetClientSize().x) << panel->GetLabel() << " at " << size.x;
    }
    std::vector<wxRibbonButtonBar*> bars;
    CollectRibbonWindows(home, bars);
    for (const int id : {2687, 2539, 3028, 2918, 3090}) {
      const wxRibbonButtonBar* holder = nullptr;
      for (const wxRibbonButtonBar* bar : bars)
        if (!bar->GetItemRect(id).IsEmpty()) holder = bar;
      ASSERT_NE(holder, nullptr) << id;
      EXPECT_TRUE(holder->IsShownOnScreen()) << id;
      const wxRect item = holder->GetItemRect(id);
      const wxRect onScreen(holder->ClientToScreen(item.GetPosition()), item.GetSize());
      EXPECT_TRUE(Frame().GetScreenRect().Contains(onScreen))
          << id << " lies outside the frame at " << size.x;
      EXPECT_TRUE(holder->GetClientRect().Contains(item)) << id << " is cut by its panel at " << size.x;
    }
    const std::string width = std::to_string(size.x);
    Screenshot("RibbonLookTest.Home." + width);
    ASSERT_TRUE(driver_->SelectRibbonCategory(6).ok); // Operations
    ASSERT_TRUE(driver_->WaitIdle());
    Screenshot("RibbonLookTest.Operations." + width);
    ASSERT_TRUE(driver_->SelectRibbonCategory(2).ok); // Forecasting
    ASSERT_TRUE(driver_->WaitIdle());
    Screenshot("RibbonLookTest.Forecasting." + width);
  }
}

// Every button of the bars under the window lies inside the rectangle (on screen) and is drawn
// whole in its bar; the buttons seen.
int ExpectButtonsInside(wxWindow& window, const wxRect& inside) {
  std::vector<wxRibbonButtonBar*> bars;
  CollectRibbonWindows(window, bars);
  int seen = 0;
  for (wxRibbonButtonBar* bar : bars) {
    EXPECT_TRUE(bar->IsShownOnScreen()) << bar->GetName();
    for (std::size_t i = 0; i < bar->GetButtonCount(); ++i, ++seen) {
      const int id = bar->GetItemId(bar->GetItem(i));
      const wxRect item = bar->GetItemRect(id);
      EXPECT_FALSE(item.IsEmpty()) << id;
      const wxRect onScreen(bar->ClientToScreen(item.GetPosition()), item.GetSize());
      EXPECT_TRUE(inside.Contains(onScreen)) << id << " lies outside " << ::testing::PrintToString(inside);
      EXPECT_TRUE(bar->GetClientRect().Contains(item)) << id << " is cut by its panel";
    }
  }
  return seen;
}

// Every tab shows all its panels at once at both widths, none beyond the page (no scroll
// arrow), every button of an open panel inside the frame and drawn whole. Where the default
// width is too narrow, a panel of several buttons (never a tab's first) shows as one button
// with its caption and a picture, and a click on it opens the panel with every button whole
// on the screen; the larger width shows every panel open.
TEST_F(RibbonLookTest, EveryTabShowsEveryPanelAtTheDefaultWidthAndAtTheLargerOne) {
  const std::vector<std::string> tabs = {"File",   "Home",   "Forecasting", "Reports",
                                         "Import", "Export", "Operations",  "Help"};
  ASSERT_EQ(Frame().Ribbon().GetPageCount(), tabs.size());
  int collapsedAtDefault = 0;
  for (const desktop_test::NamedFrameSize& frameSize : desktop_test::kFrameSizes) {
    SizeFrame(frameSize.size);
    for (int index = 1; index < static_cast<int>(tabs.size()); ++index) {
      const std::string tab = tabs[static_cast<std::size_t>(index)];
      SCOPED_TRACE(tab + " at " + frameSize.name);
      ASSERT_TRUE(driver_->SelectRibbonCategory(index).ok);
      ASSERT_TRUE(driver_->WaitIdle());
      wxRibbonPage& page = Page(index);
      const std::vector<wxRibbonPanel*> panels = PanelsOfRibbonPage(page);
      for (wxRibbonPanel* panel : panels) {
        const wxRect rect = panel->GetRect();
        EXPECT_GE(rect.x, 0) << panel->GetLabel();
        EXPECT_LE(rect.GetRight(), page.GetClientSize().x) << panel->GetLabel() << " lies beyond the page";
        if (!panel->IsMinimised()) {
          ExpectButtonsInside(*panel, Frame().GetScreenRect());
          continue;
        }
        EXPECT_NE(panel, panels.front()) << "a tab's first panel stays open";
        EXPECT_EQ(frameSize.size.x, 1200) << panel->GetLabel() << " collapsed at the larger width";
        ++collapsedAtDefault;
        // The opened panel closes when its focus goes to another window, and the window tests
        // share one display with programs that open windows all the time. The test does not
        // move the focus, so while it looks at the panel a focus change is kept from closing
        // it: the handler is bound before any event is pumped and runs before the panel's own.
        ASSERT_TRUE(panel->ShowExpanded()) << panel->GetLabel();
        const wxWeakRef<wxRibbonPanel> opened(panel->GetExpandedPanel());
        ASSERT_TRUE(opened) << panel->GetLabel() << " did not open";
        opened->Bind(wxEVT_KILL_FOCUS, [](wxFocusEvent&) {});
        ASSERT_TRUE(driver_->WaitIdle());
        ASSERT_TRUE(opened) << panel->GetLabel() << " closed while it was open";
        EXPECT_GE(ExpectButtonsInside(*opened, wxRect(wxGetDisplaySize())), 2) << panel->GetLabel();
        const DriveResult shot = driver_->Screenshot(
            *opened, desktop_test::ArtifactFile("RibbonLookTest." + tab + ".1200.Opened." +
                                                panel->GetLabel().utf8_string()));
        EXPECT_TRUE(shot.ok) << panel->GetLabel() << " could not be shown: " << shot.reason;
        panel->HideExpanded();
        ASSERT_TRUE(driver_->WaitIdle());
      }
      if (frameSize.size.x == 1200) Screenshot("RibbonLookTest.Tab." + tab + ".1200");
    }
  }
  EXPECT_GT(collapsedAtDefault, 0) << "the Forecasting and Export tabs need the room";
}

TEST_F(RibbonLookTest, TheSpinEditsShowBothTheirButtonsAndStackUnderTheirLabels) {
  ASSERT_TRUE(driver_->SelectRibbonCategory(6).ok);
  ASSERT_TRUE(driver_->WaitIdle());
  std::vector<wxSpinCtrl*> spins;
  CollectRibbonWindows(Frame().Ribbon(), spins);
  ASSERT_EQ(spins.size(), 5u);
  for (wxSpinCtrl* spin : spins) {
    // Narrower than the toolkit's own width, the box loses the half with its "+" button.
    EXPECT_GE(spin->GetSize().x, spin->GetBestSize().x) << spin->GetName();
    EXPECT_TRUE(spin->IsShownOnScreen()) << spin->GetName();
  }
  // The start year sits under the start label and over the start period, in one column.
  const wxWindow* startLabel = driver_->FindControl("36657", &Frame());
  const wxWindow* startYear = driver_->FindControl("2969", &Frame());
  const wxWindow* startPeriod = driver_->FindControl("2970", &Frame());
  ASSERT_NE(startLabel, nullptr);
  ASSERT_NE(startYear, nullptr);
  ASSERT_NE(startPeriod, nullptr);
  EXPECT_EQ(startYear->GetPosition().x, startPeriod->GetPosition().x);
  EXPECT_LT(startLabel->GetPosition().y, startYear->GetPosition().y);
  EXPECT_LT(startYear->GetRect().GetBottom(), startPeriod->GetPosition().y);
  // The date range panel ends within the default width.
  EXPECT_LE(startPeriod->GetScreenRect().GetRight(), Frame().GetScreenRect().GetRight());
  Screenshot("RibbonLookTest.DateRange");
}

// The pixels of the image inside the rectangle darker than the luminance given.
int DarkPixels(const wxImage& image, const wxRect& rect, int below) {
  int dark = 0;
  const wxRect inside = rect.Intersect(wxRect(image.GetSize()));
  for (int y = inside.GetTop(); y <= inside.GetBottom(); ++y)
    for (int x = inside.GetLeft(); x <= inside.GetRight(); ++x) {
      const double luminance =
          0.299 * image.GetRed(x, y) + 0.587 * image.GetGreen(x, y) + 0.114 * image.GetBlue(x, y);
      if (luminance < below) ++dark;
    }
  return dark;
}

// A disabled button (a report whose window is not built) is drawn greyed, picture and label:
// no pixel of it is dark, where its enabled neighbour's label and picture are.
TEST_F(RibbonLookTest, ADisabledButtonIsDrawnGreyedBesideAnEnabledOne) {
  ASSERT_TRUE(driver_->SelectRibbonCategory(3).ok); // Reports
  ASSERT_TRUE(driver_->WaitIdle());
  const nlohmann::json elements = driver_->Dump()["ribbon"]["elements"];
  ASSERT_FALSE(elements["2612"]["enabled"].get<bool>()) << "the forecast tracking report is withheld";
  ASSERT_TRUE(elements["2611"]["enabled"].get<bool>()) << "the forecast report is offered";
  const std::filesystem::path file = desktop_test::ArtifactFile("RibbonLookTest.DisabledButtons");
  const DriveResult shot = driver_->Screenshot(Frame(), file);
  ASSERT_TRUE(shot.ok) << shot.reason;
  wxImage image;
  ASSERT_TRUE(image.LoadFile(wxString::FromUTF8(file.string()), wxBITMAP_TYPE_PNG));
  std::vector<wxRibbonButtonBar*> bars;
  CollectRibbonWindows(Page(3), bars);
  const auto inImage = [&bars](int id) {
    for (const wxRibbonButtonBar* bar : bars) {
      const wxRect item = bar->GetItemRect(id);
      if (!item.IsEmpty())
        return wxRect(Frame().ScreenToClient(bar->ClientToScreen(item.GetPosition())), item.GetSize());
    }
    return wxRect();
  };
  for (const int id : {2604, 2607, 2612, 3445, 2609}) {
    const wxRect disabled = inImage(id);
    if (disabled.IsEmpty() || elements[std::to_string(id)]["enabled"].get<bool>()) continue;
    EXPECT_EQ(DarkPixels(image, disabled, 120), 0) << id << " at " << ::testing::PrintToString(disabled);
  }
  const wxRect enabled = inImage(2611);
  ASSERT_FALSE(enabled.IsEmpty());
  EXPECT_GT(DarkPixels(image, enabled, 120), 20) << "the enabled button's label and picture";
}

TEST_F(RibbonLookTest, AMenuButtonIsNoLongerHighlightedOnceItsMenuClosed) {
  std::vector<wxRibbonButtonBar*> bars;
  CollectRibbonWindows(Page(1), bars);
  wxRibbonButtonBar* graph = nullptr;
  for (wxRibbonButtonBar* bar : bars)
    if (!bar->GetItemRect(3028).IsEmpty()) graph = bar;
  ASSERT_NE(graph, nullptr);
  // The pointer rests on the Graph button: the bar highlights it.
  const wxPoint over = graph->GetItemRect(3028).GetPosition() + wxPoint(10, 10);
  wxMouseEvent move(wxEVT_MOTION);
  move.SetEventObject(graph);
  move.SetPosition(over);
  graph->GetEventHandler()->ProcessEvent(move);
  const std::set<int> hovered = driver_->Dump()["ribbon"]["highlighted"].get<std::set<int>>();
  ASSERT_EQ(hovered.count(3028), 1u);
  // The menu took the pointer away and closed with the pointer over the window area.
  Frame().WarpPointer(Frame().GetClientSize().x - 20, Frame().GetClientSize().y - 20);
  driver_->Pump(std::chrono::milliseconds(100));
  CVTRibbonBar::MenuClosed(*graph);
  EXPECT_TRUE(driver_->Dump()["ribbon"]["highlighted"].empty());
}

// The status texts the bar was drawn with while the project opened, and how often the
// ribbon was drawn meanwhile.
struct OpeningDrawings {
  std::vector<std::string> statusTexts;
  int ribbonPaints = 0;
};

TEST_F(RibbonLookTest, WhileAProjectOpensTheWindowIsDrawnWithEachStageAndNeverSaysReady) {
  Frame().CloseProject();
  ASSERT_TRUE(driver_->WaitIdle());
  Frame().Ribbon().Refresh();
  Frame().GetStatusBar()->Refresh();
  OpeningDrawings drawn;
  const auto statusPaint = [&drawn](wxPaintEvent& event) {
    if (Frame().Opening())
      drawn.statusTexts.push_back(Frame().GetStatusBar()->GetStatusText(0).utf8_string());
    event.Skip();
  };
  const auto ribbonPaint = [&drawn](wxPaintEvent& event) {
    if (Frame().Opening()) ++drawn.ribbonPaints;
    event.Skip();
  };
  Frame().GetStatusBar()->Bind(wxEVT_PAINT, statusPaint);
  Frame().Ribbon().Bind(wxEVT_PAINT, ribbonPaint);
  if (desktop_test::StartedUnderGermanLocale()) driver_->Boxes().Queue(wxID_OK);
  const bool opened = Frame().OpenProject(desktop_test::ExampleProject().string());
  driver_->Boxes().ClearQueue();
  Frame().GetStatusBar()->Unbind(wxEVT_PAINT, statusPaint);
  Frame().Ribbon().Unbind(wxEVT_PAINT, ribbonPaint);
  ASSERT_TRUE(opened);
  ASSERT_TRUE(driver_->WaitIdle());
  EXPECT_FALSE(Frame().Opening());
  ASSERT_FALSE(drawn.statusTexts.empty()) << "nothing was drawn while the project opened";
  EXPECT_GT(drawn.ribbonPaints, 0) << "the window stayed empty while the project opened";
  EXPECT_EQ(drawn.statusTexts.front(),
            FormatResourceMessage(platform::kIdsOpeningProject, desktop_test::ExampleProject().string()));
  const std::string ready = platform::GetResourceString(platform::kIdsReady);
  for (const std::string& text : drawn.statusTexts) EXPECT_NE(text, ready) << "ready while still opening";
  EXPECT_NE(Frame().StatusText(),
            FormatResourceMessage(platform::kIdsOpeningProject, desktop_test::ExampleProject().string()))
      << "the opening's text stays after the project is open";
}

} // namespace
} // namespace vantrel::ui
