/*
 * Lays out the active item's archived forecasts as a waterfall: origins as rows, target periods as
 * columns, and below them accuracy statistics per lead time. Write first finds the range of
 * targets, since it sets the sheet's width, then writes the header and the body and fills the
 * background last. The body takes one column at a time, and column k serves twice: as the k-th
 * target in the upper part and as lead time k in the statistics. The waterfall cache supplies the
 * archived cells, and range_ decides which of them are shown and where.
 */
#include "app/document/reports/waterfall_report.h"

#include <algorithm>
#include <climits>
#include <set>
#include <string>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/series_numbers.h"
#include "app/core/utilities/number_functions.h"
#include "app/core/utilities/string_helpers.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/waterfall_cache.h"
#include "app/document/reports/document_waterfall_items.h"
#include "app/document/reports/exception_writer.h"
#include "app/document/reports/report_sheet_pen.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel {
namespace {

using platform::GetResourceString;

constexpr int kTitleCol = kReportTitleCol;
constexpr int kDataCol = kReportLabelCol; // the labels; target k is column kDataCol + k
// Keeps a short range from making a narrow sheet: 4 targets still give 6 + 3 = 9 columns, 12
// targets give 15.
constexpr int kMinTargetColumns = 6;
constexpr int kExtraColumns = 3;
constexpr int kDefaultTrackingPeriods = 6;
constexpr int kFormForecasts = 0;
constexpr int kFormErrors = 1;
constexpr int kFormPercentErrors = 2;
constexpr int kAttributeValueOffset = 2;
constexpr int kTitleWidth = 110;
constexpr int kLabelWidth = 160;
constexpr int kValueWidth = 90;
constexpr int kArchiveGraphKind = 2; // its slot keeps the attributes the archive views show

// Puts the text in place of the first %s of the string resource.
std::string WithText(int id, const std::string& text) {
  return app::ReplaceFirst(GetResourceString(id), "%s", text);
}

// A look with nothing set but the fill.
SheetLook Filled(Colour colour) {
  SheetLook look;
  look.interior = colour;
  return look;
}

// Any variable without a case of its own is labelled as the adjusted forecast.
int VariableLabel(int variable) {
  switch (variable) {
    case kSeriesStatistical:
      return platform::kIdsWordStatForecast;
    case kSeriesBaseline:
      return platform::kIdsRowBaseline;
    case kSeriesOriginal:
      return platform::kIdsRowOriginalForecast;
    case kSeriesInheritedOverrides:
      return platform::kIdsRowInheritedOverrides;
    default:
      return platform::kIdsRowAdjustedForecast;
  }
}

// The variants for units are completed with the name of the units by WithText in WriteHeader.
int FormLabel(int form, bool inUnits) {
  switch (form) {
    case kFormErrors:
      return inUnits ? platform::kIdsWaterfallShowErrorsIn : platform::kIdsWaterfallShowErrors;
    case kFormPercentErrors:
      return inUnits ? platform::kIdsWaterfallShowPercentErrorsIn : platform::kIdsWaterfallShowPercentErrors;
    default:
      return inUnits ? platform::kIdsWaterfallShowForecastsIn : platform::kIdsWaterfallShowForecasts;
  }
}

// A count of 0 gives the missing value, which WriteSection shows as missing or as an empty cell.
double MeanOr(double sum, int count) { return count > 0 ? sum / count : kMissingValue; }

// The target periods and origins the report shows.
struct WaterfallRange {
  // The defaults make an empty range: 0 to -1 holds no target.
  int firstTarget = 0;
  int lastTarget = -1;
  int firstOrigin = 0;
  // Both ends count, so 35 to 40 are 6 targets. A last target before the first one gives 0 and not
  // a negative number.
  int Targets() const { return std::max(0, lastTarget - firstTarget + 1); }
};

class WaterfallReportWriter {
 public:
  // tracking_ falls back to 6 when the option is 0 or less. It reads options_, which therefore has
  // to be declared before it.
  WaterfallReportWriter(CScriptDoc& doc, int decimals, int percentDecimals)
      : doc_(doc),
        options_(doc.Options().ReportSettings),
        decimals_(decimals),
        percentDecimals_(percentDecimals),
        tracking_(options_.TrackingPeriods > 0 ? options_.TrackingPeriods : kDefaultTrackingPeriods),
        items_(doc) {}

