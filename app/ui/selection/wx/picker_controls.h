// What the pickers and the item selection dialog share on wxWidgets: the OK and Cancel row
// at the lower right, and the tooltip of the list row under the mouse.
#pragma once

#include <string>
#include <utility>

class wxButton;
class wxControlWithItems;
class wxDialog;
class wxPoint;
class wxSizer;
class wxWindow;

namespace vantrel::ui {

// OK (1) and Cancel (2) with the dialog's texts, added to the sizer at its right edge.
std::pair<wxButton*, wxButton*> AddOkCancelRow(wxDialog& dialog, int dialogId, wxSizer& sizer);

// The row under the point and the pixel width of its text; -1 and 0 outside any row.
std::pair<int, int> RowUnderPoint(const wxControlWithItems& list, const wxPoint& point);
// The window's tooltip becomes the text (none for an empty one), only when it differs: a list
// row's tip, a button's count.
void ShowRowTip(wxWindow& list, const std::string& tip);

} // namespace vantrel::ui
