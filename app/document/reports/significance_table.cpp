/*
 * Lays out the term table in pairs of columns: headings at 4, 6, 8 and 10 stand one column left of
 * the values at 5, 7, 9 and 11. Moving one means moving the other.
 */
#include "app/document/reports/significance_table.h"

#include "app/document/reports/model_detail_fills.h"
#include "platform/strings/model_details_string_ids.h"

namespace vantrel::details {

void WriteSignificanceHeading(ReportSheetPen& pen, int row) {
  pen.Text(row, 2, Text(platform::kIdsTermWord), ReportTitleLook());
  pen.Text(row, 4, Text(platform::kIdsCoefficient), ReportHeadingLook());
  pen.Text(row, 6, Text(platform::kIdsStandardError), ReportHeadingLook());
  pen.Text(row, 8, Text(platform::kIdsTStatistic), ReportHeadingLook());
  pen.Text(row, 10, Text(platform::kIdsSignificance), ReportHeadingLook());
}

void WriteSignificanceRow(ReportSheetPen& pen, int row, const SignificanceRow& term) {
  const int digits = ModelPrecision(pen.Doc());
  pen.Text(row, kReportSubLabelCol, CellText(term.label), ReportValueLook());
  pen.Significant(row, 5, term.coefficient, digits);
  // Without a significance the row ends at the coefficient. Otherwise t is the quotient, 3.0 over
  // 1.5 giving 2; an error of 0 gives no finite quotient and shows "NA".
  if (!term.significance) return;
  pen.Significant(row, 7, term.error, digits);
  pen.Significant(row, 9, term.coefficient / term.error, digits);
  pen.Significant(row, 11, *term.significance, digits);
}

} // namespace vantrel::details
