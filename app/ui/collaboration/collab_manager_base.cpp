/*
 * Joins the shared list helpers to what a derived manager supplies: SortRowsAndMark gets its
 * direction flags and row comparison, and UpdateButtons follows selection changes. Select All
 * updates the buttons even before initialised_ is set.
 */
#include "app/ui/collaboration/collab_manager_base.h"

#include "app/ui/collaboration/collab_list_helpers.h"

namespace vantrel {

void CCollabManagerBase::OnClickList() {
  if (initialised_) UpdateButtons();
}

void CCollabManagerBase::OnSelectAll() {
  ui::SelectAllListItems(rows_);
  UpdateButtons();
}

void CCollabManagerBase::OnColumnClick(int position) {
  SortRowsAndMark(
      rows_, headers_, SortFlags(), position,
      [this, position](const ui::ListRow& a, const ui::ListRow& b) { return CompareRows(a, b, position); });
}

bool CCollabManagerBase::Ask(const std::string& text, bool okCancel) const {
  return AskCollabQuestion(doc_, text, okCancel);
}

} // namespace vantrel
