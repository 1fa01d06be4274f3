#include "app/document/forecast/archive_initialisation.h"

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/utilities/year_index.h"
#include "app/document/database/database_connection.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/document/seams/forecast_steps.h"
#include "app/document/document/waterfall_cache.h"
#include "app/document/forecast/forecast_pipeline.h"

namespace vantrel {
namespace {

constexpr const char* kInitialisingText = "Initializing ZELT";
constexpr int kHintArchiveChanged = 11;
constexpr int kRoadmapStepForecast = 1;

// Marks the replay running (the forecast neither adds its own step nor purges nor redraws),
// and puts the end of history back as it was when the replay began, on every way out.
class ReplayScope {
 public:
  explicit ReplayScope(CScriptDoc& doc) : doc_(doc), saved_(doc.Calendar()) {
    doc.RunState().BeginArchiveInitialisation();
  }
  ReplayScope(const ReplayScope&) = delete;
  ReplayScope& operator=(const ReplayScope&) = delete;
  ~ReplayScope() {
    doc_.Calendar().lastYear = saved_.lastYear;
    doc_.Calendar().lastPeriod = saved_.lastPeriod;
    doc_.RunState().EndArchiveInitialisation();
  }

 private:
  CScriptDoc& doc_;
  ProjectCalendar saved_;
};

// Year and period (1-based) of an absolute period.
void SetLastHistoricPeriod(ProjectCalendar& calendar, int absolute) {
  const int perYear = std::max(1, calendar.periodsPerYear);
  std::tie(calendar.lastYear, calendar.lastPeriod) = YearAndPeriod(absolute, perYear);
}

ExportArguments ArgumentsAt(const CScriptDoc& doc, int origin) {
  const int perYear = std::max(1, doc.Calendar().periodsPerYear);
  const auto [year, period] = YearAndPeriod(origin, perYear);
  return ExportArguments{true, origin, year, period};
}

class InitialisationRun {
 public:
  explicit InitialisationRun(CScriptDoc& doc) : doc_(doc), database_(doc.Database()) {}

  // One write: false (and the failure named) when it was not written.
  bool Check(bool written, const std::string& step) {
    if (!written) doc_.AddMessage("Error - the archive initialisation step \"" + step + "\" failed.");
    return written;
  }
  // Writes the kind under an export record of its own at the arguments' origin (a record
  // that would hold nothing is dropped again by the database). False when it failed.
  bool Write(PendingExport kind, const ExportArguments& arguments, const std::string& step) {
    return Check(database_.Exports().AddExport(arguments.stepNumber, kInitialisingText),
                 "opening the export") &&
           Check(database_.Exports().Export(kind, arguments), step);
  }
  // Writes the kind when it is pending and can be written; its flag is cleared only after it
  // was written. False when the write failed.
  bool WritePending(PendingExport kind, const ExportArguments& arguments, const std::string& step) {
    if (!database_.Exports().IsPending(kind) || !database_.Exports().CanExport(kind)) return true;
    if (!Write(kind, arguments, step)) return false;
    database_.Exports().ClearPending(kind);
    return true;
  }
  // The parts that do not depend on the origin, written once under the current origin.
  bool WriteStandingParts(int origin) {
    const ExportArguments arguments = ArgumentsAt(doc_, origin);
    const std::pair<PendingExport, const char*> parts[] = {
        {PendingExport::Items, "items"},
        {PendingExport::History, "history"},
        {PendingExport::CorrectedHistory, "corrected history"},
        {PendingExport::Helpers, "helpers"},
        {PendingExport::EventCodes, "event codes"},
        {PendingExport::Modifiers, "modifiers"},
        {PendingExport::ConversionFactors, "conversion factors"},
        {PendingExport::AttributeFilters, "attribute filters"},
        {PendingExport::OverrideButtonLabels, "override button labels"},
    };
    return std::all_of(std::begin(parts), std::end(parts),
                       [&](const auto& part) { return WritePending(part.first, arguments, part.second); });
  }
  // The forecast of one replayed end of history, archived under its forecast origin.
  bool ReplayOrigin(int lastHistoric, const std::function<bool(CScriptDoc&)>& forecast) {
    const int origin = lastHistoric - doc_.Calendar().Holdout;
    SetLastHistoricPeriod(doc_.Calendar(), lastHistoric);
    doc_.MainHierarchy().UpdateInactiveItems();
    if (doc_.GetProjectState() >= kStateForecastMade) {
      doc_.MainHierarchy().SetAllForecastsPending(true);
      doc_.SetProjectState(kStateDataRead);
    }
    doc_.RunState().RequestBulkForecast();
    if (!Check(forecast(doc_), "forecasting")) return false;
    const ExportArguments arguments = ArgumentsAt(doc_, origin);
    const std::pair<PendingExport, const char*> parts[] = {
        {PendingExport::EventIndices, "event indices"},
        {PendingExport::Forecasts, "forecasts"},
        {PendingExport::CorrectedHistory, "corrected history"},
    };
    for (const auto& [kind, step] : parts) {
      if (database_.Exports().CanExport(kind) && !Write(kind, arguments, step)) return false;
    }
    if (doc_.Options().ArchiveIntForecasts != 0 &&
        database_.Exports().CanExport(PendingExport::IntegerForecasts) &&
        !Write(PendingExport::IntegerForecasts, arguments, "integer forecasts"))
      return false;
    // This origin's forecast is archived: nothing of it waits for a later save.
    for (PendingExport kind : {PendingExport::EventIndices, PendingExport::Forecasts,
                               PendingExport::CorrectedHistory, PendingExport::IntegerForecasts})
      database_.Exports().ClearPending(kind);
    return true;
  }
  bool WriteOverrides(int origin) {
    if (!database_.Exports().IsPending(PendingExport::Overrides)) return true;
    if (!Check(database_.Exports().AddExport(origin, "Export overrides"), "opening the override export") ||
        !Check(database_.Exports().ExportProjectOverrides(), "overrides"))
      return false;
    database_.Overrides().UpdateOverridesStatus(2, 1);
    database_.Exports().ClearPending(PendingExport::Overrides);
    return true;
  }

