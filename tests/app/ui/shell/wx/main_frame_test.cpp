#include "app/ui/shell/wx/main_frame.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/control.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/stockitem.h>

#include <algorithm>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <set>

#include "app/commands/layouts/layout_commands.h"
#include "app/document/document/report_helpers.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/document/view_registry.h"
#include "app/document/document/view_state/view_slot.h"
#include "app/document/editing/project_date_range.h"
#include "app/document/views/view_slot_rules.h"
#include "app/ui/dialogs/menu_model.h"
#include "app/ui/grid/wx/report_grid_window.h"
#include "app/ui/navigator/wx/navigator_pane.h"
#include "app/ui/testing/wx/ui_driver.h"
#include "app/ui/windows/wx/child_frame.h"
#include "app/ui/windows/wx/mdi_area.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/commands/batch_job_fixture.h"
#include "tests/app/ui/shell/wx/desktop_environment.h"

// After the toolkit's headers: X11's macros (None, Status, True...) would change theirs.
#include <X11/Xlib.h>

namespace vantrel::ui {
namespace {

using desktop_test::Frame;

// Every file of the folder with its bytes.
std::map<std::string, std::string> FolderContents(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files[entry.path().string()] = ReadFile(entry.path());
  }
  return files;
}

// A colour no window of the program shows.
constexpr unsigned long kCoverColour = 0xff00ff;

// A plain window of another X client, mapped on top of everything at the rectangle.
class CoveringWindow {
 public:
  CoveringWindow(const wxRect& rect, unsigned long colour) : display_(XOpenDisplay(nullptr)) {
    if (display_ == nullptr) return;
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), rect.x, rect.y,
                                  static_cast<unsigned>(rect.width), static_cast<unsigned>(rect.height), 0, 0,
                                  colour);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True; // placed as asked, should a window manager run
    XChangeWindowAttributes(display_, window_, CWOverrideRedirect, &attributes);
    XMapRaised(display_, window_);
    XSync(display_, False);
  }
  ~CoveringWindow() {
    if (display_ == nullptr) return;
    XDestroyWindow(display_, window_);
    XCloseDisplay(display_);
  }
  CoveringWindow(const CoveringWindow&) = delete;
  CoveringWindow& operator=(const CoveringWindow&) = delete;
  bool Mapped() const { return display_ != nullptr; }
  // On top again: other test programs on the same display map their windows at any time.
  void Raise() {
    XRaiseWindow(display_, window_);
    XSync(display_, False);
  }

 private:
  Display* display_;
  ::Window window_ = 0;
};

// 0xRRGGBB of a pixel as the screen shows it.
unsigned long ScreenColourAt(const wxPoint& point) {
  wxScreenDC screen;
  wxColour colour;
  screen.GetPixel(point, &colour);
  return (static_cast<unsigned long>(colour.Red()) << 16) | (colour.Green() << 8) | colour.Blue();
}

unsigned long ColourAt(const wxImage& image, const wxPoint& point) {
  return (static_cast<unsigned long>(image.GetRed(point.x, point.y)) << 16) |
         (image.GetGreen(point.x, point.y) << 8) | image.GetBlue(point.x, point.y);
}

// The distinct colours of the image, counted up to `limit`.
int CountColours(const wxImage& image, int limit) {
  std::set<unsigned long> colours;
  for (int y = 0; y < image.GetHeight() && static_cast<int>(colours.size()) < limit; ++y)
    for (int x = 0; x < image.GetWidth(); ++x) colours.insert(ColourAt(image, {x, y}));
  return static_cast<int>(colours.size());
}

bool HasColour(const wxImage& image, unsigned long colour) {
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x)
      if (ColourAt(image, {x, y}) == colour) return true;
  return false;
}

class MainFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!desktop_test::NotReadyReason().empty()) GTEST_SKIP() << desktop_test::NotReadyReason();
    driver_ = std::make_unique<UiDriver>(Frame());
  }
  void TearDown() override {
    if (!driver_) return;
    if (CScriptDoc* doc = Frame().Document()) doc->SetModified(false);
    Frame().CloseProject();
    driver_->WaitIdle();
  }
  // The shared example project, or a copy of it a case saves.
  void OpenExample(const std::filesystem::path& project = desktop_test::ExampleProject()) {
    // The project was saved under other regional settings than the user's German ones: the
    // program offers to convert it, and the user agrees.
    if (desktop_test::StartedUnderGermanLocale()) driver_->Boxes().Queue(wxID_OK);
    const bool opened = Frame().OpenProject(project.string());
    driver_->Boxes().ClearQueue();
    ASSERT_TRUE(opened) << ::testing::PrintToString(driver_->BoxTexts());
    ASSERT_TRUE(driver_->WaitIdle());
  }
  static CScriptDoc& Doc() { return *Frame().Document(); }
  // Shows the forecast report and graph 1 where they are not shown yet.
  void ShowReportAndGraph() {
    for (const int command : {ID_VIEW_FORECAST_REPORT, ID_VIEW_GRAPH_1}) {
      if (!driver_->ViewShown(GetViewKindOfCommand(command))) {
        ASSERT_TRUE(driver_->Command(command).ok) << command;
      }
    }
  }
  // Puts the layout into the project and the ribbon's selector.
  void OfferLayout(const CBookmark& layout) {
    Doc().Views().Bookmarks()[layout.name] = layout;
    Frame().RefreshLayoutSelector();
    Frame().Ribbon().RefreshStates();
    driver_->WaitIdle();
  }
  // Chooses the entry in a layout selector (the ribbon's "3008" or the toolbar's "quick3008").
  void ChooseLayout(const std::string& selector, const std::string& entry) {
    const DriveResult chosen = driver_->SetControl(selector, entry, &Frame());
    ASSERT_TRUE(chosen.ok) << chosen.reason;
    driver_->WaitIdle();
  }
  void Screenshot(const std::string& name) {
    const DriveResult shot = driver_->Screenshot(Frame(), desktop_test::ArtifactFile(name));
    EXPECT_TRUE(shot.ok) << shot.reason;
  }

  std::unique_ptr<UiDriver> driver_;
};

TEST_F(MainFrameTest, TheWindowShowsTheProjectTitleAndItsItemTree) {
  EXPECT_EQ(Frame().GetTitle().utf8_string(), "Vantrel Zelt") << "no project yet";
  OpenExample();
  EXPECT_EQ(Frame().GetTitle().utf8_string(), "Demand - Vantrel Zelt");
  const std::vector<std::string> outline = Frame().Navigator().Outline();
  ASSERT_GE(outline.size(), 6u) << ::testing::PrintToString(outline);
  EXPECT_EQ(std::vector<std::string>(outline.begin(), outline.begin() + 6),
            (std::vector<std::string>{"North", "  P1", "  P2", "South", "  P3", "  P4"}));
  Screenshot("MainFrameTest.TheWindowShowsTheProjectTitleAndItsItemTree");
}

