// The item record: construction defaults, the copy and what it leaves behind, destruction
// of owned working items, and the state-flag setters.

#include "app/core/items/item.h"

#include <gtest/gtest.h>

#include "app/core/series/variable.h"
#include "app/core/settings/app_settings.h"
#include "tests/app/core/items/item_test_support.h"

namespace vantrel {
namespace {

using testing_support::FakeDocument;
using testing_support::MakeEndItem;

// Serial numbers come from one counter shared by the items, and earlier tests in the same process
// may have moved it on. The test therefore compares with a peek taken beforehand instead of a
// fixed number. The first check also shows that peeking uses up no number.
TEST(ItemConstruction, DefaultsAndSerialNumbers) {
  FakeDocument doc;
  const int before = CItem::PeekNextSerial();
  CItem first(&doc);
  CItem second(&doc);
  EXPECT_EQ(first.nSerial, before);
  EXPECT_EQ(second.nSerial, first.nSerial + 1);

  EXPECT_EQ(first.nFitLength, 0);
  for (const CVariable& s : first.series) {
    EXPECT_EQ(s.m_nCount, 0);
    EXPECT_FALSE(s.HasStorage());
  }
  EXPECT_EQ(first.line.nKind, kLineBlank);
  EXPECT_FALSE(first.bDefined);
  EXPECT_TRUE(first.bForecastPending);
  EXPECT_TRUE(first.bExportPending);
  // Here -1 means unset, because 0 is a real value: after a reset the end item counter hands out 0
  // first.
  EXPECT_EQ(first.nLineIndex, -1);
  EXPECT_EQ(first.nEndItemNumber, -1);
  EXPECT_EQ(first.hNavigatorItem, 0u);
  EXPECT_EQ(first.nParetoClass, -1);
  EXPECT_EQ(first.dWeight, -9999.0);
  EXPECT_TRUE(first.bWeightFlagB);
  EXPECT_EQ(first.graphScales.Read()[4].dMax, 1000.0);
  EXPECT_EQ(first.graphScales.Read()[4].nAuxA, 1);
  EXPECT_EQ(first.outlierOverride.Read().nLogic, -1);
  EXPECT_EQ(first.outlierOverride.Read().dThreshold, 1.0);
  EXPECT_EQ(first.distributionA.Read().dFactor, 1.0);
  EXPECT_EQ(first.mlSpace.pSet, nullptr);
  // The expected thread count is read through the item's own settings pointer, so the test holds
  // whatever the machine or the defaults give.
  EXPECT_EQ(first.mlSpace.nThreads, first.pAppSettings->Options.MLMaxThreads);
  EXPECT_EQ(first.line.options.nStart, kNoPeriod);
  // No default status in the list: id 1, no stamp; every construction marks the statuses.
  EXPECT_EQ(first.status.nStatus, 1);
  EXPECT_EQ(first.status.changedAt.GetStatus(), platform::OleDate::Status::Null);
  EXPECT_TRUE(first.status.changedBy.empty());
  EXPECT_EQ(doc.statusMarks, 2);
}

TEST(ItemConstruction, DefaultStatusOfTwoOrMoreIsStamped) {
  FakeDocument doc;
  // The default status must be set before the item is built, since the constructor reads it. The
  // expected stamp is the fake's fixed time and user name; with status 1, as in the test above,
  // neither is written.
  doc.defaultStatus = 3;
  CItem item(&doc);
  EXPECT_EQ(item.status.nStatus, 3);
  EXPECT_EQ(item.status.changedAt, platform::OleDate(45000.5));
  EXPECT_EQ(item.status.changedBy, "planner");
}

TEST(ItemConstruction, EndItemCounterIsSharedAndResettable) {
  // The counter is static and outlives each test, so the numbers 0 and 1 can be expected only
  // after a reset.
  CItem::ResetEndItemCounter();
  EXPECT_EQ(CItem::TakeEndItemNumber(), 0);
  EXPECT_EQ(CItem::TakeEndItemNumber(), 1);
  CItem::ResetEndItemCounter();
  EXPECT_EQ(CItem::TakeEndItemNumber(), 0);
}

// A source item with something in every member the copy must carry and every member it
// must not.
std::unique_ptr<CItem> MakeRichItem(FakeDocument& doc) {
  auto item = MakeEndItem(doc, 24, "WIDGET \\LOWER=5");
  // This comes after the history is filled, so that the fit length and the forecast series have
  // something in them for the copy to carry.
  item->ResizeForecastSeries(0, true);
  item->strDescription = "Blue widget";
  // Bits are set above the lower 32, so a copy that passed the handle through a 32-bit type would
  // come out as 0x12345678 and fail the comparison.
  item->hNavigatorItem = 0xFFFF'0000'1234'5678ULL;
  item->definitionValues = {1.5};
  item->attributeValues = {AttributeValue{7, 7.0, "seven"}};
  item->conversionRows.Write()[1].dFactor = 2.0;
  item->externalRows.Write()[3][100] = 1.0;
  item->explanatoryRows.Write()[13][100] = 2.0;
  // Periods count as year * 12 + period, so 24250 is 2020/10, the tenth of the 24 history periods
  // that start at 24241.
  item->nTimeFenceStart = 24250;
  item->timeFenceValues.Write()[24250] = 9.0;
  item->bInactive = true;
  item->bHasOverrides = true;
  item->bForecastVisited = true;
  item->nBaselineRowKind = 4;
  item->nBaselineRowIndex = 6;
  item->graphScales.Write()[2].dMax = 55.0;
  item->nExclusion = 0;
  item->nParent = 3;
  item->nEndItemNumber = 8;
  item->nLineIndex = 9;
  item->nParetoClass = 1;
  item->dParetoBasis = 123.0;
  item->formulaOverrides.Write()[1] = "=1";
  item->nSourceCode = 52;
  item->nWeightSource = 2;
  item->dWeight = 0.5;
  item->strWeightText = "w";
  item->bOwnHorizon = true;
  item->nHorizon = 6;
  item->mappedHistory.Write()[24240] = 4.0;
  // Time and user differ from the fake's 45000.5 and "planner", so a status that was stamped anew
  // can be told from one that was copied.
  item->status.SetStatus(4, true, platform::OleDate(44000.0), "boss");
  // Not copied:
  item->strExtra = "extra";
  item->strModelDescription = "model";
  item->bExpanded = true;
  item->nDbItemId = 77;
  item->levelKeys = {"A"};
  item->childIndexes = {1};
  item->dataPath = {"A", "WIDGET"};
  item->outlierValues.Write()[24240] = 3.0;
  item->calculatedRows.Write()[4][1] = 1.0;
  item->storedPeriodValues.Write()[1] = 1.0;
  item->overrideRecords[24250] = OverrideRecord{};
  item->overrideCells.Write()[24250] = OverrideCell{};
  item->comments.push_back(ItemComment{});
  item->stat.rsq = 0.9;
  item->rollStats.resize(3);
  item->mlSet = std::make_unique<MACHLEARNSET>();
  // mlSet owns the set and pSet only points at it. The two have to be set and cleared together, or
  // pSet would point at a destroyed object.
  item->mlSpace.pSet = item->mlSet.get();
  item->distributionA.Write().nCount = 5;
  return item;
}

TEST(ItemCopy, CopiesTheDataAndLeavesTheRest) {
  FakeDocument doc;
  // The source is filled with values that differ from the constructor's, so a default found in the
  // copy shows that the member was left behind.
  const auto source = MakeRichItem(doc);
  CItem copy(*source, true);

  // Copied.
  EXPECT_EQ(copy.line.szText, "WIDGET \\LOWER=5");
  EXPECT_EQ(copy.line.nKind, kLineItem);
  EXPECT_TRUE(copy.line.options.bLower);
  EXPECT_EQ(copy.strDescription, "Blue widget");
  for (int n = 0; n < kSeriesCount; ++n) {
    const CVariable& from = *source->series[n];
    const CVariable& to = *copy.series[n];
    // An ASSERT, not an EXPECT: the value loop below reads as many elements from the copy as the
    // source has, and a shorter copy would be read past its end.
    ASSERT_EQ(to.m_nCount, from.m_nCount) << "series " << n;
    // The capacity need only be large enough. How much spare room the copy allocates is left open.
    EXPECT_GE(to.m_nCapacity, from.m_nCapacity);
    for (int i = 0; i < from.m_nCount; ++i) EXPECT_EQ(to.GetData()[i], from.GetData()[i]);
  }
  EXPECT_EQ(copy.hNavigatorItem, 0xFFFF'0000'1234'5678ULL);
  EXPECT_EQ(copy.definitionValues, source->definitionValues);
  EXPECT_EQ(copy.attributeValues, source->attributeValues);
  EXPECT_EQ(copy.conversionRows.Read(), source->conversionRows.Read());
  EXPECT_EQ(copy.externalRows.Read(), source->externalRows.Read());
  EXPECT_EQ(copy.explanatoryRows.Read(), source->explanatoryRows.Read());
  EXPECT_EQ(copy.nTimeFenceStart, 24250);
  EXPECT_EQ(copy.timeFenceValues.Read(), source->timeFenceValues.Read());
  EXPECT_TRUE(copy.bDefined && copy.bInactive && copy.bHasOverrides && copy.bForecastVisited);
  EXPECT_EQ(copy.nBaselineRowKind, 4);
  EXPECT_EQ(copy.nBaselineRowIndex, 6);
  EXPECT_EQ(copy.graphScales.Read()[2].dMax, 55.0);
  EXPECT_EQ(copy.nFitLength, source->nFitLength);
  EXPECT_EQ(copy.nParent, 3);
  EXPECT_EQ(copy.nEndItemNumber, 8);
  EXPECT_EQ(copy.nLineIndex, 9);
  EXPECT_EQ(copy.nParetoClass, 1);
  EXPECT_EQ(copy.dParetoBasis, 123.0);
  EXPECT_EQ(copy.formulaOverrides.Read(), source->formulaOverrides.Read());
  EXPECT_EQ(copy.nSourceCode, 52);
  EXPECT_EQ(copy.nWeightSource, 2);
  EXPECT_EQ(copy.dWeight, 0.5);
  EXPECT_EQ(copy.strWeightText, "w");
  EXPECT_TRUE(copy.bOwnHorizon);
  EXPECT_EQ(copy.nHorizon, 6);
  EXPECT_EQ(copy.mappedHistory.Read(), source->mappedHistory.Read());
  EXPECT_EQ(copy.status, source->status);

  // Not copied.
  EXPECT_NE(copy.nSerial, source->nSerial);
  EXPECT_TRUE(copy.strExtra.empty());
  EXPECT_TRUE(copy.strModelDescription.empty());
  EXPECT_FALSE(copy.bExpanded);
  EXPECT_EQ(copy.nDbItemId, 0);
  EXPECT_TRUE(copy.levelKeys.empty());
  EXPECT_TRUE(copy.childIndexes.empty());
  EXPECT_TRUE(copy.dataPath.empty());
  EXPECT_FALSE(copy.outlierValues.IsSet()) << "the copy holds no group of its own, not even an empty one";
  EXPECT_FALSE(copy.calculatedRows.IsSet());
  EXPECT_FALSE(copy.storedPeriodValues.IsSet());
  EXPECT_TRUE(copy.overrideRecords.empty());
  EXPECT_FALSE(copy.overrideCells.IsSet());
  EXPECT_TRUE(copy.comments.empty());
  EXPECT_EQ(copy.stat.rsq, 0.0);
  EXPECT_TRUE(copy.rollStats.empty());
  EXPECT_EQ(copy.mlSet, nullptr);
  EXPECT_EQ(copy.mlSpace.pSet, nullptr);
  EXPECT_EQ(copy.distributionA.Read().nCount, 0);
  // The copy constructor applies no default status of its own.
  EXPECT_EQ(doc.statusMarks, 1);
}

// The safety-stock distributions and the machine-learning inputs are made only when written:
// a read of an unset one gives the empty record, the writer picks the record in use, and the
// copy of a written record is the copy's own. (An item's copy leaves them out, as before.)
TEST(ItemConstruction, RarelyUsedRecordsAreMadeOnTheirFirstWrite) {
  FakeDocument doc;
  CItem item(&doc);
  // Reading through a const reference means that no non-const member can be picked by accident, so
  // the unset checks below really test the read path.
  const CItem& reader = item;
  EXPECT_EQ(reader.SafetyStockData(), PeriodOutputRecord{});
  EXPECT_FALSE(item.distributionA.IsSet());
  EXPECT_FALSE(item.distributionB.IsSet());
  EXPECT_FALSE(item.mlInputs.IsSet());

  // With collaboration type 0 the writer picks distribution B, and only that record comes into
  // being.
  item.WriteSafetyStockData().nCount = 4;
  EXPECT_TRUE(item.distributionB.IsSet());
  EXPECT_FALSE(item.distributionA.IsSet());
  EXPECT_EQ(reader.SafetyStockData().nCount, 4);
  // The record is chosen at each call and not when the item is built. After the switch the read
  // turns to the unset A and gives 0, although B still holds 4.
  doc.collaborationType = 1;
  EXPECT_EQ(reader.SafetyStockData().nCount, 0) << "a collaboration type reads distribution A";
  EXPECT_FALSE(item.distributionA.IsSet());
  item.WriteSafetyStockData().values[7][0] = 2.5;
  EXPECT_TRUE(item.distributionA.IsSet());

  // The copy is taken while the value is 2.5. The later write of 9.0 goes to the item's record
  // alone, which a shared record would not allow.
  const OnFirstUse<PeriodOutputRecord> kept = item.distributionA;
  item.WriteSafetyStockData().values[7][0] = 9.0;
  EXPECT_EQ(kept.Read().values.at(7)[0], 2.5) << "a copy of the record is its own";
  EXPECT_EQ(reader.SafetyStockData().values.at(7)[0], 9.0);
}

TEST(ItemCopy, CopyFromDropsTheTargetsTrainedModel) {
  FakeDocument doc;
  const auto source = MakeEndItem(doc, 3);
  CItem target(&doc);
  target.mlSet = std::make_unique<MACHLEARNSET>();
  target.mlSpace.pSet = target.mlSet.get();
  // The target starts with a set and the source has none. Both the owner and the pointer must end
  // up null, since pSet would otherwise refer to the set just released.
  target.CopyFrom(*source, false);
  EXPECT_EQ(target.mlSet, nullptr);
  EXPECT_EQ(target.mlSpace.pSet, nullptr);
}

TEST(ItemCopy, ZeroPeriodsPerYearTakesTheProjects) {
  FakeDocument doc;
  doc.periodsPerYear = 4;
  // The source is built by hand because MakeEndItem would set nPpy to 12 and leave no zero to
  // replace. The copy must store the project's 4 both in the item and in its line.
  CItem source(&doc);
  source.SetLineText("X", true);
  CItem copy(source, true);
  EXPECT_EQ(copy.nPpy, 4);
  EXPECT_EQ(copy.line.nPpy, 4);
}

TEST(ItemCopy, SelfCopyChangesNothing) {
  FakeDocument doc;
  const auto item = MakeRichItem(doc);
  // The history and the conversions are saved by value first. Source and target are the same
  // object, so comparing the item with itself afterwards would prove nothing.
  const std::vector<double> history(item->series[0]->GetData(), item->series[0]->GetData() + 24);
  const auto conversions = item->conversionRows.Read();
  auto* const mlSet = item->mlSet.get();
  item->CopyFrom(*item, true);
  EXPECT_EQ(item->series[0]->m_nCount, 24);
  EXPECT_EQ(std::vector<double>(item->series[0]->GetData(), item->series[0]->GetData() + 24), history);
  EXPECT_EQ(item->conversionRows.Read(), conversions);
  EXPECT_EQ(item->strDescription, "Blue widget");
  EXPECT_EQ(item->line.szText, "WIDGET \\LOWER=5");
  // Comparing the address shows that the set was neither dropped nor rebuilt. An ordinary CopyFrom
  // releases the target's set, so copying an item to itself has to be treated apart.
  EXPECT_EQ(item->mlSet.get(), mlSet);
  EXPECT_EQ(item->status.changedBy, "boss");
}

TEST(ItemLifetime, DestructionReleasesCachedWorkingItems) {
  FakeDocument doc;
  {
    // The inner scope makes the destructor run inside the test. The document is declared outside
    // it and so outlives the items that refer to it.
    CItem item(&doc);
    auto work = std::make_unique<CItem>(&doc);
    work->mlSet = std::make_unique<MACHLEARNSET>();
    work->mlSpace.pSet = work->mlSet.get();
    // The move hands the working item to the map, so from here on the outer item's destructor is
    // the one that must release it.
    item.workItems.Write()["STORED"] = std::move(work);
    item.stat.AllocOutliers(4);
    item.smState.Alloc(12, 40);
  }
  // The sanitizer build reports any leak of the working item, its set or the arrays.
  SUCCEED();
}

TEST(ItemFlags, NeedsForecastClearsOnlyWhenBothAreSet) {
  FakeDocument doc;
  auto item = MakeEndItem(doc, 24);
  item->ResizeForecastSeries(0, true);
  // Construction leaves this flag true. It is cleared here so that the check after the second call
  // shows that the setter raised it.
  item->bForecastPending = false;
  // With the first argument false the fit must stay and no reconcile may be asked for, even though
  // the second is true.
  item->SetNeedsForecast(false, true);
  EXPECT_GT(item->nFitLength, 0);
  EXPECT_FALSE(item->bNeedsReconcile);
  item->SetNeedsForecast(true, true);
  EXPECT_TRUE(item->bForecastPending);
  EXPECT_EQ(item->nFitLength, 0);
  // Series 4 is emptied along with the fit length, while series 0 keeps its 24 values.
  EXPECT_EQ(item->series[4]->m_nCount, 0);
  EXPECT_EQ(item->series[0]->m_nCount, 24) << "the history stays";
  EXPECT_TRUE(item->bNeedsReconcile);
}

TEST(ItemFlags, InactiveDescendantClearsWhenDeadItemsAreKept) {
  for (const int skipDead : {0, 1}) {
    FakeDocument doc;
    doc.options.SkipDeadSKUs = skipDead;
    auto item = MakeEndItem(doc, 24);
    item->ResizeForecastSeries(0, true);
    item->SetHasInactiveDescendant(true);
    EXPECT_TRUE(item->bHasInactiveDescendant);
    // One equality covers both cases: with SkipDeadSKUs 0 the fit length must drop to 0, and with
    // 1 it must stay above it. The flag itself is set either way.
    EXPECT_EQ(item->nFitLength == 0, skipDead == 0) << "SkipDeadSKUs " << skipDead;
    item->SetInactive(true);
    EXPECT_TRUE(item->bInactive);
  }
}

TEST(ItemLine, ModifierTextAndLineFlags) {
  FakeDocument doc;
  // The count of 0 leaves the history empty, as line flags depend on the text alone. In the C++
  // source each doubled backslash is one backslash in the line.
  auto group = MakeEndItem(doc, 0, "_GROUP=G \\INDEXES \\TOPDOWN");
  EXPECT_TRUE(group->GetIndexes());
  EXPECT_TRUE(group->GetTopDown());
  auto item = MakeEndItem(doc, 0, "WIDGET \\EXSM=LA \\LOWER=5");
  EXPECT_NE(item->GetModifierText(false).find("LOWER"), std::string::npos);
  // The line text alone gave the item its model. The test stops here if there is none, since
  // DeleteModel would then have nothing to show.
  ASSERT_NE(item->line.pModel, nullptr);
  item->DeleteModel();
  EXPECT_EQ(item->line.pModel, nullptr);
}

} // namespace
} // namespace vantrel
