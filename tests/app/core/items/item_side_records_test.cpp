// Item statuses, rolling-evaluation sums, the equal-values test, regression-term keywords
// and the JSON export of item data.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/core/items/json_export.h"
#include "app/core/items/regression_terms.h"
#include "app/core/items/rolling_evaluation.h"
#include "app/core/items/status_records.h"
#include "app/core/items/value_queries.h"
#include "line_test_support.h"

namespace vantrel {
namespace {

TEST(ItemStatusTest, StampingRules) {
  ItemStatusRecord record;
  // Id 3 with confirmation sets both stamps and both names from the same moment and user, so the
  // two pairs must compare equal.
  record.SetStatus(3, true);
  ASSERT_EQ(record.changedAt.GetStatus(), platform::OleDate::Status::Valid);
  EXPECT_EQ(record.confirmedAt, record.changedAt);
  EXPECT_EQ(record.GetConfirmedBy(), record.changedBy);
  // Id 2 with confirmation stamps the change but keeps the second stamp.
  const platform::OleDate confirmed(45000.5);
  // A fixed stamp and name are planted so that a kept confirmation can be told apart from one
  // freshly stamped with the current time.
  record.confirmedAt = confirmed;
  record.confirmedBy = "someone";
  record.SetStatus(2, true);
  EXPECT_EQ(record.confirmedAt, confirmed);
  EXPECT_EQ(record.GetConfirmedBy(), ""); // only shown from id 3 on
  // Passing false wipes the record's history: both dates become null and both names empty,
  // including the confirmation that the change to id 2 had kept.
  record.SetStatus(1, false);
  EXPECT_EQ(record.changedAt.GetStatus(), platform::OleDate::Status::Null);
  EXPECT_EQ(record.confirmedAt.GetStatus(), platform::OleDate::Status::Null);
  EXPECT_TRUE(record.changedBy.empty() && record.confirmedBy.empty());
  // Navigating: 1 becomes 2 once; later visits re-stamp and report false.
  EXPECT_TRUE(record.Touch());
  EXPECT_EQ(record.nStatus, 2);
  EXPECT_EQ(record.changedAt.GetStatus(), platform::OleDate::Status::Valid);
  // The return value tells a first visit from a later one, so a caller can react to the change
  // from 1 to 2 just once.
  EXPECT_FALSE(record.Touch());
  EXPECT_EQ(record.nStatus, 2);
}

TEST(ItemStatusTest, ListIndexAndLookups) {
  ItemStatusList list;
  list.AppendEntry({.nId = 4, .szName = "Open", .nValue2 = 7});
  list.AppendEntry({.nId = 5, .szName = "Done"});
  list.AppendEntry({.nId = 6, .szName = "Open"});
  // The name index is rebuilt after the three entries are in. "Open" is defined twice, so the name
  // leads to id 6, while looking up id 4 still finds its own entry with the extra value 7.
  list.RebuildIndex();
  EXPECT_EQ(list.FindId("Open"), 6); // the later definition wins
  // 0 stands for "not found", so it can't serve as the id of a real status.
  EXPECT_EQ(list.FindId("open"), 0); // names are compared with their case
  ItemStatusRecord status;
  status.nStatus = 4;
  EXPECT_EQ(GetStatusName(list, status), "Open");
  EXPECT_EQ(GetStatusExtraValue(list, status), 7);
  // An id missing from the list isn't an error: the name falls back to "NA" and the extra value to
  // 0.
  status.nStatus = 9;
  EXPECT_EQ(GetStatusName(list, status), "NA");
  EXPECT_EQ(GetStatusExtraValue(list, status), 0);
  list.FreeEntries();
  EXPECT_TRUE(list.Entries().empty());
}

rollstat Entry(double mad, int nMad, double mape, int nMape, double sumActual) {
  // The braces zero the fields that aren't set below. dMad and dMape are sums over the points, not
  // averages; the cumulative methods divide them by the counts.
  rollstat e{};
  e.dMad = mad;
  e.nMad = nMad;
  e.dMape = mape;
  e.nMape = nMape;
  e.dSumActual = sumActual;
  return e;
}

TEST(RollingEvalTest, InitKeepsOrReplacesTheEntries) {
  RollingEvalRecord record;
  record.Init(3);
  ASSERT_EQ(record.Count(), 3);
  record.Entries()[1].dMad = 5.0;
  // Asking for the present size again keeps the collected numbers. To clear them, Reset is needed,
  // which zeroes the entries but leaves them in place.
  record.Init(3);
  EXPECT_EQ(record.Entries()[1].dMad, 5.0);
  RollingEvalRecord copy;
  copy.CopyFrom(record);
  EXPECT_EQ(copy.Entries()[1].dMad, 5.0);
  record.Reset();
  EXPECT_EQ(record.Entries()[1].dMad, 0.0);
  // A size of 0 releases the entries, and the pointer becomes null. The update that follows must
  // therefore check the index before it writes.
  record.Init(0);
  EXPECT_EQ(record.Entries(), nullptr);
  UpdateRollingEvalThunk(record, 1, 1, 1, 0, 2, 0); // no entry: ignored
}

TEST(RollingEvalTest, CumulativeStatisticsWeighByPoints) {
  RollingEvalRecord record;
  record.Init(3);
  // Hand-worked: entry 0 has 2 points, MAD sum 4, mean actual 10; entry 1 has 6 points, MAD
  // sum 30, mean actual 20; entry 2 has actuals summing to 0.
  record.Entries()[0] = Entry(4.0, 2, 0.0, 0, 20.0);
  record.Entries()[1] = Entry(30.0, 6, 0.0, 0, 120.0);
  // This entry counts in CumulativeMad with its one point, but its mean of 0 can't be a divisor.
  // The ratio to the mean leaves it out of both the sum and the point count, which is why that
  // divides by 8, not 9.
  record.Entries()[2] = Entry(3.0, 1, 0.0, 0, 0.0);
  // The points are pooled, not the entry averages: (4 + 30) / (2 + 6) = 4.25, whereas averaging 2
  // and 5 would give 3.5.
  EXPECT_DOUBLE_EQ(record.CumulativeMad(1), 34.0 / 8.0);
  EXPECT_DOUBLE_EQ(record.CumulativeMad(5), 37.0 / 9.0); // h beyond the entries: all of them
  EXPECT_EQ(record.CumulativeMape(2), -1.0);             // all actuals zero: no percentage errors
  // (4/2/10*2 + 30/6/20*6) / 8 = (0.4 + 1.5) / 8; entry 2 (mean 0) is skipped.
  EXPECT_DOUBLE_EQ(record.CumulativeMadToMean(2), 1.9 / 8.0);
  // -1 means "no value". It is returned for a negative horizon index and also when no entry has a
  // usable mean, as below, instead of dividing 0 by 0.
  EXPECT_EQ(record.CumulativeMad(-1), -1.0);
  RollingEvalRecord zeroMeans;
  zeroMeans.Init(1);
  zeroMeans.Entries()[0] = Entry(3.0, 1, 0.0, 0, 0.0);
  EXPECT_EQ(zeroMeans.CumulativeMadToMean(0), -1.0);
}

TEST(RollingEvalTest, EngineUpdateFillsTheEntry) {
  RollingEvalRecord record;
  record.Init(2);
  // The last argument picks the entry. Actual 10 against forecast 12 adds an absolute error of 2
  // and one point to entry 1; entry 0 has no points and so doesn't dilute the result.
  UpdateRollingEvalThunk(record, 10.0, 12.0, 9.0, 5.0, 15.0, 1);
  EXPECT_EQ(record.Entries()[1].nMad, 1);
  EXPECT_DOUBLE_EQ(record.CumulativeMad(1), 2.0);
  EXPECT_DOUBLE_EQ(record.CumulativeMape(1), 0.2); // the engine sums fractions: |10-12|/10
}

TEST(AllValuesEqualTest, RoundsToSixDecimals) {
  // Both values round to 1.000000 and count as equal; the pair below still differs in the sixth
  // decimal.
  const double close[] = {1.0000001, 1.0000004};
  const double apart[] = {1.000001, 1.000002};
  EXPECT_TRUE(AllValuesEqual(close, 2));
  EXPECT_FALSE(AllValuesEqual(apart, 2));
  // An empty range counts as equal, and the null pointer must not be read.
  EXPECT_TRUE(AllValuesEqual(nullptr, 0));
}

TEST(RegressionTermTest, ReservedAndDummyTerms) {
  testing_support::ScopedLineCharacters characters('.', ',');
  DynRegrTermSpec term;
  term.szName = "_dependent";
  EXPECT_TRUE(term.IsReservedTerm());
  term.szName = "_AUTO3";
  EXPECT_TRUE(term.IsAutoTerm());
  term.szName = "_PERIOD(3)";
  // The argument is the answer for a term that is no period dummy, as the malformed "_PERIOD(3a)"
  // shows below: trailing characters reject the whole term instead of yielding 3.
  EXPECT_EQ(term.GetPeriodDummyIndex(-1), 3);
  EXPECT_TRUE(term.IsEventDummyTerm());
  term.szName = "_STEP(2021,5)";
  EXPECT_TRUE(term.IsEventDummyTerm());
  term.szName = "_PERIOD(3a)";
  EXPECT_FALSE(term.IsEventDummyTerm());
  EXPECT_EQ(term.GetPeriodDummyIndex(-1), -1);
  term.szName = "PRICE";
  term.bAllZero = 1;
  EXPECT_TRUE(term.IsAllZeroUserTerm());
  term.nLag = 2;
  term.dPower = 0.5;
  // A lag of 2 is written as the offset [-2], and the power 0.5 takes the keyword SQR instead of a
  // number.
  EXPECT_EQ(FormatRegressionTerm(term), "PRICE[-2] \\POW=SQR");
  EXPECT_EQ(FormatKeywordYearPeriod("_SPIKE", 2024, 3), "_SPIKE(2024,3)");
  int year = 0;
  int period = 0;
  // A third number makes the text invalid as a whole; the first two aren't accepted on their own.
  EXPECT_FALSE(ParseKeywordYearPeriod("_SPIKE", "_SPIKE(2024,3,1)", year, period));
  // The keyword is matched without regard to case, unlike the status names above.
  EXPECT_TRUE(ParseKeywordYearPeriod("_spike", "_SPIKE(2024,3)", year, period));
  EXPECT_EQ(year, 2024);
  EXPECT_EQ(period, 3);
}

ItemExportSource SampleItem() {
  ItemExportSource item;
  item.headings = {"Region", "Product"};
  // The umlaut is two UTF-8 bytes, which the export must pass through unescaped; the quotes and
  // the tab in the description, by contrast, need a backslash escape.
  item.attributes = {"North", "Gr\xC3\xBC\x6E"}; // "Grün"
  item.description = "Box \"A\"\tlarge";
  item.firstYear = 2020;
  item.firstPeriod = 3;
  item.periodsPerYear = 12;
  item.periodsPerCycle = 12;
  item.history = {5, 6, 7};
  return item;
}

TEST(JsonExportTest, FirstAndLaterObjects) {
  const JsonMetaSource meta{"8.3.1.0", "", "planner", "2026-12-15T09:31:19Z"};
  JsonDocument document;
  // The first object carries the _meta block and the headings, which later ones leave out. With an
  // empty company the key is dropped entirely, and whole numbers are written with a decimal, such
  // as 5.0.
  const std::string first = ExportItemData(SampleItem(), document, true, meta);
  EXPECT_EQ(first,
            "{\"_meta\":{\"version\":\"8.3.1.0\",\"timestamp\":\"2026-12-15T09:31:19Z\",\"created_by\":"
            "\"planner\"},"
            "\"HDNG\":[\"Region\",\"Product\"],\"ATTR\":[\"North\",\"Gr\xC3\xBCn\"],"
            "\"DESC\":\"Box "
            "\\\"A\\\"\\tlarge\",\"Y1\":2020,\"P1\":3,\"PPY\":12,\"PPC\":12,\"HIST\":[5.0,6.0,7.0]}");
  document.clear();
  const std::string later = ExportItemData(SampleItem(), document, false, meta);
  EXPECT_EQ(later.find("_meta"), std::string::npos);
  EXPECT_EQ(later.find("HDNG"), std::string::npos);
  // Searching backwards from position 0 can match only at the very start, so this is a test for
  // the prefix.
  EXPECT_EQ(later.rfind("{\"ATTR\":", 0), 0u);
  document.clear();
  const JsonMetaSource withCompany{"8.3.1.0", "Acme Ltd", "planner", "2026-12-15T09:31:19Z"};
  EXPECT_NE(ExportItemData(SampleItem(), document, true, withCompany)
                .find("\"timestamp\":\"2026-12-15T09:31:19Z\",\"company\":\"Acme Ltd\",\"created_by\""),
            std::string::npos);
}

TEST(JsonExportTest, UnitsMissingFactorsAndIncompleteCalendars) {
  ItemExportSource item = SampleItem();
  // Absolute periods 2020*12+3 .. +2: the middle one has no factor.
  const int t0 = 2020 * 12 + 3;
  // The factor is asked for per period: 5 * 2 = 10, the middle period writes the marker -9999
  // itself rather than 6 * -9999, and 7 * 2 = 14.
  item.unitFactor = [t0](int period) { return period == t0 + 1 ? -9999.0 : 2.0; };
  // JSON has no notation for NaN, so it must be written as null to keep the text parseable.
  item.history.push_back(std::numeric_limits<double>::quiet_NaN());
  JsonDocument document;
  const std::string text = ExportItemData(item, document, false);
  EXPECT_NE(text.find("\"HIST\":[10.0,-9999.0,14.0,null]"), std::string::npos) << text;
  // A first period of 0 leaves the periods undefined. The array keeps its four places, but they
  // all become 0.0, including the one holding NaN.
  item.firstPeriod = 0;
  document.clear();
  EXPECT_NE(ExportItemData(item, document, false).find("\"HIST\":[0.0,0.0,0.0,0.0]"), std::string::npos);
}

} // namespace
} // namespace vantrel
