// A double-click on a period heading of the override grid in the running program: the column,
// narrowed so that its heading and values are cut, takes the width of its widest text, and
// the catalogue row grid's column under it follows.
#include <gtest/gtest.h>
#include <wx/grid.h>

#include <string>

#include "app/ui/override/override_form.h"
#include "app/ui/override/wx/override_form_window.h"
#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/testing/wx/ui_driver.h"
#include "tests/app/ui/override/wx/override_window_fixture.h"
#include "tests/app/ui/shell/wx/desktop_environment.h"

namespace vantrel::ui {
namespace {

using desktop_test::Frame;
using override_test::OverrideWindowTest;

int FittedTextWidth(const wxGrid& grid, const wxString& text, const wxFont& font) {
  int w = 0;
  int h = 0;
  grid.GetTextExtent(text, &w, &h, nullptr, nullptr, &font);
  return w;
}

TEST_F(OverrideWindowTest, ADoubleClickedHeadingFitsItsColumnInTheGridsSharingIt) {
  ASSERT_NO_FATAL_FAILURE(ShowOverrideWindow());
  COverrideFormView& form = *Form();
  wxGrid& overrides = *form.GridWindow(kGridOverride);
  wxGrid& rows = *form.GridWindow(kGridRows);
  const int jan = form.View().GetFirstForecastColumn();
  const int c = jan - 1; // the grid window counts its columns from 0
  ASSERT_LT(c, overrides.GetNumberCols());

  // The planner narrows the column until its texts are cut.
  overrides.SetColSize(c, 16);
  wxGridSizeEvent narrowed(overrides.GetId(), wxEVT_GRID_COL_SIZE, &overrides, c);
  overrides.ProcessWindowEvent(narrowed);
  driver_->WaitIdle();
  ASSERT_EQ(rows.GetColSize(c), 16);

  wxGridEvent clicked(overrides.GetId(), wxEVT_GRID_LABEL_LEFT_DCLICK, &overrides, -1, c);
  overrides.ProcessWindowEvent(clicked);
  driver_->WaitIdle();

  const int width = overrides.GetColSize(c);
  EXPECT_GT(width, FittedTextWidth(overrides, overrides.GetColLabelValue(c), overrides.GetLabelFont()))
      << "the heading is not cut";
  for (int row = 0; row < overrides.GetNumberRows(); ++row) {
    if (!overrides.IsRowShown(row)) continue;
    EXPECT_GT(width,
              FittedTextWidth(overrides, overrides.GetCellValue(row, c), overrides.GetCellFont(row, c)))
        << "row " << row << ": " << overrides.GetCellValue(row, c).utf8_string();
  }
  EXPECT_EQ(rows.GetColSize(c), width) << "the catalogue row grid shares the column";
  EXPECT_EQ(form.View().Grid(kGridOverride).ColumnWidth(jan), width) << "the model keeps the width";
  driver_->Screenshot(Frame(), desktop_test::ArtifactFile("OverrideWindowTest.FittedColumn"));
}

} // namespace
} // namespace vantrel::ui
