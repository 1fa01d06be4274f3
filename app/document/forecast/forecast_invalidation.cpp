// Marking forecasts out of date after a change, and asking for a new forecast run.
#include "app/document/forecast/forecast_invalidation.h"

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/parsed_line.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"

namespace vantrel {
namespace {

constexpr int kAllViews = -1;      // UpdateView target: every view of the document
constexpr int kRunConditional = 2; // forecast only the items that need it
constexpr int kRunBulk = 3;        // forecast every item
constexpr int kHintForecastsStale = 1;

} // namespace

// A request made while no forecast exists is dropped, with no mode recorded and nothing posted.
// With noPost the mode is still recorded, so the next run picks it up.
void MarkForecastsPending(CScriptDoc& doc, int mode, bool noPost) {
  if (doc.GetProjectState() < kStateForecastMade) return;
  if (mode == kRunBulk) {
    doc.MainHierarchy().SetAllForecastsPending(true);
    // Once the state has dropped, further calls return at the first check until a forecast is made
    // again, so a later mode 2 request cannot replace the bulk request through here.
    doc.SetProjectState(kStateDataRead);
    // While the archive is built by simulated origins the views wait for its end.
    if (!doc.RunState().IsInitialisingArchive() && doc.Services().views)
      doc.Services().views->UpdateView(kAllViews, 0);
    doc.RunState().RequestBulkForecast();
    if (!noPost) doc.Dispatcher().Post({ID_DATA_FORECAST});
    return;
  }
  if (doc.Services().views) doc.Services().views->UpdateView(kAllViews, kHintForecastsStale);
  doc.RunState().RequestForecast(mode);
  if (mode == kRunConditional && doc.Options().AutoRecalc != 0 && !noPost)
    doc.Dispatcher().Post({ID_DATA_FORECAST});
}

// Unlike MarkForecastsPending this records no run mode. When the posted command arrives with
// nothing pending, OnDataForecast turns it into a bulk run.
void MarkForecastsStale(CScriptDoc& doc) {
  if (doc.GetProjectState() <= kStateDataRead) return;
  if (doc.Services().views) doc.Services().views->UpdateView(kAllViews, kHintForecastsStale);
  doc.SetProjectState(kStateDataRead);
  if (doc.Options().AutoRecalc != 0) doc.Dispatcher().Post({ID_DATA_FORECAST});
}

namespace {

bool IsModifiable(const CItem& item) {
  return item.bDefined && (item.line.nKind == kLineItem || item.line.nKind == kLineGroup) &&
         item.nExclusion == 0;
}

} // namespace

// Only the items change here. The project state and the pending run mode stay as they were.
void ResetAllItemForecasts(CScriptDoc& doc) {
  for (int i = 0; i < doc.GetMainItemCount(); ++i) {
    CItem* item = doc.GetItem(i);
    if (item == nullptr || !IsModifiable(*item)) continue;
    item->SetNeedsForecast(true, true); // empties the forecast-side series
    item->nFitLength = 0;
  }
}

void UpdateEffectiveOutlierSettings(CScriptDoc& doc) {
  if (doc.GetProjectState() < kStateDataRead || doc.GetMainItemCount() == 0) return;
  constexpr int kDetect = 1;
  constexpr int kCorrect = 2;
  // Works on a copy, so the project's own options keep their mode while the side tables receive
  // the effective one.
  OutlierOptions effective = doc.Options().Outliers;
  bool detects = false;
  for (int i = 0; i < doc.GetMainItemCount(); ++i) {
    const CItem* item = doc.GetItem(i);
    if (item == nullptr || !item->bDefined || item->line.nKind != kLineItem) continue;
    const int mode = item->GetOutlierMode();
    // Correcting outranks detecting, so the first correcting item settles the result, while a
    // detecting one must wait for the end of the loop. Item modes 1, 0, 2 give 2; modes 1, 0, 0
    // give 1; with neither, the project's own Logic stays.
    if (mode == kCorrect) {
      effective.Logic = kCorrect;
      doc.SideTables().RecordEffectiveOutliers(effective);
      return;
    }
    detects = detects || mode == kDetect;
  }
  if (detects) effective.Logic = kDetect;
  doc.SideTables().RecordEffectiveOutliers(effective);
}

OutlierOptions GetEffectiveOutlierSettings(const CScriptDoc& doc) {
  return doc.SideTables().EffectiveOutliers();
}

} // namespace vantrel
