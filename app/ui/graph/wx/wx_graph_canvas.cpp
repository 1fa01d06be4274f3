/*
 * Turns canvas pens, brushes, fonts and pixel geometry into calls on a borrowed wxDC, which must
 * outlive the canvas. The setters leave their state in the device, and later calls draw or measure
 * with what was set last, so the font has to be set before a text is measured. Pen and font are
 * also kept as members, so a caller can read them and put them back.
 */
#include "app/ui/graph/wx/wx_graph_canvas.h"

#include <wx/brush.h>
#include <wx/font.h>
#include <wx/pen.h>

#include <algorithm>
#include <cmath>

namespace vantrel::ui {
namespace {

wxColour ToWx(Colour colour) { return {ColourRed(colour), ColourGreen(colour), ColourBlue(colour)}; }

std::vector<wxPoint> ToWx(const std::vector<GraphPoint>& points) {
  std::vector<wxPoint> out;
  out.reserve(points.size());
  for (const GraphPoint& p : points) out.emplace_back(p.x, p.y);
  return out;
}

wxString FaceName(const std::string& face) {
  return face == "Arial" ? wxString("Liberation Sans") : wxString::FromUTF8(face);
}

// The text cut at its first line feed: a device draws one line per call.
wxString OneLine(const std::string& text) {
  return wxString::FromUTF8(text.substr(0, text.find_first_of("\r\n")));
}

} // namespace

WxGraphCanvas::WxGraphCanvas(wxDC& dc) : dc_(dc) {
  dc_.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  // Puts the members' initial font and pen into the device, so that Font() and Pen() agree with it
  // from the start.
  SetFont(font_);
  SetPen(pen_);
}

void WxGraphCanvas::SetPen(const GraphPen& pen) {
  pen_ = pen;
  if (pen.style == GraphPenStyle::None) {
    dc_.SetPen(*wxTRANSPARENT_PEN);
    return;
  }
  wxPen wx(ToWx(pen.colour), std::max(1, pen.width),
           pen.style == GraphPenStyle::Dot ? wxPENSTYLE_DOT : wxPENSTYLE_SOLID);
  dc_.SetPen(wx);
}

void WxGraphCanvas::SetBrush(const GraphBrush& brush) {
  dc_.SetBrush(brush.hollow ? *wxTRANSPARENT_BRUSH : wxBrush(ToWx(brush.colour)));
}

void WxGraphCanvas::SetFont(const GraphFont& font) {
  font_ = font;
  wxFontInfo info(std::max(1, font.pointSize));
  info.FaceName(FaceName(font.face)).Family(wxFONTFAMILY_SWISS);
  // The weight is reduced to bold or not: 699 draws normal, 700 bold.
  if (font.weight >= 700) info.Bold();
  dc_.SetFont(wxFont(info));
}

void WxGraphCanvas::SetTextColour(Colour colour) { dc_.SetTextForeground(ToWx(colour)); }

void WxGraphCanvas::DrawLine(GraphPoint from, GraphPoint to) { dc_.DrawLine(from.x, from.y, to.x, to.y); }

void WxGraphCanvas::DrawLines(const std::vector<GraphPoint>& points) {
  if (points.size() < 2) return;
  const std::vector<wxPoint> wx = ToWx(points);
  dc_.DrawLines(static_cast<int>(wx.size()), wx.data());
}

void WxGraphCanvas::DrawPolygon(const std::vector<GraphPoint>& points) {
  if (points.size() < 2) return;
  const std::vector<wxPoint> wx = ToWx(points);
  dc_.DrawPolygon(static_cast<int>(wx.size()), wx.data());
}

void WxGraphCanvas::DrawRectangle(const GraphRect& r) {
  // Sides below 1 are raised to 1, so a rectangle without extent still leaves a mark at its
  // top-left corner.
  dc_.DrawRectangle(r.left, r.top, std::max(1, r.Width()), std::max(1, r.Height()));
}

void WxGraphCanvas::DrawEllipse(const GraphRect& r) {
  dc_.DrawEllipse(r.left, r.top, std::max(1, r.Width()), std::max(1, r.Height()));
}

void WxGraphCanvas::DrawText(const std::string& text, GraphPoint at, GraphTextAlign align,
                             GraphTextBaseline baseline) {
  const wxString line = OneLine(text);
  const wxSize size = dc_.GetTextExtent(line);
  int x = at.x;
  // The device places a text by its left edge. With at.x 100 and a text 31 wide, Centre starts at
  // 85 (31 / 2 is 15), Right at 69.
  if (align == GraphTextAlign::Centre) x -= size.GetWidth() / 2;
  if (align == GraphTextAlign::Right) x -= size.GetWidth();
  const int y = baseline == GraphTextBaseline::Bottom ? at.y - size.GetHeight() : at.y;
  dc_.DrawText(line, x, y);
}

void WxGraphCanvas::DrawRotatedText(const std::string& text, GraphPoint centre, double degrees) {
  const wxString line = OneLine(text);
  const wxSize size = dc_.GetTextExtent(line);
  // The text's top-left corner, turned about the centre.
  const double radians = degrees * M_PI / 180.0;
  const double dx = -size.GetWidth() / 2.0;
  const double dy = -size.GetHeight() / 2.0;
  // The angle runs counter-clockwise while y grows downwards, hence the signs. A 40 x 10 text at
  // 90 degrees has dx -20 and dy -5, so it starts 5 left of the centre and 20 below it, and runs
  // upwards.
  const int x = centre.x + static_cast<int>(dx * std::cos(radians) + dy * std::sin(radians));
  const int y = centre.y + static_cast<int>(-dx * std::sin(radians) + dy * std::cos(radians));
  dc_.DrawRotatedText(line, x, y, degrees);
}

GraphSize WxGraphCanvas::TextExtent(const std::string& text) const {
  // Cut to one line exactly as DrawText does, so the measured size is that of the drawn text.
  const wxSize size = dc_.GetTextExtent(OneLine(text));
  return {size.GetWidth(), size.GetHeight()};
}

GraphTextMetrics WxGraphCanvas::TextMetrics() const {
  const wxFontMetrics metrics = dc_.GetFontMetrics();
  return {metrics.height, metrics.externalLeading, metrics.averageWidth};
}

void WxGraphCanvas::SetClip(const GraphRect& r) {
  // wxDC intersects a new clipping region with the present one; without this reset successive
  // clips could only shrink.
  dc_.DestroyClippingRegion();
  dc_.SetClippingRegion(r.left, r.top, std::max(1, r.Width()), std::max(1, r.Height()));
}

void WxGraphCanvas::ResetClip() { dc_.DestroyClippingRegion(); }

} // namespace vantrel::ui
