#include "app/document/exports/child_projects/child_project_save.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <set>
#include <system_error>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/series_numbers.h"
#include "app/core/session/session.h"
#include "app/core/settings/app_settings.h"
#include "app/core/utilities/date_helpers.h"
#include "app/core/utilities/path_helpers.h"
#include "app/core/utilities/string_helpers.h"
#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/sheet/sheet_table.h"
#include "app/data/sources/data_source_def.h"
#include "app/data/workbook/table_export.h"
#include "app/document/document/definitions/row_type.h"
#include "app/document/document/items/pareto_level.h"
#include "app/document/document/mapped_history.h"
#include "app/document/document/proj_collab_set_ops.h"
#include "app/document/document/rows/row_set_maintenance.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/state/message_list.h"
#include "app/document/document/view_registry.h"
#include "app/document/editing/hierarchy_change.h"
#include "app/document/editing/level_order.h"
#include "app/document/editing/time_fences.h"
#include "app/document/editing/units_change.h"
#include "app/document/exports/child_projects/child_data_steps.h"
#include "app/document/exports/child_projects/child_modifiers.h"
#include "app/document/exports/child_projects/child_project_definition.h"
#include "app/document/exports/child_projects/child_side_data.h"
#include "app/document/exports/child_projects/child_update_steps.h"
#include "app/document/exports/resave_source_data.h"
#include "app/document/forecast/baseline_sources.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "app/document/project_io/close_project.h"
#include "app/document/project_io/project_open.h"
#include "app/document/project_io/save_project.h"
#include "app/document/read/read_data.h"
#include "platform/strings/child_project_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"
#include "platform/ui_services/user_prompt.h"

namespace vantrel {
namespace {

constexpr Colour kParentRowColour = 0xDCDAD2;
constexpr int kChildWithoutForecasting = 1;

// A history file of the parent's items for the child to read, made exclusively under a
// unique name in the parent's work folder and removed when this goes, whatever happens.
class TemporaryHistoryFile {
 public:
  explicit TemporaryHistoryFile(const std::string& folder) {
    std::string pattern = (std::filesystem::u8path(folder) / "TempXXXXXXx.csv").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemps(name.data(), 5); // the suffix "x.csv" stays
    if (fd < 0) return;
    ::close(fd);
    path_ = name.data();
  }
  ~TemporaryHistoryFile() {
    if (path_.empty()) return;
    std::error_code error;
    std::filesystem::remove(std::filesystem::u8path(path_), error);
  }
  TemporaryHistoryFile(const TemporaryHistoryFile&) = delete;
  TemporaryHistoryFile& operator=(const TemporaryHistoryFile&) = delete;

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// The private document a child is worked on in, made from the services the parent's run
// hands down (DocumentServices::makePrivateServices): a run of its own that takes none of the
// parent run's job options (the child is not the run's project) and whose prompt never waits
// for anybody (it takes each question's default answer and logs it); the parent's database
// factory and readers; no window, so its save writes the views' places the child was given
// rather than asking windows it does not have. The child project is closed when it goes.
class WorkingChild {
 public:
  explicit WorkingChild(const CScriptDoc& parent) {
    const DocumentServices& from = parent.Services();
    // The private document's own session and windows come from the run's composition root.
    DocumentServices services = from.makePrivateServices();
    if (from.makeDatabase) {
      services.database.reset();
      services.makeDatabase = from.makeDatabase;
    }
    services.makeOverrideSources = from.makeOverrideSources;
    services.makeDataConnection = from.makeDataConnection;
    services.programInformation = from.programInformation;
    services.copyFile = from.copyFile;
    services.reportWorkbooks = from.reportWorkbooks;
    doc_ = std::make_unique<CScriptDoc>(std::move(services));
  }
  ~WorkingChild() {
    if (!open_) return;
    doc_->SetModified(false);
    CloseProject(*doc_);
  }
  WorkingChild(const WorkingChild&) = delete;
  WorkingChild& operator=(const WorkingChild&) = delete;

  bool Open(const std::string& path) { return open_ = OnOpenDocument(*doc_, path); }
  // A child made here rather than opened is closed the same way.
  void MarkOpen() { open_ = true; }
  CScriptDoc& Doc() { return *doc_; }

