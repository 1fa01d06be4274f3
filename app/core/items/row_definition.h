#pragma once

// One display-row definition as the core reads it: the item formulas (bound variables,
// calculated rows) and the hierarchy (row values, calculated-row levels, baselines, side
// data) share this record. The document fills it from its own row types.

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/core/items/row_kinds.h"

namespace vantrel {

struct RowDefinition {
  int kind = 0; // RowKind
  std::string name{};
  // The row's number within its kind: for external, calculated and explanatory rows the
  // index in the document's list of rows of that kind; converted rows: the units index;
  // override rows: the series selector.
  int index = 0;
  std::string reference{}; // the text formulas use for the row, normally "{NAME}"
  int OverrideRow = 0;
  bool Converts = false; // external data that follows the units
  bool Disaggregate = false;
  bool Aggregable = false;
  bool Display = false;
  bool shownAtLevel = true;  // shown at the document's current hierarchy level
  bool CalcRowScope = false; // calculated row with per-item formulas
  // Valid while the hierarchy order differs from the identity.
  bool anyOrder = false;
  // External-data and explanatory rows whose values are kept between data reads.
  bool Reserved = false;
  int HierLevel = -1;   // -1: at every item's own level
  int OriginOffset = 0; // previous and lead-time forecasts
  int ArrIndex = 0;     // 3 statistical, 11 baseline, else the forecast
  // Calculated rows: formula text per starting period; other rows: per-period texts.
  std::map<int, std::string> formulas{};

  // "{NAME}" upper-cased.
  std::string BracedName() const;

  bool operator==(const RowDefinition&) const = default;
};

using RowDefinitionTable = std::vector<RowDefinition>;

// A calculated row takes part when it is displayed or the project computes hidden rows.
inline bool IsRowComputed(const RowDefinition& row, bool calcHiddenRows) {
  return row.Display || calcHiddenRows;
}

// Gives every external-data row without a reference text its braced name. Run once before
// formulas are bound (binders only read the rows, possibly on several threads).
void RepairRowReferences(RowDefinitionTable& rows);

// The (period, text) pairs whose formula failure has been reported during one run of the
// calculated rows. Owned by the caller of the run, emptied before its workers start;
// workers only mark pairs, under the lock.
class FormulaFailureLog {
 public:
  // True the first time the pair is marked.
  bool MarkFirst(int period, const std::string& text);
  void Clear();

 private:
  std::mutex mutex_;
  std::set<std::pair<int, std::string>> reported_;
};

} // namespace vantrel
