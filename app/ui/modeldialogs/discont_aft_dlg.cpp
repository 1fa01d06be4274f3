/*
 * Holds a discontinue-after period within its bounds and gives its label.
 */
#include "app/ui/modeldialogs/discont_aft_dlg.h"

#include <algorithm>

#include "app/document/document/project_queries.h"

namespace vantrel::ui {

// Capping the minimum keeps the lower bound from passing the upper, which std::clamp requires.
CDiscontAftDlg::CDiscontAftDlg(const CScriptDoc& doc, int initial, int minimum)
    : doc_(doc), minimum_(std::min(minimum, kLastPeriod)), period_(minimum_) {
  SetPeriod(initial);
}

void CDiscontAftDlg::SetPeriod(int period) { period_ = std::clamp(period, minimum_, kLastPeriod); }

std::string CDiscontAftDlg::PeriodLabel() const { return GetPeriodLabel(doc_, period_); }

} // namespace vantrel::ui
