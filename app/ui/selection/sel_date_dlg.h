// CSelDateDlg: the logic of the period picker (dialog 217), without a toolkit. The planner
// steps through the project's periods from the minimum to the maximum; the window shows each
// by the document's period label and hands back the absolute period number.
#pragma once

#include <string>

namespace vantrel {
class CScriptDoc;
}

namespace vantrel::ui {

inline constexpr int kSelDateDialogId = 217;

class CSelDateDlg {
 public:
  // The value is the caller's: the period the window opens at, and the chosen one after OK.
  CSelDateDlg(const CScriptDoc& doc, std::string prompt, int minimum, int maximum, int& value);

  const std::string& Prompt() const { return prompt_; }
  int Minimum() const { return minimum_; }
  int Maximum() const { return maximum_; }
  int Period() const { return period_; }
  // A step of the spin: the period kept within the range; the label follows.
  void SetPeriod(int period);
  std::string PeriodLabel() const;
  // OK hands the period to the caller; Cancel leaves the caller's value as it was.
  void OnOK() { value_ = period_; }

 private:
  const CScriptDoc& doc_;
  std::string prompt_;
  int minimum_;
  int maximum_;
  int& value_;
  int period_;
};

} // namespace vantrel::ui
