// Calculated rows through the real document and its real project database on SQLite: the
// recalculation and export that end the import of calculated rows store the row's type, its
// formula per forecast period, the computed values and the items' own entries; the load
// gives the items their entries back, and a forecast run those of the latest origin.
#include <gtest/gtest.h>

#include <string>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/document/database/archive_export.h"
#include "app/document/document/hierarchy_forecast_steps.h"
#include "app/document/document/project_queries.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "app/document/imports/calculated_rows/calculated_row_import.h"
#include "app/document/project_io/project_load_restore.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {
namespace {

class CalcRowImportArchiveTest : public SqliteProjectTest {
 protected:
  std::unique_ptr<CScriptDoc> ReadAndForecast() {
    auto doc = ReadSqliteProject(FlatAndRisingSales());
    doc->Pipeline().UseForecastSteps(MakeHierarchyForecastSteps(
        doc->MainHierarchy(), ItemForecaster{}, nullptr, HierarchyForecastSteps::Pump{}, &doc->Database()));
    doc->RunState().RequestBulkForecast();
    RunForecast(*doc);
    return doc;
  }
};

TEST_F(CalcRowImportArchiveTest, TheImportsExportArchivesTheRowAndTheItemsGetTheirEntriesBack) {
  AppSettings().Options.CaseSensitive = 1;
  auto doc = ReadAndForecast();
  ASSERT_TRUE(doc->Database().Connection().IsConnected());
  bool changed = false;
  ASSERT_TRUE(ExportItemsToArchive(*doc, true, changed));
  const int first = GetForecastOriginPeriod(*doc) + 1;
  // An item-specific row, as an import adds it, with P2's own formula in the first period.
  ExtType uplift;
  uplift.kind = kRowCalculated;
  uplift.SetName("Uplift");
  uplift.Display = 1;
  uplift.CalcRowScope = true;
  uplift.formulas[first].text = "=1";
  doc->ProjectSettings().Rows(kRowCalculated).rows = {uplift};
  doc->RefreshRowTokens();
  const int p2 = doc->FindItemIndex({"North", "P2"});
  ASSERT_GE(p2, 0);
  CItem& item = *doc->GetItem(p2);
  item.calcRowCells.Write()[0][first].strFormula = "=2*3";
  item.calcRowCells.Write()[0][first].comment = "agreed";
  doc->Database().Exports().SetPending(PendingExport::ExternalTypes);
  doc->Database().Exports().SetPending(PendingExport::CalculatedGlobalFormulae);

  RecalculateAfterCalculatedRowImport(*doc);

  EXPECT_FALSE(doc->Database().Exports().IsPending(PendingExport::CalculatedGlobalFormulae));
  EXPECT_EQ(
      Number(*doc,
             "SELECT COUNT(*) FROM ZELT_Calc_Glob_Types WHERE Description = 'Uplift' AND CalcScope = 1"),
      1);
  EXPECT_EQ(
      Number(*doc, "SELECT COUNT(*) FROM ZELT_Calc_Glob_Def WHERE CalcGlobFormula = '=1' AND Abs_Period = " +
                       std::to_string(first)),
      1);
  EXPECT_EQ(Number(*doc,
                   "SELECT COUNT(*) FROM ZELT_Calc_Glob_Val WHERE CalcGlobDefnId NOT IN "
                   "(SELECT CalcGlobDefnId FROM ZELT_Calc_Glob_Def)"),
            0)
      << "values only of definitions";
  EXPECT_EQ(Number(*doc, "SELECT CISValue FROM ZELT_Calc_Item_Def WHERE CISFormula = '=2*3'"), 6.0)
      << "the entry with the value the row computed";

  // The load copies the stored entries into the items.
  item.calcRowCells.Reset();
  ASSERT_TRUE(SyncFromProjectDatabase(*doc));
  ASSERT_TRUE(item.calcRowCells.IsSet());
  ASSERT_EQ(item.calcRowCells.Read().at(0).count(first), 1u);
  EXPECT_EQ(item.calcRowCells.Read().at(0).at(first).strFormula, "=2*3");
  EXPECT_EQ(item.calcRowCells.Read().at(0).at(first).comment, "agreed");

  // So does a forecast run, for the latest origin with entries.
  item.calcRowCells.Reset();
  doc->RunState().RequestBulkForecast();
  RunForecast(*doc);
  ASSERT_TRUE(item.calcRowCells.IsSet());
  EXPECT_EQ(item.calcRowCells.Read().at(0).at(first).strFormula, "=2*3");
}

} // namespace
} // namespace vantrel::testing
