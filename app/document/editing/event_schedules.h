// The items' event schedules: one built automatically from the active item's outliers, the
// event-code submenu of the grid and graph views with its value selection, the codes the
// schedules use (for the event-code list), and the test whether a helper is a schedule.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vantrel {

class CScriptDoc;

inline constexpr int ID_AUTO_EVENT = 2779;
inline constexpr int ID_SET_EVENT_CODES = 2593;
inline constexpr int ID_SELECT_EVENT_VALUES = 2119;
inline constexpr int kFirstEventCodeCommand = 2108; // 2108..2117: one entry per code
inline constexpr int kEventCodeCommandCount = 10;

// The automatic schedule of the active item: outlier k (0-based, in the order detection found
// them) gets the code base + k, every other period of the project's span 0.
struct AutoEventProposal {
  int item = -1;
  double baseCode = 1.0;
  int outliers = 0;
  std::map<int, double> schedule; // absolute period -> code
  std::string name;               // "_<item>", or "_<item>_<n>" when taken
  std::string description;
};

bool OnUpdateAutoEvent(const CScriptDoc& doc);
// Detects the active item's outliers on a working copy; nullopt when the command is not
// enabled. The status bar tells how many were found.
std::optional<AutoEventProposal> ProposeAutoEvent(CScriptDoc& doc);
// Writes the schedule under the name (an existing helper only after the planner agreed to
// replace it), adds the new codes to the event-code map and makes the schedule the item's
// EVENT= option (its other modifiers stay). False when nothing was applied.
bool ApplyAutoEvent(CScriptDoc& doc, const AutoEventProposal& proposal, const std::string& name,
                    const std::string& description);
// Command 2779: the proposal applied under its own name and description; without outliers
// only the asterisk sounds.
void OnAutoEvent(CScriptDoc& doc);

struct EventCodeMenuEntry {
  int command = 0;
  std::string text;
  bool checked = false;
  bool operator==(const EventCodeMenuEntry&) const = default;
};

// The event-code submenu for an item (document-wide index) at an absolute period.
struct EventCodeMenu {
  bool canCarryEvents = false; // false: the item is neither an active item nor a helper
  bool enabled = false;        // false: one disabled entry stands for the submenu
  std::string periodLabel;
  std::vector<EventCodeMenuEntry> entries; // the ten smallest codes at most
};

// Rebuilds the document's command -> code map with the entries.
EventCodeMenu BuildEventCodeMenu(CScriptDoc& doc, int documentIndex, int period);

// Command 2119: the codes as (description, code) in ascending order, and the current
// selection (the schedule's value at the period) for the selection dialog.
std::vector<std::pair<std::string, int>> ListEventCodeChoices(const CScriptDoc& doc);
std::set<int> CurrentEventSelection(const CScriptDoc& doc, int documentIndex, int period);
// The dialog's result: a changed selection sets the smallest chosen code; an emptied
// selection sets 0 (no event). The number of uses of the schedule, 0 when nothing changed.
int OnSelectEventValues(CScriptDoc& doc, int documentIndex, int period, const std::set<int>& chosen);

// Whether the helper (document-wide index) serves some item as its event schedule.
bool IsEventScheduleHelper(const CScriptDoc& doc, int documentIndex);

// Command 2593: the distinct values of every event schedule, for the event-code list's
// warning before a code in use is removed.
std::set<double> CollectUsedEventCodes(const CScriptDoc& doc);
bool OnUpdateSetEventCodes(const CScriptDoc& doc);

} // namespace vantrel
