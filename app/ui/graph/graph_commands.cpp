/*
 * Decides which graph commands are enabled and checked, carries them out, and builds the graph
 * context menu by the same rules. GraphCommandUpdate and RunGraphCommand both look a command up
 * among the event codes, the series toggles and the diagnostics curves before their own switch, so
 * a new command needs a place in both. Effects change the view's options or the document's series
 * styles and then recompute and repaint. Event codes depend on the view's context-menu period,
 * which BuildGraphEventCodes must have set before their rule or effect is asked. RunGraphCommand
 * checks the rule itself only for those; for the others it relies on the caller.
 */
#include "app/ui/graph/graph_commands.h"

#include <algorithm>
#include <array>

#include "app/core/items/item.h"
#include "app/core/items/series_numbers.h"
#include "app/core/series/variable.h"
#include "app/core/settings/app_settings.h"
#include "app/core/utilities/string_helpers.h"
#include "app/document/document/command_predicates.h"
#include "app/document/document/definitions/graph_series_style.h"
#include "app/document/document/script_doc.h"
#include "app/document/editing/event_codes.h"
#include "app/document/views/view_panes.h"
#include "app/ui/frames/grid_frame_menu.h"
#include "app/ui/graph/graph_picture.h"
#include "app/ui/graph/graph_view_model.h"
#include "platform/language/language_texts.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel {
namespace {

using platform::GetResourceString;

constexpr int kForecastHistoryCode = 47;
constexpr int kIdsDefault = 33429;
constexpr int kIdsAnnual = 36703;
constexpr int kIdsHalfYearly = 36704;
constexpr int kIdsQuarterly = 33714;
constexpr int kIdsBimonthly = 34243;
constexpr int kIdsMonthly = 33629;
constexpr int kIdsBiweekly = 34242;
constexpr int kIdsWeekly = 33831;
constexpr int kIdsEventCodesCaption = 33466;
constexpr int kAllViews = -1;

// A diagnostics curve command and the AdvDiagsGraph value it sets; the first two also bring
// the layout selector up to date.
struct DiagnosticsCurve {
  int command;
  int graph;
  bool refreshesLayouts;
};
// The numbers repeat the kDiagCurve constants of the diagnostics settings dialog, which names the
// same option; a code changed in one place must change in the other.
constexpr std::array<DiagnosticsCurve, 5> kDiagnosticsCurves{{{kCmdDiagnosticsFittedErrors, 36, true},
                                                              {kCmdDiagnosticsAcf, 38, true},
                                                              {kCmdDiagnosticsErrorAcf, 37, false},
                                                              {kCmdDiagnosticsPacf, 39, false},
                                                              {kCmdDiagnosticsCumulative, 40, false}}};

// Null means the command is no curve, which callers use as the test. The pointer leads into the
// constant table and stays valid.
const DiagnosticsCurve* FindCurve(int command) {
  const auto* const found = std::ranges::find(kDiagnosticsCurves, command, &DiagnosticsCurve::command);
  return found == kDiagnosticsCurves.end() ? nullptr : &*found;
}

// A series toggle: the code it flips and whether the scroll range is set up again.
struct SeriesToggle {
  int command;
  int code;
  bool resetsScroll;
  bool handsToBar; // the comparison bar keeps the toggled styles
};
// Forecast and confidence leave the scroll range alone, and confidence is the one toggle not
// handed to the comparison bar.
constexpr std::array<SeriesToggle, 5> kSeriesToggles{
    {{kCmdGraphHistory, kGraphSeriesHistory, true, true},
     {kCmdGraphForecastHistory, kForecastHistoryCode, true, true},
     {kCmdGraphForecast, kGraphSeriesForecast, false, true},
     {kCmdGraphConfidence, kGraphSeriesConfidenceInterval, false, false},
     {kCmdGraphFitted, kGraphSeriesFitted, true, true}}};

const SeriesToggle* FindToggle(int command) {
  const auto* const found = std::ranges::find(kSeriesToggles, command, &SeriesToggle::command);
  return found == kSeriesToggles.end() ? nullptr : &*found;
}

// Sets the mark whether or not the command is enabled, so a greyed entry still shows its state.
CommandUpdate Checked(CommandUpdate update, bool checked) {
  update.checked = checked;
  return update;
}

CommandUpdate Because(bool enabled, int reasonId) { return EnabledIf(enabled, GetResourceString(reasonId)); }

// Fitted values count as present with a fit length of at least 1 or, when new products are
// forecast, as soon as the adjusted series holds a value. No active item means none.
bool HasFitWindow(const CGraphViewModel& view) {
  const CItem* item = view.GetActiveItem();
  if (item == nullptr) return false;
  return item->nFitLength >= 1 || (view.Document()->Options().NewProductsForecasting != 0 &&
                                   item->series[kSeriesAdjusted]->m_nCount > 0);
}

// Either the project has default units for all items, or the active item must bring every factor
// itself.
bool ShowsInCurrentUnits(const CGraphViewModel& view) {
  const CItem* item = view.GetActiveItem();
  return item != nullptr &&
         (view.Document()->ProjectSettings().HasDefaultUnits() || item->HasAllUnitFactors());
}

// The series toggles' shared conditions, in the order their reasons are told.
CommandUpdate ToggleUpdate(const CGraphViewModel& view, const SeriesToggle& toggle) {
  const CScriptDoc& doc = *view.Document();
  // Read before any condition, so each refusal below can still carry the check mark.
  const bool shown = GetSeriesDisplay(view.Series(), toggle.code);
  const bool bar = IsCompForecastsBarVisible(doc);
  // The first condition that fails gives the reason: with data only switched on and several items
  // shown, the user is told about data only.
  if (view.GetGraphOptions().ShowDataOnly != 0)
    return Checked(Because(false, platform::kIdsGraphDataOnlyShown), shown);
  if (!view.MultiItems().empty()) return Checked(Because(false, platform::kIdsGraphShowsSeveralItems), shown);
  switch (toggle.command) {
    case kCmdGraphForecastHistory:
      return Checked(Because(doc.GetProjectState() >= kStateForecastMade, platform::kIdsGraphNeedsForecast),
                     shown);
    case kCmdGraphConfidence:
      if (!ShowsInCurrentUnits(view))
        return Checked(Because(false, platform::kIdsGraphNoCurrentUnits), shown);
      // Confidence limits need everything the forecast needs: after the units test come the
      // adjustable forecast and the hidden comparison bar.
      [[fallthrough]];
    case kCmdGraphForecast:
      if (!view.CanAdjustActiveForecast())
        return Checked(Because(false, platform::kIdsGraphForecastNotAdjustable), shown);
      return Checked(Because(!bar, platform::kIdsGraphCompareBarShown), shown);
    case kCmdGraphFitted:
      return Checked(Because(HasFitWindow(view), platform::kIdsGraphNoFittedValues), shown);
    default:
      // Reached by the history toggle, which needs nothing beyond the two shared conditions above.
      return Checked(EnabledIf(true), shown);
  }
}

// The reason is written only when the answer is false; on true the caller's value stays as it was.
bool YearOverYearPossible(const CGraphViewModel& view, int& reason) {
  const CScriptDoc& doc = *view.Document();
  const CItem* item = view.GetActiveItem();
  // With one period a year there are no seasons to lay over each other, so such an item is refused
  // like a missing one.
  if (doc.GetProjectState() < 2 || doc.GetMainItemCount() < 1 || item == nullptr || item->nPpy <= 1) {
    reason = platform::kIdsGraphNeedsSeasons;
    return false;
  }
  if (view.ViewKind() == kGraphKindWindow && view.EventWindowOpen()) {
    reason = platform::kIdsGraphEventWindowOpen;
    return false;
  }
  return true;
}

// The series were changed: recompute them, repaint, and show the layout no longer matches.
void Redraw(CGraphViewModel& view, GraphCommandHost& host) {
  // Marked before the repaint, so that the repaint does not draw the series as they were.
  view.MarkForRecompute();
  host.Repaint();
  view.Document()->Services().frame->RefreshLayoutSelector();
}

// The comparison bar takes graph window 1's styles, zoom and layout into the set of the mode it
// is in; without it, the next showing or hiding of the bar would put older ones back.
void HandToComparisonBar(const CGraphViewModel& view) {
  if (const auto& panes = view.Document()->Services().panes) panes->StoreComparisonGraphStyles();
}

// Hands out the document's own style set for this kind of view, not a copy, so whatever the
// callers change is changed in the document.
SeriesStyleMap& DocumentStyles(const CGraphViewModel& view) {
  return view.Document()
      ->Views()
      .GraphComponents()[static_cast<std::size_t>(GraphSeriesStyleSet(view.ViewKind()))];
}

// The order matters: the styles are flipped first, then handed to the comparison bar, which would
// otherwise keep the old ones, and the redraw comes last.
void RunToggle(CGraphViewModel& view, GraphCommandHost& host, const SeriesToggle& toggle) {
  SeriesStyleMap& styles = DocumentStyles(view);
  ToggleSeriesDisplay(styles, toggle.code);
  // While the bar compares, a shown fitted series is offered in graph window 1 as well.
  if (toggle.code == kGraphSeriesFitted && IsCompForecastsBarVisible(*view.Document()) &&
      GetSeriesDisplay(styles, toggle.code))
    SetSeriesFlags(styles, toggle.code, true, true);
  if (toggle.resetsScroll) view.ResetScrollInitialised();
  if (toggle.handsToBar) HandToComparisonBar(view);
  Redraw(view, host);
}

// Events and outliers lie outside the toggle table: they neither reset the scroll range nor reach
// the comparison bar.
void FlipOptional(CGraphViewModel& view, GraphCommandHost& host, int code) {
  ToggleSeriesDisplay(DocumentStyles(view), code);
  Redraw(view, host);
}

// The reference points into the view's series state, so the assignment at the end is what stores
// the choice. A cancelled dialog returns before it, without a redraw.
void RunAlternativePeriodicity(CGraphViewModel& view, GraphCommandHost& host) {
  // A calendar without periods counts as 1, which keeps the list of choices from losing its annual
  // entry.
  const int project = std::max(1, view.Document()->Calendar().periodsPerYear);
  int& alternative = view.SeriesState().alternativePeriodsPerYear;
  const std::optional<int> chosen = host.ChoosePeriodicity(
      GetResourceString(platform::kIdsGraphAlternativePeriodicityCaption),
      AlternativePeriodicityChoices(project), PreselectedPeriodicity(alternative, project));
  if (!chosen) return;
  alternative = StoredPeriodicity(*chosen, project);
  Redraw(view, host);
}

// The picture was drawn on the view's layout: the window lays it out again for the screen.
void CopyPicture(CGraphViewModel& view, GraphCommandHost& host) {
  // Settled before anything is drawn, so leaving here needs no repaint.
  const std::optional<GraphSize> size = GraphPictureSize(host.PictureArea());
  if (!size) return; // a minimised window has no picture
  const std::unique_ptr<platform::canvas::RasterCanvas> picture = DrawGraphPicture(view, *size);
  // Comes before the clipboard is tried, so the screen layout is restored whether or not the copy
  // succeeds.
  host.Repaint();
  CScriptDoc& doc = *view.Document();
  // Without settings the picture is not limited to a bitmap.
  const bool bitmapOnly = doc.Settings() != nullptr && doc.Settings()->Options.GraphCopyBitmap != 0;
  // A picture that could not be drawn and a clipboard that refused it end in the same error
  // message.
  if (picture && host.PutPictureOnClipboard(*picture, bitmapOnly)) {
    if (const auto& bar = doc.Services().statusBar)
      bar->SetStatusText(GetResourceString(platform::kIdsGraphPictureCopied));
    return;
  }
  doc.Prompt().Ask({GetResourceString(platform::kIdsGraphPictureNotCopied), platform::PromptButtons::Ok,
                    platform::PromptIcon::Error, platform::PromptAnswer::Ok});
}

void SavePicture(CGraphViewModel& view, GraphCommandHost& host) {
  const std::optional<std::filesystem::path> saved = SaveGraphPicture(view, host.PictureArea());
  // Repainted even when nothing was saved, since the picture may already have been laid out on the
  // view, as in CopyPicture.
  host.Repaint();
  // A failure was told by the save; a written file is named in the status bar.
  if (saved)
    if (const auto& bar = view.Document()->Services().statusBar)
      bar->SetStatusText(platform::FormatStringText(platform::kIdsGraphPictureSaved, {saved->string()}));
}

// --- Event codes ------------------------------------------------------------------------------

bool IsEventCodeEntry(int command) {
  // Both ends belong to the range; the command id itself is the key to the code in the document's
  // side tables.
  return command >= kCmdGraphFirstEventCode && command <= kCmdGraphLastEventCode;
}

CommandUpdate EventCodeUpdate(const CGraphViewModel& view, int command) {
  const CScriptDoc& doc = *view.Document();
  // This entry only stands in a menu to say there are no codes, so it is never enabled.
  if (command == kCmdGraphNoEventCodes) return Because(false, platform::kIdsGraphNoEventCodes);
  if (!CanModifyProject(doc)) return Because(false, platform::kIdsGridProjectLocked);
  // A negative period means the last right-click found no usable history period, or that none has
  // been recorded.
  if (view.ContextMenuPeriod() < 0 || doc.GetActiveItem() == nullptr)
    return Because(false, platform::kIdsGraphNoEventCodes);
  // RunEventCode takes the entry's code without testing it again, so an id with no code has to be
  // refused here.
  if (IsEventCodeEntry(command) && !doc.SideTables().EventCodeOf(command))
    return Because(false, platform::kIdsGraphNoEventCodeEntry);
  return EnabledIf(true);
}

// The entry's code, or the codes chosen in the dialog, at the context-menu period of the
// active item's schedule; the windows show the changed schedule.
void RunEventCode(CGraphViewModel& view, GraphCommandHost& host, int command) {
  // Works on the active item and the period stored when the menu was built, not on where the mouse
  // is now.
  CScriptDoc& doc = *view.Document();
  const int item = doc.GetActiveIndex();
  const int period = view.ContextMenuPeriod();
  int changed = 0;
  if (command == kCmdGraphSelectEventCode) {
    const std::optional<std::set<int>> chosen =
        host.ChooseEventCodes(GetResourceString(kIdsEventCodesCaption), ListEventCodeChoices(doc),
                              CurrentEventSelection(doc, item, period));
    // Only a cancelled dialog stops here; an empty set is a choice as well and is passed on.
    if (!chosen) return;
    changed = OnSelectEventValues(doc, item, period, *chosen);
  } else {
    // value() would throw for an id without a code; RunGraphCommand has asked EventCodeUpdate
    // first, which rules that out.
    changed = SetEventValue(doc, item, period, doc.SideTables().EventCodeOf(command).value());
  }
  // A choice that changes nothing leaves the views untouched.
  if (changed > 0) doc.Services().views->UpdateView(kAllViews, 0);
}

} // namespace

