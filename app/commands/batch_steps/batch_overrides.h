// The batch override step (2532), after the forecast: the overrides of the command line and
// of the project's override sources are imported and the child projects updated; the batch
// chain then goes on to the outputs.
#pragma once

namespace vantrel {

class CScriptDoc;

// Command 2532 (runs that follow job options only): the override file of the command line
// and the project's override sources, then the child projects under /UPDATE.
void OnBatchImportOverrides(CScriptDoc& doc);

bool OnUpdateBatchImportOverrides(const CScriptDoc& doc);

bool ImportOverridesPerSetting(CScriptDoc& doc);

} // namespace vantrel
