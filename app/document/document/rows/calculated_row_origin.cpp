// Calculated rows kept in step with the forecast origin.
#include "app/document/document/rows/calculated_row_origin.h"

#include <map>
#include <set>
#include <string>

#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

void MoveEntries(ExtType& row, int distance) {
  // A second map is needed because keys cannot be changed in place, and a shifted entry could land
  // on one not yet moved. Moving by 1 turns 100 and 101 into 101 and 102.
  std::map<int, ExtTypeCell> moved;
  for (auto& [period, cell] : row.formulas) moved.emplace(period + distance, std::move(cell));
  row.formulas = std::move(moved);
}

// True when the row holds an entry at each of the `periods` periods before `end` and those
// entries carry at most one formula (case-blind).
bool HasStableTail(const ExtType& row, int end, int periods) {
  std::set<std::string> formulas;
  // With periods at 0 the loop does not run and the tail counts as stable.
  for (int k = 1; k <= periods; ++k) {
    const auto found = row.formulas.find(end - k);
    if (found == row.formulas.end()) return false;
    formulas.insert(platform::ToUpperText(found->second.text));
  }
  return formulas.size() <= 1;
}

void ExtendStableRow(ExtType& row, int end, int periods) {
  // The entry just before end supplies the text, so it must exist even when the threshold is 0.
  const auto last = row.formulas.find(end - 1);
  if (last == row.formulas.end() || !HasStableTail(row, end, periods)) return;
  // Only the formula text carries over; value, comment, user and date start at their defaults.
  ExtTypeCell extended;
  extended.text = last->second.text;
  row.formulas[end] = std::move(extended);
}

void CopyOntoDisplayRows(CScriptDoc& doc, const ExtType& row) {
  for (ExtType& shown : doc.ProjectSettings().customYRows.rows) {
    if (shown.kind != kRowCalculated || shown.name != row.name) continue;
    // The display list has its own numbering, so its index survives while everything else is
    // overwritten.
    const int index = shown.index;
    shown = row;
    shown.index = index;
  }
}

} // namespace

void ShiftRowTypesToOrigin(CScriptDoc& doc, int previousOrigin) {
  RowList& rows = doc.ProjectSettings().Rows(kRowCalculated);
  const int origin = GetForecastOriginPeriod(doc);
  // With origin 100, Horizon 12 and a threshold of 3, end is 112: periods 109 to 111 must share
  // one formula, and 112 receives it.
  const int end = origin + doc.Options().Horizon;
  const int periods = std::max(0, static_cast<int>(doc.Options().CGFExtensThreshPeriods));
  for (ExtType& row : rows.rows) {
    if (!row.PinToDate) {
      if (previousOrigin != 0 && previousOrigin != origin) MoveEntries(row, origin - previousOrigin);
    } else {
      ExtendStableRow(row, end, periods);
    }
    CopyOntoDisplayRows(doc, row);
  }
  // Set whenever there are calculated rows, even if none of them changed.
  if (!rows.rows.empty()) doc.Database().Exports().SetPending(PendingExport::CalculatedGlobalFormulae);
}

} // namespace vantrel
