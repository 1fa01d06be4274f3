// The add-comment window's logic without a window.
#include "app/ui/comments/add_comment_dlg.h"

#include <algorithm>
#include <cmath>

#include "app/core/hierarchy/hierarchy_row_services.h"
#include "app/core/items/item.h"
#include "app/core/utilities/date_helpers.h"
#include "app/core/utilities/number_functions.h"
#include "app/document/document/command_predicates.h"
#include "app/document/document/document_views.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/state/project_settings_record.h"
#include "app/document/document/window_document.h"
#include "app/document/imports/comments/add_item_comment.h"
#include "app/document/navigation/item_navigation.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/system/user_account.h"
#include "platform/text/text_case.h"
#include "platform/text/utf.h"

namespace vantrel {
namespace {

// Keeps a working copy of one item's comments, lays it out as formatted text with clickable marker
// positions, and writes it back to the document. ShowComments sorts the copy and rebuilds shown_,
// whose entries then match working_ index by index. A click is resolved against shown_, and the
// comment found there is looked up again in working_ by content. editing_ is an index into
// working_ and decides whether posting adds a comment or changes one. The enabled controls follow
// the document's active item while writes go to item_, so the old item must be saved before
// SetItem replaces item_ and working_.
constexpr std::size_t kMaxUserName = 256;
constexpr std::size_t kQuotedCharacters = 6;
// Times are counted in days, so this is about 0.0000058. Times 0.4 seconds apart count as the
// same, times 0.6 seconds apart do not.
constexpr double kSameTimeDays = 0.5 / 86400.0; // half a second
constexpr Colour kBlack = 0;
// The lowest byte is red: 0xB2 is 178, and the two bytes of 0x22 are 34 each.
constexpr Colour kEditedColour = 0x2222B2; // red 178, green 34, blue 34
constexpr Colour kDateColour = 0x404040;
constexpr std::string_view kWhiteSpace = " \t\r\n";

std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(kWhiteSpace);
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1));
}

// Two valid times match within the tolerance and two null times match each other. A valid time
// never matches a null one, and two times that are neither valid nor null do not match either.
bool SameTime(const platform::OleDate& a, const platform::OleDate& b) {
  using Status = platform::OleDate::Status;
  if (a.IsValid() && b.IsValid()) return std::fabs(a.Value() - b.Value()) < kSameTimeDays;
  return a.GetStatus() == Status::Null && b.GetStatus() == Status::Null;
}

// Counts code points, not bytes, because marker and click positions use that unit: an "é" stored
// in two bytes moves the next position by one.
int Length(const std::vector<CommentParagraph>& pieces) {
  std::size_t length = 0;
  for (const CommentParagraph& piece : pieces) length += platform::CountCodePoints(piece.text);
  return static_cast<int>(length);
}

// Every answer but Yes counts as a refusal, so a delete is then not carried out and unposted text
// is not posted.
bool Asked(const WindowDocument& doc, const std::string& question) {
  return PromptOf(doc).Ask({question, platform::PromptButtons::YesNo, platform::PromptIcon::Question,
                            platform::PromptAnswer::No}) == platform::PromptAnswer::Yes;
}

} // namespace

// The cut is made at a code point boundary, so no character is split. "Hello world" gives "Hello "
// after six characters, then "Hello" without the blank, then "Hello…". If the first six are all
// blanks, find_last_not_of gives npos, npos + 1 wraps to 0, and just the "…" remains.
std::string ShortCommentForQuestion(const std::string& text) {
  if (platform::CountCodePoints(text) <= kQuotedCharacters) return text;
  std::string start = text.substr(0, platform::Utf8PrefixBytes(text, kQuotedCharacters));
  start.erase(start.find_last_not_of(kWhiteSpace) + 1);
  return start + "\u2026";
}

// The stored flag takes part in the comparison, so a copy taken before a write no longer equals
// the comment once the write has changed its flag. ExportItemComments refreshes the shown copies
// for this reason.
bool IsSameComment(const ItemComment& a, const ItemComment& b) {
  return a.nOrigin == b.nOrigin && a.strUser == b.strUser && SameTime(a.created, b.created) &&
         SameTime(a.lastUpdated, b.lastUpdated) && a.strText == b.strText && a.bLoaded == b.bLoaded;
}

// Well-formed text comes back unchanged; other text is decoded and encoded again.
std::string SanitizeCommentText(const std::string& text) {
  return platform::IsValidUtf8(text) ? text : platform::CodePointsToUtf8(platform::Utf8ToCodePoints(text));
}

