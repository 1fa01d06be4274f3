// The project's own commands: read, forecast and recalculate, the batch run's override and
// output steps, save, the project's date range, holdout, units and password, the inherited
// overrides, the statistical forecasts' lock and the Pareto level.
#include <functional>
#include <string>
#include <utility>

#include "app/commands/batch_steps/batch_outputs.h"
#include "app/commands/batch_steps/batch_overrides.h"
#include "app/commands/document/document_command_table.h"
#include "app/commands/registry/command_rules.h"
#include "app/core/session/session.h"
#include "app/document/database/database_connection.h"
#include "app/document/document/items/pareto_level.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/editing/project_date_range.h"
#include "app/document/editing/project_password_command.h"
#include "app/document/editing/units_change.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "app/document/forecast/recalculate.h"
#include "app/document/imports/comments/item_comment_sources.h"
#include "app/document/options/options_command.h"
#include "app/document/project_io/inherited_overrides.h"
#include "app/document/project_io/save_project.h"
#include "app/document/read/data_sources_command.h"
#include "app/document/read/read_data.h"
#include "app/document/views/view_panes.h"

namespace vantrel {
namespace {

// Save (57603). Where someone can be asked, the Save command as the user gives it (a new
// project asks for its name); where nobody can, the project is saved where it is and a save
// that does not happen fails the run. After a failed step of an unattended run the save
// does nothing: the project saved before stays as it was. A project database lost since the
// last command fails the save (the check records why) rather than a definition file being
// written without the database's part.
void SaveCommand(CScriptDoc& doc, Session& session) {
  if (session.Stopped()) return;
  if (session.MayAskUser()) {
    OnFileSave(doc);
    return;
  }
  if (!CheckDatabaseConnection(doc) || !SaveProject(doc, {})) session.RecordFailure();
}

// Save As (57604): the job's /SAVEAS name where the job options apply, else the Save As
// command as the user gives it.
void SaveAsCommand(CScriptDoc& doc, Session& session) {
  if (session.Stopped()) return;
  if (!session.FollowsJobOptions()) {
    OnFileSaveAs(doc);
    return;
  }
  if (!CheckDatabaseConnection(doc) || !SaveProject(doc, doc.Options().BatchJob.SaveAs))
    session.RecordFailure();
}

// The project dates the four spin edits send, each with its new value.
void ChangeProjectDate(CScriptDoc& doc, int id, int value) {
  ProjectDateBoxes boxes = DescribeProjectDates(doc);
  if (id == ID_OPER_CHANGE_START_YEAR) boxes.startYear = value;
  if (id == ID_OPER_CHANGE_START_PERIOD) boxes.startPeriod = value;
  if (id == ID_OPER_CHANGE_END_YEAR) boxes.endYear = value;
  if (id == ID_OPER_CHANGE_END_PERIOD) boxes.endPeriod = value;
  OnChangeProjectDates(doc, boxes.startYear, boxes.startPeriod, boxes.endYear, boxes.endPeriod);
}

} // namespace

void RegisterProjectCommands(CommandRegistry& registry, CScriptDoc& document, Session& session) {
  CScriptDoc* doc = &document;
  Session* run = &session;
  const auto add = [&registry](int id, CommandRegistry::Handler handler, CommandRegistry::UpdateRule rule) {
    registry.Register(CommandTarget::Document, id, std::move(handler), std::move(rule));
  };
  const auto forecastMade = EnabledWhen([doc] { return doc->OnUpdateNeedsForecast(); }, kNeedsForecastReason);

  add(
      ID_DATA_READ, [doc](const CommandMessage&) { OnDataRead(*doc); },
      EnabledWhen([doc] { return OnUpdateDataRead(*doc); },
                  "Needs a history data source, a project that is not a collaboration child and "
                  "forecasts that are not locked."));
  add(
      ID_DATA_FORECAST, [doc](const CommandMessage&) { OnDataForecast(*doc); },
      EnabledWhen([doc] { return doc->IsDataRead(); }, kNeedsDataReason));
  const auto recalculate = [doc](const CommandMessage&) { OnDataRecalculate(*doc); };
  const auto recalculateRule = EnabledWhen(
      [doc] {
        return OnUpdateDataRecalculate(*doc, doc->Services().dataSourcesUi->IsCompareForecastsBarShown());
      },
      "Needs read data with items, and with a forecast a recalculation or forecast waiting; "
      "not while forecasts are compared.");
  add(ID_DATA_RECALCULATE, recalculate, recalculateRule);
  add(ID_DATA_RECALCULATE_HOME, recalculate, recalculateRule);
  add(ID_REFRESH_NAVIGATOR, [doc](const CommandMessage&) { OnRefreshNavigator(*doc); }, {});
  // The data-source manager is a main window's: a run without one does not offer it.
  add(
      ID_DATA_SOURCES, [doc](const CommandMessage&) { OnDataSources(*doc); },
      WindowRule([doc] { return WhyNoDataSourceManager(*doc); },
                 EnabledWhen([doc] { return OnUpdateDataSources(*doc); },
                             "Not while the compare-forecasts bar is shown.")));

  // The Options sheet is a window: a run that shows none does not offer it.
  add(
      ID_DATA_OPTIONS, [doc](const CommandMessage&) { OnDataOptions(*doc); },
      WindowRule([run] { return run->ShowsWindows() ? std::string() : std::string(kReasonShowsNoWindows); },
                 EnabledWhen([doc] { return OnUpdateDataOptions(IsCompForecastsBarVisible(*doc)); },
                             "Not while the compare-forecasts bar is shown.")));

  // The steps of a run that follows job options: the override file and sources, the outputs.
  add(
      ID_BATCH_OVERRIDES,
      [doc](const CommandMessage&) {
        if (OnUpdateBatchImportOverrides(*doc)) OnBatchImportOverrides(*doc);
      },
      EnabledWhen([doc] { return OnUpdateBatchImportOverrides(*doc); }, kReasonFollowsNoJobOptions));
  add(
      ID_BATCH_OUTPUTS,
      [doc, run](const CommandMessage&) {
        if (!doc->OnUpdateNeedsForecast()) {
          // Without a forecast there is nothing to write; a run that failed before has said why.
          if (!run->Failed())
            doc->AddMessage("Error - the project has no forecast to write the outputs from.");
          run->RecordFailure();
          return;
        }
        OnBatchOutputs(*doc);
      },
      forecastMade);

  const auto saveRule =
      EnabledWhen([doc] { return doc->CanSaveProject(); }, "Needs a project with its data sources.");
  add(
      ID_FILE_SAVE, [doc, run](const CommandMessage&) { SaveCommand(*doc, *run); }, saveRule);
  add(
      ID_FILE_SAVE_AS, [doc, run](const CommandMessage&) { SaveAsCommand(*doc, *run); }, saveRule);

  // The units combo box sends the chosen unit's index; a change that was refused fails the run.
  add(
      ID_OPER_CHANGE_UNITS,
      [doc, run](const CommandMessage& message) {
        const std::size_t before = doc->Messages().Size();
        OnChangeUnits(*doc, static_cast<int>(message.wParam));
        if (doc->Messages().Size() != before) run->RecordFailure();
      },
      EnabledWhen([doc] { return doc->GetProjectState() >= kStateDataRead; }, kNeedsDataReason));
  const auto dates = EnabledWhen([doc] { return OnUpdateChangeProjectDates(*doc); },
                                 "Needs read data with items, forecasts that are not locked and a "
                                 "project that is not a collaboration child.");
  for (const int id : {ID_OPER_CHANGE_START_YEAR, ID_OPER_CHANGE_START_PERIOD, ID_OPER_CHANGE_END_YEAR,
                       ID_OPER_CHANGE_END_PERIOD})
    add(
        id,
        [doc, id](const CommandMessage& message) {
          ChangeProjectDate(*doc, id, static_cast<int>(message.wParam));
        },
        dates);
  add(
      IDM_MODEL_CHANGE_HOLDOUT,
      [doc](const CommandMessage& message) { OnChangeHoldout(*doc, static_cast<int>(message.wParam)); },
      dates);
  add(
      ID_OPER_CHANGE_RESET_DATES, [doc](const CommandMessage&) { OnResetProjectDates(*doc); },
      EnabledWhen([doc] { return OnUpdateResetProjectDates(*doc); },
                  "Needs a project date range that differs from the data's, read data with items, "
                  "forecasts that are not locked and a project that is not a collaboration child."));
  // The password is typed at the screen: asked for where nobody can type it, the command
  // fails by name.
  add(
      IDM_SET_PASSWORD, [doc](const CommandMessage&) { OnSetPassword(*doc); },
      EnabledWhen([doc] { return OnUpdateSetPassword(*doc); },
                  "Needs read data with items and a project file that may be written."));

  add(
      ID_OPER_INHERIT_OVRS, [doc](const CommandMessage&) { OnInheritOverrides(*doc); },
      EnabledWhen([doc] { return OnUpdateInheritOverrides(*doc); }, kNeedsForecastReason));
  add(
      ID_UNLOCK_STAT_FORECASTS, [doc](const CommandMessage&) { OnUnlockStatForecasts(*doc); },
      EnabledWhen([doc] { return OnUpdateUnlockStatForecasts(*doc); },
                  "Needs a forecast and the project's default hierarchy and units."));
  add(
      ID_SET_PARETO_LEVEL, [doc](const CommandMessage&) { OnSetParetoLevel(*doc); },
      [doc] {
        const ParetoLevelCommandState state = OnUpdateSetParetoLevel(*doc);
        return CheckedUpdate(state.enabled, state.checked,
                             "Needs read data and an active item whose level is not the Pareto level.");
      });
}

} // namespace vantrel
