// The project's period labels: its own labels (date descriptions, kept in the document's read state
// and the project database's ZELT_Dates) over the standard texts of FormatPeriodLabel, the
// month names of the project's label style derived from them, date-like labels extended
// over history and horizon, and texts and table cells read back as periods.
#pragma once

#include <optional>
#include <set>
#include <string>

namespace vantrel::app {
class CSheetTable;
}

namespace vantrel {

class CScriptDoc;

// Mode 0: the own labels are dropped, ZELT_Dates written again; 1: the reverse map rebuilt
// from the own labels and ZELT_Dates written again; 2: the own labels read from ZELT_Dates
// (rows equal to the standard text dropped); any other: the reverse map from the own labels,
// nothing written. Every mode derives the month names again.
inline constexpr int kPeriodLabelsRewriteStored = 1;
inline constexpr int kPeriodLabelsFollowOwnLabels = 3;
void RebuildPeriodLabels(CScriptDoc& doc, int mode);
// The month names of the project's label style: the locale's abbreviations (or none
// without reset); for a monthly project with UserDateLabels on, the months of its first own
// label that reads as a date.
void DeriveMonthNames(CScriptDoc& doc, bool reset);
// For a project that is not monthly and whose own labels read as dates evenly spaced (one
// spacing only), labels for every history and horizon period that has none; the number added.
int ExtendDateLabels(CScriptDoc& doc);
// "%x" of the date; for 12 periods a year "%Y-%m" (GenericDates) or "%Y-%b".
std::string FormatDateText(const CScriptDoc& doc, double oleDate, int periodsPerYear);
// The period a text names (one of the project's own labels, else a standard label); nullopt
// when it names none: "", "abc", or "2024-13" in a project of 12 periods a year.
std::optional<int> ParsePeriodText(const CScriptDoc& doc, const std::string& text);
// The periods (> 0) the cells of the row hold from the first column on.
std::set<int> CollectRowPeriods(const CScriptDoc& doc, const app::CSheetTable& table, int row,
                                int firstColumn);
// origin + 1 .. origin + horizon; empty with a horizon below 1.
std::set<int> GetForecastPeriods(const CScriptDoc& doc);

// The date a text reads as (ISO "YYYY-MM-DD" or the locale's short date, a time after it
// ignored), as a whole OLE day number; nullopt when it reads as none.
std::optional<int> ParseDateDay(const std::string& text);

} // namespace vantrel
