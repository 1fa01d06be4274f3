// Drives the desktop program as its user would, for tests and step files: commands by id,
// items by their path in the navigator, controls by window name (their control ids), cells of
// the views' grids by their row and column labels, keys and clicks, modal boxes answered through
// BoxAnswers, steps inside modal dialogs, screenshots of windows and a JSON dump of the
// program's state. Keys and the view windows' clicks are delivered inside the program, never
// through the X server's test extension: presses made that way did not reach the captions under
// Xvfb, and keys went to another program's window when tests shared the display.
#pragma once

#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/weakref.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "app/commands/registry/command_registry.h"
#include "app/ui/shell/command_keys.h"
#include "app/ui/testing/wx/box_answers.h"

namespace vantrel::ui {

class CMainFrame;
class ChildFrame;

// What a step did: done, or failed with the reason.
struct DriveResult {
  bool ok = true;
  std::string reason;
  static DriveResult Failed(std::string why) { return {false, std::move(why)}; }
};

class UiDriver {
 public:
  // With boxes of its own, or those installed before the program started.
  // The frame reads the keys held with commands from the driver while it lives.
  explicit UiDriver(CMainFrame& frame);
  UiDriver(CMainFrame& frame, BoxAnswers& boxes);
  ~UiDriver();
  UiDriver(const UiDriver&) = delete;
  UiDriver& operator=(const UiDriver&) = delete;

  // Processes events until none is pending and no command runs (but those that wait for the
  // dialogs the driver acts in), at most `limit`; false when the program did not come to rest
  // in time.
  bool WaitIdle(std::chrono::milliseconds limit = std::chrono::seconds(60));
  // Processes events for the time given (mouse and key input needs the X server's turn).
  void Pump(std::chrono::milliseconds time);
  // Processes events until every graph view on the screen has painted what changed since its
  // last paint, at most `limit`. The toolkit paints on its own clock, after the events, so a
  // program at rest may not have drawn its last change yet.
  void AwaitGraphPaints(std::chrono::milliseconds limit);

  // The command as a menu or ribbon click gives it; fails when the command is disabled.
  DriveResult Command(int id);
  // The keys ("shift", "ctrl", "shift+ctrl") held with the next command from the ribbon, a
  // menu or Command; no keys after it.
  DriveResult HoldKeys(const std::string& keys);
  // Waits until the program's main window is closing on its own, at most `limit`.
  DriveResult ExpectExit(std::chrono::milliseconds limit = std::chrono::seconds(30));
  // The main window is closing or gone: no step can act in it any more.
  bool FrameClosing() const;
  CommandUpdate CommandState(int id) const;
  // The ribbon element clicked as a user clicks it; fails when it is absent, hidden or
  // disabled. Category n of the ribbon selected (0: File, the backstage).
  DriveResult ClickRibbon(int id);
  DriveResult SelectRibbonCategory(int index);
  // Selects the navigator entry at the label path, as a click on it does.
  DriveResult SelectItem(const std::vector<std::string>& path);

  // The view kind's window (null when it has none).
  ChildFrame* ViewWindow(int kind) const;
  bool ViewShown(int kind) const;
  // Makes the shown window of the view kind the active one, as a click into it does; fails
  // when it is not shown or another window stays active.
  DriveResult ActivateView(int kind);
  // The caption's buttons and the caption itself, clicked with the mouse.
  DriveResult ZoomView(int kind);
  DriveResult CloseView(int kind);
  // Drags the caption (a move) so that the window's top left lands at the point of the area.
  DriveResult MoveView(int kind, int x, int y);

  // --- Modal dialogs the steps act in ------------------------------------------------
  // From here on the controls, pages and screenshots are those of the dialog (it waits in its
  // own loop), until it is left; dialogs entered inside it likewise.
  void EnterDialog(wxDialog& dialog);
  void LeaveDialog();
  // The innermost dialog entered and still there; null when none.
  wxDialog* InnermostDialog() const;
  // A modeless dialog shown over the frame (the product-mapping window); null when none.
  static const wxDialog* ShownModelessDialog();
  // The titles of the dialogs entered, innermost last.
  std::vector<std::string> DialogTitles() const;
  // The window the steps act in: the innermost dialog entered, else the active top-level
  // window, else the main window.
  wxWindow* ActingWindow() const;