 private:
  std::unique_ptr<CScriptDoc> doc_;
  bool open_ = false;
};

bool IsActiveEndItem(const CItem* item) {
  return item != nullptr && item->IsDefinedEndItem() && !item->bInactive;
}

// The parent's items of the set: each key that names a parent item stands for itself and
// the active end items below it.
std::vector<int> ChosenEndItems(CScriptDoc& parent, const ProjCollabSet& set) {
  std::set<int> family;
  CollectItemIndexes(set, parent, family);
  std::vector<int> items;
  for (const int index : family) {
    if (IsActiveEndItem(parent.GetItem(index))) items.push_back(index);
  }
  return items;
}

// The chosen items' history in the input layout of a delimited file; false when it could not
// be written or holds no item.
bool WriteHistoryFile(CScriptDoc& parent, const std::vector<int>& items, const std::string& path) {
  const app::CSheetTable table = BuildSourceDataTable(parent, items);
  if (table.GetLastRow() < 1) return false;
  std::ofstream out(std::filesystem::u8path(path), std::ios::binary | std::ios::trunc);
  const app::ExportOptions options;
  for (int row = 0; row <= table.GetLastRow(); ++row)
    out << app::FormatDelimitedLine(table, row, ',', options) << '\n';
  out.flush();
  return static_cast<bool>(out);
}

// The parent's settings a child shares.
void TakeParentSettings(const CScriptDoc& parent, CScriptDoc& child, int useCase) {
  const auto& from = parent.Options();
  auto& to = child.Options();
  if (from.UseTimeFence != 0) {
    to.UseTimeFence = from.UseTimeFence;
    to.TimeFence = from.TimeFence;
    to.TimeFenceNextPeriodFrozen = from.TimeFenceNextPeriodFrozen;
  }
  to.Horizon = from.Horizon;
  to.Upper = from.Upper;
  to.Lower = from.Lower;
  to.SafetyStockLeadTime = from.SafetyStockLeadTime;
  to.AllowSparseConv = from.AllowSparseConv;
  to.ZeroDemandThreshold = from.ZeroDemandThreshold;
  to.ZeroDemandDiscontinue = from.ZeroDemandDiscontinue;
  to.LeadingZeroMissing = from.LeadingZeroMissing;
  to.TrailingZeroMissing = from.TrailingZeroMissing;
  to.PadOutDeadSKUs = from.PadOutDeadSKUs;
  to.UserDateLabels = from.UserDateLabels;
  if (useCase == kChildWithoutForecasting) {
    to.QuickMode = from.QuickMode;
    to.ExpTryMachLearn = from.ExpTryMachLearn;
  }
}

// The child reads the parent's history of its items from the temporary file; its own data
// sources are given back afterwards, so its definition never names the file. False when
// nothing could be handed over or read.
bool ReadParentHistory(CScriptDoc& parent, CScriptDoc& child, const std::vector<int>& items) {
  TemporaryHistoryFile file(parent.GetProjectWorkFolder());
  if (file.Path().empty() || !WriteHistoryFile(parent, items, file.Path())) return false;
  const DataSourceList own = child.ProjectSettings().dataSources;
  DataSourceDef source;
  source.Slot = SlotCode(DataSourceSlot::History);
  source.Path = file.Path();
  child.ProjectSettings().dataSources.sources = {source};
  child.SetProjectState(kStateScriptDefined);
  OnDataRead(child);
  child.ProjectSettings().dataSources = own;
  return child.IsDataRead() && child.MainHierarchy().Count() > 0;
}

// The child's external row of the name, made as a reserved row of the deepest level, not
// displayed, in the parent rows' colour when missing; its index.
int EnsureParentRow(CScriptDoc& child, const std::string& name) {
  std::vector<ExtType>& rows = child.ProjectSettings().Rows(kRowExternal).rows;
  for (const ExtType& row : rows) {
    if (row.name == name) return row.index;
  }
  ExtType row = MakeRowType(kRowExternal);
  row.SetName(name);
  row.UpdateBracedCode();
  row.Display = 0;
  row.ColorType = 1;
  row.backgroundColour = kParentRowColour;
  SetReservedAtDeepestLevel(child, row);
  row.index = static_cast<int>(rows.size());
  rows.push_back(std::move(row));
  child.Database().Exports().SetPending(PendingExport::ExternalTypes);
  return rows.back().index;
}

// The series of the parent item over its forecast periods, in the parent's current units.
PeriodMap ForecastPeriods(const CItem& item, int series) {
  PeriodMap values;
  const int last = item.GetLastForecastPeriod(true);
  for (int period = item.GetFirstForecastPeriod(); period <= last; ++period) {
    if (item.HasSeriesValue(series, period)) values[period] = item.GetSeriesValue(series, period, true);
  }
  return values;
}

// Each group's external rows become the sums of its items' rows, from the last item to the
// first, so a group has its own sums before it adds them into its parent; excluded items add
// nothing.
void SumExternalRowsIntoGroups(CScriptDoc& child) {
  CItemHierarchy& items = child.MainHierarchy();
  for (int index = items.Count() - 1; index >= 0; --index) {
    const CItem* item = items.GetItem(index);
    const bool counted = item != nullptr && item->bDefined && !item->bInactive && item->nExclusion == 0 &&
                         (item->line.nKind == kLineItem || item->line.nKind == kLineGroup);
    if (!counted || item->nParent < 0) continue;
    if (CItem* group = items.GetItem(item->nParent)) group->AddExternalRowsFrom(*item);
  }
}

void ReportNoMatch(CScriptDoc& parent, const ProjCollabSet& set) {
  const std::string text =
      data::FormatResourceMessage(platform::kIdsChildNoMatchingItems, {app::GetPathFileName(set.path)});
  parent.AddMessage(text, -1);
  parent.Prompt().Ask({text, platform::PromptButtons::Ok, platform::PromptIcon::Error});
}

// The parent takes the outcome of a saved child: its path and file time, one set per path; a
// new child's set joins the list when the list does not hold it yet.
void RecordSavedChild(CScriptDoc& parent, ProjCollabSet& set, bool created) {
  set.TimeStamp = app::GetFileWriteTime(std::filesystem::u8path(set.path));
  if (created) {
    set.Created = set.TimeStamp;
    set.ApplTimeStamp = 0;
  }
  bool listed = false;
  for (ProjCollabSet& other : parent.Collaboration().ChildSets()) {
    if (&other == &set) {
      listed = true;
    } else if (platform::EqualsNoCase(other.path, set.path)) {
      other = set;
      listed = true;
    }
  }
  if (!listed) {
    set.Created = set.TimeStamp;
    parent.Collaboration().ChildSets().push_back(set);
  }
  parent.SetModified(true);
  parent.LogText("   Created or updated child project %s successfully", app::GetPathFileName(set.path));
  const int status = created ? platform::kIdsChildSetCreated : platform::kIdsChildSetUpdated;
  if (const auto& bar = parent.Services().statusBar)
    bar->SetStatusText(platform::GetResourceString(status) + " " + app::GetPathFileName(set.path));
}

// The parent shows its default units while a child is made from it, so the child's history
// and forecasts are in the units its own rows are defined in; the units it had come back on
// every way out.
class DefaultUnitsWhileCreating {
 public:
  explicit DefaultUnitsWhileCreating(CScriptDoc& parent)
      : parent_(parent), entryUnits_(parent.ProjectSettings().UnitsIndex) {
    if (entryUnits_ != 0) switched_ = ChangeUnits(parent_, 0) == StructureChange::Changed;
  }
  ~DefaultUnitsWhileCreating() {
    if (switched_ && parent_.ProjectSettings().UnitsIndex != entryUnits_) ChangeUnits(parent_, entryUnits_);
  }
  DefaultUnitsWhileCreating(const DefaultUnitsWhileCreating&) = delete;
  DefaultUnitsWhileCreating& operator=(const DefaultUnitsWhileCreating&) = delete;

