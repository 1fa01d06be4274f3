// The pixels of a window as the program drew them, whatever lies over it on the screen.
//
// Reading a window back from the screen (a client DC blit) gives black where another window
// covers it: the X server keeps no pixels of the covered parts. Under one virtual display
// shared by many test programs the last window mapped lies over the others, so screenshots
// came out black. Here the X server is asked, through its composite extension, to keep every
// pixel of the top-level window in an offscreen copy; the program repaints the window into it
// and the image is read from that copy.
#pragma once

#include <wx/image.h>
#include <wx/window.h>

#include <optional>

namespace vantrel::ui {

// Has the X server keep an offscreen copy of the top-level window of `window` (once per
// window) and asks for the whole window to be repainted into it; false when the display is
// not an X display with the composite extension (the screen is all there is to read then).
// The repaint happens as events are processed: process them before reading the image.
bool KeepOffscreenCopy(const wxWindow& window);

// The client area of the window, read from its top-level window's offscreen copy; nullopt
// when there is no such copy.
std::optional<wxImage> ReadOffscreenImage(const wxWindow& window);

} // namespace vantrel::ui
