// The override report format sheet's row pages on wx (dialogs 143 and 144) over
// CExtTypePropsDlg: the list of rows as a grid with check, choice and colour cells, and on the
// format page Move up, Move down, Add or remove and the quarterly and yearly totals boxes.
// The sheet itself is opened by the override form (COverrideFormView::ShowRowFormatSheet).
#pragma once

#include "app/ui/dialogs/wx/property_sheet.h"
#include "app/ui/override/row_format_page.h"

class wxCheckBox;
class wxGrid;

namespace vantrel::ui {

class CExtTypePropsView final : public CVTPropertyPageEx {
 public:
  CExtTypePropsView(wxWindow* parent, CScriptDoc& document, CExtTypePropsDlg& logic);

  // The page's rows carried into the project (the sheet's OK or Apply).
  void OnApply() override;
  // Every cell offers only values the page takes.
  std::optional<PageRefusal> RefusedInput() const override { return std::nullopt; }
  // The page shown again: the list refilled from the working table.
  void ShowLogic();

 private:
  void OnCellChanged(int row, int column);
  void ShowState();

  CExtTypePropsDlg& logic_;
  wxGrid* grid_;
  wxCheckBox* quarterly_ = nullptr;
  wxCheckBox* yearly_ = nullptr;
};

} // namespace vantrel::ui
