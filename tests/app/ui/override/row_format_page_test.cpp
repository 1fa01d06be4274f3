// The override report format sheet's row pages on a real project (two monthly items, the
// override view showing a calculated, an external, a converted and two blank rows): the
// properties page's check-box rules (the archive of a system row and the forecast row of a
// converted row set back with the sound, an external row's archive cleared), Move up kept
// below the built-in rows, the currency cell shown and cleared with the format, a global
// calculated row's level change clearing its forecast row, the totals boxes by periods per
// year, blank rows read back as "_BLANKTYPE" 0 and 1, and Add or remove through the row
// chooser; Apply: a change of look recalculates nothing, Pin to prepares the calculated
// rows again, a change of scope recalculates the project, a newly shown archive row loads
// the archive once, a shared row's format reaches its series in the five graph windows,
// the totals refresh the layout selector only when they changed, and Cancel puts the rows
// the view showed back.
#include "app/ui/override/row_format_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "app/document/document/definitions/graph_series_style.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/row_catalogue.h"
#include "app/document/document/view_registry.h"
#include "platform/strings/string_table.h"
#include "tests/app/ui/override/override_project_fixture.h"

namespace vantrel::ui {
namespace {

using Mode = CExtTypePropsDlg::Mode;

// SetUp gives the project one row of several kinds and lists them in the override view's slot.
// Each test then opens a page on them, plays clicks and selections by row and column, and checks
// one of three places: the cells the page shows, the rows read back from the page, or the records
// stored in the project. Page edits reach the stored records through OnApply, while the set of
// shown rows changes as soon as rows are added or removed. The fixture's frame and dialogs record
// sounds and redraws and supply the chooser's answer.
class RowFormatPageTest : public testing::OverrideProjectTest {
 protected:
  // Returning early from SetUp does not stop the test body from running, which is why each test
  // asks Ready() again.
  void SetUp() override {
    OpenRefreshedView({});
    if (!Ready()) return;
    AddRow(kRowCalculated, "Margin", [](ExtType& row) {
      // The row applies to every level and is also a forecast row, so the level-change test has a
      // mark to lose.
      row.HierLevel = -1;
      row.ForecastEquivalent = 1;
    });
    AddRow(kRowExternal, "Promo", [](ExtType& row) {
      row.HierLevel = 1;
      // The archive box starts ticked, so that clearing it is a real change.
      row.Export = 1;
    });
    AddRow(kRowUnits, "Cases", [](ExtType&) {});
    // The two blank names are neither 0 and 1 nor in rising order, which makes the renumbering on
    // reading back visible.
    AddRow(kRowBlank, "_BLANKTYPE7", [](ExtType&) {});
    AddRow(kRowBlank, "_BLANKTYPE3", [](ExtType&) {});
    // The row starts hidden, so the archive test can turn it on.
    AddRow(kRowPreviousForecast, "Forecast 1 ago", [](ExtType& row) { row.Display = 0; });
    RefreshRowTypes(*doc_);
    // The pages list the rows named in this set, and the archive test needs a system row among
    // them.
    shown().insert(doc_->ProjectSettings().FixedRow(kRowStatForecast)->name);
  }
  // The change is made to a local row before it is added. The name then goes into the view's set,
  // without which the page would not list the row.
  template <typename Adjust>
  void AddRow(int kind, const std::string& name, Adjust adjust) {
    ExtType row = MakeRowType(kind);
    row.SetName(name);
    adjust(row);
    doc_->ProjectSettings().Rows(kind).AddType(row);
    shown().insert(name);
  }
  // This is the live set in the slot, not a copy. Tests that need the earlier state copy it into a
  // variable first.
  std::set<std::string>& shown() { return GetOrInsertViewSlot(doc_->ProjectSettings().views, 3).rowNames; }
  CExtTypePropsDlg& Open(Mode mode) {
    // The helpers below read through page_, so a test must open a page before using them. Opening
    // again replaces the page and starts from the stored rows.
    page_ = std::make_unique<CExtTypePropsDlg>(*doc_, working_, mode, std::nullopt);
    page_->OnInitDialog();
    return *page_;
  }
  // Column 0 holds the row's name. The answer is -1 if the page does not list it.
  int RowOf(const std::string& name) const {
    const auto& rows = page_->ListRows();
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].cells[0].text == name) return static_cast<int>(i);
    return -1;
  }
  // For a name not listed, -1 turns into a huge index and at() throws, so a wrong name ends the
  // test and does not read a stray cell. The reference points into the page's list, so it should
  // be fetched again after an edit.
  const RowFormatCell& Cell(const std::string& name, int column) const {
    return page_->ListRows()
        .at(static_cast<std::size_t>(RowOf(name)))
        .cells.at(static_cast<std::size_t>(column));
  }
  int Sounds() const { return frame_->asteriskSounds; }
  // This shows what the page would hand on, before anything is applied. The reference points into
  // read_, which the next call fills again.
  const ExtType& Read(const std::string& name) {
    page_->ReadTypeList(read_);
    const ExtType* row = read_.FindByNameNoCase(name);
    EXPECT_NE(row, nullptr) << name;
    return *row;
  }

