#include "app/document/database/zelt_project_database.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/utilities/script_line_helpers.h"
#include "app/data/imports/zelt_archive_source.h"
#include "app/data/imports/zelt_override_store.h"
#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_dialect.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/odbc/table_copy.h"
#include "app/data/project_db/archive/zelt_archive.h"
#include "app/data/project_db/archive/zelt_archive_stats.h"
#include "app/data/project_db/archive/zelt_purges.h"
#include "app/data/project_db/areas/zelt_auxiliary_writers.h"
#include "app/data/project_db/exports/zelt_calc_rows.h"
#include "app/data/project_db/exports/zelt_exports.h"
#include "app/data/project_db/exports/zelt_forecast_export.h"
#include "app/data/project_db/exports/zelt_modifier_rows.h"
#include "app/data/project_db/exports/zelt_settings_rows.h"
#include "app/data/project_db/exports/zelt_structure_rows.h"
#include "app/data/project_db/inputs/zelt_input_reads.h"
#include "app/data/project_db/maintenance/zelt_maintenance.h"
#include "app/data/project_db/output/zelt_numeric_output.h"
#include "app/data/project_db/overrides/zelt_in_place_overrides.h"
#include "app/data/project_db/overrides/zelt_override_conversion.h"
#include "app/data/project_db/overrides/zelt_override_reads.h"
#include "app/data/project_db/overrides/zelt_overrides83.h"
#include "app/data/project_db/overrides/zelt_roadmap.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_archive_check.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/schema/zelt_schema_upgrade.h"
#include "app/data/project_db/supersessions/zelt_supersessions.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_tables.h"
#include "app/data/tables/query_to_sheet.h"
#include "app/document/database/document_zelt_view.h"
#include "app/document/database/foreign_override_sets.h"
#include "app/document/database/layout_rows.h"
#include "app/document/database/zelt_override_database.h"
#include "app/document/database/zelt_override_report_source.h"
#include "app/document/database/zelt_override_row_store.h"
#include "app/document/document/bookmark.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/report_helpers.h"
#include "app/document/document/script_doc.h"
#include "platform/strings/override_string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

using data::PendingArea;

PendingArea AreaOf(PendingExport kind) {
  switch (kind) {
    case PendingExport::EventCodes:
      return PendingArea::EventCodes;
    case PendingExport::Modifiers:
      return PendingArea::Modifiers;
    case PendingExport::History:
      return PendingArea::History;
    case PendingExport::CorrectedHistory:
      return PendingArea::CorrectedHistory;
    case PendingExport::Helpers:
      return PendingArea::Helpers;
    case PendingExport::ConversionFactors:
      return PendingArea::ConversionFactors;
    case PendingExport::AttributeFilters:
      return PendingArea::AttributeFilters;
    case PendingExport::Forecasts:
      return PendingArea::Forecasts;
    case PendingExport::IntegerForecasts:
      return PendingArea::IntegerForecasts;
    case PendingExport::ExternalTypes:
      return PendingArea::ExternalDataTypes;
    case PendingExport::ExternalData:
      return PendingArea::ExternalData;
    case PendingExport::ExplanatoryVariables:
      return PendingArea::ExplanatoryVariables;
    case PendingExport::TimeSeriesConversionFactors:
      return PendingArea::TimeSeriesConversions;
    case PendingExport::CalculatedGlobalFormulae:
      return PendingArea::CalcGlobalFormulae;
    case PendingExport::ProjectSettings:
      return PendingArea::Settings;
    case PendingExport::ProjectInformation:
      return PendingArea::ProjectInfo;
    case PendingExport::Items:
      return PendingArea::Items;
    case PendingExport::Overrides:
      return PendingArea::Overrides;
    case PendingExport::OverrideButtonLabels:
      return PendingArea::OverrideButtonLabels;
    case PendingExport::EventIndices:
      return PendingArea::EventIndices;
    case PendingExport::MappedHistory:
      return PendingArea::MappedHistory;
    case PendingExport::ItemStatuses:
      return PendingArea::ItemStatuses;
    case PendingExport::SigmaValues:
      return PendingArea::SigmaValues;
    case PendingExport::MachineLearningDescriptions:
      return PendingArea::MLModelDescriptions;
    case PendingExport::ItemComments:
      return PendingArea::ItemComments;
  }
  return PendingArea::Settings;
}

bool IsBareConnectString(const std::string& connect) {
  return connect.empty() || platform::EqualsNoCase(connect, CScriptDoc::GetDefaultConnectString());
}

} // namespace

ZeltProjectDatabase::ZeltProjectDatabase(CScriptDoc& doc, const StopwatchClock& clock)
    : doc_(doc),
      view_(std::make_unique<DocumentZeltView>(doc)),
      db_(std::make_unique<data::CZeltDb>(view_.get())),
      overrideDatabase_(std::make_unique<ZeltOverrideDatabase>(*this, *db_, *view_)),
      overrideRowStore_(std::make_unique<ZeltOverrideRowStore>(doc, *this, *db_)),
      overrideReports_(std::make_unique<ZeltOverrideReportSource>(doc, *this, *db_)),
      clock_(&clock) {
  view_->AttachDatabase(*db_);
  db_->Connection().SetPrompt(doc.RunSession().SharedPrompt());
}

ZeltProjectDatabase::~ZeltProjectDatabase() = default;

std::unique_ptr<ProjectDatabase> MakeZeltProjectDatabase(CScriptDoc& doc) {
  return std::make_unique<ZeltProjectDatabase>(doc);
}

// --- State and pending flags -----------------------------------------------------------

bool ZeltProjectDatabase::IsConnected() const { return db_->Connection().IsOpen(); }
int ZeltProjectDatabase::GetLevelCount() const { return db_->LevelCount(); }
void ZeltProjectDatabase::SetPending(PendingExport kind) { db_->Pending().Set(AreaOf(kind)); }
bool ZeltProjectDatabase::IsPending(PendingExport kind) const { return db_->Pending().Get(AreaOf(kind)); }
void ZeltProjectDatabase::ClearPending(PendingExport kind) { db_->Pending().Clear(AreaOf(kind)); }
bool ZeltProjectDatabase::CanExport(PendingExport kind) const {
  return kind == PendingExport::ExternalTypes || db_->Exports().CanWriteArea(AreaOf(kind));
}

bool ZeltProjectDatabase::CompactDatabase() {
  // Only an SQLite file is compacted, and never inside a transaction (VACUUM refuses).
  return IsConnected() && db_->Maintenance().CompactProjectDatabase();
}

// The stored row follows the item's own modifier text, which the document has just set.
void ZeltProjectDatabase::StoreItemModifiers(int item, const std::string& /*modifierText*/) {
  if (IsConnected())
    (void)db_->ModifierRows().ExportModifiersOfItem(item); // reported there; the seam is void
}

