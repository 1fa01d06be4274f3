// The event window's logic: the event schedule of the item a graph shows, edited on a working
// copy. It lists the project's periods with their event codes and a state (pending, delete
// pending), sets the code box's code on the periods picked in the list or in the graph, keeps
// its own copy of the event-code list, and follows the document's active item, asking to
// apply pending changes to the item it leaves. The schedule box holds the project's schedules,
// the unsaved one and the actions New, Save As, Import and Delete; Commit writes the schedule
// as a helper series (zeros over the project's span), the code list and the item's EVENT=
// back to the document and marks what depends on them for re-forecast and export.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/core/items/item_exchange.h"

namespace vantrel {
class CItem;
class CScriptDoc;
} // namespace vantrel

namespace vantrel::ui {

inline constexpr int kEventWindowDialogId = 134;
// The item data of the schedule box's entries that are no stored schedule.
inline constexpr int kScheduleUnsaved = -10007;
inline constexpr int kScheduleNew = -10001;
inline constexpr int kScheduleSaveAs = -10004;
inline constexpr int kScheduleImport = -10005;
inline constexpr int kScheduleDelete = -10006;

struct EventListRow {
  int period = 0;
  std::string date;
  std::string description;
  std::string code;
  std::string state; // "Pending", "Delete pending" or empty
  bool selected = false;
};

struct ScheduleBoxEntry {
  std::string text;
  int data = 0; // a helper index, or one of the kSchedule values
};

struct EventCodeBoxEntry {
  std::string text;
  double code = 0.0;
};

// What the event window needs from its window: the dialogs it opens over itself and the
// graph it belongs to.
class EventWindowHost {
 public:
  using CodeMap = std::map<double, std::string>;
  virtual ~EventWindowHost() = default;
  // The schedule's name and description, the name to be new (the Save As dialog); true on OK.
  virtual bool EditSchedule(ItemRecord& schedule) = 0;
  // Other schedules merged into the copy, merge codes added to `codes`; true on OK.
  virtual bool ImportSchedules(ItemRecord& schedule, CodeMap& codes) = 0;
  // The event codes dialog over `codes`; the code text its code field showed last.
  virtual std::string EditEventCodes(CodeMap& codes, std::set<double> used, double code) = 0;
  // The graph draws again, the periods picked in the window marked.
  virtual void Redraw(const std::set<int>& selection) = 0;
};

// A name for a new schedule: "_Schedule" and two digits or more, one above the largest
// number of the helpers and missing schedules that begin so; in a collaboration project four
// random digits and capitals instead, so that planners working apart do not collide.
std::string MakeNewScheduleName(const CScriptDoc& doc);

class CEventMgmtDlg {
 public:
  using CodeMap = std::map<double, std::string>;

  CEventMgmtDlg(CScriptDoc& doc, EventWindowHost& host);

  // The window's first fill: the code box, the item's schedule (or a new unsaved one), the
  // list.
  void Open();

  const std::vector<EventListRow>& Rows() const { return rows_; }
  const std::vector<ScheduleBoxEntry>& ScheduleBox() const { return scheduleBox_; }
  int SelectedSchedule() const { return scheduleSelected_; }
  const std::vector<EventCodeBoxEntry>& CodeBox() const { return codeBox_; }
  int SelectedCode() const { return codeSelected_; }
  const std::string& DateText() const { return dateText_; }
  const std::string& ScheduleTooltip() const { return scheduleTooltip_; }
  const std::string& CodeTooltip() const { return codeTooltip_; }
  bool ShowAllPeriods() const { return m_showAllPeriods; }
  const std::set<int>& Selection() const { return m_selection; }
  const ItemRecord& Working() const { return m_working; }
  const CodeMap& EventCodes() const { return m_eventCodes; }

  // Control states.
  bool CanPickCode() const { return codeBoxEnabled_; }
  bool CanEdit() const;
  bool CanChooseSchedule() const { return CanEdit() && scheduleBox_.size() > 1; }
  bool CanCommit() const { return CanEdit() && IsChanged(); }

  // The planner's actions.
  void ChooseSchedule(int entry);
  void OnEventCodeChanged(int entry);
  void OnEventListItemChanged(const std::set<int>& rows);
  void OnShowAllPeriods(bool show);
  void OnEditEventCodes();
  // Periods picked in the graph: they are selected and the code box shows their code.
  void SetGraphSelection(const std::set<int>& periods);
  // Writes the schedule, the code list and the item's EVENT=; false when the schedule could
  // not be stored (the message says why).
  [[nodiscard]] bool OnCommit();

  // The document's active item may have changed (every update of the graph but the period
  // selection): a switch asks to apply pending changes to the item left.
  void SyncWithActiveItem(const std::string& requestedName);
  bool IsChanged() const;
  // Before the window closes: Yes commits, No drops the changes; false for Cancel.
  [[nodiscard]] bool ConfirmSaveChanges();

 private:
  CItem* GetEditedItem() const;
  std::string EditedScheduleName() const;
  ItemRecord GetStoredSchedule() const;
  bool IsScheduleChanged() const;
  std::pair<int, int> ProjectSpan() const;
  void FillEventCodeBox();
  void FillEventList();
  void FillScheduleBox(const std::string& current, const std::string& select);
  void SetUnsavedScheduleName(const std::string& name);
  void UpdateSelection();
  void UpdateDateText();
  void UpdateControlStates();
  void SelectRowsForPeriods(const std::set<int>& periods);
  void SelectCodeEntry(double code);
  void SelectScheduleCarrying(int data);
  void SelectScheduleNamed(const std::string& name);
  int ScheduleDataNamed(const std::string& name) const;
  void LoadSchedule(const std::string& name);
  void Redraw();
  void Refresh();
  // The schedule box's entries.
  void OnEventAction();
  void OnDelete(const std::string& stored, int current);
  void OnImport(const std::string& stored, int current, int previous);
  void OnSaveAs(const std::string& stored, int current, int previous);
  void OnNewSchedule(const std::string& stored);
  // The record added as a helper series with zeros over the project's span; false when it
  // could not be written.
  [[nodiscard]] bool StoreNewSchedule(ItemRecord record);
  void AskApplyTo(int item);

  CScriptDoc& doc_;
  EventWindowHost& host_;
  int m_itemIndex = -1;
  ItemRecord m_working;
  ItemRecord m_stored;
  int m_storedItem = -1;
  std::vector<std::pair<std::string, int>> m_scheduleList;
  CodeMap m_eventCodes;
  double m_lastCode = 0.0;
  std::set<int> m_selection;
  std::set<int> m_graphSelection;
  bool m_showAllPeriods = false;
  bool m_initialised = false;

  std::vector<EventListRow> rows_;
  std::vector<ScheduleBoxEntry> scheduleBox_;
  int scheduleSelected_ = -1;
  std::vector<EventCodeBoxEntry> codeBox_;
  int codeSelected_ = -1;
  bool codeBoxEnabled_ = false;
  std::string dateText_;
  std::string scheduleTooltip_;
  std::string codeTooltip_;
};

} // namespace vantrel::ui
