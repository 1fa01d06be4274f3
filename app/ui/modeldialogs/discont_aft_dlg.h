// The discontinue-after dialog's logic: the last period of an item's life, stepped from the
// first period the item may end in, each period shown with the document's label. The dialog
// changes nothing; the command sets the chosen period on the item.
#pragma once

#include <string>

namespace vantrel {
class CScriptDoc;
}

namespace vantrel::ui {

inline constexpr int kDiscontAftDialogId = 208;

class CDiscontAftDlg {
 public:
  static constexpr int kLastPeriod = 1000000;

  CDiscontAftDlg(const CScriptDoc& doc, int initial, int minimum);

  int Period() const { return period_; }
  int Minimum() const { return minimum_; }
  // The period, kept from the minimum to kLastPeriod.
  void SetPeriod(int period);
  std::string PeriodLabel() const;

 private:
  const CScriptDoc& doc_;
  int minimum_;
  int period_;
};

} // namespace vantrel::ui
