// The exception reports' settings over a document: the column list's order and reading, the
// plan-versus-actual dialog's kinds, measures, analysis and defaults, and the Apply rule that
// keeps a column filter with its column.
#include <gtest/gtest.h>

#include "app/commands/reports/report_settings_commands.h"
#include "app/document/document/definitions/row_type.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/view_registry.h"
#include "app/document/document/view_state/view_kinds.h"
#include "app/document/reports/report_columns.h"
#include "app/ui/report_settings/except_multi_state_settings.h"
#include "app/ui/report_settings/except_waterfall_settings.h"
#include "app/ui/report_settings/exception_column_list.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"
#include "tests/app/document/document_fixture.h"

namespace vantrel::ui {
namespace {

using platform::GetResourceString;

constexpr int kWaterfallKind = 20;

class ExceptionSettingsTest : public testing::DocumentTest {
 protected:
  void SetUp() override {
    doc_ = MakeDocument();
    doc_->Options().Horizon = 12;
    doc_->Definition().ReplaceFilterTypes({"Colour", "Size"});
    ExceptionsReportOptions& o = doc_->Options().Exceptions;
    o.ExceptionsType = 5;
    o.WaterfallType = 2;
    o.WaterfallAnalysisType = 0;
    o.WaterfallLeadTime = 1;
    o.WaterfallUseForecast = 1;
    o.WaterfallUseMAD = 1;
    o.ExceptWaterfall.clear();
    defaults_ = doc_->Options();
  }
  std::unique_ptr<CExceptWaterfallDlg> Open() {
    request_ = {};
    request_.commandId = IDM_EXCEPT_WATERFALL_SETTINGS;
    request_.exceptionType = 5;
    request_.waterfall = true;
    GetExceptionOptionsForType(doc_->Options().Exceptions, request_.working, 5);
    request_.columns = GetExceptionColumnFlags(Slot());
    auto dialog = std::make_unique<CExceptWaterfallDlg>(*doc_, request_, defaults_);
    dialog->OnInitDialog();
    return dialog;
  }
  CViewSlot& Slot() { return GetOrInsertViewSlot(doc_->ProjectSettings().views, kWaterfallKind); }
  static int IndexOf(const CheckComboModel& combo, int stringId) {
    const std::vector<std::string> texts = GetComboTexts(combo);
    const auto found = std::find(texts.begin(), texts.end(), GetResourceString(stringId));
    return found == texts.end() ? -1 : static_cast<int>(found - texts.begin());
  }
  static ColumnListEntry* Entry(std::vector<ColumnListEntry>& entries, const std::string& key) {
    for (ColumnListEntry& entry : entries)
      if (entry.key == key) return &entry;
    return nullptr;
  }

