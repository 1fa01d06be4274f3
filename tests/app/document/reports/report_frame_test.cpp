// The report writer frame: which writer each kind reaches, when the finishing pass runs, and
// what a kind whose writer is not part of the build hands back.
#include "app/document/document/reports/report_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/document/document/report_helpers.h"
#include "app/document/document/view_registry.h"
#include "app/document/document/view_state/view_kinds.h"
#include "tests/app/document/database/sqlite_project_fixture.h"
#include "tests/app/document/document_fixture.h"

namespace vantrel::testing {
namespace {

// Puts a writer into the document's table that records its calls and writes a heading and
// three rows whose first column sorts descending when finished.
void AddRecordingWriter(CScriptDoc& doc, const std::string& name, std::vector<ReportWriterCall>* calls) {
  doc.ReportWriters().Register(name, [calls](CScriptDoc&, const ReportWriterCall& call) {
    calls->push_back(call);
    call.table.SetText(1, 1, "Value");
    for (int row = 2; row <= 4; ++row) {
      call.table.SetInteger(row, 1, row);
      call.rowItems[row] = row - 2;
    }
  });
}

// A descending sort on column 1 of the kind, applied.
void SortDescending(CScriptDoc& doc, int kind) {
  CViewSlot& slot = doc.ProjectSettings().views[kind];
  slot.applyFilter = 1;
  slot.columns[1].sorted = true;
  slot.columns[1].ascending = false;
  slot.columns[1].sortTime = 1;
}

class ReportFrameTest : public DocumentTest {
 protected:
  static int FirstValue(app::CSheetTable& table) { return table.FindCell(2, 1)->integer; }
};

TEST_F(ReportFrameTest, OverrideReportFollowsTheLayoutOption) {
  auto doc = MakeDocument();
  for (const auto& [layout, name] :
       std::vector<std::pair<int, std::string>>{{0, "WriteOverrideReport"},
                                                {1, "WriteOverrideRepositoryReport"},
                                                {2, "WriteOverrideRepositoryReport"},
                                                {3, "WriteOverrideRepositoryReport"}}) {
    doc->Options().OverrideReportFilter.OvrRepoLayout = layout;
    EXPECT_EQ(ReportWriterName(*doc, kViewKindOverrideReport), name) << layout;
    std::vector<ReportWriterCall> calls;
    AddRecordingWriter(*doc, name, &calls);
    app::CSheetTable table;
    EXPECT_EQ(WriteReport(*doc, kViewKindOverrideReport, 2, table, false).outcome, ReportOutcome::Written);
    EXPECT_EQ(calls.size(), 1u) << layout;
  }
}

TEST_F(ReportFrameTest, KindsWithoutWriterOrNotBuiltSayWhatTheyAre) {
  auto doc = MakeDocument();
  for (const int kind : {0, 1, 2, 3, 6, 10, 11, 12, 13, 16, 21, 40, -3}) {
    app::CSheetTable table;
    const ReportResult result = WriteReport(*doc, kind, 2, table, false);
    EXPECT_EQ(result.outcome, ReportOutcome::NoWriter) << kind;
    EXPECT_TRUE(table.IsEmpty()) << kind;
    EXPECT_FALSE(result.finished) << kind;
  }
  // The outlier report's writer is not registered in this build: not an empty "report".
  app::CSheetTable table;
  const ReportResult outlier = WriteReport(*doc, kViewKindOutlierReport, 2, table, false);
  EXPECT_EQ(outlier.outcome, ReportOutcome::NotAvailable);
  EXPECT_NE(ReportOutcomeText(outlier, kViewKindOutlierReport).find("not available in this build"),
            std::string::npos);
}

TEST_F(ReportFrameTest, EpicorOutputWithIncompleteSettingsWritesNothing) {
  auto doc = MakeDocument();
  std::vector<ReportWriterCall> calls;
  AddRecordingWriter(*doc, "WriteEpicorOutput", &calls);
  app::CSheetTable table;
  EXPECT_EQ(WriteReport(*doc, 27, 2, table, false).outcome, ReportOutcome::SettingsIncomplete);
  EXPECT_TRUE(calls.empty());
  doc->ProjectSettings().EpicorSettings.templateNumber = 1;
  doc->ProjectSettings().EpicorSettings.roles = {{"Part", "Sku"}};
  doc->ProjectSettings().EpicorSettings.outputFolder = "/tmp";
  EXPECT_EQ(WriteReport(*doc, 27, 2, table, false).outcome, ReportOutcome::Written);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(ReportFrameTest, FinishingRunsExceptForNumericOutputItemReportAndAllItemExports) {
  auto doc = MakeDocument();
  std::vector<ReportWriterCall> calls;
  AddRecordingWriter(*doc, "WriteOutlierReport", &calls);
  SortDescending(*doc, kViewKindOutlierReport);
  {
    app::CSheetTable table;
    EXPECT_TRUE(WriteReport(*doc, kViewKindOutlierReport, 2, table, false).finished);
    EXPECT_EQ(FirstValue(table), 4);
    // The row map followed the sorted rows and the listed items are its values.
    EXPECT_EQ(doc->ProjectSettings().views[kViewKindOutlierReport].rowItems.at(2), 2);
    EXPECT_EQ(doc->ProjectSettings().views[kViewKindOutlierReport].itemSet, (std::set<int>{0, 1, 2}));
  }
  doc->Options().ExportItems = 2;
  {
    app::CSheetTable table;
    EXPECT_FALSE(WriteReport(*doc, kViewKindOutlierReport, 2, table, true).finished);
    EXPECT_EQ(FirstValue(table), 2);
  }
  {
    app::CSheetTable table; // a grid refill finishes whatever the export scope
    EXPECT_TRUE(WriteReport(*doc, kViewKindOutlierReport, 2, table, false).finished);
  }
  app::CSheetTable numeric;
  EXPECT_FALSE(WriteReport(*doc, kViewKindNumericOutput, 2, numeric, false).finished);
}

TEST_F(ReportFrameTest, OverrideFileIsAlwaysWrittenAsExport) {
  auto doc = MakeDocument();
  std::vector<ReportWriterCall> calls;
  AddRecordingWriter(*doc, "WriteOverrideReport", &calls);
  app::CSheetTable table;
  WriteReport(*doc, 29, 2, table, false);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_TRUE(calls[0].exportFlag);
  EXPECT_EQ(calls[0].kind, 29);
}

TEST(ReportFrameKinds, TitlesOpenFlagsHintsAndExceptionTypes) {
  EXPECT_FALSE(GetViewKindInfo(12).has_value());
  EXPECT_FALSE(GetViewKindInfo(32).has_value());
  for (int kind = 0; kind < 32; ++kind) {
    if (kind == 12) continue;
    ASSERT_TRUE(GetViewKindInfo(kind).has_value()) << kind;
    EXPECT_EQ(GetViewKindInfo(kind)->kind, kind);
  }
  EXPECT_EQ(GetViewKindInfo(ToInt(ViewKind::Graph4))->openFlag, "ViewGraph4");
  EXPECT_EQ(GetViewKindInfo(ToInt(ViewKind::ExceptionsCustom))->exceptionTitleId, 33406);
  EXPECT_EQ(GetViewKindInfo(ToInt(ViewKind::OverrideFile))->hint, 0);
  EXPECT_TRUE(GetViewKindInfo(ToInt(ViewKind::EpicorOutput))->openFlag.empty());
  const std::pair<int, int> types[] = {{7, 0}, {17, 4}, {18, 3}, {19, 7}, {20, 5}, {22, 9}, {4, 0}};
  ExceptionsReportOptions options;
  ExceptionsReportOptions copy;
  options.ExceptionsType = 1;
  for (const auto& [kind, type] : types) {
    EXPECT_EQ(GetExceptionReportType(kind), type) << kind;
    EXPECT_EQ(GetExceptionOptionsForKind(options, copy, kind).ExceptionsType, type);
  }
  EXPECT_EQ(options.ExceptionsType, 1);
}

// The item report on the real document and project database: the items of the scope that
// qualify go to the numeric output writer in item-report mode, and the table is not finished.
class ReportFrameDatabaseTest : public SqliteProjectTest {};

TEST_F(ReportFrameDatabaseTest, ItemReportGoesThroughTheNumericOutputWriter) {
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  ASSERT_GT(doc->GetMainItemCount(), 0);
  app::CSheetTable table;
  EXPECT_EQ(WriteReport(*doc, kViewKindItemReport, 2, table, false).outcome, ReportOutcome::NotAvailable);

  std::vector<int> seen;
  int mode = -1;
  doc->ReportWriters().Register("WriteNumericOutput", [&](CScriptDoc&, const ReportWriterCall& call) {
    mode = call.kind;
    seen = *call.items;
    call.table.SetText(1, 1, "Item");
  });
  doc->Options().ItemReportUnforecastedItems = 1; // read, not forecast: every read item qualifies
  doc->ProjectSettings().views[kViewKindItemReport].contentVariant = 2;
  SortDescending(*doc, kViewKindItemReport);
  const ReportResult result = WriteReport(*doc, kViewKindItemReport, 10, table, false);
  EXPECT_EQ(result.outcome, ReportOutcome::Written);
  EXPECT_FALSE(result.finished);
  EXPECT_EQ(mode, kViewKindItemReport);
  int reportable = 0; // end items and groups
  for (int i = 0; i < doc->GetMainItemCount(); ++i)
    reportable += doc->GetItem(i)->line.nKind == kLineItem || doc->GetItem(i)->line.nKind == kLineGroup;
  EXPECT_EQ(static_cast<int>(seen.size()), reportable);
  EXPECT_GT(reportable, 0);

  // Unforecast items are left out when the option is off.
  doc->Options().ItemReportUnforecastedItems = 0;
  std::vector<int> all(static_cast<std::size_t>(doc->GetMainItemCount()));
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
  std::vector<int> kept;
  FilterOutputItems(*doc, all, kept, kOutputItemsItemReport);
  EXPECT_TRUE(kept.empty());
}

} // namespace
} // namespace vantrel::testing
