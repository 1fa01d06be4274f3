// Item comments from a comment table: which heading makes the comment column, the defaults
// of missing columns, unmatched paths, and the store step's Retain/Delete question with
// the database holding what the items hold afterwards.

#include "app/document/imports/comments/item_comment_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/utilities/date_helpers.h"
#include "app/core/utilities/file_helpers.h"
#include "app/data/sheet/sheet_table.h"
#include "app/document/document/project_queries.h"
#include "app/document/imports/overrides/override_source_readers.h"
#include "tests/app/document/item_document_fixture.h"

namespace vantrel::testing {
namespace {

class CommentDatabase : public FakeDatabase {
 public:
  CommentDatabase() { Use(std::make_unique<CommentDatabaseItemCommentRows>(*this)); }

  std::map<int, std::vector<ItemComment>> stored;
  int writes = 0;

 private:
  class CommentDatabaseItemCommentRows : public FakeItemCommentRows {
   public:
    explicit CommentDatabaseItemCommentRows(CommentDatabase& db) : FakeItemCommentRows(db), db_(db) {}
    bool ReplaceItemComments(const std::map<int, std::vector<ItemComment>>& all) override {
      db_.stored = all;
      ++db_.writes;
      return true;
    }

   private:
    CommentDatabase& db_;
  };
};

class ItemCommentImportTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    DocumentServices services = OwnRunServices();
    services.makeOverrideSources = MakeDocumentOverrideSources;
    prompt_ = std::make_shared<platform::RecordingUserPrompt>();
    services.session = NewSession(prompt_);
    AttachRecordingWindow(services);
    auto database = std::make_unique<CommentDatabase>();
    db_ = database.get();
    services.database = std::move(database);
    doc_ = std::make_unique<CScriptDoc>(std::move(services));
    // Monthly, history to 2021/12 with 2 holdout periods: origin 2021 x 12 + 12 - 2.
    doc_->Calendar() = {2020, 1, 2021, 12, 2020, 1, 2021, 12, 12, 2};
    doc_->SetProjectState(kStateDataRead);
    CItemHierarchy& items = doc_->MainHierarchy();
    for (const char* text : {"_GROUP=G", "A", "B", "_END"}) {
      CItem& item = items.AppendLine(text);
      item.nY1 = 2020;
      item.nP1 = 1;
      item.nPpy = 12;
      item.nPpc = 12;
    }
    ASSERT_EQ(items.LinkGroupParents(), 0);
    items.RebuildChildLists();
    items.RebuildItemPaths(true);
    items.RefreshPathItemMap();
    ASSERT_EQ(GetLevelCount(*doc_), 2);
  }

  const std::vector<std::string>& PathOf(int index) {
    return doc_->MainHierarchy().GetItem(index)->levelKeys;
  }

  // A heading row (path columns, then the headings) and one row per item index.
  static void Fill(app::CSheetTable& table, const std::vector<std::string>& headings,
                   const std::vector<std::vector<std::string>>& paths) {
    table.SetText(0, 0, "Group");
    table.SetText(0, 1, "Item");
    for (std::size_t h = 0; h < headings.size(); ++h) table.SetText(0, static_cast<int>(h) + 2, headings[h]);
    for (std::size_t r = 0; r < paths.size(); ++r) {
      for (std::size_t c = 0; c < paths[r].size(); ++c) {
        table.SetText(static_cast<int>(r) + 1, static_cast<int>(c), paths[r][c]);
      }
    }
  }

  static ItemComment Comment(const std::string& user, const std::string& text) {
    return {100, 0, user, platform::OleDate(2021, 1, 1), platform::OleDate(2021, 1, 1), text, false};
  }

  std::shared_ptr<platform::RecordingUserPrompt> prompt_;
  CommentDatabase* db_ = nullptr;
  std::unique_ptr<CScriptDoc> doc_;
};

TEST_F(ItemCommentImportTest, CommentColumnIsTheFirstHeadingStartingWithComment) {
  struct Case {
    std::string heading;
    int expected;
  };
  for (const Case& c : {Case{"comments", 1}, Case{"COMMENT text", 1}, Case{"Comm", 0}, Case{"Remark", 0}}) {
    SCOPED_TRACE(c.heading);
    app::CSheetTable table;
    Fill(table, {"Note", c.heading}, {PathOf(1)});
    table.SetText(1, 2, "not this");
    table.SetText(1, 3, "restock in May");
    CScriptDoc::ItemCommentMap comments;
    EXPECT_EQ(ReadItemCommentsTable(*doc_, table, comments), c.expected);
    if (c.expected == 1) {
      EXPECT_EQ(comments.at(1).at(0).strText, "restock in May");
    }
  }
}

TEST_F(ItemCommentImportTest, MissingColumnsGiveNowTheCurrentUserAndTheCurrentOrigin) {
  app::CSheetTable table;
  Fill(table, {"Comment"}, {PathOf(2)});
  table.SetText(1, 2, "check promotion");
  const double before = app::GetCurrentUtcOleDateTime().Value();
  CScriptDoc::ItemCommentMap comments;
  ASSERT_EQ(ReadItemCommentsTable(*doc_, table, comments), 1);
  const double after = app::GetCurrentUtcOleDateTime().Value();
  const ItemComment& comment = comments.at(2).at(0);
  EXPECT_EQ(comment.nOrigin, 2021 * 12 + 12 - 2);
  EXPECT_EQ(comment.strUser, app::GetCurrentUserName());
  for (const platform::OleDate& date : {comment.created, comment.lastUpdated}) {
    ASSERT_TRUE(date.IsValid());
    EXPECT_GE(date.Value(), before);
    EXPECT_LE(date.Value(), after);
  }
  EXPECT_EQ(comment.nExportId, 0);
}

