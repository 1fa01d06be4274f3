// Re-saving the history the project holds as an input workbook in the program's own
// year/period layout (sheet "DLKDATA"), with a secondary workbook of conversion factors
// and ancillary item values when the project has them.
#include "app/document/exports/resave_source_data.h"

#include <filesystem>
#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/core/items/parsed_line.h"
#include "app/core/series/variable.h"
#include "app/core/settings/app_settings.h"
#include "app/core/utilities/file_format_texts.h"
#include "app/core/values/formula_value.h"
#include "app/data/workbook/table_export.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/reports/table_export_dialogs.h"
#include "app/document/document/script_doc.h"
#include "app/document/navigation/level_tree.h"

namespace vantrel {
namespace {

constexpr int kResaveDecimals = 8;
// With 3 levels the keys fill columns 0 to 2, the description is column 3, the calendar takes 4 to
// 7 and the first period lands in column 8, which is levels + 5.
constexpr int kPeriodColumnsAfterKeys = 5; // description, year, period, periods per year and per cycle

// Non-forecast kinds pass whatever their defined and inactive flags say. The secondary table
// applies a stricter test of its own, so such items get a row in the primary table only.
bool IsResavedItem(const CItem& item) {
  return (item.line.nKind == kLineItem && item.bDefined && !item.bInactive) ||
         IsNonForecastKind(item.line.nKind);
}

} // namespace

// A non-forecast item has only its last key written, in the last key column, with "NULL" in the
// columns before it: with 3 levels the row reads NULL, NULL, key. Both tables write their keys
// here, so the rows of one item carry the same keys in each. For these kinds levels must be at
// least 1.
void WriteResaveKeys(app::CSheetTable& table, int row, const CItem& item, int levels) {
  if (IsNonForecastKind(item.line.nKind)) {
    for (int column = 0; column + 1 < levels; ++column) table.SetText(row, column, "NULL");
    table.SetText(row, levels - 1, item.levelKeys.empty() ? std::string() : item.levelKeys.back());
    return;
  }
  // Stops at the shorter of the two counts, so an item with fewer keys than levels leaves its
  // remaining key cells unset.
  for (int column = 0; column < levels && column < static_cast<int>(item.levelKeys.size()); ++column) {
    table.SetText(row, column, item.levelKeys[static_cast<std::size_t>(column)]);
  }
}

// Builds one row per resaved item under a heading row that names only the keys and the
// description. The period columns carry no heading: a value's place follows from its distance to
// the project's first history period.
app::CSheetTable BuildSourceDataTable(const CScriptDoc& doc, const std::vector<int>& items) {
  app::CSheetTable table;
  const int levels = GetLevelCount(doc);
  const int ppy = doc.Calendar().periodsPerYear;
  // Every key column has a heading, so the description heading stands above the
  // descriptions also in a project whose level names were not kept (opened from its file).
  for (int h = 0; h < levels; ++h) table.SetText(0, h, GetLevelColumnName(doc, h));
  table.SetText(0, levels, "DESCRIPTION");
  const int first = GetProjectFirstHistoryPeriod(doc);
  // Periods are counted as year * periods per year + period, and this is the last one exported,
  // inclusive. With 12 periods per year, last year 3, last period 6, horizon 12 and holdout 2 it
  // is 36 + 6 + 12 - 2 = 52.
  const int last = doc.Calendar().lastYear * ppy + doc.Calendar().lastPeriod + doc.Options().Horizon -
                   doc.Calendar().Holdout;
  int row = 1;
  for (const int index : items) {
    const CItem* item = doc.GetItem(index);
    // Skipped items do not advance the row, so the table has no gaps and a row number says nothing
    // about the position in the item list.
    if (item == nullptr || !IsResavedItem(*item)) continue;
    WriteResaveKeys(table, row, *item, levels);
    table.SetText(row, levels, item->strDescription);
    table.SetInteger(row, levels + 1, doc.Calendar().firstYear);
    table.SetInteger(row, levels + 2, doc.Calendar().firstPeriod);
    table.SetInteger(row, levels + 3, ppy);
    table.SetInteger(row, levels + 4, GetPeriodsPerCycle(doc));
    // Bound before the calendar test below, so every resaved item needs a history series, even one
    // without a calendar.
    const CVariable& history = *item->series[kSeriesHistory];
    // An item with an incomplete calendar keeps its row with keys and description, but gets no
    // values because they could not be placed.
    if (item->nY1 > 0 && item->nP1 > 0 && item->nPpy > 0 && item->nPpc > 0) {
      // Uses the item's own periods per year. With 12 of them, year 2 and period 3 give 27; if the
      // project starts at 25, the first value goes to column levels + 5 + 2.
      const int itemFirst = item->nY1 * item->nPpy + item->nP1;
      for (int k = 0; k < history.m_nCount; ++k) {
        const int period = itemFirst + k;
        if (period < first || period > last) continue;
        const double factor = item->GetUnitFactor(doc.ProjectSettings().UnitsIndex, period);
        // A missing factor makes the value missing; multiplying by the marker would give an
        // ordinary-looking but meaningless number.
        const double value = factor == kMissingValue ? kMissingValue : history.Values()[k] * factor;
        table.SetNumber(row, levels + kPeriodColumnsAfterKeys + (period - first), value, 0, kResaveDecimals);
      }
    }
    ++row;
  }
  return table;
}

// Puts the keys first, then one factor column per unit, then one column per ancillary type. Only
// defined, active line items get a row.
app::CSheetTable BuildSecondarySourceTable(const CScriptDoc& doc, const std::vector<int>& items) {
  app::CSheetTable table;
  const int levels = GetLevelCount(doc);
  const std::vector<ExtType>& units = doc.ProjectSettings().Rows(kRowUnits).rows;
  int column = 0;
  for (const std::string& heading : doc.ReadState().LevelNames()) table.SetText(0, column++, heading);
  for (std::size_t u = 0; u < units.size(); ++u) {
    table.SetText(0, column++, doc.ProjectSettings().GetUnitsName(static_cast<int>(u)));
  }
  for (const std::string& name : doc.Definition().AncillaryTypes()) table.SetText(0, column++, name);
  int row = 1;
  for (const int index : items) {
    const CItem* item = doc.GetItem(index);
    if (item == nullptr || item->line.nKind != kLineItem || !item->bDefined || item->bInactive) continue;
    WriteResaveKeys(table, row, *item, levels);
    column = levels;
    for (std::size_t u = 0; u < units.size(); ++u, ++column) {
      double factor = 1.0;
      const auto entry = item->conversionRows.Read().find(static_cast<int>(u));
      // Unit 0 is written as 1 whatever the item stores. Another unit also falls back to 1 when
      // the item has no entry for it or its factor is missing, so no factor cell stays empty.
      if (u > 0 && entry != item->conversionRows.Read().end() && entry->second.dFactor != kMissingValue) {
        factor = entry->second.dFactor;
      }
      table.SetNumber(row, column, factor);
    }
    // The values are looked up by the item's full key path and matched to the types by position.
    // With no values, a shorter list or a missing value the cell stays unset, while the loop still
    // moves on a column to keep the later ones aligned.
    const std::vector<double>* values = doc.Definition().FindAncillaryValues(item->levelKeys);
    for (std::size_t a = 0; a < doc.Definition().AncillaryTypes().size(); ++a, ++column) {
      if (values == nullptr || a >= values->size()) continue;
      if ((*values)[a] != kMissingValue) table.SetNumber(row, column, (*values)[a]);
    }
    ++row;
  }
  return table;
}

bool ResaveSourceData(CScriptDoc& doc, const std::vector<int>& items, const std::string& name) {
  const app::CSheetTable primary = BuildSourceDataTable(doc, items);
  std::string folder = doc.Options().DataDirectory;
  // The project's own data directory goes first; the application's is used only when that one is
  // empty and settings exist.
  if (folder.empty() && doc.Settings() != nullptr) folder = doc.Settings()->Paths.DataDirectory;
  std::string fileName = name + ".xlsx";
  app::ExportOptions exportOptions = app::ExportOptionsOf(doc.RunSession().Settings());
  // When this save fails or is cancelled, the secondary workbook is not attempted.
  if (!app::ExportTableToExcel(TableExportDialogs(doc), exportOptions, true, folder, fileName, "xlsx", 0,
                               primary, {}, app::kDataSheetName, {})) {
    return false;
  }
  // Unit 0 has the factor 1 for every item, so a single unit gives nothing to convert. The
  // secondary workbook needs a second unit or an ancillary type.
  const bool severalUnits = doc.ProjectSettings().Rows(kRowUnits).rows.size() >= 2;
  if (!severalUnits && !doc.Definition().HasAncillaryTypes()) return true;
  const app::CSheetTable secondary = BuildSecondarySourceTable(doc, items);
  std::string secondaryName = name + "_Secondary.xlsx";
  std::string sheetName = name;
  // Sheet names keep digits, letters and blanks; other characters below "0" become "_".
  for (char& c : sheetName) {
    // "A-1.b" becomes "A_1_b", since "-" and "." both sort below "0".
    if (c < '0' && c != ' ') c = '_';
  }
  return app::ExportTableToExcel(TableExportDialogs(doc), exportOptions, false, folder, secondaryName, "xlsx",
                                 0, secondary, {}, sheetName, {});
}

// The list is filtered here and again by the table builder. An empty list still reaches the save,
// with a table of headings only.
void OnResaveAllSourceData(CScriptDoc& doc) {
  std::vector<int> items;
  for (int i = 0; i < doc.GetMainItemCount(); ++i) {
    if (const CItem* item = doc.GetItem(i); item != nullptr && IsResavedItem(*item)) items.push_back(i);
  }
  ResaveSourceData(doc, items, doc.Location().Title());
}

void OnResaveActiveSourceData(CScriptDoc& doc) {
  const CItem* active = doc.GetActiveItem();
  if (active == nullptr) return;
  // The active item leads its descendants. Group items may stay in the list, because the builders
  // drop what they do not export.
  std::vector<int> items = {doc.GetActiveIndex()};
  doc.MainHierarchy().CollectDescendants(doc.GetActiveIndex(), items, false);
  ResaveSourceData(doc, items, active->levelKeys.empty() ? doc.Location().Title() : active->levelKeys.back());
}

} // namespace vantrel
