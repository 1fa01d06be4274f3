// Step files parsed into their records, their errors with line numbers, and the lines of the
// step log.
#include "app/ui/testing/step_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantrel {
namespace {

// Checks the parser of step files and the lines of the step log. The two helpers parse a text of
// one line and insist on exactly one step or on no step at all, so the tests can compare a
// record's fields or an error's message directly. The tests go from the kinds and arguments of
// whole lines to the typed fields read from them, then to line numbers and error messages, and end
// with the text the log gives for steps, boxes and dialogs.
UiStep OnlyStep(const std::string& line) {
  const StepScript script = ParseStepScript(line);
  EXPECT_TRUE(script.errors.empty()) << line << ": "
                                     << (script.errors.empty() ? "" : script.errors[0].message);
  EXPECT_EQ(script.steps.size(), 1u) << line;
  // An empty record stands in when nothing parsed, so a failed check above does not go on to read
  // past the end of the steps.
  return script.steps.empty() ? UiStep{} : script.steps[0];
}

// Gives the message of the single error; with none or several it gives a text such as "<0
// errors>", which matches no expected message and shows the count when the comparison fails.
std::string OnlyError(const std::string& line) {
  const StepScript script = ParseStepScript(line);
  EXPECT_TRUE(script.steps.empty()) << line;
  return script.errors.size() == 1 ? script.errors[0].message
                                   : "<" + std::to_string(script.errors.size()) + " errors>";
}

TEST(StepScript, EveryStepOfTheListParsesIntoItsRecord) {
  struct Case {
    std::string line;
    UiStepKind kind;
    std::vector<std::string> arguments;
  };
  // Steps with an optional last word appear with and without it, such as "quit" and "quit
  // discard". Words such as "none" stay plain arguments here.
  const std::vector<Case> cases = {
      {"wait-idle", UiStepKind::WaitIdle, {}},
      {"wait-idle 2.5", UiStepKind::WaitIdle, {"2.5"}},
      {"wait-next-second", UiStepKind::WaitNextSecond, {}},
      {"command 2611", UiStepKind::Command, {"2611"}},
      {"ribbon 2611", UiStepKind::Ribbon, {"2611"}},
      {"ribbon-tab 0", UiStepKind::RibbonTab, {"0"}},
      {"expect-command 2886 checked", UiStepKind::ExpectCommand, {"2886", "checked"}},
      {"select-item North/P1", UiStepKind::SelectItem, {"North/P1"}},
      {"item-menu North/P1 2198", UiStepKind::ItemMenu, {"North/P1", "2198"}},
      {"item-menu North none", UiStepKind::ItemMenu, {"North", "none"}},
      {"control-menu 1517 2130", UiStepKind::ControlMenu, {"1517", "2130"}},
      {"control-menu 1427 none", UiStepKind::ControlMenu, {"1427", "none"}},
      {"expect-window \"^Demand - Vantrel Zelt$\"", UiStepKind::ExpectWindow, {"^Demand - Vantrel Zelt$"}},
      {"expect-no-window Save", UiStepKind::ExpectNoWindow, {"Save"}},
      {"show-view 0", UiStepKind::ShowView, {"0"}},
      {"expect-view 0", UiStepKind::ExpectView, {"0"}},
      {"expect-view 0 \"Forecast Report\"", UiStepKind::ExpectView, {"0", "Forecast Report"}},
      {"expect-no-view 4", UiStepKind::ExpectNoView, {"4"}},
      {"zoom 0", UiStepKind::Zoom, {"0"}},
      {"close-view 0", UiStepKind::CloseView, {"0"}},
      {"move-view 0 10 20 300 200", UiStepKind::MoveView, {"0", "10", "20", "300", "200"}},
      {"page 2", UiStepKind::Page, {"2"}},
      {"expect-control 1473", UiStepKind::ExpectControl, {"1473"}},
      {"expect-control 1473 value=^12$", UiStepKind::ExpectControl, {"1473", "value=^12$"}},
      {"set 1473 \"twelve months\"", UiStepKind::Set, {"1473", "twelve months"}},
      {"spin 3004 +3", UiStepKind::Spin, {"3004", "+3"}},
      {"press 1", UiStepKind::Press, {"1"}},
      {"press-link \"^mailto:\"", UiStepKind::PressLink, {"^mailto:"}},
      {"answer yes", UiStepKind::Answer, {"yes"}},
      {"choose-file \"/tmp/input data/demand.csv\"", UiStepKind::ChooseFile, {"/tmp/input data/demand.csv"}},
      {"print-to out/report.pdf", UiStepKind::PrintTo, {"out/report.pdf"}},
      {"expect-message \"cannot be opened\"", UiStepKind::ExpectMessage, {"cannot be opened"}},
      {"expect-no-message", UiStepKind::ExpectNoMessage, {}},
      {"key ctrl+s", UiStepKind::Key, {"ctrl+s"}},
      {"cell 3 \"^P1$\" \"Jan 2024\" 120", UiStepKind::Cell, {"3", "^P1$", "Jan 2024", "120"}},
      {"select-cell 3 \"^Forecast$\" \"^2025-\"", UiStepKind::SelectCell, {"3", "^Forecast$", "^2025-"}},
      {"expect-text 0 \"1[0-9]{2}\"", UiStepKind::ExpectText, {"0", "1[0-9]{2}"}},
      {"scroll-to 0 \"^Holdout\"", UiStepKind::ScrollTo, {"0", "^Holdout"}},
      {"filter 8 \"^ItemId2\"", UiStepKind::Filter, {"8", "^ItemId2"}},
      {"graph-select 1 1 3", UiStepKind::GraphSelect, {"1", "1", "3"}},
      {"graph-drag 1 2 600.5", UiStepKind::GraphDrag, {"1", "2", "600.5"}},
      {"graph-menu 11 2781", UiStepKind::GraphMenu, {"11", "2781"}},
      {"graph-menu 1 none", UiStepKind::GraphMenu, {"1", "none"}},
      {"check 2059 \"Select All\" 0", UiStepKind::Check, {"2059", "Select All", "0"}},
      {"screenshot main.png", UiStepKind::Screenshot, {"main.png"}},
      {"screenshot report.png view:0", UiStepKind::Screenshot, {"report.png", "view:0"}},
      {"dump state.json", UiStepKind::Dump, {"state.json"}},
      {"checkpoint opened", UiStepKind::Checkpoint, {"opened"}},
      {"quit", UiStepKind::Quit, {}},
      {"quit discard", UiStepKind::Quit, {"discard"}},
  };
  for (const Case& c : cases) {
    const UiStep step = OnlyStep(c.line);
    EXPECT_EQ(step.kind, c.kind) << c.line;
    // The arguments leave out the step's name and the quotes around a word: expect-view 0
    // "Forecast Report" gives two arguments, 0 and Forecast Report.
    EXPECT_EQ(step.arguments, c.arguments) << c.line;
    // The text keeps the line as written, quotes included, because the log repeats it.
    EXPECT_EQ(step.text, c.line);
  }
}

TEST(StepScript, TheWordsOfAStepAreReadIntoItsFields) {
  EXPECT_EQ(OnlyStep("command 2611").number, 2611);
  EXPECT_DOUBLE_EQ(OnlyStep("wait-idle 2.5").seconds, 2.5);
  // The quotes keep the spaces inside one word, and the slash then splits that word into the names
  // of the path.
  EXPECT_EQ(OnlyStep("select-item \"North Region/P 1\"").path,
            (std::vector<std::string>{"North Region", "P 1"}));
  EXPECT_EQ(OnlyStep("item-menu \"North Region/P 1\" 2207").path,
            (std::vector<std::string>{"North Region", "P 1"}));
  // The number is the command in the second word, since the first word is the item's path.
  EXPECT_EQ(OnlyStep("item-menu North 2207").number, 2207);
  // Both words are numbers here, and the field takes the command, 2340, not the control, 1517.
  EXPECT_EQ(OnlyStep("control-menu 1517 2340").number, 2340);
  EXPECT_EQ(OnlyError("control-menu 1517 open"), "the command is not a whole number");
  // A slash at the end leaves an empty last name, which is refused rather than dropped.
  EXPECT_EQ(OnlyError("item-menu North/ 2207"), "the item path \"North/\" has an empty name");
  // The first word goes to the number and the other four, in their order, to the rectangle.
  EXPECT_EQ(OnlyStep("move-view 13 10 20 300 200").rectangle, (std::vector<int>{10, 20, 300, 200}));
  EXPECT_EQ(OnlyStep("move-view 13 10 20 300 200").number, 13);
  // The argument is cut at the equals sign: "value" becomes the state and the rest, "^1[0-9]$",
  // the pattern.
  const UiStep control = OnlyStep("expect-control 1473 value=^1[0-9]$");
  EXPECT_EQ(control.state, "value");
  EXPECT_EQ(control.pattern, "^1[0-9]$");
  // The second word of a screenshot is read in two ways: with "view:" in front it gives a view
  // kind, otherwise, as in the next check, a pattern.
  EXPECT_EQ(OnlyStep("screenshot report.png view:14").viewKind, 14);
  EXPECT_EQ(OnlyStep("screenshot main.png \"^Demand\"").pattern, "^Demand");
  EXPECT_EQ(OnlyStep("quit save").state, "save");
  // The sign is required in the script but a plus leaves no trace in the number: +3 is 3 and -12
  // is -12.
  EXPECT_EQ(OnlyStep("spin 3004 +3").number, 3);
  EXPECT_EQ(OnlyStep("spin 3004 -12").number, -12);
  // Inside quotes \" and \\ stand for a quote and a backslash.
  EXPECT_EQ(OnlyStep(R"(set 1473 "say \"hi\" \\ bye")").arguments[1], R"(say "hi" \ bye)");
}

TEST(StepScript, BlankLinesAndCommentsAreSkippedAndStepsKeepTheirLines) {
  // The text mixes a comment, an empty line, spaces around a step and a Windows line end.
  const StepScript script =
      ParseStepScript("# open the project\n\n  select-item North/P1  \r\ncommand 2611\n");
  ASSERT_TRUE(script.errors.empty());
  ASSERT_EQ(script.steps.size(), 2u);
  EXPECT_EQ(script.steps[0].line, 3);
  // The spaces on both sides and the carriage return are gone from the text.
  EXPECT_EQ(script.steps[0].text, "select-item North/P1");
  EXPECT_EQ(script.steps[1].line, 4);
}

TEST(StepScript, EveryBadLineIsReportedWithItsLineAndTheRestStillParses) {
  // Three bad lines stand between two good ones, so the parser has to go on after each error.
  const StepScript script = ParseStepScript("command 2611\nfly away\ncommand\nanswer maybe\nquit\n");
  ASSERT_EQ(script.errors.size(), 3u);
  EXPECT_EQ(script.errors[0].line, 2);
  EXPECT_EQ(script.errors[0].message, "unknown step \"fly\"");
  EXPECT_EQ(script.errors[1].line, 3);
  EXPECT_EQ(script.errors[1].message, "wrong number of arguments; the step is: command <id>");
  EXPECT_EQ(script.errors[2].line, 4);
  EXPECT_EQ(script.errors[2].message, "\"maybe\" is not one of yes|no|ok|cancel|retry");
  EXPECT_EQ(script.steps.size(), 2u);

  // The whole word must be a number; reading just its leading digits would accept this as 26.
  EXPECT_EQ(OnlyError("command 26x1"), "the command id is not a whole number");
  EXPECT_EQ(OnlyError("ribbon Forecast"), "the element id is not a whole number");
  EXPECT_EQ(OnlyError("ribbon-tab"), "wrong number of arguments; the step is: ribbon-tab <n>");
  // 12 is a gap inside the range and 32 the first value past its end, so both limits of the rule
  // are checked.
  EXPECT_EQ(OnlyError("show-view 12"), "\"12\" is no view kind (0 to 31 but 12)");
  EXPECT_EQ(OnlyError("show-view 32"), "\"32\" is no view kind (0 to 31 but 12)");
  EXPECT_EQ(OnlyError("expect-command 2611 pressed"),
            "\"pressed\" is not one of enabled|disabled|checked|unchecked");
  // Two slashes in a row leave an empty name in the middle of the path.
  EXPECT_EQ(OnlyError("select-item North//P1"), "the item path \"North//P1\" has an empty name");
  // The third number is the width, here 0, while the height of 200 would pass.
  EXPECT_EQ(OnlyError("move-view 0 10 20 0 200"), "a width and height must be above 0");
  EXPECT_EQ(OnlyError("wait-idle -1"), "\"-1\" is no number of seconds");
  EXPECT_EQ(OnlyError("set 1473 \"unclosed"), "a quote is not closed");
  EXPECT_EQ(OnlyError("quit now"), "\"now\" is not one of save|discard");
  // A bare 3 is a number but has no sign, and the sign is what gives the direction.
  EXPECT_EQ(OnlyError("spin 3004 3"), "\"3\" is no signed number of steps (+n or -n)");
  EXPECT_EQ(OnlyError("spin 3004 +x"), "\"+x\" is no signed number of steps (+n or -n)");
  EXPECT_EQ(OnlyError("expect-no-message extra"),
            "wrong number of arguments; the step is: expect-no-message");
  // A search from the back that may only match at position 0 tests how the message starts; what
  // follows the quoted pattern is left open.
  EXPECT_EQ(OnlyError("expect-window \"(unclosed\"").rfind("bad regular expression \"(unclosed\"", 0), 0u);
  // The row pattern "ok" is valid and the column pattern is not, so the second pattern is checked
  // as well.
  EXPECT_EQ(OnlyError("cell 0 ok \"[\" 1").rfind("bad regular expression \"[\"", 0), 0u);
  EXPECT_EQ(OnlyError("check 2059 P0001 yes"), "\"yes\" is not one of 0|1");
  EXPECT_EQ(OnlyError("filter 12 Product"), "\"12\" is no view kind (0 to 31 but 12)");
  EXPECT_EQ(OnlyError("filter 8 \"(\"").rfind("bad regular expression \"(\"", 0), 0u);
  EXPECT_EQ(OnlyError("press-link \"(\"").rfind("bad regular expression \"(\"", 0), 0u);
  // One bad period is enough to refuse the step, though the other one is a whole number.
  EXPECT_EQ(OnlyError("graph-select 1 one 3"), "the forecast periods are no whole numbers");
  // Digits followed by a letter are refused for a decimal value too, not cut to 6.
  EXPECT_EQ(OnlyError("graph-drag 1 2 6x"), "the value is no number");
  EXPECT_EQ(OnlyError("graph-drag 12 2 600"), "\"12\" is no view kind (0 to 31 but 12)");
  EXPECT_EQ(OnlyError("graph-menu 1 Copy"), "the command is not a whole number");
}

TEST(StepLog, LinesNameTheStepItsLineAndTheReason) {
  const StepScript script = ParseStepScript("\ncommand 2611\n");
  ASSERT_EQ(script.steps.size(), 1u);
  EXPECT_EQ(StepOkLine(script.steps[0]), "ok 2: command 2611");
  EXPECT_EQ(StepFailLine(script.steps[0], "the command is disabled"),
            "FAIL 2: command 2611: the command is disabled");
  EXPECT_EQ(kScriptDoneLine, "script done");
  // The flag adds " (default)" at the end, so the log tells a default answer from a given one.
  EXPECT_EQ(MessageBoxLine("Save changes to Demand?", false), "box: Save changes to Demand?");
  // The run of two line breaks becomes a single space, which keeps a box of several paragraphs on
  // one line of the log.
  EXPECT_EQ(MessageBoxLine("Warning - timestamps.\r\n\r\nContact support.", true),
            "box: Warning - timestamps. Contact support. (default)");
  EXPECT_EQ(DialogLine("\"Add Layout\" (210)"), "dialog: \"Add Layout\" (210)");
}

} // namespace
} // namespace vantrel