TEST_F(MainFrameTest, AScreenshotShowsTheFrameAsDrawnEvenUnderAnotherProgramsWindow) {
  OpenExample();
  if (driver_->ViewShown(kViewKindForecastReport)) {
    ASSERT_TRUE(driver_->CloseView(kViewKindForecastReport).ok);
  }
  // Another program's window lies over the whole frame, as under a display that many test
  // programs share; the screen shows only its colour there.
  const wxRect frameRect = Frame().GetScreenRect();
  CoveringWindow cover(frameRect, kCoverColour);
  ASSERT_TRUE(cover.Mapped()) << "no second X connection";
  // Another test program's window may come up over the cover on a shared display: raise the
  // cover until the screen shows it over the frame. Either way the frame is covered, and the
  // picture below must still be the frame's own.
  const wxPoint frameCentre = frameRect.GetPosition() + wxPoint(frameRect.width / 2, frameRect.height / 2);
  bool coverOnTop = false;
  for (int attempt = 0; attempt < 50 && !coverOnTop; ++attempt) {
    cover.Raise();
    driver_->Pump(std::chrono::milliseconds(100));
    coverOnTop = ScreenColourAt(frameCentre) == kCoverColour;
  }
  if (!coverOnTop) std::cout << "note: another program's window stayed over the cover" << std::endl;

  const std::filesystem::path file =
      desktop_test::ArtifactFile("MainFrameTest.AScreenshotUnderAnotherWindow");
  const DriveResult shot = driver_->Screenshot(Frame(), file);
  ASSERT_TRUE(shot.ok) << shot.reason;
  wxImage image;
  ASSERT_TRUE(image.LoadFile(wxString::FromUTF8(file.string()), wxBITMAP_TYPE_PNG));
  ASSERT_EQ(image.GetSize(), Frame().GetClientSize());
  EXPECT_GT(CountColours(image, 50), 8) << "a frame with its tree and texts is not one colour";
  EXPECT_FALSE(HasColour(image, kCoverColour)) << "the cover came into the picture";
  // The window area shows the settings' background colour where no view lies.
  const wxWindow& area = Frame().Area();
  const wxPoint inArea = Frame().ScreenToClient(area.ClientToScreen(wxPoint(0, 0))) +
                         wxPoint(area.GetClientSize().GetWidth() / 2, area.GetClientSize().GetHeight() / 2);
  const wxColour background = area.GetBackgroundColour();
  EXPECT_EQ(ColourAt(image, inArea), (static_cast<unsigned long>(background.Red()) << 16) |
                                         (background.Green() << 8) | background.Blue());
}

TEST_F(MainFrameTest, SelectingAnEntryMakesItsItemTheActiveItem) {
  OpenExample();
  const int p3 = Doc().MainItems().FindItemByPath({"South", "P3"});
  ASSERT_GE(p3, 0);
  ASSERT_NE(Doc().GetActiveIndex(), p3);
  const DriveResult selected = driver_->SelectItem({"South", "P3"});
  ASSERT_TRUE(selected.ok) << selected.reason;
  EXPECT_EQ(Doc().GetActiveIndex(), p3);
  EXPECT_EQ(driver_->Dump()["document"]["activeItem"], "South > P3");
  EXPECT_FALSE(driver_->SelectItem({"South", "P9"}).ok);
}

TEST_F(MainFrameTest, AViewCommandOpensAWindowThatCloseHidesAndTheCommandShowsAgainInItsPlace) {
  OpenExample();
  if (driver_->ViewShown(kViewKindForecastReport)) {
    ASSERT_TRUE(driver_->CloseView(kViewKindForecastReport).ok);
  }
  // Snapped to the grid, a shown view would take the place the document finds for it.
  Doc().Options().SnapToGrid = 0;
  Doc().FindViewSlot(kViewKindForecastReport)->title = "Forecast Report: North";
  ASSERT_TRUE(driver_->Command(ID_VIEW_FORECAST_REPORT).ok);
  ChildFrame* window = driver_->ViewWindow(kViewKindForecastReport);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->IsShown());
  EXPECT_EQ(window->Title(), "Forecast Report: North");
  EXPECT_TRUE(driver_->CommandState(ID_VIEW_FORECAST_REPORT).checked);

  ASSERT_TRUE(driver_->MoveView(kViewKindForecastReport, 60, 40).ok);
  const wxRect moved = window->GetRect();
  EXPECT_EQ(moved.GetTopLeft(), wxPoint(60, 40));
  Screenshot("MainFrameTest.AViewWindowOpen");

  ASSERT_TRUE(driver_->CloseView(kViewKindForecastReport).ok);
  EXPECT_FALSE(window->IsShown());
  EXPECT_FALSE(Doc().FindViewSlot(kViewKindForecastReport)->open);
  EXPECT_FALSE(driver_->CommandState(ID_VIEW_FORECAST_REPORT).checked);

  ASSERT_TRUE(driver_->Command(ID_VIEW_FORECAST_REPORT).ok);
  EXPECT_EQ(driver_->ViewWindow(kViewKindForecastReport), window) << "the same window comes back";
  EXPECT_TRUE(window->IsShown());
  EXPECT_EQ(window->GetRect(), moved);
}

