// After a forecast run without corrected outliers the history reads its values from the
// corrected history's array: every period reads as before, the copy and the snapshot keep
// them, and a later write on either series leaves the other's values.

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

constexpr int kHistory = 36;

// Series n of every period from the origin to past its capacity.
SeriesRead ReadSeries(const CItem& item, int n) {
  return ReadSeriesPeriods(item, n, item.series[static_cast<std::size_t>(n)]->m_nCapacity + 2);
}

std::vector<double> Counting(int count) {
  std::vector<double> values;
  for (int i = 0; i < count; ++i) values.push_back(i + 1.0);
  return values;
}

TEST(ItemHistoryShare, AForecastLeavesTheHistoryOneArrayWithTheCorrectedHistory) {
  ForecastDocument doc;
  auto item = MakeRunItem(doc, kHistory);
  const CVariable& history = *item->series[kSeriesHistory];
  const CVariable& corrected = *item->series[kSeriesCorrected];
  ASSERT_GT(corrected.m_nCapacity, history.m_nCapacity) << "the corrected history reaches into the horizon";
  const SeriesRead before = ReadSeries(*item, kSeriesHistory);
  ASSERT_EQ(item->RunForecast(4, item->GetFitStartPeriod(), 0, true, nullptr), 0);

  EXPECT_TRUE(history.SharesStorage());
  EXPECT_EQ(history.Values(), corrected.Values());
  EXPECT_EQ(history.m_nCapacity, kHistory);
  EXPECT_EQ(history.m_nCount, kHistory);
  const SeriesRead read = ReadSeries(*item, kSeriesHistory);
  EXPECT_EQ(read, before);
  EXPECT_EQ(std::vector<double>(history.Values(), history.Values() + kHistory), Counting(kHistory));

  // A copy and a save, load and save keep the values and the bytes.
  const std::vector<std::uint8_t> stored = SnapshotBytes(*item);
  CItem copy(*item, false);
  EXPECT_EQ(ReadSeries(copy, kSeriesHistory), read);
  EXPECT_EQ(copy.series[kSeriesHistory]->m_nCapacity, kHistory);
  CItem loaded(&doc);
  platform::ArchiveReader in(stored);
  LoadSnapshot(loaded, in, 108);
  EXPECT_EQ(ReadSeries(loaded, kSeriesHistory), read);
  EXPECT_EQ(ReadSeries(loaded, kSeriesCorrected), ReadSeries(*item, kSeriesCorrected));
  EXPECT_EQ(SnapshotBytes(loaded), stored);

  // The snapshot is the one of a history with an array of its own.
  item->series[kSeriesHistory]->GetData();
  ASSERT_FALSE(history.SharesStorage());
  EXPECT_EQ(SnapshotBytes(*item), stored);
}

TEST(ItemHistoryShare, AWriteOnEitherSeriesLeavesTheOthersValues) {
  ForecastDocument doc;
  auto item = MakeRunItem(doc, kHistory);
  ASSERT_EQ(item->RunForecast(4, item->GetFitStartPeriod(), 0, true, nullptr), 0);
  ASSERT_TRUE(item->series[kSeriesHistory]->SharesStorage());
  const SeriesRead history = ReadSeries(*item, kSeriesHistory);
  const int period = item->GetOrigin() + 5;
  ASSERT_TRUE(item->SetSeriesValue(kSeriesCorrected, period, 99.0, false));
  EXPECT_EQ(item->GetSeriesValue(kSeriesCorrected, period, false), 99.0);
  EXPECT_EQ(ReadSeries(*item, kSeriesHistory), history);

  auto other = MakeRunItem(doc, kHistory);
  ASSERT_EQ(other->RunForecast(4, other->GetFitStartPeriod(), 0, true, nullptr), 0);
  const SeriesRead corrected = ReadSeries(*other, kSeriesCorrected);
  ASSERT_TRUE(other->SetSeriesValue(kSeriesHistory, period, 77.0, false));
  EXPECT_EQ(other->GetSeriesValue(kSeriesHistory, period, false), 77.0);
  EXPECT_EQ(ReadSeries(*other, kSeriesCorrected), corrected);
}

// A corrected outlier leaves the history an array of its own, with its own values.
TEST(ItemHistoryShare, ACorrectedValueKeepsTheHistoryApart) {
  ForecastDocument doc;
  doc.engine.afterFit = [](tseries& series) { series.pfYCorrected[3] = 0.5; };
  auto item = MakeRunItem(doc, kHistory);
  ASSERT_EQ(item->RunForecast(4, item->GetFitStartPeriod(), 0, true, nullptr), 0);
  EXPECT_FALSE(item->series[kSeriesHistory]->SharesStorage());
  EXPECT_EQ(item->GetSeriesValue(kSeriesCorrected, item->GetOrigin() + 3, false), 0.5);
  const CVariable& history = *item->series[kSeriesHistory];
  EXPECT_EQ(std::vector<double>(history.Values(), history.Values() + kHistory), Counting(kHistory));
}

} // namespace
} // namespace vantrel
