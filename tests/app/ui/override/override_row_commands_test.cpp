// The override view's row commands, their rules and menu 14 on a real project (two monthly
// items read from a CSV and forecast, the database on SQLite, two override rows): rows
// added below the current one and named after the highest numbered label, a reserved name
// refused with its message and nothing renamed, the last owned row kept, the commands'
// reasons, the context menu per mode, and the commands reached through the registry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/formulas/formula_engine.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/override_row_model.h"
#include "app/document/editing/override_rows.h"
#include "app/ui/dialogs/menu_model.h"
#include "app/ui/override/new_calc_row_dlg.h"
#include "app/ui/override/override_view.h"
#include "app/ui/override/override_view_commands.h"
#include "platform/strings/override_row_string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/document/database/sqlite_project_fixture.h"
#include "tests/app/ui/override/override_project_fixture.h"

namespace vantrel::ui {
namespace {

using platform::GetResourceString;

// Each test works on a freshly opened project and view: it focuses a cell, asks an OnUpdate method
// whether the command may run and why not, runs the matching On method, then compares the grid
// with the document. The scripted form supplies dialog answers beforehand and records prompts and
// messages. Focus comes first because both the rules and the commands work on the current cell;
// the registry tests take the same path by command id.
class OverrideRowCommandsTest : public testing::OverrideProjectTest {
 protected:
  // The empty settings leave the fixture's defaults in force, which give two override rows. The
  // counts below depend on that: 3 after one addition, 1 after one deletion.
  void SetUp() override { OpenRefreshedView({}); }
  // Column 0 holds the row labels, so this reads what the planner sees, while FindRowType reads
  // the row definition behind it. Tests check both where the two could drift apart.
  std::string Header(int row) { return view_->Grid(kGridOverride).ValueText(row, 0); }
  int Jan() const { return view_->GetFirstForecastColumn(); }
};

// Grid rows 4 and 5 start as Override 1 and Override 2. Adding from row 4 puts the new row at 5
// and pushes Override 2 down to 6. The label takes the highest number plus one (2 + 1 = 3), not
// the row's position.
TEST_F(OverrideRowCommandsTest, AddRowGoesBelowTheCurrentOverrideRowWithTheNextNumber) {
  Focus(kGridOverride, 4, Jan());
  ASSERT_TRUE(view_->OnUpdateAddRow().enabled) << view_->OnUpdateAddRow().reason;
  view_->OnAddRow();
  EXPECT_EQ(doc_->Options().OverrideRows, 3);
  EXPECT_EQ(Header(4), "Override 1");
  EXPECT_EQ(Header(5), "Override 3") << "the new row, named after the highest numbered label";
  EXPECT_EQ(Header(6), "Override 2");
  ASSERT_NE(FindRowType(*doc_, kGridOverride, 5), nullptr);
  // OverrideRow is 2 while the label says 3, so the number in a label can't be used to find the
  // row.
  EXPECT_EQ(FindRowType(*doc_, kGridOverride, 5)->OverrideRow, 2);
}

TEST_F(OverrideRowCommandsTest, AReservedNameIsRefusedWithItsMessageAndNothingIsRenamed) {
  Focus(kGridOverride, 4, 0);
  ASSERT_TRUE(view_->OnUpdateRenameRow().enabled) << view_->OnUpdateRenameRow().reason;
  // The answer has to be in place before OnRenameRow, which takes it from the form during the
  // call.
  form_.textAnswers = {"Forecast"};
  view_->OnRenameRow();
  ASSERT_EQ(form_.messages.size(), 1u);
  EXPECT_EQ(form_.messages[0], GetResourceString(platform::kIdsEnterUniqueName));
  EXPECT_EQ(FindRowType(*doc_, kGridOverride, 4)->name, "Override 1");
  EXPECT_EQ(Header(4), "Override 1");
  // Prompts pile up over both renames. Entry 0 belongs to the first one, where the label was still
  // Override 1.
  ASSERT_FALSE(form_.prompts.empty());
  EXPECT_EQ(form_.prompts[0], GetResourceString(platform::kIdsRowNamePrompt) + ": Override 1")
      << "the prompt with the current label preset";
  form_.textAnswers = {"Promo"};
  view_->OnRenameRow();
  EXPECT_EQ(FindRowType(*doc_, kGridOverride, 4)->name, "Promo");
  EXPECT_EQ(Header(4), "Promo");
}

TEST_F(OverrideRowCommandsTest, TheRulesSayWhyARowCommandCannotRun) {
  Focus(kGridOverride, 1, Jan());
  EXPECT_EQ(view_->OnUpdateAddRow().reason, GetResourceString(platform::kIdsReasonNoRowHere))
      << "the statistical forecast takes no row next to it";
  EXPECT_FALSE(view_->OnUpdateHideRow().enabled) << "override grid rows are not hidden";
  Focus(kGridOverride, 4, Jan());
  // Only the uncommitted flag is raised, no cell is typed into. It blocks adding and deleting
  // alike on a row that otherwise allows both, and it must be settled again before the deletion
  // below can run.
  doc_->OverrideEditing().MarkEditsUncommitted();
  EXPECT_EQ(view_->OnUpdateAddRow().reason, GetResourceString(platform::kIdsReasonCommitEditsFirst));
  EXPECT_EQ(view_->OnUpdateDeleteRow().reason, GetResourceString(platform::kIdsReasonCommitEditsFirst));
  doc_->OverrideEditing().MarkEditsSettled();
  ASSERT_TRUE(view_->OnUpdateDeleteRow().enabled);
  view_->OnDeleteRow();
  EXPECT_EQ(doc_->Options().OverrideRows, 1);
  // After the deletion the remaining override row stands at row 4, so focusing the same position
  // now meets the rule that keeps the last one.
  Focus(kGridOverride, 4, Jan());
  EXPECT_EQ(view_->OnUpdateDeleteRow().reason, GetResourceString(platform::kIdsReasonLastOverrideRow));
}

// The same add command branches on the focused row. From an override row it adds another of that
// kind; from here it asks the form for a name and adds a calculated row, leaving OverrideRows at
// 2.
TEST_F(OverrideRowCommandsTest, ACalculatedRowJoinsTheCatalogueGridFromTheForecastRow) {
  Focus(kGridOverride, GetFixedOverrideRowCount(doc_->Options()) + 5, Jan());
  ASSERT_TRUE(view_->OnUpdateAddRow().enabled);
  form_.calculatedRowAnswer = NewCalculatedRowChoice{"Margin", false};
  view_->OnAddRow();
  ASSERT_EQ(form_.prompts.size(), 1u);
  EXPECT_EQ(form_.prompts[0], "Calculated Row 1") << "the default name offered";
  EXPECT_NE(doc_->ProjectSettings().Rows(kRowCalculated).FindByNameNoCase("Margin"), nullptr);
  EXPECT_EQ(doc_->Options().OverrideRows, 2) << "no override row added";
}

// The outline is compared whole, so order, separators and command ids all count. Entries of a
// submenu are indented by two spaces. A new menu entry for override rows therefore has to be added
// to this list as well.
TEST_F(OverrideRowCommandsTest, TheContextMenuOfFixedRowsHasNoRowStoreEntries) {
  Focus(kGridOverride, 4, Jan());
  doc_->Options().AllowDisaggregate = 1;
  const std::vector<std::string> outline = MenuOutline(view_->BuildContextMenu());
  const std::vector<std::string> expected = {"Copy #2185",
                                             "Cut #2186",
                                             "Paste #2187",
                                             "Paste Value #2327",
                                             "Delete #2714",
                                             "-",
                                             "Add Row #2319",
                                             "Rename Row... #2322",
                                             "Hide Row #2721",
                                             "Delete Row #2323",
                                             "Set as Baseline #2325",
                                             "Number Precision >",
                                             "  0 #2378",
                                             "  1 #2379",
                                             "  2 #2380",
                                             "  3 #2381",
                                             "  4 #2382",
                                             "  5 #2383",
                                             "Row Format... #2317",
                                             "-",
                                             "Delete Descendants' Overrides #2121",
                                             "-",
                                             "Disaggregate to #2131 (gray)"};
  EXPECT_EQ(outline, expected);
  doc_->Options().AllowDisaggregate = 0;
  // Switching the option off removes the disaggregate entry together with the separator before it,
  // so the menu doesn't end in a stray line.
  EXPECT_EQ(MenuOutline(view_->BuildContextMenu()).back(), "Delete Descendants' Overrides #2121");
}

TEST_F(OverrideRowCommandsTest, TheRegistryReachesTheViewAndSaysWhenNoneIsOpen) {
  CommandRegistry registry;
  COverrideView* shown = nullptr;
  // The lambda captures the pointer variable by reference, so the registry sees the current view
  // at each call. That lets one registration cover both the closed and the open window.
  RegisterOverrideViewCommands(registry, [&shown] { return shown; });
  EXPECT_EQ(registry.Update(kIdAddRow).reason, GetResourceString(platform::kIdsReasonOverrideWindowClosed));
  EXPECT_EQ(registry.HandlerOf(kIdDisaggregateToLevel + 2), CommandTarget::ActiveView);
  EXPECT_FALSE(registry.HandlerOf(kIdDisaggregateUnavailable).has_value()) << "2131 has no handler";
  shown = view_.get();
  // Row 5 is the last override row, and there the new row goes above it instead of below. The
  // addition from row 4 also ends with Override 3 at row 5.
  Focus(kGridOverride, 5, Jan());
  EXPECT_TRUE(registry.Update(kIdAddRow).enabled);
  EXPECT_TRUE(registry.Route(CommandMessage{kIdAddRow}));
  EXPECT_EQ(doc_->Options().OverrideRows, 3);
  EXPECT_EQ(Header(5), "Override 3") << "above the last override row";
}

// A calculated row that stands in for the forecast, its place in the catalogue row grid.
int AddBaselineCandidate(CScriptDoc& doc, COverrideView& view, const std::string& name) {
  // Returns the grid row, or 0 on failure, which can't be mistaken for a real row because the
  // search starts at 1. The order matters: the row must exist before it is flagged, and the row
  // types and the view must be refreshed before the grid is searched.
  std::string message;
  if (!AddCalculatedRow(doc, name, false, -1, message)) return 0;
  doc.ProjectSettings().Rows(kRowCalculated).FindByNameNoCase(name)->ForecastEquivalent = true;
  RefreshRowTypes(doc);
  view.OnUpdate(0, nullptr);
  for (int r = 1; r <= view.Grid(kGridRows).RowCount(); ++r) {
    // A grid row may have no row type, hence the null check before the name is compared.
    const ExtType* type = FindRowType(doc, kGridRows, r);
    if (type != nullptr && type->name == name) return r;
  }
  return 0;
}

TEST_F(OverrideRowCommandsTest, ACatalogueRowBecomesTheEndItemsBaselineAndIsCheckedThen) {
  ASSERT_TRUE(Active().IsDefinedEndItem());
  Focus(kGridOverride, 2, Jan());
  EXPECT_EQ(view_->OnUpdateSetAsBaseline().reason, GetResourceString(platform::kIdsReasonBaselineRowOnly));
  const int row = AddBaselineCandidate(*doc_, *view_, "Plan");
  ASSERT_GT(row, 0) << "the calculated row shows in the catalogue row grid";
  Focus(kGridRows, row, Jan());
  CommandUpdate update = view_->OnUpdateSetAsBaseline();
  ASSERT_TRUE(update.enabled) << update.reason;
  EXPECT_FALSE(update.checked) << "the item takes its baseline from the statistical forecast";

  // Each entry switches one obstacle on with true and off with false. The last one is inverted,
  // since its obstacle is a missing flag: on clears ForecastEquivalent. The lambdas capture
  // nothing, which lets them convert to plain function pointers.
  const struct {
    const char* what;
    void (*set)(CScriptDoc&, bool);
    int reason;
  } refusals[] = {
      {"locked forecasts",
       [](CScriptDoc& d, bool on) { d.HierarchyEditing().RestoreForecastsLockedFlag(on ? 1 : 0); },
       platform::kIdsReasonNoBaselineAssignment},
      {"pending edits",
       [](CScriptDoc& d, bool on) {
         if (on)
           d.OverrideEditing().MarkEditsUncommitted();
         else
           d.OverrideEditing().MarkEditsSettled();
       },
       platform::kIdsReasonCommitEditsFirst},
      {"no forecast equivalent",
       [](CScriptDoc& d, bool on) {
         d.ProjectSettings().Rows(kRowCalculated).FindByNameNoCase("Plan")->ForecastEquivalent = !on;
         RefreshRowTypes(d);
       },
       platform::kIdsReasonNotABaselineRow},
  };
  for (const auto& refusal : refusals) {
    refusal.set(*doc_, true);
    EXPECT_EQ(view_->OnUpdateSetAsBaseline().reason, GetResourceString(refusal.reason)) << refusal.what;
    // The command is run although its rule refuses it, to show that it checks for itself and
    // leaves the baseline kind at 0.
    view_->OnSetAsBaseline();
    EXPECT_EQ(Active().nBaselineRowKind, 0) << refusal.what << ": nothing assigned";
    // Without this reset the obstacles would add up, a later case could report an earlier reason,
    // and the assignment after the loop would be refused.
    refusal.set(*doc_, false);
  }

  view_->OnSetAsBaseline();
  EXPECT_EQ(Active().nBaselineRowKind, kRowCalculated);
  // Confirms that the assignment left Plan at the same grid row, so the row number found earlier
  // still fits the focus below.
  const ExtType* plan = FindRowType(*doc_, kGridRows, row);
  ASSERT_NE(plan, nullptr);
  EXPECT_EQ(plan->name, "Plan");
  Focus(kGridRows, row, Jan());
  update = view_->OnUpdateSetAsBaseline();
  EXPECT_TRUE(update.checked) << "the row the item now takes its baseline from";
  EXPECT_TRUE(doc_->IsModified());
}

TEST_F(OverrideRowCommandsTest, SetAsBaselineIsReachedThroughTheRegistry) {
  CommandRegistry registry;
  COverrideView* shown = view_.get();
  RegisterOverrideViewCommands(registry, [&shown] { return shown; });
  const int row = AddBaselineCandidate(*doc_, *view_, "Plan");
  ASSERT_GT(row, 0);
  Focus(kGridRows, row, Jan());
  ASSERT_TRUE(registry.Update(kIdSetAsBaseline).enabled) << registry.Update(kIdSetAsBaseline).reason;
  EXPECT_TRUE(registry.Route(CommandMessage{kIdSetAsBaseline}));
  EXPECT_EQ(Active().nBaselineRowKind, kRowCalculated);
  Focus(kGridRows, row, Jan());
  EXPECT_TRUE(registry.Update(kIdSetAsBaseline).checked);
}

class OverrideRowStoreMenuTest : public testing::OverrideProjectTest {
 protected:
  void SetUp() override { OpenRefreshedView({.overrideRows = 0, .rowStore = 1}); }
};

TEST_F(OverrideRowStoreMenuTest, TheOverrideRowOutsideTheTimeFenceKeepsLockUnlockAndRestore) {
  form_.focusGrid = kGridOverride;
  // The cell is set on the grid directly, so UpdateFocusGrid must follow to make the view take
  // over the focused grid named by the form.
  view_->Grid(kGridOverride).SetCurrentCell(std::make_pair(5, view_->GetFirstForecastColumn()));
  view_->UpdateFocusGrid();
  const std::vector<std::string> outline = MenuOutline(view_->BuildContextMenu());
  for (const char* entry :
       {"Transactions Report #3447", "Lock #3455", "Unlock #3456", "Restore to Baseline #3457"})
    EXPECT_NE(std::find(outline.begin(), outline.end(), entry), outline.end()) << entry;
  // The statistical forecast row loses them.
  view_->Grid(kGridOverride).SetCurrentCell(std::make_pair(1, view_->GetFirstForecastColumn()));
  // Only the current row has changed, from 5 to 1, and the rebuilt menu already differs. The
  // entries are chosen from the current cell at each build.
  const std::vector<std::string> other = MenuOutline(view_->BuildContextMenu());
  EXPECT_EQ(std::find(other.begin(), other.end(), "Lock #3455"), other.end());
  EXPECT_NE(std::find(other.begin(), other.end(), "Transactions Report #3447"), other.end())
      << "row-store mode keeps its transactions report";
}

TEST(NewCalcRowDlg, WithoutADefaultNameTheButtonsCloseTheGap) {
  CNewCalcRowDlg none("Name:", "");
  EXPECT_FALSE(none.ShowsDefaultButton());
  EXPECT_EQ(none.ButtonShift(), kNewCalcRowButtonShift);
  CNewCalcRowDlg offered("Name:", "Calculated Row 3");
  EXPECT_EQ(offered.ButtonShift(), 0);
  // A name is typed and a scope chosen first, so that the default button has something to
  // overwrite and something to leave alone: "Typed" gives way to "Calculated Row 3", the item
  // scope remains.
  offered.OnNameChanged("Typed");
  offered.OnScopeChosen(true);
  offered.OnDefaultName();
  EXPECT_EQ(offered.Name(), "Calculated Row 3");
  EXPECT_TRUE(offered.IsItemSpecific()) << "the scope the dialog holds stays";
  EXPECT_FALSE(offered.IsGlobal());
}

} // namespace
} // namespace vantrel::ui
