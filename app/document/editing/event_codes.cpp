// The event-code map kept consistent with the event schedules, single event and helper
// values, and a helper deleted with the item references to it.
//
// A schedule's values are read and written as they are stored: an event code is the value
// itself, never scaled by the display units.
#include "app/document/editing/event_codes.h"

#include <cmath>
#include <set>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/core/items/script_characters.h"
#include "app/core/items/series_numbers.h"
#include "app/core/utilities/number_functions.h"
#include "app/document/document/database_refusal.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/document/script_doc.h"
#include "app/document/forecast/forecast_invalidation.h"
#include "app/document/navigation/document_navigator.h"
#include "app/document/navigation/navigator_labels.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

constexpr int kRunConditional = 2;

bool IsModifiable(const CItem& item) {
  return IsForecastable(item.bDefined, item.line.nKind, item.nExclusion);
}

// A value that can name an event: a finite number other than the missing mark; -0 is 0.
bool AsEventCode(double value, double& code) {
  if (!std::isfinite(value) || value == kMissingValue) return false;
  code = value == 0.0 ? 0.0 : value;
  return true;
}

// The stored values of the helper's history by absolute period; none without a calendar.
std::map<int, double> StoredValues(const CItem& helper) {
  std::map<int, double> values;
  if (!helper.HasCompleteCalendar()) return values;
  const int first = helper.GetOrigin();
  const int count = helper.GetHistoryCount(false);
  for (int p = first; p < first + count; ++p) {
    if (helper.HasSeriesValue(kSeriesHistory, p)) values[p] = helper.GetSeriesValue(kSeriesHistory, p, false);
  }
  return values;
}

CItem* HelperAt(const CScriptDoc& doc, int helperIndex) {
  return doc.GetItem(doc.GetMainItemCount() + helperIndex);
}

// Upper-cased names of the schedules the modifiable main items use.
std::set<std::string> ScheduleNamesInUse(const CScriptDoc& doc) {
  std::set<std::string> names;
  for (int i = 0; i < doc.GetMainItemCount(); ++i) {
    const CItem* item = doc.MainItems().GetItemAt(i);
    if (item == nullptr || !IsModifiable(*item)) continue;
    if (const CItem* schedule = item->GetEventScheduleItem())
      names.insert(platform::ToUpperText(schedule->line.szName));
  }
  return names;
}

void SetCode(CScriptDoc& doc, double code, const std::string& description) {
  doc.ProjectSettings().eventCodes[code] = description;
}

bool WholeOnly(const CScriptDoc& doc) { return doc.Options().EventCodeIntOnly != 0; }

// The names of what still reads the helper besides EVENT= and WGT=, which a deletion removes.
std::vector<std::string> UsersKeepingHelper(const CScriptDoc& doc, const std::string& name) {
  std::vector<std::string> users;
  for (const auto& [index, analogy] : doc.SideTables().AnalogyReferences()) {
    if (!platform::EqualsNoCase(analogy, name)) continue;
    if (const CItem* item = doc.MainItems().GetItemAt(index)) users.push_back(item->line.szName);
  }
  for (const auto& [definition, model] : doc.ProjectSettings().dynRegrModels) {
    for (const DynRegrTermSpec& term : model.terms) {
      if (platform::EqualsNoCase(term.szName, name)) {
        users.push_back(definition);
        break;
      }
    }
  }
  for (const auto& [definition, model] : doc.ProjectSettings().machLearnModels) {
    const auto names = {&model.eventNames, &model.explanatoryNames};
    for (const std::vector<std::string>* list : names) {
      for (const std::string& variable : *list) {
        if (platform::EqualsNoCase(variable, name)) users.push_back(definition);
      }
    }
  }
  for (const auto& [definition, model] : doc.ProjectSettings().compModels) {
    if (platform::EqualsNoCase(model.EventName, name)) users.push_back(definition);
  }
  return users;
}

// The last helper takes the collection's root and "_END" with it.
void RemoveHelperEntry(CScriptDoc& doc, int helperIndex) {
  CItemHierarchy& helpers = doc.HelperHierarchy();
  std::vector<int> deletedIds;
  helpers.DeleteHelper(helperIndex, deletedIds);
  helpers.LinkGroupParents();
  helpers.RebuildChildLists();
}

} // namespace

