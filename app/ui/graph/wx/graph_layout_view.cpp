/*
 * Mirrors the layout logic's rows in a wxGrid and sends each edit back to that logic. The logic
 * holds the state and the grid only displays it: an edit goes to the logic first, and ShowRows
 * then rewrites the cells from it, so effects on other cells show up too. The logic object belongs
 * to the caller and has to outlive the page, whose handlers reach it through a reference.
 */
#include "app/ui/graph/wx/graph_layout_view.h"

#include <wx/button.h>
#include <wx/colordlg.h>
#include <wx/grid.h>
#include <wx/sizer.h>

#include <cstddef>
#include <optional>
#include <string>

#include "app/core/settings/colour.h"
#include "app/ui/dialogs/wx/edit_controls.h"
#include "app/ui/dialogs/wx/spacing.h"
#include "app/ui/dialogs/wx/window_texts.h"

namespace vantrel::ui {
namespace {

// The colour dialog over the page.
class WxColourChooser final : public ColourChooser {
 public:
  explicit WxColourChooser(wxWindow* parent) : parent_(parent) {}
  std::optional<Colour> ChooseColour(Colour initial) override {
    wxColourData data;
    data.SetChooseFull(true);
    data.SetColour(ToWxColour(initial));
    wxColourDialog dialog(parent_, &data);
    // Leaving the dialog without OK yields no colour, which differs from confirming the initial
    // colour unchanged.
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    const wxColour chosen = dialog.GetColourData().GetColour();
    return MakeColour(chosen.Red(), chosen.Green(), chosen.Blue());
  }

 private:
  wxWindow* parent_;
};

} // namespace

CGraphLayoutView::CGraphLayoutView(wxWindow* parent, CScriptDoc& document, CGraphLayoutDlg& logic)
    : CVTPropertyPageEx(parent, document, kGraphLayoutPageId), logic_(logic) {
  // Runs before the headings, the button caption and the rows are read from the logic below.
  logic_.OnInitDialog();
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  grid_ = new wxGrid(this, wxID_ANY, wxDefaultPosition, wxSize(FromDIP(900), FromDIP(380)));
  grid_->SetName(ControlName(kIdGraphLayoutList));
  // The columns are fixed here by the number of headings; the rows start at none and are added by
  // ShowRows.
  grid_->CreateGrid(0, static_cast<int>(logic_.ColumnHeadings().size()));
  grid_->SetRowLabelSize(0);
  grid_->DisableDragRowSize();
  for (std::size_t c = 0; c < logic_.ColumnHeadings().size(); ++c)
    grid_->SetColLabelValue(static_cast<int>(c), wxString::FromUTF8(logic_.ColumnHeadings()[c]));
  sizer->Add(grid_, 1, wxEXPAND | wxALL, kGapWide);
  auto* rows = new wxButton(this, wxID_ANY, wxString::FromUTF8(logic_.AddRemoveCaption()));
  rows->SetName(ControlName(ID_GRAPH_ADD_REMOVE_ROWS));
  sizer->Add(rows, 0, wxLEFT | wxRIGHT | wxBOTTOM, kGapWide);
  SetSizer(sizer);
  rows->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (logic_.OnAddRemoveRows()) ShowRows();
  });
  grid_->Bind(wxEVT_GRID_CELL_CHANGED, [this](wxGridEvent& event) {
    // Deferred until the grid has finished its own handling of the edit, because OnCellChanged may
    // open a modal dialog and replaces editors and rows. Row and column are copied, as the event
    // no longer exists when the call runs.
    CallAfter([this, row = event.GetRow(), column = event.GetCol()] { OnCellChanged(row, column); });
  });
  ShowRows();
  SetReady(true);
}

