// The item's snapshot record: the newest layout written and read back byte for byte, older
// layouts with their defaults, and damaged records failing cleanly.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/settings/inival.h"
#include "tests/app/core/items/item_test_support.h"

namespace vantrel {
namespace {

using platform::ArchiveReader;
using platform::ArchiveWriter;
using testing_support::FakeDocument;
using testing_support::MakeEndItem;

std::vector<std::uint8_t> Store(const CItem& item) {
  ArchiveWriter out;
  item.StoreSnapshot(out);
  return out.Bytes();
}

// An item without a forecast whose every stored field differs from the defaults.
std::unique_ptr<CItem> MakeRichItem(FakeDocument& doc) {
  auto item = MakeEndItem(doc, 5, "WIDGET \\WGT=W");
  item->strDescription = "Blue widget";
  item->bExpanded = true;
  item->nExclusion = 54;
  item->nSourceCode = 3;
  item->strExtra = "extra Ünïcode";
  item->bForecastPending = false;
  item->nLineIndex = 4;
  item->nEndItemNumber = 9;
  item->series[kSeriesStatistical]->EnsureSize(3);
  item->series[kSeriesStatistical]->m_nCount = 2;
  item->series[kSeriesStatistical]->GetData()[1] = 2.5;
  item->graphScales[0] = {2, -1.0, 50.0, 1, 1, true};
  item->graphScales[4] = {1, 0.0, 9.0, 1, 1, false};
  item->dataPath = {"North", "Store 7"};
  item->nDbItemId = 77;
  item->conversionRows[1].dFactor = 2.0;
  item->conversionRows[1].factors = {{24241, 3.0}};
  item->definitionValues = {1.5, -9999.0};
  item->attributeValues = {AttributeValue{4, 4.0, "four"}};
  item->nTimeFenceStart = 24245;
  item->nParetoClass = 1;
  item->dParetoPercentage = 12.5;
  item->nParetoRank = 3;
  item->dParetoPercentile = 80.0;
  item->nBaselineRowKind = 1;
  item->nBaselineRowIndex = 2;
  item->externalRows[5] = {{24241, 1.0}, {24242, 2.0}};
  item->explanatoryRows[0] = {{24243, 7.0}};
  item->storedPeriodValues = {{24244, 8.0}};
  return item;
}

class ItemSnapshot : public ::testing::Test {
 protected:
  void SetUp() override { doc.definitionNames = {"IRQ", "PRICE"}; }
  FakeDocument doc;
};

TEST_F(ItemSnapshot, NewestLayoutRoundTripsByteForByte) {
  const auto item = MakeRichItem(doc);
  const std::vector<std::uint8_t> bytes = Store(*item);
  CItem loaded(&doc);
  ArchiveReader in(bytes);
  loaded.LoadSnapshot(in, 108);
  EXPECT_EQ(in.BytesLeft(), 0u);
  EXPECT_EQ(Store(loaded), bytes);
  EXPECT_EQ(loaded.line.szText, item->line.szText);
  EXPECT_EQ(loaded.strExtra, "extra Ünïcode");
  EXPECT_EQ(loaded.graphScales[4].dMax, 9.0);
  EXPECT_EQ(loaded.conversionRows, item->conversionRows);
  EXPECT_EQ(loaded.externalRows, item->externalRows);
  EXPECT_EQ(loaded.series[kSeriesStatistical]->GetData()[1], 2.5);
  EXPECT_TRUE(doc.messages.empty());
}

// A hand-built version-50 record: ten series, no later fields.
std::vector<std::uint8_t> Version50Record() {
  ArchiveWriter out;
  out.WriteString("OLD");
  out.WriteString("described");
  out.WriteInt16(1);
  for (int value : {2019, 1, 12, 12, 0, 0}) out.WriteInt32(value);
  out.WriteInt16(0);
  out.WriteInt32(0);
  out.WriteInt32(0);
  out.WriteString("");
  out.WriteInt16(1);
  for (int n = 0; n < 10; ++n) {
    const int count = n == kSeriesStatistical ? 2 : 0;
    out.WriteInt32(count);
    out.WriteInt32(count);
    for (int i = 0; i < count; ++i) out.WriteDouble(10.0 + i);
  }
  out.WriteInt16(1); // graph scale 0
  out.WriteDouble(0.0);
  out.WriteDouble(20.0);
  out.WriteInt16(3);
  return out.Bytes();
}

TEST_F(ItemSnapshot, Version50TakesTheDefaultsOfLaterFields) {
  const std::vector<std::uint8_t> bytes = Version50Record();
  CItem item(&doc);
  ArchiveReader in(bytes);
  item.LoadSnapshot(in, 50);
  EXPECT_EQ(in.BytesLeft(), 0u);
  EXPECT_EQ(item.nLineIndex, -1);
  EXPECT_EQ(item.nEndItemNumber, -1);
  EXPECT_EQ(item.series[kSeriesInheritedOverrides]->m_nCount, 0);
  ASSERT_EQ(item.series[kSeriesBaseline]->m_nCount, 2);
  EXPECT_EQ(item.series[kSeriesBaseline]->GetData()[1], 11.0);
  EXPECT_TRUE(item.conversionRows.empty());
  EXPECT_EQ(item.nParetoClass, -1);
  EXPECT_EQ(item.graphScales[0].nMode, 3);
  EXPECT_EQ(item.graphScales[1], ItemGraphScale{});
}

TEST_F(ItemSnapshot, DefinitionCountMismatchDropsOnlyThisItemsValues) {
  auto item = MakeRichItem(doc);
  item->definitionValues = {1.0, 2.0, 3.0}; // the project has two definitions
  const std::vector<std::uint8_t> bytes = Store(*item);
  CItem loaded(&doc);
  ArchiveReader in(bytes);
  loaded.LoadSnapshot(in, 108);
  EXPECT_TRUE(loaded.definitionValues.empty());
  EXPECT_EQ(doc.definitionNames.size(), 2u);
  ASSERT_EQ(doc.messages.size(), 1u);
  EXPECT_EQ(doc.messages[0].id, 2501);
  EXPECT_EQ(loaded.storedPeriodValues, item->storedPeriodValues); // still in step
}

TEST_F(ItemSnapshot, EveryTruncationFailsWithTheArchiveError) {
  const std::vector<std::uint8_t> bytes = Store(*MakeRichItem(doc));
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    SCOPED_TRACE(length);
    CItem item(&doc);
    ArchiveReader in(std::span<const std::uint8_t>(bytes.data(), length));
    EXPECT_THROW(item.LoadSnapshot(in, 108), std::runtime_error);
  }
}

TEST_F(ItemSnapshot, OversizedCountsFailBeforeAllocating) {
  const std::vector<std::uint8_t> good = Store(*MakeRichItem(doc));
  // The data-path count (2 in the good record, 0 here) is the first byte that differs.
  auto item = MakeRichItem(doc);
  item->dataPath.clear();
  const std::vector<std::uint8_t> shorter = Store(*item);
  std::size_t at = 0;
  while (good[at] == shorter[at]) ++at;
  ASSERT_EQ(good[at], 2);
  for (std::int32_t count : {std::numeric_limits<std::int32_t>::max(), -1, 1 << 28}) {
    std::vector<std::uint8_t> bad = good;
    for (std::size_t i = 0; i < 4; ++i)
      bad[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(count) >> (8 * i));
    CItem loaded(&doc);
    ArchiveReader in(bad);
    EXPECT_THROW(loaded.LoadSnapshot(in, 108), platform::ArchiveEndOfFile) << count;
  }
}

TEST_F(ItemSnapshot, ForecastItemIsRefusedRatherThanWrittenOutOfStep) {
  auto item = MakeEndItem(doc, 5);
  item->nFitLength = 5;
  ArchiveWriter out;
  EXPECT_THROW(item->StoreSnapshot(out), std::logic_error);
}

} // namespace
} // namespace vantrel
