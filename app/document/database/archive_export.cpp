// The export pass of the project database: every kind of pending data is written in a fixed
// order, each step recorded as one export row under the step number of the export origin.
// The database object owns the flags; this pass clears only those of items, history,
// corrected history, integer forecasts and helpers, and leaves the others to the exports.
#include "app/document/database/archive_export.h"

#include <algorithm>
#include <functional>
#include <string>

#include "app/core/hierarchy/hierarchy_row_services.h"
#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/core/items/model.h"
#include "app/core/settings/app_settings.h"
#include "app/core/utilities/date_helpers.h"
#include "app/data/project_db/zelt_tables.h"
#include "app/document/database/item_comment_store.h"
#include "app/document/document/script_doc.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel::project_file {

ExportOrigin ComputeExportOrigin(int periodsPerYear, int year, int period, int holdout) {
  if (periodsPerYear < 1) return {};
  const int c = periodsPerYear * year + period - holdout - 1;
  ExportOrigin origin;
  origin.year = periodsPerYear == 1 ? c : c / periodsPerYear;
  origin.period = periodsPerYear == 1 ? 1 : c % periodsPerYear + 1;
  origin.stepNumber = periodsPerYear * origin.year + origin.period;
  return origin;
}

bool IsLongSave(std::chrono::milliseconds elapsed) { return elapsed > kLongSave; }

namespace {

// One step at a time: records the export row and runs the export; a step that fails is
// reported and fails the pass. `changed` tells whether any step ran.
class ExportRun {
 public:
  ExportRun(CScriptDoc& doc, ProjectDatabase& database, ExportArguments arguments)
      : doc_(doc), database_(database), arguments_(arguments) {}
  // Every step of the run recorded at the project's current origin.
  static ExportRun AtOrigin(CScriptDoc& doc, ProjectDatabase& database, bool full) {
    const ExportOrigin origin = ComputeExportOrigin(doc.Calendar().periodsPerYear, doc.Calendar().lastYear,
                                                    doc.Calendar().lastPeriod, doc.Calendar().Holdout);
    return ExportRun(doc, database, ExportArguments{full, origin.stepNumber, origin.year, origin.period});
  }

  bool Step(PendingExport kind, const char* text) {
    changed = true;
    return Run(text, [&] {
      return database_.Exports().AddExport(arguments_.stepNumber, text) &&
             database_.Exports().Export(kind, arguments_);
    });
  }
  // Whether the kind waits to be written and the program can write it: a kind without a
  // writer records no empty step on every save and stays pending.
  bool Due(PendingExport kind) const {
    return database_.Exports().IsPending(kind) && database_.Exports().CanExport(kind);
  }
  // The step runs when it is due; with `clear` the flag is cleared after a success.
  void IfPending(PendingExport kind, const char* text, bool clear = false) {
    if (!Due(kind)) return;
    if (Step(kind, text) && clear) database_.Exports().ClearPending(kind);
  }
  // A write of the pass's own (the information and settings rows, a transaction).
  bool Run(const char* text, const std::function<bool()>& write) {
    const bool written = RunExportStep(doc_, database_, text, write);
    failed = failed || !written;
    return written;
  }

  bool changed = false;
  bool failed = false;

