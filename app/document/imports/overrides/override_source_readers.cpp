// Reading the project's override sources and clearing what the project holds before they
// are loaded. Workbooks go through the override workbook import, tables and other projects
// through the project database; the import itself (ImportOverridesFromSource)
// decides the order, the log lines and the final steps.
#include "app/document/imports/overrides/override_source_readers.h"

#include <filesystem>
#include <system_error>

#include "app/core/formulas/formula_text.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/core/settings/app_settings.h"
#include "app/core/utilities/path_helpers.h"
#include "app/document/document/database_refusal.h"
#include "app/document/document/overrides/override_entry_cache.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/forecast_steps.h" // kScopeAllItems
#include "app/document/editing/override_deletion.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "app/document/imports/overrides/apply_overrides.h"
#include "app/document/imports/overrides/archived_forecast_import.h"
#include "app/document/imports/overrides/in_process_overrides.h"
#include "app/document/imports/overrides/override_import.h"
#include "app/document/navigation/item_navigation.h"
#include "app/document/storage/open_other_project.h"
#include "platform/system/user_account.h"

namespace vantrel {
namespace {

constexpr int kCollabTypeWithAllOverrides = 3; // collaboration types 3 and 4 keep every row

// Removes the files unpacking a zipped project produced, whichever way the read ends.
struct UnpackedProjectFiles {
  ~UnpackedProjectFiles() {
    std::error_code error;
    for (const std::string& file : files) std::filesystem::remove(file, error);
  }
  std::vector<std::string> files;
};

char Narrow(char16_t c) { return c < 0x80 ? static_cast<char>(c) : '?'; }

} // namespace

void ConvertOverrideSeparators(const CScriptDoc& doc, data::OverrideEntryMap& rows, char otherDecimal,
                               char otherListSeparator) {
  const char decimal = Narrow(doc.ProjectSettings().LastDecimalSep);
  const char list = Narrow(doc.ProjectSettings().LastListSep);
  for (auto& [path, entries] : rows) {
    for (data::OverrideEntry& entry : entries) {
      if (!entry.strText1.empty())
        ConvertSeparators(entry.strText1, otherDecimal, otherListSeparator, decimal, list);
    }
  }
}

int DocumentOverrideSources::CountExistingOverrides() {
  const ForecastSteps& steps = doc_.Forecasting();
  ForecastItemSteps& run = steps.Items();
  ForecastOverrideRows& overrideRows = steps.OverrideRows();
  const int origin = GetOriginPeriodIndex(doc_);
  const int last = origin + doc_.Options().Horizon;
  int count = 0;
  for (const int index : run.CollectItemsInScope(kScopeEndItems)) {
    const CItem* item = doc_.GetItem(index);
    if (item == nullptr) continue;
    for (int period = origin + 1; period <= last; ++period) {
      if (item->HasOverride(period)) {
        ++count;
        break;
      }
    }
  }
  return count + overrideRows.CountIPOverrides();
}

bool DocumentOverrideSources::DeleteExistingOverrides() {
  // The database's in-process rows would otherwise come back with the next reload; while it
  // keeps them the items keep their overrides too.
  if (DeleteInProcessOverrides(doc_) < 0 || ClearInputOverrides() < 0) {
    doc_.AddMessage("Error - the project database refused to delete the existing overrides; they stay.");
    return false;
  }
  const ForecastSteps& steps = doc_.Forecasting();
  ForecastReconciliation& reconciliation = steps.Reconciliation();
  ForecastExportRecord& exportRecord = steps.ExportRecord();
  // The inherited overrides go back to the baseline, through the whole tree.
  reconciliation.CopySeries({}, {}, kSeriesBaseline, kSeriesInheritedOverrides);
  if (CItemHierarchy* hierarchy = doc_.MainItems().GetHierarchy())
    hierarchy->AggregateSeries(kSeriesInheritedOverrides, false, true);
  doc_.Database().Exports().SetPending(PendingExport::Overrides);
  // The overrides are gone from memory and the in-process rows; committed rows the database
  // kept are reported (the next save writes them again).
  if (!exportRecord.ExportProjectOverrides())
    ReportRefusedDatabaseWrite(doc_, "the cleared committed overrides");
  return true;
}

int DocumentOverrideSources::ClearInputOverrides() {
  // Record mode keeps its overrides as the items' per-period rows: those are what goes.
  if (doc_.Options().OverrideMode83 != 0) return DeleteProjectOverrides83(doc_);
  // The count comes from the delete itself: a refused delete (-1) deletes nothing.
  const int deleted = doc_.Forecasting().OverrideRows().DeleteProjectIPOverrides(-1);
  if (deleted < 0) return -1;
  LoadActiveItemOverrides(doc_);
  return deleted;
}

bool DocumentOverrideSources::ReadTable(const DataSourceDef& source, OverrideRowsByPath& rows,
                                        std::string& displayName) {
  return doc_.Database().Sources().ReadOverrideTableSource(source.ODBCConnect, source.Path, rows,
                                                           displayName);
}

ProjectOverrideRead DocumentOverrideSources::ChooseArchivedSets(const DataSourceDef& source,
                                                                const ProjectSettingsRecord& other) {
  const std::unique_ptr<OverrideReportSource> archive =
      doc_.Database().Archive().OpenArchiveOverrideSets(other.ZELTODBCConnect);
  if (!archive) return ProjectOverrideRead::NotRead;
  const auto& windows = doc_.Services().modalWindows;
  if (!doc_.RunSession().ShowsWindows() || !windows ||
      !windows->ShowArchiveOverrideSets(doc_, *archive, Narrow(other.LastDecimalSep))) {
    doc_.AddMessage("Error - the archived override sets of " + app::GetPathFileName(source.Path) +
                    " were not loaded: choosing them needs the load archived overrides window, which this "
                    "run cannot show.");
    return ProjectOverrideRead::NotRead;
  }
  return ProjectOverrideRead::Applied;
}

ProjectOverrideRead DocumentOverrideSources::ReadProject(const DataSourceDef& source,
                                                         OverrideRowsByPath& rows, std::string& displayName,
                                                         int& /*pendingRecords*/, bool originRows) {
  std::string path = source.Path;
  ProjectSettingsRecord other;
  _inivalex otherOptions;
  UnpackedProjectFiles unpacked;
  std::string zippedPath;
  const std::string folder = doc_.Settings() ? doc_.Settings()->Paths.ProjectDirectory : std::string();
  if (!OpenOtherProject(doc_, folder, path, other, otherOptions, unpacked.files, zippedPath, true, true, true,
                        false)) {
    return ProjectOverrideRead::NotRead;
  }
  if (otherOptions.OverrideMode83 != doc_.Options().OverrideMode83) return ProjectOverrideRead::Incompatible;
  if (other.ZELTODBCConnect.empty()) return ProjectOverrideRead::NotRead;

  data::OtherProjectOverrideQuery query;
  query.snapshotVersion = other.information.VsnVersion;
  if (originRows) {
    query.rows = data::OtherProjectOverrideQuery::Rows::Origin;
    query.origin = GetOriginPeriodIndex(doc_);
  } else if (doc_.RunSession().FollowsJobOptions() && doc_.Options().BatchJob.IpOverrides != 0) {
    if (!displayName.empty()) displayName += ' ';
    displayName += app::GetPathFileName(source.Path);
  } else if (other.ProjCollabType < kCollabTypeWithAllOverrides) {
    // Without records the planner chooses the other archive's override sets in the loader,
    // which applies them itself; record-mode rows are not read here.
    if (doc_.Options().OverrideMode83 == 0) return ChooseArchivedSets(source, other);
    return ProjectOverrideRead::NotRead;
  }
  if (!doc_.Database().Sources().ReadOtherProjectOverrides(other.ZELTODBCConnect, query, rows))
    return ProjectOverrideRead::NotRead;
  if (other.LastDecimalSep != doc_.ProjectSettings().LastDecimalSep)
    ConvertOverrideSeparators(doc_, rows, Narrow(other.LastDecimalSep), Narrow(other.LastListSep));
  return ProjectOverrideRead::Read;
}

int DocumentOverrideSources::ReadWorkbook(const std::string& path, OverrideRowsByPath& rows) {
  std::string file = path;
  return ImportOverridesGrid(doc_, file, rows, platform::GetCurrentUserName());
}

int DocumentOverrideSources::ApplyOverrides(const OverrideRowsByPath& rows, const std::string& displayName) {
  return ImportOverrides(doc_, rows, displayName, false, true);
}

// The imports mark the document modified themselves; the reconciliation runs as a step of them.
void DocumentOverrideSources::ApplyOverridesToAllItems() { vantrel::ApplyOverridesToAllItems(doc_, true); }

void DocumentOverrideSources::ClearOverrideRowStore() {
  // The rows kept for display predate the import; the views read them again.
  RefreshOverrideRows(doc_, kScopeAllItems, true);
}

void DocumentOverrideSources::ImportChildArchivedForecasts() {
  const std::string folder = doc_.Settings() ? doc_.Settings()->Paths.ProjectDirectory : std::string();
  bool imported = false;
  for (const auto& [childPath, recorded] : doc_.Collaboration().ListedProjects()) {
    std::string path = childPath;
    ProjectSettingsRecord other = doc_.ProjectSettings();
    _inivalex otherOptions;
    UnpackedProjectFiles unpacked;
    std::string zippedPath;
    if (!OpenOtherProject(doc_, folder, path, other, otherOptions, unpacked.files, zippedPath, true, true,
                          true, false)) {
      continue;
    }
    if (ImportArchivedForecasts(doc_, other.ZELTODBCConnect, false) > 0) imported = true;
  }
  if (imported) doc_.Forecasting().Reconciliation().LoadArchivedForecasts();
}

std::shared_ptr<OverrideSourceReader> MakeDocumentOverrideSources(CScriptDoc& document) {
  return std::make_shared<DocumentOverrideSources>(document);
}

} // namespace vantrel