// item_ is computed from window_, so window_ must stay declared before it in the class: members
// are initialised in declaration order. An index that is not a main item leaves the working list
// empty.
CAddCommentDlg::CAddCommentDlg(CScriptDoc& doc, int item)
    : doc_(doc), window_(WindowSide(doc)), item_(item == -1 ? window_.GetActiveIndex() : item) {
  if (IsMainItem(item_)) working_ = window_.GetItem(item_)->comments;
}

// The range is tested before GetItem is called, so -1 (no item) and indexes past the main items
// are never looked up.
bool CAddCommentDlg::IsMainItem(int index) const {
  return index >= 0 && index < MainItemCountOf(window_) && window_.GetItem(index) != nullptr;
}

// The conditions look at the document's active item, which the window follows.
bool CAddCommentDlg::ActiveItemAccepts() const {
  return window_.GetProjectState() >= kStateDataRead && MainItemCountOf(window_) > 0 &&
         IsMainItem(window_.GetActiveIndex());
}

// While the prompt shows, the entry counts as empty, so the prompt itself can be neither posted
// nor taken for unposted text.
std::string CAddCommentDlg::TrimmedText() const { return prompt_ ? std::string() : Trimmed(text_); }

// HasUnpostedText returns the post flag, so a change to its condition also changes when the
// planner is asked about unposted text.
AddCommentControls CAddCommentDlg::Controls() const {
  AddCommentControls controls;
  controls.post = ActiveItemAccepts() && !TrimmedText().empty();
  controls.entry = ActiveItemAccepts() && IsAtOrBelowLevelLimit(doc_, window_.GetActiveIndex());
  return controls;
}

void CAddCommentDlg::UpdateControls() {
  if (view_ != nullptr) view_->EnableControls(Controls());
}

// SetItem ends in ClearEntry for a main item, which switches the prompt off. The prompt is
// therefore set after it; in the other order the box would open empty.
void CAddCommentDlg::OnInitDialog() {
  initialised_ = true;
  SetItem(item_);
  UpdateControls();
  prompt_ = true;
  if (view_ != nullptr) {
    view_->SetEntryText(platform::GetResourceString(platform::kIdsEnterCommentPrompt), true);
    view_->FocusEntry();
  }
}

// Rebuilds the whole list from working_. It must run after each change to the order or number of
// the comments, since the click positions and the pairing with shown_ come from here.
void CAddCommentDlg::ShowComments() {
  // The edited comment stays the edited one when the order changes.
  const std::optional<ItemComment> edited = editing_ >= 0 && editing_ < static_cast<int>(working_.size())
                                                ? std::optional(working_[static_cast<std::size_t>(editing_)])
                                                : std::nullopt;
  // The arguments are swapped (b < a) to sort in descending order, which puts the newest first.
  std::sort(working_.begin(), working_.end(),
            [](const ItemComment& a, const ItemComment& b) { return b < a; });
  // The index from before the sort may now point at another comment, so the edited one is found
  // again by its content. If the comment at index 0 moved to index 2, editing_ becomes 2.
  editing_ = edited ? FindComment(*edited) : -1;

  const bool markers = ActiveItemAccepts() && IsAtOrBelowLevelLimit(doc_, window_.GetActiveIndex());
  const std::string user = platform::GetCurrentUserName();
  const std::string editMarker = platform::GetResourceString(platform::kIdsEditCommentMarker);
  const std::string deleteMarker = platform::GetResourceString(platform::kIdsDeleteCommentMarker);
  std::vector<CommentParagraph> pieces;
  shown_.clear();
  for (std::size_t i = 0; i < working_.size(); ++i) {
    const ItemComment& comment = working_[i];
    const int first = Length(pieces);
    pieces.push_back(
        {comment.strUser + "\t\t ", window_.ProjectSettings().GetAuthorColour(comment.strUser), true, false});
    // The end is not known yet: last starts equal to first and is set once all the pieces of this
    // comment are in place.
    ShownComment entry{first, first, -1, -1, comment};
    std::string marks = "          \n";
    const int marksAt = Length(pieces);
    // The user's own comments get both markers, other authors' comments just the delete marker.
    // Without permission to enter comments, no marker is shown and both positions stay -1.
    if (markers && platform::EqualsNoCase(comment.strUser, user)) {
      marks = editMarker + "   " + deleteMarker + "  \n";
      entry.editMarker = marksAt;
      // The 3 is the number of blanks between the markers and must match the string above. With
      // marksAt 20 and an edit marker of one code point, the edit marker is at 20 and the delete
      // marker at 24.
      entry.deleteMarker = marksAt + static_cast<int>(platform::CountCodePoints(editMarker)) + 3;
    } else if (markers) {
      marks = "       " + deleteMarker + "  \n";
      // The 7 is the number of blanks put before the marker in the line above; change both
      // together.
      entry.deleteMarker = marksAt + 7;
    }
    pieces.push_back({marks, kBlack, false, false});
    const bool isEdited = static_cast<int>(i) == editing_;
    pieces.push_back({comment.strText + "\n", isEdited ? kEditedColour : kBlack, false, isEdited});
    pieces.push_back({app::FormatDateTimeLocale(app::OleDateUtcToLocal(comment.created)) + "\n", kDateColour,
                      false, false});
    entry.last = Length(pieces);
    shown_.push_back(std::move(entry));
  }
  if (view_ != nullptr) view_->ShowList(pieces);
}

