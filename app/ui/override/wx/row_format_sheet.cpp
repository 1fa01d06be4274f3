/*
 * Runs the report format sheet, whose pages edit the report's rows as a grid of check boxes,
 * choices and coloured cells. A page passes each edit to its logic object and then redraws from
 * it, so the grid only mirrors that object. The two row pages have separate logic objects but
 * share one working table: on a page change the page left writes its list there and the page
 * entered refills from it. A baseline page joins them where the project allows it.
 */
#include "app/ui/override/wx/row_format_sheet.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/colordlg.h>
#include <wx/grid.h>
#include <wx/sizer.h>

#include <optional>
#include <utility>
#include <vector>

#include "app/document/document/command_predicates.h"
#include "app/document/document/row_catalogue.h"
#include "app/ui/dialogs/wx/spacing.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/override/wx/baseline_forecasts_view.h"
#include "app/ui/override/wx/override_form_window.h"

namespace vantrel::ui {
namespace {

constexpr int kOverrideReportFormatCaption = 37331;

// The lowest byte is red, then green, then blue, so 0x0080FF gives red 255, green 128 and blue 0.
// Higher bits are dropped.
wxColour ToWx(Colour colour) {
  return {static_cast<unsigned char>(colour & 0xFF), static_cast<unsigned char>((colour >> 8) & 0xFF),
          static_cast<unsigned char>((colour >> 16) & 0xFF)};
}
Colour FromWx(const wxColour& colour) {
  return static_cast<Colour>(colour.Red()) | (static_cast<Colour>(colour.Green()) << 8) |
         (static_cast<Colour>(colour.Blue()) << 16);
}

// A button's caption with its leading glyph and a blank.
wxString Caption(int dialog, int control, const wchar_t* glyph) {
  return wxString(glyph) + " " + DialogLabel(dialog, control);
}

} // namespace

CExtTypePropsView::CExtTypePropsView(wxWindow* parent, CScriptDoc& document, CExtTypePropsDlg& logic)
    : CVTPropertyPageEx(parent, document, static_cast<std::uint32_t>(logic.DialogId())), logic_(logic) {
  const int dialog = logic_.DialogId();
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  grid_ = new wxGrid(this, wxID_ANY, wxDefaultPosition, wxSize(900, 360));
  grid_->SetName(ControlName(kIdcRowFormatList));
  // The headers are read below for the column count, so the logic is initialised before the grid
  // gets its columns.
  logic_.OnInitDialog();
  grid_->CreateGrid(0, static_cast<int>(logic_.Headers().size()));
  grid_->SetRowLabelSize(0);
  grid_->SetSelectionMode(wxGrid::wxGridSelectRows);
  grid_->DisableDragRowSize();
  for (std::size_t c = 0; c < logic_.Headers().size(); ++c)
    grid_->SetColLabelValue(static_cast<int>(c), wxString::FromUTF8(logic_.Headers()[c]));
  sizer->Add(grid_, 1, wxEXPAND | wxALL, 10);
  if (logic_.PageMode() == CExtTypePropsDlg::Mode::Format) {
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // Each button takes its control id as its window id, which is how the bindings here and
    // ShowState find it.
    const auto button = [&](int id, const wchar_t* glyph) {
      auto* made = new wxButton(this, id, Caption(dialog, id, glyph));
      made->SetName(ControlName(id));
      buttons->Add(made, 0, wxRIGHT, kGapMedium);
    };
    button(kIdcRowFormatAddRemove, L"\u00B1");
    button(kIdcRowFormatMoveUp, L"\u25B2");
    button(kIdcRowFormatMoveDown, L"\u25BC");
    FindWindow(kIdcRowFormatAddRemove)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      (void)logic_.OnAddRemove();
      ShowLogic();
    });
    FindWindow(kIdcRowFormatMoveUp)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      logic_.OnMoveUp();
      ShowLogic();
    });
    FindWindow(kIdcRowFormatMoveDown)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      logic_.OnMoveDown();
      ShowLogic();
    });
    buttons->AddStretchSpacer();
    quarterly_ = new wxCheckBox(this, kIdcRowFormatQuarterly, DialogLabel(dialog, kIdcRowFormatQuarterly));
    quarterly_->SetName(ControlName(kIdcRowFormatQuarterly));
    yearly_ = new wxCheckBox(this, kIdcRowFormatYearly, DialogLabel(dialog, kIdcRowFormatYearly));
    yearly_->SetName(ControlName(kIdcRowFormatYearly));
    buttons->Add(quarterly_, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, kGapMedium);
    buttons->Add(yearly_, 0, wxALIGN_CENTRE_VERTICAL);
    quarterly_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
      logic_.SetQuarterly(quarterly_->GetValue());
      ShowState();
    });
    yearly_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
      logic_.SetYearly(yearly_->GetValue());
      ShowState();
    });
    sizer->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  }
  SetSizer(sizer);
  grid_->Bind(wxEVT_GRID_CELL_CHANGED, [this](wxGridEvent& event) {
    // Put off until the grid has finished its own change event, because OnCellChanged redraws
    // everything: it replaces the cell editors and may delete rows the grid is still working on.
    // Row and column are copied since the event is gone by then.
    CallAfter([this, row = event.GetRow(), column = event.GetCol()] { OnCellChanged(row, column); });
  });
  grid_->Bind(wxEVT_GRID_SELECT_CELL, [this](wxGridEvent& event) {
    event.Skip();
    logic_.Select(event.GetRow());
    ShowState();
  });
  ShowLogic();
  SetReady(true);
}

