// The paint of a graph view on a canvas, in its fixed order: areas behind everything, the
// axes, titles and legend, then bars and lines (lines before bars in a correlogram),
// scatter markers, override circles and the data labels last. Each series is cut into runs
// of consecutive present values; a run becomes a line (shaded from pen width 4, a ribbon in
// 3-D), grouped or stacked bars, an area, point markers and data labels. Parts of a history
// before the item's effective start or after the last historic period are grey.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/ui/graph/graph_canvas.h"
#include "app/ui/graph/graph_view_model.h"

namespace vantrel {

inline constexpr Colour kGraphGrey = 0xA0A0A0;
inline constexpr Colour kGraphLightGrey = 0xC0C0C0;
inline constexpr Colour kGraphDarkGrey = 0x808080;
inline constexpr Colour kGraphGridGrey = 0xE0E0E0;
inline constexpr int kGraphDepth = 20;
inline constexpr int kMaxPolylinePoints = 51;

// Each colour component raised by the amount, at most 255 (lowered for a negative amount,
// at least 0).
Colour ShiftColour(Colour colour, int amount);

// A rectangle filled and outlined in the colour.
void DrawFilledBox(GraphCanvas& canvas, Colour colour, const GraphRect& rect);
// A bar with a light top face and a dark side face 3 pixels deep.
void DrawRaisedBar(GraphCanvas& canvas, const GraphRect& rect, Colour colour);
// Shape 0 square, 1 triangle, 2 diamond, nested from the largest size down.
void DrawPointMarker(GraphCanvas& canvas, const GraphPen& pen, GraphPoint point, int shape);

// One run point.
struct RunPoint {
  int period = 0;
  double value = 0.0;
  GraphPoint at;
  std::string label;
};

class GraphPainter {
 public:
  GraphPainter(CGraphViewModel& view, GraphCanvas& canvas) : view_(view), canvas_(canvas) {}

  // The whole paint (the layout has run).
  void DrawGraph(bool paintBackground);

  void DrawSeriesLayer(int style);
  void DrawSeriesRuns(const std::map<int, double>& values, const GraphPen& pen, const CSeriesStyle& style);
  void DrawSeriesRun(const CSeriesStyle& style, std::vector<RunPoint>& run);
  void DrawDataLabels();
  void DrawValueAxis();
  void DrawTimeAxis();
  void DrawDepthWall(bool floor);
  void DrawTitles();
  void DrawLegend();
  void DrawLegendSwatch(Colour colour, int x, int y);
  void DrawPeriodMarker();
  void DrawOverrideMarkers();

 private:
  struct DataLabel {
    int x = 0;
    int y = 0;
    bool insideBar = false;
    std::string text;
  };
  const GraphLayout& L() const { return view_.Layout(); }
  bool Stacked(int style) const;
  void DrawLineRun(const CSeriesStyle& style, const std::vector<RunPoint>& run);
  void DrawRibbonRun(const std::vector<RunPoint>& run);
  void DrawBarRun(const CSeriesStyle& style, std::vector<RunPoint>& run);
  void DrawAreaRun(const std::vector<RunPoint>& run);
  void DrawMarkersAndLabels(const CSeriesStyle& style, const std::vector<RunPoint>& run);
  std::string LabelText(const CSeriesStyle& style, const RunPoint& point) const;
  // The part of the values within [from, to].
  static std::map<int, double> Slice(const std::map<int, double>& values, int from, int to);
  void DrawWindowSeries(const CSeriesStyle& style, const GraphPen& colour, const GraphPen& grey, int layer);

  CGraphViewModel& view_;
  GraphCanvas& canvas_;
  bool markerDrawn_ = false;
  bool correlogramLabels_ = false;
  std::map<int, int> stackUp_;
  std::map<int, int> stackDown_;
  std::map<int, GraphPoint> areaUpper_;
  std::map<int, GraphPoint> areaLower_;
  std::vector<DataLabel> labels_;
  std::vector<GraphPoint> barPositions_; // marker positions of the run's bars
  double singleBarWidth_ = 0.0;
  std::map<std::string, CSeriesStyle> yearLines_;
};

// The generated title of the view: the item's name or path, the hot list, or the
// multi-item text.
std::string BuildDefaultTitle(const CGraphViewModel& view);

} // namespace vantrel
