#include "app/ui/filters/wx/open_column_filter.h"

#include <string>
#include <utility>
#include <vector>

#include "app/document/views/report_column_values.h"
#include "app/ui/filters/wx/column_filter_dlg.h"
#include "app/ui/filters/wx/top_filter_dlg.h"
#include "app/ui/grid/wx/report_grid_window.h"

namespace vantrel::ui {

void OpenColumnFilterDialog(CScriptDoc& doc, CVTGridWindow& window, int column) {
  const int kind = window.View().ViewKind();
  // The caption cell's bottom-left corner, on the screen.
  const wxRect cell = window.CellToRect(0, column - 1);
  wxPoint at = window.GetGridWindow()->ClientToScreen(
      window.CalcScrolledPosition(wxPoint(cell.GetLeft(), cell.GetBottom() + 1)));
  std::optional<app::ColumnProfile> values = ReportColumnValues(doc, kind, column);
  const std::vector<double> numbers = values ? values->allNumbers : std::vector<double>();
  const std::string title = values ? values->name : std::string();
  WxColumnFilterDlg dialog(wxGetTopLevelParent(&window), doc, kind, column, std::move(values), at);
  dialog.ShowModal();
  // The top/bottom entry closed the filter dialog to open the top/bottom dialog of the column.
  if (!dialog.Logic().TopRequested()) return;
  WxFilterTop10Dlg top(wxGetTopLevelParent(&window), doc, kind, column, numbers, title);
  top.ShowModal();
}

} // namespace vantrel::ui
