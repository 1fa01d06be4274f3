/*
 * Turns the fixed ribbon layout into the ribbon of one session. RibbonModel copies the layout's
 * categories and backstage; Build then lays labels, tooltips and descriptions over the elements by
 * command id, names panels and categories and sets hidden flags from the switches, while Refresh
 * rewrites five menus from the project's facts. Elements are reached through one depth-first walk
 * that stops when its visitor returns true. An id may occur several times, so a lookup takes the
 * first copy in layout order. The functions at the end fill combo boxes, read typed spin values
 * and order quick-access commands without touching the model.
 */
#include "app/ui/ribbon/ribbon_model.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "app/ui/ribbon/ribbon_layout.h"
#include "platform/language/language_texts.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {
namespace {

// Command id -> string id, in the order the labels are applied; a later entry replaces an
// earlier one (the outliers button first takes the settings word, then its own).
constexpr std::pair<int, int> kLabels[] = {
    {57600, 33637}, {57601, 34390}, {57603, 34391}, {57604, 33740}, {57602, 34392}, {2977, 34395},
    {2978, 34434},  {57607, 34435}, {57665, 34393}, {2539, 34373},  {3090, 34449},  {2692, 34449},
    {34377, 34377}, {2534, 34378},  {57651, 34379}, {3028, 33522},  {2751, 34288},  {2608, 33672},
    {2958, 33602},  {2593, 33466},  {2272, 33476},  {2274, 34381},  {3218, 33340},  {2276, 33406},
    {2278, 34400},  {2277, 34466},  {2279, 34467},  {2275, 34468},  {3030, 33464},  {3092, 34419},
    {3150, 34594},  {3151, 33340},  {3205, 36656},  {3206, 34419},  {3240, 36691},  {2269, 36701},
    {2766, 34290},  {2265, 34470},  {3029, 33340},  {2266, 33406},  {2270, 34469},  {2282, 34461},
    {3298, 33573},  {2283, 34511},  {2273, 33477},  {2281, 33524},  {2284, 34402},  {2288, 34512},
    {2287, 34513},  {2286, 34514},  {2285, 34515},  {3089, 34401},  {2268, 33405},  {3275, 33340},
    {2271, 33444},  {2267, 33365},  {2264, 33351},  {2362, 34445},  {2261, 34446},  {2300, 33408},
    {2395, 33832},  {2280, 34442},  {2292, 34443},  {2639, 34444},  {3136, 34444},  {3137, 34572},
    {3138, 34573},  {258, 34510},   {3297, 36735},  {2291, 34463},  {3132, 36658},  {2339, 36727},
    {3515, 37140},  {2299, 34464},  {3219, 36655},  {2611, 33513},  {3015, 34454},  {2158, 33757},
    {2956, 33757},  {2606, 33655},  {3010, 34454},  {2578, 33757},  {2156, 33757},  {2604, 33560},
    {3014, 34454},  {2576, 33757},  {2609, 33674},  {3445, 33674},  {3013, 34454},  {2324, 33757},
    {3447, 37301},  {3458, 37306},  {2610, 33715},  {3012, 34454},  {2591, 33757},  {3527, 37130},
    {3525, 37130},  {3526, 34391},  {3528, 34454},  {3529, 33757},  {3585, 37171},  {3588, 37171},
    {3586, 34454},  {3587, 33757},  {3589, 37215},  {3595, 37257},  {3596, 33711},  {3597, 37258},
    {3676, 33774},  {3677, 37257},  {3678, 33711},  {3679, 37258},  {2607, 33669},  {3290, 34454},
    {2956, 33668},  {3291, 33757},  {2862, 36674},  {3239, 36674},  {3170, 33757},  {3260, 36731},
    {3261, 34454},  {3262, 33757},  {2585, 33668},  {2314, 33429},  {2316, 36688},  {2315, 34543},
    {2313, 34544},  {2565, 34397},  {2564, 33541},  {2561, 33368},  {2713, 34376},  {2599, 34283},
    {2600, 34398},  {2959, 33326},  {2960, 33541},  {2961, 34459},  {2577, 33655},  {3011, 34391},
    {2595, 34508},  {3069, 34508},  {2612, 34508},  {2614, 34410},  {2613, 33522},  {2371, 33757},
    {2575, 33560},  {2586, 33674},  {2588, 37246},  {2592, 37301},  {2543, 33541},  {2542, 33527},
    {2541, 33368},  {2548, 33513},  {2157, 33608},  {3265, 36705},  {3270, 36706},  {3263, 36731},
    {3264, 34391},  {3268, 36705},  {3269, 34391},  {3273, 36706},  {3274, 34391},  {2598, 34412},
    {2536, 33718},  {2531, 34416},  {2583, 34456},  {2584, 34452},  {2345, 34509},  {2192, 34545},
    {2975, 33810},  {2582, 34556},  {3111, 36730},  {57664, 34413}, {2527, 34414},  {57667, 34415},
    {2579, 37158},  {3295, 37157},  {57650, 37180}, {2918, 34423},  {2919, 37181},  {2920, 37182},
    {2921, 37183},  {2955, 33694},  {2976, 34547},  {2601, 34506},  {2957, 33757},  {2968, 34488},
    {3384, 36822},  {33711, 33711}, {36657, 36657}, {36659, 36659}, {33838, 33838}, {33693, 33693},
    {34425, 34425}, {33810, 33810}, {2590, 34437},  {2890, 33505},  {2891, 34440},  {2892, 34264},
    {2894, 33406},  {2893, 36629},  {2895, 33829},  {3280, 34454},  {3281, 34454},  {3282, 34454},
    {3284, 34454},  {3283, 34454},  {3285, 34454},  {3020, 33757},  {3021, 33757},  {3022, 33757},
    {3023, 33757},  {3024, 33757},  {3025, 33757},  {2962, 33505},  {2964, 34440},  {2965, 34264},
    {2963, 33406},  {3182, 36629},  {2966, 33829}};

// Command id -> (label string, description string).
constexpr std::tuple<int, int, int> kDescriptions[] = {{2269, 36701, 36700}, {3515, 37140, 37141}};
// The panel holding the command takes the string as its name.
constexpr std::pair<int, int> kPanelNames[] = {{3008, 34376}, {2267, 34407}, {2271, 34385}, {2265, 33666},
                                               {2299, 36652}, {2604, 34386}, {2575, 34386}, {2583, 33791},
                                               {2969, 33421}, {2362, 34438}, {2541, 37245}, {3295, 34448}};
// Every panel the layout leaves without a name whose first element is the command takes the
// string as its name, on every category that shows such a panel.
constexpr std::pair<int, int> kUnnamedPanelNames[] = {
    {2539, platform::kIdsRibbonPanelData},       {3028, platform::kIdsRibbonPanelGraphs},
    {2608, platform::kIdsRibbonPanelEditing},    {2611, platform::kIdsRibbonPanelReport},
    {3069, platform::kIdsRibbonPanelTracking},   {3525, platform::kIdsRibbonPanelErp},
    {2577, platform::kIdsRibbonPanelOutput},     {3384, platform::kIdsRibbonPanelCollaboration},
    {2968, platform::kIdsRibbonPanelWorkbooks},  {2534, platform::kIdsRibbonPanelSettings},
    {2918, platform::kIdsRibbonPanelWindows},    {3090, platform::kIdsRibbonPanelCalculate},
    {2272, platform::kIdsRibbonPanelSelection},  {3150, platform::kIdsRibbonPanelLearning},
    {2274, platform::kIdsRibbonPanelModels},     {2269, platform::kIdsRibbonPanelCustom},
    {2766, platform::kIdsRibbonPanelRegression}, {3111, platform::kIdsRibbonPanelMapping},
    {2565, platform::kIdsRibbonPanelSettings},   {2564, platform::kIdsRibbonPanelLists},
    {2599, platform::kIdsRibbonPanelArchives},   {3589, platform::kIdsRibbonPanelItemData},
    {2536, platform::kIdsRibbonPanelRun},        {2601, platform::kIdsRibbonPanelArchive},
    {2598, platform::kIdsRibbonPanelControl},    {2345, platform::kIdsRibbonPanelSecurity},
    {2590, platform::kIdsRibbonPanelProjects},   {2192, platform::kIdsRibbonPanelHierarchy},
    {2582, platform::kIdsRibbonPanelOverrides},  {2612, platform::kIdsRibbonPanelReports},
    {2527, platform::kIdsRibbonPanelUpdates},    {57664, platform::kIdsRibbonPanelAbout}};
// The category holding the command's first element takes the string as its name.
constexpr std::pair<int, int> kCategoryNames[] = {{2539, 34382}, {2561, 34477}, {2543, 34409}, {2272, 34383},
                                                  {2604, 34386}, {2601, 34387}, {57664, 34388}};
// Build lays this string over the file label and then copies the result to the backstage name, so
// the two stay equal.
constexpr int kFileLabel = 34389;

// String ids of the dynamic menus.
constexpr int kIdsGraph = 33522;
// These ids repeat the strings kLabels gives the same commands (34288 for 2751, 34419 for 3092,
// 33466 for 2593, 36691 for 3240), so a menu rebuilt by Refresh reads as it did after Build.
// Change both places together.
constexpr int kIdsDiagnostics = 34288;
constexpr int kIdsAddGraph = 34455;
constexpr int kIdsManage = 34419;
constexpr int kIdsEventCodes = 33466;
constexpr int kIdsSelect = 36691;
constexpr int kIdsAutomatic = 33340;
constexpr int kIdsExpertWithMl = 36656;
constexpr int kIdsLayouts = 34376;

std::string Text(const RibbonTexts& texts, int id, const std::string& english) {
  // An unset function is tested first, because calling an empty std::function throws.
  std::optional<std::string> text = texts.string ? texts.string(id) : std::nullopt;
  // A missing or empty text leaves the English one: never an empty button.
  return text && !text->empty() ? *text : english;
}
// The program's own string of the id when the texts have none.
std::string Text(const RibbonTexts& texts, int id) {
  // The program's own string is read before the texts are asked, even when it turns out not to be
  // needed.
  return Text(texts, id, platform::GetResourceString(id));
}

// The element's text of a ribbon table; a missing or empty one leaves the text it has.
std::string ElementText(const std::function<std::optional<std::string>(int)>& table, int id,
                        const std::string& current) {
  // Follows the same rule as Text, but the fallback is what the element already holds, so an
  // absent table leaves the element unchanged.
  std::optional<std::string> text = table ? table(id) : std::nullopt;
  return text && !text->empty() ? *text : current;
}

// The limit counts bytes, not characters, and includes the three dots, so a shortened text never
// exceeds it. The limit must be at least 3, or the subtraction below would wrap around.
std::string Shortened(std::string text) {
  if (text.size() <= kMaxRibbonMenuText) return text;
  // The cut is the first byte left out. In UTF-8 a byte of the form 10xxxxxx continues a
  // character, so if the cut falls on the third byte of a three-byte character it moves back two,
  // and the whole character is dropped instead of leaving a broken piece.
  std::size_t cut = kMaxRibbonMenuText - 3;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut; // whole characters
  return text.substr(0, cut) + "...";
}

// Visits a parent before its items and passes a true result up through every level, which ends the
// walk. The items are read after the visit, so a visitor may replace the menu of the element it is
// given, as SetMenu does, but it must not resize the list that element stands in.
template <typename Visit>
bool VisitElements(std::vector<RibbonElement>& elements, Visit& visit) {
  for (RibbonElement& element : elements) {
    if (visit(element)) return true;
    if (VisitElements(element.items, visit)) return true;
  }
  return false;
}

// Compares addresses, not ids, because the same id can stand in several panels. The pointer must
// come from the present lists; one kept from before a menu was rebuilt may dangle.
bool Holds(const std::vector<RibbonElement>& elements, const RibbonElement* wanted) {
  for (const RibbonElement& element : elements)
    if (&element == wanted || Holds(element.items, wanted)) return true;
  return false;
}

// Adds a separator and then one entry per name, numbered upward from firstId: with 2142, the third
// name gets 2144. Without names the separator is left out too.
void AppendDefinitions(std::vector<std::pair<int, std::string>>& entries,
                       const std::vector<std::string>& names, int firstId) {
  if (names.empty()) return;
  entries.emplace_back(0, "");
  // Names beyond the limit are dropped, because the ids after the range belong to other commands.
  // For events the range is 2142 to 2151, since 2152 is already the select entry in the same menu.
  const std::size_t count = std::min(names.size(), kMaxRibbonDefinitions);
  for (std::size_t i = 0; i < count; ++i)
    entries.emplace_back(firstId + static_cast<int>(i), Shortened(names[i]));
}

} // namespace

