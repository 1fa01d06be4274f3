// Custom exceptions (exception type 7, view kind 19): a chosen series of the item against the
// project's custom comparison rows, per period of a window around the forecast origin or as
// window totals.
#include <cmath>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/settings/app_settings.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/state/row_definitions.h"
#include "app/document/reports/exception_report.h"
#include "app/document/reports/exception_writer.h"
#include "app/document/reports/report_columns.h"
#include "app/document/reports/report_writer_cells.h"

namespace vantrel {

namespace {

using exceptions::ExceptionCells;
using exceptions::kNoWidth;
using exceptions::PeriodWindow;

constexpr int kCustomType = 7;
constexpr int kCustomKind = 19;
// These two series numbers are not read from the item's own series: Reference asks the hierarchy
// for the rounded forecast instead.
constexpr int kIntegerStatisticalForecast = 12;
constexpr int kIntegerAdjustedForecast = 13;

// A custom comparison row: its name, the stored row settings its cells refer to, and the
// definition its values are read through.
struct ComparisonRow {
  std::string name;
  // Null when the project has no stored settings for the row; the definition is then built from
  // the comparison row itself.
  const ExtType* settings = nullptr;
  RowDefinition definition;
};

// The position of the row in its kind's list (calculated rows are addressed by it); 0 when
// the kind keeps no list or the row is fixed.
int PositionInList(const ProjectSettingsRecord& settings, const ExtType& stored) {
  // The row is found by its address, not by its content. The argument must therefore be the
  // element inside the project's list; a copy with equal fields would give 0.
  const auto list = settings.RowLists().find(stored.kind);
  if (list == settings.RowLists().end()) return 0;
  for (std::size_t i = 0; i < list->second.rows.size(); ++i)
    if (&list->second.rows[i] == &stored) return static_cast<int>(i);
  return 0;
}

// A negative offset moves up by one: -1 is the origin itself.
int CustomOffset(int offset) { return offset < 0 ? offset + 1 : offset; }

// Writes the report for a list of items. The constructor turns the options into a window, a list
// of comparison rows and column switches; Write then uses them unchanged for each item, so all
// rows of the report have the same column layout.
class CustomWriter : public exceptions::ExceptionWriter {
 public:
  CustomWriter(CScriptDoc& doc, app::CSheetTable& table, std::map<int, int>& rowItems,
               std::map<int, int>& rowPeriods)
      : ExceptionWriter(doc, kCustomKind, table, rowItems, rowPeriods), hierarchy_(doc.MainHierarchy()) {
    const ExceptionsReportOptions& o = options_;
    // Either the whole forecast or a range around the origin. User offsets of -3 and 2 become -2
    // and 2, because CustomOffset shifts only the negative one.
    window_ = o.CustomAllPeriods != 0
                  ? AllForecastPeriods()
                  : FromOrigin(CustomOffset(o.CustomUserDefBegin), CustomOffset(o.CustomUserDefEnd));
    const ProjectSettingsRecord& settings = doc.ProjectSettings();
    for (const ExtType& row : settings.customYRows.rows) {
      const ExtType* stored = settings.GetRowSettings(row);
      // The stored settings win over the comparison row, but the name shown stays that of the
      // comparison row. The pointer to them is kept in rows_, so the project's row lists must not
      // change while the writer is in use.
      const ExtType& source = stored != nullptr ? *stored : row;
      rows_.push_back({row.name, stored,
                       ToRowDefinition(source, stored != nullptr ? PositionInList(settings, *stored) : 0)});
    }
    deviation_ = o.CustomInclDeviation != 0;
    percent_ = o.CustomInclPercentDev != 0;
    count_ = o.CustomInclNandCount != 0;
    closest_ = HasComparisonColumn(doc, kCustomType);
  }

  void Write(const std::vector<int>& items) {
    for (const int index : items) {
      const CItem* item = ItemOf(index);
      // An index that no longer leads to an item is passed over without a row.
      if (item == nullptr) continue;
      const PeriodWindow window = ItemWindow(index);
      // Cumulative reports get one row per item, the others one row per period. An item whose
      // window is empty has no period rows.
      if (options_.CustomCumulative != 0)
        WriteTotalsRow(index, *item, window);
      else
        for (int period = window.first; period <= window.last; ++period) WritePeriodRow(index, *item, period);
    }
  }

 private:
  // A discontinued item's window ends at its discontinuation.
  PeriodWindow ItemWindow(int index) const {
    // Works on a copy, so shortening the window for one item does not affect the next.
    PeriodWindow window = window_;
    if (hierarchy_.IsInactiveOrDiscontinued(index)) {
      const int end = hierarchy_.GetDiscontinuePeriod(index, false);
      // The end can only shorten the window: with a last period of 20, an end of 15 gives 15,
      // while 25 or a negative end leaves 20.
      if (end >= 0 && end < window.last) window.last = end;
    }
    return window;
  }

