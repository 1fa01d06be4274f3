// The commit of the calculated catalogue rows on a real project (two monthly items of 2020
// and 2021 read from a CSV, forecast six months, its database on SQLite): a per-item row's
// typed formula goes into the item's own entries with its value, comment and user, a
// delete-pending one goes; a global row takes the typed formula and comment and keeps its
// value; a row of another level is left alone; the row types and global formulas are in the
// database after the commit, the item's entries after the save; a commit the database refuses
// writes none of it.
#include <gtest/gtest.h>

#include <string>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/utilities/file_helpers.h"
#include "app/data/project_db/zelt_tables.h"
#include "app/document/database/archive_export.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/state/project_settings_record.h"
#include "app/document/document/view_registry.h"
#include "app/ui/override/override_view.h"
#include "tests/app/document/database/sqlite_project_fixture.h"
#include "tests/app/ui/override/override_project_fixture.h"

namespace vantrel::ui {
namespace {

using vantrel::testing::kJanuary2022;

class OverrideCommitRowsTest : public testing::OverrideProjectTest {
 protected:
  void SetUp() override {
    // The project fixture's own set-up, without the view its parent opens.
    SqliteProjectTest::SetUp(); // NOLINT(bugprone-parent-virtual-call)
    if (IsSkipped()) return;
    ASSERT_NO_FATAL_FAILURE(OpenProject({}));
    const CItemHierarchy* tree = doc_->MainItems().GetHierarchy();
    ASSERT_NE(tree, nullptr);
    const int level = tree->GetPathLevel(doc_->GetActiveIndex());

    // Plan: each item its own formulas; P1 holds one for February. Target: one formula for
    // every item, with a computed value, an author and a comment. Above: a row of another level.
    ASSERT_TRUE(doc_->ProjectSettings().Rows(kRowCalculated).empty());
    AddRow("Plan", 1, -1).CalcRowScope = true;
    ExtType& target = AddRow("Target", 2, -1);
    target.SetPeriodFormula(kJanuary2022, Entry("=1", 42, "", "alice"));
    target.SetPeriodFormula(kJanuary2022 + 1, Entry("=3", 3, "kept", "alice"));
    target.SetPeriodFormula(kJanuary2022 + 2, Entry("=9", 9, "", "alice"));
    AddRow("Above", 3, level > 0 ? level - 1 : level + 1)
        .SetPeriodFormula(kJanuary2022, Entry("=7", 7, "", "alice"));
    ItemRowCell& february = Active().calcRowCells.Write()[0][kJanuary2022 + 1];
    february.strFormula = "=3";
    february.lastUser = "alice";

    MakeView();
    view_->OnInitialUpdate();
    view_->OnUpdate(0, nullptr);
    first_ = static_cast<std::uint32_t>(view_->GetFirstForecastColumn());
    ASSERT_EQ(view_->GetColumnPeriod(static_cast<int>(first_)), kJanuary2022);
    plan_ = RowOf("Plan");
    target_ = RowOf("Target");
    above_ = RowOf("Above");
    ASSERT_GT(plan_, 0u);
    ASSERT_GT(target_, 0u);
    ASSERT_GT(above_, 0u);
    ASSERT_EQ(Store().GetCellFormula(kGridRows, plan_, first_ + 1), "=3") << "the item's formula is shown";
  }
  ExtType& AddRow(const std::string& name, int order, int level) {
    ExtType row = MakeRowType(kRowCalculated);
    row.SetName(name);
    row.Order = order;
    row.HierLevel = level;
    doc_->ProjectSettings().Rows(kRowCalculated).Add(row);
    GetOrInsertViewSlot(doc_->ProjectSettings().views, kOverrideViewKind).rowNames.insert(name);
    return doc_->ProjectSettings().Rows(kRowCalculated).rows.back();
  }
  static ExtTypeCell Entry(const std::string& text, double value, const std::string& comment,
                           const std::string& user) {
    ExtTypeCell cell;
    cell.text = text;
    cell.value = value;
    cell.comment = comment;
    cell.lastUser = user;
    cell.lastUpdated = platform::OleDate(2021, 6, 1);
    return cell;
  }
  std::uint32_t RowOf(const std::string& name) const {
    for (const auto& [key, type] : doc_->OverrideEditing().RowMap().rows)
      if (key.first == kGridRows && type.name == name) return static_cast<std::uint32_t>(key.second);
    return 0;
  }
  // Types the formula (and a comment) into the catalogue row's forecast column `offset`.
  void Type(std::uint32_t row, std::uint32_t offset, const std::string& text, const std::string& comment) {
    view_->SetCellFormulaAndStamp(kGridRows, static_cast<int>(row), static_cast<int>(first_ + offset),
                                  kJanuary2022 + static_cast<int>(offset), text, false, true);
    if (!comment.empty()) Store().SetCellComment(kGridRows, row, first_ + offset, comment, false);
    view_->SetPendingEdits(true);
  }
  const ExtType& Stored(const std::string& name) {
    return *doc_->ProjectSettings().Rows(kRowCalculated).FindByNameNoCase(name);
  }
  double TypeSteps() {
    return Number(*doc_, "SELECT COUNT(*) FROM ZELT_Export WHERE ExportComment = 'Exporting external types'");
  }
  std::string Table(int table) { return Db(*doc_).SqlTableName(table); }
  // The stored global formulas of the row at the period.
  double Definitions(const std::string& name, int period, const std::string& formula) {
    return Number(*doc_, "SELECT COUNT(*) FROM " + Table(data::zelt::kCalcGlobDef) + " d, " +
                             Table(data::zelt::kCalcGlobTypes) +
                             " t WHERE d.CalcGlobId = t.CalcGlobId AND t.Description = '" + name +
                             "' AND d.Abs_Period = " + std::to_string(period) + " AND d.CalcGlobFormula = '" +
                             formula + "'");
  }

