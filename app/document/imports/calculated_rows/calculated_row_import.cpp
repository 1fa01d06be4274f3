// Calculated rows brought over from another project or from a calculated-row workbook:
// the rows this project lacks are added (their levels fitted to this hierarchy, their
// period entries moved to this project's forecast origin unless pinned), the item-level
// formulas go to the matching items, the views and graphs that showed the rows in the
// other project show them here, and the project is recalculated and exported.
#include "app/document/imports/calculated_rows/calculated_row_import.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/settings/data_source_types.h"
#include "app/core/utilities/path_helpers.h"
#include "app/core/utilities/string_helpers.h"
#include "app/data/project_db/maintenance/zelt_maintenance.h"
#include "app/data/project_db/zelt_db.h"
#include "app/document/database/archive_export.h"
#include "app/document/database/database_connection.h"
#include "app/document/document/database_refusal.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/forecast_steps.h"
#include "app/document/document/state/unpacked_files.h"
#include "app/document/forecast/baseline_sources.h"
#include "app/document/imports/calculated_rows/calculated_row_workbook.h"
#include "app/document/imports/import_helpers.h"
#include "app/document/imports/other_projects/other_database.h"
#include "app/document/project_file/definition_file.h"
#include "app/document/project_file/ext_type_section.h"
#include "app/document/project_file/graph_components_section.h"
#include "app/document/project_file/project_element_reader.h"
#include "app/document/project_file/project_views_section.h"
#include "app/document/storage/open_other_project.h"
#include "platform/odbc/odbc_connection.h"
#include "platform/text/text_case.h"
#include "platform/xml/xml_document.h"

