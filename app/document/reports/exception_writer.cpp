/*
 * Supplies the row frame and cell helpers the exception writers build on. Constructing a writer
 * loads the options for its kind and fills row 1 with headings; each data row then runs from
 * BeginRow, through ExceptionCells, to EndRow. The row and column counters are shared member
 * state, so one row must be finished before the next begins. Without EndRow, the next BeginRow
 * would write over the same row.
 */
#include "app/document/reports/exception_writer.h"

#include <cmath>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/values/formula_value.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_state/view_kinds.h"
#include "app/document/reports/report_columns.h"
#include "app/document/reports/report_writer_cells.h"
#include "platform/text/text_case.h"

namespace vantrel::exceptions {

namespace {

constexpr double kZeroBelow = 1e-8;

// Snaps tiny remainders to 0 and rounds nothing else: -3e-9 becomes 0, while 0.004 stays.
double Rounded(double value) { return std::fabs(value) < kZeroBelow ? 0.0 : value; }

} // namespace

// The marker is tested on the value read with false, before the read in the units in force, since
// a converted marker need not equal kMissingValue. On false, value is left as the caller set it.
bool SeriesValue(const CItem& item, int series, int period, double& value) {
  if (!item.HasSeriesValue(series, period) || item.GetSeriesValue(series, period, false) == kMissingValue)
    return false;
  value = item.GetSeriesValue(series, period, true);
  return true;
}

app::SheetCell& ExceptionCells::Value(double value) {
  return PutNumberCell(target_, Rounded(value), slot_.decimals);
}

// Takes a fraction, not a number of percent: pass 0.25 for 25 percent.
app::SheetCell& ExceptionCells::Percent(double fraction) {
  app::SheetCell& cell = PutNumberCell(target_, Rounded(fraction), slot_.percentPrecision);
  cell.percent = true;
  return cell;
}

app::SheetCell& ExceptionCells::Missing(int width) {
  app::SheetCell& cell = PutTextCell(target_, kMissingText, width);
  cell.notAvailable = true;
  return cell;
}

app::SheetCell& ExceptionCells::Missing() { return Missing(kDecimalCellWidth); }

void ExceptionCells::Count(int count) { PutIntegerCell(target_, count, kDecimalCellWidth); }

void ExceptionCells::CountValue(int count) { PutNumberCell(target_, count, slot_.decimals); }

// A difference of 20 with divisor 80 gives 0.25. Only a divisor of exactly 0 gives "NA"; the sign
// of a negative divisor carries into the percent.
void ExceptionCells::Deviations(bool deviation, bool percent, double difference, double divisor,
                                int missingDivisorWidth) {
  if (deviation) Value(difference);
  if (!percent) return;
  if (divisor == 0.0)
    Missing(missingDivisorWidth);
  else
    Percent(difference / divisor);
}

void ExceptionCells::MissingDeviations(bool deviation, bool percent) {
  if (deviation) Missing();
  if (percent) Missing();
}

// Writes as many cells as Value followed by Deviations with the same switches, up to three, so the
// next series starts in its own column.
void ExceptionCells::MissingSeries(bool deviation, bool percent) {
  Missing();
  MissingDeviations(deviation, percent);
}

void ExceptionCells::Closest(const ClosestSeriesScores& scores) {
  const std::string name = GetLowestScoreName(scores);
  // Empty scores come back as the "NA" text, and the flag is derived from that text.
  PutTextCell(target_, name).notAvailable = platform::EqualsNoCase(name, kMissingText);
}

ExceptionWriter::ExceptionWriter(CScriptDoc& doc, int kind, app::CSheetTable& table,
                                 std::map<int, int>& rowItems, std::map<int, int>& rowPeriods)
    : doc_(doc),
      kind_(kind),
      table_(table),
      rowItems_(rowItems),
      rowPeriods_(rowPeriods),
      slot_(ReportSlot(doc, kind)),
      levels_(GetLevelCount(doc)) {
  // Has to come first: the attribute set is chosen from the loaded options and their type.
  GetExceptionOptionsForKind(doc.Options().Exceptions, options_, kind);
  attributes_ = GetSelectedAttributeIndexes(doc, GetAttributeSet(options_, options_.ExceptionsType));
  int column = 1;
  WriteHeadingRow(ReportRowTarget{table_, slot_.outputWidths, 1, column}, GetReportColumnNames(doc_, kind_));
}

// Returns the target placed after the prefix cells, so the caller continues with the report's own
// columns.
ReportRowTarget ExceptionWriter::BeginRow(int index, const CItem& item) {
  column_ = 1;
  ReportRowTarget target{table_, slot_.outputWidths, row_, column_};
  WriteItemRowPrefix(doc_, kind_, slot_, attributes_, levels_, index, item, target);
  return target;
}

// Records the row before moving on: the first data row stores its item under 2, then row_ becomes
// 3. A null period leaves the period map without an entry.
void ExceptionWriter::EndRow(int index, const int* period) {
  rowItems_[row_] = index;
  if (period != nullptr) rowPeriods_[row_] = *period;
  ++row_;
}

const CItem* ExceptionWriter::ItemOf(int index) {
  // Indexes from the main item count upward belong to the hierarchy, which makes the item when
  // needed. Below that the result can be null, so callers must check it.
  if (index >= doc_.GetMainItemCount()) return &doc_.MainHierarchy().GetOrCreateItem(index);
  return doc_.GetItem(index);
}

const _inivalex& ExceptionWriter::ProjectOptions() const { return doc_.Options(); }

const CItemHierarchy& ExceptionWriter::MainHierarchy() const { return doc_.MainHierarchy(); }

bool ExceptionWriter::DatabaseConnected() const { return doc_.Database().Connection().IsConnected(); }

PeriodWindow ExceptionWriter::AllForecastPeriods() const {
  const int origin = GetForecastOriginPeriod(doc_);
  // Origin 24 and horizon 12 give 25 to 36; a horizon of 0 gives 25 to 24, an empty window.
  return {origin + 1, origin + doc_.Options().Horizon};
}

PeriodWindow ExceptionWriter::FromOrigin(int begin, int end) const {
  const int origin = GetForecastOriginPeriod(doc_);
  // An offset of 0 is the origin itself and 1 the first period after it; an end below begin gives
  // an empty window.
  return {origin + begin, origin + end};
}

std::string ExceptionWriter::HeadingAt(int column) const {
  const app::SheetCell* cell = table_.FindCell(1, column);
  return cell != nullptr ? cell->text.str() : std::string();
}

} // namespace vantrel::exceptions
