// The graph canvas over a wxWidgets device context: the window's paint device on screen,
// wrapped in a graphics context for anti-aliased lines when asked. "Arial" is drawn with the
// metric-compatible Liberation Sans.
#pragma once

#include <wx/dc.h>

#include "app/ui/graph/graph_canvas.h"

namespace vantrel::ui {

class WxGraphCanvas final : public GraphCanvas {
 public:
  explicit WxGraphCanvas(wxDC& dc);

  void SetPen(const GraphPen& pen) override;
  GraphPen Pen() const override { return pen_; }
  void SetBrush(const GraphBrush& brush) override;
  void SetFont(const GraphFont& font) override;
  GraphFont Font() const override { return font_; }
  void SetTextColour(Colour colour) override;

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

  void SetClip(const GraphRect& rect) override;
  void ResetClip() override;

 private:
  wxDC& dc_;
  GraphPen pen_;
  GraphFont font_;
};

} // namespace vantrel::ui
