// The items' event schedules: the automatic schedule from the active item's outliers, the
// event-code submenu and its value selection, the codes in use and the schedule test.
#include "app/document/editing/event_schedules.h"

#include <cmath>
#include <memory>

#include "app/core/hierarchy/hierarchy_row_services.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/core/items/parsed_line.h"
#include "app/core/items/series_numbers.h"
#include "app/core/utilities/number_functions.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/editing/event_codes.h"
#include "app/document/editing/helper_records.h"
#include "app/document/editing/item_modifiers.h"
#include "app/document/navigation/document_navigator.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

// Goes into the outlier options and the outlier override of the working copy alike, so both agree
// that detection runs.
constexpr int kOutlierDetect = 1;
// Codes are doubles, so the menu compares them with this margin: a stored 3.0000004 still marks
// the entry for code 3.
constexpr double kCodeTolerance = 1e-6;

bool IsModifiable(const CItem& item) {
  return IsForecastable(item.bDefined, item.line.nKind, item.nExclusion);
}

// The item's schedule: its EVENT= (or component model's) helper for a main item, the helper
// itself for a helper; null otherwise. `helper` tells whether the index is a helper's.
const CItem* ScheduleOf(const CScriptDoc& doc, int documentIndex, bool& carries) {
  // A null result has two meanings that only this flag separates: false with null is an item that
  // may not have events, true with null is a main item that could have a schedule but has none
  // yet. Indexes from GetMainItemCount() upward are helpers and stand for themselves.
  carries = false;
  const CItem* item = doc.GetItem(documentIndex);
  if (item == nullptr) return nullptr;
  if (documentIndex >= doc.GetMainItemCount()) {
    carries = true;
    return item;
  }
  if (!IsModifiable(*item)) return nullptr;
  carries = true;
  return item->GetEventScheduleItem();
}

// The schedule's stored value at the period; 0 outside its history or without a calendar.
double ScheduleValue(const CItem& schedule, int period) {
  // Because a period outside the history reads as 0, just like a stored "no event", a caller that
  // must tell the two apart has to test HasSeriesValue itself, as CurrentEventSelection does.
  if (!schedule.HasCompleteCalendar() || !schedule.HasSeriesValue(kSeriesHistory, period)) return 0.0;
  return schedule.GetSeriesValue(kSeriesHistory, period, false);
}

// Tries "_ABC", then "_ABC_1", "_ABC_2" and so on for an item ABC. The loop has no upper limit and
// ends at the first name that FindHelper does not know.
std::string FreeHelperName(const CScriptDoc& doc, const std::string& itemName) {
  const std::string base = "_" + itemName;
  if (FindHelper(doc, base) == nullptr) return base;
  for (int n = 1;; ++n) {
    const std::string name = base + "_" + std::to_string(n);
    if (FindHelper(doc, name) == nullptr) return name;
  }
}

// New codes start above the highest one in the map, which is its last key because the map is
// sorted. A highest code of 4 gives 5, and 4.6 is rounded to 5 first and gives 6. An empty map
// starts at 1.
double BaseCode(const CScriptDoc& doc) {
  const std::map<double, std::string>& codes = doc.ProjectSettings().eventCodes;
  if (codes.empty()) return 1.0;
  return std::trunc(RoundToDecimals(codes.rbegin()->first, 0) + 1.0);
}

// The copy is forecast like an end item with outlier detection on, so its outliers are those
// the project's outlier settings find.
std::vector<outlierentry> DetectOutliersOnCopy(CScriptDoc& doc, const CItem& active) {
  // All changes and the forecast run happen on this local copy; only its outlier records leave the
  // function, so the active item keeps its own forecast and options.
  CItem copy(active, true);
  copy.ClearForecast();
  copy.mlSet.reset();
  if (copy.bDefined && copy.line.nKind == kLineGroup &&
      copy.line.szText.find("_GROUP") != std::string::npos && copy.line.szText.size() > 7)
    copy.SetLineText(copy.line.szText.substr(7), true);
  // These settings must be in place before Forecast runs, since the records returned below come
  // from that run. The project's outlier options are copied first and their logic is then
  // overwritten; the other order would lose the forced detection.
  copy.line.options.bOutlier = 1;
  copy.line.options.Outliers = doc.Options().Outliers;
  copy.line.options.Outliers.Logic = kOutlierDetect;
  copy.outlierOverride.Write().nLogic = kOutlierDetect;
  copy.outlierOverride.Write().nIterations = doc.Options().Outliers.MaxIterations;
  copy.ResizeForecastSeries(doc.Calendar().Holdout, false);
  copy.Forecast(-1, doc.Calendar().Holdout, false, nullptr, nullptr, nullptr, nullptr, nullptr, false);
  return copy.outlierRecords;
}

} // namespace

