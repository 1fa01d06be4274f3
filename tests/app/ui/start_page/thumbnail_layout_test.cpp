// The thumbnail's layout on the start page's button: the window's picture scaled into the
// area by the smaller of the two ratios, drawn 10 pixels smaller at (5, 5) with room for the
// shadow, and nothing for pictures or areas that leave nothing to draw.
#include "app/ui/start_page/thumbnail_layout.h"

#include <gtest/gtest.h>

#include <optional>

namespace vantrel::ui {
namespace {

struct FitCase {
  const char* what;
  int pictureWidth, pictureHeight, areaWidth, areaHeight;
  std::optional<ThumbnailLayout> expected;
};

// Worked by hand: 1200x800 into 300x240 takes 300/1200 = 0.25 (240/800 = 0.3 is larger), so
// 300x200, the picture 290x190 at (5, 5).
const FitCase kCases[] = {
    {"wider than the area", 1200, 800, 300, 240, ThumbnailLayout{300, 200, 5, 5, 290, 190}},
    // 400/800 = 0.5 against 300/400 = 0.75: the height rules, 200x400.
    {"taller than the area", 400, 800, 300, 400, ThumbnailLayout{200, 400, 5, 5, 190, 390}},
    // A picture smaller than the area grows: 2.0 against 2.5, 200x100.
    {"smaller than the area", 100, 50, 200, 125, ThumbnailLayout{200, 100, 5, 5, 190, 90}},
    // 1000/3 = 333.33 rounds down, so the bitmap stays inside the area.
    {"a scale that leaves a fraction", 1200, 800, 500, 1000, ThumbnailLayout{500, 333, 5, 5, 490, 323}},
    {"a picture 10 pixels high once scaled leaves nothing", 1000, 100, 100, 100, std::nullopt},
    {"no picture", 0, 800, 300, 240, std::nullopt},
    {"no area", 1200, 800, 300, 0, std::nullopt},
    {"a negative size", -1200, 800, 300, 240, std::nullopt},
};

TEST(ThumbnailLayoutTest, ThePictureIsScaledByTheSmallerRatioAndShrunkForItsShadow) {
  for (const FitCase& test : kCases) {
    SCOPED_TRACE(test.what);
    EXPECT_EQ(FitThumbnail(test.pictureWidth, test.pictureHeight, test.areaWidth, test.areaHeight),
              test.expected);
  }
}

TEST(ThumbnailLayoutTest, TheShadowLightensFromHalfNextToThePictureToTheBackgroundOutside) {
  EXPECT_EQ(ThumbnailShadowBrightness(0), 50);
  EXPECT_EQ(ThumbnailShadowBrightness(1), 60);
  EXPECT_EQ(ThumbnailShadowBrightness(4), 90);
  // Bands outside the shadow take its nearest band.
  EXPECT_EQ(ThumbnailShadowBrightness(-3), 50);
  EXPECT_EQ(ThumbnailShadowBrightness(9), 90);
}

} // namespace
} // namespace vantrel::ui
