// Waterfall exceptions (exception type 5, view kind 20): per item and judged forecast kind,
// how well the archived forecasts of one lead time matched the history over the recent
// periods. The series analysis gives mean forecast, mean error, MAD, mean percent error,
// MAPE and the share-weighted CMAPE; the end-position and component analyses give a group's
// MAD, MAPE and WMAPE over its end items or its children.
#include <algorithm>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/series_numbers.h"
#include "app/core/settings/inival.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/waterfall_cache.h"
#include "app/document/reports/document_waterfall_items.h"
#include "app/document/reports/exception_report.h"
#include "app/document/reports/exception_writer.h"
#include "app/document/reports/report_writer_cells.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {

namespace {

using exceptions::ExceptionCells;
using exceptions::PeriodWindow;

constexpr int kWaterfallKind = 20;
constexpr int kScopeAllGroups = 3;
constexpr int kSeriesAnalysis = 0;
constexpr int kEndPositionAnalysis = 1;
constexpr int kComponentAnalysis = 2;

// The figures of one judged kind; -9999 where a count is 0.
struct KindFigures {
  // Written once per row, taken from the first judged kind.
  int count = 0; // i for the series analysis, c for the others
  data::ItemAccuracyStats stats;
  // The figures start as missing, so one that an analysis does not compute cannot pass for a 0.
  double cmape = data::kWaterfallMissing;
  double mad = data::kWaterfallMissing;
  double mape = data::kWaterfallMissing;
  double wmape = data::kWaterfallMissing;
};

// Avoids the division by 0: a sum of 12 over 4 gives 3, any sum over 0 gives the missing mark that
// WriteFigures tests for.
double MeanOr(double sum, int count) { return count > 0 ? sum / count : data::kWaterfallMissing; }

int AnalysisLabel(int analysis) {
  switch (analysis) {
    case kEndPositionAnalysis:
      return platform::kIdsAnalysisEndPosition;
    case kComponentAnalysis:
      return platform::kIdsAnalysisComponent;
    default:
      return platform::kIdsAnalysisSeries;
  }
}

// One run over the report's items. The constructor takes the options from the base class and sets
// the window, Write finds the archive cells of the lead time once, and the rows then read from
// them.
class WaterfallWriter : public exceptions::ExceptionWriter {
 public:
  WaterfallWriter(CScriptDoc& doc, app::CSheetTable& table, std::map<int, int>& rowItems,
                  std::map<int, int>& rowPeriods)
      : ExceptionWriter(doc, kWaterfallKind, table, rowItems, rowPeriods), waterfallItems_(doc) {
    const ExceptionsReportOptions& o = options_;
    analysis_ = o.WaterfallAnalysisType;
    lead_ = o.WaterfallLeadTime;
    kinds_ = o.GetWaterfallForecastKinds();
    window_.last = GetForecastOriginPeriod(doc);
    // At least as many periods as the lead time. With the last period 40, a lead of 3 and 6
    // tracking periods the window is 35 to 40; a lead of 8 makes it 33 to 40.
    window_.first = window_.last - std::max(lead_, ProjectOptions().ReportSettings.TrackingPeriods) + 1;
  }

  // The options being written decide the item list: the end-position and component analyses
  // judge every group, the series analysis the scope's items.
  void Write(int scope) {
    const std::vector<int> items = CollectReportItems(
        doc_, slot_,
        analysis_ == kEndPositionAnalysis || analysis_ == kComponentAnalysis ? kScopeAllGroups : scope, -1);
    leadMap_ = FindLead();
    // Without a lead time, a database or archived cells for the lead no row is written, not even
    // with the option to show all items.
    if (leadMap_ == nullptr) return;
    for (const int index : items)
      if (const CItem* item = ItemOf(index)) WriteItemRow(index, *item);
  }

 private:
  // The result points into the cache, so the cache must not be rebuilt while the rows are being
  // written.
  const data::WaterfallLeadMap* FindLead() {
    if (lead_ < 1 || !DatabaseConnected()) return nullptr;
    WaterfallCache& cache = BuildWaterfallCache(doc_, window_.first, window_.last, false, lead_);
    const auto found = cache.leads.find(lead_);
    return found != cache.leads.end() ? &found->second : nullptr;
  }

  // The item's records whose target lies in the window.
  int CountRecords(int index, const CItem& item, data::WaterfallCellMap& records) const {
    // An item whose last period lies before its origin counts as having no records, and its map
    // stays empty.
    if (item.GetLastPeriod(false) < item.GetOrigin()) return 0;
    data::CollectWaterfallCells(*leadMap_, waterfallItems_, index, records);
    // The map keeps the records outside the window as well; the count alone is limited, by the
    // target period that comes first in the key.
    return static_cast<int>(std::count_if(records.begin(), records.end(), [this](const auto& record) {
      return window_.Contains(record.first.first);
    }));
  }

