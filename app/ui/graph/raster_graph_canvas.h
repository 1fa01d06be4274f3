// The graph canvas over a picture drawn without a display (platform/canvas): the graph
// painter draws the report workbooks' graph pictures on it in a batch run as in the desktop.
// It draws as the window canvas does (wx/wx_graph_canvas.h): "Arial" in the metric-compatible
// Liberation Sans, one line of text per call, rotated text turned about its centre.
#pragma once

#include "app/ui/graph/graph_canvas.h"
#include "platform/canvas/raster_canvas.h"

namespace vantrel {

class RasterGraphCanvas final : public GraphCanvas {
 public:
  explicit RasterGraphCanvas(platform::canvas::RasterCanvas& picture);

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
  platform::canvas::RasterCanvas& picture_;
  GraphPen pen_;
  GraphFont font_;
};

} // namespace vantrel
