// The fixed-value dialog's logic: a forecast value that holds from a period on, the period
// stepped within the span the command offers and shown with the document's label, the value
// within its range (no negative value unless the project allows negative forecasts). The
// dialog changes nothing; the command writes FIXEDAFT (ZEROAFT for 0) on the item.
#pragma once

#include <string>

#include "app/document/document/document_services.h"

namespace vantrel::ui {

inline constexpr int kFixedAfterDialogId = 206;

class CFixedAfterDlg {
 public:
  static constexpr double kMaximumValue = 100000.0;

  CFixedAfterDlg(const CScriptDoc& doc, const FixedAfterChoice& initial, const FixedAfterRange& range);

  const FixedAfterChoice& Choice() const { return choice_; }
  const FixedAfterRange& Range() const { return range_; }
  // The period, kept within the range.
  void SetPeriod(int period);
  // False (the value as it was) outside the range.
  [[nodiscard]] bool SetValue(double value);
  std::string PeriodLabel() const;

 private:
  const CScriptDoc& doc_;
  FixedAfterRange range_;
  FixedAfterChoice choice_;
};

} // namespace vantrel::ui