// Returns a copy, so the result outlives the next rebuild of shown_.
std::optional<ItemComment> CAddCommentDlg::CommentAt(int position) const {
  for (const ShownComment& entry : shown_) {
    if (entry.first <= position && position <= entry.last) return entry.comment;
  }
  return std::nullopt;
}

void CAddCommentDlg::OnListClick(int position) {
  // A click on a sign's right half hits the position after it, which is a blank.
  const auto on = [position](int marker) {
    return marker >= 0 && (position == marker || position == marker + 1);
  };
  for (const ShownComment& entry : shown_) {
    // The handler gets its own copy and the loop ends at once: both handlers can reach
    // ShowComments, which clears shown_ and would leave entry dangling.
    if (on(entry.editMarker)) return OnEditComment(ItemComment(entry.comment));
    if (on(entry.deleteMarker)) return OnDeleteComment(ItemComment(entry.comment));
  }
}

// Returns the first match, so of several equal comments the one nearest the front of the list is
// taken.
int CAddCommentDlg::FindComment(const ItemComment& comment) const {
  for (std::size_t i = 0; i < working_.size(); ++i) {
    if (IsSameComment(working_[i], comment)) return static_cast<int>(i);
  }
  return -1;
}

// The text may be typed before or after the prompt, so the prompt is searched for and cut out
// wherever it stands: "x" followed by the prompt leaves "x".
void CAddCommentDlg::OnCommentChange(const std::string& text) {
  if (prompt_) {
    // The first keys typed over the prompt: the box keeps only what was typed.
    std::string typed = text;
    const std::string promptText = platform::GetResourceString(platform::kIdsEnterCommentPrompt);
    if (const auto at = typed.find(promptText); at != std::string::npos) typed.erase(at, promptText.size());
    // Cleared before the box is set, so that if the view reports this change back, the call takes
    // the plain branch and does not search for the prompt again.
    prompt_ = false;
    text_ = typed;
    if (view_ != nullptr) view_->SetEntryText(typed, false);
  } else {
    text_ = text;
  }
  UpdateControls();
}

// The text goes to item_, which may no longer be the active item when the call comes through
// FollowActiveItem.
void CAddCommentDlg::OnPostComment() {
  const std::string text = SanitizeCommentText(TrimmedText());
  if (editing_ < 0 || editing_ >= static_cast<int>(working_.size())) {
    if (text.empty()) return; // an empty new comment is not posted
    ItemComment comment;
    comment.nOrigin = GetForecastOriginPeriod(doc_);
    comment.strUser = platform::GetCurrentUserName().substr(0, kMaxUserName);
    comment.created = app::GetCurrentUtcOleDateTime();
    comment.lastUpdated = comment.created;
    comment.strText = text;
    working_.push_back(std::move(comment));
  } else {
    // An edit may empty the comment: it is kept with an empty text.
    ItemComment& comment = working_[static_cast<std::size_t>(editing_)];
    // An edit renews the origin, the text and the update time; the author and the creation time
    // stay.
    comment.nOrigin = GetForecastOriginPeriod(doc_);
    comment.strText = text;
    comment.lastUpdated = app::GetCurrentUtcOleDateTime();
  }
  // The edit ends before the list is drawn, or the posted comment would still be highlighted.
  // ShowComments must in turn come before ExportItemComments, which pairs shown_ and working_ by
  // index.
  editing_ = -1;
  ShowComments();
  ClearEntry();
  ExportItemComments();
  if (view_ != nullptr) view_->FocusEntry();
}

