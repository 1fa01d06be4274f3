// What the override rows of a project database read of the document: the overrides the
// items hold in memory (ZeltOverrideDocument), what a commit of them reads
// (ZeltCommitDocument), and the archived values given back (ZeltArchiveDocument).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/project_db/document/zelt_override_records.h"

namespace vantrel::data {

// The items' overrides in memory and their override rows.
class ZeltOverrideDocument {
 public:
  virtual ~ZeltOverrideDocument() = default;

  // Whether the project keeps its overrides in the older single-row form.
  virtual bool OverrideMode83() const = 0;
  // Notes an override cell written for the item at the period (the hierarchy's list of
  // edited cells).
  virtual void RecordEditedOverrideCell(int index, int period) const = 0;
  // Clears the overrides held in memory: of one item, and of every active end item and group
  // (the number cleared).
  virtual void ClearItemOverrides(int index) const = 0;
  virtual int ClearAllItemOverrides() const = 0;
  // Loading in-process rows into an item: its changed flag, and the evaluation of its
  // override formulas (row -> text) at the period: false on a formula error, whose text is
  // left in `error`. The rows' comments are read with the item comments.
  virtual void SetItemOverridesChanged(int index) const = 0;
  virtual bool EvaluateOverrideFormulas(int index, int period, const std::map<int, std::string>& formulas,
                                        double& value, double& adjustment, std::string& error) const = 0;
  virtual void AddFormulaErrorMessage(int index, int period, std::string_view formula,
                                      std::string_view rowLabel) const = 0;
  // Whether the hierarchy's list of edited override cells is empty.
  virtual bool EditedOverrideCellsEmpty() const = 0;
  // The override-grid texts that name a row kind (row number + 3): its label and the name
  // of the row type registered for it; the label of an override row for messages.
  virtual std::vector<std::string> OverrideRowNames(int kind) const = 0;
  virtual std::string OverrideRowLabel(int row) const = 0;
};

// The committed override trail.
class ZeltCommitDocument {
 public:
  virtual ~ZeltCommitDocument() = default;

  // The export id recorded when the project was last saved (kept in the project file).
  virtual int LastSavedExportId() const = 0;
  // The item's in-process override entries with their statuses, as the commit writes them.
  virtual bool QueryItemOverrides(int index, std::vector<OverrideEntry>& entries, int projectId,
                                  int hierarchyId) const = 0;
  // The item's has-overrides and overrides-changed flags.
  virtual bool ItemHasOverrides(int index) const = 0;
  virtual bool ItemOverridesChanged(int index) const = 0;
};

// Archived values read back into the items.
class ZeltArchiveDocument {
 public:
  virtual ~ZeltArchiveDocument() = default;

  // One archived value into the item's archive of the series (3 statistical forecast, 11
  // baseline, 4 adjusted forecast), keyed by origin or by offset (origin - period).
  virtual void SetArchivedForecast(int index, bool byOffset, int seriesCode, int key, int period,
                                   double value) const = 0;
  // The time fence: the frozen value of an end item at a target period.
  virtual void SetTimeFenceValue(int index, int period, double value) const = 0;
};

} // namespace vantrel::data
