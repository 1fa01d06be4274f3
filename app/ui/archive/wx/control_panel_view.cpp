/*
 * Presents the archive panel: a grid of tables with its scope choices on the left, the
 * housekeeping commands on the right. The logic object holds the state and does the work; each
 * control passes its value there, and the display is then refilled from the logic. Commands from
 * the buttons and from the grid's menu both go through RunCommand, which refreshes the grid and
 * then shows the document's messages. The logic is held by reference and must outlive the window.
 */
#include "app/ui/archive/wx/control_panel_view.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/grid.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "app/ui/archive/control_panel_grid.h"
#include "app/ui/dialogs/menu_model.h"
#include "app/ui/dialogs/wx/menu_adapter.h"
#include "app/ui/dialogs/wx/spacing.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/grid/wx/report_grid_table.h"
#include "platform/language/language_texts.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {
namespace {

constexpr int kGrid = 1459, kGroup = 1965, kAll = 1030, kPanelCurrentProject = 1188, kIncludeViews = 1172;
constexpr int kPurgeForecasts = 1239, kPurgeOverrides = 1243, kClearMappedHistory = 3195;
constexpr int kClearComments = 3196, kPurgeItems = 1242, kCompact = 1063, kExit = 1;
constexpr int kForecastLabel = 1424, kForecastSpin = 1917, kOverrideLabel = 1425, kOverrideSpin = 1918;
constexpr int kMappedLabel = 3197, kMappedSpin = 3199, kCommentDate = 2653;
constexpr int kGridMenu = 3;

// wxDateTime counts months from 0, so March goes from 3 to 2. A date that yields no fields is
// shown as today.
wxDateTime ToWx(platform::OleDate date) {
  const std::optional<platform::DateTimeFields> fields = date.Fields();
  if (!fields) return wxDateTime::Today();
  return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(fields->day),
                    static_cast<wxDateTime::Month>(fields->month - 1), fields->year);
}

// The reverse of ToWx: the month goes back to counting from 1, and the time of day is dropped.
platform::OleDate FromWx(const wxDateTime& date) {
  return platform::OleDate(date.GetYear(), static_cast<int>(date.GetMonth()) + 1, date.GetDay());
}

} // namespace

