// The dialogs of named model definitions without a window, over a real forecast project
// (North: P1 sells now and then, P2 the month number, P3 only three months, P4 10 a month): the names a new
// definition gets, the names Save As refuses, and the machine-learning settings' New, Save
// As, Delete and Apply with its trial fit. Nothing reaches the project before Apply, Save As
// or Delete.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/document/document/hierarchy_forecast_steps.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/editing/item_modifiers.h"
#include "app/document/editing/model_definition_users.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "app/ui/modeldialogs/comp_model_settings.h"
#include "app/ui/modeldialogs/definition_names.h"
#include "app/ui/modeldialogs/mach_learn_settings.h"
#include "platform/strings/window_string_ids.h"
#include "tests/app/core/items/line_test_support.h"
#include "tests/app/document/database/sqlite_project_fixture.h"
#include "tests/app/ui/modeldialogs/north_sales.h"

namespace vantrel::testing {
namespace {

using platform::PromptAnswer;
using ui::ComboList;
using ui::CompFields;
using ui::CompModelSettings;
using ui::DefinitionCombo;
using ui::EditedValueRow;
using ui::FindComboItemData;
using ui::FindComboStringNoCase;
using ui::GetComboSelectedText;
using ui::kCompHelperEntry;
using ui::kDefinitionDeleteEntry;
using ui::kDefinitionNewEntry;
using ui::kDefinitionSaveAsEntry;
using ui::kMlAutoExtend;
using ui::kMlDepth;
using ui::kMlDepthLabel;
using ui::kMlTrees;
using ui::kMlTreesLabel;
using ui::kSeasonalIndexFloor;
using ui::ListEntry;
using ui::MachLearnSettings;
using ui::MakeNewDefinitionName;
using ui::SettingsRefusal;
using ui::ValueGrid;
using ui::ValuesEditor;
using ui::WhyNotDefinitionName;

// Every test starts from a project that is already forecast, with P2 as the active item. The
// dialogs take no item: they open on the active one, so a test that wants another item assigns it
// before it constructs the dialog.
class DefinitionDialogsTest : public SqliteProjectTest {
 protected:
  void SetUp() override {
    SqliteProjectTest::SetUp();
    if (IsSkipped()) return;
    std::string sales = NorthSparseAndRising();
    // The value columns run from January 2020, so columns 22 to 24 are October to December 2021.
    // P3 has a 5 in these three and empty cells before them, which keeps its values under the
    // right months. Each added row brings its line break in front.
    sales += "\nNorth,P3,short,2021,10,12,12";
    for (int m = 1; m <= 24; ++m) sales += m >= 22 ? ",5" : ",";
    sales += "\nNorth,P4,flat,2020,1,12,12";
    for (int m = 1; m <= 24; ++m) sales += ",10";
    sales += "\n";
    doc_ = ReadSqliteProject(sales);
    doc_->Pipeline().UseForecastSteps(MakeHierarchyForecastSteps(doc_->MainHierarchy(), ItemForecaster{}));
    doc_->RunState().RequestBulkForecast();
    ASSERT_TRUE(RunForecast(*doc_));
    p1_ = FindByName(*doc_, "P1");
    p2_ = FindByName(*doc_, "P2");
    p3_ = FindByName(*doc_, "P3");
    p4_ = FindByName(*doc_, "P4");
    ASSERT_GE(p3_, 0);
    // The machine-learning and component settings below are opened for P2 unless a test assigns
    // another index first.
    doc_->AssignActiveIndex(p2_);
  }
  const std::string& MachLearnName(int item) const { return doc_->GetItem(item)->line.options.szMachLearn; }
  // The flag is separate from the name in szMachLearn, so the tests of deleting and refusing ask
  // the flag whether the item still uses machine learning.
  bool UsesMachLearn(int item) const { return doc_->GetItem(item)->line.options.bMachLearn != 0; }
  // The entry of the definition list that carries the data.
  static int EntryOf(const MachLearnSettings& settings, int data) {
    // The position is looked up at each use, because New and Save As add names in front of the
    // action entries and so move them.
    return FindComboItemData(settings.DefinitionList().entries, data);
  }
  static std::vector<std::string> Texts(const ComboList& combo) {
    std::vector<std::string> texts;
    for (const ListEntry& entry : combo.entries) texts.push_back(entry.text);
    return texts;
  }
  // A stored definition that the items use (their model part names it).
  void StoreUsed(const std::string& name, const std::vector<int>& items) {
    // The definition goes into the project before the items name it. An empty item list stores a
    // definition that nobody uses, with which the dialog still opens on a new one for P2.
    MLModelDef definition;
    definition.name = name;
    doc_->ProjectSettings().machLearnModels[name] = definition;
    for (const int item : items) (void)doc_->GetItem(item)->SetModelModifier("\\ML=" + name, true);
  }

