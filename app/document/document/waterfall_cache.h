// The waterfall cache: the archived forecasts by lead time that the tracking, waterfall and
// exception reports compare with what happened, read from the project database once per
// lead time and kept for the document, so that a report that is redrawn or scrolled does
// not query again.
//
// lead time -> end item index -> (target period, origin) -> the five archived forecasts, the
// history of the target period and the item's factor to the units in force. The cache grows
// by lead times and by window without reading again what it holds; a units change only
// recomputes the factors. Operations that change data empty it (InvalidateWaterfallCache).
#pragma once

#include <map>

#include "app/data/project_db/archive/zelt_waterfall.h"

namespace vantrel {

class CScriptDoc;

inline constexpr int kUnitsStampNone = -9999;

struct WaterfallCache {
  std::map<int, data::WaterfallLeadMap> leads;
  int unitsStamp = kUnitsStampNone; // the units the factors were computed for
  int leadReads = 0;                // database queries run for the cache, one per lead time
  bool Empty() const { return leads.empty(); }
};

// The cache for the window that ends at the forecast origin and spans the tracking periods
// (at least min(periods per year, horizon)); force reads it again.
WaterfallCache& GetWaterfallCache(CScriptDoc& doc, bool force);
// The cache holding at least `leads` lead times (0 or less: the window's length or the
// tracking periods, whichever is more) for target periods first..last.
WaterfallCache& BuildWaterfallCache(CScriptDoc& doc, int first, int last, bool force, int leads);
// Empties the cache and marks the window unset.
void InvalidateWaterfallCache(CScriptDoc& doc);
// Whether an open view shows archived data: the tracking graph, the tracking report or the
// waterfall exceptions.
bool NeedsWaterfallCache(CScriptDoc& doc);

} // namespace vantrel
