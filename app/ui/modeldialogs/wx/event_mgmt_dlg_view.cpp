/*
 * Presents a CEventMgmtDlg beside a graph and serves as its host, opening the sub-dialogs the
 * logic asks for and passing picked periods on to the graph. Planner input, document updates and
 * graph picks all run through Act, which calls the logic and then redraws everything with Refill.
 * The acting_ flag marks the time in which the window itself is the cause of events, so that list
 * selections and document updates are not taken as new input. Leaving goes through Exit, which may
 * be refused, or through CloseNow, which may not.
 */
#include "app/ui/modeldialogs/wx/event_mgmt_dlg_view.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <utility>

#include "app/document/editing/event_schedules.h"
#include "app/ui/dialogs/wx/spacing.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/modeldialogs/event_code_dlg.h"
#include "app/ui/modeldialogs/event_edit_dlg.h"
#include "app/ui/modeldialogs/event_import_dlg.h"
#include "app/ui/modeldialogs/wx/event_code_dlg_view.h"
#include "app/ui/modeldialogs/wx/event_edit_dlg_view.h"
#include "app/ui/modeldialogs/wx/event_import_dlg_view.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {
namespace {

constexpr int kScheduleBox = 1352, kCodeBox = 1346, kEditCodes = 1113, kEventList = 1737, kShowAll = 1258,
              kDateField = 1491, kCommitButton = 1359, kHelpButton = 57670, kExitButton = 2;
// In the column order FillList writes: date, description, code, status. A further column without a
// header is appended after these.
constexpr int kScheduleColumnHeaders[] = {platform::kIdsWordDate, platform::kIdsWordDescription,
                                          platform::kIdsEventCode, platform::kIdsWordStatus};

wxButton* Button(wxWindow* parent, int id, int windowId = wxID_ANY) {
  return new wxButton(parent, windowId, DialogLabel(kEventWindowDialogId, id), wxDefaultPosition,
                      wxDefaultSize, 0, wxDefaultValidator, ControlName(id));
}

wxStaticText* ScheduleLabel(wxWindow* parent, int id) {
  return new wxStaticText(parent, wxID_ANY, DialogLabel(kEventWindowDialogId, id));
}

} // namespace

