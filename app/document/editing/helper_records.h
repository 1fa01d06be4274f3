// A helper series written from its exchange record: the values of the helper of the record's
// name replaced, or a new helper series added; and the whole store of a helper the planner
// made from an item, with the forecasts, the database's pending marks and the navigator
// following it.
#pragma once

#include <cstddef>
#include <string>

#include "app/core/items/item_exchange.h"

namespace vantrel {

class CScriptDoc;

enum class HelperWrite { Refused, Added, Replaced };

inline constexpr std::size_t kLongestHelperName = 64;

// Whether the name can name a helper: at most kLongestHelperName bytes and no blank, "=" or
// backslash, which would break the item modifiers (EVENT=, WGT=) that name it.
bool IsUsableHelperName(const std::string& name);

// Writes the record's values (by absolute period) and description under its name: the helper
// of that name (found also in another case) keeps its calendar's length, gets its series
// emptied and its start at the record's first period, and takes the record's kind when it has
// one; otherwise a new helper series of the record's kind (2 when it has none) with the
// periods per year given. Refused when the record holds no value or no name.
[[nodiscard]] HelperWrite WriteHelperRecord(CScriptDoc& doc, const ItemRecord& record, int periodsPerYear);

// The record stored as a helper series the planner asked for: the views told and the forecasts
// asked for, the helpers and event codes marked for the next export, the users of a replaced
// helper marked for re-forecast, the navigator rebuilt and the project modified. False when
// nothing was written.
[[nodiscard]] bool StoreCreatedHelper(CScriptDoc& doc, const ItemRecord& record, int periodsPerYear);

// The rule of command 2299, a helper made from the active item: empty when it can run, else
// why not (forecasts first, a main item with a history of more than two periods, then the model
// commands' rule).
std::string WhyNoCreateHelper(const CScriptDoc& doc);

} // namespace vantrel
