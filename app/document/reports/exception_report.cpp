#include "app/document/reports/exception_report.h"

#include <cmath>
#include <set>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/series_numbers.h"
#include "app/core/settings/exceptions_report_options.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/report_frame.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_kinds.h"
#include "app/document/reports/report_columns.h"
#include "app/document/reports/report_writer_cells.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {

namespace {

constexpr int kVsHistoryType = 0;
constexpr int kVsHistoryKind = 7;
constexpr double kZeroBelow = 1e-8;
constexpr char kMissingText[] = "NA";
constexpr int kNoWidth = 0;

// An inclusive window of absolute periods; empty when last < first.
struct PeriodWindow {
  int first = 0;
  int last = -1;
};

// The cells every exception row writes alike, with the slot's decimals.
class ExceptionCells {
 public:
  ExceptionCells(const CViewSlot& slot, ReportRowTarget& target) : slot_(slot), target_(target) {}

  void Value(double value) {
    PutNumberCell(target_, std::fabs(value) < kZeroBelow ? 0.0 : value, slot_.decimals);
  }
  void Percent(double fraction) {
    PutNumberCell(target_, std::fabs(fraction) < kZeroBelow ? 0.0 : fraction, slot_.percentPrecision)
        .percent = true;
  }
  // "NA": width 100 where it stands for a value, 0 for a missing reference or divisor.
  void Missing(int width = kDecimalCellWidth) {
    PutTextCell(target_, kMissingText, width).notAvailable = true;
  }
  void Count(int count) { PutIntegerCell(target_, count, kDecimalCellWidth); }
  // The deviation and percent cells the switches ask for; the percent is missing when its
  // divisor is 0.
  void Deviations(bool deviation, bool percent, double difference, double divisor, int missingDivisorWidth) {
    if (deviation) Value(difference);
    if (!percent) return;
    if (divisor == 0.0)
      Missing(missingDivisorWidth);
    else
      Percent(difference / divisor);
  }
  void MissingSeries(bool deviation, bool percent) {
    Missing();
    if (deviation) Missing();
    if (percent) Missing();
  }
  void Closest(const ClosestSeriesScores& scores) {
    const std::string name = GetLowestScoreName(scores);
    PutTextCell(target_, name).notAvailable = platform::EqualsNoCase(name, kMissingText);
  }

 private:
  const CViewSlot& slot_;
  ReportRowTarget& target_;
};

// The frame every exception writer shares: headings, the row prefix of an item and the
// row maps.
class ExceptionWriter {
 public:
  ExceptionWriter(CScriptDoc& doc, int kind, app::CSheetTable& table, std::map<int, int>& rowItems,
                  std::map<int, int>& rowPeriods)
      : doc_(doc),
        kind_(kind),
        table_(table),
        rowItems_(rowItems),
        rowPeriods_(rowPeriods),
        slot_(ReportSlot(doc, kind)),
        levels_(GetLevelCount(doc)) {
    GetExceptionOptionsForKind(doc.options.Exceptions, options_, kind);
    attributes_ = GetSelectedAttributeIndexes(doc, GetAttributeSet(options_, options_.ExceptionsType));
    int column = 1;
    WriteHeadingRow(ReportRowTarget{table_, slot_.outputWidths, 1, column},
                    GetReportColumnNames(doc_, kind_));
  }

 protected:
  // Starts a row: the item's name, status, attribute, description, Pareto and comment cells.
  ReportRowTarget BeginRow(int index, const CItem& item) {
    column_ = 1;
    ReportRowTarget target{table_, slot_.outputWidths, row_, column_};
    WriteItemRowPrefix(doc_, kind_, slot_, attributes_, levels_, index, item, target);
    return target;
  }
  void EndRow(int index, const int* period) {
    rowItems_[row_] = index;
    if (period != nullptr) rowPeriods_[row_] = *period;
    ++row_;
  }
  const CItem* ItemOf(int index) {
    if (index >= doc_.GetMainItemCount()) return &doc_.MainHierarchy().GetOrCreateItem(index);
    return doc_.GetItem(index);
  }
  // Origin + 1 to origin + horizon.
  PeriodWindow AllForecastPeriods() const {
    const int origin = GetForecastOriginPeriod(doc_);
    return {origin + 1, origin + doc_.options.Horizon};
  }
  PeriodWindow FromOrigin(int begin, int end) const {
    const int origin = GetForecastOriginPeriod(doc_);
    return {origin + begin, origin + end};
  }

