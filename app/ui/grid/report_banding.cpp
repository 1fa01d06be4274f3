// The report colours' arithmetic: a colour's luminance raised as the display's colour tools
// do, the lighter header colour. (The forecast report's bands come with the document's sheet;
// the table reports' header row, filter highlights and body bands with their fills.)
#include <algorithm>
#include <cmath>

#include "app/ui/grid/vt_grid_view.h"

namespace vantrel::ui {
namespace {

// Hue, luminance and saturation on 0..1, as the display's colour dialog works them.
struct Hls {
  double h = 0, l = 0, s = 0;
};

Hls ToHls(Colour colour) {
  const double r = ColourRed(colour) / 255.0, g = ColourGreen(colour) / 255.0, b = ColourBlue(colour) / 255.0;
  const double maxc = std::max({r, g, b}), minc = std::min({r, g, b});
  Hls out;
  out.l = (maxc + minc) / 2;
  if (maxc == minc) return out;
  const double d = maxc - minc;
  out.s = out.l <= 0.5 ? d / (maxc + minc) : d / (2.0 - maxc - minc);
  if (maxc == r)
    out.h = (g - b) / d + (g < b ? 6 : 0);
  else if (maxc == g)
    out.h = (b - r) / d + 2;
  else
    out.h = (r - g) / d + 4;
  out.h /= 6;
  return out;
}

double HueToRgb(double m1, double m2, double h) {
  if (h < 0) h += 1;
  if (h > 1) h -= 1;
  if (h < 1.0 / 6) return m1 + (m2 - m1) * h * 6;
  if (h < 0.5) return m2;
  if (h < 2.0 / 3) return m1 + (m2 - m1) * (2.0 / 3 - h) * 6;
  return m1;
}

Colour FromHls(const Hls& hls) {
  const auto byte = [](double v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v * 255.0), 0L, 255L));
  };
  if (hls.s == 0) return MakeColour(byte(hls.l), byte(hls.l), byte(hls.l));
  const double m2 = hls.l <= 0.5 ? hls.l * (1 + hls.s) : hls.l + hls.s - hls.l * hls.s;
  const double m1 = 2 * hls.l - m2;
  return MakeColour(byte(HueToRgb(m1, m2, hls.h + 1.0 / 3)), byte(HueToRgb(m1, m2, hls.h)),
                    byte(HueToRgb(m1, m2, hls.h - 1.0 / 3)));
}

} // namespace

Colour RaiseLuminance(Colour colour, int amount) {
  // Luminance on the 0..255 scale of the display's colour tools.
  Hls hls = ToHls(colour);
  const double luminance = std::min(hls.l * 255.0 + amount, 255.0);
  hls.l = luminance / 255.0;
  return FromHls(hls);
}

Colour LighterHeaderColour() { return RaiseLuminance(kHeaderColour, 36); }

} // namespace vantrel::ui
