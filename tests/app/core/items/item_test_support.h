/*
 * Lets items be tested without a real project by standing in for the document and hierarchy they
 * query. The fakes answer from public fields that a test fills in, and the document keeps counters
 * and lists of the calls items make back to it. FakeDocument owns a FakeHierarchy and hands it out
 * unless the hierarchy is marked as not built or a real one is supplied. The helper functions at
 * the end build items on such a document, adding a line and history, then a forecast window, then
 * converted units. Items go on querying the document after construction, so it must outlive them.
 */
#pragma once

// A document fake for item tests: a monthly project 2020/1 .. 2022/12, horizon 12, no
// holdout, two units definitions (base and one more), override mode 83 off unless a test
// turns it on.

#include <cctype>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/items/item_context.h"
#include "app/core/items/item_forecast_service.h"
#include "app/core/items/item_formula_context.h"
#include "app/core/items/model_definitions.h"
#include "app/core/series/variable.h"
#include "app/core/settings/app_settings.h"
#include "app/core/settings/inival.h"

namespace vantrel::testing_support {

// Puts year and period on one continuous axis, with periods counted from 1. Period(2020, 12) is
// 24252 and Period(2021, 1) is 24253, so adding 1 crosses the year end. Numbers made with
// different perYear values can't be compared.
constexpr int Period(int year, int period, int perYear = 12) { return year * perYear + period; }

// Answers from tables keyed by item index. An item that no test has entered gets a neutral answer:
// false, 0, -1 or -9999.0, depending on the query.
class FakeHierarchy : public ItemHierarchyQueries {
 public:
  bool IsDiscontinued(int itemIndex) const override { return discontinued.contains(itemIndex); }
  // The starting period itself counts: an entry of 24250 gives false for 24249 and true from 24250
  // on. IsDiscontinued looks only at whether there is an entry, whatever the period.
  bool IsDiscontinuedBefore(int itemIndex, int period) const override {
    const auto found = discontinued.find(itemIndex);
    return found != discontinued.end() && found->second <= period;
  }
  int FindIndexOfNavigatorNode(std::uint64_t node) const override {
    // An unknown node gives -1, because 0 is a valid item index.
    const auto found = nodes.find(node);
    return found == nodes.end() ? -1 : found->second;
  }
  // The whole key list must match, in order and in case; the start of a path finds nothing.
  int FindIndexOfPath(const std::vector<std::string>& keys) const override {
    const auto found = paths.find(keys);
    return found == paths.end() ? -1 : found->second;
  }
  int GetDepth() const override { return depth; }
  int GetItemCount() const override { return itemCount; }
  int CountOutliers(int itemIndex) const override {
    // The contains test comes first because at() throws for a missing key, and an item without an
    // entry has to count as 0.
    return outlierCounts.contains(itemIndex) ? outlierCounts.at(itemIndex) : 0;
  }
  bool IsDetectMode(int itemIndex) const override { return detectMode.contains(itemIndex); }
  int GetDiscontinuePeriod(int itemIndex) const override {
    const auto found = discontinued.find(itemIndex);
    return found == discontinued.end() ? -1 : found->second;
  }
  // Reads the same map as GetOutlierValueAt, so one entry both marks the outlier and supplies its
  // value, and the two answers can't disagree.
  bool IsOutlierAt(int itemIndex, int period) const override {
    return outliersAt.contains({itemIndex, period});
  }
  double GetOutlierValueAt(int itemIndex, int period) const override {
    const auto found = outliersAt.find({itemIndex, period});
    // -9999.0 marks a missing value. A plain 0.0 would look like a real correction to zero.
    return found == outliersAt.end() ? -9999.0 : found->second;
  }
  int GetFitStartPeriod(int itemIndex) const override {
    const auto found = fitStarts.find(itemIndex);
    return found == fitStarts.end() ? -1 : found->second;
  }
  // Separate from correctedHistory: a group entered here gets no corrected values by itself, and
  // corrected values don't put a group in this set. A test that needs both fills both.
  bool UsesOutlierCorrection(int itemIndex) const override { return correcting.contains(itemIndex); }
  bool IsOutlierCorrectedAt(int itemIndex, int period) const override {
    return correctedHistory.contains({itemIndex, period});
  }
  double GetCorrectedHistoryValue(int itemIndex, int period) const override {
    const auto found = correctedHistory.find({itemIndex, period});
    return found == correctedHistory.end() ? -9999.0 : found->second;
  }
  // No data window, derived forecast, outlier flag or inherited group flag unless a test
  // derives and answers otherwise.
  int GetStartPeriod(int) const override { return -1; }
  bool IsForecastDerived(int) const override { return false; }
  // Stays false even for pairs entered in outliersAt, which feeds only IsOutlierAt and
  // GetOutlierValueAt. A test that needs a true answer overrides this in a derived class.
  bool HasOutlierAt(int, int) const override { return false; }
  bool IsOutlierFlaggedAt(int, int) const override { return false; }
  bool HasOutlierLogic() const override { return false; }
  bool InheritsTopDown(int) const override { return false; }
  bool InheritsIndexes(int) const override { return false; }
  int FindIndexesAncestor(int) const override { return -1; }
  bool IsBelowTopDownLevel(int) const override { return false; }
  int GetLaunchPeriod(int) const override { return -1; }

