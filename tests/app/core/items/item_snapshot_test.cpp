// The item's snapshot record: the newest layout written and read back byte for byte, older
// layouts with their defaults, and damaged records failing cleanly.

#include "app/core/items/item_snapshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/items/item_snapshot_block.h"
#include "app/core/items/item_snapshot_records.h"
#include "app/core/items/model.h"
#include "app/core/items/model_exsm.h"
#include "app/core/series/variable.h"
#include "app/core/settings/inival.h"
#include "app/core/utilities/seldom_text.h"
#include "tests/app/core/items/item_record_support.h"
#include "tests/app/core/items/item_test_support.h"

namespace vantrel {
namespace {

using platform::ArchiveReader;
using platform::ArchiveWriter;
using testing_support::FakeDocument;
using testing_support::MakeEndItem;
using testing_support::RecordOfVersion;

// Writes the item in the newest layout. The tests below load such bytes as version 108 and store
// the result again: equal bytes then cover the stored fields that no assertion names.
std::vector<std::uint8_t> Store(const CItem& item) {
  ArchiveWriter out;
  StoreSnapshot(item, out);
  return out.Bytes();
}

// The offset of the first byte where two records differ (the shorter length when one is a
// prefix of the other); npos when they are equal.
std::size_t FirstDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  // Comparing the common part first gives a failing test the offset of the first damaged byte,
  // which is easier to trace to a field than two whole records.
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return i;
  return a.size() == b.size() ? std::string::npos : n;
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
  // The capacity of 3 differs from the count of 2 on purpose: the record holds both numbers, and
  // mixing them up would change the bytes.
  item->series[kSeriesStatistical]->EnsureSize(3);
  item->series[kSeriesStatistical]->m_nCount = 2;
  item->series[kSeriesStatistical]->GetData()[1] = 2.5;
  // Scales 0 and 4 are filled and those between are left at their defaults, so a scale stored at
  // the wrong index is noticed.
  item->graphScales.Write()[0] = {2, -1.0, 50.0, 1, 1, true};
  item->graphScales.Write()[4] = {1, 0.0, 9.0, 1, 1, false};
  item->dataPath = {"North", "Store 7"};
  item->nDbItemId = 77;
  item->conversionRows.Write()[1].dFactor = 2.0;
  // Entry 1 has both a constant factor and a factor of its own for period 24241, so both parts of
  // a conversion row are covered.
  item->conversionRows.Write()[1].factors = {{24241, 3.0}};
  // The number of values must equal the number of definitions in the document, two in this
  // fixture; otherwise loading drops them with a message. The -9999.0 must survive as an ordinary
  // stored value.
  item->definitionValues = {1.5, -9999.0};
  item->attributeValues = {AttributeValue{4, 4.0, "four"}};
  item->nTimeFenceStart = 24245;
  item->nParetoClass = 1;
  item->dParetoPercentage = 12.5;
  item->nParetoRank = 3;
  item->dParetoPercentile = 80.0;
  item->nBaselineRowKind = 1;
  item->nBaselineRowIndex = 2;
  item->externalRows.Write()[5] = {{24241, 1.0}, {24242, 2.0}};
  item->explanatoryRows.Write()[0] = {{24243, 7.0}};
  item->storedPeriodValues.Set({{24244, 8.0}});
  return item;
}

class ItemSnapshot : public ::testing::Test {
 protected:
  // Gives the document the two definitions that the rich item's two definition values belong to.
  // Without them a load would report a mismatch, and the tests that expect no messages would fail.
  void SetUp() override { doc.definitionNames = {"IRQ", "PRICE"}; }
  FakeDocument doc;
};

TEST_F(ItemSnapshot, NewestLayoutRoundTripsByteForByte) {
  const auto item = MakeRichItem(doc);
  const std::vector<std::uint8_t> bytes = Store(*item);
  CItem loaded(&doc);
  ArchiveReader in(bytes);
  LoadSnapshot(loaded, in, 108);
  // The record has no markers between its fields, so nothing left over shows that the reader took
  // exactly what the writer wrote.
  EXPECT_EQ(in.BytesLeft(), 0u);
  EXPECT_EQ(Store(loaded), bytes);
  EXPECT_EQ(loaded.line.szText, item->line.szText);
  EXPECT_EQ(loaded.strExtra, "extra Ünïcode");
  EXPECT_EQ(loaded.graphScales.Read()[4].dMax, 9.0);
  EXPECT_EQ(loaded.conversionRows.Read(), item->conversionRows.Read());
  EXPECT_EQ(loaded.externalRows.Read(), item->externalRows.Read());
  EXPECT_EQ(loaded.series[kSeriesStatistical]->GetData()[1], 2.5);
  EXPECT_TRUE(doc.messages.empty());
}

// The helper names a line's modifiers give live in texts held only when set: they travel
// with a copy of the item and come back from the line when the snapshot is read, whose bytes
// are those of the first record; a line without them holds none.
TEST_F(ItemSnapshot, HelperNamesOfTheLineSurviveCopyAndSnapshot) {
  const auto item = MakeEndItem(doc, 5, "WIDGET \\WGT=PROMO \\EVENT=FAIRS");
  ASSERT_EQ(item->line.options.szWeights, "PROMO");
  ASSERT_EQ(item->line.options.szEvents, "FAIRS");
  const CItem copy(*item, true);
  EXPECT_EQ(copy.line.options.szWeights, "PROMO");
  EXPECT_EQ(copy.line.options.szEvents, "FAIRS");
  // Equal contents at different addresses: the copy owns its texts and stays valid when the first
  // item is changed or destroyed.
  EXPECT_NE(copy.line.options.szWeights.c_str(), item->line.options.szWeights.c_str());
  const std::vector<std::uint8_t> bytes = Store(*item);
  EXPECT_EQ(Store(copy), bytes);
  CItem loaded(&doc);
  ArchiveReader in(bytes);
  LoadSnapshot(loaded, in, 108);
  EXPECT_EQ(in.BytesLeft(), 0u);
  EXPECT_EQ(loaded.line.options.szWeights, "PROMO");
  EXPECT_EQ(loaded.line.options.szEvents, "FAIRS");
  // The options aren't compared with the record but with those of the line they came from, so a
  // modifier lost while the line is parsed again would show up here.
  EXPECT_EQ(loaded.line.options, item->line.options);
  EXPECT_EQ(FirstDifference(Store(loaded), bytes), std::string::npos);

  const auto plain = MakeEndItem(doc, 5, "BOLT");
  EXPECT_TRUE(plain->line.options.szWeights.empty());
  // An unset name refers to one shared empty text, so the addresses are compared; an empty text
  // allocated for each line would pass a check on contents but fail this one.
  EXPECT_EQ(plain->line.options.szEvents.c_str(), SeldomText().c_str());
  EXPECT_FALSE(plain->line.options == item->line.options);
}

// A hand-built version-50 record: ten series, no later fields.
std::vector<std::uint8_t> Version50Record() {
  // The values are untagged and found by position alone. The order and width of these writes are
  // the version 50 layout and must not follow later changes to the writer.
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
  // Version 50 ends at series 9. The inherited overrides and the baseline are therefore absent,
  // and the reader has to supply them.
  for (int n = 0; n < 10; ++n) {
    const int count = n == kSeriesStatistical ? 2 : 0;
    // Capacity comes first, then count, then as many doubles as the count says. The statistical
    // series gets 10.0 and 11.0.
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
  LoadSnapshot(item, in, 50);
  EXPECT_EQ(in.BytesLeft(), 0u);
  // -1 means that the position is unknown; 0 would be mistaken for the first line.
  EXPECT_EQ(item.nLineIndex, -1);
  EXPECT_EQ(item.nEndItemNumber, -1);
  EXPECT_EQ(item.series[kSeriesInheritedOverrides]->m_nCount, 0);
  ASSERT_EQ(item.series[kSeriesBaseline]->m_nCount, 2);
  // The baseline isn't in the record and is filled from the statistical series, so its second
  // value is 11.0.
  EXPECT_EQ(item.series[kSeriesBaseline]->GetData()[1], 11.0);
  EXPECT_TRUE(item.conversionRows.Read().empty());
  EXPECT_EQ(item.nParetoClass, -1);
  EXPECT_EQ(item.graphScales.Read()[0].nMode, 3);
  EXPECT_EQ(item.graphScales.Read()[1], ItemGraphScale{});
}

TEST_F(ItemSnapshot, OlderLayoutsTakeTheirDefaults) {
  // Several pairs sit on either side of a layout change, such as 70 and 71, 79 and 80 or 89 and
  // 90. A new version that changes the layout needs its own pair here and in RecordOfVersion.
  for (int v : {50, 51, 70, 71, 79, 80, 89, 90, 95, 101, 102, 103, 104, 105, 106, 107, 108}) {
    SCOPED_TRACE(v);
    const std::vector<std::uint8_t> bytes = RecordOfVersion(v);
    CItem item(&doc);
    ArchiveReader in(bytes);
    LoadSnapshot(item, in, v);
    // A field read under the wrong version condition would leave bytes over or run past the end,
    // even if the values checked below happened to be right.
    EXPECT_EQ(in.BytesLeft(), 0u);
    EXPECT_EQ(item.nLineIndex, v >= 51 ? 6 : -1);
    // Series 11 from the file from 80 on, else a copy of series 3.
    ASSERT_EQ(item.series[kSeriesBaseline]->m_nCount, v >= 80 ? 1 : 2);
    EXPECT_EQ(item.series[kSeriesBaseline]->GetData()[0], v >= 80 ? 99.0 : 10.0);
    EXPECT_EQ(item.dataPath.size(), v >= 51 ? 1u : 0u);
    // Records from 104 on give one row, earlier ones from 51 give two. Units index 1 is found in
    // both, so the rows are reached by key and not by position.
    EXPECT_EQ(item.conversionRows.Read().size(), v >= 104 ? 1u : (v >= 51 ? 2u : 0u));
    if (v >= 51) {
      EXPECT_EQ(item.conversionRows.Write()[1].dFactor, 2.0);
    }
    EXPECT_EQ(item.definitionValues.size(), v >= 51 ? 2u : 0u);
    EXPECT_EQ(item.attributeValues.size(), v >= 71 ? 1u : 0u);
    EXPECT_EQ(item.nParetoClass, v >= 70 ? 1 : -1);
    EXPECT_EQ(item.nTimeFenceStart, v >= 70 ? 24245 : 0);
    EXPECT_EQ(item.nBaselineRowKind, v >= 90 ? 1 : 0); // a stored kind 1 before 90 reads as 0
    EXPECT_EQ(item.externalRows.Read().size(), v >= 80 ? 1u : 0u);
    EXPECT_TRUE(item.calculatedRows.Read().empty()); // the retired block is not kept
    EXPECT_EQ(item.explanatoryRows.Read().size(), v >= 102 ? 1u : 0u);
    EXPECT_EQ(item.storedPeriodValues.Read().size(), v >= 106 ? 1u : 0u);
    EXPECT_EQ(item.graphScales.Read()[4].dMax, v >= 105 ? 24.0 : ItemGraphScale{}.dMax);
  }
}

TEST_F(ItemSnapshot, ZeroPeriodsPerYearTakesTheProjectsInTheLine) {
  doc.periodsPerYear = 52;
  // The second argument sets the stored periods per year to 0, as in a record that doesn't state
  // its own calendar.
  const std::vector<std::uint8_t> bytes = RecordOfVersion(108, 0);
  CItem item(&doc);
  ArchiveReader in(bytes);
  LoadSnapshot(item, in, 108);
  // The item keeps the stored 0, and only the parsed line takes over the project's 52; code that
  // needs the effective value can't read it from the item.
  EXPECT_EQ(item.nPpy, 0);
  EXPECT_EQ(item.line.nPpy, 52);
}

TEST_F(ItemSnapshot, DefinitionCountMismatchDropsOnlyThisItemsValues) {
  auto item = MakeRichItem(doc);
  item->definitionValues = {1.0, 2.0, 3.0}; // the project has two definitions
  const std::vector<std::uint8_t> bytes = Store(*item);
  CItem loaded(&doc);
  ArchiveReader in(bytes);
  LoadSnapshot(loaded, in, 108);
  // Three values can't be matched to two definitions, so none is kept, not even the first two.
  EXPECT_TRUE(loaded.definitionValues.empty());
  // The document's own definitions must stay untouched, because other items still depend on them.
  EXPECT_EQ(doc.definitionNames.size(), 2u);
  ASSERT_EQ(doc.messages.size(), 1u);
  EXPECT_EQ(doc.messages[0].id, 2501);
  EXPECT_EQ(loaded.storedPeriodValues.Read(), item->storedPeriodValues.Read()); // still in step
}

TEST_F(ItemSnapshot, EveryTruncationFailsWithTheArchiveError) {
  const std::vector<std::uint8_t> bytes = Store(*MakeRichItem(doc));
  // Tries each cut from the empty record up to one byte short of the full one. The complete length
  // is left out because it loads without an error.
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    SCOPED_TRACE(length);
    CItem item(&doc);
    ArchiveReader in(std::span<const std::uint8_t>(bytes.data(), length));
    EXPECT_THROW(LoadSnapshot(item, in, 108), std::runtime_error);
  }
}

TEST_F(ItemSnapshot, OversizedCountsFailBeforeAllocating) {
  const std::vector<std::uint8_t> good = Store(*MakeRichItem(doc));
  // The data-path count (2 in the good record, 0 here) is the first byte that differs.
  auto item = MakeRichItem(doc);
  // Two records that differ in just one list reveal where its count is stored. The offset
  // therefore needn't be written down and stays right when fields before it change.
  item->dataPath.clear();
  const std::vector<std::uint8_t> shorter = Store(*item);
  std::size_t at = 0;
  while (good[at] == shorter[at]) ++at;
  // Guards the search: if the first difference weren't the low byte of the count 2, the damage
  // below would hit some other field.
  ASSERT_EQ(good[at], 2);
  // Covers the largest count, a negative one that would turn huge as an unsigned size, and
  // 268435456, which fits an int but far exceeds what the record can hold.
  for (std::int32_t count : {std::numeric_limits<std::int32_t>::max(), -1, 1 << 28}) {
    std::vector<std::uint8_t> bad = good;
    for (std::size_t i = 0; i < 4; ++i)
      bad[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(count) >> (8 * i));
    CItem loaded(&doc);
    ArchiveReader in(bad);
    // The exact error type matters: the count must be checked against the bytes that remain.
    // Reserving memory first could end in an allocation failure instead.
    EXPECT_THROW(LoadSnapshot(loaded, in, 108), platform::ArchiveEndOfFile) << count;
  }
}

// A fitted item with a smoothing model and every record of the forecast block filled.
// The project detects outliers, so the loaded statistics keep theirs.
std::unique_ptr<CItem> MakeFittedItem(FakeDocument& doc) {
  // This changes the document, not the item, and stays in force for the caller. Loading with the
  // same document is what lets the outliers come back.
  doc.options.Outliers.Logic = 1;
  auto item = MakeRichItem(doc);
  // A fit length above 0 marks the item as fitted, and with it the record includes the forecast
  // block.
  item->nFitLength = 5;
  auto model = CreateModel(kModelExSm, 0);
  auto& smoothing = static_cast<CModelExSm&>(*model);
  smoothing.a = 0.25;
  smoothing.trend = 2;
  smoothing.bConstLevel = 1;
  smoothing.bCustomForm = 1;
  smoothing.dPow = 0.5;
  // The line takes over the model. The reference above still points at the same object, but from
  // here on the line decides how long it lives.
  item->line.SetModel(std::move(model));
  item->stat.ymean = 3.0;
  item->stat.AllocOutliers(2);
  item->stat.nIterations = 2;
  // Offset 4 comes before iteration 2 in the structure. The observed value is 9.0 and the last
  // field, 5.0, is what the rebuilt outlier series must show at that period.
  item->stat.pOutliers[1] = {4, 2, 0.5, 1.5, 9.0, 5.0};
  item->smState.Alloc(12, 2);
  item->smState.level = 7.0;
  // Index 11 is the last of the 12 seasonal factors allocated above, so a loop that stops one
  // short would lose it.
  item->smState.seas[11] = 1.25;
  item->smState.nXsi = 2;
  _expert expert;
  expert.dyMax = 5.0;
  expert.nSDif = 1;
  expert.boxjModel.a[8] = 0.75;
  expert.dConstLevelCrit = 1.5;
  expert.dCrostonCrit = 2.5;
  item->expert.Write(expert);
  item->rollStats.assign(3, rollstat{});
  item->rollStats[2].dMad = 4.5;
  item->rollStats[2].dSumActual = 8.0;
  return item;
}

// Calendar values that would overflow the absolute-period arithmetic (year × periods per
// year + period, then spans added) are refused where the record is read, with a message
// naming the value; the values at the edges of the ranges still load.
TEST_F(ItemSnapshot, CalendarValuesOutsideTheirRangesAreRefusedByName) {
  struct Case {
    const char* message; // what the refusal names
    std::function<void(CItem&)> set;
  };
  constexpr int kMax = std::numeric_limits<std::int32_t>::max();
  const Case refused[] = {
      {"first year = 2147483647 lies outside 0 to 9999", [](CItem& i) { i.nY1 = kMax; }},
      {"first year = -1 lies outside", [](CItem& i) { i.nY1 = -1; }},
      {"first period = 8785 lies outside 0 to 8784", [](CItem& i) { i.nP1 = 8785; }},
      {"periods per year = 2147483647", [](CItem& i) { i.nPpy = kMax; }},
      {"periods per cycle = -5", [](CItem& i) { i.nPpc = -5; }},
      {"fit length = 2147483647", [](CItem& i) { i.nFitLength = kMax; }},
      {"fit offset = -2147483648", [](CItem& i) { i.nFitOffset = std::numeric_limits<std::int32_t>::min(); }},
      {"time fence start = 2147483647", [](CItem& i) { i.nTimeFenceStart = kMax; }},
      {"stored period = -2147483648",
       [](CItem& i) {
         // This value sits in a list near the end of the record, so the range check must also
         // cover periods outside the calendar fields.
         i.storedPeriodValues.Set({{std::numeric_limits<std::int32_t>::min(), 1.0}});
       }},
  };
  // Plain and fitted records: loading a fitted one rebuilds its outliers at absolute periods.
  for (const bool fitted : {false, true}) {
    for (const Case& c : refused) {
      SCOPED_TRACE(std::string(c.message) + (fitted ? ", fitted" : ""));
      auto item = fitted ? MakeFittedItem(doc) : MakeRichItem(doc);
      c.set(*item);
      // Storing doesn't check ranges: the bad value is written as it is, and the refusal has to
      // come from the reader.
      const std::vector<std::uint8_t> bytes = Store(*item);
      CItem loaded(&doc);
      ArchiveReader in(bytes);
      // The exception is caught by hand because its text is examined too. An exception of another
      // type isn't handled here and fails the test.
      try {
        LoadSnapshot(loaded, in, 108);
        ADD_FAILURE() << "loaded";
      } catch (const SnapshotValueError& error) {
        EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        // A project holds many items, so the message must also say which one has the bad value.
        EXPECT_NE(std::string(error.what()).find("WIDGET"), std::string::npos) << "names the item";
      }
    }
  }
  auto edge = MakeRichItem(doc);
  // The year, periods per year and period are all at their upper limits together, which gives the
  // largest origin the ranges allow.
  edge->nY1 = 9999;
  edge->nPpy = 8784;
  edge->nP1 = 8784;
  const std::vector<std::uint8_t> bytes = Store(*edge);
  CItem loaded(&doc);
  ArchiveReader in(bytes);
  LoadSnapshot(loaded, in, 108);
  // 9999 * 8784 + 8784 = 87840000, well within a 32-bit int, which leaves room for the spans added
  // to it later.
  EXPECT_EQ(loaded.GetOrigin(), 9999 * 8784 + 8784);
}

TEST_F(ItemSnapshot, FittedItemRoundTripsByteForByte) {
  const auto item = MakeFittedItem(doc);
  const std::vector<std::uint8_t> bytes = Store(*item);
  CItem loaded(&doc);
  ArchiveReader in(bytes);
  LoadSnapshot(loaded, in, 108);
  EXPECT_EQ(in.BytesLeft(), 0u);
  EXPECT_EQ(FirstDifference(Store(loaded), bytes), std::string::npos) << bytes.size();
  ASSERT_TRUE(loaded.line.pModel);
  // The cast to a reference throws if the loaded model has another type, so the test fails there
  // instead of reading foreign memory.
  const auto& model = dynamic_cast<const CModelExSm&>(*loaded.line.pModel);
  EXPECT_EQ(model.a, 0.25);
  EXPECT_EQ(model.bConstLevel, 1);
  EXPECT_EQ(model.dPow, 0.5);
  EXPECT_EQ(loaded.stat.pOutliers[1].dValue, 9.0);
  // The outlier series isn't compared through the bytes. It is derived on loading: offset 4 in the
  // statistics becomes the absolute period origin + 4.
  EXPECT_EQ(loaded.GetOutlierValue(loaded.GetOrigin() + 4), 5.0); // rebuilt from the statistics
  EXPECT_EQ(loaded.smState.seas[11], 1.25);
  EXPECT_EQ(loaded.expert.Read().boxjModel.a[8], 0.75);
  EXPECT_EQ(loaded.expert.Read().dCrostonCrit, 2.5);
  EXPECT_EQ(loaded.rollStats[2].dSumActual, 8.0);
  EXPECT_EQ(loaded.storedPeriodValues.Read(), item->storedPeriodValues.Read()); // the fields after the block
  EXPECT_TRUE(doc.messages.empty());
}

TEST_F(ItemSnapshot, FittedItemWithoutModelAndUndefinedItem) {
  auto item = MakeFittedItem(doc);
  // A fitted item may lack a model. The forecast block is still written, and it must record the
  // absence so that the statistics after it are read from the right place.
  item->line.ClearModel();
  item->bDefined = false;
  const std::vector<std::uint8_t> bytes = Store(*item);
  CItem loaded(&doc);
  ArchiveReader in(bytes);
  LoadSnapshot(loaded, in, 108);
  EXPECT_EQ(in.BytesLeft(), 0u);
  EXPECT_FALSE(loaded.line.pModel);
  EXPECT_FALSE(loaded.bDefined); // the stored flag, though the line got its text
  EXPECT_EQ(Store(loaded), bytes);
}

TEST_F(ItemSnapshot, EveryModelTypeRoundTrips) {
  for (int type :
       {kModelBase, kModelExSm, kModelBoxJ, kModelDynRegr, kModelSimple, kModelDiscrete, kModelCroston,
        kModelCurveFit, kModelVerySimple, kModelByAnalogy, kModelBass, kModelComponent, kModelMachLearn}) {
    SCOPED_TRACE(type);
    auto model = CreateModel(type, 5);
    ASSERT_TRUE(model);
    model->dPow = 0.5;
    model->eSeasSimp = 5;
    model->nSeasSimpBucketSize = 4;
    model->bUnset = 0;
    auto set = std::make_unique<MACHLEARNSET>();
    set->nRoundsUsed = 17;
    std::map<int, MlFeatureEntry> features;
    // Seventy characters are more than the narrow name can hold, and the four values match the 4
    // given before them; the wide name carries a non-ASCII letter.
    features[3] = {std::string(70, 'n'), "wide ü", 4, 2, {1.5F, 2.5F, 3.5F, 4.5F}};
    ArchiveWriter out;
    StoreModelRecord(out, model.get(), set.get(), features);
    ArchiveReader in(out.Bytes());
    // Reading takes two steps because the layout of the body depends on the type: the header names
    // it, a model of that type is created, and then the body fills that object.
    const ModelRecordHeader header = LoadModelRecordHeader(in);
    ASSERT_TRUE(header.present);
    EXPECT_EQ(header.type, type);
    auto loaded = CreateModel(header.type, header.subType);
    // The subtype comes from the header, not from the body, so it has to be put on the model
    // before the record is written again.
    loaded->nSubType = header.subType;
    std::unique_ptr<MACHLEARNSET> loadedSet;
    std::map<int, MlFeatureEntry> loadedFeatures;
    LoadModelRecordBody(in, 108, header.type, loaded.get(), loadedSet, loadedFeatures);
    EXPECT_EQ(in.BytesLeft(), 0u);
    EXPECT_EQ(loaded->nSeasSimpBucketSize, 4);
    ArchiveWriter again;
    StoreModelRecord(again, loaded.get(), loadedSet.get(), loadedFeatures);
    // The other types must give back identical bytes although a set and features were handed to
    // the writer. Machine learning is checked field by field instead, because its overlong name
    // comes back shortened.
    if (type != kModelMachLearn) {
      EXPECT_EQ(again.Bytes(), out.Bytes());
      continue;
    }
    // The narrow feature name keeps 63 characters; the rest of the block is as written.
    ASSERT_TRUE(loadedSet);
    EXPECT_EQ(loadedSet->nRoundsUsed, 17);
    EXPECT_EQ(loadedFeatures[3].narrowName, std::string(63, 'n'));
    EXPECT_EQ(loadedFeatures[3].wideName, "wide ü");
    EXPECT_EQ(loadedFeatures[3].values[3], 4.5F);
  }
}

// The feature entries are kept only by an item whose model record holds some: a fitted item of
// another model loads none, a machine-learning item's entries survive a save, load and save.
TEST_F(ItemSnapshot, MachineLearningFeaturesAreKeptOnlyWhenTheRecordHoldsThem) {
  const auto fitted = MakeFittedItem(doc);
  const std::vector<std::uint8_t> plain = Store(*fitted);
  CItem loadedPlain(&doc);
  ArchiveReader plainIn(plain);
  LoadSnapshot(loadedPlain, plainIn, 108);
  // Most items have no features, so the holder must stay empty after loading rather than allocate
  // an empty map for them.
  EXPECT_FALSE(loadedPlain.mlFeatures.IsSet()) << "no entries, nothing allocated";

  auto item = MakeFittedItem(doc);
  item->line.SetModel(CreateModel(kModelMachLearn, 0));
  item->mlSet = std::make_unique<MACHLEARNSET>();
  item->mlSet->nRoundsUsed = 9;
  // The narrow name is short enough to be kept whole, so here, unlike in the test of the model
  // types, the bytes can match exactly.
  item->mlFeatures.Write()[3] = {"lag", "lag ü", 4, 2, {1.5F, 2.5F, 3.5F, 4.5F}};
  const std::vector<std::uint8_t> bytes = Store(*item);
  EXPECT_NE(bytes, plain);
  CItem loaded(&doc);
  ArchiveReader in(bytes);
  LoadSnapshot(loaded, in, 108);
  EXPECT_EQ(in.BytesLeft(), 0u);
  ASSERT_TRUE(loaded.mlFeatures.IsSet());
  EXPECT_EQ(loaded.mlFeatures.Read(), item->mlFeatures.Read());
  EXPECT_EQ(FirstDifference(Store(loaded), bytes), std::string::npos) << bytes.size();
}

TEST_F(ItemSnapshot, MachineLearningBlockBefore107AlwaysHoldsASet) {
  ArchiveWriter out;
  StoreMachLearnBlock(out, nullptr, {});
  ASSERT_EQ(out.Bytes(), std::vector<std::uint8_t>{0}); // from 107: the presence byte alone
  ArchiveWriter old;
  // Layouts before 107 have no presence byte and start directly with the settings. The third, 12,
  // is the number of rounds used, and the last 0 says that no features follow.
  for (int value : {40, 3, 12, 2, 1, 0}) old.WriteInt32(value); // five settings, no features
  std::unique_ptr<MACHLEARNSET> set;
  std::map<int, MlFeatureEntry> features;
  ArchiveReader in(old.Bytes());
  LoadMachLearnBlock(in, 106, set, features);
  // With nothing in the old record to say that the set is missing, one must be created even if its
  // settings were never used.
  ASSERT_TRUE(set);
  EXPECT_EQ(set->nRoundsUsed, 12);
  EXPECT_EQ(in.BytesLeft(), 0u);
}

TEST_F(ItemSnapshot, StoredModelOfAnotherTypeReplacesTheLinesModel) {
  // The line's modifiers choose a moving average, the stored model is a smoothing model.
  auto item = MakeFittedItem(doc);
  // The smoothing model is taken out first, because setting the new line text below puts another
  // model in its place.
  auto smoothing = std::move(item->line.pModel);
  item->SetLineText("WIDGET \\SMA", true);
  ASSERT_TRUE(item->line.pModel);
  ASSERT_EQ(item->line.pModel->GetType(), kModelSimple);
  // Text and model now disagree: the line asks for a moving average while the record will hold a
  // smoothing model.
  item->line.SetModel(std::move(smoothing));
  const std::vector<std::uint8_t> bytes = Store(*item);

  CItem loaded(&doc);
  ArchiveReader in(bytes);
  LoadSnapshot(loaded, in, 108);
  EXPECT_EQ(in.BytesLeft(), 0u);
  ASSERT_TRUE(loaded.line.pModel);
  EXPECT_EQ(loaded.line.pModel->GetType(), kModelExSm);
  EXPECT_EQ(static_cast<const CModelExSm&>(*loaded.line.pModel).a, 0.25); // the stored data kept
  // The stored model wins, but the forecast no longer fits the line. The item is marked for a new
  // forecast and reconciliation, and its old forecast values are dropped.
  EXPECT_TRUE(loaded.bForecastPending);
  EXPECT_TRUE(loaded.bNeedsReconcile);
  EXPECT_EQ(loaded.series[kSeriesOriginal]->m_nCount, 0); // the forecast side emptied
  ASSERT_EQ(doc.messages.size(), 1u);
  EXPECT_EQ(doc.messages[0].text,
            "Warning - Item 'WIDGET' must be reforecast because it had an invalid modifier (WIDGET \\SMA)\n");
}

TEST_F(ItemSnapshot, ExpertRecordBefore90TakesTheConstantLevelDefaults) {
  ArchiveWriter out;
  for (int i = 0; i < 9; ++i) out.WriteDouble(1.0);
  for (int i = 0; i < 21; ++i) out.WriteInt32(2);
  for (int i = 0; i < 5; ++i) out.WriteDouble(0.5); // the smoothing record without bConstLevel
  out.WriteInt32(0);
  for (int i = 0; i < 3; ++i) out.WriteInt16(1);
  out.WriteDouble(1.0);
  out.WriteDouble(2.0);
  for (int i = 0; i < 2 + 72; ++i) out.WriteDouble(0.25); // the Box-Jenkins record
  for (int i = 0; i < 7; ++i) out.WriteInt16(1);
  out.WriteDouble(3.0);
  out.WriteDouble(4.0);
  out.WriteInt32(5);
  out.WriteInt32(6);
  _expert expert;
  // These fields start with values other than their defaults, so the test fails if the loader
  // merely leaves alone what the old record lacks.
  expert.bConstLevelTried = 7;
  expert.dConstLevelCrit = 1.0;
  expert.bZeroDemand = 1;
  ArchiveReader in(out.Bytes());
  LoadExpert(in, expert, 89);
  EXPECT_EQ(in.BytesLeft(), 0u);
  EXPECT_EQ(expert.nMaximumHorizon, 6);
  EXPECT_EQ(expert.boxjModel.esb[8], 0.25);
  EXPECT_EQ(expert.exsmModel.bConstLevel, 0);
  EXPECT_EQ(expert.bConstLevelTried, 0);
  EXPECT_EQ(expert.bConstLevelUsed, 0);
  // The largest double means that no criterion was computed; in a comparison for the smallest one
  // it can't win against a real result.
  EXPECT_EQ(expert.dConstLevelCrit, DBL_MAX);
  EXPECT_EQ(expert.bZeroDemand, 0);
}

TEST_F(ItemSnapshot, GroupWithInvalidModifiersKeepsItsHeader) {
  auto item = MakeRichItem(doc);
  item->SetLineText("_GROUP=NORTH \\NOSUCHTHING", true);
  const std::vector<std::uint8_t> bytes = Store(*item);
  CItem loaded(&doc);
  ArchiveReader in(bytes);
  LoadSnapshot(loaded, in, 108);
  EXPECT_EQ(in.BytesLeft(), 0u);
  // The unknown modifier is cut from the line, but the group header stays. Without it the items
  // below would lose their place in the hierarchy.
  EXPECT_EQ(loaded.line.szText, "_GROUP=NORTH");
  ASSERT_EQ(doc.messages.size(), 1u);
  EXPECT_EQ(doc.messages[0].id, 37071);
  // The message points at the last item the document counts at the time of loading, so it can lead
  // the user to the right line.
  EXPECT_EQ(doc.messages[0].itemIndex, doc.hierarchy.itemCount - 1);
  EXPECT_NE(doc.messages[0].text.find("NORTH"), std::string::npos);
  EXPECT_NE(doc.messages[0].text.find("\\NOSUCHTHING"), std::string::npos);
}

TEST_F(ItemSnapshot, ForecastBlockAnnouncedOnlyByTheOptionIsCheckedFirst) {
  // An unfitted item with an adjusted forecast: the block is there when the project
  // forecasts new products.
  auto item = MakeRichItem(doc);
  item->series[kSeriesAdjusted]->EnsureSize(2);
  // The adjusted forecast and the option are both needed: the fit length is 0, so without them
  // this item would have no forecast block.
  item->series[kSeriesAdjusted]->m_nCount = 2;
  auto model = CreateModel(kModelByAnalogy, 0);
  static_cast<CModelByAnalogy&>(*model).szAnalog = "OLD";
  item->line.SetModel(std::move(model));
  doc.options.NewProductsForecasting = 1;
  const std::vector<std::uint8_t> withBlock = Store(*item);
  {
    CItem loaded(&doc);
    ArchiveReader in(withBlock);
    LoadSnapshot(loaded, in, 108);
    EXPECT_EQ(in.BytesLeft(), 0u);
    ASSERT_TRUE(loaded.line.pModel);
    EXPECT_EQ(static_cast<const CModelByAnalogy&>(*loaded.line.pModel).szAnalog, "OLD");
    EXPECT_TRUE(doc.messages.empty());
  }
  // Saved while the option was off, loaded with it on: no block is read, the rest stays in
  // step, and the item is reported and forecast again.
  doc.options.NewProductsForecasting = 0;
  const std::vector<std::uint8_t> withoutBlock = Store(*item);
  // Makes sure that the option really changed the layout. The record itself doesn't say whether
  // the block is there, so the loader has to check the bytes before it trusts the option.
  ASSERT_LT(withoutBlock.size(), withBlock.size());
  doc.options.NewProductsForecasting = 1;
  CItem loaded(&doc);
  ArchiveReader in(withoutBlock);
  LoadSnapshot(loaded, in, 108);
  EXPECT_EQ(in.BytesLeft(), 0u);
  // This list is stored after the place of the block, so its being right shows that the loader
  // consumed nothing while looking for the block.
  EXPECT_EQ(loaded.storedPeriodValues.Read(), item->storedPeriodValues.Read());
  // With the block missing, the model data can't be restored, so a new forecast has to replace it.
  EXPECT_TRUE(loaded.bForecastPending);
  ASSERT_EQ(doc.messages.size(), 1u);
  EXPECT_EQ(doc.messages[0].id, 37099);
}

TEST_F(ItemSnapshot, DamagedSeriesCountsFailWithTheArchiveError) {
  // The first series follows the flag bForecastPending and nLineIndex, nEndItemNumber: its
  // capacity and count are the eight bytes before the history values 1, 2, 3, 4, 5.
  const std::vector<std::uint8_t> bytes = Store(*MakeRichItem(doc));
  ArchiveWriter values;
  for (int i = 1; i <= 5; ++i) values.WriteDouble(i);
  // The values 1 to 5 as 40 consecutive bytes serve as a landmark, so the test doesn't depend on
  // the length of the texts before them.
  const auto found = std::search(bytes.begin(), bytes.end(), values.Bytes().begin(), values.Bytes().end());
  ASSERT_NE(found, bytes.end());
  // The count is the four bytes directly before the values, and the capacity the four before that.
  const std::size_t count = static_cast<std::size_t>(found - bytes.begin()) - 4;
  std::vector<std::uint8_t> bad = bytes;
  // The low byte comes first, so this is the high byte: the count 5 becomes 0xFF000005, which is
  // negative as an int. The capacity stays valid, so the count needs a check of its own.
  bad[count + 3] = 0xFF; // a negative count
  CItem loaded(&doc);
  ArchiveReader in(bad);
  EXPECT_THROW(LoadSnapshot(loaded, in, 108), platform::ArchiveEndOfFile);
}

TEST_F(ItemSnapshot, EveryTruncationOfAFittedRecordFailsCleanly) {
  const std::vector<std::uint8_t> bytes = Store(*MakeFittedItem(doc));
  // Goes beyond the test of the plain record: the cuts also fall inside the model, the statistics,
  // the smoothing state, the expert record and the rolling entries, whose own counts must not lead
  // to reading past the end.
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    CItem item(&doc);
    ArchiveReader in(std::span<const std::uint8_t>(bytes.data(), length));
    EXPECT_THROW(LoadSnapshot(item, in, 108), std::runtime_error) << length;
  }
}

} // namespace
} // namespace vantrel
