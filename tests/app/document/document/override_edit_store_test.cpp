// The override editor's edit store on a real document (SQLite project database, history read
// from a CSV): formula texts, cell states, the override a column gives, formulas that refer
// to each other, formulas that cannot be evaluated, records and row moves.
#include "app/document/document/override_edit_store.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/core/formulas/formula_engine.h"
#include "app/core/items/item.h"
#include "app/core/items/item_context.h"
#include "app/core/items/override_formulas.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/overrides/override_entry_cache.h"
#include "app/document/document/script_doc.h"
#include "platform/system/user_account.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {
namespace {

constexpr std::uint32_t kGrid = 2;
constexpr std::uint32_t kColumn = 3;

// Columns 1 to 6 of the override grid are the six forecast periods, all editable.
class ForecastColumns : public OverrideColumnLookup {
 public:
  explicit ForecastColumns(int first) : first_(first) {}
  int GetColumnPeriod(std::uint32_t column) const override {
    return column >= 1 && column <= 6 ? first_ + static_cast<int>(column) - 1 : 0;
  }
  std::vector<std::pair<std::uint32_t, int>> GetPeriodColumns() const override {
    std::vector<std::pair<std::uint32_t, int>> columns;
    for (std::uint32_t c = 1; c <= 6; ++c) columns.emplace_back(c, GetColumnPeriod(c));
    return columns;
  }
  std::vector<std::pair<std::uint32_t, int>> GetEditableColumns() const override {
    return GetPeriodColumns();
  }
  int GetPeriodColumn(int period) const override { return period - first_ + 1; }
  int GetFirstForecastColumn() const override { return 1; }

 private:
  int first_;
};

class OverrideEditStoreTest : public SqliteProjectTest {
 protected:
  void SetUp() override {
    SqliteProjectTest::SetUp();
    if (IsSkipped()) return;
    // The functions the settings register at start-up (NVL, SUM, ...).
    CFormulaEngine::RegisterFunctions(FormulaCharacters{});
    doc_ = ReadSqliteProject(FlatAndRisingSales());
    // Three numbered override rows, as a new project with that setting gets them.
    doc_->Options().OverrideRows = 3;
    BuildOverrideRowTypes(doc_->ProjectSettings().Rows(kRowOverride), doc_->Options());
    RefreshRowTypes(*doc_);
    OverrideEditStore::RebuildRowVariables(*doc_);
    doc_->SetActiveIndex(doc_->FindItemIndex({"North", "P2"}));
    ASSERT_NE(doc_->GetActiveItem(), nullptr);
    first_ = doc_->GetActiveItem()->pDoc->GetLastFittingPeriod() + 1;
    columns_ = std::make_unique<ForecastColumns>(first_);
    Map().SetColumnLookup(columns_.get());
  }
  void TearDown() override {
    if (doc_) Map().SetColumnLookup(nullptr);
  }

  OverrideEditStore& Map() { return doc_->OverrideEditing().Edits(); }
  int Period(std::uint32_t column) const { return first_ + static_cast<int>(column) - 1; }
  // Types the text into override row n (grid row n + 3) of the column, as the planner does.
  bool Type(int n, const std::string& text, std::uint32_t column = kColumn) {
    return Map().SetCellFormula(kGrid, static_cast<std::uint32_t>(n + 3), column, Period(column), text, true,
                                false, true);
  }
  std::string Shown(int n, std::uint32_t column = kColumn) {
    return OverrideEditStore::GetCellText(Map().GetCellMap(kGrid), static_cast<std::uint32_t>(n + 3), column);
  }

