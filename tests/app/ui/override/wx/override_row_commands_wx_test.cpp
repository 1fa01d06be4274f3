// The override window's row commands through the real frame on a copy of the example
// project in fixed-row mode (two override rows): Add Row routed through the frame's registry
// puts a new numbered row below the current one, menu 14 offers the levels below group
// R1 > C1, and an override of 300 typed into the group, committed and disaggregated to the
// products (2132 + the products' level) leaves the products' stored overrides summing to 300
// and the group none; the frame stays at 1200x800.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/grid.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/core/formulas/formula_tables.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/zelt_db.h"
#include "app/document/database/zelt_project_database.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/script_doc.h"
#include "app/document/editing/override_rows.h"
#include "app/ui/dialogs/menu_model.h"
#include "app/ui/override/override_form.h"
#include "app/ui/override/override_row_commands.h"
#include "app/ui/override/wx/override_form_window.h"
#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/testing/wx/ui_driver.h"
#include "tests/app/ui/override/wx/override_window_fixture.h"
#include "tests/app/ui/shell/wx/desktop_environment.h"

namespace vantrel::ui {
namespace {

using desktop_test::Frame;
using override_test::TypeIntoCell;

class OverrideRowCommandsWxTest : public override_test::OverrideWindowTest {
 protected:
  void SetUp() override { OpenExampleCopy("override_row_commands"); }
  // Fixed-row mode with two override rows and disaggregation allowed, then the override
  // window on the group.
  void ShowGroupInFixedRowMode() {
    _inivalex& options = Doc().Options();
    options.OverrideMode83 = 0;
    options.OverrideRows = 2;
    options.AllowDisaggregate = 1;
    // The levels the submenu offers are those the project names.
    if (Doc().ReadState().LevelNames().size() < 3)
      Doc().ReadState().NameLevelsAsRead({"Region", "Category", "Product"});
    BuildOverrideRowTypes(Doc().ProjectSettings().Rows(kRowOverride), options);
    RefreshRowTypes(Doc());
    ASSERT_NO_FATAL_FAILURE(ShowOverrideWindow({}, {"R1", "C1"}));
    const COverrideView& view = Form()->View();
    const int ppy = std::max(Doc().Calendar().periodsPerYear, 1);
    for (int column = view.GetFirstForecastColumn(); column <= view.GetLastForecastColumn(); ++column) {
      const int period = view.GetColumnPeriod(column);
      if (period > 0 && (period - 1) / ppy == 2025) {
        column_ = column;
        period_ = period;
        break;
      }
    }
    ASSERT_GT(column_, 0) << "the forecast reaches 2025";
  }
  // The group's stored in-place overrides at the period, summed.
  double GroupStoredSum() {
    auto& database = static_cast<ZeltProjectDatabase&>(Doc().Database());
    std::string sql = "SELECT COALESCE(SUM(Override_Value), 0) FROM ZELT_IPOverrides WHERE Abs_Period = " +
                      std::to_string(period_) +
                      " AND ItemId = " + std::to_string(Doc().GetItem(item_)->nDbItemId);
    data::DbValue value;
    return data::QueryScalar(database.Db().Connection(), sql, value) ? data::DBVariantToDouble(value) : -1.0;
  }
  // The stored rows at the period, "item/row value formula" a line, for a failure's message.
  std::string StoredRowsText() {
    auto& database = static_cast<ZeltProjectDatabase&>(Doc().Database());
    data::SqlQuery query(database.Db().Connection());
    if (!query.Execute("SELECT ItemId, Override_Row, Override_Value, Override_Formula FROM ZELT_IPOverrides "
                       "WHERE Abs_Period = " +
                           std::to_string(period_),
                       false))
      return "unreadable";
    std::string text;
    for (std::size_t n = 0; n < query.RowCount(); ++n)
      text += query.GetText(n, 0) + "/" + query.GetText(n, 1) + " " + query.GetText(n, 2) + " " +
              query.GetText(n, 3) + "\n";
    return text;
  }
  // The products' stored overrides at the period, summed: the values ("Override_Value") or
  // the numbers their formulas hold, read as the formula engine reads them (in the user's
  // decimal character: the window runs under a comma locale).
  double ProductStoredSum(bool formulas) {
    auto& database = static_cast<ZeltProjectDatabase&>(Doc().Database());
    data::SqlQuery query(database.Db().Connection());
    if (!query.Execute("SELECT Override_Value, Override_Formula FROM ZELT_IPOverrides WHERE Abs_Period = " +
                           std::to_string(period_) + " AND ItemId <> " +
                           std::to_string(Doc().GetItem(item_)->nDbItemId),
                       false))
      return -1.0;
    const std::shared_ptr<const FormulaTables> tables = CurrentFormulaTables();
    double sum = 0;
    for (std::size_t n = 0; n < query.RowCount(); ++n) {
      if (!formulas) {
        sum += query.GetDouble(n, 0);
        continue;
      }
      const std::string formula = query.GetText(n, 1);
      if (formula.size() > 1 && formula[0] == '=') sum += tables->ReadNumber(formula.substr(1));
    }
    return sum;
  }
  // The frame drawn and saved under the name, still at its default 1200x800.
  void ExpectScreenshotAtDefaultSize(const std::string& name) {
    Form()->Update();
    driver_->WaitIdle();
    EXPECT_TRUE(driver_->Screenshot(Frame(), desktop_test::ArtifactFile(name)).ok);
    const wxSize size = Frame().GetSize();
    EXPECT_EQ(size.GetWidth(), 1200);
    EXPECT_EQ(size.GetHeight(), 800);
  }
  static std::string Header(int row) { return Form()->View().Grid(kGridOverride).ValueText(row, 0); }