  CScriptDoc& doc_;
  int kind_;
  app::CSheetTable& table_;
  std::map<int, int>& rowItems_;
  std::map<int, int>& rowPeriods_;
  CViewSlot& slot_;
  int levels_;
  ExceptionsReportOptions options_;
  std::vector<int> attributes_;
  int row_ = 2;
  int column_ = 1;
};

class VsHistoryWriter : public ExceptionWriter {
 public:
  VsHistoryWriter(CScriptDoc& doc, app::CSheetTable& table, std::map<int, int>& rowItems,
                  std::map<int, int>& rowPeriods)
      : ExceptionWriter(doc, kVsHistoryKind, table, rowItems, rowPeriods) {
    const ExceptionsReportOptions& o = options_;
    if (o.VsHistUseDefault != 0) {
      lag_ = doc.calendar.periodsPerYear;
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
    const bool hasHistory = item.HasSeriesValue(kSeriesHistory, past);
    const double history = hasHistory ? item.GetSeriesValue(kSeriesHistory, past, true) : 0.0;
    if (hasHistory)
      cells.Value(history);
    else
      cells.Missing(kNoWidth);
    ClosestSeriesScores scores;
    for (const int kind : kinds_) {
      if (!hasHistory || !item.HasSeriesValue(kind, period)) {
        cells.MissingSeries(deviation_, percent_);
        continue;
      }
      const double forecast = item.GetSeriesValue(kind, period, true);
      cells.Value(forecast);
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
    for (int period = window_.first; period <= window_.last; ++period)
      if (item.HasSeriesValue(kSeriesHistory, period - lag_)) {
        history += item.GetSeriesValue(kSeriesHistory, period - lag_, true);
        ++counted;
      }
    cells.Value(history);
    if (options_.VsHistInclNandCount != 0) cells.Count(counted);
    ClosestSeriesScores scores;
    for (const int kind : kinds_) {
      double total = 0.0;
      for (int period = window_.first; period <= window_.last; ++period)
        if (item.HasSeriesValue(kind, period)) total += item.GetSeriesValue(kind, period, true);
      cells.Value(total);
      if (counted == 0) {
        if (deviation_) cells.Missing();
        if (percent_) cells.Missing();
        continue;
      }
      cells.Deviations(deviation_, percent_, total - history, total, kDecimalCellWidth);
      scores.emplace(std::fabs(total - history), GetSeriesLabel(kind));
    }
    if (closest_) cells.Closest(scores);
    EndRow(index, nullptr);
  }

  int lag_ = 0;
  PeriodWindow window_;
  ForecastKindSet kinds_;
  bool deviation_ = true;
  bool percent_ = true;
  bool closest_ = false;
};

} // namespace

std::string GetLowestScoreName(const ClosestSeriesScores& scores) {
  if (scores.empty()) return kMissingText;
  const auto lowest = scores.begin();
  const auto next = std::next(lowest);
  if (next != scores.end() && next->first == lowest->first)
    return platform::GetResourceString(platform::kIdsTiedScore);
  return lowest->second;
}

void WriteVsHistoryExceptions(CScriptDoc& doc, const std::vector<int>& items, app::CSheetTable& table,
                              std::map<int, int>& rowItems, std::map<int, int>& rowPeriods) {
  VsHistoryWriter(doc, table, rowItems, rowPeriods).Write(items);
}

void RegisterExceptionReportWriters() {
  RegisterReportWriter("WriteVsHistoryExceptions", [](CScriptDoc& doc, const ReportWriterCall& call) {
    const std::vector<int> items = CollectReportItems(doc, ReportSlot(doc, call.kind), call.scope, -1);
    WriteVsHistoryExceptions(doc, items, call.table, call.rowItems, call.rowPeriods);
  });
}

} // namespace vantrel
