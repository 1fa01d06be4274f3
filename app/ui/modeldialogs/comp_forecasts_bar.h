// The compare-forecasts bar of the main frame: the planner tries another model text on the
// active item without changing it. The bar keeps the item's present modifier text and a
// comparison text; Apply sets the comparison on the item, Copy Current takes the item's text
// into the comparison, Exit closes the bar. A model choice made while the bar is shown
// replaces the comparison text, an option modifier is appended to it.
#pragma once

#include <string>

namespace vantrel {
class CScriptDoc;
}

namespace vantrel::ui {

class CCompForecastsBar {
 public:
  // The project the bar compares in (borrowed; null when none is open).
  void SetDocument(CScriptDoc* doc) { document_ = doc; }
  CScriptDoc* Document() const { return document_; }

  // A new or opened project: the comparison text returns to expert selection.
  void Reset();
  bool IsVisible() const { return visible_; }
  // Shown: the current text from the active item, the comparison rebuilt from its text.
  void StartComparison();
  // Hidden; the texts stay for the next showing.
  void EndComparison() { visible_ = false; }
  // Another item became active while the bar is shown: false when it cannot be compared
  // (the frame then hides the bar).
  bool FollowActiveItem();

  // Whether the active item can be compared: a forecast project, a defined, forecastable end
  // item or group of the main items, without INDEXES or CALL on it or above it, active.
  bool CanCompare() const;
  // The reconciliation tag shown before a text ("[TOPDOWN]", "[INDEXES]", "[BOTTOMUP]") or
  // empty.
  std::string GetReconcileTag(bool current) const;

  // Sets (`replace`) or appends a modifier to the comparison text; an item that cannot be
  // compared shows "not available" instead.
  void BuildModifierText(const std::string& modifier, bool replace);
  // Sets the comparison text on the active item; the item's count of changes (0: nothing set).
  [[nodiscard]] int OnApplyComparison();
  void OnCopyCurrent();

  // Whether Apply set the comparison on the item since the bar was shown.
  bool Applied() const { return applied_; }

  bool CanApplyComparison() const;
  bool CanCopyCurrent() const;

  const std::string& CurrentText() const { return currentText_; }
  const std::string& ComparisonText() const { return comparisonText_; }
  // The texts as the bar's two boxes show them: the tag, a blank and the text.
  std::string CurrentDisplay() const { return Tagged(GetReconcileTag(true), currentText_); }
  std::string ComparisonDisplay() const { return Tagged(GetReconcileTag(false), comparisonText_); }

 private:
  static std::string Tagged(const std::string& tag, const std::string& text);
  std::string ActiveItemText() const;
  bool HasTopDownAbove() const;

  CScriptDoc* document_ = nullptr;
  bool visible_ = false;
  bool applied_ = false;
  std::string currentText_;
  std::string comparisonText_;
};

} // namespace vantrel::ui
