/*
 * Shows the product mapping and passes the planner's changes to logic_, which holds the state; the
 * window keeps little more than its controls and the items of the rows shown. A handler writes to
 * logic_ first, and where the change affects other controls it then calls FillSourceList,
 * FillRange or UpdateControls to show what logic_ settled on. The constructor has to create the
 * controls before it binds handlers or fills them. Closing goes through CloseOnRequest, which may
 * be turned down, and then CloseWindow, which stores the place and destroys the window.
 */
#include "app/ui/item_dialogs/wx/product_mapping_dlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <set>

#include "app/ui/dialogs/wx/control_helpers.h"
#include "app/ui/dialogs/wx/spacing.h"
#include "app/ui/dialogs/wx/utf8_text.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/dialogs/wx/wx_dialog_controls.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {
namespace {

constexpr int kListHeight = 220;
constexpr int kListWidth = 420;
constexpr int kLabelWidth = 110;

// The text gets no control name here. A caller that needs to find it again, as UpdateControls
// does, has to set one.
wxStaticText* Label(wxWindow* parent, int control) {
  return new wxStaticText(parent, wxID_ANY, DialogLabel(kProductMappingDialogId, control));
}

wxTextCtrl* Edit(wxWindow* parent, int id, long style, int width) {
  return new wxTextCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition, wxSize(width, -1), style,
                        wxDefaultValidator, ControlName(id));
}

wxCheckBox* Check(wxWindow* parent, int id, bool on) {
  auto* box = new wxCheckBox(parent, wxID_ANY, DialogLabel(kProductMappingDialogId, id), wxDefaultPosition,
                             wxDefaultSize, 0, wxDefaultValidator, ControlName(id));
  box->SetValue(on);
  return box;
}

wxButton* Button(wxWindow* parent, int id) {
  return new wxButton(parent, wxID_ANY, DialogLabel(kProductMappingDialogId, id), wxDefaultPosition,
                      wxDefaultSize, 0, wxDefaultValidator, ControlName(id));
}

// A span whose last lies before its first shrinks to one period: {10, 7} becomes 10 to 10. The
// range is set before the value, so that the value is held against these limits and not the
// control's default ones.
wxSpinButton* Spin(wxWindow* parent, int id, MappingSpan range, int value) {
  auto* spin =
      new wxSpinButton(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL | wxSP_ARROW_KEYS);
  spin->SetName(ControlName(id));
  spin->SetRange(range.first, std::max(range.first, range.last));
  spin->SetValue(value);
  return spin;
}

// An edit the user never sees: the number an up-down steps.
wxTextCtrl* HiddenNumber(wxWindow* parent, int id, int value) {
  wxTextCtrl* edit = Edit(parent, id, 0, -1);
  edit->ChangeValue(wxString::Format("%d", value));
  edit->Hide();
  return edit;
}

// Gives nothing for text that is not wholly a number, such as an empty edit or "12a", and for a
// number outside int. The limits are tested explicitly because long is wider than int on some
// platforms, where the cast would otherwise change the value.
std::optional<int> ReadNumber(const wxTextCtrl& edit) {
  long value = 0;
  if (!edit.GetValue().ToLong(&value) || value < std::numeric_limits<int>::min() ||
      value > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(value);
}

// Callers create their controls as children of the static box this sizer owns, not of the window,
// and so take GetStaticBox() as the parent.
wxStaticBoxSizer* Group(wxWindow* parent, int id) {
  auto* box = new wxStaticBoxSizer(wxVERTICAL, parent, DialogLabel(kProductMappingDialogId, id));
  box->GetStaticBox()->SetName(ControlName(id));
  return box;
}

} // namespace