// An item that already has a schedule is refused, so the automatic one cannot displace it. The
// index test also keeps helpers out, as they follow the main items.
bool OnUpdateAutoEvent(const CScriptDoc& doc) {
  if (doc.GetProjectState() <= 1 || doc.GetMainItemCount() == 0) return false;
  if (doc.GetActiveIndex() < 0 || doc.GetActiveIndex() >= doc.GetMainItemCount()) return false;
  const CItem* active = doc.GetItem(doc.GetActiveIndex());
  return active != nullptr && IsModifiable(*active) && active->GetEventScheduleItem() == nullptr;
}

// Nothing is written to the project here; the result is a plain value that ApplyAutoEvent can take
// later, possibly under another name. The enabling test comes first because it guarantees that the
// active item dereferenced next exists.
std::optional<AutoEventProposal> ProposeAutoEvent(CScriptDoc& doc) {
  if (!OnUpdateAutoEvent(doc)) return std::nullopt;
  const CItem& active = *doc.GetItem(doc.GetActiveIndex());
  const std::vector<outlierentry> outliers = DetectOutliersOnCopy(doc, active);

  AutoEventProposal proposal;
  proposal.item = doc.GetActiveIndex();
  proposal.baseCode = BaseCode(doc);
  proposal.outliers = static_cast<int>(outliers.size());
  for (std::size_t k = 0; k < outliers.size(); ++k)
    proposal.schedule[active.GetOrigin() + outliers[k].nOffset] = proposal.baseCode + static_cast<double>(k);
  // Periods are absolute numbers, year times periods per year plus period: period 3 of 2024 with
  // 12 periods a year is 24291. The outliers are entered before this fill, and try_emplace adds 0
  // only where no entry exists, so their codes survive.
  const ForecastEndPeriod end = GetForecastEndPeriod(doc);
  const int last = end.year * end.periodsPerYear + end.period;
  for (int p = doc.Calendar().FirstHistoricPeriod(); p <= last; ++p) proposal.schedule.try_emplace(p, 0.0);
  proposal.name = FreeHelperName(doc, active.line.szName);
  proposal.description = "Auto event for " + active.line.szName;
  if (const auto& bar = doc.Services().statusBar)
    bar->SetStatusText("Identified " + std::to_string(proposal.outliers) + " event(s)");
  return proposal;
}

// The checks, the question about an existing helper and the helper write all come before the first
// change to the code map or the item. A declined question or a refused write therefore returns
// with both untouched.
bool ApplyAutoEvent(CScriptDoc& doc, const AutoEventProposal& proposal, const std::string& name,
                    const std::string& description) {
  if (proposal.outliers == 0 || name.empty() || proposal.schedule.empty()) return false;
  CItem* active = doc.MainHierarchy().GetItem(proposal.item);
  if (active == nullptr) return false;
  CItem* existing = FindHelper(doc, name);
  if (existing != nullptr) {
    const platform::PromptAnswer answer = doc.Prompt().Ask(
        {FormatTextArguments(platform::GetResourceString(platform::kIdsReplaceExistingTable), {name}),
         platform::PromptButtons::YesNo, platform::PromptIcon::Question, platform::PromptAnswer::No});
    if (answer != platform::PromptAnswer::Yes) return false;
  }
  ItemRecord record;
  record.name = name;
  record.description = description;
  record.periodsPerCycle = active->nPpc;
  record.values = proposal.schedule;
  const HelperWrite written = WriteHelperRecord(doc, record, active->nPpy);
  if (written == HelperWrite::Refused) return false;
  const bool replaced = written == HelperWrite::Replaced;
  std::map<double, std::string>& codes = doc.ProjectSettings().eventCodes;
  // With base code 5 and three outliers this adds codes 5, 6 and 7, numbered 1 to 3 in their
  // descriptions. try_emplace leaves the description of a code that is already in the map as it
  // is.
  for (int k = 0; k < proposal.outliers; ++k) {
    codes.try_emplace(proposal.baseCode + k,
                      platform::GetResourceString(platform::kIdsWordOutlier) + " " + std::to_string(k + 1));
  }
  // Only the EVENT= option changes: the item keeps its model and its other options.
  SetItemModifier(doc, "\\EVENT=" + name, {proposal.item}, false);
  RebuildHelperReferenceMaps(doc, -1);
  // A replaced helper may already serve other items, whose forecasts rest on its old values, so
  // they are invalidated too. A newly created helper has no such earlier users.
  if (replaced) InvalidateItemsWithEventSchedule(doc, name);
  doc.Database().Exports().SetPending(PendingExport::Helpers);
  doc.Database().Exports().SetPending(PendingExport::EventCodes);
  FillNavigatorTree(doc, false);
  doc.SetModified(true);
  return true;
}

// Runs proposal and application in one go. A command that is not enabled ends silently, while a
// proposal without outliers ends with the sound, if there is a frame to play it.
void OnAutoEvent(CScriptDoc& doc) {
  const std::optional<AutoEventProposal> proposal = ProposeAutoEvent(doc);
  if (!proposal) return;
  if (proposal->outliers == 0) {
    if (doc.Services().frame) doc.Services().frame->PlayAsteriskSound();
    return;
  }
  ApplyAutoEvent(doc, *proposal, proposal->name, proposal->description);
}

