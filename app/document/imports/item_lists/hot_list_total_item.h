// The hot list's total as an item of its own: the summed history of the listed items, named
// and described as the hot list, forecast with the model the caller names. Commands that
// work on "the hot list as one series" (a helper variable made from it) take it from here.
#pragma once

#include <memory>
#include <string>

namespace vantrel {

class CItem;
class CScriptDoc;

// The item of the document's hot-list totals: name string 33541, description the number of
// hot-list entries, a blank and string 33559, the calendar from the first total period, the
// totals as history (a period without a total is missing), the modifier "\<keyword>" and its
// forecast made. Null when the hot list has no listed data item or no totals.
std::unique_ptr<CItem> BuildHotListTotalItem(CScriptDoc& doc, const std::string& modelKeyword);

} // namespace vantrel
