#include "app/document/imports/super_project/super_project_steps.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <system_error>

#include "app/core/utilities/path_helpers.h"
#include "app/core/utilities/string_helpers.h"
#include "app/data/odbc/connect_strings.h"
#include "app/document/database/database_safeguards.h"
#include "app/document/document/document_commands.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/unpacked_files.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "app/document/imports/calculated_rows/calculated_row_import.h"
#include "app/document/imports/other_projects/import_settings.h"
#include "app/document/imports/other_projects/other_project_reads.h"
#include "app/document/imports/overrides/archived_forecast_import.h"
#include "app/document/imports/side_data/helper_sources.h"
#include "app/document/imports/side_data/modifier_sources.h"
#include "app/document/navigation/document_navigator.h"
#include "app/document/storage/zipped_project.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

constexpr int kHelperKind = 2;
constexpr int ID_OPER_TIME_FENCE_FREEZE_NEXT = 2584;
constexpr std::chrono::milliseconds kSoundAfter{30999};

bool IsAccessChild(const ChildProjectRecord& child) {
  const std::string upper = platform::ToUpperText(child.Settings.ZELTODBCConnect);
  return upper.find(".MDB") != std::string::npos || upper.find(".ACCDB") != std::string::npos ||
         upper.find("MICROSOFT ACCESS") != std::string::npos;
}

std::string ChildName(const ChildProjectRecord& child) { return app::GetPathFileName(child.Path); }

// Step 1: the first child's settings, read from its definition (a zipped child unpacked).
bool ImportFirstChildSettings(CScriptDoc& doc, const ChildProjectRecord& first) {
  UnpackedFiles unpacked;
  std::string definition = first.Path;
  if (platform::CompareNoCase(app::GetPathExtension(first.Path), "VTZip") == 0 &&
      !UnpackZippedProject(doc, first.Path, definition, unpacked.files, false, false))
    return false;
  // The super project keeps its own database, its list of children and its import options.
  const std::string database = doc.projectSettings.ZELTODBCConnect;
  const ImportSwitches options = doc.projectSettings.importSwitches;
  const std::vector<std::string> listed = doc.projectSettings.ListedProjs;
  std::map<int, CViewSlot> views;
  const bool imported = ImportProjectSettingsFrom(doc, app::GetPathDirectory(first.Path), definition, views);
  doc.projectSettings.ZELTODBCConnect = database;
  doc.projectSettings.importSwitches = options;
  doc.projectSettings.ListedProjs = listed;
  doc.options.UseQuillmarsh = 0;
  return imported;
}

// Step 4: the project emptied, then every child's sources appended and one script line made
// per historical-data source, active or not, in list order.
void BuildScriptFromChildren(CScriptDoc& doc, const std::vector<ChildProjectRecord>& children) {
  doc.SetProjectState(kStateEmpty);
  DataSourceList& sources = doc.projectSettings.dataSources;
  sources.RemoveSlotSources(SlotCode(DataSourceSlot::History));
  doc.projectSettings.UnitsIndex = 0;
  for (const ChildProjectRecord& child : children) {
    for (const DataSourceDef& source : child.Settings.dataSources.sources) {
      sources.sources.push_back(source);
      if (source.Slot == SlotCode(DataSourceSlot::History)) doc.ScriptLines().AddSourceLine(source);
    }
  }
  doc.SetProjectState(kStateScriptDefined);
  RefreshNavigator(doc);
}

// Each child that is not an Access project opened again from its file, then `visit` with its
// own database's connect string (empty when it has none in its folder). False, naming the
// child in `failed`, when a child's definition cannot be opened.
template <typename Visit>
bool ForEachReopenedChild(CScriptDoc& doc, SuperProjectRun& run, ChildProjectRecord*& failed, Visit visit) {
  for (ChildProjectRecord& child : run.children) {
    if (IsAccessChild(child)) continue;
    ChildProjectRecord reopened;
    if (!ReadChildDefinition(doc, child.Path, reopened, run.acceptedPaths, false)) {
      failed = &child;
      return false;
    }
    visit(child, ChildDatabaseConnect(reopened));
  }
  return true;
}

