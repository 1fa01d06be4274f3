// What the holdout tables share: the title with its mapped-history warning and the split of a
// table into blocks of at most six statistic columns.
#include <algorithm>
#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/document/reports/holdout_tables.h"
#include "app/document/reports/model_detail_fills.h"
#include "platform/strings/holdout_string_ids.h"
#include "platform/strings/model_details_string_ids.h"

namespace vantrel::details {
namespace {

constexpr int kHoldoutColumnsPerBlock = 5; // a block holding more is closed before a breaking column

} // namespace

// Leaves the row where the table starts: two below the title or, with mapped history, one blank
// row below the warning, whose second line takes a row only if it has text.
void WriteHoldoutTitle(ReportSheetPen& pen, int& row, int titleId, const CItem& evaluated) {
  pen.Text(row, kReportTitleCol, Text(titleId), ReportTitleLook());
  row += 2;
  if (!evaluated.HasMappedHistory()) return;
  pen.Text(row, kReportLabelCol, Text(platform::kIdsForecastHistoryWarning), ReportTitleLook());
  ++row;
  const std::string more = Text(platform::kIdsForecastHistoryWarningMore);
  if (!more.empty()) {
    pen.Text(row, kReportLabelCol, more, ReportTitleLook());
    ++row;
  }
  ++row;
}

std::vector<HoldoutPlace> PlaceHoldoutColumns(const std::vector<HoldoutColumn>& columns) {
  std::vector<HoldoutPlace> places;
  int block = 0;
  int used = 0;
  for (const HoldoutColumn& c : columns) {
    // Both conditions are needed: three columns of width 2 use 6, so a breaking fourth opens a new
    // block, while after three of width 1 it stays.
    if (c.breaksBefore && used > kHoldoutColumnsPerBlock) {
      ++block;
      used = 0;
    }
    // Each unit of width takes two sheet columns, a heading and its value, so a column after 2
    // used units starts 4 to the right of the first.
    places.push_back({block, kHoldoutFirstColumn + 2 * used});
    used += std::max(c.width, 1);
  }
  return places;
}

void WriteHoldoutHeading(ReportSheetPen& pen, int top, int column, int heading, bool cumulative) {
  pen.Text(top + 1, column, Text(heading), ReportHeadingLook());
  if (!cumulative) return;
  pen.Text(top, column + 2, Text(platform::kIdsCumulativeWord), ReportHeadingLook());
  pen.Text(top + 1, column + 2, Text(heading), ReportHeadingLook());
}

int HoldoutBlockCount(const std::vector<HoldoutPlace>& places) {
  // Starts at one, so a table without statistics still gets its lead time labels.
  int blocks = 1;
  for (const HoldoutPlace& p : places) blocks = std::max(blocks, p.block + 1);
  return blocks;
}

void WriteLeadTimeColumn(ReportSheetPen& pen, int row, const std::vector<int>& counts) {
  pen.Text(row, kReportLabelCol, Text(platform::kIdsHoldoutForecast), ReportTitleLook());
  pen.Text(row + 1, kReportLabelCol, Text(platform::kIdsHorizonAndCount), ReportTitleLook());
  for (std::size_t k = 1; k <= counts.size(); ++k) {
    const std::string label = "   " + std::to_string(k) + "           " + std::to_string(counts[k - 1]);
    // Lead time 1 lands two rows below `row`, under both heading lines; the value cells of the
    // tables use the same offset.
    pen.Text(row + 1 + static_cast<int>(k), kReportSubLabelCol, label, ReportPlainLook());
  }
}

} // namespace vantrel::details
