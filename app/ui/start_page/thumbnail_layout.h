// Where the start page draws the main window's picture on its thumbnail button: the picture
// scaled into the button's area keeping its aspect ratio, then drawn 10 pixels smaller at
// (5, 5) so that a shadow of 5 pixels fits on its right and bottom inside the same bitmap.
#pragma once

#include <optional>

namespace vantrel::ui {

inline constexpr int kThumbnailShadowDepth = 5;

struct ThumbnailLayout {
  // The bitmap: the picture's size scaled into the area.
  int width = 0;
  int height = 0;
  // The rectangle the picture is stretched into; the shadow lies right of and below it.
  int pictureX = kThumbnailShadowDepth;
  int pictureY = kThumbnailShadowDepth;
  int pictureWidth = 0;
  int pictureHeight = 0;

  bool operator==(const ThumbnailLayout&) const = default;
};

// The layout of a picture of the given size on a button area of the given size; nullopt
// when either is empty or the scaled picture leaves nothing to draw once shrunk.
std::optional<ThumbnailLayout> FitThumbnail(int pictureWidth, int pictureHeight, int areaWidth,
                                            int areaHeight);

// The shadow's band `band` (0 next to the picture, up to kThumbnailShadowDepth - 1 at the
// outside) as the percentage of the page background's brightness it keeps: 50 next to the
// picture, lightening towards 100.
int ThumbnailShadowBrightness(int band);

} // namespace vantrel::ui