// Step 8: what each child's database holds read into its record.
bool ReadChildDatabases(CScriptDoc& doc, SuperProjectRun& run, ChildProjectRecord*& failed) {
  return ForEachReopenedChild(
      doc, run, failed, [&doc, &run](ChildProjectRecord& child, const std::string& connect) {
        child.HelperDefinitions.clear();
        child.EventCodes.clear();
        if (connect.empty() || run.options.bImportHelpers == 0) return;
        if (!ReadHelpersFromProjectDatabase(doc, connect, kHelperKind, child.HelperDefinitions,
                                            child.EventCodes)) {
          child.HelperDefinitions.clear();
          child.EventCodes.clear();
        }
      });
}

// Step 15: each child's archived forecasts copied into this project's archive.
bool ImportChildArchivedForecasts(CScriptDoc& doc, SuperProjectRun& run, ChildProjectRecord*& failed) {
  return ForEachReopenedChild(doc, run, failed, [&doc](ChildProjectRecord&, const std::string& connect) {
    if (!connect.empty()) ImportArchivedForecasts(doc, connect, false);
  });
}

// A child that cannot be opened again stops the command; the project stays as it was saved.
SuperProjectOutcome ReportFailedChild(CScriptDoc& doc, const ChildProjectRecord& child) {
  doc.ReportError(
      app::FillFormatMarkers(platform::GetResourceString(platform::kIdsProjectNotConverted), {child.Path}));
  return SuperProjectOutcome::ChildFailed;
}

// Step 10: the children's helpers and event codes into the project.
void ImportChildHelpers(CScriptDoc& doc, const std::vector<ChildProjectRecord>& children) {
  std::map<double, std::string> codes = doc.projectSettings.eventCodes;
  std::map<KeyPath, InputItemRecord> helpers =
      MergeChildHelpers(children, doc.options.EventCodeIntOnly != 0, codes);
  const bool anyCode = std::any_of(children.begin(), children.end(),
                                   [](const ChildProjectRecord& child) { return !child.EventCodes.empty(); });
  if (helpers.empty() && !anyCode) return;
  for (auto& [name, record] : helpers) record.nKind = kHelperKind;
  UpdateHelpers(doc, kHelperKind, helpers, anyCode ? codes : std::map<double, std::string>{}, true);
}

// Step 12: each child's modifiers through the import of another project's modifiers.
void ImportChildModifiers(CScriptDoc& doc, const SuperProjectRun& run) {
  if (run.options.bEraseMods != 0) ClearAllModifiers(doc);
  std::vector<DataSourceDef> sources;
  for (const ChildProjectRecord& child : run.children) {
    if (IsAccessChild(child) || ChildDatabaseConnect(child).empty()) continue;
    DataSourceDef source;
    source.Slot = SlotCode(DataSourceSlot::Modifiers);
    source.Path = child.Path;
    sources.push_back(source);
  }
  if (!sources.empty()) ImportModifiersFromSources(doc, sources, false);
}

void FinalStep(CScriptDoc& doc, int frozen, std::chrono::steady_clock::time_point started) {
  doc.RefreshRowTokens();
  RefreshRowTypes(doc);
  if (doc.GetProjectState() >= kStateForecastMade && frozen != 0)
    doc.Dispatcher().Post({ID_OPER_TIME_FENCE_FREEZE_NEXT});
  if (doc.RunSession().ShowsWindows() && std::chrono::steady_clock::now() - started > kSoundAfter)
    doc.Services().frame->PlayAsteriskSound();
  doc.ShowMessages();
}