  ReportSheet Write() {
    const int index = doc_.GetActiveIndex();
    const CItem* item = index >= 0 && index < doc_.GetMainItemCount() ? doc_.GetItem(index) : nullptr;
    if (item == nullptr || item->bInactive) return NothingToShow();
    // Comes before the sheet is made, as the number of targets decides the columns; the body
    // relies on it as well.
    range_ = FindRange();
    ReportSheet sheet(std::max(range_.Targets(), kMinTargetColumns) + kExtraColumns);
    SetColumnWidths(sheet);
    ReportSheetPen pen(doc_, sheet, decimals_, percentDecimals_);
    int row = 1;
    WriteHeader(pen, row, *item);
    WriteBody(pen, row, index, *item);
    sheet.SetRowCount(std::max(row, pen.LastRow() + 1));
    // Last, because it fills just the cells that have no colour yet, and it needs the row count
    // set above.
    FillBackground(sheet);
    return sheet;
  }

 private:
  static ReportSheet NothingToShow() {
    ReportSheet sheet(kMinTargetColumns + kExtraColumns);
    SetColumnWidths(sheet);
    sheet.SetText(1, kDataCol, GetResourceString(platform::kIdsNothingToShow), ReportValueLook());
    sheet.SetRowCount(2);
    return sheet;
  }

  // A narrow title column (its texts run on to the right), the labels' column and the
  // targets' and lead times' columns.
  static void SetColumnWidths(ReportSheet& sheet) {
    for (int c = 1; c < sheet.ColumnCount(); ++c)
      sheet.SetColumnWidth(c, c == kTitleCol ? kTitleWidth : c == kDataCol ? kLabelWidth : kValueWidth);
  }

  // Targets from the archive's first target (at most the tracking periods before the origin)
  // to its last one (at most the origin); origins from the archive's first one, or the
  // preceding periods' forecasts of the first target.
  WaterfallRange FindRange() {
    const int origin = GetForecastOriginPeriod(doc_);
    // For origin 40 and 6 tracking periods: targets 35 to 40 and first origin 34, the period
    // before the first target. Without a database this is the range shown.
    WaterfallRange range{origin - tracking_ + 1, origin, origin - tracking_};
    if (!doc_.Database().Connection().IsConnected()) return range;
    const WaterfallCache& cache =
        BuildWaterfallCache(doc_, range.firstTarget, range.lastTarget, false, tracking_);
    // The extremes start crossed over, so with an empty archive the test below fails and the range
    // stays as it is.
    int firstArchived = INT_MAX;
    int lastArchived = INT_MIN;
    for (const auto& [lead, items] : cache.leads)
      for (const auto& [item, cells] : items)
        for (const auto& [key, cell] : cells) {
          firstArchived = std::min(firstArchived, key.first);
          lastArchived = std::max(lastArchived, key.first);
        }
    if (firstArchived <= lastArchived) {
      // The archive can narrow the range but not widen it: archived targets 37 to 45 turn 35 to 40
      // into 37 to 40.
      range.firstTarget = std::max(range.firstTarget, firstArchived);
      range.lastTarget = std::min(range.lastTarget, lastArchived);
    }
    const std::set<int> origins = doc_.Database().Archive().CollectArchivedOrigins();
    // With preceding forecasts the origins reach back far enough for the first target to have
    // every lead time up to the tracking periods: first target 35 and 6 periods give 35 - 5 - 1 =
    // 29, and 34 without them.
    const int preceding = options_.InclPrecedingForecasts != 0 ? tracking_ - 1 : 0;
    range.firstOrigin = range.firstTarget - preceding - 1;
    // The set is sorted, so its first element is the oldest archived origin. Rows before it would
    // have no forecasts.
    if (!origins.empty()) range.firstOrigin = std::max(range.firstOrigin, *origins.begin());
    return range;
  }