  // False when the parent could not be shown in its default units.
  bool Ready() const { return entryUnits_ == 0 || switched_; }

 private:
  CScriptDoc& parent_;
  const int entryUnits_;
  bool switched_ = false;
};

// In the one-row override mode a child shown in another level order or other units takes its
// parent's data in the natural order and the default units, since the parent's rows, side data
// and override rows come keyed by natural paths in the units the rows are defined in; the order
// and units its planner chose come back before it is saved.
class NaturalChildView {
 public:
  // False (said why in the parent's list) when the child could not be shown so.
  bool Enter(CScriptDoc& parent, CScriptDoc& child) {
    const std::vector<int> shown = child.ProjectSettings().AttributeMaps;
    if (!shown.empty() && !IsDefaultLevelOrder(shown)) {
      if (!ShowOrder(child, GetDefaultLevelOrder(child)))
        return Refuse(parent, child, "the natural level order");
      order_ = shown;
    }
    if (const int units = child.ProjectSettings().UnitsIndex; units != 0) {
      if (ChangeUnits(child, 0) != StructureChange::Changed)
        return Refuse(parent, child, "the default units");
      units_ = units;
    }
    return true;
  }

  // The child shows its own order and units again; what could not come back is said in the
  // parent's list, and the child is saved with its new data all the same.
  void Leave(CScriptDoc& parent, CScriptDoc& child) {
    if (!order_.empty() && !ShowOrder(child, order_)) Warn(parent, child, "its level order");
    if (units_ == 0) return;
    if (const std::string why = WhyUnitsUnavailable(child, units_); !why.empty()) {
      Warn(parent, child, "its units (" + why + ")");
    } else if (ChangeUnits(child, units_) != StructureChange::Changed) {
      Warn(parent, child, "its units " + child.ProjectSettings().GetUnitsName(units_));
    }
  }

