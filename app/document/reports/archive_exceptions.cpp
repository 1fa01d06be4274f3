// Forecasts versus archive (exception type 4, view kind 17): the current forecast against
// the forecasts stored at earlier origins, per forecast period or as window totals.
#include <cmath>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/reports/exception_report.h"
#include "app/document/reports/exception_writer.h"
#include "app/document/reports/report_columns.h"
#include "app/document/reports/report_writer_cells.h"

namespace vantrel {

namespace {

using exceptions::ExceptionCells;
using exceptions::kNoWidth;
using exceptions::PeriodWindow;

constexpr int kVsArchiveType = 4;
constexpr int kVsArchiveKind = 17;

// One prior forecast compared: its origin offset and stored kind, and whether the project
// shows it as a prior-forecast row (only those are loaded from the archive).
struct PriorForecast {
  // Added to the forecast origin when the archive is read: with the origin at period 40, an offset
  // of -3 asks for the forecasts stored at period 37.
  int offset = 0;
  int kind = 0;
  // Settled once in the constructor; while it is false, Prior answers "no value" without asking
  // the archive.
  bool shown = false;
  std::string name;
};

// Offset and kind must match in the same row, since the same kind can be shown for several
// origins. The list is looked up with find, so a project that has no prior-forecast list simply
// shows none.
bool IsPriorForecastRow(const CScriptDoc& doc, int offset, int kind) {
  const auto list = doc.ProjectSettings().RowLists().find(kRowPreviousForecast);
  if (list == doc.ProjectSettings().RowLists().end()) return false;
  for (const ExtType& row : list->second.rows)
    if (row.OriginOffset == offset && row.ArrIndex == kind) return true;
  return false;
}

// One object serves one report. The constructor turns the options into the window and the list of
// priors, then each row puts its cells in a fixed order: period or date range, current value, the
// group of cells for each prior, and the closest prior last. Cells are placed one after another,
// so a branch without a value must still fill its columns, or later values land under the wrong
// headings.
class VsArchiveWriter : public exceptions::ExceptionWriter {
 public:
  VsArchiveWriter(CScriptDoc& doc, app::CSheetTable& table, std::map<int, int>& rowItems,
                  std::map<int, int>& rowPeriods)
      : ExceptionWriter(doc, kVsArchiveKind, table, rowItems, rowPeriods),
        hierarchy_(doc.MainHierarchy()),
        origin_(GetForecastOriginPeriod(doc)) {
    const ExceptionsReportOptions& o = options_;
    // Both choices give absolute, inclusive period indexes, which the loops below and the archive
    // lookup use directly.
    window_ = o.ForeVsArchAllPeriods != 0 ? AllForecastPeriods()
                                          : FromOrigin(o.ForeVsArchBeginPeriod, o.ForeVsArchEndPeriod);
    // Largest offset first, as the headings list them. An entry the project shows no row
    // for keeps its columns, as "NA" cells.
    for (auto entry = o.ExceptPOFC.rbegin(); entry != o.ExceptPOFC.rend(); ++entry)
      priors_.push_back({entry->first, entry->second, IsPriorForecastRow(doc, entry->first, entry->second),
                         PriorForecastName(entry->first, entry->second)});
    deviation_ = o.ForeVsArchInclDeviation != 0;
    percent_ = o.ForeVsArchInclPercentDev != 0;
    closest_ = HasComparisonColumn(doc, kVsArchiveType);
  }

  // An index without an item is skipped. If the window ends before it begins, the per-period form
  // writes no rows, while the totals form still writes one row for each item.
  void Write(const std::vector<int>& items) {
    for (const int index : items) {
      const CItem* item = ItemOf(index);
      if (item == nullptr) continue;
      if (options_.ForeVsArchCumulative != 0)
        WriteTotalsRow(index, *item);
      else
        for (int period = window_.first; period <= window_.last; ++period)
          WritePeriodRow(index, *item, period);
    }
  }

 private:
  // The current value of the compared series; none once the item is discontinued.
  bool Current(int index, const CItem& item, int period, double& value) const {
    // The discontinued test comes first, so a value the series still holds after that point is not
    // compared. On false the caller's value may not be set, which is why callers start it at 0 and
    // go by the result.
    const int series = options_.ForeVsArchVar;
    return !hierarchy_.IsDiscontinuedBefore(index, period, false) &&
           exceptions::SeriesValue(item, series, period, value);
  }

