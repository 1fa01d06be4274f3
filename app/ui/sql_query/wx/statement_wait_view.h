// The desktop's wait for a query test: a query that has not ended after a moment shows the
// progress window (dialog 117) with its message and Cancel, which stops the statement at the
// driver; the window closes once the run has ended, cancelled or not.
#pragma once

#include "app/ui/sql_query/query_test_run.h"

class wxWindow;

namespace vantrel::ui {

class WxStatementWait final : public StatementWait {
 public:
  explicit WxStatementWait(wxWindow* parent) : parent_(parent) {}
  void WaitFor(QueryTestRun& run) override;

 private:
  wxWindow* parent_;
};

} // namespace vantrel::ui
