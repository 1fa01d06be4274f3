/*
 * Runs a step script against the running program and reports how it went. An observer made from
 * environment variables waits for the start-up, reads the script and hands it to a runner, which
 * passes itself as host to a StepRun; a step goes through Execute, where an empty string means
 * success and other text is the reason for the failure. Modal dialogs block the code that opened
 * them, so TakeDialog continues the script from inside the dialog's own event loop. Menus, message
 * boxes and file dialogs are answered through callbacks and queues, so an answer must be in place
 * before the action that asks for it. Choosers and takers capture the runner or locals and are
 * removed again after use.
 */
#include "app/ui/testing/wx/ui_script_runner.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <regex>
#include <sstream>
#include <thread>

#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/document/view_registry.h"
#include "app/document/views/view_slot_rules.h"
#include "app/ui/dialogs/wx/hyperlink_ctrl.h"
#include "app/ui/dialogs/wx/menu_adapter.h"
#include "app/ui/dialogs/wx/queued_file_answers.h"
#include "app/ui/grid/wx/report_printout.h"
#include "app/ui/navigator/wx/navigator_pane.h"
#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/testing/wx/graph_mouse.h"
#include "app/ui/testing/wx/state_dump.h"
#include "app/ui/testing/wx/ui_driver.h"
#include "app/ui/testing/wx/view_grids.h"
#include "app/ui/windows/wx/child_frame.h"
#include "app/ui/windows/wx/mdi_area.h"

namespace vantrel::ui {
namespace {

// The checkpoint step's failure text spells out 120 s, so a change here needs the same change
// there.
constexpr auto kCheckpointWait = std::chrono::seconds(120);
// Upper bound only: the steps that wait for graph paints go on with the last drawn state when it
// runs out.
constexpr auto kGraphPaintWait = std::chrono::seconds(10);

// Takes the text only as a whole: "12" gives 12 with ok true, while "12x" stops after two of three
// characters and sets ok to false though 12 is returned. Empty text and numbers beyond int make
// stoi throw, which becomes ok false and 0. The flag is overwritten on each call, so test it
// before the next one.
int WholeInt(const std::string& text, bool& ok) {
  try {
    std::size_t used = 0;
    const int value = std::stoi(text, &used);
    ok = used == text.size();
    return value;
  } catch (const std::exception&) {
    ok = false;
    return 0;
  }
}

// Searches anywhere in the text, so the pattern "12" also finds "312"; a script that means the
// whole text has to anchor it as "^12$". A malformed pattern throws std::regex_error from the
// constructor.
bool RegexFinds(const std::string& pattern, const std::string& text) {
  return std::regex_search(text, std::regex(pattern, std::regex::ECMAScript));
}

// The first shown hyperlink in or under the window whose address matches.
CHyperLink* FindLink(wxWindow& window, const std::string& pattern) {
  // The window itself is tested before its children, so of several matching links the outermost,
  // then the earliest in child order, wins.
  auto* link = dynamic_cast<CHyperLink*>(&window);
  if (link != nullptr && link->IsShown() && RegexFinds(pattern, link->Address())) return link;
  for (wxWindow* child : window.GetChildren()) {
    if (CHyperLink* found = FindLink(*child, pattern)) return found;
  }
  return nullptr;
}

// Why a planner's click cannot reach the control: it is not on screen, or part of it lies
// outside one of the windows it is in (cut off at a window's edge); empty when it can.
std::string WhyUnreachable(const wxWindow& control) {
  // IsShownOnScreen also takes the parents into account, so a control on a hidden page counts as
  // not shown even when its own flag says shown.
  if (!control.IsShownOnScreen()) return "it is not shown";
  const wxRect rect = control.GetScreenRect();
  for (const wxWindow* parent = control.GetParent(); parent != nullptr; parent = parent->GetParent()) {
    // A top-level window's screen rectangle includes its title bar and borders, where a child
    // cannot be seen, so its client area is used instead; inner windows count with their whole
    // rectangle.
    const wxRect area = parent->IsTopLevel()
                            ? wxRect(parent->ClientToScreen(wxPoint(0, 0)), parent->GetClientSize())
                            : parent->GetScreenRect();
    // The whole control must fit, not just its middle: in an area from x 0 to 400, a button at x
    // 380 that is 80 wide ends at 460 and is reported with the window that cuts it off.
    if (!area.Contains(rect)) {
      const std::string name = parent->GetName().utf8_string();
      return "it lies outside its window " + name;
    }
    // A dialog is not clipped by the frame that owns it, so the walk ends at the first top-level
    // window.
    if (parent->IsTopLevel()) break;
  }
  return {};
}

// Splits at each slash, with no way to escape one within a label. "A/B" gives two parts, "A//B"
// has an empty part in the middle, a slash at the end adds nothing, and an empty path gives no
// parts.
std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> parts;
  std::stringstream stream(path);
  for (std::string part; std::getline(stream, part, '/');) parts.push_back(part);
  return parts;
}

// wxTopLevelWindows holds frames and dialogs alike, so the window steps can check for either by
// title.
std::vector<std::string> ShownWindowTitles() {
  std::vector<std::string> titles;
  for (const wxWindow* window : wxTopLevelWindows) {
    const auto* top = dynamic_cast<const wxTopLevelWindow*>(window);
    if (top != nullptr && top->IsShown()) titles.push_back(top->GetTitle().utf8_string());
  }
  return titles;
}

// Gives 0 for a word it does not know; the answer step relies on this to refuse it before anything
// is queued.
int AnswerId(const std::string& answer) {
  if (answer == "yes") return wxID_YES;
  if (answer == "no") return wxID_NO;
  if (answer == "ok") return wxID_OK;
  if (answer == "cancel") return wxID_CANCEL;
  if (answer == "retry") return wxID_OK; // Retry takes the place of OK
  return 0;
}

// The name a dialog goes by in the log and the failures: its title, with its window name
// (its dialog id) where it has one.
std::string DialogName(const wxDialog& dialog) {
  // "dialog" is the name the toolkit gives a wxDialog created without one, so it tells nothing and
  // is dropped. A dialog titled Save with the name 1234 is written as "Save" (1234), with the
  // title in quotes.
  const std::string title = "\"" + dialog.GetTitle().utf8_string() + "\"";
  const std::string name = dialog.GetName().utf8_string();
  return name.empty() || name == "dialog" ? title : title + " (" + name + ")";
}

} // namespace