WxControlPanelDlg::WxControlPanelDlg(wxWindow* parent, CScriptDoc& doc, CZELTControlPanelDlg& logic)
    : CVTDialogEx(&doc, kControlPanelDialogId, parent, DialogCaption(kControlPanelDialogId),
                  wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      logic_(logic) {
  SetName(ControlName(kControlPanelDialogId));
  auto* body = new wxBoxSizer(wxHORIZONTAL);
  body->Add(MakeContentsGroup(), 1, wxEXPAND | wxALL, kGapMedium);
  body->Add(MakeHousekeeping(), 0, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, kGapMedium);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(body, 1, wxEXPAND);
  // The id wxID_OK lets the dialog close itself, so the button has no handler.
  auto* exit = new wxButton(this, wxID_OK, DialogLabel(kControlPanelDialogId, kExit), wxDefaultPosition,
                            wxDefaultSize, 0, wxDefaultValidator, ControlName(kExit));
  sizer->Add(exit, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, kGapMedium);
  SetSizer(sizer);
  // The two fills come after both halves are built, because they write to the grid, labels and
  // spin buttons created there.
  ShowContents();
  ShowOrigins();
  // Sizes are in device-independent pixels and grow with the display's scale. The window is not
  // fitted to its contents, since the grid takes whatever space is left.
  SetSize(FromDIP(wxSize(1000, 620)));
  SetMinSize(FromDIP(wxSize(760, 480)));
  if (!CenterOnMainWindow()) CentreOnParent();
  SetInitialised(true);
}

WxControlPanelDlg::~WxControlPanelDlg() = default;

// Builds the scope controls and the grid inside the static box, but leaves the grid empty; the
// constructor fills it through ShowContents.
wxSizer* WxControlPanelDlg::MakeContentsGroup() {
  auto* group = new wxStaticBoxSizer(wxVERTICAL, this, wxString::FromUTF8(logic_.GroupCaption()));
  group->GetStaticBox()->SetName(ControlName(kGroup));
  wxWindow* box = group->GetStaticBox();
  auto* scope = new wxBoxSizer(wxHORIZONTAL);
  // wxRB_GROUP opens a new group, and the next radio button joins it because it lacks the flag.
  // The creation order of the two therefore matters.
  auto* all = new wxRadioButton(box, wxID_ANY, DialogLabel(kControlPanelDialogId, kAll), wxDefaultPosition,
                                wxDefaultSize, wxRB_GROUP, wxDefaultValidator, ControlName(kAll));
  auto* current = new wxRadioButton(box, wxID_ANY, DialogLabel(kControlPanelDialogId, kPanelCurrentProject),
                                    wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                                    ControlName(kPanelCurrentProject));
  auto* views =
      new wxCheckBox(box, wxID_ANY, DialogLabel(kControlPanelDialogId, kIncludeViews), wxDefaultPosition,
                     wxDefaultSize, 0, wxDefaultValidator, ControlName(kIncludeViews));
  (logic_.CurrentProjectOnly() ? current : all)->SetValue(true);
  views->SetValue(logic_.IncludeViews());
  scope->Add(all, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, kGapMedium);
  scope->Add(current, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 3 * kGapMedium);
  scope->Add(views, 0, wxALIGN_CENTRE_VERTICAL);
  group->Add(scope, 0, wxALL, kGapMedium / 2);
  // Each scope change reads the archive again, which may take a while.
  const auto rescope = [this, current, views](wxCommandEvent&) {
    // The busy cursor stays until the handler returns, so it covers both the reading and the
    // refill.
    const wxBusyCursor busy;
    // One handler serves all three controls, so it passes on both settings whichever control was
    // used. Both must be set before the contents are shown again.
    logic_.SetCurrentProjectOnly(current->GetValue());
    logic_.SetIncludeViews(views->GetValue());
    ShowContents();
  };
  all->Bind(wxEVT_RADIOBUTTON, rescope);
  current->Bind(wxEVT_RADIOBUTTON, rescope);
  views->Bind(wxEVT_CHECKBOX, rescope);
  grid_ = new wxGrid(box, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxBORDER_SUNKEN,
                     ControlName(kGrid));
  table_ = new ReportGridTable(model_);
  // With true the grid owns the table and deletes it; table_ is only a pointer for later calls and
  // must not be deleted here.
  grid_->SetTable(table_, true);
  grid_->SetDefaultRenderer(new BorderedCellRenderer(model_));
  // The grid's own labels are hidden because the titles are in row 1 of the model.
  grid_->SetRowLabelSize(0);
  grid_->SetColLabelSize(0);
  grid_->EnableEditing(false);
  grid_->EnableDragRowSize(false);
  grid_->DisableDragGridSize();
  // A width of 0 removes the frame around the current cell.
  grid_->SetCellHighlightPenWidth(0);
  grid_->Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &WxControlPanelDlg::OnGridRightClick, this);
  grid_->Bind(wxEVT_GRID_SELECT_CELL, [this](wxGridEvent& event) {
    // The grid counts rows from 0 and the model from 1. Grid row 1 is model row 2 and gives index
    // 0; the header, grid row 0, gives -1, which is passed on as no table.
    logic_.SetCurrentRow(ControlPanelRowOf(event.GetRow() + 1, static_cast<int>(logic_.Grid().size())));
    event.Skip();
  });
  // Menu commands travel up from the grid to the dialog, so binding here catches the popup menu's
  // choices.
  Bind(wxEVT_MENU, [this](wxCommandEvent& event) { OnGridMenu(event.GetId()); });
  group->Add(grid_, 1, wxEXPAND | wxALL, kGapMedium / 2);
  return group;
}