  bool Prior(const PriorForecast& prior, int index, int period, double& value) const {
    if (!prior.shown) return false;
    const CellValue cell =
        hierarchy_.GetArchivedValueByOrigin(origin_ + prior.offset, prior.kind, index, period);
    // An error, an unavailable cell and the missing-value marker all count as no forecast, so the
    // marker number never enters a total or a deviation. A stored 0 is a real forecast and is
    // compared.
    if (cell.bError || cell.bNotAvailable || cell.value == kMissingValue) return false;
    value = cell.value;
    return true;
  }

  // A missing current value still shows the prior forecasts; only their deviations are "NA".
  void WritePeriodRow(int index, const CItem& item, int period) {
    ReportRowTarget target = BeginRow(index, item);
    ExceptionCells cells(slot_, target);
    PutPeriodCell(doc_, target, period);
    double current = 0.0;
    const bool hasCurrent = Current(index, item, period, current);
    if (hasCurrent)
      cells.Value(current);
    else
      cells.Missing(kNoWidth);
    ClosestSeriesScores scores;
    for (const PriorForecast& prior : priors_) {
      double value = 0.0;
      if (!Prior(prior, index, period, value)) {
        // Fills the prior's value and its chosen deviation columns in one call, keeping the next
        // prior under its own heading.
        cells.MissingSeries(deviation_, percent_);
        continue;
      }
      cells.Value(value);
      if (!hasCurrent) {
        cells.MissingDeviations(deviation_, percent_);
        continue;
      }
      // The deviation is prior minus current: an archived 120 against a current 100 gives 20, so a
      // positive figure means the earlier forecast was higher. The current value is passed along
      // for the percentage.
      cells.Deviations(deviation_, percent_, value - current, current, kNoWidth);
      // Scored by distance regardless of sign: against a current 100, priors of 120 and 95 score
      // 20 and 5. Only priors compared in this row enter, so the scores can be empty when Closest
      // is called.
      scores.emplace(std::fabs(value - current), prior.name);
    }
    if (closest_) cells.Closest(scores);
    // Hands on the row's period together with its item; a totals row spans the whole window and
    // passes null instead.
    EndRow(index, &period);
  }

  void WriteTotalsRow(int index, const CItem& item) {
    ReportRowTarget target = BeginRow(index, item);
    ExceptionCells cells(slot_, target);
    if (options_.ForeVsArchInclDateRange != 0) {
      PutPeriodCell(doc_, target, window_.first);
      PutPeriodCell(doc_, target, window_.last);
    }
    double current = 0.0;
    for (int period = window_.first; period <= window_.last; ++period) {
      double value = 0.0;
      // A period without a current value adds nothing, so a window with none at all gives a total
      // of 0 that is written as a value, not as "NA".
      if (Current(index, item, period, value)) current += value;
    }
    cells.Value(current);
    ClosestSeriesScores scores;
    for (const PriorForecast& prior : priors_) {
      double total = 0.0;
      // Counts the periods that had an archived value. It tells a total that is really 0 from one
      // with nothing to sum, and it is also the number shown in the count column.
      int j = 0;
      for (int period = window_.first; period <= window_.last; ++period) {
        double value = 0.0;
        if (!Prior(prior, index, period, value)) continue;
        total += value;
        ++j;
      }
      if (j == 0) {
        cells.Missing();
        cells.MissingDeviations(deviation_, percent_);
      } else {
        cells.Value(total);
        // Each total covers the periods its own series has: current values of 100, 100 and 100
        // against a prior of 110, 110 and none compare 220 with 300, a deviation of -80 with a
        // count of 2.
        cells.Deviations(deviation_, percent_, total - current, current, kDecimalCellWidth);
        scores.emplace(std::fabs(total - current), prior.name);
      }
      // Written after both branches, so a prior without any archived value shows a count of 0 and
      // the columns stay aligned.
      if (options_.ForeVsArchInclNandCount != 0) cells.CountValue(j);
    }
    if (closest_) cells.Closest(scores);
    EndRow(index, nullptr);
  }

  const CItemHierarchy& hierarchy_;
  int origin_;
  PeriodWindow window_;
  // Its order is the column order of every row, so it must not change once writing has begun.
  std::vector<PriorForecast> priors_;
  bool deviation_ = true;
  bool percent_ = true;
  bool closest_ = false;
};

} // namespace

void WriteVsArchiveExceptions(CScriptDoc& doc, const std::vector<int>& items, app::CSheetTable& table,
                              std::map<int, int>& rowItems, std::map<int, int>& rowPeriods) {
  VsArchiveWriter(doc, table, rowItems, rowPeriods).Write(items);
}

} // namespace vantrel
