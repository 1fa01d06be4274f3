// What the items and the hierarchies of a document ask of it, answered by the document.
//
// Each of the document's two collections (main items, helper series) gets its own pair of
// adapters: item and collection indexes are collection indexes, and messages are attached
// to the document-wide index (helper series come after the main items). Questions the
// document cannot answer yet (its row-type tables for baselines and formula cells, the
// document's own modifier check, component-model texts) get the neutral answers noted at
// each method; the forecast services keep the items' own defaults.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/core/hierarchy/hierarchy_context.h"
#include "app/core/items/item_context.h"

namespace vantrel {

class CScriptDoc;
class CItemHierarchy;

class DocumentItemContext final : public ItemDocumentContext {
 public:
  DocumentItemContext(CScriptDoc& document, bool helpers);
  // The collection the items of this context live in (answers GetHierarchy).
  void SetHierarchy(const CItemHierarchy* hierarchy) { hierarchy_ = hierarchy; }
  // The context the items evaluate their formulas in (answers GetFormulaContext).
  void SetFormulaContext(ItemFormulaContext* context) { formulaContext_ = context; }

  const _inivalex& GetOptions() const override;
  int GetFirstHistoricPeriod() const override;
  int GetLastHistoricPeriod() const override;
  int GetHoldout() const override;
  int GetPeriodsPerYear() const override;
  int GetDocumentState() const override;
  int GetCurrentUnitsIndex() const override;
  int GetUnitsCount() const override;
  std::optional<std::string> GetUnitName(int unitsIndex) const override;
  std::vector<std::string> GetDefinitionNames() const override;
  std::vector<std::string> GetAttributeNames() const override;
  int GetCollaborationType() const override;
  int GetDefaultStatusId() const override;
  void MarkItemStatusesChanged() override;
  std::string GetUserName() const override;
  platform::OleDate GetCurrentTime() const override;
  // Not kept by the document yet: nullopt.
  std::optional<std::string> GetComponentModelSpecText(const std::string& name) const override;
  const CItem* FindHelperItem(const std::string& name) const override;
  const ItemHierarchyQueries* GetHierarchy() const override;
  void AddMessage(int itemIndex, int messageId, const std::string& text) override;
  void AddMessageForKeys(const std::vector<std::string>& keys, const std::string& text) override;
  bool IsDebugMode() const override;
  bool DebugKeys() const override;
  CAppSettings& Settings() const override;
  std::string GetPeriodLabel(int period) const override;
  // The document adds no check of its own to the item's: 0.
  int CheckItemModifiers(int itemIndex, const std::string& modifierText) override;
  // True while the project's definitions hold LOWER, UPPER or LEADTIME values.
  bool ImportsLimitsThroughDefinitions() const override;
  std::string GetComponentModelEventName(const std::string& name) const override;
  void MarkModifiersChanged() override;
  // Kept here for the session (the project file does not store it): 0 at first.
  int GetOutlierMode() const override { return outlierMode_; }
  void SetOutlierMode(int mode) override { outlierMode_ = mode; }
  int GetLastDataPeriod() const override;
  // The document keeps no row-type codes yet: -1; every row type keeps its cells per item.
  int GetRowTypeIndexOfCode(const std::string& code) const override;
  bool RowTypeKeepsItemCells(int kind, int index) const override;
  bool RowTypeHasOwnCell(int kind, int index, int period) const override;
  std::optional<int> GetDatabaseLevelCount() const override;
  // Kind and index only: the document keeps no row-type values for baselines yet. The
  // selected row type is the project's default baseline kind.
  BaselineRowType GetRowType(int kind, int index, const CItem& item) const override;
  BaselineRowType GetSelectedRowType(const CItem& item) const override;
  // The project's missing-baseline rule: a period the source leaves empty takes the
  // statistical forecast rather than zero.
  bool IsBaselineSetAsStatistical() const override;
  // Marks the document modified.
  void MarkBaselineChanged() override;
  // The data readers' rules are applied when the data are read: nothing to do here.
  void PrepareRecordValues(std::map<int, double>& values) const override;
  const CompModelDef* FindComponentModelDef(const std::string& name) const override;
  const DynRegrModelDef* FindDynRegrModelDef(const std::string& name) const override;
  const MachLearnModelDef* FindMachLearnModelDef(const std::string& name) const override;
  // The status type's name; its extra value is not kept by the document yet (0).
  std::optional<ItemStatusDefinition> FindStatusDefinition(int id) const override;
  void AddItemMessage(const CItem& item, const std::string& text) override;
  bool ShowsScriptDetail() const override;
  int GetProjectPrecision() const override;
  bool ProjectHasGroups() const override;
  std::string GetRowTypeName(int kind, int index) const override;
  void MarkForecastDistributionsChanged() override;
  void MarkMachLearnModelsChanged() override;