  // The shown control of the name in the window (the acting window when null).
  wxWindow* FindControl(const std::string& name, wxWindow* within = nullptr) const;
  // A key press ("Escape", "ctrl+F2", "a") as the program's window in front gets it.
  DriveResult Key(const std::string& keys);
  // The control gets the text as a user gives it: an edit or spin the text as typed; a check
  // box or radio button "0" or "1"; a choice, combo or single-selection list the first entry
  // the text matches as a case-insensitive regular expression (an editable combo the text as
  // typed when none matches); a multiple-selection list
  // every entry it matches. The control's own event follows, as after a user's change.
  DriveResult SetControl(const std::string& name, const std::string& text, wxWindow* within = nullptr);
  // A double-click on a single-selection list's entry: the first entry the text matches is
  // selected as SetControl selects it, then the list's double-click event follows.
  DriveResult ActivateEntry(const std::string& name, const std::string& text);
  // Steps an up-down control (a spin button, or a spin control's arrows) by the signed number
  // of steps as its arrow buttons do, one step and its events at a time, stopping at its range.
  DriveResult Spin(const std::string& name, int steps);
  // Sets the check of the first entry whose text matches (case sensitive) among the check
  // boxes and check lists in and under the control (a Select All box before its list), as a
  // click on the entry's box does; the control's own event follows.
  DriveResult CheckEntry(const std::string& name, const std::regex& entry, bool checked,
                         wxWindow* within = nullptr);
  // Turns the property sheet (or other page book) of the window to its page `index`, from 0.
  DriveResult ShowPage(int index, wxWindow* within = nullptr);

  // --- The views' grids --------------------------------------------------------------
  // Types the text into the first cell of the view kind's shown grids whose row and column
  // labels match, as a user does: the cell selected, the text typed into its editor, Enter.
  DriveResult TypeIntoCell(int kind, const std::regex& row, const std::regex& column,
                           const std::string& text);
  // Makes the first cell of the view kind's shown grids whose row and column labels match the
  // current one, as a click on it does; the view's commands then act on it.
  DriveResult SelectCell(int kind, const std::regex& row, const std::regex& column);
  // Fails unless some text of the view kind's shown grids matches.
  DriveResult ExpectGridText(int kind, const std::regex& pattern) const;
  // Scrolls the view kind's first shown grid with a matching text so that the text's row is
  // its top row, as a reader scrolls to a section; fails when no text matches.
  DriveResult ScrollToGridText(int kind, const std::regex& pattern);

  BoxAnswers& Boxes() { return *boxes_; }
  std::vector<std::string> BoxTexts() const;

  // The window's client area as a PNG file, as the program drew it even where other windows
  // cover it (on an X display with the composite extension); the folder is made when missing.
  DriveResult Screenshot(const wxWindow& window, const std::filesystem::path& file);
  nlohmann::json Dump() const;

  CMainFrame& Frame() const { return frame_; }

 private:
  // The mouse event at the screen point, to the window, as the toolkit would deliver it.
  void SendMouse(wxWindow& window, wxEventType type, const wxPoint& screen);
  // The window a key press reaches.
  wxWindow& KeyTarget() const;

  // A dialog the steps act in, and the commands that were running when it was entered: they
  // wait for the dialog and do not keep the program from rest.
  struct DialogScope {
    wxWeakRef<wxDialog> dialog;
    int commandsWaiting = 0;
  };

  CMainFrame& frame_;
  std::unique_ptr<BoxAnswers> ownBoxes_;
  std::shared_ptr<ScriptedKeys> keys_ = std::make_shared<ScriptedKeys>();
  // Cleared when the main window is destroyed (a command closed the program).
  wxWeakRef<wxWindow> alive_;
  BoxAnswers* boxes_;
  std::vector<DialogScope> dialogs_;
};

} // namespace vantrel::ui
