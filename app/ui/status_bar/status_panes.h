// The main window's status bar without a toolkit: what each of its seven panes shows (text,
// icon, tooltip, text colour) for the open project, the navigator selection text, the
// summary of selected grid cells, and the Status pane's two-second throttle.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/core/settings/colour.h"

namespace vantrel {
class CScriptDoc;
class CAppSettings;
} // namespace vantrel

namespace vantrel::ui {

// Pane positions and the command ids of the indicator panes.
inline constexpr int kMessagePane = 0;
inline constexpr int kProgressPane = 1;
inline constexpr int kStatusPaneCount = 7;
inline constexpr int kPaneIds[kStatusPaneCount] = {0, 0, 2569, 2570, 2571, 2572, 2573};
// The pane-refresh marker the bar's own update pass carries; other updates leave the panes.
inline constexpr int kPaneRefreshMarker = 9999;

// The pane icons (resource numbers).
enum PaneIcon : int {
  kNoIcon = 0,
  kStatusIcon = 16,
  kDateRangeIcon = 17,
  kLockedIcon = 18,
  kHierarchyIcon = 19,
  kUnitsIcon = 21
};

struct StatusPaneContent {
  std::string text;
  std::string tooltip;
  int icon = kNoIcon;
  std::optional<Colour> colour; // none: the bar's own text colour
  bool operator==(const StatusPaneContent&) const = default;
};

// Each indicator pane for the project (null: no project). The alert colour is the setting
// StatusAlertColor.
StatusPaneContent ItemStatusPane(const CScriptDoc* doc);
StatusPaneContent DateRangePane(const CScriptDoc* doc, Colour alert);
StatusPaneContent HierarchyPane(const CScriptDoc* doc);
StatusPaneContent UnitsPane(const CScriptDoc* doc);
StatusPaneContent LockedPane(const CScriptDoc* doc, Colour alert);
// The content of the pane with the id (2569 to 2573).
StatusPaneContent IndicatorPane(int id, const CScriptDoc* doc, Colour alert);
// The settings' alert colour; none set gives the default.
Colour StatusAlertColour(const CAppSettings& settings);

// The message pane's text for the navigator selection: the item's name and description, or
// the ready text.
std::string NavigatorSelectionText(const CScriptDoc* doc);

// The Status pane changes at most every 2,000 ms, however often it is asked.
class StatusThrottle {
 public:
  using Clock = std::function<std::int64_t()>; // milliseconds
  explicit StatusThrottle(Clock clock);
  // True (and the time kept) when more than 2,000 ms passed since the last refresh.
  bool Due();

 private:
  Clock clock_;
  std::int64_t last_ = 0;
};
std::int64_t SteadyMilliseconds();

// --- The summary of the cells selected in a grid ------------------------------------------
struct SelectedCell {
  double value = 0;
  bool text = false;
  bool error = false;
  std::string cellText;
};
struct SelectionCounts {
  int cells = 0, nonEmpty = 0, numeric = 0, numbers = 0, currencies = 0, percents = 0;
  int precision = -1; // -1: the calling view's own
  double sum = 0;
};
// How the summary writes values and counts (the project's formatter in the program).
struct SummaryFormat {
  std::function<std::string(double value, bool percent, bool currency, int precision)> value;
  std::function<std::string(int count)> count;
  std::function<std::string(int stringId)> label;
  bool statistics = false; // median, mode and range: ReportWarnings or the debug keys
  bool debugKeys = false;
  int numberPrecision = 0, percentPrecision = 0; // the view's own
};
// The summary text; empty when there is nothing to say (the pane then shows the navigator
// selection).
std::string SelectionSummaryText(const SelectionCounts& counts, const std::vector<SelectedCell>& values,
                                 const std::set<std::string>& unique, const SummaryFormat& format);
// The format of the open project: its value formatter, ShowThousands and ReportWarnings.
SummaryFormat ProjectSummaryFormat(const CScriptDoc& doc, int numberPrecision, int percentPrecision);

} // namespace vantrel::ui
