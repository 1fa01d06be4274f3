// The dynamic-regression settings without a window: the term rules (free variants, seasonal
// dummies, the script's lines and encodings, the sign questions of a transform), and the
// dialog's definitions over a real forecast project (North: P1 sells now and then, P2 the
// month number; the explanatory variable PRICE, 0 in its first month).
#include "app/ui/modeldialogs/dyn_regr_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_value_signs.h"
#include "app/core/items/regression_fitted_terms.h"
#include "app/document/document/hierarchy_forecast_steps.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/editing/item_modifiers.h"
#include "app/document/editing/model_definition_users.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "app/ui/modeldialogs/definition_names.h"
#include "tests/app/core/items/line_test_support.h"
#include "tests/app/document/database/sqlite_project_fixture.h"
#include "tests/app/ui/modeldialogs/north_sales.h"

namespace vantrel::testing {
namespace {

using platform::PromptAnswer;
using ui::CheckListEntry;
using ui::DatedDummyName;
using ui::DatedDummyPeriod;
using ui::DecodeScriptLines;
using ui::DynRegrSettings;
using ui::FindComboItemData;
using ui::FindComboStringNoCase;
using ui::FirstFreeLag;
using ui::FirstFreeVariant;
using ui::GetComboSelectedText;
using ui::kDefinitionDeleteEntry;
using ui::kDefinitionNewEntry;
using ui::kDefinitionSaveAsEntry;
using ui::kDrEditTerm;
using ui::kDrLagChoose;
using ui::kDrLagEntry;
using ui::kDrLagNone;
using ui::kDrLagOne;
using ui::kDrLagYear;
using ui::kDrLoadScript;
using ui::kDrOptimizeDynamics;
using ui::kDrPowerInverse;
using ui::kDrPowerLog;
using ui::kDrPowerNone;
using ui::kDrPowerSquareRoot;
using ui::kDrRemoveTerm;
using ui::kLongestScriptLine;
using ui::MenuEntry;
using ui::MenuModel;
using ui::ReadScriptTerms;
using ui::ScriptTerms;
using ui::SplitPeriod;
using ui::SystemVariableTexts;
using ui::TermCalendar;
using ui::TermPickers;
using ui::TermSet;
using ui::TermText;
using ui::WithAllPeriodDummies;

// A period is numbered as year times periods per year plus the period, counted from 1. December
// 2021 is therefore 2021 * 12 + 12 = 24264, the same value as 2022 * 12.
constexpr int kPpy = 12;
constexpr int kLastHistoric = 2021 * 12 + 12;
// Two years of months, January 2020 (24241) to December 2021 (24264). The last historic period is
// also the upper limit for dated dummies in the tests below.
const TermCalendar kCalendar{kPpy, 2020 * 12 + 1, kLastHistoric};

// The dated dummy's text with this system's list separator.
std::string Dated(const char* keyword, int year, int period) {
  return FormatKeywordYearPeriod(keyword, year, period);
}

// Texts go through the same parser as project terms, so tests compare terms as they are read.
// active stands for the check mark in the dialog's list.
DynRegrTermSpec Term(const std::string& text, bool active = true) {
  return ParseRegressionTerm(text, active);
}

// The " off" suffix puts the check mark into the text, so one list comparison covers order,
// spelling and state.
std::vector<std::string> Texts(const std::vector<DynRegrTermSpec>& terms) {
  std::vector<std::string> texts;
  for (const DynRegrTermSpec& term : terms) texts.push_back(TermText(term) + (term.bActive ? "" : " off"));
  return texts;
}

TEST(DynRegrTerms, TheFirstFreeVariantMovesOnByPeriodOrLagAndStopsAtTheLastOne) {
  struct Case {
    std::vector<std::string> present;
    std::string added;
    std::optional<std::string> result;
  };
  const std::string spikeLast = DatedDummyName("_SPIKE", kLastHistoric, kPpy);
  // The search starts at the added term and only moves upwards. With periods 1 and 2 present,
  // _PERIOD(1) becomes _PERIOD(3). _PERIOD(12) has no successor and does not wrap to the free
  // _PERIOD(1). A spike in December 2020 (24252) moves to 24253, January 2021, while one at 24264
  // has nowhere to go.
  for (const Case& c :
       {Case{{}, "_PERIOD(1)", "_PERIOD(1)"}, Case{{"_PERIOD(1)", "_PERIOD(2)"}, "_PERIOD(1)", "_PERIOD(3)"},
        Case{{"_PERIOD(12)"}, "_PERIOD(12)", std::nullopt},
        Case{{"_DEPENDENT[-1]"}, "_DEPENDENT[-1]", "_DEPENDENT[-2]"},
        Case{{"_AUTO[-1]", "_AUTO[-2]"}, "_AUTO[-1]", "_AUTO[-3]"},
        Case{{spikeLast}, spikeLast, std::nullopt},
        Case{{Dated("_STEP", 2021, 3)}, Dated("_STEP", 2021, 3), Dated("_STEP", 2021, 4)},
        Case{{Dated("_SPIKE", 2020, 12)}, Dated("_SPIKE", 2020, 12), Dated("_SPIKE", 2021, 1)}}) {
    TermSet present;
    for (const std::string& text : c.present) present.insert(Term(text));
    const std::optional<DynRegrTermSpec> free = FirstFreeVariant(Term(c.added), present, kCalendar);
    // Fatal on purpose: if just one of the two were empty, the comparison below would dereference
    // an empty optional.
    ASSERT_EQ(free.has_value(), c.result.has_value()) << c.added;
    if (free) {
      EXPECT_EQ(TermText(*free), *c.result) << c.added;
    }
  }
  // A switched-off term does not hold its place against a switched-on one.
  TermSet off{Term("_PERIOD(1)", false)};
  EXPECT_EQ(TermText(*FirstFreeVariant(Term("_PERIOD(1)"), off, kCalendar)), "_PERIOD(1)");
  // Explanatory variables rise by lag whatever their check mark.
  const TermSet held{Term("PRICE", false), Term("PRICE[-1]")};
  // PRICE is held unchecked and PRICE[-1] checked. Both block their lag, so lag 2 is the first
  // free one.
  EXPECT_EQ(TermText(FirstFreeLag(Term("PRICE"), held)), "PRICE[-2]");
  // The transform belongs to a term's identity. PRICE and PRICE\POW=LOG are different terms, so
  // the latter is free without a lag.
  EXPECT_EQ(TermText(FirstFreeLag(Term("PRICE\\POW=LOG"), held)), "PRICE\\POW=LOG");
}

TEST(DynRegrTerms, PeriodNumbersSplitIntoYearAndPeriodAlsoForYearlyCalendars) {
  int year = 0;
  int period = 0;
  // 24264 divided by 12 is exactly 2022 with no remainder, so a plain division would give the
  // wrong year and period 0. Taking one off first gives 24263, that is 2021 with remainder 11,
  // hence period 12.
  SplitPeriod(2021 * 12 + 12, 12, year, period);
  EXPECT_EQ(year, 2021);
  EXPECT_EQ(period, 12);
  SplitPeriod(2021 * 12 + 1, 12, year, period);
  EXPECT_EQ(year, 2021);
  EXPECT_EQ(period, 1);
  // With one period per year the number is the year plus 1, so 2022 stands for period 1 of 2021.
  SplitPeriod(2022, 1, year, period);
  EXPECT_EQ(year, 2021);
  EXPECT_EQ(period, 1);
  // The way back from a term's text to its number: May 2021 is 24252 + 5 = 24257. A term that is
  // no dated dummy has no period and gives an empty result.
  EXPECT_EQ(DatedDummyPeriod(Term(Dated("_SPIKE", 2021, 5)), 12), 2021 * 12 + 5);
  EXPECT_FALSE(DatedDummyPeriod(Term("PRICE"), 12).has_value());
}

TEST(DynRegrTerms, AllPeriodsKeepsTheOtherTermsAndTheUncheckedDummies) {
  const std::vector<DynRegrTermSpec> terms = {Term("_PERIOD(1)"), Term("PRICE"), Term("_PERIOD(3)", false)};
  // The second argument names the dummies that stay unchecked and the third is the number of
  // periods. The dummies already present are taken out and the full run 1 to 4 is appended behind
  // the other terms, which is why PRICE moves to the front.
  const std::vector<DynRegrTermSpec> all = WithAllPeriodDummies(terms, {"_PERIOD(3)"}, 4);
  EXPECT_EQ(Texts(all),
            (std::vector<std::string>{"PRICE", "_PERIOD(1)", "_PERIOD(2)", "_PERIOD(3) off", "_PERIOD(4)"}));
}

TEST(DynRegrTerms, TheSystemListOffersTheReservedTermsOnlyWithoutTheSearch) {
  EXPECT_EQ(SystemVariableTexts(kCalendar, true),
            (std::vector<std::string>{"_PERIOD(1)", Dated("_SPIKE", 2021, 12), Dated("_STEP", 2021, 12)}));
  // Without the search four more entries join the three above. The position of _DEPENDENT[-1] is
  // checked because the list order is what the user sees.
  EXPECT_EQ(SystemVariableTexts(kCalendar, false).size(), 7U);
  EXPECT_EQ(SystemVariableTexts(kCalendar, false)[5], "_DEPENDENT[-1]");
}

TEST(DynRegrScript, TheLinesGiveTheTermsAndRefuseWhatTheProjectCannotRead) {
  const std::vector<std::string> explanatory = {"PRICE", "Promo"};
  // The first character of a line is a marker and is cut off: '*' switches the term off, anything
  // else leaves it on, so "x_CONST" gives an active _CONST. The first line names the dependent
  // variable, and a later line with that name becomes _DEPENDENT. An empty line and a lone '*' are
  // passed over without being refused.
  const ScriptTerms script = ReadScriptTerms(
      {"*SALES", " PRICE", "*SALES[-1]", " _AUTO[-1]", "", "*", " PRICE[2]", " PRICE POW=LOG", " Unknown",
       " price[-3]\\POW=LOG", "x_CONST", std::string(kLongestScriptLine + 1, 'a')},
      explanatory);
  EXPECT_EQ(script.dependent, "SALES");
  // Names match in any case but keep the script's spelling, as price[-3] shows.
  EXPECT_EQ(Texts(script.terms), (std::vector<std::string>{"PRICE", "_DEPENDENT[-1] off", "_AUTO[-1]",
                                                           "price[-3]\\POW=LOG", "_CONST"}));
  // Refused are a positive lag, a transform without its backslash, a name not among the
  // explanatory variables, and the line one character over the limit. The short ones are reported
  // with their marker column intact.
  ASSERT_EQ(script.refused.size(), 4U);
  EXPECT_EQ(script.refused[0], " PRICE[2]");
  EXPECT_EQ(script.refused[1], " PRICE POW=LOG");
  EXPECT_EQ(script.refused[2], " Unknown");
  EXPECT_EQ(script.refused[3].size(), 83U);
  // Only a first line: no terms.
  EXPECT_TRUE(ReadScriptTerms({"*SALES"}, explanatory).terms.empty());
}

TEST(DynRegrScript, UnicodeScriptsAreReadAndOtherBytesRefused) {
  const std::vector<std::string> lines = {"*SALES", " PRICE"};
  // Trailing blanks are dropped but the leading blank stays, because the first column carries the
  // marker. The final line end adds no empty line.
  EXPECT_EQ(DecodeScriptLines("*SALES\r\n PRICE  \r\n"), lines);
  EXPECT_EQ(DecodeScriptLines("\xEF\xBB\xBF*SALES\n PRICE"), lines);
  // A lone carriage return ends a line too.
  EXPECT_EQ(DecodeScriptLines("*SALES\r PRICE\r"), lines);
  // The length must be given, since a string built from the bare literal would end at the first
  // NUL. It is 2 bytes of mark plus 14 characters of 2 bytes each, 30 in all.
  const std::string utf16("\xFF\xFE*\0S\0A\0L\0E\0S\0\r\0\n\0 \0P\0R\0I\0C\0E\0", 30);
  EXPECT_EQ(DecodeScriptLines(utf16), lines);
  EXPECT_EQ(DecodeScriptLines(utf16.substr(2)), std::nullopt);                         // no mark: NUL bytes
  EXPECT_EQ(DecodeScriptLines(std::string("\xFE\xFF\0*", 4)), std::nullopt);           // big-endian
  EXPECT_EQ(DecodeScriptLines(std::string("\xFF\xFE*", 3)), std::nullopt);             // odd length
  EXPECT_EQ(DecodeScriptLines(std::string("*SALES\n\x80\x81\xC3", 10)), std::nullopt); // not UTF-8
  // C3 84 is a valid two-byte UTF-8 sequence and comes back unchanged. This is the counterpart to
  // the stray bytes 80 81 above, which cannot start a character.
  EXPECT_EQ(DecodeScriptLines("*UMSATZ\n \xC3\x84RGER"),
            (std::vector<std::string>{"*UMSATZ", " \xC3\x84RGER"}));
}

TEST(ValueSigns, TheTransformQuestionsLookOnlyAtTheWindow) {
  const PeriodMap values = {{1, -5.0}, {2, 0.0}, {3, 2.0}, {4, 3.0}};
  struct Case {
    int first, last;
    bool positive, nonNegative, noZero;
  };
  // Both ends of the window count. From 2 to 4 the zero is inside, so the values are non-negative
  // but not positive. Period 1 alone holds -5, which fails both sign questions but is no zero.
  // From 5 to 9 there are no values, and all three questions are answered with true.
  for (const Case& c :
       {Case{3, 4, true, true, true}, Case{2, 4, false, true, false}, Case{1, 4, false, false, false},
        Case{1, 1, false, false, true}, Case{5, 9, true, true, true}}) {
    EXPECT_EQ(AllValuesPositive(values, c.first, c.last), c.positive) << c.first;
    EXPECT_EQ(AllValuesNonNegative(values, c.first, c.last), c.nonNegative) << c.first;
    EXPECT_EQ(HasNoZeroValues(values, c.first, c.last), c.noZero) << c.first;
  }
}

TEST(FittedTerms, TheSearchedDefinitionGetsTheConstantAndTheChosenLags) {
  DynRegrModelDef searched;
  searched.terms = {Term("PRICE"), Term("PROMO[-1]")};
  dreg record;
  // The coefficient slots follow the definition: 0 and 1 are its two terms, 2 is the constant, 3
  // and 4 the dependent lags. That is why bEndo and iEndoLag are filled at 3 and 4 and not from 0.
  record.nBeta = 5; // PRICE, PROMO[-1], the constant, two dependent lags
  record.bHasConst = 1;
  record.bEndo[3] = 1;
  record.iEndoLag[3] = 1;
  record.bEndo[4] = 1;
  record.iEndoLag[4] = 12;
  record.nRho = 1;
  record.iLagRho[0] = 2;
  // The found parts are appended behind the definition's own terms in a fixed order: constant,
  // dependent lags, then error lags. The error lags come from iLagRho, outside the nBeta slots.
  EXPECT_EQ(Texts(FittedRegressionTerms(searched, record)),
            (std::vector<std::string>{"PRICE", "PROMO[-1]", "_CONST", "_DEPENDENT[-1]", "_DEPENDENT[-12]",
                                      "_AUTO[-2]"}));
  // 1 constant + 1 error term + 2 dependent lags + 2 terms.
  EXPECT_EQ(CountCoefficients(searched, record), 6);
  // Without the constant the count falls by one: 1 error term + 2 dependent lags + 2 terms = 5.
  record.bHasConst = 0;
  EXPECT_EQ(CountCoefficients(searched, record), 5);
  searched.terms.push_back(Term("_CONST"));
  EXPECT_EQ(CountCoefficients(searched, record), 7);
}

// The pickers answer from their queues (none left: Cancel) and keep what they were asked.
class QueuedPickers final : public TermPickers {
 public:
  // The question is noted before the answer is taken, so cancelled questions are kept as well. An
  // entry looks like "Lag: 1..120 1": prompt, range, start value.
  std::optional<int> ChooseNumber(const std::string& prompt, int minimum, int maximum, int start) override {
    asked.push_back(prompt + " " + std::to_string(minimum) + ".." + std::to_string(maximum) + " " +
                    std::to_string(start));
    return Next();
  }
  // Periods share the queue and the log with plain numbers, so answers must be queued in the order
  // in which questions of both kinds come up.
  std::optional<int> ChoosePeriod(const std::string& prompt, int minimum, int maximum, int start) override {
    return ChooseNumber(prompt, minimum, maximum, start);
  }
  // An empty optional in the queue is a deliberate Cancel, which lets a test cancel one question
  // and answer a later one.
  std::vector<std::optional<int>> answers;
  std::vector<std::string> asked;

