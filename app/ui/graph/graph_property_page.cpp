/*
 * Ties a settings page to one graph window: the view kind picks that window's record in the
 * document options, in the default settings and in the document's series styles. The page works on
 * its own copies, taken once on construction, while the option and style getters return references
 * to the live records, so a write through them takes effect at once. FinishApply copies nothing
 * itself; it only announces changes that were already written.
 */
#include "app/ui/graph/graph_property_page.h"

#include <cstddef>

#include "app/core/settings/app_settings.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_placements.h"
#include "app/document/views/view_slot_rules.h"
#include "app/ui/graph/graph_view_model.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {
namespace {

// The index is the window number itself, 1 to 5, with no shift to zero.
std::size_t PaneOf(int viewKind) { return static_cast<std::size_t>(GraphWindowOfKind(viewKind)); }

} // namespace

// DocumentStyles and GetGraphOptions already read base_ and viewKind_ here, so those two must stay
// declared ahead of the two copies.
CGraphPropertyPage::CGraphPropertyPage(PropertyPageBase& base, int viewKind)
    : base_(base), viewKind_(viewKind), pageStyles_(DocumentStyles()), pageOptions_(GetGraphOptions()) {}

int CGraphPropertyPage::GraphNumber() const { return GraphWindowOfKind(viewKind_); }

GraphOptions& CGraphPropertyPage::GetGraphOptions() const {
  return base_.Options().GraphPanes[PaneOf(viewKind_)];
}

GraphOptions& CGraphPropertyPage::DefaultGraphOptions() const {
  return base_.Settings().Options.GraphPanes[PaneOf(viewKind_)];
}

SeriesStyleMap& CGraphPropertyPage::DocumentStyles() const {
  return Document().Views().GraphComponents()[static_cast<std::size_t>(GraphSeriesStyleSet(viewKind_))];
}

bool CGraphPropertyPage::IsMultiItemGraph() const { return vantrel::IsMultiItemGraph(Document(), viewKind_); }

std::string CGraphPropertyPage::SheetCaption() const {
  std::string caption;
  if (const CViewSlot* slot = Document().FindViewSlot(viewKind_)) {
    caption = slot->title.empty() ? GetViewTitle(Document(), viewKind_) : slot->title;
  } else {
    caption = platform::GetResourceString(kIdsGraphSheetGraph) + " " + std::to_string(GraphNumber());
  }
  return caption + " - " + platform::GetResourceString(kIdsGraphSheetSettings);
}

void CGraphPropertyPage::CopyLabelOptions(const GraphOptions& from, GraphOptions& to) const {
  to.PeriodsToDisplay = from.PeriodsToDisplay;
  to.YearsToDisplay = from.YearsToDisplay;
  to.GraphNoZoom = from.GraphNoZoom;
  to.GraphXAxisLabel = from.GraphXAxisLabel;
  to.GraphYAxisLabel = from.GraphYAxisLabel;
  to.GraphTitle = from.GraphTitle;
  to.GraphDefaultTitle = from.GraphDefaultTitle;
  to.UseGraphGlobalScale = from.UseGraphGlobalScale;
  to.GraphGlobalScale = from.GraphGlobalScale;
  // For a single-item graph the target record keeps its own scale mode and axis limits.
  if (IsMultiItemGraph()) {
    to.GraphScale = from.GraphScale;
    to.GraphYAxisMin = from.GraphYAxisMin;
    to.GraphYAxisMax = from.GraphYAxisMax;
  }
}

void CGraphPropertyPage::FinishApply() {
  Document().SetModified(true); // the graph's settings are saved with the project
  Document().Services().views->InvalidateGraphViews();
  Document().UpdateView(viewKind_, kGraphHintGeneral);
  base_.SetModified(false);
  base_.SetReady(false);
}

} // namespace vantrel::ui
