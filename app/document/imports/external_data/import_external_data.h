// The one import of keyed side-data records (external data, explanatory variables,
// conversion factors): every check runs before the first change, then the kind's row types
// are created or dropped and the values stored in the items.
#pragma once

#include "app/data/data_manager/data_manager_host.h"

namespace vantrel {

class CScriptDoc;

// Stores keyed records of a data kind (kDataKind*): key = item path + row name. Every
// check runs before the first change; a stop returns 0 with nothing changed. Merge off
// replaces the kind's rows and values. The number of records stored.
int ImportExternalData(CScriptDoc& doc, int dataKind, const app::InputRecordMap& records,
                       const std::string& sourceName, bool merge);

} // namespace vantrel
