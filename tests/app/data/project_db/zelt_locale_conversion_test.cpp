// The stored texts of a project saved under other separators, rewritten on SQLite and
// PostgreSQL beside a second project: modifiers row by row, override formulae and
// item-specific formulae; the project's machine-learning descriptions purged with them; and
// the name of the default units.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/maintenance/zelt_maintenance.h"
#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {
namespace {

// Both projects get the same texts, written with a decimal comma and a semicolon between
// arguments. A conversion for project 1 must change its own rows and leave the twin rows of
// project 2, which serve as the control.
class ZeltLocaleConversionTest : public ProjectDbTest {
 protected:
  void SetUp() override {
    ProjectDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    SeedAsProjectOne(document_);
    // The seeded modifiers go first, so that the lists compared below hold exactly the three texts
    // inserted here.
    Run("DELETE FROM " + Name(zelt::kModifiers));
    const std::string modifier =
        "INSERT INTO " + Name(zelt::kModifiers) + " (ItemId, Modifier) VALUES (?, ?)";
    // A text with numbers, one without, and project 2's (the table holds one row per item).
    Run(modifier, {std::int64_t{11}, std::string("Widget\\LOWER=1,5")});
    Run(modifier, {std::int64_t{10}, std::string("North\\EXPERT")});
    Run(modifier, {std::int64_t{21}, std::string("Widget\\LOWER=1,5")});
    for (const int project : {1, 2}) {
      // Gives item 11 for project 1 and item 21 for project 2; export, step and calculation ids
      // are simply the project number.
      const std::int64_t item = project * 10 + 1;
      Run("INSERT INTO " + Name(zelt::kRoadmap) + " (ExportId, Step_Id, Step_Type) VALUES (?, ?, 1)",
          {std::int64_t{project}, std::int64_t{project}});
      Run("INSERT INTO " + Name(zelt::kOverrides) +
              " (ItemId, Step_Id, Override_Status, Abs_Period, Override_Row, Override_Formula) "
              "VALUES (?, ?, 1, 24121, 1, ?)",
          {item, std::int64_t{project}, std::string("=1,5;2")});
      Run("INSERT INTO " + Name(zelt::kCalcGlobTypes) +
              " (CalcGlobId, ExportId, ExtDisplay, FCEquiv, Aggregable, CalcScope, Description) "
              "VALUES (?, ?, 1, 0, 0, 1, 'Plan')",
          {std::int64_t{project}, std::int64_t{project}});
      // The formula holds one number outside quotes and one inside, so that a plain replacement
      // over the whole text would be noticed.
      Run("INSERT INTO " + Name(zelt::kCalcItemDef) +
              " (CalcGlobId, ExportId, ItemId, Abs_Period, CISFormula, CISValue) VALUES (?, ?, ?, 24121, ?, "
              "1)",
          {std::int64_t{project}, std::int64_t{project}, item, std::string("=MAX(1,5;\"2,5\")")});
      Run("INSERT INTO " + Name(zelt::kMLModelSpecification) +
              " (ExportId, ItemId, ML_Sigma, ML_SigmaBeta, ML_sModelDump) VALUES (?, ?, 1, 0, 'dump')",
          {std::int64_t{project}, item});
    }
  }
  // Returns the first column in the order of the query, so callers need an ORDER BY for a stable
  // comparison. A failed query is recorded as a test failure.
  std::vector<std::string> Texts(const std::string& sql) {
    std::vector<std::string> texts;
    SqlQuery query(Db());
    EXPECT_TRUE(query.Execute(sql, false));
    for (std::size_t row = 0; row < query.RowCount(); ++row) texts.push_back(query.GetText(row, 0));
    return texts;
  }
};

TEST_P(ZeltLocaleConversionTest, TheProjectsTextsTakeTheCurrentSeparatorsRowByRow) {
  // The arguments are the old decimal and list separators, then the new ones. Both have to change
  // together: =1,5;2 becomes =1.5,2, whereas replacing the semicolon first and then every comma
  // would give =1.5.2.
  ASSERT_TRUE(ZeltDb().Maintenance().HandleLocaleChanges(',', ';', '.', ','));
  // Item order is 10, 11, 21. The modifier with a number is written anew, which also puts a space
  // before the backslash and at the end; the one without a number keeps its stored form exactly.
  EXPECT_EQ(Texts("SELECT Modifier FROM " + Name(zelt::kModifiers) + " ORDER BY ItemId, Modifier"),
            (std::vector<std::string>{"North\\EXPERT", "Widget \\LOWER=1.5 ", "Widget\\LOWER=1,5"}))
      << "each row converted by itself; the other project's row stays";
  EXPECT_EQ(Texts("SELECT Override_Formula FROM " + Name(zelt::kOverrides) + " ORDER BY ItemId"),
            (std::vector<std::string>{"=1.5,2", "=1,5;2"}));
  EXPECT_EQ(Texts("SELECT CISFormula FROM " + Name(zelt::kCalcItemDef) + " ORDER BY ItemId"),
            (std::vector<std::string>{"=MAX(1.5,\"2,5\")", "=MAX(1,5;\"2,5\")"}))
      << "a number inside a quoted text stays as written";
  EXPECT_EQ(Count(zelt::kMLModelSpecification), 1) << "only the project's descriptions go";

  // A second load of the same saved project finds the texts converted already.
  ASSERT_TRUE(ZeltDb().Maintenance().HandleLocaleChanges(',', ';', '.', ','));
  // Taking the old separators at their word again would read the comma in =1.5,2 as a decimal one
  // and spoil the formula.
  EXPECT_EQ(Texts("SELECT Override_Formula FROM " + Name(zelt::kOverrides) + " ORDER BY ItemId"),
            (std::vector<std::string>{"=1.5,2", "=1,5;2"}))
      << "not converted twice";

  // Back the other way: the texts return to what they were.
  ASSERT_TRUE(ZeltDb().Maintenance().HandleLocaleChanges('.', ',', ',', ';'));
  // Both rows look alike again, but only the first was converted. Had project 2's row been treated
  // too, its comma would have become a semicolon, giving =1;5;2.
  EXPECT_EQ(Texts("SELECT Override_Formula FROM " + Name(zelt::kOverrides) + " ORDER BY ItemId"),
            (std::vector<std::string>{"=1,5;2", "=1,5;2"}));
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
}

TEST_P(ZeltLocaleConversionTest, AFailedKindIsRolledBackAndReportedWhileTheOthersConvert) {
  // The item-specific formulae refuse a point, so their conversion fails.
  if (GetParam() == TestBackend::SQLite) {
    // The trigger looks at the new text only, so the stored formula with commas is accepted until
    // the conversion tries to write 1.5.
    Run("CREATE TRIGGER no_points BEFORE UPDATE ON " + Name(zelt::kCalcItemDef) +
        " WHEN NEW.CISFormula LIKE '%.%' BEGIN SELECT RAISE(ABORT, 'no points'); END");
  } else {
    // PostgreSQL checks the existing rows when the constraint is added; they hold no point yet, so
    // adding it succeeds and only the later update fails.
    Run("ALTER TABLE " + Name(zelt::kCalcItemDef) +
        " ADD CONSTRAINT no_points CHECK (CISFormula NOT LIKE '%.%')");
  }
  // One failing kind makes the whole call false, although each kind is committed or rolled back by
  // itself. A false result therefore does not mean that nothing changed.
  EXPECT_FALSE(ZeltDb().Maintenance().HandleLocaleChanges(',', ';', '.', ','));
  EXPECT_EQ(Texts("SELECT Override_Formula FROM " + Name(zelt::kOverrides) + " ORDER BY ItemId"),
            (std::vector<std::string>{"=1.5,2", "=1,5;2"}))
      << "the overrides converted before the failing kind stay converted";
  EXPECT_EQ(Texts("SELECT CISFormula FROM " + Name(zelt::kCalcItemDef) + " ORDER BY ItemId"),
            (std::vector<std::string>{"=MAX(1,5;\"2,5\")", "=MAX(1,5;\"2,5\")"}))
      << "the failed kind is rolled back";
  EXPECT_FALSE(Messages().empty()) << "the rollback is reported";
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
}

TEST_P(ZeltLocaleConversionTest, TheDefaultUnitsTakeTheLanguagesName) {
  EXPECT_TRUE(ZeltDb().Maintenance().ChangeDefaultUnits("Default"));
  EXPECT_EQ(Texts("SELECT Description FROM " + Name(zelt::kUnits) + " WHERE UnitsId = 1"),
            (std::vector<std::string>{"Default"}));
  // The name is set to differ from the wanted one in case only. The call then answers false and
  // leaves the capitals as stored, so true means that the name was really changed.
  Run("UPDATE " + Name(zelt::kUnits) + " SET Description = 'DEFAULT' WHERE UnitsId = 1");
  EXPECT_FALSE(ZeltDb().Maintenance().ChangeDefaultUnits("Default")) << "the same name regardless of case";
  EXPECT_EQ(Texts("SELECT Description FROM " + Name(zelt::kUnits) + " WHERE UnitsId = 1"),
            (std::vector<std::string>{"DEFAULT"}));
}

INSTANTIATE_TEST_SUITE_P(Backends, ZeltLocaleConversionTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