  std::unique_ptr<CScriptDoc> doc_;
  ExceptionSettingsRequest request_;
  _inivalex defaults_;
};

// Status and its four columns, the attributes, description, Pareto, the comments and, where
// asked, the date range and the N and count.
TEST_F(ExceptionSettingsTest, TheColumnListsFixedEntriesAroundTheAttributes) {
  ExceptionColumnFlags flags;
  flags.state = 1;
  flags.pareto = 1;
  const std::vector<ColumnListEntry> list =
      BuildColumnList(flags, {"Colour", "Size"}, {"Size"}, RangeColumns{true, false});
  ASSERT_EQ(list.size(), 13u);
  EXPECT_EQ(list[0].text, GetResourceString(33774));
  EXPECT_TRUE(list[0].checked);
  EXPECT_EQ(list[5].text, GetResourceString(33489) + " - Colour");
  EXPECT_EQ(list[5].key, "Colour");
  EXPECT_FALSE(list[5].checked);
  EXPECT_TRUE(list[6].checked);
  EXPECT_EQ(list[7].text, GetResourceString(33435));
  EXPECT_TRUE(list[8].checked) << "Pareto";
  EXPECT_TRUE(list[11].checked) << "date range";
  EXPECT_FALSE(list[12].checked);
  EXPECT_EQ(BuildColumnList(flags, {}, {}, std::nullopt).size(), 9u) << "no attributes, no range entries";
}

// Reading back: the fixed entries into their flags, the checked attributes into the set; an
// attribute named like a fixed entry (whatever its case) is taken as that entry.
TEST_F(ExceptionSettingsTest, TheColumnListReadsBackFlagsAndAttributes) {
  std::vector<ColumnListEntry> list =
      BuildColumnList({}, {"Colour", GetResourceString(33435)}, {}, RangeColumns{});
  Entry(list, "Colour")->checked = true;
  Entry(list, GetResourceString(37213))->checked = true;
  ExceptionColumnFlags flags;
  flags.state = 1;
  std::set<std::string> shown = {"Old"};
  RangeColumns range{false, true};
  ReadColumnList(list, flags, shown, &range);
  EXPECT_EQ(shown, std::set<std::string>{"Colour"});
  EXPECT_EQ(flags.state, 0);
  EXPECT_EQ(flags.comments, 1);
  EXPECT_FALSE(range.nandCount);
  // An attribute spelt like the description, in capitals, checked: the description.
  std::vector<ColumnListEntry> upper = {{"Filters - DESCRIPTION", "DESCRIPTION", true}};
  ReadColumnList(upper, flags, shown, nullptr);
  EXPECT_EQ(flags.description, 1);
  EXPECT_TRUE(shown.empty());
}

// The kinds and the measures sorted by name, checked by their flags; reading them back sets
// exactly the checked ones.
TEST_F(ExceptionSettingsTest, KindsAndMeasuresFollowTheirFlags) {
  auto dialog = Open();
  ASSERT_EQ(dialog->kinds.Items().size(), 3u);
  ASSERT_EQ(dialog->measures.Items().size(), 7u);
  const std::vector<std::string> names = GetComboTexts(dialog->kinds);
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_TRUE(dialog->kinds.IsChecked(IndexOf(dialog->kinds, 33319)));
  EXPECT_FALSE(dialog->kinds.IsChecked(IndexOf(dialog->kinds, 33775)));
  EXPECT_TRUE(dialog->measures.IsChecked(IndexOf(dialog->measures, 33586)));
  EXPECT_FALSE(dialog->ApplyEnabled());
  (void)dialog->kinds.SetCheck(IndexOf(dialog->kinds, 33775), true);
  (void)dialog->measures.SetCheck(IndexOf(dialog->measures, 33586), false);
  dialog->OnSettingChanged();
  EXPECT_EQ(request_.working.WaterfallUseStat, 1);
  EXPECT_EQ(request_.working.WaterfallUseForecast, 1);
  EXPECT_EQ(request_.working.WaterfallUseMAD, 0);
  EXPECT_TRUE(dialog->ApplyEnabled());
}

// With the document's reports of the waterfall type, an end-position analysis turns waterfall
// type 2 into 3, and the series analysis keeps 3; with another type nothing is coerced.
TEST_F(ExceptionSettingsTest, TheAnalysisCoercesTheWaterfallTypeOnlyForTheWaterfallReports) {
  auto dialog = Open();
  dialog->analysisType = 1;
  dialog->OnAnalysisTypeChange();
  EXPECT_EQ(request_.working.WaterfallType, 3);
  dialog->analysisType = 0;
  dialog->OnAnalysisTypeChange();
  EXPECT_EQ(request_.working.WaterfallType, 3);
  doc_->Options().Exceptions.ExceptionsType = 0;
  dialog = Open();
  dialog->analysisType = 2;
  dialog->OnAnalysisTypeChange();
  EXPECT_EQ(request_.working.WaterfallType, 2);
  EXPECT_EQ(request_.working.WaterfallAnalysisType, 2);
}

// Apply without a change stores nothing new, keeps the filters and leaves the project
// unmodified; an attribute column inserted before a filtered column keeps the filter with it.
TEST_F(ExceptionSettingsTest, ApplyKeepsTheFiltersWithTheirColumns) {
  // The numbered list names the first kind's MAD "MAD0".
  const std::string mad = GetResourceString(33586) + "0";
  const std::map<std::string, int> before = GetReportColumnIndexMap(*doc_, kWaterfallKind, {});
  ASSERT_TRUE(before.contains(mad));
  const int column = before.at(mad);
  ViewColumnSettings filter;
  filter.selectedValues = {"12"};
  filter.showAll = false;
  Slot().columns = {{column, filter}};
  doc_->SetModified(false);
  auto dialog = Open();
  dialog->Apply();
  EXPECT_FALSE(doc_->IsModified()) << "nothing changed";
  EXPECT_EQ(Slot().columns.size(), 1u);
  EXPECT_TRUE(Slot().columns.contains(column));
  Entry(dialog->columns, "Colour")->checked = true;
  dialog->OnSettingChanged();
  EXPECT_TRUE(dialog->IsChanged());
  dialog->Apply();
  EXPECT_TRUE(doc_->IsModified());
  EXPECT_EQ(doc_->Options().Exceptions.ExceptWaterfall, std::set<std::string>{"Colour"});
  EXPECT_EQ(doc_->Options().Exceptions.ExceptionsType, 5) << "the document keeps its type";
  ASSERT_EQ(Slot().columns.size(), 1u);
  EXPECT_EQ(Slot().columns.begin()->first, column + 1) << "one attribute column before it";
  EXPECT_EQ(Slot().columns.begin()->second, filter);
  EXPECT_FALSE(dialog->IsChanged());
  // Measuring the MAD no more drops its filter.
  (void)dialog->measures.SetCheck(IndexOf(dialog->measures, 33586), false);
  dialog->OnSettingChanged();
  dialog->Apply();
  EXPECT_TRUE(Slot().columns.empty());
}

// Set as Default is offered while a field of its list differs from the application's
// defaults, and storing them turns it off; the lead time must be a whole number.
TEST_F(ExceptionSettingsTest, SetAsDefaultAndTheLeadTime) {
  auto dialog = Open();
  EXPECT_FALSE(dialog->DefaultEnabled());
  dialog->leadTimeText = "3";
  dialog->OnSettingChanged();
  EXPECT_TRUE(dialog->DefaultEnabled());
  dialog->SetAsDefault();
  EXPECT_FALSE(dialog->DefaultEnabled());
  EXPECT_EQ(defaults_.Exceptions.WaterfallLeadTime, 3);
  dialog->leadTimeText = "15";
  EXPECT_FALSE(dialog->RefusedInput().has_value()) << "past the horizon is kept as typed";
  dialog->OnSettingChanged();
  EXPECT_EQ(request_.working.WaterfallLeadTime, 15);
  dialog->leadTimeText = "two";
  const std::optional<PageRefusal> refused = dialog->RefusedInput();
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->controlId, kIdWaterfallLeadTime);
  EXPECT_FALSE(refused->message.empty());
}

// --- The five-type dialog ----------------------------------------------------------------

// Monthly, history January 2020 to December 2021 without holdout, a year's horizon.
class MultiStateSettingsTest : public ExceptionSettingsTest {
 protected:
  void SetUp() override {
    ExceptionSettingsTest::SetUp();
    ProjectCalendar& c = doc_->Calendar();
    c.firstYear = 2020;
    c.firstPeriod = 1;
    c.lastYear = 2021;
    c.lastPeriod = 12;
    c.periodsPerYear = 12;
    c.Holdout = 0;
  }
  std::unique_ptr<CExceptMultiStateDlg> OpenType(int type) {
    request_ = {};
    request_.exceptionType = type;
    GetExceptionOptionsForType(doc_->Options().Exceptions, request_.working, type);
    request_.columns = GetExceptionColumnFlags(ShownView(ExceptionViewKind(type)));
    auto dialog = std::make_unique<CExceptMultiStateDlg>(*doc_, request_, defaults_);
    dialog->OnInitDialog();
    return dialog;
  }
  int Last() const { return doc_->Calendar().LastHistoricPeriod(); }
  // The view of the kind, open in its window (so its refreshes are sent).
  CViewSlot& ShownView(int kind) {
    CViewSlot& slot = GetOrInsertViewSlot(doc_->ProjectSettings().views, kind);
    slot.open = slot.frameExists = slot.frameVisible = true;
    return slot;
  }
};

// Forecast versus history with the user-defined range 3 .. 2: the first period becomes 2,
// with the asterisk sound; 0 and 13 are moved into 1 .. 12.
TEST_F(MultiStateSettingsTest, TheForecastRangeKeepsItsFirstPeriodBeforeItsLast) {
  auto dialog = OpenType(0);
  dialog->allPeriods = false;
  dialog->first = 3;
  dialog->last = 2;
  EXPECT_TRUE(dialog->OnSettingChanged());
  EXPECT_EQ(dialog->first, 2);
  EXPECT_EQ(dialog->last, 2);
  EXPECT_EQ(frame_->asteriskSounds, 1);
  EXPECT_EQ(dialog->firstLabel, GetPeriodLabel(*doc_, Last() + 2));
  dialog->first = 0;
  dialog->last = 13;
  EXPECT_TRUE(dialog->OnSettingChanged());
  EXPECT_EQ(dialog->first, 1);
  EXPECT_TRUE(dialog->OnSettingChanged());
  EXPECT_EQ(dialog->last, 12);
  EXPECT_FALSE(dialog->OnSettingChanged()) << "in range now";
  EXPECT_EQ(frame_->asteriskSounds, 3);
}

// History versus lead time counts back from the last historic period: (-1, 2) makes the last
// period 0, whose label is the period after the last historic one.
TEST_F(MultiStateSettingsTest, TheLeadTimeRangeEndsAtTheLastHistoricPeriod) {
  auto dialog = OpenType(3);
  dialog->first = -1;
  dialog->last = 2;
  EXPECT_TRUE(dialog->OnSettingChanged());
  EXPECT_EQ(dialog->first, -1);
  EXPECT_EQ(dialog->last, 0);
  EXPECT_EQ(dialog->lastLabel, GetPeriodLabel(*doc_, Last() + 1));
  EXPECT_EQ(dialog->firstLabel, GetPeriodLabel(*doc_, Last()));
  dialog->first = 1;
  EXPECT_TRUE(dialog->OnSettingChanged());
  EXPECT_EQ(dialog->first, 0);
}

// A count typed into the prior periods (or the lead time) is clamped into one period to ten
// years (a monthly project: 1 to 120); letters or an emptied field leave the count as it was,
// so the field shows it again, rather than reading as 0.
TEST_F(MultiStateSettingsTest, ATypedCountIsClampedAndLettersLeaveItAsItWas) {
  auto dialog = OpenType(0);
  ASSERT_EQ(doc_->Calendar().periodsPerYear, 12);
  EXPECT_EQ(dialog->CountRange().low, 1);
  EXPECT_EQ(dialog->CountRange().high, 120);
  const struct {
    const char* text;
    int count;
  } cases[] = {{"5", 5}, {"abc", 5}, {"", 5}, {"0", 1}, {"-3", 1}, {"999", 120}, {"7x", 120}, {" 24 ", 24}};
  int count = 6;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    dialog->ReadCount(c.text, count);
    EXPECT_EQ(count, c.count);
  }
}

