// Level-total audit: after reconciliation every group must equal the sum of its members, so
// every level of the hierarchy must add up to the same total period by period. A diagnostic
// that reports to the message list and changes no item.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/settings/inival.h"
#include "app/core/utilities/number_functions.h"

namespace vantrel {
namespace {

// Checks the forecast horizon in two ways and reports to the message list. One walk over the items
// compares each group with the sum of its direct children and also builds a total per period and
// level. A second pass compares the rounded level totals within each period and prints them where
// a group mismatched. The number of periods whose levels disagree decides the closing message.
constexpr double kMismatchTolerance = 0.001;

// printf-style formatting of the audit lines; the process never changes its numeric locale,
// so "%lf" writes a point.
template <typename... Args>
std::string Format(const char* pattern, Args... args) {
  // This first call only measures the length; a negative result, meaning failure, ends as an empty
  // string.
  const int length = std::snprintf(nullptr, 0, pattern, args...);
  // The extra character is room for the terminator, which the final resize cuts off again.
  std::string text(static_cast<std::size_t>(std::max(length, 0)) + 1, '\0');
  std::snprintf(text.data(), text.size(), pattern, args...);
  text.resize(static_cast<std::size_t>(std::max(length, 0)));
  return text;
}

} // namespace

void CItemHierarchy::AuditLevelTotals(const std::string& title, int series) {
  if (document_ == nullptr || itemContext_ == nullptr) return;
  const auto message = [this](const std::string& text, int item) { document_->AddMessage(text, item); };
  const std::string seriesLabel = GetSeriesLabel(series);
  if (!title.empty()) message(title, -1);
  message(Format("Auditing level totals for %s...", seriesLabel.c_str()), -1);

  // With a last fitting period of 36 and a horizon of 12, periods 37 to 48 are audited.
  const int first = LastFittingPeriod() + 1;
  const int last = LastFittingPeriod() + itemContext_->GetOptions().Horizon;
  std::map<int, std::map<int, double>> totals; // period -> level -> total
  std::set<int> mismatches;
  for (int i = 0; i < Count(); ++i) {
    const CItem& item = At(i);
    // Other line kinds must stay out, or they would inflate the total of their level.
    if (!item.bDefined || (item.line.nKind != kLineItem && item.line.nKind != kLineGroup)) continue;
    const int level = GetDepth(i);
    const int stop = IsInactiveOrDiscontinued(i) ? GetDiscontinuePeriod(i, false) : -1;
    for (int j = first; j <= last; ++j) {
      // The stop period itself is still audited: a stop at 40 skips 41 onwards.
      if (stop >= 1 && stop < j) continue;
      const std::string label = itemContext_->GetPeriodLabel(j);
      // A missing value stays 0 for the group comparison below but adds nothing to the level
      // totals.
      double value = 0.0;
      if (item.HasSeriesValue(series, j)) {
        value = item.GetSeriesValue(series, j, true);
        totals[j][level] += value;
      } else {
        message(Format("Warning - missing forecast value for %s [%d] on %s\n", item.line.szName.c_str(), i,
                       label.c_str()),
                i);
      }
      if (item.line.nKind != kLineGroup) continue;
      double sum = 0.0;
      for (const int c : item.childIndexes) {
        if (At(c).HasSeriesValue(series, j)) sum += At(c).GetSeriesValue(series, j, true);
      }
      const double delta = value - sum;
      // The tolerance is absolute, whatever the size of the group: a delta of 0.0005 passes, 0.002
      // is reported.
      if (std::fabs(delta) <= kMismatchTolerance) continue;
      message(Format("Group %d %s mismatch %lf and %lf    delta %lf %s", i, item.line.szName.c_str(), value,
                     sum, delta, label.c_str()),
              i);
      mismatches.insert(j);
    }
  }

  const int decimals = itemContext_->GetOptions().Decimals;
  int conflicts = 0;
  for (const auto& [period, levels] : totals) {
    std::set<double> distinct;
    // Equal rounded totals collapse into one entry. With 2 decimals, 100.001 and 100.004 both
    // become 100.00 and agree.
    for (const auto& entry : levels) distinct.insert(RoundToDecimals(entry.second, decimals));
    if (mismatches.contains(period)) {
      const std::string label = itemContext_->GetPeriodLabel(period);
      for (const auto& [level, total] : levels)
        message(Format("%s - Level %d   %lf", label.c_str(), level, total), -1);
    }
    // Counts periods, not levels: three levels with three different totals are one conflict.
    if (distinct.size() > 1) ++conflicts;
  }
  if (conflicts == 0) {
    message(Format("No level volume conflicts were detected for %s", seriesLabel.c_str()), -1);
    return;
  }
  const std::string warning = Format(
      "Warning - %d level volume conflicts were detected.\r\nNotify VT Engineering of steps to reproduce.",
      conflicts);
  document_->ShowError(warning);
  message(warning, -1);
  document_->ShowMessages();
}

} // namespace vantrel
