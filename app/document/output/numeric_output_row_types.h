// The row types the numeric output shows beside an item's series: which of the project's row
// types a view keeps, and what one of their cells holds at a period - a value, "NA" where the
// type does not apply to the item, an empty placeholder where it has no value to give, or
// "ERR" where a calculated row should have produced one and did not.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/core/items/row_definition.h"

namespace vantrel {

class CScriptDoc;

// The project's row types whose names the view keeps, in the order of the catalogue.
RowDefinitionTable KeptRowTypes(const CScriptDoc& doc, const std::set<std::string>& names);

// What the cell of a row type holds.
enum class RowTypeCellKind {
  Value,         // the value of the type at the period
  NotApplicable, // "NA" with the missing mark
  Placeholder,   // an empty text with the null mark
  Error,         // "ERR" with the error mark
  Empty,         // an empty text without mark
};

// What decides the cell of one row type for one item at one period.
struct RowTypeCellFacts {
  bool identityOrder = true;  // the project's attribute map keeps the identity order
  bool anyOrder = false;      // the type stays usable with a rearranged hierarchy
  bool excluded = false;      // the item takes no part in the output's values
  int typeLevel = -1;         // the type's hierarchy level; -1: every level
  int itemLevel = 0;          // the item's level (0 the top)
  bool shownAbove = false;    // the type is marked for the levels above its own
  bool shownBelow = false;    // the type is marked for the levels below its own
  bool calculated = false;    // a calculated row
  bool hasCell = false;       // calculated rows: the item has a cell at the period
  bool overrideCount = false; // an override row type with a positive count
  bool withinItemEnd = false; // the period is not after the item's end
  double value = -9999.0;     // the type's value at the period; -9999: none
};

// The first rule that applies: a rearranged hierarchy the type cannot follow, an excluded
// item, an item above or below the type's level, an override count, then the value, "ERR"
// for a calculated row without one up to the item end, else nothing.
RowTypeCellKind ClassifyRowTypeCell(const RowTypeCellFacts& facts);

// The facts of the item at `index` for the row type, at the period; `values` are the type's
// values for the item (CItemHierarchy::GetRowValues).
RowTypeCellFacts RowTypeFactsAt(CScriptDoc& doc, int index, const RowDefinition& type,
                                const std::map<int, double>& values, int period, int itemEnd);

} // namespace vantrel