// Moves by dragging the caption, then sizes through the area's own tracking, and returns an empty
// string on success. The sizing starts only after the move worked, since it takes x and y as the
// window's corner.
std::string MoveAndSizeView(UiDriver& driver, int kind, int x, int y, int width, int height) {
  if (const DriveResult moved = driver.MoveView(kind, x, y); !moved.ok) return moved.reason;
  CMainFrame& frame = driver.Frame();
  const int id = frame.ViewWindowId(kind);
  // Track gets edges, not a size: x 10, y 20, width 300 and height 200 become {10, 20, 310, 220}.
  // EndMoveOrSize then closes the tracking begun here.
  frame.Area().Track(id, {x, y, x + width, y + height});
  frame.Area().EndMoveOrSize(id);
  driver.WaitIdle();
  return {};
}

// Keeps references to the driver and the log, so both have to outlive the runner; the artifacts
// folder is its own copy.
UiScriptRunner::UiScriptRunner(UiDriver& driver, std::ostream& log, std::filesystem::path artifacts)
    : driver_(driver), log_(log), artifacts_(std::move(artifacts)) {}

// The taker installed by Run holds a pointer to this runner, while the boxes may live longer than
// it does.
UiScriptRunner::~UiScriptRunner() { driver_.Boxes().SetDialogTaker({}); }

// The run is created before the taker is installed, because TakeDialog declines dialogs as long as
// there is no run. The file answers exist only during the run, and the choose-file step uses them
// without a check, so steps must not be executed outside it.
int UiScriptRunner::Run(const StepScript& script) {
  run_ = std::make_unique<StepRun>(script, static_cast<StepRunHost&>(*this));
  driver_.Boxes().SetDialogTaker([this](wxDialog& dialog) { return TakeDialog(dialog); });
  fileAnswers_ =
      std::make_unique<QueuedFileAnswers>([this](const std::string& title) { Log(FileDialogLine(title)); });
  const int status = run_->Run();
  // Dialogs shown after the run get their default answers again; file dialogs are shown.
  driver_.Boxes().SetDialogTaker({});
  fileAnswers_.reset();
  return status;
}

// Returns false, leaving the dialog to its default answer, when no run is in progress. Otherwise
// it returns true at once and queues the real work, since the dialog is not yet modal here and a
// step run now would act before its loop turns.
bool UiScriptRunner::TakeDialog(wxDialog& dialog) {
  if (!run_ || run_->Finished()) return false;
  // The queued call and the two callbacks below run later, when the dialog may already be
  // destroyed; the weak reference then reads as null instead of dangling.
  wxWeakRef<wxDialog> taken(&dialog);
  // The dialog's loop runs once it is shown; the steps go on from its first turn.
  dialog.CallAfter([this, taken] {
    // Between the queueing and this turn the dialog may have been closed, or shown without a modal
    // loop; then there is nothing to run steps in.
    if (!taken || !taken->IsModal()) return;
    StepDialog steps;
    steps.name = DialogName(*taken);
    steps.isOpen = [taken] { return taken && taken->IsModal(); };
    // Lets the run close a dialog that is still open, as Cancel. IsModal is asked first because
    // EndModal is valid only while the modal loop runs.
    steps.end = [taken] {
      if (taken && taken->IsModal()) taken->EndModal(wxID_CANCEL);
    };
    // Entering and leaving must enclose the steps: in between, the driver finds controls in this
    // dialog and does not count the commands waiting for it as unfinished work. Dialogs opened by
    // those steps nest the same way.
    driver_.EnterDialog(*taken);
    run_->RunInDialog(steps);
    driver_.LeaveDialog();
  });
  return true;
}

