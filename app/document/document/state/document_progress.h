// What the document's progress shows in the status bar: the text of pane 0 and the number of
// steps the bar of pane 1 counts (0: no bar). The position lives in the run's progress sink,
// so that steps other code makes (the item sequence, workers) are honoured.
#pragma once

#include <string>
#include <utility>

namespace vantrel {

// Where the status bar's progress stands: the position, the range and the text, as a command
// saves it to show its own progress and puts it back.
struct StatusProgressState {
  int position = 0;
  int range = 0;
  std::string text;
};

class DocumentProgress {
 public:
  void CountSteps(int steps) { steps_ = steps; }
  void StopCounting() { steps_ = 0; }
  int Steps() const { return steps_; }
  // A bar is counting: some command's progress is shown.
  bool IsCounting() const { return steps_ != 0; }
  // The bar reaches the position.
  bool Reaches(int position) const { return position <= steps_; }

  void ShowText(std::string text) { text_ = std::move(text); }
  const std::string& Text() const { return text_; }

 private:
  int steps_ = 0;
  std::string text_;
};

} // namespace vantrel
