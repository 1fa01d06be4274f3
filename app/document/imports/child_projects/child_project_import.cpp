// Linking child projects and importing their work into the parent. A child is read through
// the other-project open (its definition, and its database only when that is an SQLite file
// of the child's own folder or zipped copy); items are matched by their key paths.
#include "app/document/imports/child_projects/child_project_import.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <system_error>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/safety_stock.h"
#include "app/core/settings/app_settings.h"
#include "app/core/utilities/date_helpers.h"
#include "app/core/utilities/number_functions.h"
#include "app/core/utilities/path_helpers.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/archive/zelt_archive.h"
#include "app/data/project_db/inputs/zelt_input_reads.h"
#include "app/data/project_db/maintenance/zelt_maintenance.h"
#include "app/data/project_db/overrides/zelt_override_source.h"
#include "app/data/project_db/overrides/zelt_overrides83.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_tables.h"
#include "app/data/read_messages/read_messages.h"
#include "app/document/database/archive_commands.h"
#include "app/document/document/database_refusal.h"
#include "app/document/document/definitions/row_type.h"
#include "app/document/document/items/sigma_records.h"
#include "app/document/document/overrides/override_entry_cache.h"
#include "app/document/document/proj_collab_set_ops.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/state/unpacked_files.h"
#include "app/document/document/view_registry.h"
#include "app/document/editing/hierarchy_change.h"
#include "app/document/editing/units_change.h"
#include "app/document/forecast/baseline_sources.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "app/document/imports/overrides/apply_overrides.h"
#include "app/document/imports/overrides/override_import.h"
#include "app/document/project_file/definition_file.h"
#include "app/document/project_file/project_collab_sets_section.h"
#include "app/document/project_file/project_element_reader.h"
#include "app/document/storage/open_other_project.h"
#include "app/document/views/view_reload.h"
#include "platform/odbc/odbc_connection.h"
#include "platform/strings/child_project_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"
#include "platform/xml/xml_document.h"

