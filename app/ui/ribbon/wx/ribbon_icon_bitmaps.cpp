/*
 * Supplies the ribbon's command pictures, made on first request and then served from caches keyed
 * by command id and size. MakePicture prefers the icon theme's file and falls back to a glyph
 * drawn with a graphics context on a transparent bitmap. The disabled form is derived from the
 * cached normal picture, so both show the same image. The caches are never emptied, so a theme
 * file that appears after the first request is not picked up.
 */
#include "app/ui/ribbon/wx/ribbon_icon_bitmaps.h"

#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/imagpng.h>

#include <cstddef>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "app/ui/ribbon/ribbon_icons.h"

namespace vantrel::ui {
namespace {

// A bitmap together with the name of what it shows, stored as a pair so that the reported name
// cannot drift from the picture.
struct Picture {
  wxBitmap bitmap;
  std::string shown;
};

// The glyph a command shows when the theme gives it nothing: its table's glyph, else the
// generic one.
RibbonGlyph GlyphFor(std::string_view name) {
  const RibbonGlyph glyph = RibbonGlyphOf(name);
  return glyph == RibbonGlyph::None ? RibbonGlyph::Generic : glyph;
}

using Points = std::vector<wxPoint2DDouble>;

// Needs at least one point, because front() is read unconditionally.
void StrokeLine(wxGraphicsContext& gc, const Points& points) {
  wxGraphicsPath path = gc.CreatePath();
  path.MoveToPoint(points.front());
  for (std::size_t i = 1; i < points.size(); ++i) path.AddLineToPoint(points[i]);
  gc.StrokePath(path);
}

// The plot box of a glyph on a tile: where its axes stand, and a point of it from the
// fractions of its width and height (0, 0 the lower left corner).
struct GlyphBox {
  double left;
  double right;
  double top;
  double bottom;
  // Flips y, since device coordinates grow downwards. On a 32-pixel tile the box runs from 5.76 to
  // 26.88 across and from 5.12 to 26.24 down, so At(0.5, 0.5) is (16.32, 15.68).
  wxPoint2DDouble At(double x, double y) const {
    return {left + (right - left) * x, bottom - (bottom - top) * y};
  }
};

wxColour GlyphBlue() { return {52, 101, 164}; }
wxColour GlyphOrange() { return {245, 121, 0}; }

// Bars rising to the right (the last one orange for the bar reports).
void DrawBars(wxGraphicsContext& gc, RibbonGlyph glyph, const GlyphBox& box) {
  const double heights[] = {0.45, 0.8, 0.6, 0.95};
  // The box is cut into nine slots and the bars start at slots 1, 3, 5 and 7. Each is 1.4 slots
  // wide, which leaves gaps of 0.6, and the last ends at 8.4, inside the box.
  const double width = (box.right - box.left) / 9;
  gc.SetPen(*wxTRANSPARENT_PEN);
  for (int i = 0; i < 4; ++i) {
    gc.SetBrush(wxBrush(glyph == RibbonGlyph::Bars && i == 3 ? GlyphOrange() : GlyphBlue()));
    const double height = (box.bottom - box.top) * heights[i];
    gc.DrawRectangle(box.left + width * (1 + 2 * i), box.bottom - height, width * 1.4, height);
  }
}

void DrawFigure(wxGraphicsContext& gc, RibbonGlyph glyph, const GlyphBox& box, double line) {
  const auto at = [&box](double x, double y) { return box.At(x, y); };
  // The pen takes whole pixels: a line of 1.2 is drawn 1 wide and 2.0 is drawn 2 wide. DrawBars
  // replaces this pen with a transparent one.
  gc.SetPen(wxPen(GlyphBlue(), static_cast<int>(line)));
  switch (glyph) {
    case RibbonGlyph::Line:
      StrokeLine(gc, {at(0.05, 0.3), at(0.3, 0.55), at(0.5, 0.4), at(0.75, 0.75), at(0.95, 0.65)});
      break;
    case RibbonGlyph::Curve: {
      Points points;
      // Eleven points along a parabola, from (0.05, 0.15) through (0.5, 0.3375) to (0.95, 0.9),
      // joined by straight pieces.
      for (int i = 0; i <= 10; ++i) {
        const double x = i / 10.0;
        points.push_back(at(0.05 + 0.9 * x, 0.15 + 0.75 * x * x));
      }
      StrokeLine(gc, points);
      break;
    }
    case RibbonGlyph::Steps:
      StrokeLine(gc, {at(0.05, 0.1), at(0.3, 0.1), at(0.3, 0.6), at(0.45, 0.6), at(0.45, 0.1), at(0.75, 0.1),
                      at(0.75, 0.8), at(0.9, 0.8), at(0.9, 0.1)});
      break;
    case RibbonGlyph::Compare:
      StrokeLine(gc, {at(0.05, 0.25), at(0.35, 0.5), at(0.65, 0.4), at(0.95, 0.7)});
      gc.SetPen(wxPen(GlyphOrange(), static_cast<int>(line)));
      StrokeLine(gc, {at(0.05, 0.45), at(0.35, 0.7), at(0.65, 0.65), at(0.95, 0.9)});
      break;
    case RibbonGlyph::Bars:
    case RibbonGlyph::Generic:
    // GlyphFor already turns None into Generic; the case keeps the switch complete.
    case RibbonGlyph::None:
      DrawBars(gc, glyph, box);
      break;
  }
}

// The glyph on a tile of the size: a light rounded square with a frame, the axes and the
// glyph's figure in the theme's blue and orange.
void DrawGlyph(wxGraphicsContext& gc, RibbonGlyph glyph, double s) {
  gc.SetPen(wxPen(wxColour(85, 87, 83), 1));
  gc.SetBrush(wxBrush(wxColour(238, 238, 236)));
  // The half-pixel inset centres the one-pixel frame on the outermost pixels, so it is neither
  // blurred nor cut off at the edge.
  gc.DrawRoundedRectangle(0.5, 0.5, s - 1, s - 1, s / 8);
  const GlyphBox box{s * 0.18, s * 0.84, s * 0.16, s * 0.82};
  gc.SetPen(wxPen(wxColour(136, 138, 133), 1));
  StrokeLine(gc, {{box.left, box.top}, {box.left, box.bottom}, {box.right, box.bottom}});
  DrawFigure(gc, glyph, box, s >= 24 ? 2.0 : 1.2);
}

wxBitmap GlyphBitmap(RibbonGlyph glyph, int size) {
  wxImage image(size, size);
  // InitAlpha starts out opaque, so the loop clears each pixel; the corners outside the rounded
  // tile then stay see-through.
  image.InitAlpha();
  for (int x = 0; x < size; ++x)
    for (int y = 0; y < size; ++y) image.SetAlpha(x, y, 0);
  wxBitmap bitmap(image, 32);
  {
    // The inner block ends the graphics context first and the device context after it, which
    // flushes the drawing and releases the bitmap before it is returned.
    wxMemoryDC dc(bitmap);
    const std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    if (gc) DrawGlyph(*gc, glyph, size);
  }
  return bitmap;
}

Picture MakePicture(int commandId, int size) {
  const std::string_view name = RibbonIconName(commandId);
  if (const std::optional<std::filesystem::path> file = RibbonIconFile(name, size)) {
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
      wxImage::AddHandler(new wxPNGHandler); // wx owns it
    wxImage image;
    // A file that cannot be loaded is no error: control falls through to the glyph below.
    if (image.LoadFile(wxString::FromUTF8(file->string()), wxBITMAP_TYPE_PNG) && image.IsOk()) {
      // A file of another size is stretched to the exact square, whatever its proportions.
      if (image.GetWidth() != size || image.GetHeight() != size)
        image.Rescale(size, size, wxIMAGE_QUALITY_HIGH);
      return {wxBitmap(image), std::string(name)};
    }
  }
  const RibbonGlyph glyph = GlyphFor(name);
  return {GlyphBitmap(glyph, size), RibbonGlyphName(glyph)};
}

// The returned reference stays valid as the cache grows, because map nodes do not move and nothing
// is erased.
const Picture& PictureOf(int commandId, int size) {
  static std::map<std::pair<int, int>, Picture> pictures;
  const auto key = std::make_pair(commandId, size);
  auto found = pictures.find(key);
  if (found == pictures.end()) found = pictures.emplace(key, MakePicture(commandId, size)).first;
  return found->second;
}

wxBitmap DisabledBitmap(const wxBitmap& picture) {
  wxImage image = picture.ConvertToImage();
  unsigned char* pixels = image.GetData();
  // Widened before multiplying, so the product is not computed in int.
  const std::ptrdiff_t count = static_cast<std::ptrdiff_t>(image.GetWidth()) * image.GetHeight();
  for (std::ptrdiff_t i = 0; i < count; ++i) {
    // The image data holds three bytes per pixel, red, green and blue. Alpha lies in a separate
    // plane that this loop does not touch, which is how the transparency survives.
    unsigned char* pixel = pixels + 3 * i;
    pixel[0] = pixel[1] = pixel[2] = DisabledRibbonGrey(pixel[0], pixel[1], pixel[2]);
  }
  return wxBitmap(image);
}

} // namespace

const wxBitmap& RibbonCommandBitmap(int commandId, int size) { return PictureOf(commandId, size).bitmap; }

const wxBitmap& RibbonCommandDisabledBitmap(int commandId, int size) {
  static std::map<std::pair<int, int>, wxBitmap> pictures;
  const auto key = std::make_pair(commandId, size);
  auto found = pictures.find(key);
  if (found == pictures.end())
    found = pictures.emplace(key, DisabledBitmap(RibbonCommandBitmap(commandId, size))).first;
  return found->second;
}

// Asking for the name also makes and caches the picture when it has not been requested before.
std::string RibbonCommandIconShown(int commandId, int size) { return PictureOf(commandId, size).shown; }

} // namespace vantrel::ui