void ZeltProjectDatabase::Close() {
  // The steps of an open commit group have ended each by itself and stay, as they would
  // have with a commit each. What a transaction left open is rolled back by the driver
  // when the connection closes. A refused commit has said why; the connection closes anyway.
  (void)db_->CommitGroupNow();
  db_->Connection().Close();
}

// --- Export pass -----------------------------------------------------------------------

bool ZeltProjectDatabase::UpdateProjectInfo(int /*reserved*/) {
  return !IsConnected() || db_->ProjectRows().UpdateProjectInfo(false);
}

bool ZeltProjectDatabase::SaveSettings() { return !IsConnected() || db_->SettingsRows().SaveSettings(); }

// Each step's export record is committed at once: the step's own export then runs in its
// own transactions, so a failed step never takes the others' rows with it.
bool ZeltProjectDatabase::AddExport(int stepNumber, const std::string& text) {
  if (!IsConnected()) return false;
  const int before = db_->ExportId();
  if (!db_->ProjectRows().AddExport(stepNumber, text, true)) return false;
  exportIdBefore_ = before;
  openedExportId_ = db_->ExportId();
  return true;
}

void ZeltProjectDatabase::DiscardOpenedExport() {
  const int opened = std::exchange(openedExportId_, 0);
  if (opened <= 0 || db_->ExportId() != opened || db_->TransactionDepth() > 0) return;
  // The foreign keys keep a record that rows refer to; errors are not reported, as such a
  // record simply stays.
  if (db_->ExecuteSql("DELETE FROM " + db_->SqlTableName(data::zelt::kExport) + " WHERE ExportId = ?", false,
                      {std::int64_t{opened}}))
    db_->SetExportId(exportIdBefore_);
}

bool ZeltProjectDatabase::Export(PendingExport kind, const ExportArguments& arguments) {
  if (!IsConnected()) return false;
  // The external types are the document's own rows, written by kind.
  const bool written = kind == PendingExport::ExternalTypes
                           ? ExportExternalTypes()
                           : db_->Exports().ExportArea(AreaOf(kind), arguments.stepNumber,
                                                       arguments.originYear, arguments.originPeriod);
  // A step that wrote nothing under its record leaves no empty record either.
  if (!written || (openedExportId_ > 0 && kind != PendingExport::ExternalTypes &&
                   !data::ZeltAreaWriters::WroteRowsUnder(*db_, AreaOf(kind), openedExportId_)))
    DiscardOpenedExport();
  openedExportId_ = 0;
  return written;
}

std::vector<std::string> ZeltProjectDatabase::TakeFailedExportTables() {
  return db_->TakeFailedExportTables();
}

// CZeltDb reports only whether the statement ran; the rows it moved are the rows of the
// old status that are gone afterwards.
int ZeltProjectDatabase::UpdateOverridesStatus(int from, int to) {
  if (!IsConnected() || from == to || !db_->Schema().TableExists(data::zelt::kOverrides)) return 0;
  const std::string count =
      "SELECT COUNT(*) FROM " + db_->SqlTableName(data::zelt::kOverrides) + " WHERE Override_Status = ?";
  const double before = db_->QueryDouble(count, {std::int64_t{from}});
  if (!db_->Roadmap().UpdateOverridesStatus(from, to)) return 0;
  const double after = db_->QueryDouble(count, {std::int64_t{from}});
  return std::max(0, static_cast<int>(before - after));
}

void ZeltProjectDatabase::DeleteOverridesOfStatus(int status) {
  if (IsConnected() && db_->Schema().TableExists(data::zelt::kOverrides))
    (void)db_->Roadmap().DeleteOverridesWithStatus(status); // reported there; the seam is void
}

bool ZeltProjectDatabase::BeginCommitGroup() { return IsConnected() && db_->BeginCommitGroup(); }
bool ZeltProjectDatabase::EndCommitGroup() { return db_->EndCommitGroup(); }
bool ZeltProjectDatabase::BeginTransaction(const std::string& name) { return db_->BeginTransaction(name); }
bool ZeltProjectDatabase::CommitTransaction() { return db_->CommitTransaction(false); }
bool ZeltProjectDatabase::InTransaction() const { return db_->TransactionDepth() > 0; }
void ZeltProjectDatabase::RollbackTransaction(const std::vector<int>& tables) {
  db_->RollbackTransaction(db_->SqlTableNames(tables));
}
int ZeltProjectDatabase::CurrentExportId() const { return std::max(0, db_->ExportId()); }

void ZeltProjectDatabase::RecreateViews() {
  if (IsConnected()) (void)db_->Schema().CreateAllViews(true); // reported there; the seam is void
}

// --- Connection ------------------------------------------------------------------------

int ZeltProjectDatabase::DbmsKind() const { return static_cast<int>(db_->GetDbmsKind()); }

bool ZeltProjectDatabase::CheckConnection(bool /*silent*/) {
  // The check never shows a box: a lost connection is opened again or reported as lost.
  // Commands check before each write, often several in a row: a success is trusted for a
  // second. A failure is never remembered, so that trying again really tests again.
  constexpr std::uint32_t kMemoMilliseconds = 1000;
  const std::uint32_t now = clock_->TickCountMilliseconds();
  // Unsigned subtraction keeps the span right across a wrap of the tick count.
  if (checkedOnce_ && now - lastGoodCheck_ < kMemoMilliseconds) return true;
  checkedOnce_ = false;
  if (!IsConnected() || !db_->EnsureConnection()) return false;
  checkedOnce_ = true;
  lastGoodCheck_ = now;
  return true;
}

std::string ZeltProjectDatabase::ResolveConnectString(const std::string& connectString) {
  if (!IsBareConnectString(connectString)) return connectString;
  // Without SQLite the driver manager would have to ask for a data source: not here.
  if (doc_.options.UseSQLite == 0) return {};
  std::string folder = doc_.zipped ? doc_.GetZipWorkFolder() : doc_.projectFolder;
  if (folder.empty()) folder = doc_.GetProjectWorkFolder();
  const std::string file = data::MakeTempFilePath(folder, "db");
  if (file.empty()) return {};
  return data::BuildSqliteConnectString(file, "", doc_.options.UseSQLite);
}

