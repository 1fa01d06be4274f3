// One item of the main hierarchy as the numeric output reads it: its calendar marks and its
// series by period, in the project's current units or in its base units. The document's numeric output and
// the project database's numeric-output rows both take their period values from this record (through
// data::numeric_output::ComputePeriodValues), so the value rules exist once.
#pragma once

#include "app/data/project_db/document/zelt_input_document.h"

namespace vantrel {

class CScriptDoc;

// Fills the record of the main item; false when there is no such item. Values that are
// missing (-9999) or not finite numbers are left out: the period has no value. With
// `inCurrentUnits` off the values are in the base (default) units; a group's are then summed
// over its members, as its stored aggregate is in the units it was last shown in.
bool FillNumericOutputItem(CScriptDoc& doc, int index, data::ZeltOutputItem& out, bool inCurrentUnits);

} // namespace vantrel
