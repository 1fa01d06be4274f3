// The tracking (waterfall) and value-added reports of the active item on a real SQLite
// project database with archived origins April to December 2021 (see
// archived_exception_project.h): an archived forecast made at origin o for target t is
// adjusted 20 + (t - o), statistical 25 + (t - o), baseline 30 + (t - o). P2's history is
// the month number (22, 23, 24 over October to December 2021), P1's 10, P3's 0.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/core/items/item.h"
#include "app/core/items/series_numbers.h"
#include "app/core/utilities/string_helpers.h"
#include "app/core/values/formula_value.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/override_row_model.h"
#include "app/document/reports/value_added_report.h"
#include "app/document/reports/waterfall_report.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"
#include "tests/app/document/reports/archived_exception_project.h"

namespace vantrel::testing {
namespace {

using platform::GetResourceString;

constexpr int kLabelCol = 2;
constexpr int kSeptember2021 = kDecember2021 - 3;
constexpr int kOctober2021 = kDecember2021 - 2;

class AccuracyReportTest : public ArchivedExceptionProjectTest {
 protected:
  void SetUp() override {
    ArchivedExceptionProjectTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ReportOptions& r = doc_->Options().ReportSettings;
    r.TrackingPeriods = 3;
    r.InclPrecedingForecasts = 0;
    r.TrackingVariable = kSeriesAdjusted;
    r.TrackingForm = 0;
    r.TrackStatsAnalSeries = 1;
    r.TrackStatsAnalEndItems = 0;
    r.TrackStatsAnalComps = 0;
    r.InclTrackingWgts = 0;
    doc_->Options().TrackingLeadTimes.clear();
    Activate("P2");
  }

  void Activate(const std::string& name) { doc_->AssignActiveIndex(Index(name)); }
  void Waterfall() { sheet_ = FillWaterfallReport(*doc_, 2, 4); }
  void ValueAdded() { sheet_ = FillValueAddedReport(*doc_, 2, 4); }

  // The first row whose cell in the column holds the text; 0 when none does.
  int RowOf(const std::string& text, int column = kLabelCol) const {
    for (int r = 1; r < sheet_.RowCount(); ++r)
      if (const SheetEntry* e = sheet_.Find(r, column); e != nullptr && e->written && e->text == text)
        return r;
    return 0;
  }
  std::optional<double> Number(int row, int column) const {
    const SheetEntry* e = sheet_.Find(row, column);
    if (e == nullptr || !e->number) return std::nullopt;
    return e->number;
  }
  std::string Text(int row, int column) const {
    const SheetEntry* e = sheet_.Find(row, column);
    return e != nullptr ? e->text : std::string();
  }
  bool Empty(int row, int column) const {
    const SheetEntry* e = sheet_.Find(row, column);
    return e == nullptr || !e->HasValue();
  }