  std::unique_ptr<CScriptDoc> doc_;
  std::unique_ptr<ForecastColumns> columns_;
  int first_ = 0;
};

TEST_F(OverrideEditStoreTest, TypedTextsBecomeUpperCaseFormulasAndEmptyOnesStoreNothing) {
  EXPECT_TRUE(Type(1, "12"));
  EXPECT_EQ(Map().GetCellFormula(kGrid, 4, kColumn), "=12");
  EXPECT_EQ(Shown(1), "12");
  EXPECT_TRUE(Map().IsPeriodDirty(Period(kColumn)));
  EXPECT_TRUE(Type(2, "=ovr1*2"));
  EXPECT_EQ(Map().GetCellFormula(kGrid, 5, kColumn), "=OVR1*2");
  EXPECT_EQ(Shown(2), "24");

  EXPECT_FALSE(Type(3, ""));
  EXPECT_FALSE(Type(3, "="));
  EXPECT_FALSE(Map().HasCell(kGrid, 6, kColumn));

  // A number stored by the program keeps twelve decimals at most and no trailing zeros.
  EXPECT_TRUE(Map().SetCellNumber(kGrid, 6, 4, Period(4), 2.5, true, true, false));
  EXPECT_EQ(Map().GetCellFormula(kGrid, 6, 4), "=2.5");
  EXPECT_TRUE(Map().SetCellNumber(kGrid, 6, 5, Period(5), 1.0 / 3.0, true, true, false));
  EXPECT_EQ(Map().GetCellFormula(kGrid, 6, 5), "=0.333333333333");
}

TEST_F(OverrideEditStoreTest, AMissingValueShowsAsNotAvailable) {
  OverrideEditStore::OverrideCell& cell = Map().GetOrCreateCell(kGrid, 4, kColumn);
  cell.formula = "=-9999";
  cell.display = "-9999";
  EXPECT_TRUE(Map().IsCellNA(kGrid, 4, kColumn));
  EXPECT_EQ(Map().GetCellValue(kGrid, 4, kColumn), kMissingValue);
  const FormulaValue record = Map().GetCellValueRecord(kGrid, 4, kColumn);
  EXPECT_TRUE(record.error);
  EXPECT_TRUE(record.null);
  // Nor does it count as an override.
  EXPECT_EQ(Map().GetEffectiveOverride(kColumn, false), kMissingValue);
}

TEST_F(OverrideEditStoreTest, TheColumnsOverrideIsTheHighestRowOrTheSumOfTheAdjustments) {
  Map().SetCellNumber(kGrid, 2, kColumn, Period(kColumn), 100, true, true, false); // baseline
  Map().SetCellNumber(kGrid, 3, kColumn, Period(kColumn), 5, true, true, false);   // inherited
  Type(1, "=7");
  Type(3, "=9");
  EXPECT_EQ(Map().GetEffectiveOverride(kColumn, false), 9);
  EXPECT_EQ(Map().GetEffectiveOverride(kColumn, true), 100 + 5 + 7 + 9);

  // Marked for deletion: shows nothing, gives no value, yet the column still holds it.
  Map().SetDeletePending(kGrid, 6, kColumn, true);
  EXPECT_EQ(Shown(3), "");
  EXPECT_FALSE(Map().HasLiveFormula(kGrid, 6, kColumn));
  EXPECT_EQ(Map().GetEffectiveOverride(kColumn, false), 7);
  EXPECT_EQ(Map().GetEffectiveOverride(kColumn, true), 100 + 5 + 7);
  Map().ClearCellFormula(kGrid, 4, kColumn);
  EXPECT_EQ(Map().GetEffectiveOverride(kColumn, false), kMissingValue);
  EXPECT_TRUE(Map().HasOverrideInColumn(kColumn));
  EXPECT_FALSE(Map().HasOverrideInColumn(kColumn + 1));
}

TEST_F(OverrideEditStoreTest, RowsReferringToEachOtherAreEvaluatedInOrderAndCyclesShowErr) {
  // Entered before the row it refers to, the row follows once that row gets its value.
  Type(2, "=OVR1*2");
  Type(1, "=10");
  EXPECT_EQ(Shown(2), "20");
  EXPECT_EQ(Shown(1), "10");

  Type(1, "=OVR1*2"); // itself
  EXPECT_EQ(Shown(1), "ERR");
  EXPECT_EQ(Shown(2), "ERR"); // refers to an error

  Type(1, "=OVR2+1");
  Type(2, "=OVR1");
  EXPECT_EQ(Shown(1), "ERR");
  EXPECT_EQ(Shown(2), "ERR");

  Type(1, "=OVR2");
  Type(2, "=OVR3");
  Type(3, "=OVR1");
  EXPECT_EQ(Shown(1), "ERR");
  EXPECT_EQ(Shown(2), "ERR");
  EXPECT_EQ(Shown(3), "ERR");
  EXPECT_EQ(Map().CountErrorCells(kGrid), 3);

  // After the cycles a chain as long as the rows still evaluates: 2, 2 + 1, 3 * 2.
  Type(3, "=OVR2*OVR1");
  Type(2, "={OVERRIDE 1}+1");
  Type(1, "=2");
  EXPECT_EQ(Shown(1), "2");
  EXPECT_EQ(Shown(2), "3");
  EXPECT_EQ(Shown(3), "6");
  EXPECT_EQ(Map().CountErrorCells(kGrid), 0);
}

TEST_F(OverrideEditStoreTest, RowsReadOtherPeriodsOfTheOverrideRows) {
  Type(1, "=4", 2);
  Type(2, "=OVR1[-1]*3");
  EXPECT_EQ(Shown(2), "12");
  // A period with no override reads as an empty value; a period before the first column does
  // not exist for the override rows.
  Type(3, "=NVL(OVR1[1],5)");
  EXPECT_EQ(Shown(3), "5");
}

TEST_F(OverrideEditStoreTest, FormulasThatCannotBeEvaluatedShowErrAndLeaveTheNextOneWorking) {
  const std::string longName = "=" + std::string(9999, 'A');
  std::string deep = "=";
  deep += std::string(500, '(') + "1" + std::string(500, ')');
  const std::vector<std::string> hostile{"=1/0", "=OVR99", "=HIST[-100000]", "=SUM(", longName,
                                         deep,   "=1e400", "=NaN",           "=OVR1", "=1e308*10"};
  for (const std::string& text : hostile) {
    ASSERT_TRUE(Type(1, text)) << text.substr(0, 40);
    EXPECT_EQ(Shown(1), "ERR") << text.substr(0, 40);
    EXPECT_EQ(Map().GetCellValue(kGrid, 4, kColumn), kMissingValue) << text.substr(0, 40);
    // The next formula evaluates as if nothing had happened.
    Type(2, "=OVR1*0+3");
    EXPECT_EQ(Shown(2), "ERR") << "an error spreads to the rows that refer to it";
    Type(2, "=3");
    EXPECT_EQ(Shown(2), "3");
  }
  // A long formula that is sound is evaluated: 5000 ones.
  std::string sum = "=1";
  for (int k = 1; k < 5000; ++k) sum += "+1";
  ASSERT_GE(sum.size(), 9999u);
  Type(1, sum);
  EXPECT_EQ(Shown(1), "5000");
}

TEST_F(OverrideEditStoreTest, RecordsCarryTheCellsStatusFormulaAndPeriod) {
  Type(1, "=7");
  Map().SetCellComment(kGrid, 4, kColumn, "promotion", false);
  OverrideRecord record;
  Map().BuildOverrideRecord(record, 4, kColumn);
  EXPECT_EQ(record.nItem, doc_->GetActiveIndex());
  EXPECT_EQ(record.nPeriod, Period(kColumn));
  EXPECT_EQ(record.dValue, 7);
  EXPECT_EQ(record.strText1, "=7");
  EXPECT_EQ(record.strComment, "promotion");
  EXPECT_EQ(record.nState, 2);
  EXPECT_EQ(record.GetStatusText(), "Not saved");
  EXPECT_EQ(record.originPeriod, first_ - 1);
  EXPECT_EQ(record.strUser, platform::GetCurrentUserName());
  EXPECT_TRUE(record.bLock);

  Map().FindCell(kGrid, 4, kColumn)->saved = true;
  EXPECT_EQ(Map().BuildOverrideRecord(record, 4, kColumn).nState, 1);
  Map().SetDeletePending(kGrid, 4, kColumn, true);
  EXPECT_EQ(Map().BuildOverrideRecord(record, 4, kColumn).nState, 3);

  // Filled in by the program, the formula stays out of the record; an empty cell gives only
  // the item and the period.
  Map().SetCellFormula(kGrid, 5, kColumn, Period(kColumn), "=8", true, true, false);
  Map().BuildOverrideRecord(record, 5, kColumn);
  EXPECT_EQ(record.dValue, 8);
  EXPECT_EQ(record.strText1, "");
  EXPECT_EQ(record.nState, 1);
  Map().BuildOverrideRecord(record, 6, kColumn);
  EXPECT_EQ(record.nPeriod, Period(kColumn));
  EXPECT_EQ(record.nState, 0);
  EXPECT_EQ(record.dValue, kMissingValue);
}

TEST_F(OverrideEditStoreTest, CommentsLocksAndTheClearedSet) {
  // A cell made for a comment is locked; one made for a formula is locked only with
  // numbered override rows.
  Map().SetCellComment(kGrid, 6, 1, "note", false);
  EXPECT_TRUE(Map().FindCell(kGrid, 6, 1)->locked);
  EXPECT_FALSE(Map().IsCommentSaved(kGrid, 6, 1));
  Map().MarkCommentSaved(kGrid, 6, 1);
  EXPECT_TRUE(Map().IsCommentSaved(kGrid, 6, 1));
  EXPECT_TRUE(Map().GetOrCreateCell(kGrid, 6, 2).locked);
  doc_->Options().OverrideMode83 = 1;
  EXPECT_FALSE(Map().GetOrCreateCell(kGrid, 5, 2).locked);
  EXPECT_EQ(OverrideEditStore::GetOverrideVariableName(*doc_, 5), "OVR1");
  doc_->Options().OverrideMode83 = 0;

  // Removing the comment of a cell without formula removes the cell.
  Map().SetCellComment(kGrid, 6, 1, "", true);
  EXPECT_FALSE(Map().HasCell(kGrid, 6, 1));

  Map().MarkCleared(4, 1);
  EXPECT_TRUE(Map().IsCleared(4, 1));
  Type(1, "=1", 1);
  EXPECT_FALSE(Map().IsCleared(4, 1));
  Map().MarkCleared(4, 2);
  Map().MarkPeriodDirty(99);
  Map().Clear();
  EXPECT_TRUE(Map().GetCellMap(kGrid).empty());
  EXPECT_FALSE(Map().IsCleared(4, 2));
  EXPECT_TRUE(Map().IsPeriodDirty(99));
}

TEST_F(OverrideEditStoreTest, SavingSettlesTheOverrideAndCatalogueCellsButCommitsNothing) {
  constexpr std::uint32_t kOtherGrid = 7;
  Type(1, "12");
  Map().SetCellFormula(kCatalogueRowGrid, 2, kColumn, Period(kColumn), "=3", true, false, true);
  Map().SetCellFormula(kOtherGrid, 1, kColumn, Period(kColumn), "=4", true, false, true);
  EXPECT_TRUE(Map().HasUnsavedEdits());
  Map().MarkAllSaved();
  EXPECT_FALSE(Map().HasUnsavedEdits());
  EXPECT_FALSE(Map().IsCellUnsaved(kGrid, 4, kColumn));
  EXPECT_FALSE(Map().IsCellUnsaved(kCatalogueRowGrid, 2, kColumn));
  ASSERT_NE(Map().FindCell(kOtherGrid, 1, kColumn), nullptr);
  EXPECT_FALSE(Map().FindCell(kOtherGrid, 1, kColumn)->saved) << "no other grid's cells are the database's";
  EXPECT_TRUE(Map().IsPeriodDirty(Period(kColumn))) << "the edited period waits for the commit";
}

TEST_F(OverrideEditStoreTest, RowMovesKeepTheCellsContents) {
  OverrideEditStore::CellMap cells;
  cells[{6, 1}].formula = "=6";
  cells[{7, 1}].formula = "=7";
  cells[{8, 1}].formula = "=8";
  OverrideEditStore::RemoveRowKind(cells, 7);
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells.at({6, 1}).formula, "=6");
  EXPECT_EQ(cells.at({7, 1}).formula, "=8");
  OverrideEditStore::InsertRowKind(cells, 7);
  EXPECT_EQ(cells.at({6, 1}).formula, "=6");
  EXPECT_EQ(cells.at({8, 1}).formula, "=8");
  EXPECT_FALSE(OverrideEditStore::ContainsCell(cells, 7, 1));
}

