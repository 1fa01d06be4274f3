// CStartDatesDlg: the logic of the start dates dialog (261), without a toolkit. The planner
// sets two periods of an item's line: the first history period the forecast uses (history
// before it is ignored, the START modifier) and the period its forecasts start at (LAUNCH).
// Periods are absolute: year x periods per year + period. OK builds the item's new modifier
// text; the dialog changes nothing itself.
#pragma once

#include <functional>
#include <string>

namespace vantrel {
class CItem;
class CScriptDoc;
} // namespace vantrel

namespace vantrel::ui {

inline constexpr int kStartDatesDialogId = 261;
inline constexpr int kStartDatesUseStart = 3133, kStartDatesStartLabel = 2706, kStartDatesStartSpin = 3004;
inline constexpr int kStartDatesUseLaunch = 3234, kStartDatesLaunchLabel = 3221, kStartDatesLaunchSpin = 3223;

struct PeriodSpan {
  int first = 0;
  int last = 0;
};

class CStartDatesDlg {
 public:
  // The item's START and LAUNCH when its line has them; otherwise the first history period it
  // uses (not before the project's first) and the project's first forecast period.
  CStartDatesDlg(const CScriptDoc& doc, const CItem& item);

  bool UseStart() const { return useStart_; }
  bool UseLaunch() const { return useLaunch_; }
  void SetUseStart(bool on) { useStart_ = on; }
  void SetUseLaunch(bool on) { useLaunch_ = on; }
  int Start() const { return start_; }
  int Launch() const { return launch_; }
  // A period the spins step to; kept within the spin's range.
  void SetStart(int period);
  void SetLaunch(int period);

  // The start spin runs from the item's first period (its mapped history's first when that
  // is earlier) to the last historic period; the launch spin from the first forecast period
  // to the end of the horizon plus a year.
  PeriodSpan StartRange() const { return startRange_; }
  PeriodSpan LaunchRange() const { return launchRange_; }
  std::string StartLabel() const;
  std::string LaunchLabel() const;

  // OK: the item's option modifiers with the START and LAUNCH the boxes keep (written with
  // the user's list separator), then its model part.
  std::string ResultText() const;

 private:
  const CScriptDoc& doc_;
  const CItem& item_;
  bool useStart_ = false;
  bool useLaunch_ = false;
  int start_ = 0;
  int launch_ = 0;
  PeriodSpan startRange_;
  PeriodSpan launchRange_;
};

// The item the dialog sets the dates of: the compare-forecasts bar's copy while the bar shows
// one, else the active item; null without either.
const CItem* StartDatesItem(const CScriptDoc& doc);

// OK's text goes to the compare-forecasts bar while it shows, else it replaces the active
// item's modifiers (which marks the item and its relatives for a new forecast when they
// changed).
void ApplyStartDatesText(CScriptDoc& doc, const std::string& text,
                         const std::function<void(const std::string&)>& compareBar);

} // namespace vantrel::ui
