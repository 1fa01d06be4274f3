// The document's commands on the archive: add the current forecast and every pending part
// to it (command 2596, also run by the child-project import), when that command is offered,
// and the retention rule that drops the project's oldest archived origins.
#pragma once

#include <optional>
#include <string>

namespace vantrel {

class CScriptDoc;

// Writes every pending part under new export records at the current origin, then empties
// the waterfall cache (read again at once when an open view shows archived data) and
// redraws the views. False when the connection check or an export step failed; the failure
// is in the message list.
bool OnAddToArchive(CScriptDoc& doc);

// Offered only with the archive connected, and then when something is pending that the
// project state can write: history, helpers, conversion factors or attribute filters once
// data is read and the project has items; corrected history, forecasts or overrides once
// forecasts are made.
bool OnUpdateAddToArchive(CScriptDoc& doc);

// The origin below which the project's archived origins go: the forecast origin less
// ArchivedOriginsToRetain; none when that setting is 0 or less (nothing is purged).
std::optional<int> RetentionCutOrigin(const CScriptDoc& doc);

// Deletes the project's archived forecasts, statistics, overrides and intermediate
// forecasts of origins below the cut; the rows deleted (0 without a cut or a database).
int PurgeOldArchiveOrigins(CScriptDoc& doc);

// The user data source name of a project's archive: the project name with every character
// other than a letter, digit, "_", "-" or "." made "_", then "_DSN" ("My Plan" ->
// "My_Plan_DSN"), so that it names one odbc.ini section and adds nothing to a connect string.
std::string ArchiveDataSourceName(const std::string& projectName);

// Offered once data is read, the project has items and the archive is connected.
bool OnUpdateCreateDsn(CScriptDoc& doc);

// Registers the archive's connect string as the user data source of that name; one of the
// name that exists already is replaced only when the user agrees. False when nothing was
// registered (the installer's message has been shown).
bool OnCreateDsn(CScriptDoc& doc);

} // namespace vantrel
