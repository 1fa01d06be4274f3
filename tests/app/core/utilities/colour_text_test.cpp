#include "app/core/utilities/colour_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "app/core/settings/colour.h"
#include "platform/locale/locale_info.h"
#include "tests/platform/locale/scoped_decimal.h"

namespace vantrel {
namespace {

using testing_support::ScopedDecimal;

TEST(ColourText, ParsesRgbTexts) {
  ScopedDecimal decimal(".");
  struct Case {
    const char* text;
    PackedColour expected;
  } cases[] = {
      {"RGB(255,128,0)", 33023},    // 255 + 128*256
      {"rgb( 1 ; 2 ; 3 )", 197121}, // 1 + 2*256 + 3*65536
      {"RGB(1,2)", 0},              // two numbers
      {"RGB(1,2,3", 0},             // the last number is never closed
      {"RGB(300,0,0)", 44},         // 300 & 0xFF
      {"RGB(10,20,30)// Navy Blue", 10 + 20 * 256 + 30 * 65536},
      {"RGB(10,20,30)// 1,2,3)", 10 + 20 * 256 + 30 * 65536},
      {"RGB(-5,6,7)", 5 + 6 * 256 + 7 * 65536}, // signs are no number characters
      {"", 0},
      {"BGR(1,2,3)", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseRgbText(c.text), c.expected) << c.text;
  }
}

TEST(ColourText, KeywordNumbersNeedAnOpeningOrClosingParenthesis) {
  ScopedDecimal decimal(".");
  std::vector<double> numbers{99.0};
  EXPECT_FALSE(ParseKeywordNumbers("RGB 1 2 3", "RGB", numbers));
  EXPECT_TRUE(numbers.empty());
  EXPECT_TRUE(ParseKeywordNumbers("xyz 1.5 2)", "XYZ", numbers));
  EXPECT_EQ(numbers, (std::vector<double>{1.5, 2.0}));
}

TEST(ColourText, FormatsWithTheSeparatorOfTheDecimalCharacter) {
  {
    ScopedDecimal decimal(".");
    EXPECT_EQ(FormatRgbText(1 + 2 * 256 + 3 * 65536), "RGB(1,2,3)");
    EXPECT_EQ(ParseRgbText("RGB(1.9,2,3)"), 1u + 2 * 256 + 3 * 65536);
  }
  {
    ScopedDecimal decimal(",");
    EXPECT_EQ(FormatRgbText(1 + 2 * 256 + 3 * 65536), "RGB(1;2;3)");
    EXPECT_EQ(ParseRgbText("RGB(152;180;212)"), 152u + 180 * 256 + 212 * 65536);
  }
}

TEST(ColourText, HlsOnTheScaleOf240) {
  // Worked by hand with the integer formulas: pure red has L = (255*240 + 255) / 510 = 120
  // and S = (255*240 + 127) / 255 = 240; grey has hue 160 (undefined) and saturation 0.
  struct Case {
    PackedColour colour;
    int hue, luminance, saturation;
  } cases[] = {{0x0000FF, 0, 120, 240},   // red
               {0x00FF00, 80, 120, 240},  // green
               {0xFF0000, 160, 120, 240}, // blue
               {0x808080, 160, 120, 0},   // grey: L = (256*240 + 255) / 510 = 120
               {0x000000, 160, 0, 0},     {0xFFFFFF, 160, 240, 0}};
  for (const Case& c : cases) {
    HlsColour hls = ColourToHls(c.colour);
    EXPECT_EQ(hls.hue, c.hue) << std::hex << c.colour;
    EXPECT_EQ(hls.luminance, c.luminance) << std::hex << c.colour;
    EXPECT_EQ(hls.saturation, c.saturation) << std::hex << c.colour;
  }
}

TEST(ColourText, LooksUpTheNearestName) {
  PackedColour nearest = 12345;
  EXPECT_EQ(LookUpColourName(0x000000, nearest), "Black");
  EXPECT_EQ(nearest, 0x000000u);
  EXPECT_EQ(LookUpColourName(0xFFFFFF, nearest), "White");
  EXPECT_EQ(nearest, 0xFFFFFFu);
  EXPECT_EQ(LookUpColourName(0x0000FF, nearest), "Red");
  // Packed 0x3A4DE7 is RGB(231,77,58), listed out of order as Mandarin Red.
  EXPECT_EQ(LookUpColourName(0x3A4DE7, nearest), "Mandarin Red");
  EXPECT_EQ(nearest, 0x3A4DE7u);
  // A grey close to 808080 but not on it still finds Gray.
  EXPECT_EQ(LookUpColourName(0x828282, nearest), "Gray");
  EXPECT_EQ(nearest, 0x808080u);
}

TEST(GoldenHueStep, PureRedWorkedByHand) {
  // Red is H 0, L 120, S 240 on the 0-240 scale. Hue int((0/256 + 0.618034) * 256) = 158.
  // Back: high = 120 + 240 - (120*240 + 120)/240 = 240, low = 0; red channel at hue 238 is
  // low = 0; green at 158: (240*(160-158) + 20)/40 = 12 -> (12*255 + 120)/240 = 13; blue at
  // 78 is high = 240 -> 255.
  EXPECT_EQ(RotateHueGolden(MakeColour(255, 0, 0)), MakeColour(0, 13, 255));
  // A grey has no saturation: only the 0-240 scale's rounding shows. L = (256*240 + 255)/510
  // = 120, back 120*255/240 = 127.
  EXPECT_EQ(RotateHueGolden(MakeColour(128, 128, 128)), MakeColour(127, 127, 127));
  EXPECT_EQ(RotateHueGolden(MakeColour(255, 255, 255)), MakeColour(255, 255, 255));
  // A factor above 1 takes a smaller step: hue int(0.309017 * 256) = 79. Red channel at hue
  // 159: (240*1 + 20)/40 = 6 -> (6*255 + 120)/240 = 6; green at 79 is high -> 255; blue at
  // 239 is low -> 0.
  EXPECT_EQ(RotateHueGolden(MakeColour(255, 0, 0), 2.0), MakeColour(6, 255, 0));
}

} // namespace
} // namespace vantrel
