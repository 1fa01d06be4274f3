// Renaming row types: a calculated row only together with its stored type, with the
// references to it; any other row with the references in the pending override formulae.
#include "app/document/editing/row_rename.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "tests/app/document/item_document_fixture.h"

namespace vantrel::testing {
namespace {

// The tests rename rows in a document with two calculated rows and one external row, over a
// database that records its calls and can be told to refuse a rename. A calculated row changes in
// the document only if the database renames the stored type, and the formulas of both calculated
// rows then follow. An external row instead has its token replaced in the database's override
// formulae.
class ZeltCalcRowsRenameTest : public DocumentTest {
 protected:
  void SetUp() override {
    doc_ = MakeDocument();
    database_->connected = true;
    ExtType sales;
    sales.kind = kRowCalculated;
    sales.SetName("Sales");
    // {SALES2} begins with the name being renamed, so a replacement that ignored the closing brace
    // would wrongly give {NET SALES2}.
    sales.formulas[24265].text = "={SALES}*2+{SALES2}";
    ExtType sales2 = sales;
    sales2.SetName("Sales2");
    sales2.formulas[24265].text = "={SALES}+1";
    doc_->ProjectSettings().Rows(kRowCalculated).rows = {sales, sales2};
    ExtType price;
    price.kind = kRowExternal;
    price.SetName("Price");
    doc_->ProjectSettings().Rows(kRowExternal).rows = {price};
  }
  const ExtType& Calculated(int index) { return doc_->ProjectSettings().Rows(kRowCalculated).rows.at(index); }
  bool Called(const std::string& call) {
    return std::find(database_->calls.begin(), database_->calls.end(), call) != database_->calls.end();
  }
  std::unique_ptr<CScriptDoc> doc_;
};

TEST_F(ZeltCalcRowsRenameTest, ACalculatedRowIsRenamedOnlyWithItsStoredType) {
  // With the refusal the call is still recorded, but neither the name nor the other row's formula
  // may change.
  database_->renameSucceeds = false;
  EXPECT_FALSE(RenameRowType(*doc_, kRowCalculated, 0, "Net Sales"));
  EXPECT_TRUE(Called("rename type Sales Net Sales"));
  EXPECT_EQ(Calculated(0).name, "Sales") << "the stored type kept its name: so does the row";
  EXPECT_EQ(Calculated(1).formulas.at(24265).text, "={SALES}+1");

  database_->renameSucceeds = true;
  ASSERT_TRUE(RenameRowType(*doc_, kRowCalculated, 0, "Net Sales"));
  EXPECT_EQ(Calculated(0).name, "Net Sales");
  EXPECT_EQ(Calculated(0).BracedCode, "{NET SALES}");
  EXPECT_EQ(Calculated(0).formulas.at(24265).text, "={NET SALES}*2+{SALES2}") << "{SALES2} is another row";
  EXPECT_EQ(Calculated(1).formulas.at(24265).text, "={NET SALES}+1");
  EXPECT_TRUE(database_->Exports().IsPending(PendingExport::CalculatedGlobalFormulae));

  // Row 0 is now "Net Sales", so names are compared without regard to case.
  EXPECT_FALSE(RenameRowType(*doc_, kRowCalculated, 1, "net sales")) << "a name taken";
  EXPECT_FALSE(RenameRowType(*doc_, kRowCalculated, 5, "Other")) << "no such row";
}

TEST_F(ZeltCalcRowsRenameTest, AnyOtherRowRewritesThePendingOverrideFormulae) {
  ASSERT_TRUE(RenameRowType(*doc_, kRowExternal, 0, "List Price"));
  EXPECT_EQ(doc_->ProjectSettings().Rows(kRowExternal).rows.at(0).name, "List Price");
  // Tokens are the upper-case name in braces, so "Price" is looked for as {PRICE}.
  EXPECT_TRUE(Called("replace token {PRICE} {LIST PRICE}"));
  // An external row must not take the path of the calculated rows, which renames a stored type.
  EXPECT_FALSE(Called("rename type Price List Price"));
}

} // namespace
} // namespace vantrel::testing