TEST_F(OverrideEditStoreTest, RowsAreNamedByTheirCodesNumbersAndLabels) {
  EXPECT_EQ(Map().GetRowReference(kGrid, 1), "STAT");
  EXPECT_EQ(Map().GetRowReference(kGrid, 2), "BASE");
  EXPECT_EQ(Map().GetRowReference(kGrid, 3), "");
  EXPECT_EQ(Map().GetRowReference(kGrid, 5), "OVR2");
  ASSERT_EQ(Map().OverrideRowVariables().size(), 3u);
  EXPECT_EQ(Map().OverrideRowVariables()[1].name, "OVR2");
  EXPECT_EQ(Map().OverrideRowVariables()[1].reference, "{OVERRIDE 2}");
  EXPECT_EQ(OverrideEditStore::ParseIndexedName("OVR", "ovr12[-1]"), 12);
  EXPECT_EQ(OverrideEditStore::ParseIndexedName("OVR", "OVR"), kMissingValue);
  EXPECT_EQ(OverrideEditStore::ParseIndexedName("OVR", "OVRX"), kMissingValue);
}

TEST_F(OverrideEditStoreTest, TheEvaluatorDeclaresEveryOverrideRowAndEqualLabelsShareOneName) {
  const CItem& item = *doc_->GetActiveItem();
  CFormulaEngineOvr three(doc_->Options(), item.FormulaContext(), 3);
  EXPECT_EQ(three.Variables().size(), 6u);
  for (const char* name : {"OVR1", "OVR2", "OVR3", "{OVERRIDE 1}", "{OVERRIDE 2}", "{OVERRIDE 3}"})
    EXPECT_TRUE(three.Variables().contains(name)) << name;
  const FormulaValue before = three.EvaluateText("=OVR2*2");
  EXPECT_FALSE(before.error);
  EXPECT_EQ(before.value, 0);

  // Override rows 1 and 2 both named "Promo" in the project.
  for (ExtType& type : doc_->ProjectSettings().Rows(kRowOverride).rows)
    if (type.OverrideRow == 1 || type.OverrideRow == 2) type.name = "Promo";
  RefreshRowTypes(*doc_);
  OverrideEditStore::RebuildRowVariables(*doc_);
  CFormulaEngineOvr shared(doc_->Options(), item.FormulaContext(), 3);
  EXPECT_EQ(shared.Variables().size(), 5u);
  EXPECT_TRUE(shared.Variables().contains("{PROMO}"));
  EXPECT_EQ(Map().OverrideRowVariables()[0].reference, "{PROMO}");
  EXPECT_EQ(Map().OverrideRowVariables()[1].reference, "{PROMO}");
  // Only row 1 holds a formula: the shared name reads its value, 2 + 1.
  Type(1, "=2");
  Type(3, "={PROMO}+1");
  EXPECT_EQ(Shown(3), "3");
  CFormulaEngineOvr none(doc_->Options(), item.FormulaContext(), 0);
  EXPECT_TRUE(none.Variables().empty());
}

