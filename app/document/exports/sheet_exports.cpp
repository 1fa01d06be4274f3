// Workbooks the export commands write for the matching imports: helper series with their
// calendar, calculated-row formulas per item and period, and the hot list's item paths.
#include "app/document/exports/sheet_exports.h"

#include <algorithm>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/series/variable.h"
#include "app/core/settings/app_settings.h"
#include "app/core/utilities/file_format_texts.h"
#include "app/core/utilities/year_index.h"
#include "app/data/periods/period_labels.h"
#include "app/data/workbook/table_export.h"
#include "app/document/database/database_connection.h"
#include "app/document/document/hierarchy_item_collection.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/reports/table_export_dialogs.h"
#include "app/document/document/script_doc.h"
#include "app/document/imports/import_helpers.h"
#include "app/document/imports/sheets/import_support.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

constexpr int kValueDecimals = 10;

// A label stored for the period wins over the computed one, and is looked up before the range
// check. Without one, a period or periods-per-year below 1 gives an empty heading instead of
// reaching the formatter.
std::string PeriodHeading(const CScriptDoc& doc, int period, int periodsPerYear) {
  if (const std::string* label = doc.ReadState().FindDateLabel(period)) return *label;
  if (period < 1 || periodsPerYear < 1) return {};
  return app::FormatPeriodLabel(period, periodsPerYear, doc.LabelStyle());
}

// Row 0 from column 0: one attribute name per level.
void WriteAttributeHeader(const CScriptDoc& doc, app::CSheetTable& table, int levels) {
  for (int level = 0; level < levels; ++level) {
    const auto at = static_cast<std::size_t>(level);
    // Levels beyond the stored names get an empty heading, so the columns after the keys stay
    // where the callers expect them.
    const std::string name =
        at < doc.ReadState().LevelNames().size() ? doc.ReadState().LevelNames()[at] : std::string();
    table.SetText(0, level, name);
  }
}

// A path shorter than the level count leaves the remaining cells unset; a longer one is cut at the
// level count, so it cannot run into the columns that follow the keys.
void WriteItemPathRow(app::CSheetTable& table, int row, const KeyPath& path, int levels) {
  for (int level = 0; level < levels && static_cast<std::size_t>(level) < path.size(); ++level) {
    table.SetText(row, level, path[static_cast<std::size_t>(level)]);
  }
}

// Main item index -> key path.
std::map<int, KeyPath> PathsByIndex(CScriptDoc& doc) {
  // Inverts the hierarchy's path-to-index map. The result is ordered by item index, which gives
  // the calculated-row sheet its item order. Should two paths share an index, the first one met is
  // kept.
  std::map<int, KeyPath> paths;
  for (const auto& [path, index] : doc.MainHierarchy().PathMap()) paths.emplace(index, path);
  return paths;
}

// Proposes the document title without its extension plus the suffix: "Plan.abc" with "CGF" gives
// "Plan_CGF.xlsx". A title without a dot is used whole, as rfind then returns npos. The
// application settings must exist, since they are read without a null test.
bool SaveSheet(CScriptDoc& doc, const app::CSheetTable& table, const std::string& suffix) {
  app::ExportOptions options = app::ExportOptionsOf(doc.RunSession().Settings());
  std::string folder = doc.Settings()->Paths.ProjectDirectory;
  std::string fileName =
      doc.Location().Title().substr(0, doc.Location().Title().rfind('.')) + "_" + suffix + ".xlsx";
  return app::ExportTableToExcel(TableExportDialogs(doc), options, true, folder, fileName, "xlsx", 65001,
                                 table, {}, app::kDataSheetName, {});
}

} // namespace