  KindFigures Figures(int index, int depth, int records, const data::WaterfallCellMap& cells,
                      int kind) const {
    KindFigures f;
    // The series analysis judges the item's own cells. The other two add up errors over the items
    // below it and leave the stats and the CMAPE untouched.
    if (analysis_ == kSeriesAnalysis) {
      f.count = records;
      f.stats.itemIndex = index;
      data::ComputeAccuracyOfCells(cells, waterfallItems_, window_.first, window_.last, f.stats, kind);
      f.cmape =
          data::ComputeShareWeightedApe(cells, waterfallItems_, window_.first, window_.last, index, kind);
      return f;
    }
    data::WaterfallErrorSums sums;
    // At depth levels_ - 2 the component analysis takes the end-item sums too: with four levels, a
    // group at depth 2 gets the same figures from both analyses.
    if (analysis_ == kEndPositionAnalysis || depth == levels_ - 2) {
      int periods = 0;
      data::AccumulateEndItemErrors(*leadMap_, waterfallItems_, index, window_.first, window_.last, periods,
                                    sums, kind);
    } else {
      data::AccumulateChildErrors(*leadMap_, waterfallItems_, index, window_.first, window_.last, sums, kind);
    }
    f.count = sums.absErrorCount;
    // MAD and MAPE have counts of their own because they can differ.
    f.mad = MeanOr(sums.absErrorSum, sums.absErrorCount);
    f.mape = MeanOr(sums.absPercentSum, sums.absPercentCount);
    // Divided by the item's own records in the window and not by the number of errors summed, so
    // it is missing when the item has no records.
    f.wmape = MeanOr(sums.weightedPercentSum, records);
    return f;
  }

  void WriteItemRow(int index, const CItem& item) {
    data::WaterfallCellMap archived;
    const int records = CountRecords(index, item, archived);
    // Decided before BeginRow, so that a skipped item leaves no started row behind.
    if (records == 0 && options_.WaterfallShowAll == 0) return;
    const int depth = MainHierarchy().GetDepth(index);
    ReportRowTarget target = BeginRow(index, item);
    ExceptionCells cells(slot_, target);
    PutIntegerCell(target, lead_);
    PutTextCell(target, platform::GetResourceString(AnalysisLabel(analysis_)), kDecimalCellWidth);
    // The count comes out of the first kind's figures, so it is written inside the loop; with no
    // kind chosen the row has no count.
    bool first = true;
    for (const int kind : kinds_) {
      const KindFigures f = Figures(index, depth, records, archived, kind);
      // The count once, before the first kind's label.
      if (first) PutIntegerCell(target, f.count, analysis_ == kSeriesAnalysis ? kDecimalCellWidth : 0);
      first = false;
      PutTextCell(target, GetSeriesLabel(kind));
      WriteFigures(cells, f);
    }
    EndRow(index, nullptr);
  }

  // A figure that is switched off takes no cell, while one that is switched on but missing takes a
  // cell marked as such. Rows of the same options therefore have the same number of cells and stay
  // aligned.
  void WriteFigures(ExceptionCells& cells, const KindFigures& f) const {
    const ExceptionsReportOptions& o = options_;
    const auto value = [&cells](bool on, double v) {
      if (!on) return;
      // An exact comparison is enough, because the mark is assigned and not calculated.
      if (v == data::kWaterfallMissing)
        cells.Missing();
      else
        cells.Value(v);
    };
    const auto percent = [&cells](bool on, double v) {
      if (!on) return;
      if (v == data::kWaterfallMissing)
        cells.Missing();
      else
        cells.Percent(v);
    };
    if (analysis_ == kSeriesAnalysis) {
      value(o.WaterfallUseAvgForecast != 0, f.stats.meanForecast);
      value(o.WaterfallUseAvgError != 0, f.stats.meanError);
      value(o.WaterfallUseMAD != 0, f.stats.meanAbsError);
      percent(o.WaterfallUseAvgPercError != 0, f.stats.meanPercentError);
      percent(o.WaterfallUseMAPE != 0, f.stats.meanAbsPercentError);
      percent(o.WaterfallUseCMAPE != 0, f.cmape);
      return;
    }
    // The group analyses have no mean forecast or mean errors with a sign, so those options have
    // no effect here.
    value(o.WaterfallUseMAD != 0, f.mad);
    percent(o.WaterfallUseMAPE != 0, f.mape);
    percent(o.WaterfallUseWMAPE != 0, f.wmape);
  }

  DocumentWaterfallItems waterfallItems_;
  int analysis_ = kSeriesAnalysis;
  int lead_ = 1;
  ForecastKindSet kinds_;
  PeriodWindow window_;
  // Set by Write before the first row; CountRecords and Figures use it without a test for null.
  const data::WaterfallLeadMap* leadMap_ = nullptr;
};

} // namespace

void WriteWaterfallExceptions(CScriptDoc& doc, int scope, app::CSheetTable& table,
                              std::map<int, int>& rowItems, std::map<int, int>& rowPeriods) {
  WaterfallWriter(doc, table, rowItems, rowPeriods).Write(scope);
}

} // namespace vantrel
