#include "app/core/utilities/rgb_colour.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(RgbColour, BrightenAndLighten) {
  RgbColour colour{200, 50, 0};
  EXPECT_EQ(colour.Brighten(100, true), 255u + 150u * 256u + 100u * 65536u);
  EXPECT_EQ(colour, (RgbColour{255, 150, 100}));
  RgbColour dark{10, 50, 200};
  dark.Brighten(100, false);
  EXPECT_EQ(dark, (RgbColour{0, 0, 100}));

  RgbColour nearBlack = RgbColour::FromPacked(HlsToColour({160, 10, 0}));
  EXPECT_EQ(nearBlack.Lighten(-30), 0u); // luminance held at 0: black
  RgbColour white{255, 255, 255};
  EXPECT_EQ(white.Lighten(20), 0xFFFFFFu); // luminance 260 held to 255, back to white
  RgbColour red{255, 0, 0};
  red.Lighten(-60); // luminance 120 -> 60: dark red, hue and saturation kept
  const HlsColour hls = ColourToHls(red.ToPacked());
  EXPECT_NEAR(hls.luminance, 60, 1);
  EXPECT_EQ(hls.hue, 0);
  EXPECT_EQ(hls.saturation, 240);
}

TEST(RgbColour, TextAndHueRotation) {
  EXPECT_EQ((RgbColour{255, 128, 0}).ToPacked(), ParseRgbText((RgbColour{255, 128, 0}).ToText()));
  const RgbColour start{200, 40, 40};
  RgbColour next;
  RotateHueGolden(start, next, 1.0);
  const HlsColour a = ColourToHls(start.ToPacked());
  const HlsColour b = ColourToHls(next.ToPacked());
  EXPECT_NE(a.hue, b.hue);
  // HLS round trips lose at most one unit of luminance and saturation.
  EXPECT_NEAR(a.luminance, b.luminance, 1);
  EXPECT_NEAR(a.saturation, b.saturation, 1);
  // The HLS form survives a trip through RGB within one unit of the 0-240 scale.
  for (PackedColour colour : {0x000000u, 0xFFFFFFu, 0x3A4DE7u, 0x808080u, 0x00FF00u, 0x123456u}) {
    const HlsColour hls = ColourToHls(colour);
    const HlsColour back = ColourToHls(HlsToColour(hls));
    EXPECT_NEAR(back.hue, hls.hue, 1) << colour;
    EXPECT_NEAR(back.luminance, hls.luminance, 1) << colour;
    EXPECT_NEAR(back.saturation, hls.saturation, 1) << colour;
  }
}

} // namespace
} // namespace vantrel
