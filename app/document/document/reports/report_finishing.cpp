/*
 * Applies a view's column settings to a finished report table: custom conditions, filters, colour
 * scales and sorting. The settings live in a view slot per report kind, and are turned into filter
 * records that the table functions understand. The order matters: columns are profiled, conditions
 * become selected values, filters are built from these, then rows are filtered, coloured and
 * sorted. The settings and the row maps go back into the slot, so later calls see the evaluated
 * selections.
 */
#include "app/document/document/reports/report_finishing.h"

#include <set>
#include <utility>

#include "app/data/report_table/report_sort.h"
#include "app/document/document/script_doc.h"

namespace vantrel {

namespace {

// A kind seen for the first time gets a default slot, stamped with its kind; an existing slot is
// returned untouched. The result refers to the stored slot, so changes to it persist.
CViewSlot& SlotOf(CScriptDoc& doc, int kind) {
  auto [it, added] = doc.ProjectSettings().views.try_emplace(kind);
  if (added) it->second.kind = kind;
  return it->second;
}

// The summaries the pass reads: of the columns with a custom condition or a colour scale
// (the other columns' summaries are read by nobody, and each costs a walk of the column).
std::map<int, app::ColumnProfile> ProfileSettingColumns(const std::map<int, ViewColumnSettings>& columns,
                                                        const app::CSheetTable& table) {
  std::map<int, app::ColumnProfile> profiles;
  if (table.IsEmpty()) return profiles;
  for (const auto& [column, settings] : columns) {
    if (!settings.HasCustomFilter() && settings.heatMapType == 0) continue;
    // Settings can name columns this table does not have; they are skipped here and again when
    // colouring.
    if (column < table.GetFirstColumn() || column > table.GetLastColumn()) continue;
    app::ProfileColumn(table, column, profiles[column]);
  }
  return profiles;
}

app::FilterSet FiltersOf(const std::map<int, ViewColumnSettings>& columns) {
  app::FilterSet filters;
  for (const auto& [column, settings] : columns) filters.emplace(column, ToColumnFilter(settings));
  return filters;
}

void ColourColumns(const std::map<int, ViewColumnSettings>& columns,
                   const std::map<int, app::ColumnProfile>& profiles, app::CSheetTable& table) {
  if (table.IsEmpty()) return;
  const app::FilterSet filters = FiltersOf(columns);
  for (const auto& [column, settings] : columns) {
    if (settings.heatMapType == 0 || column < table.GetFirstColumn() || column > table.GetLastColumn())
      continue;
    const auto profile = profiles.find(column);
    // A column without a single integer or number has nothing to place on a scale, so its cells
    // are left as they are.
    if (profile != profiles.end() && profile->second.integers.empty() && profile->second.numbers.empty())
      continue;
    const ColourScalePalette palette = PaletteOfScale(settings);
    app::ApplyColourScale(table, filters, column, palette.coldest, palette.middle, palette.hottest);
  }
}

} // namespace

// Types 2 to 6 are fixed palettes, which override the colours stored in the settings; any other
// type uses the stored ones. Type 4 has the same colour at both ends, so it marks distance from
// the middle rather than direction.
ColourScalePalette PaletteOfScale(const ViewColumnSettings& settings) {
  switch (settings.heatMapType) {
    case 2:
      return {MakeColour(80, 200, 120), MakeColour(249, 214, 61), MakeColour(206, 22, 32)};
    case 3:
      return {MakeColour(80, 200, 120), MakeColour(255, 255, 255), MakeColour(206, 22, 32)};
    case 4:
      return {MakeColour(206, 22, 32), MakeColour(255, 255, 255), MakeColour(206, 22, 32)};
    case 5:
      return {MakeColour(15, 82, 186), MakeColour(255, 255, 255), MakeColour(206, 22, 32)};
    case 6:
      return {MakeColour(220, 60, 60), MakeColour(240, 240, 240), MakeColour(70, 130, 180)};
    default:
      return {static_cast<Colour>(settings.coldest), static_cast<Colour>(settings.fulcrum),
              static_cast<Colour>(settings.hottest)};
  }
}

// This is the one translation from stored settings to a filter record, used for filtering,
// sorting, colouring and comparing. A new setting that should affect any of these has to be copied
// here as well.
app::ColumnFilter ToColumnFilter(const ViewColumnSettings& settings) {
  app::ColumnFilter filter;
  filter.selectedValues = settings.selectedValues;
  filter.sortPriority = settings.sortTime;
  filter.sortOn = settings.sorted;
  filter.ascending = settings.ascending;
  filter.byAbsoluteValue = settings.absValue;
  filter.allSelected = settings.showAll;
  filter.localeNumberFormat = settings.thousandsSeparator;
  filter.includeBlanks = settings.blanks;
  filter.includeNA = settings.notAvailable;
  filter.includePlaceholders = settings.nulls;
  filter.includeErrors = settings.errors;
  filter.hideColumn = settings.hidden;
  filter.decimals = settings.precision;
  filter.topFilterOn = settings.paretoFilter;
  filter.fromLargest = settings.paretoUseTop;
  filter.topMode = settings.paretoType;
  filter.topAmount = settings.paretoQuantity;
  filter.colourScheme = settings.heatMapType;
  // The resolved palette is copied, not the stored colours, so the filter carries the colours that
  // are shown.
  const ColourScalePalette palette = PaletteOfScale(settings);
  filter.lowColour = palette.coldest;
  filter.middleColour = palette.middle;
  filter.highColour = palette.hottest;
  filter.operand1 = settings.customTarget1;
  filter.operand2 = settings.customTarget2;
  filter.operator1 = settings.customComparison1;
  filter.operator2 = settings.customComparison2;
  filter.join = settings.customOr ? 1 : 0;
  return filter;
}

bool SameColumnFilter(const ViewColumnSettings& a, const ViewColumnSettings& b) {
  // Comparing the translated records ignores differences without effect: two settings of type 2
  // with different stored colours give the same palette.
  return ToColumnFilter(a).Equals(ToColumnFilter(b));
}

bool EvaluateCustomConditions(ViewColumnSettings& settings, const app::ColumnProfile& profile,
                              bool useLocale) {
  const app::FilterValueList table = app::BuildFilterValueTable(profile, useLocale);
  // Each condition collects its matches in its own set, because whether they are joined by "and"
  // or "or" is settled only when they are combined.
  std::set<std::string> first;
  std::set<std::string> second;
  std::set<std::string> other;
  const bool active1 = app::MatchFilterCondition(table, profile, settings.customComparison1,
                                                 settings.customTarget1, first, other);
  const bool active2 = app::MatchFilterCondition(table, profile, settings.customComparison2,
                                                 settings.customTarget2, second, other);
  // With neither condition active the settings stay unchanged, so an existing selection of values
  // is not wiped out.
  if (!active1 && !active2) return false;
  // The temporary filter brings the join and the current flags along; afterwards just the selected
  // values, the all-selected flag and the blanks flag are written back.
  app::ColumnFilter filter = ToColumnFilter(settings);
  filter.CombineConditionMatches(first, second);
  settings.selectedValues = filter.selectedValues;
  settings.showAll = filter.allSelected;
  settings.blanks = filter.includeBlanks;
  return true;
}

void ApplyCustomConditions(std::map<int, ViewColumnSettings>& columns,
                           const std::map<int, app::ColumnProfile>& profiles) {
  // Every setting with a condition is evaluated, whether or not another column restricts its
  // values: a condition set alone must filter too.
  for (auto& [column, settings] : columns) {
    if (!settings.HasCustomFilter()) continue;
    const auto profile = profiles.find(column);
    // Without a profile, as for an empty table or a column outside it, the setting keeps the
    // selection it had.
    if (profile == profiles.end()) continue;
    (void)EvaluateCustomConditions(settings, profile->second, false);
  }
}

FinishedReport FinishReportTable(const std::map<int, ViewColumnSettings>& columns, bool applyFilter,
                                 std::map<int, int> rowItems, std::map<int, int> rowPeriods,
                                 app::CSheetTable& table) {
  // The columns are copied, so the caller's map stays as it was and the evaluated settings come
  // back in the result.
  FinishedReport finished{columns, std::move(rowItems), std::move(rowPeriods)};
  const std::map<int, app::ColumnProfile> profiles = ProfileSettingColumns(finished.columns, table);
  ApplyCustomConditions(finished.columns, profiles);
  // Filters have to be built after the conditions are evaluated, or they would carry the old
  // selected values.
  const app::FilterSet filters = FiltersOf(finished.columns);
  if (applyFilter && !filters.empty()) {
    app::ApplyColumnFilters(table, filters, false);
    app::ApplyColumnFilters(table, filters, true);
  } else {
    // With filtering off, or no settings at all, exclusions and hidden columns left from an
    // earlier pass are cleared so that the whole table shows.
    table.ExcludedRows().clear();
    table.HiddenColumns().clear();
  }
  // Colouring does not depend on the filter switch, but sorting does: with the switch off the
  // function returns before it and the rows keep their order.
  ColourColumns(finished.columns, profiles, table);
  if (!applyFilter) return finished;
  const std::vector<app::SortKey> keys = app::CollectSortKeys(filters);
  // The row maps are handed to the sort together with the table, because they are keyed by row and
  // must keep pointing to the right item and period once rows move.
  if (!keys.empty()) app::SortRows(table, keys, &finished.rowItems, &finished.rowPeriods);
  return finished;
}

void FinishReport(CScriptDoc& doc, int kind, app::CSheetTable& table) {
  CViewSlot& slot = SlotOf(doc, kind);
  // Both row maps are moved out of the slot for the call, so the assignments below are needed to
  // restore them; leaving one out would lose the link from rows to items or periods.
  FinishedReport finished = FinishReportTable(slot.columns, slot.applyFilter != 0, std::move(slot.rowItems),
                                              std::move(slot.rowPeriods), table);
  slot.columns = std::move(finished.columns);
  slot.rowItems = std::move(finished.rowItems);
  slot.rowPeriods = std::move(finished.rowPeriods);
}

// Recolours without filtering, sorting or evaluating conditions again; the selections already
// stored in the slot are used.
void ApplyColourScales(CScriptDoc& doc, int kind, app::CSheetTable& table) {
  const CViewSlot& slot = SlotOf(doc, kind);
  ColourColumns(slot.columns, ProfileSettingColumns(slot.columns, table), table);
}

} // namespace vantrel
