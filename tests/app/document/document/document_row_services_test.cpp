// The document's rows as the hierarchy reads them: each row type converted field by field,
// the lists by kind kept while the document's rows stay the same, the row labels and names
// the document answers, and the main hierarchy bound to the database's override services.
#include "app/document/document/document_row_services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/state/row_definitions.h"
#include "tests/app/core/hierarchy/row_services_test_support.h"
#include "tests/app/document/document_fixture.h"

namespace vantrel::testing {
namespace {

ExtType Calculated(const std::string& name) {
  ExtType type = MakeRowType(kRowCalculated);
  type.name = name;
  type.UpdateBracedCode();
  return type;
}

TEST(RowDefinitionConversion, EveryFieldTheCoreReadsIsCarried) {
  ExtType type;
  type.kind = kRowExternal;
  type.name = "Promo";
  type.BracedCode = "{PROMO}";
  type.OverrideRow = 2;
  type.Converts = true;
  type.Disaggregate = true;
  type.Aggregable = 1;
  type.Display = 3;
  type.shownAtThisLevel = 0;
  type.CalcRowScope = true;
  type.Reserved = true;
  type.HierLevel = 1;
  type.OriginOffset = -2;
  type.ArrIndex = 11;
  type.formulas[24300].text = "{BASE}*2";
  type.formulas[24301].text = "";
  const RowDefinition row = ToRowDefinition(type, 4);
  EXPECT_EQ(row.kind, kRowKindExternal);
  EXPECT_EQ(row.name, "Promo");
  EXPECT_EQ(row.index, 4);
  EXPECT_EQ(row.reference, "{PROMO}");
  EXPECT_EQ(row.OverrideRow, 2);
  EXPECT_TRUE(row.Converts && row.Disaggregate && row.Aggregable && row.Display);
  EXPECT_FALSE(row.shownAtLevel);
  EXPECT_TRUE(row.CalcRowScope && row.Reserved);
  EXPECT_EQ(row.HierLevel, 1);
  EXPECT_EQ(row.OriginOffset, -2);
  EXPECT_EQ(row.ArrIndex, 11);
  EXPECT_EQ(row.formulas, (std::map<int, std::string>{{24300, "{BASE}*2"}, {24301, ""}}));

  // A hidden row (display order 0) without a braced code of its own: the name, braced.
  type.Display = 0;
  type.BracedCode.clear();
  type.name = "Lost sales";
  const RowDefinition hidden = ToRowDefinition(type, 0);
  EXPECT_FALSE(hidden.Display);
  EXPECT_EQ(hidden.reference, "{LOST SALES}");
}

class DocumentRowServicesTest : public DocumentTest {};

TEST_F(DocumentRowServicesTest, ListsFollowTheDocumentsRowsAndStayWhileTheyDoNotChange) {
  auto doc = MakeDocumentWithOwnItems();
  DocumentRowServices rows(*doc);
  EXPECT_TRUE(rows.GetCalculatedRows().empty());
  doc->ProjectSettings().Rows(kRowCalculated).rows = {Calculated("Margin"), Calculated("Cover")};
  const RowDefinitionTable& calculated = rows.GetCalculatedRows();
  ASSERT_EQ(calculated.size(), 2U);
  EXPECT_EQ(calculated[1].name, "Cover");
  EXPECT_EQ(calculated[1].index, 1);
  EXPECT_EQ(calculated[1].reference, "{COVER}");
  const std::string* first = &calculated[0].name;
  EXPECT_EQ(&rows.GetCalculatedRows()[0].name, first) << "the same rows are not copied again";
  EXPECT_TRUE(rows.GetExternalRows().empty());

  // Every kind's rows together, and the lists of kinds the project does not use are empty.
  const RowDefinitionTable all = rows.GetRowDefinitions();
  EXPECT_EQ(std::count_if(all.begin(), all.end(),
                          [](const RowDefinition& r) { return r.kind == kRowKindCalculated; }),
            2);
  EXPECT_EQ(rows.GetRowDisplayLabel(kRowCalculated, 1), "Cover");
  EXPECT_EQ(rows.GetRowDisplayLabel(kRowCalculated, 2), "");

  doc->ProjectSettings().Rows(kRowCalculated).rows.pop_back();
  EXPECT_EQ(rows.GetCalculatedRows().size(), 1U);
}

// Override grid rows are addressed by their grid row (the numbered rows from 4): the name of
// the row type the document's row map holds there, else the default label.
TEST_F(DocumentRowServicesTest, OverrideGridRowsAreLabelledByTheirRowTypeElseByDefault) {
  auto doc = MakeDocumentWithOwnItems();
  DocumentRowServices rows(*doc);
  doc->Options().OverrideRows = 2;
  BuildOverrideRowTypes(doc->ProjectSettings().Rows(kRowOverride), doc->Options());
  doc->ProjectSettings().Rows(kRowOverride).rows[3].SetName("Plan"); // override row 1
  EXPECT_EQ(rows.GetRowDisplayLabel(2, 4), "Override 1") << "the row map is built when the rows change";
  RefreshRowTypes(*doc);
  EXPECT_EQ(rows.GetRowDisplayLabel(2, 4), "Plan");
  EXPECT_EQ(rows.GetRowDisplayLabel(2, 5), "Override 2");
  EXPECT_EQ(rows.GetRowDisplayLabel(2, 9), "") << "past the forecast row";
  EXPECT_EQ(rows.FindRowTypeByName("no such row"), std::nullopt);
  EXPECT_EQ(rows.GetDefaultRowName(), doc->ProjectSettings().FixedRows().at(kRowStatForecast).name);
}

// The document hands its main hierarchy the rows and its database's override services: a
// reconciliation brings the database's in-place overrides in.
TEST_F(DocumentRowServicesTest, TheMainHierarchyReconcilesThroughTheDatabase) {
  auto fake = std::make_unique<FakeDatabase>();
  testing_support::FakeOverrideDatabase overrides;
  fake->overrideDatabase = &overrides;
  ownItemsDatabase_ = std::move(fake);
  auto doc = MakeDocumentWithOwnItems();
  doc->MainHierarchy().ReconcileAllOverrides();
  EXPECT_EQ(overrides.applied, 1);
}

} // namespace
} // namespace vantrel::testing
