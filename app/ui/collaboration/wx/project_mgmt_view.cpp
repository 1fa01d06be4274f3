/*
 * Shows the child projects in a list with check boxes and lets the logic decide what each click
 * means. Handlers translate a list row into an entry id, call logic_ and then read rows, ticks and
 * control states back from it. ShowRows refills the list, while ShowState only refreshes the
 * option boxes and buttons. List row numbers are indexes into logic_.Rows(), so the list has to be
 * refilled after entries are added or removed. There is no sizer: PlaceControls asks the logic's
 * layout function for positions at each change of size.
 */
#include "app/ui/collaboration/wx/project_mgmt_view.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/ui/dialogs/wx/control_helpers.h"
#include "app/ui/dialogs/wx/window_texts.h"

namespace vantrel::ui {
namespace {

constexpr int kDialogId = IDD_PROJECT_MGMT;
constexpr int kListWidth = 860; // the list's width in a window of the first opening
constexpr int kButtonsGap = 8;  // between the last option and the buttons
constexpr int kTickWidth = 30;  // the check box in the first column
// Applied to the title's measured width only, before the padding; cell texts get the padding
// alone.
constexpr double kTitleScale = 1.4;
constexpr int kTitlePadding = 20;

// The option boxes from top to bottom.
constexpr int kBoxes[] = {kPmImportSet,       kPmImportScript,   kPmImportHelpers,       kPmEraseHelpers,
                          kPmImportMods,      kPmEraseMods,      kPmImportExtData,       kPmEraseExtData,
                          kPmImportOverrides, kPmEraseOverrides, kPmImportCgf,           kPmEraseCgf,
                          kPmImportBaselines, kPmEraseBaselines, kPmImportArchForecasts, kPmImportBookmarks,
                          kPmImportMappedHist};
// Buttons are created in this order, which is also their order for the Tab key. Each id needs a
// placement in the layout.
constexpr int kButtons[] = {kPmAdd, kPmRemove, kPmOk, kPmCancel, kPmHelp};

wxString ManagementLabel(int id) { return DialogLabel(kDialogId, id); }

// A filter of the string table ("text|pattern|...||") as the toolkit's file dialog takes it.
std::string FileDialogFilter(std::string filter) {
  while (!filter.empty() && filter.back() == '|') filter.pop_back();
  // "Projects|*.abc||" becomes "Projects|*.abc". The toolkit expects pairs of text and pattern, so
  // bars left at the end would count as further, empty parts.
  return filter;
}

// "a\r\nb" becomes "a\nb". A carriage return standing alone is dropped without leaving a break.
wxString WithToolkitLineBreaks(const std::string& text) {
  std::string lines = text;
  std::erase(lines, '\r');
  return wxString::FromUTF8(lines);
}

} // namespace

// The order matters: the controls exist before the logic's state is shown, the logic is
// initialised before its rows are read, and the window has its final size before the controls are
// placed for the last time.
CProjMgmtView::CProjMgmtView(wxWindow* parent, CProjMgmtDlg& logic, std::function<void()> help)
    : CVTDialogEx(kDialogId, parent, DialogCaption(kDialogId), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      logic_(logic),
      help_(std::move(help)) {
  SetName(ControlName(kDialogId));
  list_ = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                         wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
  list_->SetName(ControlName(kPmList));
  // Needed before CheckItem and IsItemChecked are used and for the checked and unchecked events
  // bound below.
  list_->EnableCheckBoxes();
  const std::array<std::string, 7> titles = CProjMgmtDlg::ColumnTitles();
  for (std::size_t c = 0; c < titles.size(); ++c)
    list_->InsertColumn(static_cast<long>(c), wxString::FromUTF8(titles[c]), wxLIST_FORMAT_CENTRE);
  caption_ = new wxStaticText(this, wxID_ANY, ManagementLabel(kPmSeparator));
  caption_->SetName(ControlName(kPmSeparator));
  caption_->SetFont(caption_->GetFont().Bold());
  for (const int id : kBoxes) {
    auto* box = new wxCheckBox(this, wxID_ANY, ManagementLabel(id));
    box->SetName(ControlName(id));
    box->Bind(wxEVT_CHECKBOX, [this, id, box](wxCommandEvent&) {
      logic_.OnOptionChange(id, box->GetValue());
      ShowState();
    });
    boxes_[id] = box;
  }
  for (const int id : kButtons) {
    auto* button = new wxButton(this, wxID_ANY, ManagementLabel(id));
    button->SetName(ControlName(id));
    buttons_[id] = button;
  }
  buttons_[kPmAdd]->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); });
  buttons_[kPmRemove]->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemove(); });
  buttons_[kPmOk]->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    logic_.OnOK();
    EndModal(wxID_OK);
  });
  buttons_[kPmCancel]->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancelAsked(); });
  buttons_[kPmHelp]->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (help_) help_();
  });
  buttons_[kPmHelp]->Enable(static_cast<bool>(help_));
  // Escape is taken from the toolkit's default handling and sent through OnCancelAsked, so the
  // logic can keep the window open. Other keys are skipped on to the focused control.
  SetEscapeId(wxID_NONE);
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    if (event.GetKeyCode() != WXK_ESCAPE) {
      event.Skip();
      return;
    }
    OnCancelAsked();
  });
  // The event is not skipped, so the title bar's close button ends the window only if
  // OnCancelAsked does.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancelAsked(); });

  list_->Bind(wxEVT_LIST_ITEM_CHECKED, [this](wxListEvent& event) { OnTick(event, true); });
  list_->Bind(wxEVT_LIST_ITEM_UNCHECKED, [this](wxListEvent& event) { OnTick(event, false); });
  list_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { OnSelection(); });
  list_->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { OnSelection(); });
  list_->Bind(wxEVT_MOTION, &CProjMgmtView::OnMotion, this);
  // Skipped first so that the base class's own size handling still runs.
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    event.Skip();
    PlaceControls();
  });

  logic_.OnInitDialog();
  ShowRows();
  ShowState();
  // Room for the list and for every option above the buttons; never below the logic's
  // smallest window.
  const PmSize check = CheckBoxSize();
  // An empty client rectangle makes the layout answer with its smallest window, used below as the
  // minimum client size.
  const ProjMgmtLayout tall = ComputeProjMgmtLayout({0, 0, 0, 0}, check, ButtonSize());
  const int lastOption = tall.controls.at(kPmImportBookmarks).y + check.height;
  SetMinClientSize(wxSize(tall.window.right, tall.window.bottom));
  // With a widest option box of 200 the client width is 18 + 860 + 200 + 42 = 1120.
  SetClientSize(18 + kListWidth + check.width + 42,
                std::max(lastOption + kButtonsGap + 36, tall.window.bottom));
  // The remembered place is used only if it still lies on a screen, for instance after a monitor
  // was removed. Otherwise the window is centred on the main window, or on its parent when that
  // fails.
  const std::optional<wxRect>& remembered = RememberedDialogRect(kDialogId);
  if (remembered && IsRectOnScreen({remembered->GetLeft(), remembered->GetTop(), remembered->GetRight(),
                                    remembered->GetBottom()})) {
    SetSize(*remembered);
  } else if (!CenterOnMainWindow()) {
    CentreOnParent();
  }
  // Called directly, since the new size need not have sent a size event by now.
  PlaceControls();
  buttons_[kPmOk]->SetFocus();
  SetInitialised(true);
}