RibbonTexts ProgramRibbonTexts() {
  // The inner function captures the kind by value, since it is called long after this helper has
  // returned.
  const auto table = [](platform::ResourceKind kind) {
    return [kind](int id) -> std::optional<std::string> {
      std::string text = platform::WindowText(kind, id);
      // An empty window text is turned into a missing one, so callers see one form of absence and
      // keep the text they have.
      if (text.empty()) return std::nullopt;
      return text;
    };
  };
  return {[](int id) { return platform::LoadResourceString(id); },
          table(platform::ResourceKind::RibbonTooltips), table(platform::ResourceKind::RibbonDescriptions)};
}

RibbonSwitches RibbonSwitchesOf(const Session& session) {
  // The values are a snapshot: a setting changed later has no effect until new switches are taken
  // and passed to Build. They are listed by position, so their order must follow the fields of
  // RibbonSwitches.
  const auto& options = session.Settings().Options;
  return {session.DebugKeys(), options.EnableQueryReport != 0, options.EnableInherOverrides != 0,
          options.EnableSuperProj != 0};
}

// Members are initialised in the order of their declaration, so backstage_ must be declared before
// fileLabel_, which reads its name.
RibbonModel::RibbonModel()
    : categories_(RibbonLayoutCategories()),
      backstage_(RibbonLayoutBackstage()),
      fileLabel_(backstage_.name) {}