data::ArchiveCheck ZeltProjectDatabase::OpenAndUpgrade(const std::string& connectString) {
  if (IsConnected()) return data::ArchiveCheck::Ready;
  const std::string connect = ResolveConnectString(connectString);
  if (connect.empty()) return data::ArchiveCheck::NotConnected;
  // An SQLite file is checked before the driver touches it, and the database before anything
  // is written to it: a file that cannot be used stays as it was.
  const std::string file =
      data::IsSqliteConnectString(connect) ? data::GetSqliteDbFile(connect) : std::string();
  if (!file.empty()) {
    if (const data::ArchiveCheck check = data::CheckSqliteArchiveFile(file); !data::IsReady(check))
      return check;
  }
  data::OpenDatabaseConnection(db_->Connection(), connect);
  if (!IsConnected()) {
    // A temporary file made for the open goes again; the document keeps its connect string.
    if (connect != connectString) {
      std::error_code error;
      std::filesystem::remove(data::GetSqliteDbFile(connect), error);
    }
    return data::ArchiveCheck::NotConnected;
  }
  if (!file.empty()) {
    if (const data::ArchiveCheck check = data::CheckOpenedSqliteArchive(*db_); !data::IsReady(check)) {
      Close();
      return check;
    }
  }
  if (connect != connectString) {
    // A new temporary database: the first save gives it the project's name.
    doc_.projectSettings.ZELTODBCConnect = connect;
    doc_.temporaryDatabase = 1;
    doc_.databaseMovePending = true;
  }
  db_->RefreshLevelCount();
  // The upgrade's steps share one commit; each still stands or falls alone. As before, the
  // upgrade's outcome does not stop the open: a step that did not land fails the checks of
  // the tables that follow. The tables for the items come after it, in a group of their
  // own: a database of another hierarchy depth is closed there, and keeps the upgrade.
  const bool grouped = db_->BeginCommitGroup();
  db_->SchemaUpgrade().UpgradeArchiveTables();
  if (grouped) (void)db_->EndCommitGroup();
  const data::ArchiveCheck tables = EnsureTablesForItems();
  if (!IsConnected()) return tables;
  db_->SchemaUpgrade().RecordSchemaVersion();
  return data::ArchiveCheck::Ready;
}

// --- Closing and loading a project -------------------------------------------------------

void ZeltProjectDatabase::ClearItemExportMarks() {
  // The archive ids, the project's row and the current export belong to the database being
  // left; the next export makes new rows.
  for (int index = 0; index < view_->ItemCount(); ++index) view_->SetArchiveItemId(index, 0);
  db_->ForgetDatabaseRows();
}

bool ZeltProjectDatabase::HasProject(std::int32_t projectId) {
  return IsConnected() && data::ZeltProjectRows::FindProjectId(view_.get(), db_->Connection(), projectId) > 0;
}

bool ZeltProjectDatabase::ReadProjectData(bool /*withModifiers*/) {
  if (!IsConnected()) return false;
  db_->RefreshLevelCount();
  db_->ItemRows().BuildItemIndexMap();
  return db_->ItemRows().MatchItemsToArchive(false);
}

void ZeltProjectDatabase::DeleteHotlist() {
  if (IsConnected()) (void)db_->Maintenance().DeleteProjectHotlist(true); // reported there; the seam is void
}

bool ZeltProjectDatabase::SaveHotlist(const std::vector<int>& items) {
  return IsConnected() && db_->Maintenance().SaveHotlist(items);
}

std::optional<std::vector<int>> ZeltProjectDatabase::ReadHotlist() {
  std::vector<int> indexes;
  if (!IsConnected() || !db_->Maintenance().ReadHotlistItems(indexes)) return std::nullopt;
  return indexes;
}

bool ZeltProjectDatabase::DeleteAllModifiers() {
  return !IsConnected() || db_->ModifierRows().DeleteModifiers({});
}

bool ZeltProjectDatabase::DeleteProjectIPOverrides() {
  // The database has said why it refused; the caller decides what the kept rows mean.
  return !IsConnected() || db_->InPlaceOverrides().DeleteProjectIPOverrides(0) >= 0;
}

bool ZeltProjectDatabase::HasIPOverrideRows() { return IsConnected() && db_->HasIPOverrideRows(); }

int ZeltProjectDatabase::CountProjectIPOverrides() {
  return IsConnected() ? db_->ArchiveStats().CountProjectIPOverrides(true) : 0;
}

int ZeltProjectDatabase::DeleteProjectIPOverridesBefore(int period) {
  return IsConnected() ? db_->InPlaceOverrides().DeleteProjectIPOverrides(period) : 0;
}

int ZeltProjectDatabase::CountProjectOverrides() {
  return IsConnected() ? db_->Roadmap().CountProjectOverrideRows() : 0;
}

int ZeltProjectDatabase::CountOriginOverrides(int origin) {
  return IsConnected() ? db_->ArchiveStats().CountOverridesAtOrigin(origin) : 0;
}

bool ZeltProjectDatabase::DeleteOriginOverrides(int origin, bool softDelete) {
  return IsConnected() && db_->Roadmap().DeleteOverrides(origin, softDelete, -1, nullptr);
}

int ZeltProjectDatabase::SyncIPOverrideValues() {
  if (!IsConnected()) return 0;
  int total = 0;
  std::vector<data::OverrideEntry> changed;
  db_->InPlaceOverrides().RefreshIPOverrideValues(false, total, changed);
  // Nothing changed: no export record for an update that writes nothing.
  return changed.empty() ? 0 : db_->InPlaceOverrides().UpdateIPOverrideValues(changed);
}

bool ZeltProjectDatabase::CommitIPOverrides() {
  // -1 keeps the rows in-process and has been reported.
  return !IsConnected() || db_->Roadmap().CommitIPOverrides() >= 0;
}

int ZeltProjectDatabase::RestoreIPOverrides() {
  return IsConnected() ? db_->InPlaceOverrides().RestoreIPOverrides() : 0;
}

int ZeltProjectDatabase::CountArchivedOrigins() {
  if (!IsConnected()) return -1;
  return db_->ForecastExport().CountArchivedOrigins();
}

std::set<int> ZeltProjectDatabase::CollectArchivedOrigins() {
  if (!IsConnected()) return {};
  return db_->Archive().CollectArchivedOrigins();
}

std::vector<data::ArchiveContentsRow> ZeltProjectDatabase::ReadArchiveContents(
    const data::ArchiveContentsRequest& request) {
  if (!IsConnected()) return {};
  return data::ReadArchiveContents(*db_, request);
}

int ZeltProjectDatabase::CountArchivedItems() {
  if (!IsConnected()) return 0;
  return db_->ArchiveStats().CountItems(false);
}

int ZeltProjectDatabase::ReadArchivePeriodsPerYear() {
  return IsConnected() ? db_->ArchiveStats().ReadArchivePeriodsPerYear() : 0;
}

int ZeltProjectDatabase::CountForecastsBefore(bool projectOnly, int period) {
  return IsConnected() ? db_->Purges().CountForecastsBefore(projectOnly, period) : -1;
}

int ZeltProjectDatabase::CountOverridesBefore(bool projectOnly, int period) {
  return IsConnected() ? db_->Purges().CountOverridesBefore(projectOnly, period) : -1;
}

