/*
 * Fills the command registry with the view, report, graph, tracking, printing and arrangement
 * commands of one document. An entry pairs an action with an update rule that yields its enabled
 * and checked state and a reason text. Nearly all entries go through the local helper add, which
 * asks the rule again when the command is sent and refuses a disabled one. Actions that can stop
 * halfway return a bool, which failUnless turns into a recorded failure of the session. The
 * entries hold pointers to the document and the session, so both must outlive them.
 */
#include "app/commands/views/view_command_table.h"

#include <functional>
#include <string>
#include <utility>

#include "app/commands/registry/command_rules.h"
#include "app/core/session/session.h"
#include "app/document/database/archive_window_commands.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_placements.h"
#include "app/document/document/view_registry.h"
#include "app/document/views/report_view_commands.h"
#include "app/document/views/view_command_ids.h"
#include "app/document/views/view_commands.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel {
namespace {

// Carries a state from the view command code into the registry's form. The reason is passed on
// even when the command is enabled, so callers need not choose.
CommandUpdate ToUpdate(const ViewCommandState& state, const char* reason) {
  return CheckedUpdate(state.enabled, state.checked, reason);
}

// These reasons are text only: the conditions are tested by the OnUpdate functions, so a rule
// changed there needs its sentence changed here.
constexpr const char* kTrackingReason =
    "Needs read data, an active item that can be forecast, the project database connected and at "
    "least two archived forecast origins.";
constexpr const char* kTrackedItemReason =
    "Needs read data, an active item that can be forecast and the project database connected.";
constexpr const char* kForecastReason = "Needs a forecast; not while forecasts are compared.";

// What the report window of the command needs (report_view_commands.cpp's rules).
const char* ReportViewReason(int id) {
  // An id that is not listed gets the forecast reason, as ID_VIEW_QUERY_REPORT does; a new report
  // with other needs must be added here or its entry explains itself wrongly.
  switch (id) {
    case ID_VIEW_FVA_REPORT:
    case ID_SHOW_FVA_REPORT:
      return kTrackingReason;
    case ID_VIEW_PROD_MAPPING_REPORT:
    case ID_SHOW_PROD_MAPPING_REPORT:
    case ID_VIEW_PROD_MAPPING_OUTPUT:
    case ID_SHOW_PROD_MAPPING_OUTPUT:
    case ID_VIEW_MAPPED_HIST_OUTPUT:
    case ID_SHOW_MAPPED_HIST_OUTPUT:
      return kTrackedItemReason;
    default:
      return kForecastReason;
  }
}

// For an entry that is enabled in any state and varies only in its check mark.
CommandUpdate Checked(bool checked) {
  CommandUpdate update = EnabledIf(true);
  update.checked = checked;
  return update;
}

} // namespace

