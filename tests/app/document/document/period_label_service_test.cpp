// The period labels of a real document read into its real SQLite project database: the
// standard texts by periods per year, the project's own labels from ZELT_Dates, month names
// derived from them, date labels extended over history and horizon, texts and cells read
// back as periods, and the forecast periods.
#include "app/document/document/period_label_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/data/periods/period_labels.h"
#include "app/data/sheet/sheet_table.h"
#include "app/document/document/project_queries.h"
#include "platform/time/ole_date.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {
namespace {

class DocumentPeriodLabelsTest : public SqliteProjectTest {
 protected:
  // An OLE date counts days as a double, so dates one week apart differ by exactly 7.
  static double Day(int year, int month, int day) {
    platform::DateTimeFields fields;
    fields.year = year;
    fields.month = month;
    fields.day = day;
    return platform::OleDate::FromFields(fields).Value();
  }
};

TEST_F(DocumentPeriodLabelsTest, StandardTextsByPeriodsPerYear) {
  auto doc = MakeRealDocument();
  // The month names belong to the document's label style, so the named monthly case depends on
  // them being set first.
  doc->LabelStyle().SetMonthNames(app::LocaleMonthNames());
  // A period number is year * periods per year + period of the year, counted from 1. March 2024 is
  // 2024 * 12 + 3 = 24291. With one period per year, number 2024 is 2023 * 1 + 1, which is why it
  // reads 2023.
  const struct {
    int ppy;
    int period;
    bool generic;
    const char* label;
  } cases[] = {
      {1, 2024, false, "2023"},
      {4, 2024 * 4 + 3, false, "2024-Q3"},
      {12, 2024 * 12 + 3, false, "2024-Mar"},
      {12, 2024 * 12 + 3, true, "2024-03"},
      {52, 2024 * 52 + 7, false, "2024-07"},
      {365, 2024 * 365 + 45, false, "2024-045"},
  };
  for (const auto& c : cases) {
    doc->Calendar().periodsPerYear = c.ppy;
    doc->LabelStyle().SetGenericDates(c.generic);
    EXPECT_EQ(GetPeriodLabel(*doc, c.period), c.label) << c.ppy;
  }
  // Zero and negative numbers stand for no period and give an empty text.
  EXPECT_EQ(GetPeriodLabel(*doc, 0), "");
  EXPECT_EQ(GetPeriodLabel(*doc, -3), "");
}

TEST_F(DocumentPeriodLabelsTest, TwoDocumentsOfOneRunLabelTheirPeriodsEachInItsOwnStyle) {
  auto generic = MakeRealDocument();
  auto named = MakeRealDocument();
  generic->Calendar().periodsPerYear = 12;
  named->Calendar().periodsPerYear = 12;
  const int march = 2020 * 12 + 3;
  generic->Options().GenericDates = 1;
  // GetPeriodLabel goes by the label style, while FormatDateText follows the option, so the test
  // sets both to the same choice.
  generic->LabelStyle().SetGenericDates(true);
  named->Options().UserDateLabels = 1;
  // Labelling January as April shifts the year by three months, so period 3 takes the name Jun.
  // The same text, 2020-Jun, then means period 3 in this document and period 6 in the generic one.
  named->ReadState().ReplaceDateLabels(
      {{2020 * 12 + 1, "2020-04-01"}}); // its January is labelled as an April
  DeriveMonthNames(*named, true);
  // The cases hold references, so both documents have to outlive the array.
  const struct {
    const CScriptDoc& doc;
    const char* label;
    const char* ofYear;
  } cases[] = {{*generic, "2020-03", "Period-03"}, {*named, "2020-Jun", "Jun"}};
  for (const auto& c : cases) {
    EXPECT_EQ(GetPeriodLabel(c.doc, march), c.label);
    EXPECT_EQ(app::FormatPeriodOfYearLabel(march, 12, c.doc.LabelStyle()), c.ofYear);
    // Reading must undo labelling within the same document, whichever style it has.
    EXPECT_EQ(ParsePeriodText(c.doc, c.label), march) << c.label;
  }
  EXPECT_EQ(ParsePeriodText(*generic, "2020-Jun"), 2020 * 12 + 6) << "the English keys read in any style";
  // A third document of the run starts from the standard style, whatever the others hold.
  auto fresh = MakeRealDocument();
  fresh->Calendar().periodsPerYear = 12;
  EXPECT_FALSE(fresh->LabelStyle().GenericDates());
  EXPECT_EQ(GetPeriodLabel(*fresh, march), "2020-Mar");
}

TEST_F(DocumentPeriodLabelsTest, OwnLabelsComeFromTheDateDescriptionsAndReadBack) {
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  ASSERT_TRUE(doc->Database().Connection().IsConnected());
  const int march = 2020 * 12 + 3;
  // The read fills ZELT_Dates with standard labels, which gives the two updates below rows to
  // change.
  ASSERT_GT(Number(*doc, "SELECT COUNT(*) FROM ZELT_Dates"), 20) << "the read wrote the standard labels";
  ASSERT_TRUE(data::ExecuteSql(
      Connection(*doc),
      "UPDATE ZELT_Dates SET Description = 'Launch' WHERE Abs_Period = " + std::to_string(march), true));
  ASSERT_TRUE(data::ExecuteSql(
      Connection(*doc),
      "UPDATE ZELT_Dates SET Description = '' WHERE Abs_Period = " + std::to_string(march + 1), true));
  // Mode 2 takes the labels from the table. Only texts that differ from the standard one are kept,
  // so April, whose description is now empty, falls back to 2020-Apr.
  RebuildPeriodLabels(*doc, 2);
  ASSERT_EQ(doc->ReadState().DateLabels().size(), 1u)
      << "rows equal to the standard text, and empty texts, are dropped";
  EXPECT_EQ(GetPeriodLabel(*doc, march + 1), "2020-Apr");
  EXPECT_EQ(GetPeriodLabel(*doc, march), "Launch");
  EXPECT_EQ(ParsePeriodText(*doc, "Launch"), march);
  EXPECT_EQ(ParsePeriodText(*doc, "2020-Apr"), march + 1);

  app::CSheetTable table;
  table.SetText(1, 1, "Launch");
  table.SetText(1, 2, "2020-May");
  table.SetText(1, 3, "no period");
  // The cell that names no period is skipped, and the others give March and March + 2, which is
  // May.
  EXPECT_EQ(CollectRowPeriods(*doc, table, 1, 1), (std::set<int>{march, march + 2}));

  // Mode 1 writes every period's label back, the own one included.
  RebuildPeriodLabels(*doc, 1);
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Dates WHERE Description = 'Launch'"), 1);
  EXPECT_EQ(ParsePeriodText(*doc, "Launch"), march);
  // Mode 0 drops the project's own labels, and from then on Launch no longer reads as a period.
  RebuildPeriodLabels(*doc, 0);
  EXPECT_TRUE(doc->ReadState().DateLabels().empty());
  EXPECT_EQ(ParsePeriodText(*doc, "Launch"), std::nullopt);
}

TEST_F(DocumentPeriodLabelsTest, TextsThatNameNoPeriod) {
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  // Month 13 is refused and not carried into the next year, and a year without a period is not
  // enough.
  for (const char* text : {"", "2024-13", "abc", "-", "2024-"}) {
    EXPECT_EQ(ParsePeriodText(*doc, text), std::nullopt) << text;
  }
  EXPECT_EQ(ParsePeriodText(*doc, "1999-Jan"), 1999 * 12 + 1) << "before the project start is still a period";
  // A five-digit year may be refused or read. If it is read, the result has to lie after 2024 * 12
  // = 24288, which is December 2023.
  const auto far = ParsePeriodText(*doc, "12024-Jan");
  if (far) {
    EXPECT_GT(*far, 2024 * 12);
  }
}

TEST_F(DocumentPeriodLabelsTest, MonthNamesFollowTheFirstOwnDateLabel) {
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  doc->Options().UserDateLabels = 1;
  // The first label is no date and is passed over. The second puts April on period 2, so the names
  // run Mar, Apr, May from period 1.
  doc->ReadState().ReplaceDateLabels({{2021 * 12 + 1, "not a date"}, {2021 * 12 + 2, "2021-04-01"}});
  DeriveMonthNames(*doc, true);
  const std::vector<std::string> names = doc->LabelStyle().MonthNames();
  ASSERT_EQ(names.size(), 12u);
  EXPECT_EQ(names[1], "Apr") << "period 2 of the year is April";
  EXPECT_EQ(names[2], "May");
  EXPECT_EQ(names[0], "Mar");
  // The date labels are still stored; with the option off they are ignored and period 2 is Feb
  // again.
  doc->Options().UserDateLabels = 0;
  DeriveMonthNames(*doc, true);
  EXPECT_EQ(doc->LabelStyle().MonthNames()[1], "Feb");
}

TEST_F(DocumentPeriodLabelsTest, DateLabelsExtendOnlyWithOneSpacing) {
  const std::string weekly =
      "Item,DESCRIPTION,Year,Period,PPY,PPC,W1,W2,W3,W4,W5,W6\nA,a,2020,1,52,52,1,2,3,4,5,6\n";
  auto doc = ReadSqliteProject(weekly);
  ASSERT_EQ(doc->Calendar().periodsPerYear, 52);
  const int first = doc->Calendar().FirstHistoricPeriod();
  // The labels are written by the document's own formatter, so they have the form that the
  // extension has to read back as dates.
  const auto label = [&](double day) { return FormatDateText(*doc, day, 52); };
  doc->ReadState().ReplaceDateLabels({{first, label(Day(2020, 1, 6))},
                                      {first + 1, label(Day(2020, 1, 13))},
                                      {first + 2, label(Day(2020, 1, 20))}});
  const int added = ExtendDateLabels(*doc);
  // Labels must cover the history plus the longer of 52 periods and the horizon, less the three
  // already present. Six weeks of history and a horizon of no more than 52 give 6 + 52 - 3 = 55.
  EXPECT_EQ(added,
            doc->Calendar().LastHistoricPeriod() + std::max(52, doc->Options().Horizon) - first + 1 - 3);
  // The spacing of seven days continues from 20 January, so the fourth label is 27 January and the
  // fifth 3 February.
  EXPECT_EQ(doc->ReadState().DateLabels().at(first + 3), label(Day(2020, 1, 27)));
  EXPECT_EQ(ParsePeriodText(*doc, label(Day(2020, 2, 3))), first + 4);

  doc->ReadState().ReplaceDateLabels({{first, label(Day(2020, 1, 6))},
                                      {first + 1, label(Day(2020, 1, 13))},
                                      {first + 2, label(Day(2020, 1, 21))}}); // an 8-day gap
  // The gaps are now 7 and 8 days. Without one common spacing nothing is added and the three
  // labels stay as they were.
  EXPECT_EQ(ExtendDateLabels(*doc), 0);
  EXPECT_EQ(doc->ReadState().DateLabels().size(), 3u);
}

TEST_F(DocumentPeriodLabelsTest, ForecastPeriodsAndDateTexts) {
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  const int origin = GetForecastOriginPeriod(*doc);
  // The origin itself is not a forecast period; the set starts one after it and ends at the
  // horizon, and a horizon of 0 leaves it empty.
  EXPECT_EQ(GetForecastPeriods(*doc),
            (std::set<int>{origin + 1, origin + 2, origin + 3, origin + 4, origin + 5, origin + 6}));
  doc->Options().Horizon = 0;
  EXPECT_TRUE(GetForecastPeriods(*doc).empty());
  // Only the option changes here, not the label style, and the text follows it at once.
  doc->Options().GenericDates = 1;
  EXPECT_EQ(FormatDateText(*doc, Day(2024, 3, 15), 12), "2024-03");
  doc->Options().GenericDates = 0;
  EXPECT_EQ(FormatDateText(*doc, Day(2024, 3, 15), 12), "2024-Mar");
}

} // namespace
} // namespace vantrel::testing