  ExtTypeTable working_;
  ExtTypeTable read_;
  std::unique_ptr<CExtTypePropsDlg> page_;
};

TEST_F(RowFormatPageTest, TheArchiveOfASystemRowComesBackWithTheSoundAnExternalRowsStaysCleared) {
  if (!Ready()) return;
  Open(Mode::Properties);
  const std::string statistical = doc_->ProjectSettings().FixedRow(kRowStatForecast)->name;
  ASSERT_GE(RowOf(statistical), 0);
  // A check is 1 for ticked, 0 for cleared and -1 where the cell has no box.
  ASSERT_EQ(Cell(statistical, CExtTypePropsDlg::kPArchive).check, 1);
  const int before = Sounds();
  // The click asks to clear the box. The page sets it back to 1 and sounds once, and the external
  // row's click below leaves the count at that.
  page_->OnClickList(RowOf(statistical), CExtTypePropsDlg::kPArchive, false);
  EXPECT_EQ(Cell(statistical, CExtTypePropsDlg::kPArchive).check, 1);
  EXPECT_EQ(Sounds(), before + 1);
  page_->OnClickList(RowOf("Promo"), CExtTypePropsDlg::kPArchive, false);
  EXPECT_EQ(Cell("Promo", CExtTypePropsDlg::kPArchive).check, 0);
  EXPECT_EQ(Sounds(), before + 1);
  EXPECT_EQ(Read("Promo").Export, 0);
  EXPECT_TRUE(page_->IsModified());
}

TEST_F(RowFormatPageTest, AConvertedRowNeverBecomesAForecastRow) {
  if (!Ready()) return;
  Open(Mode::Properties);
  EXPECT_EQ(Cell("Cases", CExtTypePropsDlg::kPForecast).check, -1) << "no forecast-row box";
  EXPECT_EQ(Cell("Cases", CExtTypePropsDlg::kPAggregate).check, -1) << "a converted row aggregates always";
  EXPECT_EQ(Read("Cases").ForecastEquivalent, 0);
  // Without a box the value reads back as 0, so this 0 does not mean that the user turned
  // aggregation off.
  EXPECT_EQ(Read("Cases").Aggregable, 0);
}

TEST_F(RowFormatPageTest, MoveUpStopsJustBelowTheBuiltInRowsAndMoveDownAtTheLastRow) {
  if (!Ready()) return;
  Open(Mode::Format);
  // Built-in rows take positions 0 to builtIn - 1, so builtIn is the first row that can move.
  const int builtIn = static_cast<int>(GetOverrideRowTypesForView(*doc_, 3).size());
  ASSERT_GT(static_cast<int>(page_->ListRows().size()), builtIn + 2);
  page_->Select(builtIn);
  EXPECT_FALSE(page_->MoveUpEnabled());
  EXPECT_TRUE(page_->MoveDownEnabled());
  page_->Select(builtIn - 1);
  EXPECT_FALSE(page_->MoveUpEnabled()) << "a built-in row stays at the top";
  EXPECT_FALSE(page_->MoveDownEnabled());
  page_->Select(builtIn + 1);
  // A copy, because the move puts another row at this position.
  const ExtType second = page_->GetRowType(builtIn + 1);
  ASSERT_TRUE(page_->MoveUpEnabled());
  page_->OnMoveUp();
  // The selection follows the row from builtIn + 1 to builtIn, so pressing the button again would
  // act on the same row.
  EXPECT_EQ(page_->Selected(), builtIn);
  EXPECT_EQ(page_->GetRowType(builtIn).name, second.name);
  page_->Select(static_cast<int>(page_->ListRows().size()) - 1);
  EXPECT_TRUE(page_->MoveUpEnabled());
  EXPECT_FALSE(page_->MoveDownEnabled());
}

