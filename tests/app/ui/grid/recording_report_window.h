// A report window that counts what the report view asks of it and keeps the last selection
// summary.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/ui/grid/vt_grid_view.h"

namespace vantrel::ui {

class RecordingReportWindow : public ReportViewWindow {
 public:
  void UpdateFrameTitle() override { ++titleUpdates; }
  void ShowWindow() override { ++shows; }
  void BeginWaitCursor() override { ++waits; }
  void EndWaitCursor() override { --waits; }
  void Redraw() override { ++redraws; }
  // No screen: the width is not known, so fitting has no cap.
  int ClientWidth() const override { return 0; }
  void ShowModelSelection() override { ++selectionShows; }
  void ScrollTo(int topRow, int leftColumn) override { scrolledTo = {topRow, leftColumn}; }
  void ChooseItemsForStatus(int sourceItem) override { statusSources.push_back(sourceItem); }
  void ShowSelectionStatistics(int viewKind, const SelectionCounts& shownCounts,
                               const std::vector<SelectedCell>& shownValues,
                               const std::set<std::string>& shownUnique) override {
    kind = viewKind;
    counts = shownCounts;
    values = shownValues;
    unique = shownUnique;
  }
  int titleUpdates = 0, shows = 0, waits = 0, redraws = 0, selectionShows = 0, kind = -1;
  std::pair<int, int> scrolledTo{0, 0};
  SelectionCounts counts;
  std::vector<SelectedCell> values;
  std::set<std::string> unique;
  std::vector<int> statusSources; // the source item of each status choice asked for
};

} // namespace vantrel::ui
