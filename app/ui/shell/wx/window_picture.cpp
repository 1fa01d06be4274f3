#include "app/ui/shell/wx/window_picture.h"

#include <cairo.h>
#include <dlfcn.h>

#include <cstdint>
#include <memory>

namespace vantrel::ui {
namespace {

// wx keeps GTK's headers to itself: the GTK functions the picture needs are taken from the
// library the program has loaded anyway.
struct GtkPainter {
  using Draw = void (*)(void*, cairo_t*);
  using Size = int (*)(void*);
  using Layout = void (*)(void*);
  Draw draw = nullptr;
  Size width = nullptr;
  Size height = nullptr;
  Layout layout = nullptr;
  bool Usable() const {
    return draw != nullptr && width != nullptr && height != nullptr && layout != nullptr;
  }
};

const GtkPainter& Painter() {
  static const GtkPainter painter = [] {
    GtkPainter found;
    found.draw = reinterpret_cast<GtkPainter::Draw>(dlsym(RTLD_DEFAULT, "gtk_widget_draw"));
    found.width = reinterpret_cast<GtkPainter::Size>(dlsym(RTLD_DEFAULT, "gtk_widget_get_allocated_width"));
    found.height = reinterpret_cast<GtkPainter::Size>(dlsym(RTLD_DEFAULT, "gtk_widget_get_allocated_height"));
    found.layout = reinterpret_cast<GtkPainter::Layout>(dlsym(RTLD_DEFAULT, "gtk_container_check_resize"));
    return found;
  }();
  return painter;
}

struct SurfaceRelease {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextRelease {
  void operator()(cairo_t* context) const { cairo_destroy(context); }
};

// The surface's pixels (native 32-bit words 0x00RRGGBB) as an image.
wxImage ImageOf(cairo_surface_t* surface, int width, int height) {
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  wxImage image(width, height, false);
  unsigned char* rgb = image.GetData();
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t pixel = row[x];
      *rgb++ = static_cast<unsigned char>((pixel >> 16) & 0xFF);
      *rgb++ = static_cast<unsigned char>((pixel >> 8) & 0xFF);
      *rgb++ = static_cast<unsigned char>(pixel & 0xFF);
    }
  }
  return image;
}

} // namespace

std::optional<wxImage> PaintWindowPicture(const wxWindow& window) {
  const GtkPainter& painter = Painter();
  void* widget = window.GetHandle();
  if (!painter.Usable() || widget == nullptr || !window.IsShownOnScreen() || !window.IsTopLevel())
    return std::nullopt;
  // A change just made (a tab chosen, a label changed) leaves the window's layout to the next
  // frame of the toolkit, and a window waiting for it cannot be painted: it is laid out now.
  painter.layout(widget);
  const int width = painter.width(widget);
  const int height = painter.height(widget);
  if (width <= 1 || height <= 1) return std::nullopt;
  const std::unique_ptr<cairo_surface_t, SurfaceRelease> surface(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
  {
    const std::unique_ptr<cairo_t, ContextRelease> context(cairo_create(surface.get()));
    if (cairo_status(context.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
    // Parts a window leaves unpainted show white, not the memory's zeroes.
    cairo_set_source_rgb(context.get(), 1.0, 1.0, 1.0);
    cairo_paint(context.get());
    painter.draw(widget, context.get());

    if (cairo_status(context.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
  }
  return ImageOf(surface.get(), width, height);
}

} // namespace vantrel::ui
