// The step files the desktop program runs for tests and outside checks (VANTREL_UI_SCRIPT):
// one step a line, its words separated by blanks, a word with blanks in double quotes (\"
// and \\ inside them stand for " and \). Blank lines and lines starting with # are skipped.
// Parsing checks every step before any runs: its name, the number of its arguments, numbers,
// the fixed words and that regular expressions (ECMAScript) compile; every error names its
// line. Also the lines of the step log (VANTREL_UI_LOG).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

enum class UiStepKind {
  WaitIdle,        // wait-idle [seconds]
  WaitNextSecond,  // wait-next-second
  Command,         // command <id>
  Ribbon,          // ribbon <id>
  RibbonTab,       // ribbon-tab <n>
  ExpectCommand,   // expect-command <id> enabled|disabled|checked|unchecked
  SelectItem,      // select-item <name>/<name>/...
  ExpectWindow,    // expect-window <regex>
  ExpectNoWindow,  // expect-no-window <regex>
  ShowView,        // show-view <kind>
  ExpectView,      // expect-view <kind> [<title regex>]
  ExpectNoView,    // expect-no-view <kind>
  Zoom,            // zoom <kind>
  CloseView,       // close-view <kind>
  MoveView,        // move-view <kind> <x> <y> <w> <h>
  Page,            // page <n>
  ExpectControl,   // expect-control <name> [shown|hidden|enabled|disabled|checked|unchecked|value=<regex>]
  Set,             // set <control> <text>
  Spin,            // spin <control> <+n|-n>
  Press,           // press <control>
  PressLink,       // press-link <address regex>
  Answer,          // answer yes|no|ok|cancel|retry
  ChooseFile,      // choose-file <path>
  PrintTo,         // print-to <file.pdf>
  ExpectMessage,   // expect-message <regex>
  ExpectNoMessage, // expect-no-message
  Key,             // key <keys>
  Hold,            // hold shift|ctrl|shift+ctrl
  Cell,            // cell <kind> <row regex> <column regex> <text>
  SelectCell,      // select-cell <kind> <row regex> <column regex>
  ExpectText,      // expect-text <kind> <regex>
  DoubleClick,     // double-click <kind> <text regex>
  ContextMenu,     // context-menu <kind> <text regex> <command>|none
  ItemMenu,        // item-menu <name>/<name>/... <command>|none
  ControlMenu,     // control-menu <control> <command>|none
  GraphSelect,     // graph-select <kind> <first> <last>
  GraphDrag,       // graph-drag <kind> <period> <value>
  GraphMenu,       // graph-menu <kind> <command>|none
  Filter,          // filter <kind> <column header regex>
  Check,           // check <control> <entry regex> 0|1
  Activate,        // activate <control> <entry regex>
  ScrollTo,        // scroll-to <kind> <regex>
  Screenshot,      // screenshot <file> [<window title regex> | view:<kind>]
  Dump,            // dump <file>
  Checkpoint,      // checkpoint <name>
  Quit,            // quit [save|discard]
  ExpectExit,      // expect-exit
};

// One parsed step. `arguments` holds the words after the step's name as written (quotes
// taken off); the fields below hold what the step's words mean, where it has them.
struct UiStep {
  int line = 0;     // in the step file, from 1
  std::string text; // the line as written, without its surrounding blanks
  UiStepKind kind = UiStepKind::WaitIdle;
  std::vector<std::string> arguments;
  int number = 0;                // command id, page number, view kind, spin: the signed steps
  std::vector<int> rectangle;    // move-view: x, y, width, height
  double seconds = 0;            // wait-idle: the longest wait; 0 for the default
  std::string state;             // expect-command, expect-control, answer, quit: the fixed word
  std::string pattern;           // the step's regular expression; expect-control value=
  std::vector<std::string> path; // select-item: the names
  std::optional<int> viewKind;   // screenshot view:<kind>
};

struct StepScriptError {
  int line = 0;
  std::string message;
};

struct StepScript {
  std::vector<UiStep> steps;
  std::vector<StepScriptError> errors; // empty when every line parsed
};

StepScript ParseStepScript(std::string_view text);

// The words of one line: blanks separate them, double quotes hold a word with blanks. False
// (with the reason) for an unclosed quote.
bool SplitStepWords(std::string_view line, std::vector<std::string>& words, std::string& error);

// --- The step log -----------------------------------------------------------------------
// "ok N: step", "FAIL N: step: reason" (N the step's line), "script done", a line for
// every message box shown: "box: <text>", with " (default)" when nobody had queued an
// answer and its default answered it, a line for every dialog the following steps go on
// in: "dialog: <name>", and one for every file or folder dialog a choose-file path answered
// instead of the user: "file dialog: <title>". Line breaks of a text become blanks.
std::string StepOkLine(const UiStep& step);
std::string StepFailLine(const UiStep& step, const std::string& reason);
inline constexpr std::string_view kScriptDoneLine = "script done";
std::string MessageBoxLine(const std::string& text, bool answeredByDefault);
std::string DialogLine(const std::string& name);
// A file or folder dialog that a choose-file path answered: "file dialog: <title>".
std::string FileDialogLine(const std::string& title);

} // namespace vantrel