TEST_F(OverrideEditStoreTest, CalculatedCatalogueRowsReadEachOtherAndTheirEarlierPeriods) {
  // Catalogue rows 1 and 2 are calculated rows; row 2 refers to row 1 in this period and the
  // period before.
  for (const auto& [row, name] : {std::pair{1, "Margin"}, std::pair{2, "Double"}}) {
    ExtType type;
    type.kind = 4;
    type.name = name;
    doc_->OverrideEditing().RowMap().rows[{3, row}] = type;
  }
  OverrideEditStore::RebuildRowVariables(*doc_);
  ASSERT_EQ(Map().CalcRowVariables().size(), 2u);
  EXPECT_EQ(Map().CalcRowVariables()[0].reference, "{MARGIN}");
  Map().SetCellFormula(3, 1, 2, Period(2), "=4", true, true, false);
  Map().SetCellFormula(3, 2, kColumn, Period(kColumn), "={Margin}*2+{MARGIN}[-1]", true, true, false);
  Map().SetCellFormula(3, 1, kColumn, Period(kColumn), "=5", true, true, false);
  EXPECT_TRUE(Map().RecalcCatalogueColumn(kColumn, Period(kColumn)));
  EXPECT_EQ(OverrideEditStore::GetCellText(Map().GetCellMap(kCatalogueRowGrid), 2, kColumn),
            "14"); // 5 * 2 + 4
  // A row referring to itself is an error.
  Map().SetCellFormula(3, 1, kColumn, Period(kColumn), "={MARGIN}+1", true, true, false);
  Map().RecalcCatalogueColumn(kColumn, Period(kColumn));
  EXPECT_EQ(OverrideEditStore::GetCellText(Map().GetCellMap(kCatalogueRowGrid), 1, kColumn), "ERR");
  EXPECT_EQ(OverrideEditStore::GetCellText(Map().GetCellMap(kCatalogueRowGrid), 2, kColumn), "ERR");
}

TEST_F(OverrideEditStoreTest, StatusTextsOfEveryCode) {
  const std::vector<std::pair<int, std::string>> texts{{0, "Uninitialized"},
                                                       {1, "Saved"},
                                                       {2, "Not saved"},
                                                       {3, "Delete pending"},
                                                       {4, "Soft delete pending"},
                                                       {5, "Baseline restored"},
                                                       {6, ""}};
  for (const auto& [code, text] : texts) {
    OverrideRecord record;
    record.nState = code;
    EXPECT_EQ(record.GetStatusText(), text) << code;
  }
}

TEST_F(OverrideEditStoreTest, ReloadingTheActiveItemsOverridesEmptiesTheCells) {
  Type(1, "=5");
  Map().MarkCleared(4, 2);
  LoadActiveItemOverrides(*doc_);
  EXPECT_TRUE(Map().GetCellMap(kGrid).empty());
  EXPECT_FALSE(Map().IsCleared(4, 2));
}

} // namespace
} // namespace vantrel::testing
