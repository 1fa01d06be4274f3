// What one column of a report window holds, whatever the column filters leave shown: the
// column filter dialog lists every value of the column, also those its filter hides.
#pragma once

#include <optional>

#include "app/data/report_table/column_filters.h"

namespace vantrel {

class CScriptDoc;

// The profile of the report column (from 1) as the kind's writer writes it with the record's
// filters off; the record is left as it was. None when the writer writes no table or the
// table has no such column.
std::optional<app::ColumnProfile> ReportColumnValues(CScriptDoc& doc, int kind, int column);

} // namespace vantrel
