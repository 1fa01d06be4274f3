// What every page of a graph window's settings sheet shares, without a toolkit: the window
// it edits (graph windows 1 to 5), a copy of the window's series styles and a page-local copy
// of its graph options, the sheet's caption, the copy of the label options between records,
// and the ending of every Apply (the graph recomputes and repaints).
#pragma once

#include <string>

#include "app/core/settings/graph_options.h"
#include "app/document/document/definitions/graph_series_style.h"
#include "app/ui/dialogs/property_page_base.h"

namespace vantrel::ui {

inline constexpr int kIdsGraphSheetGraph = 33522;
inline constexpr int kIdsGraphSheetSettings = 33757;

class CGraphPropertyPage {
 public:
  // The page of the graph window of the view kind (1, 13 to 16) on the sheet's page base.
  CGraphPropertyPage(PropertyPageBase& base, int viewKind);
  virtual ~CGraphPropertyPage() = default;
  CGraphPropertyPage(const CGraphPropertyPage&) = delete;
  CGraphPropertyPage& operator=(const CGraphPropertyPage&) = delete;

  PropertyPageBase& Base() const { return base_; }
  CScriptDoc& Document() const { return base_.Document(); }
  DialogControls& Controls() const { return base_.Controls(); }
  int ViewKind() const { return viewKind_; }
  // The graph window's number, 1 to 5.
  int GraphNumber() const;
  // The document options' record of the window, and the settings' record (the defaults).
  GraphOptions& GetGraphOptions() const;
  GraphOptions& DefaultGraphOptions() const;
  GraphOptions& PageOptions() { return pageOptions_; }
  const GraphOptions& PageOptions() const { return pageOptions_; }
  const SeriesStyleMap& PageStyles() const { return pageStyles_; }
  // The window's series styles in the document.
  SeriesStyleMap& DocumentStyles() const;
  // The window shows several items at once.
  bool IsMultiItemGraph() const;

  // The sheet's caption: the window's title (its custom title, else the kind's), else
  // "Graph n"; then " - Settings".
  std::string SheetCaption() const;
  // The label and range fields from one record to the other; the scale too while the window
  // shows a multi-item graph.
  void CopyLabelOptions(const GraphOptions& from, GraphOptions& to) const;
  // The ending of every page's Apply: the window's graph recomputes and repaints, the page is
  // no longer modified and waits until it is ready again.
  void FinishApply();

 private:
  PropertyPageBase& base_;
  int viewKind_;
  SeriesStyleMap pageStyles_;
  GraphOptions pageOptions_;
};

} // namespace vantrel::ui
