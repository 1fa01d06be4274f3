// The event window's schedule box (its stored and unsaved schedules and the actions New,
// Save As, Import and Delete), the storing of a new schedule and Commit.
#include <algorithm>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/script_characters.h"
#include "app/core/utilities/script_line_helpers.h"
#include "app/core/utilities/string_helpers.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/document/script_doc.h"
#include "app/document/editing/event_codes.h"
#include "app/document/editing/helper_records.h"
#include "app/document/forecast/forecast_invalidation.h"
#include "app/document/navigation/document_navigator.h"
#include "app/document/navigation/navigator_labels.h"
#include "app/ui/modeldialogs/event_mgmt_dlg.h"
#include "platform/strings/common_string_ids.h"
#include "platform/strings/data_source_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"
#include "platform/ui_services/user_prompt.h"

namespace vantrel::ui {
namespace {

// LoadSchedule and StoreNewSchedule give this kind to a schedule; OnDelete uses the kind below to
// keep such helpers out of its deletion.
constexpr int kScheduleKind = 2;
constexpr int kExplanatoryVariable = 12;
constexpr int kPendingForecastMode = 2;
constexpr int kIdsDeleteQuestion = 33183; // "Do you want to delete %s?"

} // namespace

// Entry point for a pick in the box. An entry outside the list is ignored, and the selection is
// set first because OnEventAction takes its action from scheduleSelected_.
void CEventMgmtDlg::ChooseSchedule(int entry) {
  if (entry < 0 || entry >= static_cast<int>(scheduleBox_.size())) return;
  scheduleSelected_ = entry;
  OnEventAction();
}

// Gives the data of the first entry whose text equals the name without regard to case, or -1 when
// there is none. OnEventAction turns that -1 into kScheduleUnsaved for the actions that go back to
// the previous entry.
int CEventMgmtDlg::ScheduleDataNamed(const std::string& name) const {
  for (const ScheduleBoxEntry& entry : scheduleBox_)
    if (platform::EqualsNoCase(entry.text, name)) return entry.data;
  return -1;
}

// Moves the selection without running OnEventAction, so the actions can put the box back after a
// refusal without starting another action. With no matching entry the selection stays where it is.
void CEventMgmtDlg::SelectScheduleCarrying(int data) {
  for (std::size_t i = 0; i < scheduleBox_.size(); ++i) {
    if (scheduleBox_[i].data == data) {
      scheduleSelected_ = static_cast<int>(i);
      return;
    }
  }
}

void CEventMgmtDlg::SelectScheduleNamed(const std::string& name) {
  for (std::size_t i = 0; i < scheduleBox_.size(); ++i) {
    if (platform::EqualsNoCase(scheduleBox_[i].text, name)) {
      scheduleSelected_ = static_cast<int>(i);
      return;
    }
  }
}

// Runs the action behind the selected entry. Delete, Import and New return directly because they
// bring the box and the controls up to date themselves; Save As, the unsaved entry and a stored
// schedule end in the shared Refresh.
void CEventMgmtDlg::OnEventAction() {
  if (!m_initialised || scheduleSelected_ < 0) return;
  // The stored name and the working schedule's entry are read before the switch, since the actions
  // below replace m_working and refill the box.
  const std::string stored = GetStoredSchedule().name;
  const int current = ScheduleDataNamed(m_working.name);
  const int previous = current == -1 ? kScheduleUnsaved : current;
  // Taken as a copy: the actions refill scheduleBox_, which would leave a reference into it
  // dangling.
  const ScheduleBoxEntry chosen = scheduleBox_[static_cast<std::size_t>(scheduleSelected_)];
  switch (chosen.data) {
    case kScheduleDelete:
      OnDelete(stored, current);
      return;
    case kScheduleImport:
      OnImport(stored, current, previous);
      return;
    case kScheduleSaveAs:
      OnSaveAs(stored, current, previous);
      break;
    case kScheduleNew:
      OnNewSchedule(stored);
      return;
    case kScheduleUnsaved:
      // The unsaved entry stands for no schedule: the working record loses its name, description
      // and events, and the code box is disabled until LoadSchedule enables it again.
      codeBoxEnabled_ = false;
      m_working.name.clear();
      m_working.description.clear();
      m_working.values.clear();
      break;
    default:
      LoadSchedule(chosen.text);
      break;
  }
  Refresh();
}

// A stored schedule: its events, and a code for each of its values the code list lacks.
void CEventMgmtDlg::LoadSchedule(const std::string& name) {
  codeBoxEnabled_ = true;
  m_working.name = name;
  const CItem* helper = FindHelper(doc_, name);
  if (helper == nullptr) {
    m_working.values.clear();
    return;
  }
  helper->GetItemRecord(m_working, false);
  // The name and kind are set again after GetItemRecord has filled the record, so the working
  // schedule carries the name that was chosen and the schedule kind.
  m_working.name = name;
  m_working.kind = kScheduleKind;
  bool added = false;
  for (const auto& [period, code] : m_working.values) {
    // A code that already has a text keeps it. If the list holds 1 and 2 and the schedule uses 2
    // and 5, just 5 gets a generated text, and the code box is refilled once after the loop.
    if (m_eventCodes.contains(code)) continue;
    m_eventCodes.emplace(code, EventCodeText(code, {}));
    added = true;
  }
  if (added) FillEventCodeBox();
}

// Asks first, with No as the default answer, then removes the helper, its list entry and the
// item's reference to it. Any answer but Yes puts the selection back and changes nothing else.
void CEventMgmtDlg::OnDelete(const std::string& stored, int current) {
  // A copy, because m_working.name is cleared further down while the name is still needed for the
  // deletion and the list search.
  const std::string name = m_working.name;
  if (doc_.Prompt().Ask({app::ReplaceFirst(platform::GetResourceString(kIdsDeleteQuestion), "%s", name),
                         platform::PromptButtons::YesNo, platform::PromptIcon::Question,
                         platform::PromptAnswer::No}) != platform::PromptAnswer::Yes) {
    SelectScheduleCarrying(current);
    return;
  }
  const auto exact = doc_.SideTables().HelperNames().find(name);
  if (exact != doc_.SideTables().HelperNames().end()) {
    const CItem* helper = doc_.HelperHierarchy().GetItem(exact->second);
    // An explanatory variable of the same name is left in the document; the schedule's list entry
    // and the item's reference still go.
    if (helper != nullptr && helper->line.nKind != kExplanatoryVariable) {
      // The updates the deletion sends do not reach SyncWithActiveItem.
      m_initialised = false;
      (void)DeleteHelperVariable(doc_, name);
      m_initialised = true;
      // A helper that something else still uses stays; the message said so.
      if (FindHelperIndex(doc_, name) >= 0) {
        SelectScheduleCarrying(current);
        return;
      }
    }
  }
  // The list is searched without case, unlike the lookup in HelperNames above, which goes through
  // the map's own find.
  const auto listed = std::find_if(m_scheduleList.begin(), m_scheduleList.end(), [&name](const auto& entry) {
    return platform::EqualsNoCase(entry.first, name);
  });
  if (listed != m_scheduleList.end()) m_scheduleList.erase(listed);
  // With an empty name OnCommit skips the writing of a helper and passes an empty schedule name to
  // the item.
  m_working.name.clear();
  m_working.description.clear();
  m_working.values.clear();
  (void)OnCommit(); // the item loses its EVENT=
  FillScheduleBox(stored, {});
  SyncWithActiveItem({});
  Refresh();
}

// Lets the host import into a copy, so a cancelled import leaves m_working as it was. On success
// the code box is filled before the event list, and the schedule box is refilled before its
// selection is set.
void CEventMgmtDlg::OnImport(const std::string& stored, int current, int previous) {
  if (m_scheduleList.empty()) {
    SelectScheduleCarrying(current);
    Refresh();
    return;
  }
  ItemRecord copy = m_working;
  if (!host_.ImportSchedules(copy, m_eventCodes)) {
    SelectScheduleCarrying(previous);
    return;
  }
  m_working = std::move(copy);
  FillEventCodeBox();
  FillScheduleBox(stored, m_working.name);
  SelectScheduleCarrying(current);
  FillEventList();
  UpdateControlStates();
  Redraw();
}

// Lets the planner name and edit a copy of the working schedule, then stores and commits it. A
// cancelled edit puts the previous entry back.
void CEventMgmtDlg::OnSaveAs(const std::string& stored, int current, int previous) {
  (void)stored;
  if (m_scheduleList.empty()) return;
  ItemRecord copy = m_working;
  // An unnamed working schedule offers the text of its own entry in the box as the starting name.
  if (copy.name.empty()) {
    const auto found =
        std::find_if(scheduleBox_.begin(), scheduleBox_.end(),
                     [current](const ScheduleBoxEntry& entry) { return entry.data == current; });
    if (found != scheduleBox_.end()) copy.name = found->text;
  }
  if (!host_.EditSchedule(copy)) {
    SelectScheduleCarrying(previous);
    return;
  }
  // The copy has to reach m_working before it is moved into StoreNewSchedule. OnCommit then works
  // from m_working, finds the helper just stored and links the item to it.
  m_working = copy;
  if (StoreNewSchedule(std::move(copy))) (void)OnCommit();
}

// Starts an empty schedule under a generated name once pending changes are settled. No helper is
// written here; that happens in OnCommit, which finds no helper of this name and stores one.
void CEventMgmtDlg::OnNewSchedule(const std::string& stored) {
  if (!ConfirmSaveChanges()) {
    SelectScheduleNamed(m_working.name);
    return;
  }
  m_working.name = MakeNewScheduleName(doc_);
  m_working.description.clear();
  m_working.values.clear();
  // The item drops its old schedule at once, which is why the label, the pending export and the
  // forecasts are updated below without waiting for a commit.
  if (CItem* item = GetEditedItem()) (void)item->SetEventSchedule({});
  const auto unsaved = std::find_if(m_scheduleList.begin(), m_scheduleList.end(),
                                    [](const auto& entry) { return entry.second == kScheduleUnsaved; });
  // An unsaved entry already in the list is selected again, so repeated use of New does not pile
  // up such entries.
  if (unsaved != m_scheduleList.end()) {
    SelectScheduleCarrying(kScheduleUnsaved);
  } else {
    m_scheduleList.emplace_back(m_working.name, kScheduleUnsaved);
    FillScheduleBox(stored, m_working.name);
  }
  if (doc_.GetActiveIndex() >= 0 && doc_.GetActiveIndex() < doc_.GetMainItemCount())
    RefreshItemLabel(doc_, doc_.GetActiveIndex(), true);
  doc_.Database().Exports().SetPending(PendingExport::Modifiers);
  MarkForecastsPending(doc_, kPendingForecastMode, false);
}

// Writes the record as a helper and rebuilds the schedule list from the document. It takes the
// record by value because it fills in periods and the kind, which the caller's copy does not need.
bool CEventMgmtDlg::StoreNewSchedule(ItemRecord record) {
  const auto [first, last] = ProjectSpan();
  // try_emplace leaves existing events alone: for a span of 1 to 5 with code 2 in period 3, the
  // values become 0, 0, 2, 0, 0.
  for (int p = first; p <= last; ++p) record.values.try_emplace(p, 0.0);
  if (record.kind <= 0) record.kind = kScheduleKind;
  const HelperWrite written = WriteHelperRecord(doc_, record, doc_.Calendar().periodsPerYear);
  // A refused write returns before the event codes and the list are touched. The final lookup
  // confirms that the helper can be found under its name.
  if (written == HelperWrite::Refused) return false;
  doc_.ProjectSettings().eventCodes = m_eventCodes;
  m_scheduleList.clear();
  HelperList helpers;
  ListHelpers(doc_, helpers, 0);
  m_scheduleList.assign(helpers.begin(), helpers.end());
  FillScheduleBox(record.name, record.name);
  return FindHelperIndex(doc_, record.name) >= 0;
}

// Writes the working schedule, links the edited item to it and marks what depends on it. An empty
// name is valid and takes the schedule off the item. A refused write returns false before the item
// is changed.
bool CEventMgmtDlg::OnCommit() {
  RemoveEvents(doc_, m_eventCodes);
  RebuildHelperIndex(doc_);
  // Counted before a helper can be added below; the comparison near the end decides between a new
  // item label and a full navigator refresh.
  const int helpersBefore = doc_.HelperHierarchy().GetItemCount();
  bool existed = true;
  bool written = true;
  std::string helperName;
  if (!m_working.name.empty()) {
    if (const CItem* helper = FindHelper(doc_, m_working.name)) {
      // The helper's own spelling is what the item stores, since the lookup may have matched a
      // name written differently.
      helperName = helper->line.szName;
      // The schedule keeps its kind; every period of the span without an event holds 0.
      ItemRecord record = m_working;
      record.kind = 0;
      const auto [first, last] = ProjectSpan();
      for (int p = first; p <= last; ++p) record.values.try_emplace(p, 0.0);
      written = WriteHelperRecord(doc_, record, doc_.Calendar().periodsPerYear) != HelperWrite::Refused;
    } else {
      existed = false;
      written = StoreNewSchedule(m_working);
      if (written) helperName = m_working.name;
    }
  }
  if (!written) return false;
  m_graphSelection.clear();
  m_selection.clear();
  SelectRowsForPeriods({});
  UpdateDateText();
  Redraw();
  if (CItem* item = GetEditedItem()) {
    // A positive result is a message to show as a warning; the commit carries on after it.
    if (const int message = item->SetEventSchedule(helperName); message > 0)
      (void)doc_.Prompt().Ask(
          {platform::GetResourceString(message), platform::PromptButtons::Ok, platform::PromptIcon::Warning});
    item->SetNeedsForecast(true, true);
  }
  doc_.Database().Exports().SetPending(PendingExport::Modifiers);
  MarkForecastsPending(doc_, kPendingForecastMode, false);
  doc_.Database().Exports().SetPending(PendingExport::Helpers);
  doc_.Database().Exports().SetPending(PendingExport::EventCodes);
  // Other items may already use a schedule that existed before, so their results are invalidated
  // too. One stored for the first time in this call skips the step.
  if (existed && !m_working.name.empty()) InvalidateItemsWithEventSchedule(doc_, m_working.name);
  if (doc_.GetActiveIndex() >= 0 && doc_.GetActiveIndex() < doc_.GetMainItemCount())
    doc_.MainHierarchy().MarkItemDirty(doc_.GetActiveIndex());
  // The stored state is read back after the item has changed, so later comparisons start from what
  // was committed.
  m_stored = GetStoredSchedule();
  m_storedItem = doc_.GetActiveIndex();
  RebuildHelperReferenceMaps(doc_, m_storedItem);
  FillEventList();
  if (doc_.HelperHierarchy().GetItemCount() == helpersBefore) {
    if (m_storedItem >= 0 && m_storedItem < doc_.GetMainItemCount())
      RefreshItemLabel(doc_, m_storedItem, true);
  } else {
    (void)RefreshNavigator(doc_);
  }
  doc_.SetModified(true);
  UpdateControlStates();
  doc_.Services().frame->RefreshRibbon();
  return written;
}

} // namespace vantrel::ui
