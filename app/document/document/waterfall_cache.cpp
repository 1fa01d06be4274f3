/*
 * Fills and refreshes the document's cache of archived forecasts, reading only the lead times it
 * lacks. GetWaterfallCache works out the window of periods and hands it to BuildWaterfallCache,
 * which drops, extends or reuses what is held and then brings the unit factors up to date. The
 * cache and its window both live in the document's outputs, so the two must change together.
 */
#include "app/document/document/waterfall_cache.h"

#include <algorithm>
#include <memory>

#include "app/core/items/item.h"
#include "app/core/items/parsed_line.h"
#include "app/document/document/document_outputs.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"

namespace vantrel {
namespace {

constexpr int kViewKindExceptionsWaterfall = 20;
constexpr int kStatusWaterfallCache = 33226;

bool IsActiveGroup(const CItem& item) { return item.bDefined && item.line.nKind == kLineGroup; }

std::vector<int> EndItems(const CScriptDoc& doc) {
  std::vector<int> items;
  for (int i = 0; i < doc.GetMainItemCount(); ++i) {
    const CItem* item = doc.MainItems().GetItemAt(i);
    if (item != nullptr && item->line.nKind == kLineItem) items.push_back(i); // discontinued too
  }
  return items;
}

// The factor of every cached cell to the units in force (1 for the base units); cells of
// active groups keep theirs.
void ApplyUnitFactors(CScriptDoc& doc, WaterfallCache& cache) {
  const int units = doc.ProjectSettings().UnitsIndex;
  cache.unitsStamp = units;
  for (auto& [lead, items] : cache.leads) {
    for (auto& [index, cells] : items) {
      const CItem* item = doc.MainItems().GetItemAt(index);
      if (item == nullptr || IsActiveGroup(*item)) continue;
      // The factor is looked up by the cell's target period, so cells of one item can have
      // different factors.
      for (auto& [key, cell] : cells) cell.factor = units == 0 ? 1.0 : item->GetUnitFactor(units, key.first);
    }
  }
}

} // namespace

void InvalidateWaterfallCache(CScriptDoc& doc) { doc.ResetWaterfallCache(); }

bool NeedsWaterfallCache(CScriptDoc& doc) {
  return doc.IsViewOpen(kViewKindTrackingGraph) || doc.IsViewOpen(kViewKindTrackingReport) ||
         doc.IsViewOpen(kViewKindExceptionsWaterfall);
}

WaterfallCache& GetWaterfallCache(CScriptDoc& doc, bool force) {
  DocumentOutputs& outputs = doc.Outputs();
  WaterfallCache& cache = outputs.Waterfall();
  // Held lead times are dropped only when the window does not fit, so the window is forgotten here
  // to have them read again.
  if (force) outputs.ForgetWaterfallWindow();
  const int tracking = doc.Options().ReportSettings.TrackingPeriods;
  int first = outputs.WaterfallFirst();
  int last = outputs.WaterfallLast();
  if (!outputs.HasWaterfallWindow() || cache.Empty()) {
    last = GetForecastOriginPeriod(doc);
    // With 6 tracking periods, 12 periods per year and a horizon of 18, the span is max(6, min(12,
    // 18)) = 12; an origin at period 60 gives the window 49 to 60.
    first = last - std::max(tracking, std::min(doc.Calendar().periodsPerYear, doc.Options().Horizon)) + 1;
    cache.unitsStamp = kUnitsStampNone;
  }
  // Before the data is read, or without items, the caller gets the cache as it stands, which may
  // be empty.
  if (doc.GetProjectState() < kStateDataRead || doc.GetMainItemCount() == 0) return cache;
  return BuildWaterfallCache(doc, first, last, force, tracking);
}

WaterfallCache& BuildWaterfallCache(CScriptDoc& doc, int first, int last, bool force, int leads) {
  DocumentOutputs& outputs = doc.Outputs();
  WaterfallCache& cache = outputs.Waterfall();
  const int units = doc.ProjectSettings().UnitsIndex;
  const bool fits = outputs.WaterfallWindowCovers(first, last);
  if (!force && fits && !cache.Empty() && (leads <= 0 || static_cast<int>(cache.leads.size()) >= leads) &&
      cache.unitsStamp == units)
    return cache;
  bool emptied = false;
  // Each held lead time was read for the old window, so none can stay once the window changes.
  if (!fits) {
    cache.leads.clear();
    emptied = true;
    outputs.WidenWaterfallWindow(first, last);
  }
  if (leads <= 0) leads = std::max(last - first + 1, doc.Options().ReportSettings.TrackingPeriods);
  const bool unitsChanged = cache.unitsStamp != units;
  if (static_cast<int>(cache.leads.size()) < leads) {
    const std::vector<int> items = EndItems(doc);
    doc.BeginProgressWithString(leads, kStatusWaterfallCache);
    // Lead times are held without gaps from 1, so the size is also the highest one: with 6 held
    // and 12 wanted, 7 to 12 are read.
    for (int lead = static_cast<int>(cache.leads.size()) + 1; lead <= leads; ++lead) {
      data::WaterfallLeadMap& entry = cache.leads[lead];
      for (const int index : items) entry[index];
      ++cache.leadReads;
      // Reads the window stored in the outputs, not the requested one, so that all lead times
      // cover the same periods.
      if (!doc.Database().Archive().ReadWaterfallLead(outputs.WaterfallFirst(), outputs.WaterfallLast(), lead,
                                                      entry)) {
        doc.AddMessage("The archived forecasts of lead time " + std::to_string(lead) + " could not be read.");
        // Removing the failed entry keeps the size equal to the lead times really read, and a
        // later call tries this one again. Those read before it stay.
        cache.leads.erase(lead);
        break;
      }
      doc.StepProgress(1);
    }
    doc.EndProgress();
    emptied = true; // new cells carry no factor yet
  }
  // Runs after the reads because it walks the cells present now and stamps the cache with the
  // current units.
  if (unitsChanged || emptied) ApplyUnitFactors(doc, cache);
  return cache;
}

} // namespace vantrel
