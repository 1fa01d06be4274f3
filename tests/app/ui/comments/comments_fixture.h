// The item comments' windows over the real document and its SQLite project database: a view
// that records what the add-comment window was told, the window opened the way the program
// opens it, and the comments the database holds.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/data/project_db/maintenance/zelt_maintenance.h"
#include "app/data/project_db/zelt_tables.h"
#include "app/document/imports/comments/add_item_comment.h"
#include "app/ui/comments/add_comment_dlg.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {

class RecordingCommentView final : public AddCommentView {
 public:
  void ShowTitle(const std::string& text) override { title = text; }
  void ShowList(const std::vector<CommentParagraph>& shown) override { pieces = shown; }
  void SetEntryText(const std::string& text, bool isPrompt) override {
    entry = text;
    prompt = isPrompt;
  }
  void EnableControls(const AddCommentControls& state) override { controls = state; }
  void FocusEntry() override { ++entryFocused; }
  bool IsShown() const override { return !destroyed; }
  void CloseWindow() override { destroyed = true; }

  std::string title;
  std::vector<CommentParagraph> pieces;
  std::string entry;
  bool prompt = false;
  AddCommentControls controls;
  int entryFocused = 0; // the times the entry was given the focus
  bool destroyed = false;
};

// The first main item of the (upper-case) name; -1 when none.
inline int ItemNamed(CScriptDoc& doc, const std::string& name) {
  for (int i = 0; i < doc.GetMainItemCount(); ++i) {
    if (doc.GetItem(i)->line.szName == name) return i;
  }
  return -1;
}

class CommentsProjectTest : public SqliteProjectTest {
 protected:
  // North with P1 and P2, read into the SQLite project; P1 active.
  std::unique_ptr<CScriptDoc> ReadCommentsProject() {
    auto doc = ReadSqliteProject(FlatAndRisingSales());
    p1_ = ItemNamed(*doc, "P1");
    p2_ = ItemNamed(*doc, "P2");
    north_ = ItemNamed(*doc, "NORTH");
    EXPECT_GE(p1_, 0);
    EXPECT_GE(p2_, 0);
    EXPECT_GE(north_, 0);
    doc->AssignActiveIndex(p1_);
    return doc;
  }

  // The window the program opens for the item (through the document and its main frame).
  CAddCommentDlg* OpenWindow(CScriptDoc& doc, int item) {
    frame_->makeCommentWindow = [this, &doc](int index) {
      auto window = std::make_shared<CAddCommentDlg>(doc, index);
      window->Attach(view_);
      window->OnInitDialog();
      return window;
    };
    EXPECT_TRUE(AddItemComment(doc, item, "")) << ::testing::PrintToString(MessageTexts(doc));
    return static_cast<CAddCommentDlg*>(doc.Views().GetCommentWindow());
  }

  // The item's comments as the database holds them (ids and stored flags cleared).
  static std::vector<ItemComment> Stored(CScriptDoc& doc, int item) {
    std::map<int, std::vector<ItemComment>> comments;
    EXPECT_GE(Db(doc).Maintenance().ReadItemComments(comments, true), 0);
    return comments[item];
  }
  static std::vector<std::string> StoredTexts(CScriptDoc& doc, int item) {
    std::vector<std::string> texts;
    for (const ItemComment& comment : Stored(doc, item)) texts.push_back(comment.strText);
    std::sort(texts.begin(), texts.end());
    return texts;
  }

  // From here on the database refuses every new comment row.
  static void RefuseCommentWrites(CScriptDoc& doc) {
    const std::string table = Db(doc).SqlTableName(data::zelt::kItemComments);
    ASSERT_TRUE(Db(doc).ExecuteSql("CREATE TRIGGER refuse_comments BEFORE INSERT ON " + table +
                                       " BEGIN SELECT RAISE(ABORT, 'refused'); END",
                                   false));
  }

  RecordingCommentView view_;
  int p1_ = -1;
  int p2_ = -1;
  int north_ = -1;
};

} // namespace vantrel::testing