TEST_F(MainFrameTest, ACaptionDoubleClickZoomsOneViewAndTheNextOneRestoresEveryView) {
  OpenExample();
  Doc().Options().SnapToGrid = 0;
  ASSERT_NO_FATAL_FAILURE(ShowReportAndGraph());
  ChildFrame* report = driver_->ViewWindow(kViewKindForecastReport);
  ChildFrame* graph = driver_->ViewWindow(1);
  ASSERT_TRUE(report != nullptr && graph != nullptr);
  ASSERT_TRUE(driver_->MoveView(1, 120, 90).ok);
  const wxRect reportNormal = report->GetRect();
  const wxRect graphNormal = graph->GetRect();

  ASSERT_TRUE(driver_->ZoomView(kViewKindForecastReport).ok);
  const wxSize area = Frame().Area().GetClientSize();
  EXPECT_EQ(report->GetRect(), wxRect(0, 0, area.GetWidth() - 4, area.GetHeight() - 4));
  EXPECT_EQ(graph->GetRect(), graphNormal) << "the other view keeps its own size";
  EXPECT_TRUE(Doc().FindViewSlot(kViewKindForecastReport)->zoomed);
  EXPECT_FALSE(Doc().FindViewSlot(1)->zoomed);
  EXPECT_TRUE(Doc().FindViewSlot(1)->restoredByZoom);
  EXPECT_TRUE(Frame().Area().Model().Find(report->ModelId())->zoomed);
  EXPECT_EQ(Frame().Area().Model().Active(), report->ModelId()) << "the zoomed view comes to the top";
  Screenshot("MainFrameTest.AViewWindowZoomed");

  ASSERT_TRUE(driver_->ZoomView(kViewKindForecastReport).ok);
  EXPECT_EQ(report->GetRect(), reportNormal);
  EXPECT_EQ(graph->GetRect(), graphNormal);
  EXPECT_FALSE(Doc().FindViewSlot(kViewKindForecastReport)->zoomed);
  EXPECT_FALSE(Doc().FindViewSlot(1)->restoredByZoom);
  EXPECT_FALSE(Frame().Area().Model().Find(report->ModelId())->zoomed);
}

// The window area's children are drawn in the order they were put into it: the zoomed view
// must still be drawn over a view put in after it, not only be listed on top.
TEST_F(MainFrameTest, AZoomedViewIsDrawnOverTheViewsRaisedBeforeIt) {
  OpenExample();
  Doc().Options().SnapToGrid = 0;
  ASSERT_NO_FATAL_FAILURE(ShowReportAndGraph());
  ChildFrame* report = driver_->ViewWindow(kViewKindForecastReport);
  ChildFrame* graph = driver_->ViewWindow(1);
  ASSERT_TRUE(report != nullptr && graph != nullptr);
  // The graph on top of the report, then the report zoomed over it.
  ASSERT_TRUE(driver_->MoveView(1, 150, 110).ok);
  ASSERT_TRUE(driver_->ZoomView(kViewKindForecastReport).ok);
  ASSERT_TRUE(Frame().Area().Model().Find(report->ModelId())->zoomed);
  ASSERT_EQ(Frame().Area().Model().Active(), report->ModelId());

  // Where the graph's caption lies under the zoomed report, the screen shows what it shows with
  // the graph closed. (The zoomed view leaves a thin strip of the area free at its edges.)
  const wxRect caption = graph->CaptionRect();
  const wxRect captionInFrame =
      wxRect(Frame().ScreenToClient(graph->ClientToScreen(caption.GetTopLeft())), caption.GetSize())
          .Intersect(wxRect(Frame().ScreenToClient(report->GetScreenPosition()), report->GetSize()));
  const auto shoot = [&](const std::string& name) {
    const std::filesystem::path file = desktop_test::ArtifactFile(name);
    wxImage image;
    EXPECT_TRUE(driver_->Screenshot(Frame(), file).ok);
    EXPECT_TRUE(image.LoadFile(wxString::FromUTF8(file.string()), wxBITMAP_TYPE_PNG));
    return image;
  };
  const wxImage zoomed = shoot("MainFrameTest.AZoomedViewOverAGraph");
  ASSERT_TRUE(driver_->CloseView(1).ok);
  const wxImage alone = shoot("MainFrameTest.AZoomedViewAlone");
  ASSERT_TRUE(zoomed.IsOk() && alone.IsOk());
  ASSERT_EQ(zoomed.GetSize(), alone.GetSize());
  const wxRect compared = captionInFrame.Intersect(wxRect(zoomed.GetSize()));
  ASSERT_GT(compared.GetWidth() * compared.GetHeight(), 100)
      << "the graph's caption lies outside the picture: " << captionInFrame.x << "," << captionInFrame.y;
  int differing = 0;
  for (int y = compared.GetTop(); y <= compared.GetBottom(); ++y)
    for (int x = compared.GetLeft(); x <= compared.GetRight(); ++x)
      if (ColourAt(zoomed, {x, y}) != ColourAt(alone, {x, y})) ++differing;
  EXPECT_EQ(differing, 0) << "the graph's caption shows through the zoomed report";
}

// A right-click on a report window's caption opens the report grid's menu for its kind.
TEST_F(MainFrameTest, AReportCaptionOpensTheReportMenuOfItsKind) {
  OpenExample();
  if (!driver_->ViewShown(kViewKindForecastReport)) {
    ASSERT_TRUE(driver_->Command(ID_VIEW_FORECAST_REPORT).ok);
  }
  ChildFrame* report = driver_->ViewWindow(kViewKindForecastReport);
  ASSERT_NE(report, nullptr);
  std::vector<std::string> shown;
  Frame().SetPopupMenuChooser([&shown](const MenuModel& menu) {
    shown = MenuOutline(menu);
    return 0;
  });
  const wxRect caption = report->CaptionRect();
  wxMouseEvent click(wxEVT_RIGHT_DOWN);
  click.SetPosition(wxPoint(caption.x + caption.width / 3, caption.y + caption.height / 2));
  click.SetEventObject(report);
  report->HandleWindowEvent(click);
  driver_->WaitIdle();
  Frame().SetPopupMenuChooser({});
  ASSERT_FALSE(shown.empty()) << "no menu was shown";
  const auto has = [&shown](int command) {
    // "text #command", with " (gray)" after a disabled one.
    const std::string mark = "#" + std::to_string(command);
    return std::ranges::any_of(shown, [&mark](const std::string& line) {
      const std::size_t at = line.find(mark);
      return at != std::string::npos && (at + mark.size() == line.size() || line[at + mark.size()] == ' ');
    });
  };
  // The forecast report's own settings and the model settings; no filters or scope.
  EXPECT_TRUE(has(2158)) << ::testing::PrintToString(shown);
  EXPECT_TRUE(has(2790));
  EXPECT_TRUE(has(2185));
  EXPECT_FALSE(has(2525));
  EXPECT_FALSE(has(2348));
}

