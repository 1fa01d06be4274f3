// A picture drawn without a display: an RGB image in memory (a Cairo image surface) with
// lines, polygons, rectangles, ellipses and text (laid out by Pango), saved as PNG. It draws
// as a window device does: integer pixel coordinates, 1-pixel lines on the pixels' centres,
// rectangles from the top-left corner with their width and height, text in points at 96
// dots per inch. The program's graph painter draws the report workbooks' graph pictures on
// it in a batch run (app/ui/graph/cairo_graph_canvas.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vantrel::platform::canvas {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
};

struct Point {
  int x = 0;
  int y = 0;
};

enum class LineStyle { Solid, Dot, None };
enum class TextAlign { Left, Centre, Right };
enum class TextBaseline { Top, Bottom };

struct TextSize {
  int width = 0;
  int height = 0;
};

struct FontMetrics {
  int height = 0;
  int externalLeading = 0;
  int averageCharWidth = 0;
};

class RasterCanvas {
 public:
  // A white picture of the size (at least 1 x 1).
  RasterCanvas(int width, int height);
  ~RasterCanvas();
  RasterCanvas(const RasterCanvas&) = delete;
  RasterCanvas& operator=(const RasterCanvas&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  // False when the picture could not be made (no memory): then nothing is drawn.
  bool IsValid() const;

  void SetLine(Rgb colour, int width, LineStyle style);
  // The fill of polygons, rectangles and ellipses; hollow draws only their outline.
  void SetFill(Rgb colour, bool hollow);
  // The face ("Arial" is drawn with a metric-compatible free face), size in points, weight
  // 400 normal or 700 bold.
  void SetFont(const std::string& face, int pointSize, int weight);
  void SetTextColour(Rgb colour);

  void DrawLine(Point from, Point to);
  void DrawLines(const std::vector<Point>& points);
  void DrawPolygon(const std::vector<Point>& points);
  void DrawRectangle(int left, int top, int width, int height);
  void DrawEllipse(int left, int top, int width, int height);
  // One line of text (cut at its first line break); x is its left, centre or right, y its
  // top or bottom.
  void DrawText(const std::string& text, Point at, TextAlign align, TextBaseline baseline);
  // Turned counter-clockwise by the angle in degrees about its top-left corner.
  void DrawRotatedText(const std::string& text, Point topLeft, double degrees);
  TextSize MeasureText(const std::string& text) const;
  FontMetrics Metrics() const;

  void SetClip(int left, int top, int width, int height);
  void ResetClip();

  // The colour of a pixel (tests and checks); black outside the picture.
  Rgb PixelAt(int x, int y) const;
  // False when the file could not be written.
  [[nodiscard]] bool SavePng(const std::filesystem::path& path) const;

 private:
  struct State;
  int width_;
  int height_;
  std::unique_ptr<State> state_;
};

// Gives back the font and drawing caches the pictures filled (fontconfig's, Pango's and
// Cairo's keep them for the process). For the end of a program that drew pictures; no
// picture may be drawn or alive afterwards. Nothing happens when none was made.
void ReleaseFontCaches();

} // namespace vantrel::platform::canvas
