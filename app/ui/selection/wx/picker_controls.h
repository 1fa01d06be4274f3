// What the pickers and the item selection dialog share on wxWidgets: the OK and Cancel row
// at the lower right (the dialogs' own, included here), and the tooltip of the list row under
// the mouse.
#pragma once

#include <string>
#include <utility>

#include "app/ui/dialogs/wx/ok_cancel_row.h"

class wxControlWithItems;
class wxPoint;
class wxWindow;

namespace vantrel::ui {

// The row under the point and the pixel width of its text; -1 and 0 outside any row.
std::pair<int, int> RowUnderPoint(const wxControlWithItems& list, const wxPoint& point);
// The window's tooltip becomes the text (none for an empty one), only when it differs: a list
// row's tip, a button's count.
void ShowRowTip(wxWindow& list, const std::string& tip);

} // namespace vantrel::ui