namespace vantrel {
namespace {

constexpr double kHalfSecondInDays = 0.5 / 86400.0;

std::string Format(int id, const std::vector<std::string>& arguments) {
  return app::datamsg::FormatText(platform::GetResourceString(id), arguments);
}

std::string JoinPath(const std::vector<std::string>& path) {
  std::string text;
  for (const std::string& key : path) text += (text.empty() ? "" : " > ") + (key.empty() ? "NULL" : key);
  return text;
}

// A child project opened for reading: its definition records, the files its unpacking made
// (removed when this goes) and, when it has one, its project database.
struct OpenedChild {
  std::string path; // the definition file read (unpacked when the child is zipped)
  ProjectSettingsRecord settings;
  _inivalex options;
  UnpackedFiles unpacked;
  std::vector<ProjCollabSet> sets;
  std::unique_ptr<platform::OdbcConnection> connection;
  std::unique_ptr<data::CZeltDb> db;
};

bool OpenChildDefinition(CScriptDoc& doc, const std::string& childPath, OpenedChild& child) {
  child.path = childPath;
  std::string source;
  const std::string folder = doc.Options().ProjCollabDirectory.empty() ? doc.Location().ProjectFolder()
                                                                       : doc.Options().ProjCollabDirectory;
  if (!OpenOtherProject(doc, folder, child.path, child.settings, child.options, child.unpacked.files, source,
                        true, true, false, true)) {
    return false;
  }
  // The child's own collaboration set travels in its definition.
  pugi::xml_document xml;
  if (project_file::LoadDefinitionFile(xml, child.path, *doc.Settings()) ==
      project_file::DefinitionRead::Loaded) {
    if (const pugi::xml_node project = platform::xml::FindChild(xml, "Project"))
      project_file::ReadProjCollabSets(doc, project, child.sets);
  }
  return true;
}

// Opens the child's project database; false (nothing open) when it has none, it does not open
// or it lacks the project tables. The other-project open has already limited the connection
// to an SQLite file of the child's own folder.
bool OpenChildDatabase(OpenedChild& child) {
  const std::string& connect = child.settings.ZELTODBCConnect;
  if (connect.empty()) return false;
  child.connection = std::make_unique<platform::OdbcConnection>();
  data::OpenDatabaseConnection(*child.connection, connect);
  if (!child.connection->IsOpen()) {
    child.connection.reset();
    return false;
  }
  child.db = std::make_unique<data::CZeltDb>(nullptr, child.connection.get());
  child.db->RefreshLevelCount();
  data::ZeltSchema& schema = child.db->Schema();
  // The child's own rows are those of its project id; without a document the database
  // object must not look for (or make) a project row itself.
  const int projectId =
      schema.TableExists(data::zelt::kSettings) && schema.TableExists(data::zelt::kItems) &&
              schema.TableExists(data::zelt::kHistory)
          ? data::ZeltProjectRows::FindProjectId(nullptr, *child.connection, child.options.ProjectId)
          : 0;
  if (projectId > 0) child.db->SetProjectId(projectId);
  if (projectId <= 0) {
    child.db.reset();
    child.connection->Close();
    child.connection.reset();
    return false;
  }
  return true;
}

// A child key path (attribute order) in this project's level order.
std::vector<std::string> ToLevelOrder(const CScriptDoc& doc, const std::vector<std::string>& keys) {
  const std::vector<int>& map = doc.ProjectSettings().AttributeMaps;
  if (map.empty()) return keys;
  std::vector<std::string> path(keys.size());
  for (std::size_t level = 0; level < keys.size(); ++level) {
    const std::size_t source = level < map.size() ? static_cast<std::size_t>(map[level]) : level;
    path[level] = source < keys.size() ? keys[source] : std::string();
  }
  return path;
}

int FindParentItem(CScriptDoc& doc, const std::vector<std::string>& keys) {
  if (doc.GetMainItemCount() == 0) return -1;
  return doc.MainHierarchy().FindItemByPath(ToLevelOrder(doc, keys));
}

int LastOrigin(const ProjectSettingsRecord& settings) {
  return settings.LastOriginPpy * settings.LastOriginY1 + settings.LastOriginP1;
}

std::string FileNameOf(const std::string& path) { return app::GetPathFileName(path); }

// The child's active end items, each warned about when the parent lacks it; the number
// matched. Sets the set's item count.
int MatchChildItems(CScriptDoc& doc, ProjCollabSet& set, data::CZeltDb& db,
                    std::map<std::vector<std::string>, int>& ids) {
  ids.clear();
  db.InputReads().ReadActiveEndItemIds(ids);
  set.Items = static_cast<int>(ids.size());
  int matched = 0;
  for (const auto& [keys, id] : ids) {
    if (FindParentItem(doc, keys) >= 0) {
      ++matched;
      continue;
    }
    doc.AddMessage(Format(platform::kIdsNoItemMatchesRecord,
                          {"the child project " + FileNameOf(set.path) + " record", JoinPath(keys)}),
                   -1);
  }
  if (matched == 0)
    doc.AddMessage(platform::GetResourceString(platform::kIdsChildHierarchiesIncompatible), -1);
  return matched;
}

bool IsLockedEndItemAt(const CItem& item, int period) {
  const auto& inherited = item.inheritedOverrides.Read();
  const auto found = inherited.find(period);
  return found != inherited.end() && found->second.bLock;
}

// A group counts as locked at a period when every end item below it has a locked inherited
// override there (a group without end items below counts as locked).
bool IsLockedTarget(CScriptDoc& doc, int index, int period) {
  const CItem* item = doc.GetItem(index);
  if (item == nullptr) return false;
  if (item->line.nKind != kLineGroup) return IsLockedEndItemAt(*item, period);
  std::vector<int> below;
  doc.MainHierarchy().CollectDescendants(index, below, true);
  for (const int d : below) {
    const CItem* end = doc.GetItem(d);
    if (end != nullptr && end->line.nKind != kLineGroup && !IsLockedEndItemAt(*end, period)) return false;
  }
  return true;
}

// The child was cut from the parent in the set's level order and in the default units: the
// parent is put back into them first (the planner may decline a change of order). False
// when the child is to be skipped.
bool MatchChildHierarchyAndUnits(CScriptDoc& doc, const ProjCollabSet& set) {
  const auto box = [&doc](const std::string& text) {
    doc.Prompt().Ask({text, platform::PromptButtons::Ok, platform::PromptIcon::Error});
  };
  if (!set.Hierarchy.empty() && set.Hierarchy != doc.ProjectSettings().GetAttributeMapText()) {
    if (doc.Prompt().Ask({platform::GetResourceString(platform::kIdsChildHierarchyChanges),
                          platform::PromptButtons::OkCancel, platform::PromptIcon::Warning,
                          platform::PromptAnswer::Ok}) == platform::PromptAnswer::Cancel)
      return false;
    if (set.Hierarchy != doc.ProjectSettings().GetAttributeMapText() &&
        !SetHierarchyOrder(doc, set.Hierarchy)) {
      box(Format(platform::kIdsCannotCreateHierarchy, {set.Hierarchy}));
      return false;
    }
  }
  if (doc.ProjectSettings().UnitsIndex != 0) {
    if (ChangeUnits(doc, 0) == StructureChange::Failed || doc.ProjectSettings().UnitsIndex != 0) {
      box(platform::GetResourceString(platform::kIdsSetUnitsUnusable));
      return false;
    }
    if (doc.Services().frame) doc.Services().frame->RefreshUnits();
  }
  return true;
}

// Two comments are the same comment when their authors (case ignored), texts (on one line)
// and creation times agree; where and under which origin they were stored does not count.
std::string CommentIdentity(const ItemComment& comment) {
  std::string text = comment.strText;
  for (char& c : text) {
    if (c == '\r' || c == '\n' || c == '\t') c = ' ';
  }
  return platform::ToLowerText(comment.strUser) + '\x1f' + text + '\x1f' +
         app::FormatIsoDateTime(comment.created, true);
}

// Rows created before the last import are left out: they came in then.
void DropRowsBefore(OtherOverrideRows& rows, const platform::OleDate& since) {
  if (!since.IsValid()) return;
  for (auto& [keys, periods] : rows) {
    for (auto& [period, list] : periods)
      std::erase_if(list, [&since](const data::OverrideEntry& row) {
        return row.created.IsValid() && row.created.Value() < since.Value();
      });
  }
}

// The overrides the parent's database holds, by item path (this project's level order).
ChildOverrideMap ParentOverridesByPath(CScriptDoc& doc) {
  ChildOverrideMap out;
  const std::optional<data::OverrideEntriesByItem> stored =
      doc.Database().Overrides().ReadStoredOverrides(doc.Options().OverrideMode83 != 0);
  if (!stored || doc.GetMainItemCount() == 0) return out;
  for (const auto& [index, entries] : *stored) {
    std::vector<std::string> path;
    doc.MainHierarchy().GetLevelNames(index, path);
    out[path] = entries;
  }
  return out;
}

void AddDifference(ChildOverrideReport& report, const std::vector<std::string>& path, std::string text) {
  report.emplace(path, std::move(text));
}

// The override row number of the "Child Project" row type, the row type made (in front of
// the override rows, which move one row down, here and in the database) when the project
// has none; 0 when it cannot be made.
int EnsureChildProjectRow(CScriptDoc& doc) {
  const std::string name = platform::GetResourceString(platform::kIdsRowChildProject);
  std::vector<ExtType>& rows = doc.ProjectSettings().Rows(kRowOverride).rows;
  if (const ExtType* found = doc.ProjectSettings().Rows(kRowOverride).FindByNameNoCase(name))
    return found->OverrideRow;
  if (!doc.Database().Overrides().InsertOverrideRow()) {
    // The stored rows could not move down: a new row 1 would take the parent's own overrides.
    doc.AddMessage("Error - the project database refused to move its override rows down, so the \"" + name +
                       "\" row cannot be made; the child project's overrides were not imported.",
                   -1);
    return 0;
  }
  std::size_t position = rows.size();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].OverrideRow >= 1 && position == rows.size()) position = i;
    if (rows[i].OverrideRow >= 1) ++rows[i].OverrideRow;
  }
  ExtType row = MakeRowType(kRowOverride);
  row.SetName(name);
  row.UpdateBracedCode();
  row.OverrideRow = 1;
  rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(position), row);
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].index = static_cast<int>(i);
  ++doc.Options().OverrideRows;
  doc.Log("Insert override row");
  return 1;
}

