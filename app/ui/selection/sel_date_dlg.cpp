/*
 * Keeps the picked period inside a range that is never empty, whatever bounds and start value come
 * in.
 */
#include "app/ui/selection/sel_date_dlg.h"

#include <algorithm>

#include "app/document/document/project_queries.h"

namespace vantrel::ui {

// Minimum 5, maximum 3 and value 9 give the range 5 to 5 and period 5; std::clamp needs ordered
// bounds.
CSelDateDlg::CSelDateDlg(const CScriptDoc& doc, std::string prompt, int minimum, int maximum, int& value)
    : doc_(doc),
      prompt_(std::move(prompt)),
      minimum_(minimum),
      maximum_(std::max(minimum, maximum)),
      value_(value),
      period_(std::clamp(value, minimum_, maximum_)) {}

void CSelDateDlg::SetPeriod(int period) { period_ = std::clamp(period, minimum_, maximum_); }

std::string CSelDateDlg::PeriodLabel() const { return GetPeriodLabel(doc_, period_); }

} // namespace vantrel::ui