namespace vantrel {
namespace {

// The view kinds that show calculated rows: graph views and the override view.
constexpr int kRowViewKinds[] = {1, 3, 13, 14, 15, 16};

// What the other project gives besides its rows.
struct OtherProjectRows {
  bool isProject = false;
  int origin = 0;        // its last forecast origin (absolute period)
  bool hasViews = false; // its definition holds view information
  ViewRegistry views;    // its views, for the rows each showed
  std::map<int, GraphComponentMap> graphs;
};

int FindRowIndex(const RowList& rows, const std::string& code) {
  for (std::size_t i = 0; i < rows.rows.size(); ++i) {
    if (platform::EqualsNoCase(rows.rows[i].name, code)) return static_cast<int>(i);
  }
  return -1;
}

} // namespace

bool OnUpdateImportCgf(CScriptDoc& doc) {
  return doc.GetProjectState() == kStateForecastMade && doc.ProjectSettings().IsIdentityAttributeMap();
}

bool OnImportCgf(CScriptDoc& doc) {
  if (!CheckDatabaseConnection(doc)) return false;
  ProjectSettingsRecord otherSettings;
  _inivalex otherOptions = doc.Options();
  UnpackedFiles unpacked;
  std::string path;
  std::string workbook;
  const bool isProject = OpenOtherProject(doc, doc.Location().ProjectFolder(), path, otherSettings,
                                          otherOptions, unpacked.files, workbook, false, true, false, false);
  // Without a project, only a workbook the dialog gave goes on.
  const int workbookType = DataSourceTypeFromString(app::GetPathExtension(workbook));
  if (!isProject && workbookType != kDataSourceXls && workbookType != kDataSourceXlsx &&
      workbookType != kDataSourceCsv) {
    return false;
  }

  const int deepest = GetLevelCount(doc) - 1;
  const int origin = GetForecastOriginPeriod(doc);
  std::vector<ExtType> imported;
  CScriptDoc::CalculatedRowCells itemCells;
  OtherProjectRows other;
  if (isProject) {
    WarnIfNewerProjectVersion(doc, otherSettings);
    other.isProject = true;
    // A project that never recorded an origin gives no difference to move by.
    other.origin = otherSettings.LastOriginPpy > 0
                       ? otherSettings.LastOriginPpy * otherSettings.LastOriginY1 + otherSettings.LastOriginP1
                       : origin;
    // Every entry is read: they are moved to this origin before this project's window applies.
    project_file::LoadExtTypesFromProjectFile(doc, path, imported, deepest, {},
                                              project_file::PeriodWindow{INT_MIN, INT_MAX});
    pugi::xml_document xml;
    if (const pugi::xml_node project = project_file::LoadDefinitionFile(xml, path, *doc.Settings()) ==
                                               project_file::DefinitionRead::Loaded
                                           ? platform::xml::FindChild(xml, "Project")
                                           : pugi::xml_node()) {
      other.hasViews = platform::xml::FindChild(project, "ProjectViews");
      other.views = BuildDefaultViewRegistry(0, 0);
      std::vector<int> openKinds;
      project_file::ReadProjectViews(doc, project, other.views, openKinds);
    }
    project_file::LoadGraphComponentsFromProjectFile(path, *doc.Settings(), other.graphs);
    ReadCalculatedRowFormulas(doc, otherSettings.ZELTODBCConnect, imported, itemCells);
  } else {
    int rowCount = 0;
    bool read = false;
    ReadCalculatedRowWorkbook(doc, workbook, rowCount, imported, itemCells, read);
  }

  RowList& rows = doc.ProjectSettings().Rows(kRowCalculated);
  const project_file::PeriodWindow window = project_file::GetFormulaWindow(doc);
  std::vector<std::string> newRows;
  int counted = 0;
  for (ExtType row : imported) {
    if (row.kind != kRowCalculated) continue;
    ++counted;
    int level = row.HierLevel;
    if (level > deepest) {
      if (doc.IsDebugMode()) {
        doc.AddMessage("Advisory - hierarchy level for {" + row.name + "} changed from " +
                           std::to_string(level) + " to " + std::to_string(deepest),
                       -1);
      }
      level = deepest;
    }
    row.OrigHierLevel = level;
    row.SetHierLevel(level, doc.HierarchyEditing().ShownLevel());
    // A row the project has keeps the project's definition.
    if (FindRowIndex(rows, row.name) >= 0) continue;
    // Unpinned entries belong to the other project's forecast origin: they move with it.
    if (!row.PinToDate && other.isProject && other.origin != origin) {
      std::map<int, ExtTypeCell> shifted;
      for (auto& [period, cell] : row.formulas)
        shifted.emplace(period + origin - other.origin, std::move(cell));
      row.formulas = std::move(shifted);
    }
    std::erase_if(row.formulas, [&](const auto& entry) { return !window.Contains(entry.first); });
    row.index = static_cast<int>(rows.rows.size());
    rows.rows.push_back(row);
    newRows.push_back(row.name);
    for (auto& [kind, view] : doc.ProjectSettings().views) {
      if (std::find(std::begin(kRowViewKinds), std::end(kRowViewKinds), kind) == std::end(kRowViewKinds))
        continue;
      const auto otherView = other.views.find(kind);
      const bool shownThere =
          otherView != other.views.end() && app::MapHasKeyNoCase(otherView->second.rowNames, row.name);
      if (!other.hasViews || shownThere) view.rowNames.insert(row.name);
    }
  }

  // Item formulas go to the row of that code, an existing row's too, at their own periods.
  for (const auto& [key, cells] : itemCells) {
    const int rowIndex = FindRowIndex(rows, key.first);
    CItem* item = doc.GetItem(key.second);
    if (rowIndex < 0 || item == nullptr) continue;
    for (const auto& [period, formula] : cells)
      item->calcRowCells.Write()[rowIndex][period].strFormula = formula;
  }
  doc.Database().Exports().SetPending(PendingExport::ExternalTypes);
  doc.Database().Exports().SetPending(PendingExport::CalculatedGlobalFormulae);
  doc.RefreshRowTokens();
  RefreshRowTypes(doc);

  // Graphs that showed a new row in the other project show it here (numbers above 4: graph 0).
  for (auto& [number, graph] : other.graphs) {
    GraphComponentMap& own = GetSeriesStyleMap(doc, number);
    for (const std::string& code : newRows) {
      const CSeriesStyle* there = FindSeriesStyleByName(graph, code);
      if (there == nullptr || !there->Display) continue;
      CSeriesStyle* here = FindSeriesStyleByName(own, code);
      if (here == nullptr)
        here = &own.emplace(std::make_pair(there->type, there->Order), *there).first->second;
      here->Avail = true;
      here->Display = true;
    }
  }
  unpacked.RemoveAll();

  if (counted > 0) RecalculateAfterCalculatedRowImport(doc);
  if (doc.IsDebugMode()) doc.ShowMessages();
  return counted > 0;
}

void ReadCalculatedRowFormulas(CScriptDoc& doc, const std::string& connectString,
                               const std::vector<ExtType>& imported,
                               CScriptDoc::CalculatedRowCells& itemCells) {
  if (connectString.empty() || platform::EqualsNoCase(connectString, CScriptDoc::GetDefaultConnectString()))
    return;
  std::string connect = connectString;
  const std::unique_ptr<platform::OdbcConnection> connection = ConnectOtherDatabase(doc, connect);
  if (!connection) return;
  data::CZeltDb db(nullptr, connection.get());
  db.RefreshLevelCount();
  data::ZeltMaintenance::CalcFormulasByPath formulas;
  if (!db.Maintenance().ReadCalcRowItemFormulas(GetForecastOriginPeriod(doc), formulas)) return;
  for (const auto& [key, cells] : formulas) {
    // Named references, not a structured binding: a lambda below captures the row name.
    const KeyPath& keys = key.first;
    const std::string& rowName = key.second;
    // Only item-level rows of the imported list carry item formulas.
    const auto row = std::find_if(imported.begin(), imported.end(), [&](const ExtType& type) {
      return type.kind == kRowCalculated && type.CalcRowScope && platform::EqualsNoCase(type.name, rowName);
    });
    const int index = doc.MainHierarchy().FindItemByPath(keys);
    if (row == imported.end() || index < 0) continue;
    std::map<int, std::string>& target = itemCells[{row->name, index}];
    for (const auto& [period, cell] : cells) target[period] = cell.formula;
  }
}

void RecalculateAfterCalculatedRowImport(CScriptDoc& doc) {
  if (CItemHierarchy* hierarchy = doc.MainItems().GetHierarchy()) {
    std::set<int> periods;
    const int origin = GetForecastOriginPeriod(doc);
    for (int period = origin - doc.Options().OverrideHistPeriods + 1;
         period <= origin + doc.Options().Horizon; ++period)
      periods.insert(period);
    std::set<int> items;
    for (int index = 0; index < hierarchy->Count(); ++index) items.insert(index);
    hierarchy->PrepareCGFLevels(items, periods);
    if (doc.Forecasting().Reconciliation().CountCalcRowBaselineItems() > 0) {
      ReconcileStatisticalForecast(doc);
      doc.Forecasting().Reconciliation().ReconcileAllOverrides();
    }
  }
  ProjectDatabase& database = doc.Database();
  const project_file::ExportOrigin exportOrigin =
      project_file::ComputeExportOrigin(doc.Calendar().periodsPerYear, doc.Calendar().lastYear,
                                        doc.Calendar().lastPeriod, doc.Calendar().Holdout);
  const ExportArguments arguments{false, exportOrigin.stepNumber, exportOrigin.year, exportOrigin.period};
  // The record commits itself; a transaction still open around it is the import's to commit.
  bool written = database.Exports().AddExport(arguments.stepNumber, "Exporting calc rows") &&
                 (!database.Connection().InTransaction() || database.Connection().CommitTransaction());
  for (const PendingExport kind :
       {PendingExport::Items, PendingExport::ExternalTypes, PendingExport::CalculatedGlobalFormulae}) {
    if (written && database.Exports().IsPending(kind)) written = database.Exports().Export(kind, arguments);
  }
  // What was not written stays pending for the next save.
  ReportIfNotWritten(doc, written, "the calculated rows");
  doc.SetModified(true);
  doc.UpdateOpenViews();
}

} // namespace vantrel