bool UiScriptRunner::WaitIdle() { return driver_.WaitIdle(); }

// The line is flushed with std::endl, so the log is complete up to the last step even if the
// program dies in the next one.
void UiScriptRunner::Log(const std::string& line) { log_ << line << std::endl; }

// The window the steps acted in: the innermost dialog when one is open.
void UiScriptRunner::WriteFailureFiles() {
  if (driver_.FrameClosing()) return; // nothing left to show
  // Null when no dialog is entered; the main window is pictured then.
  wxWindow* window = driver_.InnermostDialog();
  driver_.Screenshot(window != nullptr ? *window : driver_.Frame(), artifacts_ / "failure.png");
  std::ofstream(artifacts_ / "failure.json") << driver_.Dump().dump(2) << std::endl;
}

// The menu the right click opens is logged ("menu:" and one line per entry) and answered
// with the command, which must be an enabled entry of it; "none" closes it.
std::string UiScriptRunner::ChooseFromCellMenu(int kind, const std::string& pattern,
                                               const std::string& command) {
  // The click is passed as a function because ChooseFromMenu has to install its choosers first;
  // the menu opens, and asks for its answer, during the click itself.
  return ChooseFromMenu(command, [&] {
    return RightClickViewCell(driver_.Frame(), kind, std::regex(pattern, std::regex::ECMAScript));
  });
}

std::string UiScriptRunner::ChooseFromItemMenu(const std::vector<std::string>& path,
                                               const std::string& command) {
  return ChooseFromMenu(command, [&] {
    NavigatorPane& tree = driver_.Frame().Navigator();
    const wxTreeItemId entry = tree.FindByPath(path);
    if (!entry.IsOk()) return DriveResult::Failed("the navigator shows no such item");
    // The entry is scrolled into view first, as the tree has no bounding rectangle for an entry
    // outside its visible part and the next call would fail.
    tree.EnsureVisible(entry);
    wxRect label;
    if (!tree.GetBoundingRect(entry, label, true))
      return DriveResult::Failed("the item's entry is not shown");
    // The tree's own right-click notification, at the middle of the entry's label.
    wxTreeEvent click(wxEVT_TREE_ITEM_MENU, &tree, entry);
    // For a label at x 40 with a width of 60 the click lands at x 70. The rectangle was asked for
    // the text only, so the icon and the empty space beside the label do not shift the middle.
    click.SetPoint(wxPoint(label.x + label.width / 2, label.y + label.height / 2));
    tree.HandleWindowEvent(click);
    return DriveResult{true, {}};
  });
}

// Installs choosers, performs the click, removes the choosers and then judges what the menu
// reported. The chooser logs the menu's outline and picks the wanted entry only if it is enabled,
// so a step cannot run a command that a user could not have picked.
std::string UiScriptRunner::ChooseFromMenu(const std::string& command,
                                           const std::function<DriveResult()>& click) {
  CMainFrame& frame = driver_.Frame();
  // "none" becomes 0, the value that also tells the menu that nothing was chosen, so the menu is
  // logged and closed without a command.
  const int wanted = command == "none" ? 0 : std::atoi(command.c_str());
  bool shown = false;
  bool offered = false;
  const auto choose = [&](const MenuModel& menu) {
    shown = true;
    Log("menu:");
    for (const std::string& line : MenuOutline(menu)) Log("  " + line);
    // A std::function rather than a plain lambda, because it calls itself for submenus. An entry
    // counts only if each popup on the way to it is enabled too: an enabled command below a
    // disabled submenu is not offered.
    const std::function<bool(const MenuModel&)> enabled = [&](const MenuModel& level) {
      return std::any_of(level.Entries().begin(), level.Entries().end(), [&](const MenuEntry& entry) {
        return (entry.command == wanted && entry.enabled) ||
               (entry.popup && entry.enabled && enabled(*entry.popup));
      });
    };
    offered = wanted != 0 && enabled(menu);
    return offered ? wanted : 0;
  };
  // The frame's menus and those a dialog pops up itself.
  frame.SetPopupMenuChooser(choose);
  SetPopupCommandChooser(choose);
  const DriveResult clicked = click();
  // The choosers refer to local variables of this method, so they must be gone before it returns;
  // a menu opened later would otherwise write into a dead stack frame.
  frame.SetPopupMenuChooser({});
  SetPopupCommandChooser({});
  driver_.WaitIdle();
  // The most basic cause is reported first: a click that failed also leaves no menu, and a missing
  // menu also offers no entry. With "none" the last check is skipped, so a menu that showed is
  // enough.
  if (!clicked.ok) return clicked.reason;
  if (!shown) return "the right click opened no menu";
  if (wanted != 0 && !offered) return "the menu offers no enabled entry " + command;
  return {};
}

