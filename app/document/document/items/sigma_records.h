// The item's forecast-distribution record (the engine's sigma block kept with the item) as
// the project database stores it, and back. The three parameters are kept in the item as
// the bit patterns of the engine's doubles.
#pragma once

#include "app/core/items/item_records.h"
#include "app/data/project_db/zelt_db_document.h"

namespace vantrel {

data::SigmaRecord ToSigmaRecord(const PeriodOutputRecord& distribution);
PeriodOutputRecord FromSigmaRecord(const data::SigmaRecord& record);

} // namespace vantrel
