// Building the document's items from what the project's data sources deliver: every active
// source is read into the series map (one input record per item path), the series headers
// are checked, the main items are built from the records, the hierarchy levels get the
// names of the attribute columns, and the project calendar, graph and Pareto defaults
// follow from the data.
#pragma once

#include <string>

#include "app/data/data_manager/data_manager_host.h"
#include "app/data/sources/data_source_def.h"

namespace vantrel {

class CScriptDoc;

// 0 on success; the messages of a failure are in the message list (or were shown).
// requiredLevels below 1 accepts any number of hierarchy levels.
int BuildItemsFromData(CScriptDoc& doc, int requiredLevels, const DataSourceList& sources);

// Reads every active source into the maps; the result is the last active source's. A source
// before it that cannot be read leaves the warning below in the message list, so that a read
// the later sources complete does not drop it unseen.
int ReadSourceData(CScriptDoc& doc, const DataSourceList& sources, app::InputRecordMap& series,
                   app::InputRecordMap& attributes);

// The warning for a source (its path or table) the read went on without.
std::string UnreadSourceWarning(const std::string& source);

// True when an error was found (the messages were shown).
bool ValidateSeriesHeaders(CScriptDoc& doc, const app::InputRecordMap& series);

int NameHierarchyLevels(CScriptDoc& doc, int levels);

// Debug mode: one advisory per pair of adjacent levels with equally many distinct values.
void ReportRedundantAttributeColumns(CScriptDoc& doc);

} // namespace vantrel
