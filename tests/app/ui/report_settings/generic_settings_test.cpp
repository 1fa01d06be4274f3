// The column chooser of the three list reports over a document: the rows of each kind, the
// debug-only origin row, and unchecking every attribute.
#include "app/ui/report_settings/generic_settings.h"

#include <gtest/gtest.h>

#include "app/document/document/view_registry.h"
#include "platform/strings/string_table.h"
#include "tests/app/document/document_fixture.h"

namespace vantrel::ui {
namespace {

std::string Text(int id) { return platform::GetResourceString(id); }

class GenericSettingsTest : public testing::DocumentTest {
 protected:
  void SetUp() override {
    doc_ = MakeDocument();
    // These become the attribute rows at indexes 5 and 6, after five fixed rows that every kind
    // tested here starts with.
    doc_->Definition().ReplaceFilterTypes({"Region", "Brand"});
  }
  static std::vector<std::string> Names(CGenericSettingsDlg& dialog) {
    std::vector<std::string> names;
    for (const auto& row : dialog.Rows()) names.push_back(row.name);
    return names;
  }
  std::unique_ptr<CScriptDoc> doc_;
};

TEST_F(GenericSettingsTest, EachReportKindListsItsOwnColumnsInTheTablesOrder) {
  struct Case {
    int kind;
    // Order matters here, since the whole name list is compared and not just its contents.
    std::vector<int> after; // the string ids after the attribute rows
  };
  for (const Case& c : {Case{5, {33435, 33681, 37214, 37213, 36729}},
                        Case{23, {33435, 33681, 37214, 37213, 33565, 34574, 33421, 33827, 36649}},
                        Case{28, {33435, 33681, 36920, 33565, 34574}}}) {
    // The last member names the attribute columns already shown, which is why Brand opens checked
    // and Region does not.
    GenericSettingsRequest request{c.kind, 0, 0, {"Brand"}};
    CGenericSettingsDlg dialog(*doc_, request);
    dialog.OnInitDialog();
    std::vector<std::string> expected = {Text(33774), Text(37250), Text(37251), Text(37252),
                                         Text(37253), "Region",    "Brand"};
    // Kind 5 thus expects 7 + 5 = 12 rows and kind 23 expects 7 + 9 = 16.
    for (const int id : c.after) expected.push_back(Text(id));
    EXPECT_EQ(Names(dialog), expected) << c.kind;
    EXPECT_FALSE(dialog.Rows()[5].checked);
    EXPECT_TRUE(dialog.Rows()[6].checked) << "Brand is shown";
  }
}

TEST_F(GenericSettingsTest, TheOriginRowIsOfferedOnlyInTheDebugKeysModeAndTheRowsAfterKeepTheirPlaces) {
  doc_->ProjectSettings().ItemCommentsSettings = ItemCommentsReportSettings{0, 0, 1, 1};
  // Both modes run against the same document, so whatever one pass stores is still there for the
  // next.
  for (const bool debug : {false, true}) {
    doc_->RunSession().SetDebugKeys(debug);
    GenericSettingsRequest request{28, 0, 0, {}};
    CGenericSettingsDlg dialog(*doc_, request);
    dialog.OnInitDialog();
    const std::vector<std::string> names = Names(dialog);
    const bool hasOrigin = std::find(names.begin(), names.end(), Text(33665)) != names.end();
    EXPECT_EQ(hasOrigin, debug);
    // The created-on row stores the comments report's created-on switch either way.
    const auto created = std::find(names.begin(), names.end(), Text(36920)) - names.begin();
    // The row is looked up by name because the list differs between the two modes. The lookup
    // relies on the created-on row being listed for kind 28.
    dialog.Rows()[static_cast<std::size_t>(created)].checked = true;
    dialog.Apply();
    EXPECT_EQ(doc_->ProjectSettings().ItemCommentsSettings.InclCreate, 1);
    // The origin flag must stay 0 even when its row is offered, because that row was left
    // unchecked. A mix-up between neighbouring rows would show here.
    EXPECT_EQ(doc_->ProjectSettings().ItemCommentsSettings.InclOrigin, 0);
    // Cleared so that the second pass cannot succeed on the value stored by the first.
    doc_->ProjectSettings().ItemCommentsSettings.InclCreate = 0;
  }
  doc_->RunSession().SetDebugKeys(false);
}

TEST_F(GenericSettingsTest, UncheckingEveryAttributeLeavesTheReportWithoutAttributeColumns) {
  // The view slot and the request both start with the two attributes, so finding them empty later
  // proves that they were written.
  GetOrInsertViewSlot(doc_->ProjectSettings().views, 23).attrFilterTypes = {"Region", "Brand"};
  GenericSettingsRequest request{23, 0, 0, {"Region", "Brand"}};
  CGenericSettingsDlg dialog(*doc_, request);
  dialog.OnInitDialog();
  dialog.Rows()[5].checked = false;
  dialog.Rows()[6].checked = false;
  // Index 7 is the first row after the two attributes. Checking it shows that ordinary columns are
  // still stored when no attribute is left.
  dialog.Rows()[7].checked = true; // description
  dialog.OnOK();
  EXPECT_TRUE(GetOrInsertViewSlot(doc_->ProjectSettings().views, 23).attrFilterTypes.empty());
  // The dialog writes the result back into the caller's request as well as into the view slot, so
  // an empty choice has to reach both.
  EXPECT_TRUE(request.attributeColumns.empty());
  EXPECT_EQ(doc_->ProjectSettings().ProductMappingSettings.InclDesc, 1);
  EXPECT_TRUE(doc_->IsModified());
}

} // namespace
} // namespace vantrel::ui