// The consolidated form of one path's in-process overrides: per period the entry of the
// highest override row (the first of equal period and row), as a constant formula in the
// row given; entries holding only a comment are left out.
std::vector<data::OverrideEntry> ConsolidatePath(const std::vector<data::OverrideEntry>& entries, int item,
                                                 int row) {
  std::map<int, std::map<int, const data::OverrideEntry*>> byPeriod;
  for (const data::OverrideEntry& entry : entries) {
    if (entry.strText1.empty() && !entry.strComment.empty()) continue;
    byPeriod[entry.nPeriod].emplace(entry.nRow, &entry);
  }
  std::vector<data::OverrideEntry> out;
  for (const auto& [period, rows] : byPeriod) {
    data::OverrideEntry copy = *rows.rbegin()->second;
    copy.strText1 = "=" + FormatNumberCompact(copy.dValue, 12);
    copy.nRow = row;
    copy.nItem = item;
    out.push_back(std::move(copy));
  }
  return out;
}

// The "Child Baseline Forecast" row type: an external-data row at the end-item level, added
// to the project's external rows the first time (later imports reuse the row of that name).
const ExtType& EnsureChildBaselineRow(CScriptDoc& doc) {
  constexpr Colour kChildBaselineColour = 15781769; // red 137, green 207, blue 240
  const std::string name = platform::GetResourceString(platform::kIdsChildBaselineForecast);
  std::vector<ExtType>& rows = doc.ProjectSettings().Rows(kRowExternal).rows;
  for (const ExtType& row : rows) {
    if (row.name == name) return row;
  }
  ExtType row = MakeRowType(kRowExternal);
  row.SetName(name);
  row.UpdateBracedCode();
  row.SetHierLevel(GetLevelCount(doc) - 1, doc.HierarchyEditing().ShownLevel());
  row.ColorType = 1;
  row.backgroundColour = kChildBaselineColour;
  row.index = static_cast<int>(rows.size());
  rows.push_back(std::move(row));
  doc.Database().Exports().SetPending(PendingExport::ExternalTypes);
  return rows.back();
}

// Items whose forecast is pending are forecast again (forecast mode 2); before that they are
// marked for reconciliation, with `withRelatives` their ancestors and descendants too.
void ForecastAgain(CScriptDoc& doc, const std::set<int>& items, bool withRelatives) {
  CItemHierarchy& hierarchy = doc.MainHierarchy();
  hierarchy.MarkListedItemsDirty(std::vector<int>(items.begin(), items.end()));
  if (withRelatives) {
    for (const int index : items) {
      hierarchy.MarkAncestorsDirty(index);
      hierarchy.MarkDescendantsDirty(index);
    }
  }
  doc.RunState().RequestConditionalForecast();
  RunForecast(doc);
}

// A child that forecasts: its items' sigma values replace the parent items' own (those items
// are forecast again), and its archived baselines at the parent's origin become the parent
// items' "Child Baseline Forecast" row and their baseline source. Items on that row are
// forecast again when they have mapped history, groups that took sigma values when they have
// a forecast of their own; the others get their safety stock recomputed from the child's
// sigma values. Whether any parent item took a sigma record or a baseline.
bool ImportChildForecasts(CScriptDoc& doc, data::CZeltDb& childDb) {
  CItemHierarchy& hierarchy = doc.MainHierarchy();
  bool took = false;
  std::set<int> sigmaItems;
  std::set<int> sigmaGroups;
  std::map<int, PeriodOutputRecord> childSigmas;
  data::ZeltMaintenance::SigmaRecordsByPath sigmas;
  if (childDb.Maintenance().ReadSigmaValues(sigmas) && !sigmas.empty()) {
    for (const auto& [keys, record] : sigmas) {
      const int index = FindParentItem(doc, keys);
      CItem* item = index >= 0 ? doc.GetItem(index) : nullptr;
      if (item == nullptr || !record.HasValues()) continue;
      childSigmas[index] = FromSigmaRecord(record);
      item->SetNeedsForecast(true, false);
      sigmaItems.insert(index);
      if (item->bDefined && item->line.nKind == kLineGroup) sigmaGroups.insert(index);
      took = true;
    }
    doc.Database().Exports().SetPending(PendingExport::SigmaValues);
  }
  std::map<std::vector<std::string>, std::map<int, double>> baselines;
  const bool baselinesRead = childDb.Archive().ReadArchivedBaselines(GetForecastOriginPeriod(doc), baselines);
  // The parent's own forecast of these items fills their distribution records with the
  // parent's; the child's records go in after it, and the forecasts of items whose safety
  // stock comes from the child keep them.
  if (!sigmaItems.empty() && baselinesRead) ForecastAgain(doc, sigmaItems, false);
  for (auto& [index, record] : childSigmas) doc.GetItem(index)->WriteSafetyStockData() = std::move(record);
  if (!baselinesRead) {
    doc.AddMessage("Error - the archived baseline forecasts of the child project cannot be read.", -1);
    return took;
  }
  if (baselines.empty() && sigmaGroups.empty()) return took;
  std::set<int> items;
  if (!baselines.empty()) {
    const ExtType row = EnsureChildBaselineRow(doc);
    for (const auto& [keys, values] : baselines) {
      const int index = FindParentItem(doc, keys);
      CItem* item = index >= 0 ? doc.GetItem(index) : nullptr;
      if (item == nullptr) continue;
      item->SetExternalRowData(row.index, values, false);
      items.insert(index);
    }
    // Rebuilds the items' baselines from the row and reconciles them up the hierarchy.
    if (!items.empty()) {
      if (const auto& bar = doc.Services().statusBar)
        bar->SetStatusText(platform::GetResourceString(platform::kIdsReconcilingStats));
      SetBaselineSource(doc, row, items, false);
    }
  }
  std::set<int> toForecast;
  const auto forecastOrRecompute = [&doc, &toForecast](int index, bool forecast) {
    CItem* item = doc.GetItem(index);
    if (forecast) {
      item->SetNeedsForecast(true, false);
      toForecast.insert(index);
    } else {
      ComputeSafetyStock(*item, index, 0, 0);
    }
  };
  for (const int index : items) forecastOrRecompute(index, doc.GetItem(index)->HasMappedHistory());
  for (const int group : sigmaGroups) forecastOrRecompute(group, doc.GetItem(group)->HasForecast());
  doc.Database().Exports().SetPending(PendingExport::ExternalTypes);
  doc.Database().Exports().SetPending(PendingExport::ExternalData);
  if (!items.empty())
    ShowRowInOverrideViewAndGraph(doc.ProjectSettings().views,
                                  platform::GetResourceString(platform::kIdsChildBaselineForecast));
  doc.SetModified(true);
  if (!toForecast.empty()) {
    ForecastAgain(doc, toForecast, true);
    if (doc.RunSession().DebugKeys())
      hierarchy.AuditLevelTotals("After importing child forecasts.", kSeriesAdjusted);
  }
  return took || !items.empty();
}

} // namespace

