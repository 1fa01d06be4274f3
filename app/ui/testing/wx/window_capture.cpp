#include "app/ui/testing/wx/window_capture.h"

#include <dlfcn.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

// After the toolkit's headers: X11's macros (None, Status, True...) would change theirs.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xcomposite.h>

#include <algorithm>
#include <memory>
#include <set>

namespace vantrel::ui {
namespace {

// The X connection the copies are asked on. A copy lasts as long as the connection that
// asked for it, so the connection stays open for the program's life. Errors on it never
// reach the toolkit's handler as its own (GDK ignores displays it did not open).
struct CaptureConnection {
  Display* display = nullptr;
  bool composite = false;
  std::set<unsigned long> kept; // the windows whose copies were asked for
};

CaptureConnection* Connection() {
  static std::unique_ptr<CaptureConnection> connection = [] {
    auto made = std::make_unique<CaptureConnection>();
    const wxDisplayInfo info = wxGetDisplayInfo();
    if (info.type != wxDisplayX11 || info.dpy == nullptr) return made;
    made->display = XOpenDisplay(XDisplayString(static_cast<Display*>(info.dpy)));
    if (made->display == nullptr) return made;
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    // Naming a window's copy (to read it) came with version 0.2.
    made->composite = XCompositeQueryExtension(made->display, &eventBase, &errorBase) &&
                      XCompositeQueryVersion(made->display, &major, &minor) && (major > 0 || minor >= 2);
    return made;
  }();
  return connection->display != nullptr && connection->composite ? connection.get() : nullptr;
}

// The X window of a top-level window. wx keeps GTK's headers to itself, so the two GTK and
// GDK functions that name it are taken from the libraries the program has loaded anyway.
unsigned long XWindowOf(const wxWindow& topLevel) {
  using WidgetWindow = void* (*)(void*);
  using WindowXid = unsigned long (*)(void*);
  static const auto widgetWindow =
      reinterpret_cast<WidgetWindow>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
  static const auto windowXid = reinterpret_cast<WindowXid>(dlsym(RTLD_DEFAULT, "gdk_x11_window_get_xid"));
  if (widgetWindow == nullptr || windowXid == nullptr || topLevel.GetHandle() == nullptr) return 0;
  void* gdkWindow = widgetWindow(topLevel.GetHandle());
  return gdkWindow != nullptr ? windowXid(gdkWindow) : 0;
}

const wxWindow* TopLevelOf(const wxWindow& window) {
  return wxGetTopLevelParent(const_cast<wxWindow*>(&window));
}

void RefreshTree(wxWindow& window) {
  window.Refresh();
  for (wxWindow* child : window.GetChildren()) RefreshTree(*child);
}

// The place of a colour channel in a pixel value, from its mask.
struct Channel {
  unsigned long mask = 0;
  int shift = 0;
  unsigned char Of(unsigned long pixel) const {
    const unsigned long value = (pixel & mask) >> shift;
    const unsigned long top = mask >> shift;
    return static_cast<unsigned char>(top == 0xff ? value : value * 255 / std::max(top, 1ul));
  }
};

Channel ChannelOf(unsigned long mask) {
  Channel channel{mask, 0};
  while (mask != 0 && (mask & 1ul) == 0) {
    mask >>= 1;
    ++channel.shift;
  }
  return channel;
}

// A pixmap's image carries no colour masks: they are the window's visual's.
wxImage ToImage(XImage& pixels, const Visual& visual) {
  wxImage image(pixels.width, pixels.height, false);
  const Channel red = ChannelOf(visual.red_mask), green = ChannelOf(visual.green_mask),
                blue = ChannelOf(visual.blue_mask);
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = 0; x < pixels.width; ++x) {
      const unsigned long pixel = XGetPixel(&pixels, x, y);
      image.SetRGB(x, y, red.Of(pixel), green.Of(pixel), blue.Of(pixel));
    }
  }
  return image;
}

} // namespace

bool KeepOffscreenCopy(const wxWindow& window) {
  CaptureConnection* connection = Connection();
  const wxWindow* topLevel = TopLevelOf(window);
  if (connection == nullptr || topLevel == nullptr) return false;
  const unsigned long xid = XWindowOf(*topLevel);
  if (xid == 0) return false;
  if (connection->kept.insert(xid).second) {
    // The server keeps painting the window on the screen as before; it only keeps its pixels too.
    XCompositeRedirectWindow(connection->display, xid, CompositeRedirectAutomatic);
    XSync(connection->display, False);
  }
  // What was covered when the copy began was never drawn into it.
  RefreshTree(*const_cast<wxWindow*>(topLevel));
  return true;
}

std::optional<wxImage> ReadOffscreenImage(const wxWindow& window) {
  CaptureConnection* connection = Connection();
  const wxWindow* topLevel = TopLevelOf(window);
  if (connection == nullptr || topLevel == nullptr) return std::nullopt;
  const unsigned long xid = XWindowOf(*topLevel);
  if (xid == 0 || !connection->kept.contains(xid)) return std::nullopt;
  Display* display = connection->display;
  // The program's own drawing requests reach the server before the copy is read.
  XSync(static_cast<Display*>(wxGetDisplayInfo().dpy), False);
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, xid, &attributes) == 0 || attributes.map_state != IsViewable)
    return std::nullopt;
  // Where the client area lies in the top-level window.
  int left = 0, top = 0;
  ::Window child = 0;
  XTranslateCoordinates(display, xid, DefaultRootWindow(display), 0, 0, &left, &top, &child);
  const wxPoint origin = window.ClientToScreen(wxPoint(0, 0));
  const wxSize size = window.GetClientSize();
  const int x = std::max(0, origin.x - left), y = std::max(0, origin.y - top);
  const int width = std::min(size.GetWidth(), attributes.width - x);
  const int height = std::min(size.GetHeight(), attributes.height - y);
  if (width <= 0 || height <= 0) return std::nullopt;
  const Pixmap copy = XCompositeNameWindowPixmap(display, xid);
  XImage* pixels = XGetImage(display, copy, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height),
                             AllPlanes, ZPixmap);
  XFreePixmap(display, copy);
  if (pixels == nullptr) return std::nullopt;
  wxImage image = ToImage(*pixels, *attributes.visual);
  XDestroyImage(pixels);
  return image;
}

} // namespace vantrel::ui