// logic_ receives this window as its host while the control pointers are not yet set, so the
// controls are built before Open, the first call that may use them. The Act around Open also does
// the first fill.
WxEventMgmtDlg::WxEventMgmtDlg(wxWindow* parent, CScriptDoc& doc, Graph graph)
    : CVTDialogEx(&doc, kEventWindowDialogId, parent, DialogCaption(kEventWindowDialogId),
                  wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      doc_(doc),
      graph_(std::move(graph)),
      logic_(doc, *this) {
  SetName(ControlName(kEventWindowDialogId));
  BuildControls();
  Act([this] { logic_.Open(); });
  SetInitialised(true);
}

void WxEventMgmtDlg::BuildControls() {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* boxes = new wxFlexGridSizer(3, 6, kGapWide);
  boxes->AddGrowableCol(1);
  boxes->Add(ScheduleLabel(this, kScheduleBox), 0, wxALIGN_CENTRE_VERTICAL);
  schedules_ = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(FromDIP(220), -1), 0, nullptr, 0,
                            wxDefaultValidator, ControlName(kScheduleBox));
  boxes->Add(schedules_, 1, wxEXPAND);
  // Takes the third cell of the schedule row, so that the code label starts the next row of the
  // three-column grid.
  boxes->AddSpacer(0);
  boxes->Add(ScheduleLabel(this, kCodeBox), 0, wxALIGN_CENTRE_VERTICAL);
  codes_ = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(FromDIP(220), -1), 0, nullptr, 0,
                        wxDefaultValidator, ControlName(kCodeBox));
  boxes->Add(codes_, 1, wxEXPAND);
  wxButton* editCodes = Button(this, kEditCodes);
  boxes->Add(editCodes, 0, wxALIGN_CENTRE_VERTICAL);
  sizer->Add(boxes, 0, wxEXPAND | wxALL, kGapWide);

  list_ = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(FromDIP(440), FromDIP(300)),
                         wxLC_REPORT | wxLC_HRULES, wxDefaultValidator, ControlName(kEventList));
  for (const int header : kScheduleColumnHeaders)
    list_->AppendColumn(StringLabel(header), wxLIST_FORMAT_CENTRE, wxLIST_AUTOSIZE_USEHEADER);
  // A narrow column without text; FillList leaves its width alone.
  list_->AppendColumn(wxEmptyString, wxLIST_FORMAT_CENTRE, FromDIP(10));
  sizer->Add(list_, 1, wxEXPAND | wxLEFT | wxRIGHT, kGapWide);
  showAll_ = new wxCheckBox(this, wxID_ANY, DialogLabel(kEventWindowDialogId, kShowAll), wxDefaultPosition,
                            wxDefaultSize, 0, wxDefaultValidator, ControlName(kShowAll));
  sizer->Add(showAll_, 0, wxALL, kGapWide);

  auto* dateBox = new wxStaticBoxSizer(wxVERTICAL, this, DialogLabel(kEventWindowDialogId, kDateField));
  date_ = new wxTextCtrl(dateBox->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                         wxTE_READONLY | wxTE_CENTRE, wxDefaultValidator, ControlName(kDateField));
  dateBox->Add(date_, 0, wxEXPAND | wxALL, 4);
  sizer->Add(dateBox, 0, wxEXPAND | wxLEFT | wxRIGHT, kGapWide);
  SetDlgItemFont(kDateField, wxFONTWEIGHT_BOLD, 1.3);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  wxButton* commit = Button(this, kCommitButton);
  wxButton* help = Button(this, kHelpButton);
  help->Enable(false); // the window's help topic is not written yet
  wxButton* exit = Button(this, kExitButton, wxID_CANCEL);
  buttons->Add(commit);
  buttons->Add(help, 0, wxLEFT, kGapWide);
  buttons->AddStretchSpacer();
  buttons->Add(exit);
  sizer->Add(buttons, 0, wxEXPAND | wxALL, kGapWide);
  SetSizerAndFit(sizer);
  SetEscapeId(wxID_NONE);
  exit->SetFocus();

  schedules_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    Act([this] { logic_.ChooseSchedule(schedules_->GetSelection()); });
  });
  codes_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    Act([this] { logic_.OnEventCodeChanged(codes_->GetSelection()); });
  });
  editCodes->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Act([this] { logic_.OnEditEventCodes(); }); });
  showAll_->Bind(wxEVT_CHECKBOX,
                 [this](wxCommandEvent&) { Act([this] { logic_.OnShowAllPeriods(showAll_->GetValue()); }); });
  // FillList selects rows by program, which raises these events while acting_ is set; without the
  // test each one would start another Act and refill the list in the middle of its filling. A
  // change of several rows by the planner can arrive as several events, and each reads the whole
  // selection anew.
  const auto rowsChanged = [this](wxListEvent&) {
    if (acting_) return;
    Act([this] { logic_.OnEventListItemChanged(SelectedRows()); });
  };
  list_->Bind(wxEVT_LIST_ITEM_SELECTED, rowsChanged);
  list_->Bind(wxEVT_LIST_ITEM_DESELECTED, rowsChanged);
  commit->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Act([this] { (void)logic_.OnCommit(); }); });
  exit->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { (void)Exit(); });
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
    // A close that cannot be refused (the graph goes) asks nothing.
    if (!event.CanVeto()) {
      CloseNow();
      return;
    }
    (void)Exit();
  });
  // Sees the keys before the focused control does. Enter and Escape are not skipped, so they go no
  // further and Enter does not press a focused button either; other keys are skipped and work as
  // usual.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER)
      return; // Enter never closes
    if (event.GetKeyCode() == WXK_ESCAPE) {
      (void)Exit();
      return;
    }
    event.Skip();
  });
}

// acting_ covers the action, so document updates it causes are ignored by OnDocumentUpdate; the
// single Refill afterwards shows the result. Refill raises and lowers the flag for itself.
void WxEventMgmtDlg::Act(const std::function<void()>& action) {
  acting_ = true;
  action();
  acting_ = false;
  Refill();
}

void WxEventMgmtDlg::OnDocumentUpdate() {
  if (acting_) return;
  Act([this] { logic_.SyncWithActiveItem({}); });
}

// Capturing the set by reference is enough, as Act runs the action before it returns.
void WxEventMgmtDlg::PickPeriods(const std::set<int>& periods) {
  Act([this, &periods] { logic_.SetGraphSelection(periods); });
}

// acting_ is set because confirming may change the document, and a refill halfway through is not
// wanted. After a refusal the window is redrawn and stays; after consent the caller must treat it
// as gone.
bool WxEventMgmtDlg::Exit() {
  acting_ = true;
  const bool confirmed = logic_.ConfirmSaveChanges();
  acting_ = false;
  if (!confirmed) {
    Refill();
    return false;
  }
  CloseNow();
  return true;
}

// acting_ is left set for good. The graph is told while the window object still exists; Destroy on
// a top-level window defers the deletion, so the handler that led here can still return.
void WxEventMgmtDlg::CloseNow() {
  acting_ = true; // the updates of the closing reach the window no more
  Hide();
  if (graph_.closed) graph_.closed();
  Destroy();
}

