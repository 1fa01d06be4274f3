// Sorting report tables by the columns their filters name, marking repeated key values, and
// the three-colour scale of a column.
#pragma once

#include <map>
#include <vector>

#include "app/data/report_table/column_filters.h"
#include "app/data/sheet/sheet_table.h"

namespace vantrel::app {

struct SortKey {
  int column = 0;
  bool ascending = false;
  bool byAbsoluteValue = false;
};

// The working record of SortRows: the row's cells in column order and its number before
// the sort (RowCells::rowBefore).
using RowMap = RowCells;

// One key per filter whose sort is on, by ascending sort priority; of two filters with the
// same priority the later column's key stays. The last key is compared first.
std::vector<SortKey> CollectSortKeys(const FilterSet& filters);

// Whether row a sorts before row b under the keys (walked from the last to the first):
// rows with a cell before rows without, not-available cells and empty texts last, numbers
// by value, coded texts by code, date texts by date, other texts ordinally; rows equal in
// every key keep their order.
bool RowSortsBefore(const RowMap& a, const RowMap& b, const std::vector<SortKey>& keys,
                    const NumberCharacters& characters);

// Takes the row's cells out of the table into the record, and puts a record's cells back.
void GetRowMap(CSheetTable& table, int row, RowMap& record);
void PutRowMap(CSheetTable& table, int row, RowMap&& record);

// Sorts the rows below the heading row. Excluded rows lose their cells and keep their
// numbers (and their exclusion); the kept rows fill exactly the row numbers they held, in
// sorted order. Entries of the side maps (either may be null) move with their rows; those of
// rows not kept are dropped.
void SortRows(CSheetTable& table, const std::vector<SortKey>& keys, std::map<int, int>* sideMap1,
              std::map<int, int>* sideMap2);

// Marks the cells of the leading `keyColumns` columns that repeat the row above (display
// texts, case sensitive), a column only while every column left of it repeats too. Returns
// the number of cells marked.
int MarkRepeatedValues(CSheetTable& table, int keyColumns);

// Colours the numeric cells of the column on a three-colour scale (low, middle, high) by
// their place in a normal distribution fitted to them. Returns the number of cells taken
// into the scale; 0 when the filter set has no filter for the column, fewer than two cells
// qualify or they do not vary.
int ApplyColourScale(CSheetTable& table, const FilterSet& filters, int column, Colour low, Colour middle,
                     Colour high);

} // namespace vantrel::app
