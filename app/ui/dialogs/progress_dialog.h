// The progress window of long document work on the user-interface thread, without a
// toolkit: a bar over minimum..maximum that advances in steps sized by the range, a count
// line (prefix " pos/max (pct%)"), the machine-learning line, a clock and Cancel. Cancel
// does not close the window; the loop that owns it sees the cancel at its next pump and
// stops. The wait box of the update check is a message and a Close button.
#pragma once

#include <cstdint>
#include <string>

namespace vantrel::ui {

// 1 up to a span of 9, 5 up to 99, 10 up to 999, 20 up to 9,999, 100 above.
int ProgressStepSize(int minimum, int maximum);

// "%.2d:%.2d:%.2d" of the milliseconds: hours modulo 24, minutes and seconds modulo 60.
std::string FormatProgressClock(std::int64_t milliseconds);

class ProgressDialogModel {
 public:
  ProgressDialogModel(std::string prefix, int minimum, int maximum, bool machineLearning);

  int Minimum() const { return minimum_; }
  int Maximum() const { return maximum_; }
  int Step() const { return step_; }
  int Position() const { return position_; }
  const std::string& CountsText() const { return countsText_; }
  const std::string& MachineLearningText() const { return machineLearningText_; }
  const std::string& TimeText() const { return timeText_; }

  // One advance of `n` at `elapsedMs` since the start: the bar moves one step when n more
  // steps still fit; then the texts follow, unless the range is empty. `estimate` (the hidden
  // debug keys) shows the remaining time instead of the elapsed time.
  void Advance(int n, std::int64_t elapsedMs, bool estimate);
  // The bar at a position reached elsewhere (the progress sink's count), clamped to the range.
  void MoveTo(int position, std::int64_t elapsedMs, bool estimate);

  void Cancel() { cancelled_ = true; }
  bool Cancelled() const { return cancelled_; }

 private:
  void RefreshTexts(std::int64_t elapsedMs, bool estimate);

  std::string prefix_;
  int minimum_;
  int maximum_;
  int step_;
  int position_;
  std::string countsText_;
  std::string machineLearningText_;
  std::string timeText_;
  bool cancelled_ = false;
};

} // namespace vantrel::ui
