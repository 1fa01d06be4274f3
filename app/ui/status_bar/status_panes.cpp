/*
 * Produces the texts, tooltips, icons and colours of the status bar's panes from the open project.
 * IndicatorPane picks the builder for a pane's id, and the builders return empty or nearly empty
 * content when there is nothing to show. NavigatorSelectionText supplies the text for the selected
 * tree entry, and StatusThrottle limits how often a caller does its work. The selection summary is
 * split in two: SelectionSummaryText decides which figures appear, while a SummaryFormat, filled
 * from the project by ProjectSummaryFormat, turns numbers and labels into text.
 */
#include "app/ui/status_bar/status_panes.h"

#include <algorithm>
#include <chrono>

#include "app/core/formulas/formula_text.h"
#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/core/session/session.h"
#include "app/core/settings/app_settings.h"
#include "app/core/settings/inival.h"
#include "app/core/utilities/date_helpers.h"
#include "app/document/document/command_predicates.h"
#include "app/document/document/database_session/database_connection_area.h"
#include "app/document/document/database_session/project_database.h"
#include "app/document/document/document_views.h"
#include "app/document/document/report_helpers.h"
#include "app/document/document/reports/number_formatting.h"
#include "app/document/document/state/project_settings_record.h"
#include "app/document/document/window_document.h"
#include "app/document/editing/project_date_range.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {
namespace {

constexpr std::int64_t kStatusThrottleMs = 2000;
// Red is in the lowest byte: 231 + 77 * 256 + 58 * 65536 = 3821031.
constexpr Colour kDefaultAlertColour = 3821031; // red 231, green 77, blue 58

// String ids of the pane texts.
constexpr int kIdsStatusAssignedBy = 37250;
constexpr int kIdsStatusAssignedDate = 37251;
constexpr int kIdsHierarchy = 33530;
constexpr int kIdsCurrentHierarchy = 34064;
constexpr int kIdsUnits = 33810;
constexpr int kIdsForecastsShownIn = 34496;
constexpr int kIdsForecastLocked = 33776;
constexpr int kIdsForecastLockedTip = 34062;
constexpr int kIdsDateRange = 33421;
constexpr int kIdsFromTo = 34536;
constexpr int kIdsSum = 33783;
constexpr int kIdsAverage = 33342;
constexpr int kIdsMedian = 33594;
constexpr int kIdsMode = 33599;
constexpr int kIdsRange = 33716;
constexpr int kIdsCells = 34271;
constexpr int kIdsCount = 33397;
constexpr int kIdsUnique = 33809;

std::string S(int id) { return platform::GetResourceString(id); }

// The string with its "%s" (the first one) replaced; the texts are the program's own.
std::string Formatted(const std::string& pattern, const std::string& first, const std::string& second = {}) {
  std::string text = pattern;
  std::size_t at = text.find("%s");
  if (at != std::string::npos) {
    text.replace(at, 2, first);
    // The second search starts behind the inserted text, so a "%s" inside a name is not taken for
    // a placeholder. With "%s - %s", "a" and "b" give "a - b"; a pattern with one placeholder
    // ignores the second text.
    at = text.find("%s", at + first.size());
    if (at != std::string::npos) text.replace(at, 2, second);
  }
  return text;
}

bool HasData(const WindowDocument* doc) {
  // The null test comes first, which lets callers pass WindowOf's result unchecked. When this is
  // true for WindowOf(doc), doc itself is not null and may be dereferenced.
  return doc != nullptr && doc->GetProjectState() >= kStateDataRead && MainItemCountOf(*doc) > 0;
}

const WindowDocument* WindowOf(const CScriptDoc* doc) { return doc != nullptr ? &WindowSide(*doc) : nullptr; }

bool IsDisplayable(const CItem& item) {
  const int kind = item.line.nKind;
  return kind == kLineItem || kind == kLineGroup || IsNonForecastKind(kind);
}

} // namespace

Colour StatusAlertColour(const CAppSettings& settings) {
  const Colour colour = settings.Options.StatusAlertColor;
  // A stored 0 counts as not set, so pure black cannot serve as the alert colour.
  return colour == 0 ? kDefaultAlertColour : colour;
}

