/*
 * Builds the context menu of a navigator item in two stages. ReadNavigatorItemMenuState gathers
 * what the menu depends on from the document, and NavigatorItemMenu builds the menu from that
 * state alone, without the document. The second stage starts from the full BaseMenu and then
 * names, disables, removes or adds parts. Submenus are found by a command they contain and not by
 * position, so these steps keep working while entries shift, but the commands they search for must
 * stay in their submenus.
 */
#include "app/ui/navigator/navigator_item_menu.h"

#include <memory>
#include <span>
#include <utility>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/core/items/parsed_line.h"
#include "app/document/document/command_predicates.h"
#include "app/document/document/script_doc.h"
#include "app/document/editing/model_keywords.h"
#include "platform/language/language_texts.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {
namespace {

// Each numbered block takes ten ids from its first one. Events run from 2142 to 2151 and weights
// from 2385 to 2394, and the fixed commands 2152 and 2395 follow directly, so a larger count would
// collide with them.
constexpr int kNameCount = 10;
constexpr int kFirstEvent = 2142;
constexpr int kFirstWeight = 2385;
constexpr int kFirstComponent = 2618;
constexpr int kFirstRegression = 2841;

// The caption of a submenu: the menu table's text under minus its number.
enum Popup : int {
  // The values count up from 1 and select the captions, so a name inserted in the middle shifts
  // the caption of each one after it.
  kAddToHotList = 1,
  kAnalysis,
  kOutliersAnalysis,
  kModel,
  kLowVolume,
  kCurveFitting,
  kNewProducts,
  kEvents,
  kComponentModel,
  kRegression,
  kWeights,
  kOutliers,
  kGroupLevel,
  kDiscontinue,
  kApplyModifiers,
  kDeleteOverrides,
  kDeleteComments,
  kShow,
  kHierarchy,
  kHelperVariable,
  kAdvanced,
};

// From here on the function hides the enum of the same name, so a later use of the type has to be
// written "enum Popup". The returned submenu is empty, and the caller fills it.
MenuModel& Popup(MenuModel& menu, Popup popup) {
  return menu.AppendPopup(platform::MenuText(kNavigatorItemMenuId, -static_cast<int>(popup)));
}

void Lines(MenuModel& menu, std::span<const MenuLine> lines) {
  AppendMenuLines(menu, kNavigatorItemMenuId, lines);
}

// Entries appear in the order of the calls, so the lines added to the analysis submenu after its
// outliers submenu stand below it.
void AddHotListPopup(MenuModel& menu) {
  MenuModel& add = Popup(menu, kAddToHotList);
  static constexpr MenuLine kPlace[] = {{2207}, {2198}, {2200}, {2226}, {2208},
                                        {2209}, {2211}, {2210}, {2225}, {0}};
  Lines(add, kPlace);
  MenuModel& analysis = Popup(add, kAnalysis);
  static constexpr MenuLine kOverrides[] = {{2217}, {2854}, {2218}, {2219}};
  Lines(analysis, kOverrides);
  MenuModel& outliers = Popup(analysis, kOutliersAnalysis);
  static constexpr MenuLine kOutlierLines[] = {{2215}, {2216}, {2214}};
  Lines(outliers, kOutlierLines);
  static constexpr MenuLine kState[] = {{0}, {2199}, {2202}, {2224}, {2212}, {2855}, {2197}, {3142}};
  Lines(analysis, kState);
}

// The ten numbered entries from `first`; their captions come from the project's names.
void NumberedLines(MenuModel& menu, int first) {
  // The empty captions are placeholders until NameEntries fills them or deletes the entries.
  for (int i = 0; i < kNameCount; ++i) menu.AppendCommand(first + i, {});
}

// In the submenus with numbered entries the fixed lines come first and the numbered ones last.
// NameEntries relies on this: once all ten are deleted, a separator left at the end is the one
// that stood above them.
void AddModelPopup(MenuModel& menu) {
  MenuModel& model = Popup(menu, kModel);
  static constexpr MenuLine kModels[] = {{2272}, {3150}, {2276}, {2266}};
  Lines(model, kModels);
  static constexpr MenuLine kLowVolumeLines[] = {{2271}, {2270}, {2275}};
  Lines(Popup(model, kLowVolume), kLowVolumeLines);
  static constexpr MenuLine kSimple[] = {{3130}};
  Lines(model, kSimple);
  static constexpr MenuLine kCurves[] = {{2268}, {2282}, {2283}, {2273}, {2281}};
  Lines(Popup(model, kCurveFitting), kCurves);
  static constexpr MenuLine kNew[] = {{2264}, {2267}, {2269}};
  Lines(Popup(model, kNewProducts), kNew);
  model.AppendSeparator();
  MenuModel& events = Popup(model, kEvents);
  static constexpr MenuLine kEventLines[] = {{3092}, {2152}, {0}};
  Lines(events, kEventLines);
  NumberedLines(events, kFirstEvent);
  MenuModel& components = Popup(model, kComponentModel);
  static constexpr MenuLine kComponentLines[] = {{2269, platform::kIdsNavMenuManageComponents}, {2629}, {0}};
  Lines(components, kComponentLines);
  NumberedLines(components, kFirstComponent);
  MenuModel& regression = Popup(model, kRegression);
  static constexpr MenuLine kRegressionLines[] = {{2766}, {2840}, {0}};
  Lines(regression, kRegressionLines);
  NumberedLines(regression, kFirstRegression);
  MenuModel& weights = Popup(model, kWeights);
  static constexpr MenuLine kWeightLines[] = {{2395}};
  Lines(weights, kWeightLines);
  NumberedLines(weights, kFirstWeight);
  static constexpr MenuLine kOutlierLines[] = {{2956}, {2314}, {2316}, {2315}, {2313}, {2607}};
  Lines(Popup(model, kOutliers), kOutlierLines);
  static constexpr MenuLine kGroupLines[] = {{2362}, {2300}, {2261}};
  Lines(Popup(model, kGroupLevel), kGroupLines);
  static constexpr MenuLine kDiscontinueLines[] = {{3136}, {258}, {3137}, {3138}, {3297}};
  Lines(Popup(model, kDiscontinue), kDiscontinueLines);
  static constexpr MenuLine kStart[] = {{3132}};
  Lines(model, kStart);
}

// Holds every entry that does not depend on the state, the Advanced and Pareto parts excepted.
// Later steps mostly take away from it.
MenuModel BaseMenu() {
  MenuModel menu;
  AddHotListPopup(menu);
  static constexpr MenuLine kItem[] = {{0}, {3111}, {3631}, {0}};
  Lines(menu, kItem);
  AddModelPopup(menu);
  static constexpr MenuLine kModifiers[] = {{2291}, {3560}};
  Lines(menu, kModifiers);
  static constexpr MenuLine kApply[] = {{2095}, {2097}, {2101}, {2099}, {2100}, {2094}, {2098}, {2096}};
  Lines(Popup(menu, kApplyModifiers), kApply);
  menu.AppendSeparator();
  static constexpr MenuLine kOverrides[] = {{3460}, {3461}, {3462}};
  Lines(Popup(menu, kDeleteOverrides), kOverrides);
  static constexpr MenuLine kComments[] = {{3660}, {3661}, {3662}};
  Lines(Popup(menu, kDeleteComments), kComments);
  static constexpr MenuLine kTree[] = {{0}, {2304}, {2295}, {2297}, {0}};
  Lines(menu, kTree);
  static constexpr MenuLine kShowLines[] = {{3095}, {3096}};
  Lines(Popup(menu, kShow), kShowLines);
  // Stands directly in front of the hierarchy submenu, so RemoveSubmenu takes it out together with
  // that submenu.
  menu.AppendSeparator();
  static constexpr MenuLine kHierarchyLines[] = {{2192}, {2190}, {2196}};
  Lines(Popup(menu, kHierarchy), kHierarchyLines);
  static constexpr MenuLine kHelperLines[] = {{2299}, {2302}};
  Lines(Popup(menu, kHelperVariable), kHelperLines);
  return menu;
}

// The submenu entry that holds the command directly, at any depth; null when none.
MenuModel* SubmenuHolding(MenuModel& menu, int command) {
  // The menu's own entries are checked before its submenus, so the result can be the menu passed
  // in. The pointer refers into that menu and is meant for changing it in place.
  if (FindMenuItemPosition(menu, command) >= 0) return &menu;
  for (MenuEntry& entry : menu.Entries()) {
    if (!entry.popup) continue;
    if (MenuModel* found = SubmenuHolding(*entry.popup, command)) return found;
  }
  return nullptr;
}

// The numbered entries take the names in order; those past the names go.
void NameEntries(MenuModel& menu, int first, const std::vector<std::string>& names) {
  // The holder is looked up once, before the loop, because the first command is itself deleted
  // when there are no names.
  MenuModel* holder = SubmenuHolding(menu, first);
  if (holder == nullptr) return;
  for (int i = 0; i < kNameCount; ++i) {
    const int command = first + i;
    // With three names the event entries 2142 to 2144 get captions and 2145 to 2151 are deleted.
    // Names past the tenth get no entry.
    if (static_cast<std::size_t>(i) >= names.size()) {
      (void)DeleteMenuCommand(*holder, command, false);
      continue;
    }
    // The position is searched for, since fixed lines stand in front of the numbered ones and i is
    // not the index in the menu.
    const int at = FindMenuItemPosition(*holder, command);
    if (at >= 0)
      holder->Entries()[static_cast<std::size_t>(at)].text = MenuNameText(names[static_cast<std::size_t>(i)]);
  }
  // Without names the separator under the manage and select entries goes too.
  if (names.empty() && !holder->Entries().empty() && holder->Entries().back().IsSeparator())
    holder->Entries().pop_back();
}

// Takes out the submenu that holds the command, with the separator directly in front.
void RemoveSubmenu(MenuModel& menu, int command) {
  // After the erase, at - 1 still points to the entry that stood in front. The at > 0 test covers
  // a submenu that was the first entry.
  const int at = FindPopupContainingCommand(menu, command);
  if (at < 0) return;
  auto& entries = menu.Entries();
  entries.erase(entries.begin() + at);
  if (at > 0 && entries[static_cast<std::size_t>(at - 1)].IsSeparator())
    entries.erase(entries.begin() + at - 1);
}

// Swaps the submenu that holds the command for a single disabled entry. The loop also meets
// entries made inert by earlier calls, which are disabled already. If there was nothing to
// replace, the menu stays as it is.
void MakeInert(MenuModel& menu, int command) {
  if (ReplacePopupWithCommand(menu, command, ID_INERT_ENTRY)) {
    for (MenuEntry& entry : menu.Entries()) {
      if (entry.command == ID_INERT_ENTRY) entry.enabled = false;
    }
  }
}

// Advanced: the support commands, with the debug keys only.
void AppendAdvanced(MenuModel& menu) {
  menu.AppendSeparator();
  MenuModel& advanced = Popup(menu, kAdvanced);
  static constexpr MenuLine kLines[] = {{3358}, {0},    {3598}, {0},    {3599}, {0}, {3600}, {3601},
                                        {3602}, {0},    {3343}, {3345}, {3344}, {0}, {2779}, {0},
                                        {2311}, {0},    {3350}, {3351}, {3352}, {0}, {2201}, {0},
                                        {2301}, {2298}, {2309}, {2308}, {2310}};
  Lines(advanced, kLines);
}

// The Pareto submenu: lists A to C with their ranges, D without.
MenuModel ParetoMenu(const NavigatorItemMenuState& state, int firstCommand) {
  MenuModel pareto;
  for (int list = 0; list < 4; ++list) {
    // The four lists use consecutive commands, so 2220 gives 2220 to 2223 and 2102 gives 2102 to
    // 2105. Captions are looked up under the same numbers.
    std::string text = platform::MenuText(kNavigatorItemMenuId, firstCommand + list);
    if (list < 3) text += ParetoRangeText(state.pareto, state.paretoItemCount, list);
    pareto.AppendCommand(firstCommand + list, std::move(text));
  }
  return pareto;
}

MenuEntry ParetoEntry(const NavigatorItemMenuState& state, int firstCommand) {
  MenuEntry entry;
  entry.text = platform::GetResourceString(platform::kIdsWordPareto);
  entry.popup = std::make_shared<MenuModel>(ParetoMenu(state, firstCommand));
  return entry;
}

// Puts the Pareto submenu at the top of the analysis submenu and at the bottom of the modifiers
// submenu. A submenu that was made inert no longer holds its command, so it is not found and gets
// none.
void InsertParetoMenus(MenuModel& menu, const NavigatorItemMenuState& state) {
  if (MenuModel* analysis = SubmenuHolding(menu, 2217)) {
    auto& entries = analysis->Entries();
    // Both inserts go to the front, so the entry inserted second, Pareto, ends up above this blank
    // one.
    entries.insert(entries.begin(), MenuEntry{});
    entries.insert(entries.begin(), ParetoEntry(state, 2220));
  }
  if (MenuModel* apply = SubmenuHolding(menu, 2095)) {
    apply->AppendSeparator();
    apply->Entries().push_back(ParetoEntry(state, 2102));
  }
}

} // namespace

