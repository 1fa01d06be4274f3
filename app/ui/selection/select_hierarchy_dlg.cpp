/*
 * Reorders a list of levels by swapping neighbouring rows, with the selection as the one cursor
 * that the moves and the button states depend on. The rows as first given are kept aside, so
 * Default can rebuild the list.
 */
#include "app/ui/selection/select_hierarchy_dlg.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

namespace vantrel::ui {

// rows_ copies the member levelsIn_, as the parameter has been moved from by then. This relies on
// levelsIn_ being declared before rows_.
CSelectHierarchyDlg::CSelectHierarchyDlg(ItemRefList levelsIn, int initialRow, int fixedLevels)
    : levelsIn_(std::move(levelsIn)), rows_(levelsIn_), fixedLevels_(std::max(0, fixedLevels)) {
  OnSelChange(initialRow);
  if (selected_ >= 0) initialLevel_ = rows_[static_cast<std::size_t>(selected_)].value;
}

void CSelectHierarchyDlg::OnSelChange(int row) {
  selected_ = row >= 0 && row < static_cast<int>(rows_.size()) ? row : -1;
}

// The selection goes with the moved row, so repeated clicks carry the same level on.
void CSelectHierarchyDlg::OnMoveUp() {
  if (!MoveUpEnabled()) return;
  std::swap(rows_[static_cast<std::size_t>(selected_)], rows_[static_cast<std::size_t>(selected_ - 1)]);
  --selected_;
}

void CSelectHierarchyDlg::OnMoveDown() {
  if (!MoveDownEnabled()) return;
  std::swap(rows_[static_cast<std::size_t>(selected_)], rows_[static_cast<std::size_t>(selected_ + 1)]);
  ++selected_;
}

void CSelectHierarchyDlg::OnDefault() {
  // The map sorts by level index; if two entries shared an index, the later name would win and one
  // row would vanish.
  std::map<int, std::string> byIndex;
  for (const ItemRef& level : levelsIn_) byIndex[level.value] = level.text;
  rows_.clear();
  for (const auto& [index, name] : byIndex) rows_.push_back({name, index});
  // In index order the row numbers are the level indexes.
  OnSelChange(initialLevel_);
}

bool CSelectHierarchyDlg::IsLocked() const { return fixedLevels_ > 0 && selected_ + 1 < fixedLevels_; }

bool CSelectHierarchyDlg::OkEnabled() const { return selected_ >= 0 && !IsLocked(); }

bool CSelectHierarchyDlg::MoveUpEnabled() const {
  return OkEnabled() && selected_ > 0 && selected_ >= fixedLevels_;
}

bool CSelectHierarchyDlg::MoveDownEnabled() const {
  return OkEnabled() && selected_ < static_cast<int>(rows_.size()) - 1;
}

// The order 0, 2, 1 differs at row 1, so Default is offered.
bool CSelectHierarchyDlg::DefaultEnabled() const {
  for (std::size_t row = 0; row < rows_.size(); ++row)
    if (rows_[row].value != static_cast<int>(row)) return true;
  return false;
}

std::vector<int> CSelectHierarchyDlg::GetOrder() const {
  std::vector<int> order;
  order.reserve(rows_.size());
  for (const ItemRef& row : rows_) order.push_back(row.value);
  return order;
}

} // namespace vantrel::ui
