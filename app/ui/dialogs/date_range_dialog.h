// The period-range window without a toolkit: a first and a last period between two limits,
// as absolute period numbers (year x periods per year + period), each shown with its period
// label. A start after the end is refused with a message.
#pragma once

#include <optional>
#include <string>

#include "app/data/periods/period_label_style.h"

namespace vantrel::ui {

// A period as year and period within the year (from 1) with its periodicity.
struct PeriodRef {
  int year = 0;
  int period = 1;
  int periodsPerYear = 12;
  int periodsPerCycle = 0;
  int Absolute() const { return year * periodsPerYear + period; }
  std::string GetLabel(const app::PeriodLabelStyle& style) const;
};

class DateRangeDialogModel {
 public:
  // `start`/`end`: the caller's choice shown first, kept inside the limits; the labels in
  // the style.
  DateRangeDialogModel(std::string caption, PeriodRef first, int lastYear, int lastPeriod, int periodsPerYear,
                       int start, int end, app::PeriodLabelStyle labelStyle);

  const std::string& Caption() const { return caption_; }
  int Low() const { return low_; } // both spins' range
  int High() const { return high_; }
  int Start() const { return start_; }
  int End() const { return end_; }
  const std::string& FirstLabel() const { return firstLabel_; }
  const std::string& LastLabel() const { return lastLabel_; }

  // The spins moved: the labels follow.
  void SetStart(int start);
  void SetEnd(int end);
  // OK: the message when the range is refused (start after end), else nothing.
  std::optional<std::string> Validate() const;

 private:
  void Relabel();

  std::string caption_;
  PeriodRef first_;
  int periodsPerYear_;
  int low_;
  int high_;
  int start_;
  int end_;
  app::PeriodLabelStyle labelStyle_;
  std::string firstLabel_;
  std::string lastLabel_;
};

} // namespace vantrel::ui