// Menus take a single & as the mark of a shortcut letter, so it is doubled to show as itself:
// "R&D" becomes "R&&D".
std::string MenuNameText(const std::string& name) {
  std::string text;
  for (const char c : name) {
    text += c;
    if (c == '&') text += '&';
  }
  return text;
}

// Any listClass other than 0 and 1 gets the range of list C, so the caller has to leave D out.
std::string ParetoRangeText(const ParetoOptions& options, int itemCount, int listClass) {
  const auto whole = [](double value) { return std::to_string(static_cast<long long>(value)); };
  const auto range = [](const std::string& from, const std::string& to) {
    return " (" + from + "-" + to + ")";
  };
  if (options.ParetoRankBasis == 1) {
    // Ranges by count do not overlap: with 10 in A, 20 in B and 100 items they are 1-10, 11-30 and
    // 31-100.
    const int n = options.ParetoAListCount;
    const int m = n + options.ParetoBListCount;
    if (listClass == 0) return range("1", std::to_string(n));
    if (listClass == 1) return range(std::to_string(n + 1), std::to_string(m));
    return range(std::to_string(m + 1), std::to_string(itemCount));
  }
  const bool byItems = options.ParetoRankBasis == 2;
  // Percent ranges share their borders: 20 and 30 give 0%-20%, 20%-50% and 50%-100%. The two
  // shares are added before the fraction is cut off, so 12.6 and 12.6 show 25% as the upper border
  // and not 24%.
  const double a = byItems ? options.ParetoAListPercent : options.ParetoAListVolumePerc;
  const double b = a + (byItems ? options.ParetoBListPercent : options.ParetoBListVolumePerc);
  if (listClass == 0) return range("0%", whole(a) + "%");
  if (listClass == 1) return range(whole(a) + "%", whole(b) + "%");
  return range(whole(b) + "%", "100%");
}