// --- Alternative periodicity -------------------------------------------------------------------

std::vector<PeriodicityChoice> AlternativePeriodicityChoices(int projectPeriodsPerYear) {
  static constexpr std::array<std::pair<int, int>, 8> kChoices{{{kIdsAnnual, 1},
                                                                {kIdsHalfYearly, 2},
                                                                {kIdsQuarterly, 4},
                                                                {kIdsBimonthly, 6},
                                                                {kIdsMonthly, 12},
                                                                {platform::kIdsGraphSemiMonthly, 24},
                                                                {kIdsBiweekly, 26},
                                                                {kIdsWeekly, 52}}};
  // Periodicities finer than the project's are left out: a project with 12 periods a year offers
  // 1, 2, 4, 6 and 12, then the default.
  std::vector<PeriodicityChoice> choices;
  for (const auto& [id, ppy] : kChoices)
    if (ppy <= projectPeriodsPerYear)
      choices.push_back(
          {app::FillFormatMarkers("%s(%d)", {GetResourceString(id), std::to_string(ppy)}), ppy});
  // Added whatever the project's periodicity; its -1 is the value StoredPeriodicity keeps for no
  // alternative.
  choices.push_back({GetResourceString(kIdsDefault), -1});
  return choices;
}

int PreselectedPeriodicity(int alternative, int projectPeriodsPerYear) {
  // Anything outside 1 to the project's periodicity falls back to the project's: with 12 periods a
  // year, 4 stays 4, while -1 and 24 both give 12.
  return alternative >= 1 && alternative <= projectPeriodsPerYear ? alternative : projectPeriodsPerYear;
}

