/*
 * Turns the text of a step file into step records and formats the log lines of a run.
 * ParseStepScript takes the text line by line, splits each line into words with SplitStepWords,
 * finds the step's entry in the Grammar table, checks the number of arguments and lets the entry's
 * reader check and store them. A line that fails at any of these stages adds an error with its
 * line number, and parsing goes on with the next line. Numbers, words and patterns are thus
 * checked before any step runs.
 */
#include "app/ui/testing/step_script.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <functional>
#include <regex>

namespace vantrel {
namespace {

constexpr int kLastViewKind = 31;

// What a step's words must be, and how they fill the record; a failed check returns its
// reason.
using StepReader = std::function<std::optional<std::string>(UiStep& step)>;

// One kind of step. The argument limits do not count the step's own name, and the usage text is
// what the user sees when the count is wrong. The reader runs after the count has been checked, so
// it may index the arguments up to the minimum without testing the size.
struct StepGrammar {
  std::string_view name;
  UiStepKind kind;
  std::size_t minArguments;
  std::size_t maxArguments;
  std::string_view usage;
  StepReader read;
};

// Accepts a word only if all of it is a number that fits an int. "12x" fails because reading stops
// before the end, "+5" because from_chars takes no plus sign, and an empty or too large number
// through the error code. After a failure the value may still have been changed, as "12x" stores
// 12.
bool ReadInt(const std::string& word, int& value) {
  const char* end = word.data() + word.size();
  const auto [at, error] = std::from_chars(word.data(), end, value);
  return error == std::errc() && at == end;
}

std::optional<std::string> CheckPattern(const std::string& pattern) {
  try {
    // Built only to see whether it throws; the compiled expression is dropped.
    std::regex(pattern, std::regex::ECMAScript);
  } catch (const std::regex_error& error) {
    return "bad regular expression \"" + pattern + "\": " + error.what();
  }
  return std::nullopt;
}

// The argument must exist: the index is not checked here but guaranteed by the grammar entry's
// minimum count.
std::optional<std::string> ReadNumber(UiStep& step, std::size_t at, const char* what) {
  if (!ReadInt(step.arguments[at], step.number)) return std::string(what) + " is not a whole number";
  return std::nullopt;
}

std::optional<std::string> ReadViewKind(const std::string& word, int& kind) {
  if (!ReadInt(word, kind) || kind < 0 || kind > kLastViewKind || kind == 12) {
    return "\"" + word + "\" is no view kind (0 to 31 but 12)";
  }
  return std::nullopt;
}

std::optional<std::string> ReadKindArgument(UiStep& step) {
  return ReadViewKind(step.arguments[0], step.number);
}

std::optional<std::string> ReadOneOf(UiStep& step, std::size_t at,
                                     std::initializer_list<std::string_view> words) {
  const std::string& word = step.arguments[at];
  // A word outside the list is answered with the allowed ones joined by bars, such as "yes|no|ok";
  // a word from the list ends up in step.state.
  if (std::find(words.begin(), words.end(), word) == words.end()) {
    std::string list;
    for (std::string_view allowed : words) list += (list.empty() ? "" : "|") + std::string(allowed);
    return "\"" + word + "\" is not one of " + list;
  }
  step.state = word;
  return std::nullopt;
}

std::optional<std::string> ReadPattern(UiStep& step, std::size_t at) {
  step.pattern = step.arguments[at];
  return CheckPattern(step.pattern);
}

// For steps that take no arguments or whose words are used as written; those stay in
// step.arguments.
std::optional<std::string> Nothing(UiStep&) { return std::nullopt; }

// The item path of the first argument, "North/P1" as its names.
std::optional<std::string> ReadItemPath(UiStep& step) {
  const std::string& text = step.arguments[0];
  for (std::size_t from = 0;;) {
    const std::size_t slash = text.find('/', from);
    // For "North/P1" the first slash is at 5, which gives "North" and goes on from 6. No further
    // slash is found there, and the huge length passed to substr is cut at the end of the text,
    // giving "P1".
    step.path.push_back(text.substr(from, slash - from));
    // Catches a leading, trailing or doubled slash, and an empty argument as well.
    if (step.path.back().empty()) return "the item path \"" + text + "\" has an empty name";
    if (slash == std::string::npos) return std::nullopt;
    from = slash + 1;
  }
}

const std::vector<StepGrammar>& Grammar() {
  // Built at the first call and kept for the life of the program, so that later lines reuse the
  // same table.
  static const std::vector<StepGrammar> grammar = {
      {"wait-idle", UiStepKind::WaitIdle, 0, 1, "wait-idle [seconds]",
       [](UiStep& step) -> std::optional<std::string> {
         if (step.arguments.empty()) return std::nullopt;
         const std::string& word = step.arguments[0];
         const auto [at, error] = std::from_chars(word.data(), word.data() + word.size(), step.seconds);
         // The whole word has to be used up, so "5s" is refused, and so is a negative number.
         if (error != std::errc() || at != word.data() + word.size() || step.seconds < 0) {
           return "\"" + word + "\" is no number of seconds";
         }
         return std::nullopt;
       }},
      {"wait-next-second", UiStepKind::WaitNextSecond, 0, 0, "wait-next-second", Nothing},
      {"command", UiStepKind::Command, 1, 1, "command <id>",
       [](UiStep& step) { return ReadNumber(step, 0, "the command id"); }},
      {"expect-command", UiStepKind::ExpectCommand, 2, 2,
       "expect-command <id> enabled|disabled|checked|unchecked",
       [](UiStep& step) {
         if (auto error = ReadNumber(step, 0, "the command id")) return error;
         return ReadOneOf(step, 1, {"enabled", "disabled", "checked", "unchecked"});
       }},
      {"select-item", UiStepKind::SelectItem, 1, 1, "select-item <name>/<name>/...", ReadItemPath},
      {"item-menu", UiStepKind::ItemMenu, 2, 2, "item-menu <name>/<name>/... <command>|none",
       [](UiStep& step) -> std::optional<std::string> {
         if (auto error = ReadItemPath(step)) return error;
         // The word "none" leaves step.number as it was; the word itself remains in
         // step.arguments.
         if (step.arguments[1] == "none") return std::nullopt;
         return ReadNumber(step, 1, "the command");
       }},
      {"expect-window", UiStepKind::ExpectWindow, 1, 1, "expect-window <regex>",
       [](UiStep& step) { return ReadPattern(step, 0); }},
      {"expect-no-window", UiStepKind::ExpectNoWindow, 1, 1, "expect-no-window <regex>",
       [](UiStep& step) { return ReadPattern(step, 0); }},
      {"show-view", UiStepKind::ShowView, 1, 1, "show-view <kind>", ReadKindArgument},
      {"expect-view", UiStepKind::ExpectView, 1, 2, "expect-view <kind> [<title regex>]",
       [](UiStep& step) {
         if (auto error = ReadKindArgument(step)) return error;
         // Without a title the pattern keeps its initial value, and just the view kind is stored.
         return step.arguments.size() == 2 ? ReadPattern(step, 1) : std::nullopt;
       }},
      {"expect-no-view", UiStepKind::ExpectNoView, 1, 1, "expect-no-view <kind>", ReadKindArgument},
      {"zoom", UiStepKind::Zoom, 1, 1, "zoom <kind>", ReadKindArgument},
      {"close-view", UiStepKind::CloseView, 1, 1, "close-view <kind>", ReadKindArgument},
      {"move-view", UiStepKind::MoveView, 5, 5, "move-view <kind> <x> <y> <w> <h>",
       [](UiStep& step) -> std::optional<std::string> {
         if (auto error = ReadKindArgument(step)) return error;
         // Arguments 1 to 4 are x, y, width and height, stored in that order. "move-view 3 -10 0
         // 800 600" gives number 3 and the rectangle -10, 0, 800, 600.
         for (std::size_t i = 1; i < 5; ++i) {
           int value = 0;
           if (!ReadInt(step.arguments[i], value))
             return "\"" + step.arguments[i] + "\" is not a whole number";
           // Indexes 3 and 4 are the width and height; x and y may be zero or negative.
           if (i >= 3 && value <= 0) return "a width and height must be above 0";
           step.rectangle.push_back(value);
         }
         return std::nullopt;
       }},
      {"ribbon", UiStepKind::Ribbon, 1, 1, "ribbon <id>",
       [](UiStep& step) { return ReadNumber(step, 0, "the element id"); }},
      {"ribbon-tab", UiStepKind::RibbonTab, 1, 1, "ribbon-tab <n>",
       [](UiStep& step) { return ReadNumber(step, 0, "the category"); }},
      {"page", UiStepKind::Page, 1, 1, "page <n>",
       [](UiStep& step) { return ReadNumber(step, 0, "the page"); }},
      {"expect-control", UiStepKind::ExpectControl, 1, 2,
       "expect-control <name> [shown|hidden|enabled|disabled|checked|unchecked|value=<regex>]",
       [](UiStep& step) -> std::optional<std::string> {
         if (step.arguments.size() == 1) return std::nullopt;
         const std::string& word = step.arguments[1];
         // Tested before the fixed words, as this form carries its own pattern: "value=^12$" gives
         // the state "value" and the pattern "^12$". A pattern with spaces needs the quotes around
         // the whole word, because a quote inside a word is an ordinary character.
         if (word.starts_with("value=")) {
           step.state = "value";
           step.pattern = word.substr(6);
           return CheckPattern(step.pattern);
         }
         return ReadOneOf(step, 1, {"shown", "hidden", "enabled", "disabled", "checked", "unchecked"});
       }},
      {"set", UiStepKind::Set, 2, 2, "set <control> <text>", Nothing},
      {"spin", UiStepKind::Spin, 2, 2, "spin <control> <+n|-n>",
       [](UiStep& step) -> std::optional<std::string> {
         const std::string& word = step.arguments[1];
         // The sign is required, so "3" is refused and "+3" accepted. It is cut off before the
         // number is read, since ReadInt would reject the plus, and a minus is applied afterwards.
         const bool signedNumber = word.size() > 1 && (word[0] == '+' || word[0] == '-');
         if (!signedNumber || !ReadInt(word.substr(1), step.number))
           return "\"" + word + "\" is no signed number of steps (+n or -n)";
         if (word[0] == '-') step.number = -step.number;
         return std::nullopt;
       }},
      {"press", UiStepKind::Press, 1, 1, "press <control>", Nothing},
      {"press-link", UiStepKind::PressLink, 1, 1, "press-link <address regex>",
       [](UiStep& step) { return ReadPattern(step, 0); }},
      {"answer", UiStepKind::Answer, 1, 1, "answer yes|no|ok|cancel|retry",
       [](UiStep& step) {
         return ReadOneOf(step, 0, {"yes", "no", "ok", "cancel", "retry"});
       }},
      {"choose-file", UiStepKind::ChooseFile, 1, 1, "choose-file <path>", Nothing},
      {"print-to", UiStepKind::PrintTo, 1, 1, "print-to <file.pdf>", Nothing},
      {"expect-message", UiStepKind::ExpectMessage, 1, 1, "expect-message <regex>",
       [](UiStep& step) { return ReadPattern(step, 0); }},
      {"expect-no-message", UiStepKind::ExpectNoMessage, 0, 0, "expect-no-message", Nothing},
      {"key", UiStepKind::Key, 1, 1, "key <keys>", Nothing},
      {"hold", UiStepKind::Hold, 1, 1, "hold shift|ctrl|shift+ctrl",
       [](UiStep& step) {
         return ReadOneOf(step, 0, {"shift", "ctrl", "shift+ctrl"});
       }},
      {"cell", UiStepKind::Cell, 4, 4, "cell <kind> <row regex> <column regex> <text>",
       [](UiStep& step) -> std::optional<std::string> {
         if (auto error = ReadKindArgument(step)) return error;
         // The record has a single pattern field but this step has two patterns, so both are
         // checked here and left in step.arguments.
         if (auto error = CheckPattern(step.arguments[1])) return error;
         return CheckPattern(step.arguments[2]);
       }},
      {"select-cell", UiStepKind::SelectCell, 3, 3, "select-cell <kind> <row regex> <column regex>",
       [](UiStep& step) -> std::optional<std::string> {
         if (auto error = ReadKindArgument(step)) return error;
         if (auto error = CheckPattern(step.arguments[1])) return error;
         return CheckPattern(step.arguments[2]);
       }},
      {"expect-text", UiStepKind::ExpectText, 2, 2, "expect-text <kind> <regex>",
       [](UiStep& step) {
         if (auto error = ReadKindArgument(step)) return error;
         return ReadPattern(step, 1);
       }},
      {"double-click", UiStepKind::DoubleClick, 2, 2, "double-click <kind> <text regex>",
       [](UiStep& step) {
         if (auto error = ReadKindArgument(step)) return error;
         return ReadPattern(step, 1);
       }},
      {"context-menu", UiStepKind::ContextMenu, 3, 3, "context-menu <kind> <text regex> <command>|none",
       [](UiStep& step) -> std::optional<std::string> {
         if (auto error = ReadKindArgument(step)) return error;
         if (auto error = CheckPattern(step.arguments[1])) return error;
         if (step.arguments[2] == "none") return std::nullopt;
         return ReadNumber(step, 2, "the command");
       }},
      {"control-menu", UiStepKind::ControlMenu, 2, 2, "control-menu <control> <command>|none",
       [](UiStep& step) -> std::optional<std::string> {
         if (step.arguments[1] == "none") return std::nullopt;
         return ReadNumber(step, 1, "the command");
       }},
      {"graph-select", UiStepKind::GraphSelect, 3, 3, "graph-select <kind> <first> <last>",
       [](UiStep& step) -> std::optional<std::string> {
         int period = 0;
         // Both periods go into the same local because only their form is checked. The words stay
         // in step.arguments, and step.number is left for the view kind.
         if (!ReadInt(step.arguments[1], period) || !ReadInt(step.arguments[2], period))
           return "the forecast periods are no whole numbers";
         return ReadKindArgument(step);
       }},
      {"graph-drag", UiStepKind::GraphDrag, 3, 3, "graph-drag <kind> <period> <value>",
       [](UiStep& step) -> std::optional<std::string> {
         int period = 0;
         if (!ReadInt(step.arguments[1], period)) return "the forecast period is no whole number";
         char* end = nullptr;
         (void)std::strtod(step.arguments[2].c_str(), &end);
         // strtod reports where it stopped. Stopping at the start means there was no number at
         // all, and stopping before the end means extra characters, as in "1.5x".
         if (end == step.arguments[2].c_str() || *end != '\0') return "the value is no number";
         return ReadKindArgument(step);
       }},
      {"graph-menu", UiStepKind::GraphMenu, 2, 2, "graph-menu <kind> <command>|none",
       [](UiStep& step) -> std::optional<std::string> {
         if (auto error = ReadKindArgument(step)) return error;
         if (step.arguments[1] == "none") return std::nullopt;
         // Read into a local so that step.number keeps the view kind set above.
         int command = 0;
         if (!ReadInt(step.arguments[1], command)) return "the command is not a whole number";
         return std::nullopt;
       }},
      {"filter", UiStepKind::Filter, 2, 2, "filter <kind> <column header regex>",
       [](UiStep& step) {
         if (auto error = ReadKindArgument(step)) return error;
         return ReadPattern(step, 1);
       }},
      {"check", UiStepKind::Check, 3, 3, "check <control> <entry regex> 0|1",
       [](UiStep& step) {
         if (auto error = ReadPattern(step, 1)) return error;
         return ReadOneOf(step, 2, {"0", "1"});
       }},
      {"activate", UiStepKind::Activate, 2, 2, "activate <control> <entry regex>",
       [](UiStep& step) { return ReadPattern(step, 1); }},
      {"scroll-to", UiStepKind::ScrollTo, 2, 2, "scroll-to <kind> <regex>",
       [](UiStep& step) {
         if (auto error = ReadKindArgument(step)) return error;
         return ReadPattern(step, 1);
       }},
      {"screenshot", UiStepKind::Screenshot, 1, 2, "screenshot <file> [<window title regex> | view:<kind>]",
       [](UiStep& step) -> std::optional<std::string> {
         if (step.arguments.size() == 1) return std::nullopt;
         const std::string& word = step.arguments[1];
         // The prefix decides the meaning: "view:7" names view kind 7, and a word without the
         // prefix is a pattern for a window title.
         if (!word.starts_with("view:")) return ReadPattern(step, 1);
         int kind = 0;
         if (auto error = ReadViewKind(word.substr(5), kind)) return error;
         step.viewKind = kind;
         return std::nullopt;
       }},
      {"dump", UiStepKind::Dump, 1, 1, "dump <file>", Nothing},
      {"checkpoint", UiStepKind::Checkpoint, 1, 1, "checkpoint <name>", Nothing},
      {"expect-exit", UiStepKind::ExpectExit, 0, 0, "expect-exit", Nothing},
      {"quit", UiStepKind::Quit, 0, 1, "quit [save|discard]",
       [](UiStep& step) {
         // Plain "quit" leaves step.state at its initial value.
         return step.arguments.empty() ? std::nullopt : ReadOneOf(step, 0, {"save", "discard"});
       }},
  };
  return grammar;
}

std::string_view Trimmed(std::string_view text) {
  // The carriage return is among the trimmed characters because lines are split at the line feed
  // alone, which leaves one at the end of each line of a Windows text file.
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// Keeps a log entry on one line. A run of line breaks becomes one space, so "a\r\nb" turns into "a
// b"; breaks at the start vanish, and spaces at the end are cut.
std::string OneLine(const std::string& text) {
  std::string line;
  for (const char c : text) {
    if (c == '\r' || c == '\n') {
      if (!line.empty() && line.back() != ' ') line += ' ';
    } else {
      line += c;
    }
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

} // namespace

// Splits at spaces and tabs, with double quotes around a word that contains them: select-item
// "North Area/P1" gives two words. Returns false with a reason when a quote stays open; the words
// before it are then still in the list.
bool SplitStepWords(std::string_view line, std::vector<std::string>& words, std::string& error) {
  words.clear();
  std::size_t at = 0;
  while (true) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    if (at >= line.size()) return true;
    std::string word;
    // A quote counts only at the start of a word. An empty pair of quotes gives an empty word,
    // which is how an empty argument can be written.
    if (line[at] == '"') {
      ++at;
      bool closed = false;
      while (at < line.size()) {
        const char c = line[at++];
        if (c == '"') {
          closed = true;
          break;
        }
        // A backslash is dropped only before a quote or another backslash. Elsewhere it is kept,
        // so a quoted pattern such as "\d+" arrives unchanged.
        if (c == '\\' && at < line.size() && (line[at] == '"' || line[at] == '\\')) {
          word += line[at++];
        } else {
          word += c;
        }
      }
      if (!closed) {
        error = "a quote is not closed";
        return false;
      }
    } else {
      while (at < line.size() && line[at] != ' ' && line[at] != '\t') word += line[at++];
    }
    words.push_back(std::move(word));
  }
}

StepScript ParseStepScript(std::string_view text) {
  StepScript script;
  int lineNumber = 0;
  // The bound includes the text's size so that a last line without a line feed is read. For "quit"
  // the end is 4 and the next start 5, which ends the loop. After a final line feed one empty line
  // follows and is skipped.
  for (std::size_t from = 0; from <= text.size();) {
    const std::size_t end = std::min(text.find('\n', from), text.size());
    const std::string_view line = Trimmed(text.substr(from, end - from));
    from = end + 1;
    // Counted before blank and comment lines are skipped, so that the numbers in errors and log
    // lines are those of the file.
    ++lineNumber;
    if (line.empty() || line.front() == '#') continue;
    const auto fail = [&](const std::string& message) { script.errors.push_back({lineNumber, message}); };
    std::vector<std::string> words;
    std::string error;
    if (!SplitStepWords(line, words, error)) {
      fail(error);
      continue;
    }
    const auto& grammar = Grammar();
    // There is a first word to compare: the trimmed line is not empty, so the split gave at least
    // one.
    const auto found = std::find_if(grammar.begin(), grammar.end(),
                                    [&](const StepGrammar& entry) { return entry.name == words[0]; });
    if (found == grammar.end()) {
      fail("unknown step \"" + words[0] + "\"");
      continue;
    }
    UiStep step;
    step.line = lineNumber;
    // Keeps the line as written, quotes included, for the log.
    step.text = std::string(line);
    step.kind = found->kind;
    step.arguments.assign(words.begin() + 1, words.end());
    // Must come before the reader below, which indexes the arguments relying on this check.
    if (step.arguments.size() < found->minArguments || step.arguments.size() > found->maxArguments) {
      fail("wrong number of arguments; the step is: " + std::string(found->usage));
      continue;
    }
    // A refused step is dropped together with whatever the reader had already filled in.
    if (const std::optional<std::string> wrong = found->read(step)) {
      fail(*wrong);
      continue;
    }
    script.steps.push_back(std::move(step));
  }
  return script;
}

std::string StepOkLine(const UiStep& step) { return "ok " + std::to_string(step.line) + ": " + step.text; }

std::string StepFailLine(const UiStep& step, const std::string& reason) {
  // The reason may span several lines and is flattened; the step's text comes from one line of the
  // file. The result looks like "FAIL 7: press ok: " followed by the reason.
  return "FAIL " + std::to_string(step.line) + ": " + step.text + ": " + OneLine(reason);
}

std::string MessageBoxLine(const std::string& text, bool answeredByDefault) {
  return "box: " + OneLine(text) + (answeredByDefault ? " (default)" : "");
}

std::string DialogLine(const std::string& name) { return "dialog: " + OneLine(name); }

std::string FileDialogLine(const std::string& title) { return "file dialog: " + OneLine(title); }

} // namespace vantrel
