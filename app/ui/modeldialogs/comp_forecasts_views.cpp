// The compare-forecasts bar's side of the views: graph window 1's series styles in and out of
// comparison mode, the override view's comparison row, and the three views comparison opens.
#include <initializer_list>
#include <set>

#include "app/document/document/definitions/row_type.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/state/project_settings_record.h"
#include "app/document/document/view_registry.h"
#include "app/document/document/view_state/view_slot.h"
#include "app/ui/modeldialogs/comp_forecasts_bar.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {
namespace {

constexpr int kComparisonWord = 34494;
constexpr Colour kComparisonColour = 0x678ADA;
constexpr int kComparisonRowKind = 15;
// Graph window 1's options record (the records of the graph windows follow the default one).
constexpr std::size_t kGraph1Options = 1;

// The style maps count from graph window 1 at index 0, while the options records have the default
// one in front, hence index 1 for the same window below.
SeriesStyleMap& Graph1Styles(CScriptDoc& doc) { return doc.Views().GraphComponents()[0]; }
GraphOptions& Graph1Options(CScriptDoc& doc) { return doc.Options().GraphPanes[kGraph1Options]; }

// Finds the style for a code and order or creates one with default names, so the caller can set it
// without knowing whether the graph had it. The reference points into the map, so changes take
// effect there directly.
CSeriesStyle& StyleAt(SeriesStyleMap& map, int code, int order) {
  auto found = map.find({code, order});
  if (found == map.end()) {
    CSeriesStyle style(code, std::string());
    style.Order = order;
    style.SetDefaultNames();
    found = map.emplace(SeriesKey{code, order}, style).first;
  }
  return found->second;
}

void Show(CSeriesStyle& style) { style.Avail = style.Display = true; }

// A comparison marker: shown in the comparison colour, without a legend or a scale of its own.
void ShowAsComparison(CSeriesStyle& style) {
  Show(style);
  style.ShowLegend = false;
  style.AutoScale = false;
  style.ColorType = 1;
  style.CustomColor = kComparisonColour;
}

// Graph 1 in comparison mode: the item's history, statistical forecast and events with the
// comparison's forecast, fitted values, outliers and events beside them.
void TurnOnComparisonStyles(SeriesStyleMap& map) {
  // Visibility is judged on this copy, taken before anything changes, so switching series off or
  // adding them below cannot influence the later wasVisible questions.
  const SeriesStyleMap before = map;
  const auto wasVisible = [&before](int code, int order) {
    const auto found = before.find({code, order});
    return found != before.end() && found->second.IsVisible();
  };
  for (const SeriesKey& key : {SeriesKey{4, 0}, SeriesKey{5, 0}, SeriesKey{2, 0}, SeriesKey{3, 0}}) {
    // Looked up with find rather than StyleAt, so a series that is absent is not created merely to
    // be hidden.
    if (const auto found = map.find(key); found != map.end()) found->second.Display = false;
  }
  if (wasVisible(0, 0)) {
    CSeriesStyle& history = StyleAt(map, 0, 0);
    history.Display = true;
    history.Style = kSeriesStyleLine;
  }
  for (const int code : {11, 49}) {
    // Finds the lowest order from 0 up that exists for the code. If the code is missing,
    // lower_bound lands on a later one, so the code is compared before the style is shown.
    const auto first = map.lower_bound({code, 0});
    if (first != map.end() && first->first.first == code) Show(first->second);
  }
  if (map.Contains(11, 0)) map.at({11, 0}).Style = kSeriesStyleLine;
  Show(StyleAt(map, kGraphSeriesEvents, 0));
  // The comparison's fitted values appear only if the series was visible before; the markers and
  // the comparison forecast below are switched on regardless.
  if (wasVisible(1, 1)) {
    CSeriesStyle& fitted = StyleAt(map, 1, 1);
    Show(fitted);
    fitted.ShowLegend = false;
    fitted.AutoScale = false;
  }
  ShowAsComparison(StyleAt(map, kGraphSeriesOutliers, 1));
  // Order 1 is the comparison's events and order 0, shown above, the item's own; the outliers are
  // split in the same way.
  CSeriesStyle& events = StyleAt(map, kGraphSeriesEvents, 1);
  ShowAsComparison(events);
  events.ShowPts = true;
  events.Style = kSeriesStyleScatter;
  Show(StyleAt(map, kGraphSeriesOutliers, 0));
  CSeriesStyle& comparison = StyleAt(map, kGraphSeriesAlternative, 0);
  Show(comparison);
  // The style gets the localised comparison word in place of its default name, the same word that
  // names the override view's row.
  comparison.Name = comparison.Description = platform::GetResourceString(kComparisonWord);
  comparison.CustomColor = kComparisonColour;
}

bool IsKindVisible(const CScriptDoc& doc, int kind) { return doc.GetVisibleViewKinds().contains(kind); }

} // namespace

