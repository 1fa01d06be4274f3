// The safety stock after a forecast run keeps only the horizon's values of a series as long
// as the forecast: every period reads as before, and the copy and the snapshot keep them.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/core/items/item_snapshot.h"
#include "app/core/items/series_numbers.h"
#include "platform/archive/binary_archive.h"
#include "tests/app/core/items/item_forecast_test_support.h"

namespace vantrel {
namespace {

using testing_support::ForecastDocument;
using testing_support::MakeRunItem;
using testing_support::ReadSeriesPeriods;
using testing_support::SeriesRead;
using testing_support::SnapshotBytes;

constexpr int kHorizon = 12; // the test document's

// The safety stock of every period from the origin to past the series' end.
SeriesRead ReadStock(const CItem& item) {
  return ReadSeriesPeriods(item, kSeriesSafetyStock,
                           item.series[kSeriesSafetyStock]->m_nCount + kHorizon + 2);
}

TEST(ItemSafetyStockTail, AForecastKeepsTheHorizonsValuesAndEveryPeriodReadsAsBefore) {
  ForecastDocument doc;
  // A safety stock of 10, 11, ... in the horizon.
  doc.engine.afterFit = [](tseries& series) {
    for (int k = 0; k < series.nHorizon; ++k) series.pfStock[k] = 10.0 + k;
  };
  auto item = MakeRunItem(doc, 36);
  const CVariable& stock = *item->series[kSeriesSafetyStock];
  ASSERT_GT(stock.m_nCount, kHorizon) << "the series is as long as the forecast";
  ASSERT_EQ(item->RunForecast(4, item->GetFitStartPeriod(), 0, true, nullptr), 0);
  EXPECT_EQ(stock.HeldCount(), kHorizon);

  const SeriesRead read = ReadStock(*item);
  const int first = item->GetFirstForecastPeriod() - item->GetOrigin();
  for (std::size_t i = 0; i < read.values.size(); ++i) {
    const int k = static_cast<int>(i) - first;
    const bool inside = k >= 0 && k < kHorizon;
    EXPECT_EQ(read.present[i], inside) << i;
    EXPECT_EQ(read.values[i], inside ? 10.0 + k : 0.0) << i;
  }

  const std::vector<std::uint8_t> stored = SnapshotBytes(*item);
  // A copy and a load keep the values, and as few of them.
  CItem copy(*item, false);
  EXPECT_EQ(copy.series[kSeriesSafetyStock]->HeldCount(), kHorizon);
  EXPECT_EQ(ReadStock(copy), read);
  CItem loaded(&doc);
  platform::ArchiveReader in(stored);
  LoadSnapshot(loaded, in, 108);
  EXPECT_EQ(loaded.series[kSeriesSafetyStock]->HeldCount(), kHorizon);
  EXPECT_EQ(loaded.series[kSeriesSafetyStock]->m_nCount, stock.m_nCount);
  EXPECT_EQ(ReadStock(loaded), read);
  EXPECT_EQ(SnapshotBytes(loaded), stored);

  // The snapshot wrote the whole series, as from the whole array the engine wrote into.
  item->series[kSeriesSafetyStock]->GetData();
  ASSERT_EQ(stock.HeldCount(), stock.m_nCapacity);
  EXPECT_EQ(SnapshotBytes(*item), stored);
  EXPECT_EQ(ReadStock(*item), read);

  // A value written into the horizon after the run is kept beside the others.
  const int last = item->GetFirstForecastPeriod() + kHorizon - 1;
  ASSERT_TRUE(item->SetSeriesValue(kSeriesSafetyStock, last, 99.0, false));
  EXPECT_EQ(item->GetSeriesValue(kSeriesSafetyStock, last, false), 99.0);
  EXPECT_EQ(item->GetSeriesValue(kSeriesSafetyStock, last - 1, false), 10.0 + kHorizon - 2);
}

// An engine that leaves the safety stock at 0 leaves the item no array for it.
TEST(ItemSafetyStockTail, AStockOfZerosKeepsNoArray) {
  ForecastDocument doc;
  auto item = MakeRunItem(doc, 36);
  const CVariable& stock = *item->series[kSeriesSafetyStock];
  EXPECT_FALSE(stock.HasStorage()) << "never written";
  const SeriesRead before = ReadStock(*item);
  ASSERT_EQ(item->RunForecast(4, item->GetFitStartPeriod(), 0, true, nullptr), 0);
  EXPECT_FALSE(stock.HasStorage());
  const SeriesRead after = ReadStock(*item);
  EXPECT_EQ(after.values, std::vector<double>(after.values.size(), 0.0));
  EXPECT_EQ(after.values.size(), before.values.size());
}

} // namespace
} // namespace vantrel