  std::map<int, int> discontinued; // item index -> period from which it is discontinued
  std::map<std::uint64_t, int> nodes;
  std::map<std::vector<std::string>, int> paths;
  int depth = 2;
  int itemCount = 10;
  std::map<int, int> outlierCounts;
  std::set<int> detectMode;
  std::map<std::pair<int, int>, double> outliersAt; // (item index, period) -> corrected value
  std::map<int, int> fitStarts;
  std::set<int> correcting;                               // groups whose members correct outliers
  std::map<std::pair<int, int>, double> correctedHistory; // (item index, period) -> corrected history
};

// One message the document was given.
struct FakeMessage {
  int itemIndex = -1;
  int id = 0;
  std::string text;
  // Lets a test compare the whole message list with an expected one, including order, item index
  // and id.
  bool operator==(const FakeMessage&) const = default;
};

// Most getters read a field at the moment of the call and nothing is cached, so a test can change
// a field halfway and the next query from an existing item sees it.
class FakeDocument : public ItemDocumentContext {
 public:
  // Pins the options named here so that results don't depend on the defaults of _inivalex. Options
  // not named keep those defaults.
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
    // The range check also turns away negative indexes. With two units, 0 gives "Base", 1 gives
    // "Units1", and -1 or 2 gives no name.
    if (index < 0 || index >= unitsCount) return std::nullopt;
    return index == 0 ? "Base" : "Units" + std::to_string(index);
  }
  std::vector<std::string> GetDefinitionNames() const override { return definitionNames; }
  std::vector<std::string> GetAttributeNames() const override { return {"Colour"}; }
  int GetCollaborationType() const override { return collaborationType; }
  int GetDefaultStatusId() const override { return defaultStatus; }
  void MarkItemStatusesChanged() override { ++statusMarks; }
  std::string GetUserName() const override { return "planner"; }
  // A fixed time instead of the clock, so tests can compare status stamps exactly.
  platform::OleDate GetCurrentTime() const override { return platform::OleDate(45000.5); }
  std::optional<std::string> GetComponentModelSpecText(const std::string& name) const override {
    if (name == "C1") return "COMP(A,LA,A,N)";
    return std::nullopt;
  }
  // The name must match in case too, unlike the model definitions further down. The map borrows
  // its items, so the test has to keep them alive.
  const CItem* FindHelperItem(const std::string& name) const override {
    const auto found = helpers.find(name);
    return found == helpers.end() ? nullptr : found->second;
  }
  const ItemHierarchyQueries* GetHierarchy() const override {
    // Checked before realHierarchy, so clearing hierarchyBuilt hides a supplied hierarchy as well
    // and the caller gets null.
    if (!hierarchyBuilt) return nullptr;
    return realHierarchy != nullptr ? realHierarchy : &hierarchy;
  }
  void AddMessage(int itemIndex, int id, const std::string& text) override {
    messages.push_back({itemIndex, id, text});
  }
  void AddMessageForKeys(const std::vector<std::string>& keys, const std::string& text) override {
    keyMessages.emplace_back(keys, text);
  }
  bool IsDebugMode() const override { return debugMode; }
  bool DebugKeys() const override { return debugKeys; }
  // Gives out a modifiable reference from a const method, which is why the settings field is
  // mutable.
  CAppSettings& Settings() const override { return settings; }
  std::string GetPeriodLabel(int period) const override { return "P" + std::to_string(period); }
  // Parses nothing: it records the text and returns the result the test has set beforehand.
  int CheckItemModifiers(int, const std::string& text) override {
    checkedTexts.push_back(text);
    return checkResult;
  }
  bool ImportsLimitsThroughDefinitions() const override { return limitsThroughDefinitions; }
  std::string GetComponentModelEventName(const std::string& name) const override {
    const auto found = componentEvents.find(name);
    return found == componentEvents.end() ? std::string() : found->second;
  }
  void MarkModifiersChanged() override { ++modifierMarks; }
  int GetOutlierMode() const override { return outlierMode; }
  // Writes the field that GetOutlierMode reads, so a mode set by an item is visible to its next
  // query and to the test.
  void SetOutlierMode(int mode) override { outlierMode = mode; }
  int GetLastDataPeriod() const override { return lastData; }
  // The index is the position in rowTypeCodes: "EXT1" gives 1 by default and an unknown code gives
  // -1. Case matters, and the first of two equal codes wins.
  int GetRowTypeIndexOfCode(const std::string& code) const override {
    for (std::size_t i = 0; i < rowTypeCodes.size(); ++i)
      if (rowTypeCodes[i] == code) return static_cast<int>(i);
    return -1;
  }
  // The presence of the key decides, not its periods. A row type entered with an empty set no
  // longer keeps cells per item, yet RowTypeHasOwnCell is false for each of its periods.
  bool RowTypeKeepsItemCells(int kind, int index) const override {
    return !rowTypeOwnCells.contains({kind, index});
  }
  bool RowTypeHasOwnCell(int kind, int index, int period) const override {
    const auto found = rowTypeOwnCells.find({kind, index});
    return found != rowTypeOwnCells.end() && found->second.contains(period);
  }
  std::optional<int> GetDatabaseLevelCount() const override { return databaseLevels; }
  // Works on a copy of the template and replaces only kind and index, so the other members are the
  // same for each row type asked for and the selected row type stays unchanged.
  BaselineRowType GetRowType(int kind, int index, const CItem&) const override {
    BaselineRowType row = rowType;
    row.nKind = kind;
    row.nIndex = index;
    return row;
  }
  BaselineRowType GetSelectedRowType(const CItem&) const override { return rowType; }
  bool IsBaselineSetAsStatistical() const override { return baselineAsStatistical; }
  void MarkBaselineChanged() override { ++baselineMarks; }
  void PrepareRecordValues(std::map<int, double>& values) const override {
    // The fake drops leading zeros only, enough to see that the rules were applied.
    while (!values.empty() && values.begin()->second == 0.0) values.erase(values.begin());
  }