TEST_F(RowFormatPageTest, CurrencyShowsTheCurrencyCellWithDefaultAndNumberClearsIt) {
  if (!Ready()) return;
  doc_->ReplaceCurrencies({{"$", "US Dollar"}, {"EUR", ""}, {"£", "Pound"}});
  Open(Mode::Format);
  EXPECT_EQ(Cell("Promo", CExtTypePropsDlg::kFCurrency).choices.size(), 0u);
  page_->OnComboSelection(RowOf("Promo"), CExtTypePropsDlg::kFFormat, platform::GetResourceString(33402));
  // The cell is fetched after the format was changed, as its choices exist from then on.
  const RowFormatCell& currency = Cell("Promo", CExtTypePropsDlg::kFCurrency);
  ASSERT_EQ(currency.choices, (std::vector<std::string>{"Default", "$ US Dollar", "£ Pound"}))
      << "a currency without a description is not offered";
  EXPECT_EQ(currency.text, "Default");
  page_->OnComboSelection(RowOf("Promo"), CExtTypePropsDlg::kFCurrency, "£ Pound");
  EXPECT_EQ(Read("Promo").CurrencySymbol, "£");
  // The description keeps the whole choice text with its symbol, while the symbol is also stored
  // alone.
  EXPECT_EQ(Read("Promo").CurrencyDesc, "£ Pound");
  EXPECT_EQ(Read("Promo").Format, 2);
  page_->OnComboSelection(RowOf("Promo"), CExtTypePropsDlg::kFFormat, platform::GetResourceString(33653));
  // Leaving the currency format clears the stored symbol and description as well as the cell;
  // otherwise the old currency would stay with a plain number row.
  EXPECT_TRUE(Cell("Promo", CExtTypePropsDlg::kFCurrency).choices.empty());
  EXPECT_TRUE(Read("Promo").CurrencySymbol.empty());
  EXPECT_TRUE(Read("Promo").CurrencyDesc.empty());
}

TEST_F(RowFormatPageTest, AGlobalCalculatedRowMovedToAnotherLevelLosesItsForecastRow) {
  if (!Ready()) return;
  // The project shows level 0 while the row is moved to level 1, so the row ends up at a level
  // other than the shown one.
  doc_->HierarchyEditing().ShowLevel(0);
  Open(Mode::Properties);
  ASSERT_EQ(Cell("Margin", CExtTypePropsDlg::kPForecast).check, 1);
  const std::vector<std::string> levels = Cell("Margin", CExtTypePropsDlg::kPLevel).choices;
  ASSERT_GE(levels.size(), 3u) << "All and two levels at least";
  // Entry 0 is All and entry 1 is level 0, so entry 2 gives level 1.
  page_->OnComboSelection(RowOf("Margin"), CExtTypePropsDlg::kPLevel, levels[2]);
  EXPECT_EQ(Read("Margin").HierLevel, 1);
  EXPECT_EQ(Read("Margin").ForecastEquivalent, 0);
  EXPECT_EQ(Cell("Margin", CExtTypePropsDlg::kPForecast).check, -1) << "the refilled list shows no box";
}

TEST_F(RowFormatPageTest, TheTotalsBoxesFollowThePeriodsPerYear) {
  if (!Ready()) return;
  doc_->Options().ShowOverrideQuarterlyTotal = 1;
  doc_->Options().ShowOverrideYearlyTotal = 1;
  struct Case {
    int periods;
    bool quarterly, yearly;
  };
  // Both options are on throughout, so an unticked box comes from the calendar alone. Quarterly
  // totals are offered for 12, 52 and 53 periods but not for 4, where a period is already a
  // quarter, nor for 54. Yearly totals drop out at one period per year.
  for (const Case& c : {Case{12, true, true}, Case{4, false, true}, Case{1, false, false},
                        Case{52, true, true}, Case{53, true, true}, Case{54, false, true}}) {
    // The calendar is changed before the page opens, because the page sets up its boxes in
    // OnInitDialog.
    doc_->Calendar().periodsPerYear = c.periods;
    Open(Mode::Format);
    EXPECT_EQ(page_->QuarterlyEnabled(), c.quarterly) << c.periods;
    EXPECT_EQ(page_->Quarterly(), c.quarterly) << c.periods << ": ticked only where enabled";
    EXPECT_EQ(page_->YearlyEnabled(), c.yearly) << c.periods;
    EXPECT_EQ(page_->Yearly(), c.yearly) << c.periods;
  }
}