// Starts at -1, before the first row, and continues from each hit until wx returns -1. With rows 2
// and 5 selected it visits 2, then 5, and returns both. These are row positions, not periods.
std::set<int> WxEventMgmtDlg::SelectedRows() const {
  std::set<int> rows;
  for (long row = list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row >= 0;
       row = list_->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
    rows.insert(static_cast<int>(row));
  return rows;
}

// Must run with acting_ set, as Refill does, because selecting rows raises events. Freeze and Thaw
// keep the list from repainting for every row.
void WxEventMgmtDlg::FillList() {
  const std::vector<EventListRow>& rows = logic_.Rows();
  list_->Freeze();
  list_->DeleteAllItems();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const long row = list_->InsertItem(static_cast<long>(i), wxString::FromUTF8(rows[i].date));
    // Ties the row to its period number, which can differ from the row's position.
    list_->SetItemData(row, rows[i].period);
    list_->SetItem(row, 1, wxString::FromUTF8(rows[i].description));
    list_->SetItem(row, 2, wxString::FromUTF8(rows[i].code));
    list_->SetItem(row, 3, wxString::FromUTF8(rows[i].state));
    if (rows[i].selected) list_->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  }
  // Each column as wide as the wider of its texts and its header, and a little more.
  for (int column = 0; column + 1 < list_->GetColumnCount(); ++column) {
    // Header first, then the texts if there are rows: a header of 70 and texts of 110 give 110
    // plus the margin. With no rows the header alone decides, as there is no text to measure.
    list_->SetColumnWidth(column, wxLIST_AUTOSIZE_USEHEADER);
    int width = list_->GetColumnWidth(column);
    if (!rows.empty()) {
      list_->SetColumnWidth(column, wxLIST_AUTOSIZE);
      width = std::max(width, list_->GetColumnWidth(column));
    }
    list_->SetColumnWidth(column, width + FromDIP(10));
  }
  list_->Thaw();
}

// Rewrites every control from the logic. Both boxes are emptied and filled in the logic's order,
// so a box position equals the index that ChooseSchedule and OnEventCodeChanged receive. The
// selection has to follow the filling, since Clear removes it.
void WxEventMgmtDlg::Refill() {
  acting_ = true;
  schedules_->Clear();
  for (const ScheduleBoxEntry& entry : logic_.ScheduleBox())
    schedules_->Append(wxString::FromUTF8(entry.text));
  schedules_->SetSelection(logic_.SelectedSchedule());
  schedules_->SetToolTip(wxString::FromUTF8(logic_.ScheduleTooltip()));
  codes_->Clear();
  for (const EventCodeBoxEntry& entry : logic_.CodeBox()) codes_->Append(wxString::FromUTF8(entry.text));
  codes_->SetSelection(logic_.SelectedCode());
  codes_->SetToolTip(wxString::FromUTF8(logic_.CodeTooltip()));
  showAll_->SetValue(logic_.ShowAllPeriods());
  FillList();
  date_->ChangeValue(wxString::FromUTF8(logic_.DateText()));
  codes_->Enable(logic_.CanPickCode());
  schedules_->Enable(logic_.CanChooseSchedule());
  // The codes button, the list and the check box share one condition, whereas the two boxes above
  // each have their own.
  for (const int id : {kEditCodes, kEventList, kShowAll}) EnableDlgItem(id, logic_.CanEdit());
  EnableDlgItem(kCommitButton, logic_.CanCommit());
  acting_ = false;
}

// The logic is declared before the dialog that refers to it, so the dialog is destroyed first.
// True goes back only when the dialog ended with wxID_OK.
bool WxEventMgmtDlg::EditSchedule(ItemRecord& schedule) {
  CEventEditDlg logic(doc_, schedule, true);
  WxEventEditDlg dialog(this, doc_, logic);
  return dialog.ShowModal() == wxID_OK;
}

bool WxEventMgmtDlg::ImportSchedules(ItemRecord& schedule, CodeMap& codes) {
  CEventImportDlg logic(doc_, schedule, codes);
  WxEventImportDlg dialog(this, doc_, logic, schedule.name);
  return dialog.ShowModal() == wxID_OK;
}

// The modal result is ignored, since that dialog ends with the same one whenever it exits. The
// answer is the code text the logic holds at the end, whether or not anything was committed.
std::string WxEventMgmtDlg::EditEventCodes(CodeMap& codes, std::set<double> used, double code) {
  CEventCodeDlg logic(doc_, codes, std::move(used), code);
  WxEventCodeDlg dialog(this, doc_, logic);
  dialog.ShowModal();
  return logic.CodeText();
}

// The graph's callback is optional; without one the selection is simply not shown there.
void WxEventMgmtDlg::Redraw(const std::set<int>& selection) {
  if (graph_.redraw) graph_.redraw(selection);
}

} // namespace vantrel::ui