// The Make methods read their starting values from logic_, so it is moved in before they run. The
// order at the end matters too: the list is filled before its top row is set, and UpdateControls
// does nothing until SetInitialised(true) has been called.
WxProductMappingDlg::WxProductMappingDlg(wxWindow* parent, CScriptDoc& doc,
                                         std::unique_ptr<CProductMappingDlg> logic,
                                         std::function<void(int helpId)> help)
    : CVTDialogEx(&doc, kProductMappingDialogId, parent, DialogCaption(kProductMappingDialogId),
                  wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      logic_(std::move(logic)),
      showHelp_(std::move(help)) {
  SetName(ControlName(kProductMappingDialogId));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(MakeTargetBox(), 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, kGapMedium);
  sizer->Add(MakeSourceBox(), 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, kGapMedium);
  sizer->Add(MakeOptionsBox(), 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, kGapMedium);
  sizer->Add(MakeButtons(), 0, wxALIGN_RIGHT | wxALL, kGapMedium);
  SetSizerAndFit(sizer);
  // Only wider: the height stays as it opened.
  SaveInitialRect();
  SetMinSize(GetSize());
  SetMaxSize(wxSize(-1, GetSize().GetHeight()));
  BindHandlers();
  BindRangeHandlers();
  FillSourceList();
  // The list may be shorter than when the place was stored: a remembered top row of 50 in a list
  // of 12 becomes row 11. An empty list is left alone, since it has no row to scroll to.
  if (const int top = logic_->RememberedTopRow(); top >= 0 && !shownItems_.empty())
    sources_->SetFirstItem(std::min(top, static_cast<int>(shownItems_.size()) - 1));
  FillRange();
  PlaceWindow();
  SetInitialised(true);
  UpdateControls();
  sources_->SetFocus();
}

// The name and the mapped state stay empty here; FillSourceList writes both, so they are refreshed
// together with the list.
wxSizer* WxProductMappingDlg::MakeTargetBox() {
  wxStaticBoxSizer* box = Group(this, kPmMapTo);
  wxWindow* inside = box->GetStaticBox();
  targetName_ = Edit(inside, kPmTargetName, wxTE_READONLY, FromDIP(kListWidth));
  wxFont bold = targetName_->GetFont();
  bold.SetWeight(wxFONTWEIGHT_BOLD);
  targetName_->SetFont(bold);
  box->Add(targetName_, 0, wxEXPAND | wxALL, kGapMedium / 2);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(Label(inside, kPmMappedState), 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, kGapMedium);
  mappedState_ = Edit(inside, kPmMappedState, wxTE_READONLY, FromDIP(kLabelWidth));
  row->Add(mappedState_, 0, wxALIGN_CENTRE_VERTICAL);
  row->AddStretchSpacer();
  clearMapped_ = Button(inside, kPmClearMapped);
  row->Add(clearMapped_, 0, wxALIGN_CENTRE_VERTICAL);
  box->Add(row, 0, wxEXPAND | wxALL, kGapMedium / 2);
  return box;
}

wxSizer* WxProductMappingDlg::MakeSourceBox() {
  wxStaticBoxSizer* box = Group(this, kPmMapFrom);
  wxWindow* inside = box->GetStaticBox();
  auto* filterRow = new wxBoxSizer(wxHORIZONTAL);
  filterRow->Add(Label(inside, kPmFilter), 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, kGapMedium);
  filter_ = Edit(inside, kPmFilter, 0, -1);
  filterRow->Add(filter_, 1, wxALIGN_CENTRE_VERTICAL | wxRIGHT, kGapMedium);
  clearFilter_ = Button(inside, kPmClearFilter);
  filterRow->Add(clearFilter_, 0, wxALIGN_CENTRE_VERTICAL);
  box->Add(filterRow, 0, wxEXPAND | wxALL, kGapMedium / 2);
  // The list must stay unsorted: the handlers use a row's number directly as an index into
  // logic_->Rows(), so a sorting style would pair rows with the wrong items.
  sources_ = new wxListBox(
      inside, wxID_ANY, wxDefaultPosition, wxSize(FromDIP(kListWidth), FromDIP(kListHeight)), 0, nullptr,
      wxLB_EXTENDED | wxLB_HSCROLL | wxLB_NEEDED_SB, wxDefaultValidator, ControlName(kPmSources));
  box->Add(sources_, 1, wxEXPAND | wxALL, kGapMedium / 2);
  auto* levelRow = new wxBoxSizer(wxHORIZONTAL);
  levelRow->Add(Label(inside, kPmLevel), 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, kGapMedium);
  level_ = new wxChoice(inside, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0, wxDefaultValidator,
                        ControlName(kPmLevel));
  // Entries are added in the order of Levels(), and the choice handler relies on that to turn an
  // entry number back into a level. The entry just added is the last one, so the third is selected
  // as number 2. When no level matches, nothing is selected.
  for (const ProductMappingLevel& level : logic_->Levels()) {
    level_->Append(Wx(level.text));
    if (level.data == logic_->LevelData()) level_->SetSelection(static_cast<int>(level_->GetCount() - 1));
  }
  levelRow->Add(level_, 1, wxALIGN_CENTRE_VERTICAL | wxRIGHT, kGapMedium);
  ancestry_ = Check(inside, kPmShowAncestry, logic_->ShowAncestry());
  levelRow->Add(ancestry_, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, kGapMedium);
  hotList_ = Check(inside, kPmHotListOnly, logic_->HotListOnly());
  levelRow->Add(hotList_, 0, wxALIGN_CENTRE_VERTICAL);
  box->Add(levelRow, 0, wxEXPAND | wxALL, kGapMedium / 2);
  auto* shareRow = new wxBoxSizer(wxHORIZONTAL);
  setToZero_ = Check(inside, kPmSetToZero, logic_->SetToZero());
  shareRow->Add(setToZero_, 0, wxALIGN_CENTRE_VERTICAL);
  shareRow->AddStretchSpacer();
  shareRow->Add(Label(inside, kPmAllocation), 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, kGapMedium);
  allocation_ = Edit(inside, kPmAllocation, 0, FromDIP(70));
  allocation_->ChangeValue(Wx(logic_->AllocationText()));
  shareRow->Add(allocation_, 0, wxALIGN_CENTRE_VERTICAL);
  allocationSpin_ =
      Spin(inside, kPmAllocationSpin, {kMinAllocationPercent, kMaxAllocationPercent}, logic_->Allocation());
  shareRow->Add(allocationSpin_, 0, wxALIGN_CENTRE_VERTICAL);
  box->Add(shareRow, 0, wxEXPAND | wxALL, kGapMedium / 2);
  return box;
}

wxSizer* WxProductMappingDlg::MakeOptionsBox() {
  wxStaticBoxSizer* box = Group(this, kPmOptions);
  wxWindow* inside = box->GetStaticBox();
  fullHistory_ = Check(inside, kPmFullHistory, logic_->FullHistory());
  box->Add(fullHistory_, 0, wxALL, kGapMedium / 2);
  auto* rangeRow = new wxBoxSizer(wxHORIZONTAL);
  firstLabel_ = Edit(inside, kPmFirstLabel, wxTE_READONLY, FromDIP(kLabelWidth));
  rangeRow->Add(firstLabel_, 0, wxALIGN_CENTRE_VERTICAL);
  // The limits of both range spins are set only when they are created; FillRange later moves just
  // their positions.
  firstSpin_ = Spin(inside, kPmFirstSpin, logic_->FirstRange(), logic_->Range().first);
  rangeRow->Add(firstSpin_, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, kGapMedium);
  auto* through = Label(inside, kPmThrough);
  // No member points to this text, so it is named for UpdateControls to find it and enable it
  // along with the range. The caption of the replace and increment choice is named for the same
  // reason.
  through->SetName(ControlName(kPmThrough));
  rangeRow->Add(through, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, kGapMedium);
  lastLabel_ = Edit(inside, kPmLastLabel, wxTE_READONLY, FromDIP(kLabelWidth));
  rangeRow->Add(lastLabel_, 0, wxALIGN_CENTRE_VERTICAL);
  lastSpin_ = Spin(inside, kPmLastSpin, logic_->LastRange(), logic_->Range().last);
  rangeRow->Add(lastSpin_, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, kGapMedium);
  // The hidden edits are not added to a sizer, so they take no space in the row. They are children
  // of the box all the same and are destroyed with it.
  firstPeriod_ = HiddenNumber(inside, kPmFirstPeriod, logic_->Range().first);
  lastPeriod_ = HiddenNumber(inside, kPmLastPeriod, logic_->Range().last);
  count_ = Edit(inside, kPmPeriodCount, wxTE_READONLY, FromDIP(kLabelWidth));
  rangeRow->Add(count_, 0, wxALIGN_CENTRE_VERTICAL);
  box->Add(rangeRow, 0, wxALL, kGapMedium / 2);
  auto* existingRow = new wxBoxSizer(wxHORIZONTAL);
  auto* existing = Label(inside, kPmExisting);
  existing->SetName(ControlName(kPmExisting));
  existingRow->Add(existing, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, kGapMedium);
  // wxRB_GROUP starts a new group and the increment button, made next without it, joins that
  // group. Setting one of them therefore clears the other.
  replace_ =
      new wxRadioButton(inside, wxID_ANY, DialogLabel(kProductMappingDialogId, kPmReplace), wxDefaultPosition,
                        wxDefaultSize, wxRB_GROUP, wxDefaultValidator, ControlName(kPmReplace));
  replace_->SetToolTip(StringLabel(platform::kIdsReplaceForecastHistoryTip));
  existingRow->Add(replace_, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, kGapMedium);
  increment_ =
      new wxRadioButton(inside, wxID_ANY, DialogLabel(kProductMappingDialogId, kPmIncrement),
                        wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, ControlName(kPmIncrement));
  increment_->SetToolTip(StringLabel(platform::kIdsIncrementForecastHistoryTip));
  existingRow->Add(increment_, 0, wxALIGN_CENTRE_VERTICAL);
  (logic_->Increment() ? increment_ : replace_)->SetValue(true);
  box->Add(existingRow, 0, wxALL, kGapMedium / 2);
  topDown_ = Check(inside, kPmTopDown, logic_->TopDown());
  box->Add(topDown_, 0, wxALL, kGapMedium / 2);
  return box;
}

// Exit carries wxID_CANCEL, but its own handler in BindHandlers does not skip the event, so the
// standard cancel handling does not run and the question about saving comes first. Help is
// disabled when no help function was given.
wxSizer* WxProductMappingDlg::MakeButtons() {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  commit_ = Button(this, kPmCommit);
  row->Add(commit_);
  exit_ = new wxButton(this, wxID_CANCEL, DialogLabel(kProductMappingDialogId, kPmExit));
  exit_->SetName(ControlName(kPmExit));
  row->Add(exit_, 0, wxLEFT, kGapMedium);
  help_ = Button(this, kPmHelp);
  help_->Enable(static_cast<bool>(showHelp_));
  row->Add(help_, 0, wxLEFT, kGapMedium);
  return row;
}

// Each handler changes logic_ before it refreshes, because the Fill methods and UpdateControls
// read everything back from there. Refreshing first would show the old state.
void WxProductMappingDlg::BindHandlers() {
  filter_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    logic_->SetFilter(filter_->GetValue().utf8_string());
    FillSourceList();
    UpdateControls();
  });
  // SetValue sends a text event, unlike ChangeValue, so clearing runs the filter handler above and
  // refills the list without repeating that work here.
  clearFilter_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { filter_->SetValue(wxString()); });
  level_->Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) {
    const int entry = event.GetSelection();
    // The entry can be -1 when nothing is chosen, and it becomes an index below, so both ends are
    // checked.
    if (entry < 0 || entry >= static_cast<int>(logic_->Levels().size())) return;
    logic_->SetLevel(logic_->Levels()[static_cast<std::size_t>(entry)].data);
    FillSourceList();
    UpdateControls();
  });
  ancestry_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
    logic_->SetShowAncestry(event.IsChecked());
    FillSourceList();
    UpdateControls();
  });
  hotList_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
    logic_->SetHotListOnly(event.IsChecked());
    FillSourceList();
    UpdateControls();
  });
  sources_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
    // The whole selection is passed on each time, not just the row that changed. With rows 0 and 2
    // selected, showing items 40 and 57, the logic gets {40, 57}; with nothing selected it gets an
    // empty set. Row numbers are valid here only while the list shows the current Rows(), so a
    // change of rows must be followed by FillSourceList.
    wxArrayInt rows;
    sources_->GetSelections(rows);
    std::set<int> items;
    for (const int row : rows) items.insert(logic_->Rows()[static_cast<std::size_t>(row)].item);
    logic_->SelectSources(items);
    FillRange();
    UpdateControls();
  });
  sources_->Bind(wxEVT_MOTION, [this](wxMouseEvent& event) {
    const int row = sources_->HitTest(event.GetPosition());
    const wxString tip = row == wxNOT_FOUND
                             ? wxString()
                             : Wx(logic_->SourceDetails(logic_->Rows()[static_cast<std::size_t>(row)].item));
    // Mouse moves arrive in quick succession, so the tip is set only when its text differs. Away
    // from the rows the text is empty, which removes the tip of the last item.
    if (sources_->GetToolTipText() != tip) sources_->SetToolTip(tip);
    event.Skip();
  });
  setToZero_->Bind(wxEVT_CHECKBOX,
                   [this](wxCommandEvent& event) { logic_->SetSetToZero(event.IsChecked()); });
  // While the typed text has an error, the spin keeps its last position; once the text is
  // accepted, the spin follows it.
  allocation_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    logic_->SetAllocationText(allocation_->GetValue().utf8_string());
    if (logic_->AllocationError().empty()) allocationSpin_->SetValue(logic_->Allocation());
  });
  allocationSpin_->Bind(wxEVT_SPIN, [this](wxSpinEvent& event) {
    // A spin step goes through the text: SetValue raises the text event, and the handler above
    // stores the number. The logic thus gets the allocation by one path, whether typed or stepped.
    allocation_->SetValue(wxString::Format("%d", event.GetPosition()));
  });
  fullHistory_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
    logic_->SetFullHistory(event.IsChecked());
    FillRange();
    UpdateControls();
  });
  replace_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { logic_->SetIncrement(false); });
  increment_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { logic_->SetIncrement(true); });
  topDown_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) { logic_->SetTopDown(event.IsChecked()); });
  // The list is refilled partly because FillSourceList also rewrites the mapped state next to this
  // button.
  clearMapped_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    logic_->ClearMappedHistory();
    FillSourceList();
    UpdateControls();
  });
  commit_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCommit(); });
  help_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (showHelp_) showHelp_(kProductMappingDialogId);
  });
  // Exit and the close box ask to save a mapping not committed yet; Cancel keeps the window.
  exit_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { static_cast<void>(CloseOnRequest()); });
  // The event is neither skipped nor vetoed. The window goes only if CloseOnRequest reaches
  // CloseWindow, so when the planner cancels, it simply stays.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { static_cast<void>(CloseOnRequest()); });
  // Enter and Escape do not end the window: only Exit and the close box do.
  Bind(wxEVT_CHAR_HOOK, [](wxKeyEvent& event) {
    if (event.GetKeyCode() != WXK_ESCAPE && event.GetKeyCode() != WXK_RETURN) event.Skip();
  });
}

