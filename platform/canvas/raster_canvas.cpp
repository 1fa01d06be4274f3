/*
 * Draws shapes and text into a Cairo image surface held in State, with Pango laying out the text.
 * The setters only store colours, pen and font; a drawing call builds a path or layout, applies
 * the stored settings and leaves Cairo's current path empty for the next call. The layout is the
 * last object the constructor makes, so its presence marks a usable picture, and the drawing and
 * reading methods return early without it. The process-wide flag fontsUsed links the constructor
 * to ReleaseFontCaches.
 */
#include "platform/canvas/raster_canvas.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

namespace vantrel::platform::canvas {
namespace {

constexpr double kDotsPerInch = 96.0;

// Whether a picture was made, so the caches it filled are there to give back.
std::atomic<bool> fontsUsed{false};

double Unit(std::uint8_t component) { return component / 255.0; }

void SetColour(cairo_t* cr, Rgb colour) {
  cairo_set_source_rgb(cr, Unit(colour.red), Unit(colour.green), Unit(colour.blue));
}

// The text up to its first line break: a call draws one line, as a window device does.
std::string OneLine(const std::string& text) { return text.substr(0, text.find_first_of("\r\n")); }

// "Arial" is drawn with the metric-compatible face Debian ships.
std::string FaceName(const std::string& face) { return face == "Arial" ? "Liberation Sans" : face; }

} // namespace

// Owns the Cairo and Pango objects and the current pen, fill and text settings. A pointer stays
// null when construction stopped early, so the destructor tests each one; the surface goes last,
// after what was built on it.
struct RasterCanvas::State {
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  PangoLayout* layout = nullptr;
  PangoFontDescription* font = nullptr;
  Rgb line;
  int lineWidth = 1;
  LineStyle lineStyle = LineStyle::Solid;
  Rgb fill{255, 255, 255};
  bool hollow = true;
  Rgb text;

  ~State() {
    if (font != nullptr) pango_font_description_free(font);
    if (layout != nullptr) g_object_unref(layout);
    if (cr != nullptr) cairo_destroy(cr);
    if (surface != nullptr) cairo_surface_destroy(surface);
  }

  // Lines of an odd width lie on the pixels' centres, so they cover whole pixels.
  double LineOffset() const { return lineWidth % 2 == 1 ? 0.5 : 0.0; }

  // Ends the current path in either case. With no line the path is dropped, as it would otherwise
  // become part of the next shape.
  void Stroke() {
    if (lineStyle == LineStyle::None) {
      cairo_new_path(cr);
      return;
    }
    SetColour(cr, line);
    cairo_set_line_width(cr, lineWidth);
    if (lineStyle == LineStyle::Dot) {
      const double dash = lineWidth;
      cairo_set_dash(cr, &dash, 1, 0);
    } else {
      // Cairo keeps a dash pattern from one stroke to the next, so a solid line has to clear it.
      cairo_set_dash(cr, nullptr, 0, 0);
    }
    cairo_stroke(cr);
  }

  // Keeps the path so that Stroke can outline the same shape; a caller must follow with Stroke,
  // which also clears the path.
  void FillPreserve() {
    if (hollow) return;
    SetColour(cr, fill);
    cairo_fill_preserve(cr);
  }

  void Layout(const std::string& shown) {
    // Matches the layout to the transformation now set on cr, so DrawRotatedText calls this after
    // it has turned the canvas.
    pango_cairo_update_layout(cr, layout);
    const std::string one = OneLine(shown);
    pango_layout_set_text(layout, one.c_str(), static_cast<int>(one.size()));
  }
};

RasterCanvas::RasterCanvas(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), state_(std::make_unique<State>()) {
  state_->surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width_, height_);
  // On failure the layout stays null and IsValid answers false; State still frees what was made.
  if (cairo_surface_status(state_->surface) != CAIRO_STATUS_SUCCESS) return;
  state_->cr = cairo_create(state_->surface);
  if (cairo_status(state_->cr) != CAIRO_STATUS_SUCCESS) return;
  // A new RGB24 surface is black, so it is painted white before anything is drawn.
  cairo_set_source_rgb(state_->cr, 1, 1, 1);
  cairo_paint(state_->cr);
  cairo_set_line_cap(state_->cr, CAIRO_LINE_CAP_SQUARE);
  cairo_set_line_join(state_->cr, CAIRO_LINE_JOIN_MITER);
  fontsUsed = true;
  state_->layout = pango_cairo_create_layout(state_->cr);
  // Font sizes are in points, and this makes 12 points come out as 16 pixels. It is set before
  // text is measured or drawn.
  pango_cairo_context_set_resolution(pango_layout_get_context(state_->layout), kDotsPerInch);
  SetFont("Arial", 8, 400);
}

