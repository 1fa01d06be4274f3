// A record kept packed reads back bit for bit as it was written, a never-written one as zeros,
// and the item's expert analysis survives a forecast run and the snapshot in that form.

#include "app/core/items/packed_record.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "app/core/items/item_snapshot.h"
#include "platform/archive/binary_archive.h"
#include "tests/app/core/items/item_forecast_test_support.h"
#include "vantrel/expert_record.h"

namespace vantrel {
namespace {

using testing_support::ForecastDocument;
using testing_support::MakeRunItem;

using ExpertWords = std::array<std::uint64_t, sizeof(_expert) / sizeof(std::uint64_t)>;

ExpertWords WordsOf(const _expert& record) {
  ExpertWords words{};
  std::memcpy(words.data(), static_cast<const void*>(&record), sizeof(_expert));
  return words;
}

bool SameBytes(const _expert& a, const _expert& b) { return WordsOf(a) == WordsOf(b); }

TEST(PackedRecordTest, ANeverWrittenRecordReadsAsZerosAndAZeroRecordKeepsNothing) {
  PackedRecord<_expert> packed;
  EXPECT_TRUE(SameBytes(packed.Read(), _expert{}));
  EXPECT_EQ(packed.HeldBytes(), 0U);
  _expert record;
  record.nLen = 4;
  packed.Write(record);
  EXPECT_GT(packed.HeldBytes(), 0U);
  packed.Write(_expert{});
  EXPECT_EQ(packed.HeldBytes(), 0U) << "writing zeros releases the words";
  EXPECT_TRUE(SameBytes(packed.Read(), _expert{}));
}

// Values at the record's first and last words, inside the nested model records, and a
// negative zero (a word that is not zero although the value compares equal to 0).
TEST(PackedRecordTest, AWrittenRecordReadsBackBitForBitAndACopyOwnsItsWords) {
  _expert record;
  record.dyMin = -0.0;
  record.dyMax = 5.5;
  record.iModelFamily = 2;
  record.bSeasonal = 1;
  record.boxjModel.a[8] = 0.75;
  record.boxjModel.sq = 1;
  record.exsmModel.b = 0.25;
  record.dCrostonCrit = 2.5;
  record.dBestBic = 1e300;
  PackedRecord<_expert> packed;
  packed.Write(record);
  const _expert back = packed.Read();
  EXPECT_TRUE(SameBytes(back, record));
  EXPECT_TRUE(std::signbit(back.dyMin));
  EXPECT_LT(packed.HeldBytes(), sizeof(_expert) / 4) << "only the words in use are kept";

  PackedRecord<_expert> copy(packed);
  record.boxjModel.a[8] = 0.5;
  packed.Write(record);
  EXPECT_EQ(copy.Read().boxjModel.a[8], 0.75) << "the copy keeps its own words";
  EXPECT_EQ(packed.Read().boxjModel.a[8], 0.5);
  copy = packed;
  EXPECT_TRUE(SameBytes(copy.Read(), packed.Read()));
  PackedRecord<_expert> moved(std::move(copy));
  EXPECT_TRUE(SameBytes(moved.Read(), record));
}

// A forecast run leaves its analysis in the item; the snapshot writes it and a load reads
// it back into the same bytes, which a second save writes again unchanged.
TEST(PackedRecordTest, TheItemsExpertAnalysisSurvivesTheSnapshot) {
  ForecastDocument doc;
  auto item = MakeRunItem(doc, 36);
  ASSERT_EQ(item->RunForecast(4, item->GetFitStartPeriod(), 0, true, nullptr), 0);
  const _expert analysed = item->expert.Read();
  EXPECT_GT(analysed.nLen, 0) << "the run's analysis is kept";
  EXPECT_GT(item->expert.HeldBytes(), 0U);
  EXPECT_LT(item->expert.HeldBytes(), sizeof(_expert));

  platform::ArchiveWriter out;
  StoreSnapshot(*item, out);
  CItem loaded(&doc);
  platform::ArchiveReader in(out.Bytes());
  LoadSnapshot(loaded, in, 108);
  EXPECT_EQ(loaded.expert.Read().iModelFamily, analysed.iModelFamily);
  EXPECT_EQ(loaded.expert.Read().dyMean, analysed.dyMean);
  platform::ArchiveWriter again;
  StoreSnapshot(loaded, again);
  EXPECT_EQ(again.Bytes(), out.Bytes());
}

} // namespace
} // namespace vantrel