// Built on the first call and kept for the life of the program, so the reference stays valid.
// Assignment rather than insertion lets the later of two entries win: 2956 is listed with 33757
// and then 33668, and ends with 33668.
const std::map<int, int>& RibbonModel::LabelTable() {
  static const std::map<int, int> table = [] {
    std::map<int, int> built;
    for (const auto& [id, string] : kLabels) built[id] = string;
    return built;
  }();
  return table;
}

const std::vector<int>& RibbonModel::DefaultQuickAccess() {
  // The order carries meaning: RestoreQuickAccessCommands puts the user's commands back into it.
  static const std::vector<int> commands = {57600, 57601, 57603, 57604, 3008, 2539, 3028, 2608,
                                            2611,  3069,  2577,  2968,  2534, 3090, 2918, 2975};
  return commands;
}

// The three ids are all in the default list above; the other thirteen commands there start out not
// shown.
bool RibbonModel::QuickAccessShownByDefault(int id) { return id == 57603 || id == 3008 || id == 2918; }

// Goes through the categories in layout order and the backstage last. The visitor is handed on as
// one object, so counters it keeps run across all panels, and a true result ends the whole walk,
// not just the current panel.
template <typename Visit>
void RibbonModel::ForEachElement(Visit&& visit) {
  for (RibbonCategory& category : categories_)
    for (RibbonPanel& panel : category.panels)
      if (VisitElements(panel.elements, visit)) return;
  for (RibbonPanel& panel : backstage_.panels)
    if (VisitElements(panel.elements, visit)) return;
}

