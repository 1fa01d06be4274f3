// The framed groups of a property page laid out in columns, the groups of one column under
// each other, with the page's buttons in a row under them at the right. Each frame is named
// by its caption's id, so the page's logic can enable it like any control.
#pragma once

#include <vector>

class wxBoxSizer;
class wxStaticBoxSizer;
class wxWindow;

namespace vantrel::ui {

class PageGroups {
 public:
  PageGroups(wxWindow& page, int gap);
  // A new framed group in the column, captioned by the dialog's text `labelId`; its lines go
  // into the returned sizer and their controls into its frame (GetStaticBox()).
  wxStaticBoxSizer& AddGroup(int dialog, int labelId, int column);
  // Sets the page's sizer: the columns, and under them the buttons, right-aligned.
  void Finish(const std::vector<wxWindow*>& buttons);

 private:
  wxWindow& page_;
  int gap_;
  wxBoxSizer* columns_;
  std::vector<wxBoxSizer*> columnSizers_;
};

} // namespace vantrel::ui