bool ZeltProjectDatabase::PurgeForecasts(bool projectOnly, int period) {
  return IsConnected() && db_->Purges().PurgeForecasts(projectOnly, period);
}

bool ZeltProjectDatabase::PurgeOverrides(bool projectOnly, int period) {
  return IsConnected() && db_->Purges().PurgeOverrides(projectOnly, period);
}

int ZeltProjectDatabase::PurgeOrphanItems() { return IsConnected() ? db_->Purges().PurgeItems() : -1; }

bool ZeltProjectDatabase::ReadArchiveTable(const std::string& table, app::CSheetTable& sheet) {
  return IsConnected() && data::TableToSheetTable(db_->Connection(), table, sheet);
}

bool ZeltProjectDatabase::CopyArchiveTableToSqliteFile(const std::string& table, const std::string& folder,
                                                       const data::SaveFileChooser& chooser,
                                                       std::string& path) {
  return IsConnected() &&
         data::ExportTableToSqliteFile(db_->Connection(), table, table, folder, path, chooser,
                                       doc_.RunSession().Settings().Options.UseSQLite);
}

bool ZeltProjectDatabase::CopyArchiveTable(const std::string& table, const std::string& connectString) {
  if (!IsConnected() || connectString.empty()) return false;
  platform::OdbcConnection target;
  target.SetPrompt(db_->Connection().SharedPrompt()); // the replace question goes where the archive's do
  data::OpenDatabaseConnection(target, connectString);
  if (!target.IsOpen()) return false;
  const bool copied = data::CopyTables(db_->Connection(), target, {{table, table}}, true);
  target.Close();
  return copied;
}

int ZeltProjectDatabase::PurgeOriginsBefore(int cutoffOrigin) {
  if (!IsConnected()) return 0;
  // Each purge commits or rolls back on its own; a refused one does not stop the next, and
  // the whole says it was refused (-1).
  const int forecasts = db_->Purges().PurgeForecastsBeforeOrigin(cutoffOrigin);
  const int overrides = db_->Purges().PurgeOverridesBeforeOrigin(cutoffOrigin);
  const int intermediate = db_->Purges().PurgeIntForecastsThroughOrigin(cutoffOrigin);
  if (forecasts < 0 || overrides < 0 || intermediate < 0) return -1;
  return forecasts + overrides + intermediate;
}

// The project's item rows whose baseline comes from an external-data (3) or calculated (4)
// row with a stored type. Only a project the database already holds is counted: counting
// never makes its row.
int ZeltProjectDatabase::CountBaselineAssignments() {
  if (!IsConnected() || !db_->Schema().TableExists(data::zelt::kItems) ||
      !db_->Schema().TableExists(data::zelt::kExport))
    return 0;
  const int project = db_->ProjectId() > 0
                          ? db_->ProjectId()
                          : data::ZeltProjectRows::FindDocumentProjectId(view_.get(), db_->Connection());
  if (project <= 0) return 0;
  return static_cast<int>(db_->QueryDouble(
      "SELECT COUNT(*) FROM " + db_->SqlTableName(data::zelt::kItems) + " i, " +
          db_->SqlTableName(data::zelt::kExport) +
          " e WHERE i.ExportId = e.ExportId AND e.ProjectId = ? AND i.ExtType IN (3, 4) AND i.ExtTypeId <> 0",
      {std::int64_t{project}}));
}

// The override rows never saved go, so do the roadmap steps added since the last save that
// hold no saved row; rows marked for deletion since the last save are saved rows again. A
// database without the committed override tables has nothing to settle.
// The project's in-place rows stay: a save does not move them into the committed trail, so
// they are the only copy of the overrides imported into them (on a server's database the
// next run would otherwise find them gone).
void ZeltProjectDatabase::SettleOverridesAtClose() {
  if (IsConnected()) db_->Roadmap().DiscardUnsavedOverrides(true);
}

// Each layout with the item lists it uses; a graph window's items go with it only when the
// layout holds that graph view. The layouts keep the ids their rows got.
bool ZeltProjectDatabase::SaveBookmarks(std::map<std::string, CBookmark>& layouts) {
  if (!IsConnected()) return false;
  std::vector<data::ZeltBookmark> rows;
  for (const auto& [name, layout] : layouts) rows.push_back(ToLayoutRows(name, layout));
  if (!db_->Maintenance().SaveBookmarks(rows)) return false;
  auto row = rows.begin();
  for (auto& entry : layouts) entry.second.BookmarkId = (row++)->bookmarkId;
  return true;
}

// One layout in a transaction of its own: its rows all go in, or none.
bool ZeltProjectDatabase::SaveBookmark(const std::string& name, CBookmark& layout) {
  if (!IsConnected() || !db_->BeginTransaction("Save bookmark")) return false;
  data::ZeltBookmark rows = ToLayoutRows(name, layout);
  if (!db_->Maintenance().SaveBookmark(rows)) {
    db_->RollbackTransaction(db_->SqlTableName(data::zelt::kBookmarks));
    return false;
  }
  if (!db_->CommitTransaction(false)) return false;
  layout.BookmarkId = rows.bookmarkId;
  return true;
}

bool ZeltProjectDatabase::DeleteBookmark(int bookmarkId) {
  return IsConnected() && bookmarkId > 0 && db_->Maintenance().DeleteBookmark(bookmarkId);
}

bool ZeltProjectDatabase::LoadBookmarks(std::map<std::string, CBookmark>& layouts) {
  if (!IsConnected()) return false;
  bool read = false;
  for (auto& [name, layout] : layouts) {
    if (layout.UseHotList == 0 && layout.UseNavLayout == 0 && layout.UseSelItem == 0) continue;
    data::ZeltBookmark rows = ToLayoutRows(name, layout);
    if (!db_->Maintenance().LoadBookmark(rows)) continue;
    TakeLayoutRows(rows, layout);
    read = true;
  }
  return read;
}

bool ZeltProjectDatabase::CreateMonthlyMappingTable(int days) {
  const int table = days == 7    ? data::zelt::kMapWeekly
                    : days == 14 ? data::zelt::kMapBiweekly
                    : days == 21 ? data::zelt::kMapTriweekly
                                 : 0;
  return IsConnected() && table != 0 &&
         db_->Maintenance().CreateMonthlyMappingTable(table, days, std::max(doc_.options.IntForecasts, 0));
}

bool ZeltProjectDatabase::AddRoadmapStep(int stepType) {
  return IsConnected() && db_->Roadmap().AddRoadmapStep(stepType);
}

// Only this project's steps are looked at: another project's later step says nothing of
// whether this project's forecast already has its step.
bool ZeltProjectDatabase::IsLastStepCurrent() {
  return IsConnected() && db_->Roadmap().IsLastStepCurrent(true);
}