  const CompModelDef* FindComponentModelDef(const std::string& name) const override {
    // The pointer leads into the test's own map. Adding further definitions leaves it valid, but
    // erasing this one does not.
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
    // Keeps the item's address to tell which item spoke. Once that item is destroyed, the pointer
    // must not be followed.
    itemMessages.emplace_back(&item, text);
  }
  bool ShowsScriptDetail() const override { return showScriptDetail; }

  _inivalex options;
  // The program settings the items borrow (their defaults unless a test sets them).
  mutable CAppSettings settings;
  // The default span runs from 24241 to 24276, 36 periods at 12 a year. Changing periodsPerYear
  // alone leaves these numbers on the monthly axis, so a test with another frequency should set
  // them as well.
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
  // Borrowed, not owned: the supplied hierarchy must live as long as items may query the document.
  const ItemHierarchyQueries* realHierarchy = nullptr; // answers in place of the fake when set
  std::vector<std::string> definitionNames{"LOWER", "PRICE"};
  std::map<std::string, const CItem*> helpers;
  std::vector<FakeMessage> messages;
  std::vector<std::pair<std::vector<std::string>, std::string>> keyMessages;
  bool debugMode = false;
  bool debugKeys = false;
  std::vector<std::string> checkedTexts;
  int checkResult = 0;
  bool limitsThroughDefinitions = false;
  std::map<std::string, std::string> componentEvents;
  int modifierMarks = 0;
  int outlierMode = 0;
  // Starts equal to lastHistoric but is a field of its own, so moving one does not move the other.
  int lastData = Period(2022, 12);
  std::vector<std::string> rowTypeCodes{"EXT0", "EXT1"};
  // Row types (kind, index) that keep one cell map of their own, with its periods; every
  // other row type keeps its cells per item.
  std::map<std::pair<int, int>, std::set<int>> rowTypeOwnCells;
  std::optional<int> databaseLevels;
  BaselineRowType rowType; // the selected row type (and the template of GetRowType)
  bool baselineAsStatistical = false;
  int baselineMarks = 0;
  std::map<std::string, CompModelDef> componentDefs;
  std::map<std::string, DynRegrModelDef> dynRegrDefs;
  std::map<std::string, MachLearnModelDef> machLearnDefs;
  std::map<int, ItemStatusDefinition> statusDefinitions;
  std::vector<std::pair<const CItem*, std::string>> itemMessages;
  bool showScriptDetail = false;
  // What item formulas see of the project; null: the neutral context.
  ItemFormulaContext* formulaContext = nullptr;
  ItemFormulaContext* GetFormulaContext() const override { return formulaContext; }

