// Pictures drawn without a display: filled and outlined shapes land on the pixels a window
// device would paint, text is measured and drawn in the font's size, a clip keeps drawing
// out, and the picture is saved as a PNG of its size.
#include "platform/canvas/raster_canvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "tests/platform/temp_dir.h"

namespace vantrel::platform::canvas {
namespace {

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kBlack{0, 0, 0};

bool Same(Rgb a, Rgb b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }
bool IsWhite(Rgb colour) { return Same(colour, {255, 255, 255}); }

// The big-endian number at the offset of the file's bytes.
std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

TEST(RasterCanvas, ShapesCoverThePixelsAWindowDevicePaints) {
  RasterCanvas picture(40, 30);
  ASSERT_TRUE(picture.IsValid());
  EXPECT_TRUE(IsWhite(picture.PixelAt(0, 0))) << "a new picture is white";
  // A 10 x 6 rectangle at (5, 4): filled blue inside a one-pixel red outline.
  picture.SetLine(kRed, 1, LineStyle::Solid);
  picture.SetFill(kBlue, false);
  picture.DrawRectangle(5, 4, 10, 6);
  EXPECT_TRUE(Same(picture.PixelAt(5, 4), kRed)) << "the outline's corner";
  EXPECT_TRUE(Same(picture.PixelAt(14, 9), kRed)) << "the last pixel inside";
  EXPECT_TRUE(IsWhite(picture.PixelAt(15, 10))) << "nothing outside";
  EXPECT_TRUE(Same(picture.PixelAt(10, 7), kBlue)) << "the fill";
  // A hollow rectangle leaves its inside alone; a line without a pen draws nothing.
  picture.SetFill(kBlue, true);
  picture.DrawRectangle(20, 4, 10, 6);
  EXPECT_TRUE(IsWhite(picture.PixelAt(25, 7)));
  picture.SetLine(kRed, 1, LineStyle::None);
  picture.DrawLine({0, 20}, {39, 20});
  EXPECT_TRUE(IsWhite(picture.PixelAt(20, 20)));
  // A horizontal line of width 1 covers its row only.
  picture.SetLine(kBlack, 1, LineStyle::Solid);
  picture.DrawLine({2, 25}, {30, 25});
  EXPECT_TRUE(Same(picture.PixelAt(16, 25), kBlack));
  EXPECT_TRUE(IsWhite(picture.PixelAt(16, 24)));
  EXPECT_TRUE(IsWhite(picture.PixelAt(16, 26)));
}

TEST(RasterCanvas, TextIsMeasuredDrawnAndClipped) {
  RasterCanvas picture(200, 60);
  picture.SetFont("Arial", 10, 400);
  const TextSize size = picture.MeasureText("Forecast");
  // 10 points at 96 dots per inch: a line about 13 to 20 pixels high.
  EXPECT_GE(size.height, 12);
  EXPECT_LE(size.height, 20);
  EXPECT_GT(size.width, 30);
  EXPECT_EQ(picture.MeasureText("Forecast\nsecond line").height, size.height) << "one line a call";
  picture.SetFont("Arial", 10, 700);
  EXPECT_GT(picture.MeasureText("Forecast").width, size.width) << "bold is wider";
  const FontMetrics metrics = picture.Metrics();
  EXPECT_GT(metrics.height, 0);
  EXPECT_GT(metrics.averageCharWidth, 0);

  picture.SetTextColour(kBlack);
  picture.SetClip(0, 0, 100, 60);
  picture.DrawText("WWWWWWWWWWWWWWWWWWWWWWWW", {0, 10}, TextAlign::Left, TextBaseline::Top);
  picture.ResetClip();
  bool inside = false;
  for (int x = 0; x < 100 && !inside; ++x)
    for (int y = 10; y < 10 + size.height && !inside; ++y) inside = !IsWhite(picture.PixelAt(x, y));
  EXPECT_TRUE(inside) << "the text is drawn";
  for (int x = 101; x < 200; ++x)
    for (int y = 0; y < 60; ++y)
      ASSERT_TRUE(IsWhite(picture.PixelAt(x, y))) << x << "," << y << " is clipped";
}

TEST(RasterCanvas, ThePictureIsSavedAsAPngOfItsSize) {
  platform::TempDir dir;
  RasterCanvas picture(894, 312);
  picture.SetLine(kBlue, 2, LineStyle::Dot);
  picture.DrawLines({{10, 10}, {300, 200}, {800, 50}});
  const std::filesystem::path png = dir.path() / "graph.png";
  ASSERT_TRUE(picture.SavePng(png));
  std::ifstream file(png, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 24u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  EXPECT_EQ(bytes.substr(12, 4), "IHDR");
  EXPECT_EQ(BigEndian(bytes, 16), 894u);
  EXPECT_EQ(BigEndian(bytes, 20), 312u);
  EXPECT_FALSE(picture.SavePng(dir.path() / "missing" / "graph.png")) << "an unwritable path is told";
}

} // namespace
} // namespace vantrel::platform::canvas
