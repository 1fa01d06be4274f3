// The override view's selection on a real project (two monthly items of 2020 and 2021 read
// from a CSV, forecast six months from January 2022, its database on SQLite): a selection
// tells the graph its first and last period only while the override window and graph 1 are
// visible and the graph has no event window open, a selection ending on a quarter total
// ends at the quarter's last month, an edit and a delete tell the graph too, and the grid's
// Delete ends a formula being pointed and deletes the selected cells.
#include <gtest/gtest.h>

#include "app/core/formulas/formula_engine.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/state/project_settings_record.h"
#include "app/document/document/view_registry.h"
#include "app/ui/override/override_keys.h"
#include "app/ui/override/override_view.h"
#include "tests/app/document/database/sqlite_project_fixture.h"
#include "tests/app/ui/override/override_project_fixture.h"

namespace vantrel::ui {
namespace {

using testing::RecordingOverrideForm;
using PeriodUpdate = vantrel::testing::RecordingFrame::PeriodUpdate;

constexpr int kNovember2021 = 2021 * 12 + 11;
using vantrel::testing::kJanuary2022;
constexpr int kFirstRow = 4; // the first of the two fixed override rows
constexpr int kGraph = 1;

class OverrideSelectionTest : public testing::OverrideProjectTest {
 protected:
  void SetUp() override {
    // Nov Dec Q4 | Jan Feb Mar Q1 Apr May Jun Q2: two history columns and quarter totals.
    OpenProjectAndView({.historyPeriods = 2, .quarterTotals = 1, .yearTotals = 0});
    if (!Ready()) return;
    CFormulaEngine::RegisterFunctions(FormulaCharacters{});
    view_->OnInitialUpdate();
    view_->OnUpdate(0, nullptr);
    ASSERT_EQ(view_->GetColumnPeriod(1), kNovember2021);
    ASSERT_EQ(view_->GetColumnPeriod(Jan()), kJanuary2022);
    ASSERT_EQ(view_->GetColumnPeriod(Jan() + 3), -1) << "the first quarter's total";
    form_.focusGrid = kGridOverride;
  }
  int Jan() const { return view_->GetFirstForecastColumn(); }
  void ShowView(int kind, bool shown) {
    CViewSlot& slot = GetOrInsertViewSlot(doc_->ProjectSettings().views, kind);
    slot.open = slot.frameExists = slot.frameVisible = shown;
  }
  void Select(int row, int left, int right) {
    GridModel& grid = view_->Grid(kGridOverride);
    grid.ClearSelection();
    grid.AddSelection({row, left, row, right});
  }
  std::vector<PeriodUpdate>& Sent() { return frame_->periodUpdates; }
};

TEST_F(OverrideSelectionTest, ASelectionTellsTheGraphItsPeriodsOnlyWhileBothViewsShow) {
  struct Case {
    const char* what;
    bool overrideShown, graphShown, eventWindow;
    bool sent;
  };
  const Case cases[] = {
      {"both views visible", true, true, false, true},
      {"the graph hidden", true, false, false, false},
      {"the override window hidden", false, true, false, false},
      {"the graph's event window open", true, true, true, false},
  };
  for (const Case& c : cases) {
    ShowView(kOverrideViewKind, c.overrideShown);
    ShowView(kGraph, c.graphShown);
    frame_->eventWindows.clear();
    if (c.eventWindow) frame_->eventWindows.insert(kGraph);
    Sent().clear();
    // Jan Feb Mar, the three forecast columns before the quarter's total.
    Select(kFirstRow, Jan(), Jan() + 2);
    EXPECT_EQ(view_->OnGridSelectionChanged(), 1);
    EXPECT_TRUE(form_.enabled[kIdcComment]) << c.what;
    if (c.sent) {
      EXPECT_EQ(Sent(), (std::vector<PeriodUpdate>{{kOverrideViewKind, kJanuary2022, kJanuary2022 + 2}}))
          << c.what;
    } else {
      EXPECT_TRUE(Sent().empty()) << c.what;
    }
  }

  // The statistical forecast row and the rows below the forecast take no comment and tell the
  // graph nothing.
  ShowView(kOverrideViewKind, true);
  ShowView(kGraph, true);
  frame_->eventWindows.clear();
  for (const int row : {1, GetFixedOverrideRowCount(doc_->Options()) + 6}) {
    Sent().clear();
    Select(row, Jan(), Jan() + 2);
    view_->OnGridSelectionChanged();
    EXPECT_FALSE(form_.enabled[kIdcComment]) << "row " << row;
    EXPECT_TRUE(Sent().empty()) << "row " << row;
  }
}

TEST_F(OverrideSelectionTest, ASelectionEndingOnAQuarterTotalEndsAtTheQuartersLastPeriod) {
  ShowView(kOverrideViewKind, true);
  ShowView(kGraph, true);
  // Feb Mar Q1: the total has no period of its own.
  Select(kFirstRow, Jan() + 1, Jan() + 3);
  view_->OnGridSelectionChanged();
  EXPECT_EQ(Sent(), (std::vector<PeriodUpdate>{{kOverrideViewKind, kJanuary2022 + 1, kJanuary2022 + 2}}));

  // Q1 Apr: a selection starting on a total tells nothing.
  Sent().clear();
  Select(kFirstRow, Jan() + 3, Jan() + 4);
  view_->OnGridSelectionChanged();
  EXPECT_TRUE(Sent().empty());

  // Mar Q1 Apr: the total inside the selection does not matter.
  Select(kFirstRow, Jan() + 2, Jan() + 4);
  view_->OnGridSelectionChanged();
  EXPECT_EQ(Sent(), (std::vector<PeriodUpdate>{{kOverrideViewKind, kJanuary2022 + 2, kJanuary2022 + 3}}));
}

TEST_F(OverrideSelectionTest, AnEditAndADeleteTellTheGraphTheSelectedPeriods) {
  ShowView(kOverrideViewKind, true);
  ShowView(kGraph, true);
  view_->UpdateFocusGrid();
  Select(kFirstRow, Jan() + 1, Jan() + 1);
  {
    const GridModel::LockReleased unlocked(view_->Grid(kGridOverride));
    view_->Grid(kGridOverride).SetValue(kFirstRow, Jan() + 1, "120");
  }
  ASSERT_TRUE(view_->StoreEditedCell(kGridOverride, kFirstRow, Jan() + 1));
  EXPECT_EQ(Sent(), (std::vector<PeriodUpdate>{{kOverrideViewKind, kJanuary2022 + 1, kJanuary2022 + 1}}));

  Sent().clear();
  EXPECT_EQ(view_->OnGridDeleteCells(), 1);
  EXPECT_TRUE(Store().IsDeletePending(kGridOverride, kFirstRow, static_cast<std::uint32_t>(Jan() + 1)));
  ASSERT_FALSE(Sent().empty());
  EXPECT_EQ(Sent().back(), (PeriodUpdate{kOverrideViewKind, kJanuary2022 + 1, kJanuary2022 + 1}));
}

TEST_F(OverrideSelectionTest, DeleteEndsThePointingAndDeletesTheSelectedCells) {
  const auto type = [&](int column, const std::string& text) {
    const GridModel::LockReleased unlocked(view_->Grid(kGridOverride));
    view_->Grid(kGridOverride).SetValue(kFirstRow, column, text);
    return view_->StoreEditedCell(kGridOverride, kFirstRow, column);
  };
  view_->UpdateFocusGrid();
  ASSERT_TRUE(type(Jan(), "70"));
  ASSERT_TRUE(type(Jan() + 1, "80"));
  ASSERT_TRUE(type(Jan() + 2, "90"));
  // A formula being pointed at the second override row.
  view_->m_strPointFormula = "=SUM(";
  view_->m_nPointGrid = kGridOverride;
  view_->m_nPickGrid = kGridOverride;

  Select(kFirstRow, Jan(), Jan() + 1);
  EXPECT_EQ(view_->OnGridDeleteCells(), 1);
  EXPECT_EQ(view_->m_strPointFormula, "");
  EXPECT_EQ(view_->m_nPointGrid, 0);
  EXPECT_EQ(view_->m_nPickGrid, 0);
  for (const int column : {Jan(), Jan() + 1}) {
    EXPECT_TRUE(Store().IsDeletePending(kGridOverride, kFirstRow, static_cast<std::uint32_t>(column)))
        << column;
    EXPECT_EQ(view_->Grid(kGridOverride).ValueText(kFirstRow, column), "") << column;
  }
  EXPECT_FALSE(Store().IsDeletePending(kGridOverride, kFirstRow, static_cast<std::uint32_t>(Jan() + 2)));
  EXPECT_TRUE(view_->HasPendingEdits());

  // The Delete key on the grid goes the same way.
  view_->m_strPointFormula = "=";
  view_->m_nPointGrid = kGridOverride;
  Select(kFirstRow, Jan() + 2, Jan() + 2);
  OverrideKey key;
  key.virtualKey = kVkDelete;
  key.target = kGridOverride;
  EXPECT_TRUE(view_->FilterKey(key));
  EXPECT_EQ(view_->m_strPointFormula, "");
  EXPECT_TRUE(Store().IsDeletePending(kGridOverride, kFirstRow, static_cast<std::uint32_t>(Jan() + 2)));
}

} // namespace
} // namespace vantrel::ui