// Makes the grid match the logic's list: rows are added or deleted at the end until the counts
// agree, then the cells are written again. With 8 rows shown and 5 listed, the 3 from index 5 on
// go.
void CExtTypePropsView::ShowLogic() {
  const std::vector<RowFormatListRow>& rows = logic_.ListRows();
  const int count = static_cast<int>(rows.size());
  if (grid_->GetNumberRows() > count) grid_->DeleteRows(count, grid_->GetNumberRows() - count);
  if (grid_->GetNumberRows() < count) grid_->AppendRows(count - grid_->GetNumberRows());
  for (int r = 0; r < count; ++r) {
    const std::vector<RowFormatCell>& cells = rows[static_cast<std::size_t>(r)].cells;
    for (int c = 0; c < static_cast<int>(cells.size()) && c < grid_->GetNumberCols(); ++c) {
      const RowFormatCell& cell = cells[static_cast<std::size_t>(c)];
      grid_->SetCellBackgroundColour(r, c, cell.background ? ToWx(*cell.background) : *wxWHITE);
      grid_->SetCellTextColour(r, c, cell.textColour ? ToWx(*cell.textColour) : *wxBLACK);
      grid_->SetCellAlignment(r, c, wxALIGN_CENTRE, wxALIGN_CENTRE);
      // Cells are reused between redraws, so one left read-only by the last branch must be opened
      // again in case it now holds a box or a choice.
      grid_->SetReadOnly(r, c, false);
      // A check of 0 or more makes the cell a check box, with a non-zero value shown ticked; a
      // negative one means the cell has no box.
      if (cell.check >= 0) {
        grid_->SetCellRenderer(r, c, new wxGridCellBoolRenderer);
        grid_->SetCellEditor(r, c, new wxGridCellBoolEditor);
        grid_->SetCellValue(r, c, cell.check != 0 ? "1" : "");
      } else if (!cell.choices.empty()) {
        wxArrayString choices;
        for (const std::string& choice : cell.choices) choices.Add(wxString::FromUTF8(choice));
        grid_->SetCellRenderer(r, c, new wxGridCellStringRenderer);
        grid_->SetCellEditor(r, c, new wxGridCellChoiceEditor(choices));
        grid_->SetCellValue(r, c, wxString::FromUTF8(cell.text));
      } else {
        grid_->SetCellRenderer(r, c, new wxGridCellStringRenderer);
        grid_->SetCellEditor(r, c, new wxGridCellTextEditor);
        grid_->SetCellValue(r, c, wxString::FromUTF8(cell.text));
        grid_->SetReadOnly(r, c, true);
      }
    }
  }
  grid_->AutoSizeColumns(false);
  for (int c = 0; c < grid_->GetNumberCols(); ++c) grid_->SetColSize(c, grid_->GetColSize(c) + 10);
  if (logic_.Selected() >= 0) grid_->SelectRow(logic_.Selected());
  ShowState();
}

void CExtTypePropsView::ShowState() {
  SetModified(logic_.IsModified());
  if (quarterly_ != nullptr) {
    quarterly_->Enable(logic_.QuarterlyEnabled());
    quarterly_->SetValue(logic_.Quarterly());
    // Both boxes are made together, so the test on the quarterly one covers this one too.
    yearly_->Enable(logic_.YearlyEnabled());
    yearly_->SetValue(logic_.Yearly());
  }
  // The properties page has no such buttons, so the lookup gives null there.
  if (wxWindow* up = FindWindow(kIdcRowFormatMoveUp)) up->Enable(logic_.MoveUpEnabled());
  if (wxWindow* down = FindWindow(kIdcRowFormatMoveDown)) down->Enable(logic_.MoveDownEnabled());
}

