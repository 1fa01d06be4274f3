/*
 * Turns report values into sheet cells with a fixed look and keeps track of the row last written.
 * Percent and Number apply the same missing and zero rules, and Significant only works out a
 * decimal count before handing over to Number. The row is recorded only for a cell that fits the
 * sheet, since Separate decides by it whether a blank row is needed.
 */
#include "app/document/reports/report_sheet_pen.h"

#include <algorithm>
#include <cmath>

#include "app/core/utilities/number_functions.h"
#include "app/core/values/formula_value.h"
#include "app/document/document/script_doc.h"

namespace vantrel {
namespace {

constexpr int kPenMaxCellDecimals = 15;
constexpr double kPenZeroBelow = 1e-14;
constexpr double kPenTooLarge = 1e14;

} // namespace

SheetLook ReportPlainLook() {
  SheetLook look;
  look.textColour = MakeColour(0, 0, 0);
  return look;
}

SheetLook ReportTitleLook() {
  SheetLook look = ReportPlainLook();
  look.weight = 700;
  return look;
}

SheetLook ReportValueLook() {
  SheetLook look = ReportPlainLook();
  look.weight = 400;
  return look;
}

SheetLook ReportHeadingLook() {
  SheetLook look = ReportTitleLook();
  look.ofNextColumn = true;
  return look;
}

bool IsUnshownNumber(double value) {
  // The missing value is matched exactly, so -9999 is unshown but -9999.5 is a number. The size
  // limit holds for both signs and includes 1e14 itself.
  return !std::isfinite(value) || value == kMissingValue || std::fabs(value) >= kPenTooLarge;
}

ReportSheetPen::ReportSheetPen(CScriptDoc& doc, ReportSheet& sheet, int decimals, int percentDecimals)
    : doc_(doc), sheet_(sheet), decimals_(decimals), percentDecimals_(percentDecimals) {}

void ReportSheetPen::Text(int row, int column, const std::string& text, const SheetLook& look) {
  if (!Fits(column)) return;
  // This is the latest row written, not the highest: row 5 written after row 8 sets it back to 5.
  if (!text.empty()) lastRow_ = row;
  sheet_.SetText(row, column, text, look);
}

void ReportSheetPen::Missing(int row, int column) {
  if (!Fits(column)) return;
  lastRow_ = row;
  SheetLook look = ReportValueLook();
  look.align = SheetAlign::Right;
  sheet_.SetText(row, column, "NA", look);
}

void ReportSheetPen::Number(int row, int column, double number, int decimals) {
  if (IsUnshownNumber(number)) {
    Missing(row, column);
    return;
  }
  if (!Fits(column)) return;
  lastRow_ = row;
  // A rounding residue such as -1e-15 is stored as plain 0, without its sign.
  if (std::fabs(number) < kPenZeroBelow) number = 0.0;
  SheetLook look = ReportValueLook();
  look.format = doc_.Options().ShowThousands != 0 ? SheetNumberFormat::Thousands : SheetNumberFormat::Fixed;
  look.decimals = std::clamp(decimals, 0, kPenMaxCellDecimals);
  look.align = SheetAlign::Right;
  sheet_.SetNumber(row, column, number, look);
}

void ReportSheetPen::Percent(int row, int column, double fraction, int decimals) {
  if (IsUnshownNumber(fraction)) {
    Missing(row, column);
    return;
  }
  if (!Fits(column)) return;
  lastRow_ = row;
  if (std::fabs(fraction) < kPenZeroBelow) fraction = 0.0;
  SheetLook look = ReportValueLook();
  look.format = SheetNumberFormat::Percent;
  look.decimals = std::clamp(decimals, 0, kPenMaxCellDecimals);
  look.align = SheetAlign::Right;
  sheet_.SetNumber(row, column, fraction, look);
}

void ReportSheetPen::Significant(int row, int column, double number, int digits) {
  // Missing and near-zero values get 0 decimals here, so the digit calculation sees only finite,
  // nonzero numbers. Number then caps its result at 15 decimals.
  const bool shown = !IsUnshownNumber(number) && std::fabs(number) >= kPenZeroBelow;
  Number(row, column, number, shown ? DecimalsForSignificantDigits(number, std::max(digits, 1)) : 0);
}

void ReportSheetPen::Integer(int row, int column, long long number) {
  if (!Fits(column)) return;
  // No missing-value test is made on whole numbers: -9999 would appear as a number, not as "NA".
  lastRow_ = row;
  SheetLook look = ReportValueLook();
  look.format = SheetNumberFormat::Fixed;
  look.decimals = 0;
  look.align = SheetAlign::Right;
  sheet_.SetNumber(row, column, static_cast<double>(number), look);
}

void ReportSheetPen::HighlightRow(int row, int firstColumn, int lastColumn) {
  SheetLook red;
  red.textColour = MakeColour(255, 0, 0);
  for (int column = firstColumn; column <= lastColumn; ++column) {
    // The test keeps the look from creating entries for empty cells. An "NA" counts as a value and
    // turns red too.
    if (sheet_.HasValue(row, column)) sheet_.ApplyLook(row, column, column, red);
  }
}

} // namespace vantrel
