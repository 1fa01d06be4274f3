// The cell writers the forecast report's fills share: texts and number cells in the report's
// looks, the missing-value rule ("NA"), and the last written row that decides where the
// blank rows between blocks go.
#pragma once

#include <string>

#include "app/document/reports/report_sheet.h"

namespace vantrel {

class CScriptDoc;

// Plain text, the section-title (bold) and the value look of the report.
SheetLook ReportPlainLook();
SheetLook ReportTitleLook();
SheetLook ReportValueLook();
// A table's column heading, one column left of its values: it ends over them.
SheetLook ReportHeadingLook();

// The report's grid columns: title, label and indented label.
inline constexpr int kReportTitleCol = 1;
inline constexpr int kReportLabelCol = 2;
inline constexpr int kReportSubLabelCol = 3;

class ReportSheetPen {
 public:
  // `decimals` is the view's number precision, `percentDecimals` its percent precision.
  ReportSheetPen(CScriptDoc& doc, ReportSheet& sheet, int decimals, int percentDecimals = 2);

  CScriptDoc& Doc() const { return doc_; }
  ReportSheet& Sheet() const { return sheet_; }
  int Decimals() const { return decimals_; }
  int PercentDecimals() const { return percentDecimals_; }
  int LastRow() const { return lastRow_; }

  // An empty text lays the look on the cell but leaves the last written row where it was.
  // Every writer leaves out a cell right of the report's last column.
  void Text(int row, int column, const std::string& text, const SheetLook& look);
  // A fixed-decimals number (grouped with ShowThousands); "NA" for a missing (-9999), not
  // finite or too large (1e14 or more) value, 0 below 1e-14.
  void Number(int row, int column, double number, int decimals);
  // A number with that many significant digits, by the same rules.
  void Significant(int row, int column, double number, int digits);
  // A fraction shown as a percentage with that many decimals, by the same rules.
  void Percent(int row, int column, double fraction, int decimals);
  // A whole number, right-aligned.
  void Integer(int row, int column, long long number);
  // "NA" right-aligned, as a number cell that has no value.
  void Missing(int row, int column);
  // The cells of the row from the first to the last column get red text.
  void HighlightRow(int row, int firstColumn, int lastColumn);

  // The blank-row rule: the cursor moves one row when the row above it (or the cursor's own
  // row) was written.
  void Separate(int& row) const {
    if (lastRow_ + 1 >= row) ++row;
  }

 private:
  // A column of the report; cells right of its last column are not written.
  bool Fits(int column) const { return column >= 0 && column <= sheet_.ColumnCount(); }

  CScriptDoc& doc_;
  ReportSheet& sheet_;
  int decimals_;
  int percentDecimals_;
  int lastRow_ = 0;
};

// The value is missing, not finite or too large for a number cell.
bool IsUnshownNumber(double value);

} // namespace vantrel
