#include "app/data/presenters/distinct_types_dlg.h"

namespace vantrel::data {

CDistinctTypesDlg::CDistinctTypesDlg(const std::vector<std::string>& offered)
    : offered_(offered), checked_(offered.size(), false) {}

void CDistinctTypesDlg::SetCheck(int line, bool checked) {
  if (line >= 0 && static_cast<std::size_t>(line) < checked_.size())
    checked_[static_cast<std::size_t>(line)] = checked;
}

bool CDistinctTypesDlg::GetCheck(int line) const {
  return line >= 0 && static_cast<std::size_t>(line) < checked_.size() &&
         checked_[static_cast<std::size_t>(line)];
}

void CDistinctTypesDlg::OnOK() {
  chosen_.clear();
  for (std::size_t line = 0; line < checked_.size() && line < offered_.size(); ++line) {
    if (checked_[line]) chosen_.push_back(offered_[line]);
  }
}

} // namespace vantrel::data