// Returns false when there is no menu to show: no data read, no main items, no item at the index,
// or the index equal to the main item count, which is neither a main item nor a helper series. In
// these cases state is left untouched.
bool ReadNavigatorItemMenuState(CScriptDoc& doc, int index, bool compareBarShown, bool debugKeys,
                                NavigatorItemMenuState& state) {
  const int mainCount = doc.GetMainItemCount();
  if (doc.GetProjectState() < kStateDataRead || mainCount == 0) return false;
  const CItem* item = doc.GetItem(index);
  if (item == nullptr || index == mainCount) return false;
  // Clears what an earlier call left, which matters for the name list and the item count, since
  // both are built up below.
  state = {};
  state.compareBarShown = compareBarShown;
  state.debugKeys = debugKeys;
  state.mayModify = CanModifyProject(doc) && CanModifyItem(doc, index);
  state.overrideMode83 = doc.Options().OverrideMode83 != 0;
  state.helperSeries = index > mainCount;
  // True for a defined, non-excluded main item that is a single item or a group; otherwise the
  // hierarchy submenu is removed.
  state.hierarchyItem = !state.helperSeries && item->bDefined &&
                        (item->line.nKind == kLineItem || item->line.nKind == kLineGroup) &&
                        item->nExclusion == 0;
  for (const auto& [name, helper] : doc.SideTables().HelperNames()) {
    // The table numbers helpers from the end of the main items: with 50 main items, helper 3 is
    // item 53. Names whose series is absent or of another kind are skipped.
    const CItem* series = doc.GetItem(mainCount + helper);
    if (series != nullptr && series->line.nKind == kLineHelper) state.helperNames.push_back(name);
  }
  state.componentNames = DefinitionNames(doc, DefinitionKind::Component);
  state.regressionNames = DefinitionNames(doc, DefinitionKind::Regression);
  state.pareto = doc.Options().Pareto;
  // Items with a negative class belong to no list and are not counted. The total becomes the upper
  // end of list C when the lists are ranked by count.
  for (int i = 0; i < mainCount; ++i) {
    const int paretoClass = doc.GetItem(i)->nParetoClass;
    if (paretoClass >= 0 && !(paretoClass == 3 && state.pareto.ParetoInclDList != 0)) ++state.paretoItemCount;
  }
  return true;
}