  // Owns the items and settings that the dialogs refer to. The dialogs are locals of the tests, so
  // they are gone before the document is.
  std::unique_ptr<CScriptDoc> doc_;
  int p1_ = -1, p2_ = -1, p3_ = -1, p4_ = -1;
};

TEST(DefinitionNames, TheNextNameIsOneAboveTheLargestNumberOfTheNamesWithThePrefix) {
  struct Case {
    const char* prefix;
    std::vector<std::string> names;
    const char* next;
  };
  // The prefix is matched in any case and the digits after it are joined, whatever stands between
  // them: "components12x" counts as 12, and "Components7a9" as 79, which gives 80. A name without
  // digits or without the whole prefix, such as "Comp9", does not raise the number. Two digits are
  // the least, not the limit: 99 is followed by 100.
  for (const Case& c : {Case{"MachLearn", {}, "MachLearn01"},
                        Case{"Components", {"Components07", "components12x"}, "Components13"},
                        Case{"Components", {"Components7a9"}, "Components80"},
                        Case{"Components", {"Other55", "Comp9"}, "Components01"},
                        Case{"Components", {"Components99"}, "Components100"},
                        Case{"MachLearn", {"MACHLEARN04", "MachLearn"}, "MachLearn05"}})
    EXPECT_EQ(MakeNewDefinitionName(c.prefix, c.names), c.next) << c.next;
}

TEST(DefinitionNames, NamesThatWouldBreakTheModifierAreRefused) {
  // The name is written into the item's line as \ML=name or \COMP=name, where a backslash, an
  // equals sign, a blank or a tab would end or split it. The length limit lies at 64 characters:
  // 65 are refused here and 64 accepted below.
  for (const std::string& name :
       {std::string(), std::string(65, 'a'), std::string(500, 'x'), std::string("a=b"), std::string("a\\b"),
        std::string("two words"), std::string("tab\tbed")})
    EXPECT_TRUE(WhyNotDefinitionName(name).has_value()) << name;
  for (const std::string& name : {std::string("Comp1"), std::string(64, 'a'), std::string("ML_2.b")})
    EXPECT_FALSE(WhyNotDefinitionName(name).has_value()) << name;
}

TEST(DefinitionNames, TheListEndsWithTheActionsAndSelectsTheCurrentName) {
  const ComboList combo = DefinitionCombo({"Alpha", "Beta"}, "beta", kDefinitionNewEntry);
  // Two names and three actions. The current name is found in any case, so "beta" selects "Beta"
  // at index 1.
  ASSERT_EQ(combo.entries.size(), 5U);
  EXPECT_EQ(combo.entries[2].text, "<New...>");
  EXPECT_EQ(combo.entries[3].text, "<Save As...>");
  EXPECT_EQ(combo.entries[4].text, "<Delete...>");
  EXPECT_EQ(combo.entries[4].data, kDefinitionDeleteEntry);
  EXPECT_EQ(combo.selection, 1);
  EXPECT_EQ(DefinitionCombo({"Alpha"}, "Gamma", kDefinitionNewEntry).selection, 1);
  EXPECT_EQ(DefinitionCombo({"Alpha"}, "", 0).selection, 0);
}

TEST_F(DefinitionDialogsTest, AProjectWithoutDefinitionsOpensOnANewOneWithTheProjectsTreeParameters) {
  // The options are set before the dialog is constructed, because its first definition takes the
  // depth and the number of iterations from them.
  doc_->Options().MachLearnMaxDepth = 6;
  doc_->Options().MachLearnIter = 300;
  const std::string before = doc_->GetItem(p2_)->line.GetModifierText(false, false);
  MachLearnSettings settings(*doc_, {});
  EXPECT_EQ(settings.CurrentName(), "MachLearn01");
  EXPECT_EQ(settings.Definition().MaxDepth, 6);
  EXPECT_EQ(settings.Definition().Iterations, 300);
  // The dialog's own model text already names the new definition while the item's line is
  // unchanged, so the dialog edits a copy of the line.
  EXPECT_NE(settings.GetItemModelSpec().find("\\ML=MachLearn01"), std::string::npos);
  EXPECT_EQ(doc_->GetItem(p2_)->line.GetModifierText(false, false), before);
  EXPECT_TRUE(doc_->ProjectSettings().machLearnModels.empty());
  // Nothing was edited, but the definition is not stored yet and the item does not use it, so
  // there is something to apply.
  EXPECT_TRUE(settings.CanApply());
  EXPECT_EQ(Texts(settings.DefinitionList()),
            (std::vector<std::string>{"MachLearn01", "<New...>", "<Save As...>", "<Delete...>"}));
}

TEST_F(DefinitionDialogsTest, TheAutomaticParametersSwitchTheTreeFieldsOff) {
  MachLearnSettings settings(*doc_, {});
  // IsEnabled reads the definition each time it is asked, so a changed field shows at once without
  // a call to refresh.
  settings.Definition().Optimize = 1;
  for (const int id : {kMlDepth, kMlTrees, kMlDepthLabel, kMlTreesLabel})
    EXPECT_FALSE(settings.IsEnabled(id)) << id;
  settings.Definition().Optimize = 0;
  for (const int id : {kMlDepth, kMlTrees, kMlDepthLabel, kMlTreesLabel})
    EXPECT_TRUE(settings.IsEnabled(id)) << id;
  EXPECT_TRUE(settings.IsEnabled(kMlAutoExtend));
}

TEST_F(DefinitionDialogsTest, SaveAsRefusesNamesInUseInAnyCaseAndBrokenNames) {
  StoreUsed("Trees", {});
  MachLearnSettings settings(*doc_, {});
  // The first two are stored in the project, in any case. "MachLearn01" exists only in the dialog
  // but is taken too, since it is the definition the dialog opened on. The last three cannot stand
  // in a modifier.
  for (const char* refused : {"Trees", "TREES", "MachLearn01", "", "a=b", "two words"}) {
    dialogs_->enteredTexts = {refused};
    settings.OnDefinitionSelected(EntryOf(settings, kDefinitionSaveAsEntry));
    EXPECT_EQ(settings.CurrentName(), "MachLearn01") << refused;
  }
  // One message for each refused name, in the order of the loop: index 0 belongs to "Trees", a
  // name in use, and index 4 to "a=b", a name with a character that is not allowed.
  EXPECT_EQ(prompt_->Messages().size(), 6U);
  EXPECT_NE(prompt_->Messages()[0].text.find("new name"), std::string::npos);
  EXPECT_NE(prompt_->Messages()[4].text.find("must not"), std::string::npos);
  dialogs_->enteredTexts = {"Boosted"};
  settings.OnDefinitionSelected(EntryOf(settings, kDefinitionSaveAsEntry));
  EXPECT_EQ(settings.CurrentName(), "Boosted");
  EXPECT_EQ(settings.Definition().name, "Boosted");
  EXPECT_EQ(GetComboSelectedText(settings.DefinitionList()), "Boosted");
  // Save As keeps the definition in the dialog only; Cancel then stores nothing.
  EXPECT_EQ(doc_->ProjectSettings().machLearnModels.size(), 1U);
  // The text prompt came with the name of the definition being copied.
  EXPECT_EQ(dialogs_->textPrompts.back().second, "MachLearn01");
}

TEST_F(DefinitionDialogsTest, NewAddsTheNextNameToTheDialogOnly) {
  MachLearnSettings settings(*doc_, {});
  settings.OnDefinitionSelected(EntryOf(settings, kDefinitionNewEntry));
  // The number counts the dialog's working definitions and not only the stored ones: MachLearn01
  // is not in the project, yet the next name is MachLearn02.
  EXPECT_EQ(settings.CurrentName(), "MachLearn02");
  EXPECT_EQ(settings.WorkingDefinitions().size(), 2U);
  EXPECT_EQ(GetComboSelectedText(settings.DefinitionList()), "MachLearn02");
  EXPECT_TRUE(doc_->ProjectSettings().machLearnModels.empty());
}

TEST_F(DefinitionDialogsTest, DeleteAsksAndSendsTheUsersBackToExpertSelection) {
  StoreUsed("Trees", {p1_, p2_});
  MachLearnSettings settings(*doc_, {});
  // The active item P2 names "Trees", so the dialog opens on it instead of on a new definition.
  ASSERT_EQ(settings.CurrentName(), "Trees");
  EXPECT_EQ(settings.Users(), (std::set<int>{p1_, p2_}));
  prompt_->QueueAnswer(PromptAnswer::No);
  settings.OnDefinitionSelected(EntryOf(settings, kDefinitionDeleteEntry));
  EXPECT_EQ(settings.CurrentName(), "Trees");
  // Picking <Delete...> must not leave that action selected after a No: the list shows the
  // definition's name again.
  EXPECT_EQ(GetComboSelectedText(settings.DefinitionList()), "Trees");
  EXPECT_EQ(doc_->ProjectSettings().machLearnModels.count("Trees"), 1U);
  EXPECT_TRUE(UsesMachLearn(p1_));

  prompt_->QueueAnswer(PromptAnswer::Yes);
  settings.OnDefinitionSelected(EntryOf(settings, kDefinitionDeleteEntry));
  // Deleting reaches the project at once, without Apply. Both users lose their machine-learning
  // model and P1 is marked for a new forecast; with no definition left the dialog starts a new
  // MachLearn01.
  EXPECT_TRUE(doc_->ProjectSettings().machLearnModels.empty());
  EXPECT_FALSE(UsesMachLearn(p1_));
  EXPECT_FALSE(UsesMachLearn(p2_));
  EXPECT_TRUE(doc_->GetItem(p1_)->bForecastPending);
  EXPECT_EQ(settings.CurrentName(), "MachLearn01");
  EXPECT_TRUE(settings.Users().empty());
  EXPECT_TRUE(doc_->IsModified());
}

TEST_F(DefinitionDialogsTest, ApplyStoresTheDefinitionAndGivesItToTheItem) {
  MachLearnSettings settings(*doc_, {});
  settings.Definition().description = "boosted trees";
  settings.Definition().Optimize = 0;
  settings.Definition().MaxDepth = 3;
  settings.Definition().Iterations = 20;
  ASSERT_TRUE(settings.ApplyDefinition());
  // Looked up in the project and not in the dialog, so it shows that the edited fields were
  // stored.
  const MLModelDef* stored = FindMachLearnModelDef(*doc_, "MachLearn01");
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->description, "boosted trees");
  EXPECT_EQ(stored->MaxDepth, 3);
  EXPECT_TRUE(UsesMachLearn(p2_));
  EXPECT_EQ(MachLearnName(p2_), "MachLearn01");
  // Apply gives the definition to the active item and leaves the others alone.
  EXPECT_FALSE(UsesMachLearn(p1_));
  // Once the definition is stored and the item uses it, nothing is left to apply until the next
  // change.
  EXPECT_FALSE(settings.CanApply());
  EXPECT_EQ(settings.Users(), (std::set<int>{p2_}));
  // The trial fit succeeded, so there was nothing to ask.
  EXPECT_TRUE(prompt_->Messages().empty());
}

TEST_F(DefinitionDialogsTest, ATrialThatFailsAnsweredNoLeavesTheProjectAndTheDialogAsBefore) {
  StoreUsed("Trees", {});
  // P3 carries a lower limit, which a project that takes its limits through definitions
  // refuses on a line: its trial cannot be fit.
  ASSERT_EQ(SetItemModifier(*doc_, "\\ML=Trees \\LOWER=2", {p3_}, true), 1);
  // LOWER becomes a definition name only after P3 has its lower limit, because from then on the
  // project refuses that modifier on a line. The list is replaced as a whole, hence the copy with
  // one name added.
  std::vector<std::string> definitionNames = doc_->Definition().DefinitionNames();
  definitionNames.push_back("LOWER");
  doc_->Definition().ReplaceDefinitionNames(std::move(definitionNames));
  // A copy and not a reference: it has to keep the old values while Apply changes and restores the
  // stored definition.
  MLModelDef before = doc_->ProjectSettings().machLearnModels["Trees"];
  const std::string p3Line = doc_->GetItem(p3_)->line.GetModifierText(false, false);
  const std::string p2Line = doc_->GetItem(p2_)->line.GetModifierText(false, false);
  MachLearnSettings settings(*doc_, {});
  // P2 does not use "Trees", so the dialog opens on another definition and "Trees" is picked from
  // the list.
  settings.OnDefinitionSelected(FindComboStringNoCase(settings.DefinitionList().entries, "Trees"));
  ASSERT_EQ(settings.CurrentName(), "Trees");
  settings.Definition().description = "edited";
  prompt_->QueueAnswer(PromptAnswer::No);
  EXPECT_FALSE(settings.ApplyDefinition());
  ASSERT_EQ(prompt_->Messages().size(), 1U);
  // The question offers to send the item that cannot be fit to expert selection; No takes back the
  // whole Apply.
  EXPECT_NE(prompt_->Messages()[0].text.find("expert selection"), std::string::npos);
  EXPECT_EQ(settings.CurrentName(), "Trees");
  // The new definition that the dialog opened on has not reached the project either.
  EXPECT_EQ(doc_->ProjectSettings().machLearnModels.size(), 1U);
  EXPECT_EQ(doc_->ProjectSettings().machLearnModels["Trees"], before);
  EXPECT_EQ(doc_->GetItem(p3_)->line.GetModifierText(false, false), p3Line);
  EXPECT_EQ(doc_->GetItem(p2_)->line.GetModifierText(false, false), p2Line);
  // The dialog keeps the edit and may apply it again.
  EXPECT_EQ(settings.Definition().description, "edited");
  // P2 was to receive the definition, but after the No only P3, which had it before, counts as a
  // user.
  EXPECT_EQ(settings.Users(), (std::set<int>{p3_}));
  EXPECT_TRUE(settings.CanApply());

  // Yes: the item that cannot be fit goes to expert selection, the others take the definition.
  prompt_->QueueAnswer(PromptAnswer::Yes);
  EXPECT_TRUE(settings.ApplyDefinition());
  EXPECT_EQ(doc_->ProjectSettings().machLearnModels["Trees"].description, "edited");
  EXPECT_FALSE(UsesMachLearn(p3_));
  EXPECT_TRUE(UsesMachLearn(p2_));
}

// The grid window: keeps what it was shown and answers the queued texts (none: Cancel).
class QueuedValues final : public ValuesEditor {
 public:
  std::optional<std::vector<std::string>> EditValues(const ValueGrid& grid) override {
    // The grid is kept before the answer is looked at, so a cancelled window is recorded as well.
    shown.push_back(grid);
    if (answers.empty()) return std::nullopt;
    // The texts are copied out first, since erasing the front entry destroys it.
    std::vector<std::string> texts = answers.front();
    answers.erase(answers.begin());
    return texts;
  }
  std::vector<ValueGrid> shown;
  // Answers are used up from the front, one for each window. A test that queues one and opens two
  // has the second cancelled.
  std::vector<std::vector<std::string>> answers;
};

class ComponentDialogTest : public DefinitionDialogsTest {
 protected:
  std::string Line(int item) const { return doc_->GetItem(item)->line.GetModifierText(false, false); }
  // Handed to each dialog as its grid window. As a member of the fixture it outlives the dialogs,
  // and the test can read afterwards what was shown.
  QueuedValues values_;
};

TEST_F(ComponentDialogTest, AProjectWithoutDefinitionsOpensOnComponents01OnTheWorkingCopyOnly) {
  const std::string before = Line(p2_);
  CompModelSettings settings(*doc_, {}, values_);
  EXPECT_EQ(settings.CurrentName(), "Components01");
  // As with machine learning, the new definition is named in the dialog's copy of the line, while
  // P2's own line and the project stay as they were.
  EXPECT_NE(settings.GetItemModelSpec().find("\\COMP=Components01"), std::string::npos);
  EXPECT_EQ(Line(p2_), before);
  EXPECT_TRUE(doc_->ProjectSettings().compModels.empty());
  EXPECT_TRUE(settings.CanApply());
}

TEST_F(ComponentDialogTest, TheLinearReferenceOfAFlatSeriesIsFlatAndTotalsTheHorizon) {
  // The active item changes before the dialog is constructed, so the reference is computed for P4,
  // the flat series.
  doc_->AssignActiveIndex(p4_);
  CompModelSettings settings(*doc_, {}, values_);
  const std::optional<CompModelDef> reference = settings.ComputeLinearReference();
  ASSERT_TRUE(reference.has_value());
  // 10 a month for the horizon of 6 months.
  EXPECT_NEAR(reference->TrendTotalForecast, 60.0, 1e-6);
  // A series that is 10 in every month has no slope, so the total of 60 is only the level times
  // the six months.
  EXPECT_NEAR(reference->TrendValue, 0.0, 1e-9);
  EXPECT_EQ(reference->TrendType, 1);
}

TEST_F(ComponentDialogTest, RecomputeTrendConvertsTheTargetsByTrendType) {
  doc_->AssignActiveIndex(p4_);
  CompModelSettings settings(*doc_, {}, values_);
  const CompModelDef reference = *settings.ComputeLinearReference();
  struct Case {
    int trendType, customBefore, edited, customAfter;
    bool takesReference;
  };
  // Only trend types 1 and 3 take values from the linear reference. Types 0 and 1 keep the custom
  // type. For types 2 to 4 it follows the edited field: field 0 sets it to 0, while with type 3
  // field 3 turns 0 into 2, and with type 4 field 1 turns 0 into 2 and field 3 keeps 3.
  for (const Case& c :
       {Case{0, 2, 0, 2, false}, Case{1, 3, 0, 3, true}, Case{2, 2, 0, 0, false}, Case{2, 1, 1, 1, false},
        Case{3, 0, 3, 2, true}, Case{4, 0, 1, 2, false}, Case{4, 3, 3, 3, false}}) {
    CompModelDef& d = settings.Definition();
    // One dialog serves all the cases, so the definition is reset to keep the targets of one case
    // out of the next.
    d = CompModelDef{};
    d.TrendType = c.trendType;
    d.CustomTrendType = c.customBefore;
    // The reference total is 60, so 123 can only be the value that was typed. This tells a target
    // that was kept from one that was replaced.
    d.TrendTotalForecast = 123.0;
    d.TrendEndPoint = 77.0;
    settings.RecomputeTrend(c.edited);
    EXPECT_EQ(d.CustomTrendType, c.customAfter) << c.trendType << " " << c.customBefore;
    // The total stays when the type takes no reference, and also when field 3 was edited. For type
    // 3 with field 3 the total remains 123 while the end point comes from the reference.
    const bool totalKept = !c.takesReference || c.edited == 3;
    EXPECT_EQ(d.TrendTotalForecast, totalKept ? 123.0 : reference.TrendTotalForecast) << c.trendType;
    EXPECT_EQ(d.TrendEndPoint, c.takesReference ? reference.TrendEndPoint : 77.0) << c.trendType;
  }
}

TEST_F(ComponentDialogTest, ACurvedCustomTrendThatContradictsItsEndPointIsRefusedAndNothingStored) {
  struct Case {
    double start, end, slope;
    bool refused;
  };
  // The slope must point from the start to the end: 10 to 20 needs a slope above zero, so -1 and 0
  // are refused, and a rise of 1 does not fit an end equal to the start. The accepted case comes
  // last because it stores a definition, and the refused ones check that none is stored.
  for (const Case& c : {Case{10, 20, -1, true}, Case{20, 10, 2, true}, Case{10, 10, 1, true},
                        Case{10, 20, 0, true}, Case{10, 20, 1, false}}) {
    CompModelSettings settings(*doc_, {}, values_);
    CompFields& fields = settings.Fields();
    fields.trendType = 4;
    fields.target = 1;
    fields.startType = 0;
    // The fields hold text, as a user would type it. With target 1 the first target is the slope
    // and the second the end value.
    fields.startValue = std::to_string(c.start);
    fields.targets[0] = std::to_string(c.slope);
    fields.targets[1] = std::to_string(c.end);
    // The result is the refusal, so an empty one means that the definition was applied. The
    // machine-learning dialog's ApplyDefinition is the other way round: true is success.
    const std::optional<SettingsRefusal> refusal = settings.ApplyDefinition();
    EXPECT_EQ(refusal.has_value(), c.refused) << c.start << " " << c.end << " " << c.slope;
    if (refusal) {
      // The first letter is left out so that the match does not depend on its case.
      EXPECT_NE(refusal->message.find("nconsistent"), std::string::npos);
      EXPECT_TRUE(doc_->ProjectSettings().compModels.empty());
    }
  }
}

TEST_F(ComponentDialogTest, SeasonalRowsKeepTheLastPeriodOfEachSeason) {
  CompModelSettings settings(*doc_, {}, values_);
  // The season is (period - 1) % 12 + 1, so 13 and 25 both fall in season 1 and the later one, 25
  // with 1.1, wins. Period 2 is season 2. The rows follow the seasons and not the periods, so 25
  // stands before 2.
  settings.FillSeasonalList({{13, 0.9}, {25, 1.1}, {2, 1.25}});
  ASSERT_EQ(settings.SeasonalRows().size(), 2U);
  EXPECT_EQ(settings.SeasonalRows()[0].period, 25);
  // Only the leading digits are compared, which leaves open how many decimals the row shows.
  EXPECT_EQ(settings.SeasonalRows()[0].value.substr(0, 3), "1.1");
  EXPECT_EQ(settings.SeasonalRows()[1].period, 2);
  EXPECT_EQ(settings.SeasonalRows()[1].value.substr(0, 4), "1.25");
}

TEST_F(ComponentDialogTest, CustomSeasonalIndexesStartAtOneAndAreFlooredAboveZero) {
  CompModelSettings settings(*doc_, {}, values_);
  settings.Fields().seasonalKind = 0;
  // Kind 0 first, so that the change to kind 2 below starts custom indexes from nothing and opens
  // the grid with a 1 for every season.
  settings.OnSeasonalKindChanged(0);
  ASSERT_EQ(settings.Definition().SeasIndices, 0);
  std::vector<std::string> texts(12, "1");
  // Zero and a negative number are raised to the floor, a very large number is taken as it is, and
  // "NA" is no number and leaves its index at 1.
  texts[0] = "0";
  texts[1] = "-3";
  texts[2] = "1000000000";
  texts[3] = "NA";
  // One answer for two openings of the grid: the second finds the queue empty and counts as
  // cancelled.
  values_.answers = {texts};
  settings.OnSeasonalKindChanged(2);
  ASSERT_EQ(values_.shown.size(), 1U);
  ASSERT_EQ(values_.shown[0].rows.size(), 12U);
  for (const EditedValueRow& row : values_.shown[0].rows) EXPECT_EQ(row.value.number, 1.0);
  const CompModelDef& d = settings.Definition();
  EXPECT_EQ(d.SeasIndices, 2);
  ASSERT_EQ(d.seasonalIndices.size(), 12U);
  // By season (the rows come in season order; the periods start at the first forecast period).
  const auto bySeason = [&settings] {
    // Turns the period keys back into seasons 1 to 12, so the checks need not know in which month
    // the forecast starts.
    std::map<int, double> indexes;
    for (const auto& [period, index] : settings.Definition().seasonalIndices)
      indexes[(period - 1) % 12 + 1] = index;
    return indexes;
  };
  std::map<int, double> indexes = bySeason();
  EXPECT_EQ(indexes[1], kSeasonalIndexFloor);
  EXPECT_EQ(indexes[2], kSeasonalIndexFloor);
  EXPECT_EQ(indexes[3], 1e9);
  EXPECT_EQ(indexes[4], 1.0); // a text that is no number keeps the index it had
  EXPECT_EQ(indexes[5], 1.0);
  // Cancel in the grid keeps the indexes.
  settings.OnSeasonalKindChanged(2);
  EXPECT_EQ(bySeason(), indexes);
}

// The helper entry of the seasonal kind opens "Select Helper Variable" over every helper
// series with its description, nothing removable. Cancel keeps the kind; a helper with fewer
// values than a cycle from the first forecast period on is refused with "not enough data";
// the other gives its twelve values as the custom indexes.
TEST_F(ComponentDialogTest, TheSeasonalHelperTakesACycleOfTheChosenHelpersValues) {
  // The holdout periods at the end of the history count as forecast, so the first forecast period
  // moves back by their number. Without a holdout, a history up to December 2021 gives January
  // 2022, period 24265.
  const int first = doc_->Calendar().LastHistoricPeriod() - doc_->Calendar().Holdout + 1;
  const auto addHelper = [this, first](const std::string& name, const std::string& description,
                                       const std::map<int, double>& values) {
    InputItemRecord record;
    // One is taken off before dividing because months count from 1. Period 24265 gives 24264 / 12
    // = 2022 and month 0 + 1 = 1; December 2021, 24264, gives 2021 and month 12, where a plain
    // division would give 2022 and month 0.
    record.nYear = (first - 1) / 12; // the series starts at the first forecast period
    record.nPeriod = (first - 1) % 12 + 1;
    record.nPpy = 12;
    record.nPpc = 12;
    record.nKind = 2;
    record.strDescription = description;
    record.values = PeriodValueMap(values);
    doc_->HelperHierarchy().AddHelperItem(record, name, true);
    // The index is rebuilt after the item is added, so that the new helper is in it.
    RebuildHelperIndex(*doc_);
  };
  std::map<int, double> cycle;
  for (int k = 0; k < 12; ++k) cycle[first + k] = 0.5 + k / 10.0; // 0.5, 0.6, .. 1.6
  std::map<int, double> short_ = cycle;
  // Without its last month the series has 11 values from the first forecast period on, one fewer
  // than a cycle needs.
  short_.erase(first + 11);
  addHelper("_SEAS", "Seasonal profile", cycle);
  addHelper("_SHORT", "Eleven months", short_);

  CompModelSettings settings(*doc_, {}, values_);
  settings.OnSeasonalKindChanged(0);
  ASSERT_EQ(settings.Definition().SeasIndices, 0);
  settings.OnSeasonalKindChanged(kCompHelperEntry);
  // No row choice is queued yet, so this first window is cancelled; what it showed is recorded all
  // the same.
  ASSERT_EQ(dialogs_->rowDialogs.size(), 1U);
  EXPECT_EQ(dialogs_->rowDialogs[0].captionId, platform::kIdsSelectHelperCaption);
  EXPECT_FALSE(dialogs_->rowDialogs[0].removable);
  ASSERT_EQ(dialogs_->rowDialogs[0].rows.size(), 2U);
  EXPECT_EQ(dialogs_->rowDialogs[0].rows[0].text, "_SEAS");
  EXPECT_EQ(dialogs_->rowDialogs[0].rows[0].description, "Seasonal profile");
  EXPECT_EQ(dialogs_->rowDialogs[0].rows[1].text, "_SHORT");
  EXPECT_EQ(settings.Definition().SeasIndices, 0) << "cancelled";
  EXPECT_EQ(settings.Fields().seasonalKind, 0) << "the list shows the old kind again";

  // Row 1 is "_SHORT", the helper with eleven values.
  dialogs_->rowChoices = {1};
  settings.OnSeasonalKindChanged(kCompHelperEntry);
  ASSERT_EQ(prompt_->Messages().size(), 1U);
  EXPECT_NE(prompt_->Messages()[0].text.find("ot enough data"), std::string::npos)
      << prompt_->Messages()[0].text;
  EXPECT_EQ(settings.Definition().SeasIndices, 0);
  // The refusal comes before anything is taken over: not even the eleven values present are
  // stored.
  EXPECT_TRUE(settings.Definition().seasonalIndices.empty());

  dialogs_->rowChoices = {0};
  settings.OnSeasonalKindChanged(kCompHelperEntry);
  // The helper entry is an action and not a kind that is kept. A usable helper ends as custom
  // indexes, kind 2, in the definition and in the list.
  EXPECT_EQ(settings.Definition().SeasIndices, 2);
  EXPECT_EQ(settings.Fields().seasonalKind, 2) << "Custom";
  const std::map<int, double>& taken = settings.Definition().seasonalIndices;
  ASSERT_EQ(taken.size(), 12U);
  // The indexes are keyed by period from the first forecast period on: offset 5 holds 0.5 + 5 / 10
  // = 1.0 and offset 11 holds 1.6.
  EXPECT_DOUBLE_EQ(taken.at(first), 0.5);
  EXPECT_DOUBLE_EQ(taken.at(first + 5), 1.0);
  EXPECT_DOUBLE_EQ(taken.at(first + 11), 1.6);
}

TEST_F(ComponentDialogTest, EventRowsFollowTheCodesAndLeaveOutCodeZeroAndMissingIndexes) {
  CompModelSettings settings(*doc_, {}, values_);
  // Each pair is an event code and its index. Code 0 and code 3, whose index is missing, give no
  // row; codes 2 and 1 come in any order and are listed as 1, then 2.
  settings.FillEventList({{0.0, 1.0}, {2.0, 1.5}, {3.0, kMissingDouble}, {1.0, 0.8}});
  ASSERT_EQ(settings.EventRows().size(), 2U);
  EXPECT_NE(settings.EventRows()[0].label.find('1'), std::string::npos);
  EXPECT_EQ(settings.EventRows()[0].value.substr(0, 3), "0.8");
  EXPECT_NE(settings.EventRows()[1].label.find('2'), std::string::npos);
}

// An item forecasts from the definition its model names in any spelling: an applied change
// gives every such item a new forecast, not only those spelling it as the dialog does.
TEST_F(ComponentDialogTest, ApplyMarksEveryUserOfTheDefinitionForAForecastWhateverItsSpelling) {
  CompModelDef definition;
  definition.name = "Promo";
  // Stored once, as "Promo"; P2 names it in this spelling and P1 in capitals.
  doc_->ProjectSettings().compModels["Promo"] = definition;
  (void)doc_->GetItem(p2_)->SetModelModifier("\\COMP=Promo", true);
  (void)doc_->GetItem(p1_)->SetModelModifier("\\COMP=PROMO", true);
  // Cleared after the modifiers are set, so that a flag found later was set by ApplyDefinition.
  for (int i = 0; i < doc_->GetMainItemCount(); ++i) doc_->GetItem(i)->bForecastPending = false;
  CompModelSettings settings(*doc_, {}, values_);
  ASSERT_EQ(settings.CurrentName(), "Promo");
  ASSERT_FALSE(settings.ApplyDefinition().has_value());
  EXPECT_TRUE(doc_->GetItem(p2_)->bForecastPending);
  EXPECT_TRUE(doc_->GetItem(p1_)->bForecastPending) << "P1 forecasts from the same definition";
  // The counterpart of the two checks above: marking every item would pass them but fail here.
  EXPECT_FALSE(doc_->GetItem(p4_)->bForecastPending) << "P4 uses no component model";
}

TEST_F(ComponentDialogTest, SaveAsRefusesTheExactNameStoresAtOnceAndDeleteResetsTheUsers) {
  CompModelSettings settings(*doc_, {}, values_);
  dialogs_->enteredTexts = {"Comp1"};
  settings.OnDefinitionSelected(FindComboItemData(settings.DefinitionList().entries, kDefinitionSaveAsEntry));
  EXPECT_EQ(settings.CurrentName(), "Comp1");
  // Unlike the machine-learning dialog, Save As stores the component definition in the project at
  // once, before any Apply.
  EXPECT_EQ(doc_->ProjectSettings().compModels.count("Comp1"), 1U);
  dialogs_->enteredTexts = {"Comp1"};
  settings.OnDefinitionSelected(FindComboItemData(settings.DefinitionList().entries, kDefinitionSaveAsEntry));
  ASSERT_EQ(prompt_->Messages().size(), 1U);
  EXPECT_NE(prompt_->Messages()[0].text.find("new name"), std::string::npos);
  // Another case is another name to Save As.
  dialogs_->enteredTexts = {"COMP1"};
  settings.OnDefinitionSelected(FindComboItemData(settings.DefinitionList().entries, kDefinitionSaveAsEntry));
  EXPECT_EQ(settings.CurrentName(), "COMP1");

  // Save As stored the definition but the item gets it only here, which is why its line is checked
  // after Apply.
  EXPECT_FALSE(settings.ApplyDefinition().has_value());
  EXPECT_NE(Line(p2_).find("COMP=COMP1"), std::string::npos);
  EXPECT_FALSE(settings.CanApply());
  // Deleting asks first. The Yes takes the definition out of P2's line and marks the item for a
  // new forecast.
  prompt_->QueueAnswer(PromptAnswer::Yes);
  EXPECT_TRUE(settings.OnDefinitionSelected(
      FindComboItemData(settings.DefinitionList().entries, kDefinitionDeleteEntry)));
  EXPECT_EQ(Line(p2_).find("COMP="), std::string::npos);
  EXPECT_TRUE(doc_->GetItem(p2_)->bForecastPending);
  // No other definition takes the place of the deleted one, not even "Comp1", which the first Save
  // As stored.
  EXPECT_TRUE(settings.CurrentName().empty());
}

} // namespace
} // namespace vantrel::testing