std::string EventCodeText(double code, const std::string& description) {
  if (!description.empty()) return description;
  if (code == 0.0) return platform::GetResourceString(platform::kIdsNoEvents);
  return platform::GetResourceString(platform::kIdsEventCode) + " " + FormatTrimmedPlaces(code, 6);
}

bool IsWholeEventCode(double code) {
  const double rounded = std::round(code * 1e6) / 1e6;
  return rounded == std::floor(rounded);
}

void RebuildEventCodeMap(CScriptDoc& doc, const std::string& helperName) {
  const std::set<std::string> schedules =
      helperName.empty() ? ScheduleNamesInUse(doc) : std::set<std::string>{platform::ToUpperText(helperName)};
  std::map<double, std::string>& codes = doc.ProjectSettings().eventCodes;
  for (const auto& [name, index] : doc.SideTables().HelperNames()) {
    if (!schedules.contains(platform::ToUpperText(name))) continue;
    const CItem* helper = HelperAt(doc, index);
    if (helper == nullptr) continue;
    if (!helper->HasCompleteCalendar()) codes.try_emplace(0.0);
    for (const auto& [period, value] : StoredValues(*helper)) {
      double code = 0.0;
      if (AsEventCode(value, code)) codes.try_emplace(code);
    }
  }
  if (!codes.contains(0.0)) SetCode(doc, 0.0, platform::GetResourceString(platform::kIdsNoEvents));
  if (doc.Database().Connection().IsConnected()) {
    std::map<double, std::string> stored;
    doc.Database().Archive().ReadEventDescriptions(stored);
    for (const auto& [value, description] : stored) {
      double code = 0.0;
      if (!AsEventCode(value, code) || (WholeOnly(doc) && !IsWholeEventCode(code))) continue;
      SetCode(doc, code, description);
    }
  }
  if (!codes.empty()) doc.Database().Exports().SetPending(PendingExport::EventCodes);
}

void MergeEventCodes(CScriptDoc& doc, const std::map<double, std::string>& codes) {
  for (const auto& [value, description] : codes) {
    double code = 0.0;
    if (!AsEventCode(value, code) || (WholeOnly(doc) && !IsWholeEventCode(code))) continue;
    SetCode(doc, code, description);
  }
  if (!codes.empty()) doc.Database().Exports().SetPending(PendingExport::EventCodes);
}

void RemoveEvents(CScriptDoc& doc, const std::map<double, std::string>& newCodes) {
  const std::map<double, std::string> kept = doc.ProjectSettings().eventCodes;
  std::set<double> dropped;
  for (const auto& [code, description] : kept) {
    if (!newCodes.contains(code)) dropped.insert(code);
  }
  for (const auto& [name, index] : doc.SideTables().HelperNames()) {
    CItem* helper = HelperAt(doc, index);
    if (helper == nullptr || dropped.empty()) continue;
    int removed = 0;
    for (const auto& [period, value] : StoredValues(*helper)) {
      if (!dropped.contains(value)) continue;
      helper->SetSeriesValue(kSeriesHistory, period, kMissingValue, false);
      ++removed;
    }
    if (removed == 0 || !doc.IsDebugMode()) continue;
    std::string message = "Removed " + std::to_string(removed) + " events from " + name;
    if (!helper->strDescription.empty()) message += " - " + helper->strDescription;
    doc.AddMessage(std::move(message), doc.GetMainItemCount() + index);
  }
  if (&newCodes != &doc.ProjectSettings().eventCodes) doc.ProjectSettings().eventCodes = newCodes;
  if (kept != newCodes) doc.Database().Exports().SetPending(PendingExport::EventCodes);
}

