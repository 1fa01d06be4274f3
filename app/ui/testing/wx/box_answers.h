// Every modal dialog the program shows passes through here: its text is kept, and it is
// answered with the next queued answer, or with its default answer (the button Enter presses)
// after a while when none is queued, so that nothing driven from outside hangs on a question
// nobody expected. A dialog that is not a message box can be taken instead, by whoever drives
// the program: it then stays open until the taker ends it. The toolkit's own message box (the
// one wx shows its log's errors in) is answered too, through the toolkit.
#pragma once

#include <wx/modalhook.h>

#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace vantrel::ui {

struct ShownBox {
  std::string text;
  int answer = 0;         // the wx id it was ended with
  bool byDefault = false; // no answer was queued
  // The labels of the box's buttons as they stand, left to right (mnemonics taken out).
  std::vector<std::string> buttons;
};

class BoxAnswers : public wxModalDialogHook {
 public:
  explicit BoxAnswers(std::chrono::milliseconds defaultAfter = std::chrono::seconds(2));
  ~BoxAnswers() override;

  // The next box is ended with this wx id (wxID_YES, wxID_NO, wxID_OK, wxID_CANCEL).
  void Queue(int answer) { queued_.push_back(answer); }
  // Forgets the answers no box took.
  void ClearQueue() { queued_.clear(); }
  const std::vector<ShownBox>& Shown() const { return shown_; }
  // Told of every box when it is ended (the script's log).
  void SetListener(std::function<void(const ShownBox&)> listener) { listener_ = std::move(listener); }
  // Asked about every dialog that is not a message box while no answer is queued: true when
  // it takes the dialog (and ends it itself), false to leave it to the default answer.
  void SetDialogTaker(std::function<bool(wxDialog&)> taker) { taker_ = std::move(taker); }

  int Enter(wxDialog* dialog) override;
  void Exit(wxDialog* dialog) override;

 private:
  void Answer(wxDialog* dialog, int answer, bool byDefault);

  std::chrono::milliseconds defaultAfter_;
  std::deque<int> queued_;
  std::vector<ShownBox> shown_;
  std::vector<wxDialog*> open_;
  std::function<void(const ShownBox&)> listener_;
  std::function<bool(wxDialog&)> taker_;
};

// Whether the dialog is a message box (of the toolkit or its generic one).
bool IsMessageBox(const wxDialog& dialog);
// Whether it is the toolkit's own message box, which runs a loop of the toolkit's own that
// the dialog's EndModal cannot end (the program shows its boxes as generic ones).
bool IsToolkitMessageBox(const wxDialog& dialog);
// Ends a toolkit message box that is up with the wx id as its answer; false when it is not
// one or the toolkit cannot be reached.
bool EndToolkitMessageBox(wxDialog& dialog, int answer);

// The text a dialog shows: a message box's message, else its title.
std::string DialogText(const wxDialog& dialog);
// The labels of the dialog's shown buttons, left to right on the screen.
std::vector<std::string> ButtonsLeftToRight(const wxDialog& dialog);
// The answer a dialog takes when nobody answers: its default button (the one Enter presses,
// which is then pressed), else Cancel.
int DefaultAnswer(const wxDialog& dialog);

} // namespace vantrel::ui
