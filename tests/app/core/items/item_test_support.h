#pragma once

// A document fake for item tests: a monthly project 2020/1 .. 2022/12, horizon 12, no
// holdout, two units definitions (base and one more), override mode 83 off unless a test
// turns it on.

#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/items/model_definitions.h"
#include "app/core/settings/inival.h"

namespace vantrel::testing_support {

constexpr int Period(int year, int period, int perYear = 12) { return year * perYear + period; }

class FakeHierarchy : public ItemHierarchyQueries {
 public:
  bool IsDiscontinued(int itemIndex) const override { return discontinued.contains(itemIndex); }
  bool IsDiscontinuedBefore(int itemIndex, int period) const override {
    const auto found = discontinued.find(itemIndex);
    return found != discontinued.end() && found->second <= period;
  }
  int FindIndexOfNavigatorNode(std::uint64_t node) const override {
    const auto found = nodes.find(node);
    return found == nodes.end() ? -1 : found->second;
  }
  int FindIndexOfPath(const std::vector<std::string>& keys) const override {
    const auto found = paths.find(keys);
    return found == paths.end() ? -1 : found->second;
  }
  int GetDepth() const override { return depth; }
  int GetItemCount() const override { return itemCount; }

  std::map<int, int> discontinued; // item index -> period from which it is discontinued
  std::map<std::uint64_t, int> nodes;
  std::map<std::vector<std::string>, int> paths;
  int depth = 2;
  int itemCount = 10;
};

class FakeDocument : public ItemDocumentContext {
 public:
  FakeDocument() {
    options.Horizon = 12;
    options.SkipDeadSKUs = 0;
    options.OverrideMode83 = 0;
    options.NewProductsForecasting = 0;
    options.NegativeForecasts = 0;
    options.AllowSparseConv = 0;
    options.ZeroDemandDiscontinue = 0;
    options.ZeroDemandThreshold = 3;
  }
  const _inivalex& GetOptions() const override { return options; }
  int GetFirstHistoricPeriod() const override { return firstHistoric; }
  int GetLastHistoricPeriod() const override { return lastHistoric; }
  int GetHoldout() const override { return holdout; }
  int GetPeriodsPerYear() const override { return periodsPerYear; }
  int GetDocumentState() const override { return state; }
  int GetCurrentUnitsIndex() const override { return unitsIndex; }
  int GetUnitsCount() const override { return unitsCount; }
  std::optional<std::string> GetUnitName(int index) const override {
    if (index < 0 || index >= unitsCount) return std::nullopt;
    return index == 0 ? "Base" : "Units" + std::to_string(index);
  }
  std::vector<std::string> GetDefinitionNames() const override { return {"LOWER", "PRICE"}; }
  std::vector<std::string> GetAttributeNames() const override { return {"Colour"}; }
  int GetCollaborationType() const override { return collaborationType; }
  int GetDefaultStatusId() const override { return defaultStatus; }
  void MarkItemStatusesChanged() override { ++statusMarks; }
  std::string GetUserName() const override { return "planner"; }
  platform::OleDate GetCurrentTime() const override { return platform::OleDate(45000.5); }
  std::optional<std::string> GetComponentModelSpecText(const std::string& name) const override {
    if (name == "C1") return "COMP(A,LA,A,N)";
    return std::nullopt;
  }
  const CItem* FindHelperItem(const std::string& name) const override {
    const auto found = helpers.find(name);
    return found == helpers.end() ? nullptr : found->second;
  }
  const ItemHierarchyQueries* GetHierarchy() const override { return hierarchyBuilt ? &hierarchy : nullptr; }
  const CompModelDef* FindComponentModelDef(const std::string& name) const override {
    return FindNoCase(componentDefs, name);
  }
  const DynRegrModelDef* FindDynRegrModelDef(const std::string& name) const override {
    return FindNoCase(dynRegrDefs, name);
  }
  const MachLearnModelDef* FindMachLearnModelDef(const std::string& name) const override {
    return FindNoCase(machLearnDefs, name);
  }
  std::optional<ItemStatusDefinition> FindStatusDefinition(int id) const override {
    const auto found = statusDefinitions.find(id);
    if (found == statusDefinitions.end()) return std::nullopt;
    return found->second;
  }
  void AddItemMessage(const CItem& item, const std::string& text) override {
    messages.emplace_back(&item, text);
  }
  bool ShowsScriptDetail() const override { return showScriptDetail; }

  _inivalex options;
  int firstHistoric = Period(2020, 1);
  int lastHistoric = Period(2022, 12);
  int holdout = 0;
  int periodsPerYear = 12;
  int state = 2;
  int unitsIndex = 0;
  int unitsCount = 2;
  int collaborationType = 0;
  int defaultStatus = 1;
  int statusMarks = 0;
  bool hierarchyBuilt = true;
  FakeHierarchy hierarchy;
  std::map<std::string, CompModelDef> componentDefs;
  std::map<std::string, DynRegrModelDef> dynRegrDefs;
  std::map<std::string, MachLearnModelDef> machLearnDefs;
  std::map<int, ItemStatusDefinition> statusDefinitions;
  std::vector<std::pair<const CItem*, std::string>> messages;
  bool showScriptDetail = false;
  std::map<std::string, const CItem*> helpers;

 private:
  // The document's name lookup: the key equal to the name without regard to case.
  template <class Definition>
  static const Definition* FindNoCase(const std::map<std::string, Definition>& map, const std::string& name) {
    const auto upper = [](std::string text) {
      for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      return text;
    };
    for (const auto& [key, definition] : map) {
      if (upper(key) == upper(name)) return &definition;
    }
    return nullptr;
  }
};

// A defined monthly end item from 2020/1 with `count` history values 1, 2, 3, ...
inline std::unique_ptr<CItem> MakeEndItem(FakeDocument& doc, int count, const std::string& text = "WIDGET") {
  auto item = std::make_unique<CItem>(&doc);
  item->nY1 = 2020;
  item->nP1 = 1;
  item->nPpy = 12;
  item->nPpc = 12;
  item->SetLineText(text, true);
  CVariable& history = *item->series[0];
  history.EnsureSize(count);
  history.m_nCount = count;
  for (int i = 0; i < count; ++i) history.GetData()[i] = i + 1.0;
  return item;
}

} // namespace vantrel::testing_support
