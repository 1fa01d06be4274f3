// A caption followed by a line to the right edge: the heading of a group of rows in a dialog.
// The window is named by its control id and shows disabled with its caption greyed.
#pragma once

#include <wx/panel.h>

class wxStaticText;

namespace vantrel::ui {

class CSeparator final : public wxPanel {
 public:
  CSeparator(wxWindow* parent, int controlId, const wxString& caption);
  bool Enable(bool enable = true) override;

 private:
  wxStaticText* caption_;
};

} // namespace vantrel::ui
