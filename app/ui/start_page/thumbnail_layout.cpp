/*
 * Computes, without a toolkit, how large the start page's thumbnail is and how bright its shadow
 * bands are.
 */
#include "app/ui/start_page/thumbnail_layout.h"

#include <algorithm>
#include <cmath>

namespace vantrel::ui {

std::optional<ThumbnailLayout> FitThumbnail(int pictureWidth, int pictureHeight, int areaWidth,
                                            int areaHeight) {
  if (pictureWidth <= 0 || pictureHeight <= 0 || areaWidth <= 0 || areaHeight <= 0) return std::nullopt;
  // The smaller ratio makes both sides fit: a 1280 x 800 picture on a 340 x 230 area scales by
  // 340/1280, so the bitmap is 340 x 212 and the picture in it 330 x 202.
  const double scale = std::min(static_cast<double>(areaWidth) / pictureWidth,
                                static_cast<double>(areaHeight) / pictureHeight);
  ThumbnailLayout layout;
  // Rounded down: the bitmap never leaves the button's area.
  layout.width = static_cast<int>(std::floor(pictureWidth * scale));
  layout.height = static_cast<int>(std::floor(pictureHeight * scale));
  layout.pictureWidth = layout.width - 2 * kThumbnailShadowDepth;
  layout.pictureHeight = layout.height - 2 * kThumbnailShadowDepth;
  if (layout.pictureWidth <= 0 || layout.pictureHeight <= 0) return std::nullopt;
  return layout;
}

int ThumbnailShadowBrightness(int band) {
  const int clamped = std::clamp(band, 0, kThumbnailShadowDepth - 1);
  // Multiplying before dividing keeps the integer steps: bands 0 to 4 give 50, 60, 70, 80 and 90.
  return 50 + 50 * clamped / kThumbnailShadowDepth;
}

} // namespace vantrel::ui
