// Converting the project's overrides when the override record mode is switched: records
// (one per item and period) become end-item transactions, or the adjusted forecasts that
// differ from the baseline become records. The old project is saved in its old mode first
// and the converted one under a new name, so the planner keeps both.
#pragma once

#include <map>
#include <string>

#include "app/core/overrides/override_record.h"
#include "app/core/settings/inival.h"

namespace vantrel {

class CScriptDoc;

// The override mode changed (the kept options hold the modes before): the old project is
// saved in its old mode, the new one under "<title>_2", and the overrides are converted.
void ConvertOverrideMode(CScriptDoc& doc, const _inivalex& kept);

// Record mode off: the items' records (with those the database holds) become end-item
// transactions; the database's records go only when every item was written. The number
// of items converted.
int ConvertRecordsToTransactions(CScriptDoc& doc, const std::map<int, std::map<int, OverrideRecord>>& stored);

// Record mode on: changed horizon periods become records; an item's transactions are
// deleted only when its records were stored. The number of items converted.
int ConvertTransactionsToRecords(CScriptDoc& doc,
                                 const std::map<int, std::vector<OverrideRecord>>& transactions);

// The override row definitions after a new number of override rows or a mode change.
void ApplyOverrideRowCount(CScriptDoc& doc);

void RenameOverrideRowDefinitions(CScriptDoc& doc, const _inivalex& kept);

std::string OverrideRowWord(const CScriptDoc& doc);

} // namespace vantrel
