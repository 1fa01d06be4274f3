#pragma once

// The narrow views of the layers above that an item needs: the document it belongs to and
// the hierarchy it sits in. The document implements ItemDocumentContext; tests give a fake.
//
// Periods are absolute period numbers (year x periods per year + period) in the project's
// periods per year.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/core/items/item_exchange.h"
#include "app/core/items/item_forecast_engine.h"
#include "app/core/items/item_forecast_service.h"
#include "platform/time/ole_date.h"

namespace vantrel {

class _inivalex;
class CAppSettings;
class CItem;
class ItemFormulaContext;
struct CompModelDef;
struct DynRegrModelDef;
struct MachLearnModelDef;

// What an item reads of one of the project's status definitions.
struct ItemStatusDefinition {
  std::string name;
  int extraValue = 0; // the second of the definition's two further ints
};

// What an item asks of its hierarchy.
class ItemHierarchyQueries {
 public:
  virtual ~ItemHierarchyQueries() = default;
  // The item carries DISCONT or DISCONTAFT, is inactive or flagged by its model; a group
  // when all its children are.
  virtual bool IsDiscontinued(int itemIndex) const = 0;
  // The item is discontinued before the period.
  virtual bool IsDiscontinuedBefore(int itemIndex, int period) const = 0;
  // The collection index stored with a navigator node; -1 when unknown.
  virtual int FindIndexOfNavigatorNode(std::uint64_t node) const = 0;
  // The collection index of the padded level-key path; -1 when absent.
  virtual int FindIndexOfPath(const std::vector<std::string>& keys) const = 0;
  // The number of levels below the top (the path index holds depth + 1 keys).
  virtual int GetDepth() const = 0;
  virtual int GetItemCount() const = 0;

  // Outlier and fit questions the item's reports and seasonal-index lookups ask of the
  // hierarchy.
  // Outliers of the item and of the end items below it (the sum of their CountOutliers).
  virtual int CountOutliers(int itemIndex) const = 0;
  // The item or an item below it is in outlier detect mode.
  virtual bool IsDetectMode(int itemIndex) const = 0;
  // The period from which a discontinued item is discontinued; -1 when none is known.
  virtual int GetDiscontinuePeriod(int itemIndex) const = 0;
  // Whether the item (or, for a group, an item below it) has an outlier at the period, and
  // the corrected value there (-9999 when none).
  virtual bool IsOutlierAt(int itemIndex, int period) const = 0;
  virtual double GetOutlierValueAt(int itemIndex, int period) const = 0;
  // The fit start period the hierarchy uses for the item; -1: the item's own.
  virtual int GetFitStartPeriod(int itemIndex) const = 0;
  // Outlier correction of a group's members: whether an end item below the item corrects
  // outliers, whether the item (or a member) has a corrected outlier at the period, and the
  // history there with the members' corrections applied (-9999 when none).
  virtual bool UsesOutlierCorrection(int itemIndex) const = 0;
  virtual bool IsOutlierCorrectedAt(int itemIndex, int period) const = 0;
  virtual double GetCorrectedHistoryValue(int itemIndex, int period) const = 0;
  // Component model, display rows and regression data: the first period of the item's data
  // window (-1 when unknown: use the item's effective start), whether the item's forecast is
  // derived from a group (top-down), and the outlier queries of the outlier row.
  virtual int GetStartPeriod(int itemIndex) const = 0;
  virtual bool IsForecastDerived(int itemIndex) const = 0;
  virtual bool HasOutlierAt(int itemIndex, int period) const = 0;
  virtual bool IsOutlierFlaggedAt(int itemIndex, int period) const = 0;
  virtual bool HasOutlierLogic() const = 0;

  // --- Forecast driver queries ----------------------------------------------------------
  // Inherited group flags: an ancestor's TOPDOWN or INDEXES applies to the item, and the
  // index of the ancestor carrying INDEXES (-1 when none).
  virtual bool InheritsTopDown(int itemIndex) const = 0;
  virtual bool InheritsIndexes(int itemIndex) const = 0;
  virtual int FindIndexesAncestor(int itemIndex) const = 0;
  // The item lies below a TOPDOWN ancestor (or a CALL ancestor with a valid value), or is a
  // defined group without TOPDOWN whose CALL value is missing.
  virtual bool IsBelowTopDownLevel(int itemIndex) const = 0;
  // The latest positive LAUNCH period of the item and its ancestors, at least the project's
  // first forecast period; -1: the item's own.
  virtual int GetLaunchPeriod(int itemIndex) const = 0;
};

// What an item asks of its document.
class ItemDocumentContext {
 public:
  virtual ~ItemDocumentContext() = default;