 private:
  std::optional<int> Next() {
    if (answers.empty()) return std::nullopt;
    const std::optional<int> answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
};

// Tests build their DynRegrSettings as a local over doc_ and pickers_, so both outlive it. Answers
// can be queued after the dialog object exists, because it asks the same pickers_ object the test
// fills.
class DynRegrDialogTest : public SqliteProjectTest {
 protected:
  void SetUp() override {
    SqliteProjectTest::SetUp();
    // A skip in the base SetUp returns from that function alone. Without this check the code below
    // would go on without a project.
    if (IsSkipped()) return;
    doc_ = ReadSqliteProject(NorthSparseAndRising() + "\n");
    doc_->Pipeline().UseForecastSteps(MakeHierarchyForecastSteps(doc_->MainHierarchy(), ItemForecaster{}));
    doc_->RunState().RequestBulkForecast();
    ASSERT_TRUE(RunForecast(*doc_));
    AddPrice();
    p1_ = FindByName(*doc_, "P1");
    p2_ = FindByName(*doc_, "P2");
    // The dialog works on the active item. P2 is therefore the item whose line the tests expect to
    // change, while P1 plays the other user of a definition.
    doc_->AssignActiveIndex(p2_);
  }
  // PRICE: 0 in 2020-01, then 100 + the month number through 2022-06.
  void AddPrice() {
    InputItemRecord record;
    record.nYear = 2020;
    record.nPeriod = 1;
    record.nPpy = 12;
    record.nPpc = 12;
    record.nKind = 12;
    // The keys run from 24241 to 24270, six months past the December 2021 end of history. m = 1
    // gives 101 for February 2020 and m = 29 gives 129 for June 2022. The single zero matters: it
    // rules out some transforms in the term menu.
    for (int m = 0; m < 30; ++m) record.values[2020 * 12 + 1 + m] = m == 0 ? 0.0 : 100.0 + m;
    doc_->HelperHierarchy().AddHelperItem(record, "PRICE", true);
    RebuildHelperIndex(*doc_);
  }
  // New, Save As and Delete are rows in the same list as the definition names. They are found by
  // their data value, since their row depends on what else is listed.
  static int EntryOf(const DynRegrSettings& settings, int data) {
    return FindComboItemData(settings.DefinitionList().entries, data);
  }
  // Gives -1 for a text that is not in the list, which one test uses to show that a reserved term
  // is no longer offered.
  static int IndexOf(const std::vector<std::string>& list, const std::string& text) {
    const auto found = std::find(list.begin(), list.end(), text);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
  }
  // The dialog's counterpart to Texts, with the same " off" mark, but read from the shown list
  // instead of the definition.
  static std::vector<std::string> ModelTexts(const DynRegrSettings& settings) {
    std::vector<std::string> texts;
    for (const CheckListEntry& entry : settings.ModelList())
      texts.push_back(entry.text + (entry.checked ? "" : " off"));
    return texts;
  }
  // Searches popups depth first and gives nullptr for a command that is not in the menu. The
  // result points into the menu passed in, so that menu must stay alive and unchanged while it is
  // used.
  static const MenuEntry* Find(const MenuModel& menu, int command) {
    for (const MenuEntry& entry : menu.Entries()) {
      if (entry.popup) {
        if (const MenuEntry* inner = Find(*entry.popup, command)) return inner;
      } else if (entry.command == command) {
        return &entry;
      }
    }
    return nullptr;
  }
  // An item refers to its definition by name, as \DR=name among its modifiers. Tests compare this
  // text before and after, or look for that part in it.
  std::string Line(int item) const { return doc_->GetItem(item)->line.GetModifierText(false, false); }
  // Writes straight into the project, past the dialog, so a test can start from a stored
  // definition. The map key and the definition's own name must agree. An empty items list gives a
  // definition without users.
  void StoreUsed(const std::string& name, const std::vector<std::string>& terms,
                 const std::vector<int>& items) {
    DynRegrModelDef definition;
    definition.name = name;
    for (const std::string& text : terms) definition.terms.push_back(Term(text));
    doc_->ProjectSettings().dynRegrModels[name] = definition;
    for (const int item : items) (void)doc_->GetItem(item)->SetModelModifier("\\DR=" + name, true);
  }