void CGraphLayoutView::ShowRows() {
  const std::vector<GraphLayoutRow>& rows = logic_.Rows();
  const int count = static_cast<int>(rows.size());
  // Only the difference in row count is removed or added: with 5 rows shown and 3 in the logic,
  // DeleteRows(3, 2) drops the last two; with 2 shown, AppendRows(1) adds one.
  if (grid_->GetNumberRows() > count) grid_->DeleteRows(count, grid_->GetNumberRows() - count);
  if (grid_->GetNumberRows() < count) grid_->AppendRows(count - grid_->GetNumberRows());
  for (int r = 0; r < count; ++r) {
    const auto& cells = rows[static_cast<std::size_t>(r)].cells;
    for (int c = 0; c < static_cast<int>(cells.size()) && c < grid_->GetNumberCols(); ++c) {
      const GraphLayoutCell& cell = cells[static_cast<std::size_t>(c)];
      // Both colours are set on each pass, with white and black as defaults, since a cell
      // otherwise keeps the colour of the row it showed before.
      grid_->SetCellBackgroundColour(r, c, cell.background ? ToWxColour(*cell.background) : *wxWHITE);
      grid_->SetCellTextColour(r, c, cell.textColour ? ToWxColour(*cell.textColour) : *wxBLACK);
      // Cleared first because an earlier pass may have made this cell read-only as plain text.
      grid_->SetReadOnly(r, c, false);
      if (cell.kind == GraphLayoutCellKind::Check) {
        // The grid takes over the renderers and editors created here and releases them itself.
        grid_->SetCellRenderer(r, c, new wxGridCellBoolRenderer);
        grid_->SetCellEditor(r, c, new wxGridCellBoolEditor);
        grid_->SetCellAlignment(r, c, wxALIGN_CENTRE, wxALIGN_CENTRE);
        // The text "1" stands for a ticked cell; OnCellChanged compares with the same text.
        grid_->SetCellValue(r, c, cell.checked ? "1" : "");
      } else if (cell.kind == GraphLayoutCellKind::Combo) {
        wxArrayString choices;
        for (const ListEntry& entry : logic_.List(cell.list)) choices.Add(wxString::FromUTF8(entry.text));
        grid_->SetCellRenderer(r, c, new wxGridCellStringRenderer);
        grid_->SetCellEditor(r, c, new wxGridCellChoiceEditor(choices));
        grid_->SetCellValue(r, c, wxString::FromUTF8(cell.text));
      } else {
        grid_->SetCellRenderer(r, c, new wxGridCellStringRenderer);
        grid_->SetCellValue(r, c, wxString::FromUTF8(cell.text));
        grid_->SetReadOnly(r, c, true);
      }
    }
  }
  grid_->AutoSizeColumns(false);
  SetModified(logic_.IsModified());
}

void CGraphLayoutView::OnCellChanged(int row, int column) {
  // The call was queued, so the rows may have become fewer since the edit; a row that is gone is
  // ignored.
  if (row < 0 || row >= static_cast<int>(logic_.Rows().size())) return;
  // Refers into the logic's own rows, so it must not be used after the calls below that change
  // them.
  const GraphLayoutCell& cell =
      logic_.Rows()[static_cast<std::size_t>(row)].cells.at(static_cast<std::size_t>(column));
  const std::string text = grid_->GetCellValue(row, column).utf8_string();
  if (cell.kind == GraphLayoutCellKind::Check) {
    logic_.SetCellCheck(row, column, text == "1");
    logic_.OnListClick(row, column);
  } else {
    logic_.SetCellText(row, column, text);
    logic_.OnListCellChanged(row, column);
    // A text or drop-down edit may leave a custom colour to be picked; it is settled before
    // ShowRows so that the new colour is displayed at once.
    if (const std::optional<int> pick = logic_.TakeColourPick()) {
      WxColourChooser chooser(this);
      logic_.OnPickCustomColor(*pick, chooser);
    }
  }
  ShowRows();
}

void CGraphLayoutView::OnApply() {
  (void)logic_.OnApply();
  // Also renews the page's modified state, which ShowRows takes from the logic.
  ShowRows();
}

} // namespace vantrel::ui
