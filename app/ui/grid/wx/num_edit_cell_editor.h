// The numeric edit field of a grid cell on wxWidgets: a text editor whose every change, a
// typed character, a deletion or a paste, goes through the numeric edit control's check.
// A text the check refuses is not taken: the field goes back to the text it showed before,
// with the caret where it was.
#pragma once

#include <wx/grid.h>

#include <string>

#include "app/ui/grid/grid_cell_controls.h"
#include "app/ui/grid/grid_model.h"

namespace vantrel::ui {

class NumEditCellEditor : public wxGridCellTextEditor {
 public:
  NumEditCellEditor(GridModel& grid, char decimalChar) : grid_(grid), control_(decimalChar) {}

  void Create(wxWindow* parent, wxWindowID id, wxEvtHandler* evtHandler) override;
  void BeginEdit(int row, int col, wxGrid* grid) override;
  bool EndEdit(int row, int col, const wxGrid* grid, const wxString& oldval, wxString* newval) override;
  void ApplyEdit(int row, int col, wxGrid* grid) override;
  void Reset() override;
  void StartingKey(wxKeyEvent& event) override;
  wxGridCellEditor* Clone() const override { return new NumEditCellEditor(grid_, control_.DecimalChar()); }
  wxString GetValue() const override { return wxString::FromUTF8(control_.Text()); }

  const CNumEditControl& Control() const { return control_; }

 private:
  void OnText(wxCommandEvent& event);
  void Show(const std::string& text, long caret);

  GridModel& grid_;
  CNumEditControl control_;
  std::string start_;
};

} // namespace vantrel::ui