// The index counts copies from zero. For 2539 with index 1, Home's copy is passed over (0 is less
// than 1) and Import's is returned. The result is null when there are too few copies, and a
// pointer to a menu entry is valid only until that menu is rebuilt.
RibbonElement* RibbonModel::FindRibbonElement(int id, int index) {
  RibbonElement* found = nullptr;
  int seen = 0;
  ForEachElement([&](RibbonElement& element) {
    if (element.id != id || element.kind == RibbonKind::Separator) return false;
    if (seen++ < index) return false;
    found = &element;
    return true;
  });
  return found;
}

const RibbonElement* RibbonModel::FindRibbonElement(int id, int index) const {
  // The cast lets both forms share one search; the search itself changes no element, so constness
  // is kept in effect.
  return const_cast<RibbonModel*>(this)->FindRibbonElement(id, index);
}

// Finds the element first and then the panel that contains that very object, which ties a repeated
// id to its first copy: 2269 gives the panel with the menu button, not the new products panel.
// Menu entries count as well, so 2751 leads to Home's graphs panel through the menu of 3028.
RibbonPanel* RibbonModel::FindPanel(int id) {
  const RibbonElement* element = FindRibbonElement(id);
  if (element == nullptr) return nullptr;
  for (RibbonCategory& category : categories_)
    for (RibbonPanel& panel : category.panels)
      if (Holds(panel.elements, element)) return &panel;
  for (RibbonPanel& panel : backstage_.panels)
    if (Holds(panel.elements, element)) return &panel;
  return nullptr;
}

