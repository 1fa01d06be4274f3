/*
 * Turns mouse, key and scroll bar events into changes of the view model and calls to the host,
 * which repaints, shows tooltips and holds the mouse capture. A left press arms the rubber band,
 * moves with the button held stretch it, and the release makes a period selection of the band or
 * of the single point. A right press on a selected forecast point starts a drag that shifts the
 * adjusted series. The members rubberArmed_, band_ and pointDrag_ carry a gesture from one event
 * to the next, so each handler depends on what the earlier ones left there.
 */
#include "app/ui/graph/graph_pointer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "app/core/items/item.h"
#include "app/core/settings/inival.h"
#include "app/core/utilities/number_functions.h"
#include "app/core/utilities/string_helpers.h"
#include "app/document/document/graphs/graph_series_tooltips.h"
#include "app/document/document/state/project_calendar.h"
#include "app/document/document/window_document.h"
#include "app/ui/frames/frame_util.h"
#include "app/ui/graph/graph_view_model.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel {
namespace {

// The point of a forecast period a right press must hit, in pixels either side.
constexpr int kDragTarget = 5;
// The rubber band's smallest width and height.
constexpr int kRubberBandMinimum = 2;

// The period within the year of an absolute period.
int PeriodWithinYear(int period, int periodsPerYear) {
  // Periods count from 1 and may be zero or negative, where % gives a negative remainder. With 12
  // per year, period 13 gives 1 and period 0 gives 12.
  if (periodsPerYear <= 1) return 1;
  const int r = (period - 1) % periodsPerYear;
  return (r < 0 ? r + periodsPerYear : r) + 1;
}

GraphRect Normalised(GraphPoint a, GraphPoint b) {
  // The corners may come in either order, so a band dragged up or to the left works as well. A
  // band that is too thin grows to the right and downwards.
  GraphRect rect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  rect.right = std::max(rect.right, rect.left + kRubberBandMinimum);
  rect.bottom = std::max(rect.bottom, rect.top + kRubberBandMinimum);
  return rect;
}

} // namespace

// The result stays within [start, end]. With end 40 and current 39, a line right asks for 41 and
// gets 40. If end lies before start, the upper bound becomes start, because std::clamp needs
// ordered bounds.
std::optional<int> ScrolledFirstPeriod(int code, int thumbPosition, const GraphScrollState& state) {
  int b = state.current;
  switch (code) {
    case kGraphScrollLineLeft:
      b = state.current - 1;
      break;
    case kGraphScrollLineRight:
      b = state.current + 2; // two periods, as the bar has always moved
      break;
    case kGraphScrollPageLeft:
      b = state.current - state.periodsPerYear;
      break;
    case kGraphScrollPageRight:
      b = state.current + state.periodsPerYear;
      break;
    case kGraphScrollThumbPosition:
    case kGraphScrollThumbTrack:
      // The thumb's share of kScrollMax is taken of the range and truncated: halfway between 100
      // and 200 gives 150. Computing in double keeps the product from overflowing int.
      b = state.start +
          static_cast<int>(static_cast<double>(state.end - state.start) * thumbPosition / kScrollMax);
      break;
    case kGraphScrollLeftEnd:
      b = state.start;
      break;
    case kGraphScrollRightEnd:
      b = state.end;
      break;
    default:
      // Other codes give no period, so OnScroll leaves the view untouched.
      return std::nullopt;
  }
  // Signed: a period before the range start goes to the start, not past the end.
  return std::clamp(b, state.start, std::max(state.start, state.end));
}

// The arrow keys move by a whole year like the page keys, not by the smaller line steps of the
// scroll bar.
std::optional<int> KeyedFirstPeriod(GraphKey key, const GraphScrollState& state) {
  switch (key) {
    case GraphKey::PageUp:
    case GraphKey::Left:
      return ScrolledFirstPeriod(kGraphScrollPageLeft, 0, state);
    case GraphKey::PageDown:
    case GraphKey::Right:
      return ScrolledFirstPeriod(kGraphScrollPageRight, 0, state);
    case GraphKey::Other:
      break;
  }
  return std::nullopt;
}

