// What the graph painter draws on: pens, brushes and fonts, lines, polygons, rectangles,
// ellipses and text, with the text metrics the layout measures by. The screen draws through
// a window device, pictures through an image, and tests record the calls. Coordinates are
// device pixels; colours are 0x00BBGGRR values.
#pragma once

#include <string>
#include <vector>

#include "app/core/settings/colour.h"

namespace vantrel {

struct GraphPoint {
  int x = 0;
  int y = 0;
  bool operator==(const GraphPoint&) const = default;
};

struct GraphSize {
  int width = 0;
  int height = 0;
  bool operator==(const GraphSize&) const = default;
};

// Left and top inside, right and bottom just outside, as window rectangles are.
struct GraphRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const GraphRect&) const = default;
};

enum class GraphPenStyle { Solid, Dot, None };

struct GraphPen {
  Colour colour = 0;
  int width = 1;
  GraphPenStyle style = GraphPenStyle::Solid;
  bool operator==(const GraphPen&) const = default;
};

struct GraphBrush {
  Colour colour = 0xFFFFFF;
  bool hollow = true; // no fill
  bool operator==(const GraphBrush&) const = default;
};

struct GraphFont {
  int pointSize = 8;
  int weight = 400; // 400 normal, 700 bold
  std::string face = "Arial";
  bool operator==(const GraphFont&) const = default;
};

enum class GraphTextAlign { Left, Centre, Right };
enum class GraphTextBaseline { Top, Bottom };

// Of the font in use.
struct GraphTextMetrics {
  int height = 0;
  int externalLeading = 0;
  int averageCharWidth = 0;
};

class GraphCanvas {
 public:
  virtual ~GraphCanvas() = default;

  virtual void SetPen(const GraphPen& pen) = 0;
  virtual GraphPen Pen() const = 0;
  virtual void SetBrush(const GraphBrush& brush) = 0;
  virtual void SetFont(const GraphFont& font) = 0;
  virtual GraphFont Font() const = 0;
  virtual void SetTextColour(Colour colour) = 0;

  virtual void DrawLine(GraphPoint from, GraphPoint to) = 0;
  // An open line through the points.
  virtual void DrawLines(const std::vector<GraphPoint>& points) = 0;
  // Closed, filled with the brush, outlined with the pen.
  virtual void DrawPolygon(const std::vector<GraphPoint>& points) = 0;
  virtual void DrawRectangle(const GraphRect& rect) = 0;
  virtual void DrawEllipse(const GraphRect& rect) = 0;
  // On a transparent background; x is the left, centre or right of the text, y its top or
  // bottom.
  virtual void DrawText(const std::string& text, GraphPoint at, GraphTextAlign align,
                        GraphTextBaseline baseline) = 0;
  // Turned by the angle in degrees (counter-clockwise), centred on the point.
  virtual void DrawRotatedText(const std::string& text, GraphPoint centre, double degrees) = 0;

  virtual GraphSize TextExtent(const std::string& text) const = 0;
  virtual GraphTextMetrics TextMetrics() const = 0;

  // Drawing outside the rectangle is dropped until the clip is reset.
  virtual void SetClip(const GraphRect& rect) = 0;
  virtual void ResetClip() = 0;
};

} // namespace vantrel