int StoredPeriodicity(int chosen, int projectPeriodsPerYear) {
  // Choosing the project's own periodicity is stored as no alternative: with 12 periods a year, 12
  // and the default both become -1, while 4 stays 4.
  return chosen == projectPeriodsPerYear || chosen < 1 ? -1 : chosen;
}

// --- Rules and effects ---------------------------------------------------------------------------

const std::vector<int>& GraphViewCommands() {
  // BuildGraphContextMenu applies the rules only to commands in this list, so one left out keeps
  // the state the frame menu gave it. Event codes are absent because their entries are filled in
  // separately.
  static const std::vector<int> commands = {kCmdGraphPictureCopy,
                                            kCmdGraphDataOnly,
                                            kCmdGraphTimeSeries,
                                            kCmdGraphYearOverYear,
                                            kCmdGraphPictureSave,
                                            kCmdGraphEvents,
                                            kCmdGraphConfidence,
                                            kCmdGraphFitted,
                                            kCmdGraphForecast,
                                            kCmdGraphGrid,
                                            kCmdGraphHistory,
                                            kCmdGraphAncestry,
                                            kCmdGraphZoom,
                                            kCmdGraphOutliers,
                                            kCmdDiagnosticsFittedErrors,
                                            kCmdDiagnosticsAcf,
                                            kCmdDiagnosticsErrorAcf,
                                            kCmdDiagnosticsPacf,
                                            kCmdDiagnosticsCumulative,
                                            kCmdGraphExitMultiItem,
                                            kCmdGraphForecastHistory,
                                            kCmdGraphAlternativePeriodicity};
  return commands;
}

