// Updating external data or explanatory variables from the sources of their slot: read
// every source, check every incoming row name, and only then replace the kind's rows,
// carrying over what the user had set on rows that still exist, writing the rows to the
// project database and restoring baselines, the selected row and the views' row sets.
#pragma once

#include <string>
#include <vector>

#include "app/document/document/document_records.h"

namespace vantrel {

class CScriptDoc;

// Replaces the kind's rows (external data or explanatory variables) by what its sources
// hold. Every incoming name is checked first: a clash with a row of another kind gives
// false with the existing rows intact. Unreadable sources are reported and skipped. The
// rows are then written to a connected project database; a failed write is reported and
// gives false too (the rows stay marked for the next save).
bool UpdateExternalDataFromSources(CScriptDoc& doc, int dataKind, const std::vector<DataSourceDef>& sources,
                                   bool keepExplanatoryTypes, const SideDataSourceReader& reader = {});

// The reader the update uses when it is given none: a file through the value-table
// reader, a database table through the project database.
bool ReadSideDataSource(CScriptDoc& doc, int dataKind, const DataSourceDef& source,
                        app::InputRecordMap& records, std::string& sourceName);

} // namespace vantrel