  int column_ = 0;
  int period_ = 0;
};

TEST_F(OverrideRowCommandsWxTest, ARowIsAddedAndTheGroupsOverrideDisaggregatedThroughTheFrame) {
  if (!Ready()) return;
  ASSERT_NO_FATAL_FAILURE(ShowGroupInFixedRowMode());
  COverrideFormView* form = Form();
  COverrideView& view = form->View();
  view.OnGridFocus(kGridOverride);
  view.Grid(kGridOverride).SetCurrentCell(std::make_pair(4, column_));
  const DriveResult added = driver_->Command(kIdAddRow);
  ASSERT_TRUE(added.ok) << added.reason;
  driver_->WaitIdle();
  EXPECT_EQ(Doc().Options().OverrideRows, 3);
  EXPECT_EQ(Header(4), "Override 1");
  EXPECT_EQ(Header(5), "Override 3");
  EXPECT_EQ(Header(6), "Override 2");
  form->Update();
  driver_->WaitIdle();
  EXPECT_TRUE(driver_->Screenshot(Frame(), desktop_test::ArtifactFile("OverrideRowCommands.AddedRow")).ok);

  // 300 on the group's first override row in the first month of 2025, committed.
  ASSERT_TRUE(TypeIntoCell(*form->GridWindow(kGridOverride), 4, column_, "300"));
  auto* commit = dynamic_cast<wxButton*>(form->FindWindow(kIdcCommit));
  ASSERT_NE(commit, nullptr);
  ASSERT_TRUE(commit->IsEnabled());
  wxCommandEvent click(wxEVT_BUTTON, kIdcCommit);
  click.SetEventObject(commit);
  commit->ProcessWindowEvent(click);
  driver_->WaitIdle();
  ASSERT_FALSE(Doc().OverrideEditing().HasUncommittedEdits())
      << ::testing::PrintToString(driver_->BoxTexts());
  EXPECT_NEAR(GroupStoredSum(), 300, 1e-6);

  // Menu 14 offers the products' level below the group.
  const int products = Doc().MainHierarchy().GetDepth(item_) + 1;
  view.OnGridFocus(kGridOverride);
  view.Grid(kGridOverride).SetCurrentCell(std::make_pair(4, column_));
  const std::vector<std::string> outline = MenuOutline(view.BuildContextMenu());
  const std::string level = "  " + Doc().ReadState().LevelNames().at(static_cast<std::size_t>(products - 1)) +
                            " #" + std::to_string(kIdDisaggregateToLevel + products);
  EXPECT_NE(std::find(outline.begin(), outline.end(), level), outline.end())
      << ::testing::PrintToString(outline);

  const DriveResult disaggregated = driver_->Command(kIdDisaggregateToLevel + products);
  ASSERT_TRUE(disaggregated.ok) << disaggregated.reason;
  driver_->WaitIdle();
  EXPECT_NEAR(ProductStoredSum(true), 300, 1e-6)
      << "the products' shares sum to the group's override:\n"
      << StoredRowsText() << ::testing::PrintToString(driver_->BoxTexts());
  EXPECT_NEAR(ProductStoredSum(false), 300, 1e-6) << "the stored values keep the shares' decimals:\n"
                                                  << StoredRowsText();
  EXPECT_NEAR(GroupStoredSum(), 0, 1e-9) << "the group keeps no override of its own";
  ExpectScreenshotAtDefaultSize("OverrideRowCommands.Disaggregated");
}

// A calculated row that stands in for the forecast, made the baseline of product P0001 from
// menu 14's entry through the frame's registry; the entry is checked on that row afterwards.
TEST_F(OverrideRowCommandsWxTest, ACatalogueRowBecomesTheProductsBaselineThroughTheFrame) {
  if (!Ready()) return;
  _inivalex& options = Doc().Options();
  options.OverrideMode83 = 0;
  options.OverrideRows = 2;
  BuildOverrideRowTypes(Doc().ProjectSettings().Rows(kRowOverride), options);
  RefreshRowTypes(Doc());
  ASSERT_NO_FATAL_FAILURE(ShowOverrideWindow({}, {"R1", "C1", "P0001"}));
  // The override window fills the frame, so the catalogue row grid shows its rows.
  const DriveResult zoomed = driver_->ZoomView(kOverrideViewKind);
  ASSERT_TRUE(zoomed.ok) << zoomed.reason;
  driver_->WaitIdle();
  std::string message;
  ASSERT_TRUE(AddCalculatedRow(Doc(), "Plan", false, -1, message)) << message;
  Doc().ProjectSettings().Rows(kRowCalculated).FindByNameNoCase("Plan")->ForecastEquivalent = true;
  RefreshRowTypes(Doc());
  COverrideFormView* form = Form();
  COverrideView& view = form->View();
  view.OnUpdate(0, nullptr);
  form->Update();
  driver_->WaitIdle();
  int row = 0;
  for (int r = 1; r <= view.Grid(kGridRows).RowCount() && row == 0; ++r) {
    const ExtType* type = FindRowType(Doc(), kGridRows, r);
    if (type != nullptr && type->name == "Plan") row = r;
  }
  ASSERT_GT(row, 0) << "the calculated row shows in the catalogue row grid";
  view.OnGridFocus(kGridRows);
  view.Grid(kGridRows).SetCurrentCell(std::make_pair(row, view.GetFirstForecastColumn()));
  const std::vector<std::string> outline = MenuOutline(view.BuildContextMenu());
  EXPECT_NE(std::find(outline.begin(), outline.end(), "Set as Baseline #2325"), outline.end())
      << ::testing::PrintToString(outline);
  const DriveResult set = driver_->Command(kIdSetAsBaseline);
  ASSERT_TRUE(set.ok) << set.reason;
  driver_->WaitIdle();
  EXPECT_EQ(Doc().GetItem(item_)->nBaselineRowKind, kRowCalculated);
  view.OnGridFocus(kGridRows);
  view.Grid(kGridRows).SetCurrentCell(std::make_pair(row, view.GetFirstForecastColumn()));
  EXPECT_TRUE(view.OnUpdateSetAsBaseline().checked) << "the row the product now takes its baseline from";
  ExpectScreenshotAtDefaultSize("OverrideRowCommands.SetAsBaseline");
}

} // namespace
} // namespace vantrel::ui