// Runs after the edit event, when the list may have become shorter, hence the test on the row. The
// cell's kind decides the route: a box reports its tick, other cells report their text, which may
// in turn ask for a colour.
void CExtTypePropsView::OnCellChanged(int row, int column) {
  if (row < 0 || row >= static_cast<int>(logic_.ListRows().size())) return;
  // This refers into the logic's list, which the calls below may rebuild, so it is not to be used
  // after them.
  const RowFormatCell& cell =
      logic_.ListRows()[static_cast<std::size_t>(row)].cells.at(static_cast<std::size_t>(column));
  const std::string text = grid_->GetCellValue(row, column).utf8_string();
  if (cell.check >= 0) {
    logic_.OnClickList(row, column, text == "1");
  } else {
    logic_.OnComboSelection(row, column, text);
    if (logic_.WantsColourPick()) {
      wxColourData data;
      data.SetChooseFull(true);
      data.SetColour(ToWx(logic_.GetRowType(row).GetBackColor()));
      wxColourDialog dialog(this, &data);
      logic_.OnPickColour(row, dialog.ShowModal() == wxID_OK
                                   ? std::optional<Colour>(FromWx(dialog.GetColourData().GetColour()))
                                   : std::nullopt);
    }
  }
  ShowLogic();
}

void CExtTypePropsView::OnApply() {
  (void)logic_.OnApply();
  ApplyRows();
  ShowLogic();
}

void COverrideFormView::ShowRowFormatSheet(const std::string& currentName, int currentKind) {
  CScriptDoc& doc = view_->Document();
  // One copy serves both row pages, so edits on one can reach the other.
  ExtTypeTable working = GetAllRowTypes(doc);
  std::optional<ExtType> current;
  // Kind 0 means there is no current row, and both pages then get an empty option.
  if (currentKind != 0) {
    current.emplace();
    current->kind = currentKind;
    current->name = currentName;
  }
  // Declared before the sheet, so they are destroyed after it and its pages, which refer to them.
  CExtTypePropsDlg format(doc, working, CExtTypePropsDlg::Mode::Format, current);
  CExtTypePropsDlg properties(doc, working, CExtTypePropsDlg::Mode::Properties, current);
  std::optional<CBaselineForecastsDlg> baseline; // outlives the sheet's pages
  CVTPropertySheetEx sheet(this, doc, StringLabel(kOverrideReportFormatCaption));
  sheet.SetName(ControlName(kOverrideReportFormatCaption));
  auto* formatPage = new CExtTypePropsView(sheet.GetBookCtrl(), doc, format);
  sheet.AddPage(formatPage, DialogCaption(kRowFormatDialogId));
  auto* propertiesPage = new CExtTypePropsView(sheet.GetBookCtrl(), doc, properties);
  sheet.AddPage(propertiesPage, DialogCaption(kRowPropertiesDialogId));
  // The baseline forecasts page, where the project lets items take other baseline sources.
  CBaselineForecastsView* baselinePage = nullptr;
  if (CanAssignBaseline(doc)) {
    baseline.emplace(doc);
    baseline->SetRowTypes(working);
    baseline->TakeBaselineSnapshot();
    baselinePage = new CBaselineForecastsView(sheet.GetBookCtrl(), doc, *baseline);
    sheet.AddPage(baselinePage, DialogCaption(kBaselineForecastsDialogId));
  }
  // The row page left gives its list to the working table; the page shown fills from it.
  sheet.GetBookCtrl()->Bind(wxEVT_BOOKCTRL_PAGE_CHANGED, [&](wxBookCtrlEvent& event) {
    event.Skip();
    // Pages 0 and 1 are the row pages; the baseline page and the -1 of no earlier page give null.
    // Going from 0 to 2 stores the format list and hands the table to the baseline page; going
    // from 2 to 1 stores nothing and refills the properties list.
    const auto rowPage = [&](int page) { return page == 0 ? &format : page == 1 ? &properties : nullptr; };
    CExtTypePropsDlg* left = rowPage(event.GetOldSelection());
    CExtTypePropsDlg* shown = rowPage(event.GetSelection());
    if (left == shown) return;
    if (left != nullptr) left->ReadTypeList(working);
    if (shown != nullptr) {
      shown->FillTypeList();
      shown->UpdateState();
      (event.GetSelection() == 0 ? formatPage : propertiesPage)->ShowLogic();
    } else if (baselinePage != nullptr) {
      baseline->SetRowTypes(working);
      baselinePage->ShowLogic();
    }
  });
  // Wide enough for every column of either page, inside the frame's default 1200x800.
  sheet.SetSize(wxSize(1160, 560));
  sheet.CentreOnParent();
  // The page handler refers to this function's locals, which stay alive because the sheet runs to
  // its end inside this call.
  if (sheet.ShowModal() != wxID_OK) format.OnCancel();
}

} // namespace vantrel::ui
