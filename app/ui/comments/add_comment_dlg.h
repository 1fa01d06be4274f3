// The add-comment window's logic without a window: one item's comments listed, added,
// edited and deleted, the item's comments written to the project database after every
// post, delete, item switch and close.
//
// States: prompt (the entry box shows the prompt, nothing typed), composing (text typed
// for a new comment), editing (the entry box holds the text of one of the list's comments).
// Opening enters the prompt state; typing enters composing; the edit marker enters editing;
// posting, deleting, switching items and closing end an edit. Text the planner typed and
// did not post is never dropped unasked: switching the item or closing through the window
// asks whether to post it first.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/core/items/item_records.h"
#include "app/document/document/document_services.h"

namespace vantrel {

class CScriptDoc;
class WindowDocument;

// Which of the window's controls are enabled.
struct AddCommentControls {
  bool post = false;
  bool entry = false;
  bool cancel = true;
  bool operator==(const AddCommentControls&) const = default;
};

// A comment's place in the list: its first and last character and its markers (code points
// from the start; -1: no such marker).
struct ShownComment {
  int first = 0;
  int last = 0;
  int editMarker = -1;
  int deleteMarker = -1;
  ItemComment comment;
};

// The window the logic drives.
class AddCommentView {
 public:
  virtual ~AddCommentView() = default;
  virtual void ShowTitle(const std::string& title) = 0;
  // The list's text, piece by piece with its format.
  virtual void ShowList(const std::vector<CommentParagraph>& pieces) = 0;
  // The entry box's text; the prompt shows in italics.
  virtual void SetEntryText(const std::string& text, bool prompt) = 0;
  virtual void EnableControls(const AddCommentControls& controls) = 0;
  virtual void FocusEntry() = 0;
  virtual bool IsShown() const = 0;
  // Remembers the window's rectangle for the next window and destroys it.
  virtual void CloseWindow() = 0;
};

// The first six characters of a comment for the delete question, trailing blanks removed,
// with "…" when the comment is longer.
std::string ShortCommentForQuestion(const std::string& text);
// The same comment: origin, author (letter case counts), both times (valid and less than
// half a second apart, or both null), text and the stored flag.
bool IsSameComment(const ItemComment& a, const ItemComment& b);
// The text as it is stored: every ill-formed UTF-8 sequence becomes U+FFFD.
std::string SanitizeCommentText(const std::string& text);

class CAddCommentDlg final : public CommentWindow {
 public:
  // The window for the item (-1: the active item); its working list is a copy of the item's.
  CAddCommentDlg(CScriptDoc& doc, int item);
  // The window the logic drives; set once before OnInitDialog.
  void Attach(AddCommentView& view) { view_ = &view; }

  // Shows the item and the prompt; the entry box takes the focus.
  void OnInitDialog();
  // The entry box's text changed to `text`.
  void OnCommentChange(const std::string& text);
  // Posts the entry text: a new comment, or the edited one's new text.
  void OnPostComment();
  // The edit and delete markers of a shown comment (the planner may edit only their own).
  void OnEditComment(const ItemComment& comment);
  void OnDeleteComment(const ItemComment& comment);
  // A list position (code points from the start) to the comment shown there.
  std::optional<ItemComment> CommentAt(int position) const;
  // A click into the list at the position: on a marker it edits or deletes its comment.
  void OnListClick(int position);
  // -1: the active item. Saves nothing; FollowActiveItem saves first.
  void SetItem(int item);
  // The Cancel button: asks about unposted text, then closes.
  void OnCloseButton();
  // Saves the item, closes the window; the document forgets it.
  void OnCancel();
  // The position of the equal comment in the working list, -1 when absent.
  int FindComment(const ItemComment& comment) const;
  // Shows the working list newest first.
  void ShowComments();
  void UpdateControls();

  // CommentWindow.
  bool IsShown() const override { return view_ != nullptr && view_->IsShown(); }
  int ItemIndex() const override { return item_; }
  bool HasUnpostedText() const override { return Controls().post; }
  void PostComment() override { OnPostComment(); }
  void FollowActiveItem() override;
  void Close() override { OnCancel(); }

  // For the window and the checks.
  const std::vector<ItemComment>& WorkingList() const { return working_; }
  const std::vector<ShownComment>& Shown() const { return shown_; }
  bool InPrompt() const { return prompt_; }
  int EditingIndex() const { return editing_; }
  const std::string& EntryText() const { return text_; }
  AddCommentControls Controls() const;

 private:
  bool IsMainItem(int index) const;
  bool ActiveItemAccepts() const;
  std::string TrimmedText() const;
  // Unposted text: the planner chooses to post it (Yes) or let it go.
  void OfferUnpostedText();
  void ClearEntry();
  void ExportItemComments();

  CScriptDoc& doc_;        // the operations on the comments
  WindowDocument& window_; // what the window reads and shows
  AddCommentView* view_ = nullptr;
  int item_ = -1;
  std::vector<ItemComment> working_;
  std::vector<ShownComment> shown_;
  std::string text_;
  bool prompt_ = true;
  int editing_ = -1;
  bool initialised_ = false;
};

} // namespace vantrel
