// The output design sheets' window, the ERP output settings, the query designer and the
// SQLite driver note on a display over the real main window and its example project: each
// shows its logic's state, hands each control's event to it and follows its enabling after a
// change; every control lies inside the window at the frame's 1200x800. Screenshots go to
// the artifacts.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/notebook.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/commands/reports/output_include_page.h"
#include "app/commands/reports/output_layout_page.h"
#include "app/commands/reports/output_statistics_page.h"
#include "app/document/document/script_doc.h"
#include "app/ui/dialogs/wx/control_helpers.h"
#include "app/ui/erp_output/wx/epicor_output_view.h"
#include "app/ui/reports/wx/design_page_view.h"
#include "app/ui/reports/wx/output_design_window.h"
#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/sql_query/wx/sel_query_view.h"
#include "app/ui/table_browser/wx/sqlite_note_view.h"
#include "app/ui/testing/wx/ui_driver.h"
#include "platform/strings/string_table.h"
#include "tests/app/ui/shell/wx/desktop_environment.h"
#include "tests/app/ui/shell/wx/dialog_window_test.h"

namespace vantrel::ui {
namespace {

using desktop_test::Frame;

class OutputDesignWxTest : public desktop_test::DialogWindowTest {
 protected:
  static void NumericSlotRows(std::set<std::string> rows) {
    Doc().ProjectSettings().views[kViewKindNumericOutput].rowNames = std::move(rows);
  }
  static bool Enabled(const wxWindow& within, int id) {
    const wxWindow* control = FindControlById(within, id);
    return control != nullptr && control->IsEnabled();
  }
};

// One control event per page: what the page shows first, the control set, what the page's
// logic then holds and the control whose enabling follows.
TEST_F(OutputDesignWxTest, EachPageShowsItsLogicForwardsItsControlsAndFollowsItsEnabling) {
  Doc().Options().NumericOutputSettings.ColsParetoPercentage = ~10;
  Doc().Options().NumericOutputSettings.PrecisionParetoPercentage = 1;
  Doc().Options().NumericOutputSettings.ColsMAPE = ~8;
  Doc().Options().NumericOutputSettings.PrecisionMAPE = 2;
  struct Case {
    const char* name;
    int page;
    int control;
    std::string value;
    int follower; // disabled before, enabled after
    std::function<bool(OutputDesignSheet&)> reached;
  };
  const std::vector<Case> cases = {
      {"Pareto percent on", 0, 1223, "1", 1633,
       [](OutputDesignSheet& sheet) { return sheet.PageAs<COutputLayoutTab>(0).FindRow(1223)->IsChecked(); }},
      {"custom range on", 1, 3002, "1", 3003,
       [](OutputDesignSheet& sheet) { return sheet.PageAs<COutputIncludeTab>(1).controls.rangeOn; }},
      {"MAPE on", 2, 1766, "1", 1408,
       [](OutputDesignSheet& sheet) { return sheet.PageAs<COutputWSSTab>(2).FindRow(1766)->IsChecked(); }},
  };
  OutputDesignSheet sheet(Doc(), false);
  OutputDesignDialog dialog(&Frame(), sheet);
  dialog.Show();
  EXPECT_FALSE(Enabled(dialog, kIdDesignApply)) << "nothing changed yet";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(driver_->ShowPage(c.page, &dialog).ok);
    ASSERT_EQ(sheet.ActivePage(), static_cast<std::size_t>(c.page));
    driver_->WaitIdle();
    ExpectControlsInside(dialog);
    const auto* check = dynamic_cast<wxCheckBox*>(FindControlById(dialog, c.control));
    ASSERT_NE(check, nullptr);
    EXPECT_FALSE(check->GetValue()) << "the page shows its logic's state";
    EXPECT_FALSE(Enabled(dialog, c.follower));
    ASSERT_TRUE(driver_->SetControl(std::to_string(c.control), c.value, &dialog).ok);
    EXPECT_TRUE(c.reached(sheet)) << "the event reached the page";
    EXPECT_TRUE(Enabled(dialog, c.follower)) << "the enabling followed";
    EXPECT_TRUE(Enabled(dialog, kIdDesignApply));
  }
  Screenshot(dialog, "OutputDesignWxTest.Statistics");
  // A decimals count typed into the MAPE row reaches the document only at apply.
  ASSERT_TRUE(driver_->SetControl("1408", "4", &dialog).ok);
  EXPECT_EQ(Doc().Options().NumericOutputSettings.PrecisionMAPE, 2);
  ASSERT_TRUE(dialog.ApplyPages());
  EXPECT_EQ(Doc().Options().NumericOutputSettings.PrecisionMAPE, 4);
  EXPECT_EQ(Doc().Options().NumericOutputSettings.ColsMAPE, 8) << "on, with the width it kept";
  EXPECT_TRUE(Doc().Options().NumericOutputSettings.ColsParetoPercentage >= 0);
  EXPECT_FALSE(Enabled(dialog, kIdDesignApply)) << "nothing left to apply";
  dialog.Hide();
}

// A number that is no number leaves the page's value and the typed text alone.
TEST_F(OutputDesignWxTest, ATextThatIsNoNumberKeepsTheTypedTextAndTheValue) {
  Doc().Options().NumericOutputSettings.ColsForecast = 12;
  Doc().Options().NumericOutputSettings.PrecisionForecast = 3;
  OutputDesignSheet sheet(Doc(), false);
  OutputDesignDialog dialog(&Frame(), sheet);
  dialog.Show();
  ASSERT_TRUE(driver_->ShowPage(1, &dialog).ok);
  ASSERT_TRUE(driver_->SetControl("1642", "x", &dialog).ok);
  const auto* edit = dynamic_cast<wxTextCtrl*>(FindControlById(dialog, 1642));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->GetValue(), "x");
  EXPECT_EQ(sheet.PageAs<COutputIncludeTab>(1).FindRow(1229)->controls.edit, 3);
  ASSERT_TRUE(dialog.ApplyPages());
  EXPECT_EQ(Doc().Options().NumericOutputSettings.PrecisionForecast, 3);
  dialog.Hide();
}

