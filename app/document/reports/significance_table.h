// The significance table the Box-Jenkins and curve-fit details share: the heading row, and a
// term row of coefficient, standard error, t statistic and significance.
#pragma once

#include <optional>
#include <string>

#include "app/document/reports/report_sheet_pen.h"

namespace vantrel::details {

inline constexpr double kSignificanceBound = 0.95;
inline constexpr double kSmallestError = 1e-25;

void WriteSignificanceHeading(ReportSheetPen& pen, int row);

// One term: the coefficient always; the standard error, t statistic and significance when
// `significance` is given.
struct SignificanceRow {
  std::string label;
  double coefficient = 0.0;
  double error = 0.0;
  std::optional<double> significance;
};
void WriteSignificanceRow(ReportSheetPen& pen, int row, const SignificanceRow& term);

} // namespace vantrel::details