EventCodeMenu BuildEventCodeMenu(CScriptDoc& doc, int documentIndex, int period) {
  EventCodeMenu menu;
  // Cleared before the early return, so that a menu without entries leaves no command numbers
  // pointing at codes of an earlier menu.
  doc.SideTables().ClearEventCodeMenu();
  const CItem* schedule = ScheduleOf(doc, documentIndex, menu.canCarryEvents);
  if (!menu.canCarryEvents || schedule == nullptr) return menu;
  menu.enabled = true;
  menu.periodLabel = GetPeriodLabel(doc, period);
  const double current = ScheduleValue(*schedule, period);
  int command = kFirstEventCodeCommand;
  for (const auto& [code, description] : doc.ProjectSettings().eventCodes) {
    // The map is walked in ascending order, so the command range 2108 to 2117 goes to the ten
    // smallest codes. Each command is stored with its code as its entry is made, which keeps text
    // and code in step.
    if (command >= kFirstEventCodeCommand + kEventCodeCommandCount) break;
    menu.entries.push_back(
        {command, EventCodeText(code, description), std::fabs(code - current) < kCodeTolerance});
    doc.SideTables().AddEventCodeEntry(command, code);
    ++command;
  }
  return menu;
}

std::vector<std::pair<std::string, int>> ListEventCodeChoices(const CScriptDoc& doc) {
  std::vector<std::pair<std::string, int>> choices;
  for (const auto& [code, description] : doc.ProjectSettings().eventCodes) {
    // Codes beyond the int range have no entry of their own to pick.
    if (std::fabs(code) < 2147483647.0)
      choices.emplace_back(EventCodeText(code, description), static_cast<int>(code));
  }
  return choices;
}

std::set<int> CurrentEventSelection(const CScriptDoc& doc, int documentIndex, int period) {
  bool carries = false;
  const CItem* schedule = ScheduleOf(doc, documentIndex, carries);
  // No value at the period gives an empty selection, whereas a stored 0 gives the selection {0}.
  // ScheduleValue alone would return 0 for both.
  if (schedule == nullptr || !schedule->HasCompleteCalendar() ||
      !schedule->HasSeriesValue(kSeriesHistory, period))
    return {};
  const double value = ScheduleValue(*schedule, period);
  // The cast to int is undefined for values that are not finite or do not fit, so these count as
  // no selection.
  if (!std::isfinite(value) || std::fabs(value) >= 2147483647.0) return {};
  return {static_cast<int>(value)};
}

// Comparing with the current selection first means that confirming the dialog unchanged writes
// nothing and invalidates no forecast. A set is sorted, so choosing 5 and 2 writes 2.
int OnSelectEventValues(CScriptDoc& doc, int documentIndex, int period, const std::set<int>& chosen) {
  if (chosen == CurrentEventSelection(doc, documentIndex, period)) return 0;
  return SetEventValue(doc, documentIndex, period,
                       chosen.empty() ? 0.0 : static_cast<double>(*chosen.begin()));
}

// Being a helper of a suitable kind is not enough: the name must also occur among the schedule
// references, compared without regard to letter case.
bool IsEventScheduleHelper(const CScriptDoc& doc, int documentIndex) {
  if (documentIndex < doc.GetMainItemCount()) return false;
  const CItem* item = doc.GetItem(documentIndex);
  if (item == nullptr) return false;
  const int kind = item->line.nKind;
  const bool eligible = IsModifiable(*item) || kind == kLineHelper || (kind >= 9 && kind <= 11);
  if (!eligible) return false;
  for (const auto& [index, name] : doc.SideTables().EventScheduleReferences()) {
    if (platform::EqualsNoCase(name, item->line.szName)) return true;
  }
  return false;
}

std::set<double> CollectUsedEventCodes(const CScriptDoc& doc) {
  std::set<double> used;
  std::set<std::string> seen;
  for (const auto& [index, name] : doc.SideTables().EventScheduleReferences()) {
    // Several items can share one schedule, and their references may differ in letter case; the
    // upper-case key makes "Promo" and "PROMO" count as one, so its history is read once.
    if (!seen.insert(platform::ToUpperText(name)).second) continue;
    const CItem* schedule = FindHelper(doc, name);
    if (schedule == nullptr || !schedule->HasCompleteCalendar()) continue;
    const int first = schedule->GetOrigin();
    // The end is exclusive: an origin of 24290 with three historic periods reads 24290 to 24292.
    for (int p = first; p < first + schedule->GetHistoryCount(false); ++p) {
      const double value = ScheduleValue(*schedule, p);
      // NaN would break the ordering the set relies on, so values that are not finite stay out.
      // Negative zero compares equal to zero and is replaced by plain 0.0, so that the sign cannot
      // show up in the result.
      if (std::isfinite(value) && value != kMissingValue) used.insert(value == 0.0 ? 0.0 : value);
    }
  }
  return used;
}

bool OnUpdateSetEventCodes(const CScriptDoc& doc) {
  return doc.GetProjectState() >= kStateDataRead && doc.GetMainItemCount() > 0;
}

} // namespace vantrel
