// A picture of a window drawn by the program itself: the toolkit is asked to paint the
// window and every child into an image in memory, as it paints them on the screen. Nothing
// is read back from the display, so windows lying over it or a display without an offscreen
// copy make no difference.
#pragma once

#include <wx/image.h>
#include <wx/window.h>

#include <optional>

namespace vantrel::ui {

// The whole of a top-level window (its client area and bars) as it looks now, laid out first
// where a change waits for its layout; nullopt when it is not a shown top-level window, has
// no size, or the toolkit cannot paint it into memory.
std::optional<wxImage> PaintWindowPicture(const wxWindow& window);

} // namespace vantrel::ui
