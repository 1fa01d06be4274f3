// The ribbon's structure with its English labels: what each category, panel and menu holds.
#include "app/ui/ribbon/ribbon_layout.h"

namespace vantrel::ui {
namespace {

using Items = std::vector<RibbonElement>;

RibbonElement B(int id, std::string label, Items items = {}) {
  RibbonElement element;
  element.id = id;
  element.label = std::move(label);
  element.items = std::move(items);
  return element;
}
RibbonElement Icon(int id, std::string label) {
  RibbonElement element = B(id, std::move(label));
  element.kind = RibbonKind::SmallButton;
  return element;
}
RibbonElement Radio(int id, std::string label) {
  RibbonElement element = B(id, std::move(label));
  element.kind = RibbonKind::Radio;
  return element;
}
RibbonElement Combo(int id, std::string label, int width) {
  RibbonElement element = B(id, std::move(label));
  element.kind = RibbonKind::Combo;
  element.width = width;
  return element;
}
RibbonElement Spin(int id, std::string label, int minimum, int maximum) {
  RibbonElement element = B(id, std::move(label));
  element.kind = RibbonKind::Spin;
  element.spinMin = minimum;
  element.spinMax = maximum;
  return element;
}
RibbonElement Label(int id, std::string label) {
  RibbonElement element = B(id, std::move(label));
  element.kind = RibbonKind::Label;
  return element;
}
RibbonPanel P(std::string name, Items elements) { return {std::move(name), false, std::move(elements)}; }
RibbonPanel P(Items elements) { return P({}, std::move(elements)); }

Items Numbered(int first, int count, const std::string& word) {
  Items items;
  for (int i = 0; i < count; ++i) items.push_back(B(first + i, word + " " + std::to_string(i + 1)));
  return items;
}

Items GraphMenu() {
  Items items = Numbered(2906, 5, "Graph");
  items.push_back(B(2751, "Diagnostics"));
  items.push_back(B(2913, "Add Graph"));
  return items;
}
Items WindowMenu() { return {B(2919, "Tile Horizontal"), B(2920, "Tile Vertical"), B(2921, "Split")}; }
Items ShowSettings(int show, int settings) { return {B(show, "Show"), B(settings, "Settings")}; }

RibbonCategory Home() {
  return {"Home",
          {P("Layouts", {Icon(2687, "Add"), Icon(2688, "Manage"), Icon(2690, "Refresh"), Icon(2689, "Remove"),
                         Combo(3008, "Layouts", 200)}),
           P({B(2539, "Data Manager")}), P({B(3028, "Graph", GraphMenu())}), P({B(2608, "Overrides")}),
           P({B(2611, "Forecast Report")}),
           P({B(3069, "Forecast Tracking", {B(2614, "Report"), B(2613, "Graph"), B(2371, "Settings")})}),
           P({B(3525, "Epicor Output", {B(3526, "Save"), B(3528, "Show"), B(3529, "Settings")})}),
           P({B(2577, "Numeric Output", {B(3011, "Save"), B(3010, "Show"), B(2578, "Settings")})}),
           P({B(3384, "Project Collaboration")}), P({B(2968, "Excel Collaboration")}),
           P({B(2534, "Options")}), P({B(2918, "Window", WindowMenu())}), P({B(3090, "Recalculate")})}};
}

RibbonCategory Forecasting() {
  Items events = {B(3092, "Manage"), B(2593, "Event Codes"), B(2152, "Select")};
  for (RibbonElement& event : Numbered(2142, 10, "Event")) events.push_back(std::move(event));
  return {
      "Forecasting",
      {P({B(2272, "Expert Selection")}),
       P({B(3150, "Machine Learning", {B(3151, "Automatic"), B(3205, "Expert with ML"), B(3206, "Manage")})}),
       P({B(2274, "Exponential Smoothing",
            {B(3218, "Automatic"), B(2278, "Simple"), B(2277, "Holt"), B(2279, "Winters"), B(2275, "NA-CL"),
             B(2276, "Custom")}),
          B(3030, "Events", std::move(events))}),
       P({B(2269, "Custom Comp", {B(3032, "Manage"), B(2629, "Select")})}),
       P({B(2766, "Dynamic Regression", {B(3031, "Manage"), B(2840, "Select")})}),
       P({B(3111, "Product Mapping")}),
       P("New Products", {B(2267, "By Analogy"), B(2264, "Bass Model"), B(2269, "Custom Component")}),
       P("Low Volume", {B(2270, "Croston's"), B(2271, "Discrete"), B(2275, "NA-CL")}),
       P("Other", {B(2265, "Box-Jenkins", {B(3029, "Automatic"), B(2266, "Custom ARIMA")}),
                   B(2284, "Same as Last Year",
                     {B(2284, "No change"), B(2288, "Plus percent..."), B(2287, "Plus increment..."),
                      B(2286, "Plus delta percent..."), B(2285, "Plus delta increment...")}),
                   B(2639, "Discontinue",
                     {B(3136, "Discontinue"), B(258, "Discontinue after"), B(3137, "Set to zero"),
                      B(3138, "Set to zero after"), B(3297, "Set forecast history to zero")}),
                   B(3219, "More",
                     {B(2282, "Straight Line"), B(3089, "Moving Average"),
                      B(2268, "Curve Fitting",
                        {B(3275, "Automatic"), B(3298, "Linear"), B(2283, "Quadratic"),
                         B(2273, "Exponential"), B(2281, "Growth")}),
                      B(2395, "Weight"), B(2280, "Fixed Value"), B(2291, "Custom Modifier")})}),
       P("Group Level", {B(2362, "Top Down"), B(2261, "Indexes"), B(2300, "Custom Allocation")}),
       P("Data Tools",
         {B(2751, "Diagnostics"), B(2299, "Create Helper"),
          B(2956, "Outliers",
            {B(2957, "Settings"), B(2314, "Default"), B(2316, "Off"), B(2315, "Detect"), B(2313, "Correct")}),
          B(3132, "Start Dates"), B(2339, "Remove Modifiers"), B(3515, "Compare Forecasts")})}};
}

RibbonCategory Reports() {
  return {"Reports",
          {P({B(3028, "Graph", GraphMenu())}), P({B(2608, "Overrides")}),
           P({B(2611, "Forecast Report", ShowSettings(3015, 2158))}),
           P({B(2612, "Forecast Tracking", {B(2613, "Graph"), B(2614, "Report"), B(2371, "Settings")}),
              B(2862, "Forecast Value Add",
                {B(3239, "Show"), B(3170, "Settings"), B(2893, "Show"), B(3024, "Settings")}),
              B(2890, "Forecast vs. History", ShowSettings(3280, 3020)),
              B(2891, "Forecast vs. Archive", ShowSettings(3281, 3021)),
              B(2892, "Forecast Accuracy", ShowSettings(3282, 3022)),
              B(2895, "Waterfall", ShowSettings(3285, 3025)), B(2893, "FVA Global", ShowSettings(3283, 3024)),
              B(2894, "Custom", ShowSettings(3284, 3023)),
              B(2604, "Item Report", {B(3014, "Show"), B(2576, "Design")}),
              B(2607, "Outliers", {B(3290, "Show"), B(3291, "Design")}), B(3445, "Overrides"),
              B(2609, "Overrides",
                {B(3013, "Show"), B(2324, "Settings"), B(3447, "Override Transactions Report")}),
              B(3527, "Epicor Output", ShowSettings(3528, 3529)),
              B(2606, "Numeric Output", ShowSettings(3010, 2578)),
              B(3585, "Item Comments", ShowSettings(3586, 3587)),
              B(2610, "Query Report", ShowSettings(3012, 2591)), B(3360, "Calculated Rows Report"),
              B(3260, "Product Mapping Report",
                {B(3261, "Show"), B(3262, "Settings"), B(3265, "Product Mapping File"),
                 B(3270, "Mapped History File")})}),
           P({B(2918, "Auto Arrange", WindowMenu())})}};
}

RibbonCategory Import() {
  return {"Import",
          {P({B(2539, "Data Manager")}), P({B(2565, "Project Settings")}),
           P({B(2564, "Hot List"), B(2713, "Layouts"), B(2561, "Calculated Rows")}),
           P({B(2599, "Archived Forecasts"), B(2600, "Archived Overrides")}),
           P({B(3589, "Item Comments", {B(3595, "Excel"), B(3596, "ODBC"), B(3597, "ODBC")}),
              B(3676, "Item Status", {B(3677, "Excel"), B(3678, "Project")})})}};
}

RibbonCategory Export() {
  return {"Export",
          {P("Global Reports",
             {Radio(2961, "Current Display"), Radio(2959, "All"), Radio(2960, "Hot List"),
              B(3526, "Epicor Output", {B(3526, "Save"), B(3529, "Settings")}),
              B(2577, "Numeric Output", {B(3011, "Save"), B(2578, "Settings")}), B(2548, "Forecast Report"),
              B(2575, "Item Report"), B(2585, "Outlier Report"), B(2586, "Override Report"),
              B(3588, "Comments Report"), B(2595, "Tracking Report"), B(2962, "Forecast vs. History"),
              B(2964, "Forecast vs. Archive"), B(2965, "Forecast Accuracy"), B(2966, "Waterfall"),
              B(3182, "FVA Global"), B(2963, "Custom"), B(3263, "Product Mapping")}),
           P("VT Input Files",
             {B(2543, "Hot List"), B(2542, "Helpers"), B(2157, "Modifiers"), B(2588, "Overrides File"),
              B(2592, "Overrides Transactions"), B(3268, "Product Mapping File"),
              B(3273, "Mapped History File"), B(2541, "Calculated Rows")})}};
}

RibbonCategory Operations() {
  return {
      "Operations",
      {P("Project Date Range",
         {Label(33711, "Project"), Label(33838, "Year"), Label(33693, "Period"), Label(36657, "Start"),
          Spin(2969, "Start year", 1, 10000), Spin(2970, "Start period", 0, 10000), Label(36659, "End"),
          Spin(2971, "End year", 1, 10000), Spin(2972, "End period", 0, 10000), Label(34425, "Holdout"),
          Spin(2955, "Periods", 0, 100), B(2976, "Reset")}),
       P({B(2536, "Read Data"), B(2531, "Forecast"), B(2692, "Recalculate")}),
       P({B(2601, "Simulate Archive")}), P("Time Fence", {B(2583, "Enable"), B(2584, "Freeze Next Period")}),
       P({B(2598, "Control Panel")}), P({B(2345, "Set Password")}), P({B(2590, "Super Project")}),
       P({B(2192, "Reorder Hierarchy"), Label(33810, "Units"), Combo(2975, "Units", 108)}),
       P({B(2582, "Inherit Overrides")})}};
}

RibbonCategory Help() {
  return {"Help",
          {P("Documentation", {B(3295, "Tutorials & Reference"), B(2579, "Statistical Reference")}),
           P({B(2527, "Check for Updates")}), P({B(57664, "About Vantrel")})}};
}

} // namespace

std::vector<RibbonCategory> RibbonLayoutCategories() {
  return {Home(), Forecasting(), Reports(), Import(), Export(), Operations(), Help()};
}

RibbonCategory RibbonLayoutBackstage() {
  return {"File",
          {P("File", {B(57600, "New"), B(57601, "Open"), B(57603, "Save"), B(57604, "Save As"),
                      B(57602, "Close"), B(57665, "Exit")})}};
}

} // namespace vantrel::ui
