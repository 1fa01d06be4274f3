// The tables of the archived row kinds: external data, explanatory variables and
// time-series conversions each have one table of types (id, export, name) and one of values
// (type id, export, item row, absolute period, value).
#pragma once

namespace vantrel::data {

struct ZeltRowKindTables {
  int dataKind;            // 3 conversion factors, 4 external data, 11 explanatory variables
  int rowKind;             // the document's row kind: 2, 3 and 13
  int types;               // types table id
  int values;              // values table id
  const char* idColumn;    // the type id column of both tables
  const char* valueColumn; // the value column of the values table
  bool displayColumns;     // the types keep the rows' display flags (external data)
};

// The tables of a data kind; any kind other than 3 and 11 is external data.
const ZeltRowKindTables& RowKindTablesOf(int dataKind);

} // namespace vantrel::data
