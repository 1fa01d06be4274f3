// The forecast report's holdout evaluation: the rolling tables of an item and of a group (the
// out-of-sample errors by lead time that the forecast's rolling evaluation summed) and the
// static table (the one forecast from the end of the fit window against the held-back
// actuals), with what the three share: the title and its mapped-history warning, and the
// split of a wide table into blocks of rows.
#pragma once

#include <vector>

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