RasterCanvas::~RasterCanvas() = default;

bool RasterCanvas::IsValid() const { return state_->layout != nullptr; }

void RasterCanvas::SetLine(Rgb colour, int width, LineStyle style) {
  state_->line = colour;
  state_->lineWidth = std::max(width, 1);
  state_->lineStyle = style;
}

void RasterCanvas::SetFill(Rgb colour, bool hollow) {
  state_->fill = colour;
  state_->hollow = hollow;
}

void RasterCanvas::SetFont(const std::string& face, int pointSize, int weight) {
  if (!IsValid()) return;
  if (state_->font != nullptr) pango_font_description_free(state_->font);
  state_->font = pango_font_description_new();
  pango_font_description_set_family(state_->font, FaceName(face).c_str());
  pango_font_description_set_size(state_->font, std::max(pointSize, 1) * PANGO_SCALE);
  // Just two weights are drawn: 600 comes out normal, 700 and above bold.
  pango_font_description_set_weight(state_->font, weight >= 700 ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  // Pango copies the description, so State keeps its own, which Metrics uses and the next SetFont
  // frees.
  pango_layout_set_font_description(state_->layout, state_->font);
}

void RasterCanvas::SetTextColour(Rgb colour) { state_->text = colour; }

void RasterCanvas::DrawLine(Point from, Point to) { DrawLines({from, to}); }

void RasterCanvas::DrawLines(const std::vector<Point>& points) {
  if (!IsValid() || points.size() < 2) return;
  const double o = state_->LineOffset();
  cairo_move_to(state_->cr, points.front().x + o, points.front().y + o);
  for (std::size_t i = 1; i < points.size(); ++i) cairo_line_to(state_->cr, points[i].x + o, points[i].y + o);
  state_->Stroke();
}

// Two points are enough here: the path is closed back to the first one. Fill and outline share the
// offset path, and the outline is drawn over the fill.
void RasterCanvas::DrawPolygon(const std::vector<Point>& points) {
  if (!IsValid() || points.size() < 2) return;
  const double o = state_->LineOffset();
  cairo_move_to(state_->cr, points.front().x + o, points.front().y + o);
  for (std::size_t i = 1; i < points.size(); ++i) cairo_line_to(state_->cr, points[i].x + o, points[i].y + o);
  cairo_close_path(state_->cr);
  state_->FillPreserve();
  state_->Stroke();
}

void RasterCanvas::DrawRectangle(int left, int top, int width, int height) {
  if (!IsValid()) return;
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (!state_->hollow) {
    SetColour(state_->cr, state_->fill);
    cairo_rectangle(state_->cr, left, top, width, height);
    cairo_fill(state_->cr);
  }
  // The outline lies inside the rectangle, as a window device draws it.
  const double o = state_->LineOffset();
  // With left 10, width 5 and a 1-pixel line the fill covers pixels 10 to 14. The outline runs
  // from 10.5 to 14.5 and so covers pixels 10 and 14, not 15.
  cairo_rectangle(state_->cr, left + o, top + o, std::max(width - 1, 0), std::max(height - 1, 0));
  state_->Stroke();
}

void RasterCanvas::DrawEllipse(int left, int top, int width, int height) {
  if (!IsValid()) return;
  // A size of 0 would make the scale below impossible to invert and put cr into a lasting error
  // state.
  width = std::max(width, 1);
  height = std::max(height, 1);
  cairo_t* cr = state_->cr;
  cairo_save(cr);
  cairo_translate(cr, left + width / 2.0, top + height / 2.0);
  cairo_scale(cr, width / 2.0, height / 2.0);
  cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
  // The scale is undone before stroking, or the pen would be stretched along with the circle. The
  // path itself survives the restore, as it is not part of the saved state.
  cairo_restore(cr);
  state_->FillPreserve();
  state_->Stroke();
}

void RasterCanvas::DrawText(const std::string& text, Point at, TextAlign align, TextBaseline baseline) {
  if (!IsValid()) return;
  state_->Layout(text);
  int width = 0, height = 0;
  pango_layout_get_pixel_size(state_->layout, &width, &height);
  int x = at.x;
  // Integer halves round down: a text 15 pixels wide starts 7 pixels left of the point.
  if (align == TextAlign::Centre) x -= width / 2;
  if (align == TextAlign::Right) x -= width;
  const int y = baseline == TextBaseline::Bottom ? at.y - height : at.y;
  SetColour(state_->cr, state_->text);
  cairo_move_to(state_->cr, x, y);
  pango_cairo_show_layout(state_->cr, state_->layout);
  // Drawing the layout leaves a current point behind, and the arc of a later ellipse would be
  // joined to it by a line.
  cairo_new_path(state_->cr);
}

void RasterCanvas::DrawRotatedText(const std::string& text, Point topLeft, double degrees) {
  if (!IsValid()) return;
  cairo_t* cr = state_->cr;
  cairo_save(cr);
  cairo_translate(cr, topLeft.x, topLeft.y);
  // With y pointing down Cairo turns clockwise for positive angles, hence the minus sign: 90
  // degrees makes the text run upwards.
  cairo_rotate(cr, -degrees * std::numbers::pi / 180.0);
  state_->Layout(text);
  SetColour(cr, state_->text);
  cairo_move_to(cr, 0, 0);
  pango_cairo_show_layout(cr, state_->layout);
  cairo_new_path(cr);
  cairo_restore(cr);
}

// Replaces the text in the shared layout although the method is const; this does not disturb
// drawing, which sets its own text each time.
TextSize RasterCanvas::MeasureText(const std::string& text) const {
  if (!IsValid()) return {};
  state_->Layout(text);
  TextSize size;
  pango_layout_get_pixel_size(state_->layout, &size.width, &size.height);
  return size;
}

FontMetrics RasterCanvas::Metrics() const {
  if (!IsValid()) return {};
  PangoFontMetrics* metrics =
      pango_context_get_metrics(pango_layout_get_context(state_->layout), state_->font, nullptr);
  FontMetrics out;
  // Ascent and descent are added in Pango units and rounded once, which avoids adding two rounding
  // errors. externalLeading stays 0.
  out.height = PANGO_PIXELS(pango_font_metrics_get_ascent(metrics) + pango_font_metrics_get_descent(metrics));
  out.averageCharWidth = PANGO_PIXELS(pango_font_metrics_get_approximate_char_width(metrics));
  pango_font_metrics_unref(metrics);
  return out;
}

void RasterCanvas::SetClip(int left, int top, int width, int height) {
  if (!IsValid()) return;
  // cairo_clip can only narrow the clip in force, so the old one is removed first and the new
  // rectangle replaces it.
  cairo_reset_clip(state_->cr);
  cairo_rectangle(state_->cr, left, top, std::max(width, 1), std::max(height, 1));
  cairo_clip(state_->cr);
}

void RasterCanvas::ResetClip() {
  if (IsValid()) cairo_reset_clip(state_->cr);
}

Rgb RasterCanvas::PixelAt(int x, int y) const {
  if (!IsValid() || x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  // Drawing still pending must reach memory before the pixels are read.
  cairo_surface_flush(state_->surface);
  const unsigned char* data = cairo_image_surface_get_data(state_->surface);
  const int stride = cairo_image_surface_get_stride(state_->surface);
  std::uint32_t pixel = 0;
  // A row may be padded, so its start comes from the stride and not from the width. The four bytes
  // are copied into an integer because RGB24 stores a pixel as a 32-bit value in the machine's
  // byte order, with red in bits 16 to 23.
  std::copy_n(data + static_cast<std::ptrdiff_t>(y) * stride + static_cast<std::ptrdiff_t>(x) * 4, 4,
              reinterpret_cast<unsigned char*>(&pixel));
  return {static_cast<std::uint8_t>((pixel >> 16) & 0xFFu), static_cast<std::uint8_t>((pixel >> 8) & 0xFFu),
          static_cast<std::uint8_t>(pixel & 0xFFu)};
}

bool RasterCanvas::SavePng(const std::filesystem::path& path) const {
  if (!IsValid()) return false;
  cairo_surface_flush(state_->surface);
  return cairo_surface_write_to_png(state_->surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

void ReleaseFontCaches() {
  // The exchange lets a single caller through, and a second call does nothing until another
  // picture is made.
  if (!fontsUsed.exchange(false)) return;
  // Pango's font map goes first because it holds Cairo and Fontconfig objects, and Fontconfig is
  // shut down last.
  pango_cairo_font_map_set_default(nullptr);
  cairo_debug_reset_static_data();
  FcFini();
}

} // namespace vantrel::platform::canvas