// ---- the difference report ------------------------------------------------------------

const ChildOverrideReport& CompareChildOverrides(const CScriptDoc& doc, const ChildOverrideMap& parent,
                                                 const ChildOverrideMap& child) {
  static ChildOverrideReport report;
  report.clear();
  std::set<std::vector<std::string>> paths;
  for (const auto& [path, entries] : parent) paths.insert(path);
  for (const auto& [path, entries] : child) paths.insert(path);
  const auto label = [&doc](const data::OverrideEntry& entry) { return GetPeriodLabel(doc, entry.nPeriod); };
  const auto rowText = [](const data::OverrideEntry& entry) { return std::to_string(entry.nRow); };
  using Keyed = std::map<std::pair<int, int>, const data::OverrideEntry*>;
  const auto keyed = [](const std::vector<data::OverrideEntry>& entries) {
    Keyed out;
    for (const data::OverrideEntry& entry : entries) out[{entry.nPeriod, entry.nRow}] = &entry;
    return out;
  };
  for (const std::vector<std::string>& path : paths) {
    const auto inParent = parent.find(path);
    const auto inChild = child.find(path);
    if (inChild == child.end()) continue; // only the parent has it
    if (inParent == parent.end()) {
      for (const data::OverrideEntry& entry : inChild->second) {
        AddDifference(report, path, "New override for " + label(entry) + ", row " + rowText(entry) + ".");
        if (!entry.strText1.empty()) AddDifference(report, path, "   Formula: " + entry.strText1);
        if (!entry.strComment.empty()) AddDifference(report, path, "   Comment: " + entry.strComment);
      }
      continue;
    }
    const Keyed xtrl = keyed(inParent->second);
    const Keyed test = keyed(inChild->second);
    for (const auto& [key, mine] : xtrl) {
      const std::string where = label(*mine) + ", row " + rowText(*mine);
      const auto theirs = test.find(key);
      if (theirs == test.end()) {
        AddDifference(report, path, "Formula for " + where + " removed from test.");
        continue;
      }
      if (mine->strText1 != theirs->second->strText1) {
        AddDifference(report, path, "Formulae for " + where + " are different.");
        AddDifference(report, path, "     Xtrl: " + mine->strText1 + "   Test: " + theirs->second->strText1);
      }
      if (mine->strComment != theirs->second->strComment) {
        AddDifference(report, path, "Comments for " + where + " are different.");
        AddDifference(report, path,
                      "     Xtrl: " + mine->strComment + "   Test: " + theirs->second->strComment);
      }
    }
    for (const auto& [key, theirs] : test) {
      if (xtrl.contains(key)) continue;
      const std::string where = label(*theirs) + ", row " + rowText(*theirs);
      if (!theirs->strText1.empty()) {
        AddDifference(report, path, "New formula for " + where + ".");
        AddDifference(report, path, "     Test: " + theirs->strText1);
      }
      if (!theirs->strComment.empty()) {
        AddDifference(report, path, "New comment for " + where + ".");
        AddDifference(report, path, "     Test: " + theirs->strComment);
      }
    }
  }
  return report;
}

// ---- linking ----------------------------------------------------------------------------

bool LinkChildProject(CScriptDoc& doc, ProjCollabSet& set) {
  OpenedChild child;
  if (!OpenChildDefinition(doc, set.path, child)) return false;
  WarnIfNewerProjectVersion(doc, child.settings);
  if (!child.settings.IsDefaultHierarchyAndUnits()) {
    doc.Prompt().Ask({platform::GetResourceString(platform::kIdsChildNotInBaseState),
                      platform::PromptButtons::Ok, platform::PromptIcon::Error});
    return false;
  }
  const ProjectSettingsRecord& mine = doc.ProjectSettings();
  const bool compatible = child.settings.RawAttributes == mine.RawAttributes &&
                          child.options.OverrideMode == doc.Options().OverrideMode &&
                          child.options.OverrideMode83 == doc.Options().OverrideMode83 &&
                          child.sets.size() == 1 && child.settings.ProjCollabType != 0;
  if (!compatible) {
    const std::string name = FileNameOf(set.path);
    doc.AddMessage(Format(platform::kIdsChildNotCompatible, {name}), -1);
    if (child.settings.ProjCollabType == 0) doc.AddMessage(Format(platform::kIdsChildNotValid, {name}), -1);
    if (doc.RunSession().DebugKeys()) {
      const auto box = [&doc](const std::string& text) {
        doc.Prompt().Ask({text, platform::PromptButtons::Ok, platform::PromptIcon::Warning});
      };
      if (LastOrigin(child.settings) != LastOrigin(mine)) box("Last Origin mismatch");
      if (child.options.Horizon != doc.Options().Horizon) box("Horizon length mismatch");
      if (child.settings.ProjCollabType == 0) box("Child eProjCollabType is incorrect (USE_CASE_0)");
    }
    return false;
  }
  const std::string chosen = set.path;
  set = child.sets.front();
  // The file picked, not the unpacked definition the open read.
  set.path = chosen;
  set.Created = app::GetCurrentUtcTime();
  set.Added = true;
  if (!OpenChildDatabase(child)) return true; // linked without reading its items
  std::map<std::vector<std::string>, int> ids;
  child.db->InputReads().ReadActiveEndItemIds(ids);
  set.Items = static_cast<int>(ids.size());
  const std::size_t levels = static_cast<std::size_t>(GetLevelCount(doc));
  int matched = 0;
  for (const auto& [keys, id] : ids) {
    if (FindParentItem(doc, keys) >= 0) {
      ++matched;
    } else {
      doc.AddMessage(Format(platform::kIdsNoItemMatchesRecord,
                            {"the child project " + FileNameOf(set.path) + " record", JoinPath(keys)}),
                     -1);
    }
    if (set.HierLevel <= 0 || keys.size() < static_cast<std::size_t>(set.HierLevel)) continue;
    std::vector<std::string> key(keys.begin(), keys.begin() + set.HierLevel);
    if (key.size() < levels) key.resize(levels, "NULL");
    set.items.insert(std::move(key));
  }
  child.connection->Close();
  if (matched == 0) {
    doc.AddMessage(platform::GetResourceString(platform::kIdsChildHierarchiesIncompatible), -1);
    return false;
  }
  doc.LogText("Linked child project %s", set.path);
  return true;
}

