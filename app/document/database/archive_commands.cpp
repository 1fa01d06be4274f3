/*
 * Runs the archive commands of a document: adding the pending parts, dropping old origins and
 * registering a data source. OnAddToArchive saves first, then purges, then discards the waterfall
 * cache and redraws, so the views do not show data from before the change. The OnUpdate functions
 * only decide whether a command is offered and change nothing themselves.
 */
#include "app/document/database/archive_commands.h"

#include <cctype>
#include <chrono>

#include "app/data/odbc/odbc_drivers.h"
#include "app/document/database/archive_export.h"
#include "app/document/database/database_connection.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/waterfall_cache.h"
#include "platform/odbc/odbc_installer.h"

namespace vantrel {
namespace {

// The update hint of views that show archived data.
constexpr int kHintArchiveChanged = 11;

} // namespace

bool OnAddToArchive(CScriptDoc& doc) {
  const auto started = std::chrono::steady_clock::now();
  if (!CheckDatabaseConnection(doc)) return false;
  // The export pass plays the long-run sound itself (never in batch): one per command.
  const bool written = SaveToArchive(doc, false);
  // The purge runs after a failed save too, and its result does not affect what the command
  // returns.
  PurgeOldArchiveOrigins(doc);
  // Even after a failed step: what was committed is in the archive, so the cache is stale.
  InvalidateWaterfallCache(doc);
  if (NeedsWaterfallCache(doc)) GetWaterfallCache(doc, true);
  doc.UpdateViews(doc.GetVisibleViewKinds(), kHintArchiveChanged);
  // The phase time is kept in days, so 43.2 seconds become 0.0005. It covers the purge and the
  // redraw as well as the export.
  doc.Statistics().SetPhaseDays(
      kPhaseArchive,
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() / 86400.0);
  return written;
}

bool OnUpdateAddToArchive(CScriptDoc& doc) {
  const ProjectDatabase& database = doc.Database();
  if (!database.Connection().IsConnected()) return false;
  const int state = doc.GetProjectState();
  const bool items = doc.GetMainItemCount() > 0;
  const auto pending = [&database](PendingExport kind) { return database.Exports().IsPending(kind); };
  // Each group needs its own state: when data is read but no forecast is made, pending forecasts
  // alone do not offer the command.
  const bool dataRead = state >= kStateDataRead && items;
  const bool forecastMade = state >= kStateForecastMade;
  return (dataRead &&
          (pending(PendingExport::History) || pending(PendingExport::Helpers) ||
           pending(PendingExport::ConversionFactors) || pending(PendingExport::AttributeFilters))) ||
         (forecastMade && (pending(PendingExport::CorrectedHistory) || pending(PendingExport::Forecasts) ||
                           pending(PendingExport::Overrides)));
}

// With the origin at period 120 and 24 origins to retain, the cut is 96: origins below 96 go and
// 96 itself stays.
std::optional<int> RetentionCutOrigin(const CScriptDoc& doc) {
  const int retained = doc.Options().ArchivedOriginsToRetain;
  if (retained <= 0) return std::nullopt;
  return GetForecastOriginPeriod(doc) - retained;
}

int PurgeOldArchiveOrigins(CScriptDoc& doc) {
  const std::optional<int> cut = RetentionCutOrigin(doc);
  // Without a cut the database is not touched. A negative result means failure and is returned
  // unchanged, so callers must not take it for a count.
  const int purged = cut ? doc.Database().Maintenance().PurgeOriginsBefore(*cut) : 0;
  // A batch run that kept origins beyond those it retains has not done its job.
  if (purged < 0) doc.RunSession().RecordRefusedJobStep();
  return purged;
}

std::string ArchiveDataSourceName(const std::string& projectName) {
  std::string name = projectName;
  for (char& c : name) {
    // isalnum is undefined for negative char values, hence the cast. Different projects can share
    // a result: "A B" and "A_B" both give "A_B_DSN".
    const auto byte = static_cast<unsigned char>(c);
    if (!std::isalnum(byte) && c != '_' && c != '-' && c != '.') c = '_';
  }
  return name + "_DSN";
}

bool OnUpdateCreateDsn(CScriptDoc& doc) {
  return doc.GetProjectState() > kStateScriptDefined && doc.GetMainItemCount() > 0 &&
         doc.Database().Connection().IsConnected();
}

bool OnCreateDsn(CScriptDoc& doc) {
  const std::string name = ArchiveDataSourceName(doc.Location().ProjectName());
  // The question is asked only when the name is taken, and any answer but Yes keeps the existing
  // entry.
  if (platform::UserDataSourceExists(name) &&
      doc.Prompt().Ask({"A data source named " + name + " exists already. Replace it?",
                        platform::PromptButtons::YesNo, platform::PromptIcon::Question,
                        platform::PromptAnswer::No}) != platform::PromptAnswer::Yes) {
    return false;
  }
  return data::CreateUserDsn(doc.ProjectSettings().ZELTODBCConnect, name, doc.Prompt());
}

} // namespace vantrel