  // A document without formula context, collaboration, compare bar or refreshing views; tests that need one
  // derive and answer.
  const ItemForecastService* GetForecastService() const override { return &DefaultForecastService(); }
  bool IsCollaborationParent() const override { return false; }
  bool HasProjectCollaborationSets() const override { return false; }
  bool AllEndDescendantsUseChildBaseline(int) const override { return false; }
  std::string GetRowTypeName(int, int) const override { return {}; }
  int FindExplanatoryRowIndex(const std::string&) const override { return -1; }
  bool ProjectHasGroups() const override { return false; }
  bool IsCompareBarVisible() const override { return false; }
  std::optional<std::string> GetEventCodeName(double) const override { return std::nullopt; }
  int GetProjectPrecision() const override { return 2; }
  const ItemForecastServices& GetForecastServices() const override { return DefaultForecastServices(); }
  int GetCollaborationSetCount() const override { return 0; }
  bool AllNeedDistributionSafetyStock(int) const override { return false; }
  // The project database's change marks the items set.
  void MarkForecastDistributionsChanged() override { ++distributionMarks; }
  void MarkMachLearnModelsChanged() override { ++machLearnMarks; }
  int distributionMarks = 0;
  int machLearnMarks = 0;

 private:
  // The document's name lookup: the key equal to the name without regard to case.
  template <class Definition>
  static const Definition* FindNoCase(const std::map<std::string, Definition>& map, const std::string& name) {
    const auto upper = [](std::string text) {
      // The cast to unsigned char is needed because toupper is undefined for negative values,
      // which plain char can hold for characters outside ASCII.
      for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      return text;
    };
    // Walks the whole map because its order depends on case, so find() would miss "c1" stored as
    // "C1". If two keys differ only in case, the one that sorts first is returned.
    for (const auto& [key, definition] : map) {
      if (upper(key) == upper(name)) return &definition;
    }
    return nullptr;
  }
};

// A defined monthly end item from 2020/1 with `count` history values 1, 2, 3, ...
inline std::unique_ptr<CItem> MakeEndItem(FakeDocument& doc, int count, const std::string& text = "WIDGET") {
  auto item = std::make_unique<CItem>(&doc);
  // These values are fixed and not taken from the document. A test that changes the document's
  // periodsPerYear must also set them on the item.
  item->nY1 = 2020;
  item->nP1 = 1;
  item->nPpy = 12;
  item->nPpc = 12;
  item->SetLineText(text, true);
  CVariable& history = *item->series[0];
  // Room is made before anything is written through GetData(), and the count is then set by hand.
  // With a count of 0 the loop does nothing and the history stays empty.
  history.EnsureSize(count);
  history.m_nCount = count;
  // A count of 24 gives 1.0 to 24.0 for 2020/1 to 2021/12. The values rise steadily and none is
  // zero, so a value tells its own position.
  for (int i = 0; i < count; ++i) history.GetData()[i] = i + 1.0;
  return item;
}

// MakeEndItem with its forecast window sized (no holdout): the fit covers the history and
// the first forecast period F is the period after it.
inline std::unique_ptr<CItem> MakeForecastItem(FakeDocument& doc, int count,
                                               const std::string& text = "WIDGET") {
  auto item = MakeEndItem(doc, count, text);
  // Must follow the filling of the history. With 24 values the history ends at 24264 (2021/12), so
  // the first forecast period is 24265, which is 2022/1.
  item->ResizeForecastSeries(0, true);
  return item;
}

// Makes the item a converted end item shown in units 1 whose factor is `factor` at the
// given periods and missing everywhere else.
inline void ShowInUnitsWithFactors(FakeDocument& doc, CItem& item, const std::map<int, double>& factors) {
  item.dataPath = {"source"};
  UnitConversion conversion;
  // The keys are absolute period numbers as Period() gives them, not positions in the history.
  conversion.factors = factors;
  item.SetUnitEntry(1, conversion);
  // The switch applies to the document, so other items on it are then shown in units 1 too, even
  // without an entry for them. Index 1 is valid because the fake has two units by default.
  doc.unitsIndex = 1;
}

} // namespace vantrel::testing_support