int ImportChangedChildProjects(CScriptDoc& doc) {
  std::vector<ProjCollabSet*> changed;
  for (ProjCollabSet& set : doc.Collaboration().ChildSets()) {
    std::error_code error;
    if (set.path.empty() || !std::filesystem::is_regular_file(std::filesystem::u8path(set.path), error))
      continue;
    if (app::GetFileWriteTime(std::filesystem::u8path(set.path)) > set.TimeStamp) changed.push_back(&set);
  }
  if (changed.empty()) return 0;
  return ImportFromChildProjects(doc, changed);
}

// ---- consolidation of in-process overrides -------------------------------------------

namespace {

// Projects without override rows: the child's in-process overrides of its last roadmap step
// go into the parent's "Child Project" row, one value per period. The row's earlier
// overrides of the child's items (and their groups from the set's level down) are deleted
// first. The number of the child's end items the parent has.
int ConsolidateChildOverrides(CScriptDoc& doc, const ProjCollabSet& set, const OpenedChild& child,
                              const std::map<std::vector<std::string>, int>& ids,
                              data::OverrideEntryMap& consolidated) {
  data::OverrideEntryMap rows;
  data::OtherProjectOverrideQuery query;
  query.snapshotVersion = child.settings.information.VsnVersion;
  doc.Database().Sources().ReadOtherProjectOverrides(child.settings.ZELTODBCConnect, query, rows);
  std::size_t entries = 0;
  for (const auto& [path, list] : rows) entries += list.size();
  doc.LogText("   Loaded %s items with overrides from Child", std::to_string(rows.size()));
  doc.LogText("   Loaded %s uncompressed overrides from Child", std::to_string(entries));
  const int row = EnsureChildProjectRow(doc);
  if (row <= 0) return 0;

  std::set<int> collected;
  int matched = 0;
  CItemHierarchy& hierarchy = doc.MainHierarchy();
  for (const auto& [keys, id] : ids) {
    const int index = FindParentItem(doc, keys);
    if (index < 0) continue;
    ++matched;
    collected.insert(index);
    std::vector<int> ancestors;
    hierarchy.GetAncestors(index, ancestors);
    for (const int ancestor : ancestors) {
      if (hierarchy.GetLevel(ancestor) >= set.HierLevel - 1) collected.insert(ancestor);
    }
  }
  if (!collected.empty()) {
    // The row's old overrides must go before the child's are written into it.
    if (doc.Database().Overrides().DeleteItemsOverrides(std::vector<int>(collected.begin(), collected.end()),
                                                        {row}, false) < 0 &&
        doc.Database().Connection().IsConnected()) {
      ReportRefusedDatabaseWrite(doc, "the deletion of the overrides the child project's replace");
      return 0;
    }
    RefreshOverrideRows(doc, 2, true);
    LoadActiveItemOverrides(doc);
  }
  std::size_t made = 0;
  for (const auto& [keys, list] : rows) {
    const std::vector<std::string> path = ToLevelOrder(doc, keys);
    const int index = hierarchy.FindItemByPath(path);
    if (index < 0) continue; // warned about with the child's items
    std::vector<data::OverrideEntry> values = ConsolidatePath(list, index, row);
    made += values.size();
    if (!values.empty()) consolidated[path] = std::move(values);
  }
  doc.LogText("   Consolidated %s child overrides into Parent", std::to_string(made));
  return matched;
}

} // namespace

// ---- importing --------------------------------------------------------------------------

namespace {

// The checks before one child's import, then the import; the import's result, 0 when the
// child was skipped.
int ImportChildSet(CScriptDoc& doc, ProjCollabSet& set) {
  doc.LogText("Preparing to import from child project %s", FileNameOf(set.path));
  std::error_code error;
  if (!std::filesystem::is_regular_file(std::filesystem::u8path(set.path), error)) {
    const std::string text = Format(platform::kIdsChildNotFound, {set.path});
    doc.Prompt().Ask({text, platform::PromptButtons::Ok, platform::PromptIcon::Error});
    doc.Log(text);
    return 0;
  }
  if (!IsAvailable(set, doc)) {
    doc.LogText("   Skipping child project %s", set.path);
    return 0;
  }
  if (doc.Options().OverrideMode83 == 0 && doc.ProjectSettings().GetUnitsName() != set.Units) {
    const std::string text = Format(platform::kIdsChildStateDiffers, {FileNameOf(set.path)});
    doc.Log(text);
    doc.Prompt().Ask({text, platform::PromptButtons::Ok, platform::PromptIcon::Warning});
    return 0;
  }
  if (!MatchChildHierarchyAndUnits(doc, set)) return 0;
  const int result = ImportChildOverrides(doc, set);
  if (result > 0) {
    set.ApplTimeStamp = app::GetCurrentUtcTime();
    if (const auto& bar = doc.Services().statusBar)
      bar->SetStatusText(Format(platform::kIdsChildImported, {FileNameOf(set.path)}));
    doc.SetModified(true);
    doc.LogText("   Import affected %s item(s)", std::to_string(result));
  }
  return result;
}

// The message of a cancelled import: how far it came and the children it left out.
std::string CancelledImportText(std::size_t done, const std::vector<ProjCollabSet*>& sets) {
  std::string left;
  for (std::size_t n = done; n < sets.size(); ++n)
    left += (left.empty() ? "" : ", ") + FileNameOf(sets[n]->path);
  return "Warning - the import from child projects was cancelled after " + std::to_string(done) + " of " +
         std::to_string(sets.size()) + " child projects (what was imported stays); not imported: " + left;
}

} // namespace