  // Leaves row at the first free row, where the body starts. The optional lines advance it when
  // they are written, so the header's height varies.
  void WriteHeader(ReportSheetPen& pen, int& row, const CItem& item) const {
    const std::string name =
        options_.TrackingAncestry != 0 ? JoinStringsWithNull(item.levelKeys, " > ") : item.line.szName;
    pen.Text(row, kTitleCol, WithText(platform::kIdsWaterfallReportFor, name), ReportTitleLook());
    ++row;
    if (options_.TrackingDesc != 0) pen.Text(row++, kTitleCol, item.strDescription, ReportValueLook());
    // The conditional yields a copy, which the const reference keeps alive to the end of the
    // method. Without the slot the set is empty and no attribute is listed.
    const std::set<std::string>& shown = doc_.FindViewSlot(kArchiveGraphKind) != nullptr
                                             ? doc_.FindViewSlot(kArchiveGraphKind)->attrFilterTypes
                                             : std::set<std::string>{};
    // Names and values are matched by position; the loop ends with the shorter of the two lists.
    for (std::size_t a = 0; a < doc_.Definition().FilterTypes().size() && a < item.attributeValues.size();
         ++a) {
      const std::string& attribute = doc_.Definition().FilterTypes()[a];
      const AttributeValue& value = item.attributeValues[a];
      if (!shown.contains(attribute) || (value.strValue.empty() && value.dValue == kMissingValue)) continue;
      pen.Text(row, kTitleCol, attribute, ReportValueLook());
      // A text takes precedence over a number when the attribute has both.
      if (!value.strValue.empty())
        pen.Text(row, kTitleCol + kAttributeValueOffset, value.strValue, ReportValueLook());
      else
        pen.Number(row, kTitleCol + kAttributeValueOffset, value.dValue, decimals_);
      ++row;
    }
    ++row; // the blank row
    pen.Text(row++, kDataCol, GetResourceString(VariableLabel(options_.TrackingVariable)), ReportTitleLook());
    // Index 0 stands for no units; the label without units is then used, with an empty name.
    const bool inUnits = doc_.ProjectSettings().UnitsIndex != 0;
    const std::string form = WithText(FormLabel(options_.TrackingForm, inUnits),
                                      inUnits ? doc_.ProjectSettings().GetUnitsName() : std::string());
    pen.Text(row++, kDataCol, form, ReportValueLook());
    ++row;
  }

  // The actual of the item at the period in the units in force, when its history holds one.
  static bool Actual(const CItem& item, int period, double& value) {
    return exceptions::SeriesValue(item, kSeriesHistory, period, value);
  }

  // Starting at row 8 with weights, the dates are in row 8, the actuals in 9, the weights in 10,
  // the origin heading in 11 and the first origin in 12. Without weights the last two move up by
  // one.
  void WriteBody(ReportSheetPen& pen, int& row, int index, const CItem& item) {
    const int dateRow = row;
    const int actualRow = row + 1;
    // -1 stands for no weight row; the tests for weightRow > 0 depend on it.
    const int weightRow = options_.InclTrackingWgts != 0 ? row + 2 : -1;
    const int originRow = row + (weightRow > 0 ? 3 : 2);
    pen.Text(dateRow, kDataCol, GetResourceString(platform::kIdsWordDate), ReportTitleLook());
    pen.Text(actualRow, kDataCol, GetResourceString(platform::kIdsWordActual), ReportTitleLook());
    if (weightRow > 0)
      pen.Text(weightRow, kDataCol, GetResourceString(platform::kIdsWaterfallComponentWeight),
               ReportTitleLook());
    pen.Text(originRow, kDataCol, GetResourceString(platform::kIdsHeadingOrigin), ReportTitleLook());
    const int firstOriginRow = originRow + 1;
    // The last target is no origin, since a forecast for it is made at least one period earlier.
    // Origins 34 to 39 for a last target of 40 fill rows 12 to 17.
    for (int origin = range_.firstOrigin; origin < range_.lastTarget; ++origin)
      pen.Text(OriginRow(firstOriginRow, origin), kDataCol, GetPeriodLabel(doc_, origin), ReportValueLook());
    // With no origin to list the heading's row is the last one, which keeps the statistics from
    // moving up into the heading rows.
    const int lastOriginRow = std::max(originRow, OriginRow(firstOriginRow, range_.lastTarget - 1));
    // Leaves one blank row before the statistics.
    row = lastOriginRow + 2;
    const int n = range_.Targets();
    if (n == 0) return;
    const WaterfallCache* cache = ReadCache(n);
    for (int k = 1; k <= n; ++k) {
      const int column = kDataCol + k;
      // The target of the upper part; below, k is the lead time. With a first target of 35, column
      // 3 shows the actual of period 37 and the statistics of lead time 3.
      const int target = range_.firstTarget + k - 1;
      pen.Text(dateRow, column, GetPeriodLabel(doc_, target), ReportTitleLook());
      WriteActual(pen, actualRow, weightRow, column, index, item, target);
      // Stays null without a cache or without cells for this lead time; the cells are then empty
      // and the statistics have no observations.
      const data::WaterfallLeadMap* lead = nullptr;
      if (cache != nullptr)
        if (const auto found = cache->leads.find(k); found != cache->leads.end()) lead = &found->second;
      data::WaterfallCellMap cells;
      if (lead != nullptr) data::CollectWaterfallCells(*lead, items_, index, cells);
      WriteCells(pen, firstOriginRow, k, item, cells);
      // Each lead time starts from the same row on a copy, so the figures line up across the
      // columns. row itself moves on after the last column.
      int statsRow = row;
      WriteStatistics(pen, statsRow, k, index, item, lead, cells);
      Colour colour = 0;
      if (GetLeadTimeColour(doc_, k, colour)) {
        // Colours the cells that hold a value, from below the origins to the end of this column's
        // statistics.
        for (int r = lastOriginRow + 1; r < statsRow; ++r)
          if (pen.Sheet().HasValue(r, column)) pen.Sheet().ApplyLook(r, column, column, Filled(colour));
      }
      if (k == n) row = statsRow;
    }
  }

