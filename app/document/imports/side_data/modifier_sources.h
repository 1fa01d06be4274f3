// The project's modifier sources (data slot 7): modifier tables in databases, the modifiers
// another project stores, and modifier files. They are read in list order into one map by
// item path, with the model definitions another project brings, and applied to the items
// together; nothing is applied when one of them fails.
#pragma once

#include <vector>

#include "app/data/sources/data_source_def.h"

namespace vantrel {

class CScriptDoc;

// The modifiers of the sources applied to the items; when any item changed and the project
// holds forecasts, it is forecast again (unless `noForecast`). 0 for an empty list, -1 when
// the project database cannot be verified or a source fails (nothing applied), else a
// running count of what the sources delivered (see the definition).
int ImportModifiersFromSources(CScriptDoc& doc, const std::vector<DataSourceDef>& sources, bool noForecast);

} // namespace vantrel
