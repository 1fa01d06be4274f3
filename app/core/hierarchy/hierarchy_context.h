#pragma once

// What an item collection asks of the layers above it: the document's message list and
// session log, the active item, the navigator's selection, the open
// item-report view, the hierarchy order and the project database's level count. The
// document implements HierarchyDocument; tests give a fake. The collection reads the
// project's options and calendar through the items' ItemDocumentContext.

#include <optional>
#include <string>
#include <vector>

namespace vantrel {

class CItem;

class HierarchyDocument {
 public:
  virtual ~HierarchyDocument() = default;

  // A message for the user, attached to an item of the collection (-1: none).
  virtual void AddMessage(const std::string& text, int itemIndex) = 0;
  // A phase line for the session log.
  virtual void Log(const std::string& text) = 0;

  // The document's active item (document-wide index: main items first, then the helper
  // series); -1 when none.
  virtual int GetActiveItemIndex() const = 0;
  // The number of main items of the document (the helper range starts there).
  virtual int GetMainItemCount() const = 0;
  // The indexes selected in the main frame's navigator for this document, in selection
  // order; empty when the document is not the active one.
  virtual std::vector<int> GetNavigatorSelection() const = 0;
  // The items of the document's item-report view when it is open and visible.
  virtual std::optional<std::vector<int>> GetItemReportItems() const = 0;
  // The hierarchy order: position k holds the input-data level of hierarchy level k. Empty
  // or the identity when the levels were not reordered.
  virtual std::vector<int> GetHierarchyOrder() const = 0;
  // The number of hierarchy levels the project database records.
  virtual int GetDatabaseLevelCount() const = 0;
  // The project's periods per seasonal cycle.
  virtual int GetPeriodsPerCycle() const = 0;

  // --- Reconciliation, rounding and audit services ------------------------------------
  // The defaults serve documents and tests that do not track them.
  // One step of the progress bar of the running command.
  virtual void StepProgress() = 0;
  // The project rounds statistical (or final) forecasts to integer quantities.
  virtual bool UsesIntegerRounding(bool statistical) const = 0;
  // The project's default baseline row kind (1: the default row).
  virtual int GetDefaultBaselineType() const = 0;
  // Shows the message list, and an error text in a box (batch mode logs it).
  virtual void ShowMessages() = 0;
  virtual void ShowError(const std::string& text) = 0;
  // Writes the modifiers of the items to the project database.
  virtual void ExportItemModifiers(const std::vector<int>& indexes, bool force) = 0;
  // Forecasts a scratch copy of the item at the index with the holdout, as the forecast run
  // does for the item (its mapped history applied from `startPeriod` first); false when the
  // document cannot forecast.
  virtual bool ForecastItemCopy(CItem& copy, int itemIndex, int startPeriod, int holdout) = 0;

  // --- Imported and transferred modifiers, level columns -------------------------------
  // The defaults serve documents without collaboration, remapped history or stored columns.
  // The level limit of a collaboration project: items with fewer levels (themselves
  // included) are locked; 0: none.
  virtual int GetHierarchyLevelLimit() const = 0;
  // The document's check of a DISCONT change that the modifier text makes for the item:
  // non-zero refuses the text (the check has shown its own message).
  virtual int CheckDiscontinueChange(int itemIndex, const std::string& modifierText) = 0;
  // Clears the item's remapped (product-mapping) history after a change of its
  // SET_FH_TO_ZERO modifier; `removed`: the modifier was set and is now clear.
  virtual void ResetRemappedHistory(bool removed, int itemIndex) = 0;
  // Records that the LOWER, UPPER and LEADTIME modifiers of all items have been removed for
  // an import of those values through definitions (the import does not ask again).
  virtual void SetBoundModifiersRemoved() = 0;
  // The project's key-column name of the level (0: the top level).
  virtual std::string GetLevelColumnName(int level) const = 0;
};

class CItemHierarchy;

// The steps of the rebuild after a change of the item list that belong to preparing the
// hierarchy after reading data; the owner of the collection supplies them.
class HierarchyPreparationSteps {
 public:
  virtual ~HierarchyPreparationSteps() = default;
  // First and last history dates and the group series sized up to the last one (the
  // collection then aggregates the history into them).
  virtual void BuildGroupSeries(CItemHierarchy& items) = 0;
  // Items without data under new-product forecasting.
  virtual void UpdateEmptyItems(CItemHierarchy& items) = 0;
  virtual void UpdateInactiveItems(CItemHierarchy& items) = 0;
};

// String ids the collection formats.
inline constexpr int kMsgEndWithoutGroup = 2406;
inline constexpr int kMsgGroupNotClosed = 2407;
inline constexpr int kMsgPeriodsPerYearDiffer = 2476;
inline constexpr int kMsgPeriodsPerCycleDiffer = 2477;
inline constexpr int kStrHelpersGroup = 33067;
inline constexpr int kStrPreviousPath = 33705;
inline constexpr int kStrNextPath = 34214;

// Exclusion code of a group without members.
inline constexpr int kExclusionEmptyGroup = 67;

} // namespace vantrel
