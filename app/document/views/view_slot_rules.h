// The rules of a view record that its window follows: which template makes the kind's
// window, which ribbon command opens the kind and which kind a command opens, the window
// titles (custom captions included), whether a view lists many items, and showing, hiding
// and making the record's frame through the window side.
#pragma once

#include <string>

#include "app/document/document/view_state/view_slot.h"
#include "platform/ui_services/user_prompt.h"

namespace vantrel {

class CScriptDoc;

// The kind of window a view kind is shown in.
enum class ViewTemplate { None, Grid, Graph, Override };
ViewTemplate ViewTemplateOf(int kind);

// The ribbon command that opens the kind; exception kinds without a command of their own
// open with 2890; 0 for kind 12 and kinds outside 0..31.
int GetViewCommandId(int kind);
// The kind a view command stands for; -1 for every other command. The report commands that
// open their kind by a command of their own (3260, 3265, 3270, 3360, 3527) give -1 too,
// although the kinds' commands are those.
int GetViewKindOfCommand(int command);

// The kind's title: its text from the string table (exception kinds with " - " and their
// type's name, graphs 2 to 5 with their number, the override view in the project's
// override wording), then " - " and a suffix where the kind has one now: graph 1 of a
// project with data shows " - Events" while its event window is open, else " - Compare
// Forecasts" while the compare-forecasts bar is shown.
std::string GetViewTitle(CScriptDoc& doc, int kind);
// The record's title: the custom title, with " - " and the suffix string when both are
// there; else the custom title; else the kind's title.
std::string GetViewSlotTitle(CScriptDoc& doc, const CViewSlot& slot, int suffixStringId = 0);
// Keeps the text as the record's custom title; the kind's own title clears it instead, so
// the window follows the kind's title when the language changes.
void SetViewSlotCustomTitle(CScriptDoc& doc, CViewSlot& slot, const std::string& text);

// The view lists many items as rows: the override report unless it is the summary layout
// with header rows; the outlier report, numeric output, item report, query report, product
// mapping report, item comments, override file, transaction and record reports and every
// exception view.
bool IsMultiItemView(const CScriptDoc& doc, const CViewSlot& slot);

// The window side of a record's frame.
class ViewFrames {
 public:
  virtual ~ViewFrames() = default;
  // Makes the kind's frame from the template, shown and active; its number, 0 when none
  // could be made.
  virtual int CreateFrame(int kind, ViewTemplate from) = 0;
  virtual void ShowFrame(int frameId) = 0;
  virtual void HideFrame(int frameId) = 0;
};

// Makes the record's frame and binds it to the record; a kind without a window (12), or a
// frame that cannot be made, shows the command-failed message and binds nothing.
bool CreateViewSlotFrame(CViewSlot& slot, ViewFrames& frames, platform::UserPrompt& prompt);
// Shows the record's frame, making it when there is none yet, and marks the record open.
void ShowViewSlot(CViewSlot& slot, ViewFrames& frames, platform::UserPrompt& prompt);
// Hides the record's frame (it stays bound, for the next show) and marks the record closed.
void HideViewSlot(CViewSlot& slot, ViewFrames& frames);

} // namespace vantrel
