// The compare-forecasts bar of the main frame: the planner tries another model text on the
// active item without changing it. The bar keeps the item's present modifier text and a
// comparison text; a private copy of the item is forecast with the comparison text and shown
// beside the item's forecast in graph window 1 and in the override view. Apply sets the
// comparison on the item, Copy Current takes the item's text into the comparison, Exit closes
// the bar. A model choice made while the bar is shown replaces the comparison text, an option
// modifier is appended to it.
#pragma once

#include <memory>
#include <string>

#include "app/document/document/definitions/graph_series_style.h"

namespace vantrel {
class CScriptDoc;
class CItem;
} // namespace vantrel

namespace vantrel::ui {

class CCompForecastsBar {
 public:
  CCompForecastsBar();
  ~CCompForecastsBar();
  CCompForecastsBar(const CCompForecastsBar&) = delete;
  CCompForecastsBar& operator=(const CCompForecastsBar&) = delete;

  // The project the bar compares in (borrowed; null when none is open). Another project gets a
  // comparison copy of its own.
  void SetDocument(CScriptDoc* doc);
  CScriptDoc* Document() const { return document_; }

  // A new or opened project: the comparison text returns to expert selection and the
  // comparison graph styles are forgotten.
  void Reset();
  bool IsVisible() const { return visible_; }
  // Shown: the forecast report, graph 1 and the override view open, the current text from the
  // active item, the comparison rebuilt and forecast from its text.
  void StartComparison();
  // Hidden: the graph styles and rows of comparison mode put away, the views that were closed
  // before closed again; the texts stay for the next showing.
  void EndComparison();
  // Another item became active while the bar is shown: false when it cannot be compared
  // (the frame then hides the bar).
  bool FollowActiveItem();

  // Whether the active item can be compared: a forecast project, a defined, forecastable end
  // item or group of the main items, without INDEXES or CALL on it or above it, without its
  // own time fence in a collaboration project, without a START period, active.
  bool CanCompare() const;
  // The reconciliation tag shown before a text ("[TOPDOWN]", "[INDEXES]", "[BOTTOMUP]") or
  // empty.
  std::string GetReconcileTag(bool current) const;

  // Sets (`replace`) or appends a modifier to the comparison text and forecasts the copy with
  // it; an item that cannot be compared shows "not available" instead.
  void BuildModifierText(const std::string& modifier, bool replace);
  // Sets the comparison text on the active item and forecasts the project; the item's count of
  // changes (0: nothing set).
  [[nodiscard]] int OnApplyComparison();
  void OnCopyCurrent();

  // Whether Apply set the comparison on the item since the bar was shown.
  bool Applied() const { return applied_; }

  bool CanApplyComparison() const;
  bool CanCopyCurrent() const;
  // Graph window 1's settings were applied: its styles, zoom and layout are kept for the mode
  // the bar is in (the comparison set while shown, the normal set while hidden), so showing or
  // hiding the bar later does not put older ones back.
  void StoreGraphStyles();

  const std::string& CurrentText() const { return currentText_; }
  const std::string& ComparisonText() const { return comparisonText_; }
  // The texts as the bar's two boxes show them: the tag, a blank and the text.
  std::string CurrentDisplay() const { return Tagged(GetReconcileTag(true), currentText_); }
  std::string ComparisonDisplay() const { return Tagged(GetReconcileTag(false), comparisonText_); }
  // Why the last comparison text was refused (the parser's message); empty when it was not.
  const std::string& Refusal() const { return refusal_; }
  // The model and fit lines of the item (`current`) or the comparison copy, shown while the
  // debug keys are on; empty otherwise.
  std::string StatisticsTip(bool current) const;

  // The forecast copy of the active item while the bar is shown and compares; null otherwise.
  const CItem* ComparisonItem() const;

 private:
  static std::string Tagged(const std::string& tag, const std::string& text);
  std::string ActiveItemText() const;
  bool HasTopDownAbove() const;
  void EnsureComparisonItem();
  void ResetComparisonItem();
  // Forecasts the copy for the active item, or empties the comparison where it cannot be made.
  void ForecastComparison();
  void ClearComparedItem();
  void ApplyComparisonStyles(bool on);
  void SetComparisonRowType(bool on);
  void OpenComparisonViews();
  void RestoreViews();

  CScriptDoc* document_ = nullptr;
  std::unique_ptr<CItem> comparisonItem_;
  int comparedIndex_ = -1; // the item whose comparison maps the bar filled
  bool compared_ = false;  // the copy holds the comparison forecast
  bool visible_ = false;
  bool applied_ = false;
  std::string currentText_;
  std::string comparisonText_;
  std::string refusal_;
  // Graph window 1's series styles, zoom and type outside and inside comparison mode.
  SeriesStyleMap normalStyles_;
  SeriesStyleMap comparisonStyles_;
  int normalGraphNoZoom_ = 1, comparisonGraphNoZoom_ = 1;
  int normalGraphType_ = 0, comparisonGraphType_ = 0;
  bool comparisonStylesBuilt_ = false;
  bool reportWasVisible_ = false, graphWasVisible_ = false, overridesWasVisible_ = false;
};

} // namespace vantrel::ui