 private:
  CScriptDoc& doc_;
  ProjectDatabase& database_;
  ExportArguments arguments_;
};

void ExportSeries(ExportRun& run, bool integerForecasts) {
  run.IfPending(PendingExport::History, "Exporting history", true);
  run.IfPending(PendingExport::CorrectedHistory, "Exporting corrected history", true);
  // Without the option the integer forecasts stay pending for a later save.
  if (integerForecasts) run.IfPending(PendingExport::IntegerForecasts, "Exporting integer forecasts", true);
  run.IfPending(PendingExport::Helpers, "Exporting helpers", true);
}

void ExportForecastData(ExportRun& run) {
  run.IfPending(PendingExport::Forecasts, "Exporting forecasts");
  run.IfPending(PendingExport::EventIndices, "Exporting event indices");
  run.IfPending(PendingExport::ExternalData, "Exporting external data");
  run.IfPending(PendingExport::ExplanatoryVariables, "Exporting explanatory variables");
  run.IfPending(PendingExport::TimeSeriesConversionFactors, "Exporting time series conversion factors");
  run.IfPending(PendingExport::CalculatedGlobalFormulae, "Exporting calculated global formulae");
}

// Item statuses and sigma values are keyed by the items' level keys, which only match the
// database's when the attribute order is the stored one.
void ExportItemData(ExportRun& run, CScriptDoc& doc, ProjectDatabase& database, bool identityOrder) {
  if (identityOrder) {
    run.IfPending(PendingExport::ItemStatuses, "Exporting item statuses");
    run.IfPending(PendingExport::SigmaValues, "Exporting sigma values");
  }
  // Only a save that has models to store records a step: a project without any adds no
  // empty export record each time it is saved.
  if (run.Due(PendingExport::MachineLearningDescriptions) && !CollectMLModelDescriptionItems(doc).empty()) {
    // A failed description step is no change.
    const bool before = run.changed;
    if (!run.Step(PendingExport::MachineLearningDescriptions, "Exporting ML Model Descriptions"))
      run.changed = before;
  }
  // Comments are written at each change; a write that failed is made again here.
  if (database.Exports().IsPending(PendingExport::ItemComments))
    run.Run("Exporting item comments", [&doc] { return StoreItemComments(doc); });
  if (run.Due(PendingExport::MappedHistory)) {
    run.Step(PendingExport::MappedHistory, "Exporting mapped history info");
    // The supersession transactions go in as one unit or not at all.
    run.Run("Export Product Mapping", [&database] {
      if (!database.Connection().BeginTransaction("Export Product Mapping")) return false;
      if (database.Exports().Export(PendingExport::MappedHistory, ExportArguments{}))
        return database.Connection().CommitTransaction();
      database.Connection().RollbackTransaction({data::zelt::kSupersession});
      return false;
    });
  }
}

void ExportOverrides(ExportRun& run, ProjectDatabase& database, bool forecastsMade) {
  database.Overrides().UpdateOverridesStatus(2, 1);
  if (database.Overrides().UpdateOverridesStatus(4, 5) > 0) database.Overrides().DeleteOverridesOfStatus(3);
  if (run.Due(PendingExport::Overrides) && forecastsMade) {
    run.Step(PendingExport::Overrides, "Exporting overrides");
    database.Overrides().UpdateOverridesStatus(2, 1);
  }
}

} // namespace

bool RunExportStep(CScriptDoc& doc, ProjectDatabase& database, const std::string& stepText,
                   const std::function<bool()>& write) {
  // Earlier failures were reported by the code that met them: only this step's are named.
  database.Exports().TakeFailedExportTables();
  const std::size_t listedBefore = doc.Messages().Size();
  if (write()) return true;
  const std::vector<std::string> tables = database.Exports().TakeFailedExportTables();
  if (tables.empty()) doc.AddMessage("Error - the project database step \"" + stepText + "\" failed.");
  // A table the database named during the step is listed once.
  const std::vector<MessageEntry> entries = doc.Messages().Entries();
  const auto listedByTheStep = [&](const std::string& text) {
    return std::any_of(entries.begin() + static_cast<std::ptrdiff_t>(std::min(listedBefore, entries.size())),
                       entries.end(), [&](const MessageEntry& entry) { return entry.text == text; });
  };
  for (const std::string& table : tables) {
    const std::string text =
        FormatTextArguments(platform::GetResourceString(platform::kIdsExportRolledBack), {table});
    if (!listedByTheStep(text)) doc.AddMessage(text);
  }
  return false;
}

} // namespace vantrel::project_file

