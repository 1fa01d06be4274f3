// The document's override editing: the rows the override editor shows, the planner's edits of
// the active item waiting for their commit, the active item's override records the editor
// starts from, whether edits are waiting, and two results the forecast run and the override
// mode conversion leave for the steps after them. None of it is saved with the project: the
// editor refills it from the items and the project database.
//
// Threads: the user-interface thread only.
#pragma once

#include <utility>
#include <vector>

#include "app/core/overrides/override_record.h"
#include "app/document/document/override_edit_store.h"
#include "app/document/document/override_row_map.h"

namespace vantrel {

class CScriptDoc;

class DocumentOverrideEditing {
 public:
  // The edit store evaluates its formulas with the owner's items and rows.
  explicit DocumentOverrideEditing(CScriptDoc& owner) : edits_(owner) {}
  DocumentOverrideEditing(const DocumentOverrideEditing&) = delete;
  DocumentOverrideEditing& operator=(const DocumentOverrideEditing&) = delete;

  // --- The editor's rows by grid row, its sorted row types and unit names (override_row_map.h)
  OverrideRowMap& RowMap() { return rowMap_; }
  const OverrideRowMap& RowMap() const { return rowMap_; }

  // --- The editor's cells of the active item (override_edit_store.h) -----------------------
  OverrideEditStore& Edits() { return edits_; }
  const OverrideEditStore& Edits() const { return edits_; }

  // --- The active item's override records, as the override cache held them ---------------
  const std::vector<OverrideRecord>& ActiveItemOverrides() const { return activeItemOverrides_; }
  void HoldActiveItemOverrides(std::vector<OverrideRecord> records) {
    activeItemOverrides_ = std::move(records);
  }
  // Drops the active item's records and the editor's cells; the editor fills its cells again
  // from the rows read next (the waiting-edits mark stays as it is).
  void ForgetActiveItem() {
    activeItemOverrides_.clear();
    edits_.Clear();
  }

  // --- Edits made in the editor and not committed yet --------------------------------------
  bool HasUncommittedEdits() const { return uncommittedEdits_; }
  void MarkEditsUncommitted() { uncommittedEdits_ = true; }
  // The edits were committed, or dropped.
  void MarkEditsSettled() { uncommittedEdits_ = false; }

  // --- What the last forecast's reconciliation left: items still hold in-place overrides --
  void RecordInPlaceOverridesRemain(bool remain) { inPlaceOverridesRemain_ = remain; }
  bool InPlaceOverridesRemain() const { return inPlaceOverridesRemain_; }

  // --- An override mode conversion that turned the transactions into records asks the options
  // command that ran it to rebuild the navigator once.
  void RebuildNavigatorAfterConversion() { conversionRebuildsNavigator_ = true; }
  // Whether a conversion asked for the rebuild; the request is taken with the answer.
  bool TakeNavigatorRebuild() { return std::exchange(conversionRebuildsNavigator_, false); }

 private:
  OverrideRowMap rowMap_;
  OverrideEditStore edits_;
  std::vector<OverrideRecord> activeItemOverrides_;
  bool uncommittedEdits_ = false;
  bool inPlaceOverridesRemain_ = false;
  bool conversionRebuildsNavigator_ = false;
};

} // namespace vantrel
