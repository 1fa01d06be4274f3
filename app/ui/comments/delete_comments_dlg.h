// The delete-comments dialog's logic without a window: which items (this item, it and its
// descendants, all items), how old (every comment, or those last updated before a date),
// how many comments that is, and the delete itself.
#pragma once

#include <string>
#include <vector>

#include "app/document/editing/override_deletion.h"
#include "platform/time/ole_date.h"

namespace vantrel {

class CScriptDoc;

// The item menu's Delete Comments From > Custom..., which opens the dialog.
inline constexpr int ID_DELETE_COMMENTS_CUSTOM = 3662;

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
  // The date box's text as typed: a date in the display format (or the user's short date,
  // or yyyy-mm-dd) from 1900 up to today takes the box's date at midnight and is counted;
  // any other text keeps the last good date and is the date's problem (DateProblem), which
  // holds Apply and OK back while older-than is ticked.
  void OnDateText(const std::string& text);
  void OnScopeChange();
  // Deletes the counted comments (the document asks first) and counts again; the number
  // deleted (0 when none, cancelled or the date has a problem, -1 when the database refused).
  int OnApply();

  // The date box's display format ("yyyy-MMM-dd").
  static std::string DateFormat();
  const platform::OleDate& DateShown() const { return date_; }
  // DateShown in the display format ("2025-Dec-30").
  std::string DateText() const;
  // Why the typed date cannot be the limit; empty when it can or older-than is clear.
  std::string DateProblem() const { return olderThan_ ? dateProblem_ : std::string(); }
  bool DateEnabled() const { return olderThan_; }
  bool ApplyEnabled() const { return count_ > 0 && DateProblem().empty(); }
  static bool OkEnabled() { return true; }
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
  std::string dateProblem_;
  std::vector<int> items_;
  int count_ = 0;
};

} // namespace vantrel
