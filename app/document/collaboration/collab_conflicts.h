// Settling conflicts between overrides read from a collaboration workbook and the in-process
// overrides the project database already holds for the same items, their descendants and
// their ancestors. The planner's choice comes through a chooser; the stored rows a choice
// removes are only collected here, so the caller deletes them together with the import
// that replaces them (a failed import deletes nothing).
#pragma once

#include <vector>

#include "app/data/project_db/document/zelt_override_records.h"
#include "app/data/project_db/zelt_override_entry.h"

namespace vantrel {

class CItemHierarchy;
class CScriptDoc;

// Stored overrides by main item index, each list ordered by period and row.
using StoredOverrides = data::OverrideEntriesByItem;

// The item's stored list holds an entry at the period with a non-empty text.
bool HasStoredOverride(const StoredOverrides& stored, int item, int period);
// True for an item that is not an active group; else whether every child active at the
// period (other than `excluded`; below 0 excludes none) holds a stored entry there.
bool AllChildrenOverridden(const CItemHierarchy& items, const StoredOverrides& stored, int group, int period,
                           int excluded);
// False for an item that is not an active group; else whether every active child other than
// `excluded` holds a stored entry at the period or is itself a covered active group.
bool AllChildrenCovered(const CItemHierarchy& items, const StoredOverrides& stored, int group, int period,
                        int excluded);
// The stored entries at the period of every descendant of the item, in item order.
void CollectDescendantOverrides(const CItemHierarchy& items, const StoredOverrides& stored, int item,
                                int period, std::vector<data::OverrideEntry>& out);

enum class ConflictChoice {
  ImportAndDeleteStored = 1, // the imported entry wins; the conflicting stored ones go
  KeepStored = 2,            // the imported entry is refused
  CancelImport = 3,          // nothing of the workbook is imported
};
struct ConflictDecision {
  ConflictChoice choice = ConflictChoice::ImportAndDeleteStored;
  bool saveReport = true; // write the removed and refused entries into a workbook
};

// Asks the planner once per import, at the first conflict; the answer holds for the rest.
class OverrideConflictChooser {
 public:
  virtual ~OverrideConflictChooser() = default;
  // `stored`: the conflicting stored entry of an ancestor; none for a descendant conflict.
  virtual ConflictDecision Choose(const data::OverrideEntry& imported, const data::OverrideEntry* stored) = 0;
};

// One reported conflict: an entry and the entries it conflicted with.
struct OverrideConflict {
  data::OverrideEntry entry;
  std::vector<data::OverrideEntry> with;
};
// A stored override to delete (every row of the item at the period) and mark removed.
struct StoredOverrideRemoval {
  int item = -1;
  int period = 0;
  bool operator==(const StoredOverrideRemoval&) const = default;
};
struct ConflictOutcome {
  std::vector<StoredOverrideRemoval> removals;
  std::vector<data::OverrideEntry> reportEntries; // removed or refused entries
  std::vector<OverrideConflict> conflicts;
  bool saveReport = false; // the planner asked for the conflict report
  int dropped = 0;         // entries left out: empty text, an invalid formula or an unknown item
  std::vector<std::string> droppedPaths; // the first few of their item paths, " > " joined
};

// Settles the imported entries against the stored ones. On true the map holds only the
// accepted entries (their item indexes set) and `outcome` the stored overrides to remove;
// false when the planner cancelled (nothing is to be removed). In a run without windows the
// entries go on unchecked.
bool ResolveOverrideConflicts(CScriptDoc& doc, data::OverrideEntryMap& imported,
                              OverrideConflictChooser& chooser, ConflictOutcome& outcome);

// The scan itself over the stored overrides given (changed as the choices say).
bool SettleOverrideConflicts(const CItemHierarchy& items, StoredOverrides& stored,
                             data::OverrideEntryMap& imported, OverrideConflictChooser& chooser,
                             ConflictOutcome& outcome);

// The conflicts into the document's messages (one line per conflict, one indented line per
// entry it met), and the summary warning of the dropped entries.
void ReportOverrideConflicts(CScriptDoc& doc, const ConflictOutcome& outcome);

} // namespace vantrel
