// The named model definitions and the items that use them. A definition's users are the
// forecastable main items whose model part names it, compared without case in every
// operation (a definition deleted under one spelling leaves no user naming another).
#include "app/document/editing/model_definition_users.h"

#include <climits>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/core/items/parsed_line.h"
#include "app/core/items/series_numbers.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/forecast/forecast_invalidation.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

// Settles who counts as a user in FindUsers: the item's bDefined flag, its line's kind and its
// exclusion decide together.
bool IsForecastableItem(const CItem& item) {
  return IsForecastable(item.bDefined, item.line.nKind, item.nExclusion);
}

// The forecastable main items whose flag is set and whose name equals `name` without case.
template <typename Uses>
std::vector<int> FindUsers(const CScriptDoc& doc, const std::string& name, Uses uses) {
  // `uses` returns the name an item's options hold, or null when the matching flag is off, so one
  // search serves both the regression and the machine-learning models. Indexes come out in
  // ascending order. An empty stored name is skipped, so searching for an empty name finds no
  // users.
  std::vector<int> users;
  for (int i = 0; i < doc.GetMainItemCount(); ++i) {
    const CItem* item = doc.MainItems().GetItemAt(i);
    if (item == nullptr || !IsForecastableItem(*item)) continue;
    const std::string* used = uses(item->line.options);
    if (used != nullptr && !used->empty() && platform::EqualsNoCase(*used, name)) users.push_back(i);
  }
  return users;
}

// The pointer refers to the item's own options, not to a copy, so it must be fetched again after
// the item's line has changed.
const std::string* DynRegrName(const optionsex& options) {
  return options.bDynRegr != 0 ? &options.szDynRegr.str() : nullptr;
}

const std::string* MachLearnName(const optionsex& options) {
  return options.bMachLearn != 0 ? &options.szMachLearn.str() : nullptr;
}

// Erases every key equal to the name without case: names differing only by case are one
// definition to the items.
template <typename Definitions>
void EraseNoCase(Definitions& definitions, const std::string& name) {
  // More than one entry can go: with "Promo" and "PROMO" both stored, deleting either spelling
  // removes both, just as FindUsers treats them as one name.
  std::erase_if(definitions,
                [&name](const auto& entry) { return platform::EqualsNoCase(entry.first, name); });
}

// The users' model part becomes empty; each changed line asks for a new forecast.
template <typename Uses>
std::vector<int> DeleteDefinition(CScriptDoc& doc, const std::string& name, Uses uses) {
  // The users are collected before the first line is changed, because an item whose model part has
  // been emptied can no longer be found by the name. The caller gets this list back.
  const std::vector<int> users = FindUsers(doc, name, uses);
  for (const int index : users) {
    CItem* item = doc.MainItems().GetItemAt(index);
    const std::string* used = uses(item->line.options);
    // The use is tested again on the line as it stands at this moment, so an item that no longer
    // names the definition when its turn comes is left alone.
    if (used != nullptr && platform::EqualsNoCase(*used, name)) item->SetModelModifier("", true);
  }
  if (!users.empty()) MarkForecastsStale(doc);
  return users;
}

template <typename Uses>
std::vector<int> InvalidateUsers(CScriptDoc& doc, const std::string& name, Uses uses) {
  // Unlike DeleteDefinition this leaves the lines as they are and only flags the items. It does
  // not touch the project's forecast state either; a caller that needs that does it afterwards, as
  // FinishTermEdit in model_term_edits.cpp does. The items need no null test here because
  // FindUsers has skipped null ones.
  const std::vector<int> users = FindUsers(doc, name, uses);
  for (const int index : users) {
    doc.MainItems().GetItemAt(index)->SetNeedsForecast(true, true);
    doc.MainHierarchy().MarkItemDirty(index);
  }
  return users;
}

// Absolute period (year x periods per year + period) of a helper's last history value.
int LastHistoryPeriod(const CItem& helper) { return helper.GetLastPeriod(false); }

} // namespace

CItem* FindRegressionTermHelper(const DynRegrTermSpec& term, const CScriptDoc& doc) {
  return FindHelper(doc, term.szName);
}

bool DataEndsBeforeHorizon(const DynRegrModelDef& definition, const CScriptDoc& doc) {
  // The callback gives INT_MIN for a variable without a helper series, which is the same value the
  // test below reads as "no data".
  const int latest = definition.LatestDataPeriod([&doc](const std::string& name) {
    const CItem* helper = FindHelper(doc, name);
    return helper == nullptr ? INT_MIN : LastHistoryPeriod(*helper);
  });
  if (latest == INT_MIN) return false;
  const ForecastEndPeriod end = GetForecastEndPeriod(doc);
  // Both sides are absolute periods. With 12 periods a year and a horizon ending in period 6 of
  // 2025, the end is 2025 x 12 + 6 = 24306: data up to 24300 gives true, data up to 24306 gives
  // false.
  return latest < end.year * end.periodsPerYear + end.period;
}

