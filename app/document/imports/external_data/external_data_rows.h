// Row bookkeeping around the external-data and explanatory-variable imports: finding a row
// type by name, collecting the values of reserved rows, the
// selected row type and the views' row sets across a replacement of a kind's rows.
#pragma once

#include <map>
#include <string>

#include "app/data/data_manager/data_manager_host.h"
#include "app/document/document/definitions/row_type.h"

namespace vantrel {

class CScriptDoc;

// The values the items hold for the kind's reserved rows, keyed by item path + row name.
app::InputRecordMap CollectReservedRecords(CScriptDoc& doc, int dataKind);

// The name of the selected row when it is an external or explanatory row, else empty.
std::string GetSelectedRowTypeCode(const CScriptDoc& doc);
// An update of the kind's rows selects the row by its name again: a row that no longer
// exists makes the statistical forecast row the selected one. Other kinds stay selected.
void SetSelectedRowTypeByCode(CScriptDoc& doc, int kind, const std::string& code);

// After a replacement of the kind's rows: every view forgets the rows that went away.
void RestoreViewRowSets(CScriptDoc& doc, const std::map<int, std::set<std::string>>& remembered,
                        const std::vector<ExtType>& oldRows, const std::vector<ExtType>& newRows);

} // namespace vantrel
