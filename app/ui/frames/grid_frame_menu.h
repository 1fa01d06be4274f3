// The report window's context menu as its caption opens it: the report grid's menu with the
// entries that the report kind and the project offer. Opened from the caption, no cell is
// clicked, so the entries that act on a clicked row (an item status, a model term, an
// event code of a row) are left out.
#pragma once

#include <optional>
#include <string>

#include "app/document/editing/event_schedules.h"
#include "app/ui/dialogs/menu_model.h"
#include "app/ui/frames/frame_util.h"

namespace vantrel {
class _inivalex;
class ProjectSettingsRecord;
} // namespace vantrel

namespace vantrel::ui {

// What the menu depends on besides the report kind.
struct GridMenuState {
  bool debugKeys = false;
  bool preferredLevelEnabled = false;            // the option "EnablePrefHierLevel"
  bool outliersTabular = false;                  // the outlier report lists the outliers as a table
  bool keepsOverrideRows = false;                // the project has override rows
  bool overrideMode83 = false;                   // the option "OverrideMode83"
  std::optional<std::string> hideEmptyCellsText; // string 2188, "prompt\ntext"
  std::optional<std::string> allDatesText;       // string 37340
};

// A term of the dynamic-regression model that a clicked row shows.
struct GridMenuModelTerm {
  std::string text;      // its display text
  bool greyed = false;   // a reserved term of a definition that lists its terms
  std::string dummyName; // a "_PERIOD", "_SPIKE" or "_STEP" term's name (it can be edited)
};

// What a right click on a cell adds to the menu's state: the clicked row and current cell.
struct GridCellClick {
  bool statusCell = false;            // the current cell, below the captions, offers the status choice
  std::optional<std::string> addTerm; // the display text of the term the row suggests
  std::optional<GridMenuModelTerm> modelTerm; // the model's term the row shows
  bool mayModifyProject = false;              // the project may be changed
  bool hasRowPeriods = false;                 // the window's rows map to periods
  std::optional<EventCodeMenu> eventCodes;    // the row names an item and a period
  std::optional<std::string> editText;        // string 33454
};

// The event-code sub-menu (the one holding 2118) as an item and period fill it: the period
// line, the selection command and the codes in use; the sub-menu's entry enabled as they say.
void FillEventCodeMenu(MenuModel& menu, const EventCodeMenu& codes);

// The state as the project's options and settings record and the program's strings give it.
GridMenuState GridMenuStateOf(const _inivalex& options, const ProjectSettingsRecord& settings,
                              bool debugKeys);

// The report grid's menu for the kind (a report grid kind), as the caption opens it.
MenuModel BuildGridFrameMenu(int kind, const GridMenuState& state, const FrameMenuText& texts);
// The same menu as a right click on a cell opens it: the entries of the clicked row kept.
MenuModel BuildGridCellMenu(int kind, const GridMenuState& state, const GridCellClick& click,
                            const FrameMenuText& texts);

} // namespace vantrel::ui
