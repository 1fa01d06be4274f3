// The document's report helpers: output items, script-line items, hierarchy-order texts,
// level-name rows, string-table messages with their cap, and the overwrite question.
#include "app/document/document/report_helpers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "tests/app/document/database/sqlite_project_fixture.h"
#include "tests/app/document/document_fixture.h"

namespace vantrel::testing {
namespace {

// Checks the report helpers in two settings: a fresh document for texts, level names, messages and
// the overwrite question, and a project read from SQLite for choosing items. A test sets options
// or labels on the document, calls a helper and compares the text, list or message count. Two
// helpers carry state between calls, so order matters there: limited messages count up until
// RestartLimitedMessages, and the overwrite question remembers an answer meant for all files.
class ReportHelpersTest : public DocumentTest {};

TEST_F(ReportHelpersTest, HierarchyOrderTexts) {
  auto doc = MakeDocument();
  doc->ProjectSettings().attributeLabels = {"Region", "Product"};
  // The entries count from 0 and the number form shows each plus one, so {2, 0, 1} reads 3-1-2.
  EXPECT_EQ(FormatHierarchyOrder(*doc, {2, 0, 1}, true), "3-1-2");
  // There are only two labels, so entry 2 falls back to "ItemId" with its index, this time without
  // adding one.
  EXPECT_EQ(FormatHierarchyOrder(*doc, {2, 0, 1}, false), "ItemId2 > Region > Product");
  // An order longer than the levels and labels still names every entry.
  EXPECT_EQ(FormatHierarchyOrder(*doc, {0, 1, 2, 3, 4}, true), "1-2-3-4-5");
  EXPECT_EQ(FormatHierarchyOrder(*doc, {}, true), "");
  // This form takes the order from the project's own AttributeMaps instead of an argument.
  doc->ProjectSettings().AttributeMaps = {1, 0};
  EXPECT_EQ(GetHierarchyOrderText(*doc, false), "Product > Region");
}

TEST_F(ReportHelpersTest, LevelNameRowAdvancesTheColumn) {
  auto doc = MakeDocument();
  doc->ReadState().NameLevelsAsRead({"Region", std::string(4000, 'x'), "It's \"quoted\""});
  app::CSheetTable table;
  int column = 3;
  AppendLevelNameRow(*doc, table, 1, column);
  // Three names starting at column 3 fill 3, 4 and 5; the column comes back as the next free one,
  // ready for further headings.
  EXPECT_EQ(column, 6);
  EXPECT_EQ(table.FindCell(1, 5)->text, "It's \"quoted\"");
  EXPECT_EQ(table.GetLastColumn(), 5);
}

TEST_F(ReportHelpersTest, LimitedMessagesStopAtTheCapAndStartAgainPerCommand) {
  auto doc = MakeDocument();
  // Runs from 1, so it adds 9,999 messages and leaves room for exactly one more.
  for (int i = 1; i < kLimitedMessageCap; ++i) AddLimitedMessage(doc.get(), 33812, "x", "y", -1);
  EXPECT_EQ(doc->Messages().Size(), static_cast<std::size_t>(kLimitedMessageCap - 1));
  AddLimitedMessage(doc.get(), 33812, "x", "y", -1); // the 10,000th: the limit message
  EXPECT_EQ(doc->Messages().Size(), static_cast<std::size_t>(kLimitedMessageCap));
  AddLimitedMessage(doc.get(), 33812, "x", "y", -1); // the 10,001st: nothing
  EXPECT_EQ(doc->Messages().Size(), static_cast<std::size_t>(kLimitedMessageCap));

  doc->RunSession().RestartLimitedMessages(); // a new command run starts again
  AddLimitedMessage(doc.get(), 33812, "", "", 3);
  EXPECT_EQ(doc->RunSession().LimitedMessageCount(), 1);
  // Restarting resets the count only. The 10,000 earlier messages stay in the list and the new one
  // joins them.
  EXPECT_EQ(doc->Messages().Size(), static_cast<std::size_t>(kLimitedMessageCap + 1));
}

TEST_F(ReportHelpersTest, ResourceMessagesInBatchReachTheListEveryTime) {
  auto doc = MakeDocument();
  RunAsBatch();
  AddMessageFromResource(doc.get(), 33812, "first", -1);
  AddMessageFromResource(doc.get(), 33812, "second", -1);
  EXPECT_EQ(doc->Messages().Size(), 2u);
  // In a batch run these messages also mark the session as failed.
  EXPECT_TRUE(session_->Failed());
  // Without a document the call returns 0.
  EXPECT_EQ(AddMessageFromResource(nullptr, 33812, "", -1), 0);
}

TEST_F(ReportHelpersTest, OverwriteAnswers) {
  auto doc = MakeDocument();
  const std::string templatePath = (output_ / "template.csv").string();
  std::string out;
  OverwriteQuestion question;
  int asked = 0;
  int reply = kOverwriteNo;
  // The lambda captures by reference, so changing reply later changes what the next question is
  // answered with, and asked counts the questions really put.
  question.ask = [&](const std::string&) {
    ++asked;
    return reply;
  };
  // No file: written without a question.
  EXPECT_TRUE(ConfirmFileOverwrite(*doc, question, templatePath, "Report", out));
  // The folder and extension come from the template path, the file name from the given text.
  EXPECT_EQ(out, (output_ / "Report.csv").string());
  EXPECT_EQ(asked, 0);
  // The temporary stream closes at the end of the statement, so the file exists before the next
  // call looks for it.
  std::ofstream(out) << "old";
  EXPECT_FALSE(ConfirmFileOverwrite(*doc, question, templatePath, "Report", out)); // No
  reply = kOverwriteYes;
  EXPECT_TRUE(ConfirmFileOverwrite(*doc, question, templatePath, "Report", out));
  EXPECT_EQ(asked, 2);
  // A plain Yes covered one call only, so this call asks for the third time; its answer is then
  // kept in the question.
  reply = kOverwriteYesToAll;
  EXPECT_TRUE(ConfirmFileOverwrite(*doc, question, templatePath, "Report", out));
  reply = kOverwriteNo;
  EXPECT_TRUE(ConfirmFileOverwrite(*doc, question, templatePath, "Report", out)); // not asked again
  EXPECT_EQ(asked, 3);
  // The kept answer has to be cleared, or yes to all would still decide.
  question.answer = kOverwriteNotAsked;
  reply = kOverwriteCancel;
  EXPECT_FALSE(ConfirmFileOverwrite(*doc, question, templatePath, "Report", out));
  // Cancel is kept as well: the second call refuses without asking, which leaves the count at 4.
  EXPECT_FALSE(ConfirmFileOverwrite(*doc, question, templatePath, "Report", out));
  EXPECT_EQ(asked, 4);
  // A batch run answers yes to all without asking.
  RunAsBatch();
  question.answer = kOverwriteNotAsked;
  EXPECT_TRUE(ConfirmFileOverwrite(*doc, question, templatePath, "Report", out));
  EXPECT_EQ(question.answer, kOverwriteYesToAll);
  EXPECT_EQ(asked, 4);
}

// Output items and line items over the real document read into its SQLite project database.
class ReportHelpersDatabaseTest : public SqliteProjectTest {};

TEST_F(ReportHelpersDatabaseTest, FilterOutputItemsOverTheOptionMatrix) {
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  const int count = doc->GetMainItemCount();
  ASSERT_GT(count, 2);
  std::vector<int> all;
  int endItems = 0;
  int groups = 0;
  for (int i = 0; i < count; ++i) {
    all.push_back(i);
    CItem* item = doc->GetItem(i);
    // A fit length above 0 makes the item count as forecast; otherwise the unforecast rule would
    // disturb the matrix.
    item->nFitLength = 12; // as a forecast run leaves them
    if (item->line.nKind == kLineItem) ++endItems;
    if (item->line.nKind == kLineGroup) ++groups;
  }
  // The expected counts leave out both invalid indexes, so the filter has to drop them before it
  // looks up an item.
  all.push_back(count + 50); // an item that no longer exists
  all.push_back(-1);
  struct Case {
    int excludeGroups, excludeSingular, selector;
    int expected;
  };
  // The item report selector ignores both exclusions, as the last case shows with the same options
  // as the one before.
  const Case cases[] = {
      {1, 0, kOutputItemsNumericOutput, endItems},
      {0, 0, kOutputItemsNumericOutput, endItems + groups},
      {0, 1, kOutputItemsNumericOutput, groups},
      {1, 1, kOutputItemsNumericOutput, endItems}, // singular exclusion only without group exclusion
      {1, 1, kOutputItemsItemReport, endItems + groups},
  };
  for (const Case& c : cases) {
    doc->Options().ExcludeGrpTotalsOut = c.excludeGroups;
    doc->Options().ExcludeSingularItems = c.excludeSingular;
    std::vector<int> out;
    FilterOutputItems(*doc, all, out, c.selector);
    EXPECT_EQ(static_cast<int>(out.size()), c.expected) << c.excludeGroups << c.excludeSingular << c.selector;
  }
  // Unforecast items: left out unless the selector's option says otherwise.
  doc->GetItem(0)->nFitLength = 0;
  // ExcludeSingularItems is still 1 from the last case, a setting under which only groups got
  // through, so groups must be allowed for item 0 to pass.
  doc->Options().ExcludeGrpTotalsOut = 0;
  doc->Options().OutputUnforecastedItems = 0;
  std::vector<int> out;
  FilterOutputItems(*doc, {0}, out, kOutputItemsNumericOutput);
  EXPECT_TRUE(out.empty());
  doc->Options().OutputUnforecastedItems = 1;
  FilterOutputItems(*doc, {0}, out, kOutputItemsNumericOutput);
  EXPECT_EQ(out, (std::vector<int>{0}));

  std::vector<int> line;
  CollectLineItems(*doc, doc->GetItem(1)->nLineIndex, line);
  EXPECT_FALSE(line.empty());
  // Checks that no item of another line got in, not that the line is complete.
  for (const int index : line) EXPECT_EQ(doc->GetItem(index)->nLineIndex, doc->GetItem(1)->nLineIndex);
}

} // namespace
} // namespace vantrel::testing
