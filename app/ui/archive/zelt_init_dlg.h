// The archive simulation dialog's logic: how many periods before the current origin the replay
// starts, kept within what the replay allows, and the label of the first origin it gives. The
// dialog changes nothing; the command replays once it is confirmed.
#pragma once

#include <optional>
#include <string>

namespace vantrel {
class CScriptDoc;
}

namespace vantrel::ui {

inline constexpr int kZeltInitDialogId = 199;

class CZELTInitDlg {
 public:
  // Starts at `initial` (the project's horizon) within 0..`maximum`.
  CZELTInitDlg(const CScriptDoc& doc, int initial, int maximum);

  int Periods() const { return periods_; }
  int Maximum() const { return maximum_; }
  // The periods, kept within 0..Maximum().
  void SetPeriods(int periods);
  // The typed text of the periods field: a whole number is taken (kept within the range) and
  // nullopt returned; any other text leaves the periods as they were and returns the message
  // that names the field and its range.
  std::optional<std::string> SetPeriodsText(const std::string& text, const std::string& field);
  // The period label of the first simulated origin, the current origin less the periods.
  std::string FirstOriginLabel() const;

 private:
  const CScriptDoc& doc_;
  int maximum_;
  int periods_ = 0;
};

} // namespace vantrel::ui
