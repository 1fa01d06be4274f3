/*
 * Turns the open document into the plain structs that the ribbon's menus and combo boxes are
 * filled from. Each collector reads through WindowSide(doc) or a document-level helper and returns
 * a newly built value, so nothing here keeps state between calls and the facts have to be
 * collected again after the document changes.
 */
#include "app/ui/ribbon/ribbon_project.h"

#include "app/core/settings/inival.h"
#include "app/document/document/document_views.h"
#include "app/document/document/state/project_settings_record.h"
#include "app/document/document/window_document.h"
#include "app/document/editing/option_modifiers.h"
#include "app/document/editing/units_change.h"
#include "app/document/views/view_slot_rules.h"

namespace vantrel::ui {
namespace {

// The view kinds of graphs 1 to 5.
constexpr int kGraphKinds[] = {1, 13, 14, 15, 16};

template <typename Map>
std::vector<std::string> Names(const Map& definitions) {
  std::vector<std::string> names;
  for (const auto& [name, definition] : definitions) names.push_back(name);
  return names;
}

} // namespace

RibbonProjectFacts CollectRibbonFacts(CScriptDoc& doc) {
  RibbonProjectFacts facts;
  WindowDocument& window = WindowSide(doc);
  facts.numGraphs = window.Options().NumGraphs;
  // All five graphs are tried whatever NumGraphs says. Graph 3, for example, looks for view kind
  // 14 at index 2; a graph without a slot gets no key rather than an empty title.
  for (int graph = 1; graph <= 5; ++graph) {
    if (const CViewSlot* slot = FindViewSlotOf(window, kGraphKinds[graph - 1]))
      facts.graphTitles[graph] = GetViewSlotTitle(doc, *slot);
  }
  // The plain helper series in name order, as the event entries apply them; a "&" is doubled
  // so that the menu shows it rather than taking it as an accelerator.
  for (const std::string& name : PlainHelperNames(doc)) {
    std::string entry;
    // A helper named A&B is listed as A&&B.
    for (const char c : name) entry += c == '&' ? std::string("&&") : std::string(1, c);
    facts.eventNames.push_back(std::move(entry));
  }
  facts.componentModels = Names(window.ProjectSettings().compModels);
  facts.regressionModels = Names(window.ProjectSettings().dynRegrModels);
  facts.learningModels = Names(window.ProjectSettings().machLearnModels);
  return facts;
}

std::vector<UnitChoice> CollectUnitChoices(const CScriptDoc& doc) {
  std::vector<UnitChoice> units;
  const std::vector<ExtType>& rows = WindowSide(doc).ProjectSettings().Rows(kRowUnits).rows;
  // The row position is what WhyUnitsUnavailable takes and also the entry's index in the result,
  // so rows must not be skipped or reordered here. An empty reason means available.
  for (std::size_t i = 0; i < rows.size(); ++i)
    units.push_back({rows[i].name, WhyUnitsUnavailable(doc, static_cast<int>(i)).empty()});
  return units;
}

std::vector<LayoutChoice> CollectLayoutChoices(const CScriptDoc& doc) {
  std::vector<LayoutChoice> layouts;
  for (const auto& [name, layout] : WindowSide(doc).Views().Bookmarks())
    layouts.push_back({name, layout.description});
  return layouts;
}

} // namespace vantrel::ui