TEST_F(RowFormatPageTest, BlankRowsReadBackAsBlankTypeZeroAndOneInListOrder) {
  if (!Ready()) return;
  Open(Mode::Format);
  page_->ReadTypeList(read_);
  std::vector<std::string> blanks;
  for (const ExtType& row : read_.rows)
    if (row.kind == kRowBlank) blanks.push_back(row.name);
  // The fixture's 7 and 3 become 0 and 1 by their place in the list, so a blank row's name does
  // not identify it from one reading to the next.
  EXPECT_EQ(blanks, (std::vector<std::string>{"_BLANKTYPE0", "_BLANKTYPE1"}));
  EXPECT_EQ(std::count_if(read_.rows.begin(), read_.rows.end(),
                          [](const ExtType& row) { return row.kind == kRowBlank; }),
            2);
}

TEST_F(RowFormatPageTest, AddOrRemoveShowsTheChosenRowsAndMarksThePage) {
  if (!Ready()) return;
  Open(Mode::Format);
  const std::set<std::string> before = shown();
  std::set<std::string> fewer = before;
  fewer.erase("Promo");
  // The chooser's answer is set beforehand; no answer, as further down, stands for a cancelled
  // chooser.
  dialogs_->rowTypesAnswer = fewer;
  EXPECT_TRUE(page_->OnAddRemove());
  EXPECT_EQ(RowOf("Promo"), -1);
  EXPECT_TRUE(page_->IsModified());
  // The view's set has already changed at this point, before Apply, so the page must hold the
  // earlier one for Cancel.
  EXPECT_EQ(page_->SavedShownRows(), before) << "kept for Cancel";
  dialogs_->rowTypesAnswer = std::nullopt;
  // A cancelled chooser returns false and leaves the set as the first call made it.
  EXPECT_FALSE(page_->OnAddRemove());
  EXPECT_EQ(shown(), fewer);
}

// Reads the project's own record, whereas Read goes through the page. The row must exist under
// that kind, as the result is used without a test for null.
const ExtType& Stored(CScriptDoc& doc, int kind, const std::string& name) {
  return *doc.ProjectSettings().Rows(kind).FindByNameNoCase(name);
}

TEST_F(RowFormatPageTest, BoldOnlyNeitherRecalculatesNorPreparesTheCalculatedRows) {
  if (!Ready()) return;
  Open(Mode::Format);
  page_->OnClickList(RowOf("Promo"), CExtTypePropsDlg::kFBold, true);
  const RowFormatApplied done = page_->OnApply();
  // The three costly steps stay off, yet the new look is stored.
  EXPECT_FALSE(done.scopeChanged);
  EXPECT_FALSE(done.structureChanged);
  EXPECT_FALSE(done.archiveLoaded);
  EXPECT_TRUE(Stored(*doc_, kRowExternal, "Promo").Bold);
}

TEST_F(RowFormatPageTest, PinToPreparesTheCalculatedRowsAndAScopeChangeRecalculatesTheProject) {
  if (!Ready()) return;
  Open(Mode::Properties);
  page_->OnComboSelection(RowOf("Margin"), CExtTypePropsDlg::kPPinTo, platform::GetResourceString(33378));
  RowFormatApplied done = page_->OnApply();
  EXPECT_TRUE(done.structureChanged);
  EXPECT_FALSE(done.scopeChanged);
  EXPECT_FALSE(Stored(*doc_, kRowCalculated, "Margin").PinToDate);
  // A stored record whose scope differs from the page's row: the whole project again.
  doc_->ProjectSettings().Rows(kRowCalculated).FindByNameNoCase("Margin")->CalcRowScope = true;
  // The page still has the old scope, so Apply finds a difference between its row and the stored
  // one. It compares the two and does not ask whether the user clicked, and the page's value wins.
  done = page_->OnApply();
  EXPECT_TRUE(done.scopeChanged);
  EXPECT_FALSE(Stored(*doc_, kRowCalculated, "Margin").CalcRowScope) << "the page's row is stored";
}

TEST_F(RowFormatPageTest, ANewlyShownArchiveRowLoadsTheArchiveOnce) {
  if (!Ready()) return;
  // The project has no archived origins, so the pages list no archive row: the rows as a
  // page reads them back go to Apply directly.
  ExtType archive = Stored(*doc_, kRowPreviousForecast, "Forecast 1 ago");
  ASSERT_EQ(archive.Display, 0);
  // The change is made on a copy. The stored row keeps 0, and the step from 0 to 1 is what makes
  // Apply load the archive.
  archive.Display = 1;
  ExtTypeTable rows;
  rows.Add(archive);
  RowFormatApply apply;
  // The saved set equals the current one, so the load cannot come from a change in the rows shown.
  apply.savedShownRows = shown();
  EXPECT_TRUE(ApplyRowFormat(*doc_, rows, apply).archiveLoaded);
  EXPECT_EQ(Stored(*doc_, kRowPreviousForecast, "Forecast 1 ago").Display, 1);
  // The first call stored 1, so the second finds no step from hidden to shown and the archive is
  // not read again.
  EXPECT_FALSE(ApplyRowFormat(*doc_, rows, apply).archiveLoaded) << "shown already";
}