// A chain of tests, one for each verb, each of which also demands the arguments it reads. A known
// verb with too few of them therefore falls through to the last line and fails there.
std::string UiScriptRunner::Execute(const UiStep& step) {
  const std::vector<std::string>& a = step.arguments;
  const auto need = [&](std::size_t count) { return a.size() >= count; };
  // Shared by the number parsers below and rewritten by each of them; it says nothing until one
  // has run.
  bool ok = true;
  // The step's name as written; the parser has checked it and its arguments.
  const std::string verb = step.text.substr(0, step.text.find_first_of(" \t"));
  // Once the program closed its window, only the boxes it showed on the way can be checked.
  if (driver_.FrameClosing() && verb != "expect-exit" && verb != "expect-message" &&
      verb != "expect-no-message")
    return "the program's window has closed";
  CMainFrame& frame = driver_.Frame();

  if (verb == "wait-idle") {
    const int seconds = need(1) ? WholeInt(a[0], ok) : 60;
    if (!ok) return "the seconds are no number";
    return driver_.WaitIdle(std::chrono::seconds(seconds)) ? "" : "the program did not come to rest";
  }
  if (verb == "wait-next-second") {
    // The program stamps some times to the second (a comment's last update): once the clock
    // has turned, what the steps before did lies strictly before the times of what follows.
    const std::time_t start = std::time(nullptr);
    while (std::time(nullptr) == start) driver_.Pump(std::chrono::milliseconds(50));
    // Turning the clock may have let timers start new work, so the program is brought to rest
    // again before the next step.
    return driver_.WaitIdle() ? "" : "the program did not come to rest";
  }
  if (verb == "command" && need(1)) {
    const int id = WholeInt(a[0], ok);
    if (!ok) return "the command id is no number";
    return driver_.Command(id).reason;
  }
  if (verb == "ribbon" && need(1)) {
    const int id = WholeInt(a[0], ok);
    if (!ok) return "the element id is no number";
    return driver_.ClickRibbon(id).reason;
  }
  if (verb == "ribbon-tab" && need(1)) {
    const int index = WholeInt(a[0], ok);
    if (!ok) return "the category is no number";
    return driver_.SelectRibbonCategory(index).reason;
  }
  if (verb == "expect-command" && need(2)) {
    const int id = WholeInt(a[0], ok);
    if (!ok) return "the command id is no number";
    // A graph's commands are checked by the series it drew at its last paint: its last change
    // is drawn first, as it is before a user can open its menu again.
    driver_.AwaitGraphPaints(kGraphPaintWait);
    const CommandUpdate update = driver_.CommandState(id);
    // Both senses of each flag are listed, so one lookup serves the four states: for a disabled
    // command "enabled" is found as false and fails, while "disabled" is found as true. A word not
    // in the map is an error in the script, not a failed check.
    const std::map<std::string, bool> states = {{"enabled", update.enabled},
                                                {"disabled", !update.enabled},
                                                {"checked", update.checked},
                                                {"unchecked", !update.checked}};
    const auto found = states.find(a[1]);
    if (found == states.end()) return "unknown state " + a[1];
    if (found->second) return {};
    // Which rule said no, and which view the command went to: most commands act on the
    // active view.
    std::string failure = "the command is not " + a[1];
    if (!update.reason.empty()) failure += " (" + update.reason + ")";
    return failure + "; the active view is " +
           std::to_string(frame.ViewKindOf(frame.Area().Model().Active()));
  }
  if (verb == "select-item" && need(1)) return driver_.SelectItem(SplitPath(a[0])).reason;
  if (verb == "item-menu" && need(2)) return ChooseFromItemMenu(SplitPath(a[0]), a[1]);
  if ((verb == "expect-window" || verb == "expect-no-window") && need(1)) {
    bool any = false;
    // The pattern is tried on dialogs and frames alike, and one match decides; expect-no-window
    // therefore needs a pattern narrow enough to miss the main window's title.
    for (const std::string& title : ShownWindowTitles()) any = any || RegexFinds(a[0], title);
    if (verb == "expect-window") return any ? "" : "no shown window's title matches";
    return any ? "a shown window's title matches" : "";
  }
  // Reads the first argument, so it may be called only after need(1) or more has held. It also
  // leaves its result in the shared ok.
  const auto kindArgument = [&](int& kind) {
    kind = WholeInt(a[0], ok);
    return ok;
  };
  int kind = 0;
  if (verb == "show-view" && need(1)) {
    if (!kindArgument(kind)) return "the view kind is no number";
    // A view already shown is brought to the front: the steps after it act on the active view.
    if (driver_.ViewShown(kind)) return driver_.ActivateView(kind).reason;
    // 0 stands for a view kind without a command and must not reach Command as an id.
    const int command = GetViewCommandId(kind);
    if (command == 0) return "no command shows view " + a[0];
    return driver_.Command(command).reason;
  }
  if (verb == "expect-view" && need(1)) {
    if (!kindArgument(kind)) return "the view kind is no number";
    const ChildFrame* window = driver_.ViewWindow(kind);
    if (window == nullptr || !window->IsShown()) return "view " + a[0] + " is not shown";
    // The optional second argument is a pattern for the title; the failure quotes the actual title
    // so that the log shows what was there.
    if (need(2) && !RegexFinds(a[1], window->Title())) return "its title is \"" + window->Title() + "\"";
    return {};
  }
  if (verb == "expect-no-view" && need(1)) {
    if (!kindArgument(kind)) return "the view kind is no number";
    return driver_.ViewShown(kind) ? "view " + a[0] + " is shown" : "";
  }
  if (verb == "zoom" && need(1)) return kindArgument(kind) ? driver_.ZoomView(kind).reason : "no view kind";
  if (verb == "close-view" && need(1))
    return kindArgument(kind) ? driver_.CloseView(kind).reason : "no view kind";
  if (verb == "move-view" && need(5)) {
    if (!kindArgument(kind)) return "the view kind is no number";
    int numbers[4];
    for (int i = 0; i < 4; ++i) {
      // Checked inside the loop because the next number would overwrite ok: in "10 x 300 200" the
      // bad second value would go unnoticed after a good fourth one.
      numbers[i] = WholeInt(a[static_cast<std::size_t>(i + 1)], ok);
      if (!ok) return "the rectangle is no numbers";
    }
    return MoveAndSizeView(driver_, kind, numbers[0], numbers[1], numbers[2], numbers[3]);
  }
  if (verb == "expect-control" && need(1)) {
    const wxWindow* control = driver_.FindControl(a[0]);
    if (control == nullptr) return "no control " + a[0];
    if (!need(2)) return {};
    const std::string& state = a[1];
    if (state == "shown") return control->IsShown() ? "" : "it is hidden";
    if (state == "hidden") return control->IsShown() ? "it is shown" : "";
    if (state == "enabled") return control->IsEnabled() ? "" : "it is disabled";
    if (state == "disabled") return control->IsEnabled() ? "it is enabled" : "";
    // The check box states apply only to a wxCheckBox; for another control they fall through and
    // end as an unknown state.
    if (const auto* check = dynamic_cast<const wxCheckBox*>(control); check && state == "checked")
      return check->GetValue() ? "" : "it is unchecked";
    if (const auto* check = dynamic_cast<const wxCheckBox*>(control); check && state == "unchecked")
      return check->GetValue() ? "it is checked" : "";
    if (state.rfind("value=", 0) == 0) {
      // The value comes from the same DumpWindow that describes windows as JSON, so the text to
      // match is the one found there. In "value=^12$" the six characters up to the equals sign are
      // cut and "^12$" is the pattern.
      const std::string value = DumpWindow(*control)["value"];
      return RegexFinds(state.substr(6), value) ? "" : "its value is \"" + value + "\"";
    }
    return "unknown state " + state;
  }
  if (verb == "press" && need(1)) {
    auto* button = dynamic_cast<wxButton*>(driver_.FindControl(a[0]));
    if (button == nullptr) return "no button " + a[0];
    // The event below goes straight to the handlers, which would run for a disabled button as
    // well, so the state has to be tested here.
    if (!button->IsEnabled()) return "the button " + a[0] + " is disabled";
    // A button only a larger window would show is out of a planner's reach.
    if (const std::string unreachable = WhyUnreachable(*button); !unreachable.empty())
      return "the button " + a[0] + " cannot be clicked: " + unreachable;
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    // Handled synchronously: if the handler opens a modal dialog, this call returns only after
    // that dialog has ended, and the steps meant for it run meanwhile through TakeDialog. The
    // button may be gone by then, so it is not used afterwards.
    button->HandleWindowEvent(click);
    driver_.WaitIdle();
    return {};
  }
  if (verb == "press-link" && need(1)) {
    CHyperLink* link = FindLink(*driver_.ActingWindow(), a[0]);
    if (link == nullptr) return "no link whose address matches " + a[0];
    if (const std::string unreachable = WhyUnreachable(*link); !unreachable.empty())
      return "the link cannot be clicked: " + unreachable;
    link->Click();
    driver_.WaitIdle();
    return {};
  }
  if (verb == "answer" && need(1)) {
    const int answer = AnswerId(a[0]);
    if (answer == 0) return "unknown answer " + a[0];
    // Only queued here; the answer waits for a later box, so this step belongs before the one that
    // causes the question.
    driver_.Boxes().Queue(answer);
    return {};
  }
  if (verb == "choose-file" && need(1)) {
    fileAnswers_->Queue(a[0]);
    return {};
  }
  // The next print job goes to the PDF file without the print dialog.
  if (verb == "print-to" && need(1)) {
    QueuePrintToFile(a[0]);
    return {};
  }
  if (verb == "expect-message" && need(1)) {
    const std::vector<std::string> texts = driver_.BoxTexts();
    for (std::size_t i = checkedBoxes_; i < texts.size(); ++i) {
      if (RegexFinds(a[0], texts[i])) {
        // Moves the mark past all boxes shown so far, not just the matching one. With three boxes,
        // one already checked and the second matching, the mark goes from 1 to 3, and the third
        // can no longer be expected or complained about.
        checkedBoxes_ = texts.size();
        return {};
      }
    }
    return "no box shown since the last expected one matches";
  }
  if (verb == "expect-no-message") {
    // Looks at the boxes since the last matched one and leaves the mark where it is, so an
    // unexpected box keeps failing this check until an expect-message passes it.
    return driver_.BoxTexts().size() > checkedBoxes_ ? "a box was shown: " + driver_.BoxTexts().back() : "";
  }
  if (verb == "key" && need(1)) return driver_.Key(a[0]).reason;
  if (verb == "hold" && need(1)) return driver_.HoldKeys(a[0]).reason;
  if (verb == "expect-exit") {
    const std::string failure = driver_.ExpectExit().reason;
    // Tells the observer, through Quit, that it need not close the window after a successful run.
    if (failure.empty()) quit_ = true; // the window closes itself
    return failure;
  }
  if (verb == "screenshot" && need(1)) {
    const wxWindow* window = &frame;
    if (need(2) && a[1].rfind("view:", 0) == 0) {
      // For "view:12" the five characters of the prefix are cut and 12 is the kind. A bad number
      // and a kind without a window both end in the same failure.
      const int viewKind = WholeInt(a[1].substr(5), ok);
      window = ok ? driver_.ViewWindow(viewKind) : nullptr;
      if (window == nullptr) return "no window of " + a[1];
    } else if (need(2)) {
      window = nullptr;
      // The loop does not stop at a match, so with several matching titles the last one in the
      // toolkit's list is pictured.
      for (const wxWindow* top : wxTopLevelWindows) {
        const auto* shown = dynamic_cast<const wxTopLevelWindow*>(top);
        if (shown != nullptr && shown->IsShown() && RegexFinds(a[1], shown->GetTitle().utf8_string()))
          window = top;
      }
      if (window == nullptr) return "no shown window's title matches";
    } else {
      // The acting window's top-level parent, so without a second argument an open dialog is
      // pictured rather than the frame behind it.
      window = wxGetTopLevelParent(driver_.ActingWindow());
    }
    return driver_.Screenshot(*window, artifacts_ / a[0]).reason;
  }
  if (verb == "dump" && need(1)) {
    // A graph's dump is what it drew at its last paint: its last change is drawn first. A
    // graph that cannot paint within the wait is dumped as it last drew.
    driver_.AwaitGraphPaints(kGraphPaintWait);
    std::ofstream file(artifacts_ / a[0]);
    file << driver_.Dump().dump(2) << std::endl;
    // Tested after the flush, so this catches a file that could not be opened as well as one that
    // could not be written in full.
    return file ? "" : "the dump cannot be written";
  }
  if (verb == "checkpoint" && need(1)) {
    // A handshake with something outside the program: for the name "a" it creates a.ready and then
    // waits for a.go to appear. Events are pumped between the looks, so the program stays alive
    // and can be examined meanwhile.
    std::ofstream(artifacts_ / (a[0] + ".ready")).put('\n');
    const auto end = std::chrono::steady_clock::now() + kCheckpointWait;
    while (!std::filesystem::exists(artifacts_ / (a[0] + ".go"))) {
      if (std::chrono::steady_clock::now() > end) return "no " + a[0] + ".go within 120 s";
      driver_.Pump(std::chrono::milliseconds(100));
    }
    return {};
  }
  if (verb == "quit") {
    // The save question gets the answer the step names, whatever answers are queued.
    if (need(1) && a[0] != "save" && a[0] != "discard") return "quit takes save or discard";
    if (need(1)) {
      // Answers left over from earlier steps would be used up first and could reach the save
      // question instead of this one. Without an argument the queue stays as it is.
      driver_.Boxes().ClearQueue();
      driver_.Boxes().Queue(a[0] == "save" ? wxID_YES : wxID_NO);
    }
    quit_ = true;
    // Queued instead of called, so that this step returns its result before the program starts to
    // close its window.
    wxTheApp->CallAfter([&frame] { frame.RouteCommand(ID_APP_EXIT); });
    return {};
  }
  if (verb == "set" && need(2)) return driver_.SetControl(a[0], a[1]).reason;
  // The count comes from the step as already parsed, not from the text arguments; its sign gives
  // the direction.
  if (verb == "spin" && need(1)) return driver_.Spin(a[0], step.number).reason;
  if (verb == "page" && need(1)) {
    const int index = WholeInt(a[0], ok);
    if (!ok) return "the page is no number";
    return driver_.ShowPage(index).reason;
  }
  if (verb == "cell" && need(4)) {
    if (!kindArgument(kind)) return "the view kind is no number";
    return driver_
        .TypeIntoCell(kind, std::regex(a[1], std::regex::ECMAScript),
                      std::regex(a[2], std::regex::ECMAScript), a[3])
        .reason;
  }
  if (verb == "select-cell" && need(3)) {
    if (!kindArgument(kind)) return "the view kind is no number";
    return driver_
        .SelectCell(kind, std::regex(a[1], std::regex::ECMAScript), std::regex(a[2], std::regex::ECMAScript))
        .reason;
  }
  if (verb == "expect-text" && need(2)) {
    if (!kindArgument(kind)) return "the view kind is no number";
    return driver_.ExpectGridText(kind, std::regex(a[1], std::regex::ECMAScript)).reason;
  }
  if (verb == "double-click" && need(2)) {
    if (!kindArgument(kind)) return "the view kind is no number";
    if (!driver_.ViewShown(kind)) return "view " + std::to_string(kind) + " is not shown";
    const DriveResult clicked =
        DoubleClickViewCell(driver_.Frame(), kind, std::regex(a[1], std::regex::ECMAScript));
    driver_.WaitIdle();
    return clicked.reason;
  }
  if (verb == "control-menu" && need(2)) {
    wxWindow* control = driver_.FindControl(a[0]);
    if (control == nullptr) return "no control " + a[0];
    return ChooseFromMenu(a[1], [control] {
      // The control's own right-click request, at its middle.
      wxContextMenuEvent request(
          wxEVT_CONTEXT_MENU, control->GetId(),
          control->ClientToScreen(wxPoint(control->GetClientSize().x / 2, control->GetClientSize().y / 2)));
      request.SetEventObject(control);
      control->HandleWindowEvent(request);
      return DriveResult{true, {}};
    });
  }
  if (verb == "context-menu" && need(3)) {
    if (!kindArgument(kind)) return "the view kind is no number";
    if (!driver_.ViewShown(kind)) return "view " + std::to_string(kind) + " is not shown";
    return ChooseFromCellMenu(kind, a[1], a[2]);
  }
  if ((verb == "graph-select" || verb == "graph-drag" || verb == "graph-menu") && need(2)) {
    if (!kindArgument(kind)) return "the view kind is no number";
    // GraphView is asked only for a shown view; a hidden one and a kind without a graph give the
    // same failure.
    CGraphView* graph = driver_.ViewShown(kind) ? frame.GraphView(kind) : nullptr;
    if (graph == nullptr) return "no graph of view kind " + std::to_string(kind) + " is shown";
    if (verb == "graph-menu") return ChooseFromMenu(a[1], [graph] { return RightClickGraph(*graph); });
    const int first = WholeInt(a[1], ok);
    // A drag opens no menu: one that shows is answered with nothing and the step fails.
    frame.SetPopupMenuChooser([](const MenuModel&) { return 0; });
    // The third argument is a second whole number for a selection, but a decimal amount for a
    // moved point, where a missing one counts as 0.0.
    const DriveResult dragged =
        verb == "graph-select" && need(3)
            ? DragGraphSelection(*graph, first, WholeInt(a[2], ok))
            : DragGraphPoint(*graph, first, need(3) ? std::strtod(a[2].c_str(), nullptr) : 0.0);
    frame.SetPopupMenuChooser({});
    driver_.WaitIdle();
    return dragged.reason;
  }
  if (verb == "filter" && need(2)) {
    if (!kindArgument(kind)) return "the view kind is no number";
    if (!driver_.ViewShown(kind)) return "view " + std::to_string(kind) + " is not shown";
    const DriveResult clicked =
        ClickFilterButton(driver_.Frame(), kind, std::regex(a[1], std::regex::ECMAScript));
    driver_.WaitIdle();
    return clicked.reason;
  }
  if (verb == "check" && need(3)) {
    // Checked here because the comparison below would take any other word for "0" and clear the
    // box.
    if (a[2] != "0" && a[2] != "1") return "check takes 0 or 1";
    const DriveResult checked =
        driver_.CheckEntry(a[0], std::regex(a[1], std::regex::ECMAScript), a[2] == "1");
    driver_.WaitIdle();
    return checked.reason;
  }
  if (verb == "activate" && need(2)) {
    const DriveResult activated = driver_.ActivateEntry(a[0], a[1]);
    driver_.WaitIdle();
    return activated.reason;
  }
  if (verb == "scroll-to" && need(2)) {
    if (!kindArgument(kind)) return "the view kind is no number";
    return driver_.ScrollToGridText(kind, std::regex(a[1], std::regex::ECMAScript)).reason;
  }
  if (verb == "unclosed-quote") return "a double quote is not closed";
  return "unknown step or missing arguments";
}

