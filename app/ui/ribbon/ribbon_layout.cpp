// The ribbon's structure: what each category, panel and menu holds. Every element shows its
// label from the language's ribbon label table by its id; the few copies of an element that
// show another label, and the panel and category names, take a string.
#include "app/ui/ribbon/ribbon_layout.h"

#include "app/document/document/seams/forecast_steps.h"
#include "platform/language/language_texts.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {
namespace {

using Items = std::vector<RibbonElement>;

std::string Text(int stringId) { return platform::GetResourceString(stringId); }

// An element with items shows them as its menu, and one without is a plain element. This overload
// carries the label given by the caller, for a copy that is to read differently from the others
// with its id, such as the 2284 entry inside the menu of button 2284.
RibbonElement B(int id, std::string label, Items items = {}) {
  RibbonElement element;
  element.id = id;
  element.label = std::move(label);
  element.items = std::move(items);
  return element;
}
// Looks the label up by id, so a new element needs an entry in the label table. Radio, Combo, Spin
// and the other helpers build on this overload and then change the kind.
RibbonElement B(int id, Items items = {}) { return B(id, platform::RibbonLabelText(id), std::move(items)); }
RibbonElement Icon(int id) {
  RibbonElement element = B(id);
  element.kind = RibbonKind::SmallButton;
  return element;
}
RibbonElement Radio(int id) {
  RibbonElement element = B(id);
  element.kind = RibbonKind::Radio;
  return element;
}
// The width belongs to this element alone: the layout combo 3008 gets 200 and the combo 2975 gets
// 108.
RibbonElement Combo(int id, int width) {
  RibbonElement element = B(id);
  element.kind = RibbonKind::Combo;
  element.width = width;
  return element;
}
// The bounds are inclusive limits kept on the element itself, so two spins side by side can
// differ, as 2969 (from 1) and 2970 (from 0) do.
RibbonElement Spin(int id, int minimum, int maximum) {
  RibbonElement element = B(id);
  element.kind = RibbonKind::Spin;
  element.spinMin = minimum;
  element.spinMax = maximum;
  return element;
}
RibbonElement Label(int id) {
  RibbonElement element = B(id);
  element.kind = RibbonKind::Label;
  return element;
}
RibbonPanel P(std::string name, Items elements) { return {std::move(name), false, std::move(elements)}; }
// The name stays empty here and is filled in by RibbonModel::NameUnnamedPanels, which goes by the
// id of the first element. Putting another element first in such a panel can therefore cost it its
// name.
RibbonPanel P(Items elements) { return P({}, std::move(elements)); }

// Elements first, first + 1, ... ("Graph 1", "Graph 2", ... in English).
Items Numbered(int first, int count) {
  // Numbered(2906, 5) gives 2906 to 2910, and a count of zero gives an empty menu. The ids must be
  // consecutive and present in the label table.
  Items items;
  for (int i = 0; i < count; ++i) items.push_back(B(first + i));
  return items;
}

// This is the menu before a project is known: RibbonModel::Refresh replaces it on both graph
// buttons, using the same ids from 2906 up. Home and Reports each call this and so hold separate
// copies.
Items GraphMenu() {
  Items items = Numbered(2906, 5);
  items.push_back(B(2751));
  items.push_back(B(2913));
  return items;
}
Items WindowMenu() { return {B(2919), B(2920), B(2921)}; }
// The order is fixed as show first, settings second, which keeps the report buttons alike.
Items ShowSettings(int show, int settings) { return {B(show), B(settings)}; }

// Home is first in the search order, so a lookup by id of a command that other categories repeat
// (2539, 3028, 2608, 2611, 2918) ends at the copy here. The category and panel names in
// ribbon_model.cpp rely on that: 2539 names Home although Import shows it too.
RibbonCategory Home() {
  return {Text(platform::kIdsRibbonHomeTab),
          {P(Text(platform::kIdsRibbonLayouts),
             {Icon(2687), Icon(2688), Icon(2690), Icon(2729), Icon(2689), Combo(3008, 200)}),
           P({B(2539)}), P({B(3028, GraphMenu())}), P({B(2608)}), P({B(2611)}),
           P({B(3069, {B(2614), B(2613), B(2371)})}), P({B(3525, {B(3526), B(3528), B(3529)})}),
           P({B(2577, {B(3011), B(3010), B(2578)})}), P({B(3384)}), P({B(2968)}), P({B(2534)}),
           P({B(2918, WindowMenu())}), P({B(3090)})}};
}

RibbonCategory Forecasting() {
  Items events = {B(3092), B(2593), B(2152)};
  // Adds 2142 to 2151 after the three fixed entries, making thirteen. Refresh later rebuilds this
  // menu with the project's event names on the same ids.
  for (RibbonElement& event : Numbered(2142, 10)) events.push_back(std::move(event));
  // Command 2269 stands here twice, and the order matters: the copy with the menu comes first, and
  // Refresh rewrites the first copy's menu alone, so the one among the new products stays a plain
  // button. Button 2284 opens a menu whose first entry has the same id; a lookup finds the button,
  // because a parent is visited before its items.
  return {Text(platform::kIdsRibbonForecastingTab),
          {P({B(2272)}), P({B(3150, {B(3151), B(3205), B(3206)})}),
           P({B(2274, {B(3218), B(2278), B(2277), B(2279), B(2275), B(2276)}), B(3030, std::move(events))}),
           P({B(2269, {B(3032), B(2629)})}), P({B(2766, {B(3031), B(2840)})}), P({B(3111)}),
           P(Text(platform::kIdsRibbonNewProducts),
             {B(2267), B(2264), B(2269, Text(platform::kIdsRibbonCustomComponent))}),
           P(Text(platform::kIdsRibbonLowVolume), {B(2270), B(2271), B(2275)}),
           P(Text(platform::kIdsRibbonOther),
             {B(2265, {B(3029), B(2266)}),
              B(2284, {B(2284, Text(platform::kIdsRibbonNoChange)), B(2288), B(2287), B(2286), B(2285)}),
              B(2639, {B(3136), B(258), B(3137), B(3138), B(3297)}),
              B(3219, {B(2282), B(3089), B(2268, {B(3275), B(3298), B(2283), B(2273), B(2281)}), B(2395),
                       B(2280), B(2291)})}),
           P(Text(platform::kIdsRibbonGroupLevel), {B(2362), B(2261), B(2300)}),
           P(Text(platform::kIdsRibbonDataTools),
             {B(2751), B(2299), B(2956, {B(2957), B(2314), B(2316), B(2315), B(2313)}), B(3132), B(2339),
              B(3515)})}};
}

RibbonCategory Reports() {
  // Command 2893 occurs first as an entry in the menu of 2862 and then as a button with its own
  // menu and label. A lookup by id thus meets the menu entry first, and the button is the copy
  // with index 1.
  return {Text(platform::kIdsRibbonReportsTab),
          {P({B(3028, GraphMenu())}), P({B(2608)}), P({B(2611, ShowSettings(3015, 2158))}),
           P({B(2612, {B(2613), B(2614), B(2371)}), B(2862, {B(3239), B(3170), B(2893), B(3024)}),
              B(2890, ShowSettings(3280, 3020)), B(2891, ShowSettings(3281, 3021)),
              B(2892, ShowSettings(3282, 3022)), B(2895, ShowSettings(3285, 3025)),
              B(2893, Text(platform::kIdsRibbonFvaGlobal), ShowSettings(3283, 3024)),
              B(2894, ShowSettings(3284, 3023)), B(2604, {B(3014), B(2576)}), B(2607, {B(3290), B(3291)}),
              B(3445), B(2609, {B(3013), B(2324), B(3447)}), B(3527, ShowSettings(3528, 3529)),
              B(2606, ShowSettings(3010, 2578)), B(3585, ShowSettings(3586, 3587)),
              B(2610, ShowSettings(3012, 2591)), B(3360), B(3260, {B(3261), B(3262), B(3265), B(3270)})}),
           P({B(2918, Text(platform::kIdsRibbonAutoArrange), WindowMenu())})}};
}

RibbonCategory Import() {
  // The first panel repeats Home's 2539, so this category takes its name through 2561, which
  // occurs nowhere else in the layout.
  return {Text(platform::kIdsRibbonImportTab),
          {P({B(2539)}), P({B(2565)}), P({B(2564), B(2713), B(2561)}), P({B(2599), B(2600)}),
           P({B(3589, {B(3595), B(3596), B(3597)}), B(3676, {B(3677), B(3678)})})}};
}

RibbonCategory Export() {
  // The three radio elements lead the panel, followed by buttons. As with 2284 under Forecasting,
  // 3526 is both the button and the first entry of its menu, so hiding that id would hide both.
  return {Text(platform::kIdsRibbonExportTab),
          {P(Text(platform::kIdsRibbonGlobalReports),
             {Radio(2961), Radio(2959), Radio(2960),
              B(3526, Text(platform::kIdsRibbonEpicorOutput), {B(3526), B(3529)}),
              B(2577, {B(3011), B(2578)}), B(2548), B(2575), B(2585), B(2586), B(3588), B(2595), B(2962),
              B(2964), B(2965), B(2966), B(3182), B(2963), B(3263)}),
           P(Text(platform::kIdsRibbonVtInputFiles),
             {B(2543), B(2542), B(2157), B(2588), B(2592), B(3268), B(3273), B(2541)})}};
}

RibbonCategory Operations() {
  // The labels use string ids as their element ids, which the model's label table maps to
  // themselves, so they are translated like the buttons. Commands 2590 and 2582 stand alone in
  // their panels, which lets Build hide the whole panel with the command.
  return {Text(platform::kIdsRibbonOperationsTab),
          {P(Text(platform::kIdsRibbonProjectDateRange),
             {Label(33711), Label(33838), Label(33693), Label(36657), Spin(2969, 1, 10000),
              Spin(2970, 0, 10000), Label(36659), Spin(2971, 1, 10000), Spin(2972, 0, 10000), Label(34425),
              Spin(2955, 0, 100), B(2976)}),
           P({B(2536), B(2531), B(2692)}), P({B(2601)}),
           P(Text(platform::kIdsRibbonTimeFence), {B(2583), B(2584)}), P({B(2598)}), P({B(2345)}),
           P({B(2590)}), P({B(2192), Label(33810), Combo(2975, 108)}), P({B(2582)})}};
}

RibbonCategory Help() {
  return {Text(platform::kIdsRibbonHelpTab),
          {P(Text(platform::kIdsRibbonDocumentation), {B(3295), B(2579)}), P({B(2527)}), P({B(57664)})}};
}

} // namespace

std::vector<RibbonCategory> RibbonLayoutCategories() {
  // The order is also the order in which lookups search, so moving a category can change which
  // copy of a repeated command is found. The texts are read during the call, and the caller owns
  // the result.
  return {Home(), Forecasting(), Reports(), Import(), Export(), Operations(), Help()};
}

RibbonCategory RibbonLayoutBackstage() {
  // The one string serves as the name of the category and of its panel. RibbonModel takes its
  // first file label from the category's name.
  return {Text(platform::kIdsRibbonFile),
          {P(Text(platform::kIdsRibbonFile), {B(57600), B(57601), B(57603), B(57604), B(57602), B(57665)})}};
}

} // namespace vantrel::ui
