// The report window's context menu as its caption opens it: the report grid's menu with the
// entries that the report kind and the project offer. Opened from the caption, no cell is
// clicked, so the entries that act on a clicked row (an item status, a model term, an
// event code of a row) are left out.
#pragma once

#include <optional>
#include <string>

#include "app/ui/dialogs/menu_model.h"
#include "app/ui/frames/frame_util.h"

namespace vantrel {
class CScriptDoc;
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

// The state as the project and the program's strings give it.
GridMenuState GridMenuStateOf(const CScriptDoc& doc, bool debugKeys);

// The report grid's menu for the kind (a report grid kind), as the caption opens it.
MenuModel BuildGridFrameMenu(int kind, const GridMenuState& state, const FrameMenuText& texts);

} // namespace vantrel::ui
