// The OK and Cancel row at a dialog's lower right, with the dialog's own texts.
#pragma once

#include <utility>

class wxButton;
class wxDialog;
class wxSizer;

namespace vantrel::ui {

// OK (1) and Cancel (2) with the dialog's texts, added to the sizer at its right edge.
std::pair<wxButton*, wxButton*> AddOkCancelRow(wxDialog& dialog, int dialogId, wxSizer& sizer);

} // namespace vantrel::ui
