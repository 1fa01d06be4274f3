/*
 * Holds a period and a value for the fixed-value dialog and keeps both within the offered range.
 */
#include "app/ui/modeldialogs/fixed_after_dlg.h"

#include <algorithm>

#include "app/document/document/project_queries.h"

namespace vantrel::ui {

CFixedAfterDlg::CFixedAfterDlg(const CScriptDoc& doc, const FixedAfterChoice& initial,
                               const FixedAfterRange& range)
    : doc_(doc), range_(range) {
  // A reversed range shrinks to its first period, so the clamp in SetPeriod has valid bounds.
  range_.last = std::max(range_.last, range_.first);
  // Zero stays acceptable, which the fallback below relies on.
  range_.minimumValue = std::min(range_.minimumValue, 0.0);
  choice_.period = range_.first;
  SetPeriod(initial.period);
  if (!SetValue(initial.value)) choice_.value = 0.0;
}

void CFixedAfterDlg::SetPeriod(int period) { choice_.period = std::clamp(period, range_.first, range_.last); }

bool CFixedAfterDlg::SetValue(double value) {
  // Written as a negated test so that NaN is refused too.
  if (!(value >= range_.minimumValue && value <= kMaximumValue)) return false;
  choice_.value = value;
  return true;
}

std::string CFixedAfterDlg::PeriodLabel() const { return GetPeriodLabel(doc_, choice_.period); }

} // namespace vantrel::ui
