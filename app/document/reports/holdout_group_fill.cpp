// The rolling evaluation of a group: per lead time the out-of-sample sums of the forecast end
// items below it (their MAD, MAD/mean, MAPE, SMAPE and GMRAE, cumulative where the report
// asks) and the share of their held-back actuals that stayed within the upper limit.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/settings/report_options.h"
#include "app/core/values/formula_value.h"
#include "app/document/document/script_doc.h"
#include "app/document/reports/holdout_tables.h"
#include "app/document/reports/model_detail_fills.h"
#include "platform/strings/holdout_string_ids.h"

namespace vantrel::details {
namespace {

namespace ids = platform;
using R = ReportOptions;

// Only the share over all lead times has fixed decimals; the share of each lead time takes its
// decimals from the report options.
constexpr int kGroupOverallShareDecimals = 2;

// The sums over the group's items at one lead time.
struct GroupLeadSums {
  double points = 0.0; // nMad
  double within = 0.0; // nMad - nOver
  double mad = 0.0;
  double mape = 0.0;
  double mapePoints = 0.0;
  double smape = 0.0;
  double smapePoints = 0.0;
  // A sum of logarithms, turned back by the exponential in GroupValue.
  double gmrae = 0.0;
  double gmraePoints = 0.0;
  // Each item adds one ratio whatever its number of points, so MAD/mean is a plain average over
  // items, whereas the other statistics weigh items by their points.
  double ratios = 0.0; // the items' MAD/mean ratios
  double ratioItems = 0.0;
};

enum class Group { Mad, MadMean, Mape, Smape, Gmrae };

using GroupStatistic = HoldoutStatistic<Group>;

// The order here is the order of the columns in the report.
constexpr GroupStatistic kGroup[] = {
    {Group::Mad, ids::kIdsHoldoutMad, &R::ColsOOSRollMAD, &R::PrecisionOOSRollMAD, true, false, false},
    {Group::MadMean, ids::kIdsHoldoutMadMean, &R::ColsOOSRollMMR, &R::PrecisionOOSRollMMR, false, false,
     false},
    {Group::Mape, ids::kIdsHoldoutMape, &R::ColsOOSRollMAPE, &R::PrecisionOOSRollMAPE, true, true, false},
    {Group::Smape, ids::kIdsHoldoutSmape, &R::ColsOOSRollSMAPE, &R::PrecisionOOSRollSMAPE, false, true, true},
    {Group::Gmrae, ids::kIdsHoldoutGmrae, &R::ColsOOSRollGMRAE, &R::PrecisionOOSRollGMRAE, false, false,
     true},
};

std::vector<GroupLeadSums> SumGroupItems(CScriptDoc& doc, int groupIndex, int holdout) {
  // The holdout must not be negative, as it would turn into a huge size; the caller clamps it.
  std::vector<GroupLeadSums> sums(static_cast<std::size_t>(holdout));
  std::vector<int> below;
  doc.MainHierarchy().CollectDescendants(groupIndex, below, false);
  for (const int index : below) {
    const CItem* item = doc.GetItem(index);
    // Only end items that are not excluded and have both a forecast and rolling statistics take
    // part.
    if (item == nullptr || !item->IsDefinedEndItem() || item->nExclusion != 0 || !item->HasForecast() ||
        item->rollStats.empty())
      continue;
    // An item with 6 lead times under a holdout of 4 adds its first 4; one with 2 adds to the
    // first 2 only, so later lead times may rest on fewer items.
    const std::size_t leads = std::min(item->rollStats.size(), sums.size());
    for (std::size_t k = 0; k < leads; ++k) {
      const rollstat& e = item->rollStats[k];
      GroupLeadSums& s = sums[k];
      s.points += e.nMad;
      s.within += e.nMad - e.nOver;
      s.mad += e.dMad;
      s.mape += e.dMape;
      s.mapePoints += e.nMape;
      s.smape += e.dSmape;
      s.smapePoints += e.nSmape;
      s.gmrae += e.dGmrae;
      s.gmraePoints += e.nGmrae;
      // The point count cancels out of MAD divided by mean: a summed error of 20 on summed actuals
      // of 200 gives 0.1. With actuals summing to zero the item is left out of both the ratios and
      // their count.
      if (e.dSumActual != 0.0) {
        s.ratios += e.dMad / e.dSumActual;
        s.ratioItems += 1.0;
      }
    }
  }
  return sums;
}

double GroupRatio(double sum, double count) { return count > 0.0 ? sum / count : kMissingValue; }

// The statistic at lead k (from 1), or over leads 1 .. k.
double GroupValue(Group kind, const std::vector<GroupLeadSums>& sums, int k, bool cumulative) {
  GroupLeadSums s;
  // For k = 3 the cumulative loop adds entries 0, 1 and 2, the other one entry 2 alone. Sums are
  // added before the division, so lead times weigh by their points: 10 over 5 points and 30 over
  // 10 give 40 / 15, about 2.67, not the average of 2 and 3.
  for (int j = cumulative ? 0 : k - 1; j < k; ++j) {
    const GroupLeadSums& e = sums[static_cast<std::size_t>(j)];
    s.points += e.points;
    s.mad += e.mad;
    s.mape += e.mape;
    s.mapePoints += e.mapePoints;
    s.smape += e.smape;
    s.smapePoints += e.smapePoints;
    s.gmrae += e.gmrae;
    s.gmraePoints += e.gmraePoints;
    s.ratios += e.ratios;
    s.ratioItems += e.ratioItems;
  }
  switch (kind) {
    case Group::Mad:
      return GroupRatio(s.mad, s.points);
    case Group::MadMean:
      return GroupRatio(s.ratios, s.ratioItems);
    case Group::Mape:
      return GroupRatio(s.mape, s.mapePoints);
    case Group::Smape:
      return GroupRatio(s.smape, s.smapePoints);
    case Group::Gmrae:
      // The exponential of the mean logarithm: a log sum of 0 over 4 points gives 1. Any mean is
      // valid, negative ones too, so only the count decides whether the value is missing.
      return s.gmraePoints > 0.0 ? std::exp(s.gmrae / s.gmraePoints) : kMissingValue;
  }
  return kMissingValue;
}

void WriteGroupLeadLabels(ReportSheetPen& pen, int top, const std::vector<GroupLeadSums>& sums) {
  pen.Text(top + 1, kReportLabelCol, Text(ids::kIdsGroupLeadHeadings), ReportTitleLook());
  for (std::size_t k = 1; k <= sums.size(); ++k) {
    const GroupLeadSums& s = sums[k - 1];
    // The lead time, the points behind MAD and the points behind MAPE; the counts are summed as
    // doubles and shown as whole numbers.
    const std::string label = std::to_string(k) + " / " + std::to_string(static_cast<long long>(s.points)) +
                              " / " + std::to_string(static_cast<long long>(s.mapePoints));
    pen.Text(top + 1 + static_cast<int>(k), kReportSubLabelCol, label, ReportPlainLook());
  }
}

} // namespace

void FillGroupRollingEvaluation(ReportSheetPen& pen, int& row, int groupIndex, const CItem& group) {
  CScriptDoc& doc = pen.Doc();
  const R& r = doc.Options().ReportSettings;
  // Below style 3 nothing is written and the row cursor stays where it was.
  if (r.Style < 3) return;
  const std::vector<GroupLeadSums> sums =
      SumGroupItems(doc, groupIndex, std::clamp(doc.Calendar().Holdout, 0, kMaxTableRows));
  const bool cumulative = r.OOSRollCume != 0;

  WriteHoldoutTitle(pen, row, ids::kIdsGroupRollingEvaluationTitle, group);
  std::vector<const GroupStatistic*> shown;
  std::vector<HoldoutColumn> columns;
  for (const GroupStatistic& s : kGroup) {
    if (!IsHoldoutStatisticShown(s, r)) continue;
    shown.push_back(&s);
    columns.push_back({cumulative ? 2 : 1, s.breaksBefore});
  }
  // Added last and without a condition, so places.back() exists and is this column, while shown[i]
  // and places[i] keep the same index.
  columns.push_back({1, true}); // below the upper limit
  const std::vector<HoldoutPlace> places = PlaceHoldoutColumns(columns);
  // The group's own lead times set the block height; more lead times of the project's
  // holdout than the group has keep their rows inside the block.
  const int height = std::max(std::min(static_cast<int>(group.rollStats.size()), kMaxTableRows),
                              static_cast<int>(sums.size())) +
                     3;
  // Blocks lie `height` rows apart and each repeats the labels. The 3 rows beyond the lead times
  // are the two heading rows and the overall share below the last lead time.
  for (int block = 0; block < HoldoutBlockCount(places); ++block)
    WriteGroupLeadLabels(pen, row + block * height, sums);
  const int n = static_cast<int>(sums.size());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const GroupStatistic& s = *shown[i];
    const int top = row + places[i].block * height;
    const int c = places[i].column;
    WriteHoldoutHeading(pen, top, c, s.heading, cumulative);
    for (int k = 1; k <= n; ++k) {
      // The first pass writes the lead time's own value at c + 1, the second the cumulative one at
      // c + 3, next to the headings WriteHoldoutHeading placed at c and c + 2.
      for (int pass = 0; pass < (cumulative ? 2 : 1); ++pass) {
        const double value = GroupValue(s.kind, sums, k, pass == 1);
        const int column = c + 1 + 2 * pass;
        if (value == kMissingValue) {
          pen.Text(top + 1 + k, column, "NA", ReportPlainLook());
        } else if (s.percent) {
          pen.Percent(top + 1 + k, column, value, r.*s.precision);
        } else {
          pen.Number(top + 1 + k, column, value, r.*s.precision);
        }
      }
    }
  }
  const HoldoutPlace& limit = places.back();
  const int top = row + limit.block * height;
  pen.Text(top, limit.column, Text(ids::kIdsBelowTheUpper), ReportHeadingLook());
  pen.Text(top + 1, limit.column, Text(ids::kIdsUpperLimitWord), ReportHeadingLook());
  double points = 0.0;
  double within = 0.0;
  for (int k = 1; k <= n; ++k) {
    const GroupLeadSums& s = sums[static_cast<std::size_t>(k - 1)];
    // Totals are kept apart from the shares, so the overall figure weighs by points: 8 of 10 and
    // 27 of 30 give 0.8 and 0.9, and 35 / 40 = 0.875 overall. A lead time without points gets no
    // cell.
    points += s.points;
    within += s.within;
    if (s.points > 0.0)
      pen.Percent(top + 1 + k, limit.column + 1, s.within / s.points, r.PrecisionOOSRollBelowUpperLimit);
  }
  if (points > 0.0) pen.Percent(top + 2 + n, limit.column + 1, within / points, kGroupOverallShareDecimals);
  // Taken from the last row the pen wrote rather than from the block height, which can exceed the
  // rows in use; one blank row follows.
  row = pen.LastRow() + 2;
}

} // namespace vantrel::details
