// The columns of every table and column layout of a project database.
//
// A table definition is an ordered list of SqlColumnDef records built from the table id, the
// database system and the level count n (the hierarchy levels kept as "ItemId0" ..
// "ItemId<n-1>"). Stored tables are created and verified from these lists; the input layouts
// are what the input readers expect of a table; the numeric-output layout follows the
// document's output design.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/data/odbc/sql_dialect.h"

namespace vantrel::data {

class ZeltDbDocument;

// A column with an empty label, width 0 (the project's maximum attribute length for CHAR)
// and no explicit not-null flag.
SqlColumnDef MakeZeltColumn(std::string name, int sqlType, bool indexed, bool primaryKey,
                            std::string referencedTable);

// The column's label, or its name when it has none.
const std::string& GetColumnCaption(const SqlColumnDef& column);

// Clears the list and fills it with the columns of the table id; an id without columns
// leaves it empty. The document is read only for the numeric-output layout (id 31); without
// one that layout is empty.
void GetZeltTableColumns(const ZeltDbDocument* document, DbmsKind kind, int tableId, int levelCount,
                         std::vector<SqlColumnDef>& columns);

// The stored tables (part of GetZeltTableColumns); false for any other id.
bool GetStoredTableColumns(DbmsKind kind, int tableId, int levelCount, std::vector<SqlColumnDef>& columns);
// The input layouts and the numeric-output layout (part of GetZeltTableColumns); false for
// any other id.
bool GetLayoutColumns(const ZeltDbDocument* document, int tableId, int levelCount,
                      std::vector<SqlColumnDef>& columns);

} // namespace vantrel::data
