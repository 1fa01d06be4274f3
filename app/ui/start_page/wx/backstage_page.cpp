/*
 * Builds the start page's controls and passes their events to a CStartPage presenter, which
 * decides what happens. The constructor makes the controls and binds the handlers, but the
 * presenter exists only from the first Open, so the handlers test for it. Whatever may change the
 * presenter's entries is followed by ShowList, which copies them into the list control; row
 * numbers of the control are then valid indexes for the presenter. The thumbnail is painted off
 * screen from a picture that the caller supplies with the project's facts.
 */
#include "app/ui/start_page/wx/backstage_page.h"

#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <ctime>
#include <optional>

#include "app/ui/dialogs/wx/menu_adapter.h"
#include "app/ui/dialogs/wx/spacing.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/start_page/thumbnail_layout.h"
#include "app/ui/start_page/wx/start_project_list.h"

namespace vantrel::ui {
namespace {

constexpr int kCommandWidth = 200;
// The client area of the thumbnail: a third of the frame's default width fits the column.
const wxSize kThumbnailArea(340, 230);

int GreetingNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // When the local time cannot be had, the invalid time -1:-1 selects the morning greeting.
  if (localtime_r(&now, &local) == nullptr) return GreetingStringId(-1, -1);
  return GreetingStringId(local.tm_hour, local.tm_min);
}

void Enlarge(wxWindow& window) {
  wxFont font = window.GetFont();
  // Multiplied first, since 3 / 2 alone is 1 in integers: 9 points become 13.
  font.SetPointSize(font.GetPointSize() * 3 / 2);
  window.SetFont(font);
}

wxColour Darkened(const wxColour& colour, int percent) {
  const auto part = [percent](unsigned char value) {
    // The product is computed as int, so it does not overflow a byte: 240 at 50 percent is 12000 /
    // 100 = 120.
    return static_cast<unsigned char>(value * percent / 100);
  };
  return {part(colour.Red()), part(colour.Green()), part(colour.Blue())};
}

// The shadow's bands on the right of and below the picture's rectangle, each lighter than
// the one inside it.
void DrawShadow(wxDC& dc, const ThumbnailLayout& layout, const wxColour& background) {
  // The first column and row past the picture. For a 340 x 212 bitmap these are 335 and 207, so
  // the five bands end at 339 and 211, the bitmap's last column and row.
  const int right = layout.pictureX + layout.pictureWidth;
  const int bottom = layout.pictureY + layout.pictureHeight;
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  for (int band = kThumbnailShadowDepth - 1; band >= 0; --band) {
    dc.SetPen(wxPen(Darkened(background, ThumbnailShadowBrightness(band))));
    // DrawLine leaves out its end point, so the + 1 makes the vertical line include the corner
    // pixel that the horizontal line below stops short of. Both lines start one shadow depth in
    // from the picture's top or left edge, which makes the shadow look offset.
    dc.DrawLine(right + band, layout.pictureY + kThumbnailShadowDepth, right + band, bottom + band + 1);
    dc.DrawLine(layout.pictureX + kThumbnailShadowDepth, bottom + band, right + band, bottom + band);
  }
}

} // namespace