  // Reads the chosen series for one period and returns false when it has no value, in which case
  // the caller must not use the output.
  bool Reference(int index, const CItem& item, int period, double& value) const {
    const int series = options_.CustomForecastVar;
    if (series == kIntegerStatisticalForecast || series == kIntegerAdjustedForecast) {
      // The last argument picks the rounded statistical forecast when true and the rounded
      // adjusted forecast when false.
      value = hierarchy_.GetRoundedForecastValue(index, period, series == kIntegerStatisticalForecast);
      return value != kMissingValue;
    }
    return exceptions::SeriesValue(item, series, period, value);
  }

  // Gets the comparison value through the row's definition. An error, an unavailable cell and the
  // missing marker all count as no value, and the output is then left unchanged.
  bool RowValue(const ComparisonRow& row, int index, int period, double& value) const {
    const CellValue cell = hierarchy_.GetRowValue(index, row.definition, period);
    if (cell.bError || cell.bNotAvailable || cell.value == kMissingValue) return false;
    value = cell.value;
    return true;
  }

  // Every value cell of a row refers to the row's settings, so the grid formats it alike.
  static void ReferTo(app::SheetCell& cell, const ComparisonRow& row) { cell.SetLink(row.settings); }

  // One row for one item and period: the period, the reference value, then each comparison row
  // with its deviations. Cells are put down from left to right, so every branch has to fill or
  // skip the same columns.
  void WritePeriodRow(int index, const CItem& item, int period) {
    ReportRowTarget target = BeginRow(index, item);
    ExceptionCells cells(slot_, target);
    PutPeriodCell(doc_, target, period);
    double reference = 0.0;
    const bool hasReference = Reference(index, item, period, reference);
    if (hasReference)
      cells.Value(reference);
    else
      cells.Missing(kNoWidth);
    ClosestSeriesScores scores;
    for (const ComparisonRow& row : rows_) {
      double value = 0.0;
      // Without a reference no deviation can be formed, so the comparison row is shown as missing
      // even if it has a value of its own.
      if (!hasReference || !RowValue(row, index, period, value)) {
        cells.MissingSeries(deviation_, percent_);
        continue;
      }
      ReferTo(cells.Value(value), row);
      // The deviation is reference minus comparison: 100 against 90 gives 10, and 100 against 110
      // gives -10. The reference goes along as the base of the percentage.
      cells.Deviations(deviation_, percent_, reference - value, reference, kNoWidth);
      // The score is the absolute distance, so being above or below the reference counts alike.
      // Comparison rows without a value do not take part.
      scores.emplace(std::fabs(reference - value), row.name);
    }
    if (closest_) cells.Closest(scores);
    EndRow(index, &period);
  }

  // One row for the item's whole window. The reference and each comparison row are summed
  // separately over the periods where they have a value, so their counts may differ.
  void WriteTotalsRow(int index, const CItem& item, const PeriodWindow& window) {
    ReportRowTarget target = BeginRow(index, item);
    ExceptionCells cells(slot_, target);
    if (options_.CustomInclDateRange != 0) {
      PutPeriodCell(doc_, target, window.first);
      PutPeriodCell(doc_, target, window.last);
    }
    double reference = 0.0;
    int n = 0;
    for (int period = window.first; period <= window.last; ++period) {
      double value = 0.0;
      // A period without a value adds neither to the sum nor to the count: 12 periods with 3
      // missing give the sum of 9 and a count of 9.
      if (!Reference(index, item, period, value)) continue;
      reference += value;
      ++n;
    }
    cells.Value(reference);
    if (count_) cells.CountValue(n);
    ClosestSeriesScores scores;
    for (const ComparisonRow& row : rows_) {
      double total = 0.0;
      int j = 0;
      for (int period = window.first; period <= window.last; ++period) {
        double value = 0.0;
        if (!RowValue(row, index, period, value)) continue;
        total += value;
        ++j;
      }
      // The count, not the total, decides whether there is data, since a real total may well be 0.
      if (j == 0)
        cells.Missing();
      else
        ReferTo(cells.Value(total), row);
      // The count is written even when it is 0, and the deviation cells below are filled as
      // missing, so the next comparison row starts in its proper column.
      if (count_) cells.CountValue(j);
      if (j == 0) {
        cells.MissingDeviations(deviation_, percent_);
        continue;
      }
      cells.Deviations(deviation_, percent_, reference - total, reference, kDecimalCellWidth);
      scores.emplace(std::fabs(reference - total), row.name);
    }
    if (closest_) cells.Closest(scores);
    // The row covers a window, so there is no single period to pass on.
    EndRow(index, nullptr);
  }

  const CItemHierarchy& hierarchy_;
  // The window before any shortening for a discontinued item; ItemWindow gives the one to use.
  PeriodWindow window_;
  std::vector<ComparisonRow> rows_;
  bool deviation_ = true;
  bool percent_ = true;
  bool count_ = true;
  bool closest_ = false;
};

} // namespace

void WriteCustomExceptions(CScriptDoc& doc, const std::vector<int>& items, app::CSheetTable& table,
                           std::map<int, int>& rowItems, std::map<int, int>& rowPeriods) {
  // The writer lives for this call only; the results stay in the caller's table and row maps.
  CustomWriter(doc, table, rowItems, rowPeriods).Write(items);
}

} // namespace vantrel
