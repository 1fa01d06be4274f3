// A report window filled by the document: a kind whose table report this build lacks, or
// whose settings are incomplete, shows one cell saying so; graphs and the override editor
// get no table.
#include <gtest/gtest.h>

#include "app/document/document/view_registry.h"
#include "app/document/views/report_view_commands.h"
#include "tests/app/document/item_document_fixture.h"

namespace vantrel::testing {
namespace {

using ViewCommandsFillTest = ItemDocumentTest;

TEST_F(ViewCommandsFillTest, AnEmptyWindowSaysWhyItHasNoRows) {
  auto doc = MakeItemDocument(2, 0);
  doc->SetProjectState(kStateForecastMade);
  app::CSheetTable table;
  table.SetText(4, 4, "left from before");
  for (const int kind : {0, 21}) {
    EXPECT_EQ(FillReportView(*doc, kind, table).outcome, ReportOutcome::NoWriter);
    EXPECT_EQ(table.GetTextOrNull(1, 1),
              "The report of kind " + std::to_string(kind) + " is not available in this build.");
    EXPECT_EQ(table.FindCell(4, 4), nullptr);
  }
  // The ERP output before its roles are mapped.
  EXPECT_EQ(FillReportView(*doc, ToInt(ViewKind::EpicorOutput), table).outcome,
            ReportOutcome::SettingsIncomplete);
  EXPECT_NE(table.GetTextOrNull(1, 1).find("ERP output"), std::string::npos);
  // Graph 2 and the override editor draw no table.
  for (const int kind : {13, kViewKindOverride}) {
    FillReportView(*doc, kind, table);
    EXPECT_EQ(table.FindCell(1, 1), nullptr) << kind;
  }
}

} // namespace
} // namespace vantrel::testing