// The custom report's range has no period 0: stepping down from 1 gives -1, up from -1 gives
// 1, without a sound; -1 is the last used history period itself.
TEST_F(MultiStateSettingsTest, TheCustomRangeSkipsPeriodZeroBothWays) {
  doc_->Options().Exceptions.CustomAllPeriods = 0;
  doc_->Options().Exceptions.CustomUserDefBegin = 1;
  doc_->Options().Exceptions.CustomUserDefEnd = 3;
  auto dialog = OpenType(7);
  dialog->first = 0; // the spin stepped down from 1
  EXPECT_FALSE(dialog->OnSettingChanged());
  EXPECT_EQ(dialog->first, -1);
  EXPECT_EQ(dialog->firstLabel, GetPeriodLabel(*doc_, Last()));
  dialog->first = 0; // stepped up from -1
  EXPECT_FALSE(dialog->OnSettingChanged());
  EXPECT_EQ(dialog->first, 1);
  EXPECT_EQ(frame_->asteriskSounds, 0);
  // Before the first historic period less one: corrected with the sound.
  dialog->first = -30;
  EXPECT_TRUE(dialog->OnSettingChanged());
  EXPECT_EQ(dialog->first, doc_->Calendar().FirstHistoricPeriod() - Last() - 1);
}

// Switching the default comparison on seeds the prior periods and the range with the periods
// per year and takes the range's edits away; the history-versus-lead-time default is lead
// time 1 over the last historic period.
TEST_F(MultiStateSettingsTest, TheDefaultComparisonSeedsItsValues) {
  doc_->Options().Exceptions.VsHistUseDefault = 0;
  auto dialog = OpenType(0);
  dialog->allPeriods = false;
  dialog->first = 2;
  dialog->last = 4;
  (void)dialog->OnSettingChanged();
  EXPECT_TRUE(dialog->RangeEnabled());
  dialog->useDefault = true;
  EXPECT_FALSE(dialog->OnSettingChanged());
  EXPECT_EQ(dialog->priorPeriods, 12);
  EXPECT_EQ(dialog->first, 1);
  EXPECT_EQ(dialog->last, 12);
  EXPECT_FALSE(dialog->RangeEnabled());
  doc_->Options().Exceptions.ArchVsActualUseDefault = 0;
  dialog = OpenType(3);
  dialog->useDefault = true;
  (void)dialog->OnSettingChanged();
  EXPECT_EQ(dialog->leadTime, 1);
  EXPECT_EQ(dialog->first, -1);
  EXPECT_EQ(dialog->last, -1);
}