TEST_F(RowFormatPageTest, ASharedRowPushesItsFormatToItsSeriesInTheFiveGraphWindows) {
  if (!Ready()) return;
  int holding = 0;
  for (const GraphComponentMap& map : doc_->Views().GraphComponents())
    if (FindSeriesStyleByName(map, "Promo") != nullptr) ++holding;
  // The series must exist before the page opens, because the count returned by Apply below is the
  // number of windows whose series was updated.
  ASSERT_EQ(holding, 5) << "the external row's series in every window";
  Open(Mode::Format);
  page_->OnClickList(RowOf("Promo"), CExtTypePropsDlg::kFShared, true);
  // Precision is chosen as text and arrives in the series as the number 4.
  page_->OnComboSelection(RowOf("Promo"), CExtTypePropsDlg::kFPrecision, "4");
  page_->OnComboSelection(RowOf("Promo"), CExtTypePropsDlg::kFFormat, platform::GetResourceString(33688));
  EXPECT_EQ(page_->OnApply().sharedStyles, 5);
  for (const GraphComponentMap& map : doc_->Views().GraphComponents()) {
    const CSeriesStyle* style = FindSeriesStyleByName(map, "Promo");
    ASSERT_NE(style, nullptr);
    EXPECT_TRUE(style->Shared);
    EXPECT_EQ(style->Precision, 4);
    EXPECT_EQ(style->Format, 1);
    // The row's background colour goes along with the format although the test did not touch it:
    // sharing passes on the row's look as a whole, not just the edited cells.
    EXPECT_EQ(style->ColorType, 1);
    EXPECT_EQ(style->CustomColor, Stored(*doc_, kRowExternal, "Promo").GetBackColor());
  }
}

TEST_F(RowFormatPageTest, YearlyTotalsRefreshTheLayoutSelectorOnlyWhenTheyChange) {
  if (!Ready()) return;
  // The option starts off, so ticking the box is a change.
  doc_->Options().ShowOverrideYearlyTotal = 0;
  Open(Mode::Format);
  ASSERT_TRUE(page_->YearlyEnabled());
  page_->SetYearly(true);
  // Counted after the tick, so the one extra refresh belongs to Apply.
  const int before = frame_->layoutSelectorRefreshes;
  EXPECT_TRUE(page_->OnApply().totalsChanged);
  EXPECT_EQ(doc_->Options().ShowOverrideYearlyTotal, 1);
  EXPECT_EQ(frame_->layoutSelectorRefreshes, before + 1);
  // The first Apply stored the option, so the box and the option now agree and the selector is
  // left alone.
  EXPECT_FALSE(page_->OnApply().totalsChanged);
  EXPECT_EQ(frame_->layoutSelectorRefreshes, before + 1);
}

TEST_F(RowFormatPageTest, CancelAfterAddOrRemovePutsTheShownRowsBack) {
  if (!Ready()) return;
  Open(Mode::Format);
  CViewSlot& slot = GetOrInsertViewSlot(doc_->ProjectSettings().views, 3);
  // The view's slot is marked open and visible, so that Cancel has a view to redraw.
  slot.open = slot.frameExists = slot.frameVisible = true;
  const std::set<std::string> before = shown();
  dialogs_->rowTypesAnswer = std::set<std::string>{"Promo"};
  ASSERT_TRUE(page_->OnAddRemove());
  // Adding or removing rows may redraw the views too, so the record is emptied to leave just what
  // Cancel does.
  frame_->viewUpdates.clear();
  page_->OnCancel();
  EXPECT_EQ(shown(), before);
  EXPECT_NE(std::find(frame_->viewUpdates.begin(), frame_->viewUpdates.end(), std::make_pair(3, 0)),
            frame_->viewUpdates.end())
      << "the views redrawn";
  frame_->viewUpdates.clear();
  // The first Cancel used up the saved set, so a second one finds no difference and sends no
  // update.
  page_->OnCancel();
  EXPECT_TRUE(frame_->viewUpdates.empty()) << "nothing to put back: nothing redrawn";
}

} // namespace
} // namespace vantrel::ui