// The up-downs write their position into the hidden edits as their buddies; the range is
// read back from those, kept within the project, and shown again.
void WxProductMappingDlg::BindRangeHandlers() {
  // A step from 30 to 31 writes "31" into the hidden edit, whose text event calls SetFirst(31).
  // FillRange then shows the range the logic settled on, which may differ from the number asked
  // for.
  firstSpin_->Bind(wxEVT_SPIN, [this](wxSpinEvent& event) {
    firstPeriod_->SetValue(wxString::Format("%d", event.GetPosition()));
  });
  lastSpin_->Bind(wxEVT_SPIN, [this](wxSpinEvent& event) {
    lastPeriod_->SetValue(wxString::Format("%d", event.GetPosition()));
  });
  firstPeriod_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    // Text that is not a number leaves the range as it was, and FillRange puts the current period
    // back into the edit.
    if (const std::optional<int> period = ReadNumber(*firstPeriod_)) logic_->SetFirst(*period);
    FillRange();
  });
  lastPeriod_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    if (const std::optional<int> period = ReadNumber(*lastPeriod_)) logic_->SetLast(*period);
    FillRange();
  });
}

// The rectangle tested is the one the window would really take, not the one remembered. A
// remembered width counts only when it is larger: with an opened width of 640, 900 is taken back
// while 500 gives 640.
void WxProductMappingDlg::PlaceWindow() {
  const std::optional<app::Rect>& place = logic_->RememberedPlace();
  const wxSize opened = GetSize();
  // The height stays as it opens; only the width and the place are taken back.
  if (place && IsRectOnScreen({place->left, place->top, place->left + std::max(place->Width(), opened.x),
                               place->top + opened.y})) {
    SetSize(place->left, place->top, std::max(place->Width(), opened.x), opened.y);
    return;
  }
  if (!CenterOnMainWindow()) CentreOnParent();
}