// Runs however the window was closed, so a cancelled window is remembered too. The next
// constructor reads this rectangle.
CProjMgmtView::~CProjMgmtView() { RememberedDialogRect(kDialogId) = GetScreenRect(); }

// Requires the option boxes to exist, as at() throws for a missing id; PlaceControls checks this
// before it calls.
PmSize CProjMgmtView::CheckBoxSize() const {
  // The widest box's width, so that no label is cut; the height of the first.
  PmSize size{0, boxes_.at(kPmImportSet)->GetBestSize().GetHeight()};
  for (const auto& [id, box] : boxes_) size.width = std::max(size.width, box->GetBestSize().GetWidth());
  return size;
}

// Width and height grow separately: best sizes of 80 x 24 and 75 x 28 give 80 x 28 for the
// buttons.
PmSize CProjMgmtView::ButtonSize() const {
  wxSize size;
  for (const auto& [id, control] : buttons_) size.IncTo(control->GetBestSize());
  return {size.GetWidth(), size.GetHeight()};
}

// Does nothing until the list, boxes and buttons exist. The layout must hold a placement for each
// id used here, because at() throws on one that is absent; a new option or button therefore needs
// an entry there as well.
void CProjMgmtView::PlaceControls() {
  if (list_ == nullptr || boxes_.empty() || buttons_.empty()) return;
  const wxSize client = GetClientSize();
  const ProjMgmtLayout layout =
      ComputeProjMgmtLayout({0, 0, client.GetWidth(), client.GetHeight()}, CheckBoxSize(), ButtonSize());
  const auto place = [&layout](int id, wxWindow& window) {
    const PmPlacement& at = layout.controls.at(id);
    window.SetSize(at.x, at.y, at.width, at.height);
  };
  place(kPmList, *list_);
  place(kPmSeparator, *caption_);
  for (const auto& [id, box] : boxes_) place(id, *box);
  for (const auto& [id, control] : buttons_) place(id, *control);
}

