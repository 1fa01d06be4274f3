#include "app/ui/shell/wx/wx_user_prompt.h"

#include <wx/app.h>
#include <wx/msgdlg.h>

// The generic box is declared over the base the line above declares.
#include <wx/generic/msgdlgg.h>
#include <wx/thread.h>

#include "app/ui/dialogs/wx/box_button_order.h"
#include "app/ui/dialogs/wx/prompt_dialog_views.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {
namespace {

using platform::PromptAnswer;
using platform::PromptButtons;
using platform::PromptIcon;

long ButtonStyle(PromptButtons buttons, PromptAnswer defaultAnswer) {
  switch (buttons) {
    case PromptButtons::Ok:
      return wxOK;
    case PromptButtons::OkCancel:
      return wxOK | wxCANCEL | (defaultAnswer == PromptAnswer::Cancel ? wxCANCEL_DEFAULT : 0);
    case PromptButtons::YesNo:
      return wxYES_NO | (defaultAnswer == PromptAnswer::No ? wxNO_DEFAULT : 0);
    case PromptButtons::YesNoCancel:
      return wxYES_NO | wxCANCEL | (defaultAnswer == PromptAnswer::No ? wxNO_DEFAULT : 0) |
             (defaultAnswer == PromptAnswer::Cancel ? wxCANCEL_DEFAULT : 0);
    case PromptButtons::RetryCancel:
      // Retry takes the place of OK.
      return wxOK | wxCANCEL | (defaultAnswer == PromptAnswer::Cancel ? wxCANCEL_DEFAULT : 0);
  }
  return wxOK;
}

long IconStyle(PromptIcon icon) {
  switch (icon) {
    case PromptIcon::None:
      // The generic box draws an icon for any icon bit and stops on wxICON_NONE; no bit at
      // all is how it shows none.
      return 0;
    case PromptIcon::Information:
      return wxICON_INFORMATION;
    case PromptIcon::Warning:
      return wxICON_WARNING;
    case PromptIcon::Error:
      return wxICON_ERROR;
    case PromptIcon::Question:
      return wxICON_QUESTION;
  }
  return 0;
}

PromptAnswer ToAnswer(int result, PromptButtons buttons) {
  switch (result) {
    case wxID_YES:
      return PromptAnswer::Yes;
    case wxID_NO:
      return PromptAnswer::No;
    case wxID_CANCEL:
      return PromptAnswer::Cancel;
    default:
      return buttons == PromptButtons::RetryCancel ? PromptAnswer::Retry : PromptAnswer::Ok;
  }
}

} // namespace

// The custom prompt window with the two answers as its buttons.
PromptAnswer WxUserPrompt::AskNamedChoice(const platform::PromptMessage::NamedChoices& choices) {
  CCustomPromptDlg logic(0);
  logic.prompt = choices.question;
  logic.firstText = choices.first;
  logic.secondText = choices.second;
  CCustomPromptView window(parent_ ? parent_() : nullptr, logic);
  window.ShowModal();
  if (logic.firstChosen) return PromptAnswer::Yes;
  return logic.secondChosen ? PromptAnswer::No : PromptAnswer::Cancel;
}

PromptAnswer WxUserPrompt::Ask(const platform::PromptMessage& message) {
  // Windows belong to the main thread; a question from a worker gets the default answer
  // rather than a box the main loop could not run.
  if (!wxIsMainThread()) return message.defaultAnswer;
  if (message.namedChoices) return AskNamedChoice(*message.namedChoices);
  wxGenericMessageDialog box(
      parent_ ? parent_() : nullptr, wxString::FromUTF8(message.text),
      wxTheApp ? wxTheApp->GetAppDisplayName()
               : wxString::FromUTF8(platform::GetResourceString(platform::kIdsProgramCaption)),
      ButtonStyle(message.buttons, message.defaultAnswer) | IconStyle(message.icon));
  if (message.buttons == PromptButtons::YesNoCancel) KeepCancelNoYesOrder(box);
  if (message.buttons == PromptButtons::RetryCancel)
    box.SetOKLabel(wxString::FromUTF8(platform::GetResourceString(platform::kIdsRetryButton)));
  return ToAnswer(box.ShowModal(), message.buttons);
}

} // namespace vantrel::ui
