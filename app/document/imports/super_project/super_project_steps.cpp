/*
 * Builds a super project out of its child projects, in a fixed order of steps driven by
 * RunSuperProjectSteps. The children's sources become the project's script, the data is read and
 * the project saved; then the children's databases are read into their records, and those records
 * feed the helper, mapped-history, external-data and baseline imports. Modifiers, archived
 * forecasts and overrides are instead taken from the child's files while their step runs.
 * Calculated rows, baselines and overrides need a forecast, so they come last. The import switches
 * in the run record decide which steps happen, and a child that can't be reopened ends the
 * command.
 */
#include "app/document/imports/super_project/super_project_steps.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <system_error>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/parsed_line.h"
#include "app/core/utilities/date_helpers.h"
#include "app/core/utilities/path_helpers.h"
#include "app/core/utilities/string_helpers.h"
#include "app/data/odbc/connect_strings.h"
#include "app/data/project_db/inputs/zelt_input_reads.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/supersessions/zelt_supersessions.h"
#include "app/data/project_db/zelt_db.h"
#include "app/document/database/database_safeguards.h"
#include "app/document/document/database_refusal.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/overrides/override_entry_cache.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/document/seams/forecast_steps.h"
#include "app/document/document/seams/override_report_source.h"
#include "app/document/document/state/unpacked_files.h"
#include "app/document/editing/override_deletion.h"
#include "app/document/forecast/baseline_sources.h"
#include "app/document/forecast/forecast_invalidation.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "app/document/imports/calculated_rows/calculated_row_import.h"
#include "app/document/imports/external_data/import_external_data.h"
#include "app/document/imports/import_helpers.h"
#include "app/document/imports/layouts/layout_import.h"
#include "app/document/imports/other_projects/import_settings.h"
#include "app/document/imports/other_projects/other_project_reads.h"
#include "app/document/imports/overrides/archived_forecast_import.h"
#include "app/document/imports/side_data/helper_sources.h"
#include "app/document/imports/side_data/modifier_sources.h"
#include "app/document/navigation/document_navigator.h"
#include "app/document/storage/zipped_project.h"
#include "app/document/views/view_command_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

constexpr int ID_OPER_TIME_FENCE_FREEZE_NEXT = 2584;
constexpr int kReportViewKind = 1;
constexpr std::chrono::milliseconds kSoundAfter{30999};

bool IsAccessChild(const ChildProjectRecord& child) {
  // The connect string is upper-cased first, so ".mdb" and ".MDB" both match. A child recognised
  // here still gives its sources to the script, but the steps that open a child's database pass it
  // by.
  const std::string upper = platform::ToUpperText(child.Settings.ZELTODBCConnect);
  return upper.find(".MDB") != std::string::npos || upper.find(".ACCDB") != std::string::npos ||
         upper.find("MICROSOFT ACCESS") != std::string::npos;
}

std::string ChildName(const ChildProjectRecord& child) { return app::GetPathFileName(child.Path); }

// Step 1: the first child's settings, read from its definition (a zipped child unpacked).
bool ImportFirstChildSettings(CScriptDoc& doc, const ChildProjectRecord& first,
                              std::map<int, CViewSlot>& views) {
  // Declared outside the branch so that the unpacked files still exist when the settings are
  // imported from them further down.
  UnpackedFiles unpacked;
  std::string definition = first.Path;
  if (platform::CompareNoCase(app::GetPathExtension(first.Path), "VTZip") == 0 &&
      !UnpackZippedProject(doc, first.Path, definition, unpacked.files, false, false))
    return false;
  // The super project keeps its own database, its list of children and its import options.
  const std::string database = doc.ProjectSettings().ZELTODBCConnect;
  const ImportSwitches options = doc.ProjectSettings().importSwitches;
  const std::vector<std::string> listed = doc.ProjectSettings().ListedProjs;
  const bool imported = ImportProjectSettingsFrom(doc, app::GetPathDirectory(first.Path), definition, views);
  // The three values are put back whether or not the import succeeded, since a failed one may
  // already have overwritten some of them.
  doc.ProjectSettings().ZELTODBCConnect = database;
  doc.ProjectSettings().importSwitches = options;
  doc.ProjectSettings().ListedProjs = listed;
  doc.Options().UseQuillmarsh = 0;
  return imported;
}

