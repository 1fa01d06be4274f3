// The delete-comments dialog's logic without a window.
#include "app/ui/comments/delete_comments_dlg.h"

#include <cctype>
#include <cstdio>
#include <optional>
#include <string>

#include "app/core/hierarchy/hierarchy_row_services.h"
#include "app/core/utilities/date_helpers.h"
#include "app/document/document/seams/forecast_steps.h"
#include "app/document/editing/override_deletion.h"
#include "platform/language/language_texts.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel {
namespace {

// Works out which comments a delete would affect and carries it out. Changes to the scope, the
// older-than choice and the date all end in OnScopeChange, which rebuilds the items, the cut-off
// and the count together. OnApply deletes with those same items and cut-off, so the delete matches
// the count on show. A typed date that is refused leaves the date and the count alone and just
// records the problem.
constexpr double kDaysBack = 365.0;
constexpr int kFirstYear = 1900;

std::string Lower(std::string text) {
  // The cast to unsigned char is needed: tolower is undefined for the negative values a plain char
  // can hold in non-ASCII text.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// "2025-Dec-30": the year, the month's short name (the language's, any case) and the day;
// invalid for any other text.
platform::OleDate ParseDisplayDate(const std::string& text) {
  // In "2025-Dec-30" the hyphens are at 4 and 8, which gives "2025", "dec" and "30".
  const std::size_t first = text.find('-');
  const std::size_t second = first == std::string::npos ? first : text.find('-', first + 1);
  if (second == std::string::npos) return platform::OleDate::Invalid();
  const std::string year = text.substr(0, first);
  const std::string month = Lower(text.substr(first + 1, second - first - 1));
  const std::string day = text.substr(second + 1);
  const auto digits = [](const std::string& part) {
    // The limit of four digits also keeps std::stoi below from throwing on an empty, non-numeric
    // or overlong part.
    return !part.empty() && part.size() <= 4 && part.find_first_not_of("0123456789") == std::string::npos;
  };
  if (!digits(year) || !digits(day)) return platform::OleDate::Invalid();
  for (int m = 1; m <= 12; ++m) {
    // The twelve month names must have consecutive string ids from January on; December is January
    // + 11. The day is not checked against the month here; the caller tests the result with
    // IsValid.
    if (Lower(platform::GetResourceString(platform::kIdsMonthJanuary + m - 1)) == month)
      return platform::OleDate(std::stoi(year), m, std::stoi(day));
  }
  return platform::OleDate::Invalid();
}

std::string Trimmed(const std::string& text) {
  const std::size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return {};
  return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

} // namespace

// A date without fields, such as the null date before OnInitDialog, gives an empty text.
std::string CDeleteCommentsDlg::DateText() const {
  const std::optional<platform::DateTimeFields> fields = date_.Fields();
  if (!fields) return {};
  char year[8];
  char day[4];
  std::snprintf(year, sizeof year, "%04d", fields->year);
  std::snprintf(day, sizeof day, "%02d", fields->day);
  return std::string(year) + "-" +
         platform::GetResourceString(platform::kIdsMonthJanuary + fields->month - 1) + "-" + day;
}

void CDeleteCommentsDlg::OnDateText(const std::string& text) {
  const std::string trimmed = Trimmed(text);
  platform::OleDate date = ParseDisplayDate(trimmed);
  if (!date.IsValid()) {
    // The user's short date or yyyy-mm-dd, without a time: midnight of that day.
    const platform::OleDate other = app::ParseDateTimeLocale(trimmed);
    // The whole part of the value is the day and the fraction its time, so 45000.75 becomes
    // 45000.0.
    if (other.IsValid()) date = platform::OleDate(static_cast<double>(static_cast<long long>(other.Value())));
  }
  if (!date.IsValid()) {
    // date_ has not been touched yet, so DateText() names the last good date in the message.
    dateProblem_ = platform::FormatStringText(platform::kIdsCommentDateNoDate, {trimmed, DateText()});
    return;
  }
  const platform::OleDate today = app::OleDateUtcToLocal(app::GetCurrentUtcOleDateTime());
  // today includes the current time. At 45000.6, today's midnight (45000.0) passes and tomorrow's
  // (45001.0) is refused.
  if (date < platform::OleDate(kFirstYear, 1, 1) || date > today) {
    dateProblem_ = platform::GetResourceString(platform::kIdsCommentDateOutOfRange);
    return;
  }
  // Cleared before the recount, so an earlier problem no longer holds Apply back.
  dateProblem_.clear();
  OnDateChange(date);
}

std::string CDeleteCommentsDlg::DateFormat() {
  return platform::GetResourceString(platform::kIdsCommentDateFormat);
}

void CDeleteCommentsDlg::OnInitDialog() {
  const platform::OleDate now = app::OleDateUtcToLocal(app::GetCurrentUtcOleDateTime());
  // Keeps the current time of day, while a date typed in the box counts from midnight.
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

// With older-than clear, the cut-off is the moment of this call, so it moves forward with each
// recount.
void CDeleteCommentsDlg::OnScopeChange() {
  const std::vector<int> scope = CommentScopeItems(doc_, scope_);
  items_.clear();
  for (const int index : scope) {
    // Items that cannot have comments are dropped here, so the count and the delete both work on
    // the same reduced list.
    if (CanItemHaveComments(doc_, index)) items_.push_back(index);
  }
  // The date box shows local time; the comments' times are UTC.
  cutoff_ = olderThan_ ? app::OleDateLocalToUtc(date_) : app::GetCurrentUtcOleDateTime();
  count_ = CountCommentsOlderThan(doc_, items_, cutoff_);
}

int CDeleteCommentsDlg::OnApply() {
  // ApplyEnabled is tested again here, so a call with nothing counted or with a date problem
  // deletes nothing and returns 0.
  const int deleted = ApplyEnabled() ? DeleteComments(doc_, items_, cutoff_) : 0;
  // Counted again whatever the result, so the count on show follows what is left.
  OnScopeChange();
  return deleted;
}

std::string CDeleteCommentsDlg::CountText() const {
  return FormatTextArguments(platform::GetResourceString(platform::kIdsCommentsAffected),
                             {std::to_string(count_)});
}

} // namespace vantrel
