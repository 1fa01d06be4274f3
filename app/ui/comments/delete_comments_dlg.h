// The delete-comments dialog's logic without a window: which items (this item, it and its
// descendants, all items), how old (every comment, or those last updated before a date),
// how many comments that is, and the delete itself.
#pragma once

#include <string>
#include <vector>

#include "platform/time/ole_date.h"

namespace vantrel {

class CScriptDoc;

enum class DeleteCommentsScope { ThisItem, ItemAndDescendants, AllItems };

class CDeleteCommentsDlg {
 public:
  explicit CDeleteCommentsDlg(CScriptDoc& doc) : doc_(doc) {}

  // The date box shows a year ago (local time, 365 days) in its display format; then the
  // scope is counted.
  void OnInitDialog();
  // The choices changed: the eligible items, the cut-off and the count follow.
  void SetScope(DeleteCommentsScope scope);
  void SetOlderThan(bool olderThan);
  // The date box's date, local time.
  void OnDateChange(const platform::OleDate& local);
  void OnScopeChange();
  // Deletes the counted comments (the document asks first) and counts again; the number
  // deleted (0 when none or cancelled, -1 when the database refused).
  int OnApply();

  // The date box's display format ("yyyy-MMM-dd").
  static std::string DateFormat();
  const platform::OleDate& DateShown() const { return date_; }
  bool DateEnabled() const { return olderThan_; }
  bool ApplyEnabled() const { return count_ > 0; }
  bool OkEnabled() const { return true; }
  int Count() const { return count_; }
  // "Comments affected: n".
  std::string CountText() const;
  const std::vector<int>& EligibleItems() const { return items_; }
  // UTC: the date box's date when older-than is ticked, else the time of the count.
  const platform::OleDate& Cutoff() const { return cutoff_; }

 private:
  CScriptDoc& doc_;
  DeleteCommentsScope scope_ = DeleteCommentsScope::ThisItem;
  bool olderThan_ = false;
  platform::OleDate date_ = platform::OleDate::Null();
  platform::OleDate cutoff_ = platform::OleDate::Null();
  std::vector<int> items_;
  int count_ = 0;
};

} // namespace vantrel