int ZeltProjectDatabase::FindRestoreStep() { return IsConnected() ? db_->Roadmap().FindRestoreStep() : 0; }

int ZeltProjectDatabase::FindLastOverrideStep() {
  return IsConnected() ? db_->Roadmap().FindLastOverrideStep() : INT_MAX;
}

bool ZeltProjectDatabase::RestoreRoadmapStep(int step) {
  return IsConnected() && db_->Roadmap().RestoreRoadmapStep(step);
}

int ZeltProjectDatabase::CountForeignOverrides(int origin) {
  return IsConnected() ? db_->Roadmap().CountForeignOverrides(origin) : 0;
}

int ZeltProjectDatabase::FindOrCreateHierarchyId(const std::vector<int>& levelOrder) {
  if (!IsConnected()) return 0;
  if (db_->LevelCount() <= 0) db_->InitLevelCount();
  const int found = db_->ProjectRows().FindHierarchyId(levelOrder);
  if (found > 0) return found;
  return db_->ProjectRows().CreateHierarchy(levelOrder);
}

bool ZeltProjectDatabase::IsLastExportInCurrentHierarchy() {
  if (!IsConnected()) return false;
  if (db_->LevelCount() <= 0) db_->InitLevelCount();
  return db_->ProjectRows().IsLastExportInCurrentHierarchy();
}

// A kind without rows is left as stored: the types of a kind are replaced as a whole, and
// a document that has none of them (yet) must not empty the table. The pending mark goes
// once every kind with rows is written.
bool ZeltProjectDatabase::ExportExternalTypes() {
  if (!IsConnected()) return false;
  bool written = true;
  for (const auto& [kind, row] : {std::pair{CScriptDoc::kDataKindExternal, kRowExternal},
                                  std::pair{CScriptDoc::kDataKindExplanatory, kRowExplanatory},
                                  std::pair{CScriptDoc::kDataKindConversionFactors, kRowUnits}}) {
    const std::vector<ExtType>& types = doc_.projectSettings.Rows(row).rows;
    if (!types.empty() && !WriteExternalTypes(kind, types)) written = false;
  }
  // Every kind is tried: the result is that of them all.
  std::vector<data::ZeltExternalType> calculated;
  for (const ExtType& type : doc_.projectSettings.Rows(kRowCalculated).rows)
    calculated.push_back({type.name, type.Display > 0 ? 1 : 0, type.ForecastEquivalent, type.Aggregable,
                          type.CalcRowScope ? 1 : 0});
  // The rows' formulae per forecast period follow their types, which they refer to.
  if (!calculated.empty() &&
      (!db_->InputReads().WriteCalcGlobTypes(calculated) || !db_->CalcRows().ExportCalcGlobDefinitions()))
    written = false;
  if (written) ClearPending(PendingExport::ExternalTypes);
  return written;
}

bool ZeltProjectDatabase::LoadItemCalcRows(int origin) {
  return IsConnected() && db_->CalcRows().LoadItemCalcRows(origin);
}

int ZeltProjectDatabase::LoadLatestItemCalcRows() {
  return IsConnected() ? db_->CalcRows().LoadLatestItemCalcRows() : 0;
}

bool ZeltProjectDatabase::RenameCalcGlobType(const std::string& oldName, const std::string& newName) {
  return IsConnected() && db_->CalcRows().RenameCalcGlobType(oldName, newName);
}

bool ZeltProjectDatabase::ReplaceOverrideFormulaToken(const std::string& oldToken,
                                                      const std::string& newToken) {
  return IsConnected() && db_->CalcRows().ReplaceOverrideFormulaToken(oldToken, newToken);
}

bool ZeltProjectDatabase::HandleLocaleChanges(char savedDecimal, char savedList, char currentDecimal,
                                              char currentList) {
  return IsConnected() &&
         db_->Maintenance().HandleLocaleChanges(savedDecimal, savedList, currentDecimal, currentList);
}

bool ZeltProjectDatabase::ChangeDefaultUnits(const std::string& name) {
  return IsConnected() && db_->Maintenance().ChangeDefaultUnits(name);
}

bool ZeltProjectDatabase::ExportProjectOverrides() {
  return IsConnected() && db_->Roadmap().ExportProjectOverrides(-1);
}

bool ZeltProjectDatabase::CanWriteOverrides(std::string& reason) {
  if (!IsConnected()) {
    reason = platform::GetResourceString(platform::kIdsOverrideCommitFailed);
    return false;
  }
  const data::DbmsKind kind = db_->GetDbmsKind();
  if (kind != data::DbmsKind::SQLite && kind != data::DbmsKind::Access) return true;
  const std::string& connect = db_->Connection().ConnectString();
  const std::string file =
      kind == data::DbmsKind::SQLite ? data::GetSqliteDbFile(connect) : data::GetAccessDbFile(connect);
  if (file.empty() || file == ":memory:") return true;
  // An open connection goes on writing into a file removed or made read-only under it, so
  // the file itself is asked: what it would write would be lost or refused later.
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  if (error || !std::filesystem::exists(status)) {
    reason = FormatResourceMessage(platform::kIdsOverrideDatabaseMissing, file);
    return false;
  }
  using std::filesystem::perms;
  const perms writable = perms::owner_write | perms::group_write | perms::others_write;
  if ((status.permissions() & writable) == perms::none) {
    reason = FormatResourceMessage(platform::kIdsOverrideDatabaseReadOnly, file);
    return false;
  }
  return true;
}

// --- Date descriptions -----------------------------------------------------------------

bool ZeltProjectDatabase::RefreshDateDescriptions(bool purge) {
  return IsConnected() && db_->Exports().RefreshDateDescriptions(purge);
}

bool ZeltProjectDatabase::ReadDateDescriptions(std::map<int, std::string>& labels) {
  return IsConnected() && db_->Exports().ReadDateDescriptions(labels);
}

bool ZeltProjectDatabase::ReadWaterfallLead(int firstPeriod, int lastPeriod, int lead,
                                            data::WaterfallLeadMap& items) {
  return IsConnected() &&
         db_->Archive().ReadArchivedForecastsAtLead(firstPeriod, lastPeriod, lead, items) == 0;
}

bool ZeltProjectDatabase::ReadArchivedOverrideRows(int origin, int period, int rowCount,
                                                   std::map<int, std::map<int, double>>& byItem) {
  return IsConnected() && db_->Archive().ReadArchivedOverrideRows(origin, period, rowCount, byItem) == 0;
}