MenuModel NavigatorItemMenu(const NavigatorItemMenuState& state) {
  MenuModel menu = BaseMenu();
  // Events and weights both offer the helper names, so the same list fills two submenus.
  NameEntries(menu, kFirstEvent, state.helperNames);
  NameEntries(menu, kFirstWeight, state.helperNames);
  NameEntries(menu, kFirstComponent, state.componentNames);
  NameEntries(menu, kFirstRegression, state.regressionNames);
  // Without the right to modify, the model and modifiers submenus become inert. The compare bar
  // disables these too and, below, the two delete submenus.
  if (!state.mayModify || state.compareBarShown) {
    MakeInert(menu, 2272);
    MakeInert(menu, 2095);
  }
  if (state.compareBarShown) {
    MakeInert(menu, 3460);
    MakeInert(menu, 3660);
  }
  if (state.overrideMode83) RemoveSubmenu(menu, 3460);
  if (state.helperSeries) MakeInert(menu, 2207);
  if (state.debugKeys) AppendAdvanced(menu);
  // Has to follow the MakeInert calls, because a Pareto submenu added earlier would vanish along
  // with the submenu that is replaced.
  InsertParetoMenus(menu, state);
  if (!state.hierarchyItem) RemoveSubmenu(menu, 2192);
  return menu;
}

} // namespace vantrel::ui
