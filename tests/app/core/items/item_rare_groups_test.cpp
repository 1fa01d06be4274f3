// The groups of an item that most items never use are allocated on the first write: an
// unset group reads as its default, and a forecast run of an ordinary item allocates none.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "app/core/items/compare_maps.h"
#include "app/core/items/item_calc_cells.h"
#include "app/core/items/item_snapshot.h"
#include "app/core/items/on_first_use.h"
#include "app/core/items/row_kinds.h"
#include "app/core/overrides/override_record.h"
#include "app/core/series/variable.h"
#include "platform/archive/binary_archive.h"
#include "tests/app/core/items/item_forecast_test_support.h"

namespace vantrel {
namespace {

using testing_support::ForecastDocument;
using testing_support::MakeRunItem;
using testing_support::Period;

TEST(OnFirstUseTest, ReadsTheDefaultUntilWrittenAndCopiesDeep) {
  OnFirstUse<std::map<int, double>> values;
  EXPECT_TRUE(values.Read().empty());
  EXPECT_FALSE(values.IsSet()) << "reading allocates nothing";
  values.Write()[3] = 1.5;
  ASSERT_TRUE(values.IsSet());
  OnFirstUse<std::map<int, double>> copy(values);
  copy.Write()[3] = 2.5;
  EXPECT_EQ(values.Read().at(3), 1.5) << "a copy owns its own group";
  EXPECT_EQ(copy.Read().at(3), 2.5);
  copy = OnFirstUse<std::map<int, double>>{};
  EXPECT_FALSE(copy.IsSet());
  values.Reset();
  EXPECT_FALSE(values.IsSet());
  EXPECT_TRUE(values.Read().empty());

  values.Set({{1, 4.0}});
  EXPECT_EQ(values.Read().at(1), 4.0);
  values.Set({});
  EXPECT_FALSE(values.IsSet()) << "setting the default value releases the group";
}

TEST(ItemRareGroupsTest, AForecastRunKeepsTheRareGroupsUnsetAndTheComparisonsExceptOnAComparisonCopy) {
  ForecastDocument doc;
  auto item = MakeRunItem(doc, 36);
  const int fitStart = item->GetFitStartPeriod();
  EXPECT_EQ(item->RunForecast(4, fitStart, 0, true, nullptr), 0);
  EXPECT_FALSE(item->compareMaps.IsSet());
  EXPECT_FALSE(item->comparisonRows.IsSet());
  EXPECT_FALSE(item->archiveRows.IsSet());
  EXPECT_FALSE(item->distributionA.IsSet());
  EXPECT_FALSE(item->distributionB.IsSet());
  EXPECT_FALSE(item->mlInputs.IsSet());
  EXPECT_FALSE(item->storedPeriodValues.IsSet()) << "the item has no mapped history";
  EXPECT_FALSE(item->mappedHistoryWork.IsSet());
  EXPECT_FALSE(item->levelCalcRows.IsSet());
  EXPECT_FALSE(item->calcSlots.IsSet());
  EXPECT_FALSE(item->formulaOverrides.IsSet());
  EXPECT_FALSE(item->overrideRowValues.IsSet());
  EXPECT_FALSE(item->rowTotals.IsSet());
  EXPECT_FALSE(item->workItems.IsSet());
  EXPECT_FALSE(item->outlierOverride.IsSet());
  EXPECT_FALSE(item->diagnosticsPreview.IsSet());
  EXPECT_FALSE(item->calcRowCells.IsSet());
  EXPECT_FALSE(item->inheritedOverrides.IsSet());
  EXPECT_FALSE(item->outlierValues.IsSet()) << "the project corrects no outliers";
  EXPECT_FALSE(item->timeFenceValues.IsSet()) << "the project has no time fence";
  EXPECT_FALSE(item->overrideCells.IsSet());
  EXPECT_FALSE(item->calculatedRows.IsSet());
  EXPECT_FALSE(item->externalRows.IsSet());
  EXPECT_FALSE(item->explanatoryRows.IsSet());
  EXPECT_FALSE(item->conversionRows.IsSet()) << "the project has only its base units";
  EXPECT_FALSE(item->mappedHistory.IsSet()) << "the project maps no history";

  item->bComparisonCopy = true;
  EXPECT_EQ(item->RunForecast(4, fitStart, 0, true, nullptr), 0);
  const PeriodMap& fitted = item->compareMaps.Read()[kCompareFitted];
  ASSERT_FALSE(fitted.empty());
  EXPECT_EQ(fitted.begin()->first, fitStart);
  EXPECT_FALSE(item->comparisonRows.IsSet());

  // The same item forecast on its own again drops the copy's fitted values.
  item->bComparisonCopy = false;
  EXPECT_EQ(item->RunForecast(4, fitStart, 0, true, nullptr), 0);
  EXPECT_TRUE(item->compareMaps.Read()[kCompareFitted].empty());
}

TEST(ItemRareGroupsTest, UnsetArchiveRowsReadAsMissing) {
  ForecastDocument doc;
  auto item = MakeRunItem(doc, 36);
  EXPECT_FALSE(item->HasArchiveRowValue(0, 1, 3, Period(2023, 1)));
  EXPECT_FALSE(item->archiveRows.IsSet());
  item->archiveRows.Write()[0][0][1][Period(2023, 1)] = 12.0;
  EXPECT_TRUE(item->HasArchiveRowValue(0, 1, 3, Period(2023, 1)));
  EXPECT_EQ(item->GetArchiveRowValue(0, 1, 3, Period(2023, 1)), 12.0);
}

// Unwritten groups read as the members did before they were made on use: empty maps, the
// outlier settings' and the preview's defaults, no integer forecast.
TEST(ItemRareGroupsTest, UnwrittenGroupsReadAsTheirDefaults) {
  ForecastDocument doc;
  auto item = MakeRunItem(doc, 36);
  const int period = Period(2023, 1);
  EXPECT_FALSE(item->HasForecastValueAt(Period(2019, 12))) << "before the item, nothing stored";
  EXPECT_EQ(item->GetIntegerForecast(period, true, false), -9999.0);
  EXPECT_EQ(item->GetIntegerForecast(period, false, false), -9999.0);
  EXPECT_EQ(item->outlierOverride.Read(), OutlierSettings{});
  EXPECT_FALSE(item->diagnosticsPreview.Read().IsOn());
  EXPECT_TRUE(item->calcSlots.Read().evaluatedRows.empty());
  EXPECT_TRUE(item->calcSlots.Read().boundRows.empty());
  EXPECT_FALSE(item->rowTotals.IsSet() || item->outlierOverride.IsSet() || item->calcSlots.IsSet())
      << "reading made nothing";
}

// A written group travels with the item's copy and its snapshot, as the member did; an
// unwritten one comes back unwritten.
TEST(ItemRareGroupsTest, AWrittenGroupSurvivesTheCopyAndTheSnapshotAndAnUnwrittenOneStaysUnset) {
  ForecastDocument doc;
  auto item = MakeRunItem(doc, 36);
  const int period = Period(2023, 2);
  item->formulaOverrides.Write()[1] = "=HIST[2022-12]*2";
  item->storedPeriodValues.Write()[period] = 8.5;

  const CItem copy(*item, false);
  EXPECT_EQ(copy.formulaOverrides.Read(), item->formulaOverrides.Read());
  item->formulaOverrides.Write()[1] = "=1";
  EXPECT_EQ(copy.formulaOverrides.Read().at(1), "=HIST[2022-12]*2") << "the copy owns its group";

  platform::ArchiveWriter out;
  StoreSnapshot(*item, out);
  CItem loaded(&doc);
  platform::ArchiveReader in(out.Bytes());
  LoadSnapshot(loaded, in, 108);
  EXPECT_EQ(loaded.storedPeriodValues.Read(), item->storedPeriodValues.Read());
  EXPECT_TRUE(loaded.HasForecastValueAt(period));
  EXPECT_EQ(loaded.GetForecastValueAt(period), 8.5);

  auto plain = MakeRunItem(doc, 36);
  platform::ArchiveWriter plainOut;
  StoreSnapshot(*plain, plainOut);
  CItem plainLoaded(&doc);
  platform::ArchiveReader plainIn(plainOut.Bytes());
  LoadSnapshot(plainLoaded, plainIn, 108);
  EXPECT_FALSE(plainLoaded.storedPeriodValues.IsSet()) << "an empty map read back makes no group";
  platform::ArchiveWriter again;
  StoreSnapshot(plainLoaded, again);
  EXPECT_EQ(again.Bytes(), plainOut.Bytes());
}

// The item's snapshot loaded into a new item; that item's snapshot must be the same bytes.
std::unique_ptr<CItem> SnapshotRoundTrip(ForecastDocument& doc, const CItem& item) {
  platform::ArchiveWriter out;
  StoreSnapshot(item, out);
  auto loaded = std::make_unique<CItem>(&doc);
  platform::ArchiveReader in(out.Bytes());
  LoadSnapshot(*loaded, in, 108);
  platform::ArchiveWriter again;
  StoreSnapshot(*loaded, again);
  EXPECT_EQ(again.Bytes(), out.Bytes());
  return loaded;
}

// The calculated rows' cells are made by their first write: a lookup leaves them unset, a
// copy of the group owns its own, the item's copy takes none (the database fills them), and the
// snapshot (which holds none) reads back and writes again the same bytes.
TEST(ItemRareGroupsTest, CalculatedRowCellsAreMadeOnTheFirstWriteAndCopiedDeep) {
  ForecastDocument doc;
  auto item = MakeRunItem(doc, 36);
  const int period = Period(2023, 3);
  EXPECT_EQ(item->FindRowCell(2, period), nullptr);
  EXPECT_FALSE(item->calcRowCells.IsSet()) << "reading made nothing";

  item->calcRowCells.Write()[2][period].strFormula = "=HIST[-12]";
  ASSERT_TRUE(item->calcRowCells.IsSet());
  const ItemRowCell* cell = item->FindRowCell(2, period);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->strFormula, "=HIST[-12]");
  EXPECT_EQ(item->FindRowCell(2, period + 1), nullptr);
  EXPECT_EQ(item->FindRowCell(3, period), nullptr);