// The comparison box needs two or more series checked.
TEST_F(MultiStateSettingsTest, TheComparisonNeedsTwoSeries) {
  doc_->Options().Exceptions.VsHistUseStat = 1;
  doc_->Options().Exceptions.VsHistUseBase = 0;
  doc_->Options().Exceptions.VsHistUseForecast = 0;
  auto dialog = OpenType(0);
  EXPECT_FALSE(dialog->ComparisonEnabled());
  (void)dialog->kinds.SetCheck(2, true);
  EXPECT_TRUE(dialog->ComparisonEnabled());
  (void)dialog->kinds.SetCheck(0, false);
  EXPECT_FALSE(dialog->ComparisonEnabled());
}

// Apply stores the working values into the type's fields; the FVA report never keeps the
// default comparison, and the date-range entry is stored for the types that have one.
TEST_F(MultiStateSettingsTest, ApplyStoresTheTypesFields) {
  auto dialog = OpenType(0);
  dialog->allPeriods = false;
  dialog->first = 2;
  dialog->last = 5;
  dialog->cumulative = true;
  for (ColumnListEntry& entry : dialog->columns)
    if (entry.key == GetResourceString(platform::kIdsExceptionColumnDateRange)) entry.checked = true;
  dialog->Apply();
  const ExceptionsReportOptions& o = doc_->Options().Exceptions;
  EXPECT_EQ(o.VsHistAllPeriods, 0);
  EXPECT_EQ(o.VsHistBeginPeriod, 2);
  EXPECT_EQ(o.VsHistEndPeriod, 5);
  EXPECT_EQ(o.VsHistCumulative, 1);
  EXPECT_EQ(o.VsHistInclDateRange, 1);
  EXPECT_EQ(o.ExceptionsType, 5) << "the document keeps its type";
  doc_->Options().Exceptions.UseDefault = 1;
  dialog = OpenType(9);
  EXPECT_TRUE(dialog->useDefault);
  dialog->leadTime = 2;
  dialog->Apply();
  EXPECT_EQ(doc_->Options().Exceptions.UseDefault, 0);
  EXPECT_EQ(doc_->Options().Exceptions.FVALeadTime, 2);
}