void WxProductMappingDlg::FillSourceList() {
  // shownItems_ still describes the rows on screen at this point, whereas logic_->Rows() may
  // already hold the new ones. The top item is therefore looked up before shownItems_ is rebuilt.
  // On the first fill there is none and -1 stands for it.
  const int topRow = shownItems_.empty() ? -1 : sources_->GetTopItem();
  const int topItem = topRow >= 0 && topRow < static_cast<int>(shownItems_.size())
                          ? shownItems_[static_cast<std::size_t>(topRow)]
                          : -1;
  // Frozen until the rows, the selection and the scroll position are all set, so the steps between
  // are not painted.
  sources_->Freeze();
  sources_->Clear();
  const std::vector<ProductMappingRow>& rows = logic_->Rows();
  wxArrayString texts;
  texts.reserve(rows.size());
  shownItems_.clear();
  for (const ProductMappingRow& row : rows) {
    texts.push_back(Wx(row.text));
    shownItems_.push_back(row.item);
  }
  sources_->Append(texts);
  // Clear dropped the selection, so it is set again from the logic. SetSelection sends no list
  // event, so the handler does not run and cannot replace the logic's selection with a
  // half-restored one. A selected item without a row is just not marked.
  for (std::size_t row = 0; row < rows.size(); ++row)
    if (logic_->Selected().contains(rows[row].item)) sources_->SetSelection(static_cast<int>(row));
  // The list stays where it was: at the row of the item that was on top, or the next one.
  if (const int row = topItem >= 0 ? logic_->RowFromItem(topItem) : -1; row >= 0) sources_->SetFirstItem(row);
  sources_->Thaw();
  targetName_->ChangeValue(Wx(logic_->TargetName()));
  targetName_->SetToolTip(Wx(logic_->TargetDetails()));
  mappedState_->ChangeValue(Wx(logic_->MappedHistoryText()));
}