data::ArchiveCheck ZeltProjectDatabase::EnsureTablesForItems() {
  if (!IsConnected()) return data::ArchiveCheck::NotConnected;
  if (doc_.GetProjectState() < kStateDataRead || view_->ItemCount() == 0) return data::ArchiveCheck::Ready;
  const int levels = view_->MaxDepth() + 1;
  if (levels <= 0) return data::ArchiveCheck::Ready;
  const bool ready = db_->Schema().InitializeSchema(levels);
  // A database that stores another hierarchy depth cannot take this project's items
  // (the table check has said so): the connection closes.
  const int stored = db_->GetLevelCount();
  if (stored > 0 && stored != levels) {
    Close();
    return data::ArchiveCheck::DepthMismatch;
  }
  return ready ? data::ArchiveCheck::Ready : data::ArchiveCheck::TablesMissing;
}

// --- Override sources -------------------------------------------------------------

bool ZeltProjectDatabase::ReadOverrideTableSource(const std::string& connectString, const std::string& table,
                                                  data::OverrideEntryMap& rows, std::string& displayName) {
  return data::ReadOverrideTableSource(*view_, &db_->Connection(), doc_.projectSettings.ZELTODBCConnect,
                                       connectString, table, rows, displayName);
}

bool ZeltProjectDatabase::ReadOtherProjectOverrides(const std::string& connectString,
                                                    const data::OtherProjectOverrideQuery& query,
                                                    data::OverrideEntryMap& rows) {
  return data::ReadOtherProjectOverrides(*view_, connectString, query, rows);
}

// ---- item comment import ----

bool ZeltProjectDatabase::ReplaceItemComments(const std::map<int, std::vector<ItemComment>>& comments) {
  return IsConnected() && db_->Maintenance().ReplaceItemComments(comments);
}

bool ZeltProjectDatabase::WriteItemComments(const std::string& user,
                                            const std::map<int, std::vector<ItemComment>>& comments) {
  return IsConnected() && db_->Maintenance().WriteItemComments(user, comments);
}

// --- External data and explanatory variables (update from their sources) ---------------

std::map<KeyPath, std::string> ZeltProjectDatabase::ReadExternalItems() {
  std::map<KeyPath, std::string> items;
  if (!IsConnected()) return items;
  if (db_->LevelCount() <= 0) db_->InitLevelCount();
  if (!db_->InputReads().ReadExternalItems(items)) items.clear();
  return items;
}

bool ZeltProjectDatabase::ReadSideDataTable(int dataKind, const DataSourceDef& source,
                                            std::map<KeyPath, InputItemRecord>& records,
                                            std::string& sourceName) {
  // The project's own connection, when open, is lent to the read and stays open.
  return data::ZeltInputReads::ReadSideDataTable(view_.get(), &db_->Connection(), source.ODBCConnect,
                                                 dataKind, source.Path, records, sourceName);
}

namespace {

// The project's own connection when open (lent, left open), else `own` opened with the
// source's connect string for the one read; null when neither is open.
platform::OdbcConnection* SourceConnection(data::CZeltDb& projectDb, const DataSourceDef& source,
                                           platform::OdbcConnection& own) {
  platform::OdbcConnection* connection = &projectDb.Connection();
  own.SetPrompt(connection->SharedPrompt());
  if (connection->IsOpen()) return connection;
  data::OpenDatabaseConnection(own, source.ODBCConnect);
  return own.IsOpen() ? &own : nullptr;
}

} // namespace

bool ZeltProjectDatabase::ReadModifierTable(const DataSourceDef& source,
                                            std::map<KeyPath, std::string>& modifiers) {
  platform::OdbcConnection own;
  platform::OdbcConnection* connection = SourceConnection(*db_, source, own);
  if (connection == nullptr) return false;
  data::CZeltDb db(view_.get(), connection);
  db.InitLevelCount();
  std::map<std::vector<std::string>, std::string> read;
  if (!db.ModifierRows().ReadModifiersByPath(source.Path, read, false)) return false;
  for (auto& [path, text] : read) modifiers[path] = std::move(text);
  return true;
}

bool ZeltProjectDatabase::ReadHelperTable(const DataSourceDef& source, int slot,
                                          std::map<KeyPath, InputItemRecord>& records,
                                          std::map<double, std::string>& codes) {
  platform::OdbcConnection own;
  platform::OdbcConnection* connection = SourceConnection(*db_, source, own);
  if (connection == nullptr) return false;
  data::CZeltDb db(view_.get(), connection);
  db.InitLevelCount();
  data::ZeltInputReads::InputSeriesMap items;
  data::ZeltInputReads::HelperSeriesMap helpers;
  if (!db.InputReads().ReadInputSeries(slot, source.Path, items, helpers, &codes)) return false;
  for (auto& [path, record] : items) records[path] = std::move(record);
  for (auto& [name, record] : helpers) records[{name}] = std::move(record);
  return true;
}

bool ZeltProjectDatabase::ReadSlotTable(const DataSourceDef& source, int slot, app::CSheetTable& sheet) {
  platform::OdbcConnection own;
  platform::OdbcConnection* connection = SourceConnection(*db_, source, own);
  if (connection == nullptr) return false;
  data::CZeltDb db(view_.get(), connection);
  db.InitLevelCount();
  return db.InputReads().ReadItemAttributesToSheet(source.Path, sheet, slot);
}

bool ZeltProjectDatabase::ReadStoredModifiers(std::map<KeyPath, std::string>& modifiers) {
  if (!IsConnected()) return false;
  std::map<std::vector<std::string>, std::string> read;
  if (!db_->ModifierRows().ReadProjectModifiersByPath(read, true)) return false;
  for (auto& [path, text] : read) modifiers[path] = std::move(text);
  return true;
}

bool ZeltProjectDatabase::ApplyStoredModifiers() {
  if (!IsConnected()) return false;
  int rows = 0;
  db_->ModifierRows().ApplyArchivedModifiers(rows);
  return true;
}

bool ZeltProjectDatabase::WriteExternalTypes(int dataKind, const std::vector<ExtType>& types) {
  if (!IsConnected()) return false;
  std::vector<data::ZeltExternalType> rows;
  for (const ExtType& type : types) {
    rows.push_back({type.name, type.Display > 0 ? 1 : 0, type.ForecastEquivalent, type.Aggregable});
  }
  return db_->InputReads().ExportExternalTypes(dataKind, rows);
}

bool ZeltProjectDatabase::UpdateItemAttributes(const std::vector<int>& items) {
  return IsConnected() && db_->InputReads().UpdateItemAttributes(items);
}

bool ZeltProjectDatabase::UpdateItemKeys(const std::vector<int>& items) {
  return IsConnected() && db_->InputReads().UpdateItemAttributes(items, true);
}

int ZeltProjectDatabase::CountItemsOverrides(const std::vector<int>& items, const std::set<int>& rows,
                                             bool perPeriodMode) {
  if (!IsConnected() || items.empty()) return 0;
  return perPeriodMode ? db_->InPlaceOverrides().CountOverrides83(items)
                       : db_->InPlaceOverrides().CountIPOverridesInRows(items, rows);
}