StatusPaneContent ItemStatusPane(const CScriptDoc* doc) {
  StatusPaneContent pane;
  const WindowDocument* window = WindowOf(doc);
  const CItem* item = HasData(window) ? window->GetItem(window->GetActiveIndex()) : nullptr;
  if (item != nullptr) {
    // GetStatusName gives "NA" for a code the project does not list.
    pane.text = item->GetStatusName();
    pane.icon = kStatusIcon;
    // byId maps a status code to its position in types. A code that is not listed leaves the
    // pane's default colour.
    const StatusTypeList& statuses = window->ProjectSettings().StatusTypes;
    if (const auto found = statuses.byId.find(item->status.nStatus); found != statuses.byId.end())
      pane.colour = statuses.types[found->second].textColour;
    // Codes up to 2 get no tooltip, nor does a status with no recorded user.
    if (item->status.nStatus > 2 && !item->status.changedBy.empty()) {
      pane.tooltip = S(kIdsStatusAssignedBy) + ": " + item->status.changedBy.str() + "\r\n";
      // The date line is left out when the time is invalid or zero; the user's line then stands
      // alone.
      if (item->status.changedAt.IsValid() && app::IsNonZeroDate(item->status.changedAt))
        pane.tooltip +=
            S(kIdsStatusAssignedDate) + ": " + app::FormatUtcDateTimeLocal(item->status.changedAt);
    }
  }
  // Added even without an item, so this pane's text is then a single space, whereas the date,
  // hierarchy and units panes stay empty.
  pane.text += " ";
  return pane;
}

StatusPaneContent DateRangePane(const CScriptDoc* doc, Colour alert) {
  StatusPaneContent pane;
  // This also covers a null doc, so the dereferences below are valid.
  if (!HasData(WindowOf(doc))) return pane;
  const ProjectDateBoxes boxes = DescribeProjectDates(*doc);
  pane.text = boxes.startLabel + " - " + boxes.endLabel + " ";
  pane.tooltip = S(kIdsDateRange) + " " + Formatted(S(kIdsFromTo), boxes.startLabel, boxes.endLabel);
  pane.icon = kDateRangeIcon;
  // A narrowed window or holdout periods in force show in the alert colour.
  if (OnUpdateResetProjectDates(*doc) || boxes.holdout != 0) pane.colour = alert;
  return pane;
}

StatusPaneContent HierarchyPane(const CScriptDoc* doc) {
  StatusPaneContent pane;
  if (!HasData(WindowOf(doc))) return pane;
  pane.text = S(kIdsHierarchy) + " " + GetHierarchyOrderText(*doc, true) + " ";
  pane.tooltip = Formatted(S(kIdsCurrentHierarchy), GetHierarchyOrderText(*doc, false));
  pane.icon = kHierarchyIcon;
  return pane;
}

StatusPaneContent UnitsPane(const CScriptDoc* doc) {
  StatusPaneContent pane;
  const WindowDocument* window = WindowOf(doc);
  if (!HasData(window)) return pane;
  const std::string unit = window->ProjectSettings().GetUnitsName();
  const std::string text = S(kIdsUnits) + ": " + unit;
  pane.text = text + " ";
  // With units index 0 the tooltip repeats the pane's text without its trailing space; any other
  // index gets the sentence about the units forecasts are shown in.
  pane.tooltip = window->ProjectSettings().UnitsIndex != 0 ? Formatted(S(kIdsForecastsShownIn), unit) : text;
  pane.icon = kUnitsIcon;
  return pane;
}

StatusPaneContent LockedPane(const CScriptDoc* doc, Colour alert) {
  StatusPaneContent pane;
  // Shown for a project that is connected to a database but may not be modified. HasData is not
  // asked, so the lock shows even before the project's data is read. The null test must come
  // first, as the other two dereference doc.
  if (doc == nullptr || !WindowSide(*doc).Database().Connection().IsConnected() || CanModifyProject(*doc))
    return pane;
  pane.text = S(kIdsForecastLocked) + "  ";
  pane.tooltip = S(kIdsForecastLockedTip);
  pane.icon = kLockedIcon;
  pane.colour = alert;
  return pane;
}

StatusPaneContent IndicatorPane(int id, const CScriptDoc* doc, Colour alert) {
  switch (id) {
    case 2569:
      return ItemStatusPane(doc);
    case 2570:
      return DateRangePane(doc, alert);
    case 2571:
      return HierarchyPane(doc);
    case 2572:
      return UnitsPane(doc);
    case 2573:
      return LockedPane(doc, alert);
    default:
      // An unknown id gives empty content instead of an error.
      return {};
  }
}

std::string NavigatorSelectionText(const CScriptDoc* doc) {
  // The ready text is the answer whenever a later step finds no item to describe.
  std::string text = S(platform::kIdsReady);
  const WindowDocument* window = WindowOf(doc);
  if (!HasData(window)) return text;
  const NavigatorTree& navigator = window->Views().Navigator();
  const NavigatorEntry* entry = navigator.Find(navigator.Selected());
  // A negative data value is no item index, so such an entry keeps the ready text.
  if (entry == nullptr || entry->data < 0) return text;
  const CItem* item = window->GetItem(static_cast<int>(entry->data));
  // Items of other kinds can be selected too, but they leave the ready text in place.
  if (item != nullptr && IsDisplayable(*item)) text = item->line.szName + " - " + item->strDescription;
  return text;
}