// Swaps graph 1 between two stored sets of styles, zoom and type. The first showing records the
// normal set and derives the comparison set from it; later showings reuse the stored one.
// Switching off before any showing has built a set does nothing. The document must be set, which
// callers check.
void CCompForecastsBar::ApplyComparisonStyles(bool on) {
  CScriptDoc& doc = *document_;
  SeriesStyleMap& map = Graph1Styles(doc);
  GraphOptions& options = Graph1Options(doc);
  if (on && comparisonStylesBuilt_) {
    map = comparisonStyles_;
    options.GraphNoZoom = comparisonGraphNoZoom_;
    options.GraphType = comparisonGraphType_;
  } else if (on) {
    normalStyles_ = map;
    normalGraphNoZoom_ = options.GraphNoZoom;
    normalGraphType_ = options.GraphType;
    comparisonStylesBuilt_ = true;
    TurnOnComparisonStyles(map);
    comparisonStyles_ = map;
    comparisonGraphNoZoom_ = options.GraphNoZoom;
    comparisonGraphType_ = options.GraphType;
  } else if (comparisonStylesBuilt_) {
    // What the planner toggled in comparison mode is kept for the next showing.
    comparisonStyles_ = map;
    comparisonGraphNoZoom_ = options.GraphNoZoom;
    comparisonGraphType_ = options.GraphType;
    // This must follow the saving above, because it replaces the live map that has just been
    // stored as the comparison set.
    if (!normalStyles_.empty()) map = normalStyles_;
    // The comparison series is switched off in the restored set too, in case the normal styles had
    // it visible.
    if (const auto found = map.find({kGraphSeriesAlternative, 0}); found != map.end())
      found->second.Avail = found->second.Display = false;
    options.GraphNoZoom = normalGraphNoZoom_;
    options.GraphType = normalGraphType_;
  }
}

void CCompForecastsBar::StoreGraphStyles() {
  if (document_ == nullptr || !comparisonStylesBuilt_) return; // the first showing takes them
  CScriptDoc& doc = *document_;
  const SeriesStyleMap& map = Graph1Styles(doc);
  const GraphOptions& options = Graph1Options(doc);
  // The flag picks the set to update. Without this, a style changed while the bar is shown would
  // be replaced by the stored comparison set at the next forecast, which calls
  // ApplyComparisonStyles again.
  if (visible_) {
    comparisonStyles_ = map;
    comparisonGraphNoZoom_ = options.GraphNoZoom;
    comparisonGraphType_ = options.GraphType;
  } else {
    normalStyles_ = map;
    normalGraphNoZoom_ = options.GraphNoZoom;
    normalGraphType_ = options.GraphType;
  }
}

// Adds or removes the comparison row of the override view. It runs on each comparison forecast, so
// it has to give the same result when repeated.
void CCompForecastsBar::SetComparisonRowType(bool on) {
  CScriptDoc& doc = *document_;
  const std::string name = platform::GetResourceString(kComparisonWord);
  std::set<std::string>& shown = GetOrInsertViewSlot(doc.ProjectSettings().views, kViewKindOverride).rowNames;
  RowList& rows = doc.ProjectSettings().Rows(kRowCategory15);
  // Emptied in both directions: repeated forecasts then leave exactly one comparison row, and
  // switching off leaves none. The set of shown names needs no such step, as it ignores a second
  // insert.
  rows.rows.clear();
  if (on) {
    shown.insert(name);
    ExtType row;
    row.kind = kComparisonRowKind;
    row.name = name;
    row.Display = 1;
    row.ColorType = 1;
    row.backgroundColour = kComparisonColour;
    rows.Add(row);
  } else {
    shown.erase(name);
  }
  // Called last, once the row list and the shown names agree with each other.
  RefreshRowTypes(doc);
}

void CCompForecastsBar::OpenComparisonViews() {
  CScriptDoc& doc = *document_;
  // Recorded before any view is opened; afterwards all three could look as if they had been
  // visible, and RestoreViews would close none of them.
  reportWasVisible_ = IsKindVisible(doc, kViewKindForecastReport);
  graphWasVisible_ = IsKindVisible(doc, kViewKindGraph1);
  overridesWasVisible_ = IsKindVisible(doc, kViewKindOverride);
  for (const int kind : {kViewKindForecastReport, kViewKindGraph1, kViewKindOverride}) {
    if (IsKindVisible(doc, kind)) continue;
    // A view can be marked open in the settings without being visible. Such a view is only shown,
    // since toggling it would flip the open mark and close it.
    if (GetOrInsertViewSlot(doc.ProjectSettings().views, kind).open) {
      doc.ShowViewState(kind);
    } else {
      doc.ToggleView(kind);
    }
  }
}

void CCompForecastsBar::RestoreViews() {
  CScriptDoc& doc = *document_;
  const std::pair<int, bool> views[] = {{kViewKindForecastReport, reportWasVisible_},
                                        {kViewKindGraph1, graphWasVisible_},
                                        {kViewKindOverride, overridesWasVisible_}};
  for (const auto& [kind, wasVisible] : views) {
    // The open test matters because ToggleView works both ways: a view that the planner closed
    // during the comparison would be opened again. Views that were visible beforehand are left
    // alone.
    if (!wasVisible && GetOrInsertViewSlot(doc.ProjectSettings().views, kind).open) doc.ToggleView(kind);
  }
}

} // namespace vantrel::ui
