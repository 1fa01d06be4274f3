/*
 * Writes the report of forecasts against lagged history, names the closest series of a row, and
 * registers the exception writers by name. For the history report, the base constructor writes the
 * headings and loads the options, the derived constructor turns them into a lag, a window and
 * column switches, and Write then produces rows between BeginRow and EndRow. Each row must write
 * the same cells in the same order whether or not data exists, or values would leave their
 * headings. The registered functions collect their items when they are called, not when they are
 * registered.
 */
#include "app/document/reports/exception_report.h"

#include <cmath>
#include <set>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/series_numbers.h"
#include "app/core/settings/exceptions_report_options.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/reports/report_frame.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_state/view_kinds.h"
#include "app/document/reports/exception_writer.h"
#include "app/document/reports/report_columns.h"
#include "app/document/reports/report_writer_cells.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {

namespace {

using exceptions::ExceptionCells;
using exceptions::ExceptionWriter;
using exceptions::PeriodWindow;

constexpr int kVsHistoryType = 0;
constexpr int kVsHistoryKind = 7;
constexpr int kNoWidth = exceptions::kNoWidth;

class VsHistoryWriter : public ExceptionWriter {
 public:
  // The base constructor has to run first: it fills options_, which everything below reads.
  VsHistoryWriter(CScriptDoc& doc, app::CSheetTable& table, std::map<int, int>& rowItems,
                  std::map<int, int>& rowPeriods)
      : ExceptionWriter(doc, kVsHistoryKind, table, rowItems, rowPeriods) {
    const ExceptionsReportOptions& o = options_;
    // The default compares with one year earlier over the whole horizon: with 12 periods per year,
    // period 30 is set against 18. Otherwise the begin and end options are offsets from the
    // origin, so 1 and 6 with origin 24 give 25 to 30. The switches after this choice apply in
    // both modes.
    if (o.VsHistUseDefault != 0) {
      lag_ = doc.Calendar().periodsPerYear;
      window_ = AllForecastPeriods();
    } else {
      lag_ = o.VsHistPriorPeriods;
      window_ =
          o.VsHistAllPeriods != 0 ? AllForecastPeriods() : FromOrigin(o.VsHistBeginPeriod, o.VsHistEndPeriod);
    }
    kinds_ = o.GetVsHistForecastKinds();
    deviation_ = o.VsHistInclDeviation != 0;
    percent_ = o.VsHistInclPercentDev != 0;
    closest_ = HasComparisonColumn(doc, kVsHistoryType);
  }

  // An index without an item gives no row. An empty window gives no rows per period, but
  // cumulative mode still writes one row per item.
  void Write(const std::vector<int>& items) {
    for (const int index : items) {
      const CItem* item = ItemOf(index);
      if (item == nullptr) continue;
      if (options_.VsHistCumulative != 0)
        WriteTotalsRow(index, *item);
      else
        for (int period = window_.first; period <= window_.last; ++period)
          WritePeriodRow(index, *item, period);
    }
  }

 private:
  void WritePeriodRow(int index, const CItem& item, int period) {
    ReportRowTarget target = BeginRow(index, item);
    ExceptionCells cells(slot_, target);
    PutPeriodCell(doc_, target, period);
    const int past = period - lag_;
    double history = 0.0;
    const bool hasHistory = exceptions::SeriesValue(item, kSeriesHistory, past, history);
    if (hasHistory)
      cells.Value(history);
    else
      cells.Missing(kNoWidth);
    ClosestSeriesScores scores;
    for (const int kind : kinds_) {
      double forecast = 0.0;
      // Without history there is nothing to compare, so even an existing forecast is shown as "NA"
      // and earns no score.
      if (!hasHistory || !exceptions::SeriesValue(item, kind, period, forecast)) {
        cells.MissingSeries(deviation_, percent_);
        continue;
      }
      cells.Value(forecast);
      // With history 80 and forecast 100 the deviation is 20, the percent 0.25 and the score 20.
      // With history 0 the percent is "NA", but the score still counts.
      cells.Deviations(deviation_, percent_, forecast - history, history, kNoWidth);
      scores.emplace(std::fabs(forecast - history), GetSeriesLabel(kind));
    }
    if (closest_) cells.Closest(scores);
    EndRow(index, &period);
  }