void ReportAccessChildren(CScriptDoc& doc, const std::vector<ChildProjectRecord>& children) {
  for (const ChildProjectRecord& child : children) {
    if (IsAccessChild(child))
      doc.AddMessage("Warning - the Access database of " + ChildName(child) +
                     " cannot be read here: only its sources were taken");
  }
}

} // namespace

std::map<std::vector<std::string>, InputItemRecord> MergeChildHelpers(
    const std::vector<ChildProjectRecord>& children, bool integerCodesOnly,
    std::map<double, std::string>& codes) {
  std::map<KeyPath, InputItemRecord> helpers;
  for (const ChildProjectRecord& child : children) {
    for (const auto& [name, record] : child.HelperDefinitions) helpers.emplace(name, record);
    for (const auto& [value, description] : child.EventCodes) {
      const double rounded = std::round(value * 1e6) / 1e6;
      if (integerCodesOnly && rounded != std::floor(rounded)) continue;
      codes[value] = description;
    }
  }
  return helpers;
}

void SetSuperProjectDefaults(const CScriptDoc& doc, ImportSwitches& options) {
  const bool read = doc.IsDataRead();
  if (!read) options.Reset();
  const bool hasData = doc.HasProjectSources();
  if (hasData) {
    options.bImportSet = 0;
    options.bImportScript = 1;
    options.bImportArchForecasts = read ? 0 : 1;
  }
  options.bReadData = hasData && !read ? 1 : 0;
  options.bForecast = read && doc.GetProjectState() < kStateForecastMade ? 1 : 0;
}

std::vector<ChildProjectRecord> PreloadChildProjects(CScriptDoc& doc, std::set<std::string>& acceptedPaths) {
  std::vector<ChildProjectRecord> children;
  std::set<std::string> seen;
  for (const DataSourceDef& source :
       doc.projectSettings.dataSources.GetSlotSources(DataSourceSlot::History, true)) {
    if (source.RefProjectPath.empty() || !seen.insert(ChildPathKey(source.RefProjectPath)).second) continue;
    ChildProjectRecord record;
    if (ReadChildDefinition(doc, source.RefProjectPath, record, acceptedPaths, false))
      children.push_back(std::move(record));
  }
  return children;
}

std::string ChildDatabaseConnect(const ChildProjectRecord& child) {
  const std::string file = data::GetSqliteDbFile(child.Settings.ZELTODBCConnect);
  if (file.empty()) return {};
  std::error_code error;
  const std::filesystem::path folder =
      std::filesystem::weakly_canonical(std::filesystem::path(child.Path).parent_path(), error);
  const std::filesystem::path database = std::filesystem::weakly_canonical(file, error);
  if (error || database.parent_path() != folder || !std::filesystem::is_regular_file(database, error))
    return {};
  return data::BuildSqliteConnectString(database.string(), "");
}

bool MergeChildCalculatedRows(CScriptDoc& doc, const std::vector<ExtType>& childRows) {
  RowList& calculated = doc.projectSettings.Rows(kRowCalculated);
  bool changed = false;
  for (const ExtType& row : childRows) {
    if (!row.IsCalculated()) continue;
    const auto same = [&row](const ExtType& mine) {
      return platform::CompareNoCase(mine.name, row.name) == 0;
    };
    const auto own = std::find_if(calculated.rows.begin(), calculated.rows.end(), same);
    if (own == calculated.rows.end()) {
      // A code that belongs to a row of another kind is left alone without a word.
      bool otherKind = false;
      for (const auto& [kind, list] : doc.projectSettings.RowLists())
        otherKind = otherKind || std::any_of(list.rows.begin(), list.rows.end(), same);
      if (otherKind) continue;
      ExtType added = row;
      added.index = static_cast<int>(calculated.rows.size());
      calculated.rows.push_back(std::move(added));
      changed = true;
      continue;
    }
    bool agree = true;
    for (const auto& [period, cell] : row.formulas) {
      const auto mine = own->formulas.find(period);
      if (mine != own->formulas.end() && platform::CompareNoCase(mine->second.text, cell.text) != 0)
        agree = false;
    }
    if (!agree) {
      doc.AddMessage("Warning - ignoring duplicate definition of calculated row " + row.name, -1);
      continue;
    }
    for (const auto& [period, cell] : row.formulas) own->formulas[period] = cell;
    changed = true;
  }
  return changed;
}