  // Items forecast through their own driver and the engine, as the forecast run does.
  const ItemForecastService* GetForecastService() const override { return &DefaultForecastService(); }
  const ItemForecastServices& GetForecastServices() const override { return DefaultForecastServices(); }
  // A headless document has no compare bar, navigator or script view to refresh.
  bool IsCompareBarVisible() const override { return false; }
  ItemFormulaContext* GetFormulaContext() const override { return formulaContext_; }
  // A parent of child projects: not a child itself, with at least one collaboration set.
  bool IsCollaborationParent() const override;
  // Every end item at the deepest level below the item (at least one) takes its baseline
  // from the child projects; false for -1 and outside a parent.
  bool AllEndDescendantsUseChildBaseline(int itemIndex) const override;
  bool HasProjectCollaborationSets() const override;
  int GetCollaborationSetCount() const override;
  // The document does not keep these for its items yet: there is no explanatory-row lookup,
  // event-code names or distribution safety stock.
  int FindExplanatoryRowIndex(const std::string&) const override { return -1; }
  std::optional<std::string> GetEventCodeName(double) const override { return std::nullopt; }
  bool AllNeedDistributionSafetyStock(int) const override { return false; }

 private:
  int ToDocumentIndex(int itemIndex) const;

  CScriptDoc& doc_;
  bool helpers_;
  const CItemHierarchy* hierarchy_ = nullptr;
  ItemFormulaContext* formulaContext_ = nullptr;
  int outlierMode_ = 0;
  std::string userName_; // looked up once: every new item asks for it
};

class DocumentHierarchyContext final : public HierarchyDocument {
 public:
  DocumentHierarchyContext(CScriptDoc& document, bool helpers) : doc_(document), helpers_(helpers) {}

  void AddMessage(const std::string& text, int itemIndex) override;
  void Log(const std::string& text) override;
  int GetActiveItemIndex() const override;
  int GetMainItemCount() const override;
  // A headless document has no navigator and no item-report window: empty, nullopt.
  std::vector<int> GetNavigatorSelection() const override { return {}; }
  std::optional<std::vector<int>> GetItemReportItems() const override { return std::nullopt; }
  std::vector<int> GetHierarchyOrder() const override;
  int GetDatabaseLevelCount() const override;
  int GetPeriodsPerCycle() const override;
  void StepProgress() override;
  int GetDefaultBaselineType() const override;
  void ShowMessages() override;
  void ShowError(const std::string& text) override;
  void ExportItemModifiers(const std::vector<int>& indexes, bool force) override;
  // An item's SET_FH_TO_ZERO changed: its remapped history goes (the modifier is dropped too
  // when it was removed).
  void ResetRemappedHistory(bool removed, int itemIndex) override;
  // Whether the project shows integer statistical (or final) forecast rows.
  bool UsesIntegerRounding(bool statistical) const override;
  // The project database's key columns are named by level: ItemId0, ItemId1, ...
  std::string GetLevelColumnName(int level) const override { return "ItemId" + std::to_string(level); }
  // A DISCONT change of an imported text passes the document's discontinuation check.
  int CheckDiscontinueChange(int itemIndex, const std::string& modifierText) override;
  // The document does not yet keep forecast scratch copies or a collaboration level limit:
  // no copy is forecast and no item is locked.
  bool ForecastItemCopy(CItem&, int, int, int) override { return false; }
  int GetHierarchyLevelLimit() const override { return 0; }
  void SetBoundModifiersRemoved() override;

 private:
  CScriptDoc& doc_;
  bool helpers_;
};

} // namespace vantrel