 private:
  CScriptDoc& doc_;
  ProjectDatabase& database_;
};

} // namespace

bool ArchiveReadyForInitialisation(CScriptDoc& doc) {
  // A connection lost since the command was offered is made again with the stored string.
  if (!OpenProjectDatabase(doc)) {
    doc.AddMessage("Error - the archive initialisation needs the project database, which cannot be opened.");
    return false;
  }
  const data::ArchiveCheck tables = doc.Database().Maintenance().EnsureTablesForItems();
  if (!data::IsReady(tables)) {
    doc.AddMessage("Error - the archive initialisation cannot run: the project database " +
                   data::DescribeArchiveCheck(tables) + ".");
    return false;
  }
  return true;
}

bool OnUpdateOperInitArch(CScriptDoc& doc) {
  ProjectDatabase& database = doc.Database();
  return database.Connection().IsConnected() && doc.GetProjectState() > kStateScriptDefined &&
         doc.GetMainItemCount() > 0 && database.Archive().CountArchivedOrigins() <= 0;
}

int MaxSimulatedPeriods(const CScriptDoc& doc) {
  const int history = GetForecastOriginPeriod(doc) - doc.Calendar().FirstHistoricPeriod();
  return std::max(0, std::min(10 * doc.Calendar().periodsPerYear, history));
}

bool InitialiseArchive(CScriptDoc& doc, int periods, const std::function<bool(CScriptDoc&)>& forecast,
                       int& initialised) {
  initialised = 0;
  const int origin = GetForecastOriginPeriod(doc);
  const int first = doc.Calendar().FirstHistoricPeriod();
  const int last = doc.Calendar().LastHistoricPeriod();
  const int start = std::max(origin - std::clamp(periods, 0, MaxSimulatedPeriods(doc)), first);
  InitialisationRun run(doc);
  if (!run.WriteStandingParts(origin)) return false;
  {
    const ReplayScope restore(doc);
    for (int lastHistoric = start; lastHistoric <= last; ++lastHistoric) {
      if (!run.ReplayOrigin(lastHistoric, forecast)) return false;
      ++initialised;
    }
  }
  ProjectDatabase& database = doc.Database();
  if (initialised > 0 && !database.Roadmap().IsLastStepCurrent() &&
      !run.Check(database.Roadmap().AddRoadmapStep(kRoadmapStepForecast), "adding the roadmap step"))
    return false;
  if (!run.WriteOverrides(origin)) return false;
  if (database.Exports().CurrentExportId() > 0)
    doc.SaveState().RecordSavedExport(database.Exports().CurrentExportId());
  InvalidateWaterfallCache(doc);
  if (NeedsWaterfallCache(doc)) GetWaterfallCache(doc, true);
  // The last forecast ran before its origin was archived: the items take the archive as it
  // stands now.
  if (ShowsArchivedRows(doc)) {
    doc.Forecasting().Reconciliation().LoadArchivedForecasts();
  } else {
    doc.Forecasting().Reconciliation().ClearArchivedForecasts();
  }
  doc.UpdateViews(doc.GetVisibleViewKinds(), kHintArchiveChanged);
  return true;
}

bool OnOperInitArch(CScriptDoc& doc) {
  if (!CheckDatabaseConnection(doc)) return false;
  if (!doc.RunSession().ShowsWindows()) {
    doc.AddMessage(
        "Error - the archive initialisation asks for the periods to simulate and cannot run "
        "without a window.");
    return false;
  }
  const std::optional<int> periods =
      doc.Services().dialogs->ChooseSimulatedPeriods(doc, doc.Options().Horizon, MaxSimulatedPeriods(doc));
  if (!periods) return true;
  if (!ArchiveReadyForInitialisation(doc)) return false;
  if (doc.Prompt().Ask({"After the initialisation the project will be saved.",
                        platform::PromptButtons::OkCancel, platform::PromptIcon::Information,
                        platform::PromptAnswer::Ok}) != platform::PromptAnswer::Ok)
    return false;
  int initialised = 0;
  const bool done = InitialiseArchive(doc, *periods, RunForecast, initialised);
  if (done) doc.Services().dispatcher->Post({ID_FILE_SAVE});
  doc.ShowMessages();
  return done;
}

} // namespace vantrel
