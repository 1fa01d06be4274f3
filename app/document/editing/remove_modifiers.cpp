// "Remove Modifiers" on the active item and the follow-ups of the modifiers it had.
#include "app/document/editing/remove_modifiers.h"

#include <set>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/core/items/parsed_line.h"
#include "app/core/items/series_numbers.h"
#include "app/core/utilities/script_line_helpers.h"
#include "app/document/document/command_predicates.h"
#include "app/document/document/mapped_history.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/editing/model_keywords.h"
#include "app/document/editing/option_modifiers.h"
#include "app/document/navigation/document_navigator.h"
#include "app/document/navigation/navigator_labels.h"

namespace vantrel {
namespace {

constexpr int kEveryView = -1;
constexpr int kHintEverything = 0;

// The line as the collaboration project writes it carries more than the item's name.
// A parsed copy is read so that the rule leaves the item as it was.
bool CarriesMoreThanName(const CItem& item, bool collaboration) {
  CParsedLine copy(item.line);
  copy.Parse();
  const std::string name(app::TrimWhiteSpace(item.line.szName));
  const std::string line(app::TrimWhiteSpace(name + " " + copy.GetModifierText(false, collaboration)));
  return line != name;
}

} // namespace

std::map<int, double> HorizonValueMap(const CItem& item, int horizon) {
  std::map<int, double> values;
  if (item.nPpy == 0 || item.nY1 == 0 || item.nP1 == 0) return values;
  const int first = item.GetFirstForecastPeriod();
  for (int p = first; p < first + horizon; ++p) values[p] = item.GetSeriesValue(kSeriesAdjusted, p, true);
  return values;
}

std::string WhyNoRemoveModifiers(const CScriptDoc& doc) {
  if (!CanModifyProject(doc)) return "A child project or locked forecasts cannot change modifiers.";
  if (doc.GetProjectState() < kStateDataRead || doc.GetMainItemCount() == 0)
    return "Needs the project's data: read the data first.";
  const CItem* item = ActiveModelItem(doc);
  if (item == nullptr) return "Needs an active main item.";
  if (!CarriesMoreThanName(*item, doc.ProjectSettings().ProjCollabType != 0))
    return "The item's line carries nothing besides its name.";
  const optionsex& o = item->line.options;
  if (doc.IsCollaborationProject() &&
      (o.bDiscont != 0 || o.nDiscontAfter != kNoPeriod || o.bTimeFence != 0 || o.bSetFhToZero != 0))
    return "A collaboration project keeps the item's discontinuation, time fence and forecast-history reset.";
  return {};
}

bool OnRemoveModifiers(CScriptDoc& doc) {
  if (!WhyNoRemoveModifiers(doc).empty()) return false;
  const int index = doc.GetActiveIndex();
  CItemHierarchy& hierarchy = doc.MainHierarchy();
  CItem& item = *doc.GetItem(index);
  const optionsex before = item.line.options;
  const std::map<int, double> horizonValues =
      HorizonValueMap(item, item.bOwnHorizon ? item.nHorizon : doc.Options().Horizon);
  const OutlierOptions outliers = EffectiveOutlierSettings(item);

  std::set<int> affected = {index};
  hierarchy.CollectReconcileScopeByGroupFlags(index, affected, true);
  hierarchy.MarkItemsDirty(affected);
  if (before.nStart != kNoPeriod) {
    hierarchy.MarkDescendantsForecastPending(index);
    RefreshItemLabelsOfSet(doc, affected);
  }
  if (before.nLaunch != kNoPeriod) hierarchy.MarkDescendantsForecastPending(index);
  if (before.bSetFhToZero != 0) ResetRemappedHistory(doc, true, index, 0);

  ApplyModifierText(doc, "");

  const optionsex& after = doc.GetItem(index)->line.options;
  if (doc.Options().InclDiscItemsNav == 0 &&
      (after.bDiscont != before.bDiscont || after.nDiscontAfter != before.nDiscontAfter)) {
    RebuildNavigatorForActiveItem(doc);
    RefreshItemLabels(doc);
  }
  CommitOptionChange(doc, outliers);
  if (after.bTimeFence != before.bTimeFence || after.nTimeFence != before.nTimeFence) {
    CItem& changed = *doc.GetItem(index);
    changed.nTimeFenceStart = GetForecastOriginPeriod(doc);
    changed.timeFenceValues.Reset();
    for (const auto& [period, value] : horizonValues) changed.timeFenceValues.Write()[period] = value;
    if (doc.Services().views) doc.Services().views->UpdateView(kEveryView, kHintEverything);
  }
  return true;
}

} // namespace vantrel