// The edits are set with ChangeValue, which sends no text event. With SetValue the hidden edits'
// handlers would run again and call this method without end.
void WxProductMappingDlg::FillRange() {
  const MappingSpan range = logic_->Range();
  firstSpin_->SetValue(range.first);
  lastSpin_->SetValue(range.last);
  firstPeriod_->ChangeValue(wxString::Format("%d", range.first));
  lastPeriod_->ChangeValue(wxString::Format("%d", range.last));
  firstLabel_->ChangeValue(Wx(logic_->FirstLabel()));
  lastLabel_->ChangeValue(Wx(logic_->LastLabel()));
  count_->ChangeValue(Wx(logic_->PeriodCountText()));
}

void WxProductMappingDlg::UpdateControls() {
  // Calls made before the constructor has finished filling the window are ignored; the constructor
  // makes one itself once the flag is set.
  if (!Initialised()) return;
  const ProductMappingControls controls = logic_->UpdateControls();
  targetName_->Enable(controls.targetName);
  clearMapped_->Enable(controls.clearMapped);
  for (wxWindow* window : std::initializer_list<wxWindow*>{filter_, clearFilter_, sources_, fullHistory_})
    window->Enable(controls.sources);
  for (wxWindow* window : std::initializer_list<wxWindow*>{firstLabel_, firstSpin_, firstPeriod_, lastLabel_,
                                                           lastSpin_, lastPeriod_})
    window->Enable(controls.range);
  // The search is limited to this window, so a control of the same name elsewhere is not picked
  // up.
  if (wxWindow* through = FindWindowByName(ControlName(kPmThrough), this)) through->Enable(controls.range);
  level_->Enable(controls.level);
  topDown_->Enable(controls.topDown);
  for (wxWindow* window : std::initializer_list<wxWindow*>{replace_, increment_})
    window->Enable(controls.existing);
  if (wxWindow* existing = FindWindowByName(ControlName(kPmExisting), this))
    existing->Enable(controls.existing);
  commit_->Enable(controls.commit);
}

