// Row design through the real frame on the example project: number precision 3 (2381) from
// menu 14 on the override window's forecast row shows its values with three decimals, stores
// the row's precision and checks the entry; the row chooser (dialog 212) is the window the
// graph layout page gets through the document's dialogs, a tick in it reaches the page's
// rows, and the next chooser opens where the last one was closed; the frame stays at its
// default 1200x800.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/choice.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/document/document/override_row_map.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/row_catalogue.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/ui/graph/graph_layout_page.h"
#include "app/ui/override/override_row_commands.h"
#include "app/ui/override/row_chooser_dlg.h"
#include "app/ui/override/wx/override_form_window.h"
#include "app/ui/override/wx/row_chooser_view.h"
#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/testing/wx/ui_driver.h"
#include "tests/app/ui/override/wx/override_window_fixture.h"
#include "tests/app/ui/shell/wx/desktop_environment.h"

namespace vantrel::ui {
namespace {

using desktop_test::Frame;

std::string Exactly(const std::string& text) {
  static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
  return "^" + std::regex_replace(text, special, R"(\$&)") + "$";
}

class OverrideRowDesignWxTest : public override_test::OverrideWindowTest {
 protected:
  void SetUp() override {
    OverrideWindowTest::SetUp();
    if (!Ready()) return;
    ShowOverrideWindow();
  }
  void ExpectScreenshotAtDefaultSize(const std::string& name) {
    driver_->WaitIdle();
    EXPECT_TRUE(driver_->Screenshot(Frame(), desktop_test::ArtifactFile(name)).ok);
    EXPECT_EQ(Frame().GetSize(), wxSize(1200, 800));
  }
};

TEST_F(OverrideRowDesignWxTest, PrecisionThreeFromMenu14ShowsThreeDecimalsOnTheForecastRow) {
  if (!Ready()) return;
  COverrideView& view = Form()->View();
  const int forecastRow = GetFixedOverrideRowCount(Doc().Options()) + 5;
  const int column = view.GetFirstForecastColumn();
  GridModel& grid = view.Grid(kGridOverride);
  const DriveResult selected = driver_->SelectCell(3, std::regex(Exactly(grid.ValueText(forecastRow, 0))),
                                                   std::regex(Exactly(grid.ValueText(0, column))));
  ASSERT_TRUE(selected.ok) << selected.reason;
  ASSERT_TRUE(driver_->CommandState(kIdPrecision0 + 3).enabled) << driver_->CommandState(2381).reason;
  const DriveResult run = driver_->Command(kIdPrecision0 + 3);
  ASSERT_TRUE(run.ok) << run.reason;
  driver_->WaitIdle();
  const ExtType* shown = FindRowType(Doc(), kGridOverride, forecastRow);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->Precision, 3);
  EXPECT_EQ(Doc().ProjectSettings().GetRowSettings(*shown)->Precision, 3);
  EXPECT_TRUE(driver_->CommandState(kIdPrecision0 + 3).checked);
  EXPECT_FALSE(driver_->CommandState(kIdPrecision0 + 2).checked);
  const std::string text = grid.DisplayText(forecastRow, column);
  // Values of some hundreds, with three decimals after the project's decimal character.
  EXPECT_TRUE(std::regex_match(text, std::regex(R"([0-9]{1,3}[.,][0-9]{3})"))) << text;
  ExpectScreenshotAtDefaultSize("OverrideRowDesign.Precision3");
}

TEST_F(OverrideRowDesignWxTest, TheGraphLayoutPageGetsTheRowChooserWhichReopensWhereItWasClosed) {
  if (!Ready()) return;
  CExtTypeSelDlg::ForgetRectangle();
  std::vector<wxRect> opened;
  std::string ticked;
  bool okBeforeTick = true;
  driver_->Boxes().SetDialogTaker([&](wxDialog& dialog) {
    auto* chooser = dynamic_cast<CExtTypeSelView*>(&dialog);
    if (chooser == nullptr) return false;
    dialog.CallAfter([&, chooser] {
      opened.push_back(chooser->GetRect());
      auto* list =
          dynamic_cast<wxCheckListBox*>(driver_->FindControl(ControlName(kIdcRowChooserList), chooser));
      wxWindow* ok = chooser->FindWindow(wxID_OK);
      okBeforeTick = ok->IsEnabled();
      if (opened.size() == 1 && list != nullptr) {
        // The first unticked row is ticked, as a click on its box does.
        for (unsigned i = 0; i < list->GetCount(); ++i) {
          if (list->IsChecked(i)) continue;
          list->Check(i, true);
          wxCommandEvent event(wxEVT_CHECKLISTBOX, list->GetId());
          event.SetInt(static_cast<int>(i));
          event.SetEventObject(list);
          list->ProcessWindowEvent(event);
          ticked = list->GetString(i).utf8_string();
          break;
        }
        EXPECT_TRUE(
            driver_->Screenshot(*chooser, desktop_test::ArtifactFile("OverrideRowDesign.RowChooser")).ok);
        // Moved and narrowed before it closes: the next one opens there.
        chooser->SetSize(60, 70, chooser->GetSize().GetWidth() + 40, chooser->GetSize().GetHeight());
        opened.push_back(chooser->GetRect());
      }
      wxCommandEvent press(wxEVT_BUTTON, ok->IsEnabled() ? wxID_OK : wxID_CANCEL);
      press.SetEventObject(chooser->FindWindow(press.GetId()));
      chooser->FindWindow(press.GetId())->ProcessWindowEvent(press);
    });
    return true;
  });
  CGraphLayoutDlg page(Doc(), 1);
  page.OnInitDialog();
  ASSERT_TRUE(page.OnAddRemoveRows()) << "OK ends the chooser";
  EXPECT_FALSE(okBeforeTick) << "OK waits for a change";
  ASSERT_FALSE(ticked.empty());
  EXPECT_TRUE(GetOrInsertViewSlot(Doc().ProjectSettings().views, 1).rowNames.contains(ticked));
  // The output design's chooser, through the same seam, opens where the first was closed.
  const std::optional<std::set<std::string>> again =
      Doc().Services().dialogs->ChooseRowTypes(GetAllRowTypes(Doc()).rows, {});
  driver_->Boxes().SetDialogTaker({});
  EXPECT_FALSE(again) << "nothing changed: Cancel";
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened[2], opened[1]);
  CExtTypeSelDlg::ForgetRectangle();
}

} // namespace
} // namespace vantrel::ui
