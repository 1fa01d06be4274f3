// Conversion factors (data slot 3), attribute filters (slot 9) and definitions (slot 10)
// from their sources: database tables, workbooks and text tables with the item key columns
// first and one column per units, attribute or definition name. Every source of a slot is
// read and checked before the items change; the values are merged with what the items held
// (a replaced value is reported), and a slot that cannot be applied leaves the items' values
// of that slot as they were.
#pragma once

#include <vector>

#include "app/data/data_manager/data_manager_host.h"
#include "app/data/sources/data_source_def.h"
#include "app/document/document/definitions/row_type.h"

namespace vantrel {

class CScriptDoc;

// The per-item side data the items hold now (factors, filters, definitions) as records by
// item path: the `existing` map of the imports below.
app::InputRecordMap CollectSideDataRecords(CScriptDoc& doc);

// The items' LOWER, UPPER and LEADTIME modifiers checked again against the definitions that
// can feed them.
void ValidateDefinitionModifiers(CScriptDoc& doc);

// The units entries that are in `kept` under the same name (in any case) take their settings
// from there, keeping their places.
void RestoreConversionRows(CScriptDoc& doc, const std::vector<ExtType>& kept);

// The definition slots of a read: the refresh-on-read sources of slots 3, 9 and 10, each
// slot merged with the records kept from before the read. A slot whose sources cannot all
// be read, or whose values cannot be applied, gets the kept records' values again. True
// when every slot read was applied.
bool ReadDefinitionSources(CScriptDoc& doc, const app::InputRecordMap& existing);

// One slot (3, 9 or 10): the sources read and merged with `existing`, then applied. In read
// mode only the refresh-on-read sources are read. False, with the causes in the message
// list and the slot's values as they were, when a source cannot be read, holds a duplicate
// name or key, or the values cannot be applied.
bool ImportTimeSeriesConversions(CScriptDoc& doc, const std::vector<DataSourceDef>& sources,
                                 const app::InputRecordMap& existing, int slot, bool readDataMode);

} // namespace vantrel