int ImportFromChildProjects(CScriptDoc& doc, const std::vector<ProjCollabSet*>& sets) {
  const auto started = std::chrono::steady_clock::now();
  int total = 0;
  // One step per child; what a child's import shows of its own progress is put back after it.
  doc.BeginProgress(static_cast<int>(sets.size()), platform::GetResourceString(platform::kIdsProcessing));
  std::size_t done = 0;
  bool cancelled = false;
  for (ProjCollabSet* set : sets) {
    const CScriptDoc::ProgressState progress = doc.GetProgressState();
    total += ImportChildSet(doc, *set);
    ++done;
    // Asked between two children: the children imported so far stay, with the refresh below.
    cancelled = doc.Progress().IsCancelled();
    doc.RestoreProgressState(progress);
    doc.SetProgressPos(static_cast<int>(done));
    if (cancelled) break;
  }
  if (cancelled && done < sets.size()) {
    const std::string text = CancelledImportText(done, sets);
    doc.Log(text);
    doc.AddMessage(text, -1);
    doc.ShowMessages();
  }
  if (total > 0) {
    doc.SetModified(true);
    ReconcileStatisticalForecast(doc);
    ApplyOverridesToAllItems(doc, true);
    doc.Database().Exports().SetPending(PendingExport::Overrides);
    OnAddToArchive(doc);
    doc.UpdateViews(doc.GetVisibleViewKinds(), 0);
  }
  RefreshGraphViews(doc);
  doc.EndProgress();
  if (doc.RunSession().DebugKeys()) {
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count();
    doc.Prompt().Ask({"Child project(s) import took " + std::to_string(seconds) + " sec",
                      platform::PromptButtons::Ok, platform::PromptIcon::Information});
  }
  return total;
}

int ImportChildOverrides(CScriptDoc& doc, ProjCollabSet& set) {
  const int origin = GetForecastOriginPeriod(doc);
  const std::string name = FileNameOf(set.path);
  if (const auto& bar = doc.Services().statusBar)
    bar->SetStatusText(Format(platform::kIdsChildImporting, {name}));
  // The parent's own overrides before the import, for the comparison the debug keys show.
  const ChildOverrideMap before =
      doc.RunSession().DebugKeys() ? ParentOverridesByPath(doc) : ChildOverrideMap();
  OpenedChild child;
  if (!OpenChildDefinition(doc, set.path, child)) {
    doc.ShowMessages();
    return 0;
  }
  WarnIfNewerProjectVersion(doc, child.settings);
  if (!child.settings.IsDefaultHierarchyAndUnits() && doc.Options().OverrideMode83 == 0) {
    doc.AddMessage(platform::GetResourceString(platform::kIdsChildNotInBaseState), -1);
    return 0;
  }
  const ProjectSettingsRecord& mine = doc.ProjectSettings();
  const int childOrigin = LastOrigin(child.settings);
  const bool sameOrigin = childOrigin == origin;
  const bool sameHorizon = child.options.Horizon == doc.Options().Horizon;
  const bool sameAttributes = child.settings.RawAttributes == mine.RawAttributes;
  const bool sameModes = child.options.OverrideMode == doc.Options().OverrideMode &&
                         child.options.OverrideMode83 == doc.Options().OverrideMode83;
  const bool isChild = child.settings.ProjCollabType != 0;
  if (!sameOrigin || !sameHorizon || !sameAttributes || !sameModes || child.sets.size() != 1 || !isChild)
    doc.AddMessage(Format(platform::kIdsChildNotCompatible, {name}), -1);
  if (!sameOrigin) {
    doc.AddMessage(Format(platform::kIdsChildOriginDiffers,
                          {GetPeriodLabel(doc, childOrigin), GetPeriodLabel(doc, origin)}),
                   -1);
    doc.AddMessage(platform::GetResourceString(platform::kIdsChildNeedsUpdate), -1);
    return 0;
  }
  if (!sameHorizon) {
    doc.AddMessage(Format(platform::kIdsChildHorizonDiffers,
                          {std::to_string(child.options.Horizon), std::to_string(doc.Options().Horizon)}),
                   -1);
    doc.AddMessage(platform::GetResourceString(platform::kIdsChildNeedsUpdate), -1);
    return 0;
  }
  if (!sameAttributes || !sameModes || !isChild) {
    if (doc.RunSession().DebugKeys()) {
      const auto box = [&doc](const std::string& text) {
        doc.Prompt().Ask({text, platform::PromptButtons::Ok, platform::PromptIcon::Warning});
      };
      if (!sameAttributes) box("Attribute count mismatch");
      if (!sameModes) box("Override mode mismatch");
      if (!isChild) box("Child eProjCollabType is incorrect (USE_CASE_0)");
    }
    return 0;
  }
  if (!OpenChildDatabase(child)) {
    doc.AddMessage("Error - the database of the child project " + name + " cannot be read.", -1);
    doc.ShowMessages();
    return 0;
  }
  std::map<std::vector<std::string>, int> ids;
  MatchChildItems(doc, set, *child.db, ids);
  // What a forecasting child brings counts as one change, as the comments do: the parent is
  // then archived and the set's import time moves on.
  int result = set.UseCase == 2 && ImportChildForecasts(doc, *child.db) ? 1 : 0;
  data::OverrideEntryMap consolidated;
  if (doc.Options().OverrideMode83 != 0) {
    data::Override83Read rows;
    data::Override83Filter filter;
    filter.firstPeriod = origin + 1;
    data::InheritedOverrideRead inheritedRead;
    child.db->Overrides83().ReadInheritedOverrides(inheritedRead);
    OtherInheritedOverrides inherited;
    for (const auto& [keys, periods] : inheritedRead) {
      for (const auto& [period, entry] : periods)
        inherited[keys][period] =
            OverrideSnapshot{-1, period, entry.dValue, entry.bLock, entry.created, entry.strUser};
    }
    const bool read = child.db->Overrides83().ReadOverrides83(rows, filter, {});
    if (read && set.ApplTimeStamp > 0) DropRowsBefore(rows, app::TimeToOleDate(set.ApplTimeStamp));
    if (read) {
      result += ImportChildOverrideRows(doc, set, rows, inherited);
    } else {
      doc.AddMessage("Error - the override rows of the child project " + name + " cannot be read.", -1);
    }
  } else {
    result += ConsolidateChildOverrides(doc, set, child, ids, consolidated);
  }
  data::ZeltMaintenance::CommentsByPath byPath;
  if (child.db->Maintenance().CheckItemCommentTables() &&
      child.db->Maintenance().ReadAllItemComments(byPath, false)) {
    std::map<std::vector<std::string>, std::vector<ItemComment>> comments;
    for (auto& [keys, list] : byPath) comments[ToLevelOrder(doc, keys)] = std::move(list);
    if (ImportChildItemComments(doc, comments) > 0) ++result;
  }
  set.ApplTimeStamp = app::GetCurrentUtcTime();
  child.db.reset();
  child.connection->Close();
  child.unpacked.RemoveAll();
  if (doc.RunSession().DebugKeys()) {
    for (const auto& [path, text] : CompareChildOverrides(doc, before, consolidated))
      doc.AddMessage(JoinPath(path) + " - " + text, doc.MainHierarchy().FindItemByPath(path));
  }
  doc.ShowMessages();
  if (!consolidated.empty()) ImportOverrides(doc, consolidated, {}, false, false);
  return result;
}

