// Marking forecasts out of date after a change, and asking for a new forecast run.
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/document/document/document_commands.h"
#include "app/document/document/script_doc.h"

namespace vantrel {
namespace {

constexpr int kAllViews = -1;      // UpdateView target: every view of the document
constexpr int kRunConditional = 2; // forecast only the items that need it
constexpr int kRunBulk = 3;        // forecast every item
constexpr int kHintForecastsStale = 1;

} // namespace

void CScriptDoc::MarkForecastsPending(int mode, bool noPost) {
  if (DocState < kStateForecastMade) return;
  if (mode == kRunBulk) {
    MainHierarchy().SetAllForecastsPending(true);
    SetProjectState(kStateDataRead);
    // While the archive is built by simulated origins the views wait for its end.
    if (!archiveInitialisation) services_.frame->UpdateView(kAllViews, 0);
    forecastMode = kRunBulk;
    if (!noPost) Dispatcher().Post({ID_DATA_FORECAST});
    return;
  }
  services_.frame->UpdateView(kAllViews, kHintForecastsStale);
  forecastMode = mode;
  if (mode == kRunConditional && options.AutoRecalc != 0 && !noPost) Dispatcher().Post({ID_DATA_FORECAST});
}

} // namespace vantrel
