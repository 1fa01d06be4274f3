// The main window's report windows as the desktop's report workbook tables see them: the
// window of a kind is opened when a workbook sheet needs its table, and closed again when the
// workbook is written.
#pragma once

#include <set>

#include "app/ui/grid/report_window_tables.h"

namespace vantrel::ui {

class CMainFrame;

class WxReportWindows final : public ReportWindowAccess {
 public:
  explicit WxReportWindows(CMainFrame& frame) : frame_(frame) {}
  bool HasReportWindow(int kind) const override;
  CVTGridView* OpenReportView(int kind) override;
  void RestoreReportWindows() override;

 private:
  CMainFrame& frame_;
  std::set<int> opened_; // the kinds whose window an export opened
};

} // namespace vantrel::ui
