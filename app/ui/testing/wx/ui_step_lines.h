// A step file's lines as steps: the verb and its arguments, blanks separating them, double
// quotes around an argument that holds blanks. Blank lines and lines starting with "#" hold
// no step.
#pragma once

#include <string>
#include <vector>

namespace vantrel::ui {

struct UiStep {
  int number = 0;   // the step's line in the file
  std::string text; // the line as written
  std::string verb;
  std::vector<std::string> arguments;
};

// The steps of the text; a line with an unclosed quote becomes a step with the verb
// "unclosed-quote", which fails when it runs.
std::vector<UiStep> ParseUiSteps(const std::string& text);

} // namespace vantrel::ui