TEST_F(MainFrameTest, MovingTheZoomedViewEndsItsZoomAndClosingItBringsItBackUnzoomedAtItsPlace) {
  OpenExample();
  Doc().Options().SnapToGrid = 0;
  if (!driver_->ViewShown(kViewKindForecastReport)) {
    ASSERT_TRUE(driver_->Command(ID_VIEW_FORECAST_REPORT).ok);
  }
  ChildFrame* report = driver_->ViewWindow(kViewKindForecastReport);
  ASSERT_NE(report, nullptr);
  const wxRect normal = report->GetRect();
  ASSERT_TRUE(driver_->ZoomView(kViewKindForecastReport).ok);
  Doc().SetModified(false);
  ASSERT_TRUE(driver_->MoveView(kViewKindForecastReport, 30, 20).ok);
  EXPECT_FALSE(Doc().FindViewSlot(kViewKindForecastReport)->zoomed);
  EXPECT_FALSE(Frame().Area().Model().Find(report->ModelId())->zoomed);
  EXPECT_EQ(report->GetRect().GetTopLeft(), wxPoint(30, 20)) << "it stays where the user put it";
  EXPECT_TRUE(Doc().IsModified());

  ASSERT_TRUE(driver_->ZoomView(kViewKindForecastReport).ok);
  ASSERT_TRUE(driver_->CloseView(kViewKindForecastReport).ok);
  EXPECT_FALSE(Doc().FindViewSlot(kViewKindForecastReport)->zoomed);
  ASSERT_TRUE(driver_->Command(ID_VIEW_FORECAST_REPORT).ok);
  EXPECT_TRUE(report->IsShown());
  EXPECT_FALSE(Frame().Area().Model().Find(report->ModelId())->zoomed);
  EXPECT_EQ(report->GetRect().GetTopLeft(), wxPoint(30, 20)) << "its place before the zoom";
  EXPECT_NE(report->GetRect(), normal);
}

TEST_F(MainFrameTest, ViewWindowsCarryTheTitlesOfTheirKinds) {
  OpenExample();
  for (const int command : {ID_VIEW_FORECAST_REPORT, ID_VIEW_GRAPH_1}) {
    const int kind = GetViewKindOfCommand(command);
    if (!driver_->ViewShown(kind)) {
      ASSERT_TRUE(driver_->Command(command).ok) << command;
    }
    ChildFrame* window = driver_->ViewWindow(kind);
    ASSERT_NE(window, nullptr) << kind;
    EXPECT_EQ(window->Title(), kind == 0 ? "Forecast Report" : "Graph");
  }
  // A kind without a window says that the command failed, and makes none.
  const std::size_t boxesBefore = driver_->BoxTexts().size();
  driver_->Boxes().Queue(wxID_OK);
  Frame().ShowView(kViewKindWithoutRecord);
  driver_->WaitIdle();
  ASSERT_EQ(driver_->BoxTexts().size(), boxesBefore + 1);
  EXPECT_NE(driver_->BoxTexts().back().find(platform::GetResourceString(platform::kIdsCommandFailed)),
            std::string::npos)
      << driver_->BoxTexts().back();
  EXPECT_EQ(driver_->ViewWindow(kViewKindWithoutRecord), nullptr);
}

// The frame takes a new size: the views it leaves partly outside the area are arranged into
// it; a size that leaves every view inside moves none.
TEST_F(MainFrameTest, AResizeThatLeavesAViewOutsideTheAreaArrangesTheViewsIntoIt) {
  OpenExample();
  Doc().Options().SnapToGrid = 0; // shown views keep the place they open at
  const int graph = GetViewKindOfCommand(ID_VIEW_GRAPH_1);
  if (!driver_->ViewShown(graph)) {
    ASSERT_TRUE(driver_->Command(ID_VIEW_GRAPH_1).ok);
  }
  ChildFrame* window = driver_->ViewWindow(graph);
  ASSERT_NE(window, nullptr);
  const wxSize before = Frame().GetSize();
  ASSERT_TRUE(driver_->MoveView(graph, 20, 20).ok);
  const wxRect inside = window->GetRect();
  Frame().SetSize(before + wxSize(100, 60));
  driver_->Pump(std::chrono::milliseconds(300));
  ASSERT_TRUE(driver_->WaitIdle());
  EXPECT_EQ(window->GetRect(), inside) << "a larger area leaves its views alone";

  const wxSize area = Frame().Area().GetClientSize();
  ASSERT_TRUE(driver_->MoveView(graph, area.GetWidth() - 150, 20).ok);
  ASSERT_GT(window->GetRect().GetRight(), area.GetWidth()) << "the view reaches past the area";
  Frame().SetSize(before - wxSize(100, 60));
  driver_->Pump(std::chrono::milliseconds(300));
  ASSERT_TRUE(driver_->WaitIdle());
  const wxSize smaller = Frame().Area().GetClientSize();
  const wxRect arranged = window->GetRect();
  EXPECT_GE(arranged.GetLeft(), 0);
  EXPECT_GE(arranged.GetTop(), 0);
  EXPECT_LE(arranged.GetLeft() + arranged.GetWidth(), smaller.GetWidth() - kZoomMargin);
  EXPECT_LE(arranged.GetTop() + arranged.GetHeight(), smaller.GetHeight() - kZoomMargin);
  Frame().SetSize(before);
  driver_->WaitIdle();
}

TEST_F(MainFrameTest, ClosingTheWindowOnAModifiedProjectAsksAndCancelKeepsIt) {
  OpenExample();
  Doc().SetModified(true);
  const std::size_t boxesBefore = driver_->BoxTexts().size();
  driver_->Boxes().Queue(wxID_CANCEL);
  EXPECT_FALSE(Frame().Close());
  driver_->WaitIdle();
  ASSERT_EQ(driver_->BoxTexts().size(), boxesBefore + 1);
  EXPECT_NE(driver_->BoxTexts().back().find("Demand"), std::string::npos) << driver_->BoxTexts().back();
  ASSERT_NE(Frame().Document(), nullptr) << "Cancel keeps the project and the window";
  EXPECT_TRUE(Frame().IsShown());
}

// The question to save a modified project puts its buttons in the desktop's order: Cancel at
// the left, No and Yes at the right end, Yes last.
TEST_F(MainFrameTest, TheSaveQuestionShowsCancelNoAndYesInTheDesktopsOrder) {
  OpenExample();
  Doc().SetModified(true);
  driver_->Boxes().Queue(wxID_CANCEL);
  EXPECT_FALSE(Frame().Close());
  driver_->WaitIdle();
  ASSERT_FALSE(driver_->Boxes().Shown().empty());
  const ShownBox& box = driver_->Boxes().Shown().back();
  EXPECT_EQ(box.text, "Save changes to Demand?");
  const auto label = [](int id) {
    return wxControl::RemoveMnemonics(wxGetStockLabel(id, wxSTOCK_NOFLAGS)).utf8_string();
  };
  EXPECT_EQ(box.buttons, (std::vector<std::string>{label(wxID_CANCEL), label(wxID_NO), label(wxID_YES)}));
  ASSERT_NE(Frame().Document(), nullptr) << "Cancel keeps the project";
}