// Forecast versus archive with origins two and five periods before the last used history
// period (and one at it, which is not listed): from the top the three kinds at -2, then at
// -5; a stored key checks its entry.
TEST_F(MultiStateSettingsTest, TheArchivedForecastsListTheLatestOriginFirst) {
  database_->connected = true;
  database_->archivedOriginSet = {Last() - 5, Last() - 2, Last()};
  doc_->Options().Exceptions.ExceptPOFC = {{-5, 11}};
  auto dialog = OpenType(4);
  const std::vector<std::string> expected = {PriorForecastName(-2, 3),  PriorForecastName(-2, 11),
                                             PriorForecastName(-2, 4),  PriorForecastName(-5, 3),
                                             PriorForecastName(-5, 11), PriorForecastName(-5, 4)};
  EXPECT_EQ(GetComboTexts(dialog->archived), expected);
  const std::vector<std::pair<int, int>> keys = {{-2, 3}, {-2, 11}, {-2, 4}, {-5, 3}, {-5, 11}, {-5, 4}};
  EXPECT_EQ(dialog->archivedKeys, keys);
  EXPECT_EQ(GetCheckedTexts(dialog->archived), StringSet{PriorForecastName(-5, 11)});
  database_->connected = false;
  dialog = OpenType(4);
  EXPECT_TRUE(dialog->archived.Items().empty()) << "no archive, no archived forecasts";
}

