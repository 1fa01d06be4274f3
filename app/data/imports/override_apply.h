// Applying imported override entries to a project: every key path is matched to an item,
// what does not belong is refused with a message saying why (unknown or locked item, a
// period inside history or the time fence, a bad row, an override equal to the statistical
// forecast), formulas are evaluated, and each item's overrides are written to the project
// database; the row-model import ends with the reconciliation and the archive record.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/data/project_db/zelt_override_entry.h"

namespace vantrel::app {

// The periods of an item that decide where its history (or its time fence) ends.
struct OverrideItemPeriods {
  int firstPeriod = 0;  // absolute period of the item's first period (year x PPY + period)
  int historyStart = 0; // offset of the history start within the series
  int historyCount = 0; // history periods
  int seriesLength = 0; // length of the history series
  int timeFence = 0;    // the item's time fence in periods
};

// The last period an import may not touch: the history end, or with the time fence on
// the series end plus the fence.
int OverrideHistoryEnd(const OverrideItemPeriods& periods, bool useTimeFence);

// What the application needs of the project, its items and the project database.
class OverrideApplyTarget {
 public:
  virtual ~OverrideApplyTarget() = default;
  virtual int FindItem(const std::vector<std::string>& path) const = 0; // -1 when none
  virtual std::vector<std::string> LevelKeys(int item) const = 0;
  virtual bool IsAtOrBelowLevelLimit(int item) const = 0; // true without a limit
  virtual bool AcceptsOverrides(int item) const = 0;
  virtual OverrideItemPeriods ItemPeriods(int item) const = 0;
  virtual bool IsDiscontinuedBefore(int item, int period) const = 0;
  virtual std::optional<double> StatisticalForecast(int item, int period) const = 0;
  // Evaluates the entry's formula with the row formulas of the period; nullopt on an
  // evaluation error. The pair is value and adjustment.
  virtual std::optional<std::pair<double, double>> EvaluateFormula(
      int item, int period, const std::map<int, std::string>& rowFormulas, int row) = 0;
  // Single-row model: evaluates and stores the override as the item's record; false on error.
  [[nodiscard]] virtual bool StoreSingleRowOverride(int item, const data::OverrideEntry& entry) = 0;
  virtual std::string PeriodLabel(int period) const = 0;
  // One key path of the map was handled (the progress display moves on).
  virtual void StepProgress() = 0;
  virtual void AddMessage(std::string text, int item) = 0;
  // The project database.
  virtual void AddExport(int origin, const std::string& text) = 0;
  // The project and hierarchy ids as the database has them once the import's first export
  // record exists (both are made then when missing); leaves them as they are by default.
  virtual void StampIds(int& projectId, int& hierarchyId) = 0;
  // Deletes the stored override of the cell; false when the database refused.
  [[nodiscard]] virtual bool DeleteOverride(int item, int period, int row) = 0;
  [[nodiscard]] virtual bool WriteItemOverrides(int item,
                                                const std::vector<data::OverrideEntry>& entries) = 0;
  // Row model after a successful import: reconcile, export the project's overrides and
  // refresh the override displays.
  virtual void FinishRowImport() = 0;
  // Single-row model: reconcile the overrides of the items and recalculate the project.
  virtual void FinishSingleRowImport(const std::set<int>& items) = 0;
};

struct OverrideApplySettings {
  int overrideRows = 0;
  bool adjustmentMode = false;
  bool singleRowMode = false;
  bool smartImport = false;
  bool useTimeFence = false;
  int decimals = 2;
  bool debugMode = false;
  int lastFittedPeriod = 0; // last history period less the holdout (absolute)
  int horizon = 0;
  int projectId = 0;
  int hierarchyId = 0;
  std::string unitsName;
  // Position of each current level in the key paths; empty keeps the paths as they are.
  std::vector<int> levelOrder;
};

// Applies the entries; the number applied. `finish` runs the row-model reconciliation and
// archive record after an import that applied anything.
int ApplyImportedOverrides(const data::OverrideEntryMap& entries, const std::string& sourceName,
                           bool reorderKeys, bool finish, const OverrideApplySettings& settings,
                           OverrideApplyTarget& target);

} // namespace vantrel::app
