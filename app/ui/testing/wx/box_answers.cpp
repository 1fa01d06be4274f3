#include "app/ui/testing/wx/box_answers.h"

#include <dlfcn.h>
#include <wx/button.h>
#include <wx/control.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>

// The generic box is declared over the base the line above declares.
#include <wx/generic/msgdlgg.h>
#include <wx/timer.h>

#include <algorithm>
#include <utility>

namespace vantrel::ui {

bool IsMessageBox(const wxDialog& dialog) {
  return dynamic_cast<const wxMessageDialogBase*>(&dialog) != nullptr;
}

bool IsToolkitMessageBox(const wxDialog& dialog) {
  return IsMessageBox(dialog) && dynamic_cast<const wxGenericMessageDialog*>(&dialog) == nullptr;
}

bool EndToolkitMessageBox(wxDialog& dialog, int answer) {
  if (!IsToolkitMessageBox(dialog) || dialog.GetHandle() == nullptr) return false;
  // wx keeps GTK's headers to itself: the function is taken from the library the program has
  // loaded anyway, and the answers are GTK's response codes for the wx ids.
  using Respond = void (*)(void*, int);
  static const auto respond = reinterpret_cast<Respond>(dlsym(RTLD_DEFAULT, "gtk_dialog_response"));
  if (respond == nullptr) return false;
  constexpr int kResponseOk = -5;
  constexpr int kResponseCancel = -6;
  constexpr int kResponseYes = -8;
  constexpr int kResponseNo = -9;
  int response = kResponseCancel;
  if (answer == wxID_OK) response = kResponseOk;
  if (answer == wxID_YES) response = kResponseYes;
  if (answer == wxID_NO) response = kResponseNo;
  respond(dialog.GetHandle(), response);
  return true;
}

std::string DialogText(const wxDialog& dialog) {
  if (const auto* box = dynamic_cast<const wxMessageDialogBase*>(&dialog)) {
    std::string text = box->GetMessage().utf8_string();
    if (!box->GetExtendedMessage().empty()) text += "\n" + box->GetExtendedMessage().utf8_string();
    return text;
  }
  return dialog.GetTitle().utf8_string();
}

namespace {

// The shown buttons under the window, each with its left edge on the screen.
void CollectButtons(const wxWindow& window, std::vector<std::pair<int, std::string>>& buttons) {
  for (const wxWindow* child : window.GetChildren()) {
    if (const auto* button = dynamic_cast<const wxButton*>(child); button != nullptr && button->IsShown())
      buttons.emplace_back(button->GetScreenPosition().x,
                           wxControl::RemoveMnemonics(button->GetLabel()).utf8_string());
    CollectButtons(*child, buttons);
  }
}

} // namespace

std::vector<std::string> ButtonsLeftToRight(const wxDialog& dialog) {
  std::vector<std::pair<int, std::string>> buttons;
  CollectButtons(dialog, buttons);
  std::stable_sort(buttons.begin(), buttons.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> labels;
  for (auto& [x, label] : buttons) labels.push_back(std::move(label));
  return labels;
}

namespace {

// The button Enter presses in the dialog, when it can be pressed.
wxButton* DefaultButton(const wxDialog& dialog) {
  auto* button = dynamic_cast<wxButton*>(dialog.GetDefaultItem());
  return button != nullptr && button->IsShown() && button->IsEnabled() ? button : nullptr;
}

} // namespace

int DefaultAnswer(const wxDialog& dialog) {
  const auto* box = dynamic_cast<const wxMessageDialogBase*>(&dialog);
  if (box == nullptr) {
    const wxButton* button = DefaultButton(dialog);
    return button != nullptr ? button->GetId() : wxID_CANCEL;
  }
  const long style = box->GetMessageDialogStyle();
  if ((style & wxCANCEL_DEFAULT) != 0) return wxID_CANCEL;
  if ((style & wxYES_NO) != 0) return (style & wxNO_DEFAULT) != 0 ? wxID_NO : wxID_YES;
  return wxID_OK;
}

BoxAnswers::BoxAnswers(std::chrono::milliseconds defaultAfter) : defaultAfter_(defaultAfter) { Register(); }

BoxAnswers::~BoxAnswers() { Unregister(); }

int BoxAnswers::Enter(wxDialog* dialog) {
  open_.push_back(dialog);
  // Timers and queued calls keep running inside the dialog's own loop: the answer is given
  // there, once the dialog is up (and can be seen in a screenshot).
  if (!queued_.empty()) {
    const int answer = queued_.front();
    queued_.pop_front();
    dialog->CallAfter([this, dialog, answer] { Answer(dialog, answer, false); });
  } else if (!IsMessageBox(*dialog) && taker_ && taker_(*dialog)) {
    // The taker ends it.
  } else {
    auto* timer = new wxTimer(dialog); // owned by the dialog's event handler chain below
    dialog->Bind(wxEVT_TIMER, [this, dialog, timer](wxTimerEvent&) {
      timer->Stop();
      Answer(dialog, DefaultAnswer(*dialog), true);
    });
    dialog->Bind(wxEVT_DESTROY, [timer](wxWindowDestroyEvent& event) {
      delete timer;
      event.Skip();
    });
    timer->StartOnce(static_cast<int>(defaultAfter_.count()));
  }
  return wxID_NONE; // show the dialog
}

void BoxAnswers::Exit(wxDialog* dialog) { std::erase(open_, dialog); }

void BoxAnswers::Answer(wxDialog* dialog, int answer, bool byDefault) {
  if (std::find(open_.begin(), open_.end(), dialog) == open_.end()) return;
  // The toolkit's box is not modal by wx's account: its loop is the toolkit's.
  const bool toolkitBox = IsToolkitMessageBox(*dialog);
  if (!toolkitBox && !dialog->IsModal()) return;
  ShownBox box{DialogText(*dialog), answer, byDefault, ButtonsLeftToRight(*dialog)};
  shown_.push_back(box);
  if (listener_) listener_(box);
  if (toolkitBox) {
    EndToolkitMessageBox(*dialog, answer);
    return;
  }
  // A dialog's default button is pressed as Enter presses it, so the dialog's own handling
  // (its checks, its controls' values taken over) runs; a dialog the press did not end, as
  // when its checks refused, is cancelled.
  wxButton* button = byDefault && !IsMessageBox(*dialog) ? DefaultButton(*dialog) : nullptr;
  if (button != nullptr && button->GetId() == answer) {
    wxCommandEvent press(wxEVT_BUTTON, answer);
    press.SetEventObject(button);
    button->Command(press);
    if (dialog->IsModal()) dialog->EndModal(wxID_CANCEL);
    return;
  }
  dialog->EndModal(answer);
}

} // namespace vantrel::ui