// --- The program's script ------------------------------------------------------------------

namespace {

// Owns what must outlast a single run: the log stream and the box answers. The log is declared
// before the boxes and so is destroyed after them, which keeps the listener's stream alive as long
// as the boxes are.
class UiScriptObserver final : public StartupObserver {
 public:
  UiScriptObserver(std::filesystem::path script, std::filesystem::path log, std::filesystem::path artifacts)
      : script_(std::move(script)), log_(log), artifacts_(std::move(artifacts)) {
    // The boxes are answered from here on, so those of the start-up are caught too.
    boxes_.SetListener(
        [this](const ShownBox& box) { log_ << MessageBoxLine(box.text, box.byDefault) << std::endl; });
  }

  void OnStarted(CVntWxApp& app) override {
    // Deferred to the event loop, because the steps pump events and open dialogs, which has to
    // wait until the start-up call has returned.
    app.CallAfter([this, &app] {
      CMainFrame* frame = app.MainFrame();
      if (frame == nullptr) return;
      std::ifstream file(script_);
      std::stringstream text;
      text << file.rdbuf();
      // The driver borrows the observer's boxes, so messages shown during the start-up can still
      // be expected by the script, and an answer queued by quit remains when the driver is gone.
      // The runner is declared after the driver because it uses it in its destructor.
      UiDriver driver(*frame, boxes_);
      UiScriptRunner runner(driver, log_, artifacts_);
      if (!file) log_ << "FAIL 0: the script " << script_.string() << " cannot be read" << std::endl;
      // An unreadable script counts as a failed run, so that the exit status cannot pass for
      // success.
      const int status = file ? runner.Run(ParseStepScript(text.str())) : kScriptFailedStatus;
      app.SetExitStatus(status);
      // A second close here would compete with the one already queued by quit or under way after
      // expect-exit. After a failure the window is closed below regardless, so the program does
      // not hang.
      if (status == 0 && runner.Quit()) return; // the quit step closes the window
      if (status != 0) {
        // A failed script closes without saving.
        if (CScriptDoc* doc = frame->Document()) doc->SetModified(false);
      }
      // Forced, so the window's close handler cannot keep it open and the program ends with the
      // status set above.
      frame->Close(true);
    });
  }

 private:
  std::filesystem::path script_;
  std::ofstream log_;
  std::filesystem::path artifacts_;
  BoxAnswers boxes_;
};

} // namespace

// Returns null when no script is named, so a normal start gets no observer. Unset and empty
// variables are treated alike; the artifacts then go to the current folder and the log to the
// standard error stream.
std::unique_ptr<StartupObserver> MakeUiScriptObserverFromEnvironment() {
  const char* script = std::getenv("VANTREL_UI_SCRIPT");
  if (script == nullptr || *script == '\0') return nullptr;
  const char* log = std::getenv("VANTREL_UI_LOG");
  const char* artifacts = std::getenv("VANTREL_UI_ARTIFACTS");
  const std::filesystem::path folder = artifacts != nullptr && *artifacts != '\0' ? artifacts : ".";
  std::error_code ignored;
  // The error code overload does not throw; if the folder cannot be made, the program still starts
  // and the steps that write there find out.
  std::filesystem::create_directories(folder, ignored);
  return std::make_unique<UiScriptObserver>(script, log != nullptr && *log != '\0' ? log : "/dev/stderr",
                                            folder);
}

} // namespace vantrel::ui
