// Import of overrides from the project's override sources: spreadsheets with an overrides
// grid, ODBC tables and other projects, all read first, then applied in list order.
#pragma once

#include <functional>
#include <vector>

#include "app/data/sources/data_source_def.h"

namespace vantrel {

class CScriptDoc;

// Runs once every source has been read and before anything read is applied (the replace
// of a batch override file deletes the project's overrides there); false when it could not
// do its work, which ends the import with nothing applied.
using BeforeApplyingOverrides = std::function<bool()>;

// Reads the overrides of every source, then applies them in list order; the number
// applied, 1 after a record-mode import, 0 for an empty list, -1 when a source could not be
// read (an incompatible project, a workbook that cannot be read, a file of no override
// type: a message names it) or `beforeApplying` failed. After -1 nothing was applied and
// `beforeApplying` did not run, or failed.
[[nodiscard]] int ImportOverridesFromSource(CScriptDoc& doc, const std::vector<DataSourceDef>& sources,
                                            const BeforeApplyingOverrides& beforeApplying = {});

bool PromptKeepExistingOverrides(CScriptDoc& doc);

} // namespace vantrel