int ScrollPositionOfPeriod(int first, int start, int end) {
  // An empty range has just one position; returning here also keeps the division below from
  // dividing by zero.
  if (end <= start) return 0;
  // Rounded up: the position maps back to the same first period (truncated down it would
  // land one period short, and a line right would move by one).
  const long long offset = std::clamp(first, start, end) - static_cast<long long>(start);
  const long long range = static_cast<long long>(end) - start;
  // Adding range - 1 rounds the division up. On a scale of 1000, offset 1 in a range of 3 gives
  // 334, which maps back to 1, while 333 would map back to 0.
  return static_cast<int>(std::min<long long>((offset * kScrollMax + range - 1) / range, kScrollMax));
}

std::string CutTooltipText(std::string text) {
  return ui::CutToCharacters(std::move(text), kGraphTooltipLimit);
}

std::string DraggedOverrideText(double value) { return "=" + FormatNumberCompact(value, 12); }

// --- Shared rules --------------------------------------------------------------------------------

bool GraphPointer::Busy() const { return view_.Document() == nullptr; }

// In a year-over-year graph the years lie over one another, so x alone doesn't settle the period
// and the nearest history point is taken.
int GraphPointer::PeriodAt(GraphPoint point) const {
  return view_.IsYearOverYearGraph() ? view_.NearestHistoryPeriod(point) : view_.PointToPeriod(point);
}

bool GraphPointer::IsInsidePlotBand(int x) const {
  const GraphLayout& layout = view_.Layout();
  // One average character width of slack on both sides lets a click just beside the first or last
  // period still count.
  return x > layout.plot.left - layout.averageCharWidth && x < layout.plot.right + layout.averageCharWidth;
}

bool GraphPointer::PointsToPeriodRange(GraphPoint a, GraphPoint b, int& from, int& to) const {
  from = PeriodAt(a);
  to = PeriodAt(b);
  return view_.ClampToDiscontinue(from, to);
}

bool GraphPointer::ClampToTimeFence(int& from, int& to) const {
  const WindowDocument* doc = view_.WindowDoc();
  const CItem* item = view_.GetActiveItem();
  if (doc == nullptr || item == nullptr || doc->Options().UseTimeFence == 0) return false;
  if (doc->GetActiveIndex() < 0 || doc->GetActiveIndex() >= MainItemCountOf(*doc)) return false;
  // The first period after the fence. With the fence ending at 24, a range of 20 to 30 becomes 25
  // to 30, and 20 to 22 shrinks to 25 to 25.
  const int e = item->GetTimeFenceEndPeriod() + 1;
  const int oldFrom = from;
  const int oldTo = to;
  from = std::max(e, from);
  to = std::max(e, to);
  return from != oldFrom || to != oldTo;
}

void GraphPointer::SendPeriodSelection() {
  // With several items chosen the selection belongs to no single item, so nothing is sent.
  if (!view_.MultiItems().empty()) return;
  const WindowDocument* doc = view_.WindowDoc();
  const CItem* item = view_.GetActiveItem();
  if (doc == nullptr || item == nullptr) return;
  const int first = view_.GetFirstForecastPeriod();
  int lower = first;
  const _inivalex& options = doc->Options();
  // With history overrides shown, the lower limit moves back into history, though not before the
  // item's origin: last historic period 60 and 12 override periods give 49.
  if (options.DispOverrideHistory != 0 && options.DispOverrideYearOverYear == 0)
    lower =
        std::max(item->GetOrigin(), doc->Calendar().LastHistoricPeriod() - options.OverrideHistPeriods + 1);
  const int upper = first + item->GetHorizon() - 1;
  const auto [a, b] = view_.Selection();
  // A selection that reaches outside the limits is not cut to fit; nothing is sent. The ends may
  // be stored in either order, hence min and max.
  if (std::min(a, b) >= lower && std::max(a, b) <= upper)
    host_.SendPeriodSelection(std::min(a, b), std::max(a, b));
}