  ReportSheet sheet_;
};

// --- The waterfall ---------------------------------------------------------------------

// Targets October to December (the last three periods up to the origin), origins September
// to November; the forecasts of P2 by origin row and target column.
TEST_F(AccuracyReportTest, WaterfallOfForecastsByOriginAndTarget) {
  Waterfall();
  EXPECT_EQ(sheet_.ColumnCount(), 9) << "three targets still take the six columns' width";
  EXPECT_EQ(Text(1, 1), app::ReplaceFirst(GetResourceString(platform::kIdsWaterfallReportFor), "%s", "P2"));
  EXPECT_GT(RowOf(GetResourceString(platform::kIdsRowAdjustedForecast)), 0);
  EXPECT_GT(RowOf(GetResourceString(platform::kIdsWaterfallShowForecasts)), 0);
  const int date = RowOf(GetResourceString(platform::kIdsWordDate));
  ASSERT_GT(date, 0);
  for (int k = 1; k <= 3; ++k)
    EXPECT_EQ(Text(date, kLabelCol + k), GetPeriodLabel(*doc_, kSeptember2021 + k));
  EXPECT_TRUE(Empty(date, kLabelCol + 4));
  const int actual = date + 1;
  EXPECT_EQ(Text(actual, kLabelCol), GetResourceString(platform::kIdsWordActual));
  EXPECT_EQ(Number(actual, 3), 22.0);
  EXPECT_EQ(Number(actual, 5), 24.0);
  const int originLabel = date + 2;
  EXPECT_EQ(Text(originLabel, kLabelCol), GetResourceString(platform::kIdsHeadingOrigin));
  const int september = originLabel + 1;
  EXPECT_EQ(Text(september, kLabelCol), GetPeriodLabel(*doc_, kSeptember2021));
  EXPECT_EQ(Text(september + 2, kLabelCol), GetPeriodLabel(*doc_, kDecember2021 - 1));
  EXPECT_TRUE(Empty(september + 3, kLabelCol)) << "no origin row for the last target";
  // Origin September: leads 1, 2, 3; October: 1, 2; November: 1.
  EXPECT_EQ(Number(september, 3), 21.0);
  EXPECT_EQ(Number(september, 4), 22.0);
  EXPECT_EQ(Number(september, 5), 23.0);
  EXPECT_TRUE(Empty(september + 1, 3));
  EXPECT_EQ(Number(september + 1, 4), 21.0);
  EXPECT_EQ(Number(september + 1, 5), 22.0);
  EXPECT_EQ(Number(september + 2, 5), 21.0);
  // Every cell without a fill of its own has the report's background.
  const SheetEntry* blank = sheet_.Find(september + 1, 3);
  ASSERT_NE(blank, nullptr);
  EXPECT_EQ(blank->look.interior, kWaterfallBackground);
}

// A group's cells are the sums of its end items': 63 at lead 1 (21 three times).
TEST_F(AccuracyReportTest, AGroupShowsTheSumsOfItsEndItems) {
  Activate("NORTH");
  Waterfall();
  const int september = RowOf(GetPeriodLabel(*doc_, kSeptember2021));
  ASSERT_GT(september, 0);
  EXPECT_EQ(Number(september, 3), 63.0);
  EXPECT_EQ(Number(september, 5), 69.0);
}

// Errors (forecast less actual) and percentage errors; P3's actual of 0 leaves the form-2
// cell empty, not an error.
TEST_F(AccuracyReportTest, ErrorsAndPercentageErrors) {
  doc_->Options().ReportSettings.TrackingForm = 1;
  Waterfall();
  EXPECT_GT(RowOf(GetResourceString(platform::kIdsWaterfallShowErrors)), 0);
  int september = RowOf(GetPeriodLabel(*doc_, kSeptember2021));
  EXPECT_EQ(Number(september, 3), -1.0);
  EXPECT_EQ(Number(september + 1, 5), -2.0);
  EXPECT_EQ(Number(september + 2, 5), -3.0);
  doc_->Options().ReportSettings.TrackingForm = 2;
  Waterfall();
  september = RowOf(GetPeriodLabel(*doc_, kSeptember2021));
  EXPECT_NEAR(Number(september, 3).value_or(0), -1.0 / 22, 1e-12);
  EXPECT_NEAR(Number(september + 2, 5).value_or(0), -3.0 / 24, 1e-12);
  Activate("P3");
  Waterfall();
  september = RowOf(GetPeriodLabel(*doc_, kSeptember2021));
  const SheetEntry* cell = sheet_.Find(september, 3);
  ASSERT_NE(cell, nullptr) << "the cell is styled";
  EXPECT_FALSE(cell->HasValue());
  EXPECT_EQ(Text(september, 3), "");
}

// The statistics of each lead time: lead 1 from October (origin September), November and
// December: forecasts 21 against 22, 23, 24; lead 2 also counts October's forecast made in
// August, though the waterfall shows no August row.
TEST_F(AccuracyReportTest, SeriesStatisticsPerLeadTime) {
  Waterfall();
  const int lead = RowOf(GetResourceString(platform::kIdsLeadTime));
  ASSERT_GT(lead, 0);
  EXPECT_EQ(Number(lead, 3), 1.0);
  EXPECT_EQ(Number(lead, 4), 2.0);
  EXPECT_EQ(Text(lead + 1, kLabelCol), GetResourceString(platform::kIdsAnalysisSeries));
  const int count = RowOf(GetResourceString(platform::kIdsHeadingObservations));
  ASSERT_EQ(count, lead + 2);
  EXPECT_EQ(Number(count, 3), 3.0);
  EXPECT_EQ(Number(count, 4), 3.0);
  EXPECT_EQ(Number(count, 5), 3.0);
  EXPECT_EQ(Number(count + 1, 3), 21.0);                      // mean forecast
  EXPECT_NEAR(Number(count + 2, 3).value_or(0), -2.0, 1e-12); // mean error
  EXPECT_NEAR(Number(count + 2, 4).value_or(0), -1.0, 1e-12); // (0 - 1 - 2) / 3
  EXPECT_NEAR(Number(count + 3, 3).value_or(0), 2.0, 1e-12);  // MAD
  const double ape = (1.0 / 22 + 2.0 / 23 + 3.0 / 24) / 3;
  EXPECT_NEAR(Number(count + 4, 3).value_or(0), -ape, 1e-12);
  EXPECT_NEAR(Number(count + 5, 3).value_or(0), ape, 1e-12);
  EXPECT_TRUE(Empty(count + 6, kLabelCol)) << "CMAPE only with the component weights";
  // An end item never shows the group sections.
  doc_->Options().ReportSettings.TrackStatsAnalEndItems = 1;
  doc_->Options().ReportSettings.TrackStatsAnalComps = 1;
  Waterfall();
  EXPECT_EQ(RowOf(GetResourceString(platform::kIdsAnalysisEndPosition)), 0);
  EXPECT_EQ(RowOf(GetResourceString(platform::kIdsAnalysisComponent)), 0);
}

// North over its end items at lead 1: |errors| P1 11 three times, P2 1, 2, 3, P3 21 three
// times; the component section of a group one level above the end items is the same.
TEST_F(AccuracyReportTest, EndItemAndComponentSectionsOfAGroup) {
  Activate("NORTH");
  doc_->Options().ReportSettings.TrackStatsAnalEndItems = 1;
  doc_->Options().ReportSettings.TrackStatsAnalComps = 1;
  Waterfall();
  const int endItems = RowOf(GetResourceString(platform::kIdsAnalysisEndPosition));
  ASSERT_GT(endItems, 0);
  EXPECT_EQ(Number(endItems + 1, 3), 9.0);
  EXPECT_NEAR(Number(endItems + 2, 3).value_or(0), 102.0 / 9, 1e-12);
  EXPECT_NEAR(Number(endItems + 3, 3).value_or(0), (3 * 1.1 + 1.0 / 22 + 2.0 / 23 + 3.0 / 24) / 6, 1e-12);
  const int components = RowOf(GetResourceString(platform::kIdsAnalysisComponent));
  ASSERT_GT(components, endItems);
  EXPECT_EQ(Text(components + 1, kLabelCol), GetResourceString(platform::kIdsHeadingComparedObservations));
  EXPECT_EQ(Number(components + 2, 3), Number(endItems + 2, 3));
}

// With the preceding forecasts and six tracking periods, the first origin row lies six
// periods before the first target, bounded by the archive's first origin (April): targets
// July to December, origins April (not January) to November.
TEST_F(AccuracyReportTest, PrecedingForecastsStartSixPeriodsBeforeTheFirstTarget) {
  ReportOptions& r = doc_->Options().ReportSettings;
  r.TrackingPeriods = 6;
  Waterfall();
  const int date = RowOf(GetResourceString(platform::kIdsWordDate));
  EXPECT_EQ(Text(date, 3), GetPeriodLabel(*doc_, kDecember2021 - 5));
  const int origin = RowOf(GetResourceString(platform::kIdsHeadingOrigin));
  EXPECT_EQ(Text(origin + 1, kLabelCol), GetPeriodLabel(*doc_, kDecember2021 - 6));
  r.InclPrecedingForecasts = 1;
  Waterfall();
  EXPECT_EQ(Text(origin + 1, kLabelCol), GetPeriodLabel(*doc_, kDecember2021 - 8));
  EXPECT_EQ(Text(origin + 8, kLabelCol), GetPeriodLabel(*doc_, kDecember2021 - 1));
  // Origin April's forecast of July (lead 3) is shown.
  EXPECT_EQ(Number(origin + 1, 3), 23.0);
}

// An archive whose forecasts end in October shows October alone, in nine columns.
TEST_F(AccuracyReportTest, AnArchiveEndingBeforeTheOriginShowsOnlyItsTargets) {
  data::CZeltDb& db = Db(*doc_);
  ASSERT_TRUE(db.ExecuteSql("DELETE FROM " + db.SqlTableName(data::zelt::kForecasts) +
                                " WHERE Abs_Period > " + std::to_string(kOctober2021),
                            true));
  InvalidateWaterfallCache(*doc_);
  Waterfall();
  EXPECT_EQ(sheet_.ColumnCount(), 9);
  const int date = RowOf(GetResourceString(platform::kIdsWordDate));
  EXPECT_EQ(Text(date, 3), GetPeriodLabel(*doc_, kOctober2021));
  EXPECT_TRUE(Empty(date, 4));
  const int september = RowOf(GetPeriodLabel(*doc_, kSeptember2021));
  EXPECT_EQ(Number(september, 3), 21.0);
  EXPECT_EQ(RowOf(GetPeriodLabel(*doc_, kOctober2021)), 0) << "no origin after the last target";
}

// A highlighted lead time colours its cells; the second highlighted one takes the palette's
// third entry (its position 2 modulo five).
TEST_F(AccuracyReportTest, HighlightedLeadTimesTakeThePaletteColours) {
  doc_->Options().TrackingLeadTimes = {1, 3};
  Colour colour = 0;
  EXPECT_FALSE(GetLeadTimeColour(*doc_, 2, colour));
  ASSERT_TRUE(GetLeadTimeColour(*doc_, 3, colour));
  EXPECT_EQ(colour, MakeColour(203, 101, 152));
  Waterfall();
  const int september = RowOf(GetPeriodLabel(*doc_, kSeptember2021));
  EXPECT_EQ(sheet_.Find(september, 3)->look.interior, MakeColour(151, 151, 251));
  EXPECT_EQ(sheet_.Find(september, 5)->look.interior, MakeColour(203, 101, 152));
  EXPECT_EQ(sheet_.Find(september, 4)->look.interior, kWaterfallBackground);
}

// A helper series or an inactive item has nothing to show.
TEST_F(AccuracyReportTest, AnInactiveItemHasNothingToShow) {
  Item("P2").bInactive = true;
  Waterfall();
  EXPECT_GT(RowOf(GetResourceString(platform::kIdsNothingToShow)), 0);
  ValueAdded();
  EXPECT_GT(RowOf(GetResourceString(platform::kIdsNothingToShow)), 0);
}

// --- The value added report ------------------------------------------------------------

class ValueAddedReportTest : public AccuracyReportTest {
 protected:
  void SetUp() override {
    AccuracyReportTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    doc_->Options().OverrideMode83 = 1;
    FVAReportSettings& fva = doc_->ProjectSettings().FVASettings;
    fva.FVAIncl = {Naive(), Statistical(), Baseline(), Forecast()};
    fva.FVACompTo = {Naive(), Statistical()};
    fva.FVAShowVal = 1;
    fva.FVAShowDev = 1;
    fva.FVAShowPerc = 0;
    fva.FVALeadTime = 1;
  }
  static std::string Naive() { return GetResourceString(platform::kIdsHeadingNaive); }
  static std::string Statistical() { return GetResourceString(platform::kIdsRowStatForecast); }
  static std::string Baseline() { return GetResourceString(platform::kIdsRowBaseline); }
  static std::string Forecast() { return GetResourceString(platform::kIdsRowFinalForecast); }
};

// December 2021 made in November: P2's actual 24, naive 23, statistical 26, baseline 31,
// forecast 21. Columns: step, value, error, over naive, over the statistical forecast.
TEST_F(ValueAddedReportTest, StepsWithTheirErrorsAndImprovements) {
  ValueAdded();
  EXPECT_EQ(sheet_.ColumnCount(), ValueAddedColumnCount(true, true, false, 2));
  EXPECT_EQ(Text(2, 2), GetResourceString(platform::kIdsHeadingProcessStep));
  EXPECT_EQ(Text(2, 3), GetResourceString(platform::kIdsHeadingValue));
  EXPECT_EQ(Text(2, 4), GetResourceString(platform::kIdsHeadingFvaForecastError));
  EXPECT_EQ(Text(2, 5), GetResourceString(platform::kIdsValueAddedImprovementOver));
  EXPECT_EQ(Text(3, 5), Naive());
  EXPECT_EQ(Text(3, 6), Statistical());
  const struct {
    std::string name;
    double value;
    double error;
    std::optional<double> overNaive;
    std::optional<double> overStatistical;
  } rows[] = {{Naive(), 23, 1, std::nullopt, std::nullopt},
              {Statistical(), 26, 2, -1, std::nullopt},
              {Baseline(), 31, 7, -6, -5},
              {Forecast(), 21, 3, -2, -1}};
  int row = 4;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(Text(row, 2), r.name);
    EXPECT_EQ(Number(row, 3), r.value);
    EXPECT_EQ(Number(row, 4), r.error);
    EXPECT_EQ(Number(row, 5), r.overNaive);
    EXPECT_EQ(Number(row, 6), r.overStatistical);
    ++row;
  }
  // The bands: the header colour, then the odd rows in the lighter band.
  EXPECT_EQ(sheet_.Find(2, 2)->look.interior, kValueAddedHeaderColour);
  EXPECT_EQ(sheet_.Find(2, 2)->look.textColour, kReportWhite);
  EXPECT_EQ(sheet_.Find(5, 3)->look.interior, kValueAddedBandColour);
  EXPECT_EQ(sheet_.Find(4, 3)->look.interior, kReportWhite);
  // Below the table: the path, the comparison date and the lag.
  const int date = RowOf(GetResourceString(platform::kIdsValueAddedComparisonDate));
  ASSERT_GT(date, row);
  EXPECT_EQ(Text(date - 1, 2), "NORTH > P2");
  EXPECT_EQ(Text(date, 4), GetPeriodLabel(*doc_, kDecember2021));
  EXPECT_EQ(Number(date + 1, 4), 1.0);
}

// Percentage errors alone; with both forms on, the error column shows the absolute error and
// each comparison takes a column per form.
TEST_F(ValueAddedReportTest, PercentageFormsAndBothForms) {
  FVAReportSettings& fva = doc_->ProjectSettings().FVASettings;
  fva.FVAShowDev = 0;
  fva.FVAShowPerc = 1;
  ValueAdded();
  const int forecast = RowOf(Forecast());
  EXPECT_NEAR(Number(forecast, 4).value_or(0), 3.0 / 24, 1e-12);
  EXPECT_NEAR(Number(forecast, 5).value_or(0), 1.0 / 24 - 3.0 / 24, 1e-12);
  fva.FVAShowDev = 1;
  ValueAdded();
  EXPECT_EQ(sheet_.ColumnCount(), ValueAddedColumnCount(true, true, true, 2));
  EXPECT_EQ(Number(forecast, 4), 3.0);
  EXPECT_EQ(Number(forecast, 5), -2.0);
  EXPECT_NEAR(Number(forecast, 6).value_or(0), 1.0 / 24 - 3.0 / 24, 1e-12);
  EXPECT_EQ(Number(forecast, 7), -1.0);
}

// Without an actual at the comparison period the values stay, every error and improvement
// cell is empty.
TEST_F(ValueAddedReportTest, WithoutAnActualOnlyTheValuesShow) {
  ASSERT_TRUE(Item("P2").SetSeriesValue(kSeriesHistory, kDecember2021, kMissingValue, false));
  ValueAdded();
  for (int row = 4; row <= 7; ++row) {
    EXPECT_TRUE(Number(row, 3).has_value()) << row;
    for (int column = 4; column <= 6; ++column) EXPECT_TRUE(Empty(row, column)) << row << " " << column;
  }
}

// The override rows are listed (empty without archived overrides) unless the 8.3 override
// mode is on; the improvement over the actual belongs to the final forecast.
TEST_F(ValueAddedReportTest, OverrideRowsAndTheImprovementOverTheActual) {
  doc_->Options().OverrideRows = std::max(doc_->Options().OverrideRows, 1);
  doc_->Options().OverrideMode83 = 0;
  const std::string overrideRow = GetRowDisplayLabel(*doc_, kOverrideGrid, 4);
  ASSERT_FALSE(overrideRow.empty());
  FVAReportSettings& fva = doc_->ProjectSettings().FVASettings;
  fva.FVAIncl.insert(overrideRow);
  fva.FVACompTo = {GetResourceString(platform::kIdsWordActual)};
  doc_->Options().OverrideMode83 = 1;
  ValueAdded();
  EXPECT_EQ(RowOf(overrideRow), 0) << "no override rows in the 8.3 mode";
  doc_->Options().OverrideMode83 = 0;
  ValueAdded();
  const int row = RowOf(overrideRow);
  ASSERT_GT(row, 0);
  EXPECT_TRUE(Empty(row, 3));
  EXPECT_TRUE(Empty(row, 4));
  const int forecast = RowOf(Forecast());
  EXPECT_GT(forecast, row);
  EXPECT_EQ(Number(forecast, 5), 24.0 - 21.0); // |A| - |forecast|
  EXPECT_TRUE(Empty(RowOf(Statistical()), 5));
}

// Model families are refitted on the spot on a copy with one period less of history: on P1,
// flat at 10, moving averages and exponential smoothing forecast December 10, so the error
// and the improvement over the naive forecast (10 as well) are 0. The families follow the
// baseline in key order; the item's own forecast and model stay as they were.
TEST_F(ValueAddedReportTest, RefittedModelFamiliesFollowTheBaselineInKeyOrder) {
  Activate("P1");
  const CItem& p1 = Item("P1");
  const std::string modelBefore = p1.line.szText;
  const double forecastBefore = p1.GetSeriesValue(kSeriesAdjusted, kDecember2021 + 1, false);
  ASSERT_NE(forecastBefore, kMissingValue);
  FVAReportSettings& fva = doc_->ProjectSettings().FVASettings;
  fva.FVAIncl.insert("\\SMA");
  fva.FVAIncl.insert("\\EXSM");
  ValueAdded();
  const int exsm = RowOf("\\EXSM");
  const int sma = RowOf("\\SMA");
  ASSERT_GT(exsm, RowOf(Baseline()));
  EXPECT_EQ(sma, exsm + 1);
  EXPECT_EQ(RowOf(Forecast()), sma + 1);
  for (const int row : {exsm, sma}) {
    SCOPED_TRACE(Text(row, 2));
    ASSERT_TRUE(Number(row, 3).has_value());
    EXPECT_NEAR(*Number(row, 3), 10.0, 1e-9);
    EXPECT_NEAR(Number(row, 4).value_or(-1), 0.0, 1e-9);
    EXPECT_NEAR(Number(row, 5).value_or(-1), 0.0, 1e-9); // over naive: |10 - 10| - |10 - 10|
  }
  EXPECT_EQ(RowOf("\\BJ"), 0) << "a family not shown is not refitted";
  EXPECT_EQ(p1.line.szText, modelBefore);
  EXPECT_EQ(p1.GetSeriesValue(kSeriesAdjusted, kDecember2021 + 1, false), forecastBefore);
}

} // namespace
} // namespace vantrel::testing