// Makes a command button with a read-only text and a spin button beneath it, and hands the last
// two back through controls. The command button is not connected here; MakeHousekeeping does that
// afterwards by its number.
wxSizer* WxControlPanelDlg::MakeOriginRow(int button, int labelId, int spinId,
                                          const PurgeOriginControl& origin, OriginControls& controls) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  controls.label = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, FromDIP(wxSize(110, -1)),
                                  wxTE_READONLY, wxDefaultValidator, ControlName(labelId));
  controls.spin = new wxSpinButton(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                   wxSP_VERTICAL | wxSP_ARROW_KEYS, ControlName(spinId));
  // The upper end is never below the lower: a minimum of 5 with a maximum of 3 gives the range 5
  // to 5.
  controls.spin->SetRange(origin.minimum, std::max(origin.minimum, origin.maximum));
  // Bound after the range is set, so an event raised by that could not reach OnOriginSpin, which
  // reads the spin buttons of all three rows while some may not exist yet.
  controls.spin->Bind(wxEVT_SPIN, [this](wxSpinEvent&) { OnOriginSpin(); });
  row->Add(controls.label, 1, wxALIGN_CENTRE_VERTICAL);
  row->Add(controls.spin, 0, wxALIGN_CENTRE_VERTICAL | wxLEFT, 2);
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(new wxButton(this, wxID_ANY, DialogLabel(kControlPanelDialogId, button), wxDefaultPosition,
                           wxDefaultSize, 0, wxDefaultValidator, ControlName(button)),
              0, wxEXPAND | wxBOTTOM, 2);
  column->Add(row, 0, wxEXPAND);
  return column;
}

// Creates all the command buttons first and connects them in one loop at the end, where they are
// looked up by number.
wxSizer* WxControlPanelDlg::MakeHousekeeping() {
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(
      MakeOriginRow(kPurgeForecasts, kForecastLabel, kForecastSpin, logic_.ForecastPurgeOrigin(), forecast_),
      0, wxEXPAND | wxBOTTOM, kGapMedium);
  column->Add(
      MakeOriginRow(kPurgeOverrides, kOverrideLabel, kOverrideSpin, logic_.OverridePurgeOrigin(), overrides_),
      0, wxEXPAND | wxBOTTOM, kGapMedium);
  column->Add(MakeOriginRow(kClearMappedHistory, kMappedLabel, kMappedSpin, logic_.MappedHistoryPurgeOrigin(),
                            mappedHistory_),
              0, wxEXPAND | wxBOTTOM, kGapMedium);
  column->Add(
      new wxButton(this, wxID_ANY, DialogLabel(kControlPanelDialogId, kClearComments), wxDefaultPosition,
                   wxDefaultSize, 0, wxDefaultValidator, ControlName(kClearComments)),
      0, wxEXPAND | wxBOTTOM, 2);
  commentDate_ =
      new wxDatePickerCtrl(this, wxID_ANY, ToWx(logic_.CommentDate()), wxDefaultPosition, wxDefaultSize,
                           wxDP_DROPDOWN | wxDP_SHOWCENTURY, wxDefaultValidator, ControlName(kCommentDate));
  // The logic receives each new date at once, which is why the command that clears comments takes
  // no date.
  commentDate_->Bind(wxEVT_DATE_CHANGED,
                     [this](wxDateEvent& event) { logic_.SetCommentDate(FromWx(event.GetDate())); });
  column->Add(commentDate_, 0, wxEXPAND | wxBOTTOM, kGapMedium);
  auto* purgeItems =
      new wxButton(this, wxID_ANY, DialogLabel(kControlPanelDialogId, kPurgeItems), wxDefaultPosition,
                   wxDefaultSize, 0, wxDefaultValidator, ControlName(kPurgeItems));
  column->Add(purgeItems, 0, wxEXPAND | wxBOTTOM, kGapMedium);
  // The button is hidden rather than left out, so the lookup by number below still finds it.
  purgeItems->Show(logic_.PurgeItemsVisible());
  auto* compact =
      new wxButton(this, wxID_ANY, DialogLabel(kControlPanelDialogId, kCompact), wxDefaultPosition,
                   wxDefaultSize, 0, wxDefaultValidator, ControlName(kCompact));
  compact->SetToolTip(StringLabel(platform::kIdsCompactArchiveTip));
  // Read once, while the window is built; nothing in this class changes it later.
  compact->Enable(logic_.CompactEnabled());
  column->Add(compact, 0, wxEXPAND);
  const std::pair<int, std::function<bool()>> commands[] = {
      {kPurgeForecasts, [this] { return logic_.OnPurgeForecasts(); }},
      {kPurgeOverrides, [this] { return logic_.OnPurgeOverrides(); }},
      {kClearMappedHistory, [this] { return logic_.OnClearMappedHistory(); }},
      {kClearComments, [this] { return logic_.OnClearComments(); }},
      {kPurgeItems, [this] { return logic_.OnPurgeItems(); }},
      // With Shift the unused regression models go first.
      {kCompact, [this] { return logic_.OnCompact(wxGetKeyState(WXK_SHIFT)); }}};
  for (const auto& entry : commands) {
    // The table of commands is gone once this function returns, so each handler keeps its own copy
    // of the function.
    const std::function<bool()> command = entry.second;
    GetDlgItem(entry.first)->Bind(wxEVT_BUTTON, [this, command](wxCommandEvent&) { RunCommand(command); });
  }
  return column;
}