const RibbonPanel* RibbonModel::PanelOf(int id) const {
  return const_cast<RibbonModel*>(this)->FindPanel(id);
}

// Judges the first copy of the command and its panel. An unknown id counts as not shown, and a
// hidden button does not make the entries of its menu count as hidden.
bool RibbonModel::IsShown(int id) const {
  const RibbonElement* element = FindRibbonElement(id);
  const RibbonPanel* panel = PanelOf(id);
  return element != nullptr && !element->hidden && panel != nullptr && !panel->hidden;
}

// The ids come in walk order, with repeats for commands that stand in several places. Separators
// have id 0 and are left out.
std::vector<int> RibbonModel::ElementIds() const {
  std::vector<int> ids;
  const_cast<RibbonModel*>(this)->ForEachElement([&ids](RibbonElement& element) {
    if (element.id != 0) ids.push_back(element.id);
    return false;
  });
  return ids;
}

// Returning false keeps the walk going, so every copy is hidden, menu entries included. A later
// Build does not clear the flag.
void RibbonModel::Hide(int id) {
  ForEachElement([id](RibbonElement& element) {
    if (element.id == id) element.hidden = true;
    return false;
  });
}

// The steps depend on their order: fixed panel names come before the names for panels still
// without one, and single elements are hidden before a panel is tested for having nothing left to
// show.
void RibbonModel::Build(const RibbonTexts& texts, const RibbonSwitches& switches) {
  std::map<int, std::pair<int, int>> descriptions;
  for (const auto& [id, label, description] : kDescriptions) descriptions[id] = {label, description};
  ForEachElement([&](RibbonElement& element) {
    if (element.id == 0) return false;
    const auto label = LabelTable().find(element.id);
    // Applies to each copy of the command. A command without an entry in the label table keeps the
    // label from the layout.
    if (label != LabelTable().end()) element.label = Text(texts, label->second, element.label);
    element.description = ElementText(texts.description, element.id, element.description);
    // The description table's string is shown over the element's own description.
    const auto description = descriptions.find(element.id);
    // Runs after the two general lookups so that its strings win. For 3515 the label is string
    // 37140 again, and the description becomes string 37141.
    if (description != descriptions.end()) {
      element.label = Text(texts, description->second.first, element.label);
      element.description = Text(texts, description->second.second, element.description);
    }
    element.tooltip = ElementText(texts.tooltip, element.id, element.tooltip);
    return false;
  });
  fileLabel_ = Text(texts, kFileLabel, fileLabel_);
  for (const auto& [id, string] : kPanelNames) {
    // The commands in this table were chosen so that their first copy lies in the intended panel:
    // 2267 names the new products panel, where 2269 would have led to another. A command that is
    // not in the layout is passed over.
    if (RibbonPanel* panel = FindPanel(id)) panel->name = Text(texts, string, panel->name);
  }
  // Must follow the loop above, because it leaves panels that already have a name alone.
  NameUnnamedPanels(texts);
  for (const auto& [id, string] : kCategoryNames) {
    // The category is recognised by the address of the panel it owns. If the command is missing
    // the holder is null and equals no panel, so no name changes.
    const RibbonPanel* holder = PanelOf(id);
    for (RibbonCategory& category : categories_) {
      for (const RibbonPanel& panel : category.panels)
        if (&panel == holder) category.name = Text(texts, string, category.name);
    }
  }
  backstage_.name = fileLabel_;

  const bool debug = switches.debugKeys;
  // Command 2592 is hidden under all switches; the others depend on them. Debug keys bring back
  // 3360, 3265 and 3270, and also show 2610 and 2582 when their own options are off.
  std::set<int> hidden = {2592};
  if (!debug) hidden.insert({3360, 3265, 3270});
  if (!switches.queryReport && !debug) hidden.insert(2610);
  if (!switches.inheritOverrides && !debug) hidden.insert(2582);
  std::set<int> hiddenPanels;
  // The panel is hidden along with its command, or an empty frame with a title would remain.
  if (!switches.inheritOverrides && !debug) hiddenPanels.insert(2582);
  // Unlike the options above, this one is not overridden by the debug keys.
  if (!switches.superProject) hiddenPanels.insert(2590);
  // Hidden with their panel when the panel holds nothing else.
  std::set<int> hiddenAlone = {3445};
  if (!switches.superProject) hiddenAlone.insert(2590);
  for (const int id : hidden) Hide(id);
  for (const int id : hiddenAlone) {
    Hide(id);
    if (RibbonPanel* panel = FindPanel(id)) {
      // Looks at the hidden flags of the panel's own elements, so those hidden by the previous
      // loop count as gone. Command 3445 shares its panel with other reports, which keeps that
      // panel visible, while 2590 stands alone and takes its panel with it.
      const bool alone = std::all_of(panel->elements.begin(), panel->elements.end(),
                                     [](const RibbonElement& e) { return e.hidden; });
      if (alone) panel->hidden = true;
    }
  }
  for (const int id : hiddenPanels) {
    if (RibbonPanel* panel = FindPanel(id)) panel->hidden = true;
  }
  // A separator directly before a hidden element goes with it.
  ForEachElement([](RibbonElement& element) {
    // Starts at the second item because the first has none before it. This looks at menus; the
    // elements placed directly in a panel are not examined.
    for (std::size_t i = 1; i < element.items.size(); ++i)
      if (element.items[i].hidden && element.items[i - 1].kind == RibbonKind::Separator)
        element.items[i - 1].hidden = true;
    return false;
  });
}