bool IsGraphEventCodeCommand(int command) {
  return IsEventCodeEntry(command) || command == kCmdGraphSelectEventCode || command == kCmdGraphNoEventCodes;
}

std::optional<EventCodeMenu> BuildGraphEventCodes(CGraphViewModel& view, GraphPoint click) {
  // Cleared before any test, so that an early return cannot leave the period of an earlier click
  // for the event commands to act on.
  view.SetContextMenuPeriod(-1);
  CScriptDoc* doc = view.Document();
  if (doc == nullptr || !CanModifyProject(*doc) || !view.CanShowGraph() ||
      view.ViewKind() != kGraphKindWindow || IsCompForecastsBarVisible(*doc) ||
      (doc->Services().viewEdits && doc->Services().viewEdits->HasEventWindow(view.ViewKind())))
    return std::nullopt;
  const int period = view.NearestHistoryPeriod(click);
  // A negative period means no history period lies near enough to the click.
  if (period < 0 || doc->GetActiveItem() == nullptr) return std::nullopt;
  EventCodeMenu codes = BuildEventCodeMenu(*doc, doc->GetActiveIndex(), period);
  if (!codes.enabled) return std::nullopt;
  // Stored only once the menu is sure to be offered; from here on the event commands can be
  // enabled.
  view.SetContextMenuPeriod(period);
  return codes;
}