namespace vantrel {

bool ExportItemsToArchive(CScriptDoc& doc, bool full, bool& changed) {
  using namespace project_file; // NOLINT(google-build-using-namespace)
  ProjectDatabase& database = doc.Database();
  changed = false;
  // Without a database there is nothing to write to: the flags stay for a later save.
  if (!database.Connection().IsConnected()) return true;
  const _inivalex& application = doc.Settings() ? doc.Settings()->Options : doc.Options();
  const bool forecastsMade = doc.GetProjectState() > kStateDataRead;

  ExportRun run = ExportRun::AtOrigin(doc, database, full);
  run.Run("Writing the project information", [&database] { return database.Exports().UpdateProjectInfo(0); });
  if (database.Exports().IsPending(PendingExport::ProjectSettings))
    run.Run("Writing the project settings", [&database] { return database.Exports().SaveSettings(); });

  run.IfPending(PendingExport::Items, "Exporting items", true);
  if (full) ExportSeries(run, doc.Options().ArchiveIntForecasts != 0);
  if (run.Due(PendingExport::EventCodes) || (database.Exports().IsPending(PendingExport::EventIndices) &&
                                             database.Exports().CanExport(PendingExport::EventCodes)))
    run.Step(PendingExport::EventCodes, "Exporting event codes");
  run.IfPending(PendingExport::Modifiers, "Exporting modifiers");
  run.IfPending(PendingExport::OverrideButtonLabels, "Exporting override button labels");
  if (full) {
    run.IfPending(PendingExport::ConversionFactors, "Exporting conversion factors");
    run.IfPending(PendingExport::AttributeFilters, "Exporting attribute filters");
  }
  if (forecastsMade) run.IfPending(PendingExport::ExternalTypes, "Exporting external types");
  if (full) {
    if (forecastsMade) ExportForecastData(run);
    if (doc.GetProjectState() > kStateScriptDefined && doc.MainItems().GetItemCount() > 0)
      ExportItemData(run, doc, database, doc.ProjectSettings().IsIdentityAttributeMap());
  }
  if (doc.Options().OverrideMode83 == 0) ExportOverrides(run, database, forecastsMade);
  // The hot list is the document's: a full save writes it as it is, so the project's next
  // load reads back the list it was saved with.
  if (full && doc.GetProjectState() >= kStateDataRead && doc.MainItems().GetItemCount() > 0)
    run.Run("Saving hotlist entries",
            [&doc, &database] { return database.Layouts().SaveHotlist(doc.HotList()); });

  if (database.Exports().CurrentExportId() > 0)
    doc.SaveState().RecordSavedExport(database.Exports().CurrentExportId());
  if (doc.IsDebugMode() || application.RecreateViews != 0) {
    database.Maintenance().RecreateViews();
    doc.SaveState().ViewsRecreated();
  }
  changed = run.changed;
  return !run.failed;
}

namespace {

bool HasTrainedSet(const CItem& item) {
  const MACHLEARNSET* set = item.mlSet.get();
  return set != nullptr && !set->sModelDump.empty() && set->nRoundsUsed >= 1 && set->bModelValid != 0;
}

} // namespace

bool CarriesMLModelDescription(const CScriptDoc& doc, int index) {
  const CItem* item = doc.MainItems().GetItemAt(index);
  if (item == nullptr || item->mlSet == nullptr ||
      !IsForecastable(item->bDefined, item->line.nKind, item->nExclusion))
    return false;
  const int family = item->line.options.GetModelType();
  if (family == kModelMachLearn) return HasTrainedSet(*item);
  return family == kModelBase && doc.Options().ExpTryMachLearn != 0;
}

std::vector<int> CollectMLModelDescriptionItems(CScriptDoc& doc) {
  std::vector<int> items;
  for (int index = 0; index < doc.MainItems().GetItemCount(); ++index) {
    if (!CarriesMLModelDescription(doc, index)) continue;
    CItem& item = *doc.MainItems().GetItemAt(index);
    // The dump's room goes too: a large project would otherwise keep every unchosen model's
    // packed dump until it closes.
    if (item.line.options.GetModelType() == kModelBase &&
        (item.expert.Read().iModelFamily != kModelMachLearn || !HasTrainedSet(item)))
      std::string().swap(item.mlSet->sModelDump);
    items.push_back(index);
  }
  return items;
}

bool SaveToArchive(CScriptDoc& doc, bool silent) {
  if (!doc.Database().Connection().CheckConnection(silent)) return false;
  const auto started = std::chrono::steady_clock::now();
  const platform::OleDate startTime = app::OleDateUtcToLocal(app::GetCurrentUtcOleDateTime());
  bool changed = false;
  const bool result = ExportItemsToArchive(doc, true, changed);
  // A silent save (a command's own export) leaves the modified mark to its caller.
  if (changed && !silent) doc.SetModified(true);
  doc.SaveState().RecordDatabaseSave(startTime);
  const auto elapsed =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  if (doc.RunSession().ShowsWindows() && !silent && project_file::IsLongSave(elapsed) && doc.Services().frame)
    doc.Services().frame->PlayAsteriskSound();
  return result;
}

bool SaveNewItemsAndModifiers(CScriptDoc& doc) {
  using namespace project_file; // NOLINT(google-build-using-namespace)
  ProjectDatabase& database = doc.Database();
  if (!database.Connection().IsConnected()) return true;
  ExportRun run = ExportRun::AtOrigin(doc, database, false);
  run.IfPending(PendingExport::Items, "Intermediate save of new items", true);
  run.IfPending(PendingExport::Modifiers, "Intermediate save of new modifiers");
  return !run.failed;
}

} // namespace vantrel
