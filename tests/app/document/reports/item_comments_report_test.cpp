// The item comments report of a project in its SQLite database: its own heading row, a row
// per comment in comment order, the optional origin, date and author columns, the scope
// names of the report kinds, hostile comment texts kept as text in the saved workbook and
// csv file, and the sample comments of the debug keys.
#include "app/document/reports/item_comments_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/settings/app_settings.h"
#include "app/core/settings/data_source_types.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/view_registry.h"
#include "app/document/exports/report_export.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/workbook/workbook.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {
namespace {

namespace wb = platform::workbook;

// Serves both as the key into ProjectSettings().views and as the kind stored in the slot itself,
// so the two have to stay equal.
constexpr int kItemCommentsKind = 28;
std::string T(int id) { return platform::GetResourceString(id); }

// Created and last updated get the same day number, so a test orders its comments in time with one
// argument: 44000.0 lies 1000 days before 45000.0.
ItemComment Comment(const std::string& user, int origin, const std::string& text, double created) {
  ItemComment comment;
  comment.strUser = user;
  comment.nOrigin = origin;
  comment.strText = text;
  comment.created = comment.lastUpdated = platform::OleDate(created);
  return comment;
}

class ItemCommentsReportTest : public SqliteProjectTest {
 protected:
  void SetUp() override {
    SqliteProjectTest::SetUp();
    // A skip in the base SetUp only returns from that function, so this one has to stop by itself
    // before it reads a project.
    if (IsSkipped()) return;
    doc_ = ReadSqliteProject(FlatAndRisingSales());
    for (int i = 0; i < doc_->GetMainItemCount(); ++i) index_[doc_->GetItem(i)->line.szName] = i;
    // The subscript creates the slot if the project has none. Content variant 2 is the scope "All
    // Items", so a test need not make P1 the active item first.
    CViewSlot& slot = doc_->ProjectSettings().views[kItemCommentsKind];
    slot.kind = kItemCommentsKind;
    slot.contentVariant = 2;
    slot.inclDesc = 0;
    // All four optional columns start switched off, which together with inclDesc 0 leaves just the
    // level columns and the comment text.
    doc_->ProjectSettings().ItemCommentsSettings = {0, 0, 0, 0};
  }
  // A name the project does not hold makes at() throw instead of quietly adding an index 0 for it.
  CItem& Item(const std::string& name) { return *doc_->GetItem(index_.at(name)); }
  // Both outputs are emptied first because a test may write twice: cells or row entries of a wider
  // or longer first report would otherwise mix with the second.
  void Write() {
    table_.Clear();
    rows_.clear();
    EXPECT_EQ(WriteItemCommentsReport(*doc_, 10, table_, &rows_), 1);
  }
  // The marker tells a cell that was not written from one that holds an empty text.
  std::string Text(int row, int column) const {
    const app::SheetCell* cell = table_.FindCell(row, column);
    return cell != nullptr ? cell->text.str() : std::string("<none>");
  }
  // Columns count from 1 here: an item's own name stands in column Levels() and the report's
  // further columns begin at Levels() + 1.
  int Levels() const { return GetLevelCount(*doc_); }
  std::unique_ptr<CScriptDoc> doc_;
  std::map<std::string, int> index_;
  app::CSheetTable table_;
  // Sheet row of each comment to the index of its item. Being ordered by row, it yields the
  // comments from top to bottom when iterated.
  std::map<int, int> rows_;
};

TEST_F(ItemCommentsReportTest, OneRowPerCommentInCommentOrderWithTheChosenColumns) {
  Item("P1").comments = {Comment("zoe", -1, "later", 45000.0), Comment("al", 24245, "first", 44000.0),
                         Comment("al", 24245, "first", 44000.0)};
  Write();
  // All four options off: the item cells and the comment text; the text heading is last.
  EXPECT_EQ(Text(1, Levels() + 1), T(platform::kIdsWordComment));
  EXPECT_EQ(table_.FindCell(1, Levels() + 2), nullptr);
  ASSERT_EQ(rows_.size(), 3u) << "equal comments each get their row; P2 has none";
  std::vector<std::string> texts;
  for (const auto& [row, item] : rows_) {
    EXPECT_EQ(item, index_.at("P1"));
    EXPECT_EQ(Text(row, Levels()), "P1");
    texts.push_back(Text(row, Levels() + 1));
  }
  // The comments were stored out of order, so the expected sequence is a sorted copy. It uses the
  // ordering of ItemComment itself, and the test does not spell out which field decides.
  std::vector<ItemComment> sorted = Item("P1").comments;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(texts, (std::vector<std::string>{sorted[0].strText, sorted[1].strText, sorted[2].strText}));

  // With every option and the description on, five columns come before the text, which moves from
  // Levels() + 1 to Levels() + 6.
  doc_->ProjectSettings().ItemCommentsSettings = {1, 1, 1, 1};
  doc_->ProjectSettings().views[kItemCommentsKind].inclDesc = 1;
  Write();
  const int levels = Levels();
  const std::vector<std::string> headings = {
      T(platform::kIdsWordDescription), T(platform::kIdsHeadingOrigin), T(platform::kIdsHeadingCreated),
      T(platform::kIdsWordLastUpdate),  T(platform::kIdsWordUser),      T(platform::kIdsWordComment)};
  for (std::size_t c = 0; c < headings.size(); ++c)
    EXPECT_EQ(Text(1, levels + 1 + static_cast<int>(c)), headings[c]);
  for (const auto& [row, item] : rows_) {
    // The text identifies the comment, so these checks do not depend on which row it landed in.
    const bool none = Text(row, levels + 6) == "later";
    EXPECT_EQ(Text(row, levels + 1), "flat");
    if (none) {
      EXPECT_EQ(table_.FindCell(row, levels + 2), nullptr) << "origin -1: empty";
    } else {
      EXPECT_EQ(Text(row, levels + 2), GetPeriodLabel(*doc_, 24245));
    }
    EXPECT_TRUE(table_.FindCell(row, levels + 3)->date);
    EXPECT_EQ(Text(row, levels + 5), none ? "zoe" : "al");
  }
}

TEST_F(ItemCommentsReportTest, ScopeNamesOfTheReportKinds) {
  // Codes without a name of their own, such as 7 and 42, fall back to "Items type" and the number,
  // while -1 has a text from the resources.
  const std::vector<std::pair<int, std::string>> names = {{0, "Active Item"},
                                                          {1, "Hot List"},
                                                          {2, "All Items"},
                                                          {3, "Aggregated Items"},
                                                          {4, "End-items"},
                                                          {5, "Items with Overrides"},
                                                          {6, "Items with forecasts pending"},
                                                          {7, "Items type 7"},
                                                          {8, "Items with alternative baselines"},
                                                          {9, "Filtered items"},
                                                          {10, "Items in current display"},
                                                          {15, "Items in preferred level"},
                                                          {42, "Items type 42"},
                                                          {-1, T(platform::kIdsScopeNotGiven)}};
  for (const auto& [code, name] : names) {
    doc_->ProjectSettings().views[kItemCommentsKind].contentVariant = code;
    EXPECT_EQ(GetItemScopeName(*doc_, kItemCommentsKind), name) << code;
  }
  // Erasing differs from setting a code: the kind then has no slot at all, whereas -1 was still
  // read from one.
  doc_->ProjectSettings().views.erase(kItemCommentsKind);
  EXPECT_EQ(GetItemScopeName(*doc_, kItemCommentsKind), "");
}

TEST_F(ItemCommentsReportTest, HostileTextsStayTextInTheWorkbookAndTheCsvFile) {
  // Leading characters that spreadsheets take for a formula, line breaks and a tab inside a text,
  // and 102,400 characters, far above the 32,767 a spreadsheet cell commonly holds.
  const std::vector<std::string> hostile = {"=CMD|' /C calc'!A0",
                                            "+1",
                                            "@x",
                                            "-2+3",
                                            "line one\r\nline\ttwo",
                                            std::string(std::size_t{100} * 1024, 'x')};
  for (std::size_t i = 0; i < hostile.size(); ++i)
    Item("P1").comments.push_back(Comment("al", -1, hostile[i], 44000.0 + static_cast<double>(i)));
  Write();
  ASSERT_EQ(rows_.size(), hostile.size());
  // Sets compare the texts regardless of row order; the row count checked before rules out extra
  // rows.
  std::set<std::string> written;
  for (const auto& [row, item] : rows_) written.insert(Text(row, Levels() + 1));
  EXPECT_EQ(written, std::set<std::string>(hostile.begin(), hostile.end()));

  // The report leaves row 0 and column 0 unused. Dropping them moves the headings to row 0 and the
  // comment text from column Levels() + 1 to Levels(), where the loaded sheet is read below.
  table_.DeleteColumn(0);
  table_.DeleteRow(0);
  std::string folder = projects_.string();
  ASSERT_TRUE(
      SaveTableToWorkbook(*doc_, "Comments", false, "Comments", folder, table_, kDataSourceXlsx, {}, {}));
  wb::LoadResult loaded = wb::Workbook::Load(projects_ / "Comments.xlsx");
  ASSERT_TRUE(loaded.book) << loaded.error;
  const wb::Worksheet& sheet = *loaded.book->GetSheet(0);
  std::set<std::string> read;
  for (int row = 1; row <= static_cast<int>(hostile.size()); ++row) {
    // A text stored as a formula would come back with another cell type, even if its characters
    // matched.
    EXPECT_EQ(sheet.GetCellType(row, Levels()), wb::CellType::String) << row;
    read.insert(sheet.ReadText(row, Levels()));
  }
  EXPECT_TRUE(read.contains("=CMD|' /C calc'!A0"));
  EXPECT_TRUE(read.contains("+1"));
  EXPECT_TRUE(read.contains(std::string(std::size_t{100} * 1024, 'x')));

  ASSERT_TRUE(
      SaveTableToWorkbook(*doc_, "Comments", false, "Comments", folder, table_, kDataSourceCsv, {}, {}));
  // Binary mode keeps the line ends as they were written, without translation by the platform.
  std::ifstream csv(projects_ / "Comments.csv", std::ios::binary);
  std::stringstream text;
  text << csv.rdbuf();
  // No field of the file starts a formula: a formula-like text is kept a text by its apostrophe.
  std::istringstream lines(text.str());
  std::string line;
  // The text with a line break is split here too, so its second part is checked like the start of
  // a row.
  while (std::getline(lines, line)) {
    std::size_t start = 0;
    // Plain splitting at commas is enough because none of the hostile texts contains one. The last
    // field has no comma after it and ends the loop; empty fields have no first character to test.
    for (;;) {
      const std::size_t end = line.find(',', start);
      const std::string field =
          line.substr(start, end == std::string::npos ? std::string::npos : end - start);
      if (!field.empty()) {
        EXPECT_TRUE(field[0] != '=' && field[0] != '+' && field[0] != '@') << field;
      }
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
}

TEST_F(ItemCommentsReportTest, SampleCommentsAreTheDebugUsersAndAreAddedToTheOnesThere) {
  SetDebugKeys(true);
  Item("P1").comments = {Comment("al", -1, "kept", 44000.0)};
  OnItemCommentsReport(*doc_, true);
  const std::size_t once = Item("P1").comments.size();
  EXPECT_GE(once, 3u);
  EXPECT_EQ(Item("P1").comments.front().strText, "kept");
  // The samples follow the comment already there. Two years of monthly history give 2 x 12 = 24
  // values.
  EXPECT_EQ(Item("P1").comments[1].strText, "Item has 24 historic values.");
  EXPECT_TRUE(Item("P1").comments[1].strUser.starts_with("Debug User"));
  // The kept comment was set in memory only, so this count shows that the command also writes to
  // the database.
  EXPECT_GT(Number(*doc_, "SELECT COUNT(*) FROM ZELT_Item_Comments"), 0);
  OnItemCommentsReport(*doc_, true);
  // Each run adds once - 1 samples, the first total less the kept comment. With a first total of
  // 3, the second run gives 3 + 2 = 5 = 2 x 3 - 1.
  EXPECT_EQ(Item("P1").comments.size(), 2 * once - 1);
  // Without Shift the command only opens or closes the window.
  OnItemCommentsReport(*doc_, false);
  EXPECT_EQ(Item("P1").comments.size(), 2 * once - 1);
  // The checks above are EXPECTs, so a failed one still lets the test get here and switch the
  // debug keys off.
  SetDebugKeys(false);
}

} // namespace
} // namespace vantrel::testing