// The series compared and the archived forecasts: Apply stores both, adds the archived
// forecast's row and refreshes the view; the comparison needs two archived forecasts.
TEST_F(MultiStateSettingsTest, TheArchiveReportStoresItsSeriesAndArchivedForecasts) {
  database_->connected = true;
  database_->archivedOriginSet = {Last() - 2, Last()};
  doc_->Options().Exceptions.ForeVsArchVar = 4;
  auto dialog = OpenType(4);
  ASSERT_EQ(dialog->seriesChoices.size(), 3u);
  EXPECT_EQ(dialog->seriesChoices[1], std::make_pair(GetResourceString(33346), 11));
  EXPECT_EQ(dialog->series, 4);
  EXPECT_FALSE(dialog->ApplyEnabled());
  dialog->series = 11;
  (void)dialog->archived.SetCheck(0, true);
  EXPECT_FALSE(dialog->ComparisonEnabled());
  EXPECT_TRUE(dialog->ApplyEnabled());
  dialog->Apply();
  const ExceptionsReportOptions& o = doc_->Options().Exceptions;
  EXPECT_EQ(o.ForeVsArchVar, 11);
  EXPECT_EQ(o.ExceptPOFC, (std::map<int, int>{{-2, 3}}));
  EXPECT_NE(doc_->ProjectSettings().Rows(kRowPreviousForecast).FindByNameNoCase(PriorForecastName(-2, 3)),
            nullptr);
  EXPECT_EQ(std::count(frame_->viewUpdates.begin(), frame_->viewUpdates.end(), std::make_pair(17, 15)), 1);
  EXPECT_FALSE(dialog->ApplyEnabled());
  (void)dialog->archived.SetCheck(2, true);
  EXPECT_TRUE(dialog->ComparisonEnabled());
}

// The custom report's rows: every candidate but blank rows, the project's custom rows
// checked; Apply keeps the checked rows in list order, refreshes the view once, and an
// Apply without a change sends nothing more. An integer series switches its rounding on.
TEST_F(MultiStateSettingsTest, TheCustomReportComparesTheCheckedRows) {
  for (const char* name : {"Calc1", "Calc2"}) {
    ExtType row = MakeRowType(kRowCalculated);
    row.name = name;
    doc_->ProjectSettings().Rows(kRowCalculated).Add(row);
  }
  ExtType blank = MakeRowType(kRowBlank);
  blank.name = "_BLANKTYPE";
  doc_->ProjectSettings().Rows(kRowBlank).Add(blank);
  doc_->ProjectSettings().customYRows.Add(doc_->ProjectSettings().Rows(kRowCalculated).rows[1]);
  doc_->Options().Exceptions.CustomForecastVar = 4;
  auto dialog = OpenType(7);
  const std::vector<std::string> texts = GetComboTexts(dialog->rows);
  const auto at = [&](const std::string& name) {
    return std::find(texts.begin(), texts.end(), name) - texts.begin();
  };
  ASSERT_LT(at("Calc1"), at("Calc2"));
  ASSERT_LT(at("Calc2"), static_cast<std::ptrdiff_t>(texts.size()));
  EXPECT_EQ(at("_BLANKTYPE"), static_cast<std::ptrdiff_t>(texts.size())) << "blank rows are not compared";
  EXPECT_EQ(GetCheckedTexts(dialog->rows), StringSet{"Calc2"});
  EXPECT_TRUE(dialog->RowChoiceEnabled());
  EXPECT_TRUE(dialog->CumulativeEnabled());
  EXPECT_FALSE(dialog->ComparisonEnabled());
  EXPECT_FALSE(dialog->ApplyEnabled());
  (void)dialog->rows.SetCheck(static_cast<int>(at("Calc1")), true);
  EXPECT_TRUE(dialog->ComparisonEnabled());
  EXPECT_TRUE(dialog->ApplyEnabled());
  dialog->Apply();
  const std::vector<std::string> stored = doc_->ProjectSettings().customYRows.GetCodeList();
  EXPECT_EQ(stored, (std::vector<std::string>{"Calc1", "Calc2"}));
  EXPECT_EQ(frame_->viewUpdates.size(), 1u);
  EXPECT_TRUE(doc_->IsModified());
  EXPECT_FALSE(dialog->ApplyEnabled());
  dialog->Apply();
  EXPECT_EQ(frame_->viewUpdates.size(), 1u) << "nothing changed";
  // No series chosen: the range and the cumulative box are off.
  dialog->series = -1;
  EXPECT_FALSE(dialog->CumulativeEnabled());
  EXPECT_FALSE(dialog->RangeEnabled());
  dialog->series = 12;
  doc_->Options().IntStatForecasts = 0;
  dialog->Apply();
  EXPECT_EQ(doc_->Options().Exceptions.CustomForecastVar, 12);
  EXPECT_EQ(doc_->Options().IntStatForecasts, 1);
}