GraphScrollState GraphPointer::ScrollState() const {
  GraphScrollState state;
  state.current = view_.GetScrollFirstPeriod();
  state.start = view_.ScrollRange().first;
  state.end = view_.ScrollRange().second;
  // At least 1, so that a page step always asks for another period.
  state.periodsPerYear = std::max(1, view_.Layout().firstDisplayed.periodsPerYear);
  return state;
}

// The first period is set by way of the bar position, which is why ScrollPositionOfPeriod must
// round so that the way back gives the same period.
void GraphPointer::ScrollTo(int first) {
  const GraphScrollState state = ScrollState();
  const int position = ScrollPositionOfPeriod(first, state.start, state.end);
  view_.SetScrollPosition(position);
  host_.ShowScrollPosition(view_.ScrollPosition());
  host_.InvalidateAll();
}

// --- Scroll bar and keys -------------------------------------------------------------------------

void GraphPointer::OnScroll(int code, int thumbPosition) {
  if (const std::optional<int> first = ScrolledFirstPeriod(code, thumbPosition, ScrollState()))
    ScrollTo(*first);
}

void GraphPointer::OnKey(GraphKey key) {
  if (const std::optional<int> first = KeyedFirstPeriod(key, ScrollState())) ScrollTo(*first);
}

// --- Left button and rubber band -----------------------------------------------------------------

void GraphPointer::OnLeftDown(GraphPoint point, bool ctrl) {
  if (Busy() || !view_.CanShowGraph()) return;
  std::set<int>& picked = view_.SeriesState().eventPeriods;
  if (view_.EventWindowOpen()) {
    const int p = view_.NearestHistoryPeriod(point);
    // Without Ctrl the set is emptied first, so the clicked period becomes the only pick. With
    // Ctrl the click toggles: erase reports whether the period was there, and it is inserted only
    // if not.
    if (!ctrl) picked.clear();
    if (!picked.erase(p)) picked.insert(p);
    host_.PickEventPeriods(picked);
    host_.InvalidateAll();
    return;
  }
  picked.clear();
  // The press only arms the band. It comes into being with the first move while the button is
  // held, so a plain click leaves band_ empty.
  if (view_.CanSelectPeriods()) {
    pointDrag_ = false;
    rubberArmed_ = true;
    rubberStart_ = point;
  }
  if (IsInsidePlotBand(point.x)) {
    view_.SetMarkedPeriod(PeriodAt(point));
    // Forced, so the click brings up the tooltip even far from a point or when the text is
    // unchanged.
    UpdateTooltip(point, true);
  }
}

void GraphPointer::OnLeftUp(GraphPoint point) {
  if (Busy()) return;
  if (band_) {
    band_ = Normalised(rubberStart_, point);
    FinishRubberBand();
    return;
  }
  if (!view_.CanShowGraph() || !view_.CanSelectPeriods() || view_.EventWindowOpen()) return;
  int from = 0;
  int to = 0;
  PointsToPeriodRange(point, point, from, to);
  ClampToTimeFence(from, to);
  // Clamped a second time because the time fence may have raised the periods; the discontinue
  // limit has the last word.
  view_.ClampToDiscontinue(from, to);
  view_.SetSelection(from, to);
  SendPeriodSelection();
  rubberArmed_ = false;
}

void GraphPointer::FinishRubberBand() {
  // A copy, as band_ is reset below.
  const GraphRect rect = *band_;
  int from = 0;
  int to = 0;
  PointsToPeriodRange({rect.left, rect.top}, {rect.right, rect.bottom}, from, to);
  ClampToTimeFence(from, to);
  view_.ClampToDiscontinue(from, to);
  if (view_.IsYearOverYearGraph()) {
    // Seasons picked over history land on the same seasons of the forecast years.
    const CItem* item = view_.GetActiveItem();
    // At least 1, or the loops below would never end. With 12 per year and a first forecast period
    // of 61, a band over 3 to 5 lands on 63 to 65.
    const int ppy = item != nullptr && item->nPpy > 0 ? item->nPpy : 1;
    const int first = view_.GetFirstForecastPeriod();
    while (from < first) from += ppy;
    while (to < first) to += ppy;
    if (to < from) std::swap(from, to);
    view_.ClampToDiscontinue(from, to);
  }
  view_.SetSelection(from, to);
  SendPeriodSelection();
  band_.reset();
  rubberArmed_ = false;
  host_.ShowRubberBand(std::nullopt);
  host_.InvalidateRect(ForecastStrip());
}