// Builds the whole index anew from the item lines and replaces the stored one, so it must run
// again after lines gain or lose a component model. The test of FindUsers for forecastable items
// is not applied here.
void RebuildCompModelIndex(CScriptDoc& doc) {
  std::map<int, std::string> modelByItem;
  for (int i = 0; i < doc.GetMainItemCount(); ++i) {
    const CItem* item = doc.MainItems().GetItemAt(i);
    if (item == nullptr || item->line.options.bComponent == 0 || item->line.options.szComponent.empty())
      continue;
    modelByItem[i] = item->line.options.szComponent;
  }
  doc.SideTables().IndexComponentModels(std::move(modelByItem));
}

void StoreCompModelDef(CScriptDoc& doc, std::string& name, const CompModelDef& definition) {
  // With "Bikes" stored and "BIKES" given, the loop changes `name` to "Bikes" and the assignment
  // overwrites that entry, so no second spelling arises. Without a match the name stays as given
  // and a new entry is made.
  for (const auto& [key, stored] : doc.ProjectSettings().compModels) {
    if (platform::EqualsNoCase(key, name)) {
      name = key;
      break;
    }
  }
  doc.ProjectSettings().compModels[name] = definition;
}

int DeleteCompModelDef(CScriptDoc& doc, const std::string& name) {
  EraseNoCase(doc.ProjectSettings().compModels, name);
  // The users are looked up in the index, so it is first brought in line with the item lines. The
  // second rebuild, after the loop, drops the items that were reset.
  RebuildCompModelIndex(doc);
  int reset = 0;
  for (const int index : doc.SideTables().ItemsUsingComponentModel(name)) {
    CItem* item = doc.MainItems().GetItemAt(index);
    if (item == nullptr) continue;
    item->line.nPpy = item->nPpy;
    item->line.nPpc = item->nPpc;
    const std::string before = item->line.szText;
    item->line.ReplaceModel("");
    // A new forecast is asked for only when the text really changed, but the item counts as reset
    // either way, so the result can exceed the number of items flagged.
    if (item->line.szText != before) item->SetNeedsForecast(true, true);
    ++reset;
  }
  RebuildCompModelIndex(doc);
  if (reset > 0) MarkForecastsStale(doc);
  return reset;
}

std::vector<int> FindItemsUsingDynRegrModel(const CScriptDoc& doc, const std::string& name) {
  return FindUsers(doc, name, DynRegrName);
}

std::vector<std::string> FindUnusedDynRegrModelDefs(const CScriptDoc& doc) {
  std::vector<std::string> unused;
  // Each definition costs a pass over the main items, so the work grows with definitions times
  // items.
  for (const auto& [name, definition] : doc.ProjectSettings().dynRegrModels) {
    if (FindItemsUsingDynRegrModel(doc, name).empty()) unused.push_back(name);
  }
  return unused;
}

std::vector<int> DeleteDynRegrModelDef(CScriptDoc& doc, const std::string& name) {
  // `name` is still read after this erase, so a caller must pass a string of its own and not a
  // reference to the key inside the map.
  EraseNoCase(doc.ProjectSettings().dynRegrModels, name);
  return DeleteDefinition(doc, name, DynRegrName);
}

std::vector<int> InvalidateDynRegrModelItems(CScriptDoc& doc, const std::string& name) {
  return InvalidateUsers(doc, name, DynRegrName);
}

MachLearnModelDef* FindMachLearnModelDef(CScriptDoc& doc, const std::string& name) {
  // The pointer leads into the project settings: writing through it changes the stored definition,
  // and it ends with the entry when the definition is deleted.
  for (auto& [key, definition] : doc.ProjectSettings().machLearnModels) {
    if (platform::EqualsNoCase(key, name)) return &definition;
  }
  return nullptr;
}

std::vector<int> FindItemsUsingMachLearnModel(const CScriptDoc& doc, const std::string& name) {
  return FindUsers(doc, name, MachLearnName);
}

std::vector<int> DeleteMachLearnModelDef(CScriptDoc& doc, const std::string& name) {
  EraseNoCase(doc.ProjectSettings().machLearnModels, name);
  return DeleteDefinition(doc, name, MachLearnName);
}

std::vector<int> InvalidateMachLearnModelItems(CScriptDoc& doc, const std::string& name) {
  return InvalidateUsers(doc, name, MachLearnName);
}

} // namespace vantrel
