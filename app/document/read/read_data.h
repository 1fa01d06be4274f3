// The Read Data command (2536) and its pipeline: the project's items are rebuilt from the
// historical data sources while the user's work carries across the rebuild (modifiers,
// helper series, hot list, item statuses, navigator position), then time fences, archived
// forecasts and item statuses follow the origin, and a read the program started asks for a
// bulk forecast. In batch mode the chain goes on with the forecast (2531) and the batch
// override step (2532).
#pragma once

#include "app/document/document/document_records.h"

namespace vantrel {

class CScriptDoc;

// Commands the load procedure posts or calls (RunForecast: forecast_pipeline.cpp).
void OnDataRead(CScriptDoc& doc); // command 2536 (read_data.cpp)

// The read pipeline: from any state to state 2 (data read); true when the items were built.
bool ReadData(CScriptDoc& doc, const DataSourceList& historySources, bool interactive);

bool OnUpdateDataRead(const CScriptDoc& doc);

// Batch mode with modifiers from modifier sources: false (message 2502 with the missing
// files, batch failure flag) when one of them is not available.
bool CheckBatchModifierSources(CScriptDoc& doc);

// Batch mode with a modifier file on the command line (/MODA adds its modifiers to the
// items', /MODR replaces theirs): the file's modifiers are applied to the items just
// read. False (the cause in the message list, batch failure flag) when the file is
// missing or cannot be read.
bool ImportBatchModifierFile(CScriptDoc& doc);

// Batch modifiers after the items are built: the command line's modifier file (above);
// without one, the project's stored modifiers again (`RestoreModifiersAct` 1 or 3) and
// those of the modifier sources (2 or 3). What was imported is written to the project
// database at once. False (batch failure flag) when the run cannot have its modifiers.
bool ImportBatchModifiers(CScriptDoc& doc, ModifierMap& stored);

// Batch mode: the helper (slot 2) and explanatory (slot 11) variables from their sources
// when every source of the slot can be opened. False (batch failure flag, the helpers as
// they were) when an import fails.
bool ImportBatchHelpers(CScriptDoc& doc);

void OnToggleScriptDetail(CScriptDoc& doc); // command 2605

void OnToggleDiscontinuedItems(CScriptDoc& doc); // command 2681

} // namespace vantrel