TEST_F(MainFrameTest, TheWindowStaysWhileACommandRuns) {
  constexpr int kLongCommand = 4321;
  bool closed = true;
  Frame().Registry().Register(CommandTarget::ActiveView, kLongCommand,
                              [&closed](const CommandMessage&) { closed = Frame().Close(); });
  ASSERT_TRUE(driver_->Command(kLongCommand).ok);
  Frame().Registry().Clear(CommandTarget::ActiveView);
  EXPECT_FALSE(closed);
  EXPECT_TRUE(Frame().IsShown());
  EXPECT_NE(Frame().StatusText().find("still running"), std::string::npos) << Frame().StatusText();
}

// The case saves a copy of its own: the shared example saved under the desktop's German
// settings would ask every later program started under others to convert it.
TEST_F(MainFrameTest, ClosingAModifiedProjectSavesOnYesAndDiscardsOnNo) {
  const std::filesystem::path folder = desktop_test::Scratch() / "MainFrameTest.SavesOnYes";
  std::filesystem::create_directories(folder);
  const std::filesystem::path copy = folder / desktop_test::ExampleProject().filename();
  std::filesystem::copy_file(desktop_test::ExampleProject(), copy,
                             std::filesystem::copy_options::overwrite_existing);
  const std::string shared = ReadFile(desktop_test::ExampleProject());
  for (const int answer : {wxID_NO, wxID_YES}) {
    SCOPED_TRACE(answer == wxID_YES ? "Yes" : "No");
    OpenExample(copy);
    const std::string before = ReadFile(copy);
    Doc().SetModified(true);
    driver_->Boxes().Queue(answer);
    ASSERT_TRUE(driver_->Command(ID_FILE_CLOSE).ok);
    EXPECT_EQ(Frame().Document(), nullptr);
    EXPECT_EQ(Frame().GetTitle().utf8_string(), "Vantrel Zelt");
    const bool rewritten = ReadFile(copy) != before;
    EXPECT_EQ(rewritten, answer == wxID_YES);
  }
  EXPECT_EQ(ReadFile(desktop_test::ExampleProject()), shared) << "the shared example project was rewritten";
}

TEST_F(MainFrameTest, AProjectThatCannotBeOpenedLeavesTheWindowWithoutOneAndItsFolderAsItWas) {
  const std::filesystem::path folder = desktop_test::Scratch() / "bad";
  std::filesystem::create_directories(folder);
  std::string noise(4096, '\0');
  std::mt19937 random(104);
  for (char& byte : noise) byte = static_cast<char>(random() & 0xFF);
  std::ofstream(folder / "Noise.VTZip", std::ios::binary) << noise;
  const std::string project = ReadFile(desktop_test::ExampleProject());
  std::ofstream(folder / "Half.VTProj", std::ios::binary) << project.substr(0, project.size() / 2);
  const auto contents = FolderContents(folder);

  for (const char* name : {"Missing.VTZip", "Noise.VTZip", "Half.VTProj"}) {
    SCOPED_TRACE(name);
    const std::size_t boxesBefore = driver_->BoxTexts().size();
    driver_->Boxes().Queue(wxID_OK);
    EXPECT_FALSE(Frame().OpenProject((folder / name).string()));
    driver_->WaitIdle();
    EXPECT_GT(driver_->BoxTexts().size(), boxesBefore) << "a message says so";
    EXPECT_EQ(Frame().Document(), nullptr);
    EXPECT_EQ(Frame().GetTitle().utf8_string(), "Vantrel Zelt");
    EXPECT_EQ(FolderContents(folder), contents) << "nothing written next to the file";
  }
  // The window still opens a good project afterwards.
  OpenExample();
}

TEST_F(MainFrameTest, NumbersKeepTheCFormatAfterTheStartUnderAGermanLocale) {
  if (!desktop_test::StartedUnderGermanLocale())
    GTEST_SKIP() << "no German locale can be made on this machine";
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  EXPECT_STREQ(localeconv()->decimal_point, ".");
}

} // namespace
} // namespace vantrel::ui

namespace vantrel::ui {
namespace {

class RibbonFrameTest : public MainFrameTest {};

TEST_F(RibbonFrameTest, TheRibbonRunsItsCommandsAndTheFileTabShowsTheBackstage) {
  OpenExample();
  const nlohmann::json ribbon = driver_->Dump()["ribbon"];
  ASSERT_EQ(ribbon["categories"].size(), 8u) << ribbon["categories"].dump();
  EXPECT_EQ(ribbon["categories"][2], "Forecasting");
  for (const char* id : {"2531", "2611", "2608", "2906", "57603"}) {
    ASSERT_TRUE(ribbon["elements"].contains(id)) << id;
    EXPECT_TRUE(ribbon["elements"][id]["shown"].get<bool>()) << id;
  }
  EXPECT_TRUE(ribbon["elements"]["2531"]["enabled"].get<bool>());
  EXPECT_FALSE(ribbon["elements"]["2592"]["shown"].get<bool>());
  // Absent, hidden and greyed elements cannot be clicked.
  EXPECT_FALSE(driver_->ClickRibbon(12345).ok);
  EXPECT_NE(driver_->ClickRibbon(2592).reason.find("hidden"), std::string::npos);
  // The archive simulation is greyed: the example's archive holds an origin already.
  EXPECT_NE(driver_->ClickRibbon(2601).reason.find("disabled"), std::string::npos);

  if (driver_->ViewShown(kViewKindForecastReport)) {
    ASSERT_TRUE(driver_->CloseView(kViewKindForecastReport).ok);
  }
  ASSERT_TRUE(driver_->ClickRibbon(ID_VIEW_FORECAST_REPORT).ok);
  EXPECT_TRUE(driver_->ViewShown(kViewKindForecastReport));
  Screenshot("RibbonFrameTest.ForecastReportFromTheRibbon");

  ASSERT_TRUE(driver_->SelectRibbonCategory(0).ok);
  EXPECT_TRUE(Frame().Ribbon().BackstageShown());
  wxWindow* backstage = driver_->FindControl("backstage", &Frame());
  ASSERT_NE(backstage, nullptr);
  EXPECT_TRUE(backstage->IsShownOnScreen());
  Screenshot("RibbonFrameTest.Backstage");
  ASSERT_TRUE(driver_->SelectRibbonCategory(1).ok);
  EXPECT_FALSE(Frame().Ribbon().BackstageShown());
  EXPECT_FALSE(backstage->IsShownOnScreen());
  EXPECT_TRUE(driver_->ViewShown(kViewKindForecastReport));
}

} // namespace
} // namespace vantrel::ui