int InvalidateItemsWithEventSchedule(CScriptDoc& doc, const std::string& helperName) {
  std::vector<int> uses;
  FindItemsUsingHelper(doc, uses, helperName);
  CItemHierarchy& hierarchy = doc.MainHierarchy();
  std::set<int> touched;
  for (const int index : uses) {
    CItem* item = hierarchy.GetItem(index);
    if (item == nullptr) continue;
    item->SetNeedsForecast(true, true);
    touched.insert(index);
    std::vector<int> ancestors;
    hierarchy.GetAncestors(index, ancestors);
    touched.insert(ancestors.begin(), ancestors.end());
  }
  for (const int index : touched) {
    if (IsModifiable(*hierarchy.GetItem(index))) hierarchy.GetItem(index)->SetNeedsForecast(true, false);
  }
  RefreshItemLabelsOfSet(doc, touched);
  return static_cast<int>(uses.size());
}

int SetHelperValue(CScriptDoc& doc, const std::string& helperName, int period, double value) {
  CItem* helper = FindHelper(doc, helperName);
  if (helper == nullptr || !std::isfinite(value)) return 0;
  std::map<int, double> values = StoredValues(*helper);
  const auto current = values.find(period);
  if (current != values.end() && current->second == value) return 0;
  if (helper->HasCompleteCalendar() && helper->HasSeriesValue(kSeriesHistory, period)) {
    helper->SetSeriesValue(kSeriesHistory, period, value, false);
  } else {
    // A period outside the helper's span widens it; the record keeps the other values.
    ItemRecord record;
    helper->GetItemRecord(record, true);
    record.values = std::move(values);
    record.values[period] = value;
    helper->SetFromItemRecord(record);
  }
  const int uses = InvalidateItemsWithEventSchedule(doc, helperName);
  MarkForecastsPending(doc, kRunConditional, false);
  doc.Database().Exports().SetPending(PendingExport::Helpers);
  doc.SetModified(true);
  return uses;
}

int SetEventValue(CScriptDoc& doc, int documentIndex, int period, double value) {
  const CItem* item = doc.GetItem(documentIndex);
  if (item == nullptr) return 0;
  if (documentIndex < doc.GetMainItemCount()) item = item->GetEventScheduleItem();
  if (item == nullptr) return 0;
  return SetHelperValue(doc, item->line.szName, period, value);
}

int DeleteHelperVariable(CScriptDoc& doc, const std::string& helperName) {
  const int index = FindHelperIndex(doc, helperName);
  if (index < 0 || !doc.SideTables().HasHelperName(helperName)) return 0;
  if (const std::vector<std::string> users = UsersKeepingHelper(doc, helperName); !users.empty()) {
    doc.AddMessage("Error - the helper variable " + helperName +
                       " cannot be deleted while it is in use: " + JoinStrings(users, ", ") + ".",
                   doc.GetMainItemCount() + index);
    doc.ShowMessages();
    return 0;
  }
  // The database first: a helper whose rows stay there stays in the project too.
  if (doc.Database().Items().DeleteHelperRows(index) == StoredRowsDeletion::Failed) {
    doc.AddMessage("Error - the helper variable " + helperName +
                       " was not deleted: its rows could not be removed from the project database.",
                   doc.GetMainItemCount() + index);
    doc.ShowMessages();
    return 0;
  }
  RemoveHelperEntry(doc, index);
  const int changed = doc.MainHierarchy().RemoveHelperReferences(helperName);
  if (changed > 0) {
    doc.Database().Exports().SetPending(PendingExport::Modifiers);
    // The modifiers stay pending when they were not written: the next save writes them.
    ReportIfNotWritten(doc,
                       doc.Database().Exports().AddExport(0, "Intermed save of modifiers") &&
                           doc.Database().Exports().ExportAllModifiers(),
                       "the modifiers that named the helper");
  }
  NavigatorState state;
  const bool saved = SaveNavigatorState(doc, state);
  RebuildHelperIndex(doc);
  RebuildHelperReferenceMaps(doc, -1);
  FillNavigatorTree(doc, false);
  if (saved) RestoreNavigatorState(doc, state);
  if (changed > 0) MarkForecastsPending(doc, kRunConditional, false);
  doc.Database().Exports().SetPending(PendingExport::Helpers);
  doc.SetModified(true);
  return changed;
}

} // namespace vantrel
