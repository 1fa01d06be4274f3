#include "app/ui/dialogs/date_range_dialog.h"

#include <algorithm>
#include <utility>

#include "app/data/periods/period_labels.h"
#include "platform/language/language_texts.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {

std::string PeriodRef::GetLabel(const app::PeriodLabelStyle& style) const {
  return app::FormatPeriodLabel(Absolute(), periodsPerYear, style);
}

DateRangeDialogModel::DateRangeDialogModel(std::string caption, PeriodRef first, int lastYear, int lastPeriod,
                                           int periodsPerYear, int start, int end,
                                           app::PeriodLabelStyle labelStyle)
    : caption_(std::move(caption)),
      first_(first),
      periodsPerYear_(periodsPerYear),
      low_(first.Absolute()),
      high_(lastYear * periodsPerYear + lastPeriod),
      start_(std::clamp(start, low_, std::max(low_, high_))),
      end_(std::clamp(end, low_, std::max(low_, high_))),
      labelStyle_(std::move(labelStyle)) {
  Relabel();
}

void DateRangeDialogModel::SetStart(int start) {
  start_ = std::clamp(start, low_, std::max(low_, high_));
  Relabel();
}

void DateRangeDialogModel::SetEnd(int end) {
  end_ = std::clamp(end, low_, std::max(low_, high_));
  Relabel();
}

std::optional<std::string> DateRangeDialogModel::Validate() const {
  if (start_ <= end_) return std::nullopt;
  return platform::FormatStringText(platform::kIdsFirstPeriodAfterLast, {firstLabel_, lastLabel_});
}

void DateRangeDialogModel::Relabel() {
  firstLabel_ = app::FormatPeriodLabel(start_, first_.periodsPerYear, labelStyle_);
  lastLabel_ = app::FormatPeriodLabel(end_, periodsPerYear_, labelStyle_);
}

} // namespace vantrel::ui