GraphRect GraphPointer::ForecastStrip() const {
  const GraphLayout& layout = view_.Layout();
  GraphRect strip = layout.data;
  // In a year-over-year graph the strip keeps the full width of the data area. Otherwise it runs
  // from the period before the first forecast, where the line enters, to the horizon's end, with 5
  // pixels to spare on both sides.
  if (!view_.IsYearOverYearGraph()) {
    const CItem* item = view_.GetActiveItem();
    const int first = view_.GetFirstForecastPeriod();
    const int horizon = item != nullptr ? item->GetHorizon() : 0;
    strip.left = view_.PeriodToPoint(first - 1, 0.0).x - 5;
    strip.right = view_.PeriodToPoint(first + horizon - 1, 0.0).x + 5;
  }
  strip.top = layout.data.top - 1;
  strip.bottom = layout.data.bottom + 1;
  return strip;
}

// --- Mouse moves and the point drag --------------------------------------------------------------

void GraphPointer::OnMouseMove(GraphPoint point, bool leftHeld) {
  if (Busy() || !view_.CanShowGraph()) return;
  // While the event window is open, neither a band nor a point drag goes on; only the tooltip
  // follows the pointer.
  if (!view_.EventWindowOpen()) {
    if (rubberArmed_ && leftHeld) {
      band_ = Normalised(rubberStart_, point);
      host_.ShowRubberBand(band_);
    } else if (rubberArmed_ && band_) {
      FinishRubberBand(); // the button came up outside the window
    }
    if (pointDrag_) DragPointTo(point);
  }
  UpdateTooltip(point, false);
}

double GraphPointer::AdjustedAt(int period) const {
  const CItem* item = view_.GetActiveItem();
  // A missing or non-finite value counts as 0.0, so OnRightDown looks for such a point on the zero
  // line.
  if (item == nullptr || !item->HasCompleteCalendar() || !item->HasSeriesValue(kSeriesAdjusted, period))
    return 0.0;
  const double value = item->GetSeriesValue(kSeriesAdjusted, period, true);
  return value == kMissingValue || !std::isfinite(value) ? 0.0 : value;
}

void GraphPointer::OnRightDown(GraphPoint point) {
  if (view_.Document() != nullptr && view_.CanSelectPeriods() && view_.CanAdjustActiveForecast()) {
    int p = PeriodAt(point);
    int unused = p;
    // Only one period is wanted here, but the clamp works on a pair, so the second value is thrown
    // away.
    view_.ClampToDiscontinue(p, unused);
    const auto [a, b] = view_.Selection();
    // Only a point that is both selected and in the forecast can be dragged; every other press
    // falls through to the context menu.
    if (p >= std::min(a, b) && p <= std::max(a, b) && p >= view_.GetFirstForecastPeriod()) {
      const GraphPoint at = view_.PeriodToPoint(p, AdjustedAt(p));
      if (std::abs(point.x - at.x) <= kDragTarget && std::abs(point.y - at.y) <= kDragTarget) {
        draggedPeriod_ = p;
        pointDrag_ = true;
        // The capture keeps moves coming while the pointer is outside the window; OnRightUp gives
        // it back.
        host_.CaptureForDrag(true);
        return;
      }
    }
  }
  pointDrag_ = false;
  host_.ShowContextMenu(point);
}

void GraphPointer::OnRightUp() {
  if (Busy() || !pointDrag_) return;
  host_.CaptureForDrag(false);
  pointDrag_ = false;
}