  const auto cells = item->calcRowCells;
  item->calcRowCells.Write()[2][period].strFormula = "=1";
  EXPECT_EQ(cells.Read().at(2).at(period).strFormula, "=HIST[-12]") << "a copy owns its cells";
  const CItem copy(*item, false);
  EXPECT_FALSE(copy.calcRowCells.IsSet());

  const auto loaded = SnapshotRoundTrip(doc, *item);
  EXPECT_FALSE(loaded->calcRowCells.IsSet());
}

// The inherited overrides are made by their first write: reading them leaves them unset, a
// copy of the group owns its own, the item's copy takes none (the database fills them), and the
// snapshot (which holds none) reads back and writes again the same bytes.
TEST(ItemRareGroupsTest, InheritedOverridesAreMadeOnTheFirstWriteAndCopiedDeep) {
  ForecastDocument doc;
  auto item = MakeRunItem(doc, 36);
  const int period = Period(2023, 3);
  EXPECT_TRUE(item->inheritedOverrides.Read().empty());
  EXPECT_FALSE(item->inheritedOverrides.IsSet()) << "reading made nothing";

  item->inheritedOverrides.Write()[period] = OverrideSnapshot{4, period, 12.5, true, {}, "planner"};
  ASSERT_TRUE(item->inheritedOverrides.IsSet());
  const auto inherited = item->inheritedOverrides;
  item->inheritedOverrides.Write()[period].dValue = 3.0;
  EXPECT_DOUBLE_EQ(inherited.Read().at(period).dValue, 12.5) << "a copy owns its overrides";
  EXPECT_TRUE(inherited.Read().at(period).bLock);
  EXPECT_DOUBLE_EQ(item->inheritedOverrides.Read().at(period).dValue, 3.0);
  const CItem copy(*item, false);
  EXPECT_FALSE(copy.inheritedOverrides.IsSet());

  const auto loaded = SnapshotRoundTrip(doc, *item);
  EXPECT_FALSE(loaded->inheritedOverrides.IsSet());
}

// The outliers' corrected values are made by their first write: the lookups leave them unset,
// a copy of the group owns its own, the item's copy takes none (a run finds them again), and
// the snapshot (which holds none) reads back and writes again the same bytes.
TEST(ItemRareGroupsTest, OutlierValuesAreMadeOnTheFirstWriteAndCopiedDeep) {
  ForecastDocument doc;
  auto item = MakeRunItem(doc, 36);
  const int period = Period(2021, 3);
  EXPECT_FALSE(item->IsOutlierPeriod(period));
  EXPECT_EQ(item->GetOutlierValue(period), -9999.0);
  EXPECT_EQ(item->CountOutliers(), 0);
  EXPECT_TRUE(item->GetOutlierBarRows(0).empty());
  EXPECT_FALSE(item->outlierValues.IsSet()) << "reading made nothing";

  item->outlierValues.Write()[period] = 41.5;
  ASSERT_TRUE(item->outlierValues.IsSet());
  const auto values = item->outlierValues;
  item->outlierValues.Write()[period] = 2.0;
  EXPECT_EQ(values.Read().at(period), 41.5) << "a copy owns its values";
  EXPECT_EQ(item->outlierValues.Read().at(period), 2.0);
  const CItem copy(*item, false);
  EXPECT_FALSE(copy.outlierValues.IsSet());

  const auto loaded = SnapshotRoundTrip(doc, *item);
  EXPECT_FALSE(loaded->outlierValues.IsSet());
  EXPECT_EQ(item->CollectOutliers(), 0) << "the project's outlier logic is off";
  EXPECT_FALSE(item->outlierValues.IsSet()) << "collecting none releases the values";
}

// The time fence's frozen values are made by their first write: the lookups leave them unset,
// the item's copy owns a copy of its own, and the snapshot (which holds none) reads back and
// writes again the same bytes.
TEST(ItemRareGroupsTest, TimeFenceValuesAreMadeOnTheFirstWriteAndCopiedDeep) {
  ForecastDocument doc;
  auto item = MakeRunItem(doc, 36);
  const int fitStart = item->GetFitStartPeriod();
  ASSERT_EQ(item->RunForecast(4, fitStart, 0, true, nullptr), 0);
  const int first = item->GetFirstForecastPeriod();
  EXPECT_EQ(item->GetTimeFenceValue(first), -9999.0);
  EXPECT_FALSE(item->ApplyTimeFenceValue(first));
  EXPECT_FALSE(item->timeFenceValues.IsSet()) << "reading made nothing";

  item->SaveForecastSnapshot();
  ASSERT_TRUE(item->timeFenceValues.IsSet());
  const double frozen = item->timeFenceValues.Read().at(first);
  EXPECT_EQ(frozen, item->GetSeriesValue(kSeriesAdjusted, first, false));
  const CItem copy(*item, false);
  item->timeFenceValues.Write()[first] = frozen + 1.0;
  EXPECT_EQ(copy.timeFenceValues.Read().at(first), frozen) << "the item's copy owns its values";
  EXPECT_EQ(copy.timeFenceValues.Read().size(), item->timeFenceValues.Read().size());

  const auto loaded = SnapshotRoundTrip(doc, *item);
  EXPECT_FALSE(loaded->timeFenceValues.IsSet());
}

// The per-period override cells are made by their first write: the lookups and a reset of a
// period leave them unset, a copy of the group owns its own, the item's copy takes none (the
// database fills them), and the snapshot (which holds none) reads back and writes again the
// same bytes.
TEST(ItemRareGroupsTest, OverrideCellsAreMadeOnTheFirstWriteAndCopiedDeep) {
  ForecastDocument doc;
  auto item = MakeRunItem(doc, 36);
  const int period = Period(2023, 2);
  EXPECT_EQ(item->GetOverrideCellValue(period), -9999.0);
  EXPECT_FALSE(item->ResetOverrideAt(period));
  EXPECT_FALSE(item->overrideCells.IsSet()) << "reading or resetting made nothing";

  OverrideCell cell;
  cell.dValue = 14.0;
  item->overrideCells.Write()[period] = cell;
  ASSERT_TRUE(item->overrideCells.IsSet());
  EXPECT_EQ(item->GetOverrideCellValue(period), 14.0);
  const auto cells = item->overrideCells;
  item->overrideCells.Write()[period].dValue = 3.0;
  EXPECT_EQ(cells.Read().at(period).dValue, 14.0) << "a copy owns its cells";
  const CItem copy(*item, false);
  EXPECT_FALSE(copy.overrideCells.IsSet());

  const auto loaded = SnapshotRoundTrip(doc, *item);
  EXPECT_FALSE(loaded->overrideCells.IsSet());
  EXPECT_FALSE(item->ResetOverrideAt(period));
  EXPECT_EQ(item->GetOverrideCellValue(period), -9999.0) << "the reset erased the cell";
}

// The calculated rows' values are made by their first write: the lookups, an empty sum and a
// removal leave them unset, a copy of the group owns its own, removing the last value
// releases them, and the snapshot (which holds none) reads back and writes again the same
// bytes.
TEST(ItemRareGroupsTest, CalculatedRowValuesAreMadeOnTheFirstWriteAndCopiedDeep) {
  ForecastDocument doc;
  auto item = MakeRunItem(doc, 36);
  auto other = MakeRunItem(doc, 36);
  const int period = Period(2023, 1);
  const RowReference row{kRowKindCalculated, 2};
  EXPECT_FALSE(item->HasCalculatedRow(2));
  EXPECT_FALSE(item->HasRowData(row));
  EXPECT_TRUE(item->GetRowDataMap(row).empty());
  item->AddCalculatedValuesFrom(*other, period);
  item->RemoveCalculatedValuesAt({period});
  EXPECT_FALSE(item->calculatedRows.IsSet()) << "reading made nothing";

  other->calculatedRows.Write()[2][period] = 6.0;
  item->AddCalculatedValuesFrom(*other, period);
  ASSERT_TRUE(item->calculatedRows.IsSet());
  EXPECT_TRUE(item->HasCalculatedRow(2));
  EXPECT_EQ(item->GetRowDataMap(row).at(period), 6.0);
  const auto values = item->calculatedRows;
  item->calculatedRows.Write()[2][period] = 1.0;
  EXPECT_EQ(values.Read().at(2).at(period), 6.0) << "a copy owns its values";
  const CItem copy(*item, false);
  EXPECT_FALSE(copy.calculatedRows.IsSet());

  const auto loaded = SnapshotRoundTrip(doc, *item);
  EXPECT_FALSE(loaded->calculatedRows.IsSet());
  item->RemoveCalculatedValuesAt({period});
  EXPECT_FALSE(item->calculatedRows.IsSet()) << "removing the last value releases the rows";
}

// The external and explanatory rows are made by their first write: the lookups and a removal
// leave them unset, the item's copy owns a copy of its own, and the snapshot keeps their
// values (and makes none for an item without any), writing them again as the same bytes.
TEST(ItemRareGroupsTest, ExternalAndExplanatoryRowsAreMadeOnTheFirstWriteAndSaved) {
  ForecastDocument doc;
  auto item = MakeRunItem(doc, 36);
  const int period = Period(2023, 1);
  const RowReference external{kRowKindExternal, 1};
  const RowReference explanatory{kRowKindExplanatory, 0};
  EXPECT_FALSE(item->HasRowData(external));
  EXPECT_FALSE(item->HasRowData(explanatory));
  EXPECT_TRUE(item->GetRowDataMap(external).empty());
  item->RemoveExternalRow(1);
  EXPECT_EQ(item->AddExternalRowsFrom(*MakeRunItem(doc, 36)), 0);
  EXPECT_FALSE(item->externalRows.IsSet() || item->explanatoryRows.IsSet()) << "reading made nothing";

  item->SetExternalRowData(1, {{period, 4.0}}, false);
  item->SetExplanatoryRowData(0, {{period, 9.5}}, true);
  ASSERT_TRUE(item->externalRows.IsSet() && item->explanatoryRows.IsSet());
  EXPECT_EQ(item->GetRowDataMap(external).at(period), 4.0);
  EXPECT_EQ(item->GetRowDataMap(explanatory).at(period), 9.5);
  const CItem copy(*item, false);
  item->externalRows.Write()[1][period] = 5.0;
  EXPECT_EQ(copy.externalRows.Read().at(1).at(period), 4.0) << "the item's copy owns its rows";
  EXPECT_EQ(copy.explanatoryRows.Read(), item->explanatoryRows.Read());

  const auto loaded = SnapshotRoundTrip(doc, *item);
  EXPECT_EQ(loaded->externalRows.Read(), item->externalRows.Read());
  EXPECT_EQ(loaded->explanatoryRows.Read(), item->explanatoryRows.Read());
  const auto plain = SnapshotRoundTrip(doc, *MakeRunItem(doc, 36));
  EXPECT_FALSE(plain->externalRows.IsSet() || plain->explanatoryRows.IsSet());
}

// The units conversions are made by their first write: the unit lookups leave them unset, the
// item's copy owns a copy of its own, and the snapshot keeps them (and makes none for an item
// without any), writing them again as the same bytes.
TEST(ItemRareGroupsTest, UnitsConversionsAreMadeOnTheFirstWriteAndSaved) {
  ForecastDocument doc;
  auto item = MakeRunItem(doc, 36);
  EXPECT_FALSE(item->HasUnitFactor(1));
  EXPECT_EQ(item->GetUnitConstant(1), 1.0) << "an absent conversion gives the factor 1";
  EXPECT_TRUE(item->GetRowDataMap({kRowKindConverted, 1}).empty());
  EXPECT_FALSE(item->conversionRows.IsSet()) << "reading made nothing";

  item->SetUnitConstant(1, 2.5);
  ASSERT_TRUE(item->conversionRows.IsSet());
  EXPECT_TRUE(item->HasUnitFactor(1));
  const CItem copy(*item, false);
  item->SetUnitConstant(1, 4.0);
  EXPECT_EQ(copy.conversionRows.Read().at(1).dFactor, 2.5) << "the item's copy owns its conversions";

  const auto loaded = SnapshotRoundTrip(doc, *item);
  EXPECT_EQ(loaded->conversionRows.Read(), item->conversionRows.Read());
  const auto plain = SnapshotRoundTrip(doc, *MakeRunItem(doc, 36));
  EXPECT_FALSE(plain->conversionRows.IsSet());
}

// The mapped history is made by its first write: the history lookups and adding an item
// without any leave it unset, the item's copy owns a copy of its own, a map wholly before the
// project releases it, and the snapshot (which holds none) reads back and writes again the
// same bytes.
TEST(ItemRareGroupsTest, MappedHistoryIsMadeOnTheFirstWriteAndCopiedDeep) {
  ForecastDocument doc;
  auto item = MakeRunItem(doc, 36);
  const int period = item->GetOrigin() + 1;
  const double own = item->GetHistoryValueWithMapped(period);
  EXPECT_FALSE(item->HasMappedHistory());
  EXPECT_TRUE(item->GetMappedHistory(false).empty());
  EXPECT_EQ(item->GetBasePeriod(), item->GetOrigin());
  EXPECT_TRUE(item->AddMappedHistoryFrom(*MakeRunItem(doc, 36)).empty());
  EXPECT_FALSE(item->mappedHistory.IsSet()) << "reading made nothing";

  item->SetMappedHistory({{period, 5.0}});
  ASSERT_TRUE(item->mappedHistory.IsSet());
  EXPECT_TRUE(item->HasMappedHistory());
  EXPECT_EQ(item->GetHistoryValueWithMapped(period), own + 5.0);
  const CItem copy(*item, false);
  item->mappedHistory.Write()[period] = 1.0;
  EXPECT_EQ(copy.mappedHistory.Read().at(period), 5.0) << "the item's copy owns its history";

  const auto loaded = SnapshotRoundTrip(doc, *item);
  EXPECT_FALSE(loaded->mappedHistory.IsSet());
  item->SetMappedHistory({{doc.GetFirstHistoricPeriod() - 1, 2.0}});
  EXPECT_FALSE(item->mappedHistory.IsSet()) << "nothing within the project releases the history";
}

// The item holds its series in place: each is reached by number, never null, and a copy's
// series are its own.
TEST(ItemRareGroupsTest, TheSeriesLiveInTheItemAndACopyHasItsOwn) {
  ForecastDocument doc;
  auto item = MakeRunItem(doc, 36);
  const CItem copy(*item, false);
  for (int n = 0; n < kSeriesCount; ++n) {
    const auto slot = static_cast<std::size_t>(n);
    ASSERT_NE(copy.series[slot], nullptr);
    EXPECT_NE(copy.series[slot], item->series[slot]);
    EXPECT_EQ(copy.series[slot]->m_nCount, item->series[slot]->m_nCount) << n;
  }
  const double before = copy.series[kSeriesHistory]->Values()[0];
  item->series[kSeriesHistory]->SetAt(0, before + 1.0);
  EXPECT_EQ(copy.series[kSeriesHistory]->Values()[0], before);
}

} // namespace
} // namespace vantrel
