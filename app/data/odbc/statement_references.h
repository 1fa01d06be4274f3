// References checked once per statement, for PostgreSQL tables filled in bulk.
//
// PostgreSQL checks a FOREIGN KEY constraint row by row: each inserted row runs one query
// per reference, through a new executor, and for the project's value tables (millions of
// history and forecast rows) that is most of what an export costs the server. These
// triggers keep the same rules with one query per reference and statement:
//
// - an insert into the table: its rows' distinct keys are locked in the referenced table
//   (FOR KEY SHARE, as the constraint does, so that a delete of a referenced row waits for
//   this transaction and then sees its rows) and the statement is refused unless every key
//   was found;
// - an update of a referencing column to another value: the row's new keys are checked
//   the same way;
// - a delete from a referenced table, or an update of its key, while a row of the table
//   refers to the old key: refused, at the end of the statement as the constraint's NO
//   ACTION is;
// - emptying a referenced table (TRUNCATE) while the table has rows: refused.
//
// A refusal is SQLSTATE 23503 with the server's own wording and the reference's constraint
// name, as PostgreSQL shows it ("fk_<table>_<column>"), so messages read as before. The names are the
// project's own plain identifiers (the caller has checked them), lower case as PostgreSQL
// folds them. Dropping the table later leaves the referenced tables' triggers in place;
// they find the table gone and allow everything.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantrel::data {

// One referencing column, the table whose same-named key it refers to, and the name the
// table gives the reference (its FOREIGN KEY constraint's name elsewhere).
struct StatementReference {
  std::string column;
  std::string referencedTable;
  std::string constraint;
};

// The statements that make the references of `table` checked per statement, to run after
// the table is created (without the FOREIGN KEY clauses): the trigger functions, then the
// triggers on the table and on each referenced table (any older trigger of the same name
// on a referenced table is replaced, for a table created again). `base` is the table's name
// as object names are made from it. Empty for no references.
std::vector<std::string> StatementReferenceChecks(std::string_view table, std::string_view base,
                                                  const std::vector<StatementReference>& references);

} // namespace vantrel::data