// The clock is passed in, so the throttle can run on any millisecond source, such as
// SteadyMilliseconds.
StatusThrottle::StatusThrottle(Clock clock) : clock_(std::move(clock)) {}

bool StatusThrottle::Due() {
  const std::int64_t now = clock_();
  // More than 2000 ms must have passed: after a success at 10000, a call at 12000 is refused and
  // one at 12001 succeeds. A refused call leaves last_ alone, so frequent calls cannot postpone
  // the next success.
  if (now - last_ <= kStatusThrottleMs) return false;
  last_ = now;
  return true;
}

std::int64_t SteadyMilliseconds() {
  // The steady clock does not jump when the system time is changed. Its starting point is
  // arbitrary, so only differences between two results mean anything.
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// --- Selection summary ----------------------------------------------------------------------

std::string SelectionSummaryText(const SelectionCounts& counts, const std::vector<SelectedCell>& values,
                                 const std::set<std::string>& unique, const SummaryFormat& format) {
  // A unit is shown only when the numeric cells agree on it: three currency cells give a currency
  // sum, but adding one plain number or percentage turns the figures into plain numbers. The two
  // flags are never both true.
  const bool currency = counts.currencies > 0 && counts.numbers == 0 && counts.percents == 0;
  const bool percent = counts.percents > 0 && counts.numbers == 0 && counts.currencies == 0;
  // A precision of -1 means the selection brings none, and the format's default for percentages or
  // numbers applies.
  const int precision = counts.precision != -1 ? counts.precision
                        : percent              ? format.percentPrecision
                                               : format.numberPrecision;
  const auto value = [&](double number) { return format.value(number, percent, currency, precision); };
  std::string text;
  const auto part = [&](int label, const std::string& shown) {
    text += format.label(label) + ": " + shown + " ";
  };
  // At least one numeric cell is needed, which also keeps the average from dividing by zero.
  if (counts.numeric >= 1) {
    part(kIdsSum, value(counts.sum));
    part(kIdsAverage, value(counts.sum / counts.numeric));
    if (format.statistics && counts.numeric >= 2) {
      std::vector<FormulaValue> cells;
      // Error and text cells are passed on as error and null values, so the median and mode
      // functions see what kind each cell is. A result that is not a number drops its part from
      // the text.
      for (const SelectedCell& cell : values)
        cells.push_back(cell.error  ? FormulaValue::Error()
                        : cell.text ? FormulaValue::Null()
                                    : FormulaValue(cell.value));
      if (const FormulaValue median = MedianOfValues(cells); median.HoldsNumber())
        part(kIdsMedian, value(median.value));
      if (const FormulaValue mode = ModeOfValues(cells); mode.HoldsNumber())
        part(kIdsMode, value(mode.value));
      // The smallest and largest over all records, a record replacing the current one on ties.
      const SelectedCell* smallest = nullptr;
      const SelectedCell* largest = nullptr;
      for (const SelectedCell& cell : values) {
        // Values 4, 9 and 2 end as 2 and 9. On a tie the later record takes over, so its text and
        // error flags are the ones tested below.
        if (smallest == nullptr || cell.value <= smallest->value) smallest = &cell;
        if (largest == nullptr || cell.value >= largest->value) largest = &cell;
      }
      if (smallest != nullptr && !smallest->text && !smallest->error && smallest->value != kMissingValue)
        text += format.label(kIdsRange) + ": " + value(smallest->value) + "-" + value(largest->value) + " ";
    }
  }
  if (format.debugKeys) part(kIdsCells, format.count(counts.cells));
  // The count appears even when it is 0; the number of unique values needs at least one non-empty
  // cell.
  part(kIdsCount, format.count(counts.nonEmpty));
  if (counts.nonEmpty > 0) part(kIdsUnique, format.count(static_cast<int>(unique.size())));
  return text;
}

SummaryFormat ProjectSummaryFormat(const CScriptDoc& doc, int numberPrecision, int percentPrecision) {
  SummaryFormat format;
  // The functions keep a reference to the document, so the returned format must not be used after
  // the document is gone.
  format.value = [&doc](double number, bool percent, bool currency, int precision) {
    if (percent) return FormatPercent(doc, number, precision);
    if (currency) return FormatCurrency(doc, number, std::string(), precision);
    return FormatValue(doc, number, precision);
  };
  format.count = [&doc](int count) { return FormatInteger(doc, count); };
  format.label = [](int id) { return platform::GetResourceString(id); };
  const WindowDocument& window = WindowSide(doc);
  format.debugKeys = SessionOf(window).DebugKeys();
  // The debug keys turn on the median, mode and range as well as the cell count, even when report
  // warnings are off.
  format.statistics = window.Options().ReportWarnings != 0 || format.debugKeys;
  format.numberPrecision = numberPrecision;
  format.percentPrecision = percentPrecision;
  return format;
}

} // namespace vantrel::ui
