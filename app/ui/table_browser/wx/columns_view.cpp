/*
 * Builds a resizable dialog that shows a table list beside a grid describing the chosen table,
 * with the state held by the logic object and the controls only mirroring it. A list click or the
 * check box changes the logic first; ShowState then copies the logic back into the controls and
 * has ShowGrid rebuild the grid. Mouse movement over the grid goes to ShowRowTip, which takes the
 * row's tooltip from the same model. The logic and the commands are held by reference, so both
 * must outlive the window.
 */
#include "app/ui/table_browser/wx/columns_view.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "app/ui/dialogs/wx/menu_adapter.h"
#include "app/ui/dialogs/wx/spacing.h"
#include "app/ui/dialogs/wx/utf8_text.h"
#include "app/ui/dialogs/wx/window_texts.h"

namespace vantrel::ui {
namespace {

constexpr int kGroup = 1967;
constexpr int kTables = 2038;
constexpr int kGrid = 1459;
constexpr int kStatus = 2020;
constexpr int kExplore = 1120;
constexpr int kListWidth = 260;
constexpr int kGridWidth = 560;
constexpr int kBodyHeight = 380;

} // namespace

WxColumnsDlg::WxColumnsDlg(wxWindow* parent, data::CColumnsDlg& logic, ColumnsDesignCommands& commands)
    : CVTDialogEx(kColumnsDialogId, parent, DialogCaption(kColumnsDialogId),
                  wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      logic_(logic),
      commands_(commands) {
  SetName(ControlName(kColumnsDialogId));
  Build();
  // Has to follow Build, since it writes into the controls created there.
  ShowState();
  if (!CenterOnMainWindow()) CentreOnParent();
  SetInitialised(true);
}

void WxColumnsDlg::Build() {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* group = new wxStaticBoxSizer(wxHORIZONTAL, this, Wx(logic_.Heading()));
  group_ = group->GetStaticBox();
  group_->SetName(ControlName(kGroup));
  tables_ = new wxListBox(group_, wxID_ANY, wxDefaultPosition, wxSize(kListWidth, kBodyHeight), 0, nullptr,
                          wxLB_SINGLE | wxLB_HSCROLL);
  tables_->SetName(ControlName(kTables));
  for (const std::string& entry : logic_.TableEntries()) tables_->Append(Wx(entry));
  // Proportion 0 here against 1 for the grid: when the window is made wider, the grid takes the
  // extra width and the list keeps its own.
  group->Add(tables_, 0, wxEXPAND | wxALL, kGapMedium);
  grid_ = new wxGrid(group_, wxID_ANY, wxDefaultPosition, wxSize(kGridWidth, kBodyHeight));
  grid_->SetName(ControlName(kGrid));
  // wxGrid needs this call once before rows or columns can be appended; ShowGrid later brings the
  // empty grid to the model's size.
  grid_->CreateGrid(0, 0);
  grid_->EnableEditing(false);
  grid_->HideRowLabels();
  group->Add(grid_, 1, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, kGapMedium);
  sizer->Add(group, 1, wxEXPAND | wxALL, kGapMedium);

  auto* bottom = new wxBoxSizer(wxHORIZONTAL);
  status_ = new wxStaticText(this, wxID_ANY, wxEmptyString);
  status_->SetName(ControlName(kStatus));
  bottom->Add(status_, 1, wxALIGN_CENTRE_VERTICAL);
  explore_ = new wxCheckBox(this, wxID_ANY, DialogLabel(kColumnsDialogId, kExplore));
  explore_->SetName(ControlName(kExplore));
  bottom->Add(explore_, 0, wxALIGN_CENTRE_VERTICAL | wxLEFT | wxRIGHT, kGapMedium);
  auto* ok = new wxButton(this, wxID_OK, DialogLabel(kColumnsDialogId, 1));
  ok->SetName(ControlName(1));
  bottom->Add(ok);
  sizer->Add(bottom, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kGapMedium);
  SetSizerAndFit(sizer);
  // There is no Cancel button, so Escape is mapped to OK and closes the window the same way.
  SetEscapeId(wxID_OK);

  // ShowState sets the selection again from the logic. That does not come back here, because
  // wxListBox::SetSelection sends no event; the same holds for the check box and SetValue.
  tables_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& event) {
    const wxBusyCursor busy;
    logic_.SelectTable(event.GetSelection());
    ShowState();
  });
  tables_->Bind(wxEVT_CONTEXT_MENU,
                [this](wxContextMenuEvent& event) { OnContextMenu(event.GetPosition()); });
  explore_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
    const wxBusyCursor busy;
    logic_.SetExplore(explore_->GetValue());
    ShowState();
  });
  // The row under the mouse shows its distinct values.
  grid_->GetGridWindow()->Bind(wxEVT_MOTION, [this](wxMouseEvent& event) {
    // The event's point is relative to the visible part of the grid. Without adding the scroll
    // offset, a scrolled grid would show the tip of a row further up.
    const wxPoint at = grid_->CalcUnscrolledPosition(event.GetPosition());
    ShowRowTip(grid_->YToRow(at.y));
    // Lets wxGrid handle the movement too, which it needs for dragging column borders and
    // selecting cells.
    event.Skip();
  });
}

