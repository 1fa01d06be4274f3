// The delete-comments dialog's logic without a window.
#include "app/ui/comments/delete_comments_dlg.h"

#include "app/core/hierarchy/hierarchy_row_services.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/utilities/date_helpers.h"
#include "app/document/document/forecast_steps.h"
#include "app/document/document/script_doc.h"
#include "app/document/editing/override_deletion.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

constexpr double kDaysBack = 365.0;

} // namespace

std::string CDeleteCommentsDlg::DateFormat() {
  return platform::GetResourceString(platform::kIdsCommentDateFormat);
}

void CDeleteCommentsDlg::OnInitDialog() {
  const platform::OleDate now = app::OleDateUtcToLocal(app::GetCurrentUtcOleDateTime());
  date_ = platform::OleDate(now.Value() - kDaysBack);
  OnScopeChange();
}

void CDeleteCommentsDlg::SetScope(DeleteCommentsScope scope) {
  scope_ = scope;
  OnScopeChange();
}

void CDeleteCommentsDlg::SetOlderThan(bool olderThan) {
  olderThan_ = olderThan;
  OnScopeChange();
}

void CDeleteCommentsDlg::OnDateChange(const platform::OleDate& local) {
  date_ = local;
  OnScopeChange();
}

void CDeleteCommentsDlg::OnScopeChange() {
  std::vector<int> scope;
  switch (scope_) {
    case DeleteCommentsScope::ThisItem:
      if (doc_.ActiveItem >= 0 && doc_.ActiveItem < doc_.GetMainItemCount()) scope.push_back(doc_.ActiveItem);
      break;
    case DeleteCommentsScope::ItemAndDescendants:
      scope = ItemAndActiveDescendants(doc_, doc_.ActiveItem);
      break;
    case DeleteCommentsScope::AllItems:
      doc_.MainHierarchy().CollectItemsInScope(scope, kScopeAllItems, true, -1);
      break;
  }
  items_.clear();
  for (const int index : scope) {
    if (CanItemHaveComments(doc_, index)) items_.push_back(index);
  }
  // The date box shows local time; the comments' times are UTC.
  cutoff_ = olderThan_ ? app::OleDateLocalToUtc(date_) : app::GetCurrentUtcOleDateTime();
  count_ = CountCommentsOlderThan(doc_, items_, cutoff_);
}

int CDeleteCommentsDlg::OnApply() {
  const int deleted = count_ > 0 ? DeleteComments(doc_, items_, cutoff_) : 0;
  OnScopeChange();
  return deleted;
}

std::string CDeleteCommentsDlg::CountText() const {
  return FormatTextArguments(platform::GetResourceString(platform::kIdsCommentsAffected),
                             {std::to_string(count_)});
}

} // namespace vantrel
