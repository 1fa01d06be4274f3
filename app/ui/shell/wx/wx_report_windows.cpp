/*
 * Opens report windows on demand for a workbook and remembers which ones it opened, so that
 * restoring hides those again.
 */
#include "app/ui/shell/wx/wx_report_windows.h"

#include "app/document/document/view_state/view_slot.h"
#include "app/ui/grid/vt_grid_view.h"
#include "app/ui/grid/wx/report_grid_window.h"
#include "app/ui/shell/window_area_views.h"
#include "app/ui/shell/wx/main_frame.h"

namespace vantrel::ui {

bool WxReportWindows::HasReportWindow(int kind) const {
  return kind == kViewKindForecastReport || IsTableReportWindowKind(kind);
}

// A window that already exists is returned without being recorded, so RestoreReportWindows leaves
// it alone. Null means an unsupported kind or a window that did not appear.
CVTGridView* WxReportWindows::OpenReportView(int kind) {
  if (!HasReportWindow(kind)) return nullptr;
  if (frame_.ReportWindow(kind) == nullptr) {
    frame_.ShowView(kind);
    opened_.insert(kind);
  }
  CVTGridWindow* window = frame_.ReportWindow(kind);
  return window != nullptr ? &window->View() : nullptr;
}

void WxReportWindows::RestoreReportWindows() {
  for (const int kind : opened_) frame_.HideView(kind);
  opened_.clear();
  frame_.UpdateReportViews(-1, kHintActiveItem);
}

} // namespace vantrel::ui
