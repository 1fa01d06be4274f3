// The windows of the small prompt dialogs over their logic (prompt_dialogs.h): the custom
// two-answer prompt (dialog 266), name and description (210), the list to choose from (211),
// the warning before machine learning recalculates an old project (269) and the file
// replacement question with yes to all (205). Each control is named by its id.
#pragma once

#include <wx/dialog.h>

#include <string>

#include "app/ui/dialogs/prompt_dialogs.h"
#include "app/ui/dialogs/wx/vt_dialog_ex.h"

class wxListBox;

namespace vantrel::ui {

inline constexpr int kCustomPromptDialogId = 266;
inline constexpr int kEditNameDescDialogId = 210;
inline constexpr int kListBoxDialogId = 211;
inline constexpr int kWarnToContinueDialogId = 269;
inline constexpr int kYesNoToAllDialogId = 205;

// The prompt in 2786 with its two answers as buttons 3200 and 3201; the window opens where
// the last one was closed.
class CCustomPromptView final : public CVTDialogEx {
 public:
  CCustomPromptView(wxWindow* parent, CCustomPromptDlg& logic);
  ~CCustomPromptView() override;
  // Shows the window modally; the logic's flags tell the answer afterwards.
  int ShowModal() override;

 private:
  CCustomPromptDlg& logic_;
};

// Name 1419 and description 1388; OK follows the logic's rule on every change.
class CEditNameDescView final : public CVTDialogEx {
 public:
  CEditNameDescView(wxWindow* parent, const std::string& title, CEditNameDescDlg& logic);

 private:
  void UpdateOk();
  CEditNameDescDlg& logic_;
};

// The single-selection list 2730 or the multiple-selection list 2731, the other one hidden.
// A double click in the single list chooses its entry and closes the window with OK.
class CListBoxView final : public CVTDialogEx {
 public:
  CListBoxView(wxWindow* parent, const std::string& title, CListBoxDlg& logic);

 private:
  void OnSelection();
  CListBoxDlg& logic_;
  wxListBox* list_;
};

// The fixed texts, "Exclude machine learning" (1444), Continue (1) and Close Project (2).
// Escape and Enter do nothing: only the two buttons close it.
class CWarnToContinueView final : public CVTDialogEx {
 public:
  CWarnToContinueView(wxWindow* parent, CWarnToContinueDlg& logic);
  // Shows the window modally; Continue stores the check box into the project's options.
  int ShowModal() override;

 private:
  CWarnToContinueDlg& logic_;
};

// The message in 1701 with yes (2084), yes to all (2083), no (1540) and cancel (1307); a plain
// dialog. Ask shows it and returns the answer.
class CYesNoToAllView final : public wxDialog {
 public:
  CYesNoToAllView(wxWindow* parent, const CYesNoToAllDlg& logic);
  int Ask();
};

} // namespace vantrel::ui