void WxColumnsDlg::OnContextMenu(const wxPoint& screen) {
  SetFocus();
  if (screen != wxDefaultPosition && !tables_->GetScreenRect().Contains(screen)) return;
  // The default position is a marker and not a point, so it is passed on unconverted.
  const wxPoint at = screen == wxDefaultPosition ? wxDefaultPosition : tables_->ScreenToClient(screen);
  const int command = ChoosePopupCommand(*tables_, commands_.ContextMenu(), at);
  if (command == 0) return;
  const wxBusyCursor busy;
  (void)commands_.Run(command); // the savers told what failed
}

void WxColumnsDlg::ShowState() {
  // The sign is checked before the cast, as -1 cast to unsigned would be a huge index. With no
  // valid selection in the logic the list keeps the one it has.
  if (logic_.Selection() >= 0 && static_cast<unsigned>(logic_.Selection()) < tables_->GetCount())
    tables_->SetSelection(logic_.Selection());
  explore_->SetValue(logic_.Explore());
  status_->SetLabel(Wx(logic_.StatusText()));
  ShowGrid();
  if (logic_.LongRefresh()) wxBell();
}

void WxColumnsDlg::ShowGrid() {
  const data::DesignGrid& model = logic_.Grid();
  const wxGridUpdateLocker locker(grid_);
  // The old rows and columns are removed entirely, so no text or column width of the previous
  // table is left behind. The locker above holds back repainting until the method returns.
  if (grid_->GetNumberRows() > 0) grid_->DeleteRows(0, grid_->GetNumberRows());
  if (grid_->GetNumberCols() > 0) grid_->DeleteCols(0, grid_->GetNumberCols());
  grid_->AppendCols(static_cast<int>(model.headings.size()));
  grid_->AppendRows(static_cast<int>(model.rows.size()));
  for (std::size_t c = 0; c < model.headings.size(); ++c) {
    const int column = static_cast<int>(c);
    grid_->SetColLabelValue(column, Wx(model.headings[c]));
    if (c < model.columnWidths.size()) grid_->SetColSize(column, model.columnWidths[c]);
  }
  // Rows may differ in length from the headings: a short row leaves its last cells blank, and
  // texts beyond the last heading are dropped. With 3 headings, a row of 5 texts fills columns 0
  // to 2.
  for (std::size_t r = 0; r < model.rows.size(); ++r)
    for (std::size_t c = 0; c < model.rows[r].size() && c < model.headings.size(); ++c)
      grid_->SetCellValue(static_cast<int>(r), static_cast<int>(c), Wx(model.rows[r][c]));
  // A column is as wide as the model says, or wider where its texts need it.
  for (std::size_t c = 0; c < model.headings.size(); ++c) {
    const int column = static_cast<int>(c);
    // Read before the automatic sizing overwrites it. With a given width of 80, texts needing 55
    // leave the column at 80 and texts needing 140 widen it to 140.
    const int given = grid_->GetColSize(column);
    grid_->AutoSizeColumn(column, false);
    if (grid_->GetColSize(column) < given) grid_->SetColSize(column, given);
  }
  // Forgets the row of the old contents. Otherwise the mouse resting on the same row number would
  // make ShowRowTip return early, and the new table's tip would not appear.
  tipRow_ = -1;
  grid_->GetGridWindow()->UnsetToolTip();
}

void WxColumnsDlg::ShowRowTip(int row) {
  // Movement events come in quick succession, so the tooltip is touched only when the row changes.
  // Rows without a tip are remembered as well.
  if (row == tipRow_) return;
  tipRow_ = row;
  const std::vector<std::string>& tips = logic_.Grid().tooltips;
  // A point below the last row gives a negative row, and the model may hold fewer tips than rows;
  // both cases clear the tooltip.
  if (row < 0 || static_cast<std::size_t>(row) >= tips.size() ||
      tips[static_cast<std::size_t>(row)].empty()) {
    grid_->GetGridWindow()->UnsetToolTip();
    return;
  }
  grid_->GetGridWindow()->SetToolTip(Wx(tips[static_cast<std::size_t>(row)]));
}

} // namespace vantrel::ui