// ---- the merge of override rows -------------------------------------------------------

bool IsNewChildRow(const platform::OleDate& created, const platform::OleDate& reference) {
  using Status = platform::OleDate::Status;
  if (!created.IsValid() || !reference.IsValid())
    return !(created.GetStatus() == Status::Null && reference.GetStatus() == Status::Null);
  return created.Value() - reference.Value() >= kHalfSecondInDays;
}

platform::OleDate ChildRowsReferenceTime(const ProjCollabSet& set) {
  // Both stamps hold the UTC wall clock read as local time, as the rows' creation times hold
  // UTC: taking them apart as local time gives comparable date-times in every time zone.
  const platform::OleDate written = app::TimeToOleDate(set.TimeStamp);
  const platform::OleDate imported = app::TimeToOleDate(set.ApplTimeStamp);
  if (!written.IsValid() || !imported.IsValid()) return imported;
  return written.Value() > imported.Value() ? written : imported;
}

std::vector<data::OverrideEntry> LatestRowPerUser(const std::vector<data::OverrideEntry>& rows) {
  std::map<std::string, const data::OverrideEntry*> latest;
  for (const data::OverrideEntry& row : rows) {
    const data::OverrideEntry*& kept = latest[row.strUser];
    if (kept == nullptr || (row.created.IsValid() &&
                            (!kept->created.IsValid() || row.created.Value() > kept->created.Value()))) {
      kept = &row;
    }
  }
  std::vector<data::OverrideEntry> out;
  for (const auto& [user, row] : latest) out.push_back(*row);
  return out;
}

namespace {

bool SameValue(double a, double b) { return std::fabs(a - b) < kOverrideValueTolerance; }

// The kind of an override row that the recalculation through the hierarchy still has to
// apply: an imported row becomes the item's adjusted value only when it carries it.
constexpr int kPendingOverrideKind = 2;

// The other project's inherited overrides over this project's forecast periods: an incoming
// value the item does not have yet becomes its override (unless the item's own inherited
// override is locked in a parent project); an unlocked inherited override the other project
// no longer has is marked for removal (status 3). The items changed go into `touched`.
void MergeInheritedOverrides(CScriptDoc& doc, const ProjCollabSet& set,
                             const OtherInheritedOverrides& inherited, std::set<int>& touched) {
  const bool isChild = doc.ProjectSettings().ProjCollabType != 0;
  const std::string label = isChild ? std::string("Parent Project") : FileNameOf(set.path);
  const int first = GetForecastOriginPeriod(doc) + 1;
  const int last = GetForecastOriginPeriod(doc) + doc.Options().Horizon;
  for (const auto& [keys, periods] : inherited) {
    const int index = FindParentItem(doc, keys);
    CItem* item = index >= 0 ? doc.GetItem(index) : nullptr;
    if (item == nullptr) continue;
    touched.insert(index);
    for (int period = first; period <= last; ++period) {
      const auto& itemInherited = item->inheritedOverrides.Read();
      const auto own = itemInherited.find(period);
      const bool hasOwn = own != itemInherited.end();
      const bool ownLocked = hasOwn && own->second.bLock;
      const auto current = item->overrideRecords.find(period);
      const auto incoming = periods.find(period);
      if (incoming == periods.end()) {
        if (!hasOwn || (ownLocked && !isChild)) continue;
        OverrideRecord removed = current != item->overrideRecords.end() ? current->second : OverrideRecord{};
        if (current == item->overrideRecords.end()) {
          removed.nPeriod = period;
          removed.dValue = own->second.dValue;
          removed.bLock = own->second.bLock;
          removed.strUser = own->second.strUser;
          removed.created = own->second.created;
        }
        removed.nItem = index;
        removed.nState = 3;
        item->SetOverrideRecord(period, removed);
        continue;
      }
      const OverrideSnapshot& theirs = incoming->second;
      if (hasOwn && SameValue(own->second.dValue, theirs.dValue) && own->second.bLock == theirs.bLock)
        continue;
      if (ownLocked && !isChild) continue;
      if (current != item->overrideRecords.end() && SameValue(current->second.dValue, theirs.dValue))
        continue;
      if (current != item->overrideRecords.end() && current->second.nState == 2 &&
          current->second.strUser == FileNameOf(set.path))
        continue; // an earlier import's row of this project stays
      OverrideRecord record;
      record.nItem = index;
      record.nPeriod = period;
      record.nState = 2;
      record.nKind = kPendingOverrideKind;
      record.dValue = theirs.dValue;
      record.strText1 = "=" + FormatNumberCompact(theirs.dValue, 12);
      record.bLock = theirs.bLock;
      record.created = app::GetCurrentUtcOleDateTime();
      record.strUser = label;
      record.strSource = label;
      record.strHierarchy = doc.ProjectSettings().GetAttributeMapText();
      record.strUnits = doc.ProjectSettings().GetUnitsName();
      item->SetOverrideRecord(period, record);
    }
  }
}

} // namespace

