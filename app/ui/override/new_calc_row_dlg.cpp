/*
 * Holds the name and scope entered for a new calculated row.
 */
#include "app/ui/override/new_calc_row_dlg.h"

#include <utility>

namespace vantrel::ui {

CNewCalcRowDlg::CNewCalcRowDlg(std::string prompt, std::string defaultName)
    : prompt_(std::move(prompt)), name_(defaultName), defaultName_(std::move(defaultName)) {}

void CNewCalcRowDlg::OnScopeChosen(bool itemSpecific) {
  // The two flags are set together so that exactly one is true.
  global_ = !itemSpecific;
  itemSpecific_ = itemSpecific;
}

void CNewCalcRowDlg::OnDefaultName() {
  if (ShowsDefaultButton()) name_ = defaultName_;
}

} // namespace vantrel::ui
