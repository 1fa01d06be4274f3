/*
 * Checks the icon table against the ribbon's real layout and the files on disk. RibbonIconName
 * turns a command id into a name, RibbonGlyphOf tells whether that name is a drawn glyph or a
 * theme picture, and RibbonIconFile finds the picture by size in the data folders. Some tests walk
 * the whole built ribbon, so a button added to the layout without a table entry fails here. One
 * test changes XDG_DATA_DIRS for the process and has to put it back, as another searches the
 * installed theme.
 */
#include "app/ui/ribbon/ribbon_icons.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/ui/ribbon/ribbon_model.h"

namespace vantrel::ui {
namespace {

bool ShowsAPicture(const RibbonElement& element) {
  return element.kind == RibbonKind::Button || element.kind == RibbonKind::SmallButton ||
         element.kind == RibbonKind::Radio;
}

// The texts of the program itself: every panel the layout leaves unnamed gets its name.
RibbonModel BuiltRibbon() {
  RibbonModel model;
  model.Build(ProgramRibbonTexts(), {true, true, true, true});
  return model;
}

TEST(RibbonIcons, EveryButtonOfTheLayoutHasAPictureOfItsOwnInTheTable) {
  const RibbonModel model = BuiltRibbon();
  std::vector<const RibbonPanel*> panels;
  for (const RibbonCategory& category : model.Categories())
    for (const RibbonPanel& panel : category.panels) panels.push_back(&panel);
  // The File page's panels are kept apart from Categories() and would be missed by the loop above.
  // The pointers point into model, which outlives them.
  for (const RibbonPanel& panel : model.Backstage().panels) panels.push_back(&panel);
  int buttons = 0;
  for (const RibbonPanel* panel : panels) {
    for (const RibbonElement& element : panel->elements) {
      if (!ShowsAPicture(element)) continue;
      ++buttons;
      const std::string_view name = RibbonIconName(element.id);
      EXPECT_FALSE(name.empty()) << element.label << " (" << element.id << ") has no picture";
      // Generic means a name with the glyph prefix that matches no known glyph, as "glyph-unknown"
      // does below.
      EXPECT_NE(RibbonGlyphOf(name), RibbonGlyph::Generic)
          << element.label << ": a glyph the ribbon cannot draw";
    }
  }
  // Guards the loops themselves: with an empty layout they would check nothing and still pass.
  EXPECT_GT(buttons, 100);
}

TEST(RibbonIcons, GlyphNamesAndThemeNamesAreToldApart) {
  struct Case {
    std::string_view name;
    RibbonGlyph glyph;
  };
  for (const Case& c :
       {Case{"glyph-line", RibbonGlyph::Line}, Case{"glyph-bars", RibbonGlyph::Bars},
        Case{"glyph-curve", RibbonGlyph::Curve}, Case{"glyph-steps", RibbonGlyph::Steps},
        Case{"glyph-compare", RibbonGlyph::Compare}, Case{"glyph-unknown", RibbonGlyph::Generic},
        Case{"document-save", RibbonGlyph::None}, Case{"glyphs", RibbonGlyph::None}}) {
    EXPECT_EQ(RibbonGlyphOf(c.name), c.glyph) << c.name;
    // None and Generic stand for many names, so they have no single name to turn back into.
    if (c.glyph != RibbonGlyph::None && c.glyph != RibbonGlyph::Generic) {
      EXPECT_EQ(RibbonGlyphName(c.glyph), c.name);
    }
  }
  EXPECT_FALSE(RibbonIconFile("glyph-line", kRibbonLargeIcon).has_value()) << "a glyph has no file";
  EXPECT_FALSE(RibbonIconFile("", kRibbonLargeIcon).has_value());
}

// A disabled button's picture is a light grey whatever its colours: the luminance brought
// into 150 (black) .. 230 (white).
TEST(RibbonIcons, ADisabledPictureIsALightGreyOfEachPixelsLuminance) {
  struct Case {
    unsigned char red, green, blue;
    int grey; // 150 + round(0.299 r + 0.587 g + 0.114 b) * 80 / 255, the division truncated
  };
  // For {52, 101, 164} the weighted sum is 93.5, rounded to 94; 94 * 80 / 255 is 29.49, cut to 29,
  // which gives 179. Pure red shows the truncation: 76 * 80 / 255 is 23.84 and gives 173, not 174.
  for (const Case& c : {Case{0, 0, 0, 150}, Case{255, 255, 255, 230}, Case{52, 101, 164, 179},
                        Case{255, 0, 0, 173}, Case{245, 121, 0, 195}, Case{0, 0, 255, 159}}) {
    EXPECT_EQ(DisabledRibbonGrey(c.red, c.green, c.blue), c.grey)
        << int(c.red) << "," << int(c.green) << "," << int(c.blue);
  }
}

// The data folders come from XDG_DATA_DIRS, in order; the first holding the picture wins.
TEST(RibbonIcons, APictureIsFoundInTheFirstDataFolderThatHoldsItAtItsSize) {
  const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "ribbon_icons_test";
  std::filesystem::remove_all(root);
  // The large picture lies only under b and the small one only under a. As a comes first in the
  // path, finding the large one proves that the search goes on past a folder that has the theme
  // but not this size.
  const std::filesystem::path large = root / "b/icons/Tango/32x32/actions/document-save.png";
  const std::filesystem::path small = root / "a/icons/Tango/16x16/actions/document-save.png";
  for (const auto& file : {large, small}) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "png";
  }
  const char* before = std::getenv("XDG_DATA_DIRS");
  // Copied before setenv, which may invalidate the text that getenv returned. Afterwards the
  // pointer is only compared with null, to tell an unset variable from an empty one.
  const std::string saved = before != nullptr ? before : "";
  setenv("XDG_DATA_DIRS", ((root / "a").string() + ":" + (root / "b").string()).c_str(), 1);
  EXPECT_EQ(RibbonIconFile("document-save", kRibbonLargeIcon), std::optional(large));
  EXPECT_EQ(RibbonIconFile("document-save", kRibbonSmallIcon), std::optional(small));
  EXPECT_FALSE(RibbonIconFile("document-save", 22).has_value()) << "no picture at that size";
  EXPECT_FALSE(RibbonIconFile("document-open", kRibbonLargeIcon).has_value());
  if (before != nullptr)
    setenv("XDG_DATA_DIRS", saved.c_str(), 1);
  else
    unsetenv("XDG_DATA_DIRS");
  std::filesystem::remove_all(root);
}

TEST(RibbonIcons, TheInstalledThemeHoldsEveryPictureOfTheTableAtBothSizes) {
  const RibbonModel model = BuiltRibbon();
  for (const int id : model.ElementIds()) {
    const std::string_view name = RibbonIconName(id);
    // Skips elements without a picture and those with a drawn glyph, which has no file to look
    // for.
    if (name.empty() || RibbonGlyphOf(name) != RibbonGlyph::None) continue;
    for (const int size : {kRibbonLargeIcon, kRibbonSmallIcon})
      EXPECT_TRUE(RibbonIconFile(name, size).has_value())
          << name << " at " << size << " px: is the icon theme installed (scripts/install-deps.sh)?";
  }
}

TEST(RibbonIcons, EveryPanelOfEveryTabHasAName) {
  const RibbonModel model = BuiltRibbon();
  for (const RibbonCategory& category : model.Categories())
    for (const RibbonPanel& panel : category.panels)
      EXPECT_FALSE(panel.name.empty()) << category.name << ": the panel of " << panel.elements.front().id;
  // A panel named in two tabs is named in both.
  for (const int id : {2539, 3028, 2608, 2918}) {
    // A panel is recognised by the id of its first element, so the category panels must not be
    // empty. A copy left unnamed brings the count down to 1.
    int named = 0;
    for (const RibbonCategory& category : model.Categories())
      for (const RibbonPanel& panel : category.panels)
        if (panel.elements.front().id == id && !panel.name.empty()) ++named;
    EXPECT_EQ(named, 2) << id;
  }
}

} // namespace
} // namespace vantrel::ui