// The model is refilled before the grid is brought into line with it, because the grid draws its
// cells from the model.
void WxControlPanelDlg::ShowContents() {
  FillControlPanelGrid(logic_.Grid(), CZELTControlPanelDlg::Headers(), model_);
  SyncGridWithModel(*grid_, *table_, model_);
}

void WxControlPanelDlg::ShowOrigins() {
  // The pairs hold pointers, so the loop reads the logic's current values and writes to the real
  // controls.
  const std::pair<const PurgeOriginControl*, OriginControls*> rows[] = {
      {&logic_.ForecastPurgeOrigin(), &forecast_},
      {&logic_.OverridePurgeOrigin(), &overrides_},
      {&logic_.MappedHistoryPurgeOrigin(), &mappedHistory_}};
  for (const auto& [origin, controls] : rows) {
    // Writing the value back makes the spin button agree with what the logic kept, even if that
    // differs from what was set.
    controls->spin->SetValue(origin->value);
    controls->label->ChangeValue(wxString::FromUTF8(origin->label));
  }
}

// One handler serves the three spin buttons and passes on all three values; the two that did not
// move are simply set again. ShowOrigins then brings the texts up to date.
void WxControlPanelDlg::OnOriginSpin() {
  logic_.SetForecastPurgeOrigin(forecast_.spin->GetValue());
  logic_.SetOverridePurgeOrigin(overrides_.spin->GetValue());
  logic_.SetMappedHistoryPurgeOrigin(mappedHistory_.spin->GetValue());
  ShowOrigins();
}

// Common path of every command: run it, reread the contents, then show the messages it left with
// the document.
void WxControlPanelDlg::RunCommand(const std::function<bool()>& command) {
  {
    // The inner block ends the busy cursor before the messages appear, so the user does not answer
    // them under a wait cursor.
    const wxBusyCursor busy;
    // A cancel or a refusal leaves the archive as it was; the grid shows it either way.
    static_cast<void>(command());
    ShowContents();
  }
  ShowDocumentMessages();
}

void WxControlPanelDlg::OnGridRightClick(wxGridEvent& event) {
  const int row = ControlPanelRowOf(event.GetRow() + 1, static_cast<int>(logic_.Grid().size()));
  // The header and anything beyond the tables get no menu.
  if (row < 0) return;
  // Moving the cursor raises the select event, whose handler makes the clicked table the logic's
  // current row. The menu's commands take no row, so this has to happen before the menu opens.
  grid_->SetGridCursor(event.GetRow(), event.GetCol());
  MenuModel menu;
  // The logic supplies the commands and their order; one that is not offered for this row still
  // appears, but disabled.
  for (const auto& [command, offered] : logic_.OnGridContextMenu(row)) {
    // The workbook commands and the copies stand in groups, as the menu shows them.
    if (command == 2342 || command == 2341) menu.AppendSeparator();
    menu.AppendCommand(command, platform::MenuText(kGridMenu, command));
    menu.EnableCommand(command, offered);
  }
  ShowPopupMenu(*grid_, menu, event.GetPosition());
}

// Every menu event that reaches the dialog arrives here, so a number not in the table is ignored
// without running or refreshing anything.
void WxControlPanelDlg::OnGridMenu(int command) {
  const std::pair<int, std::function<bool()>> commands[] = {
      {2340, [this] { return logic_.OnSaveTableToExcel(); }},
      {2312, [this] { return logic_.OnOpenTableInExcel(); }},
      {2342, [this] { return logic_.OnSaveTableToSqlite(); }},
      {2341, [this] { return logic_.OnSaveTableToOdbc(); }}};
  for (const auto& [id, run] : commands)
    if (id == command) RunCommand(run);
}

} // namespace vantrel::ui
