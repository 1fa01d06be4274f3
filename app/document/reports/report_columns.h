// The heading rows of the table reports that share one definition: the outlier report, the
// product-mapping report and file, the mapped-history file, the calculated rows and the
// exception reports. A writer takes its list from GetReportColumnNames and writes its rows in
// the same column order; the exception review finds which new column is which old one by the
// index map of the numbered list.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace vantrel {

class CScriptDoc;
struct ExceptionsReportOptions;

// The headings of the kind in column order, from the kind's switches and the document's
// options; `attributes` are the attribute names shown as columns. With `numbered` the
// headings repeated once per entry of a list get the entry's position appended.
std::vector<std::string> BuildReportColumns(const CScriptDoc& doc, int kind,
                                            const std::set<std::string>& attributes, bool numbered);

// The headings a writer of the kind writes; empty when the document keeps no state for it.
std::vector<std::string> GetReportColumnNames(const CScriptDoc& doc, int kind);

// Heading -> its 1-based column in the numbered list; of equal headings the last one wins.
std::map<std::string, int> GetReportColumnIndexMap(const CScriptDoc& doc, int kind,
                                                   const std::set<std::string>& attributes);

// Whether the exception report of the type writes its comparison column.
bool HasComparisonColumn(const CScriptDoc& doc, int exceptionType);

// The name of a prior forecast (origin offset, stored kind): "Previous Statistical 2" and
// the like, the offset negated.
std::string PriorForecastName(int offset, int kind);

// The exception options' own answers: whether the type includes a comparison, and the
// attribute names the type shows.
bool IncludesComparison(const ExceptionsReportOptions& options, int exceptionType);
const std::set<std::string>& GetAttributeSet(const ExceptionsReportOptions& options, int exceptionType);
// The view kind of an exception report type (0 -> 7, 3 -> 18, 4 -> 17, 5 -> 20, 7 -> 19,
// 9 -> 22); 7 for any other type.
int ExceptionViewKind(int exceptionType);

} // namespace vantrel
