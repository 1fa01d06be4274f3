// The graph's answers to the scroll bar, the keys and the mouse, without a window: paging
// through periods, the tooltip of the period under the cursor and the period marker that
// follows it, selecting periods by a click or a rubber band for the override editor, dragging
// a forecast point to a new value, and picking event periods while the event window is open.
// The window hands its events to a GraphPointer and shows what the GraphPointerHost is told.
#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "app/ui/graph/graph_canvas.h"

namespace vantrel {

class CGraphViewModel;

// Scroll bar codes.
inline constexpr int kGraphScrollLineLeft = 0;
inline constexpr int kGraphScrollLineRight = 1;
inline constexpr int kGraphScrollPageLeft = 2;
inline constexpr int kGraphScrollPageRight = 3;
inline constexpr int kGraphScrollThumbPosition = 4;
inline constexpr int kGraphScrollThumbTrack = 5;
inline constexpr int kGraphScrollLeftEnd = 6;
inline constexpr int kGraphScrollRightEnd = 7;

// The keys the graph pages with.
enum class GraphKey { PageUp, PageDown, Left, Right, Other };

// The longest tooltip text, in characters.
inline constexpr std::size_t kGraphTooltipLimit = 255;
// A hover farther than this many pixels from every shown value shows no tip.
inline constexpr double kGraphTooltipDistance = 5.0;

// The scroll range and where the display starts.
struct GraphScrollState {
  int current = 0;        // first displayed period
  int start = 0;          // smallest first period
  int end = 0;            // largest first period
  int periodsPerYear = 1; // one page
};

// The first displayed period a scroll code asks for, clamped to [start, end] as signed
// numbers; nullopt for a code the graph ignores.
std::optional<int> ScrolledFirstPeriod(int code, int thumbPosition, const GraphScrollState& state);
// The first period after a paging key; nullopt for another key.
std::optional<int> KeyedFirstPeriod(GraphKey key, const GraphScrollState& state);
// The scroll bar position (0 .. 10000) of a first period inside [start, end], the smallest
// that maps back to that period.
int ScrollPositionOfPeriod(int first, int start, int end);
// The text as the tip shows it: its first 255 characters.
std::string CutTooltipText(std::string text);
// The override text of a dragged value: "=" and the value with 12 decimals, trailing
// zeros dropped.
std::string DraggedOverrideText(double value);

// What the pointer rules ask of the window that shows the graph.
class GraphPointerHost {
 public:
  virtual ~GraphPointerHost() = default;
  // Repaint the whole window / the rectangle of it.
  virtual void InvalidateAll() = 0;
  virtual void InvalidateRect(const GraphRect& rect) = 0;
  // The scroll bar shows the position.
  virtual void ShowScrollPosition(int position) = 0;
  // The periods selected (lower <= upper) reach the other views (update hint 4).
  virtual void SendPeriodSelection(int lower, int upper) = 0;
  // The adjusted forecast of the period changed to the value (current units): the other
  // views take it (update hint 2); the override view writes it as the period's override.
  virtual void SendValueChanged(int period, double value) = 0;
  // The tip shows the text (empty: no tip); popFirst hides a visible tip before.
  virtual void ShowTooltip(const std::string& text, bool popFirst) = 0;
  // The graph's context menu at the point.
  virtual void ShowContextMenu(GraphPoint at) = 0;
  // A point drag holds (true) or releases (false) the mouse, with the cross cursor.
  virtual void CaptureForDrag(bool capture) = 0;
  // The rubber band's rectangle while it runs; nullopt when it ends.
  virtual void ShowRubberBand(const std::optional<GraphRect>& band) = 0;
  // The open event window takes the periods picked on the graph as its target periods.
  virtual void PickEventPeriods(const std::set<int>& periods) = 0;
};

class GraphPointer {
 public:
  GraphPointer(CGraphViewModel& view, GraphPointerHost& host) : view_(view), host_(host) {}

  // --- Scroll bar and keys ------------------------------------------------------------------
  void OnScroll(int code, int thumbPosition);
  void OnKey(GraphKey key);

  // --- Mouse --------------------------------------------------------------------------------
  void OnLeftDown(GraphPoint point, bool ctrl);
  void OnLeftUp(GraphPoint point);
  // leftHeld: the left button is down (a rubber band may run).
  void OnMouseMove(GraphPoint point, bool leftHeld);
  void OnRightDown(GraphPoint point);
  void OnRightUp();
  // The tooltip control showed (true) or hid its tip.
  void OnTipShown(bool shown);

  // --- Rules the handlers share ----------------------------------------------------------------
  // The periods under two points; whether the discontinue clamp changed them.
  bool PointsToPeriodRange(GraphPoint a, GraphPoint b, int& from, int& to) const;
  // Raises both ends to the period after the active main item's time fence when the project
  // uses time fences; whether either end changed.
  bool ClampToTimeFence(int& from, int& to) const;
  // Sends the view's selection as hint 4 when both ends lie in the override editor's range.
  void SendPeriodSelection();
  void UpdateTooltip(GraphPoint point, bool forced);
  void InvalidateMarker();
  // The press lies strictly inside the plot area widened by an average character.
  bool IsInsidePlotBand(int x) const;

  bool PointDragging() const { return pointDrag_; }
  bool RubberBandArmed() const { return rubberArmed_; }
  bool RubberBandRunning() const { return band_.has_value(); }
  int DraggedPeriod() const { return draggedPeriod_; }
  int LastMarkedPeriod() const { return lastMarked_; }
  void EnableTooltips(bool enabled) { tooltipsEnabled_ = enabled; }

 private:
  bool Busy() const;
  int PeriodAt(GraphPoint point) const;
  GraphScrollState ScrollState() const;
  void ScrollTo(int first);
  void FinishRubberBand();
  void DragPointTo(GraphPoint point);
  // The adjusted forecast at the period in current units; 0 when missing.
  double AdjustedAt(int period) const;
  GraphRect ForecastStrip() const;
  GraphRect DragColumn() const;
  GraphRect MarkerStrip(int period) const;

  CGraphViewModel& view_;
  GraphPointerHost& host_;
  bool pointDrag_ = false;
  bool rubberArmed_ = false;
  GraphPoint rubberStart_;
  std::optional<GraphRect> band_;
  int draggedPeriod_ = -1;
  int lastMarked_ = -1;
  std::optional<GraphPoint> lastMouse_;
  std::string tipText_; // the text the tip holds
  // The active item's forecast range at the last point drag: a change repaints everything.
  std::optional<std::pair<double, double>> dragRange_;
  bool tooltipsEnabled_ = true;
};

} // namespace vantrel
