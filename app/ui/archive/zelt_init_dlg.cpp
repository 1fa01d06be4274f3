/*
 * Both the constructor and the typed text go through SetPeriods, so the periods stay between 0 and
 * the maximum whichever way they arrive.
 */
#include "app/ui/archive/zelt_init_dlg.h"

#include <algorithm>

#include "app/document/document/project_queries.h"
#include "app/ui/dialogs/data_exchange.h"

namespace vantrel::ui {

// A negative maximum counts as 0, since std::clamp needs its low bound no higher than its high
// one.
CZELTInitDlg::CZELTInitDlg(const CScriptDoc& doc, int initial, int maximum)
    : doc_(doc), maximum_(std::max(0, maximum)) {
  SetPeriods(initial);
}

void CZELTInitDlg::SetPeriods(int periods) { periods_ = std::clamp(periods, 0, maximum_); }

std::optional<std::string> CZELTInitDlg::SetPeriodsText(const std::string& text, const std::string& field) {
  const DdxOutcome read = ReadDdxSpinInt(text, SpinRange{0, maximum_}, field);
  if (!read.ok) return read.message;
  SetPeriods(read.integer);
  return std::nullopt;
}

std::string CZELTInitDlg::FirstOriginLabel() const {
  return GetPeriodLabel(doc_, GetForecastOriginPeriod(doc_) - periods_);
}

} // namespace vantrel::ui
