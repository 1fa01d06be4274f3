/*
 * Turns script text into steps in one pass, holding no state between calls. Each line that is
 * neither blank nor a comment is cut into words, and a malformed one still yields a step, so later
 * lines are parsed too.
 */
#include "app/ui/testing/wx/ui_step_lines.h"

#include <sstream>

namespace vantrel::ui {
namespace {

// The line's words; false when a quote is not closed.
bool SplitWords(const std::string& line, std::vector<std::string>& words) {
  std::string word;
  bool quoted = false;
  bool inWord = false;
  for (const char c : line) {
    if (c == '"') {
      quoted = !quoted;
      // Set by the quote itself, so "" gives an empty argument; a"b c"d stays one word, ab cd.
      inWord = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return !quoted;
}

} // namespace

std::vector<UiStep> ParseUiSteps(const std::string& text) {
  std::vector<UiStep> steps;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    UiStep step;
    step.number = number;
    step.text = line.substr(start);
    std::vector<std::string> words;
    if (!SplitWords(step.text, words)) {
      step.verb = "unclosed-quote";
    } else {
      // At least one word exists here, because the text starts with a non-blank character, which
      // sets inWord.
      step.verb = words.front();
      step.arguments.assign(words.begin() + 1, words.end());
    }
    steps.push_back(std::move(step));
  }
  return steps;
}

} // namespace vantrel::ui