  std::uint32_t first_ = 0, plan_ = 0, target_ = 0, above_ = 0;
};

TEST_F(OverrideCommitRowsTest, APerItemRowTakesTheTypedFormulaValueCommentAndUserAndLosesTheDeletedOne) {
  const double steps = TypeSteps();
  Type(plan_, 0, "=5*2", "promo");
  Store().SetDeletePending(kGridRows, plan_, first_ + 1, true);
  view_->OnCommitOverrides();
  EXPECT_TRUE(form_.messages.empty()) << ::testing::PrintToString(form_.messages);

  const ItemRowCell* january = Active().FindRowCell(0, kJanuary2022);
  ASSERT_NE(january, nullptr);
  EXPECT_EQ(january->strFormula, "=5*2");
  EXPECT_DOUBLE_EQ(january->cell.value, 10);
  EXPECT_EQ(january->comment, "promo");
  EXPECT_EQ(january->lastUser, app::GetCurrentUserName());
  EXPECT_TRUE(january->lastUpdated.IsValid());
  EXPECT_EQ(Active().FindRowCell(0, kJanuary2022 + 1), nullptr) << "the delete-pending entry is gone";
  EXPECT_EQ(Store().FindCell(kGridRows, plan_, first_ + 1), nullptr);
  EXPECT_FALSE(Store().IsCellUnsaved(kGridRows, plan_, first_));
  EXPECT_FALSE(doc_->OverrideEditing().HasUncommittedEdits());
  EXPECT_TRUE(Stored("Target").formulas.contains(kJanuary2022)) << "a global row's shown entries stay";

  // The types are in the database with the commit; the item's entries go with the save.
  EXPECT_EQ(Number(*doc_, "SELECT COUNT(*) FROM " + Table(data::zelt::kCalcGlobTypes) +
                              " WHERE Description = 'Plan' AND CalcScope = 1"),
            1);
  EXPECT_EQ(TypeSteps() - steps, 1);
  bool changed = false;
  ASSERT_TRUE(ExportItemsToArchive(*doc_, true, changed))
      << ::testing::PrintToString(doc_->Messages().Entries());
  const std::string entries = " FROM " + Table(data::zelt::kCalcItemDef) + " WHERE Abs_Period = ";
  EXPECT_EQ(Number(*doc_, "SELECT COUNT(*)" + entries + std::to_string(kJanuary2022) +
                              " AND CISFormula = '=5*2' AND CISValue = 10 AND CISComment = 'promo' AND "
                              "Last_User = '" +
                              app::GetCurrentUserName() + "'"),
            1);
  EXPECT_EQ(Number(*doc_, "SELECT COUNT(*)" + entries + std::to_string(kJanuary2022 + 1)), 0);
}

TEST_F(OverrideCommitRowsTest, AGlobalRowTakesFormulaAndCommentKeepsItsValueAndRowsOfOtherLevelsStay) {
  Type(target_, 0, "=2+2", "note");
  Store().SetDeletePending(kGridRows, target_, first_ + 2, true);
  // A cell of a row of another level is never written back.
  ASSERT_TRUE(Store().SetCellFormula(kGridRows, above_, first_, kJanuary2022, "=99", true, false, true));
  view_->OnCommitOverrides();
  EXPECT_TRUE(form_.messages.empty()) << ::testing::PrintToString(form_.messages);

  const ExtType& target = Stored("Target");
  ASSERT_TRUE(target.formulas.contains(kJanuary2022));
  const ExtTypeCell& january = target.formulas.at(kJanuary2022);
  EXPECT_EQ(january.text, "=2+2");
  EXPECT_EQ(january.comment, "note");
  EXPECT_DOUBLE_EQ(january.value, 42) << "the global entry keeps its value";
  EXPECT_EQ(january.lastUser, app::GetCurrentUserName()) << "a changed entry names who changed it";
  // February was shown and committed unchanged: it keeps its author.
  ASSERT_TRUE(target.formulas.contains(kJanuary2022 + 1));
  EXPECT_EQ(target.formulas.at(kJanuary2022 + 1).text, "=3");
  EXPECT_EQ(target.formulas.at(kJanuary2022 + 1).comment, "kept");
  EXPECT_EQ(target.formulas.at(kJanuary2022 + 1).lastUser, "alice");
  EXPECT_FALSE(target.formulas.contains(kJanuary2022 + 2)) << "the delete-pending entry is gone";
  EXPECT_EQ(Stored("Above").formulas.at(kJanuary2022).text, "=7");
  // The view's row map shows the rows as they are now.
  EXPECT_EQ(FindRowType(*doc_, kGridRows, static_cast<int>(target_))->formulas.at(kJanuary2022).text, "=2+2");

  // In the database: the new formula, February's, and none for March.
  EXPECT_EQ(Definitions("Target", kJanuary2022, "=2+2"), 1);
  EXPECT_EQ(Definitions("Target", kJanuary2022 + 1, "=3"), 1);
  EXPECT_EQ(Number(*doc_, "SELECT COUNT(*) FROM " + Table(data::zelt::kCalcGlobDef) +
                              " WHERE Abs_Period = " + std::to_string(kJanuary2022 + 2)),
            0);
  EXPECT_TRUE(doc_->Database().Exports().IsPending(PendingExport::CalculatedGlobalFormulae))
      << "the values follow with the save";
  EXPECT_FALSE(doc_->Database().Exports().IsPending(PendingExport::ExternalTypes));
}

TEST_F(OverrideCommitRowsTest, ACommitTheDatabaseRefusesWritesNoCatalogueCell) {
  ASSERT_TRUE(Store().SetCellFormula(kGridOverride, 4, first_, kJanuary2022, "100", false, false, true));
  Type(plan_, 0, "=5*2", "");
  Type(target_, 0, "=2+2", "");
  ASSERT_TRUE(Db(*doc_).ExecuteSql(
      "CREATE TRIGGER refuse BEFORE INSERT ON ZELT_IPOverrides BEGIN SELECT RAISE(ABORT, 'refused'); END",
      false));
  view_->OnCommitOverrides();
  EXPECT_FALSE(form_.messages.empty());
  EXPECT_EQ(Active().FindRowCell(0, kJanuary2022), nullptr);
  EXPECT_EQ(Stored("Target").formulas.at(kJanuary2022).text, "=1");
  EXPECT_TRUE(Store().IsCellUnsaved(kGridRows, plan_, first_));
  EXPECT_TRUE(Store().IsCellUnsaved(kGridRows, target_, first_));
  EXPECT_TRUE(doc_->OverrideEditing().HasUncommittedEdits());

  // Once the database takes the rows, the same cells are written.
  ASSERT_TRUE(Db(*doc_).ExecuteSql("DROP TRIGGER refuse", false));
  form_.messages.clear();
  view_->OnCommitOverrides();
  EXPECT_TRUE(form_.messages.empty()) << ::testing::PrintToString(form_.messages);
  ASSERT_NE(Active().FindRowCell(0, kJanuary2022), nullptr);
  EXPECT_EQ(Active().FindRowCell(0, kJanuary2022)->strFormula, "=5*2");
  EXPECT_EQ(Stored("Target").formulas.at(kJanuary2022).text, "=2+2");
}

} // namespace
} // namespace vantrel::ui