// Clearing, filling and ticking send the same list events as the user does. With showing_ set,
// OnTick and OnSelection ignore them and the logic is not called for half-filled rows.
void CProjMgmtView::ShowRows() {
  showing_ = true;
  list_->Freeze();
  list_->DeleteAllItems();
  const std::vector<ProjMgmtRow>& rows = logic_.Rows();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // The first text creates the row and the others are set on it. Each row must bring a text for
    // each of the seven titles, since the width loop below reads them by column.
    const long row = list_->InsertItem(static_cast<long>(r), wxString::FromUTF8(rows[r].texts[0]));
    for (std::size_t c = 1; c < rows[r].texts.size(); ++c)
      list_->SetItem(row, static_cast<int>(c), wxString::FromUTF8(rows[r].texts[c]));
    list_->CheckItem(row, rows[r].ticked);
  }
  // Each column as wide as its title (with the program's margin) or its widest text.
  const std::array<std::string, 7> titles = CProjMgmtDlg::ColumnTitles();
  for (std::size_t c = 0; c < titles.size(); ++c) {
    // A title 100 wide asks for 100 * 1.4 + 20 = 160. A cell text 150 wide asks for 170 and wins;
    // in the first column the check box brings it to 200.
    int width =
        static_cast<int>(list_->GetTextExtent(wxString::FromUTF8(titles[c])).GetWidth() * kTitleScale) +
        kTitlePadding;
    for (const ProjMgmtRow& row : rows)
      width =
          std::max(width, list_->GetTextExtent(wxString::FromUTF8(row.texts[c])).GetWidth() + kTitlePadding);
    list_->SetColumnWidth(static_cast<int>(c), width + (c == 0 ? kTickWidth : 0));
  }
  list_->Thaw();
  showing_ = false;
  // The old selection went with the old items and its events were ignored, so the logic is now
  // told what is selected. This also refreshes the controls through ShowState.
  OnSelection();
}

// Takes the toolkit's -1 for "no row" as well as a row past the end, and answers nullopt for both.
// Callers therefore pass on search and hit test results unchecked.
std::optional<int> CProjMgmtView::EntryOfRow(long row) const {
  const std::vector<ProjMgmtRow>& rows = logic_.Rows();
  if (row < 0 || row >= static_cast<long>(rows.size())) return std::nullopt;
  return rows[static_cast<std::size_t>(row)].entryId;
}

