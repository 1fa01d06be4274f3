// The project the project-database benchmarks export: monthly end items below groups of 100,
// ten years of history (2014/1 .. 2023/12) and a 24-period forecast, every item with the
// same values. A benchmark that needs more answers derives from it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tests/app/data/project_db/fake_zelt_db_document.h"

namespace vantrel::data::bench {

inline constexpr int kMonthlyHistory = 120;
inline constexpr int kMonthlyHorizon = 24;
inline constexpr int kItemsPerGroup = 100;
inline constexpr int kMonthlyOrigin = 12 * 2023 + 12;

struct MonthlyBenchDocument : FakeZeltDbDocument {
  explicit MonthlyBenchDocument(int itemsWanted) {
    for (int n = 0; n < itemsWanted; ++n) {
      ZeltItemRecord item;
      item.levelKeys = {"G" + std::to_string(n / kItemsPerGroup), "I" + std::to_string(n)};
      item.description = "Item " + std::to_string(n);
      item.historyLength = kMonthlyHistory;
      item.startYear = 2014;
      item.startPeriod = 1;
      item.periodsPerYear = 12;
      item.periodsPerCycle = 12;
      items.push_back(item);
      endItems.push_back(n);
    }
    itemCount = itemsWanted;
    maxDepth = 1;
    levelLabels = {"Group", "Item"};
    projectDocId = 1;
    title = "Benchmark";
    units = {"Units"};
    unitsIndex = 0;
    values.fitLength = kMonthlyHistory;
    values.forecastChanged = true;
    values.modelDescription = "Winters";
    values.fcN = kMonthlyHistory;
    for (int p = 0; p < kMonthlyHistory; ++p) values.history.push_back(100.0 + p % 12);
    for (auto* series : {&values.original, &values.statistical, &values.baseline, &values.inherited,
                         &values.adjusted, &values.lower, &values.upper}) {
      series->assign(kMonthlyHistory + kMonthlyHorizon, 101.25);
    }
    values.safetyStock.assign(kMonthlyHorizon, 12.5);
  }

  int ForecastOrigin() const override { return kMonthlyOrigin; }
  int FirstHistoricYear() const override { return 2014; }
  int FirstHistoricPeriod() const override { return 1; }
  int PeriodsPerYear() const override { return 12; }
  int LastHistoricPeriod() const override { return kMonthlyOrigin; }
  int ForecastHorizon() const override { return kMonthlyHorizon; }
  std::vector<int> EndItems() const override { return endItems; }
  ZeltItemValues ItemValues(int) const override { return values; }
  // Item n is G<n / 100> > I<n>.
  int FindItemByPath(const std::vector<std::string>& keys) const override {
    if (keys.size() < 2 || keys[1].size() < 2 || keys[1][0] != 'I') return -1;
    const int n = std::stoi(keys[1].substr(1));
    return n < ItemCount() && items[static_cast<std::size_t>(n)].levelKeys == keys ? n : -1;
  }
  // A long export shows many status texts; the benchmark keeps none of them.
  void ShowStatusText(std::string_view) const override {}
  void RestoreStatusText() const override {}

  std::vector<int> endItems;
  ZeltItemValues values;
};

} // namespace vantrel::data::bench
