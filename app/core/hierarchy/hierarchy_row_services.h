#pragma once

// What the override reconciliation, the display rows, the calculated rows, the baseline
// sources, the side data and the archived forecasts of an item collection ask of the layers
// above: the document's row definitions and run state (HierarchyRowDocument) and the project
// database (ProjectOverrideDatabase). The document implements both; tests give in-memory
// fakes.
//
// Periods: F, the project's last fitting period, is the last historic period less the
// holdout. The horizon is the project's Horizon option; the last forecast period is
// F + Horizon and the first overridable period F - OverrideHistPeriods + 1. Every operation
// of these files uses these three.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/core/formulas/formula_engine.h"
#include "app/core/items/item_records.h"
#include "app/core/items/row_definition.h"

namespace vantrel {

class CItem;
class CItemHierarchy;

// The periods at which the two tables hold different per-period texts, in both directions.
// Rows are matched by kind and name; a row in one table only contributes all its periods.
std::set<int> CollectChangedPeriods(const RowDefinitionTable& a, const RowDefinitionTable& b);
// Upper-cased name -> position, for comparing the row names of two tables.
std::map<std::string, int> MapByName(const RowDefinitionTable& rows);

// Each "%s" of the text takes the next argument; arguments left over are appended, so a
// translated text can never read a missing argument.
std::string FormatTextArguments(const std::string& format, const std::vector<std::string>& arguments);

// The work of one calculated-row worker: copies of what it reads.
struct CGFSliceTask {
  bool defaultOrder = true;
  int period = 0;
  std::set<int> offsets;
  std::set<std::string> baseNames;
  std::set<std::string> wholeReferences;
  std::vector<std::pair<std::string, int>> unitsList;
  CFormulaEngine evaluator;
  int level = 0;
  std::set<int> items; // empty: every item
  std::vector<int> slice;
  CItemHierarchy* hierarchy = nullptr; // not owned
};

// The worker slices of one level of the calculated rows, as [first, last) positions of the
// level list: at most one thread per 8 items, never more than `threads`, which is lowered to
// the count used (so a deep level with few items lowers it for the levels above). Without
// multi-threading the whole list is one slice.
std::vector<std::pair<int, int>> SliceCGFLevel(int size, int& threads, bool multiThread);

// One archived value read from the project database.
struct ArchivedForecastValue {
  int dbItemId = 0;
  int key = 0; // origin period or lag
  int target = 0;
  int code = 0; // 3 statistical, 11 baseline, 4 adjusted
  double value = 0.0;
};

class HierarchyRowDocument {
 public:
  virtual ~HierarchyRowDocument() = default;

  // Every row definition of the document (what the reconcile snapshot copies), and the
  // lists by kind in their index order.
  virtual RowDefinitionTable GetRowDefinitions() const = 0;
  virtual const RowDefinitionTable& GetCalculatedRows() const = 0;
  virtual const RowDefinitionTable& GetExternalRows() const = 0;
  virtual const RowDefinitionTable& GetExplanatoryRows() const = 0;
  virtual const RowDefinitionTable& GetPreviousForecastRows() const = 0;
  virtual const RowDefinitionTable& GetLeadTimeRows() const = 0;
  // The helper series collection; null when there is none.
  virtual const CItemHierarchy* GetHelperItems() const = 0;

  // Run state.
  virtual int GetForecastCount() const = 0;
  virtual void ApplyTimeFence() = 0;
  virtual bool IsDefaultHierarchyAndUnits() const = 0;
  virtual std::vector<std::pair<std::string, int>> GetUnitsList() const = 0;
  // The display label of a row of the class and index (override rows: class 2).
  virtual std::string GetRowDisplayLabel(int rowClass, int index) const = 0;
  // The name of the document's default row, of the rounded statistical forecast row and of
  // the previous-forecast row at the index.
  virtual std::string GetDefaultRowName() const = 0;
  virtual std::string GetRoundedStatRowName() const = 0;
  // The row type of the name: (kind, index); nullopt when none.
  virtual std::optional<std::pair<int, int>> FindRowTypeByName(const std::string& name) const = 0;
  // The project's date description of the period, empty when it has none.
  virtual std::string GetPeriodDescription(int period) const = 0;

  // Progress: the state saved as its range (0: none running).
  virtual void BeginProgress(int range, int textId) = 0;
  virtual void SetStatusText(const std::string& text) = 0;
  virtual int GetProgressRange() const = 0;
  virtual void RestoreProgress(int range) = 0;
  virtual void EndProgress() = 0;

  // Item formulas: evaluates the item's calculated rows at the task's period into its
  // calculated-value map; called on worker threads, each with its own item and evaluator.
  // The default is the item's own computation (CItem::ComputeCalculatedRows) over the
  // level tables the hierarchy gave the item, with failures marked in `errors`; tests
  // replace it.
  virtual void EvaluateCalculatedRows(CItem& item, int index, const CGFSliceTask& task,
                                      CFormulaEngine& evaluator, FormulaFailureLog& errors);
};

// The project database as the collection uses it.
class ProjectOverrideDatabase {
 public:
  virtual ~ProjectOverrideDatabase() = default;

  // The override rows of the item as stored.
  virtual std::vector<OverrideRecord> LoadItemOverrides(int index) = 0;
  virtual bool HasChangedRows() const = 0;
  // Writes the in-process overrides into the items' adjusted forecasts; fills the edited
  // cells (item, period) in the order applied, only when the vector is empty. Returns the
  // rows whose stored value must change.
  virtual std::vector<OverrideRecord> ApplyInProcessOverrides(
      CItemHierarchy& items, std::vector<std::pair<int, int>>& editedCells) = 0;
  virtual void UpdateInProcessOverrideValues(const std::vector<OverrideRecord>& rows) = 0;
  virtual int CountItemIPOverrides(int index, int period, int rowCount) = 0;
  virtual void DeleteIPOverrides(int index, int period) = 0;
  // Sets the status of the item's override rows at the period in the current step to 3.
  virtual void RejectOverrideRows(int index, int period) = 0;

  virtual std::vector<ArchivedForecastValue> ReadArchivedForecastsAtOrigin(int origin,
                                                                           const std::set<int>& codes) = 0;
  virtual std::vector<ArchivedForecastValue> ReadArchivedForecastsAtLag(int lag,
                                                                        const std::set<int>& codes) = 0;
  // Item index -> comments; nullopt when they cannot be read.
  virtual std::optional<std::map<int, std::vector<ItemComment>>> ReadItemComments() = 0;
  virtual void MarkStatusesChanged() = 0;
};

} // namespace vantrel