int ImportChildOverrideRows(CScriptDoc& doc, const ProjCollabSet& set, const OtherOverrideRows& rows,
                            const OtherInheritedOverrides& inherited) {
  const platform::OleDate reference = ChildRowsReferenceTime(set);
  const std::string source = FileNameOf(set.path);
  std::map<std::vector<std::string>, std::vector<data::OverrideEntry>> written;
  std::set<int> touched;
  int applied = 0;
  const auto warn = [&doc](const std::vector<std::string>& keys, int period, const std::string& why,
                           int item) {
    doc.AddMessage("Warning - skipping importing override for item " + JoinPath(keys) + " at on " +
                       GetPeriodLabel(doc, period) + " because " + why,
                   item);
  };
  const auto stamp = [&source](data::OverrideEntry row, int item) {
    row.nItem = item;
    row.nState = 2;
    row.strSource = source;
    return row;
  };
  for (const auto& [keys, periods] : rows) {
    const int index = FindParentItem(doc, keys);
    CItem* item = index >= 0 ? doc.GetItem(index) : nullptr;
    for (const auto& [period, periodRows] : periods) {
      if (periodRows.empty()) continue;
      for (const data::OverrideEntry& row : LatestRowPerUser(periodRows)) {
        const bool isNew = IsNewChildRow(row.created, reference);
        if (item != nullptr) {
          if (!isNew) continue;
          if (IsLockedTarget(doc, index, period)) {
            warn(keys, period,
                 item->line.nKind == kLineGroup ? "the target group item is locked."
                                                : "the target end item is locked.",
                 index);
            continue;
          }
          written[keys].push_back(stamp(row, index));
        } else if (!isNew) {
          warn(keys, period, "it was created prior to the last updated time of the child project.", -1);
        } else if (doc.Database().Overrides().IsInheritedOverrideLocked(keys, period)) {
          warn(keys, period, "the target group item is locked.", -1);
        } else {
          written[keys].push_back(stamp(row, -1));
        }
      }
      if (item == nullptr) continue;
      // The item shows the period's latest row, whoever made it.
      const data::OverrideEntry* last = &periodRows.front();
      for (const data::OverrideEntry& row : periodRows) {
        if (row.created.IsValid() &&
            (!last->created.IsValid() || row.created.Value() >= last->created.Value()))
          last = &row;
      }
      data::OverrideEntry shown = stamp(*last, index);
      shown.nKind = kPendingOverrideKind;
      shown.created = app::GetCurrentUtcOleDateTime();
      item->SetOverrideRecord(period, shown);
      touched.insert(index);
      ++applied;
    }
  }
  if (!written.empty()) {
    if (!doc.Database().Overrides().WriteOverrideRowsByKey(written)) {
      doc.AddMessage("Error - the override rows of the child project " + source +
                         " could not be written to the project database.",
                     -1);
      doc.RunSession().RecordFailure();
    }
  }
  MergeInheritedOverrides(doc, set, inherited, touched);
  if (!touched.empty() && doc.GetMainItemCount() > 0) {
    CItemHierarchy& hierarchy = doc.MainHierarchy();
    hierarchy.RecalculateOverrides(touched);
    hierarchy.ReconcileAllOverrides();
  }
  return applied;
}

// ---- the merge of comments -------------------------------------------------------------

int ImportChildItemComments(CScriptDoc& doc,
                            const std::map<std::vector<std::string>, std::vector<ItemComment>>& comments) {
  if (doc.GetMainItemCount() == 0) return 0;
  int taken = 0;
  std::set<std::string> authors;
  std::set<int> items;
  for (const auto& [path, incoming] : comments) {
    const int index = doc.MainHierarchy().FindItemByPath(path);
    CItem* item = index >= 0 ? doc.GetItem(index) : nullptr;
    if (item == nullptr) continue;
    std::set<std::string> keys;
    for (const ItemComment& comment : item->comments) keys.insert(CommentIdentity(comment));
    for (const ItemComment& comment : incoming) {
      if (!keys.insert(CommentIdentity(comment)).second) continue; // held already, or twice here
      ItemComment added = comment;
      added.nExportId = 0;
      item->comments.push_back(std::move(added));
      authors.insert(comment.strUser);
      items.insert(index);
      ++taken;
    }
  }
  if (taken == 0) return 0;
  if (!CheckDatabaseWrite(
          doc, doc.Database().Exports().AddExport(GetForecastOriginPeriod(doc), "Export item comments"),
          "the export record of the child projects' comments"))
    return taken;
  for (const std::string& author : authors) {
    std::map<int, std::vector<ItemComment>> byAuthor;
    for (const int index : items) {
      for (const ItemComment& comment : doc.GetItem(index)->comments)
        if (comment.strUser == author) byAuthor[index].push_back(comment);
    }
    if (!doc.Database().Comments().WriteItemComments(author, byAuthor)) {
      doc.AddMessage("Error - the comments of " + author + " could not be written to the project database.",
                     -1);
    }
  }
  return taken;
}

} // namespace vantrel