// Set as Default stores the type's list into the application's defaults and nothing else:
// history versus lead time keeps its range out, forecast versus archive its archived
// forecasts; the FVA report's step names go with it.
TEST_F(MultiStateSettingsTest, SetAsDefaultStoresTheTypesListOnly) {
  auto dialog = OpenType(3);
  EXPECT_FALSE(dialog->DefaultEnabled());
  dialog->useDefault = false;
  dialog->leadTime = 4;
  dialog->first = -3;
  EXPECT_TRUE(dialog->DefaultEnabled());
  dialog->SetAsDefault();
  EXPECT_EQ(defaults_.Exceptions.ArchVsActualLeadTime, 4);
  EXPECT_EQ(defaults_.Exceptions.ArchVsActualUseDefault, 0);
  EXPECT_EQ(defaults_.Exceptions.HistVsLeadTimeBeginPeriod,
            doc_->Options().Exceptions.HistVsLeadTimeBeginPeriod);
  EXPECT_FALSE(dialog->DefaultEnabled());
  dialog = OpenType(4);
  dialog->archivedKeys = {{-2, 3}};
  dialog->archived.Add(PriorForecastName(-2, 3));
  (void)dialog->archived.SetCheck(0, true);
  EXPECT_FALSE(dialog->DefaultEnabled()) << "the archived forecasts are no default";
  dialog->SetAsDefault();
  EXPECT_TRUE(defaults_.Exceptions.ExceptPOFC.empty());
  doc_->Options().Exceptions.UseDefault = 0;
  defaults_.Exceptions.UseDefault = 0;
  doc_->ProjectSettings().FVASettings.rowNames = {"Naive", "Stat Forecast", "Final Forecast"};
  dialog = OpenType(9);
  ASSERT_FALSE(dialog->steps.Items().empty());
  (void)dialog->steps.SetCheck(0, !dialog->steps.IsChecked(0));
  EXPECT_TRUE(dialog->DefaultEnabled());
  dialog->SetAsDefault();
  EXPECT_EQ(defaults_.Exceptions.FVAIncl, GetCheckedTexts(dialog->steps));
  EXPECT_FALSE(dialog->DefaultEnabled());
}

// The FVA report: units or percent, its steps and lead time off under the default
// comparison, which Apply never keeps.
TEST_F(MultiStateSettingsTest, TheFvaReportShowsUnitsOrPercent) {
  doc_->Options().Exceptions.UseDefault = 1;
  doc_->Options().Exceptions.FVAShowPerc = 1;
  auto dialog = OpenType(9);
  EXPECT_TRUE(dialog->showPercent);
  EXPECT_FALSE(dialog->StepsEnabled());
  dialog->showPercent = false;
  EXPECT_TRUE(dialog->ApplyEnabled());
  dialog->Apply();
  EXPECT_EQ(doc_->Options().Exceptions.FVAShowPerc, 0);
  EXPECT_EQ(doc_->Options().Exceptions.UseDefault, 0);
  dialog = OpenType(9);
  EXPECT_FALSE(dialog->showPercent);
  EXPECT_TRUE(dialog->StepsEnabled());
  EXPECT_FALSE(dialog->ApplyEnabled());
}

} // namespace
} // namespace vantrel::ui
