// The small window chores the program's dialogs and views share: clipboard text and the
// screen checks over all monitors.
#pragma once

#include <string>

#include "app/core/utilities/view_placement.h"

namespace vantrel::ui {

// Puts the text on the clipboard; false for an empty text (the clipboard is emptied first)
// or when the clipboard could not be opened or did not take it.
bool CopyTextToClipboard(const std::string& text);
// The bounding rectangle of every monitor.
app::Rect VirtualScreenRect();
// Whether both corners of the rectangle lie on the monitors' bounding rectangle.
bool IsRectOnScreen(const app::Rect& rect);

} // namespace vantrel::ui
