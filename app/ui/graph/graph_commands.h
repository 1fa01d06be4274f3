// The graph view's commands without a window: the series toggles, the layouts, the
// multi-item exit, the diagnostics curves and the alternative periodicity, each with its
// check mark and enabling rule for the view's kind; the context menus of the graph windows
// (menu 6), the plan-versus-actual graph (menu 7) and the diagnostics graph (menu 34) built
// with their greyed and checked entries. The window runs them through a GraphCommandHost.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/commands/registry/command_registry.h"
#include "app/document/editing/event_schedules.h"
#include "app/ui/dialogs/menu_model.h"
#include "app/ui/frames/frame_util.h"
#include "app/ui/graph/graph_canvas.h"
#include "platform/canvas/raster_canvas.h"

namespace vantrel {

class CGraphViewModel;

// Command ids of the graph view.
inline constexpr int kCmdGraphPictureCopy = 2162;
inline constexpr int kCmdGraphDataOnly = 2163;
inline constexpr int kCmdGraphTimeSeries = 2164;
inline constexpr int kCmdGraphYearOverYear = 2165;
inline constexpr int kCmdGraphEventWindow = 2166;
inline constexpr int kCmdGraphPictureSave = 2167;
inline constexpr int kCmdGraphEvents = 2171;
inline constexpr int kCmdGraphConfidence = 2172;
inline constexpr int kCmdGraphFitted = 2173;
inline constexpr int kCmdGraphForecast = 2174;
inline constexpr int kCmdGraphGrid = 2175;
inline constexpr int kCmdGraphHistory = 2177;
inline constexpr int kCmdGraphAncestry = 2179;
inline constexpr int kCmdGraphZoom = 2184;
inline constexpr int kCmdGraphOutliers = 2750;
inline constexpr int kCmdDiagnosticsSettings = 2780;
inline constexpr int kCmdDiagnosticsFittedErrors = 2781;
inline constexpr int kCmdDiagnosticsAcf = 2782;
inline constexpr int kCmdDiagnosticsErrorAcf = 2783;
inline constexpr int kCmdDiagnosticsPacf = 2784;
inline constexpr int kCmdDiagnosticsCumulative = 2785;
inline constexpr int kCmdGraphExitMultiItem = 3084;
inline constexpr int kCmdGraphForecastHistory = 3277;
inline constexpr int kCmdGraphAlternativePeriodicity = 3346;
inline constexpr int kCmdGraphFormat = 2911;
// The event-code sub-menu of graph window 1: the period line, the choice of codes, one entry
// per code, and the single entry that stands for the sub-menu where it offers no codes.
inline constexpr int kGraphEventCodePeriodLine = 2118;
inline constexpr int kCmdGraphSelectEventCode = ID_SELECT_EVENT_VALUES;
inline constexpr int kCmdGraphFirstEventCode = kFirstEventCodeCommand;
inline constexpr int kCmdGraphLastEventCode = kFirstEventCodeCommand + kEventCodeCommandCount - 1;
inline constexpr int kCmdGraphNoEventCodes = 2856;

// One choice of the alternative periodicity: its text and its periods per year (-1: the
// project's own).
struct PeriodicityChoice {
  std::string text;
  int periodsPerYear = -1;
  bool operator==(const PeriodicityChoice&) const = default;
};

// The choices up to the project's periods per year, coarsest first, then the default.
std::vector<PeriodicityChoice> AlternativePeriodicityChoices(int projectPeriodsPerYear);
// The value to preselect: the view's alternative when set and not above the project's, else
// the project's own.
int PreselectedPeriodicity(int alternative, int projectPeriodsPerYear);
// The chosen value as the view keeps it: the project's own (and the default) as -1.
int StoredPeriodicity(int chosen, int projectPeriodsPerYear);

// What the commands ask of the window that shows the graph.
class GraphCommandHost {
 public:
  virtual ~GraphCommandHost() = default;
  // Repaint the whole window (the series were marked for recomputing).
  virtual void Repaint() = 0;
  // The value-selection dialog over the choices with the caption; the chosen value, nullopt
  // on Cancel.
  virtual std::optional<int> ChoosePeriodicity(const std::string& caption,
                                               const std::vector<PeriodicityChoice>& choices,
                                               int preselected) = 0;
  // The area the graph takes in the window; empty while the window is minimised or has no
  // room (no picture is taken then).
  virtual GraphRect PictureArea() const = 0;
  // Puts the picture of the graph on the clipboard, and the graph as SVG besides unless
  // bitmapOnly; false when the clipboard could not be opened.
  [[nodiscard]] virtual bool PutPictureOnClipboard(const platform::canvas::RasterCanvas& picture,
                                                   bool bitmapOnly) = 0;
  // The value-selection dialog over the event codes (description, code) with the caption and
  // the codes selected at first; the chosen codes, nullopt on Cancel.
  virtual std::optional<std::set<int>> ChooseEventCodes(const std::string& caption,
                                                        const std::vector<std::pair<std::string, int>>& codes,
                                                        const std::set<int>& selected) = 0;
};

// The help topic F1 shows over a graph view of the kind: the plan-versus-actual graph's own,
// else the id of the command that opens the kind (graph windows 1 to 5, the diagnostics graph).
int GraphHelpTopic(int viewKind);

// The commands RunGraphCommand performs, in ascending order, but the event-code entries.
const std::vector<int>& GraphViewCommands();
// The event-code entries (2108 to 2117, 2119, 2856); the report windows' menus share the ids.
bool IsGraphEventCodeCommand(int command);
// The event-code sub-menu for a click at the point: built for the active item at the history
// period nearest the click, which becomes the view's context-menu period, when the project may
// be changed, the graph can be shown, the view is graph window 1, its event window is closed
// and the comparison bar hidden. Otherwise nullopt, and the view keeps no period.
std::optional<EventCodeMenu> BuildGraphEventCodes(CGraphViewModel& view, GraphPoint click);
// The command's state in the view.
CommandUpdate GraphCommandUpdate(const CGraphViewModel& view, int command);
// Runs the command in the view; false for a command it does not perform.
bool RunGraphCommand(CGraphViewModel& view, GraphCommandHost& host, int command);

// The context menu of the view's kind with the entries its rules grey and check; nullopt
// for a kind without one. debugMode appends the alternative periodicity. The event-code
// sub-menu holds the codes given (BuildGraphEventCodes); without them, or when they offer
// none, a single disabled entry stands in its place.
std::optional<ui::MenuModel> BuildGraphContextMenu(const CGraphViewModel& view, bool debugMode,
                                                   const ui::FrameMenuText& texts,
                                                   const EventCodeMenu* eventCodes = nullptr);

} // namespace vantrel