  // With the first origin 34 in row 12, origin 37 is in row 15.
  int OriginRow(int firstOriginRow, int origin) const { return firstOriginRow + origin - range_.firstOrigin; }

  // The cache holding every lead time 1..n, read again when one is missing; null when the
  // project has no database.
  const WaterfallCache* ReadCache(int n) {
    // The pointer refers to the document's cache and is valid as long as that is not rebuilt, so
    // the caller finishes with it before anything else reads the archive.
    if (!doc_.Database().Connection().IsConnected()) return nullptr;
    WaterfallCache* cache = &BuildWaterfallCache(doc_, range_.firstTarget, range_.lastTarget, false, n);
    // One missing lead time is enough for the second read, which covers them all; a lead time
    // still missing after it is left to the caller.
    for (int k = 1; k <= n; ++k)
      if (!cache->leads.contains(k)) {
        cache = &BuildWaterfallCache(doc_, range_.firstTarget, range_.lastTarget, true, n);
        break;
      }
    return cache->Empty() ? nullptr : cache;
  }

  void WriteActual(ReportSheetPen& pen, int actualRow, int weightRow, int column, int index,
                   const CItem& item, int target) const {
    double actual = 0.0;
    if (Actual(item, target, actual))
      pen.Number(actualRow, column, actual, decimals_);
    else
      pen.Missing(actualRow, column);
    if (weightRow <= 0) return;
    const CItemHierarchy& hierarchy = doc_.MainHierarchy();
    // The weight is the item's share of its parent's total: an actual of 50 in a total of 200
    // gives 0.25. A total that is 0 or missing gives no share.
    const double total = hierarchy.GetParentTotal(index, target);
    if (Actual(item, target, actual) && total != 0.0 && total != kMissingValue)
      pen.Percent(weightRow, column, actual / total, percentDecimals_);
    else
      pen.Missing(weightRow, column);
  }

