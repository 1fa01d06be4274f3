// The ribbon's pictures on wxWidgets: the icon theme's PNG file of a command at a size, or the
// glyph drawn for it where the theme has none (or its file cannot be read), kept once made.
#pragma once

#include <wx/bitmap.h>

#include <string>

namespace vantrel::ui {

// The command's picture at the size (pixels); never a blank square.
const wxBitmap& RibbonCommandBitmap(int commandId, int size);
// The same picture as a disabled button shows it: every pixel a light grey of its
// luminance (DisabledRibbonGrey), its transparency kept.
const wxBitmap& RibbonCommandDisabledBitmap(int commandId, int size);
// What the command's picture at the size shows: the theme's name of the picture when its
// file was read, else the name of the glyph drawn in its place.
std::string RibbonCommandIconShown(int commandId, int size);

} // namespace vantrel::ui