SuperProjectOutcome RunSuperProjectSteps(CScriptDoc& doc, SuperProjectRun run,
                                         SuperProjectCommands& commands) {
  const auto started = std::chrono::steady_clock::now();
  ImportSwitches& o = run.options;
  const std::vector<ChildProjectRecord>& children = run.children;
  bool rebuilt = false;
  if (o.bImportSet != 0 && !children.empty()) rebuilt = ImportFirstChildSettings(doc, children.front());
  if (o.ImportMods != 0) doc.options.BatchJob.RestoreModifiersAct = 2;
  if (o.bImportOverrides != 0) doc.options.BatchJob.RestoreOverridesAct = 2;
  const int frozen = doc.options.TimeFenceNextPeriodFrozen;
  if (o.bImportScript == 0 && run.listsChanged) {
    o.bImportScript = 1;
    doc.projectSettings.dataSources = DataSourceList();
  }
  if (o.bImportScript != 0) {
    BuildScriptFromChildren(doc, children);
    ReportAccessChildren(doc, children);
    rebuilt = true;
    if (o.ImportMods != 0 || o.bImportHelpers != 0 || o.bImportArchForecasts != 0 || o.bImportOverrides != 0)
      o.bReadData = 1;
  }
  // A child's ODBC input connection is not opened from its file: the read asks for the
  // project's own connection where it needs one.
  bool read = false;
  if (o.bReadData != 0 && doc.HasProjectSources()) {
    commands.ReadData(doc);
    read = true;
    if (!doc.IsDataRead()) return SuperProjectOutcome::NoData;
  }
  if (!doc.IsDataRead()) return SuperProjectOutcome::NoData;
  doc.SuperProject = 1;
  doc.modified = true;
  if (rebuilt || read) commands.Save(doc);

  if (o.bImportOverrides != 0 || o.bImportHelpers != 0 || o.bImportExtData != 0 || o.ImportMods != 0 ||
      o.bImportBaselines != 0) {
    ChildProjectRecord* failed = nullptr;
    if (!ReadChildDatabases(doc, run, failed)) return ReportFailedChild(doc, *failed);
  }
  if (o.bImportHelpers != 0) ImportChildHelpers(doc, children);
  if (o.ImportMods != 0) ImportChildModifiers(doc, run);
  if (o.bImportArchForecasts != 0) {
    ChildProjectRecord* failed = nullptr;
    if (!ImportChildArchivedForecasts(doc, run, failed)) return ReportFailedChild(doc, *failed);
  }
  if (doc.GetProjectState() < kStateForecastMade) OnDataForecast(doc);
  if (doc.GetProjectState() < kStateForecastMade) {
    FinalStep(doc, frozen, started);
    return SuperProjectOutcome::Done;
  }
  if (o.bImportCGF != 0) {
    if (o.bEraseCGF != 0) doc.projectSettings.Rows(kRowCalculated).rows.clear();
    bool changed = false;
    for (const ChildProjectRecord& child : children)
      changed = MergeChildCalculatedRows(doc, child.RowDefinitions) || changed;
    if (changed || o.bEraseCGF != 0) {
      doc.Database().SetPending(PendingExport::ExternalTypes);
      doc.Database().SetPending(PendingExport::CalculatedGlobalFormulae);
      doc.RefreshRowTokens();
      RefreshRowTypes(doc);
      RecalculateAfterCalculatedRowImport(doc);
    }
  }
  FinalStep(doc, frozen, started);
  return SuperProjectOutcome::Done;
}

} // namespace vantrel