void CProjMgmtView::OnTick(wxListEvent& event, bool ticked) {
  if (showing_) return;
  const std::optional<int> entry = EntryOfRow(event.GetIndex());
  if (!entry) return;
  (void)logic_.OnItemChanged(*entry, ticked); // a refusal has shown its message
  // The ticks as the logic left them: a row that could not be loaded is unticked again.
  showing_ = true;
  // Read after the logic has acted. Only rows that differ are written, and showing_ keeps the
  // events of CheckItem from calling the logic again.
  const std::vector<ProjMgmtRow>& rows = logic_.Rows();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const long row = static_cast<long>(r);
    if (list_->IsItemChecked(row) != rows[r].ticked) list_->CheckItem(row, rows[r].ticked);
  }
  showing_ = false;
  ShowState();
}

// Asks the list instead of the event, because moving the selection sends one event for the row
// left and one for the row entered. The logic may briefly get nullopt, and the last event leaves
// it with the current row.
void CProjMgmtView::OnSelection() {
  if (showing_) return;
  const long selected = list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  logic_.Select(EntryOfRow(selected));
  ShowState();
}

// Skips the event first, so the list keeps its own mouse handling. The tip is set only when its
// text changes, since motion events come in quick succession; off the rows it is cleared.
void CProjMgmtView::OnMotion(wxMouseEvent& event) {
  event.Skip();
  int flags = 0;
  const long row = list_->HitTest(event.GetPosition(), flags);
  const std::optional<int> entry = EntryOfRow(row);
  const wxString tip = entry ? WithToolkitLineBreaks(logic_.RowTooltip(*entry)) : wxString();
  if (list_->GetToolTipText() != tip) list_->SetToolTip(tip);
}

void CProjMgmtView::OnAdd() {
  std::string folder = logic_.AddProjectFolder();
  std::vector<std::string> files;
  if (!BrowseForFiles(this, FileDialogFilter(CProjMgmtDlg::AddProjectFilter()), folder, files)) return;
  int missing = 0;
  {
    // The busy cursor lasts for this block only and is gone before the bell and the refill.
    wxBusyCursor wait;
    missing = logic_.OnAddProject(files);
  }
  // Files counted as missing ring the bell but do not stop the refill, so entries that were added
  // still appear.
  if (missing > 0) wxBell();
  ShowRows();
}

void CProjMgmtView::OnRemove() {
  std::vector<int> entries;
  // Ids are collected before the removal, because row numbers lose their meaning once the logic's
  // rows change.
  for (const int row : GetSelectedListItems(*list_))
    if (const std::optional<int> entry = EntryOfRow(row)) entries.push_back(*entry);
  // Disabled during the call so that the list takes no clicks while its rows no longer match the
  // logic's.
  list_->Disable();
  logic_.OnRemoveProject(entries);
  list_->Enable();
  ShowRows();
}

// The logic may refuse, and then the window stays open. If it reports changes already applied, the
// window ends with wxID_OK, so the caller's ShowModal answers true although the user cancelled.
void CProjMgmtView::OnCancelAsked() {
  bool applied = false;
  if (logic_.OnCancel(applied)) EndModal(applied ? wxID_OK : wxID_CANCEL);
}

// Only controls named by UpdateControls are touched; others keep their state. Setting a check box
// from code sends no wxEVT_CHECKBOX, so OnOptionChange is not called again from here.
void CProjMgmtView::ShowState() {
  for (const auto& [id, state] : logic_.UpdateControls()) {
    wxWindow* control = nullptr;
    if (const auto box = boxes_.find(id); box != boxes_.end()) {
      box->second->SetValue(logic_.IsOptionTicked(id));
      control = box->second;
    } else if (const auto button = buttons_.find(id); button != buttons_.end()) {
      control = button->second;
    }
    // An id that belongs to neither map is passed over.
    if (control == nullptr) continue;
    control->Show(state.shown);
    control->Enable(state.enabled);
  }
}

// An empty help_ is handed on as an empty function instead of being wrapped, since the view
// enables Help by testing whether the function is set. The view lives on the stack, so its
// position is stored as this returns.
bool WxProjectManagementWindow::ShowModal(CProjMgmtDlg& dialog) {
  std::function<void()> help;
  if (help_) help = [this] { help_(kDialogId); };
  CProjMgmtView view(parent_ ? parent_() : nullptr, dialog, std::move(help));
  return view.ShowModal() == wxID_OK;
}

} // namespace vantrel::ui