namespace vantrel::ui {
namespace {

TEST_F(RibbonFrameTest, TheStatusBarShowsItsSevenPanesForTheProject) {
  OpenExample();
  Frame().StatusBar().UpdatePanes(); // the bar's own pass, as its timer makes it
  const nlohmann::json panes = driver_->Dump()["statusbar"];
  ASSERT_EQ(panes.size(), 7u) << panes.dump();
  const ProjectDateBoxes dates = DescribeProjectDates(Doc());
  EXPECT_EQ(panes[3], dates.startLabel + " - " + dates.endLabel + " ");
  EXPECT_EQ(panes[4], platform::GetResourceString(33530) + " " + GetHierarchyOrderText(Doc(), true) + " ");
  EXPECT_EQ(panes[5].get<std::string>().rfind(platform::GetResourceString(33810) + ": ", 0), 0u) << panes[5];
  EXPECT_EQ(Frame().StatusBar().Pane(4).icon, kHierarchyIcon);
  EXPECT_EQ(Frame().StatusBar().Pane(6).icon, kNoIcon) << "the example's forecasts are not locked";
  // An update from anywhere but the bar's pass leaves the panes as they are.
  Doc().HierarchyEditing().LockForecasts();
  Frame().OnUpdateStatusPanes(2573, 0);
  EXPECT_EQ(Frame().StatusBar().Pane(6).icon, kNoIcon);
  Frame().RefreshStatusPanes();
  EXPECT_EQ(Frame().StatusBar().Pane(6).icon, kLockedIcon);
  EXPECT_EQ(Frame().StatusBar().Pane(6).colour, StatusAlertColour(Doc().RunSession().Settings()));
  Doc().HierarchyEditing().UnlockForecasts();
  const DriveResult shot =
      driver_->Screenshot(Frame().StatusBar(), desktop_test::ArtifactFile("RibbonFrameTest.StatusBar"));
  EXPECT_TRUE(shot.ok) << shot.reason;
}

} // namespace
} // namespace vantrel::ui

namespace vantrel::ui {
namespace {

// Whether two rectangles of the dump share a pixel.
bool Overlap(const nlohmann::json& a, const nlohmann::json& b) {
  const wxRect first(a["x"].get<int>(), a["y"].get<int>(), a["w"].get<int>(), a["h"].get<int>());
  const wxRect second(b["x"].get<int>(), b["y"].get<int>(), b["w"].get<int>(), b["h"].get<int>());
  return !first.IsEmpty() && !second.IsEmpty() && first.Intersects(second);
}

bool Inside(const nlohmann::json& inner, const nlohmann::json& outer) {
  const wxRect in(inner["x"].get<int>(), inner["y"].get<int>(), inner["w"].get<int>(), inner["h"].get<int>());
  const wxRect out(outer["x"].get<int>(), outer["y"].get<int>(), outer["w"].get<int>(),
                   outer["h"].get<int>());
  return out.Contains(in);
}

// At the frame's default size and a larger one, each pane of the status bar draws its text
// once (the view status, date range, hierarchy and units panes by their own boxes, not
// again by the bar), whole inside its pane, and no two panes overlap.
TEST_F(RibbonFrameTest, EachStatusPaneDrawsItsTextOnceAtBothFrameSizes) {
  OpenExample();
  const desktop_test::DefaultFrameSizeAtEnd restore;
  for (const auto& [size, name] : desktop_test::kFrameSizes) {
    Frame().SetSize(size);
    ASSERT_TRUE(driver_->WaitIdle());
    Frame().StatusBar().UpdatePanes();
    ASSERT_TRUE(driver_->WaitIdle());
    const nlohmann::json panes = driver_->Dump()["statusPanes"];
    ASSERT_EQ(panes.size(), 7u) << panes.dump();
    for (int index = 2; index <= 5; ++index) {
      const nlohmann::json& pane = panes[static_cast<std::size_t>(index)];
      ASSERT_FALSE(pane["text"].get<std::string>().empty()) << name << " " << pane.dump();
      EXPECT_EQ(pane["textDrawings"], 1) << name << ": drawn once " << pane.dump();
      EXPECT_TRUE(Inside(pane["textRect"], pane["rect"])) << name << ": whole in its pane " << pane.dump();
      EXPECT_FALSE(Overlap(pane["iconRect"], pane["textRect"])) << name << " " << pane.dump();
    }
    for (std::size_t a = 0; a < panes.size(); ++a) {
      EXPECT_LE(panes[a]["textDrawings"].get<int>(), 1) << name << " " << panes[a].dump();
      for (std::size_t b = a + 1; b < panes.size(); ++b)
        EXPECT_FALSE(Overlap(panes[a]["rect"], panes[b]["rect"])) << name << " " << a << " " << b;
    }
    const DriveResult shot = driver_->Screenshot(
        Frame().StatusBar(), desktop_test::ArtifactFile("RibbonFrameTest.StatusBar." + name));
    EXPECT_TRUE(shot.ok) << shot.reason;
  }
}

TEST_F(RibbonFrameTest, MovingAViewWindowMarksTheProjectModifiedAndTheGraphMenuShowsItsTitle) {
  OpenExample();
  if (!driver_->ViewShown(kViewKindForecastReport)) {
    ASSERT_TRUE(driver_->ClickRibbon(ID_VIEW_FORECAST_REPORT).ok);
  }
  Doc().Options().SnapToGrid = 0;
  Doc().SetModified(false);
  ASSERT_TRUE(driver_->MoveView(kViewKindForecastReport, 50, 30).ok);
  EXPECT_TRUE(Doc().IsModified()) << "the changed layout is saved with the project";
  // A graph window with a title of its own shows it in the ribbon's Graph menu.
  GetOrInsertViewSlot(Doc().ProjectSettings().views, 1).title = "Regions";
  Frame().RefreshRibbon();
  const RibbonElement* graph = Frame().Ribbon().Model().FindRibbonElement(2906);
  ASSERT_NE(graph, nullptr);
  EXPECT_EQ(graph->label, "Regions");
  Doc().SetModified(false);
}

} // namespace
} // namespace vantrel::ui