int ZeltProjectDatabase::DeleteItemsOverrides(const std::vector<int>& items, const std::set<int>& rows,
                                              bool perPeriodMode) {
  if (!IsConnected() || items.empty()) return 0;
  return perPeriodMode ? db_->InPlaceOverrides().DeleteOverrides83(items)
                       : db_->InPlaceOverrides().DeleteIPOverrides(items, rows, false);
}

int ZeltProjectDatabase::CountItemsOverridesInPeriods(const std::vector<int>& items,
                                                      const std::set<int>& periods,
                                                      std::vector<int>& holders) {
  holders.clear();
  if (!IsConnected() || items.empty()) return 0;
  return db_->InPlaceOverrides().CountIPOverridesInPeriods(items, periods, holders);
}

int ZeltProjectDatabase::DeleteItemsOverridesInPeriods(const std::vector<int>& items,
                                                       const std::set<int>& periods) {
  if (!IsConnected() || items.empty() || periods.empty()) return 0;
  return db_->InPlaceOverrides().DeleteIPOverridesInPeriods(items, periods);
}

int ZeltProjectDatabase::DeleteItemComments(const std::vector<int>& items, const platform::OleDate& before) {
  if (!IsConnected() || items.empty()) return 0;
  int count = 0;
  return db_->Maintenance().DeleteItemComments(items, before, &count) ? count : -1;
}

int ZeltProjectDatabase::ReadArchivedTimeFence() {
  return IsConnected() ? db_->Archive().ReadTimeFence() : 0;
}

bool ZeltProjectDatabase::WriteTimeFenceValues(const std::map<int, std::map<int, double>>& values) {
  if (!IsConnected()) return false;
  data::ZeltMaintenance::TimeFenceByPath byPath;
  for (const auto& [index, periods] : values) {
    if (const CItem* item = doc_.MainItems().GetItemAt(index)) byPath[item->levelKeys] = periods;
  }
  return db_->Maintenance().WriteTimeFenceValues(byPath);
}

bool ZeltProjectDatabase::WriteNumericOutputRows(const std::vector<int>& items, bool exportFlag,
                                                 app::CSheetTable& table, std::map<int, int>& widths,
                                                 std::map<int, int>* rowItems) {
  view_->SetOutputRowMap(rowItems);
  const bool written =
      db_->NumericOutput().WriteNumericOutput({}, items, exportFlag ? 1 : 0, &table, nullptr, &widths);
  view_->SetOutputRowMap(nullptr);
  return written;
}

bool ZeltProjectDatabase::WriteNumericOutputTable(platform::OdbcConnection& connection,
                                                  const std::string& table, const std::vector<int>& items,
                                                  bool exportFlag, const std::set<int>& skipRows) {
  // A database object of its own over the output connection (borrowed): its system decides
  // the SQL, and its level count is the document's, whatever the project database holds.
  data::CZeltDb output(view_.get(), &connection);
  output.ReadDbmsInfo();
  output.SetLevelCount(vantrel::GetLevelCount(doc_));
  return output.NumericOutput().WriteNumericOutput(table, items, exportFlag ? 1 : 0, nullptr,
                                                   skipRows.empty() ? nullptr : &skipRows);
}

int ZeltProjectDatabase::ConvertTimeFencedOverrideFormulas(std::set<int>& items) {
  items.clear();
  return IsConnected() ? db_->InPlaceOverrides().ConvertOverrideFormulasToValues(items) : 0;
}

bool ZeltProjectDatabase::ReadArchivedRowValues(int dataKind, std::map<KeyPath, InputItemRecord>& records) {
  records.clear();
  if (!IsConnected()) return false;
  if (db_->LevelCount() <= 0) db_->InitLevelCount();
  std::map<KeyPath, InputItemRecord> stored;
  data::ZeltInputReads& reads = db_->InputReads();
  if (!(dataKind == CScriptDoc::kDataKindExplanatory ? reads.ReadExplanatoryValues(stored)
                                                     : reads.ReadExternalDataValues(stored)))
    return false;
  // The database writes a blank level key as "NULL"; the items keep it blank. The last
  // element is the row's name.
  for (auto& [key, record] : stored) {
    KeyPath path = key;
    for (std::size_t n = 0; n + 1 < path.size(); ++n) {
      if (path[n] == "NULL") path[n].clear();
    }
    records[std::move(path)] = std::move(record);
  }
  return true;
}

bool ZeltProjectDatabase::ResetRemappedHistory(bool groupsOnly, int beforePeriod) {
  return IsConnected() && db_->Supersessions().ResetRemappedHistory(groupsOnly, beforePeriod);
}

bool ZeltProjectDatabase::ResetItemSupersession(int itemIndex) {
  return IsConnected() && db_->Supersessions().ResetItemSupersession(itemIndex);
}

bool ZeltProjectDatabase::ExportSupersessions(const std::vector<ProductMapping>& mappings,
                                              bool inCallerTransaction) {
  return IsConnected() && db_->Supersessions().ExportSupersessions(mappings, inCallerTransaction);
}

bool ZeltProjectDatabase::ReadProductMappings(std::vector<ProductMapping>& mappings) {
  return IsConnected() && db_->Supersessions().ReadSupersessions(mappings);
}

bool ZeltProjectDatabase::ReadMappedHistory(std::map<int, std::map<int, double>>& history) {
  std::map<int, data::ZeltSupersessions::MappedHistoryEntry> read;
  if (!IsConnected() || !db_->Supersessions().ReadMappedHistory(read)) return false;
  // Targets this project lacks gather under -1: nothing of this project to give them to.
  for (auto& [index, entry] : read) {
    if (index >= 0) history[index] = std::move(entry.values);
  }
  return true;
}

bool ZeltProjectDatabase::ExportAllModifiers() {
  return IsConnected() && db_->ModifierRows().ExportAllModifiers();
}

bool ZeltProjectDatabase::ExportItemModifiers(const std::vector<int>& items) {
  return IsConnected() && db_->ModifierRows().ExportItemModifiers(items, 0);
}

bool ZeltProjectDatabase::ReadEventDescriptions(std::map<double, std::string>& descriptions) {
  descriptions.clear();
  return IsConnected() && data::ZeltAreaWriters::ReadEventCodes(*db_, descriptions);
}

StoredRowsDeletion ZeltProjectDatabase::DeleteHelperRows(int helperIndex) {
  // Without a connection this run has stored nothing it could remove.
  if (!IsConnected() || db_->StructureRows().GetOrCreateHelperId(helperIndex, false) < 1)
    return StoredRowsDeletion::NoneStored;
  return db_->StructureRows().DeleteHelper(helperIndex) ? StoredRowsDeletion::Deleted
                                                        : StoredRowsDeletion::Failed;
}

