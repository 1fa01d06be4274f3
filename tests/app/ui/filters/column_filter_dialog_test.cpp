// The column filter dialog over a document's view record: Select All with the special
// entries, a change by hand dropping the custom conditions, the sort boxes, the average
// filters, Apply only after a change (a later sort time is no change) and Clear All.
#include "app/ui/filters/column_filter_dialog.h"

#include <gtest/gtest.h>

#include "app/document/document/script_doc.h"
#include "app/document/document/view_state/view_slot_state.h"
#include "tests/app/document/document_fixture.h"

namespace vantrel::ui {
namespace {

// Opens the column filter dialog on hand-made column profiles and works it as its controls would:
// a test sets the public field that a control shows, then calls the matching handler. The handlers
// collect into the record that Working() returns, and Apply or OnOK carries that to the view's
// record in the document, which Stored() returns. Two actions do not wait for Apply: Clear All
// resets the view's record directly, and chosen heat map colours go straight into the document's
// options.
constexpr int kKind = 8;
constexpr int kColumn = 3;

// Gives a list of six entries: Select All, the three texts, then one entry each for naSeen and
// blanks.
app::ColumnProfile TextColumn() {
  app::ColumnProfile profile;
  profile.name = "Product";
  profile.textCount = 3;
  profile.distinctTexts = {"P0001", "P0002", "P0003"};
  profile.naSeen = true;
  profile.blanks = true;
  return profile;
}

// Repeated cells count in allNumbers and integerCount but give one list entry: {5, 5, 5} has three
// numbers for the mean and a single line to tick.
app::ColumnProfile WholeNumberColumn(std::vector<int> cells) {
  app::ColumnProfile profile;
  profile.name = "Units";
  for (const int cell : cells) {
    profile.integers.insert(cell);
    profile.allNumbers.push_back(cell);
    ++profile.integerCount;
  }
  return profile;
}

std::vector<std::string> Texts(const CFilterDlg& dialog) {
  std::vector<std::string> texts;
  for (const CheckListEntry& entry : dialog.values) texts.push_back(entry.text);
  return texts;
}

// Starts at 1 to leave out Select All, whose state is kept in selectAll. Position i in the result
// is therefore values[i + 1] in the dialog.
std::vector<bool> Checks(const CFilterDlg& dialog) {
  std::vector<bool> checks;
  for (std::size_t i = 1; i < dialog.values.size(); ++i) checks.push_back(dialog.values[i].checked);
  return checks;
}

class ColumnFilterDialogTest : public testing::DocumentTest {
 protected:
  void SetUp() override { doc_ = MakeDocument(); }
  // Passing nullopt stands for a column without values. The caller owns the dialog and must let it
  // go before the document it refers to.
  std::unique_ptr<CFilterDlg> Open(std::optional<app::ColumnProfile> values) {
    auto dialog = std::make_unique<CFilterDlg>(*doc_, kKind, kColumn, std::move(values));
    dialog->OnInitDialog();
    return dialog;
  }
  // Returns a reference into the project settings, so a write before Open sets up the stored
  // filter and a read after Apply sees the result.
  ViewColumnSettings& Stored() { return GetColumnFilter(doc_->ProjectSettings().views[kKind], kColumn); }
  std::unique_ptr<CScriptDoc> doc_;
};

TEST_F(ColumnFilterDialogTest, SelectAllClearsAndTicksEveryEntryWithTheSpecialOnes) {
  auto dialog = Open(TextColumn());
  EXPECT_EQ(dialog->title, "Product");
  EXPECT_EQ(Texts(*dialog), (std::vector<std::string>{"(Select All)", "P0001", "P0002", "P0003",
                                                      "(Not available)", "(Blanks)"}));
  EXPECT_EQ(dialog->selectAll, kSelectAllTicked);
  EXPECT_FALSE(dialog->colourShown) << "a text column has no colour scale";
  EXPECT_FALSE(dialog->absoluteShown);
  EXPECT_FALSE(dialog->applyEnabled);

  // The new state has to be set before the handler runs, because OnValueChecked(0) copies the
  // state of Select All to the other entries.
  dialog->selectAll = kSelectAllClear;
  dialog->OnValueChecked(0);
  EXPECT_EQ(Checks(*dialog), std::vector<bool>(5, false));
  EXPECT_FALSE(dialog->Working().showAll);
  EXPECT_FALSE(dialog->Working().notAvailable);
  EXPECT_FALSE(dialog->Working().blanks);
  // The set is empty both when nothing is ticked and when everything is. showAll tells the two
  // apart: false here, true after Select All is ticked again.
  EXPECT_TRUE(dialog->Working().selectedValues.empty());
  EXPECT_TRUE(dialog->applyEnabled);

  dialog->values[2].checked = true; // P0002 by hand
  // One ticked entry out of five makes Select All partly ticked, and its text becomes the only
  // selected value.
  dialog->OnValueChecked(2);
  EXPECT_EQ(dialog->selectAll, kSelectAllPartly);
  EXPECT_EQ(dialog->Working().selectedValues, (std::set<std::string>{"P0002"}));

  dialog->selectAll = kSelectAllTicked;
  dialog->OnValueChecked(0);
  EXPECT_EQ(Checks(*dialog), std::vector<bool>(5, true));
  EXPECT_TRUE(dialog->Working().showAll);
  EXPECT_TRUE(dialog->Working().notAvailable);
  EXPECT_TRUE(dialog->Working().blanks);
  EXPECT_TRUE(dialog->Working().selectedValues.empty()) << "every value shown: Values is empty";
}

TEST_F(ColumnFilterDialogTest, TwoValuesTickedAreAppliedToTheViewsRecordAndTheViews) {
  auto dialog = Open(TextColumn());
  dialog->selectAll = kSelectAllClear;
  dialog->OnValueChecked(0);
  for (const int entry : {1, 2}) {
    dialog->values[static_cast<std::size_t>(entry)].checked = true;
    dialog->OnValueChecked(entry);
  }
  // Earlier updates and the modified flag are cleared so that the checks below see only what OnOK
  // causes.
  frame_->viewUpdates.clear();
  doc_->SetModified(false);
  dialog->OnOK();
  const ViewColumnSettings& stored = Stored();
  EXPECT_EQ(stored.selectedValues, (std::set<std::string>{"P0001", "P0002"}));
  EXPECT_FALSE(stored.showAll);
  EXPECT_FALSE(stored.blanks);
  EXPECT_FALSE(stored.notAvailable);
  EXPECT_TRUE(doc_->IsModified());
  ASSERT_FALSE(frame_->viewUpdates.empty()) << "the windows show the record again";
  EXPECT_EQ(frame_->viewUpdates.front().first, -1) << "every window of the kind follows";
  EXPECT_FALSE(dialog->applyEnabled);

  // A second dialog on the column opens with what was applied.
  auto again = Open(TextColumn());
  EXPECT_EQ(again->selectAll, kSelectAllPartly);
  // The last two entries are the special ones. They stay unticked because notAvailable and blanks
  // were stored as false.
  EXPECT_EQ(Checks(*again), (std::vector<bool>{true, true, false, false, false}));
}

TEST_F(ColumnFilterDialogTest, AChangeByHandDropsTheCustomConditions) {
  ViewColumnSettings& stored = Stored();
  stored.customTarget1 = "P*";
  stored.customComparison1 = 1;
  stored.customTarget2 = "x";
  stored.customComparison2 = 11;
  auto dialog = Open(TextColumn());
  // Entry 3 is P0003. Once it is unticked, the values that remain have to be named one by one, so
  // the set goes from empty to P0001 and P0002.
  dialog->values[3].checked = false;
  dialog->OnValueChecked(3);
  EXPECT_TRUE(dialog->Working().customTarget1.empty());
  EXPECT_TRUE(dialog->Working().customTarget2.empty());
  EXPECT_EQ(dialog->Working().customComparison1, 0);
  EXPECT_EQ(dialog->Working().selectedValues, (std::set<std::string>{"P0001", "P0002"}));
  EXPECT_EQ(stored.customComparison1, 1) << "nothing reaches the record before Apply";
}

TEST_F(ColumnFilterDialogTest, OfTwoSortBoxesTheOneClickedLastStays) {
  auto dialog = Open(WholeNumberColumn({1, 2}));
  EXPECT_EQ(dialog->sortAscendingLabel, 33221) << "a numeric column sorts smallest to largest";
  dialog->sortAscending = true;
  // The handler is told which box was clicked and unticks the other. Both fields are true when the
  // second call starts, so the fields alone could not show which came last.
  dialog->OnSortBox(kIdFilterSortAscending);
  EXPECT_TRUE(dialog->absoluteEnabled);
  dialog->sortDescending = true;
  dialog->OnSortBox(kIdFilterSortDescending);
  EXPECT_FALSE(dialog->sortAscending);
  EXPECT_TRUE(dialog->sortDescending);
  EXPECT_TRUE(dialog->Working().sorted);
  EXPECT_FALSE(dialog->Working().ascending);
  // Applying makes the descending sort the stored state, against which the following steps are
  // judged as changed or unchanged.
  dialog->Apply();
  EXPECT_FALSE(dialog->applyEnabled);
  // Collecting again stamps a later sort time: the same sort is no change.
  dialog->OnHide();
  EXPECT_FALSE(dialog->applyEnabled);
  // Turning the direction round is a real change, unlike the later time stamp, and enables Apply
  // again.
  dialog->sortAscending = true;
  dialog->OnSortBox(kIdFilterSortAscending);
  EXPECT_TRUE(dialog->applyEnabled);
}

TEST_F(ColumnFilterDialogTest, AverageFiltersTakeTheValuesStrictlyAboveOrBelowTheMean) {
  auto dialog = Open(WholeNumberColumn({1, 2, 3, 6}));
  ASSERT_EQ(dialog->numericFilters.entries.size(), 5u);
  EXPECT_TRUE(dialog->colourShown);
  dialog->numericFilters.selection = 3; // above the mean of 3
  EXPECT_EQ(dialog->OnNumericFilter(), NumericFilterAction::None);
  // The mean is (1 + 2 + 3 + 6) / 4 = 3. The 3 itself is neither above nor below it, so only 6 is
  // taken.
  EXPECT_EQ(dialog->Working().selectedValues, (std::set<std::string>{"6"}));
  EXPECT_EQ(Checks(*dialog), (std::vector<bool>{false, false, false, true}));
  EXPECT_EQ(dialog->selectAll, kSelectAllPartly);
  EXPECT_EQ(dialog->numericFilters.selection, 0) << "the list returns to its first entry";
  dialog->numericFilters.selection = 4; // below
  dialog->OnNumericFilter();
  // The mean still comes from all four numbers although only 6 was ticked before. From 6 alone,
  // the 3 would have been taken as well.
  EXPECT_EQ(dialog->Working().selectedValues, (std::set<std::string>{"1", "2"}));
}

TEST_F(ColumnFilterDialogTest, AnAverageFilterOverEqualValuesLeavesValuesEmpty) {
  auto dialog = Open(WholeNumberColumn({5, 5, 5}));
  // The mean is 5 and no value lies strictly above it. The empty set goes with an unticked list
  // here, not with every value shown.
  dialog->numericFilters.selection = 3;
  dialog->OnNumericFilter();
  EXPECT_TRUE(dialog->Working().selectedValues.empty());
  EXPECT_EQ(Checks(*dialog), (std::vector<bool>{false}));
  EXPECT_EQ(dialog->selectAll, kSelectAllClear);
}

TEST_F(ColumnFilterDialogTest, AColumnWithoutValuesOpensWithAnEmptyList) {
  auto dialog = Open(std::nullopt);
  EXPECT_TRUE(dialog->values.empty());
  EXPECT_TRUE(dialog->title.empty());
  // An empty list must not be stored as everything unticked: OnOK leaves showAll true.
  dialog->OnOK();
  EXPECT_TRUE(Stored().showAll);
}

TEST_F(ColumnFilterDialogTest, ClearAllResetsEveryColumnOfTheView) {
  CViewSlot& slot = doc_->ProjectSettings().views[kKind];
  // Column 1 is not the dialog's own column, so its reset shows that Clear All reaches the rest of
  // the view.
  GetColumnFilter(slot, 1).hidden = true;
  GetColumnFilter(slot, kColumn).showAll = false;
  GetColumnFilter(slot, kColumn).selectedValues = {"P0001"};
  GetColumnFilter(slot, kColumn).coldest = 77;
  auto dialog = Open(TextColumn());
  // No Apply or OnOK follows: the record is already reset and the document marked as modified.
  dialog->ClearAll();
  EXPECT_FALSE(slot.columns[1].hidden);
  EXPECT_TRUE(slot.columns[kColumn].showAll);
  EXPECT_TRUE(slot.columns[kColumn].selectedValues.empty());
  EXPECT_EQ(slot.columns[kColumn].coldest, 77) << "the custom colours stay";
  EXPECT_TRUE(doc_->IsModified());
}

TEST_F(ColumnFilterDialogTest, TheCustomSchemesColoursGoIntoTheOptionsAndTheColumn) {
  Stored().heatMapType = 1; // a column with the custom scheme keeps offering it
  auto dialog = Open(WholeNumberColumn({1, 2}));
  ASSERT_TRUE(SelectComboItemData(dialog->colours, 2));
  EXPECT_FALSE(dialog->OnColourScheme()) << "a built-in scheme needs no colours";
  EXPECT_EQ(dialog->colourTip, "Conditional format");
  EXPECT_EQ(dialog->Working().heatMapType, 2);
  EXPECT_TRUE(dialog->applyEnabled);
  ASSERT_TRUE(SelectComboItemData(dialog->colours, 1));
  // True tells the caller to ask for colours and hand them back through OnHeatMapChosen. A
  // built-in scheme returns false and is complete at once.
  ASSERT_TRUE(dialog->OnColourScheme());
  // This is a copy, so the assignments below change neither the options nor the column until
  // OnHeatMapChosen receives it.
  HeatMapColours chosen = dialog->OptionsHeatMap();
  HeatMapColourOf(chosen, kIdHeatMapLow) = MakeColour(0, 0, 255);
  HeatMapColourOf(chosen, kIdHeatMapMedium) = MakeColour(255, 255, 255);
  HeatMapColourOf(chosen, kIdHeatMapHigh) = MakeColour(255, 0, 0);
  dialog->OnHeatMapChosen(chosen);
  EXPECT_EQ(doc_->Options().Coldest, MakeColour(0, 0, 255));
  EXPECT_EQ(doc_->Options().Hottest, MakeColour(255, 0, 0));
  EXPECT_EQ(dialog->Working().coldest, static_cast<int>(MakeColour(0, 0, 255)));
  EXPECT_EQ(dialog->Working().fulcrum, static_cast<int>(MakeColour(255, 255, 255)));
  // The tip names the colours from high to low: red, white, then blue.
  EXPECT_EQ(dialog->colourTip, HeatMapColourName(MakeColour(255, 0, 0)) + " - " +
                                   HeatMapColourName(MakeColour(255, 255, 255)) + " - " +
                                   HeatMapColourName(MakeColour(0, 0, 255)));
  EXPECT_EQ(Stored().coldest, 0) << "the column's record waits for Apply";
}

} // namespace
} // namespace vantrel::ui
