// The add-comment window's logic over the real document and its SQLite project database:
// its states as a table of events, the delete question, the order and identity of comments,
// the authors' colours, and what a refused write keeps.
#include <gtest/gtest.h>

#include "app/document/document/comment_window_rules.h"
#include "app/document/navigation/item_navigation.h"
#include "app/ui/comments/add_comment_dlg.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/system/user_account.h"
#include "tests/app/ui/comments/comments_fixture.h"

namespace vantrel::testing {
namespace {

// Drives the add-comment window's logic through posting, editing, deleting, switching items and
// closing, and compares the window, the item in memory and the database after each step. A table
// of cases covers the window's states, with each case run on a freshly read project. Other tests
// follow refused writes, unusual texts, markers and authors, and the plain tests at the end check
// the comparison and sorting rules without a window. Questions are answered from a queue, so an
// answer has to be queued before the call that asks for it.
enum class State { Prompt, Composing, Editing, Closed };
// PostRefused is a Post made after the database was set to refuse comment writes; SwitchItem comes
// from the document's navigation and not from a call on the window.
enum class Event { Post, Edit, Delete, SwitchItem, Close, PostRefused };

struct StateCase {
  // Also becomes part of the test's name, so it has to be unique in the table and free of blanks
  // and punctuation.
  const char* name;
  State start;
  Event event;
  // Answers are used in the order given. An empty list marks an event that is expected to ask
  // nothing.
  std::vector<platform::PromptAnswer> answers; // for the questions the event asks
  State end;
  // The texts are in text order, not in order of posting: "draft" stands before "first" although
  // it is posted later.
  std::vector<std::string> storedForP1; // what the database holds for P1 afterwards
  // Not compared when the case ends in Closed, so its value has no effect there.
  std::string entry;                    // the entry box afterwards
};

class AddCommentWindowStates : public CommentsProjectTest, public ::testing::WithParamInterface<StateCase> {};

// Closed is decided from the document alone, before the window is asked anything. An edit shows as
// an index of 0 or more. What remains is Composing, which also covers an empty entry box after a
// post, so an empty box does not mean Prompt.
State StateOf(const CScriptDoc& doc, const CAddCommentDlg& window) {
  if (!doc.Views().IsCommentWindowShown()) return State::Closed;
  if (window.InPrompt()) return State::Prompt;
  return window.EditingIndex() >= 0 ? State::Editing : State::Composing;
}

TEST_P(AddCommentWindowStates, EachEventLeadsToItsStateWritesAndKeepsTheText) {
  const StateCase& c = GetParam();
  auto doc = ReadCommentsProject();
  // The comment is stored before the window opens, so each case begins with one comment that can
  // be edited or deleted.
  ASSERT_TRUE(AddItemComment(*doc, p1_, "first")) << ::testing::PrintToString(MessageTexts(*doc));
  CAddCommentDlg* window = OpenWindow(*doc, -1);
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(StateOf(*doc, *window), State::Prompt);
  // This is a copy, so it can still be handed to OnEditComment after the working list has changed.
  // at(0) throws if the window opened without P1's comment.
  const ItemComment first = window->WorkingList().at(0);
  // Typing is what leaves the prompt. No comment is posted here, so the draft exists only in the
  // entry box until the event.
  if (c.start == State::Composing) window->OnCommentChange("draft");
  if (c.start == State::Editing) {
    window->OnEditComment(first);
    // The text is changed after the edit begins, so a post that stores "first, revised" can be
    // told from one that stores the old text.
    window->OnCommentChange("first, revised");
  }
  // Stops a case whose start was not reached; the event would otherwise run from another state and
  // the later checks would mean nothing.
  ASSERT_EQ(StateOf(*doc, *window), c.start);

  for (const platform::PromptAnswer answer : c.answers) prompt_->QueueAnswer(answer);
  switch (c.event) {
    case Event::Post:
      window->OnPostComment();
      break;
    case Event::Edit:
      window->OnEditComment(first);
      break;
    case Event::Delete:
      window->OnDeleteComment(window->WorkingList().at(0));
      break;
    case Event::SwitchItem:
      // Only the document is told to move to P2. The window has to notice the move itself and
      // settle its open text before it shows the new item.
      NavigateToItem(*doc, p2_);
      break;
    case Event::Close:
      window->OnCloseButton();
      break;
    case Event::PostRefused:
      // Refusal begins only now, after "first" was stored, so the event's own write is the one
      // that fails.
      RefuseCommentWrites(*doc);
      window->OnPostComment();
      break;
  }
  EXPECT_EQ(StateOf(*doc, *window), c.end);
  // P1 is read even after a switch to P2, which shows whether the open text went to the item it
  // was written for.
  EXPECT_EQ(StoredTexts(*doc, p1_), c.storedForP1);
  if (c.end != State::Closed) {
    EXPECT_EQ(view_.entry, c.entry);
  }
}

using platform::PromptAnswer;
// Some rows differ in one point. Deleting the comment being edited clears the entry, while
// deleting beside a new draft keeps the draft. Posting an edit replaces "first" by "first,
// revised", so one text remains and not two. A switch ends in Composing with an empty entry, not
// in the prompt. After a refused write the entry is empty although the database still holds only
// "first"; the text is then kept by the item, which the next test checks.
INSTANTIATE_TEST_SUITE_P(
    Table, AddCommentWindowStates,
    ::testing::Values(
        StateCase{"PromptIsNeverPosted",
                  State::Prompt,
                  Event::Post,
                  {},
                  State::Prompt,
                  {"first"},
                  platform::GetResourceString(platform::kIdsEnterCommentPrompt)},
        StateCase{
            "PostAddsAndStores", State::Composing, Event::Post, {}, State::Composing, {"draft", "first"}, ""},
        StateCase{
            "PostStoresTheEdit", State::Editing, Event::Post, {}, State::Composing, {"first, revised"}, ""},
        StateCase{"EditMarkerEdits", State::Prompt, Event::Edit, {}, State::Editing, {"first"}, "first"},
        StateCase{"EditOverADraftAsksYesPosts",
                  State::Composing,
                  Event::Edit,
                  {PromptAnswer::Yes},
                  State::Editing,
                  {"draft", "first"},
                  "first"},
        StateCase{"EditOverADraftAsksNoDrops",
                  State::Composing,
                  Event::Edit,
                  {PromptAnswer::No},
                  State::Editing,
                  {"first"},
                  "first"},
        StateCase{"DeleteEndsTheEdit",
                  State::Editing,
                  Event::Delete,
                  {PromptAnswer::Yes},
                  State::Composing,
                  {},
                  ""},
        StateCase{"DeleteKeepsADraft",
                  State::Composing,
                  Event::Delete,
                  {PromptAnswer::Yes},
                  State::Composing,
                  {},
                  "draft"},
        StateCase{"DeleteCancelledChangesNothing",
                  State::Composing,
                  Event::Delete,
                  {PromptAnswer::No},
                  State::Composing,
                  {"first"},
                  "draft"},
        StateCase{"SwitchAsksYesPostsToTheOldItem",
                  State::Composing,
                  Event::SwitchItem,
                  {PromptAnswer::Yes},
                  State::Composing,
                  {"draft", "first"},
                  ""},
        StateCase{"SwitchAsksNoDrops",
                  State::Composing,
                  Event::SwitchItem,
                  {PromptAnswer::No},
                  State::Composing,
                  {"first"},
                  ""},
        StateCase{"SwitchWhileEditingKeepsTheStoredText",
                  State::Editing,
                  Event::SwitchItem,
                  {PromptAnswer::No},
                  State::Composing,
                  {"first"},
                  ""},
        StateCase{"CloseAsksYesPosts",
                  State::Composing,
                  Event::Close,
                  {PromptAnswer::Yes},
                  State::Closed,
                  {"draft", "first"},
                  ""},
        StateCase{"CloseAsksNoDrops",
                  State::Composing,
                  Event::Close,
                  {PromptAnswer::No},
                  State::Closed,
                  {"first"},
                  ""},
        StateCase{
            "CloseFromThePromptAsksNothing", State::Prompt, Event::Close, {}, State::Closed, {"first"}, ""},
        StateCase{"RefusedWriteKeepsTheComment",
                  State::Composing,
                  Event::PostRefused,
                  {},
                  State::Composing,
                  {"first"},
                  ""}),
    [](const ::testing::TestParamInfo<StateCase>& param) { return std::string(param.param.name); });

class AddCommentWindowTest : public CommentsProjectTest {};

TEST_F(AddCommentWindowTest, ARefusedWriteWarnsKeepsTheCommentsPendingAndTheNextWriteStoresThem) {
  auto doc = ReadCommentsProject();
  ASSERT_TRUE(AddItemComment(*doc, p1_, "first"));
  CAddCommentDlg* window = OpenWindow(*doc, p1_);
  // From here the database refuses comment writes through a trigger, which is dropped by name
  // further down.
  RefuseCommentWrites(*doc);
  window->OnCommentChange("kept");
  window->OnPostComment();
  // Two comments in memory, "first" and "kept", against one in the database. The pending mark
  // records that difference for the next write.
  EXPECT_EQ(doc->GetItem(p1_)->comments.size(), 2U) << "the item keeps the comment";
  EXPECT_TRUE(doc->Database().Exports().IsPending(PendingExport::ItemComments));
  EXPECT_TRUE(HasMessage(*doc, "could not be stored"));

  // With the trigger gone the database takes writes again, but nothing is written until the next
  // post.
  ASSERT_TRUE(Db(*doc).ExecuteSql("DROP TRIGGER refuse_comments", false));
  window->OnCommentChange("later");
  window->OnPostComment();
  // One post stores two comments: "later" and the "kept" that was left pending. The pending mark
  // must go with it, or the same comments would count as unsaved.
  EXPECT_EQ(StoredTexts(*doc, p1_), (std::vector<std::string>{"first", "kept", "later"}));
  EXPECT_FALSE(doc->Database().Exports().IsPending(PendingExport::ItemComments));
}

TEST_F(AddCommentWindowTest, HostileTextsAreStoredAsTypedAndFoundAgain) {
  auto doc = ReadCommentsProject();
  CAddCommentDlg* window = OpenWindow(*doc, p1_);
  // 100 x 1024 = 102400 characters, far more than a comment typed by hand.
  const std::string big(static_cast<std::size_t>(100) * 1024, 'x');
  // Each pair holds the typed and the stored text. They differ only in the last: 0xC3 opens a
  // two-byte UTF-8 sequence, but a blank follows, so that byte is replaced by the three bytes of
  // U+FFFD. The text with the quote and the SQL words must come back as plain text.
  const std::vector<std::pair<std::string, std::string>> texts = {
      {big, big},
      {"line one\r\nline two\twith tab", "line one\r\nline two\twith tab"},
      {"\xF0\x9F\x98\x80 emoji", "\xF0\x9F\x98\x80 emoji"},
      {"=CMD()'; DROP TABLE x; --", "=CMD()'; DROP TABLE x; --"},
      {"bad \xC3 byte", "bad \xEF\xBF\xBD byte"}, // shown and stored as U+FFFD
  };
  for (const auto& [typed, stored] : texts) {
    window->OnCommentChange(typed);
    window->OnPostComment();
  }
  window->OnCommentChange(" \t\r\n ");
  // The expected list below has no entry for this post, so a stored blank comment would fail the
  // comparison.
  window->OnPostComment(); // only blanks: not posted
  std::vector<std::string> expected;
  for (const auto& [typed, stored] : texts) expected.push_back(stored);
  // StoredTexts gives the texts in text order, so the expected ones are sorted too. Strings
  // compare by unsigned bytes: "=CMD" comes first, then "bad", "line" and the long "x" text, and
  // the emoji with its leading 0xF0 last.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(StoredTexts(*doc, p1_), expected);
  // Each comment held by the item must also be found in the window, including the one whose bad
  // byte was replaced. The message is cut to 20 characters so that a failure does not print the
  // long text.
  for (const ItemComment& comment : doc->GetItem(p1_)->comments)
    EXPECT_GE(window->FindComment(comment), 0) << comment.strText.substr(0, 20);
}

TEST_F(AddCommentWindowTest, ASwitchWhileEditingSavesTheOldItemUnchangedAndTheNextPostAddsOnTheNewItem) {
  auto doc = ReadCommentsProject();
  ASSERT_TRUE(AddItemComment(*doc, p1_, "first"));
  CAddCommentDlg* window = OpenWindow(*doc, p1_);
  window->OnEditComment(window->WorkingList().at(0));
  // The switch asks about the open edit even though its text was not changed; No leaves the stored
  // comment as it is.
  prompt_->QueueAnswer(platform::PromptAnswer::No);
  NavigateToItem(*doc, p2_);
  EXPECT_EQ(window->ItemIndex(), p2_);
  window->OnCommentChange("for P2");
  // The edit of P1's comment ended with the switch, so this post adds a new comment on P2 instead
  // of writing over "first".
  window->OnPostComment();
  EXPECT_EQ(StoredTexts(*doc, p1_), (std::vector<std::string>{"first"}));
  EXPECT_EQ(StoredTexts(*doc, p2_), (std::vector<std::string>{"for P2"}));
  EXPECT_EQ(view_.title, "NORTH > P2");
}

TEST_F(AddCommentWindowTest, OnlyTheAuthorGetsTheEditMarkerAndEveryoneTheDeleteMarker) {
  auto doc = ReadCommentsProject();
  // Put straight into the item's list under another author's name, as a comment added with
  // AddItemComment belongs to the current user. The date in 2024 makes it the older of the two.
  ItemComment other{0,
                    0,
                    "someone-else",
                    platform::OleDate(2024, 1, 2, 3, 4, 5),
                    platform::OleDate(2024, 1, 2, 3, 4, 5),
                    "theirs",
                    false};
  doc->GetItem(p1_)->comments.push_back(other);
  ASSERT_TRUE(AddItemComment(*doc, p1_, "mine"));
  CAddCommentDlg* window = OpenWindow(*doc, p1_);
  ASSERT_EQ(window->Shown().size(), 2U);
  // Newest first: "mine" was written now.
  const ShownComment& mine = window->Shown()[0];
  const ShownComment& theirs = window->Shown()[1];
  EXPECT_EQ(mine.comment.strText, "mine");
  // Markers are positions in the shown list, so 0 or more means the marker is there and -1 that it
  // is not.
  EXPECT_GE(mine.editMarker, 0);
  EXPECT_GE(mine.deleteMarker, 0);
  EXPECT_EQ(theirs.editMarker, -1);
  EXPECT_GE(theirs.deleteMarker, 0);
  // The markers' positions lead to their actions.
  window->OnListClick(mine.editMarker);
  // Index 0 is "mine", the newest comment, so the position of its edit marker was traced back to
  // the right entry.
  EXPECT_EQ(window->EditingIndex(), 0);
  EXPECT_EQ(view_.entry, "mine");
  // Calls the edit directly, past the missing marker. The rule has to hold in the logic too, so
  // the edit of "mine" goes on.
  window->OnEditComment(theirs.comment);
  EXPECT_EQ(window->EditingIndex(), 0) << "another's comment is not edited";
  prompt_->QueueAnswer(platform::PromptAnswer::Yes);
  // The list is read again for this position, since the edit begun above may have changed what is
  // shown. The delete question takes the Yes queued just before.
  window->OnListClick(window->Shown()[1].deleteMarker);
  EXPECT_EQ(StoredTexts(*doc, p1_), (std::vector<std::string>{"mine"}));
  // Goes the other way, from the position where an entry starts to its comment; after the deletion
  // the first entry must still lead to "mine".
  EXPECT_EQ(window->CommentAt(window->Shown()[0].first)->strText, "mine");
}

// Posting writes the comment and marks it stored; its markers in the list still lead to it,
// so the comment just posted can be edited and then deleted from the same list.
TEST_F(AddCommentWindowTest, TheMarkersOfACommentJustPostedEditAndDeleteIt) {
  auto doc = ReadCommentsProject();
  CAddCommentDlg* window = OpenWindow(*doc, p1_);
  ASSERT_NE(window, nullptr);
  window->OnCommentChange("posted now");
  // The count so far is kept because opening the window may already have set the focus; the checks
  // below count only what is added to it.
  const int focused = view_.entryFocused;
  window->OnPostComment();
  ASSERT_EQ(StoredTexts(*doc, p1_), (std::vector<std::string>{"posted now"}));
  EXPECT_EQ(view_.entryFocused, focused + 1) << "the entry takes the focus again for the next comment";
  ASSERT_EQ(window->Shown().size(), 1U);
  // The position is taken from the list as shown after the post, when the comment is already
  // marked as stored.
  window->OnListClick(window->Shown()[0].editMarker);
  EXPECT_EQ(window->EditingIndex(), 0);
  EXPECT_EQ(view_.entry, "posted now");
  EXPECT_EQ(view_.entryFocused, focused + 2) << "the comment to edit is typed in at once";
  window->OnCommentChange("posted now, revised");
  window->OnPostComment();
  EXPECT_EQ(StoredTexts(*doc, p1_), (std::vector<std::string>{"posted now, revised"}));
  prompt_->QueueAnswer(platform::PromptAnswer::Yes);
  // Read again after the second post, because the revised text is longer and positions from the
  // earlier list need not fit any more.
  window->OnListClick(window->Shown()[0].deleteMarker);
  // Both sides are checked, since a comment gone from the database could still stand in the
  // window's list.
  EXPECT_TRUE(StoredTexts(*doc, p1_).empty());
  EXPECT_TRUE(window->WorkingList().empty());
}

TEST(AddCommentWindowRules, TheDeleteQuestionQuotesSixCharactersTrimmedWithAnEllipsis) {
  // Cutting comes before trimming: "ab cd efgh" is cut to "ab cd " and trimmed to "ab cd" before
  // the ellipsis. "abcdef" has exactly six characters, so nothing is cut and no ellipsis follows.
  // In the last case six letters take twelve bytes in UTF-8, so characters are counted and not
  // bytes.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Promotion in March", "Promot\u2026"},
      {"ab cd efgh", "ab cd\u2026"},
      {"abcdef", "abcdef"},
      {"abc", "abc"},
      {"", ""},
      {"\u00e4\u00f6\u00fc\u00df\u00e9\u00e8x", "\u00e4\u00f6\u00fc\u00df\u00e9\u00e8\u2026"},
  };
  for (const auto& [text, quoted] : cases) EXPECT_EQ(ShortCommentForQuestion(text), quoted) << text;
  EXPECT_EQ(platform::GetResourceString(platform::kIdsDeleteCommentQuestion), "Delete comment '%s'?");
}

TEST(AddCommentWindowRules, CommentsAreTheSameWithinHalfASecond) {
  const platform::OleDate at(2024, 5, 6, 7, 8, 9);
  // OleDate counts in days, so one second is 1/86400 of its unit.
  const double second = 1.0 / 86400.0;
  const ItemComment base{24280, 3, "ann", at, at, "text", true};
  // Changes the creation time and the export id together, so a match also shows that the id plays
  // no part.
  const auto shifted = [&](double seconds) {
    ItemComment c = base;
    c.created = platform::OleDate(at.Value() + seconds * second);
    c.nExportId = 99; // the export id is not compared
    return c;
  };
  // 0.4 seconds is inside the half second and 0.6 outside. The shift of -0.4 shows that the
  // distance counts, whichever comment is the earlier one.
  EXPECT_TRUE(IsSameComment(base, shifted(0.4)));
  EXPECT_FALSE(IsSameComment(base, shifted(0.6)));
  EXPECT_TRUE(IsSameComment(base, shifted(-0.4)));
  ItemComment otherCase = base;
  otherCase.strUser = "Ann";
  EXPECT_FALSE(IsSameComment(base, otherCase)) << "the author's letter case counts";
  ItemComment nulls = base;
  // Two comments without a creation time match each other, but a missing time does not match a
  // real one.
  nulls.created = platform::OleDate::Null();
  ItemComment nulls2 = nulls;
  EXPECT_TRUE(IsSameComment(nulls, nulls2));
  EXPECT_FALSE(IsSameComment(nulls, base));
  ItemComment unstored = base;
  // The stored mark is part of the comparison, so a copy made before a write no longer matches the
  // comment once it is marked as stored.
  unstored.bLoaded = false;
  EXPECT_FALSE(IsSameComment(base, unstored));
}

TEST(AddCommentWindowRules, TheSortKeyComparesTheOriginAsTextAtEqualSeconds) {
  const platform::OleDate at(2024, 5, 6, 7, 8, 9);
  const ItemComment origin99{99, 0, "ann", at, at, "a", false};
  const ItemComment origin100{100, 0, "ann", at, at, "a", false};
  // The key joins a version mark, the creation time, the origin, the author and the text. The time
  // is written from the year down to the second, so comparing keys as text also orders them by
  // time.
  EXPECT_EQ(origin99.GetSortKey(), "v1|2024-05-06 07:08:09|99|ann|a");
  // Descending order lists "99" before "100".
  EXPECT_TRUE(origin100 < origin99);
  const ItemComment later{1, 0, "ann", platform::OleDate(2024, 5, 6, 7, 8, 10), at, "a", false};
  // The time stands before the origin in the key, so second 10 against 09 decides, although origin
  // "1" is less than "99".
  EXPECT_TRUE(origin99 < later) << "a later creation comes first in the list";
  // The author is trimmed and put in lower case, and the text loses its line breaks and outer
  // blanks. Unlike IsSameComment, the key therefore ignores the author's letter case.
  EXPECT_EQ(ItemComment({1, 0, "  Ann\t", at, at, " x\r\ny \r", false}).GetSortKey(),
            "v1|2024-05-06 07:08:09|1|ann|xy");
}

TEST_F(AddCommentWindowTest, AuthorsKeepTheirColoursAndNewAuthorsTurnTheHue) {
  auto doc = ReadCommentsProject();
  ProjectSettingsRecord& settings = doc->ProjectSettings();
  // Colours depend on the authors already known, so the list is emptied to make " ann " the first.
  settings.users.clear();
  // The first author: red 15, green 82, blue 186.
  EXPECT_EQ(settings.GetAuthorColour(" ann "), 12210703U);
  // (15, 82, 186) is hue 144, lightness 95, saturation 204 on the 0..240 scale; the next
  // author's hue is int((144 / 256 + 0.618034) x 256) mod 256 = 302 mod 256 = 46, which with
  // the same lightness and saturation is (162, 187, 15).
  const Colour bob = settings.GetAuthorColour("bob");
  EXPECT_EQ(ColourRed(bob), 162);
  EXPECT_EQ(ColourGreen(bob), 187);
  EXPECT_EQ(ColourBlue(bob), 15);
  // " ann " and "ANN" are one author, since blanks around the name are ignored as well. The count
  // of 2 below shows that this lookup added nobody.
  EXPECT_EQ(settings.GetAuthorColour("ANN"), 12210703U) << "authors match ignoring case";
  EXPECT_EQ(settings.users.size(), 2U);
  // The list shows each header in its author's colour.
  ASSERT_TRUE(AddItemComment(*doc, p1_, "coloured"));
  OpenWindow(*doc, p1_);
  ASSERT_FALSE(view_.pieces.empty());
  // The comment was added as the current user, so the first piece, its header, must have the
  // colour that the settings keep for that name.
  EXPECT_EQ(view_.pieces[0].colour, settings.GetAuthorColour(platform::GetCurrentUserName()));
  EXPECT_TRUE(view_.pieces[0].bold);
}

} // namespace
} // namespace vantrel::testing