bool ZeltProjectDatabase::DeleteItemRows(const std::vector<int>& itemIds) {
  // Without a connection nothing can be reached; the archive's item purge later removes the
  // rows of items the project no longer has.
  if (itemIds.empty() || !IsConnected()) return true;
  return db_->Purges().DeleteItemRows(itemIds);
}

// --- Override mode conversion (records <-> transactions) ----------------------------------

bool ZeltProjectDatabase::CanConvertOverrides() { return db_->OverrideConversion().CanConvertOverrides(); }

std::map<int, std::vector<OverrideRecord>> ZeltProjectDatabase::ReadItemTransactions() {
  std::map<int, std::vector<OverrideRecord>> result;
  if (!IsConnected()) return result;
  data::OverrideEntriesByItem byItem;
  db_->InPlaceOverrides().ReadIPOverrides(byItem);
  for (const auto& [item, entries] : byItem) result[item].assign(entries.begin(), entries.end());
  return result;
}

std::map<int, std::map<int, OverrideRecord>> ZeltProjectDatabase::ReadOverrideRecords() {
  std::map<int, std::map<int, OverrideRecord>> result;
  if (!IsConnected()) return result;
  // The current override of each period: the latest saved row, unless a later row restored
  // the baseline.
  std::map<int, std::map<int, data::OverrideEntry>> byItem;
  db_->Overrides83().LoadAllItemOverrides83(byItem);
  for (const auto& [item, records] : byItem) {
    for (const auto& [period, entry] : records) result[item][period] = entry;
  }
  return result;
}

bool ZeltProjectDatabase::WriteItemTransactions(int item, const std::vector<OverrideRecord>& rows) {
  return IsConnected() &&
         db_->InPlaceOverrides().InsertIPOverrides(item, data::OverrideRowsOfItem(item, rows));
}

bool ZeltProjectDatabase::WriteOverrideRecords(int item, const std::vector<OverrideRecord>& records) {
  return IsConnected() &&
         db_->OverrideConversion().WriteOverrideRecords(item, data::OverrideRowsOfItem(item, records));
}

int ZeltProjectDatabase::DeleteItemTransactions(const std::vector<int>& items) {
  return IsConnected() && !items.empty() ? db_->InPlaceOverrides().DeleteItemsIPOverrides(items, nullptr) : 0;
}

bool ZeltProjectDatabase::FinishOverrideConversion(bool toRecords) {
  return IsConnected() && db_->OverrideConversion().FinishOverrideConversion(toRecords);
}

// --- Imported overrides, item statuses and archived forecasts --------------------------

app::OverrideStore* ZeltProjectDatabase::ImportedOverrideStore() {
  if (!IsConnected()) return nullptr;
  if (!overrideStore_) overrideStore_ = std::make_unique<app::ZeltOverrideStore>(*db_);
  return overrideStore_.get();
}

ProjectOverrideDatabase* ZeltProjectDatabase::OverrideDatabase() { return overrideDatabase_.get(); }
OverrideRowStore* ZeltProjectDatabase::OverrideRowStorage() { return overrideRowStore_.get(); }
OverrideReportSource* ZeltProjectDatabase::OverrideReports() { return overrideReports_.get(); }

std::optional<data::OverrideEntriesByItem> ZeltProjectDatabase::ReadStoredOverrides(bool perPeriodMode) {
  if (!IsConnected()) return std::nullopt;
  data::OverrideEntriesByItem stored;
  if (perPeriodMode) {
    std::map<int, std::map<int, data::OverrideEntry>> current;
    if (!db_->Overrides83().LoadAllItemOverrides83(current)) return std::nullopt;
    for (const auto& [item, periods] : current) {
      for (const auto& [period, entry] : periods) stored[item].push_back(entry);
    }
    return stored;
  }
  // No step yet compares with no overrides.
  const int step = db_->Roadmap().GetLastRoadmapStep(true, true);
  if (step > 0 && db_->OverrideReads().ReadStepOverridesByItem(step, stored) < 0) return std::nullopt;
  return stored;
}

std::string ZeltProjectDatabase::StoredUnitsName(int unitsId) {
  if (!IsConnected() || unitsId < 1) return {};
  return std::string(app::TrimWhiteSpace(db_->ProjectRows().GetUnitsName(unitsId)));
}

bool ZeltProjectDatabase::ReadItemStatuses(std::map<int, ItemStatusRecord>& statuses) {
  return IsConnected() && db_->Maintenance().ReadItemStatuses(statuses);
}

std::map<int, data::MLModelDescription> ZeltProjectDatabase::ReadMLModelDescriptions() {
  std::map<int, data::MLModelDescription> descriptions;
  if (IsConnected()) db_->Maintenance().ReadMLModelDescriptions(descriptions);
  return descriptions;
}

std::map<int, data::SigmaRecord> ZeltProjectDatabase::ReadSigmaRecords() {
  std::map<int, data::SigmaRecord> records;
  data::ZeltMaintenance::SigmaRecordsByPath byPath;
  if (!IsConnected() || !db_->Maintenance().ReadSigmaValues(byPath)) return records;
  for (auto& [keys, record] : byPath) {
    const int index = view_->FindItemByPath(keys);
    if (index >= 0) records[index] = std::move(record);
  }
  return records;
}

std::map<int, std::map<int, double>> ZeltProjectDatabase::ReadTimeFenceValues() {
  std::map<int, std::map<int, double>> values;
  if (IsConnected()) db_->Maintenance().ReadTimeFenceValues(values);
  return values;
}

std::unique_ptr<app::ArchiveSource> ZeltProjectDatabase::OpenArchive(const std::string& connectString) {
  if (!IsConnected()) return nullptr;
  return app::ZeltArchiveSource::Open(*db_, connectString);
}

std::unique_ptr<OverrideReportSource> ZeltProjectDatabase::OpenArchiveOverrideSets(
    const std::string& connectString) {
  if (!IsConnected()) return nullptr;
  return ForeignOverrideSets::Open(doc_, *this, *db_, connectString);
}

bool ZeltProjectDatabase::WriteOverrideRowsByKey(
    std::map<std::vector<std::string>, std::vector<data::OverrideEntry>>& rows) {
  return IsConnected() && db_->Overrides83().WriteOverrides83ByKey(rows);
}

bool ZeltProjectDatabase::IsInheritedOverrideLocked(const std::vector<std::string>& keys, int period) {
  return IsConnected() && db_->Overrides83().IsInheritedOverrideLocked(keys, period);
}

std::optional<int> ZeltProjectDatabase::InsertOverrideRow() {
  return IsConnected() ? db_->Purges().InsertOverrideRowAll() : std::optional<int>(0);
}

} // namespace vantrel