// Writes one row per helper name in ascending order: six fixed columns, then one column per period
// from the project's first history period. The first pass collects the helpers and finds the last
// period needed, which must be known before the headings are written.
void BuildHelperSheet(CScriptDoc& doc, app::CSheetTable& table) {
  const int ppy = doc.Calendar().periodsPerYear;
  const int first = GetProjectFirstHistoryPeriod(doc);
  int last = doc.Calendar().lastYear * ppy + doc.Calendar().lastPeriod - doc.Calendar().Holdout +
             doc.Options().Horizon;
  std::map<std::string, const CItem*> helpers; // by name, ascending
  for (int i = 0; i < doc.GetHelperItemCount(); ++i) {
    const CItem* helper = doc.HelperItems().GetItemAt(i);
    if (helper == nullptr) continue;
    // With two helpers of the same name the first is kept and the later one gets no row, though
    // its end still counts towards the last column below.
    helpers.emplace(helper->line.szName, helper);
    // The period of the helper's last value, hence the - 1. Year 3, period 1, 12 periods per year
    // and 24 values give 36 + 1 + 24 - 1 = 60, so a project range ending at 52 is widened to 60
    // and no later helper values are cut off.
    const int helperEnd =
        helper->nY1 * helper->nPpy + helper->nP1 + helper->series[kSeriesHistory]->m_nCount - 1;
    last = std::max(last, helperEnd);
  }
  const int headings[] = {platform::kIdsItemLevelName,        platform::kIdsWordDescription,
                          platform::kIdsHelperStartYear,      platform::kIdsHelperStartPeriod,
                          platform::kIdsHelperPeriodsPerYear, platform::kIdsHelperPeriodsPerCycle};
  for (int column = 0; column < 6; ++column) {
    table.SetText(0, column, platform::GetResourceString(headings[column]));
  }
  for (int period = first; period <= last; ++period) {
    table.SetText(0, 6 + period - first, PeriodHeading(doc, period, ppy));
  }
  int row = 1;
  for (const auto& [name, helper] : helpers) {
    table.SetText(row, 0, name);
    table.SetText(row, 1, helper->strDescription);
    // The calendar columns hold the project's start and periodicity, not the helper's own, because
    // the values below are laid out from the project's first period. The year calculation is given
    // at least 1 period per year.
    table.SetInteger(row, 2, YearIndexOfPeriod(std::max(ppy, 1), first));
    table.SetInteger(row, 3, PeriodOfYear(ppy, first));
    table.SetInteger(row, 4, ppy);
    table.SetInteger(row, 5, GetPeriodsPerCycle(doc));
    // A helper with any calendar part at zero keeps its row but gets no values.
    const bool complete = helper->nY1 != 0 && helper->nP1 != 0 && helper->nPpy != 0 && helper->nPpc != 0;
    if (complete) {
      const CVariable& values = *helper->series[kSeriesHistory];
      const int start = helper->nY1 * helper->nPpy + helper->nP1;
      for (int period = first; period <= last; ++period) {
        // Position in the helper's series. With the columns starting at 25 and the helper at 27,
        // period 25 gives -2 and is skipped, while period 27 gives 0 and goes to column 6 + 27 -
        // 25 = 8. Helper values before the first column are not exported.
        const int at = period - start;
        if (at < 0 || at >= values.m_nCount) continue;
        table.SetNumber(row, 6 + period - first, values.Values()[at], 0, kValueDecimals);
      }
    }
    ++row;
  }
}