CommandUpdate GraphCommandUpdate(const CGraphViewModel& view, int command) {
  const CScriptDoc* doc = view.Document();
  if (doc == nullptr) return DisabledBecause(GetResourceString(platform::kIdsGraphNeedsForecast));
  // Asked before the tables and the switch, which do not know these ids and would end in the
  // default refusal.
  if (IsGraphEventCodeCommand(command)) return EventCodeUpdate(view, command);
  const GraphOptions& options = view.GetGraphOptions();
  if (const SeriesToggle* toggle = FindToggle(command)) return ToggleUpdate(view, *toggle);
  // The curves behave like radio entries: the one equal to the document's option is checked, even
  // in graphs where the command is disabled.
  if (const DiagnosticsCurve* curve = FindCurve(command))
    return Checked(Because(view.IsDiagnosticsGraph(), platform::kIdsGraphNotInThisGraph),
                   doc->Options().AdvDiagsGraph == curve->graph);
  switch (command) {
    case kCmdGraphPictureCopy:
    case kCmdGraphPictureSave:
      return Because(doc->HasProjectSources(), platform::kIdsGraphPictureNoInputData);
    case kCmdGraphEvents:
      return Checked(EnabledIf(true), GetSeriesDisplay(view.Series(), kGraphSeriesEvents));
    case kCmdGraphOutliers:
      return Checked(EnabledIf(true), GetSeriesDisplay(view.Series(), kGraphSeriesOutliers));
    case kCmdGraphDataOnly:
      return Checked(EnabledIf(true), options.ShowDataOnly != 0);
    case kCmdGraphGrid:
      return Checked(EnabledIf(true), options.ShowGrid != 0);
    case kCmdGraphAncestry:
      return Checked(EnabledIf(true), options.GraphFullPath != 0);
    case kCmdGraphTimeSeries:
      return Checked(Because(IsGraphWindowKind(view.ViewKind()), platform::kIdsGraphNotInThisGraph),
                     options.GraphType == 0);
    case kCmdGraphYearOverYear: {
      // Stays the reason when the view is no graph window, because the second test is then
      // skipped; otherwise YearOverYearPossible puts in its own.
      int reason = platform::kIdsGraphNotInThisGraph;
      const bool possible = IsGraphWindowKind(view.ViewKind()) && YearOverYearPossible(view, reason);
      return Checked(Because(possible, reason), options.GraphType == 1);
    }
    case kCmdGraphZoom:
      if (!IsGraphWindowKind(view.ViewKind())) return Because(false, platform::kIdsGraphNotInThisGraph);
      // The option is stored the other way round: the entry is checked while GraphNoZoom is 0.
      return Checked(Because(options.GraphType == 0, platform::kIdsGraphTimeSeriesOnly),
                     options.GraphNoZoom == 0);
    case kCmdGraphExitMultiItem:
      // Tested before the number of items, so a project without a forecast is told that first.
      if (doc->GetProjectState() < kStateForecastMade)
        return Because(false, platform::kIdsGraphNeedsForecast);
      return Because(!view.MultiItems().empty(), platform::kIdsGraphShowsOneItem);
    case kCmdGraphAlternativePeriodicity:
      if (!view.CanShowGraph()) return Because(false, platform::kIdsGraphNothingToShow);
      return Because(view.MultiItems().empty(), platform::kIdsGraphShowsSeveralItems);
    default:
      return DisabledBecause(GetResourceString(platform::kIdsGraphNotInThisGraph));
  }
}