  // One row of window totals. The percent divides by the forecast total, not the history's.
  void WriteTotalsRow(int index, const CItem& item) {
    ReportRowTarget target = BeginRow(index, item);
    ExceptionCells cells(slot_, target);
    if (options_.VsHistInclDateRange != 0) {
      PutPeriodCell(doc_, target, window_.first);
      PutPeriodCell(doc_, target, window_.last);
    }
    double history = 0.0;
    int counted = 0;
    // Sums the history one lag before each window period. Gaps are skipped, and counted tells a
    // true total of 0 from having no history at all.
    for (int period = window_.first; period <= window_.last; ++period) {
      double value = 0.0;
      if (!exceptions::SeriesValue(item, kSeriesHistory, period - lag_, value)) continue;
      history += value;
      ++counted;
    }
    cells.Value(history);
    if (options_.VsHistInclNandCount != 0) cells.Count(counted);
    ClosestSeriesScores scores;
    for (const int kind : kinds_) {
      double total = 0.0;
      // Forecasts are summed over the window on their own, whether or not the history has a value
      // one lag earlier.
      for (int period = window_.first; period <= window_.last; ++period) {
        double value = 0.0;
        if (exceptions::SeriesValue(item, kind, period, value)) total += value;
      }
      cells.Value(total);
      // The totals are still written when no history was found, but there are no deviations and no
      // scores, so the closest column reads "NA".
      if (counted == 0) {
        if (deviation_) cells.Missing();
        if (percent_) cells.Missing();
        continue;
      }
      // For example, a history total of 100 and a forecast total of 120 give 20 and 20 / 120,
      // about 0.167.
      cells.Deviations(deviation_, percent_, total - history, total, kDecimalCellWidth);
      scores.emplace(std::fabs(total - history), GetSeriesLabel(kind));
    }
    if (closest_) cells.Closest(scores);
    // A totals row stands for no single period, so it gets no entry in the period map.
    EndRow(index, nullptr);
  }

  // Periods between a forecast and the history it is compared with; the history is read at period
  // - lag_.
  int lag_ = 0;
  PeriodWindow window_;
  ForecastKindSet kinds_;
  bool deviation_ = true;
  bool percent_ = true;
  bool closest_ = false;
};

} // namespace

std::string GetLowestScoreName(const ClosestSeriesScores& scores) {
  if (scores.empty()) return exceptions::kMissingText;
  const auto lowest = scores.begin();
  // The multimap is sorted by distance, so a tie for the lowest shows in the first two entries. 5,
  // 5, 9 is tied; 5, 9, 9 is not. The distances must be exactly equal.
  const auto next = std::next(lowest);
  if (next != scores.end() && next->first == lowest->first)
    return platform::GetResourceString(platform::kIdsTiedScore);
  return lowest->second;
}

void WriteVsHistoryExceptions(CScriptDoc& doc, const std::vector<int>& items, app::CSheetTable& table,
                              std::map<int, int>& rowItems, std::map<int, int>& rowPeriods) {
  // The headings are written on construction, so an empty item list still gives a heading row.
  VsHistoryWriter(doc, table, rowItems, rowPeriods).Write(items);
}

void RegisterExceptionReportWriters(ReportWriterTable& writers) {
  using ItemListWriter = void (*)(CScriptDoc&, const std::vector<int>&, app::CSheetTable&,
                                  std::map<int, int>&, std::map<int, int>&);
  const std::pair<const char*, ItemListWriter> itemListWriters[] = {
      {"WriteVsHistoryExceptions", WriteVsHistoryExceptions},
      {"WriteAccuracyExceptions", WriteAccuracyExceptions},
      {"WriteVsArchiveExceptions", WriteVsArchiveExceptions},
      {"WriteCustomExceptions", WriteCustomExceptions},
      {"WriteFvaExceptions", WriteFvaExceptions},
  };
  // The function pointer is captured by value because the local array is gone by the time a writer
  // is called.
  for (const auto& [name, writer] : itemListWriters)
    writers.Register(name, [writer = writer](CScriptDoc& doc, const ReportWriterCall& call) {
      const std::vector<int> items = CollectReportItems(doc, ReportSlot(doc, call.kind), call.scope, -1);
      writer(doc, items, call.table, call.rowItems, call.rowPeriods);
    });
  // The waterfall report collects its own items.
  writers.Register("WriteWaterfallExceptions", [](CScriptDoc& doc, const ReportWriterCall& call) {
    WriteWaterfallExceptions(doc, call.scope, call.table, call.rowItems, call.rowPeriods);
  });
}

} // namespace vantrel
