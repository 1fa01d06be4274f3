// One of the document's two item collections (main items or helper series) over a real item
// hierarchy. The collection owns the hierarchy and the adapters through which the hierarchy
// and its items reach the document (items, hierarchy, rows); it is created bound to its
// document and must not outlive it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/document/document/document_formula_context.h"
#include "app/document/document/document_item_context.h"
#include "app/document/document/document_row_services.h"
#include "app/document/document/document_services.h"

namespace vantrel {

class CScriptDoc;

class HierarchyItemCollection final : public ItemCollection {
 public:
  // `helpers`: the helper series (their document-wide indexes follow the main items).
  HierarchyItemCollection(CScriptDoc& document, bool helpers);
  ~HierarchyItemCollection() override;

  CItemHierarchy& Hierarchy() { return *hierarchy_; }
  const CItemHierarchy& Hierarchy() const { return *hierarchy_; }
  // Gives the hierarchy the document's rows and the database's override services (null:
  // none), for the main items; the database must outlive the collection's use of it.
  void BindRowServices(ProjectOverrideDatabase* database);
  ItemDocumentContext& ItemContext() { return itemContext_; }

  int GetItemCount() const override { return hierarchy_->Count(); }
  void DeleteAllItems() override { hierarchy_->RemoveAll(true); }
  // 0 when no item is forecastable (the hierarchy says -1).
  int GetMaxDepth() const override;
  int FindItemByPath(const KeyPath& path) const override { return hierarchy_->FindItemByPath(path); }
  std::string GetItemPathText(int index, int ancestors) const override {
    return hierarchy_->GetItemPathText(index, ancestors);
  }
  // The item record names no leading-period count or secondary series: nullopt, so the item
  // takes no part in the earliest start period.
  std::optional<ItemStartFacts> GetStartFacts(int index) const override;
  std::string GetModifierText(int index, bool expert) const override;
  void ResetUnitFactors() override { hierarchy_->ClearUnitFactors(); }
  void ClearFilterValues() override { hierarchy_->ClearFilterValues(); }
  void ClearConversionFactors() override { hierarchy_->ClearAncillaryValues(); }
  ItemCounts CountItems() const override;
  CItem* GetItemAt(int index) const override { return hierarchy_->GetItem(index); }
  int GetDiscontinuePeriod(int index) const override {
    return hierarchy_->GetDiscontinuePeriod(index, false);
  }
  bool AnyForecastPending() const override { return hierarchy_->AnyForecastPending(); }
  CItemHierarchy* GetHierarchy() override { return hierarchy_.get(); }

 private:
  DocumentItemContext itemContext_;
  DocumentFormulaContext formulaContext_;
  DocumentHierarchyContext hierarchyContext_;
  DocumentRowServices rowServices_;
  // Destroyed before the adapters its items point to.
  std::unique_ptr<CItemHierarchy> hierarchy_;
};

} // namespace vantrel