// The item report's sheet has three pages and no data-label columns.
TEST_F(OutputDesignWxTest, TheItemReportSheetHasThreePagesWithoutTheLabelColumns) {
  OutputDesignSheet sheet(Doc(), true);
  OutputDesignDialog dialog(&Frame(), sheet);
  dialog.Show();
  EXPECT_EQ(dialog.Pages().GetPageCount(), 3u);
  ASSERT_TRUE(driver_->ShowPage(1, &dialog).ok);
  driver_->WaitIdle();
  ExpectControlsInside(dialog);
  EXPECT_EQ(FindControlById(dialog, 1038), nullptr);
  const wxWindow* record = FindControlById(dialog, 1170);
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->IsShown());
  Screenshot(dialog, "OutputDesignWxTest.ItemTimeSeries");
  dialog.Hide();
}

// Each page's controls carry the page's tips from the language's strings: the include page's
// additional rows count the rows chosen, the statistics and format pages' tips name what the
// control writes.
TEST_F(OutputDesignWxTest, ThePagesControlsCarryTheirTips) {
  NumericSlotRows({"Budget", "Plan", "Actual"});
  OutputDesignSheet sheet(Doc(), false);
  OutputDesignDialog dialog(&Frame(), sheet);
  dialog.Show();
  struct Case {
    int page;
    int control;
    std::string tip;
  };
  for (const Case& c :
       {Case{1, 3340, "3 additional rows chosen"}, Case{1, 1031, platform::GetResourceString(33975)},
        Case{2, 1766, platform::GetResourceString(34087)},
        Case{3, 1368, platform::GetResourceString(33899)}}) {
    SCOPED_TRACE(c.control);
    ASSERT_TRUE(driver_->ShowPage(c.page, &dialog).ok);
    const wxWindow* control = FindControlById(dialog, c.control);
    ASSERT_NE(control, nullptr);
    EXPECT_FALSE(c.tip.empty());
    EXPECT_EQ(control->GetToolTipText().utf8_string(), c.tip);
  }
  dialog.Hide();
}

