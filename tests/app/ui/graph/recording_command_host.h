// The window of a graph view as the command tests give it: what the commands asked of it
// (repaints, the dialogs' captions, choices and preselections) kept, the dialogs answered as
// the test says, a fixed picture area and a clipboard that opens.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/ui/graph/graph_commands.h"

namespace vantrel::testing {

class RecordingCommandHost final : public GraphCommandHost {
 public:
  void Repaint() override { ++repaints; }
  std::optional<int> ChoosePeriodicity(const std::string& caption,
                                       const std::vector<PeriodicityChoice>& offered,
                                       int preselected) override {
    asked = caption;
    choices = offered;
    preselect = preselected;
    return answer;
  }
  GraphRect PictureArea() const override { return {0, 0, 200, 100}; }
  bool PutPictureOnClipboard(const platform::canvas::RasterCanvas&, bool) override { return true; }
  std::optional<std::set<int>> ChooseEventCodes(const std::string& caption,
                                                const std::vector<std::pair<std::string, int>>& codes,
                                                const std::set<int>& selected) override {
    asked = caption;
    offeredCodes = codes;
    selectedCodes = selected;
    return chosenCodes;
  }
  int repaints = 0;
  std::string asked;
  std::vector<PeriodicityChoice> choices;
  int preselect = 0;
  std::optional<int> answer;
  std::vector<std::pair<std::string, int>> offeredCodes;
  std::set<int> selectedCodes;
  std::optional<std::set<int>> chosenCodes;
};

} // namespace vantrel::testing
