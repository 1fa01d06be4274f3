// A row-store override committed through the override window, saved and opened again, on the
// real project database (SQLite, and the private PostgreSQL server where it starts): the
// reopened window's forecast row shows the committed value, as do the item's adjusted
// forecast and the inherited overrides the database keeps; a forecast run after the reopening
// keeps it, and a second commit over it shows the new value at once.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/core/items/item.h"
#include "app/core/items/series_numbers.h"
#include "app/document/document/hierarchy_forecast_steps.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/project_queries.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "app/document/project_io/project_open.h"
#include "app/document/project_io/save_project.h"
#include "app/ui/override/override_view.h"
#include "tests/app/document/database/both_engines_project_fixture.h"
#include "tests/app/ui/override/recording_override_form.h"

namespace vantrel::ui {
namespace {

using testing::RecordingOverrideForm;
using vantrel::testing::BothEnginesProjectTest;
using vantrel::testing::Engine;

using vantrel::testing::kJanuary2022;
constexpr int kForecastRow = 5; // the forecast row of the row-store mode, where overrides are typed

class OverrideReopenedCommitTest : public BothEnginesProjectTest {
 protected:
  // The flat and rising project in the row-store mode, forecast and exported, named
  // Plan.VTProj, with P1 (forecast at 10 a month) in the override window.
  void SetUp() override {
    BothEnginesProjectTest::SetUp();
    if (IsSkipped()) return;
    RunAsBatch();
    doc_ = ReadForecastAndExport();
    ASSERT_TRUE(doc_->Database().Connection().IsConnected());
    doc_->Options().OverrideMode83 = 1;
    doc_->Location().SetPathName((projects_ / "Plan.VTProj").string());
    doc_->Location().NameProjectAndTitle("Plan");
    ShowP1();
  }
  void ShowP1() {
    BuildOverrideRowTypes(doc_->ProjectSettings().Rows(kRowOverride), doc_->Options());
    doc_->SetActiveIndex(FindByName(*doc_, "P1"));
    ASSERT_GE(doc_->GetActiveIndex(), 0);
    form_ = std::make_unique<RecordingOverrideForm>();
    view_ = std::make_unique<COverrideView>(*doc_, *form_);
    view_->SetSeparators('.', ',');
    view_->RefreshView();
    column_ = view_->GetPeriodColumn(kJanuary2022);
    ASSERT_GT(column_, 0);
  }
  // The planner types the value into January's forecast cell and commits.
  void TypeAndCommit(const std::string& text) {
    {
      const GridModel::LockReleased unlocked(view_->Grid(kGridOverride));
      view_->Grid(kGridOverride).SetValue(kForecastRow, column_, text);
    }
    ASSERT_TRUE(view_->StoreEditedCell(kGridOverride, kForecastRow, column_));
    view_->OnCommitOverrides();
    ASSERT_FALSE(doc_->OverrideEditing().HasUncommittedEdits()) << ::testing::PrintToString(form_->messages);
    view_->RefreshView(); // as the document's update of its views after the commit does
  }
  void SaveAndReopen() {
    doc_->SetModified(true);
    OnFileSave(*doc_);
    ASSERT_FALSE(doc_->IsModified()) << ::testing::PrintToString(MessageTexts(*doc_));
    view_.reset();
    doc_.reset(); // closes the database and gives the project up
    RunAsBatch(false);
    doc_ = MakeSqliteDocument();
    ASSERT_TRUE(OnOpenDocument(*doc_, (projects_ / "Plan.VTProj").string()))
        << ::testing::PrintToString(MessageTexts(*doc_));
    ASSERT_GE(doc_->GetProjectState(), kStateForecastMade);
    ASSERT_EQ(doc_->Options().OverrideMode83, 1);
    ShowP1();
  }
  // What the window's forecast row shows in January, what its store keeps and what it last
  // filled as the forecast.
  void ExpectForecastRowShows(double value, const std::string& when) {
    const GridModel& grid = view_->Grid(kGridOverride);
    EXPECT_DOUBLE_EQ(grid.Number(kForecastRow, column_), value) << when;
    EXPECT_DOUBLE_EQ(doc_->OverrideEditing().Edits().GetCellValue(kGridOverride, kForecastRow,
                                                                  static_cast<std::uint32_t>(column_)),
                     value)
        << when;
    ASSERT_FALSE(view_->m_shownForecast.empty()) << when;
    EXPECT_DOUBLE_EQ(view_->m_shownForecast.front(), value) << when;
  }
  CItem& P1() { return *doc_->GetActiveItem(); }
  double Adjusted() { return P1().GetSeriesValue(kSeriesAdjusted, kJanuary2022, false); }
  // The inherited override the database keeps for P1 in January.
  double StoredInherited() {
    return Number(*doc_, "SELECT Override_Value FROM ZELT_Inher_Overrides WHERE Abs_Period = " +
                             std::to_string(kJanuary2022) +
                             " AND ItemId = " + std::to_string(P1().nDbItemId));
  }

  std::unique_ptr<CScriptDoc> doc_;
  std::unique_ptr<RecordingOverrideForm> form_;
  std::unique_ptr<COverrideView> view_;
  int column_ = 0;
};

TEST_P(OverrideReopenedCommitTest, TheReopenedForecastRowShowsTheCommittedOverride) {
  ASSERT_DOUBLE_EQ(Adjusted(), 10.0) << "P1 is forecast flat";
  TypeAndCommit("777");
  EXPECT_DOUBLE_EQ(Adjusted(), 777.0);
  ExpectForecastRowShows(777.0, "after the commit");
  EXPECT_DOUBLE_EQ(StoredInherited(), 777.0) << "the database inherits the committed value";
  EXPECT_TRUE(P1().inheritedOverrides.Read().contains(kJanuary2022) &&
              P1().inheritedOverrides.Read().at(kJanuary2022).dValue == 777.0)
      << "the item inherits it too";

  ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
  ASSERT_EQ(P1().overrideRecords.count(kJanuary2022), 1U);
  EXPECT_DOUBLE_EQ(P1().overrideRecords.at(kJanuary2022).dValue, 777.0);
  EXPECT_DOUBLE_EQ(Adjusted(), 777.0);
  EXPECT_DOUBLE_EQ(StoredInherited(), 777.0);
  ExpectForecastRowShows(777.0, "after the reopening");
  EXPECT_DOUBLE_EQ(view_->Grid(kGridOverride).Number(kForecastRow, column_ + 1), 10.0)
      << "February keeps the forecast";

  // A forecast run of the reopened project keeps the committed override.
  doc_->Pipeline().UseForecastSteps(MakeHierarchyForecastSteps(doc_->MainHierarchy(), ItemForecaster{}));
  doc_->RunState().RequestBulkForecast();
  RunForecast(*doc_);
  ASSERT_GE(doc_->GetProjectState(), kStateForecastMade);
  EXPECT_DOUBLE_EQ(Adjusted(), 777.0) << "the forecast run keeps the override";
  view_->RefreshView();
  ExpectForecastRowShows(777.0, "after the forecast run");

  // The next commit over the reopened override shows at once and is what the database
  // inherits.
  TypeAndCommit("888");
  EXPECT_DOUBLE_EQ(Adjusted(), 888.0);
  ExpectForecastRowShows(888.0, "after the second commit");
  EXPECT_DOUBLE_EQ(StoredInherited(), 888.0);
}

INSTANTIATE_TEST_SUITE_P(Engines, OverrideReopenedCommitTest,
                         ::testing::Values(Engine::Sqlite, Engine::PostgreSql),
                         BothEnginesProjectTest::EngineName);

} // namespace
} // namespace vantrel::ui