 private:
  static bool ShowOrder(CScriptDoc& child, const std::vector<int>& order) {
    SaveBeforeLeavingDefaultState(child);
    child.HierarchyEditing().RememberLevelOrder(child.ProjectSettings().AttributeMaps);
    child.ProjectSettings().AttributeMaps = order;
    return ChangeHierarchy(child, true) == StructureChange::Changed;
  }
  static bool Refuse(CScriptDoc& parent, const CScriptDoc& child, const std::string& what) {
    parent.AddMessage("Error - the child project " + app::GetPathFileName(child.Location().PathName()) +
                          " could not be shown in " + what + " to take the parent's data.",
                      -1);
    return false;
  }
  static void Warn(CScriptDoc& parent, const CScriptDoc& child, const std::string& what) {
    parent.AddMessage("Warning - the child project " + app::GetPathFileName(child.Location().PathName()) +
                          " was updated in the natural order and default units and could not show " + what +
                          " again.",
                      -1);
  }

  std::vector<int> order_; // empty: the child showed the natural order
  int units_ = 0;
};

std::int32_t FreshProjectId() {
  std::random_device source;
  std::uniform_int_distribution<std::int32_t> pick(1, std::numeric_limits<std::int32_t>::max());
  return pick(source);
}

// Where a new child of the set is written: its name is the set's, made a valid file name, in the parent's
// child-projects folder (the parent's folder when it names none). An existing file is never replaced unasked:
// the planner picks the file, and a run without windows leaves it (empty).
std::string NewChildPath(CScriptDoc& parent, const ProjCollabSet& set) {
  // A full path names the file; any other text is the name itself, slashes included.
  std::string name = std::filesystem::u8path(set.path).is_absolute()
                         ? app::GetPathBaseName(app::GetPathFileName(set.path))
                         : set.path;
  if (platform::EqualsNoCase(app::GetPathExtension(name), "VTZip")) name = app::GetPathBaseName(name);
  if (name.empty()) name = "NULL";
  if (!app::IsValidFileName(name)) name = app::MakeValidFileName(name);
  std::string folder = parent.Options().ProjCollabDirectory.empty() ? parent.Location().ProjectFolder()
                                                                    : parent.Options().ProjCollabDirectory;
  const std::string path = app::EnsureTrailingBackslash(folder) + name + ".VTZip";
  std::error_code error;
  if (!std::filesystem::exists(std::filesystem::u8path(path), error)) return path;
  if (!parent.RunSession().ShowsWindows()) {
    parent.AddMessage("Error - the child project " + path + " exists already and was not replaced.", -1);
    return {};
  }
  const auto chosen = parent.Services().dialogs->AskSaveFileName(Dialogs::SaveFileRequest{
      platform::GetResourceString(platform::kIdsFilterZippedFirst), "VTZip", name, folder});
  return chosen ? *chosen : std::string();
}

// A new child: the parent's definition, the child's role from the set, a database of its own
// in the child's work folder under the child's name, and the set as its only set.
void DefineNewChild(CScriptDoc& parent, CScriptDoc& child, const ProjCollabSet& set,
                    const std::string& path) {
  CopyProjectDefinition(child, parent);
  child.Options().InclOverrideCollabRow = 0;
  if (parent.Options().InclOverrideCollabRow != 0) --child.Options().OverrideRows;
  if (parent.ProjectSettings().HasChildProjectRow()) --child.Options().OverrideRows;
  child.Options().OverrideRows = std::max(child.Options().OverrideRows, 0);
  child.Options().ProjectId = FreshProjectId();
  child.ProjectSettings().ProjCollabType = set.UseCase;
  child.ProjectSettings().HierLevelLimit = set.HierLevel;
  child.ProjectSettings().SetID = set.SetID;
  if (!parent.RunSession().DebugKeys()) {
    child.ProjectSettings().Rows(kRowCalculated).rows.clear();
    child.Views().Bookmarks().clear();
  }
  const std::string name = app::GetPathBaseName(app::GetPathFileName(path));
  child.Location().NameProjectAndTitle(name);
  child.Location().SetPathName(path);
  child.Location().SetZipped(true);
  child.Location().MarkNamed(); // named already: the ordinary save writes it
  child.Location().MoveToFolder(app::GetPathDirectory(path));
  child.Collaboration().SaveIn(child.Location().ProjectFolder());
  child.ProjectSettings().ZELTODBCConnect =
      data::BuildSqliteConnectString(child.GetZipWorkFolder() + name + ".db", "", child.Options().UseSQLite);
  child.Collaboration().ChildSets().clear();
}

} // namespace

int CopyParentRowsToChild(CScriptDoc& parent, CScriptDoc& child) {
  const int finalRow =
      EnsureParentRow(child, platform::GetResourceString(platform::kIdsRowParentFinalForecast));
  const std::string baselineName = platform::GetResourceString(platform::kIdsRowParentBaselineForecast);
  const int baselineRow = EnsureParentRow(child, baselineName);
  child.Database().Exports().SetPending(PendingExport::ExternalData);
  ShowRowInOverrideViewAndGraph(child.ProjectSettings().views, baselineName);
  CItemHierarchy& childItems = child.MainHierarchy();
  CItemHierarchy& parentItems = parent.MainHierarchy();
  int given = 0;
  for (int index = 0; index < childItems.Count(); ++index) {
    CItem* item = childItems.GetItem(index);
    if (!IsActiveEndItem(item)) continue;
    std::vector<std::string> path;
    childItems.GetLevelNames(index, path);
    const CItem* source = parentItems.GetItem(parentItems.FindItemByPath(path));
    if (source == nullptr) continue;
    item->SetExternalRowData(finalRow, ForecastPeriods(*source, kSeriesAdjusted), false);
    item->SetExternalRowData(baselineRow, ForecastPeriods(*source, kSeriesBaseline), false);
    ++given;
  }
  return given;
}

namespace {

// What both ways share once the child holds the parent's history of its items: the shared
// modifiers and snapshots, a forecast, the parent rows, the save and the parent's record.
// `beforeSave`, when given, runs just before the child is written.
ChildSaveResult CompleteChild(CScriptDoc& parent, CScriptDoc& child, ProjCollabSet& set, bool create,
                              const std::vector<int>& items, const std::function<void()>& beforeSave = {}) {
  CopyMachineLearningToChild(parent, child);
  MarkParentRowsReserved(parent, child);
  CopyModifiersToChild(parent, child, create);
  if (parent.Options().UseTimeFence != 0) CopyTimeFenceToChild(parent, child);
  child.RunState().RequestBulkForecast();
  if (!RunForecast(child)) {
    if (const auto& bar = parent.Services().statusBar)
      bar->SetStatusText(platform::GetResourceString(platform::kIdsOperationCancelled));
    return ChildSaveResult::NotSaved;
  }
  // The child's data read starts its fence without the next period; the parent's choice holds.
  if (parent.Options().UseTimeFence != 0 && parent.Options().TimeFenceNextPeriodFrozen != 0 &&
      child.Options().TimeFenceNextPeriodFrozen == 0)
    SetNextPeriodFrozen(child, true);
  CopyParentRowsToChild(parent, child);
  PlaceChildViews(parent, child);
  SumExternalRowsIntoGroups(child);
  if (set.UseCase == kChildWithoutForecasting) {
    std::set<int> ends;
    for (int index = 0; index < child.MainHierarchy().Count(); ++index) {
      if (IsActiveEndItem(child.GetItem(index))) ends.insert(index);
    }
    const std::string name = platform::GetResourceString(platform::kIdsRowParentBaselineForecast);
    for (const ExtType& row : child.ProjectSettings().Rows(kRowExternal).rows) {
      if (row.name == name && !ends.empty()) SetBaselineSource(child, row, ends, true);
    }
  } else {
    RebuildChildBaselines(child); // the parent rows it may take its baselines from are new
  }
  parent.LogText("   Preparing to save child project %s", child.Location().PathName());
  parent.LogText("      Containing %s items", std::to_string(child.MainHierarchy().Count()));
  CopyParentOverrideRowsToChild(parent, child, set, items);
  if (create) child.Collaboration().ChildSets() = {set};
  if (beforeSave) beforeSave();
  child.SetModified(true);
  OnFileSave(child);
  if (child.IsModified()) {
    // The path stays: the parent keeps its link to the child, which was not rewritten.
    parent.Log("   Child project was NOT saved.");
    parent.AddMessage(
        "Error - the child project was not saved: " + app::GetPathFileName(child.Location().PathName()), -1);
    return ChildSaveResult::NotSaved;
  }
  RecordSavedChild(parent, set, create);
  return ChildSaveResult::Saved;
}

void ReportNoData(CScriptDoc& parent, const std::string& path) {
  const std::string text = "Error - there are no data to update the child project.";
  parent.AddMessage(text + " " + app::GetPathFileName(path), -1);
  parent.Prompt().Ask({text, platform::PromptButtons::Ok, platform::PromptIcon::Error});
}

ChildSaveResult CreateChild(CScriptDoc& parent, ProjCollabSet& set, const std::vector<int>& items) {
  const DefaultUnitsWhileCreating units(parent);
  if (!units.Ready()) {
    parent.AddMessage(
        "Error - the child project cannot be made while the parent cannot show its default "
        "units: " +
            app::GetPathFileName(set.path),
        -1);
    return ChildSaveResult::NotSaved;
  }
  const std::string path = NewChildPath(parent, set);
  if (path.empty()) return ChildSaveResult::NotSaved;
  WorkingChild working(parent);
  CScriptDoc& child = working.Doc();
  DefineNewChild(parent, child, set, path);
  working.MarkOpen();
  if (!ReadParentHistory(parent, child, items)) {
    ReportNoData(parent, path);
    return ChildSaveResult::NoData;
  }
  ApplyItemSideData(child, CollectItemSideData(parent, false, ItemPaths(parent, items)), "");
  DropParentModifierTypes(parent, child);
  CopyArchivedForecastsToChild(parent, child);
  CopyMappedHistoryToChild(parent, child);
  set.path = path; // the set names its child from here on, also when its save fails
  return CompleteChild(parent, child, set, true, items);
}

ChildSaveResult UpdateChild(CScriptDoc& parent, ProjCollabSet& set, const std::vector<int>& items) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(std::filesystem::u8path(set.path), error))
    return ChildSaveResult::FileMissing;
  WorkingChild working(parent);
  if (!working.Open(set.path)) {
    // Why the child could not be opened goes to the parent's list.
    for (const MessageEntry& entry : working.Doc().Messages().Entries()) parent.AddMessage(entry.text, -1);
    return ChildSaveResult::CannotOpen;
  }
  CScriptDoc& child = working.Doc();
  NaturalChildView natural;
  if (parent.Options().OverrideMode83 != 0 && !natural.Enter(parent, child))
    return ChildSaveResult::CannotOpen;
  TakeParentSettings(parent, child, set.UseCase);
  const ChildViewState view = KeepChildViewState(child);
  const std::vector<KeyPath> paths = ItemPaths(parent, items);
  ItemSideDataMap sideData = CollectItemSideData(parent, false, paths);
  // Rows only the child has go before its own side data is taken, so they do not come back.
  DeleteChildOnlyExternalRows(parent, child);
  MergeChildSideData(CollectItemSideData(child, true, paths), sideData);
  HelperRecordsByKind helpers = CollectChildHelperRecords(parent, child);
  const std::map<KeyPath, std::string> baselineSources = KeepBaselineSources(child);
  if (!ReadParentHistory(parent, child, items)) {
    ReportNoData(parent, set.path);
    return ChildSaveResult::NoData;
  }
  ApplyItemSideData(child, sideData, "");
  DropParentModifierTypes(parent, child);
  ApplyChildHelperRecords(child, helpers);
  RestoreBaselineSources(child, baselineSources);
  // The parent's mappings replace the child's: one the parent dropped goes from the child too.
  ResetRemappedHistory(child, false, -1, 0);
  CopyMappedHistoryToChild(parent, child);
  RestoreChildViewState(child, view);
  return CompleteChild(parent, child, set, false, items, [&] { natural.Leave(parent, child); });
}

} // namespace

ChildSaveResult SaveChildProjects(CScriptDoc& parent, ProjCollabSet& set, bool create) {
  if (set.items.empty()) return ChildSaveResult::NoMatchingItems;
  const std::vector<int> items = ChosenEndItems(parent, set);
  set.Items = static_cast<int>(items.size());
  if (items.empty()) {
    ReportNoMatch(parent, set);
    return ChildSaveResult::NoMatchingItems;
  }
  return create ? CreateChild(parent, set, items) : UpdateChild(parent, set, items);
}

} // namespace vantrel
