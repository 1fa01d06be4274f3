// Archived forecasts versus the actual history (exception type 3, view kind 18): the
// forecasts archived one lead time before each period of a window that ends at the last
// historical period, against what happened.
#include <cmath>

#include "app/core/items/item.h"
#include "app/core/items/series_numbers.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/waterfall_cache.h"
#include "app/document/reports/document_waterfall_items.h"
#include "app/document/reports/exception_report.h"
#include "app/document/reports/exception_writer.h"
#include "app/document/reports/report_columns.h"
#include "app/document/reports/report_writer_cells.h"

namespace vantrel {

namespace {

using exceptions::ExceptionCells;
using exceptions::kNoWidth;
using exceptions::PeriodWindow;

constexpr int kAccuracyType = 3;
constexpr int kAccuracyKind = 18;

class AccuracyWriter : public exceptions::ExceptionWriter {
 public:
  AccuracyWriter(CScriptDoc& doc, app::CSheetTable& table, std::map<int, int>& rowItems,
                 std::map<int, int>& rowPeriods)
      : ExceptionWriter(doc, kAccuracyKind, table, rowItems, rowPeriods), waterfallItems_(doc) {
    const ExceptionsReportOptions& o = options_;
    const int last = doc.Calendar().LastHistoricPeriod();
    if (o.ArchVsActualUseDefault != 0) {
      lead_ = 1;
      window_ = {last, last};
    } else {
      lead_ = o.ArchVsActualLeadTime;
      window_ = {last + o.HistVsLeadTimeBeginPeriod + 1, last + o.HistVsLeadTimeEndPeriod + 1};
    }
    kinds_ = o.GetArchVsActualForecastKinds();
    deviation_ = o.ArchVsActualInclDeviation != 0;
    percent_ = o.ArchVsActualInclPercentDev != 0;
    count_ = o.ArchVsActualInclNandCount != 0;
    closest_ = HasComparisonColumn(doc, kAccuracyType);
    leadMap_ = FindLead();
  }

  void Write(const std::vector<int>& items) {
    for (const int index : items) {
      const CItem* item = ItemOf(index);
      if (item == nullptr) continue;
      data::WaterfallCellMap records;
      if (leadMap_ != nullptr) data::CollectWaterfallCells(*leadMap_, waterfallItems_, index, records);
      if (options_.ArchVsActualCumulative != 0)
        WriteTotalsRow(index, *item, records);
      else
        for (int period = window_.first; period <= window_.last; ++period)
          WritePeriodRow(index, *item, records, period);
    }
  }

 private:
  // The cache's archived forecasts of the lead time over the window; null when the archive
  // holds no such lead (no database, a lead time below 1, a read that failed).
  const data::WaterfallLeadMap* FindLead() {
    if (lead_ < 1 || window_.last < window_.first || !doc_.Database().Connection().IsConnected())
      return nullptr;
    WaterfallCache& cache = BuildWaterfallCache(doc_, window_.first, window_.last, true, lead_);
    const auto found = cache.leads.find(lead_);
    return found != cache.leads.end() ? &found->second : nullptr;
  }

  // The archived value of the series for the period, in the units in force; false when the
  // item has no record there.
  bool Archived(const data::WaterfallCellMap& records, int kind, int period, double& value) const {
    const auto found = records.find({period, period - lead_});
    if (found == records.end()) return false;
    value = found->second.GetValue(kind);
    return value != data::kWaterfallMissing;
  }

  // Without a record of the lead time the compared cells are "NA", so every later cell
  // stays under its heading.
  void WritePeriodRow(int index, const CItem& item, const data::WaterfallCellMap& records, int period) {
    ReportRowTarget target = BeginRow(index, item);
    ExceptionCells cells(slot_, target);
    PutPeriodCell(doc_, target, period);
    double actual = 0.0;
    const bool hasActual = exceptions::SeriesValue(item, kSeriesHistory, period, actual);
    if (hasActual)
      cells.Value(actual);
    else
      cells.Missing(kNoWidth);
    ClosestSeriesScores scores;
    for (const int kind : kinds_) {
      const int column = target.column;
      double archived = 0.0;
      if (!hasActual || !Archived(records, kind, period, archived)) {
        cells.MissingSeries(deviation_, percent_);
        continue;
      }
      cells.Value(archived);
      cells.Deviations(deviation_, percent_, archived - actual, actual, kNoWidth);
      scores.emplace(std::fabs(archived - actual), HeadingAt(column));
    }
    if (closest_) cells.Closest(scores);
    EndRow(index, &period);
  }

  // One row of window totals: the archived totals take only the periods with history.
  void WriteTotalsRow(int index, const CItem& item, const data::WaterfallCellMap& records) {
    ReportRowTarget target = BeginRow(index, item);
    ExceptionCells cells(slot_, target);
    if (options_.ArchVsActualInclDateRange != 0) {
      PutPeriodCell(doc_, target, window_.first);
      PutPeriodCell(doc_, target, window_.last);
    }
    double actual = 0.0;
    std::vector<int> periods;
    for (int period = window_.first; period <= window_.last; ++period) {
      double value = 0.0;
      if (!exceptions::SeriesValue(item, kSeriesHistory, period, value)) continue;
      actual += value;
      periods.push_back(period);
    }
    const int n = static_cast<int>(periods.size());
    if (n == 0)
      cells.Missing();
    else
      cells.Value(actual);
    if (count_) cells.Count(n);
    ClosestSeriesScores scores;
    for (const int kind : kinds_) {
      const int column = target.column;
      double total = 0.0;
      int k = 0;
      for (const int period : periods) {
        double archived = 0.0;
        if (!Archived(records, kind, period, archived)) continue;
        total += archived;
        ++k;
      }
      if (k == 0)
        cells.Missing();
      else
        cells.Value(total);
      if (n == 0 || k == 0) {
        cells.MissingDeviations(deviation_, percent_);
      } else {
        cells.Deviations(deviation_, percent_, total - actual, actual, kDecimalCellWidth);
        scores.emplace(std::fabs(total - actual), HeadingAt(column));
      }
      if (count_) cells.Count(k);
    }
    if (closest_) cells.Closest(scores);
    EndRow(index, nullptr);
  }

  DocumentWaterfallItems waterfallItems_;
  int lead_ = 1;
  PeriodWindow window_;
  ForecastKindSet kinds_;
  const data::WaterfallLeadMap* leadMap_ = nullptr;
  bool deviation_ = true;
  bool percent_ = true;
  bool count_ = true;
  bool closest_ = false;
};

} // namespace

void WriteAccuracyExceptions(CScriptDoc& doc, const std::vector<int>& items, app::CSheetTable& table,
                             std::map<int, int>& rowItems, std::map<int, int>& rowPeriods) {
  AccuracyWriter(doc, table, rowItems, rowPeriods).Write(items);
}

} // namespace vantrel
