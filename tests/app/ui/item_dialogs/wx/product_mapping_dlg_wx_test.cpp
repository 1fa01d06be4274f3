// The product-mapping window in the real main window on the example project: opened again, it
// comes back where it closed, as wide as it was left and as high as it opens, and the source
// list's top row is remembered with the place.
#include <gtest/gtest.h>
#include <wx/listbox.h>

#include <memory>
#include <string>

#include "app/document/document/script_doc.h"
#include "app/ui/item_dialogs/product_mapping.h"
#include "app/ui/item_dialogs/wx/product_mapping_dlg.h"
#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/testing/wx/ui_driver.h"
#include "tests/app/ui/shell/wx/desktop_environment.h"
#include "tests/app/ui/shell/wx/open_project_test.h"

namespace vantrel::ui {
namespace {

using desktop_test::Frame;

class ProductMappingDlgWxTest : public desktop_test::OpenProjectTest {
 protected:
  void SetUp() override { OpenBatchExample(true); }
  // A window on the memory, shown; the caller closes it.
  WxProductMappingDlg* Open() {
    auto* dialog = new WxProductMappingDlg(&Frame(), Doc(),
                                           std::make_unique<CProductMappingDlg>(Doc(), memory_), nullptr);
    dialog->Show();
    EXPECT_TRUE(driver_->WaitIdle());
    return dialog;
  }
  static wxListBox& Sources(WxProductMappingDlg& dialog) {
    return *dynamic_cast<wxListBox*>(dialog.GetDlgItem(kPmSources));
  }

  ProductMappingMemory memory_;
};

TEST_F(ProductMappingDlgWxTest, OpenedAgainTheWindowIsWhereItClosedAndAsWideAsItWasLeft) {
  if (!Ready()) return;
  const DriveResult selected = driver_->SelectItem({"R1", "C1", "P0001"});
  ASSERT_TRUE(selected.ok) << selected.reason;
  WxProductMappingDlg* first = Open();
  EXPECT_FALSE(first->GetDlgItem(kPmHelp)->IsEnabled()); // no help given to this window
  const wxSize opened = first->GetSize();
  first->SetSize(40, 30, opened.x + 100, opened.y);
  ASSERT_TRUE(driver_->WaitIdle());
  const int top = Sources(*first).GetTopItem();
  ASSERT_GE(top, 0);
  ASSERT_TRUE(first->CloseOnRequest());
  ASSERT_TRUE(driver_->WaitIdle());
  ASSERT_TRUE(memory_.place.has_value());
  EXPECT_EQ(memory_.topRow, top);

  WxProductMappingDlg* again = Open();
  EXPECT_EQ(again->GetPosition(), wxPoint(40, 30));
  EXPECT_EQ(again->GetSize(), wxSize(opened.x + 100, opened.y));
  EXPECT_TRUE(again->CloseOnRequest());
  ASSERT_TRUE(driver_->WaitIdle());
}

} // namespace
} // namespace vantrel::ui