namespace vantrel::ui {
namespace {

TEST_F(RibbonFrameTest, ALayoutWithoutPlacesTilesItsViewsSelectsItsItemAndKeepsThePlaces) {
  OpenExample();
  const int p3 = Doc().MainItems().FindItemByPath({"South", "P3"});
  ASSERT_GE(p3, 0);
  ASSERT_NE(Doc().GetActiveIndex(), p3);
  CBookmark layout;
  layout.name = "Tiles";
  layout.openViews = {kViewKindForecastReport, 1};
  layout.activeItem = {"South", "P3"};
  layout.hotListItems = {p3};
  OfferLayout(layout);
  ASSERT_NO_FATAL_FAILURE(ChooseLayout("3008", "Tiles"));
  EXPECT_EQ(Doc().Views().ActiveBookmark(), "Tiles");
  EXPECT_EQ(Doc().GetActiveIndex(), p3) << "the layout's item is selected";
  EXPECT_EQ(Doc().HotList(), std::vector<int>{p3});
  ChildFrame* report = driver_->ViewWindow(kViewKindForecastReport);
  ChildFrame* graph = driver_->ViewWindow(1);
  ASSERT_TRUE(report != nullptr && graph != nullptr);
  ASSERT_TRUE(report->IsShown() && graph->IsShown());
  // Tiled: both take the area's width, one above the other.
  const wxSize area = Frame().Area().GetClientSize();
  EXPECT_EQ(report->GetRect().GetWidth(), area.GetWidth() - 4);
  EXPECT_EQ(graph->GetRect().GetWidth(), area.GetWidth() - 4);
  EXPECT_FALSE(report->GetRect().Intersects(graph->GetRect()));
  // The stored layout took the places as they now are.
  const CBookmark& stored = Doc().Views().Bookmarks().at("Tiles");
  ASSERT_TRUE(stored.views.contains(1) && stored.views.at(1).placement.has_value());
  EXPECT_EQ(stored.views.at(1).placement->left, graph->GetRect().GetLeft());
  EXPECT_EQ(stored.views.at(1).placement->top, graph->GetRect().GetTop());
  Screenshot("RibbonFrameTest.LayoutTiled");
}

// The project changed behind the open report (its item, without telling the views); the
// layout's views show the project as it now is once the layout is applied.
TEST_F(RibbonFrameTest, AnAppliedLayoutRefreshesTheReportItKeepsOpen) {
  OpenExample();
  ASSERT_NO_FATAL_FAILURE(ShowReportAndGraph());
  driver_->WaitIdle();
  CVTGridWindow* report = Frame().ReportWindow(kViewKindForecastReport);
  ASSERT_NE(report, nullptr);
  const auto shows = [&](const std::string& text) {
    const GridModel& grid = report->Model();
    for (int row = 1; row <= grid.RowCount(); ++row)
      for (int column = 1; column <= 3; ++column)
        if (grid.ValueText(row, column).find(text) != std::string::npos) return true;
    return false;
  };
  const int p3 = Doc().MainItems().FindItemByPath({"South", "P3"});
  ASSERT_GE(p3, 0);
  ASSERT_FALSE(shows("P3"));
  Doc().AssignActiveIndex(p3);
  driver_->WaitIdle();
  ASSERT_FALSE(shows("P3")) << "nothing has told the report yet";

  CBookmark layout;
  layout.name = "Same views";
  layout.openViews = {kViewKindForecastReport, 1};
  OfferLayout(layout);
  ASSERT_NO_FATAL_FAILURE(ChooseLayout("3008", "Same views"));
  EXPECT_EQ(Doc().Views().ActiveBookmark(), "Same views");
  EXPECT_EQ(Frame().ReportWindow(kViewKindForecastReport), report) << "the same window, refilled";
  EXPECT_TRUE(shows("P3")) << "the report shows the active item";
}

TEST_F(RibbonFrameTest, TheLayoutSelectorAppliesTheChosenLayoutAndTheLayoutButtonsShow) {
  OpenExample();
  CBookmark layout;
  layout.name = "Review";
  layout.Decimals = 4;
  layout.openViews = {kViewKindForecastReport};
  Doc().Views().Bookmarks()[layout.name] = layout;
  Frame().RefreshLayoutSelector();
  // The window's 250 ms pass over the command states.
  Frame().Ribbon().RefreshStates();
  Frame().QuickAccess().RefreshStates();
  driver_->WaitIdle();
  const nlohmann::json elements = driver_->Dump()["ribbon"]["elements"];
  EXPECT_TRUE(elements["3008"]["enabled"].get<bool>()) << "the example project has its forecasts";
  // The four small buttons before the selector take room in their panel.
  wxWindow* buttons = driver_->FindControl("buttons2687", &Frame());
  ASSERT_NE(buttons, nullptr);
  // Icon buttons, three to a column: two columns of pictures, each button named by its
  // tooltip.
  EXPECT_GE(buttons->GetSize().GetWidth(), 2 * 16);
  EXPECT_GE(buttons->GetSize().GetHeight(), 48);
  for (const char* id : {"2687", "2688", "2689", "2690"})
    EXPECT_FALSE(elements[id]["tooltip"].get<std::string>().empty()) << id;

  if (driver_->ViewShown(kViewKindForecastReport)) {
    ASSERT_TRUE(driver_->CloseView(kViewKindForecastReport).ok);
  }
  ASSERT_NO_FATAL_FAILURE(ChooseLayout("3008", "Review"));
  EXPECT_EQ(Doc().Views().ActiveBookmark(), "Review");
  EXPECT_EQ(Doc().Options().Decimals, 4);
  EXPECT_TRUE(driver_->ViewShown(kViewKindForecastReport)) << "the layout's view is open";
  EXPECT_EQ(Frame().StatusText(), "Layout Review applied.");
  auto* combo = dynamic_cast<wxComboBox*>(driver_->FindControl("3008", &Frame()));
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->GetValue().utf8_string(), "     Review") << "the applied layout stays chosen";
  Screenshot("RibbonFrameTest.LayoutSelector");

  // The quick-access toolbar shows Save, the layout selector with its caption and Window;
  // its selector applies a layout as the ribbon's does.
  const nlohmann::json tools = Frame().QuickAccess().Dump();
  ASSERT_EQ(tools.size(), 3u) << tools.dump();
  EXPECT_EQ(tools[0]["id"], 57603);
  EXPECT_EQ(tools[1]["id"], 3008);
  EXPECT_EQ(tools[1]["caption"], "Layouts");
  EXPECT_EQ(tools[2]["id"], 2918);
  EXPECT_TRUE(tools[1]["enabled"].get<bool>());
  EXPECT_NE(Frame().QuickAccess().ClickTool(2611).value_or(""), "") << "not on the toolbar";
  Doc().Options().Decimals = 0;
  Doc().Views().SetActiveBookmark({});
  ASSERT_NO_FATAL_FAILURE(ChooseLayout("quick3008", "Review"));
  EXPECT_EQ(Doc().Views().ActiveBookmark(), "Review");
  EXPECT_EQ(Doc().Options().Decimals, 4);
  Screenshot("RibbonFrameTest.QuickAccessToolbar");

