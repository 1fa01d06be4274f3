// The override view's key notification and "Formulas" switch on a real project: a digit, "+",
// ",", "-" or "." typed into an editable override cell marks the edits pending at once, a
// letter or a key on a read-only row does not; and the switch turns the project's and the
// application settings' formula option and saves the settings.
#include <gtest/gtest.h>

#include "app/core/settings/app_settings.h"
#include "app/ui/override/override_keys.h"
#include "tests/app/ui/override/override_project_fixture.h"

namespace vantrel::ui {
namespace {

class OverrideGridKeysTest : public testing::OverrideProjectTest {
 protected:
  void SetUp() override { OpenRefreshedView({}); }
  void Select(int grid, int row, int left, int right) {
    form_.focusGrid = grid;
    GridModel& model = view_->Grid(grid);
    model.ClearSelection();
    model.AddSelection({row, left, row, right});
    model.SetCurrentCell(std::make_pair(row, left));
    view_->UpdateFocusGrid();
  }
  void Reset() {
    view_->SetPendingEdits(false);
    doc_->uncommittedOverrides = false;
  }
};

TEST_F(OverrideGridKeysTest, ANumberTypedIntoAnEditableCellMarksTheEditsPending) {
  const int jan = view_->GetFirstForecastColumn();
  const struct {
    int key;
    bool pending;
  } keys[] = {{kVkDigit0, true},   {kVkDigit9, true},    {kVkPad0, true},     {kVkPad9, true},
              {kVkPlusKey, true},  {kVkCommaKey, true},  {kVkMinusKey, true}, {kVkPeriodKey, true},
              {kVkLetterC, false}, {kVkSlashKey, false}, {kVkPadPlus, false}, {kVkReturn, false}};
  for (const auto& k : keys) {
    Reset();
    Select(kGridOverride, 4, jan, jan);
    EXPECT_EQ(view_->OnGridKeyDown(k.key), 1);
    EXPECT_EQ(view_->HasPendingEdits(), k.pending) << "key " << k.key;
    EXPECT_EQ(doc_->uncommittedOverrides, k.pending) << "key " << k.key;
  }
}

TEST_F(OverrideGridKeysTest, KeysOutsideAnEditableOneColumnSelectionChangeNothing) {
  const int jan = view_->GetFirstForecastColumn();
  const struct {
    const char* what;
    int grid;
    int row;
    int left;
    int right;
  } places[] = {{"the statistical forecast row", kGridOverride, 1, jan, jan},
                {"two columns", kGridOverride, 4, jan, jan + 1},
                {"the year-over-year grid", kGridYearOverYear, 1, 1, 1}};
  for (const auto& place : places) {
    Reset();
    Select(place.grid, place.row, place.left, place.right);
    view_->OnGridKeyDown(kVkDigit0 + 5);
    EXPECT_FALSE(view_->HasPendingEdits()) << place.what;
  }
}

TEST_F(OverrideGridKeysTest, TheFormulasSwitchTurnsTheProjectsAndTheSettingsOption) {
  CAppSettings settings;
  doc_->settings = &settings;
  doc_->options.UseOverrideFormulas = 0;
  settings.Options.UseOverrideFormulas = 0;
  const int saves = frame_->settingsSaves;
  view_->OnToggleFormulas();
  EXPECT_EQ(doc_->options.UseOverrideFormulas, 1);
  EXPECT_EQ(settings.Options.UseOverrideFormulas, 1);
  EXPECT_EQ(frame_->settingsSaves, saves + 1);
  EXPECT_TRUE(doc_->modified);
  view_->OnToggleFormulas();
  EXPECT_EQ(doc_->options.UseOverrideFormulas, 0);
  EXPECT_EQ(settings.Options.UseOverrideFormulas, 0);
  doc_->settings = nullptr;
}

} // namespace
} // namespace vantrel::ui