  // Places the cells of one lead time. They run diagonally through the table, because a later
  // target at the same lead time has a later origin: one column right goes with one row down.
  void WriteCells(ReportSheetPen& pen, int firstOriginRow, int k, const CItem& item,
                  const data::WaterfallCellMap& cells) const {
    const int form = options_.TrackingForm;
    const int variable = options_.TrackingVariable;
    Colour colour = 0;
    const bool highlighted = GetLeadTimeColour(doc_, k, colour);
    for (const auto& [key, cell] : cells) {
      const auto [target, origin] = key;
      // A cell outside the range would land in the headings or beyond the columns made for the
      // targets.
      if (target < range_.firstTarget || target > range_.lastTarget || origin < range_.firstOrigin) continue;
      const int row = OriginRow(firstOriginRow, origin);
      // For a first target of 35, target 37 is in the third column after the labels.
      const int column = kDataCol + target - range_.firstTarget + 1;
      const double value = cell.GetValue(variable);
      double actual = 0.0;
      const bool hasActual = Actual(item, target, actual);
      // Errors are forecast minus actual, so a forecast that is too high is positive: 110 against
      // 100 gives 10, or 0.10 as a percentage. An actual of 0 has no percentage and ends in the
      // last branch like a missing one.
      if (form == kFormForecasts) {
        pen.Number(row, column, value, decimals_);
      } else if (form == kFormErrors && hasActual) {
        pen.Number(row, column, value - actual, decimals_);
      } else if (form == kFormPercentErrors && hasActual && actual != 0.0) {
        pen.Percent(row, column, (value - actual) / actual, percentDecimals_);
      } else {
        pen.Text(row, column, std::string(), ReportValueLook()); // no actual: empty but styled
      }
      // After the cell is written, so that the fill goes on top of the look the pen gave it.
      if (highlighted) pen.Sheet().ApplyLook(row, column, column, Filled(colour));
    }
  }

  // One statistics section: its title and labels (written for lead time 1) and the values.
  struct Figure {
    int label;
    double value;
    bool percent;
    // Chooses an empty cell in place of the mark for missing.
    bool emptyWhenMissing;
  };
  // Takes a row for the title, one for the count and one per figure, so five figures need 7 rows.
  // Rows advance for every lead time although the labels are written for the first one alone;
  // otherwise the values would not stand beside their labels.
  void WriteSection(ReportSheetPen& pen, int& row, int k, int title, int countLabel, int count,
                    const std::vector<Figure>& figures) const {
    const int column = kDataCol + k;
    if (k == 1) pen.Text(row, kDataCol, GetResourceString(title), ReportTitleLook());
    ++row;
    if (k == 1) pen.Text(row, kDataCol, GetResourceString(countLabel), ReportValueLook());
    pen.Integer(row++, column, count);
    for (const Figure& f : figures) {
      if (k == 1) pen.Text(row, kDataCol, GetResourceString(f.label), ReportValueLook());
      if (f.value == kMissingValue && f.emptyWhenMissing)
        pen.Text(row, column, std::string(), ReportValueLook());
      else if (f.value == kMissingValue)
        pen.Missing(row, column);
      else if (f.percent)
        pen.Percent(row, column, f.value, percentDecimals_);
      else
        pen.Number(row, column, f.value, decimals_);
      ++row;
    }
  }

