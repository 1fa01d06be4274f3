// The document-wide item index (main items first, then the helper series), the active item
// and the per-name history sums. Navigation is in item_navigation.cpp.
#pragma once

#include "app/document/document/script_doc.h"

namespace vantrel {

void SumHistoryByName(const CScriptDoc& doc, const std::vector<int>& indexes, int first, int last,
                      std::map<std::string, CScriptDoc::NameHistorySum>& out);

} // namespace vantrel
