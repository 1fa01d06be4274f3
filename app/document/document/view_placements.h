// Where the project's view windows are: the frame a record belongs to, the rectangles of the
// open windows, their placements saved into the records and restored from the project file,
// and the arrangement of the open windows on the snap grid of the main window's client area.
// The shell reads and moves the frames (ViewWindows); the document decides where.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "app/core/utilities/view_placement.h"
#include "app/document/document/view_state/view_slot.h"

namespace vantrel {

class CScriptDoc;

// The view kinds the graph window draws: the graph windows, the tracking graph and the
// diagnostics graph. The frame gives these a graph view, and every change that asks the graph
// views to recompute reaches all of them.
bool IsGraphClassViewKind(int kind);

// The record whose frame is the window with that number; null for 0 or an unknown window.
CViewSlot* FindViewState(CScriptDoc& doc, int frameId);

// The graph of the kind is visible and shows items of its own rather than the active item.
bool IsMultiItemGraph(CScriptDoc& doc, int kind);

// The normal rectangles of the open, visible views whose placement can be read, ascending kind.
std::vector<app::Rect> CollectOpenViewRects(const CScriptDoc& doc);

// Every record gets the placement of its frame when it is open and visible and the placement
// can be read; its valid flag says whether that happened (an earlier placement is kept). An
// open record without a frame (its kind has no window) keeps its placement and flag.
void SaveViewPlacements(CScriptDoc& doc);

// Placements read from the project file go into their records. Kinds without a record (12,
// outside 0..31) are refused, a kind named twice keeps its first entry, and an empty
// rectangle is no placement; the entries kept are returned in their order.
std::vector<OpenViewEntry> RestoreViewPlacements(CScriptDoc& doc, const std::vector<OpenViewEntry>& entries);

// The placement scaled from one window area to another: left and right by the ratio of the
// widths, top and bottom by that of the heights, to whole pixels. An area without a size
// leaves it as it is.
WindowPlacement ScalePlacement(WindowPlacement placement, const std::pair<int, int>& from,
                               const std::pair<int, int>& to);

// The places of the open, visible views by kind, with the size of the window area they were
// taken in, so that they can be given back after something has rearranged the windows.
struct CapturedViewPlacements {
  std::pair<int, int> area{0, 0};
  std::map<int, WindowPlacement> views;
};
CapturedViewPlacements CaptureViewPlacements(CScriptDoc& doc);
// Each captured view is shown again (marked open) at its place, scaled from the area it was
// taken in to the area as it is now. Nothing happens without windows.
void ApplyScaledPlacements(CScriptDoc& doc, const CapturedViewPlacements& captured);

// The grid line nearest to the value when [low, high] is cut into `cells` equal cells; a
// value outside the range gives its nearer bound, and so does any value without cells.
int SnapToSteps(int low, int high, int value, int cells);

// Snaps the open, visible windows (not the fixed ones nor the zoomed one) to the grid, the
// last placed view last, with the grid spacing between them; windows that would land on one
// rectangle are moved apart. Nothing happens while the client area is 199 pixels or less either way.
void ArrangeViews(CScriptDoc& doc);

// The grid spacing command 3365, 3366 or 3367 stands for: 0, 10 or 20 pixels; -1 for another id.
int GridSpacingOfCommand(int commandId);
// The grid spacing of the command becomes the project's, and the windows are arranged with it.
void OnGridSpacing(CScriptDoc& doc, int commandId);

// A view just shown with snap-to-grid on gets its place: the whole client area when its
// record says so, the upper half when no other view was open (`others`, collected before it
// was shown), else the free space the other windows leave; then the windows are arranged.
void PlaceShownView(CScriptDoc& doc, int kind, const std::vector<app::Rect>& others);

} // namespace vantrel
