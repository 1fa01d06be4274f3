/*
 * Keeps the position and texts of a progress bar. The constructor fixes the step from the range;
 * each advance or move settles the position first and then rebuilds the texts from it. The count
 * line is empty before the first such call.
 */
#include "app/ui/dialogs/progress_dialog.h"

#include <algorithm>
#include <cstdio>

#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {

int ProgressStepSize(int minimum, int maximum) {
  // Widened to 64 bits because the difference of two ints can overflow. A reversed range gives a
  // negative span and so step 1.
  const std::int64_t span = static_cast<std::int64_t>(maximum) - minimum;
  if (span <= 9) return 1;
  if (span <= 99) return 5;
  if (span <= 999) return 10;
  if (span <= 9'999) return 20;
  return 100;
}

std::string FormatProgressClock(std::int64_t milliseconds) {
  // Negative times count as 0. 3,725,000 ms shows 01:02:05, and 25 hours show 01:00:00.
  const std::int64_t seconds = std::max<std::int64_t>(milliseconds, 0) / 1000;
  char text[32];
  std::snprintf(text, sizeof text, "%.2d:%.2d:%.2d", static_cast<int>(seconds / 3600 % 24),
                static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
  return text;
}

ProgressDialogModel::ProgressDialogModel(std::string prefix, int minimum, int maximum, bool machineLearning)
    : prefix_(std::move(prefix)),
      minimum_(minimum),
      maximum_(maximum),
      step_(ProgressStepSize(minimum, maximum)),
      position_(minimum),
      machineLearningText_(platform::GetResourceString(
          machineLearning ? platform::kIdsMachineLearningEnabled : platform::kIdsMachineLearningDisabled)),
      timeText_(FormatProgressClock(0)) {}

void ProgressDialogModel::Advance(int n, std::int64_t elapsedMs, bool estimate) {
  // For 0..100 the step is 10: at 80, n = 2 reaches exactly 100 and the bar moves to 90, while n =
  // 3 would reach 110 and it stays.
  if (static_cast<std::int64_t>(position_) + static_cast<std::int64_t>(n) * step_ <= maximum_)
    position_ += step_;
  RefreshTexts(elapsedMs, estimate);
}

void ProgressDialogModel::MoveTo(int position, std::int64_t elapsedMs, bool estimate) {
  // std::clamp needs the lower bound first, so the ends of a reversed range are put in order.
  position_ = std::clamp(position, std::min(minimum_, maximum_), std::max(minimum_, maximum_));
  RefreshTexts(elapsedMs, estimate);
}

void ProgressDialogModel::RefreshTexts(std::int64_t elapsedMs, bool estimate) {
  // An empty range would divide by zero below; its texts stay as the constructor left them.
  if (maximum_ == minimum_) return;
  const double fraction = static_cast<double>(position_ - minimum_) / (maximum_ - minimum_);
  char counts[64];
  std::snprintf(counts, sizeof counts, " %d/%d (%.2lf%%)", position_, maximum_, fraction * 100.0);
  countsText_ = prefix_ + counts;
  // Before any progress there is nothing to estimate from: the clock shows the elapsed time.
  const bool canEstimate = estimate && fraction > 0;
  // 30,000 ms at a quarter of the range means 120,000 in total, so 90,000 remain and the clock
  // shows 00:01:30.
  const double shown = canEstimate
                           ? static_cast<double>(elapsedMs) / fraction - static_cast<double>(elapsedMs)
                           : static_cast<double>(elapsedMs);
  timeText_ = FormatProgressClock(static_cast<std::int64_t>(shown));
}

} // namespace vantrel::ui
