/*
 * Edits one item's event schedule on a copy, m_working, and shows how it differs from the helper
 * stored in the document. Open and SyncWithActiveItem load the copy, OnEventCodeChanged alters it
 * period by period, and FillEventList rebuilds the rows by comparing it with the stored helper.
 * The picked periods are the union of list rows and graph picks, which UpdateSelection recomputes
 * before they are used. Handlers that the list and boxes call return at once until m_initialised
 * is set, so filling the controls does not count as a planner's action.
 */
#include "app/ui/modeldialogs/event_mgmt_dlg.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <random>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/core/items/script_characters.h"
#include "app/core/items/series_numbers.h"
#include "app/core/utilities/string_helpers.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/editing/event_codes.h"
#include "platform/strings/common_string_ids.h"
#include "platform/strings/data_source_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"
#include "platform/text/text_case.h"
#include "platform/ui_services/user_prompt.h"

namespace vantrel::ui {
namespace {

constexpr int kExplanatoryLine = 12;
constexpr int kScheduleLine = 2;
constexpr int kShownCodeDecimals = 6;
constexpr int kCollaborationEnding = 4;
constexpr int kEndingAlphabetSize = 36;
constexpr std::uint64_t kLargestNameNumber = 1'000'000'000'000ULL;

std::string StringOf(int id) { return platform::GetResourceString(id); }

// Six decimals, matching kShownCodeDecimals, so 2.0000001 counts as 2. A tiny negative value would
// round to negative zero; the last line turns that into plain zero. NaN passes through unchanged.
double RoundedCode(double code) {
  if (std::isnan(code)) return code;
  const double rounded = std::round(code * 1e6) / 1e6;
  return rounded == 0.0 ? 0.0 : rounded;
}

// Name, description and events emptied; the kind and the cycle stay.
void ClearRecord(ItemRecord& record) {
  record.name.clear();
  record.description.clear();
  record.values.clear();
}

std::string Formatted(int stringId, const std::string& argument) {
  return app::ReplaceFirst(StringOf(stringId), "%s", argument);
}

// The digits of the whole name read as one number (0 without digits), held below a bound so
// that a name of many digits cannot overflow.
std::uint64_t DigitsOf(const std::string& name) {
  std::uint64_t number = 0;
  for (const char c : name) {
    if (std::isdigit(static_cast<unsigned char>(c)) == 0) continue;
    // "_Schedule07b2" reads as 72. Once the bound is reached the number stays there, and ten times
    // the bound plus a digit still fits in 64 bits.
    number = std::min(number * 10 + static_cast<std::uint64_t>(c - '0'), kLargestNameNumber);
  }
  return number;
}

} // namespace

std::string MakeNewScheduleName(const CScriptDoc& doc) {
  const std::string prefix = "_" + StringOf(platform::kIdsWordSchedule);
  if (doc.ProjectSettings().ProjCollabType != 0) {
    // Each character one of the 36 digits and capital letters, drawn alike.
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<int> pick(0, kEndingAlphabetSize - 1);
    std::string name = prefix;
    for (int i = 0; i < kCollaborationEnding; ++i) {
      const int drawn = pick(random);
      name += static_cast<char>(drawn < 10 ? '0' + drawn : 'A' + (drawn - 10));
    }
    return name;
  }
  HelperList helpers;
  ListHelpers(doc, helpers, 0);
  std::set<std::string> candidates;
  ListMissingEventSchedules(doc, candidates);
  for (const auto& helper : helpers) candidates.insert(helper.first);
  const std::string lowerPrefix = app::ToLowerAscii(prefix);
  std::uint64_t largest = 0;
  for (const std::string& candidate : candidates)
    if (app::ToLowerAscii(candidate).starts_with(lowerPrefix))
      largest = std::max(largest, DigitsOf(candidate));
  // With the prefix "_Schedule", the names "_Schedule03" and "_schedule7" give 7 as the largest,
  // hence "_Schedule08". Without a matching name the result ends in "01".
  std::string number = std::to_string(largest + 1);
  if (number.size() < 2) number.insert(0, 1, '0');
  return prefix + number;
}

CEventMgmtDlg::CEventMgmtDlg(CScriptDoc& doc, EventWindowHost& host) : doc_(doc), host_(host) {
  HelperList helpers;
  ListHelpers(doc_, helpers, 0);
  for (auto& helper : helpers) {
    // Only helpers that have history and are not explanatory lines are offered; GetItem may return
    // null, which is skipped as well.
    const CItem* item = doc_.HelperHierarchy().GetItem(helper.second);
    if (item != nullptr && item->GetHistorySpan(false) > 0 && item->line.nKind != kExplanatoryLine)
      m_scheduleList.push_back(std::move(helper));
  }
  m_eventCodes = doc_.ProjectSettings().eventCodes;
  m_eventCodes.try_emplace(0.0); // code 0, no events, is always listed
  // Both start at the active item. m_itemIndex says whose schedule is edited, while m_storedItem
  // is what SyncWithActiveItem compares with the active item to notice a switch.
  m_itemIndex = m_storedItem = doc_.GetActiveIndex();
  m_stored = GetStoredSchedule();
}

// Null before the project's data is read and for an index outside the main items, so callers must
// test the result.
CItem* CEventMgmtDlg::GetEditedItem() const {
  if (doc_.GetProjectState() < kStateDataRead || m_itemIndex < 0 || m_itemIndex >= doc_.GetMainItemCount())
    return nullptr;
  return doc_.GetItem(m_itemIndex);
}

// The name the item itself carries in the document, not the one chosen in the schedule box. It can
// therefore differ from m_working.name, and that difference marks a pending rename.
std::string CEventMgmtDlg::EditedScheduleName() const {
  const CItem* item = GetEditedItem();
  return item != nullptr && item->line.options.bEvents != 0 ? item->line.options.szEvents.str()
                                                            : std::string();
}

// Read afresh from the document on each call. An item without a schedule, or one whose schedule
// has no helper, gives an empty record; IsScheduleChanged relies on the empty name to recognise
// this.
ItemRecord CEventMgmtDlg::GetStoredSchedule() const {
  ItemRecord record;
  const std::string name = EditedScheduleName();
  if (name.empty()) return record;
  if (const CItem* helper = FindHelper(doc_, name)) helper->GetItemRecord(record, false);
  return record;
}

std::pair<int, int> CEventMgmtDlg::ProjectSpan() const {
  const ForecastEndPeriod end = GetForecastEndPeriod(doc_);
  // Periods are counted as one running number: year 2025, period 3 with 12 periods a year is 2025
  // * 12 + 3 = 24303. Both ends of the span are included.
  return {doc_.Calendar().FirstHistoricPeriod(), end.year * end.periodsPerYear + end.period};
}

bool CEventMgmtDlg::CanEdit() const {
  const CItem* item = GetEditedItem();
  return doc_.GetMainItemCount() > 0 && item != nullptr &&
         IsForecastable(item->bDefined, item->line.nKind, item->nExclusion);
}

void CEventMgmtDlg::Open() {
  FillEventCodeBox();
  std::string name = EditedScheduleName();
  m_working.name = name;
  m_working.kind = kScheduleLine;
  if (const CItem* item = GetEditedItem()) m_working.periodsPerCycle = item->nPpc;
  if (!name.empty() && FindHelperIndex(doc_, name) < 0) {
    m_scheduleList.emplace_back(name, kScheduleUnsaved); // the item names a schedule the project lacks
    // From here an empty name means that there is no stored schedule to load, while m_working.name
    // keeps the missing one. FillScheduleBox then leaves the unsaved entry in the box, and the
    // load below is skipped.
    name.clear();
  }
  if (m_working.name.empty()) {
    m_working.name = MakeNewScheduleName(doc_);
    m_scheduleList.emplace_back(m_working.name, kScheduleUnsaved);
  }
  FillScheduleBox(name, m_working.name);
  m_initialised = true;
  if (!name.empty()) OnEventAction();
  UpdateDateText();
  UpdateControlStates();
  Redraw();
}

// Positions in the box differ from those in m_eventCodes when the project allows whole codes only,
// so a selection must be read through codeBox_.
void CEventMgmtDlg::FillEventCodeBox() {
  codeBox_.clear();
  codeSelected_ = -1;
  const bool wholeOnly = doc_.Options().EventCodeIntOnly != 0;
  for (const auto& [code, description] : m_eventCodes) {
    if (wholeOnly && !IsWholeEventCode(code)) continue;
    codeBox_.push_back({EventCodeText(code, description), code});
  }
  if (!codeBox_.empty()) SelectCodeEntry(0.0);
}

// Compares exactly and leaves nothing selected for a code the box lacks. NaN equals nothing, so it
// clears the selection too.
void CEventMgmtDlg::SelectCodeEntry(double code) {
  codeSelected_ = -1;
  for (std::size_t i = 0; i < codeBox_.size(); ++i)
    if (codeBox_[i].code == code) codeSelected_ = static_cast<int>(i);
}

void CEventMgmtDlg::FillEventList() {
  const bool was = m_initialised;
  // Held down while the rows are rebuilt, so that OnEventListItemChanged ignores selection changes
  // in between. The earlier value is restored at the end, not simply true, so a fill before Open
  // is done does not enable the handlers early.
  m_initialised = false;
  rows_.clear();
  std::optional<ItemRecord> reference;
  // The item's own schedule is the first choice for comparison, then a helper with the working
  // name. If neither exists there is no reference, and each nonzero code counts as pending.
  for (const std::string& name : {EditedScheduleName(), m_working.name}) {
    if (name.empty()) continue;
    if (const CItem* helper = FindHelper(doc_, name)) {
      reference.emplace();
      helper->GetItemRecord(*reference, false);
      break;
    }
  }
  const bool renamed = !platform::EqualsNoCase(EditedScheduleName(), m_working.name);
  const auto [first, last] = ProjectSpan();
  for (int p = first; p <= last; ++p) {
    const auto found = m_working.values.find(p);
    const double v = found != m_working.values.end() ? found->second : 0.0;
    const double r = RoundedCode(v);
    const auto stored = reference ? reference->values.find(p) : std::map<int, double>::const_iterator{};
    const bool inReference = reference && stored != reference->values.end();
    // A period with code 3 in the stored schedule and none in the copy keeps its row even when
    // only periods with events are shown; otherwise the planner could not see the deletion.
    const bool deletePending = inReference && r == 0.0;
    if (!m_showAllPeriods && r == 0.0 && !deletePending) continue;
    EventListRow row;
    row.period = p;
    row.date = GetPeriodLabel(doc_, p);
    if (const auto code = m_eventCodes.find(v); code != m_eventCodes.end())
      row.description = EventCodeText(r, code->second);
    row.code = FormatTrimmedPlaces(r, kShownCodeDecimals);
    // Deletion is tested first. After a rename the other rows are all pending, even where the code
    // is unchanged, because the item's current schedule has another name.
    if (deletePending) {
      row.state = StringOf(platform::kIdsOverrideDeletePending);
    } else if (renamed || (!inReference && r != 0.0) || (inReference && !(v == stored->second))) {
      row.state = StringOf(platform::kIdsStatusPending);
    }
    // New rows start unselected, so a caller that wants to keep the selection must copy the
    // periods first and mark them again afterwards.
    rows_.push_back(std::move(row));
  }
  m_initialised = was;
  Redraw();
  scheduleTooltip_ = m_working.description;
}

void CEventMgmtDlg::FillScheduleBox(const std::string& current, const std::string& select) {
  scheduleBox_.clear();
  scheduleSelected_ = -1;
  int remembered = -1;
  for (const auto& [name, data] : m_scheduleList) {
    // When the schedule to select is the current stored one, the unsaved entry has no use and is
    // left out.
    if (data == kScheduleUnsaved && current == select) continue;
    scheduleBox_.push_back({name, data});
    if (platform::EqualsNoCase(name, select)) remembered = static_cast<int>(scheduleBox_.size()) - 1;
  }
  for (const auto& [stringId, data] : {std::pair{platform::kIdsScheduleActionNew, kScheduleNew},
                                       std::pair{platform::kIdsScheduleActionSaveAs, kScheduleSaveAs},
                                       std::pair{platform::kIdsScheduleActionImport, kScheduleImport},
                                       std::pair{platform::kIdsWordDelete, kScheduleDelete}})
    scheduleBox_.push_back({"<" + StringOf(stringId) + "...>", data});
  // Runs after the action entries are added, as no listed name matched the one to select and a new
  // schedule has to be started.
  if (remembered < 0) {
    OnNewSchedule(current);
  } else {
    scheduleSelected_ = remembered;
  }
}

// Renames the existing unsaved entry instead of adding another, so repeated switches between items
// do not pile up entries.
void CEventMgmtDlg::SetUnsavedScheduleName(const std::string& name) {
  for (auto& entry : m_scheduleList) {
    if (entry.second == kScheduleUnsaved) {
      entry.first = name;
      return;
    }
  }
  m_scheduleList.emplace_back(name, kScheduleUnsaved);
}

void CEventMgmtDlg::UpdateSelection() {
  m_selection = m_graphSelection;
  for (const EventListRow& row : rows_)
    if (row.selected) m_selection.insert(row.period);
}

void CEventMgmtDlg::UpdateDateText() {
  UpdateSelection();
  if (m_selection.size() == 1) {
    dateText_ = GetPeriodLabel(doc_, *m_selection.begin());
  } else if (m_selection.size() > 1) {
    dateText_ = StringOf(platform::kIdsWordVarious);
  } else {
    dateText_.clear();
  }
}

void CEventMgmtDlg::UpdateControlStates() {
  UpdateSelection();
  // Code 0 is one entry, so at least two are needed before there is an event to choose.
  codeBoxEnabled_ = CanEdit() && codeBox_.size() >= 2 && !m_selection.empty();
}

void CEventMgmtDlg::SelectRowsForPeriods(const std::set<int>& periods) {
  for (EventListRow& row : rows_) row.selected = periods.contains(row.period);
}

void CEventMgmtDlg::Redraw() { host_.Redraw(m_selection); }

void CEventMgmtDlg::Refresh() {
  FillEventList();
  Redraw();
  UpdateControlStates();
}

void CEventMgmtDlg::OnEventListItemChanged(const std::set<int>& rows) {
  if (!m_initialised) return;
  for (std::size_t i = 0; i < rows_.size(); ++i) rows_[i].selected = rows.contains(static_cast<int>(i));
  // Without this, earlier graph picks would stay in the union and a code chosen next would also be
  // set on those periods.
  m_graphSelection.clear();
  UpdateSelection();
  if (!m_selection.empty()) {
    // The set is ordered, so with several rows picked the box shows the code of the earliest
    // period.
    const auto found = m_working.values.find(*m_selection.begin());
    SelectCodeEntry(found != m_working.values.end() ? found->second : 0.0);
  }
  UpdateDateText();
  UpdateControlStates();
  Redraw();
}

void CEventMgmtDlg::SetGraphSelection(const std::set<int>& periods) {
  const CItem* active = doc_.GetActiveIndex() >= 0 && doc_.GetActiveIndex() < doc_.GetMainItemCount()
                            ? doc_.GetItem(doc_.GetActiveIndex())
                            : nullptr;
  if (active == nullptr || !IsForecastable(active->bDefined, active->line.nKind, active->nExclusion)) return;
  m_graphSelection = periods;
  // Each pass selects anew, so the box ends on the code of the latest period picked.
  for (const int period : m_graphSelection) {
    const auto found = m_working.values.find(period);
    SelectCodeEntry(found != m_working.values.end() ? found->second : 0.0);
  }
  // OnEditEventCodes passes m_selection itself as the argument, so the periods are used here
  // before UpdateDateText rebuilds that set.
  SelectRowsForPeriods(periods);
  UpdateDateText();
  UpdateControlStates();
  Redraw();
}

void CEventMgmtDlg::OnEventCodeChanged(int entry) {
  if (!m_initialised) return;
  codeSelected_ = entry >= 0 && entry < static_cast<int>(codeBox_.size()) ? entry : -1;
  const double c = codeSelected_ >= 0 ? codeBox_[static_cast<std::size_t>(codeSelected_)].code : 0.0;
  UpdateSelection();
  // A copy is needed because FillEventList drops the row selection, and the UpdateSelection calls
  // after it would lose the periods picked in the list.
  const std::set<int> picked = m_selection;
  if (!m_selection.empty()) {
    // NaN records that no entry was chosen, so a later SelectCodeEntry with it selects nothing.
    m_lastCode = codeSelected_ >= 0 ? c : std::nan("");
    for (const int period : m_selection) {
      // Code 0 is stored as the absence of an entry. This keeps the copy comparable with an empty
      // stored schedule and lets FillEventList show a removed event as a deletion.
      if (c != 0.0) {
        m_working.values[period] = c;
      } else {
        m_working.values.erase(period);
      }
    }
  }
  FillEventList();
  SelectRowsForPeriods(picked);
  UpdateDateText();
  UpdateControlStates();
  codeTooltip_ =
      c != 0.0 ? StringOf(platform::kIdsEventCode) + " " + std::to_string(static_cast<long long>(c)) : "";
}

void CEventMgmtDlg::OnShowAllPeriods(bool show) {
  m_showAllPeriods = show;
  UpdateSelection();
  const std::set<int> picked = m_selection;
  FillEventList();
  SelectRowsForPeriods(picked);
  UpdateDateText();
  UpdateControlStates();
}

void CEventMgmtDlg::OnEditEventCodes() {
  UpdateSelection();
  const CodeMap before = m_eventCodes;
  const double chosen = codeSelected_ >= 0 ? codeBox_[static_cast<std::size_t>(codeSelected_)].code : 0.0;
  std::set<double> used;
  for (const auto& [name, index] : m_scheduleList) {
    // Negative data marks the unsaved entry, which has no helper to read. The codes in use thus
    // come from the stored schedules, not from pending edits.
    if (index < 0) continue;
    const CItem* helper = doc_.HelperHierarchy().GetItem(index);
    if (helper == nullptr) continue;
    ItemRecord record;
    helper->GetItemRecord(record, false);
    for (const auto& value : record.values) used.insert(value.second);
  }
  const std::string shown = host_.EditEventCodes(m_eventCodes, std::move(used), chosen);
  if (m_eventCodes == before) {
    SelectCodeEntry(m_lastCode);
    return;
  }
  std::optional<double> added;
  // Codes are visited in ascending order, so if several were added the lowest one is selected.
  for (const auto& entry : m_eventCodes) {
    if (!before.contains(entry.first)) {
      added = entry.first;
      break;
    }
  }
  std::set<double> removed;
  for (const auto& entry : before)
    if (!m_eventCodes.contains(entry.first)) removed.insert(entry.first);
  (void)m_working.RemoveValues(removed);
  FillEventCodeBox();
  if (added) {
    SelectCodeEntry(*added);
  } else if (char* end = nullptr; !shown.empty()) {
    const double code = std::strtod(shown.c_str(), &end);
    // strtod reads a leading number, so "3 Promo" selects 3. Text without one leaves end at the
    // start, and the selection of code 0 made by the refill stays.
    if (end != shown.c_str()) SelectCodeEntry(code);
  }
  if (!m_selection.empty()) SetGraphSelection(m_selection);
  FillEventList();
  UpdateControlStates();
}

bool CEventMgmtDlg::IsScheduleChanged() const {
  if (!m_initialised) return false;
  std::string selected;
  if (scheduleSelected_ >= 0) {
    const ScheduleBoxEntry& entry = scheduleBox_[static_cast<std::size_t>(scheduleSelected_)];
    if (entry.data != kScheduleUnsaved && entry.data != kScheduleNew && entry.data != kScheduleDelete)
      selected = entry.text;
  }
  // Another schedule in the box is a change in itself, even if its events equal the stored ones,
  // since the item would have to name it.
  if (!selected.empty() && !platform::EqualsNoCase(selected, EditedScheduleName())) return true;
  const ItemRecord stored = GetStoredSchedule();
  // Without a stored schedule this compares with an empty map, so a single event is enough to
  // count. A description alone counts only when a stored schedule exists.
  if (m_working.values != stored.values) return true;
  return m_working.description != stored.description && !stored.name.empty();
}

bool CEventMgmtDlg::IsChanged() const {
  if (IsScheduleChanged()) return true;
  if (!m_initialised) return false;
  CodeMap project = doc_.ProjectSettings().eventCodes;
  // The constructor adds code 0 to the window's list, so the project's copy needs it too;
  // otherwise an untouched list would look changed.
  project.try_emplace(0.0);
  return m_eventCodes != project;
}

void CEventMgmtDlg::AskApplyTo(int item) {
  const CItem* left = item >= 0 && item < doc_.GetMainItemCount() ? doc_.GetItem(item) : nullptr;
  const std::string question =
      Formatted(platform::kIdsApplyChangesTo, left != nullptr ? left->line.szName : "");
  if (doc_.Prompt().Ask({question, platform::PromptButtons::YesNo, platform::PromptIcon::Question,
                         platform::PromptAnswer::No}) == platform::PromptAnswer::Yes)
    (void)OnCommit();
}

void CEventMgmtDlg::SyncWithActiveItem(const std::string& requestedName) {
  if (!m_initialised) return;
  const int active = doc_.GetActiveIndex();
  const CItem* activeItem = active >= 0 && active < doc_.GetMainItemCount() ? doc_.GetItem(active) : nullptr;
  const std::string activeName = activeItem != nullptr && activeItem->line.options.bEvents != 0
                                     ? activeItem->line.options.szEvents.str()
                                     : std::string();
  // Same item and same schedule name: returning here keeps pending edits, which a reload would
  // overwrite.
  if (active == m_storedItem && platform::EqualsNoCase(activeName, m_working.name)) return;
  // Must come before m_itemIndex moves, because IsChanged compares the copy with the schedule of
  // the item that m_itemIndex points to.
  if (active != m_storedItem && IsChanged()) AskApplyTo(m_storedItem);
  m_itemIndex = active;
  if (active != m_storedItem) {
    m_stored = GetStoredSchedule();
    m_storedItem = active;
  }
  std::string n = EditedScheduleName();
  bool missing = false;
  if (!n.empty() && FindHelperIndex(doc_, n) < 0) {
    // The item names a schedule without a helper: the copy is emptied but takes that name, and
    // clearing n prevents a load. A requested name, if given, still takes precedence below.
    SetUnsavedScheduleName(n);
    ClearRecord(m_working);
    m_working.name = n;
    n.clear();
    missing = true;
  }
  if (!requestedName.empty()) n = requestedName;
  bool load = false;
  if (!n.empty()) {
    if (const CItem* helper = FindHelper(doc_, n)) {
      helper->GetItemRecord(m_working, false);
      m_working.kind = kScheduleLine;
    }
    load = true;
  } else if (!missing) {
    ClearRecord(m_working);
    m_working.name = MakeNewScheduleName(doc_);
  }
  SetUnsavedScheduleName(m_working.name);
  FillScheduleBox(n, m_working.name);
  rows_.clear();
  scheduleTooltip_.clear();
  if (load) {
    const auto unsaved =
        std::find_if(scheduleBox_.begin(), scheduleBox_.end(), [&n](const ScheduleBoxEntry& entry) {
          return entry.data == kScheduleUnsaved && !entry.text.empty() && entry.text != n;
        });
    // With a stored schedule loaded, an unsaved entry of another name is taken out of the box.
    // Erasing shifts the later positions, so the selection is made by name afterwards.
    if (unsaved != scheduleBox_.end()) scheduleBox_.erase(unsaved);
    SelectScheduleNamed(n);
    OnEventAction();
  } else {
    FillEventList();
  }
  UpdateControlStates();
}

bool CEventMgmtDlg::ConfirmSaveChanges() {
  if (!IsChanged()) return true;
  const platform::PromptAnswer answer = doc_.Prompt().Ask(
      {Formatted(platform::kIdsSaveChanges, m_working.name), platform::PromptButtons::YesNoCancel,
       platform::PromptIcon::Question, platform::PromptAnswer::Cancel});
  // A commit that fails also returns false, so the window stays open and the edits are not lost.
  if (answer == platform::PromptAnswer::Yes) return OnCommit();
  return answer == platform::PromptAnswer::No;
}

} // namespace vantrel::ui
