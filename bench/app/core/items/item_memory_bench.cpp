// Memory of items: one monthly end item with 10 years of history sized for a 24-period
// horizon (the state after ResizeForecastSeries), and 100,000 of them. The goal is under
// 2 GiB for 100,000 items. Heap bytes are measured with mallinfo2 around the construction;
// the counters report bytes per item and the total in MiB.
//
// Where it goes (10 years monthly, horizon 24): eleven forecast-side series of 144 values and
// the history of 120 (about 13.6 KB) and the item record itself (sizeof_CItem). The smoothing
// state's event arrays are sized to series 2 only for a line with an event schedule.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/items/item_context.h"
#include "app/core/items/item_forecast_service.h"
#include "app/core/items/item_formula_context.h"
#include "app/core/series/variable.h"
#include "app/core/settings/app_settings.h"
#include "app/core/settings/inival.h"

namespace vantrel {
namespace {

// Builds monthly items against a stub document and reports how much the heap grew. ItemMemory
// creates one item before measuring, reads the heap, lets MakeMonthlyItem fill a vector with
// items, and reads the heap again while they are all alive. The items take their horizon and
// historic range from BenchDocument, so its answers and the history written by MakeMonthlyItem
// must describe the same 120 periods.
constexpr int kYears = 10;
constexpr int kPerYear = 12;
constexpr int kHistory = kYears * kPerYear;

// A document context without a project behind it: lookups come back null, empty or as fixed
// values, and the change notifications do nothing. Its only state is the options and the
// application settings. Items receive a pointer to it, so it has to outlive them.
class BenchDocument : public ItemDocumentContext {
 public:
  // Must be set before items are made, because the horizon decides the length of the forecast-side
  // series: 120 historic periods + 24 = 144 values.
  BenchDocument() { options.Horizon = 24; }
  const _inivalex& GetOptions() const override { return options; }
  int GetFirstHistoricPeriod() const override { return 2015 * kPerYear + 1; }
  // Periods are numbered year * 12 + period, and both ends are inclusive: 2015 * 12 + 1 = 24181 is
  // the first and 24180 + 120 = 24300 the last, which equals 2024 * 12 + 12. Changing kYears moves
  // this end along with the length of the history.
  int GetLastHistoricPeriod() const override { return 2015 * kPerYear + kHistory; }
  int GetHoldout() const override { return 0; }
  int GetPeriodsPerYear() const override { return kPerYear; }
  int GetDocumentState() const override { return 2; }
  int GetCurrentUnitsIndex() const override { return 0; }
  int GetUnitsCount() const override { return 1; }
  std::optional<std::string> GetUnitName(int) const override { return std::nullopt; }
  std::vector<std::string> GetDefinitionNames() const override { return {}; }
  std::vector<std::string> GetAttributeNames() const override { return {}; }
  int GetCollaborationType() const override { return 0; }
  int GetDefaultStatusId() const override { return 1; }
  void MarkItemStatusesChanged() override {}
  std::string GetUserName() const override { return {}; }
  platform::OleDate GetCurrentTime() const override { return {}; }
  std::optional<std::string> GetComponentModelSpecText(const std::string&) const override {
    return std::nullopt;
  }
  const CItem* FindHelperItem(const std::string&) const override { return nullptr; }
  const ItemHierarchyQueries* GetHierarchy() const override { return nullptr; }
  void AddMessage(int, int, const std::string&) override {}
  void AddMessageForKeys(const std::vector<std::string>&, const std::string&) override {}
  bool IsDebugMode() const override { return false; }
  bool DebugKeys() const override { return false; }
  CAppSettings& Settings() const override { return settings_; }
  std::string GetPeriodLabel(int) const override { return {}; }
  int CheckItemModifiers(int, const std::string&) override { return 0; }
  bool ImportsLimitsThroughDefinitions() const override { return false; }
  std::string GetComponentModelEventName(const std::string&) const override { return {}; }
  void MarkModifiersChanged() override {}
  int GetOutlierMode() const override { return 0; }
  void SetOutlierMode(int) override {}
  int GetLastDataPeriod() const override { return GetLastHistoricPeriod(); }
  int GetRowTypeIndexOfCode(const std::string&) const override { return -1; }
  bool RowTypeKeepsItemCells(int, int) const override { return true; }
  bool RowTypeHasOwnCell(int, int, int) const override { return false; }
  std::optional<int> GetDatabaseLevelCount() const override { return std::nullopt; }
  BaselineRowType GetRowType(int, int, const CItem&) const override { return {}; }
  BaselineRowType GetSelectedRowType(const CItem&) const override { return {}; }
  bool IsBaselineSetAsStatistical() const override { return false; }
  void MarkBaselineChanged() override {}
  void PrepareRecordValues(std::map<int, double>&) const override {}
  const CompModelDef* FindComponentModelDef(const std::string&) const override { return nullptr; }
  const DynRegrModelDef* FindDynRegrModelDef(const std::string&) const override { return nullptr; }
  const MachLearnModelDef* FindMachLearnModelDef(const std::string&) const override { return nullptr; }
  std::optional<ItemStatusDefinition> FindStatusDefinition(int) const override { return std::nullopt; }
  void AddItemMessage(const CItem&, const std::string&) override {}
  bool ShowsScriptDetail() const override { return false; }

