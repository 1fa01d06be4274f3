// The picture of every ribbon command, in one table: a name of the desktop's icon theme (the
// theme's PNG files at the ribbon's large and small sizes), or, where the theme has no
// fitting picture, one of the glyphs the ribbon draws itself. No command shows a blank square.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel::ui {

// The icon theme the ribbon's pictures come from (a Debian package the program depends on).
inline constexpr std::string_view kRibbonIconTheme = "Tango";
// The pictures' sizes in pixels: a large button's and a small one's (menus and the
// quick-access toolbar take the small one).
inline constexpr int kRibbonLargeIcon = 32;
inline constexpr int kRibbonSmallIcon = 16;

// The glyphs drawn where the theme has no picture for the command.
enum class RibbonGlyph {
  None,    // the name is the theme's
  Line,    // a line over time: models and series reports
  Bars,    // bars: accuracy, value-add and waterfall reports
  Curve,   // a fitted curve: the regression and smoothing models
  Steps,   // intermittent demand: the low-volume models
  Compare, // two series side by side
  Generic, // a command nobody gave a picture (never in the table; drawn so none is blank)
};
// The prefix that marks a glyph's name ("glyph-line", ...).
inline constexpr std::string_view kRibbonGlyphPrefix = "glyph-";

// The table's name of the command's picture; empty when the table has none.
std::string_view RibbonIconName(int commandId);
// The glyph a name stands for; None for a theme name.
RibbonGlyph RibbonGlyphOf(std::string_view iconName);
// The glyph's name ("glyph-" and its word).
std::string RibbonGlyphName(RibbonGlyph glyph);

// The theme's PNG file of the picture at the size, searched in the data folders
// ($XDG_DATA_DIRS, else /usr/local/share and /usr/share) under icons/<theme>/<size>x<size>/;
// nullopt for a glyph or a picture the theme does not hold at that size.
std::optional<std::filesystem::path> RibbonIconFile(std::string_view iconName, int size);

// The grey of a disabled button's picture at a pixel of the colour: the colour's luminance
// (0.299 red, 0.587 green, 0.114 blue) brought into a light, narrow band (black 150, white
// 230), so that the picture reads as greyed out beside its enabled neighbours whatever its
// colours; the pixel's alpha stays.
unsigned char DisabledRibbonGrey(unsigned char red, unsigned char green, unsigned char blue);

} // namespace vantrel::ui