void GraphPointer::DragPointTo(GraphPoint point) {
  CItem* item = view_.GetActiveItem();
  const GraphLayout& layout = view_.Layout();
  if (item == nullptr || layout.valueScale == 0.0) return;
  // The value under the pointer: with the origin at y 300 and 2 pixels per unit, y 200 means 50. A
  // zero scale has already returned above.
  const double target = (layout.valueOrigin - point.y) / layout.valueScale;
  // The shift is what brings the dragged period to the pointer, and the whole selection moves by
  // it: from 40 to 50, the other selected periods also gain 10. It is measured from the current
  // value at each move, so it is a step and not the total since the press.
  const double shift =
      item->HasSeriesValue(kSeriesAdjusted, draggedPeriod_) ? target - AdjustedAt(draggedPeriod_) : 0.0;
  const auto [a, b] = view_.Selection();
  const int first = item->GetFirstForecastPeriod();
  bool moved = false;
  // Selected periods before the first forecast are left out, so a drag doesn't change history.
  for (int i = std::max(std::min(a, b), first); i <= std::max(a, b); ++i) {
    if (!item->HasSeriesValue(kSeriesAdjusted, i)) continue;
    // A locked override keeps its period: neither the forecast nor an override changes.
    const auto record = item->overrideRecords.find(i);
    if (record != item->overrideRecords.end() && record->second.bLock) continue;
    const double value = AdjustedAt(i) + shift;
    // A value the item doesn't accept is skipped, and the host hears only of values that were set.
    if (!item->SetSeriesValue(kSeriesAdjusted, i, value, true)) continue;
    host_.SendValueChanged(i, value);
    moved = true;
  }
  // The forecast line and the value scale are drawn from the series: they follow the drag.
  if (moved) view_.MarkForRecompute();
  double low = 0.0;
  double high = 0.0;
  view_.GetForecastValueRange(view_.WindowDoc()->GetActiveIndex(), low, high);
  // A changed forecast range can change the value scale and with it every point, so the whole view
  // is repainted. The first comparison has no earlier range and also repaints everything.
  if (!dragRange_ || dragRange_->first != low || dragRange_->second != high) {
    dragRange_ = {low, high};
    host_.InvalidateAll();
  } else {
    host_.InvalidateRect(DragColumn());
  }
}

GraphRect GraphPointer::DragColumn() const {
  const GraphLayout& layout = view_.Layout();
  GraphRect column{0, layout.data.top - 1, 0, layout.data.bottom + 1};
  if (view_.IsYearOverYearGraph()) {
    // At least 2, because the width is divided by the gaps between periods. 12 periods over 550
    // pixels have 11 gaps of 50.
    const int ppy = std::max(2, layout.firstDisplayed.periodsPerYear);
    const int w = (layout.data.right - layout.data.left) / (ppy - 1);
    const int x = view_.PeriodToPoint(draggedPeriod_, 0.0).x;
    column.left = x - w - 5;
    column.right = x + w + 5;
  } else {
    column.left = view_.PeriodToPoint(draggedPeriod_ - 1, 0.0).x - 5;
    column.right = view_.PeriodToPoint(draggedPeriod_ + 1, 0.0).x + 5;
  }
  return column;
}

// --- Tooltip and marker --------------------------------------------------------------------------