TEST_F(ItemCommentImportTest, GivenColumnsFillTheFieldsAndDateOriginsUseTheProjectCalendar) {
  app::CSheetTable table;
  Fill(table, {"Created", "Last Updated", "User", "Origin", "Comment"}, {PathOf(1)});
  // Workbook readers give date cells as OLE date numbers.
  table.SetNumber(1, 2, platform::OleDate(2021, 3, 4, 10, 30).Value());
  table.SetDateTime(1, 3, platform::OleDate(2021, 3, 5));
  table.SetText(1, 4, "ann");
  table.SetNumber(1, 5, platform::OleDate(2021, 6, 15).Value()); // June 2021 of a monthly project
  table.SetText(1, 6, "late delivery");
  CScriptDoc::ItemCommentMap comments;
  ASSERT_EQ(ReadItemCommentsTable(*doc_, table, comments), 1);
  const ItemComment& comment = comments.at(1).at(0);
  EXPECT_EQ(comment.created, platform::OleDate(2021, 3, 4, 10, 30));
  EXPECT_EQ(comment.lastUpdated, platform::OleDate(2021, 3, 5));
  EXPECT_EQ(comment.strUser, "ann");
  EXPECT_EQ(comment.nOrigin, 2021 * 12 + 6);
  EXPECT_EQ(comment.strText, "late delivery");

  doc_->Calendar().periodsPerYear = 4; // a quarterly project reads June as its second quarter
  comments.clear();
  ASSERT_EQ(ReadItemCommentsTable(*doc_, table, comments), 1);
  EXPECT_EQ(comments.at(1).at(0).nOrigin, 2021 * 4 + 2);
}

TEST_F(ItemCommentImportTest, UnmatchedPathsAreReportedAndSkipped) {
  app::CSheetTable table;
  Fill(table, {"Comment"}, {{"G", "X"}, PathOf(1)});
  table.SetText(1, 2, "lost");
  table.SetText(2, 2, "kept");
  CScriptDoc::ItemCommentMap comments;
  EXPECT_EQ(ReadItemCommentsTable(*doc_, table, comments), 1);
  EXPECT_EQ(comments.size(), 1u);
  const auto& entries = doc_->Messages().Entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].text, "No item matches G > X.");
  EXPECT_EQ(entries[0].item, -1);
}

TEST_F(ItemCommentImportTest, ImportedListsReplaceAndTheDatabaseHoldsWhatTheItemsHold) {
  struct Case {
    const char* name;
    std::optional<platform::PromptAnswer> answer; // nullopt: the sink's default (batch mode)
    bool bKeepsItsComment;
  };
  for (const Case& c : {Case{"default retains", std::nullopt, true},
                        Case{"closing retains", platform::PromptAnswer::Cancel, true},
                        Case{"Retain", platform::PromptAnswer::Yes, true},
                        Case{"Delete", platform::PromptAnswer::No, false}}) {
    SCOPED_TRACE(c.name);
    SetUp();
    CItemHierarchy& items = doc_->MainHierarchy();
    for (int i = 0; i < 5; ++i)
      items.GetItem(1)->comments.push_back(Comment("bob", "old " + std::to_string(i)));
    items.GetItem(2)->comments.push_back(Comment("carl", "keep me"));
    if (c.answer) prompt_->QueueAnswer(*c.answer);

    const CScriptDoc::ItemCommentMap imported = {{1, {Comment("ann", "new 1"), Comment("dan", "new 2")}}};
    EXPECT_EQ(ImportItemComments(*doc_, imported), 0);
    ASSERT_EQ(prompt_->Messages().size(), 1u);

    EXPECT_EQ(items.GetItem(1)->comments, imported.at(1)); // exactly the two imported
    EXPECT_EQ(items.GetItem(2)->comments.size(), c.bKeepsItsComment ? 1u : 0u);
    std::map<int, std::vector<ItemComment>> inMemory;
    for (int i = 0; i < items.Count(); ++i) {
      if (!items.GetItem(i)->comments.empty()) inMemory[i] = items.GetItem(i)->comments;
    }
    EXPECT_EQ(db_->stored, inMemory);
    EXPECT_EQ(db_->writes, 1);
    EXPECT_TRUE(doc_->IsModified());
    std::vector<std::string> users;
    for (const auto& [user, colour] : doc_->ProjectSettings().users) users.push_back(user);
    EXPECT_NE(std::find(users.begin(), users.end(), "ann"), users.end());
    EXPECT_NE(std::find(users.begin(), users.end(), "dan"), users.end());
  }
}

TEST_F(ItemCommentImportTest, AnEmptyMapChangesNothingAndNoCommentsAskNothing) {
  ImportItemComments(*doc_, {});
  EXPECT_EQ(db_->writes, 0);
  EXPECT_FALSE(doc_->IsModified());
  ImportItemComments(*doc_, {{2, {Comment("ann", "first")}}});
  EXPECT_TRUE(prompt_->Messages().empty()); // nothing existed: no question
  EXPECT_EQ(db_->stored.size(), 1u);
}

} // namespace
} // namespace vantrel::testing
