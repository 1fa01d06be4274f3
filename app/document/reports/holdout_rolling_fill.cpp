// The rolling evaluation of an item: per lead time the out-of-sample MAD, MAD/mean, MAPE,
// SMAPE and GMRAE that the forecast's rolling evaluation summed, each with its cumulative
// value over the lead times up to it when the report asks for it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/items/rolling_evaluation.h"
#include "app/core/settings/report_options.h"
#include "app/document/document/script_doc.h"
#include "app/document/reports/holdout_tables.h"
#include "app/document/reports/model_detail_fills.h"
#include "platform/strings/holdout_string_ids.h"

namespace vantrel::details {
namespace {

namespace ids = platform;
using R = ReportOptions;

enum class Rolling { Mad, MadMean, Mape, Smape, Gmrae };

using RollingStatistic = HoldoutStatistic<Rolling>;

constexpr RollingStatistic kRolling[] = {
    {Rolling::Mad, ids::kIdsHoldoutMad, &R::ColsOOSRollMAD, &R::PrecisionOOSRollMAD, true, false, false},
    {Rolling::MadMean, ids::kIdsHoldoutMadMean, &R::ColsOOSRollMMR, &R::PrecisionOOSRollMMR, false, false,
     false},
    {Rolling::Mape, ids::kIdsHoldoutMape, &R::ColsOOSRollMAPE, &R::PrecisionOOSRollMAPE, true, true, false},
    {Rolling::Smape, ids::kIdsHoldoutSmape, &R::ColsOOSRollSMAPE, &R::PrecisionOOSRollSMAPE, false, true,
     true},
    {Rolling::Gmrae, ids::kIdsHoldoutGmrae, &R::ColsOOSRollGMRAE, &R::PrecisionOOSRollGMRAE, false, false,
     true},
};

// A ratio, or the missing value when the count is below one.
double RollingRatio(double sum, double count) { return count < 1.0 ? kMissingValue : sum / count; }
// The rolling record's -1 for no points becomes the missing value.
double RollingAccumulated(double value) { return value == -1.0 ? kMissingValue : value; }

// The statistic at lead time k (from 1) and, with `cumulative`, over lead times 1 .. k.
double RollingValue(Rolling kind, const RollingEvalRecord& record, int k, bool cumulative) {
  const rollstat& e = record.Entries()[k - 1];
  switch (kind) {
    case Rolling::Mad:
      return cumulative ? RollingAccumulated(record.CumulativeMad(k - 1)) : RollingRatio(e.dMad, e.nMad);
    case Rolling::MadMean: {
      if (cumulative) return RollingAccumulated(record.CumulativeMadToMean(k - 1));
      if (e.nMad < 1 || e.dSumActual == 0.0) return kMissingValue;
      return (e.dMad / e.nMad) / (e.dSumActual / e.nMad);
    }
    case Rolling::Mape:
      return cumulative ? RollingAccumulated(record.CumulativeMape(k - 1)) : RollingRatio(e.dMape, e.nMape);
    case Rolling::Smape:
      return cumulative ? RollingAccumulated(record.CumulativeSymmetricApe(k - 1))
                        : RollingRatio(e.dSmape, e.nSmape);
    case Rolling::Gmrae: {
      if (e.nGmrae < 1) return kMissingValue;
      if (!cumulative) return std::exp(e.dGmrae / e.nGmrae);
      // Summed here: a mean log error of -1 is a value, not the record's "no points".
      double logs = 0.0;
      long long points = 0;
      for (int j = 0; j < k; ++j) {
        logs += record.Entries()[j].dGmrae;
        points += record.Entries()[j].nGmrae;
      }
      return points > 0 ? std::exp(logs / static_cast<double>(points)) : kMissingValue;
    }
  }
  return kMissingValue;
}

void WriteRollingValue(ReportSheetPen& pen, int row, int column, double value, const RollingStatistic& s,
                       const R& r) {
  if (value == kMissingValue) {
    pen.Missing(row, column);
  } else if (s.percent) {
    pen.Percent(row, column, value, r.*s.precision);
  } else {
    pen.Number(row, column, value, r.*s.precision);
  }
}

} // namespace

void FillRollingEvaluation(ReportSheetPen& pen, int& row, const CItem& item) {
  const R& r = pen.Doc().Options().ReportSettings;
  if (r.Style < 3) return;
  RollingEvalRecord record;
  record.Init(static_cast<int>(item.rollStats.size()));
  for (std::size_t k = 0; k < item.rollStats.size(); ++k) record.Entries()[k] = item.rollStats[k];
  const int n = std::min(record.Count(), kMaxTableRows);
  const bool cumulative = r.OOSRollCume != 0;

  WriteHoldoutTitle(pen, row, ids::kIdsRollingEvaluationTitle, item);
  std::vector<const RollingStatistic*> shown;
  std::vector<HoldoutColumn> columns;
  for (const RollingStatistic& s : kRolling) {
    if (!IsHoldoutStatisticShown(s, r)) continue;
    shown.push_back(&s);
    columns.push_back({cumulative ? 2 : 1, s.breaksBefore});
  }
  const std::vector<HoldoutPlace> places = PlaceHoldoutColumns(columns);
  const int height = n + 3;
  std::vector<int> counts;
  for (int k = 1; k <= n; ++k) counts.push_back(record.Entries()[k - 1].nMad);
  for (int block = 0; block < HoldoutBlockCount(places); ++block)
    WriteLeadTimeColumn(pen, row + block * height, counts);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const RollingStatistic& s = *shown[i];
    const int top = row + places[i].block * height;
    const int c = places[i].column;
    WriteHoldoutHeading(pen, top, c, s.heading, cumulative);
    for (int k = 1; k <= n; ++k) {
      WriteRollingValue(pen, top + 1 + k, c + 1, RollingValue(s.kind, record, k, false), s, r);
      if (cumulative) WriteRollingValue(pen, top + 1 + k, c + 3, RollingValue(s.kind, record, k, true), s, r);
    }
  }
  row = pen.LastRow() + 2;
}

} // namespace vantrel::details