  // The first entry asks for a new layout: the add dialog opens, and OK adds it under the
  // proposed name.
  driver_->Boxes().Queue(wxID_OK);
  ASSERT_NO_FATAL_FAILURE(ChooseLayout("3008", "Add Layout"));
  EXPECT_TRUE(Doc().Views().Bookmarks().contains("Layout01"))
      << ::testing::PrintToString(driver_->BoxTexts());
  EXPECT_EQ(Doc().Views().ActiveBookmark(), "Layout01");
  Doc().Options().Decimals = 0;
}

// What the pointer resting on a ribbon element shows: an enabled button its description, a
// combo box or spin edit its tooltip (the layout selector the chosen layout's description),
// and a disabled element why it is disabled.
TEST_F(RibbonFrameTest, TheRibbonShowsTheTablesDescriptionsAndTooltipsAndWhyAnElementIsDisabled) {
  OpenExample();
  Frame().Ribbon().RefreshStates();
  driver_->WaitIdle();
  const auto expectHelp = [this](const std::map<int, std::string>& shown) {
    const nlohmann::json elements = driver_->Dump()["ribbon"]["elements"];
    for (const auto& [id, help] : shown) {
      const nlohmann::json& element = elements[std::to_string(id)];
      ASSERT_TRUE(element.contains("tooltip")) << id;
      EXPECT_EQ(element["tooltip"],
                element["enabled"].get<bool>() ? help : element["reason"].get<std::string>())
          << id;
    }
  };
  expectHelp({{3515, "Utility for comparing open forecasts"},
              {2269, "Component model"},
              {2969, "Start year"},
              {2972, "End period"},
              {2955, "Periods"},
              {2975, "Units"},
              {3008, "Layouts"}});
  const nlohmann::json elements = driver_->Dump()["ribbon"]["elements"];
  // The spin edits and Compare Forecasts are offered with the project open (the active item
  // can be compared); so are About and Check for Updates, with no reason against them.
  EXPECT_TRUE(elements["2969"]["enabled"].get<bool>()) << elements["2969"]["reason"];
  EXPECT_TRUE(elements["3515"]["enabled"].get<bool>()) << elements["3515"]["reason"];
  for (const char* id : {"57664", "2527"}) {
    EXPECT_TRUE(elements[id]["enabled"].get<bool>()) << elements[id]["reason"];
    EXPECT_TRUE(elements[id]["reason"].get<std::string>().empty()) << id;
  }

  CBookmark layout;
  layout.name = "Review";
  layout.description = "The weekly review";
  Doc().Views().Bookmarks()[layout.name] = layout;
  Frame().RefreshLayoutSelector();
  Frame().Ribbon().RefreshStates();
  driver_->WaitIdle();
  ASSERT_NO_FATAL_FAILURE(ChooseLayout("3008", "Review"));
  Frame().Ribbon().RefreshStates();
  expectHelp({{3008, "The weekly review"}});
  // The date range's spin edits show whole, at their natural width.
  ASSERT_TRUE(driver_->SelectRibbonCategory(6).ok);
  driver_->WaitIdle();
  for (const char* name : {"2969", "2970", "2971", "2972", "2955"}) {
    wxWindow* spin = driver_->FindControl(name, &Frame());
    ASSERT_NE(spin, nullptr) << name;
    EXPECT_GE(spin->GetSize().GetWidth(), spin->GetBestSize().GetWidth()) << name;
  }
  Screenshot("RibbonFrameTest.OperationsTabWithItsDateBoxes");
  ASSERT_TRUE(driver_->SelectRibbonCategory(1).ok);
}

// The layout panel's Add button on the ribbon: the name dialog, answered OK, adds a layout of
// the views open now, which the selector then shows chosen; Remove takes it away again.
TEST_F(RibbonFrameTest, TheAddButtonKeepsTheOpenViewsAsANewLayoutAndRemoveTakesItAway) {
  OpenExample();
  if (!driver_->ViewShown(kViewKindForecastReport)) {
    ASSERT_TRUE(driver_->Command(ID_VIEW_FORECAST_REPORT).ok);
  }
  driver_->WaitIdle();
  Frame().Ribbon().RefreshStates();
  driver_->WaitIdle();
  EXPECT_FALSE(driver_->Dump()["ribbon"]["elements"]["2689"]["enabled"].get<bool>()) << "no layout to remove";
  driver_->Boxes().Queue(wxID_OK);
  {
    const DriveResult clicked = driver_->ClickRibbon(ID_LAYOUT_ADD);
    ASSERT_TRUE(clicked.ok) << clicked.reason;
  }
  driver_->WaitIdle();
  ASSERT_FALSE(driver_->Boxes().Shown().empty());
  EXPECT_EQ(driver_->Boxes().Shown().back().text, "Add Layout...");
  ASSERT_TRUE(Doc().Views().Bookmarks().contains("Layout01"))
      << ::testing::PrintToString(driver_->BoxTexts());
  const CBookmark& layout = Doc().Views().Bookmarks().at("Layout01");
  EXPECT_TRUE(layout.openViews.contains(kViewKindForecastReport));
  ASSERT_TRUE(layout.views.contains(kViewKindForecastReport));
  EXPECT_TRUE(layout.views.at(kViewKindForecastReport).placement.has_value()) << "the window's place is kept";
  EXPECT_EQ(Doc().Views().ActiveBookmark(), "Layout01");
  EXPECT_TRUE(Doc().IsModified());
  auto* combo = dynamic_cast<wxComboBox*>(driver_->FindControl("3008", &Frame()));
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->GetValue().utf8_string(), "     Layout01");
  Screenshot("RibbonFrameTest.LayoutAdded");

  // Remove, now enabled, asks which layouts with its list; cancelled, the layout stays.
  Frame().Ribbon().RefreshStates();
  driver_->WaitIdle();
  EXPECT_TRUE(driver_->Dump()["ribbon"]["elements"]["2689"]["enabled"].get<bool>());
  driver_->Boxes().Queue(wxID_CANCEL);
  {
    const DriveResult clicked = driver_->ClickRibbon(ID_LAYOUT_REMOVE);
    ASSERT_TRUE(clicked.ok) << clicked.reason;
  }
  driver_->WaitIdle();
  EXPECT_EQ(driver_->Boxes().Shown().back().text, "Remove Layout");
  EXPECT_TRUE(Doc().Views().Bookmarks().contains("Layout01")) << "cancelled";
}

} // namespace
} // namespace vantrel::ui
