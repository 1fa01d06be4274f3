// The forecast report's holdout evaluation: the rolling tables of an item and of a group (the
// out-of-sample errors by lead time that the forecast's rolling evaluation summed) and the
// static table (the one forecast from the end of the fit window against the held-back
// actuals), with what the three share: the title and its mapped-history warning, and the
// split of a wide table into blocks of rows.
#pragma once

#include <cstdint>
#include <vector>

#include "app/core/settings/report_options.h"
#include "app/document/reports/report_sheet_pen.h"

namespace vantrel {

class CItem;

namespace details {

// The item's rolling table (`Style` 3 or more); the row cursor ends two rows below it.
void FillRollingEvaluation(ReportSheetPen& pen, int& row, const CItem& item);
// The rolling table summed over the forecast end items below the group (main collection
// index); the row cursor ends two rows below it.
void FillGroupRollingEvaluation(ReportSheetPen& pen, int& row, int groupIndex, const CItem& group);
// The item's static table; nothing unless the report's style shows one of its columns.
void FillStaticEvaluation(ReportSheetPen& pen, int& row, const CItem& item);

// The label column of a rolling table from the row: the forecast and "Horizon N" headings,
// then each lead time with its count of points.
void WriteLeadTimeColumn(ReportSheetPen& pen, int row, const std::vector<int>& counts);

// --- What the tables share (holdout_blocks.cpp) ---------------------------------------
// The title, one blank row and, for an item with mapped history, its warning: the row cursor
// ends on the table's first row.
void WriteHoldoutTitle(ReportSheetPen& pen, int& row, int titleId, const CItem& evaluated);

// One statistic of a table of the kinds `Kind` names: its heading text, the report options'
// column switch (style 5) and precision, whether style 3 shows it too (style 4 shows every
// statistic), whether it is a percentage and whether a full block is closed before it.
template <class Kind>
struct HoldoutStatistic {
  Kind kind;
  int heading;
  std::int32_t ReportOptions::*column;
  std::int32_t ReportOptions::*precision;
  bool allFixedStyles;
  bool percent;
  bool breaksBefore;
};
// Whether the report's style shows the statistic: every one at style 4, those of both fixed
// styles at style 3, those whose column switch is on at the custom style 5.
template <class Kind>
bool IsHoldoutStatisticShown(const HoldoutStatistic<Kind>& s, const ReportOptions& r) {
  if (r.Style == 4) return true;
  if (r.Style == 3) return s.allFixedStyles;
  return r.Style == 5 && r.*s.column >= 0;
}
// A statistic's heading on the block's second row and, for a table with cumulative columns,
// the cumulative heading two columns to its right.
void WriteHoldoutHeading(ReportSheetPen& pen, int top, int column, int heading, bool cumulative);

// One statistic of a table: the grid columns it takes (2 with its cumulative column) and
// whether a full block is closed before it.
struct HoldoutColumn {
  int width = 1;
  bool breaksBefore = false;
};
// Where a statistic's heading goes: its block (from 0) and its grid column.
struct HoldoutPlace {
  int block = 0;
  int column = 0;
};
inline constexpr int kHoldoutFirstColumn = 4;
// The statistics from column 4, two grid columns each: a block is closed before a statistic
// that breaks when it already holds more than five.
std::vector<HoldoutPlace> PlaceHoldoutColumns(const std::vector<HoldoutColumn>& columns);
// The number of blocks the places use (at least 1).
int HoldoutBlockCount(const std::vector<HoldoutPlace>& places);

} // namespace details
} // namespace vantrel
