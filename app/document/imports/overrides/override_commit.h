// The commit of a planner's override edits: which of the active item's edits are due, the
// group members a deleted group override sets back to their baseline, the project database
// written and the reconciliation through the hierarchy. The override window commits the
// document's edit store through these operations; the override import stores the rows it
// reads through the same writers (the records through the hierarchy's recalculation, the
// numbered rows through the project database's override store), so a typed override and an
// imported one are stored by the same code.
//
// The database side of a commit of numbered rows is all or nothing: every column's export
// step and its override rows run inside one transaction, and the store's cells change
// (saved, cleared, removed) only once it is committed. A commit the database refuses leaves
// every edit pending.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/core/overrides/override_record.h"
#include "app/data/project_db/zelt_override_entry.h"
#include "platform/time/ole_date.h"

namespace vantrel {

class CItem;
class CScriptDoc;

// An override grid cell the commit stored (or removed): what its tip shows.
struct CommittedOverrideCell {
  int row = 0;
  int column = 0;
  int period = 0;
  bool removed = false; // the cell's row went: the cell has no tip any more
  std::string formula;
  std::string comment;
  platform::OleDate created;
  std::string user;
  std::string source;
  int committed = -1; // -1: the tip has no committed line
  int locked = -1;    // -1: the tip has no locked line
};

// What the window that holds the edits does around their commit. The edits, their columns
// (OverrideColumnLookup) and their cells are the document's edit store; the window only
// shows them.
class OverrideCommitWindow {
 public:
  virtual ~OverrideCommitWindow() = default;
  // The write is about to start: the window takes over what it holds beside the store (the
  // spread amounts of its edit boxes, the focus cell).
  virtual void PrepareWrite() = 0;
  // A message for the planner: the database cannot take the write, or the write failed.
  virtual void ShowMessage(const std::string& text) = 0;
  // A cell of the override grid was stored or removed.
  virtual void ShowCommittedCell(const CommittedOverrideCell& cell) = 0;
  // The write has ended, `written` or not.
  virtual void WriteEnded(bool written) = 0;
  // The edits are in the item and the database: the window holds none pending.
  virtual void EditsWritten() = 0;
  // The retain step is done: the edits are kept without the reconciliation.
  virtual void EditsRetained() = 0;
  // The commit with its reconciliation is done.
  virtual void EditsCommitted() = 0;
};

// The item's records and adjusted forecast as the last commit left them.
struct OverrideRevertPoint {
  int item = -1;
  std::map<int, OverrideRecord> records;
  std::vector<double> forecast; // the adjusted forecast from the first forecast period on
};

// Whether the commit writes the item's edits: a forecast, active, forecastable item.
bool IsCommittableItem(const CItem& item);

// An item that waits for its forecast gets it first (the forecast command is sent).
void ForecastPendingItemsBeforeCommit(CScriptDoc& doc);

// Writes the edit store's pending cells of the active item: the records through the
// hierarchy (row-store mode) or every column's rows in one database transaction, then the
// calculated catalogue rows; true when there was nothing to write. On failure nothing is
// written and every edit stays pending (the window was told why).
[[nodiscard]] bool WriteOverrideEdits(CScriptDoc& doc, OverrideCommitWindow& window);

// The retain step: the edits written (WriteOverrideEdits), marked retained and exported,
// without the top-down reconciliation; `fromCommit` when the commit runs it. False when
// nothing was written.
bool RetainOverrideEdits(CScriptDoc& doc, OverrideCommitWindow& window, bool fromCommit);

// The commit: the retain step, then the reconciliation through the hierarchy and every shown
// view refreshed with the new forecast. False when nothing was written (the edits stay
// pending).
[[nodiscard]] bool CommitOverrideEdits(CScriptDoc& doc, OverrideCommitWindow& window);

// The edit store's dirty periods gain every forecast period whose override formula refers to
// an earlier period of an override row.
void ScanLaggedOverridePeriods(CScriptDoc& doc);

// The active item's records and adjusted forecast now; the edits given up go back to them.
OverrideRevertPoint TakeOverrideRevertPoint(const CScriptDoc& doc);
void RevertOverrideEdits(CScriptDoc& doc, const OverrideRevertPoint& point);

// --- The writers every way of storing overrides shares -----------------------------------
// Row-store mode: the items' due records (kind 2 pending rows, kind 3 resets to the
// baseline) written through the hierarchy's recalculation, which applies them to the items
// and their groups and stores them with the inherited overrides.
void WriteDueOverrideRecords(CScriptDoc& doc, const std::set<int>& items);
// Numbered rows: the stored override row of the item's period and row deleted (all rows:
// -9999), and the item's rows written, each replacing the one of its period and row; false
// when the project database refused (or has no override store).
[[nodiscard]] bool DeleteStoredOverrideRow(CScriptDoc& doc, int item, int period, int row);
[[nodiscard]] bool WriteStoredOverrideRows(CScriptDoc& doc, int item,
                                           const std::vector<data::OverrideEntry>& entries);

// The calculated catalogue rows' cells of the item's level written into the item's own or
// the rows' global entries, then the row types exported (override_commit_rows.cpp).
void CommitCalculatedRowEdits(CScriptDoc& doc, CItem& item);

} // namespace vantrel
