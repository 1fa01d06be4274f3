#pragma once

// Hierarchies with forecasts for the aggregation and reconciliation tests. On top of the
// hierarchy fixture (monthly, history 2020/1 .. 2024/6) every end item and group gets a fit
// window over its 54 history periods and the project's 12-period horizon: the first forecast
// period is 2024/7 (24295). Forecast-side series start at 0, the overrides at -9999.

#include <string>

#include "app/core/series/variable.h"
#include "platform/text/text_case.h"
#include "tests/app/core/hierarchy/hierarchy_test_support.h"

namespace vantrel::testing_support {

inline constexpr int kFirstForecast = 24295; // 2024/7
inline constexpr int kP = kFirstForecast;    // the first forecast period, as the cases name it
inline constexpr int kHorizon = 12;
inline constexpr int kSeriesLength = 54 + kHorizon;

class ReconcileTest : public HierarchyTest {
 protected:
  void BuildWithForecasts(const std::vector<const char*>& lines) {
    Build(lines);
    for (int i = 0; i < hierarchy.Count(); ++i) {
      CItem& item = Item(i);
      if (item.line.nKind != kLineItem && item.line.nKind != kLineGroup) continue;
      item.nFitOffset = 0;
      item.nFitLength = 54;
      for (const int n : {1, 2, 3, 4, 8, 10, 11}) {
        CVariable& series = *item.series[static_cast<std::size_t>(n)];
        series.EnsureSize(kSeriesLength);
        series.m_nCount = kSeriesLength;
        for (int k = 0; k < kSeriesLength; ++k) series.GetData()[k] = n == kSeriesOverrides ? -9999.0 : 0.0;
      }
    }
  }

  // Stored (base-unit) values.
  void Set(const char* name, int series, int period, double value) {
    ASSERT_TRUE(Item(Index(name)).SetSeriesValue(series, period, value, false)) << name << " " << period;
  }
  void SetHorizon(const char* name, int series, double value) {
    for (int p = kFirstForecast; p < kFirstForecast + kHorizon; ++p) Set(name, series, p, value);
  }
  double Get(const char* name, int series, int period) {
    return Item(Index(name)).GetSeriesValue(series, period, false);
  }
  // Item names are kept upper-cased; the tests name them in any case.
  int Index(const char* name) const {
    for (int i = 0; i < hierarchy.Count(); ++i) {
      if (platform::EqualsNoCase(hierarchy.GetItem(i)->line.szName, name)) return i;
    }
    ADD_FAILURE() << "no item " << name;
    return -1;
  }
  _inivalex& Options() { return doc.options; }
};

} // namespace vantrel::testing_support