// The ERP output settings: the picture beside the title, the template list with its prompt
// first, the role lists enabled by the template, OK and Apply only for a complete, changed
// mapping.
TEST_F(OutputDesignWxTest, TheErpSettingsFollowTheTemplateAndEnableOkForACompleteMapping) {
  Doc().ProjectSettings().EpicorSettings = {};
  WxEpicorOutputDlg dialog(&Frame(), Doc());
  dialog.Show();
  ExpectControlsInside(dialog);
  EXPECT_EQ(dialog.Logic().SelectedTemplate(), 0) << "the prompt";
  const auto* picture = dynamic_cast<const wxStaticBitmap*>(FindControlById(dialog, 410));
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(picture->GetBitmap().IsOk());
  EXPECT_EQ(picture->GetBitmap().GetWidth(), 32);
  for (const int role : {3536, 3537, 3538}) EXPECT_FALSE(Enabled(dialog, role));
  EXPECT_FALSE(Enabled(dialog, 1));
  ASSERT_TRUE(driver_->SetControl("3535", "^Customer - Part$", &dialog).ok);
  EXPECT_TRUE(Enabled(dialog, 3536));
  EXPECT_TRUE(Enabled(dialog, 3537));
  EXPECT_FALSE(Enabled(dialog, 3538));
  ASSERT_FALSE(dialog.Logic().LevelChoices().empty());
  const std::string level = "^" + dialog.Logic().LevelChoices().front() + "$";
  ASSERT_TRUE(driver_->SetControl("3536", level, &dialog).ok);
  ASSERT_TRUE(driver_->SetControl("1680", "/tmp/erp/", &dialog).ok);
  EXPECT_FALSE(Enabled(dialog, 1)) << "the customer is not mapped";
  ASSERT_TRUE(driver_->SetControl("3537", level, &dialog).ok);
  EXPECT_TRUE(Enabled(dialog, 1));
  EXPECT_TRUE(Enabled(dialog, 1009));
  Screenshot(dialog, "OutputDesignWxTest.ErpOutput");
  EXPECT_FALSE(Doc().ProjectSettings().EpicorSettings.IsMappingComplete()) << "only Apply and OK write";
  dialog.Hide();
}

// The query designer: the format only while a table is checked, Apply only after a change,
// and Apply writes the text into the document.
TEST_F(OutputDesignWxTest, TheQueryDesignerOffersTheFormatForCheckedTablesAndApplyAfterAChange) {
  Doc().Options().QueryReportTables.clear();
  WxSelQueryDlg dialog(&Frame(), Doc());
  dialog.Show();
  ExpectControlsInside(dialog);
  ASSERT_FALSE(dialog.Logic().TableNames().empty());
  EXPECT_FALSE(Enabled(dialog, 1368)) << "no table checked";
  EXPECT_FALSE(Enabled(dialog, 1009))
      << "nothing changed: modified " << dialog.Logic().IsModified() << " format "
      << dialog.Logic().DataFormat() << " of " << Doc().Options().QueryReportDataMode << " text "
      << dialog.Logic().SqlText() << " was " << Doc().Options().QueryReportSQL;
  auto* tables = dynamic_cast<wxCheckListBox*>(FindControlById(dialog, 2038));
  ASSERT_NE(tables, nullptr);
  tables->Check(0, true);
  wxCommandEvent checked(wxEVT_CHECKLISTBOX, tables->GetId());
  checked.SetEventObject(tables);
  checked.SetInt(0);
  tables->HandleWindowEvent(checked);
  EXPECT_TRUE(dialog.Logic().IsChecked(dialog.Logic().TableNames().front()));
  EXPECT_TRUE(Enabled(dialog, 1368));
  ASSERT_TRUE(
      driver_->SetControl("1427", "SELECT ItemId0 FROM ZELT_Items WHERE ItemId0 = 'a  b'", &dialog).ok);
  EXPECT_TRUE(Enabled(dialog, 1009));
  Screenshot(dialog, "OutputDesignWxTest.QueryDesign");
  wxWindow* apply = FindControlById(dialog, 1009);
  ASSERT_NE(apply, nullptr);
  wxCommandEvent click(wxEVT_BUTTON, apply->GetId());
  click.SetEventObject(apply);
  apply->GetEventHandler()->ProcessEvent(click);
  EXPECT_FALSE(Enabled(dialog, 1009));
  EXPECT_NE(Doc().Options().QueryReportSQL.find("'a  b'"), std::string::npos) << "quoted text as typed";
  dialog.Hide();
}

// The SQLite driver note shows the caller's message with the driver button beside OK.
TEST_F(OutputDesignWxTest, TheSqliteNoteShowsTheMessageWithTheDriverButton) {
  const CSQLiteDlg logic("The project database Plan.db cannot be opened.");
  CSQLiteView dialog(&Frame(), logic);
  dialog.Show();
  ExpectControlsInside(dialog);
  const auto* message = dynamic_cast<wxStaticText*>(FindControlById(dialog, 2005));
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->GetLabel().utf8_string(), logic.Message());
  EXPECT_TRUE(Enabled(dialog, 1673));
  EXPECT_TRUE(Enabled(dialog, 1));
  Screenshot(dialog, "OutputDesignWxTest.SqliteNote");
  dialog.Hide();
}

} // namespace
} // namespace vantrel::ui