// Gives the same name to every matching panel, so the 2539 panels of Home and Import both become
// the data panel. The backstage is not covered.
void RibbonModel::NameUnnamedPanels(const RibbonTexts& texts) {
  for (RibbonCategory& category : categories_) {
    for (RibbonPanel& panel : category.panels) {
      // The test for an empty panel must come before front() is used below, which needs at least
      // one element.
      if (!panel.name.empty() || panel.elements.empty()) continue;
      for (const auto& [id, string] : kUnnamedPanelNames)
        if (panel.elements.front().id == id) panel.name = Text(texts, string);
    }
  }
}

// With everyCopy false the walk stops after the first match, so further copies keep the menu they
// had. The walk goes on into the new entries when it continues, so a menu must not contain its own
// button's id if every copy is to be set, or the entry would be given the menu again without end.
void RibbonModel::SetMenu(int id, bool everyCopy, const std::vector<std::pair<int, std::string>>& entries) {
  ForEachElement([&](RibbonElement& element) {
    if (element.id != id) return false;
    SetRibbonButtonMenu(element, entries);
    return !everyCopy;
  });
}

// Each menu is replaced as a whole, so repeated calls do not pile up entries. Since the new
// entries carry just id, kind and label, the tooltips, descriptions and hidden flags Build gave
// the old ones are gone.
void RibbonModel::Refresh(const RibbonProjectFacts& facts, const RibbonTexts& texts) {
  const std::string graphWord = Text(texts, kIdsGraph);
  std::vector<std::pair<int, std::string>> graphs;
  // Keeps to the five graph commands 2906 to 2910: zero graphs still give one entry, and nine give
  // five.
  const int count = std::clamp(facts.numGraphs, 1, 5);
  for (int graph = 1; graph <= count; ++graph) {
    // Graph 2 gets id 2907 and its own title, shortened to fit. If the title is missing or empty,
    // the entry reads as the translated word followed by the number.
    const auto title = facts.graphTitles.find(graph);
    graphs.emplace_back(2905 + graph, title != facts.graphTitles.end() && !title->second.empty()
                                          ? Shortened(title->second)
                                          : graphWord + " " + std::to_string(graph));
  }
  graphs.insert(graphs.end(),
                {{0, ""}, {2751, Text(texts, kIdsDiagnostics)}, {0, ""}, {2913, Text(texts, kIdsAddGraph)}});
  // The graph button stands under Home and Reports, and both copies must list the same graphs.
  SetMenu(3028, true, graphs);

  const std::string manage = Text(texts, kIdsManage);
  const std::string select = Text(texts, kIdsSelect);
  std::vector<std::pair<int, std::string>> events = {
      {3092, manage}, {0, ""}, {2593, Text(texts, kIdsEventCodes)}, {0, ""}, {2152, select}};
  AppendDefinitions(events, facts.eventNames, 2142);
  // The event button occurs once, so the first match is enough.
  SetMenu(3030, false, events);

  std::vector<std::pair<int, std::string>> components = {{3032, manage}, {0, ""}, {2629, select}};
  AppendDefinitions(components, facts.componentModels, 2618);
  // The first copy is the button with the menu; setting every copy would give the custom component
  // button among the new products a menu as well.
  SetMenu(2269, false, components);

  std::vector<std::pair<int, std::string>> regression = {{3031, manage}, {0, ""}, {2840, select}};
  // The names start at 2841, directly after the select entry 2840.
  AppendDefinitions(regression, facts.regressionModels, 2841);
  SetMenu(2766, false, regression);

  std::vector<std::pair<int, std::string>> learning = {{3151, Text(texts, kIdsAutomatic)},
                                                       {3205, Text(texts, kIdsExpertWithMl)},
                                                       {3206, manage},
                                                       {0, ""},
                                                       {3240, select}};
  // Without learning models the menu ends with the select entry, and no separator is left hanging.
  AppendDefinitions(learning, facts.learningModels, 3241);
  SetMenu(3150, false, learning);
}