// Step 4: the project emptied, then every child's sources appended and one script line made
// per historical-data source, active or not, in list order.
void BuildScriptFromChildren(CScriptDoc& doc, const std::vector<ChildProjectRecord>& children) {
  doc.SetProjectState(kStateEmpty);
  DataSourceList& sources = doc.ProjectSettings().dataSources;
  sources.RemoveSlotSources(SlotCode(DataSourceSlot::History));
  doc.ProjectSettings().UnitsIndex = 0;
  for (const ChildProjectRecord& child : children) {
    for (const DataSourceDef& source : child.Settings.dataSources.sources) {
      sources.sources.push_back(source);
      // Sources of other slots join the list without a script line; only historical data is read
      // through the script.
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
  // Children are visited in list order and the walk ends at the first one that fails. What the
  // visit did for earlier children stays done.
  for (ChildProjectRecord& child : run.children) {
    if (IsAccessChild(child)) continue;
    // The fresh read goes into a separate record, because the child's own record may already hold
    // values that ReadChildDatabase put there. Only the connect string is taken from the new one.
    // The run's accepted paths go along, so a password already given is not asked for again.
    ChildProjectRecord reopened;
    if (!ReadChildDefinition(doc, child.Path, reopened, run.acceptedPaths, false)) {
      failed = &child;
      return false;
    }
    visit(child, ChildDatabaseConnect(reopened, doc.RunSession().Settings().Options.UseSQLite));
  }
  return true;
}

// Step 8, for one child: what its own database holds read into its record, and the sources of
// the side data taken merged into the project's list.
void ReadChildDatabase(CScriptDoc& doc, const ImportSwitches& o, ChildProjectRecord& child,
                       const std::string& connect) {
  // Emptied before anything else, so that a child without a database, or one whose read fails,
  // contributes nothing instead of values left from an earlier read.
  child.HelperDefinitions.clear();
  child.EventCodes.clear();
  child.RoadmapSteps.clear();
  child.ExternalData.clear();
  child.BaselineAssignments.clear();
  child.MappedHistory.clear();
  child.ItemPaths.clear();
  if (connect.empty()) return;
  DataSourceList& sources = doc.ProjectSettings().dataSources;
  if (o.bImportHelpers != 0) {
    if (ReadHelpersFromProjectDatabase(doc, connect, kLineHelper, child.HelperDefinitions,
                                       child.EventCodes)) {
      // The child's helper sources are merged only after its helpers were read, so the project
      // does not list sources whose helpers it lacks.
      sources.MergeSlotSources(child.Settings.dataSources, SlotCode(DataSourceSlot::Helpers));
    } else {
      child.HelperDefinitions.clear();
      child.EventCodes.clear();
    }
  }
  // The helpers above were read through the connect string alone. The database is opened here only
  // for the remaining kinds, and not at all when none of them is wanted.
  if (o.bImportOverrides == 0 && o.bImportExtData == 0 && o.bImportBaselines == 0 && o.bImportMappedHist == 0)
    return;
  const std::unique_ptr<data::CZeltDb> database =
      OpenOtherProjectDatabase(connect, doc.RunSession().SharedPrompt());
  if (database == nullptr) return;
  if (o.bImportOverrides != 0) {
    if (const std::unique_ptr<OverrideReportSource> archive =
            doc.Database().Archive().OpenArchiveOverrideSets(connect))
      child.RoadmapSteps = archive->ListRoadmap();
    // The end-item paths are kept for FindItemsOfChild, which uses them to find the items whose
    // overrides are erased before the child's own are imported. The ids belong to the child's
    // database and are dropped.
    data::ZeltItemRows::ItemKeyMap keys;
    if (database->ItemRows().ReadEndItemKeyMap(keys, false)) {
      for (const auto& [path, id] : keys) child.ItemPaths.push_back(path);
    }
    sources.MergeSlotSources(child.Settings.dataSources, SlotCode(DataSourceSlot::Overrides));
  }
  if (o.bImportExtData != 0) {
    // A failed read may leave some values behind; they are cleared so that a child's external data
    // is taken whole or not at all.
    if (!database->InputReads().ReadExternalDataValues(child.ExternalData)) child.ExternalData.clear();
    sources.MergeSlotSources(child.Settings.dataSources, SlotCode(DataSourceSlot::ExternalData));
  }
  if (o.bImportBaselines != 0 && !database->InputReads().ReadExternalItems(child.BaselineAssignments))
    child.BaselineAssignments.clear();
  if (o.bImportMappedHist != 0) {
    std::map<KeyPath, data::ZeltSupersessions::MappedHistoryEntry> stored;
    // The first historic period comes from this project's calendar, not from the child's.
    if (database->Supersessions().ReadStoredMappedHistory(doc.Calendar().FirstHistoricPeriod(), stored)) {
      for (auto& [path, entry] : stored) child.MappedHistory[path] = std::move(entry.values);
    }
  }
}

bool ReadChildDatabases(CScriptDoc& doc, SuperProjectRun& run, ChildProjectRecord*& failed) {
  const bool all = ForEachReopenedChild(doc, run, failed,
                                        [&doc, &run](ChildProjectRecord& child, const std::string& connect) {
                                          ReadChildDatabase(doc, run.options, child, connect);
                                        });
  if (all) {
    // The loop relies on the order of the enumeration: it marks the kinds from 0 up to and
    // including ItemComments, so a kind placed after ItemComments would not be marked. Nothing is
    // marked when a child could not be reopened.
    for (int kind = 0; kind <= static_cast<int>(PendingExport::ItemComments); ++kind)
      doc.Database().Exports().SetPending(static_cast<PendingExport>(kind));
  }
  return all;
}

// Step 9: each child's stored mapped history given to the project's items of its paths.
void ImportChildMappedHistory(CScriptDoc& doc, const std::vector<ChildProjectRecord>& children) {
  CItemHierarchy& hierarchy = doc.MainHierarchy();
  // A set, because two children can hold the same item path. The item is then given both
  // histories, the later child's last, but is marked dirty once.
  std::set<int> changed;
  bool any = false;
  for (const ChildProjectRecord& child : children) {
    // This records that some child has stored history, not that a path matched an item. The
    // refresh below therefore runs even when no path was found in this project.
    any = any || !child.MappedHistory.empty();
    for (const auto& [path, values] : child.MappedHistory) {
      const int index = FindItemOfStoredPath(doc, path);
      CItem* item = index < 0 ? nullptr : doc.GetItem(index);
      if (item == nullptr) continue;
      item->SetMappedHistory(values);
      item->SetNeedsForecast(true, true);
      changed.insert(index);
    }
  }
  if (!any) return;
  doc.Database().Exports().SetPending(PendingExport::MappedHistory);
  // The roll-up comes before the start periods are cached and the items marked, so that those work
  // on the upper levels' new history as well. In other product mapping modes it is left out.
  if (doc.Options().ProdMappingMode == 0) hierarchy.RollUpMappedHistory(true);
  hierarchy.CacheStartPeriods();
  hierarchy.MarkItemsDirty(changed);
  MarkForecastsPending(doc, 2, false);
}

// Step 15: each child's archived forecasts copied into this project's archive; `count` grows by
// the forecasts imported.
bool ImportChildArchivedForecasts(CScriptDoc& doc, SuperProjectRun& run, ChildProjectRecord*& failed,
                                  int& count) {
  return ForEachReopenedChild(doc, run, failed,
                              [&doc, &count](ChildProjectRecord&, const std::string& connect) {
                                // A negative result counts as 0, so one failing child cannot take
                                // away from what others brought: results of 3, -1 and 5 give 8.
                                if (!connect.empty())
                                  count += std::max(ImportArchivedForecasts(doc, connect, false), 0);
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
  // Starts from the project's own event codes, so codes that no child has are kept when the merged
  // map is handed on.
  std::map<double, std::string> codes = doc.ProjectSettings().eventCodes;
  std::map<KeyPath, InputItemRecord> helpers =
      MergeChildHelpers(children, doc.Options().EventCodeIntOnly != 0, codes);
  const bool anyCode = std::any_of(children.begin(), children.end(),
                                   [](const ChildProjectRecord& child) { return !child.EventCodes.empty(); });
  // Event codes alone are reason enough to go on. In the opposite case, helpers without codes, an
  // empty code map is passed below instead of the project's unchanged one.
  if (helpers.empty() && !anyCode) return;
  // The kind stored in the child is overwritten so that the records match the kind UpdateHelpers
  // is called with.
  for (auto& [name, record] : helpers) record.nKind = kLineHelper;
  UpdateHelpers(doc, kLineHelper, helpers, anyCode ? codes : std::map<double, std::string>{}, true);
}

// Step 12: each child's modifiers through the import of another project's modifiers.
void ImportChildModifiers(CScriptDoc& doc, const SuperProjectRun& run) {
  // Modifiers that could not be cleared are not imported over: the database has said why.
  if (run.options.bEraseMods != 0 && !ClearAllModifiers(doc)) return;
  std::vector<DataSourceDef> sources;
  for (const ChildProjectRecord& child : run.children) {
    // The connect string serves only as a test that the child has a readable database in its
    // folder. The source made below names the child's project file, which the modifier import
    // takes as its starting point.
    if (IsAccessChild(child) ||
        ChildDatabaseConnect(child, doc.RunSession().Settings().Options.UseSQLite).empty())
      continue;
    DataSourceDef source;
    source.Slot = SlotCode(DataSourceSlot::Modifiers);
    source.Path = child.Path;
    sources.push_back(source);
    doc.ProjectSettings().dataSources.MergeSlotSources(child.Settings.dataSources,
                                                       SlotCode(DataSourceSlot::Modifiers));
  }
  if (!sources.empty()) ImportModifiersFromSources(doc, sources, false);
}

// Step 13: the views of the project take the display settings of the first child's views.
void ApplyFirstChildViews(CScriptDoc& doc, const std::map<int, CViewSlot>& views) {
  // Only view kinds present on both sides are touched: a project view the child lacks keeps its
  // settings, and a child view the project lacks is not added. After a failed settings import the
  // map may be empty, and then nothing changes.
  for (auto& [kind, slot] : doc.ProjectSettings().views) {
    if (const auto found = views.find(kind); found != views.end())
      CopyViewDisplaySettings(slot, found->second);
  }
}

// Step 14: the first child's saved layouts merged into a working set of the project's.
bool ReadFirstChildLayouts(CScriptDoc& doc, const ChildProjectRecord& first, BookmarkMap& layouts) {
  std::string path = first.Path;
  BookmarkMap imported;
  if (!ReadOtherProjectLayouts(doc, path, imported)) return false;
  // The merge happens on a copy. The project's own bookmarks are replaced later, in
  // RunSuperProjectSteps, once a forecast has been made; without one they stay as they were.
  layouts = doc.Views().Bookmarks();
  MergeImportedLayouts(layouts, imported);
  return true;
}

// Step 17: the in-process overrides of every child's items deleted before theirs come.
void EraseChildItemsOverrides(CScriptDoc& doc, const std::vector<ChildProjectRecord>& children) {
  std::vector<int> items;
  // ItemPaths was filled by ReadChildDatabase, which must have run first; without it the list
  // stays empty and nothing is deleted.
  for (const ChildProjectRecord& child : children) {
    const std::vector<int> own = FindItemsOfChild(doc, child);
    items.insert(items.end(), own.begin(), own.end());
  }
  if (!items.empty()) DeleteItemsIPOverrides(doc, items, OverrideRowsToDelete(doc));
  LoadActiveItemOverrides(doc);
}

// Step 19: each child's external-data values, and the child's definitions of the project's
// external rows of the same codes.
void ImportChildExternalData(CScriptDoc& doc, const SuperProjectRun& run) {
  // Cleared once before the loop, not per child, or each child would wipe out the values of the
  // one before it.
  if (run.options.bEraseExtData != 0) doc.MainHierarchy().ClearExternalDataValues();
  for (const ChildProjectRecord& child : run.children) {
    if (!child.ExternalData.empty())
      ImportExternalData(doc, CScriptDoc::kDataKindExternal, child.ExternalData,
                         app::GetPathBaseName(ChildName(child)), true);
    for (ExtType& own : doc.ProjectSettings().Rows(kRowExternal).rows) {
      for (const ExtType& theirs : child.RowDefinitions) {
        if (theirs.kind != kRowExternal || platform::CompareNoCase(theirs.name, own.name) != 0) continue;
        // The index is the row's place in this project and must survive the copy. If the project's
        // row is at 2 and the child has the same code at 0, the row takes the child's definition
        // but stays at 2. When several children define the code, the last one in the list wins.
        const int index = own.index;
        own = theirs;
        own.index = index;
      }
    }
  }
  doc.RefreshRowTokens();
  RefreshRowTypes(doc);
}

// Step 20: the items' archived forecasts follow the rows that show them.
void RefreshItemArchives(CScriptDoc& doc) {
  if (!doc.Outputs().ShowsArchivedForecasts()) {
    doc.Forecasting().Reconciliation().ClearArchivedForecasts();
  } else {
    doc.Forecasting().Reconciliation().LoadArchivedForecasts();
  }
}

// Step 22: each child's baseline assignments; a change reconciles the forecasts.
void ImportChildBaselines(CScriptDoc& doc, const SuperProjectRun& run) {
  int changed = 0;
  if (run.options.bEraseBaselines != 0) {
    std::map<KeyPath, std::string> reset;
    // Items that already have a baseline row are reset before the children's assignments are
    // applied, so an assignment from a child for the same item has the last word. Items without
    // one are left out, which keeps them from being counted as changes.
    for (int index = 0; index < doc.GetMainItemCount(); ++index) {
      const CItem* item = doc.GetItem(index);
      KeyPath path;
      if (item != nullptr && item->nBaselineRowKind != 0 && doc.MainHierarchy().GetPathNames(index, path) > 0)
        reset[path] = "";
    }
    changed += ApplyBaselineAssignments(doc, reset);
  }
  for (const ChildProjectRecord& child : run.children)
    changed += ApplyBaselineAssignments(doc, child.BaselineAssignments);
  // Reconciling is skipped when neither the reset nor a child changed anything. Otherwise the
  // statistical forecast goes first and the overrides follow on its new values.
  if (changed <= 0) return;
  ReconcileStatisticalForecast(doc);
  doc.MainHierarchy().ReconcileAllOverrides();
}

// Step 23, for one child: its roadmap steps at the origin loaded one by one, or its archive
// shown to choose from when the children's steps mix units or hierarchies; then its archived
// forecasts when none were imported yet.
void ImportChildOverrides(CScriptDoc& doc, const SuperProjectRun& run, SuperProjectCommands& commands,
                          const ChildProjectRecord& child, const std::string& connect, bool oneByOne,
                          int& archivedCount) {
  const int decimal = static_cast<int>(child.Settings.LastDecimalSep);
  const int origin = GetForecastOriginPeriod(doc);
  // The archive stays open for the whole if statement, since both the single steps and the window
  // read from it. Without a connect string none is opened and the child's overrides are passed
  // over.
  if (const std::unique_ptr<OverrideReportSource> archive =
          connect.empty() ? nullptr : doc.Database().Archive().OpenArchiveOverrideSets(connect)) {
    if (oneByOne) {
      for (const data::RoadmapStep& step : child.RoadmapSteps) {
        // Steps made at another origin are left out: with the origin at period 60, a step stored
        // for period 59 is skipped.
        if (step.originPeriod == origin) commands.ImportRoadmapStepOverrides(doc, *archive, step, decimal);
      }
    } else {
      int overrides = 0;
      // The count covers the steps of all origins, because the window lets the user choose among
      // them. It is not opened for an archive whose steps hold no overrides, nor where no window
      // service exists.
      for (const data::RoadmapStep& step : child.RoadmapSteps) overrides += step.overrideCount;
      if (const auto& windows = doc.Services().modalWindows; windows && overrides > 0)
        windows->ShowArchiveOverrideSets(doc, *archive, decimal);
    }
  }
  // The count is shared across the children and starts with what the archived-forecast step
  // imported, so this runs only while nothing at all has come in.
  if (run.options.bImportArchForecasts != 0 && archivedCount == 0 && !connect.empty())
    archivedCount += std::max(ImportArchivedForecasts(doc, connect, false), 0);
}

// Step 21: the children's calculated rows merged into the project's.
void ImportChildCalculatedRows(CScriptDoc& doc, const SuperProjectRun& run) {
  if (run.options.bEraseCGF != 0) doc.ProjectSettings().Rows(kRowCalculated).rows.clear();
  bool changed = false;
  // The merge is called on the left of the ||. The other way round, the first child that changed
  // something would keep the later ones from being merged.
  for (const ChildProjectRecord& child : run.children)
    changed = MergeChildCalculatedRows(doc, child.RowDefinitions) || changed;
  // Erasing is a change in itself, so after it the rows are exported and recalculated even when no
  // child had a row to add.
  if (!changed && run.options.bEraseCGF == 0) return;
  doc.Database().Exports().SetPending(PendingExport::ExternalTypes);
  doc.Database().Exports().SetPending(PendingExport::CalculatedGlobalFormulae);
  doc.RefreshRowTokens();
  RefreshRowTypes(doc);
  RecalculateAfterCalculatedRowImport(doc);
}

void FinalStep(CScriptDoc& doc, int frozen, std::chrono::steady_clock::time_point started) {
  doc.RefreshRowTokens();
  RefreshRowTypes(doc);
  // The freeze is posted as a command and depends on the option as it stood near the start of the
  // run, which the caller passes in.
  if (doc.GetProjectState() >= kStateForecastMade && frozen != 0)
    doc.Dispatcher().Post({ID_OPER_TIME_FENCE_FREEZE_NEXT});
  if (doc.RunSession().ShowsWindows() && std::chrono::steady_clock::now() - started > kSoundAfter &&
      doc.Services().frame)
    doc.Services().frame->PlayAsteriskSound();
  doc.ShowMessages();
  // The project's report view comes up with the new data, and the windows are tiled.
  if (doc.IsDataRead() && doc.GetMainItemCount() > 0 && !doc.IsViewOpen(kReportViewKind)) {
    // The check above that the view is closed matters because this call is a toggle.
    doc.ToggleView(kReportViewKind);
    doc.Dispatcher().Post({ID_WINDOW_TILE_HORZ});
    doc.Dispatcher().Post({ID_ARRANGE_VIEWS});
  }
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
    // Helpers and event codes settle duplicates in opposite ways. For a helper name, emplace keeps
    // the first child's record; for a code, the assignment below lets the last child's description
    // win, also over the project's own.
    for (const auto& [name, record] : child.HelperDefinitions) helpers.emplace(name, record);
    for (const auto& [value, description] : child.EventCodes) {
      // Rounding to six decimals keeps tiny storage errors from failing the whole-number test:
      // 3.0000001 becomes 3 and passes, while 2.5 is skipped. The rounded value is used for the
      // test alone; the map key stays the value as read.
      const double rounded = std::round(value * 1e6) / 1e6;
      if (integerCodesOnly && rounded != std::floor(rounded)) continue;
      codes[value] = description;
    }
  }
  return helpers;
}

bool ChildStepsImportOneByOne(const std::vector<ChildProjectRecord>& children, int origin) {
  for (const ChildProjectRecord& child : children) {
    // The sets start anew for each child, so two children with different units still allow
    // one-by-one loading. A single child with two units, or two hierarchies, at the origin
    // switches the whole run to the archive window. Children without steps at the origin never do.
    std::set<int> units;
    std::set<int> hierarchies;
    for (const data::RoadmapStep& step : child.RoadmapSteps) {
      if (step.originPeriod != origin) continue;
      units.insert(step.unitsId);
      hierarchies.insert(step.hierarchyId);
    }
    if (units.size() > 1 || hierarchies.size() > 1) return false;
  }
  return true;
}

std::vector<int> FindItemsOfChild(const CScriptDoc& doc, const ChildProjectRecord& child) {
  std::vector<int> items;
  std::set<int> seen;
  for (const KeyPath& path : child.ItemPaths) {
    const int index = FindItemOfStoredPath(doc, path);
    const CItem* item = index < 0 ? nullptr : doc.GetItem(index);
    // The insert stands last in the chain, so an index is noted as seen only once the item has
    // passed the other tests. Paths leading to items 7, none, 7 and 9 give 7 and 9, in the order
    // of the child's paths.
    if (item == nullptr || item->bInactive || item->nExclusion != 0 || !seen.insert(index).second) continue;
    items.push_back(index);
  }
  return items;
}

void StampSourcesOfChild(CScriptDoc& doc, const ChildProjectRecord& child) {
  const platform::OleDate stamp = app::TimeToOleDate(child.TimeStamp);
  const std::string key = ChildPathKey(child.Path);
  for (DataSourceDef& source : doc.ProjectSettings().dataSources.sources) {
    // Only sources that feed lines, history and helpers, are stamped. Both paths go through
    // ChildPathKey, so different spellings of one file match.
    const bool lineSlot =
        source.Slot == SlotCode(DataSourceSlot::History) || source.Slot == SlotCode(DataSourceSlot::Helpers);
    if (lineSlot && !source.RefProjectPath.empty() && ChildPathKey(source.RefProjectPath) == key)
      source.RefProjectTimeStamp = stamp;
  }
}

void SetSuperProjectDefaults(const CScriptDoc& doc, ImportSwitches& options) {
  const bool read = doc.IsDataRead();
  // With data already read, the user's switches are kept except those set below. A project with
  // sources but no data gets the script, archived forecasts and a data read; one with data but no
  // forecast gets the forecast instead of the read. Without either, both end at 0.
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
       doc.ProjectSettings().dataSources.GetSlotSources(DataSourceSlot::History, true)) {
    // Several sources usually carry the same child path; the first one loads the child and the
    // rest are skipped. The key is noted before the read, so a child that cannot be read is tried
    // once and then left out of the result without a message.
    if (source.RefProjectPath.empty() || !seen.insert(ChildPathKey(source.RefProjectPath)).second) continue;
    ChildProjectRecord record;
    if (ReadChildDefinition(doc, source.RefProjectPath, record, acceptedPaths, false))
      children.push_back(std::move(record));
  }
  return children;
}

std::string ChildDatabaseConnect(const ChildProjectRecord& child, int useSqliteSetting) {
  const std::string file = data::GetSqliteDbFile(child.Settings.ZELTODBCConnect);
  if (file.empty()) return {};
  std::error_code error;
  // Only a database lying in the child's own folder is accepted. For a child in /plans/north,
  // /plans/north/a.db is taken and /plans/shared/a.db gives an empty string, which callers treat
  // as having no database. Both paths are made canonical so that links or ".." do not upset the
  // comparison.
  const std::filesystem::path folder =
      std::filesystem::weakly_canonical(std::filesystem::path(child.Path).parent_path(), error);
  const std::filesystem::path database = std::filesystem::weakly_canonical(file, error);
  if (error || database.parent_path() != folder || !std::filesystem::is_regular_file(database, error))
    return {};
  return data::BuildSqliteConnectString(database.string(), "", useSqliteSetting);
}

bool MergeChildCalculatedRows(CScriptDoc& doc, const std::vector<ExtType>& childRows) {
  RowList& calculated = doc.ProjectSettings().Rows(kRowCalculated);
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
      // The calculated rows were searched just above without a match, so a hit here must come from
      // a row of another kind.
      for (const auto& [kind, list] : doc.ProjectSettings().RowLists())
        otherKind = otherKind || std::any_of(list.rows.begin(), list.rows.end(), same);
      if (otherKind) continue;
      ExtType added = row;
      // Taken before the row is appended, so the new row gets the next free place: with 4 rows
      // present it gets index 4.
      added.index = static_cast<int>(calculated.rows.size());
      calculated.rows.push_back(std::move(added));
      changed = true;
      continue;
    }
    bool agree = true;
    // Only periods that both rows define can conflict. If the project has "A+B" for period 1 and
    // the child "a+b" for 1 and "C" for 2, the rows agree and period 2 is added. If the child has
    // "A-B" for 1, its whole row is ignored, period 2 included.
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
  // The run is passed by value and this refers to its options, so switches turned on below reach
  // the later steps without changing the caller's record.
  ImportSwitches& o = run.options;
  const std::vector<ChildProjectRecord>& children = run.children;
  bool rebuilt = false;
  std::map<int, CViewSlot> firstChildViews;
  if (o.bImportSet != 0 && !children.empty())
    rebuilt = ImportFirstChildSettings(doc, children.front(), firstChildViews);
  if (o.ImportMods != 0) doc.Options().BatchJob.RestoreModifiersAct = 2;
  if (o.bImportOverrides != 0) doc.Options().BatchJob.RestoreOverridesAct = 2;
  const int frozen = doc.Options().TimeFenceNextPeriodFrozen;
  // A changed list of children makes the old sources worthless, so the script step is forced. The
  // whole source list is dropped here, whereas BuildScriptFromChildren by itself removes only the
  // history sources.
  if (o.bImportScript == 0 && run.listsChanged) {
    o.bImportScript = 1;
    doc.ProjectSettings().dataSources = DataSourceList();
  }
  if (o.bImportScript != 0) {
    BuildScriptFromChildren(doc, children);
    ReportAccessChildren(doc, children);
    rebuilt = true;
    // These imports work on the project's items, and the project has just been emptied, so the
    // data must be read again whatever the user chose.
    if (o.ImportMods != 0 || o.bImportHelpers != 0 || o.bImportArchForecasts != 0 || o.bImportOverrides != 0)
      o.bReadData = 1;
  }
  // A child's ODBC input connection is not opened from its file: the read asks for the
  // project's own connection where it needs one.
  bool read = false;
  if (o.bReadData != 0 && doc.HasProjectSources()) {
    commands.ReadData(doc);
    read = true;
    // Without data the command stops before the project becomes a super project or is saved.
    if (!doc.IsDataRead()) return SuperProjectOutcome::NoData;
  }
  if (!doc.IsDataRead()) return SuperProjectOutcome::NoData;
  const int origin = GetForecastOriginPeriod(doc);
  doc.Collaboration().BecomeSuperProject();
  doc.SetModified(true);
  // A save that fails is reported there; the project stays modified and the steps go on.
  if (rebuilt || read) (void)commands.Save(doc);

  // ForEachReopenedChild sets this whenever it returns false, which is why it can be dereferenced
  // after each failure below.
  ChildProjectRecord* failed = nullptr;
  // Fills the records that the helper, external-data, baseline and override steps read later, so
  // it has to precede them. It follows the save, so a child that fails here leaves the saved
  // project behind.
  if (o.bImportOverrides != 0 || o.bImportHelpers != 0 || o.bImportExtData != 0 || o.ImportMods != 0 ||
      o.bImportBaselines != 0) {
    if (!ReadChildDatabases(doc, run, failed)) return ReportFailedChild(doc, *failed);
  }
  if (o.bImportMappedHist != 0) ImportChildMappedHistory(doc, children);
  if (o.bImportHelpers != 0) ImportChildHelpers(doc, children);
  // The modifiers' import rewrites each child's texts to this project's separators.
  if (o.ImportMods != 0) ImportChildModifiers(doc, run);
  if (o.bImportSet != 0) ApplyFirstChildViews(doc, firstChildViews);
  BookmarkMap layouts;
  const bool layoutsRead =
      o.bImportBookmarks != 0 && !children.empty() && ReadFirstChildLayouts(doc, children.front(), layouts);
  int archivedCount = 0;
  if (o.bImportArchForecasts != 0) {
    if (!ImportChildArchivedForecasts(doc, run, failed, archivedCount))
      return ReportFailedChild(doc, *failed);
  }
  if (doc.Options().UseTimeFence != 0) doc.MainHierarchy().SetTimeFenceStart(origin - 1);
  // bImportUnnamed is the erase-overrides switch of the record.
  if (o.bImportOverrides != 0 && o.bImportUnnamed != 0) EraseChildItemsOverrides(doc, children);
  // A forecast is made only if the project has none yet. Whether it exists afterwards decides
  // about the remaining steps, since making one can fail.
  if (doc.GetProjectState() < kStateForecastMade) OnDataForecast(doc);
  const bool forecast = doc.GetProjectState() >= kStateForecastMade;
  if (forecast && layoutsRead) {
    doc.Views().Bookmarks() = layouts;
    ReportIfNotWritten(doc, doc.Database().Layouts().SaveBookmarks(doc.Views().Bookmarks()),
                       "the child projects' layouts");
    if (doc.Services().frame) doc.Services().frame->RefreshLayoutSelector();
  }
  if (forecast && o.bImportExtData != 0) ImportChildExternalData(doc, run);
  RefreshItemArchives(doc);
  // Calculated rows, baselines and overrides build on forecasts. Without one they are skipped, but
  // the command still counts as done.
  if (!forecast) {
    FinalStep(doc, frozen, started);
    return SuperProjectOutcome::Done;
  }
  if (o.bImportCGF != 0) ImportChildCalculatedRows(doc, run);
  if (o.bImportBaselines != 0) ImportChildBaselines(doc, run);
  if (o.bImportOverrides != 0) {
    const bool oneByOne = ChildStepsImportOneByOne(children, origin);
    // A child's sources are stamped right after its overrides were handled, so when a later child
    // fails, those before it already carry their load time.
    if (!ForEachReopenedChild(doc, run, failed, [&](ChildProjectRecord& child, const std::string& connect) {
          ImportChildOverrides(doc, run, commands, child, connect, oneByOne, archivedCount);
          StampSourcesOfChild(doc, child);
        }))
      return ReportFailedChild(doc, *failed);
  }
  FinalStep(doc, frozen, started);
  return SuperProjectOutcome::Done;
}

} // namespace vantrel
