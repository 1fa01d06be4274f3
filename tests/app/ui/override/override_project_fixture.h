// The override view's tests on a real project: two monthly items of 2020 and 2021 read from
// a CSV and forecast six months, the database on SQLite, the override grid laid out as the
// test asks, P1 the active item and the view over a recording form.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "app/core/formulas/formula_engine.h"
#include "app/core/items/item.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/project_queries.h"
#include "app/ui/override/override_view.h"
#include "tests/app/document/database/sqlite_project_fixture.h"
#include "tests/app/ui/override/recording_override_form.h"

namespace vantrel::ui::testing {

// The options that lay the override grid out, set before its override row types are built;
// an empty one keeps the option's value.
struct OverrideLayout {
  std::optional<int> overrideRows = 2;
  int rowStore = 0; // OverrideMode83
  std::optional<int> historyPeriods = std::nullopt;
  std::optional<int> quarterTotals = std::nullopt;
  std::optional<int> yearTotals = std::nullopt;
};

class OverrideProjectTest : public vantrel::testing::SqliteProjectTest {
 protected:
  // The project in the default layout and the view, not refreshed yet.
  void SetUp() override { OpenProjectAndView({}); }
  // Skips, saying why, where the SQLite ODBC driver is missing; a test's own set-up goes on
  // only when `Ready`.
  void OpenProjectAndView(const OverrideLayout& layout) {
    SqliteProjectTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_NO_FATAL_FAILURE(OpenProject(layout));
    MakeView();
  }
  static bool Ready() { return !IsSkipped() && !HasFatalFailure(); }
  // The project read and forecast, the layout's options, the override row types built for
  // them and P1 active.
  void OpenProject(const OverrideLayout& layout) {
    doc_ = ReadAndForecastSqliteProject();
    ASSERT_GE(doc_->GetProjectState(), kStateForecastMade);
    auto& options = doc_->Options();
    if (layout.overrideRows) options.OverrideRows = *layout.overrideRows;
    options.OverrideMode83 = layout.rowStore;
    if (layout.historyPeriods) options.OverrideHistPeriods = *layout.historyPeriods;
    if (layout.quarterTotals) options.ShowOverrideQuarterlyTotal = *layout.quarterTotals;
    if (layout.yearTotals) options.ShowOverrideYearlyTotal = *layout.yearTotals;
    BuildOverrideRowTypes(doc_->ProjectSettings().Rows(kRowOverride), options);
    doc_->SetActiveIndex(FindByName(*doc_, "P1"));
    ASSERT_GE(doc_->GetActiveIndex(), 0);
  }
  // The view over the document, reading numbers with "." and ",".
  void MakeView() {
    view_ = std::make_unique<COverrideView>(*doc_, form_);
    view_->SetSeparators('.', ',');
  }
  // The formula functions the settings register at start-up, and the rows formulas name,
  // which the view's first update makes.
  void PrepareFormulas() {
    CFormulaEngine::RegisterFunctions(FormulaCharacters{});
    RefreshRowTypes(*doc_);
    OverrideEditStore::RebuildRowVariables(*doc_);
  }
  // The project in the layout and the view over it, refreshed as the window's first update
  // does; a test's own set-up goes on only when `Ready`.
  void OpenRefreshedView(const OverrideLayout& layout) {
    OpenProjectAndView(layout);
    if (!Ready()) return;
    PrepareFormulas();
    view_->OnInitialUpdate();
    view_->OnUpdate(0, nullptr);
  }
  // The grid has the focus with its current cell there.
  void Focus(int grid, int row, int column) {
    form_.focusGrid = grid;
    view_->Grid(grid).SetCurrentCell(std::make_pair(row, column));
    view_->UpdateFocusGrid();
  }
  // The override grid has the keyboard focus.
  void FocusOverrideGrid() {
    form_.focusGrid = kGridOverride;
    view_->UpdateFocusGrid();
  }

  OverrideEditStore& Store() { return doc_->OverrideEditing().Edits(); }
  CItem& Active() { return *doc_->GetActiveItem(); }

  std::unique_ptr<CScriptDoc> doc_;
  RecordingOverrideForm form_;
  std::unique_ptr<COverrideView> view_;
};

} // namespace vantrel::ui::testing