int GraphHelpTopic(int viewKind) {
  constexpr int kAccuracyGraphTopic = 2613;
  constexpr int kDiagnosticsGraphTopic = 2751;
  constexpr int kGraphWindow1Topic = 2906;
  if (viewKind == kGraphKindAccuracy) return kAccuracyGraphTopic;
  if (viewKind == kGraphKindDiagnostics) return kDiagnosticsGraphTopic;
  // The topics of the graph windows follow each other: window 1 gives 2906, window 3 gives 2908.
  return kGraphWindow1Topic + GraphWindowOfKind(viewKind) - 1;
}

// True means the command was carried out or its dialog or picture was dealt with, even if the user
// cancelled; false means it is not one of this view's or was refused.
bool RunGraphCommand(CGraphViewModel& view, GraphCommandHost& host, int command) {
  if (view.Document() == nullptr) return false;
  if (IsGraphEventCodeCommand(command)) {
    // The lock, the active item and the stored period are tested here, because RunEventCode takes
    // all of them for granted.
    if (!GraphCommandUpdate(view, command).enabled) return false;
    RunEventCode(view, host, command);
    return true;
  }
  GraphOptions& options = view.GetGraphOptions();
  if (const SeriesToggle* toggle = FindToggle(command)) {
    RunToggle(view, host, *toggle);
    return true;
  }
  if (const DiagnosticsCurve* curve = FindCurve(command)) {
    // The curve belongs to the document's options rather than to this view, and the settings
    // dialog edits the same value.
    view.Document()->Options().AdvDiagsGraph = curve->graph;
    view.MarkForRecompute();
    host.Repaint();
    // Redraw is not used for curves because it would refresh the layout selector for all five.
    if (curve->refreshesLayouts) view.Document()->Services().frame->RefreshLayoutSelector();
    return true;
  }
  switch (command) {
    case kCmdGraphEvents:
      FlipOptional(view, host, kGraphSeriesEvents);
      return true;
    case kCmdGraphOutliers:
      FlipOptional(view, host, kGraphSeriesOutliers);
      return true;
    case kCmdGraphDataOnly:
      options.ShowDataOnly = options.ShowDataOnly != 0 ? 0 : 1;
      // Switching to data only also sets both flags of the history series, which may have been
      // toggled off before; switching back does not undo that.
      if (options.ShowDataOnly != 0) SetSeriesFlags(DocumentStyles(view), kGraphSeriesHistory, true, true);
      break;
    case kCmdGraphGrid:
      options.ShowGrid = options.ShowGrid != 0 ? 0 : 1;
      break;
    case kCmdGraphAncestry:
      options.GraphFullPath = options.GraphFullPath != 0 ? 0 : 1;
      break;
    case kCmdGraphTimeSeries:
      options.GraphType = 0;
      break;
    case kCmdGraphYearOverYear:
      options.GraphType = 1;
      HandToComparisonBar(view);
      break;
    case kCmdGraphZoom:
      options.GraphNoZoom = options.GraphNoZoom != 0 ? 0 : 1;
      // Zooming changes how much of the time axis is in view, so the scroll range is set up afresh
      // before the bar takes the new state.
      view.ResetScrollInitialised();
      HandToComparisonBar(view);
      break;
    case kCmdGraphExitMultiItem:
      view.ClearMultiItems();
      break;
    case kCmdGraphAlternativePeriodicity:
      // Returns without the shared redraw, since the function redraws by itself and only after a
      // choice was made.
      RunAlternativePeriodicity(view, host);
      return true;
    case kCmdGraphPictureCopy:
      CopyPicture(view, host);
      return true;
    case kCmdGraphPictureSave:
      SavePicture(view, host);
      return true;
    default:
      return false;
  }
  // Shared by the cases that break out of the switch; those returning inside it have done their
  // own repainting.
  Redraw(view, host);
  return true;
}

