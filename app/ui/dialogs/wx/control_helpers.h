// The small window chores the program's dialogs and views share: clipboard text, the screen
// checks over all monitors, the several-files and colour choosers, a window's descendants,
// moving a control, the selected rows of a list and a spin that steps an edit.
#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>

#include <optional>
#include <string>
#include <vector>

#include "app/core/utilities/view_placement.h"

class wxListCtrl;
class wxSpinButton;
class wxTextCtrl;
class wxWindow;

namespace vantrel::ui {

// Puts the text on the clipboard; false for an empty text (the clipboard is emptied first)
// or when the clipboard could not be opened or did not take it.
bool CopyTextToClipboard(const std::string& text);
// The window rectangle as left, top, right and bottom.
app::Rect ToRect(const wxRect& rect);
// The bounding rectangle of every monitor.
app::Rect VirtualScreenRect();
// Whether both corners of the rectangle lie on the monitors' bounding rectangle.
bool IsRectOnScreen(const app::Rect& rect);
// Whether both corners of the rectangle lie on one of the displays.
bool OnSomeScreen(const wxRect& rect);
// The screen rectangle the dialog of the id had when it last closed in this run, for its next
// opening to take again; empty until it first closes.
std::optional<wxRect>& RememberedDialogRect(int dialogId);

// The open-file dialog for several files (no read-only box), starting in the folder, with the
// filter in wx's "text|mask|..." form (the filter's first mask stands for the default extension,
// which an open dialog does not add). On OK every chosen path is appended and the folder
// becomes the last one's folder; false on Cancel, leaving both as they were.
bool BrowseForFiles(wxWindow* parent, const std::string& filter, std::string& folder,
                    std::vector<std::string>& paths);
// The colour dialog, fully open, starting with the colour; on OK the chosen colour is
// written and the result is true.
bool PickColor(wxWindow* parent, const wxColour& start, wxColour& chosen);
// Every descendant of the window, parents before their children, in the order they were made.
std::vector<wxWindow*> GetChildWindows(const wxWindow& window);
// Moves the dialog's control by the offset (client coordinates) and repaints it; its new right
// and top, or (0, 0) when the dialog has no control of the id.
wxPoint OffsetDialogItem(wxWindow& dialog, int id, const wxPoint& offset);
// The indexes of the list's selected rows, ascending.
std::vector<int> GetSelectedListItems(const wxListCtrl& list);
// The spin beside an edit steps the edit's number (0 when it shows none) within the spin's
// range.
void BindSpinToEdit(wxSpinButton& spin, wxTextCtrl& edit);

} // namespace vantrel::ui
