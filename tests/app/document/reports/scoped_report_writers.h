// The report writers the program registers at start, for the life of one test, and taken
// out again afterwards: the frame's tests see only the writers they register themselves.
#pragma once

#include "app/document/document/report_frame.h"
#include "app/document/reports/simple_report_writers.h"

namespace vantrel::testing {

class ScopedSimpleReportWriters {
 public:
  ScopedSimpleReportWriters() { RegisterSimpleReportWriters(); }
  ~ScopedSimpleReportWriters() {
    for (const char* name : {"WriteOutlierReport", "WriteProductMappingReport", "WriteMappedHistoryFile",
                             "WriteItemCommentsReport", "WriteCalculatedRowsReport", "WriteEpicorOutput"})
      RegisterReportWriter(name, {});
  }
  ScopedSimpleReportWriters(const ScopedSimpleReportWriters&) = delete;
  ScopedSimpleReportWriters& operator=(const ScopedSimpleReportWriters&) = delete;
};

} // namespace vantrel::testing
