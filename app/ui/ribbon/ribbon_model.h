// The ribbon as data: its categories, panels and elements (buttons, their drop-down menus,
// combo boxes, spin edits, labels), the texts they show, the commands the settings switch
// off, the menus that list the open project's graphs, events and model definitions, the
// layout and units combo boxes and the quick-access toolbar's order. The wx ribbon draws
// what this holds; the command registry says how each command shows.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/core/session/session.h"
#include "app/ui/dialogs/list_fill.h"

namespace vantrel::ui {

enum class RibbonKind { Button, SmallButton, Radio, Combo, Spin, Label, Separator };

struct RibbonElement {
  int id = 0; // the command id; 0 for a separator
  RibbonKind kind = RibbonKind::Button;
  std::string label; // the ribbon label table's until the string texts are applied
  std::string description;
  std::string tooltip;
  int width = 0;                // combo boxes
  int spinMin = 0, spinMax = 0; // spin edits
  bool hidden = false;
  std::vector<RibbonElement> items; // the drop-down menu, in order
};

struct RibbonPanel {
  std::string name;
  bool hidden = false;
  std::vector<RibbonElement> elements;
};

struct RibbonCategory {
  std::string name;
  std::vector<RibbonPanel> panels;
};

// Where the texts come from: a string of the string table, and the ribbon tooltip and
// description of an element; nullopt when it has none.
struct RibbonTexts {
  std::function<std::optional<std::string>(int stringId)> string;
  std::function<std::optional<std::string>(int elementId)> tooltip;
  std::function<std::optional<std::string>(int elementId)> description;
};
// The program's string tables, and the ribbon tables of the installed language module or,
// where it has no text, the built-in English ones.
RibbonTexts ProgramRibbonTexts();

// The settings the ribbon's hidden commands follow.
struct RibbonSwitches {
  bool debugKeys = false;
  bool queryReport = false;
  bool inheritOverrides = false;
  bool superProject = false;
};
// The switches as the run's settings and debug mode set them.
RibbonSwitches RibbonSwitchesOf(const Session& session);

// What the dynamic menus list of the open project.
struct RibbonProjectFacts {
  int numGraphs = 1;
  // Per graph 1..5 that has a window record: its shown title (stored or default).
  std::map<int, std::string> graphTitles;
  std::vector<std::string> eventNames;
  std::vector<std::string> componentModels;
  std::vector<std::string> regressionModels;
  std::vector<std::string> learningModels;
};

// At most this many definitions of a kind are listed; longer names are shortened.
inline constexpr std::size_t kMaxRibbonDefinitions = 10;
inline constexpr std::size_t kMaxRibbonMenuText = 80;

class RibbonModel {
 public:
  // The layout with the ribbon label table's labels, nothing hidden.
  RibbonModel();

  // Applies the texts (label table, tooltips, descriptions, panel and category names) and hides the
  // commands the switches turn off; done once, as the ribbon is made.
  void Build(const RibbonTexts& texts, const RibbonSwitches& switches);
  // Rebuilds the graph, events, component, regression and machine-learning menus.
  void Refresh(const RibbonProjectFacts& facts, const RibbonTexts& texts);

  // The index-th element carrying the id: categories in order, then the backstage; menu
  // entries count where they stand. Null when there is none.
  RibbonElement* FindRibbonElement(int id, int index = 0);
  const RibbonElement* FindRibbonElement(int id, int index = 0) const;
  // The panel that holds the first element of the id; null when none.
  const RibbonPanel* PanelOf(int id) const;
  // Whether the element and its panel show (an absent element does not).
  bool IsShown(int id) const;

  // The category list: position 0 is the File tab, whose entries open the backstage.
  const std::vector<RibbonCategory>& Categories() const { return categories_; }
  const RibbonCategory& Backstage() const { return backstage_; }
  const std::string& FileLabel() const { return fileLabel_; }
  // The quick-access toolbar's commands in the layout's order, and those shown by default.
  static const std::vector<int>& DefaultQuickAccess();
  static bool QuickAccessShownByDefault(int id);
  // The label table: command id -> string id, later entries replacing earlier ones.
  static const std::map<int, int>& LabelTable();

  // Every element id, in search order (for dumps and the check that all are present).
  std::vector<int> ElementIds() const;

 private:
  // Gives the panels the layout leaves without a name theirs.
  void NameUnnamedPanels(const RibbonTexts& texts);
  void SetMenu(int id, bool everyCopy, const std::vector<std::pair<int, std::string>>& entries);
  void Hide(int id);
  RibbonPanel* FindPanel(int id);
  template <typename Visit>
  void ForEachElement(Visit&& visit);

  std::vector<RibbonCategory> categories_;
  RibbonCategory backstage_;
  std::string fileLabel_;
};

// Replaces the button's menu by the entries (command id and text; id 0 a separator), each a
// plain button; a separator never ends the menu.
void SetRibbonButtonMenu(RibbonElement& button, const std::vector<std::pair<int, std::string>>& entries);

// --- The combo boxes and spin edits -------------------------------------------------------
struct ComboFill {
  std::vector<ListEntry> entries;
  int selection = -1;
  int dropDownHeight = 0; // pixels; 0 leaves the box's own
  std::string description;
  std::string caption; // empty: unchanged
};

struct UnitChoice {
  std::string name;
  bool available = true;
};
// One entry per unit, " (NA)" after those not available, the current index selected.
ComboFill FillUnitsCombo(const std::vector<UnitChoice>& units, int currentIndex);
// The units entry the typed text names (with or without its " (NA)"); nullopt refuses it.
std::optional<int> ResolveUnitsText(const ComboFill& fill, const std::string& typed);

struct LayoutChoice {
  std::string name;
  std::string description;
};
// The layout selector: the add-layout entry, then every layout (when the project has
// data), the active one selected while the windows still show it.
ComboFill FillLayoutCombo(const std::vector<LayoutChoice>& layouts, bool hasData, bool matchesActive,
                          const std::string& activeName, bool setCaption, const RibbonTexts& texts);

// A spin edit's typed value: a number held to the range; nullopt (refused) for anything else.
std::optional<int> ParseSpinValue(const std::string& text, int minimum, int maximum);

// The quick-access commands back in the default order: the default commands that are
// present, in the default order; nullopt when the toolbar already shows exactly that.
std::optional<std::vector<int>> RestoreQuickAccessCommands(const std::vector<int>& defaults,
                                                           const std::vector<int>& current);

} // namespace vantrel::ui