void GraphPointer::UpdateTooltip(GraphPoint point, bool forced) {
  // A repeated event at the same position does no work unless it is forced.
  if (!forced && lastMouse_ == point) return;
  lastMouse_ = point;
  const CScriptDoc* doc = view_.Document();
  const WindowDocument* window = view_.WindowDoc();
  if (doc == nullptr || window->GetProjectState() < 1 || MainItemCountOf(*window) < 1) return;
  std::string oldText = tipText_;
  int p = PeriodAt(point);
  int unused = p;
  view_.ClampToDiscontinue(p, unused);
  // The marked period follows the pointer even when no tooltip will show.
  view_.SetMarkedPeriod(p);
  const GraphLayout& layout = view_.Layout();
  const SeriesStyleMap& series = view_.Series();
  std::string text;
  double distance = 0.0;
  if (view_.IsYearOverYearGraph()) {
    const int ppy = std::max(1, window->Calendar().periodsPerYear);
    // Counted on from the last historic period: after period 60 in a year of 12, position 3 is
    // period 63 and so season 3. The distance stays 0 in this branch, so the text shows wherever
    // the pointer is.
    const int season =
        PeriodWithinYear(window->Calendar().LastHistoricPeriod() + view_.PositionInYear(p), ppy);
    const double cursorValue =
        layout.valueScale != 0.0 ? (layout.valueOrigin - point.y) / layout.valueScale : 0.0;
    text = BuildYearOverYearTooltip(series, *doc, season, cursorValue);
  } else if (view_.IsAccuracyGraph()) {
    const auto history = series.find({kGraphSeriesHistory, 0});
    if (history == series.end() || !history->second.HasPresentValue()) return;
    const GraphPoint at = view_.PeriodToPoint(p, history->second.GetMinValue());
    distance =
        std::trunc(std::hypot(static_cast<double>(point.x - at.x), static_cast<double>(point.y - at.y)));
    text = BuildPeriodTooltip(series, *doc, p, -1);
  } else {
    std::optional<int> dx;
    std::optional<int> dy;
    for (const auto& [key, style] : series) {
      if (!style.Display) continue;
      const auto value = style.Values.find(p);
      if (value == style.Values.end() || value->second == kGraphMissingValue) continue;
      const GraphPoint at = view_.SeriesPointAt(style, p, value->second);
      // The smallest horizontal and vertical gaps are kept separately and may come from different
      // series: 3 across from one and 4 down from another count as distance 5.
      dx = std::min(dx.value_or(INT32_MAX), std::abs(at.x - point.x));
      dy = std::min(dy.value_or(INT32_MAX), std::abs(at.y - point.y));
    }
    // No displayed series has a value here; the tooltip stays as it was.
    if (!dx) return;
    distance = std::hypot(static_cast<double>(*dx), static_cast<double>(*dy));
    // The text is built only when it will show: the pointer moves often and far from points.
    if (tooltipsEnabled_ && (forced || distance <= kGraphTooltipDistance)) {
      text = BuildPeriodTooltip(series, *doc, p, view_.SeriesState().alternativePeriodsPerYear);
      const CItem* item = view_.GetActiveItem();
      // The extra line appears only when the cycle differs from the year. With a cycle of 4,
      // period 10 is the second in its cycle.
      if (item != nullptr && item->nPpc > 0 && item->nPpc != item->nPpy)
        text += "\n" + app::FillFormatMarkers(platform::GetResourceString(platform::kIdsGraphPeriodInCycle),
                                              {std::to_string(PeriodWithinYear(p, item->nPpc))});
    }
  }
  if (!tooltipsEnabled_ || (distance > kGraphTooltipDistance && !forced)) text.clear();
  // Forgetting the old text makes the comparison below differ, so a forced update shows the same
  // text again.
  if (forced) oldText.clear();
  if (text != oldText) {
    tipText_ = CutTooltipText(text);
    host_.ShowTooltip(tipText_, !forced);
  }
}

void GraphPointer::OnTipShown(bool shown) {
  if (!tooltipsEnabled_) return;
  // The flag is set before the repaint is asked for, so that the paint finds the new state.
  view_.SetTooltipShown(shown);
  InvalidateMarker();
}

GraphRect GraphPointer::MarkerStrip(int period) const {
  const GraphLayout& layout = view_.Layout();
  const int x = view_.PeriodMarkerPoint(period).x;
  return {x - 5, layout.plot.top, x + 5 + (view_.GetEffectiveGraphStyle() == 1 ? 20 : 0), layout.plot.bottom};
}

void GraphPointer::InvalidateMarker() {
  if (view_.IsAccuracyGraph() || !view_.CanShowGraph()) return;
  const int marked = view_.MarkedPeriod();
  // The strip of the former marker is repainted to erase it, then the strip of the new one; -1
  // means that no marker has been noted yet.
  if (lastMarked_ != -1 && lastMarked_ != marked) host_.InvalidateRect(MarkerStrip(lastMarked_));
  host_.InvalidateRect(MarkerStrip(marked));
  lastMarked_ = marked;
}

} // namespace vantrel
