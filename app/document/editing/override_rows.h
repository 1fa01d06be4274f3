// The override view's rows as the planner changes them: the check that a row name is free,
// a numbered override row inserted or deleted (with the project database's in-place rows
// renumbered), a row renamed or hidden, and a new calculated or blank row.
#pragma once

#include <string>
#include <vector>

#include "app/document/document/definitions/row_type.h"

namespace vantrel {

class CScriptDoc;
struct _inivalex;

// The longest name a planner may give a row.
inline constexpr std::size_t kMaxRowNameLength = 255;

// Whether no row of the grid view or the override view has the name (ignoring case), nor
// the Excel collaboration row; an empty name is never free.
bool IsRowNameAvailable(CScriptDoc& doc, const std::string& name);
// The reason the name cannot be a row's name (the message to show); empty when it can:
// free, without braces, quotes or semicolons (which would break the braced references of
// formulas and the stored texts), and not too long.
std::string RowNameRefusal(CScriptDoc& doc, const std::string& name, int uniqueMessageId);

// The numbered override rows the planner owns: the Excel collaboration row and the child
// project's row do not count.
int OwnedOverrideRowCount(const CScriptDoc& doc);
// Where a new override row goes for the current override grid row: 4 below the baseline and
// the inherited overrides, the next row below an override row but the last, above the last
// override row, after the last override row from the time fence row; 0 for any other row.
int OverrideRowInsertPosition(const _inivalex& options, int row);
// "Override k+1" for the highest k (1 to 99) among the labels that read "Override k"
// (ignoring case and the blanks around them).
std::string NextOverrideRowName(const _inivalex& options, const std::vector<std::string>& labels);

// A new numbered override row at override grid row `position` (4 to N + 4) with the name;
// the rows from there on, their labels and their stored in-place rows move down one. False,
// nothing changed, when the position takes no row or the database refused to renumber (the
// message says so).
[[nodiscard]] bool InsertOverrideRow(CScriptDoc& doc, int position, const std::string& name);
// The stored in-place rows of the override grid row's number.
int CountOverrideRowRecords(CScriptDoc& doc, int row);
// Deletes numbered override row `row` (override grid row 4 to N + 3) with its stored rows;
// the rows after it, their labels and their stored rows move up one, references to it in
// stored formulas become "ERR". False, nothing changed, when the row is no owned override
// row or the database refused (the message says so).
[[nodiscard]] bool DeleteOverrideRow(CScriptDoc& doc, int row);

// Renames the override row (grid 2) or calculated row (grid 3) of the row map. False with
// the message when the name is refused; true and nothing changed for the same name.
[[nodiscard]] bool RenameOverrideViewRow(CScriptDoc& doc, int grid, int row, const std::string& name,
                                         std::string& message);
// Hides the row type: its stored definition is no longer shown. False when it has none.
bool HideRowType(CScriptDoc& doc, const ExtType& row);

// A new calculated row of the name for the level (item-specific: every level, its own
// formulas per item), shown in the override view; an empty name makes a blank row. False
// with the message when the name is refused.
[[nodiscard]] bool AddCalculatedRow(CScriptDoc& doc, const std::string& name, bool itemSpecific, int level,
                                    std::string& message);
// The name the new calculated row's dialog offers: "Calculated Row n + 1".
std::string DefaultCalculatedRowName(const CScriptDoc& doc);

} // namespace vantrel
