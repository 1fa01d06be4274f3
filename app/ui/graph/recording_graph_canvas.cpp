/*
 * Turns drawing calls into records instead of pixels. Each Draw method starts from Make, which
 * copies the pen, brush, font, text colour and clip set so far, then adds its own geometry or text
 * and appends the record to calls_. Later setter calls therefore leave earlier records unchanged.
 * Text is measured by arithmetic on the font's point size alone, and CallsOf and Texts pick from
 * the kept calls in drawing order.
 */
#include "app/ui/graph/recording_graph_canvas.h"

#include <algorithm>

namespace vantrel {

GraphCall RecordingGraphCanvas::Make(GraphOp op) const {
  GraphCall call;
  call.op = op;
  call.pen = pen_;
  call.brush = brush_;
  call.font = font_;
  call.textColour = textColour_;
  call.clip = clip_;
  return call;
}

void RecordingGraphCanvas::DrawLine(GraphPoint from, GraphPoint to) {
  GraphCall call = Make(GraphOp::Line);
  call.points = {from, to};
  calls_.push_back(std::move(call));
}

void RecordingGraphCanvas::DrawLines(const std::vector<GraphPoint>& points) {
  GraphCall call = Make(GraphOp::Lines);
  call.points = points;
  calls_.push_back(std::move(call));
}

void RecordingGraphCanvas::DrawPolygon(const std::vector<GraphPoint>& points) {
  GraphCall call = Make(GraphOp::Polygon);
  call.points = points;
  calls_.push_back(std::move(call));
}

void RecordingGraphCanvas::DrawRectangle(const GraphRect& rect) {
  GraphCall call = Make(GraphOp::Rectangle);
  // Two corners stand for the rectangle: left 10, top 20, right 50, bottom 40 is kept as (10, 20)
  // and (50, 40).
  call.points = {{rect.left, rect.top}, {rect.right, rect.bottom}};
  calls_.push_back(std::move(call));
}

void RecordingGraphCanvas::DrawEllipse(const GraphRect& rect) {
  GraphCall call = Make(GraphOp::Ellipse);
  call.points = {{rect.left, rect.top}, {rect.right, rect.bottom}};
  calls_.push_back(std::move(call));
}

void RecordingGraphCanvas::DrawText(const std::string& text, GraphPoint at, GraphTextAlign align,
                                    GraphTextBaseline baseline) {
  GraphCall call = Make(GraphOp::Text);
  call.points = {at};
  call.text = text;
  call.align = align;
  call.baseline = baseline;
  calls_.push_back(std::move(call));
}

void RecordingGraphCanvas::DrawRotatedText(const std::string& text, GraphPoint centre, double degrees) {
  GraphCall call = Make(GraphOp::RotatedText);
  call.points = {centre};
  call.text = text;
  call.degrees = degrees;
  calls_.push_back(std::move(call));
}

GraphSize RecordingGraphCanvas::TextExtent(const std::string& text) const {
  // Characters of a UTF-8 text: continuation bytes take no width.
  const auto chars = std::count_if(text.begin(), text.end(),
                                   [](char c) { return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u; });
  // Three characters at 12 points give 3 x 12 x 3 / 4 = 27 wide and 18 high; an empty text is 0
  // wide but still one line high.
  return {static_cast<int>(chars) * font_.pointSize * 3 / 4, font_.pointSize * 3 / 2};
}

GraphTextMetrics RecordingGraphCanvas::TextMetrics() const {
  // The first and last values repeat TextExtent's line height and one-character width, 18 and 9 at
  // 12 points, so both methods must change together.
  return {font_.pointSize * 3 / 2, 0, font_.pointSize * 3 / 4};
}

// Copies are returned, so the result outlasts a later Clear.
std::vector<GraphCall> RecordingGraphCanvas::CallsOf(GraphOp op) const {
  std::vector<GraphCall> found;
  for (const GraphCall& call : calls_)
    if (call.op == op) found.push_back(call);
  return found;
}

std::vector<std::string> RecordingGraphCanvas::Texts() const {
  std::vector<std::string> texts;
  for (const GraphCall& call : calls_)
    if (call.op == GraphOp::Text || call.op == GraphOp::RotatedText) texts.push_back(call.text);
  return texts;
}

} // namespace vantrel