void RegisterViewCommands(CommandRegistry& registry, CScriptDoc& document, Session& session) {
  CScriptDoc* doc = &document;
  Session* run = &session;
  // A command whose entry is disabled does nothing when it is sent all the same (a batch run
  // can send any command): it says so, and the run fails.
  const auto add = [&registry, doc, run](int id, std::function<void()> action,
                                         CommandRegistry::UpdateRule update) {
    // The rule is copied into the handler because the original is moved into the registry below.
    // The handler takes doc and run but not registry, which add holds by reference and needs only
    // during this call.
    auto handler = [doc, run, id, action = std::move(action), update](const CommandMessage&) {
      // An entry added with {} has an empty rule; it skips this test and its action runs in any
      // state.
      if (update && !update().enabled) {
        doc->AddMessage("Error - command " + std::to_string(id) + " is not available for the project now.");
        run->RecordFailure();
        return;
      }
      action();
    };
    registry.Register(CommandTarget::Document, id, std::move(handler), std::move(update));
  };
  // A command that stopped (a database check that failed) fails the run; the check said why.
  const auto failUnless = [run](bool done) {
    if (!done) run->RecordFailure();
  };

  // The action takes no id because both commands do the same; entries further down pass the id
  // where the called function has to tell the commands apart.
  for (const int id : {ID_VIEW_FORECAST_REPORT, ID_SHOW_FORECAST_REPORT})
    add(
        id, [doc] { OnViewForecastReport(*doc); },
        [doc] { return ToUpdate(OnUpdateViewForecastReport(*doc), ""); });
  // The limit is tested again on sending, so a command sent when no graph can be added is refused
  // before it reaches OnViewAddGraph.
  add(
      ID_VIEW_ADD_GRAPH, [doc] { OnViewAddGraph(*doc); },
      EnabledWhen([doc] { return CanAddGraph(*doc); }, "The project shows the most graphs it can."));
  for (const int id : {ID_VIEW_GRAPH_1, ID_VIEW_GRAPH_2, ID_VIEW_GRAPH_3, ID_VIEW_GRAPH_4, ID_VIEW_GRAPH_5,
                       ID_VIEW_GRAPH_1_BIG})
    add(
        id, [doc, id] { OnViewGraph(*doc, id); },
        [doc, id] { return ToUpdate(OnUpdateViewGraph(*doc, id), kNeedsDataReason); });
  // failUnless is captured by copy, since the action runs after this function has returned; the
  // copy holds just the session pointer.
  add(
      ID_VIEW_TRACKING_GRAPH, [doc, failUnless] { failUnless(OnViewTrackingGraph(*doc)); },
      [doc] { return ToUpdate(OnUpdateViewTrackingGraph(*doc), kTrackingReason); });
  for (const int id : {ID_VIEW_TRACKING_HOME, ID_VIEW_TRACKING, ID_VIEW_TRACKING_REPORT})
    add(
        id, [doc, failUnless] { failUnless(OnViewTracking(*doc)); },
        [doc] { return ToUpdate(OnUpdateViewTracking(*doc), kTrackingReason); });
  add(
      ID_VIEW_OVERRIDE, [doc, failUnless] { failUnless(OnViewOverride(*doc)); },
      [doc] {
        return ToUpdate(OnUpdateViewOverride(*doc),
                        "Needs a forecast and an active item that can be forecast and is not discontinued.");
      });
  for (const int id : {ID_VIEW_OVERRIDE_REPORT_ZELT, ID_VIEW_OVERRIDE_REPORT_FIR, ID_SHOW_OVERRIDE_REPORT})
    add(
        id, [doc] { OnViewOverrideReport(*doc); },
        [doc] { return ToUpdate(OnUpdateViewOverrideReport(*doc), kNeedsForecastReason); });
  add(
      ID_VIEW_OVERRIDE_RECORD_REPORT, [doc] { OnViewOverrideRecordReport(*doc); },
      [doc] { return ToUpdate(OnUpdateViewOverrideRecordReport(*doc), kNeedsForecastReason); });
  add(
      ID_VIEW_OVERRIDE_TRANSACTIONS_REPORT, [doc] { OnViewOverrideTransactionsReport(*doc); },
      [doc] {
        return ToUpdate(OnUpdateViewOverrideTransactionsReport(*doc),
                        "Needs a forecast and overrides kept as override records.");
      });
  for (const int id : {ID_VIEW_OUTLIER_REPORT, ID_SHOW_OUTLIER_REPORT})
    add(
        id, [doc] { OnViewOutlierReport(*doc); },
        [doc] {
          return ToUpdate(OnUpdateViewOutlierReport(*doc),
                          "Needs a forecast and the default hierarchy and units.");
        });
  // The id goes to the action and to the rule alike, so each of the six exception reports, in its
  // View and Show form, can have its own state.
  for (const int id :
       {ID_VIEW_EXCEPTIONS_VS_HIST, ID_VIEW_EXCEPTIONS_FC_VS_ARCH, ID_VIEW_EXCEPTIONS_FC_ACCURACY,
        ID_VIEW_EXCEPTIONS_FVA_GLOBAL, ID_VIEW_EXCEPTIONS_CUSTOM, ID_VIEW_EXCEPTIONS_WATERFALL,
        ID_SHOW_EXCEPTIONS_VS_HIST, ID_SHOW_EXCEPTIONS_FC_VS_ARCH, ID_SHOW_EXCEPTIONS_FC_ACCURACY,
        ID_SHOW_EXCEPTIONS_FVA_GLOBAL, ID_SHOW_EXCEPTIONS_CUSTOM, ID_SHOW_EXCEPTIONS_WATERFALL})
    add(
        id, [doc, id] { OnViewExceptions(*doc, id); },
        [doc, id] { return ToUpdate(OnUpdateViewExceptions(*doc, id), kNeedsForecastReason); });
  // One action serves all these reports, but their needs differ, so the reason is chosen by id:
  // ID_SHOW_FVA_REPORT gets the tracking reason, ID_SHOW_ITEM_REPORT the forecast one.
  for (const int id :
       {ID_VIEW_NUMERIC_OUTPUT, ID_SHOW_NUMERIC_OUTPUT, ID_VIEW_ITEM_REPORT, ID_SHOW_ITEM_REPORT,
        ID_VIEW_QUERY_REPORT, ID_SHOW_QUERY_REPORT, ID_VIEW_DIAGNOSTICS_GRAPH, ID_VIEW_FVA_REPORT,
        ID_SHOW_FVA_REPORT, ID_VIEW_PROD_MAPPING_REPORT, ID_SHOW_PROD_MAPPING_REPORT,
        ID_VIEW_PROD_MAPPING_OUTPUT, ID_SHOW_PROD_MAPPING_OUTPUT, ID_VIEW_MAPPED_HIST_OUTPUT,
        ID_SHOW_MAPPED_HIST_OUTPUT, ID_VIEW_EPICOR_OUTPUT, ID_SHOW_EPICOR_OUTPUT})
    add(
        id, [doc, id] { OnViewReport(*doc, id); },
        [doc, id] { return ToUpdate(OnUpdateViewReport(*doc, id), ReportViewReason(id)); });
  // The calculated rows report toggles in any state; its entry asks for read data.
  registry.Register(
      CommandTarget::Document, ID_VIEW_CALC_ROWS_REPORT,
      [doc](const CommandMessage&) { OnViewReport(*doc, ID_VIEW_CALC_ROWS_REPORT); },
      EnabledWhen([doc] { return OnUpdateNeedsData(*doc); }, kNeedsDataReason));

  for (const int id :
       {ID_TRACKING_STATISTICAL, ID_TRACKING_BASELINE, ID_TRACKING_ADJUSTED, ID_TRACKING_FORECAST,
        ID_TRACKING_ERROR, ID_TRACKING_PERCENT_ERROR, ID_TRACKING_SERIES_ANALYSIS,
        ID_TRACKING_END_ITEM_ANALYSIS, ID_TRACKING_COMPONENT_ANALYSIS, ID_TRACKING_NAMES})
    add(
        id, [doc, id] { OnTrackingSwitch(*doc, id); },
        [doc, id] { return ToUpdate(OnUpdateTrackingSwitch(*doc, id), ""); });
  add(
      ID_SHOW_THOUSANDS, [doc] { OnShowThousands(*doc); },
      [doc] { return ToUpdate(OnUpdateShowThousands(*doc), ""); });
  // The precision ids must be contiguous, both ends included: any other command given an id within
  // the range would be registered here too. The loop variable is captured by copy, so each entry
  // keeps its own id.
  for (int id = ID_MODEL_PRECISION_FIRST; id <= ID_MODEL_PRECISION_LAST; ++id)
    add(
        id, [doc, id] { OnModelPrecision(*doc, id); },
        [doc, id] { return ToUpdate(OnUpdateModelPrecision(*doc, id), ""); });

  // Printing goes to the forecast report's window; a run without windows cannot print.
  for (const int id : {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW}) {
    add(
        id,
        [doc, run, id] {
          // Asked when the command is sent, not when it is registered. The update rule looks at
          // the read data alone, so the entry can be enabled in a run without windows and the
          // refusal has to happen here.
          if (doc->RunSession().ShowsWindows()) {
            if (id == ID_FILE_PRINT) {
              OnFilePrint(*doc);
            } else {
              OnFilePrintPreview(*doc);
            }
            return;
          }
          // The handler returns normally after refusing, so the failure is recorded explicitly, as
          // add does for a disabled command.
          RefuseWithoutWindow(*doc, id == ID_FILE_PRINT ? "Print" : "Print preview");
          run->RecordFailure();
        },
        EnabledWhen([doc] { return OnUpdateNeedsData(*doc); }, kNeedsDataReason));
  }
  // Without a main window there is nothing to arrange, and the arrangement does nothing.
  add(
      ID_ARRANGE_VIEWS, [doc] { ArrangeViews(*doc); },
      [doc] { return Checked(doc->Options().SnapToGrid != 0); });
  // The same action as ID_ARRANGE_VIEWS, but without a rule: it has no check mark and is never
  // refused as unavailable.
  add(ID_ARRANGE_VIEWS_AFTER_MOVE, [doc] { ArrangeViews(*doc); }, {});
  add(
      ID_SHOW_DEFAULT_VIEWS, [doc] { ShowDefaultViews(*doc); },
      EnabledWhen([doc] { return OnUpdateNeedsData(*doc); }, kNeedsDataReason));
  // The grid spacing: offered while snap-to-grid is on, the one in force checked.
  for (const int id : {ID_GRID_SPACING_NONE, ID_GRID_SPACING_NORMAL, ID_GRID_SPACING_WIDE})
    add(
        id, [doc, id] { OnGridSpacing(*doc, id); },
        [doc, id] {
          // With snap-to-grid off, add also refuses a spacing command that is sent all the same,
          // so OnGridSpacing is not reached from here.
          CommandUpdate update = EnabledIf(doc->Options().SnapToGrid != 0,
                                           platform::GetResourceString(platform::kIdsSnapToGridOff));
          // Set whether or not the entry is enabled, so the spacing in force stays marked while
          // snap-to-grid is off.
          update.checked = doc->Options().GridSpacing == GridSpacingOfCommand(id);
          return update;
        });
  // The views that a resize of the window area left partly outside it are arranged into it.
  add(ID_SNAP_VIEWS_TO_GRID, [doc] { ArrangeViews(*doc); }, {});
}

} // namespace vantrel
