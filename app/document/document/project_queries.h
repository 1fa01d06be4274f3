// What the project's commands ask of its calendar, hierarchy levels, keys and row types:
// the level count, the forecast origin and end, period labels and date cells, the null key,
// reserved names and the row types by name.
#pragma once

#include "app/data/sheet/sheet_cell.h"
#include "app/data/sources/data_source_def.h"
#include "app/document/document/database_session/key_path.h"
#include "app/document/document/definitions/graph_series_style.h"
#include "app/document/document/row_catalogue.h"
#include "app/document/document/state/forecast_end_period.h"

namespace vantrel {

class CScriptDoc;

ForecastEndPeriod GetForecastEndPeriod(const CScriptDoc& doc);

// The first forecastable end item's periods per cycle, else the project's default, else its periods per
// year.
int GetPeriodsPerCycle(const CScriptDoc& doc);

bool IsReservedName(const CScriptDoc& doc, const std::string& name);

// Whether the project shows rows of archived forecasts (by origin or by lead time), which
// the items then hold.
bool ShowsArchivedRows(const CScriptDoc& doc);

// The project's number of hierarchy levels (the deepest item's depth + 1; without items
// the project database's).
int GetLevelCount(const CScriptDoc& doc);

// The project's first historic period as an absolute period number.
int GetProjectFirstHistoryPeriod(const CScriptDoc& doc);

// The series styles of graph window index + 1 (index 0 to 4); graph window 1's otherwise.
GraphComponentMap& GetSeriesStyleMap(CScriptDoc& doc, int index);

// Trimmed; empty, the project's null-output token and "null" in any case become "NULL".
std::string& NormaliseNullKey(const CScriptDoc& doc, std::string& text);

std::vector<std::string>& NormaliseNullKeys(const CScriptDoc& doc, std::vector<std::string>& texts);

// The absolute period a heading cell names (a label, a date, or one of the project's own
// date labels); below 1 when it names none.
int GetCellPeriod(const CScriptDoc& doc, const app::SheetCell* cell);

// The project's date label of the period when it uses them, else the calendar label.
std::string GetPeriodLabel(const CScriptDoc& doc, int period);

std::string FormatDateSerial(double serial, int periodsPerYear);

// The copy of a file source in the batch job's input folder (INPUTDIR), which a batch run
// reads in place of the stored path; empty outside a batch job, without an input folder and
// for a database source. Whether the copy exists is the caller's question.
std::string BatchInputCopy(const CScriptDoc& doc, const DataSourceDef& source);

// The last historic period less the holdout, as an absolute period.
int GetForecastOriginPeriod(const CScriptDoc& doc);

// The main item of a key path; the path map keys a group by its path padded with "NULL" to
// the level count, so a shorter path is tried padded too. -1 when none.
int FindItemByGroupPath(const CScriptDoc& doc, KeyPath path);

// The slot of the attribute column of that name, compared without regard to case; -1 when
// none.
int FindAttributeIndex(const CScriptDoc& doc, const std::string& name);

// The attribute the navigator takes its descriptions from: "DESCRIPTION", else
// "FILTERDESCRIPTION"; -1 when the project has neither.
int FindDescriptionAttribute(const CScriptDoc& doc);

} // namespace vantrel