// Clearing the old items invalidates pointers to them that a caller may still hold from
// FindRibbonElement.
void SetRibbonButtonMenu(RibbonElement& button, const std::vector<std::pair<int, std::string>>& entries) {
  button.items.clear();
  // The entries 0, A, 0, 0, B, 0 become A, separator, B: the leading and the doubled separator are
  // skipped here, and the trailing one is removed after the loop. Removing one is enough, since
  // two never stand together.
  for (const auto& [id, text] : entries) {
    RibbonElement entry;
    entry.id = id;
    entry.kind = id == 0 ? RibbonKind::Separator : RibbonKind::Button;
    entry.label = text;
    // No separator leads, doubles or ends the menu.
    if (id == 0 && (button.items.empty() || button.items.back().kind == RibbonKind::Separator)) continue;
    button.items.push_back(std::move(entry));
  }
  if (!button.items.empty() && button.items.back().kind == RibbonKind::Separator) button.items.pop_back();
}

// --- Combo boxes, spin edits and the quick-access order ---------------------------------------

namespace {
// The mark after a unit that is not available.
std::string NotAvailable() { return platform::GetResourceString(platform::kIdsUnitNotAvailable); }
constexpr int kLayoutEntryHeight = 25;
// The drop-down is sized for at least this many layouts, so a short list does not open as a
// sliver.
constexpr int kLayoutMinimumEntries = 6;
constexpr const char* kLayoutIndent = "     ";
} // namespace

// Each entry's data is the unit's index, so a choice can be traced back without parsing the text,
// which may carry the mark for an unavailable unit.
ComboFill FillUnitsCombo(const std::vector<UnitChoice>& units, int currentIndex) {
  ComboFill fill;
  for (std::size_t i = 0; i < units.size(); ++i)
    fill.entries.push_back(
        {units[i].name + (units[i].available ? std::string() : NotAvailable()), static_cast<int>(i)});
  // An index outside the list selects nothing: with three units, 0 to 2 are kept, and 3 or a
  // negative index gives -1.
  fill.selection = currentIndex >= 0 && currentIndex < static_cast<int>(units.size()) ? currentIndex : -1;
  return fill;
}