wxBitmap MakeThumbnail(const wxImage& picture, const wxSize& area, const wxColour& background) {
  if (!picture.IsOk()) return {};
  const std::optional<ThumbnailLayout> layout =
      FitThumbnail(picture.GetWidth(), picture.GetHeight(), area.GetWidth(), area.GetHeight());
  if (!layout) return {};
  wxBitmap bitmap(layout->width, layout->height, 32);
  wxMemoryDC dc(bitmap);
  // The bitmap starts with undefined pixels; clearing it gives the margin left of and above the
  // picture, and the shadow's open corners, the page's colour.
  dc.SetBackground(wxBrush(background));
  dc.Clear();
  DrawShadow(dc, *layout, background);
  const wxImage scaled = picture.Scale(layout->pictureWidth, layout->pictureHeight, wxIMAGE_QUALITY_HIGH);
  dc.DrawBitmap(wxBitmap(scaled), layout->pictureX, layout->pictureY);
  // The bitmap is released from the device context before it is handed out, because wxWidgets does
  // not allow a selected bitmap to be used elsewhere.
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

// The host is kept by reference and must outlive the page. The controls are child windows that
// wxWidgets deletes with the page, hence the raw pointers. Each control whose number matters
// carries it as its window name.
CBackStagePage::CBackStagePage(wxWindow* parent, StartPageHost& host, BackstageSetup setup)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "backstage"),
      host_(host),
      setup_(std::move(setup)) {
  auto* middle = new wxBoxSizer(wxVERTICAL);
  greeting_ = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                               std::to_string(kIdcGreeting));
  Enlarge(*greeting_);
  middle->Add(greeting_, 0, wxALL, kGapMedium);
  auto* links = new wxBoxSizer(wxHORIZONTAL);
  links->Add(MakeLinkButton(this, kIdcNewProject, [this] { presenter_->OnNewProject(); }), 0, wxRIGHT,
             kGapMedium);
  links->Add(MakeLinkButton(this, kIdcGettingStarted, [this] { presenter_->OnGettingStarted(); }), 0, wxRIGHT,
             kGapMedium);
  links->Add(MakeLinkButton(this, kIdcTutorials, [this] { presenter_->OnTutorials(); }), 0, wxRIGHT,
             kGapMedium);
  links->Add(MakeLinkButton(this, kIdcProgramReference, [this] { presenter_->OnProgramReference(); }), 0);
  middle->Add(links, 0, wxLEFT | wxRIGHT | wxBOTTOM, kGapMedium);
  auto* caption = new wxStaticText(this, wxID_ANY, DialogLabel(kStartPageDialog, kIdcProjectsCaption),
                                   wxDefaultPosition, wxDefaultSize, 0, std::to_string(kIdcProjectsCaption));
  Enlarge(*caption);
  middle->Add(caption, 0, wxLEFT | wxRIGHT | wxTOP, kGapMedium);
  search_ = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                           wxDefaultValidator, std::to_string(kIdcStartSearch));
  search_->SetHint(StringLabel(kIdsStartSearchPrompt));
  search_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    // Text events can arrive before the first Open, when there is no list to filter yet.
    if (!presenter_) return;
    presenter_->OnSearchChange(search_->GetValue().utf8_string());
    ShowList();
  });
  middle->Add(search_, 0, wxEXPAND | wxALL, kGapMedium);
  list_ = new StartProjectList(this);
  list_->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) {
    const int entry = list_->EntryAt(event.GetPosition());
    // Skipping lets the list box go on with its own handling of the click.
    event.Skip();
    // The project opens once the click is over: the opening replaces the list's entries.
    if (entry >= 0 && presenter_) CallAfter([this, entry] { presenter_->ChooseEntry(entry); });
  });
  list_->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& event) {
    wxPoint point = event.GetPosition();
    // A menu opened from the keyboard reports no position, so the mouse's place is used. Both are
    // screen coordinates, which the list needs converted to its client area.
    point = point == wxDefaultPosition ? wxGetMousePosition() : point;
    OpenContextMenu(list_->EntryAt(list_->ScreenToClient(point)));
  });
  middle->Add(list_, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kGapMedium);

  auto* right = new wxBoxSizer(wxVERTICAL);
  projectTitle_ = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                   wxST_ELLIPSIZE_END, "2931");
  Enlarge(*projectTitle_);
  thumbnail_ = new wxStaticBitmap(this, wxID_ANY, wxBitmap(), wxDefaultPosition, kThumbnailArea, 0,
                                  std::to_string(kIdcThumbnail));
  projectFacts_ = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                   wxST_ELLIPSIZE_MIDDLE, "2952");
  right->Add(projectTitle_, 0, wxEXPAND | wxALL, kGapMedium);
  right->Add(thumbnail_, 0, wxLEFT | wxRIGHT | wxBOTTOM, kGapMedium);
  right->Add(projectFacts_, 0, wxEXPAND | wxLEFT | wxRIGHT, kGapMedium);

  // The command column keeps its own width; the middle and right columns share the rest 3 to 2.
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  sizer->Add(MakeCommandColumn(), 0, wxEXPAND | wxALL, kGapMedium);
  sizer->Add(middle, 3, wxEXPAND);
  sizer->Add(right, 2, wxEXPAND);
  SetSizer(sizer);
}

CBackStagePage::~CBackStagePage() = default;

wxWindow* CBackStagePage::MakeCommandColumn() {
  auto* column = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "commands");
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  for (const BackstageCommand& command : setup_.commands) {
    auto* button = new wxButton(column, wxID_ANY, wxString::FromUTF8(command.label), wxDefaultPosition,
                                wxSize(kCommandWidth, -1), 0, wxDefaultValidator, std::to_string(command.id));
    if (setup_.bitmap) button->SetBitmap(setup_.bitmap(command.id));
    const int id = command.id;
    button->Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) { OnCommandButton(id); });
    // wxWidgets sends this event repeatedly while idle, so the buttons follow the main window's
    // state without being told of a change. Without a state function the buttons stay enabled.
    button->Bind(wxEVT_UPDATE_UI, [this, id, button](wxUpdateUIEvent& event) {
      if (!setup_.state) return;
      const CommandUpdate update = setup_.state(id);
      event.Enable(update.enabled);
      // A disabled entry says why.
      const wxString tip = wxString::FromUTF8(update.reason);
      // Compared first so that the tooltip is not set anew on every idle update.
      if (button->GetToolTipText() != tip) button->SetToolTip(tip);
    });
    sizer->Add(button, 0, wxALL, kGapMedium / 2);
  }
  column->SetSizer(sizer);
  return column;
}

