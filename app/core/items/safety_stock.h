#pragma once

// Safety stock of items whose baseline comes from child projects, the event-index maps of a
// smoothing state, and two small helpers of override-conflict resolution.
//
// The item's safety-stock data (PeriodOutputRecord) maps onto the engine's safety record
// (sigmavalues) as: nKind -> eModelType (the mode: 0 normal, 1 to 4 the other kinds the
// engine knows), nAux -> bDeclined, dFactor -> dPow, nValueA..C -> dParam1..3, and the three
// engine values of each per-period entry -> pfValue, pfCum, pfOriginal; the fourth value of
// an entry is the planner's scaling factor (-9999: none).

#include <map>
#include <set>
#include <string>

#include "app/core/items/item_records.h"
#include "vantrel/series_records.h"

namespace vantrel {

class CItem;

// Copies the safety-stock data into the engine's record, the per-period entries in period
// order from array position 0 (at most the record's nHorizon of them).
void CopySafetyDataToEngine(const PeriodOutputRecord& data, sigmavalues& record);

// Recomputes the limit offsets (series 5, 6) and the safety stock (series 7) of an item that
// takes its baseline from child projects; see the .cpp for the return value.
bool ComputeSafetyStock(CItem& item, int itemIndex, int heldBack, int unused);

// Event code -> index of the state's extended indices (a missing array or -9999 gives 1),
// and the reverse: the state's index of every code the map holds becomes the map's value.
std::map<double, double> GetEventIndexMap(const smstate& state);
void ApplyEventIndexMap(smstate& state, const std::map<double, double>& indices);

// The stored name equal to the text without regard to case; empty when none.
std::string FindNameNoCase(const std::set<std::string>& names, const std::string& text);

// Adds the inner value at the period of every outer entry except the excluded key and -1;
// true when some value was added (sum starts at 0).
bool SumOtherEntriesAtPeriod(const std::map<int, std::map<int, double>>& entries, int period, double& sum,
                             int excludedKey);

} // namespace vantrel