std::optional<int> ResolveUnitsText(const ComboFill& fill, const std::string& typed) {
  if (typed.empty()) return std::nullopt;
  // Accepts a name typed without the mark as well, so an unavailable unit can be entered by its
  // plain name. The match is exact, including case, and the first of two equal names wins.
  for (const ListEntry& entry : fill.entries) {
    if (entry.text == typed || entry.text == typed + NotAvailable()) return entry.data;
  }
  return std::nullopt;
}

ComboFill FillLayoutCombo(const std::vector<LayoutChoice>& layouts, bool hasData, bool matchesActive,
                          const std::string& activeName, bool setCaption, const RibbonTexts& texts) {
  ComboFill fill;
  if (setCaption) fill.caption = Text(texts, kIdsLayouts);
  // The entry for adding a layout is at position 0 with data -1, which sets it apart from the
  // layouts, whose data is their index.
  fill.entries.push_back({Text(texts, platform::kIdsAddLayoutTitle), -1});
  // One row is added for the first entry: two layouts give 25 * (6 + 1) = 175, and ten give 25 *
  // (10 + 1) = 275.
  fill.dropDownHeight =
      kLayoutEntryHeight * (std::max(kLayoutMinimumEntries, static_cast<int>(layouts.size())) + 1);
  if (hasData) {
    for (std::size_t i = 0; i < layouts.size(); ++i)
      fill.entries.push_back({kLayoutIndent + layouts[i].name, static_cast<int>(i)});
  }
  // The first entry stays selected when no layout matches, which includes the case without data,
  // where no layouts are listed.
  fill.selection = 0;
  if (matchesActive && !activeName.empty()) {
    for (std::size_t i = 0; i < fill.entries.size(); ++i) {
      // The comparison includes the indent, so a layout named like the first entry is not confused
      // with it. The loop does not stop at a match, so the last of several layouts with the same
      // name is selected.
      if (fill.entries[i].text != kLayoutIndent + activeName) continue;
      fill.selection = static_cast<int>(i);
      fill.description = layouts[static_cast<std::size_t>(fill.entries[i].data)].description;
    }
  }
  return fill;
}

std::optional<int> ParseSpinValue(const std::string& text, int minimum, int maximum) {
  // Trims spaces alone; a tab or another blank makes the text invalid further down. A text of
  // nothing but spaces has no value.
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  const std::size_t last = text.find_last_not_of(' ');
  const char* begin = text.data() + first;
  const char* end = text.data() + last + 1;
  long long value = 0;
  const auto [stop, error] = std::from_chars(begin, end, value);
  // Must come before the range test: on overflow from_chars still moves past all the digits, so a
  // long number followed by letters is rejected here instead of becoming a limit. A leading plus
  // sign is not accepted either.
  if (stop != end) return std::nullopt; // letters, or a number followed by something else
  // A number too large for long long still has a clear direction, so twenty nines give the
  // maximum, and the same with a minus sign the minimum.
  if (error == std::errc::result_out_of_range) return *begin == '-' ? minimum : maximum;
  if (error != std::errc()) return std::nullopt;
  // Clamped before the conversion, so the value fits an int. With limits 1 and 10000, 12000
  // becomes 10000 and 0 becomes 1; the minimum must not exceed the maximum.
  return static_cast<int>(std::clamp<long long>(value, minimum, maximum));
}

// Sorts the current commands into the default order: defaults 1, 2, 3 and current 3, 1 give 1, 3.
// A command that is not among the defaults is dropped, and a repeated one appears once.
std::optional<std::vector<int>> RestoreQuickAccessCommands(const std::vector<int>& defaults,
                                                           const std::vector<int>& current) {
  std::vector<int> ordered;
  for (const int id : defaults)
    if (std::find(current.begin(), current.end(), id) != current.end()) ordered.push_back(id);
  // No value means there is nothing to change, which is also the answer for an empty current list.
  if (ordered == current) return std::nullopt;
  return ordered;
}

} // namespace vantrel::ui