  std::unique_ptr<CScriptDoc> doc_;
  QueuedPickers pickers_;
  int p1_ = -1, p2_ = -1;
};

TEST_F(DynRegrDialogTest, AProjectWithoutDefinitionsOpensOnRegression01WithApplyEnabled) {
  const std::string before = Line(p2_);
  DynRegrSettings settings(*doc_, {}, pickers_);
  EXPECT_EQ(settings.CurrentName(), "Regression01");
  // The proposed modifier text already names the new definition, but opening the dialog writes
  // nothing: the item's line and the project's definitions stay as they were until Apply.
  EXPECT_NE(settings.GetItemModelSpec().find("\\DR=Regression01"), std::string::npos);
  EXPECT_EQ(Line(p2_), before);
  EXPECT_TRUE(doc_->ProjectSettings().dynRegrModels.empty());
  EXPECT_TRUE(settings.AutomaticDynamics());
  // There are no terms yet. The automatic search alone makes the definition fit to apply, and it
  // also keeps the separate Optimize command disabled.
  EXPECT_TRUE(settings.CanApply());
  EXPECT_FALSE(settings.IsEnabled(kDrOptimizeDynamics));
  EXPECT_EQ(settings.ExplanatoryList(), (std::vector<std::string>{"PRICE"}));
  EXPECT_EQ(settings.VariableTip("_DEPENDENT[-1]"), "Include a lagged dependent variable");
}

TEST_F(DynRegrDialogTest, SaveAsRefusesANameInUseInAnyCaseAndKeepsTheProject) {
  StoreUsed("Prices", {"PRICE"}, {});
  DynRegrSettings settings(*doc_, {}, pickers_);
  // The first two clash with the stored Prices and with the dialog's own unsaved name, both in
  // another case. The last three hold a character that would break the \DR=name modifier: an
  // equals sign, a blank, a backslash.
  for (const char* refused : {"PRICES", "regression01", "", "a=b", "two words", "back\\slash"}) {
    dialogs_->enteredTexts = {refused};
    settings.OnDefinitionSelected(EntryOf(settings, kDefinitionSaveAsEntry));
    EXPECT_EQ(settings.CurrentName(), "Regression01") << refused;
  }
  ASSERT_EQ(prompt_->Messages().size(), 6U);
  EXPECT_NE(prompt_->Messages()[0].text.find("new name"), std::string::npos);
  EXPECT_NE(prompt_->Messages()[3].text.find("must not"), std::string::npos);
  dialogs_->enteredTexts = {"Sales2"};
  settings.OnDefinitionSelected(EntryOf(settings, kDefinitionSaveAsEntry));
  EXPECT_EQ(settings.CurrentName(), "Sales2");
  EXPECT_EQ(GetComboSelectedText(settings.DefinitionList()), "Sales2");
  // Save As gives the name to the definition in the dialog but does not store it. The project
  // still holds Prices alone.
  EXPECT_EQ(doc_->ProjectSettings().dynRegrModels.size(), 1U);
}

TEST_F(DynRegrDialogTest, NewKeepsTheSwitchesAndSelectingDiscardsUnappliedEdits) {
  StoreUsed("Prices", {"PRICE"}, {p1_});
  DynRegrSettings settings(*doc_, {}, pickers_);
  // ReadControls takes the description, the extend switch, the automatic switch and the shown
  // list. It is followed by the handler of the control that changed, which works from the values
  // just read.
  settings.ReadControls("", true, false, settings.ModelList());
  settings.OnAutomaticDynamics();
  settings.OnDefinitionSelected(EntryOf(settings, kDefinitionNewEntry));
  // Regression01 is taken although it was never stored, because it is the dialog's current name.
  // So New moves on to 02.
  EXPECT_EQ(settings.CurrentName(), "Regression02");
  EXPECT_EQ(settings.Definition().Optimize, 0);
  EXPECT_TRUE(settings.Definition().AutoExtend);
  EXPECT_TRUE(settings.Users().empty());
  settings.OnDefinitionSelected(FindComboStringNoCase(settings.DefinitionList().entries, "Prices"));
  EXPECT_EQ(settings.Users(), (std::set<int>{p1_}));
  settings.OnClearTerms();
  EXPECT_TRUE(settings.ModelList().empty());
  // Selecting the name that is already current still loads it from the project, which brings back
  // the cleared PRICE term.
  settings.OnDefinitionSelected(FindComboStringNoCase(settings.DefinitionList().entries, "Prices"));
  EXPECT_EQ(ModelTexts(settings), (std::vector<std::string>{"PRICE"}));
}

TEST_F(DynRegrDialogTest, SystemVariablesTakeTheirFirstFreeVariantAndAllPeriods) {
  DynRegrSettings settings(*doc_, {}, pickers_);
  settings.ReadControls("", false, false, settings.ModelList());
  settings.OnAutomaticDynamics();
  const int period = IndexOf(settings.SystemList(), "_PERIOD(1)");
  const int dependent = IndexOf(settings.SystemList(), "_DEPENDENT[-1]");
  ASSERT_GE(dependent, 0);
  // The same list row is added four times, and each time the first free variant is taken:
  // _PERIOD(1) to _PERIOD(4).
  for (int i = 0; i < 4; ++i) settings.AddSystemVariable(period, false);
  settings.AddSystemVariable(dependent, false);
  settings.AddSystemVariable(dependent, false);
  EXPECT_EQ(ModelTexts(settings),
            (std::vector<std::string>{"_PERIOD(1)", "_PERIOD(2)", "_PERIOD(3)", "_PERIOD(4)",
                                      "_DEPENDENT[-1]", "_DEPENDENT[-2]"}));
  std::vector<CheckListEntry> shown = settings.ModelList();
  // Row 1 is _PERIOD(2). Its missing check mark has to survive the step to all periods below.
  shown[1].checked = false;
  settings.ReadControls("", false, false, shown);
  settings.AddSystemVariable(period, true);
  // Two dependent lags plus twelve dummies. The lags move to the front, so _PERIOD(n) stands at
  // index n + 1 and the unchecked _PERIOD(2) is found at 3.
  ASSERT_EQ(settings.ModelList().size(), 14U);
  EXPECT_EQ(settings.ModelList()[0].text, "_DEPENDENT[-1]");
  EXPECT_EQ(settings.ModelList()[3].text, "_PERIOD(2)");
  EXPECT_FALSE(settings.ModelList()[3].checked);
  EXPECT_EQ(settings.ModelList()[13].text, "_PERIOD(12)");

  // A spike at the last historic period, chosen twice: the second finds no free period.
  const int spike = IndexOf(settings.SystemList(), Dated("_SPIKE", 2021, 12));
  pickers_.answers = {kLastHistoric, kLastHistoric};
  settings.AddSystemVariable(spike, false);
  settings.AddSystemVariable(spike, false);
  // Of the two spikes one is added, 14 + 1 = 15. The other cannot move past the last historic
  // period and ends in a sound instead of a message.
  EXPECT_EQ(settings.ModelList().size(), 15U);
  EXPECT_EQ(frame_->asteriskSounds, 1);
  EXPECT_EQ(pickers_.asked[0], "Enter the _SPIKE date: 24241.." + std::to_string(kLastHistoric) + " " +
                                   std::to_string(kLastHistoric));
}

TEST_F(DynRegrDialogTest, AutomaticDynamicsRemovesTheReservedTermsAndRefusesThem) {
  DynRegrSettings settings(*doc_, {}, pickers_);
  settings.LoadScriptLines({"*SALES", " PRICE", " _CONST", " _TREND", "*SALES[-1]", " _AUTO[-2]"});
  EXPECT_FALSE(settings.AutomaticDynamics());
  // PRICE, _CONST, _TREND, the switched-off _DEPENDENT[-1] and _AUTO[-2]. The first script line
  // names the dependent variable and is no term. The reserved terms in the script have switched
  // the automatic search off.
  EXPECT_EQ(settings.Definition().terms.size(), 5U);
  settings.ReadControls("", false, true, settings.ModelList());
  settings.OnAutomaticDynamics();
  EXPECT_EQ(ModelTexts(settings), (std::vector<std::string>{"PRICE"}));
  settings.ReadControls("", false, false, settings.ModelList());
  settings.OnAutomaticDynamics();
  // Switching the search off again does not bring the four removed terms back.
  EXPECT_EQ(settings.Definition().terms.size(), 1U);
  // Switched on again, the system list no longer offers the reserved terms.
  settings.ReadControls("", false, true, settings.ModelList());
  settings.OnAutomaticDynamics();
  EXPECT_EQ(IndexOf(settings.SystemList(), "_CONST"), -1);
}

TEST_F(DynRegrDialogTest, ApplyIsEnabledOnlyByAUsableTermWithoutTheSearch) {
  DynRegrSettings settings(*doc_, {}, pickers_);
  // The search must be off here, since with it an empty definition could be applied.
  settings.ReadControls("", false, false, settings.ModelList());
  settings.OnAutomaticDynamics();
  EXPECT_FALSE(settings.CanApply());
  // An error lag by itself does not make a usable model. It takes the explanatory variable added
  // next to enable Apply.
  settings.AddSystemVariable(IndexOf(settings.SystemList(), "_AUTO[-1]"), false);
  EXPECT_FALSE(settings.CanApply());
  settings.AddExplanatoryVariables({0});
  EXPECT_TRUE(settings.CanApply());
  std::vector<CheckListEntry> shown = settings.ModelList();
  // Row 1 is PRICE, added after _AUTO[-1]. Unchecked it no longer counts, which leaves the error
  // lag alone again.
  shown[1].checked = false;
  settings.ReadControls("", false, false, shown);
  settings.OnDefinitionChanged();
  EXPECT_FALSE(settings.CanApply());
}

TEST_F(DynRegrDialogTest, TheTermMenuOffersOnlyTheTransformsTheValuesAllow) {
  DynRegrSettings settings(*doc_, {}, pickers_);
  settings.AddExplanatoryVariables({0});
  settings.AddExplanatoryVariables({0});
  EXPECT_EQ(ModelTexts(settings), (std::vector<std::string>{"PRICE", "PRICE[-1]"}));
  // Building the menu also sets its target: the commands that follow act on row 1 until a menu is
  // built for another row.
  MenuModel menu = settings.ModelListMenu(1);
  EXPECT_TRUE(Find(menu, kDrPowerNone)->enabled);
  EXPECT_TRUE(Find(menu, kDrPowerNone)->checked);
  // The zero in PRICE's first month decides: a square root allows it, a logarithm needs positive
  // values and an inverse needs values other than zero.
  EXPECT_TRUE(Find(menu, kDrPowerSquareRoot)->enabled);
  EXPECT_FALSE(Find(menu, kDrPowerLog)->enabled);
  EXPECT_FALSE(Find(menu, kDrPowerInverse)->enabled);
  EXPECT_TRUE(Find(menu, kDrLagOne)->checked);
  // The yearly lag is the number of periods in a year, 12 for this monthly project.
  EXPECT_EQ(Find(menu, kDrLagYear)->text, "PRICE[-12]");
  EXPECT_FALSE(Find(menu, kDrEditTerm)->enabled);
  settings.OnCommand(kDrPowerSquareRoot);
  EXPECT_EQ(ModelTexts(settings), (std::vector<std::string>{"PRICE", "PRICE[-1]\\POW=SQR"}));
  (void)settings.ModelListMenu(0);
  pickers_.answers = {7};
  settings.OnCommand(kDrLagChoose);
  EXPECT_EQ(ModelTexts(settings), (std::vector<std::string>{"PRICE[-7]", "PRICE[-1]\\POW=SQR"}));
  EXPECT_EQ(pickers_.asked.back(), "Lag: 1..120 1");
  // Without an entry under the mouse nothing is changed.
  menu = settings.ModelListMenu(-1);
  EXPECT_FALSE(Find(menu, kDrRemoveTerm)->enabled);
  EXPECT_EQ(Find(menu, kDrLagNone), nullptr);
  settings.OnCommand(kDrRemoveTerm);
  EXPECT_EQ(settings.ModelList().size(), 2U);
  (void)settings.ModelListMenu(0);
  settings.OnCommand(kDrRemoveTerm);
  EXPECT_EQ(ModelTexts(settings), (std::vector<std::string>{"PRICE[-1]\\POW=SQR"}));
}

TEST_F(DynRegrDialogTest, EditingADummyAsksForItsPeriod) {
  DynRegrSettings settings(*doc_, {}, pickers_);
  settings.AddSystemVariable(IndexOf(settings.SystemList(), "_PERIOD(1)"), false);
  // Cancelling the date question does not cancel the addition. The step goes in with the date it
  // is listed under, December 2021.
  pickers_.answers = {std::nullopt};
  settings.AddSystemVariable(IndexOf(settings.SystemList(), Dated("_STEP", 2021, 12)), false);
  EXPECT_EQ(ModelTexts(settings), (std::vector<std::string>{"_PERIOD(1)", Dated("_STEP", 2021, 12)}));
  MenuModel menu = settings.ModelListMenu(0);
  // Dummies are the reverse of PRICE: no lag choices, but their period can be edited.
  EXPECT_EQ(Find(menu, kDrLagNone), nullptr);
  EXPECT_FALSE(Find(menu, kDrLagEntry)->enabled);
  EXPECT_TRUE(Find(menu, kDrEditTerm)->enabled);
  pickers_.answers = {5};
  settings.OnCommand(kDrEditTerm);
  (void)settings.ModelListMenu(1);
  pickers_.answers = {2021 * 12 + 3};
  settings.OnCommand(kDrEditTerm);
  EXPECT_EQ(ModelTexts(settings), (std::vector<std::string>{"_PERIOD(5)", Dated("_STEP", 2021, 3)}));
  // Index 1, because index 0 is the cancelled date question from adding the step. Adding
  // _PERIOD(1) asked nothing.
  EXPECT_EQ(pickers_.asked[1], "Period: 1..12 1");
}

TEST_F(DynRegrDialogTest, OptimizeDynamicsLeavesNoTemporaryDefinitionBehind) {
  StoreUsed("Keep", {"PRICE"}, {});
  DynRegrSettings settings(*doc_, {}, pickers_);
  settings.AddExplanatoryVariables({0});
  settings.ReadControls("", false, false, settings.ModelList());
  settings.OnAutomaticDynamics();
  EXPECT_TRUE(settings.IsEnabled(kDrOptimizeDynamics));
  (void)settings.OnOptimizeDynamics();
  (void)settings.OnOptimizeDynamics();
  // Run twice, so that a definition left over from the first run would show in the count or get in
  // the way of the second. Keep must be the one that remains.
  EXPECT_EQ(doc_->ProjectSettings().dynRegrModels.size(), 1U);
  EXPECT_EQ(doc_->ProjectSettings().dynRegrModels.count("Keep"), 1U);
  ASSERT_FALSE(settings.Definition().terms.empty());
  EXPECT_EQ(settings.Definition().terms[0].szName, "PRICE");
}

TEST_F(DynRegrDialogTest, ApplyStoresTheDefinitionAndGivesItToTheItemAndItsUsers) {
  StoreUsed("Prices", {"PRICE"}, {p1_});
  DynRegrSettings settings(*doc_, {}, pickers_);
  // P2 does not use Prices yet. Selecting it here and applying is what makes P2 its second user
  // beside P1.
  settings.OnDefinitionSelected(FindComboStringNoCase(settings.DefinitionList().entries, "Prices"));
  settings.ReadControls("price effect", true, true, settings.ModelList());
  settings.OnDefinitionChanged();
  ASSERT_TRUE(settings.CanApply());
  // The answer has to be queued before the call, because the question comes up inside
  // ApplyDefinition.
  prompt_->QueueAnswer(PromptAnswer::Yes);
  ASSERT_TRUE(settings.ApplyDefinition());
  const DynRegrModelDef& stored = doc_->ProjectSettings().dynRegrModels.at("Prices");
  EXPECT_EQ(stored.description, "price effect");
  EXPECT_TRUE(stored.AutoExtend);
  EXPECT_NE(Line(p2_).find("\\DR=Prices"), std::string::npos);
  EXPECT_NE(Line(p1_).find("\\DR=Prices"), std::string::npos);
  EXPECT_EQ(settings.Users(), (std::set<int>{p1_, p2_}));
  // Once applied, the dialog's state equals the saved one, so Apply is off until the next edit.
  EXPECT_FALSE(settings.CanApply());
  EXPECT_EQ(settings.SavedModifierText(), settings.GetItemModelSpec());
}

TEST_F(DynRegrDialogTest, ATrialThatFailsAnsweredNoPutsTheProjectsDefinitionBack) {
  StoreUsed("Prices", {"PRICE"}, {});
  // P1 carries a lower limit, which a project that takes its limits through definitions
  // refuses on a line: its trial cannot be fit.
  ASSERT_EQ(SetItemModifier(*doc_, "\\DR=Prices \\LOWER=2", {p1_}, true), 1);
  // The names are copied, extended and put back, so the existing ones stay. LOWER is added after
  // P1 got its limit, while its line could still take it.
  std::vector<std::string> definitionNames = doc_->Definition().DefinitionNames();
  definitionNames.push_back("LOWER");
  doc_->Definition().ReplaceDefinitionNames(std::move(definitionNames));
  // A copy, not a reference: the trial works with the edited definition under the same name, and
  // the comparison needs the earlier content.
  const DynRegrModelDef before = doc_->ProjectSettings().dynRegrModels.at("Prices");
  const std::string p1Line = Line(p1_);
  const std::string p2Line = Line(p2_);
  DynRegrSettings settings(*doc_, {}, pickers_);
  settings.OnDefinitionSelected(FindComboStringNoCase(settings.DefinitionList().entries, "Prices"));
  settings.ReadControls("edited", false, true, settings.ModelList());
  settings.OnDefinitionChanged();
  prompt_->QueueAnswer(PromptAnswer::No);
  EXPECT_FALSE(settings.ApplyDefinition());
  // No undoes the whole trial: the stored definition and the lines of both items are as before.
  EXPECT_EQ(doc_->ProjectSettings().dynRegrModels.at("Prices"), before);
  EXPECT_EQ(Line(p1_), p1Line);
  EXPECT_EQ(Line(p2_), p2Line);
  // The dialog keeps the refused definition as applied: Apply waits for the next edit.
  EXPECT_EQ(settings.Definition().description, "edited");
  EXPECT_FALSE(settings.CanApply());
  settings.ReadControls("edited again", false, true, settings.ModelList());
  settings.OnDefinitionChanged();
  // P1 still carries its limit. Answering Yes this time keeps the definition in spite of the
  // failing trial, and P2 gets it on its line.
  prompt_->QueueAnswer(PromptAnswer::Yes);
  EXPECT_TRUE(settings.ApplyDefinition());
  EXPECT_EQ(doc_->ProjectSettings().dynRegrModels.at("Prices").description, "edited again");
  EXPECT_NE(Line(p2_).find("\\DR=Prices"), std::string::npos);
}

// A new definition that was never stored goes again when its trial is refused.
TEST_F(DynRegrDialogTest, ATrialRefusedForANewDefinitionLeavesNoDefinition) {
  // This time the limit is on P2, the active item itself, so the new Regression01 fails on the
  // very item it is made for.
  ASSERT_EQ(SetItemModifier(*doc_, "\\LOWER=2", {p2_}, true), 1);
  std::vector<std::string> definitionNames = doc_->Definition().DefinitionNames();
  definitionNames.push_back("LOWER");
  doc_->Definition().ReplaceDefinitionNames(std::move(definitionNames));
  DynRegrSettings settings(*doc_, {}, pickers_);
  prompt_->QueueAnswer(PromptAnswer::No);
  EXPECT_FALSE(settings.ApplyDefinition());
  EXPECT_TRUE(doc_->ProjectSettings().dynRegrModels.empty());
  EXPECT_EQ(Line(p2_).find("\\DR="), std::string::npos);
}

TEST_F(DynRegrDialogTest, DeleteAsksAndGivesTheUsersTheirDefaultModelAgain) {
  StoreUsed("Prices", {"PRICE"}, {p1_, p2_});
  DynRegrSettings settings(*doc_, {}, pickers_);
  // The dialog opens on the definition that the active item's line names, not on a new one.
  ASSERT_EQ(settings.CurrentName(), "Prices");
  prompt_->QueueAnswer(PromptAnswer::No);
  settings.OnDefinitionSelected(EntryOf(settings, kDefinitionDeleteEntry));
  EXPECT_EQ(doc_->ProjectSettings().dynRegrModels.count("Prices"), 1U);
  // After No the list must leave the Delete row and show the current name again.
  EXPECT_EQ(GetComboSelectedText(settings.DefinitionList()), "Prices");
  prompt_->QueueAnswer(PromptAnswer::Yes);
  settings.OnDefinitionSelected(EntryOf(settings, kDefinitionDeleteEntry));
  EXPECT_TRUE(doc_->ProjectSettings().dynRegrModels.empty());
  EXPECT_EQ(Line(p1_).find("\\DR="), std::string::npos);
  // With no definition left the dialog starts over as on an empty project: first free name, search
  // on, extension off, no users.
  EXPECT_EQ(settings.CurrentName(), "Regression01");
  EXPECT_TRUE(settings.AutomaticDynamics());
  EXPECT_FALSE(settings.ExtendAutomatically());
  EXPECT_TRUE(settings.Users().empty());
}

TEST_F(DynRegrDialogTest, AScriptFileThatIsNoTextChangesNothing) {
  DynRegrSettings settings(*doc_, {}, pickers_);
  // A term to lose: if a failed load cleared or changed the list, the loop below would notice it
  // missing.
  settings.AddExplanatoryVariables({0});
  const std::filesystem::path binary = projects_ / "binary.scp";
  // The stream is a temporary and closes at the end of the statement, so the file is complete
  // before it is loaded. The length keeps the bytes after the leading NUL.
  std::ofstream(binary, std::ios::binary) << std::string("\x00\x01\x02\xFF\xFE\x00", 6);
  // Three ways to fail: a file with NUL bytes, a file that does not exist, and a directory. Each
  // gives one message.
  for (const std::string& path :
       {binary.string(), (projects_ / "missing.scp").string(), projects_.string()}) {
    dialogs_->openFileName = path;
    settings.OnCommand(kDrLoadScript);
    EXPECT_EQ(ModelTexts(settings), (std::vector<std::string>{"PRICE"})) << path;
  }
  ASSERT_EQ(prompt_->Messages().size(), 3U);
  EXPECT_NE(prompt_->Messages()[0].text.find("binary.scp"), std::string::npos);
  EXPECT_NE(prompt_->Messages()[1].text.find("missing.scp"), std::string::npos);

  const std::filesystem::path script = projects_ / "sales.scp";
  std::ofstream(script, std::ios::binary) << "*P2\r\n PRICE[-1]\r\n*P2[-1]\r\n NOTHERE\r\n";
  dialogs_->openFileName = script.string();
  settings.OnCommand(kDrLoadScript);
  // A readable script replaces the list, so the earlier PRICE is gone. The unknown NOTHERE line
  // does not stop the load, *P2[-1] becomes the switched-off dependent lag, and the automatic
  // search goes off.
  EXPECT_EQ(ModelTexts(settings), (std::vector<std::string>{"PRICE[-1]", "_DEPENDENT[-1] off"}));
  EXPECT_FALSE(settings.AutomaticDynamics());
}

} // namespace
} // namespace vantrel::testing