  void WriteStatistics(ReportSheetPen& pen, int& row, int k, int index, const CItem& item,
                       const data::WaterfallLeadMap* lead, const data::WaterfallCellMap& cells) const {
    const int variable = options_.TrackingVariable;
    if (k == 1) pen.Text(row, kDataCol, GetResourceString(platform::kIdsLeadTime), ReportTitleLook());
    pen.Integer(row++, kDataCol + k, k);
    // Counts the cells whose target is shown; origins are not tested.
    const int observations =
        static_cast<int>(std::count_if(cells.begin(), cells.end(), [this](const auto& c) {
          return c.first.first >= range_.firstTarget && c.first.first <= range_.lastTarget;
        }));
    if (options_.TrackStatsAnalSeries != 0) {
      data::ItemAccuracyStats stats;
      stats.itemIndex = index;
      data::ComputeAccuracyOfCells(cells, items_, range_.firstTarget, range_.lastTarget, stats, variable);
      std::vector<Figure> figures = {
          {platform::kIdsHeadingAverageForecast, stats.meanForecast, false, false},
          {platform::kIdsHeadingAverageError, stats.meanError, false, false},
          {platform::kIdsHeadingMAD, stats.meanAbsError, false, false},
          {platform::kIdsHeadingAveragePercentError, stats.meanPercentError, true, false},
          {platform::kIdsHeadingMAPE, stats.meanAbsPercentError, true, false}};
      // Depends on the option alone, so the section has the same height in every column.
      if (options_.InclTrackingWgts != 0)
        figures.push_back({platform::kIdsHeadingCMAPE,
                           data::ComputeShareWeightedApe(cells, items_, range_.firstTarget, range_.lastTarget,
                                                         index, variable),
                           true, true});
      WriteSection(pen, row, k, platform::kIdsAnalysisSeries, platform::kIdsHeadingObservations, observations,
                   figures);
    }
    const bool group = item.line.nKind == kLineGroup;
    // The two sections below add up errors over the items under a group, so they need a group and
    // the cells of the lead time.
    if (!group || lead == nullptr) return;
    if (options_.TrackStatsAnalEndItems != 0) {
      data::WaterfallErrorSums sums;
      int periods = 0;
      data::AccumulateEndItemErrors(*lead, items_, index, range_.firstTarget, range_.lastTarget, periods,
                                    sums, variable);
      WriteErrorSection(pen, row, k, platform::kIdsAnalysisEndPosition, platform::kIdsHeadingObservations,
                        sums, observations);
    }
    if (options_.TrackStatsAnalComps != 0) {
      data::WaterfallErrorSums sums;
      // In the second-lowest level the components are summed as end items, higher up as children.
      if (doc_.MainHierarchy().GetDepth(index) == GetLevelCount(doc_) - 2) {
        int periods = 0;
        data::AccumulateEndItemErrors(*lead, items_, index, range_.firstTarget, range_.lastTarget, periods,
                                      sums, variable);
      } else {
        data::AccumulateChildErrors(*lead, items_, index, range_.firstTarget, range_.lastTarget, sums,
                                    variable);
      }
      WriteErrorSection(pen, row, k, platform::kIdsAnalysisComponent,
                        platform::kIdsHeadingComparedObservations, sums, observations);
    }
  }

  void WriteErrorSection(ReportSheetPen& pen, int& row, int k, int title, int countLabel,
                         const data::WaterfallErrorSums& sums, int observations) const {
    // The count shown is the number of absolute errors, which the MAD divides by. The WMAPE is
    // divided by the group's own observations and left empty when there are none.
    WriteSection(pen, row, k, title, countLabel, sums.absErrorCount,
                 {{platform::kIdsHeadingMAD, MeanOr(sums.absErrorSum, sums.absErrorCount), false, false},
                  {platform::kIdsHeadingMAPE, MeanOr(sums.absPercentSum, sums.absPercentCount), true, false},
                  {platform::kIdsHeadingWMAPE, MeanOr(sums.weightedPercentSum, observations), true, true}});
  }

  // Every cell without a fill gets the report's background.
  static void FillBackground(ReportSheet& sheet) {
    for (int r = 1; r < sheet.RowCount(); ++r)
      for (int c = 1; c < sheet.ColumnCount(); ++c) {
        const SheetEntry* entry = sheet.Find(r, c);
        // Covers the cells without an entry too, so the background has no holes.
        if (entry == nullptr || !entry->look.interior) sheet.ApplyLook(r, c, c, Filled(kWaterfallBackground));
      }
  }

  CScriptDoc& doc_;
  // Refers to the document's own options and not to a copy, so the document has to outlive the
  // writer.
  const ReportOptions& options_;
  int decimals_;
  int percentDecimals_;
  int tracking_;
  DocumentWaterfallItems items_;
  WaterfallRange range_;
};

} // namespace

// Returns false and leaves colour as it was for a lead time that is not highlighted.
bool GetLeadTimeColour(const CScriptDoc& doc, int lead, Colour& colour) {
  const std::set<int>& highlighted = doc.Options().TrackingLeadTimes;
  const auto found = highlighted.find(lead);
  if (found == highlighted.end()) return false;
  // The position in the sorted set, counted from 1, picks the colour: of the lead times 2, 5 and
  // 9, lead time 5 gets entry 2. Adding a smaller lead time therefore shifts the colours of the
  // later ones, and the remainder starts the palette again when it runs out.
  const auto position = static_cast<std::size_t>(std::distance(highlighted.begin(), found)) + 1;
  colour = kHighlightPalette[position % kHighlightPalette.size()];
  return true;
}

ReportSheet FillWaterfallReport(CScriptDoc& doc, int decimals, int percentDecimals) {
  return WaterfallReportWriter(doc, decimals, percentDecimals).Write();
}

} // namespace vantrel
