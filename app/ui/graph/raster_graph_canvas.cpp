/*
 * Forwards the graph's drawing calls to a platform raster picture, translating colours, points,
 * styles and alignments into the platform's types on the way. Pen, brush, font and text colour are
 * set on the picture first and the drawing calls carry none of them, so each shape or text takes
 * whatever was set last. Text measurements likewise come from the picture, so layout and drawing
 * agree only if the same font is set for both.
 */
#include "app/ui/graph/raster_graph_canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vantrel {
namespace {

namespace canvas = platform::canvas;

canvas::Rgb ToRgb(Colour colour) { return {ColourRed(colour), ColourGreen(colour), ColourBlue(colour)}; }

std::vector<canvas::Point> ToPoints(const std::vector<GraphPoint>& points) {
  std::vector<canvas::Point> out;
  out.reserve(points.size());
  for (const GraphPoint& p : points) out.push_back({p.x, p.y});
  return out;
}

} // namespace

// Pushes the initial font and pen through the setters, so that the picture starts out matching
// font_ and pen_ instead of keeping settings of its own.
RasterGraphCanvas::RasterGraphCanvas(canvas::RasterCanvas& picture) : picture_(picture) {
  SetFont(font_);
  SetPen(pen_);
}

// pen_ keeps the pen as given; only the picture gets the width raised to at least 1, so width 0
// draws as 1. Any style other than None or Dot becomes Solid.
void RasterGraphCanvas::SetPen(const GraphPen& pen) {
  pen_ = pen;
  const canvas::LineStyle style = pen.style == GraphPenStyle::None  ? canvas::LineStyle::None
                                  : pen.style == GraphPenStyle::Dot ? canvas::LineStyle::Dot
                                                                    : canvas::LineStyle::Solid;
  picture_.SetLine(ToRgb(pen.colour), std::max(1, pen.width), style);
}

void RasterGraphCanvas::SetBrush(const GraphBrush& brush) {
  picture_.SetFill(ToRgb(brush.colour), brush.hollow);
}

void RasterGraphCanvas::SetFont(const GraphFont& font) {
  font_ = font;
  picture_.SetFont(font.face, std::max(1, font.pointSize), font.weight);
}

void RasterGraphCanvas::SetTextColour(Colour colour) { picture_.SetTextColour(ToRgb(colour)); }

void RasterGraphCanvas::DrawLine(GraphPoint from, GraphPoint to) {
  picture_.DrawLine({from.x, from.y}, {to.x, to.y});
}

void RasterGraphCanvas::DrawLines(const std::vector<GraphPoint>& points) {
  picture_.DrawLines(ToPoints(points));
}

void RasterGraphCanvas::DrawPolygon(const std::vector<GraphPoint>& points) {
  picture_.DrawPolygon(ToPoints(points));
}

// A width or height of 0 or less becomes 1, so a bar with no height still leaves a one-pixel mark
// at its top-left corner.
void RasterGraphCanvas::DrawRectangle(const GraphRect& r) {
  picture_.DrawRectangle(r.left, r.top, std::max(1, r.Width()), std::max(1, r.Height()));
}

void RasterGraphCanvas::DrawEllipse(const GraphRect& r) {
  picture_.DrawEllipse(r.left, r.top, std::max(1, r.Width()), std::max(1, r.Height()));
}

void RasterGraphCanvas::DrawText(const std::string& text, GraphPoint at, GraphTextAlign align,
                                 GraphTextBaseline baseline) {
  const canvas::TextAlign to = align == GraphTextAlign::Centre  ? canvas::TextAlign::Centre
                               : align == GraphTextAlign::Right ? canvas::TextAlign::Right
                                                                : canvas::TextAlign::Left;
  picture_.DrawText(
      text, {at.x, at.y}, to,
      baseline == GraphTextBaseline::Bottom ? canvas::TextBaseline::Bottom : canvas::TextBaseline::Top);
}

void RasterGraphCanvas::DrawRotatedText(const std::string& text, GraphPoint centre, double degrees) {
  const canvas::TextSize size = picture_.MeasureText(text);
  // The text's top-left corner, turned about the centre.
  const double radians = degrees * std::numbers::pi / 180.0;
  // Halving with 2.0 keeps the half pixel of odd sizes until the casts below, which truncate the
  // turned offset towards zero.
  const double dx = -size.width / 2.0;
  const double dy = -size.height / 2.0;
  // Y grows downwards, so these signs turn the corner anticlockwise on screen. Text 40 by 12 at 90
  // degrees about (100, 100) has dx -20 and dy -6, which puts the corner at (94, 120).
  const int x = centre.x + static_cast<int>(dx * std::cos(radians) + dy * std::sin(radians));
  const int y = centre.y + static_cast<int>(-dx * std::sin(radians) + dy * std::cos(radians));
  picture_.DrawRotatedText(text, {x, y}, degrees);
}

GraphSize RasterGraphCanvas::TextExtent(const std::string& text) const {
  const canvas::TextSize size = picture_.MeasureText(text);
  return {size.width, size.height};
}

GraphTextMetrics RasterGraphCanvas::TextMetrics() const {
  const canvas::FontMetrics metrics = picture_.Metrics();
  return {metrics.height, metrics.externalLeading, metrics.averageCharWidth};
}

void RasterGraphCanvas::SetClip(const GraphRect& r) {
  // An empty rectangle still leaves a clip one pixel wide and high.
  picture_.SetClip(r.left, r.top, std::max(1, r.Width()), std::max(1, r.Height()));
}

void RasterGraphCanvas::ResetClip() { picture_.ResetClip(); }

} // namespace vantrel
