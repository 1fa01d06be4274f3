/*
 * Maps ribbon commands to pictures and finds the picture files on disk. RibbonIconName gives a
 * command's picture name; RibbonGlyphOf then tells a glyph from a theme name, and for theme names
 * RibbonIconFile searches the icon theme's folders for a PNG. An unknown command gives an empty
 * name, which has no file either. DisabledRibbonGrey is separate from this path and computes the
 * grey of a disabled picture, pixel by pixel.
 */
#include "app/ui/ribbon/ribbon_icons.h"

#include <cmath>
#include <cstdlib>
#include <system_error>
#include <utility>
#include <vector>

namespace vantrel::ui {
namespace {

// Command id -> the picture its buttons show: a theme name, or a glyph where the theme has
// nothing that fits the command.
constexpr std::pair<int, std::string_view> kIcons[] = {
    // File
    {57600, "document-new"},
    {57601, "document-open"},
    {57603, "document-save"},
    {57604, "document-save-as"},
    {57602, "process-stop"},
    {57665, "system-log-out"},
    // Home: layouts, data, views, outputs, collaboration, options, windows
    {2687, "list-add"},
    {2688, "document-properties"},
    {2690, "view-refresh"},
    {2729, "accessories-text-editor"},
    {2689, "list-remove"},
    {2539, "drive-harddisk"},
    {3028, "x-office-presentation"},
    {2608, "accessories-text-editor"},
    {2611, "x-office-spreadsheet"},
    {3069, "utilities-system-monitor"},
    {3525, "network-server"},
    {2577, "text-x-generic"},
    {3384, "system-users"},
    {2968, "x-office-spreadsheet-template"},
    {2534, "preferences-system"},
    {2918, "preferences-system-windows"},
    {3090, "accessories-calculator"},
    // Forecasting
    {2272, "system-search"},
    {3150, "applications-system"},
    {2274, "glyph-curve"},
    {3030, "x-office-calendar"},
    {2269, "glyph-line"},
    {2766, "glyph-curve"},
    {3111, "go-jump"},
    {2267, "edit-copy"},
    {2264, "glyph-curve"},
    {2270, "glyph-steps"},
    {2271, "glyph-steps"},
    {2275, "glyph-steps"},
    {2265, "glyph-line"},
    {2284, "edit-redo"},
    {2639, "media-playback-stop"},
    {3219, "list-add"},
    {2362, "go-bottom"},
    {2261, "format-indent-more"},
    {2300, "format-justify-fill"},
    {2751, "edit-find"},
    {2299, "list-add"},
    {2956, "dialog-warning"},
    {3132, "appointment-new"},
    {2339, "edit-clear"},
    {3515, "glyph-compare"},
    // Reports
    {2612, "utilities-system-monitor"},
    {2862, "glyph-bars"},
    {2890, "glyph-line"},
    {2891, "glyph-compare"},
    {2892, "glyph-bars"},
    {2895, "glyph-bars"},
    {2893, "glyph-bars"},
    {2894, "glyph-line"},
    {2604, "x-office-document"},
    {2607, "dialog-warning"},
    {3445, "accessories-text-editor"},
    {2609, "text-x-generic-template"},
    {3527, "network-server"},
    {2606, "text-x-generic"},
    {3585, "internet-news-reader"},
    {2610, "system-search"},
    {3360, "accessories-calculator"},
    {3260, "go-jump"},
    // Import
    {2565, "document-properties"},
    {2564, "emblem-favorite"},
    {2713, "preferences-system-windows"},
    {2561, "accessories-calculator"},
    {2599, "package-x-generic"},
    {2600, "package-x-generic"},
    {3589, "internet-news-reader"},
    {3676, "emblem-important"},
    // Export
    {2961, "video-display"},
    {2959, "edit-select-all"},
    {2960, "emblem-favorite"},
    {3526, "network-server"},
    {2548, "x-office-spreadsheet"},
    {2575, "x-office-document"},
    {2585, "dialog-warning"},
    {2586, "accessories-text-editor"},
    {3588, "internet-news-reader"},
    {2595, "utilities-system-monitor"},
    {2962, "glyph-line"},
    {2964, "glyph-compare"},
    {2965, "glyph-bars"},
    {2966, "glyph-bars"},
    {3182, "glyph-bars"},
    {2963, "glyph-line"},
    {3263, "go-jump"},
    {2543, "emblem-favorite"},
    {2542, "document-new"},
    {2157, "format-text-bold"},
    {2588, "text-x-generic"},
    {2592, "text-x-generic-template"},
    {3268, "go-jump"},
    {3273, "x-office-spreadsheet-template"},
    {2541, "accessories-calculator"},
    // Operations
    {2976, "edit-undo"},
    {2536, "drive-harddisk"},
    {2531, "media-playback-start"},
    {2692, "accessories-calculator"},
    {2601, "package-x-generic"},
    {2583, "emblem-readonly"},
    {2584, "system-lock-screen"},
    {2598, "preferences-desktop"},
    {2345, "system-lock-screen"},
    {2590, "network-workgroup"},
    {2192, "format-indent-less"},
    {2582, "go-down"},
    // Help
    {3295, "help-browser"},
    {2579, "x-office-document"},
    {2527, "system-software-update"},
    {57664, "dialog-information"},
};

// Read in both directions, by RibbonGlyphOf from word to glyph and by RibbonGlyphName from glyph
// to word, so a new glyph needs one line here to work both ways.
constexpr std::pair<RibbonGlyph, std::string_view> kGlyphWords[] = {
    {RibbonGlyph::Line, "line"},   {RibbonGlyph::Bars, "bars"},       {RibbonGlyph::Curve, "curve"},
    {RibbonGlyph::Steps, "steps"}, {RibbonGlyph::Compare, "compare"}, {RibbonGlyph::Generic, "generic"},
};

// The theme's folders of pictures by kind, where a name is looked for.
constexpr std::string_view kContexts[] = {"actions", "apps",   "categories", "devices",
                                          "emblems", "places", "mimetypes",  "status"};

// Splits XDG_DATA_DIRS at its colons and keeps the order, which is the order of preference. An
// unset or empty variable gives the two standard folders. Empty parts are dropped: "/a::/b" yields
// /a and /b.
std::vector<std::filesystem::path> DataFolders() {
  std::vector<std::filesystem::path> folders;
  const char* dirs = std::getenv("XDG_DATA_DIRS");
  std::string_view list = dirs != nullptr && *dirs != '\0' ? dirs : "/usr/local/share:/usr/share";
  while (!list.empty()) {
    const std::size_t colon = list.find(':');
    // Without a colon, npos makes substr take all that is left, and the list is then emptied to
    // end the loop. The view points into the environment's own text, so each part is copied into a
    // path.
    const std::string_view folder = list.substr(0, colon);
    if (!folder.empty()) folders.emplace_back(folder);
    list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
  }
  return folders;
}

} // namespace

// A linear search in which the first matching id wins. The returned view refers to a string
// literal and stays valid for the whole run.
std::string_view RibbonIconName(int commandId) {
  for (const auto& [id, name] : kIcons)
    if (id == commandId) return name;
  return {};
}

// None means a theme name, to be looked up as a file. A name with the glyph prefix but an unlisted
// word becomes Generic, so a mistyped glyph still counts as a glyph and never reaches the file
// search.
RibbonGlyph RibbonGlyphOf(std::string_view iconName) {
  if (!iconName.starts_with(kRibbonGlyphPrefix)) return RibbonGlyph::None;
  const std::string_view word = iconName.substr(kRibbonGlyphPrefix.size());
  for (const auto& [glyph, name] : kGlyphWords)
    if (name == word) return glyph;
  return RibbonGlyph::Generic;
}

// The table has no word for None, so that value gives an empty name.
std::string RibbonGlyphName(RibbonGlyph glyph) {
  for (const auto& [known, word] : kGlyphWords)
    if (known == glyph) return std::string(kRibbonGlyphPrefix) + std::string(word);
  return {};
}

// Looks for the exact size only; nothing is scaled or taken from a neighbouring size. For
// "go-down" at 24 the first candidate is icons/<theme>/24x24/actions/go-down.png in the first data
// folder. Each call searches the disk again, with up to eight checks per data folder.
std::optional<std::filesystem::path> RibbonIconFile(std::string_view iconName, int size) {
  if (iconName.empty() || RibbonGlyphOf(iconName) != RibbonGlyph::None) return std::nullopt;
  const std::string sizeFolder = std::to_string(size) + "x" + std::to_string(size);
  const std::string file = std::string(iconName) + ".png";
  // All kinds are tried in one data folder before the next, so an earlier folder wins even if a
  // later one has the name under an earlier kind.
  for (const std::filesystem::path& data : DataFolders()) {
    const std::filesystem::path theme = data / "icons" / std::string(kRibbonIconTheme) / sizeFolder;
    for (const std::string_view context : kContexts) {
      std::filesystem::path candidate = theme / std::string(context) / file;
      std::error_code error;
      // With the error_code overload an unreadable or absent path gives false instead of an
      // exception, and the search goes on.
      if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
  }
  return std::nullopt;
}

// Squeezes brightness into a narrow light band from 150 to 230: black gives 150 and white 230.
// Pure red has luminance 76, and 76 * 80 / 255 is 23, so it becomes 173. The weights add up to 1,
// which keeps luminance within 255 and the result within a byte.
unsigned char DisabledRibbonGrey(unsigned char red, unsigned char green, unsigned char blue) {
  constexpr int kDarkest = 150;
  constexpr int kBand = 80;
  const long luminance = std::lround(0.299 * red + 0.587 * green + 0.114 * blue);
  // The product is formed before the division; dividing first would give 0 for each luminance
  // below 255 in integer arithmetic.
  return static_cast<unsigned char>(kDarkest + luminance * kBand / 255);
}

} // namespace vantrel::ui