// Writes the keys, the row's name, its level and then one column per period. A row type without
// item scope gives one sheet row with blank keys; a type with item scope gives one for each item
// that has cells for it.
void BuildCalculatedRowSheet(CScriptDoc& doc, app::CSheetTable& table) {
  const int levels = GetLevelCount(doc);
  const int historyEnd = doc.Calendar().lastYear * doc.Calendar().periodsPerYear + doc.Calendar().lastPeriod -
                         doc.Calendar().Holdout;
  // Both ends are inclusive. With history ending at 40, 6 override history periods and a horizon
  // of 12, the columns run from 35 to 52, 18 in all. Formulas outside this window are left out.
  const int start = historyEnd - doc.Options().OverrideHistPeriods + 1;
  const int end = historyEnd + doc.Options().Horizon;
  WriteAttributeHeader(doc, table, levels);
  table.SetText(0, levels, platform::GetResourceString(platform::kIdsWordDescription));
  table.SetText(0, levels + 1, platform::GetResourceString(platform::kIdsWordLevel));
  for (int period = start; period <= end; ++period) {
    table.SetText(0, levels + 2 + period - start, PeriodHeading(doc, period, doc.Calendar().periodsPerYear));
  }
  const auto writeLevel = [&](int row, const ExtType& type) {
    // Level -1 stands for all rows and is written as text. Other levels are stored from 0 and
    // written from 1, so a stored 0 appears as 1.
    if (type.HierLevel == -1) {
      table.SetText(row, levels + 1, platform::GetResourceString(platform::kIdsRowCategoryAllRows));
    } else {
      table.SetInteger(row, levels + 1, type.HierLevel + 1);
    }
  };
  const std::map<int, KeyPath> paths = PathsByIndex(doc);
  int row = 1;
  for (const ExtType& type : doc.ProjectSettings().Rows(kRowCalculated).rows) {
    // The formulas belong to the type itself, so one row is written even when none of them falls
    // inside the window.
    if (!type.CalcRowScope) {
      table.SetText(row, levels, type.name);
      writeLevel(row, type);
      for (const auto& [period, cell] : type.formulas) {
        if (period >= start && period <= end && !cell.text.empty()) {
          table.SetText(row, levels + 2 + period - start, cell.text);
        }
      }
      ++row;
      continue;
    }
    for (const auto& [index, path] : paths) {
      const CItem* item = doc.GetItem(index);
      if (item == nullptr || !IsImportTarget(*item)) continue;
      const auto& byRow = item->calcRowCells.Read();
      // Cells are keyed by the type's index field, not by its position in the list being looped
      // over.
      const auto cells = byRow.find(type.index);
      // Only items without cells for this type are skipped. One whose cells are all outside the
      // window or empty still gets a row with its keys, name and level.
      if (cells == byRow.end() || cells->second.empty()) continue;
      WriteItemPathRow(table, row, path, levels);
      table.SetText(row, levels, type.name);
      writeLevel(row, type);
      for (const auto& [period, cell] : cells->second) {
        if (period >= start && period <= end && !cell.strFormula.empty()) {
          table.SetText(row, levels + 2 + period - start, cell.strFormula);
        }
      }
      ++row;
    }
  }
}

void BuildHotListSheet(CScriptDoc& doc, const std::vector<int>& items, app::CSheetTable& table) {
  const int levels = GetLevelCount(doc);
  WriteAttributeHeader(doc, table, levels);
  const std::map<int, KeyPath> paths = PathsByIndex(doc);
  int row = 1;
  for (const int index : items) {
    if (const auto found = paths.find(index); found != paths.end())
      WriteItemPathRow(table, row, found->second, levels);
    // Advances even when no path was found, so items[n] always belongs to sheet row n + 1 and an
    // unknown index leaves its row blank.
    ++row;
  }
}

bool OnExportHelpers(CScriptDoc& doc) {
  if (!CheckDatabaseConnection(doc)) return false;
  app::CSheetTable table;
  BuildHelperSheet(doc, table);
  return SaveSheet(doc, table, platform::GetResourceString(platform::kIdsWordHelperVariables));
}

// Needs the project state to have reached data read, and at least one main item and one helper.
// The comparison relies on the state values rising as the project advances.
bool OnUpdateExportHelpers(const CScriptDoc& doc) {
  return doc.GetProjectState() >= kStateDataRead && doc.GetMainItemCount() > 0 &&
         doc.GetHelperItemCount() > 0;
}

bool OnExportCalculatedRows(CScriptDoc& doc) {
  if (!CheckDatabaseConnection(doc)) return false;
  app::CSheetTable table;
  BuildCalculatedRowSheet(doc, table);
  // This suffix is fixed, whereas the helper and hot-list names take theirs from the string table.
  return SaveSheet(doc, table, "CGF");
}

bool OnExportHotList(CScriptDoc& doc) {
  if (!CheckDatabaseConnection(doc)) return false;
  app::CSheetTable table;
  BuildHotListSheet(doc, doc.HotList(), table);
  // Saves directly instead of through SaveSheet, because the hot list starts in its own directory
  // and has to get the resulting folder back. That folder is stored only after a successful save,
  // so a failed or cancelled one leaves the setting unchanged.
  app::ExportOptions exportOptions = app::ExportOptionsOf(doc.RunSession().Settings());
  std::string folder = doc.Settings()->Paths.HotListDirectory;
  std::string fileName = doc.Location().Title().substr(0, doc.Location().Title().rfind('.')) + "_" +
                         platform::GetResourceString(platform::kIdsWordHotList) + ".xlsx";
  if (!app::ExportTableToExcel(TableExportDialogs(doc), exportOptions, true, folder, fileName, "xlsx", 65001,
                               table, {}, app::kDataSheetName, {})) {
    return false;
  }
  doc.Settings()->Paths.HotListDirectory = folder; // the folder actually used
  return true;
}

} // namespace vantrel
