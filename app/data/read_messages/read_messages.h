// The read path's message texts by string id (the language module's text when it has the
// id, else the English text kept here) and their formatting.
#pragma once

#include <string>
#include <vector>

namespace vantrel::app::datamsg {

inline constexpr int kTableMissing = 2400; // "%s" table
inline constexpr int kEndWithoutGroup = 2406;
inline constexpr int kGroupNotClosed = 2407;
inline constexpr int kDifferentPeriodicities = 2429; // "%1" file
inline constexpr int kCannotOpenForReading = 2435;   // "%1" path
inline constexpr int kCannotOpenSource = 2438;       // "%1" base name
inline constexpr int kInvalidNameChanged = 2452;     // "%1" old, "%2" new
inline constexpr int kFileDifferentPeriodicities = 2479;
inline constexpr int kCalendarInvalid = 32842;  // "%s" file
inline constexpr int kDuplicateEntries = 32852; // "%s" item, "%s" file
inline constexpr int kInvalidDate = 32869;      // "%s" date, "%s" cell
inline constexpr int kFieldNotFound = 32888;    // "%s" field, "%s" file
inline constexpr int kBlankAttributeCell = 32904;
inline constexpr int kAccessDenied = 32927; // "%1" path
inline constexpr int kWordCell = 33370;
inline constexpr int kWordRow = 33731;
inline constexpr int kHeadingSource = 33764;
inline constexpr int kValueTruncated = 34140; // "%s" item
inline constexpr int kNamesReplaced = 34150;
inline constexpr int kModifiersIgnored = 34188; // "%s" item
inline constexpr int kOldModifiers = 34189;
inline constexpr int kMergeConflict = 34205; // "%s" item, "%s" period
inline constexpr int kDataFormatInvalid = 36721;
inline constexpr int kSeveralStarts = 36757; // "%s" file
// Messages of the read checks that have no string of the program's tables: negative keys,
// which no language module holds, so the texts below are never replaced by a string that
// happens to carry the same number.
inline constexpr int kValueNotNumber = -1;          // "%s" value as written, "%s" item and place
inline constexpr int kCalendarValueOutOfRange = -2; // "%s" field, "%s" value, "%s" lowest, "%s" highest
inline constexpr int kQuoteNotClosed = -3;          // "%s" row, "%s" file, "%s" line
inline constexpr int kNoValueColumns = -4;          // "%s" file
inline constexpr int kCellNotReadable = -5;         // "%s" cell, "%s" file, "%s" value as written
inline constexpr int kFormulaNotComputed = -6;      // "%s" cell, "%s" file, "%s" formula
inline constexpr int kWorkbookNotRead = -7;         // "%s" path, "%s" cause

// "Cell F3 of demand.xlsx holds #DIV/0!, which is not a number; it is read as a missing
// value." (or the formula whose value was never computed).
std::string UnreadableCellText(int row, int column, const std::string& written, bool formula,
                               const std::string& fileName);

// The text of the id.
std::string Text(int id);
// The text of the id with its placeholders (%s and %d in order, %1..%9 by position) replaced
// by the arguments; a placeholder without an argument becomes empty.
std::string Format(int id, const std::vector<std::string>& arguments);
// The same for a format text given directly.
std::string FormatText(const std::string& format, const std::vector<std::string>& arguments);

} // namespace vantrel::app::datamsg
