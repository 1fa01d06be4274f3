// The model keyword commands, the option commands, Remove Modifiers and the outlier commands on
// the fixture project (All > North: A, B; All > South: C, monthly 2020-01 .. 2021-12 with the
// helper series "_EV" and "_W"): the texts written, the event schedule each keeps or drops,
// the marks for a new forecast and reconciliation, and the rules that refuse them.
#include "app/document/editing/model_keywords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/script_characters.h"
#include "app/document/document/definitions/graph_series_style.h"
#include "app/document/document/document_views.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/document/view_registry.h"
#include "app/document/editing/item_modifiers.h"
#include "app/document/editing/option_modifiers.h"
#include "app/document/editing/remove_modifiers.h"
#include "tests/app/document/editing/event_schedule_fixture.h"

namespace vantrel::testing {
namespace {

// Runs the editing commands on a small project tree and checks the modifier text, marks, posted
// commands and messages they leave. A typical test builds the tree, makes an item active, gives it
// starting modifiers, settles the marks and then runs the command, which works on the active item.
// MakeTree must come first, since it fills the name-to-index map that the other helpers read.
// Dialog answers are placed in the dialogs_ fake before a command, and what the dialog was offered
// is read back from it afterwards.
std::vector<double> Repeated(double value, int count) {
  return std::vector<double>(static_cast<std::size_t>(count), value);
}

class ModelKeywordsTest : public InputDataTest {
 protected:
  // Builds the nested groups, with "_END" lines closing them, then records the index of each named
  // item. The two helper series are added after the main items and hold 24 values, one for each
  // month of the two years of history.
  std::unique_ptr<CScriptDoc> MakeTree() {
    auto database = std::make_unique<FakeDatabase>();
    database->connected = true;
    ownItemsDatabase_ = std::move(database);
    auto doc =
        MakeProject({"_GROUP=All", "_GROUP=North", "A", "B", "_END", "_GROUP=South", "C", "_END", "_END"});
    for (const char* name : {"All", "North", "A", "B", "South", "C"}) index_[name] = IndexOf(*doc, name);
    AddMonthlyHelper(*doc, "_EV", Repeated(1.0, 24));
    AddMonthlyHelper(*doc, "_W", Repeated(2.0, 24));
    Settle(*doc);
    return doc;
  }
  // Gives the first defined main item of that name, or -1. Helper series lie beyond
  // GetMainItemCount, so "_EV" is not found here.
  static int IndexOf(CScriptDoc& doc, const std::string& name) {
    for (int i = 0; i < doc.GetMainItemCount(); ++i)
      if (doc.GetItem(i)->line.szName == name && doc.GetItem(i)->bDefined) return i;
    return -1;
  }
  // Called again after a test has written its starting modifiers, so that the marks checked later
  // belong to the command alone.
  static void Settle(CScriptDoc& doc) {
    for (int i = 0; i < doc.GetMainItemCount(); ++i) {
      doc.GetItem(i)->bForecastPending = false;
      doc.GetItem(i)->bNeedsReconcile = false;
    }
  }
  // Uses at(), so a misspelled name throws instead of quietly adding index 0 to the map.
  void Activate(CScriptDoc& doc, const char* name) { doc.AssignActiveIndex(index_.at(name)); }
  // The item's modifier text, trimmed and with each run of blanks as one.
  std::string Modifiers(CScriptDoc& doc, const char* name) {
    // A blank is copied only after a character that is not blank, which drops leading blanks and
    // shortens runs. At most one blank can then be left at the end, and it is popped. Tests can
    // therefore compare the text exactly.
    std::string text;
    for (const char c : doc.GetItem(index_.at(name))->line.GetModifierText(false, false))
      if (c != ' ' || (!text.empty() && text.back() != ' ')) text += c;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
  // Takes the mark as a member pointer, so one helper serves both bForecastPending and
  // bNeedsReconcile. Only names in index_ are looked at; "_END" lines and helper series never
  // appear in the result.
  std::set<std::string> Marked(CScriptDoc& doc, bool CItem::*mark) const {
    std::set<std::string> names;
    for (const auto& [name, index] : index_)
      if (doc.GetItem(index)->*mark) names.insert(name);
    return names;
  }
  // Counts the forecast commands still pending. Callers take the count before a command and
  // compare it with the count afterwards.
  long ForecastPosts() const {
    const auto& posted = dispatcher_->Pending();
    return std::count_if(posted.begin(), posted.end(),
                         [](const CommandMessage& message) { return message.id == ID_DATA_FORECAST; });
  }
  // In the message list or a message box.
  bool Told(const CScriptDoc& doc, const std::string& part) const {
    // Matches a part of the text in three places: the document's message list, the prompt's boxes
    // and the messages shown through the dialogs. A message from earlier in the same test counts
    // as well.
    for (const MessageEntry& entry : doc.Messages().Entries())
      if (entry.text.find(part) != std::string::npos) return true;
    for (const auto& box : prompt_->Messages())
      if (box.text.find(part) != std::string::npos) return true;
    for (const MessageEntry& entry : dialogs_->shownMessages)
      if (entry.text.find(part) != std::string::npos) return true;
    return false;
  }
  // Gives the position in the command table, not the id, or -1 when the table has no such id.
  static int KeywordOf(int id) {
    for (std::size_t i = 0; i < ModelKeywordCommands().size(); ++i)
      if (ModelKeywordCommands()[i].id == id) return static_cast<int>(i);
    return -1;
  }
  // The id must be in the command table: the position is cast to an unsigned index, and -1 would
  // point far past the end.
  static bool Apply(CScriptDoc& doc, int id) {
    const ModelKeywordCommand& command = ModelKeywordCommands()[static_cast<std::size_t>(KeywordOf(id))];
    return ApplyModelKeyword(doc, command.keyword, command.dropEvents);
  }

  // Main item indices by name, filled by MakeTree and refilled each time it builds another tree.
  std::map<std::string, int> index_;
};

// Each command's exact model part; the smoothing keywords keep the event schedule, the
// others and expert selection drop it.
TEST_F(ModelKeywordsTest, EachKeywordCommandWritesItsModelAndKeepsOrDropsTheEvents) {
  struct Case {
    int id;
    const char* written;
  };
  // Every case starts from "\EXSM \EVENT=_EV". Command 2278 swaps the model and keeps the events,
  // giving "\SIMPLE \EVENT=_EV", while 2270 leaves "\INTER" alone.
  const Case cases[] = {
      {2272, ""}, // expert selection: no model part, and the events go
      {2274, "\\EXSM \\EVENT=_EV"},
      {2278, "\\SIMPLE \\EVENT=_EV"},
      {2277, "\\HOLT \\EVENT=_EV"},
      {2279, "\\WINTERS \\EVENT=_EV"},
      {2270, "\\INTER"},
      {2271, "\\DISCRETE"},
      {2265, "\\BJ"},
      {2282, "\\CFIT=LINE"},
      {2283, "\\CFIT=QUAD"},
      {2284, "\\SALY"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    auto doc = MakeTree();
    Activate(*doc, "A");
    // The setup must succeed: without events on the line beforehand, a command that should drop
    // them would seem to work.
    ASSERT_GT(SetItemModifier(*doc, "\\EXSM \\EVENT=_EV", {index_["A"]}, true), 0);
    Settle(*doc);
    EXPECT_TRUE(Apply(*doc, c.id));
    // Read from the command table, so the parsed event option is checked against the table while
    // the text is checked against the case. A table entry that disagrees with the expected text
    // fails.
    const bool drops = ModelKeywordCommands()[static_cast<std::size_t>(KeywordOf(c.id))].dropEvents;
    EXPECT_EQ(Modifiers(*doc, "A"), c.written);
    EXPECT_EQ(doc->GetItem(index_["A"])->line.options.bEvents == 0, drops);
    EXPECT_TRUE(doc->GetItem(index_["A"])->bForecastPending);
  }
}

TEST_F(ModelKeywordsTest, TheBackslashIsPutInFrontOnceAndNeverDoubled) {
  EXPECT_EQ(ModelTextOfKeyword("EXSM"), "\\EXSM");
  EXPECT_EQ(ModelTextOfKeyword("\\EXSM"), "\\EXSM");
  // An empty keyword stays empty and does not become a lone backslash, because empty text stands
  // for expert selection.
  EXPECT_EQ(ModelTextOfKeyword(""), "");
  auto doc = MakeTree();
  Activate(*doc, "B");
  EXPECT_TRUE(ApplyModelKeyword(*doc, "\\HOLT", false));
  EXPECT_EQ(Modifiers(*doc, "B"), "\\HOLT");
}

TEST_F(ModelKeywordsTest, TheOptionPartStaysWhenTheModelChanges) {
  auto doc = MakeTree();
  Activate(*doc, "C");
  ASSERT_GT(SetItemModifier(*doc, "\\HOLT \\OUTLIER=DETECT", {index_["C"]}, true), 0);
  // Command 2270 drops events, yet the outlier option stays: "\HOLT \OUTLIER=DETECT" becomes
  // "\INTER \OUTLIER=DETECT".
  EXPECT_TRUE(Apply(*doc, 2270));
  EXPECT_EQ(Modifiers(*doc, "C"), "\\INTER \\OUTLIER=DETECT");
}

// Who is marked: the item alone, an INDEXES group with its subtree refit, a TOPDOWN group's
// whole subtree reconciled below it.
TEST_F(ModelKeywordsTest, TheChangeMarksTheItemAndTheRelativesItsGroupFlagsTieItTo) {
  struct Case {
    const char* flagged; // the group that carries the flag, or none
    const char* flag;
    const char* target;
    std::set<std::string> pending;
    std::set<std::string> reconcile;
  };
  // In the last case only A needs a new forecast, but North and A's sibling B must be reconciled
  // too, because North carries TOPDOWN. In the first case no group carries a flag, and C is the
  // only item marked for a forecast.
  const Case cases[] = {
      {nullptr, "", "C", {"C"}, {"C"}},
      {"North", "\\INDEXES", "North", {"North", "A", "B"}, {"North", "A", "B"}},
      {"North", "\\TOPDOWN", "A", {"A"}, {"North", "A", "B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    auto doc = MakeTree();
    if (c.flagged != nullptr) {
      ASSERT_GT(SetItemModifier(*doc, c.flag, {index_[c.flagged]}, true), 0);
    }
    // Comes after the group flag is written and before the command, so marks from writing the flag
    // cannot pass for the command's own.
    Settle(*doc);
    Activate(*doc, c.target);
    // The INDEXES case sends the empty keyword, so the group goes to expert selection with no
    // model written beside INDEXES. The other cases send EXSM.
    EXPECT_TRUE(ApplyModelKeyword(
        *doc, c.flagged != nullptr && std::string(c.flag) == "\\INDEXES" ? "" : "EXSM", false));
    EXPECT_EQ(Marked(*doc, &CItem::bForecastPending), c.pending);
    // The forecast marks must match exactly, but the reconcile marks only have to include the
    // listed names. Further marks, such as one on "All", do not fail the test.
    const std::set<std::string> reconciled = Marked(*doc, &CItem::bNeedsReconcile);
    for (const std::string& name : c.reconcile) EXPECT_TRUE(reconciled.count(name)) << name;
  }
}

TEST_F(ModelKeywordsTest, AForecastIsPostedOnlyWithAutomaticRecalculationAndForecastsMade) {
  struct Case {
    int state;
    int autoRecalc;
    bool posted;
  };
  // One case meets both conditions and the other two miss one each, so neither condition alone can
  // cause a post.
  for (const Case& c : {Case{kStateForecastMade, 1, true}, Case{kStateForecastMade, 0, false},
                        Case{kStateDataRead, 1, false}}) {
    SCOPED_TRACE(std::to_string(c.state) + "/" + std::to_string(c.autoRecalc));
    auto doc = MakeTree();
    doc->SetProjectState(c.state);
    doc->Options().AutoRecalc = c.autoRecalc;
    Activate(*doc, "A");
    const long before = ForecastPosts();
    EXPECT_TRUE(Apply(*doc, 2270));
    EXPECT_EQ(ForecastPosts() - before, c.posted ? 1 : 0);
    // The change counts as a modification whether or not a forecast was posted.
    EXPECT_TRUE(doc->IsModified());
  }
}

TEST_F(ModelKeywordsTest, TheModelRuleRefusesWhatCannotTakeAModel) {
  struct Case {
    const char* what;
    std::function<void(CScriptDoc&)> arrange;
    bool enabled;
  };
  // This table is built before any tree exists. The lambdas capture this and read index_ only when
  // they run, after MakeTree has filled it; an index copied here would be of no use.
  const Case cases[] = {
      {"an end item", [](CScriptDoc&) {}, true},
      {"a group", [this](CScriptDoc& doc) { Activate(doc, "North"); }, true},
      {"no data", [](CScriptDoc& doc) { doc.SetProjectState(kStateScriptDefined); }, false},
      {"locked forecasts", [](CScriptDoc& doc) { doc.HierarchyEditing().LockForecasts(); }, false},
      {"a child project", [](CScriptDoc& doc) { doc.ProjectSettings().ProjCollabType = 1; }, false},
      {"a helper series", [](CScriptDoc& doc) { doc.AssignActiveIndex(doc.GetMainItemCount()); }, false},
      {"no active item", [](CScriptDoc& doc) { doc.AssignActiveIndex(-1); }, false},
      {"an excluded item", [this](CScriptDoc& doc) { doc.GetItem(index_["A"])->nExclusion = 1; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto doc = MakeTree();
    Activate(*doc, "A");
    // Runs after A was made active, so a case either moves the active item or changes a condition
    // around A.
    c.arrange(*doc);
    // An empty reason means the command is available.
    EXPECT_EQ(WhyNoModelCommand(*doc).empty(), c.enabled) << WhyNoModelCommand(*doc);
    if (!c.enabled) {
      // The command applies the rule itself and does not rely on a caller having asked for the
      // reason first.
      EXPECT_FALSE(Apply(*doc, 2274)) << "refused by the command too";
    }
  }
}

TEST_F(ModelKeywordsTest, AModelTheLineRefusesLeavesTheLineAndSaysWhy) {
  auto doc = MakeTree();
  ASSERT_GT(SetItemModifier(*doc, "\\INDEXES \\EVENT=_EV", {index_["North"]}, true), 0);
  const std::string before = Modifiers(*doc, "North");
  Activate(*doc, "North");
  // Command 2265 also drops events. Comparing the whole text afterwards shows that "\EVENT=_EV" is
  // not removed ahead of the refusal.
  EXPECT_FALSE(Apply(*doc, 2265)) << "Box-Jenkins does not go with INDEXES";
  EXPECT_EQ(Modifiers(*doc, "North"), before);
  EXPECT_FALSE(dialogs_->shownMessages.empty());
}

TEST_F(ModelKeywordsTest, ADiscontinuedItemLosesItsDiscontinuationWithANewModel) {
  auto doc = MakeTree();
  Activate(*doc, "C");
  ASSERT_GT(SetItemModifier(*doc, "\\DISCONT", {index_["C"]}, true), 0);
  EXPECT_TRUE(Apply(*doc, 2274));
  EXPECT_EQ(doc->GetItem(index_["C"])->line.options.bDiscont, 0);
  // The exact text shows that "\DISCONT" is gone from the line as well as from the parsed options.
  EXPECT_EQ(Modifiers(*doc, "C"), "\\EXSM");
}

TEST_F(ModelKeywordsTest, NumberedEventsAndWeightsTakeThePlainHelpersInNameOrder) {
  auto doc = MakeTree();
  Activate(*doc, "A");
  EXPECT_EQ(PlainHelperNames(*doc), (std::vector<std::string>{"_EV", "_W"}));
  const std::string before = Modifiers(*doc, "A");
  // Numbers count from 0 in name order: 0 is "_EV", 1 is "_W", and 2 has no helper. The last
  // argument picks an event when true and a weight when false.
  EXPECT_FALSE(ApplyNumberedHelper(*doc, 2, true)) << "Event 3 with two helpers does nothing";
  EXPECT_EQ(Modifiers(*doc, "A"), before);
  EXPECT_TRUE(ApplyNumberedHelper(*doc, 0, true));
  EXPECT_NE(Modifiers(*doc, "A").find("\\EVENT=_EV"), std::string::npos) << Modifiers(*doc, "A");
  EXPECT_TRUE(ApplyNumberedHelper(*doc, 1, false));
  EXPECT_NE(Modifiers(*doc, "A").find("\\WGT=_W"), std::string::npos) << Modifiers(*doc, "A");
}

TEST_F(ModelKeywordsTest, AWeightWithAZeroInTheHistoryIsRefusedAndTheModifiersStay) {
  auto doc = MakeTree();
  std::vector<double> values = Repeated(3.0, 24);
  // A single zero among the 24 values is enough for the refusal.
  values[5] = 0.0;
  AddMonthlyHelper(*doc, "_Z", values);
  Activate(*doc, "B");
  // Gives the line a model and an option to lose, so the comparison after the refusal means
  // something.
  ASSERT_GT(SetItemModifier(*doc, "\\HOLT \\OUTLIER=OFF", {index_["B"]}, true), 0);
  const std::string before = Modifiers(*doc, "B");
  EXPECT_FALSE(ApplyHelperSchedule(*doc, "_Z", false));
  EXPECT_EQ(Modifiers(*doc, "B"), before);
  EXPECT_TRUE(Told(*doc, "the weight series is missing or has a zero value"));
}

TEST_F(ModelKeywordsTest, HelperNamesTheScriptLineCannotCarryAreRefused) {
  // One name holds a blank, one a backslash and one is far too long. Blanks and backslashes mark
  // where modifiers begin and end on the line, so a name containing them could not be read back
  // whole.
  for (const std::string& name : {std::string("a b"), std::string("a\\b"), std::string(500, 'x')}) {
    auto doc = MakeTree();
    Activate(*doc, "A");
    const std::string before = Modifiers(*doc, "A");
    EXPECT_FALSE(ApplyHelperSchedule(*doc, name, true)) << name.substr(0, 10);
    EXPECT_EQ(Modifiers(*doc, "A"), before);
    EXPECT_TRUE(Told(*doc, "cannot stand in a modifier"));
  }
}

// Events and weights from the list chooser: "Select Helper Variable" over the plain helpers
// in name order, each with its description; Cancel keeps the modifiers, the chosen row's
// helper is applied, and a run whose dialogs cannot ask says so instead of passing for a
// Cancel.
TEST_F(ModelKeywordsTest, TheHelperChooserOffersTheHelpersWithTheirDescriptions) {
  auto doc = MakeTree();
  Activate(*doc, "A");
  FindHelper(*doc, "_EV")->strDescription = "Event weeks";
  const std::string before = Modifiers(*doc, "A");
  // No row choice has been set yet, which the dialogs treat as Cancel.
  EXPECT_FALSE(ChooseHelperSchedule(*doc, true)) << "cancelled";
  ASSERT_EQ(dialogs_->rowDialogs.size(), 1u);
  const auto& shown = dialogs_->rowDialogs[0];
  EXPECT_EQ(shown.captionId, 34341);
  EXPECT_FALSE(shown.removable);
  ASSERT_EQ(shown.rows.size(), 2u);
  EXPECT_EQ(shown.rows[0].text, "_EV");
  EXPECT_EQ(shown.rows[0].description, "Event weeks");
  EXPECT_EQ(shown.rows[1].text, "_W");
  EXPECT_EQ(shown.rows[1].description, "");
  EXPECT_EQ(Modifiers(*doc, "A"), before);

  // Rows count from 0, so 1 picks "_W". The call passes false and therefore writes a weight.
  dialogs_->rowChoices = {1};
  EXPECT_TRUE(ChooseHelperSchedule(*doc, false));
  EXPECT_NE(Modifiers(*doc, "A").find("\\WGT=_W"), std::string::npos) << Modifiers(*doc, "A");

  const std::string weighted = Modifiers(*doc, "A");
  // A choice is set as well, so the refusal must come from the missing windows and not from a
  // missing answer. The weight from the step before has to survive.
  dialogs_->windowsShown = false;
  dialogs_->rowChoices = {0};
  EXPECT_FALSE(ChooseHelperSchedule(*doc, true));
  EXPECT_TRUE(Told(*doc, kReasonShowsNoWindows));
  EXPECT_EQ(Modifiers(*doc, "A"), weighted);
}

// "Select Component Model" lists the definitions by name with their descriptions; the chosen
// row gives the item its COMP model, and choosing the one in use returns it to expert selection.
TEST_F(ModelKeywordsTest, TheDefinitionChooserAppliesTheChosenRowsDefinition) {
  auto doc = MakeTree();
  Activate(*doc, "B");
  // Indexing the map creates the definition, so these two lines set up both the names and the
  // descriptions.
  doc->ProjectSettings().compModels["Alpha"].description = "Level only";
  doc->ProjectSettings().compModels["Beta"].description = "Level and trend";
  dialogs_->rowChoices = {1};
  ASSERT_TRUE(ChooseDefinitionModel(*doc, DefinitionKind::Component));
  ASSERT_EQ(dialogs_->rowDialogs.size(), 1u);
  EXPECT_EQ(dialogs_->rowDialogs[0].captionId, 34342);
  ASSERT_EQ(dialogs_->rowDialogs[0].rows.size(), 2u);
  EXPECT_EQ(dialogs_->rowDialogs[0].rows[1].text, "Beta");
  EXPECT_EQ(dialogs_->rowDialogs[0].rows[1].description, "Level and trend");
  EXPECT_NE(Modifiers(*doc, "B").find("\\COMP=Beta"), std::string::npos) << Modifiers(*doc, "B");
  // The call above used up the one choice, so this dialog counts as cancelled.
  EXPECT_FALSE(ChooseDefinitionModel(*doc, DefinitionKind::Component)) << "cancelled";
  EXPECT_NE(Modifiers(*doc, "B").find("\\COMP=Beta"), std::string::npos) << "Cancel keeps the model";
  // Picks the same row again. Beta is already the item's model, so this time the COMP part is
  // taken off the line.
  dialogs_->rowChoices = {1};
  ASSERT_TRUE(ChooseDefinitionModel(*doc, DefinitionKind::Component));
  EXPECT_EQ(Modifiers(*doc, "B").find("COMP"), std::string::npos) << Modifiers(*doc, "B");
}

TEST_F(ModelKeywordsTest, SetToZeroMakesTheFixedValueZeroAndRevivesADiscontinuedItem) {
  auto doc = MakeTree();
  Activate(*doc, "C");
  // The three modifiers fare differently: the model gives way to "\FIXED=0", the discontinuation
  // is removed and the outlier option stays.
  ASSERT_GT(SetItemModifier(*doc, "\\HOLT \\DISCONT \\OUTLIER=DETECT", {index_["C"]}, true), 0);
  EXPECT_TRUE(OnSetToZero(*doc));
  const std::string text = Modifiers(*doc, "C");
  EXPECT_NE(text.find("\\FIXED=0"), std::string::npos) << text;
  EXPECT_EQ(text.find("HOLT"), std::string::npos) << text;
  EXPECT_EQ(text.find("DISCONT"), std::string::npos) << text;
  EXPECT_NE(text.find("OUTLIER=DETECT"), std::string::npos) << text;
  EXPECT_TRUE(IsSetToZero(*doc->GetItem(index_["C"])));
}

// 2292 and 3138: the fixed-value dialog offers the last historic period (December 2021) and
// 0, periods up to a year past the horizon, no negative value. 0 gives ZEROAFT, 12.5 gives
// FIXEDAFT with "12.5" at March 2022 (2022 * 12 + 3); the dialog then offers what the item
// holds. A value the range refuses, or a cancelled dialog, leaves the modifiers.
TEST_F(ModelKeywordsTest, FixedValueAfterWritesZeroAftOrFixedAftFromTheDialog) {
  auto doc = MakeTree();
  Activate(*doc, "C");
  ASSERT_GT(SetItemModifier(*doc, "\\HOLT \\OUTLIER=DETECT", {index_["C"]}, true), 0);
  // Periods count as year * 12 + month, so December 2021 is 24264 and January 2022, 2022 * 12 + 1,
  // is 24265. Adding 1 steps over the year end without special handling.
  const int december2021 = 2021 * 12 + 12;
  // Set before the dialog opens because the lowest value offered depends on it: 0 here, -100000
  // once negative forecasts are on.
  doc->Options().NegativeForecasts = 0;
  EXPECT_FALSE(OnFixedValueAfter(*doc)) << "cancelled";
  EXPECT_EQ(dialogs_->fixedAfterIndex, index_["C"]);
  EXPECT_EQ(dialogs_->fixedAfterInitial.period, december2021);
  EXPECT_EQ(dialogs_->fixedAfterInitial.value, 0.0);
  // The range starts at the last historic period itself. With a horizon of 6 and no holdout it
  // would end at 24264 + 6 + 12 = 24282, June 2023.
  EXPECT_EQ(dialogs_->fixedAfterRange.first, december2021);
  EXPECT_EQ(dialogs_->fixedAfterRange.last,
            december2021 + doc->Options().Horizon + 12 - doc->Calendar().Holdout);
  EXPECT_EQ(dialogs_->fixedAfterRange.minimumValue, 0.0);
  EXPECT_EQ(Modifiers(*doc, "C"), "\\HOLT \\OUTLIER=DETECT");

  const int january2022 = december2021 + 1;
  const int march2022 = december2021 + 3;
  // A value of exactly 0 selects ZEROAFT, which carries only the year and month, here 2022 and 1.
  dialogs_->fixedAfter = FixedAfterChoice{january2022, 0.0};
  ASSERT_TRUE(OnFixedValueAfter(*doc));
  EXPECT_NE(Modifiers(*doc, "C").find("\\ZEROAFT(2022" + std::string(1, GetListSeparatorChar()) + "1)"),
            std::string::npos)
      << Modifiers(*doc, "C");
  EXPECT_NE(Modifiers(*doc, "C").find("\\HOLT"), std::string::npos) << "the model stays";

  // Replaces the earlier ZEROAFT instead of standing beside it, as the check for its absence below
  // shows.
  dialogs_->fixedAfter = FixedAfterChoice{march2022, 12.5};
  ASSERT_TRUE(OnFixedValueAfter(*doc));
  const std::string fixed = Modifiers(*doc, "C");
  // The value is written with the line's decimal character.
  const std::string separator(1, GetListSeparatorChar());
  EXPECT_NE(fixed.find("\\FIXEDAFT(2022" + separator + "3" + separator + "12" + GetLineDecimalChar() + "5)"),
            std::string::npos)
      << fixed;
  EXPECT_EQ(fixed.find("ZEROAFT"), std::string::npos) << fixed;
  const CItem& item = *doc->GetItem(index_["C"]);
  EXPECT_EQ(item.line.options.nFixedAfter, march2022);
  EXPECT_EQ(item.line.options.dFixedValue, 12.5);

  // The period is within range, so only the value, below the minimum of 0, can cause the refusal.
  dialogs_->fixedAfter = FixedAfterChoice{march2022, -1.0};
  EXPECT_FALSE(OnFixedValueAfter(*doc)) << "negative forecasts are off";
  EXPECT_EQ(dialogs_->fixedAfterInitial.period, march2022) << "the item's own fixed value offered";
  EXPECT_EQ(dialogs_->fixedAfterInitial.value, 12.5);
  EXPECT_TRUE(Told(*doc, "the item keeps its modifiers"));
  EXPECT_EQ(Modifiers(*doc, "C"), fixed);
  // One period before the first one allowed, with a value that would be accepted, so here only the
  // period can be at fault.
  dialogs_->fixedAfter = FixedAfterChoice{december2021 - 1, 5.0};
  EXPECT_FALSE(OnFixedValueAfter(*doc)) << "before the last historic period";
  EXPECT_EQ(Modifiers(*doc, "C"), fixed);

  doc->Options().NegativeForecasts = 1;
  EXPECT_EQ(FixedAfterRangeOf(*doc).minimumValue, -100000.0);
}

TEST_F(ModelKeywordsTest, RemoveModifiersNeedsALineWithMoreThanTheName) {
  auto doc = MakeTree();
  Activate(*doc, "A");
  EXPECT_FALSE(WhyNoRemoveModifiers(*doc).empty()) << "only the name";
  ASSERT_GT(SetItemModifier(*doc, "\\HOLT \\SET_FH_TO_ZERO", {index_["A"]}, true), 0);
  EXPECT_EQ(WhyNoRemoveModifiers(*doc), "");
  // The refusal holds although the line also has "\HOLT". The type goes back to 0 below so that
  // the command can run.
  doc->ProjectSettings().ProjCollabType = 2; // a collaboration project keeps SET_FH_TO_ZERO
  EXPECT_FALSE(WhyNoRemoveModifiers(*doc).empty());
  doc->ProjectSettings().ProjCollabType = 0;
  EXPECT_TRUE(OnRemoveModifiers(*doc));
  EXPECT_EQ(Modifiers(*doc, "A"), "");
  EXPECT_EQ(doc->GetItem(index_["A"])->line.options.bSetFhToZero, 0);
}

// Setting the forecast history to zero shows the forecast history in graph 1 where its
// components offer it; a shown graph redraws, a hidden one only keeps the switches; clearing
// it again leaves the switches alone.
TEST_F(ModelKeywordsTest, SettingTheForecastHistoryToZeroShowsItInGraphOne) {
  auto doc = MakeTree();
  Activate(*doc, "A");
  // Graphs count from 0, so this is graph 1. It is a reference, and the changes below reach the
  // document's own styles.
  GraphComponentMap& styles = doc->Views().GraphComponents()[0];
  ASSERT_TRUE(styles.contains({kGraphSeriesForecastHistory, 0}));
  // Copied before the entry is erased, so the same style can be put back later.
  const CSeriesStyle kept = styles.at({kGraphSeriesForecastHistory, 0});
  styles.erase({kGraphSeriesForecastHistory, 0});
  // Each call flips the setting. The five calls in this test set, clear, set, clear and set it
  // again, and only those that set it may touch the display switches.
  ASSERT_TRUE(OnSetForecastHistoryToZero(*doc)) << "without component 47 nothing to show";
  EXPECT_FALSE(styles.contains({kGraphSeriesForecastHistory, 0}));
  ASSERT_TRUE(OnSetForecastHistoryToZero(*doc)) << "cleared again";

  // Refers to the entry in the map and not to the copy, so the checks see what the command writes
  // there.
  CSeriesStyle& forecastHistory = styles[{kGraphSeriesForecastHistory, 0}] = kept;
  forecastHistory.Avail = false;
  forecastHistory.Display = false;
  ASSERT_TRUE(OnSetForecastHistoryToZero(*doc));
  EXPECT_TRUE(forecastHistory.Avail);
  EXPECT_TRUE(forecastHistory.Display);
  EXPECT_FALSE(doc->Views().GraphRefreshPending()) << "graph 1 is not shown";

  ASSERT_TRUE(OnSetForecastHistoryToZero(*doc));
  EXPECT_TRUE(forecastHistory.Display) << "clearing keeps what the planner sees";
  forecastHistory.Display = false;
  // With graph 1 visible, the same command must also ask for a redraw.
  GetOrInsertViewSlot(doc->ProjectSettings().views, kViewKindGraph1).frameVisible = true;
  ASSERT_TRUE(OnSetForecastHistoryToZero(*doc));
  EXPECT_TRUE(forecastHistory.Display);
  EXPECT_TRUE(doc->Views().GraphRefreshPending());
}

TEST_F(ModelKeywordsTest, RemovingAStartDateMarksTheSubtreeForAForecast) {
  auto doc = MakeTree();
  Activate(*doc, "North");
  ASSERT_GT(SetItemModifier(*doc, "\\START(2021;1)", {index_["North"]}, true), 0);
  // Writing the start date may leave marks too; clearing them leaves only those made by the
  // removal.
  Settle(*doc);
  EXPECT_TRUE(OnRemoveModifiers(*doc));
  const std::set<std::string> pending = Marked(*doc, &CItem::bForecastPending);
  for (const char* name : {"North", "A", "B"}) EXPECT_TRUE(pending.count(name)) << name;
  EXPECT_FALSE(pending.count("C"));
}

// The horizon values from the first forecast period: the adjusted forecast where stored, 0
// outside the series.
TEST_F(ModelKeywordsTest, RemovingATimeFenceFreezesTheHorizonValuesAtTheOrigin) {
  auto doc = MakeTree();
  Activate(*doc, "B");
  ASSERT_GT(SetItemModifier(*doc, "\\TIMEFENCE=2", {index_["B"]}, true), 0);
  CItem& item = *doc->GetItem(index_["B"]);
  // Describes a fit over all 24 months of history and sizes the series, so that the forecast
  // periods written below can take values.
  item.nFitLength = 24;
  item.nFitOffset = 0;
  item.ResizeForecastSeries(doc->Calendar().Holdout, false);
  const int first = item.GetFirstForecastPeriod();
  ASSERT_TRUE(item.SetSeriesValue(kSeriesAdjusted, first, 7.5, false));
  ASSERT_TRUE(item.SetSeriesValue(kSeriesAdjusted, first + 1, 8.5, false));
  // Asks for three periods while only the first two were given adjusted values. The third expected
  // entry is read from the result itself, so the comparison requires that period to be present
  // without fixing its value.
  const std::map<int, double> frozen = HorizonValueMap(item, 3);
  EXPECT_EQ(frozen,
            (std::map<int, double>{{first, 7.5}, {first + 1, 8.5}, {first + 2, frozen.at(first + 2)}}));
  EXPECT_TRUE(OnRemoveModifiers(*doc));
  // Looked up again after the command, so the checks read the item as the document now holds it.
  CItem& after = *doc->GetItem(index_["B"]);
  EXPECT_EQ(after.line.options.bTimeFence, 0);
  EXPECT_EQ(after.timeFenceValues.Read().at(first), 7.5);
  EXPECT_EQ(after.timeFenceValues.Read().at(first + 1), 8.5);
  // The fence starts at the last historic period less the holdout: 24264, December 2021, when
  // nothing is held out.
  EXPECT_EQ(after.nTimeFenceStart, 2021 * 12 + 12 - doc->Calendar().Holdout);
}

TEST_F(ModelKeywordsTest, OutlierCommandsAreRefusedOnGroupsAndWhileAGroupCarriesIndexes) {
  auto doc = MakeTree();
  Activate(*doc, "A");
  EXPECT_TRUE(OnUpdateOutlierCommand(*doc, 0).enabled);
  EXPECT_TRUE(OnUpdateOutlierCommand(*doc, kOutlierDefault).checked) << "no own mode";
  Activate(*doc, "North");
  EXPECT_FALSE(OnUpdateOutlierCommand(*doc, 0).enabled);
  // The flag goes on South while the active item A is under North. An INDEXES group elsewhere in
  // the tree is enough to refuse the command.
  ASSERT_GT(SetItemModifier(*doc, "\\INDEXES", {index_["South"]}, true), 0);
  Activate(*doc, "A");
  const OutlierCommandState state = OnUpdateOutlierCommand(*doc, 1);
  EXPECT_FALSE(state.enabled);
  EXPECT_NE(state.reason.find("INDEXES"), std::string::npos);
}

TEST_F(ModelKeywordsTest, OffAndDefaultUnderAProjectModeOffEmptyTheDetectedOutliers) {
  struct Case {
    int projectMode;
    int command;
    bool emptied;
  };
  // What counts is the mode in force afterwards. Command 0 turns detection off for the item
  // itself, and the default does so only where the project's mode is 0. In the other three cases
  // the stored outliers stay.
  for (const Case& c : {Case{1, 0, true}, Case{1, 1, false}, Case{1, 2, false},
                        Case{0, kOutlierDefault, true}, Case{1, kOutlierDefault, false}}) {
    SCOPED_TRACE(std::to_string(c.projectMode) + "/" + std::to_string(c.command));
    auto doc = MakeTree();
    doc->Options().Outliers.Logic = c.projectMode;
    Activate(*doc, "A");
    // Gives the item a mode of its own first, so that going back to the default is a real change.
    if (c.command == kOutlierDefault) {
      ASSERT_GT(SetItemModifier(*doc, "\\OUTLIER=DETECT", {index_["A"]}, true), 0);
    }
    CItem& item = *doc->GetItem(index_["A"]);
    // One stored outlier, at May 2020, is enough to tell whether the map was emptied.
    item.outlierValues.Write()[2020 * 12 + 5] = 4.0;
    EXPECT_TRUE(SetItemOutlierMode(*doc, c.command));
    EXPECT_EQ(doc->GetItem(index_["A"])->outlierValues.Read().empty(), c.emptied);
    EXPECT_TRUE(OnUpdateOutlierCommand(*doc, c.command).checked);
  }
}

TEST_F(ModelKeywordsTest, ChangingTheOutlierModeMarksTheItemOnlyWhenTheModeInForceChanges) {
  auto doc = MakeTree();
  doc->Options().Outliers.Logic = 1;
  // With forecasts made and automatic recalculation on, a post is possible, so its absence after
  // the first change carries meaning.
  doc->SetProjectState(kStateForecastMade);
  doc->Options().AutoRecalc = 1;
  Activate(*doc, "A");
  Settle(*doc);
  const long before = ForecastPosts();
  // The item gains its own mode 1 where the project already had 1. The command succeeds, but the
  // mode in force is the same, so nothing is marked or posted.
  EXPECT_TRUE(SetItemOutlierMode(*doc, 1)) << "DETECT is the project's mode already";
  EXPECT_FALSE(doc->GetItem(index_["A"])->bForecastPending);
  EXPECT_EQ(ForecastPosts(), before);
  // Mode 2 differs from the mode in force, so the item is marked and exactly one forecast is
  // posted.
  EXPECT_TRUE(SetItemOutlierMode(*doc, 2));
  EXPECT_TRUE(doc->GetItem(index_["A"])->bForecastPending);
  EXPECT_EQ(ForecastPosts(), before + 1);
}

TEST_F(ModelKeywordsTest, ExportScopesHaveTheirValues) {
  // The expected values are written as plain numbers, so changing what a scope maps to fails here.
  EXPECT_EQ(ExportScopeOf(IDM_EXPORT_ALL), 2);
  EXPECT_EQ(ExportScopeOf(IDM_EXPORT_HOT_LIST), 1);
  EXPECT_EQ(ExportScopeOf(IDM_EXPORT_CURRENT_DISPLAY), 10);
}

} // namespace
} // namespace vantrel::testing