  _inivalex options;
  // Mutable because Settings() is const yet hands out a non-const reference.
  mutable CAppSettings settings_;

  // The measured item work asks for none of these.
  ItemFormulaContext* GetFormulaContext() const override { return nullptr; }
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
  void MarkForecastDistributionsChanged() override {}
  void MarkMachLearnModelsChanged() override {}
};

// The start of 2015 period 1 matches GetFirstHistoricPeriod, so the history covers the document's
// historic range exactly. ResizeForecastSeries comes last, once the start, the periodicity and the
// history are in place.
std::unique_ptr<CItem> MakeMonthlyItem(BenchDocument& doc, int number) {
  auto item = std::make_unique<CItem>(&doc);
  item->nY1 = 2015;
  item->nP1 = 1;
  item->nPpy = kPerYear;
  item->nPpc = kPerYear;
  item->SetLineText("      SKU" + std::to_string(number), true);
  CVariable& history = *item->series[0];
  history.EnsureSize(kHistory);
  // The count is set separately from the storage, which EnsureSize must have provided before the
  // loop writes to it.
  history.m_nCount = kHistory;
  // Values cycle from 100 to 106; i = 8 gives 101 and the last one, i = 119 = 17 * 7, gives 100
  // again.
  for (int i = 0; i < kHistory; ++i) history.GetData()[i] = 100.0 + i % 7;
  item->ResizeForecastSeries(0, true);
  return item;
}

// Counts the bytes in allocated malloc chunks, so the allocator's rounding and headers are part of
// the result, not only the sizes requested.
std::size_t HeapInUse() { return mallinfo2().uordblks; }

void ItemMemory(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  // Declared ahead of the items so that it is destroyed after them.
  BenchDocument doc;
  // The first item of a process also creates the settings singleton; keep that out.
  const auto warmUp = MakeMonthlyItem(doc, -1);
  // Lives outside the loop because the counters are computed after it; each pass overwrites the
  // value.
  double bytes = 0.0;
  for (auto _ : state) {
    const std::size_t before = HeapInUse();
    std::vector<std::unique_ptr<CItem>> items;
    // One allocation up front, so the vector does not regrow and free older arrays between the two
    // heap readings.
    items.reserve(count);
    for (std::size_t i = 0; i < count; ++i) items.push_back(MakeMonthlyItem(doc, static_cast<int>(i)));
    // Has to be read inside the loop body, since the items are freed when the pass ends.
    bytes = static_cast<double>(HeapInUse() - before);
    benchmark::DoNotOptimize(items.data());
  }
  state.counters["bytes_per_item"] = bytes / static_cast<double>(count);
  // For scale, the series values alone are (11 * 144 + 120) * 8 = 13,632 bytes per item, about
  // 1,300 MiB for 100,000 items against the goal of 2,048.
  state.counters["total_MiB"] = bytes / (1024.0 * 1024.0);
  // Already contained in bytes_per_item, as make_unique puts the record itself on the heap; do not
  // add the two.
  state.counters["sizeof_CItem"] = static_cast<double>(sizeof(CItem));
}
// The reported time also includes destroying the items, which happens within the timed pass.
BENCHMARK(ItemMemory)->Arg(1)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vantrel
