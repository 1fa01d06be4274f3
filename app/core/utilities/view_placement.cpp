#include "app/core/utilities/view_placement.h"

#include <algorithm>
#include <map>
#include <utility>

namespace vantrel::app {
namespace {

constexpr int32_t kMinFreeSide = 20;

struct Run {
  int32_t first;
  int32_t last;
};

bool Covers(const Rect& obstacle, const Rect& area) {
  return obstacle.left <= area.left && obstacle.top <= area.top && obstacle.right >= area.right &&
         obstacle.bottom >= area.bottom;
}

// One byte per pixel, column by column: 1 where an obstacle (clipped to the area) lies.
std::vector<uint8_t> CoveredGrid(const Rect& area, const std::vector<Rect>& obstacles, int64_t columns,
                                 int64_t rows) {
  std::vector<uint8_t> grid(static_cast<size_t>(columns * rows), 0);
  for (const Rect& obstacle : obstacles) {
    const int64_t x0 = std::max(obstacle.left, area.left);
    const int64_t x1 = std::min(obstacle.right, area.right);
    const int64_t y0 = std::max(obstacle.top, area.top);
    const int64_t y1 = std::min(obstacle.bottom, area.bottom);
    for (int64_t x = x0; x <= x1; ++x) {
      uint8_t* column = grid.data() + (x - area.left) * rows;
      for (int64_t y = y0; y <= y1; ++y) column[y - area.top] = 1;
    }
  }
  return grid;
}

std::vector<Run> FreeRuns(const uint8_t* column, int64_t rows, int32_t top) {
  std::vector<Run> runs;
  for (int64_t y = 0; y < rows;) {
    if (column[y]) {
      ++y;
      continue;
    }
    const int64_t start = y;
    while (y < rows && !column[y]) ++y;
    runs.push_back({static_cast<int32_t>(top + start), static_cast<int32_t>(top + y - 1)});
  }
  return runs;
}

bool RunContains(const std::vector<Run>& runs, const Run& inner) {
  return std::any_of(runs.begin(), runs.end(),
                     [&](const Run& run) { return run.first <= inner.first && run.last >= inner.last; });
}

} // namespace

std::vector<Rect> FindFreeRectangles(const Rect& area, const std::vector<Rect>& obstacles) {
  if (obstacles.empty()) return {area};
  for (const Rect& obstacle : obstacles) {
    if (Covers(obstacle, area)) return {};
  }
  const int64_t columns = static_cast<int64_t>(area.right) - area.left + 1;
  const int64_t rows = static_cast<int64_t>(area.bottom) - area.top + 1;
  if (columns < 2 || rows < 1) return {};

  const std::vector<uint8_t> grid = CoveredGrid(area, obstacles, columns, rows);
  std::vector<std::vector<Run>> runs(static_cast<size_t>(columns));
  for (int64_t x = 0; x < columns; ++x) runs[x] = FreeRuns(grid.data() + x * rows, rows, area.top);

  // Open rectangles by their run (first y, last y): first and last column.
  std::map<std::pair<int32_t, int32_t>, std::pair<int32_t, int32_t>> open;
  std::vector<Rect> result;
  for (int64_t x = 0; x + 1 < columns; ++x) {
    const int32_t c = static_cast<int32_t>(area.left + x);
    for (const Run& run : runs[x]) {
      const std::pair<int32_t, int32_t> key{run.first, run.last};
      if (x == 0) open[key] = {c, c};
      auto it = open.find(key);
      if (RunContains(runs[x + 1], run)) {
        if (it != open.end()) {
          ++it->second.second;
        } else {
          open[key] = {c, c + 1};
        }
      } else if (it != open.end()) {
        result.push_back({it->second.first, run.first, it->second.second, run.last});
        open.erase(it);
      }
    }
  }
  for (const auto& [run, span] : open) result.push_back({span.first, run.first, span.second, run.second});
  return result;
}

Rect FindPlacementRectangle(const Rect& area, const std::vector<Rect>& obstacles) {
  Rect result = area;
  if (obstacles.empty()) return result;
  Rect bounds = obstacles.front();
  for (const Rect& r : obstacles) {
    bounds = {std::min(bounds.left, r.left), std::min(bounds.top, r.top), std::max(bounds.right, r.right),
              std::max(bounds.bottom, r.bottom)};
  }
  const int32_t centreX = (area.left + area.right) / 2;
  if (bounds.right <= centreX) {
    result.left = bounds.right + 1;
  } else if (bounds.left >= centreX) {
    result.right = bounds.left - 1;
  }
  const int32_t centreY = (area.top + area.bottom) / 2;
  if (bounds.bottom <= centreY) {
    result.top = bounds.bottom + 1;
  } else if (bounds.top >= centreY) {
    result.bottom = bounds.top - 1;
  } else {
    const Rect* best = nullptr;
    int64_t bestArea = -1;
    const std::vector<Rect> free = FindFreeRectangles(area, obstacles);
    for (const Rect& r : free) {
      const int64_t size = static_cast<int64_t>(r.Width()) * r.Height();
      if (r.Width() > kMinFreeSide && r.Height() > kMinFreeSide && size > bestArea) {
        best = &r;
        bestArea = size;
      }
    }
    if (best != nullptr) return *best;
    const int32_t dx = area.Width() / 5;
    const int32_t dy = area.Height() / 5;
    result = {result.left + dx, result.top + dy, result.right - dx, result.bottom - dy};
  }
  return result;
}

} // namespace vantrel::app
