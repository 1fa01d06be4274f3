// The document-wide item index (main items first, then the helper series), the active item
// and the per-name history sums. Navigation is in item_navigation.cpp.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/document/document/document_records.h"

namespace vantrel {

class CScriptDoc;

void SumHistoryByName(const CScriptDoc& doc, const std::vector<int>& indexes, int first, int last,
                      std::map<std::string, NameHistorySum>& out);

} // namespace vantrel
