// Unit factors of an item: the lookup with its missing-value rules, the completeness tests
// and the import writer.

#include <gtest/gtest.h>

#include "app/core/items/item.h"
#include "tests/app/core/items/item_test_support.h"

namespace vantrel {
namespace {

using testing_support::FakeDocument;
using testing_support::MakeEndItem;

// Periods are numbered year x 12 + month, so this is January 2020 and adding 12 moves on exactly
// one year.
constexpr int kOrigin = 2020 * 12 + 1;

// The item gets a data path because without one it counts as not convertible and its factors read
// as 1. The resize gives it 36 history plus 12 forecast periods, the span that HasUnitFactor
// checks.
struct UnitsFixture {
  FakeDocument doc;
  std::unique_ptr<CItem> item;
  UnitsFixture() {
    item = MakeEndItem(doc, 36);
    item->dataPath = {"ALL", "WIDGET"};
    item->ResizeForecastSeries(0, true); // periods origin .. origin + 47
  }
};

// Row 1 holds a factor of 3 throughout, so the later results of 1 show that an empty data path or
// a group line is decided before the stored rows are looked at.
TEST(ItemUnitFactor, NonConvertibleItemsAndBaseUnitsHaveFactorOne) {
  UnitsFixture f;
  f.item->conversionRows.Write()[1].dFactor = 3.0;
  EXPECT_EQ(f.item->GetUnitFactor(0, kOrigin), 1.0);
  EXPECT_EQ(f.item->GetUnitFactor(-1, kOrigin), 1.0);
  EXPECT_EQ(f.item->GetUnitFactor(1, kOrigin), 3.0);
  f.item->dataPath.clear();
  EXPECT_EQ(f.item->GetUnitFactor(1, kOrigin), 1.0);
  EXPECT_EQ(f.item->GetUnitConstant(1), 1.0);
  f.item->dataPath = {"W"};
  f.item->line.nKind = kLineGroup;
  EXPECT_EQ(f.item->GetUnitFactor(1, kOrigin), 1.0);
}

TEST(ItemUnitFactor, LookupTable) {
  struct Case {
    const char* name;
    bool hasEntry;
    double constant;
    bool hasPeriodFactor; // a factor of 3 at kOrigin + 1 only
    int period;
    int sparse;
    double want;
  };
  // The factor of the period comes first, then a constant other than -9999. If neither is there,
  // AllowSparseConv turns the missing value into 0, but not for an entry that has no period
  // factors at all: the fifth case stays -9999 although sparse is on.
  const Case cases[] = {
      {"per-period factor wins", true, 2.5, true, kOrigin + 1, 0, 3.0},
      {"constant elsewhere", true, 2.5, true, kOrigin + 2, 0, 2.5},
      {"per-period only, missing, strict", true, -9999.0, true, kOrigin + 2, 0, -9999.0},
      {"per-period only, missing, sparse", true, -9999.0, true, kOrigin + 2, 1, 0.0},
      {"constant -9999 only, sparse", true, -9999.0, false, kOrigin, 1, -9999.0},
      {"tiny constant still returned", true, 1e-9, false, kOrigin, 0, 1e-9},
      {"no entry, strict", false, 0.0, false, kOrigin, 0, -9999.0},
      {"no entry, sparse", false, 0.0, false, kOrigin, 1, 0.0},
  };
  for (const Case& c : cases) {
    // A new fixture for each case keeps the rows and options of one case out of the next.
    UnitsFixture f;
    f.doc.options.AllowSparseConv = c.sparse;
    if (c.hasEntry) {
      f.item->conversionRows.Write()[1].dFactor = c.constant;
      if (c.hasPeriodFactor) f.item->conversionRows.Write()[1].factors[kOrigin + 1] = 3.0;
    }
    EXPECT_EQ(f.item->GetUnitFactor(1, c.period), c.want) << c.name;
  }
}

TEST(ItemUnitFactor, CurrentUnitsAndConstant) {
  UnitsFixture f;
  f.item->SetUnitConstant(1, 4.0);
  f.doc.unitsIndex = 1;
  EXPECT_EQ(f.item->GetCurrentUnitFactor(kOrigin + 5), 4.0);
  EXPECT_EQ(f.item->GetUnitConstant(1), 4.0);
  // Units without an entry read as constant 1 here, whereas GetUnitFactor reports them as missing.
  // A stored -9999 is returned as it stands.
  EXPECT_EQ(f.item->GetUnitConstant(2), 1.0);
  f.item->SetUnitConstant(1, -9999.0);
  EXPECT_EQ(f.item->GetUnitConstant(1), -9999.0);
}

// The units need a usable factor in each of the 48 periods, from the period itself or from the
// constant. Index -1 fails here although GetUnitFactor gives 1 for it.
TEST(ItemHasUnitFactor, WholeSpanNeeded) {
  UnitsFixture f;
  EXPECT_TRUE(f.item->HasUnitFactor(0));
  EXPECT_FALSE(f.item->HasUnitFactor(1));
  EXPECT_FALSE(f.item->HasUnitFactor(-1));
  UnitConversion entry;
  for (int p = kOrigin; p <= kOrigin + 47; ++p) entry.factors[p] = 2.0;
  f.item->SetUnitEntry(1, entry);
  EXPECT_TRUE(f.item->HasUnitFactor(1));
  f.item->conversionRows.Write()[1].factors[kOrigin + 47] = 1e-9;
  EXPECT_FALSE(f.item->HasUnitFactor(1)) << "a factor of 1e-9 is no factor";
  f.item->conversionRows.Write()[1].factors.erase(kOrigin + 47);
  EXPECT_FALSE(f.item->HasUnitFactor(1));
  // The last period is now without a factor of its own. A constant of 1e-9 is too small to fill
  // that gap; the 5.0 below does fill it.
  f.item->SetUnitConstant(1, 1e-9);
  EXPECT_FALSE(f.item->HasUnitFactor(1));
  f.item->SetUnitConstant(1, 5.0);
  EXPECT_TRUE(f.item->HasUnitFactor(1));
}

// With a count of 3, units 1 and 2 are examined after the base units. A constant ends the search
// with success at once, while a unit that fails ends it with failure.
TEST(ItemHasAllUnitFactors, UnitsInOrderAndStopsAtAConstant) {
  UnitsFixture f;
  f.doc.unitsCount = 3;
  EXPECT_FALSE(f.item->HasAllUnitFactors());
  f.item->SetUnitConstant(1, 2.0);
  EXPECT_TRUE(f.item->HasAllUnitFactors()) << "units 2 is not examined after a constant";
  // Drops both entries, so that the constant of units 2 is then the one thing present and cannot
  // make up for units 1.
  f.item->conversionRows.Reset();
  f.item->SetUnitConstant(2, 2.0);
  EXPECT_FALSE(f.item->HasAllUnitFactors()) << "units 1 missing";
  // Per-period factors up to the project's last historic period - holdout + horizon.
  UnitConversion entry;
  // The last historic period is 2022-12, so the factors run to 2023-12. Units 2 still has its
  // constant from above, so the result now depends on units 1 alone.
  for (int p = kOrigin; p <= f.doc.lastHistoric + 12; ++p) entry.factors[p] = 2.0;
  f.item->SetUnitEntry(1, entry);
  EXPECT_TRUE(f.item->HasAllUnitFactors());
  f.item->conversionRows.Write()[1].factors.erase(f.doc.lastHistoric + 12);
  EXPECT_FALSE(f.item->HasAllUnitFactors());
  // With sparse factors allowed, the gap just made in units 1 no longer counts as missing.
  f.doc.options.AllowSparseConv = 1;
  EXPECT_TRUE(f.item->HasAllUnitFactors());
  f.doc.options.AllowSparseConv = 0;
  f.doc.unitsCount = 1;
  EXPECT_TRUE(f.item->HasAllUnitFactors());
}

TEST(ItemSetUnitConversion, ReplaceAndMerge) {
  UnitsFixture f;
  ConversionRow row;
  // A replace takes the period values as they are, and the -9999 passed with them is stored to
  // mean that there is no constant.
  row.values = {{kOrigin, 2.0}, {kOrigin + 1, 3.0}};
  f.item->SetUnitConversion(1, row, -9999.0, false);
  EXPECT_EQ(f.item->conversionRows.Write()[1].factors, row.values);
  EXPECT_EQ(f.item->conversionRows.Write()[1].dFactor, -9999.0);

  // Merge: period values replace theirs and keep the others; a constant given replaces.
  ConversionRow more;
  more.values = {{kOrigin + 1, 5.0}, {kOrigin + 2, 6.0}};
  f.item->SetUnitConversion(1, more, 1.5, true);
  EXPECT_EQ(f.item->conversionRows.Write()[1].factors,
            (std::map<int, double>{{kOrigin, 2.0}, {kOrigin + 1, 5.0}, {kOrigin + 2, 6.0}}));
  EXPECT_EQ(f.item->conversionRows.Write()[1].dFactor, 1.5);

  // A merge of a bare constant changes only the constant.
  f.item->SetUnitConversion(1, ConversionRow{}, 2.5, true);
  EXPECT_EQ(f.item->conversionRows.Write()[1].factors.size(), 3u);
  EXPECT_EQ(f.item->conversionRows.Write()[1].dFactor, 2.5);

  // Without period values the named constants, then the named tables, are written in name
  // order; the last one written remains.
  ConversionRow named;
  // Listed as b, a but written as a, b: 7 goes in first and 8 replaces it.
  named.namedConstants = {{"b", 8.0}, {"a", 7.0}};
  f.item->SetUnitConversion(2, named, -9999.0, true);
  EXPECT_EQ(f.item->conversionRows.Write()[2].dFactor, 8.0);
  // Named tables follow the named constants, so the table's 4 replaces the 8 just written and its
  // period factor comes along with it.
  named.namedTables["t"] = UnitConversion{{{kOrigin, 9.0}}, 4.0};
  f.item->SetUnitConversion(2, named, -9999.0, true);
  EXPECT_EQ(f.item->conversionRows.Write()[2].dFactor, 4.0);
  EXPECT_EQ(f.item->conversionRows.Write()[2].factors, (std::map<int, double>{{kOrigin, 9.0}}));
}

} // namespace
} // namespace vantrel