// --- Context menus -------------------------------------------------------------------------------

std::optional<ui::MenuModel> BuildGraphContextMenu(const CGraphViewModel& view, bool debugMode,
                                                   const ui::FrameMenuText& texts,
                                                   const EventCodeMenu* eventCodes) {
  std::optional<ui::MenuModel> menu = ui::BuildFrameContextMenu(view.ViewKind(), texts);
  // No menu for this kind of view, or no document to ask the rules of: the result goes back as the
  // frame built it.
  if (!menu || view.Document() == nullptr) return menu;
  if (ui::FrameMenuResource(view.ViewKind()) == ui::kGraphFrameMenu) {
    ui::DeleteMenuCommand(*menu, kCmdDiagnosticsSettings, false);
    const bool timeSeries = view.GetGraphOptions().GraphType == 0;
    // The event window entry stays in graph window 1, and in the other graphs while they show year
    // over year.
    if (view.ViewKind() != kGraphKindWindow && timeSeries)
      ui::DeleteMenuCommand(*menu, kCmdGraphEventWindow, true);
    // Without usable codes the whole popup gives way to a single entry, which the loop below then
    // disables through its rule.
    if (eventCodes != nullptr && eventCodes->enabled)
      ui::FillEventCodeMenu(*menu, *eventCodes);
    else
      ui::ReplacePopupWithCommand(*menu, kGraphEventCodePeriodLine, kCmdGraphNoEventCodes);
  }
  for (ui::MenuEntry& entry : menu->Entries()) {
    if (entry.command == 0) continue;
    // The entry for no codes is named separately because the command list does not hold it.
    // Entries outside both, filled-in event codes among them, keep the state they came with.
    const bool ruled = std::ranges::find(GraphViewCommands(), entry.command) != GraphViewCommands().end() ||
                       entry.command == kCmdGraphNoEventCodes;
    if (!ruled) continue;
    const CommandUpdate update = GraphCommandUpdate(view, entry.command);
    entry.checked = update.checked;
    // The rules can only take away: an entry the frame menu disabled stays disabled.
    entry.enabled = entry.enabled && update.enabled;
  }
  // Appended after the loop, so its enabled state has to be asked for here.
  if (debugMode) {
    menu->AppendSeparator();
    menu->AppendCommand(kCmdGraphAlternativePeriodicity,
                        GetResourceString(platform::kIdsGraphAlternativePeriodicityMenu));
    ui::MenuEntry& added = menu->Entries().back();
    added.enabled = GraphCommandUpdate(view, kCmdGraphAlternativePeriodicity).enabled;
  }
  return menu;
}

} // namespace vantrel
