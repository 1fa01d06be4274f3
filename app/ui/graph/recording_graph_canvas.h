// A graph canvas that keeps every drawing call with the pen, brush, font and clip in use, and
// measures text with fixed metrics (a character is 0.75 x the point size wide, a line 1.5 x
// the point size high), so layouts come out the same on every machine. The tests read the
// calls back; the painting benchmark paints on it; the graph view's state dump lists what
// it drew.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/ui/graph/graph_canvas.h"

namespace vantrel {

enum class GraphOp { Line, Lines, Polygon, Rectangle, Ellipse, Text, RotatedText };

struct GraphCall {
  GraphOp op = GraphOp::Line;
  std::vector<GraphPoint> points; // lines and polygons; rectangles and ellipses: two corners
  std::string text;
  GraphTextAlign align = GraphTextAlign::Left;
  GraphTextBaseline baseline = GraphTextBaseline::Top;
  double degrees = 0.0;
  GraphPen pen;
  GraphBrush brush;
  GraphFont font;
  Colour textColour = 0;
  std::optional<GraphRect> clip; // the clip in force, none when the canvas was not clipped
};

class RecordingGraphCanvas final : public GraphCanvas {
 public:
  void SetPen(const GraphPen& pen) override { pen_ = pen; }
  GraphPen Pen() const override { return pen_; }
  void SetBrush(const GraphBrush& brush) override { brush_ = brush; }
  void SetFont(const GraphFont& font) override { font_ = font; }
  GraphFont Font() const override { return font_; }
  void SetTextColour(Colour colour) override { textColour_ = colour; }

  void DrawLine(GraphPoint from, GraphPoint to) override;
  void DrawLines(const std::vector<GraphPoint>& points) override;
  void DrawPolygon(const std::vector<GraphPoint>& points) override;
  void DrawRectangle(const GraphRect& rect) override;
  void DrawEllipse(const GraphRect& rect) override;
  void DrawText(const std::string& text, GraphPoint at, GraphTextAlign align,
                GraphTextBaseline baseline) override;
  void DrawRotatedText(const std::string& text, GraphPoint centre, double degrees) override;

  GraphSize TextExtent(const std::string& text) const override;
  GraphTextMetrics TextMetrics() const override;

  // The recording canvas keeps every call, each with the clip in force.
  void SetClip(const GraphRect& rect) override { clip_ = rect; }
  void ResetClip() override { clip_.reset(); }

  const std::vector<GraphCall>& Calls() const { return calls_; }
  void Clear() { calls_.clear(); }
  // The calls of one kind, in order.
  std::vector<GraphCall> CallsOf(GraphOp op) const;
  // The texts written, in order.
  std::vector<std::string> Texts() const;

 private:
  GraphCall Make(GraphOp op) const;

  GraphPen pen_;
  GraphBrush brush_;
  GraphFont font_;
  Colour textColour_ = 0;
  std::optional<GraphRect> clip_;
  std::vector<GraphCall> calls_;
};

} // namespace vantrel
