// The windows the item editing commands talk to: the level-order dialog of the hierarchy
// reorder, the text box of a rename and the product-mapping window. The desktop program
// implements them; batch mode and a document without windows get the headless dialogs (no
// dialog shown, so no choice made) and no product-mapping window at all.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/core/session/session.h"

namespace vantrel {

class CScriptDoc;

// One level as the level-order dialog lists it.
struct LevelOrderEntry {
  int rawLevel = 0; // 0-based level of the input
  std::string name; // the level's column name
};

class ItemEditingUi {
 public:
  virtual ~ItemEditingUi() = default;
  // The level-order dialog over the levels in their current order, with the active item's
  // level and the number of top levels that stay fixed; the chosen order of raw levels,
  // nullopt on Cancel.
  virtual std::optional<std::vector<int>> ChooseLevelOrder(const std::vector<LevelOrderEntry>& levels,
                                                           int activeLevel, int fixedLevels) = 0;
  // The text box of a rename with its prompt and the current name; nullopt on Cancel.
  virtual std::optional<std::string> AskText(const std::string& prompt, const std::string& initial) = 0;
  // The progress window of a walk over items lets the window system handle its messages;
  // false when the planner cancelled the walk there.
  virtual bool PumpProgressWindow() = 0;

  // The dialogs above that a command opens and a run may not have.
  enum class Window { LevelOrder, Rename };
  // Why the window cannot be shown (a run without windows, a window this build does not have
  // yet); empty when it can. The enabling rules of the commands that open it ask.
  virtual std::string WhyNotShown(Window window) const = 0;
};

// Without a main window there is no dialog to ask and no window to open: every choice is
// "cancelled", so the commands that need one say so instead of guessing.
class HeadlessItemEditingUi final : public ItemEditingUi {
 public:
  std::optional<std::vector<int>> ChooseLevelOrder(const std::vector<LevelOrderEntry>&, int, int) override {
    return std::nullopt;
  }
  std::optional<std::string> AskText(const std::string&, const std::string&) override { return std::nullopt; }
  // No window to pump: only the run's own cancel flag stops a walk.
  bool PumpProgressWindow() override { return true; }
  std::string WhyNotShown(Window) const override { return kReasonShowsNoWindows; }
};

// The modeless product-mapping window. Only a main window has it
// (DocumentServices::productMapping is null without one): the product-mapping command is then
// refused by name, and nothing follows the active item.
class MappingWindow {
 public:
  virtual ~MappingWindow() = default;
  virtual bool IsOpen() const = 0;
  // Creates and shows the window for the document (raises it when it is open already).
  virtual void Open(CScriptDoc& doc) = 0;
  // The active item changed: an open window takes it as its target.
  virtual void FollowActiveItem() = 0;
};

} // namespace vantrel