void CAddCommentDlg::OnEditComment(const ItemComment& comment) {
  // Only the author edits a comment.
  if (!platform::EqualsNoCase(comment.strUser, platform::GetCurrentUserName())) return;
  // New text is offered for posting first, because the box is about to be overwritten. Posting
  // re-sorts working_, so the comment's index is looked up after this step.
  if (HasUnpostedText() && editing_ < 0) OfferUnpostedText();
  editing_ = FindComment(comment);
  if (editing_ < 0) return;
  ShowComments();
  prompt_ = false;
  text_ = working_[static_cast<std::size_t>(editing_)].strText;
  if (view_ != nullptr) {
    view_->SetEntryText(text_, false);
    view_->FocusEntry();
  }
  UpdateControls();
}

void CAddCommentDlg::OnDeleteComment(const ItemComment& comment) {
  const std::string question =
      FormatTextArguments(platform::GetResourceString(platform::kIdsDeleteCommentQuestion),
                          {ShortCommentForQuestion(comment.strText)});
  if (!Asked(window_, question)) return;
  // A pending edit is abandoned; text typed for a new comment stays in the box.
  if (editing_ >= 0) ClearEntry();
  editing_ = -1;
  // The comment is looked up at this point by content; if it is no longer in the list, nothing is
  // erased, but the list is still redrawn and written.
  if (const int at = FindComment(comment); at >= 0) working_.erase(working_.begin() + at);
  ShowComments();
  ExportItemComments();
}

// Overwrites the working list without writing it, so callers that need the old changes must export
// first.
void CAddCommentDlg::SetItem(int item) {
  item_ = item == -1 ? window_.GetActiveIndex() : item;
  editing_ = -1;
  if (IsMainItem(item_)) {
    working_ = window_.GetItem(item_)->comments;
    // Before OnInitDialog this just loads the item; the title, list and entry box are left alone.
    if (initialised_) {
      if (view_ != nullptr) view_->ShowTitle(JoinStringsWithNull(window_.GetItem(item_)->levelKeys, " > "));
      ShowComments();
      ClearEntry();
    }
  } else {
    // Since item_ is not a main item here, ExportItemComments returns early and this emptied list
    // is not written over any item's comments.
    working_.clear();
    ShowComments();
  }
  UpdateControls();
}

// The order matters: posting and writing still use the old item_ and working_, and SetItem then
// replaces both.
void CAddCommentDlg::FollowActiveItem() {
  if (window_.GetActiveIndex() == item_) return;
  OfferUnpostedText();
  ExportItemComments();
  SetItem(-1);
}

void CAddCommentDlg::OnCloseButton() {
  OfferUnpostedText();
  ClearEntry();
  OnCancel();
}

void CAddCommentDlg::OnCancel() {
  // Unposted text is not asked about here; OnCloseButton does that before it calls this.
  if (window_.GetProjectState() >= kStateDataRead && MainItemCountOf(window_) > 0) ExportItemComments();
  editing_ = -1;
  // The document may hold the last reference to this window: it stays until the end here.
  const std::shared_ptr<CommentWindow> self = window_.Views().HoldCommentWindow();
  window_.Views().ForgetCommentWindow(*this);
  if (view_ != nullptr) view_->CloseWindow();
  // CloseWindow destroys the window, so the pointer is dropped at once. Later updates skip the
  // view and IsShown answers false.
  view_ = nullptr;
  // The pane's button, disabled while the window showed, follows the active item again.
  if (window_.GetProjectState() >= kStateForecastMade) ShowActiveItemComments(doc_);
}

// An edit in progress counts too, and Yes then changes the edited comment. After No the text stays
// in the box until the caller clears or replaces it.
void CAddCommentDlg::OfferUnpostedText() {
  if (!HasUnpostedText() || !IsMainItem(item_)) return;
  const std::string name = JoinStringsWithNull(window_.GetItem(item_)->levelKeys, " > ");
  if (Asked(window_, FormatTextArguments(platform::GetResourceString(platform::kIdsSaveChanges), {name})))
    OnPostComment();
}

void CAddCommentDlg::ClearEntry() {
  text_.clear();
  prompt_ = false; // emptying the box ends the prompt too
  if (view_ != nullptr) view_->SetEntryText("", false);
  UpdateControls();
}

void CAddCommentDlg::ExportItemComments() {
  if (!IsMainItem(item_)) return;
  // The qualified name is needed, since inside the class the plain name finds this method. On
  // failure the messages are shown and the working list is kept.
  if (!vantrel::ExportItemComments(doc_, item_, working_)) window_.ShowMessages();
  // Writing marks the comments stored: the shown copies (one per comment, in list order)
  // follow, or a later click on a marker would find no equal comment to edit or delete.
  for (std::size_t i = 0; i < shown_.size() && i < working_.size(); ++i) shown_[i].comment = working_[i];
  UpdateControls();
}

} // namespace vantrel