void WxProductMappingDlg::OnCommit() {
  wxBusyCursor busy;
  // Read before Commit, so it tells whether the allocation was in error when the button was
  // pressed, whatever Commit changes. Commit is called in either case and its result is not used;
  // the window is refreshed from the logic afterwards.
  const bool refused = !logic_->AllocationError().empty();
  static_cast<void>(logic_->Commit());
  if (refused) {
    // The whole text is selected so that the next key typed replaces the faulty allocation.
    allocation_->SetFocus();
    allocation_->SelectAll();
  }
  FillSourceList();
  FillRange();
  UpdateControls();
}

// The logic switches first; then all three parts are refreshed, since the target's name, the rows,
// the range and the enabled controls can all depend on the target.
void WxProductMappingDlg::FollowActiveItem() {
  logic_->FollowActiveItem();
  FillSourceList();
  FillRange();
  UpdateControls();
}

bool WxProductMappingDlg::CloseOnRequest() {
  // A window already hidden by CloseWindow may still exist for a while, because wxWidgets delays
  // the destruction of top-level windows. A second request in that time succeeds without asking
  // again.
  if (!IsShown()) return true;
  if (!logic_->QuerySaveMapping()) return false;
  CloseWindow();
  return true;
}

void WxProductMappingDlg::CloseWindow() {
  // Keeps a nested or repeated call from storing the place and destroying the window twice.
  if (closing_) return;
  closing_ = true;
  // The place and the top row are read while the window is still shown and its list exists. An
  // empty list stores -1, which the constructor's test for a row of at least 0 turns down.
  logic_->RememberPlace(ToRect(GetRect()), shownItems_.empty() ? -1 : sources_->GetTopItem());
  logic_->RestoreViews();
  Hide();
  Destroy();
}

} // namespace vantrel::ui