  // The project's options record; it outlives every item of the document.
  virtual const _inivalex& GetOptions() const = 0;

  // Project calendar.
  virtual int GetFirstHistoricPeriod() const = 0;
  virtual int GetLastHistoricPeriod() const = 0;
  virtual int GetHoldout() const = 0;
  // The project's last fitting period: the last historic period less the holdout (the
  // project's first forecast period is the next one).
  int GetLastFittingPeriod() const { return GetLastHistoricPeriod() - GetHoldout(); }
  virtual int GetPeriodsPerYear() const = 0;
  // Document state (2 or more: data read).
  virtual int GetDocumentState() const = 0;

  // Units: the current units index, the number of units definitions (index 0 counts) and
  // the name of one (nullopt when the index names none).
  virtual int GetCurrentUnitsIndex() const = 0;
  virtual int GetUnitsCount() const = 0;
  virtual std::optional<std::string> GetUnitName(int unitsIndex) const = 0;

  // Definitions and attributes of the project, in their column order.
  virtual std::vector<std::string> GetDefinitionNames() const = 0;
  virtual std::vector<std::string> GetAttributeNames() const = 0;

  // The project's collaboration type (0: none).
  virtual int GetCollaborationType() const = 0;

  // Item statuses: the id of the first default entry of the status list (1 when none is
  // marked), and the mark that makes the next export write the item statuses.
  virtual int GetDefaultStatusId() const = 0;
  virtual void MarkItemStatusesChanged() = 0;
  virtual std::string GetUserName() const = 0;
  virtual platform::OleDate GetCurrentTime() const = 0;

  // The specification text of a component-model definition; nullopt when there is none.
  virtual std::optional<std::string> GetComponentModelSpecText(const std::string& name) const = 0;
  // The helper series of the name, or null.
  virtual const CItem* FindHelperItem(const std::string& name) const = 0;

  // The hierarchy, or null before it has been built.
  virtual const ItemHierarchyQueries* GetHierarchy() const = 0;

  // --- Messages ---
  // Adds a numbered message for the item at the collection index to the message list.
  virtual void AddMessage(int itemIndex, int messageId, const std::string& text) = 0;
  // Adds a message addressed to an item by its padded level keys.
  virtual void AddMessageForKeys(const std::vector<std::string>& keys, const std::string& text) = 0;
  // Warnings and advisories are reported (ReportWarnings or the hidden debug keys).
  virtual bool IsDebugMode() const = 0;
  // The hidden debug keys are on.
  virtual bool DebugKeys() const = 0;
  // The program's settings the document works with (borrowed by its items).
  virtual CAppSettings& Settings() const = 0;
  // The display label of an absolute period.
  virtual std::string GetPeriodLabel(int period) const = 0;

  // --- Modifier checks ---
  // The document's own check of a new modifier text for the item: 0 or a message id.
  virtual int CheckItemModifiers(int itemIndex, const std::string& modifierText) = 0;
  // UPPER, LOWER and LEADTIME values come in through definitions.
  virtual bool ImportsLimitsThroughDefinitions() const = 0;
  // The event-series name of a component-model definition (empty when none).
  virtual std::string GetComponentModelEventName(const std::string& name) const = 0;
  // Makes the next project-database export write the items' modifiers.
  virtual void MarkModifiersChanged() = 0;
  // The document's outlier mode (0 off, 1 detect, 2 correct).
  virtual int GetOutlierMode() const = 0;
  virtual void SetOutlierMode(int mode) = 0;

