// The desktop's report tables for the forecast and tracking report workbooks: each sheet's
// table is copied from the kind's report window as it shows the item, so the workbook holds
// what the user sees. The windows are the main window's: it opens the window of a kind when
// asked and puts the windows back afterwards.
#pragma once

#include <memory>
#include <utility>

#include "app/commands/reports/report_workbook_sources.h"

namespace vantrel::ui {

class CVTGridView;

// What the source asks of the main window.
class ReportWindowAccess {
 public:
  virtual ~ReportWindowAccess() = default;
  // Whether the kind has a report window with a grid in this program.
  virtual bool HasReportWindow(int kind) const = 0;
  // The report view of the kind's window, the window opened when it is not; null when the
  // kind has no report window.
  virtual CVTGridView* OpenReportView(int kind) = 0;
  // The windows show the document again as its view records say (the windows opened for an
  // export closed, the reports of the active item refilled).
  virtual void RestoreReportWindows() = 0;
};

class ReportWindowTables final : public ReportTableSource {
 public:
  explicit ReportWindowTables(std::shared_ptr<ReportWindowAccess> windows) : windows_(std::move(windows)) {}
  SourceResult ShowReport(CScriptDoc& doc, int kind) override;
  SourceResult CopyReport(CScriptDoc& doc, int kind, int item, app::CSheetTable& table,
                          std::vector<std::uint16_t>& widths) override;
  void RestoreWindows(CScriptDoc& doc) override;
  std::string WhyNoReport(int kind) const override;

 private:
  std::shared_ptr<ReportWindowAccess> windows_;
};

} // namespace vantrel::ui
