#include "app/document/document/view_placements.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <set>

#include "app/core/utilities/number_functions.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"

namespace vantrel {
namespace {

constexpr int kShowNormal = 1;
constexpr int kShowMaximized = 3;
constexpr int kSmallestArrangedSide = 200; // a client area below this is left alone
constexpr int kNearEdge = 6;               // an edge this close to the area's own gets the outer gap
constexpr int kMinGridBlocks = 2, kMaxGridBlocks = 20;
constexpr int kMaxGridSpacing = 20;

app::Rect NormalRect(const WindowPlacement& placement) {
  return {placement.left, placement.top, placement.right, placement.bottom};
}

void SetNormalRect(WindowPlacement& placement, const app::Rect& rect) {
  placement.left = rect.left;
  placement.top = rect.top;
  placement.right = rect.right;
  placement.bottom = rect.bottom;
}

// The main window's client area size; none without a main window.
std::optional<std::pair<int, int>> ClientSize(const CScriptDoc& doc) {
  const auto& frame = doc.Services().frame;
  return frame ? frame->GetMdiClientSize() : std::nullopt;
}

std::optional<app::Rect> ClientArea(const CScriptDoc& doc) {
  const auto size = ClientSize(doc);
  if (!size) return std::nullopt;
  return app::Rect{0, 0, size->first, size->second};
}

bool HasRecord(int kind) { return kind >= 0 && kind < kViewKindCount && kind != kViewKindWithoutRecord; }

// Grid cells across and down: the shorter side gets GridBlocks - 1 cells, the longer side as
// many more as it is longer.
std::pair<int, int> GridCells(const CScriptDoc& doc, const app::Rect& area) {
  const int g = std::clamp(doc.Options().GridBlocks, kMinGridBlocks, kMaxGridBlocks) - 1;
  const double aspect = static_cast<double>(area.Width()) / area.Height();
  if (aspect > 1) return {static_cast<int>(g * aspect), g};
  return {g, static_cast<int>(g / aspect)};
}

// Each edge moves inwards: by the outer gap on the area's border, else by the inner gap.
void Inset(app::Rect& r, const app::Rect& area, int outer, int inner) {
  const auto gap = [&](int edge, int border) { return std::abs(edge - border) < kNearEdge ? outer : inner; };
  r.left += gap(r.left, area.left);
  r.top += gap(r.top, area.top);
  r.right -= gap(r.right, area.right);
  r.bottom -= gap(r.bottom, area.bottom);
}

// The open, visible kinds in arrangement order: the last placed kind after the others.
std::vector<int> ArrangementOrder(CScriptDoc& doc) {
  std::vector<int> order;
  bool lastPlacedVisible = false;
  for (const auto& [kind, slot] : doc.ProjectSettings().views) {
    if (!IsViewVisible(slot)) continue;
    if (kind == doc.Views().LastPlacedKind()) {
      lastPlacedVisible = true;
    } else {
      order.push_back(kind);
    }
  }
  if (lastPlacedVisible) order.push_back(doc.Views().LastPlacedKind());
  doc.Views().SetLastPlacedKind(-1);
  return order;
}

} // namespace

bool IsGraphClassViewKind(int kind) { return IsGraphViewKind(kind) || kind == 2 || kind == 11; }

CViewSlot* FindViewState(CScriptDoc& doc, int frameId) {
  if (frameId == 0) return nullptr;
  for (auto& [kind, slot] : doc.ProjectSettings().views) {
    if (slot.frameExists && slot.frameId == frameId) return &slot;
  }
  return nullptr;
}

bool IsMultiItemGraph(CScriptDoc& doc, int kind) {
  const CViewSlot* slot = doc.FindViewSlot(kind);
  return slot != nullptr && IsGraphClassViewKind(kind) && IsViewVisible(*slot) && !slot->itemSet.empty();
}

std::vector<app::Rect> CollectOpenViewRects(const CScriptDoc& doc) {
  std::vector<app::Rect> rects;
  const auto& views = doc.Services().views;
  if (!views) return rects; // no view windows, no places
  for (const auto& [kind, slot] : doc.ProjectSettings().views) {
    if (!IsViewVisible(slot)) continue;
    if (const auto placement = views->GetViewPlacement(kind)) rects.push_back(NormalRect(*placement));
  }
  return rects;
}

void SaveViewPlacements(CScriptDoc& doc) {
  const auto& views = doc.Services().views;
  for (auto& [kind, slot] : doc.ProjectSettings().views) {
    // An open view that has no window (the window of its kind is not built) keeps the
    // place it was opened with, so the project saves it as it was read.
    if (slot.open && !slot.frameExists) continue;
    std::optional<WindowPlacement> placement;
    if (IsViewVisible(slot) && views) placement = views->GetViewPlacement(kind);
    slot.placementValid = placement.has_value();
    if (placement) {
      slot.placement = *placement;
      slot.placement->length = WindowPlacement::kLength;
    }
  }
}

WindowPlacement ScalePlacement(WindowPlacement placement, const std::pair<int, int>& from,
                               const std::pair<int, int>& to) {
  if (from.first <= 0 || from.second <= 0) return placement;
  const double x = static_cast<double>(to.first) / from.first;
  const double y = static_cast<double>(to.second) / from.second;
  const auto scaled = [](std::int32_t value, double factor) {
    return static_cast<std::int32_t>(std::lround(value * factor));
  };
  placement.left = scaled(placement.left, x);
  placement.right = scaled(placement.right, x);
  placement.top = scaled(placement.top, y);
  placement.bottom = scaled(placement.bottom, y);
  return placement;
}

CapturedViewPlacements CaptureViewPlacements(CScriptDoc& doc) {
  CapturedViewPlacements captured;
  const auto& views = doc.Services().views;
  const auto area = ClientSize(doc);
  if (!area || !views) return captured;
  captured.area = *area;
  for (const auto& [kind, slot] : doc.ProjectSettings().views) {
    if (!IsViewVisible(slot)) continue;
    if (const std::optional<WindowPlacement> placement = views->GetViewPlacement(kind))
      captured.views.emplace(kind, *placement);
  }
  return captured;
}

void ApplyScaledPlacements(CScriptDoc& doc, const CapturedViewPlacements& captured) {
  const auto& views = doc.Services().views;
  const auto area = ClientSize(doc);
  if (!area || !views || !doc.RunSession().ShowsWindows()) return;
  for (const auto& [kind, placement] : captured.views) {
    CViewSlot& slot = GetOrInsertViewSlot(doc.ProjectSettings().views, kind);
    if (!IsViewVisible(slot)) {
      slot.open = true;
      doc.ShowViewState(kind);
    }
    views->SetViewPlacement(kind, ScalePlacement(placement, captured.area, *area));
  }
}

std::vector<OpenViewEntry> RestoreViewPlacements(CScriptDoc& doc, const std::vector<OpenViewEntry>& entries) {
  std::vector<OpenViewEntry> kept;
  std::set<int> seen;
  for (const OpenViewEntry& entry : entries) {
    if (!HasRecord(entry.kind) || !seen.insert(entry.kind).second) continue;
    OpenViewEntry view = entry;
    if (view.placement &&
        (NormalRect(*view.placement).Width() <= 0 || NormalRect(*view.placement).Height() <= 0))
      view.placement.reset();
    CViewSlot& slot = GetOrInsertViewSlot(doc.ProjectSettings().views, view.kind);
    slot.placementValid = view.placement.has_value();
    if (view.placement) slot.placement = view.placement;
    kept.push_back(view);
  }
  return kept;
}

int SnapToSteps(int low, int high, int value, int cells) {
  if (high == low) return low;
  // Without steps there is nothing to snap to but the bounds; the sign of the step count
  // does not change the grid.
  if (cells == 0) return std::abs(value - low) <= std::abs(high - value) ? low : high;
  cells = std::abs(cells);
  const double t = static_cast<double>(value - low) / (high - low) * cells;
  const double f = std::clamp(RoundToDecimals(t, 0) / cells, 0.0, 1.0);
  return low + static_cast<int>(f * (high - low));
}

int GridSpacingOfCommand(int commandId) {
  switch (commandId) {
    case 3365:
      return 0;
    case 3366:
      return 10;
    case 3367:
      return 20;
    default:
      return -1;
  }
}

void OnGridSpacing(CScriptDoc& doc, int commandId) {
  const int spacing = GridSpacingOfCommand(commandId);
  if (spacing < 0) return;
  doc.Options().GridSpacing = spacing;
  ArrangeViews(doc);
}

void ArrangeViews(CScriptDoc& doc) {
  const std::optional<app::Rect> area = ClientArea(doc);
  if (!area || area->Width() < kSmallestArrangedSide || area->Height() < kSmallestArrangedSide) return;
  const auto [cellsAcross, cellsDown] = GridCells(doc, *area);
  const int outer = std::clamp(doc.Options().GridSpacing, 0, kMaxGridSpacing) / 2;
  const int inner = outer / 2;
  const std::vector<int> order = ArrangementOrder(doc);
  // Fixed views keep their place, and so does a zoomed view: it fills the area until its zoom
  // ends (the arrangement follows every zoom).
  const auto keepsPlace = [&doc](int kind) {
    const CViewSlot& slot = *doc.FindViewSlot(kind);
    return slot.fixed || slot.zoomed;
  };
  const auto arranged =
      std::count_if(order.begin(), order.end(), [&](int kind) { return !keepsPlace(kind); });
  // An area to arrange in means a main window with its frame and views.
  MainFrameShell& frame = *doc.Services().frame;
  ViewWindows& views = *doc.Services().views;
  std::vector<app::Rect> placed;
  for (const int kind : order) {
    if (keepsPlace(kind)) continue;
    std::optional<WindowPlacement> placement = views.GetViewPlacement(kind);
    if (!placement) continue;
    const WindowPlacement before = *placement;
    if (arranged > 1 && placement->showCmd == kShowMaximized) placement->showCmd = kShowNormal;
    app::Rect r = NormalRect(*placement);
    r.left = SnapToSteps(area->left, area->right, r.left, cellsAcross);
    r.right = SnapToSteps(area->left, area->right, r.right, cellsAcross);
    r.top = SnapToSteps(area->top, area->bottom, r.top, cellsDown);
    r.bottom = SnapToSteps(area->top, area->bottom, r.bottom, cellsDown);
    Inset(r, *area, outer, inner);
    while (std::find(placed.begin(), placed.end(), r) != placed.end()) {
      r = {r.left + 2 * cellsAcross, r.top + 2 * cellsDown, r.right + 2 * cellsAcross,
           r.bottom + 2 * cellsDown};
    }
    SetNormalRect(*placement, r);
    if (*placement != before) views.SetViewPlacement(kind, *placement);
    placed.push_back(r);
  }
  SaveViewPlacements(doc);
  // The windows may no longer match the layout applied last.
  frame.RefreshLayoutSelector();
}

void PlaceShownView(CScriptDoc& doc, int kind, const std::vector<app::Rect>& others) {
  CViewSlot* slot = doc.FindViewSlot(kind);
  const std::optional<app::Rect> area = ClientArea(doc);
  if (doc.Options().SnapToGrid == 0 || slot == nullptr || !slot->frameExists || !area) return;
  app::Rect rect = *area;
  if (!slot->fillsClientArea) {
    if (others.empty()) {
      rect.bottom -= (rect.bottom - rect.top) / 2;
    } else {
      rect = app::FindPlacementRectangle(*area, others);
      doc.Views().SetLastPlacedKind(kind);
    }
  }
  // An area to place in means a main window with its views.
  ViewWindows& views = *doc.Services().views;
  WindowPlacement placement = views.GetViewPlacement(kind).value_or(WindowPlacement{});
  placement.showCmd = kShowNormal;
  SetNormalRect(placement, rect);
  views.SetViewPlacement(kind, placement);
  ArrangeViews(doc);
}

} // namespace vantrel