  // --- Data range, rows and levels ---
  // The last period of the data read (may lie after the last historic period).
  virtual int GetLastDataPeriod() const = 0;
  // The position of the row type with the code (case-sensitive) in the row-type table; -1.
  virtual int GetRowTypeIndexOfCode(const std::string& code) const = 0;
  // Formula cells of the row type of the kind and index: whether the row type keeps them per
  // item (under its index in the item's cell map), and, for one that keeps its own cell map,
  // whether that map holds the period.
  virtual bool RowTypeKeepsItemCells(int kind, int index) const = 0;
  virtual bool RowTypeHasOwnCell(int kind, int index, int period) const = 0;
  // The number of level columns of the open project database; nullopt when none is open.
  virtual std::optional<int> GetDatabaseLevelCount() const = 0;
  // Row types for the baseline source: the one of the kind and index, and the one selected
  // in the document. The item's code picks the row type's own values for it.
  virtual BaselineRowType GetRowType(int kind, int index, const CItem& item) const = 0;
  virtual BaselineRowType GetSelectedRowType(const CItem& item) const = 0;
  // The baseline dialog's setting that takes the statistical forecast as the base value.
  virtual bool IsBaselineSetAsStatistical() const = 0;
  // Marks the project database's baselines as changed and the document as modified.
  virtual void MarkBaselineChanged() = 0;
  // Applies the data readers' leading/trailing-zero and missing-value rules to imported values.
  virtual void PrepareRecordValues(std::map<int, double>& values) const = 0;
  // --- Model definitions, status definitions and messages -------------------------------
  // The project's definition of the name, compared without regard to case; null when none.
  virtual const CompModelDef* FindComponentModelDef(const std::string& name) const = 0;
  virtual const DynRegrModelDef* FindDynRegrModelDef(const std::string& name) const = 0;
  virtual const MachLearnModelDef* FindMachLearnModelDef(const std::string& name) const = 0;
  // The project's status definition of the id; nullopt when there is none.
  virtual std::optional<ItemStatusDefinition> FindStatusDefinition(int id) const = 0;
  // Adds a line to the document's message list for the item.
  virtual void AddItemMessage(const CItem& item, const std::string& text) = 0;
  // Script details are shown: the project shows them and the document does not suppress them.
  virtual bool ShowsScriptDetail() const = 0;

  // --- Item formulas ---
  // The rows, hierarchy values and reporting that item formulas use; null when the document
  // has none (a neutral context answers then).
  virtual ItemFormulaContext* GetFormulaContext() const = 0;
  // --- Component model, display rows, regression data and safety stock ------------------
  // The forecast seam for working items (base fits, decompositions, series extension); null
  // when the document cannot forecast.
  virtual const ItemForecastService* GetForecastService() const = 0;
  // Not a child project itself and at least one project-collaboration set.
  virtual bool IsCollaborationParent() const = 0;
  virtual bool HasProjectCollaborationSets() const = 0;
  // Every bottom-level descendant of the item uses the child baseline (false for -1).
  virtual bool AllEndDescendantsUseChildBaseline(int itemIndex) const = 0;
  // The name of the row type of the kind and index; empty when none.
  virtual std::string GetRowTypeName(int kind, int index) const = 0;
  // The index of the explanatory-variable row type (kind 13) of the name; -1 when none.
  virtual int FindExplanatoryRowIndex(const std::string& name) const = 0;
  // The project has groups (more than one level of items).
  virtual bool ProjectHasGroups() const = 0;
  // The compare-forecasts bar exists and is shown.
  virtual bool IsCompareBarVisible() const = 0;
  // The name of the event code in the project's event-code table; nullopt when it has none.
  virtual std::optional<std::string> GetEventCodeName(double code) const = 0;
  // The project's display precision (decimals).
  virtual int GetProjectPrecision() const = 0;
  // --- Forecast driver services ---------------------------------------------------------
  // The engine and the neighbouring routines a forecast run of an item calls.
  virtual const ItemForecastServices& GetForecastServices() const = 0;
  // The number of the project's collaboration sets.
  virtual int GetCollaborationSetCount() const = 0;
  // Every item collected for the index takes its safety stock from the forecast distribution.
  virtual bool AllNeedDistributionSafetyStock(int itemIndex) const = 0;
  // The project database's change marks for forecast distributions and machine-learning
  // model descriptions.
  virtual void MarkForecastDistributionsChanged() = 0;
  virtual void MarkMachLearnModelsChanged() = 0;
};

} // namespace vantrel