wxWindow* CBackStagePage::MakeLinkButton(wxWindow* parent, int id, const std::function<void()>& action) {
  auto* button = new wxButton(parent, wxID_ANY, DialogLabel(kStartPageDialog, id), wxDefaultPosition,
                              wxDefaultSize, wxBU_EXACTFIT, wxDefaultValidator, std::to_string(id));
  // The page's own button number differs from the file command's, so the picture is asked for
  // under ID_FILE_NEW.
  if (setup_.bitmap && id == kIdcNewProject) button->SetBitmap(setup_.bitmap(ID_FILE_NEW));
  // The action is captured by value, as the caller's function object is gone by the time of a
  // click. The presenter is tested here, so the actions passed in may use it directly.
  button->Bind(wxEVT_BUTTON, [this, action](wxCommandEvent&) {
    if (presenter_) action();
  });
  return button;
}

void CBackStagePage::OnCommandButton(int id) {
  // The state is asked again at the click, since it may have changed after the last idle update
  // enabled the button.
  if (!presenter_ || (setup_.state && !setup_.state(id).enabled)) return;
  presenter_->OnCommandChosen(id);
}

void CBackStagePage::Open(const std::string& projectFolder, int maxStartProjects,
                          const BackstageProject& project) {
  projectFolder_ = projectFolder;
  maxStartProjects_ = maxStartProjects;
  greeting_->SetLabel(StringLabel(GreetingNow()));
  // A new presenter for each opening drops the previous one's cached files, descriptions, filter
  // and remembered menu entry. It must be filled before the search below and before ShowList reads
  // its entries.
  presenter_ = std::make_unique<CStartPage>(host_, projectFolder_, maxStartProjects_);
  // A search typed before stays in the box and filters the new list.
  presenter_->OnInitDialog();
  if (!search_->IsEmpty()) presenter_->OnSearchChange(search_->GetValue().utf8_string());
  projectTitle_->SetLabel(wxString::FromUTF8(project.title));
  // The line break appears only when there are properties, so a path alone stays one line.
  projectFacts_->SetLabel(
      wxString::FromUTF8(project.path + (project.properties.empty() ? "" : "\n") + project.properties));
  projectTitle_->Show(!project.title.empty());
  projectFacts_->Show(!project.title.empty());
  // An empty title stands for no open project and hides the title, the facts and the thumbnail,
  // even if a picture was supplied.
  ShowThumbnail(project.title.empty() ? std::nullopt : project.picture);
  ShowList();
  // The labels' sizes and the controls' visibility have changed, so the sizers must place
  // everything again.
  Layout();
}

void CBackStagePage::ShowThumbnail(const std::optional<wxImage>& picture) {
  // The page's own background colour goes in so that the margin and the shadow blend with the
  // page.
  const wxBitmap bitmap =
      picture ? MakeThumbnail(*picture, kThumbnailArea, GetBackgroundColour()) : wxBitmap();
  thumbnail_->SetBitmap(bitmap);
  // The area stays the same whatever the picture's shape, so the text below does not move.
  thumbnail_->SetMinSize(kThumbnailArea);
  thumbnail_->Show(bitmap.IsOk());
}

wxBitmap CBackStagePage::Thumbnail() const {
  // Visibility decides, since ShowThumbnail hides the control when it has no valid bitmap.
  return thumbnail_->IsShown() ? thumbnail_->GetBitmap() : wxBitmap();
}

void CBackStagePage::RefreshList() {
  if (!presenter_) return;
  // Takes the same path as typing in the search box, with the text that is already there.
  presenter_->OnSearchChange(search_->GetValue().utf8_string());
  ShowList();
}

void CBackStagePage::ShowList() {
  // The control keeps a copy, so a change in the presenter is not seen on screen until this runs.
  if (presenter_) list_->ShowEntries(presenter_->List().Entries());
}

void CBackStagePage::OpenContextMenu(int entry) {
  if (!presenter_) return;
  const std::optional<MenuModel> menu = presenter_->OnContextMenu(entry);
  if (!menu) return;
  int chosen = 0;
  // A set chooser replaces the popup, which would otherwise block until the user picks something.
  if (chooser_) {
    chosen = chooser_(*menu);
  } else {
    const std::unique_ptr<wxMenu> popup = BuildWxMenu(*menu);
    chosen = list_->GetPopupMenuSelectionFromUser(*popup);
  }
  // Dismissing the popup gives a negative id and a chooser may return 0; neither runs a command.
  if (chosen <= 0) return;
  presenter_->OnMenuCommand(chosen);
  // The command may have removed the entry, so the control is brought back in step with the
  // presenter.
  ShowList();
}

} // namespace vantrel::ui
