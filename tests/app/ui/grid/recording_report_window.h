// A report window that counts what the report view asks of it and keeps the last selection
// summary.
#pragma once

#include <optional>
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
  std::pair<int, int> ScrollPosition() const override { return scrollPosition; }
  // The pickers answer with the queued answers (nullopt: Cancel), and note what they were asked.
  std::optional<int> ChooseNumber(const std::string& prompt, int minimum, int maximum, int start) override {
    return Answer({prompt, minimum, maximum, start});
  }
  std::optional<int> ChoosePeriod(const std::string& prompt, int minimum, int maximum, int start) override {
    return Answer({prompt, minimum, maximum, start});
  }
  // The value picker answers with `valuesAnswer` (nullopt: Cancel).
  std::optional<std::set<int>> ChooseValues(const std::string& title,
                                            const std::vector<std::pair<std::string, int>>& choices,
                                            const std::set<int>& chosen) override {
    valuesAsks.push_back({title, choices, chosen});
    return valuesAnswer;
  }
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
  std::pair<int, int> scrollPosition{1, 1};
  struct PickerAsk {
    std::string prompt;
    int minimum = 0, maximum = 0, start = 0;
  };
  std::vector<PickerAsk> pickerAsks;
  std::vector<std::optional<int>> pickerAnswers; // taken from the front; none left: Cancel
  struct ValuesAsk {
    std::string title;
    std::vector<std::pair<std::string, int>> choices;
    std::set<int> chosen;
  };
  std::vector<ValuesAsk> valuesAsks;
  std::optional<std::set<int>> valuesAnswer;

 private:
  std::optional<int> Answer(PickerAsk ask) {
    pickerAsks.push_back(std::move(ask));
    if (pickerAnswers.empty()) return std::nullopt;
    const std::optional<int> answer = pickerAnswers.front();
    pickerAnswers.erase(pickerAnswers.begin());
    return answer;
  }
};

} // namespace vantrel::ui
