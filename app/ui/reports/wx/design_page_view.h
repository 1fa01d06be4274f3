// The common part of the output design pages' views: the page's controls named by their ids,
// the check rows drawn from and read into the page's rows, and one change path: the controls
// are read into the page, the page's own handler runs, and the controls show the page again.
#pragma once

#include <wx/panel.h>

#include <functional>
#include <map>
#include <vector>

#include "app/commands/reports/option_page_conventions.h"

class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxRadioButton;
class wxSizer;
class wxStaticText;
class wxTextCtrl;

namespace vantrel::ui {

// The select-all button and the label of the mode radios of the pages that have them.
inline constexpr int kIdSelectAllRows = 1749;
inline constexpr int kIdModeRadiosLabel = 1959;

// The check box, edit and spin of a check row; 0 for an edit and spin the row lacks.
struct RowIds {
  int check;
  int edit;
  int spin;
};

class DesignPageView : public wxPanel {
 public:
  DesignPageView(wxWindow* parent, OptionPageConventions& page, int dialogId);

  OptionPageConventions& Page() const { return page_; }
  // The controls from the page's state; an edit the user is typing into keeps its text.
  void ShowState();
  // The page's state from the controls.
  void ReadState();
  // Reads the controls, runs the handler, shows the page again; `after` follows (the sheet's
  // Apply button).
  void Change(const std::function<void()>& handler);
  void SetAfterChange(std::function<void()> after) { afterChange_ = std::move(after); }

 protected:
  // The page's own controls to and from its state (the rows are the base's).
  virtual void Fill() = 0;
  virtual void Pull() = 0;

  int DialogId() const { return dialogId_; }
  wxCheckBox* AddCheck(wxSizer& sizer, int id, int indent = 0);
  // A check row: its check box and, when the row has one, its edit and spin.
  void AddRow(wxSizer& sizer, int checkId, int editId = 0, int spinId = 0);
  void AddRow(wxSizer& sizer, const RowIds& row) { AddRow(sizer, row.check, row.edit, row.spin); }
  wxRadioButton* AddRadio(wxSizer& sizer, int id, bool first);
  wxButton* AddButton(wxSizer& sizer, int id, int textId = 0);
  wxStaticText* AddLabel(wxSizer& sizer, int id);
  // A number edit with its spin on one line, after a label when `labelId` is given.
  wxTextCtrl* AddNumber(wxSizer& sizer, int labelId, int editId, int spinId);
  // A framed group captioned by the dialog's text of `labelId`; the controls added next are
  // its frame's, until the next group or UngroupedControls.
  wxSizer& AddGroup(wxSizer& column, int labelId);
  void UngroupedControls() { host_ = this; }
  // The parent of the controls added next.
  wxWindow* Host() const { return host_; }
  void Remember(int id, wxWindow* control);
  template <class Control>
  Control* Find(int id) const {
    const auto found = controls_.find(id);
    return found == controls_.end() ? nullptr : dynamic_cast<Control*>(found->second);
  }
  void ShowControl(int id, bool shown);
  void EnableControl(int id, bool enabled);
  void SetCheck(int id, bool checked);
  bool Checked(int id) const;
  // Writes the number unless the user is typing into the edit.
  void SetNumber(int id, int value);
  // The whole number typed into the edit; the old value when the text is none.
  int Number(int id, int old) const;
  // The control's own handler in place of the page's change notification (buttons have
  // none otherwise); given before Finish.
  void OnControl(int id, std::function<void()> handler) { handlers_[id] = std::move(handler); }
  // Binds every check box, radio, edit and button of the page to its handler or the page's
  // change notification, the mode radios to the mode switch and the set-as-default button.
  void BindChanges();
  // The page's layout under its sizer, with the set-as-default button at the lower right.
  void Finish(wxSizer& body);

 private:
  wxTextCtrl* AddEditWithSpin(wxBoxSizer& line, int editId, int spinId);
  // The page's tool tips on their controls; a tip that did not change is left alone.
  void ShowTooltips();
  void FillRows();
  void PullRows();
  OptionPageConventions& page_;
  int dialogId_;
  std::map<int, wxWindow*> controls_;
  std::vector<RowIds> rows_;
  wxWindow* host_ = this;      // the parent of the controls added next
  wxWindow* typing_ = nullptr; // the edit whose change is being handled
  bool filling_ = false;
  std::function<void()> afterChange_;
  std::map<int, std::function<void()>> handlers_;
};

} // namespace vantrel::ui
