// The catalogue row grid's fill: for every period column each catalogue row's value for the
// active item (statistical and integer forecasts, previous and lead-time forecasts,
// comparison, converted, external, explanatory and further system rows, then the calculated
// rows), the texts of missing ("") and not applicable ("NA") cells and of failed values
// ("ERR"), the row colours and tips, the store entries override formulas read, and the
// quarter and year totals. A total covers its whole quarter or year even when the grid starts
// inside it: the running sums start from the earlier periods' values.
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/core/items/series_numbers.h"
#include "app/core/utilities/number_functions.h"
#include "app/core/utilities/rgb_colour.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/state/project_settings_record.h"
#include "app/document/document/state/row_definitions.h"
#include "app/document/navigation/level_tree.h"
#include "app/document/views/view_panes.h"
#include "app/ui/override/override_colours.h"
#include "app/ui/override/override_view.h"
#include "platform/strings/child_project_string_ids.h"
#include "platform/strings/override_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {

using platform::GetResourceString;

namespace {

// Compared with a row's Format. Only rows with this format are rounded before they are shown,
// stored and summed.
constexpr int kCurrencyFormat = 2;
// Handed to Darkened by WriteTotal. The year's amount is the larger, so a row's year total is set
// further from the row colour than its quarter total.
constexpr int kQuarterDarkening = 20;
constexpr int kYearDarkening = 30;

// A value counts as missing when it is the kMissingValue marker, and also when it is NaN or
// infinite, because one such number added to a running sum would spoil the whole total.
bool IsMissing(double value) { return value == kMissingValue || !std::isfinite(value); }

// The row kinds whose values come from the row's value map.
bool TakesRowValues(const ExtType& type) {
  // The fill pass loads the value map of these kinds once per row and then looks each period up in
  // it. Kinds 6 and 7 are absent because the pass asks the hierarchy for them one cell at a time.
  switch (type.kind) {
    case 2:
    case 3:
    case 8:
    case 11:
    case 13:
    case 14:
    case 15:
    case 16:
      return true;
    default:
      return type.IsStatForecastRow();
  }
}

// Whether a row defined at its level applies to an item at `level`.
bool AppliesAtLevel(const ExtType& type, int level) {
  // HierLevel -1 fits all levels. A row with a smaller level number than the item's needs
  // Disaggregate, one with a larger number needs a non-zero Aggregable. With HierLevel 2, an item
  // at level 3 depends on Disaggregate alone and an item at level 1 on Aggregable alone.
  return type.HierLevel == level || type.HierLevel == -1 || (type.HierLevel < level && type.Disaggregate) ||
         (type.HierLevel > level && type.Aggregable != 0);
}

Colour Darkened(Colour colour, int amount) {
  return RgbColour::FromPacked(colour).Lighten(static_cast<std::int16_t>(-amount));
}

// Running sums of the rows over a quarter and a year (grid row -> sum).
struct Accumulators {
  std::map<int, double> quarter;
  std::map<int, double> year;
  void Add(int row, double value) {
    // A row without an entry starts at 0 here, so the first Add also creates the entry that later
    // makes a total column show a number.
    quarter[row] += value;
    year[row] += value;
  }
};

// One catalogue row as the passes read it: its settings, its definition for the hierarchy
// and its values for the active item.
struct CatalogueRow {
  // Not owned: it is the pointer FindRowType returned, and it is read only while the pass runs.
  const ExtType* type = nullptr;
  RowDefinition definition;
  PeriodMap values;
  // Set once the hierarchy has been asked for the values, so an empty map with this flag means "no
  // values" and without it "not loaded".
  bool hasValues = false;
};

// The stored definition is taken only when its kind agrees too, since a name alone could lead to a
// row of another kind. Otherwise the definition is built from the row type itself.
RowDefinition DefinitionOf(const CScriptDoc& doc, const ExtType& type) {
  std::optional<RowDefinition> found = FindRowDefinitionByName(doc.ProjectSettings(), type.name);
  if (found && found->kind == type.kind) return *found;
  return ToRowDefinition(type, type.index);
}

// The sum of the row's present values from `from` to `to`.
double SumRowValues(const CItemHierarchy& tree, int item, const RowDefinition& row, int from, int to) {
  // Stays 0 for an empty range. Seed relies on this at the first period of a quarter or year,
  // where `to` is one less than `from`.
  double sum = 0;
  for (int p = from; p <= to; ++p) {
    const CellValue cell = tree.GetRowValue(item, row, p);
    // Failed, unavailable and missing cells are left out rather than making the whole sum missing.
    if (!cell.bError && !cell.bNotAvailable && !IsMissing(cell.value)) sum += cell.value;
  }
  return sum;
}

// What both passes share: the document, the item, its level and the grid.
class CatalogueFill {
 public:
  // The year length is held at 1 or more because Seed takes a remainder by it. Without a hierarchy
  // or an active item the level falls back to 0, and Tree() may be null, so callers test it.
  CatalogueFill(const COverrideView& view, CScriptDoc& doc, GridModel& grid, int periodsPerYear)
      : view_(view), grid_(grid), ppy_(std::max(periodsPerYear, 1)), item_(doc.GetActiveIndex()) {
    tree_ = doc.MainItems().GetHierarchy();
    level_ = tree_ != nullptr && item_ >= 0 ? tree_->GetPathLevel(item_) : 0;
  }

  const CItemHierarchy* Tree() const { return tree_; }
  int Level() const { return level_; }
  int Item() const { return item_; }

  // Writes a number in the row's value style (currency rows rounded first).
  void WriteNumber(int row, int column, const ExtType& type, double value) {
    // The style is chosen from the rounded value, so that style and shown number agree.
    const double shown = Rounded(type, value);
    grid_.SetNumber(row, column, shown);
    grid_.ApplyStyle({row, column, row, column}, view_.GetRowValueStyle(type, shown));
  }
  static double Rounded(const ExtType& type, double value) {
    // Keeps four decimals more than the row's Precision: a Precision of 2 rounds to 6 decimals.
    // The passes store and add this same value, so totals match what formulas read.
    return type.Format == kCurrencyFormat ? RoundToDecimals(value, type.Precision + 4) : value;
  }
  void WriteText(int row, int column, const std::string& text) { grid_.SetValue(row, column, text); }
  void SetBackground(int row, int column, Colour colour) {
    CellStyle style;
    style.interior = colour;
    grid_.ApplyStyle({row, column, row, column}, style);
  }
  void SetColours(int row, int column, Colour text, Colour background) {
    CellStyle style;
    style.textColour = text;
    style.interior = background;
    grid_.ApplyStyle({row, column, row, column}, style);
  }
  void SetReadOnly(int row, int column, bool readOnly) {
    CellStyle style;
    style.readOnly = readOnly;
    grid_.ApplyStyle({row, column, row, column}, style);
  }

  // The quarter's and the year's values before the period.
  void Seed(Accumulators& sums, int row, const RowDefinition& definition, int p) const {
    if (tree_ == nullptr) return;
    // An existing entry is left alone, so the earlier periods are read once per quarter, not once
    // per column. The total column clears the entries, which makes the next period seed again.
    if (!sums.quarter.contains(row)) {
      const int step = ppy_ / 4;
      // With 12 periods a year the step is 3. A grid that starts at period 5 gets (5 - 1) % 3 = 1,
      // so the sum runs from 4 to 4. Below 4 periods a year the step is 0 and the remainder must
      // not be taken.
      sums.quarter[row] = step > 0 ? SumRowValues(*tree_, item_, definition, p - (p - 1) % step, p - 1) : 0.0;
    }
    // With 12 periods a year and p = 5 the sum runs from period 1 to 4; at p = 13 the range is 13
    // to 12 and the sum is 0.
    if (!sums.year.contains(row))
      sums.year[row] = SumRowValues(*tree_, item_, definition, p - (p - 1) % ppy_, p - 1);
  }

  // A total cell: bold, read-only, the row colour darkened; the sum or an empty text.
  void WriteTotal(int row, int column, const ExtType& type, const double* sum, bool quarter) {
    if (sum != nullptr) {
      WriteNumber(row, column, type, *sum);
    } else {
      grid_.SetValue(row, column, "");
    }
    // Applied after the number, because WriteNumber sets the row's value style and the total's
    // look has to come last.
    CellStyle style;
    style.weight = 700;
    style.readOnly = true;
    style.interior = Darkened(type.GetBackColor(), quarter ? kQuarterDarkening : kYearDarkening);
    grid_.ApplyStyle({row, column, row, column}, style);
  }

 private:
  const COverrideView& view_;
  GridModel& grid_;
  int ppy_;
  int item_;
  const CItemHierarchy* tree_ = nullptr;
  int level_ = 0;
};

// Grid rows and columns are int while the store takes unsigned numbers; a negative one becomes 0
// instead of wrapping to a huge index.
std::uint32_t U(int value) { return static_cast<std::uint32_t>(std::max(value, 0)); }

std::string LevelText(const CScriptDoc& doc, int level) {
  // A negative level, such as the -1 of a row that fits all levels, has no column name to look up.
  if (level < 0) return GetResourceString(platform::kIdsRowCategoryAllRows);
  return GetLevelColumnName(doc, level);
}

} // namespace

// Works in two steps: it first collects the rows with their definitions and values, then walks the
// columns once. Each period column writes its cells and adds to the running sums, and a total
// column writes those sums and clears them. The totals are therefore right only when the columns
// come from left to right.
void COverrideView::FillCatalogueValueRows() {
  CItem* item = ActiveItem();
  if (item == nullptr) return;
  // A named local, so that it lives until the function ends; an unnamed temporary would be gone
  // before the first cell is written.
  const GridModel::LockReleased unlocked(m_modelRows);
  RefreshUnitNames(*m_pDoc);
  CatalogueFill fill(*this, *m_pDoc, m_modelRows, m_nPeriodsPerYear);
  const CItemHierarchy* tree = fill.Tree();
  const int index = m_pDoc->GetActiveIndex();
  const int f = ForecastStart();
  OverrideEditStore& store = m_pDoc->OverrideEditing().Edits();
  const bool locked = m_pDoc->Options().OverrideMode83 == 0;
  const bool debugTips = m_pDoc->IsDebugMode();

  std::map<int, CatalogueRow> rows;
  for (int r = 1; r <= m_modelRows.RowCount(); ++r) {
    const ExtType* type = FindRowType(*m_pDoc, kGridRows, r);
    // Grid rows without a row type get no entry, so both the period cells and the totals pass them
    // by.
    if (type == nullptr) continue;
    CatalogueRow& row = rows[r];
    row.type = type;
    row.definition = DefinitionOf(*m_pDoc, *type);
    // The definition is used for these rows only by Seed, which reads the earlier periods through
    // the hierarchy; the shown values come from the item's statistical series.
    if (type->IsStatForecastRow()) row.definition.kind = 1;
    if (tree != nullptr && TakesRowValues(*type) && !type->IsStatForecastRow()) {
      tree->GetRowValues(index, row.definition, row.values);
      row.hasValues = true;
      if (type->kind == 15 && IsCompForecastsBarVisible(*m_pDoc)) {
        // History replaces what the hierarchy gave for the same periods, starting one year before
        // the first shown one. A missing history value leaves the hierarchy's value in place.
        for (int p = GetFirstShownHistoryPeriod() - m_nPeriodsPerYear; p <= f - 1; ++p) {
          const double value = item->GetHistoryValueWithMapped(p);
          if (!IsMissing(value)) row.values[p] = value;
        }
      }
    }
  }
  // Kept for the whole pass, so each name is searched once even though the lookup is made for
  // every period column.
  std::map<std::string, int> unitsByName;
  const auto unitsIndex = [&](const std::string& name) {
    const auto cached = unitsByName.find(name);
    if (cached != unitsByName.end()) return cached->second;
    return unitsByName[name] = m_pDoc->ProjectSettings().FindUnits(name);
  };
  // For kinds 4, 5 and 9 this pass leaves the total cells untouched and does not even blank them.
  const auto totalled = [](const ExtType& type) {
    return type.kind != 9 && type.kind != 4 && type.kind != 5;
  };

  Accumulators sums;
  for (const auto& [c, p] : m_columns.columnPeriods) {
    if (p == kQuarterTotalColumn || p == kYearTotalColumn) {
      const bool quarter = p == kQuarterTotalColumn;
      std::map<int, double>& acc = quarter ? sums.quarter : sums.year;
      for (const auto& [r, row] : rows) {
        const ExtType& type = *row.type;
        if (!totalled(type)) continue;
        const auto sum = acc.find(r);
        // A sum of 0 is still shown, because what counts is that the entry exists. A row that got
        // no entry since the last total column, or one with ShowRowTotal off, gets an empty total
        // cell.
        if (sum != acc.end() && type.ShowRowTotal != 0) {
          // A row that does not add up keeps what the grid set-up wrote.
          if (type.Aggregable == 0 && type.kind != 2 && type.kind != 14 && type.kind != 16) continue;
          fill.WriteTotal(r, c, type, &sum->second, quarter);
        } else {
          fill.WriteTotal(r, c, type, nullptr, quarter);
        }
      }
      // Only the sums of this total's kind are dropped: a quarter total leaves the year running.
      acc.clear();
      continue;
    }
    // Must follow the test for total columns, whose markers are handled above. What remains here
    // without a positive period has no value to show.
    if (p <= 0) continue;
    for (const auto& [r, row] : rows) {
      const ExtType& type = *row.type;
      const Colour colour = type.GetBackColor();
      // The row, column and period by copy: clang 14 cannot capture structured bindings.
      const auto put = [&, gridRow = r, gridColumn = c, period = p](double v) {
        fill.WriteNumber(gridRow, gridColumn, type, v);
        // Grid, store and running sums all take the same rounding of v, so a formula that reads
        // the cell and the total beside it work from one number.
        store.SetCellNumber(kGridRows, U(gridRow), U(gridColumn), period, CatalogueFill::Rounded(type, v),
                            locked, true, false);
        sums.Add(gridRow, CatalogueFill::Rounded(type, v));
      };
      if (type.IsStatForecastRow()) {
        if (item->HasSeriesValue(kSeriesStatistical, p)) {
          // Has to run before put: Add would create the entry, and Seed would then skip the row
          // and lose the periods before the grid's start. Without a value neither runs, so a
          // quarter with no statistical value has an empty total.
          fill.Seed(sums, r, row.definition, p);
          put(item->GetSeriesValue(kSeriesStatistical, p, true));
        } else {
          fill.WriteText(r, c, "");
        }
        fill.SetBackground(r, c, colour);
        continue;
      }
      switch (type.kind) {
        case 6:
        case 7: {
          // Seeding comes before the value is known, so with a hierarchy the row's total shows a
          // number even when all its shown cells are empty.
          fill.Seed(sums, r, row.definition, p);
          CellValue value{kMissingValue, false, false, {}};
          // A row that is not displayed is worked out only when the option asks for it. Otherwise
          // the value stays missing and the cell is empty, with no store entry written.
          if ((type.Display > 0 || m_pDoc->Options().CalcHiddenRows != 0) && tree != nullptr)
            value = tree->GetRowValue(index, row.definition, p);
          if (!value.bError && !value.bNotAvailable && !IsMissing(value.value)) {
            put(value.value);
          } else {
            fill.WriteText(r, c, "");
          }
          fill.SetBackground(r, c, colour);
          break;
        }
        case 8:
        case 11:
        case 15: {
          fill.Seed(sums, r, row.definition, p);
          const auto value = row.values.find(p);
          if (value != row.values.end() && !IsMissing(value->second)) {
            put(value->second);
          } else {
            fill.WriteText(r, c, "");
          }
          fill.SetBackground(r, c, colour);
          break;
        }
        case 2: {
          const int units = unitsIndex(type.name);
          fill.Seed(sums, r, row.definition, p);
          // Periods before the forecast start take the history series, later ones the adjusted
          // series. With a start of 37, period 36 is history and 37 is adjusted.
          const double v = tree != nullptr ? tree->GetAggregateValue(
                                                 index, p < f ? kSeriesHistory : kSeriesAdjusted, p, units)
                                           : kMissingValue;
          if (!IsMissing(v)) {
            fill.WriteNumber(r, c, type, v);
            sums.Add(r, CatalogueFill::Rounded(type, v));
          } else {
            fill.WriteText(r, c, "");
          }
          // Unlike in put, a store entry is written for a missing value as well: the grid shows an
          // empty text while the store holds 0.
          store.SetCellNumber(kGridRows, U(r), U(c), p, IsMissing(v) ? 0.0 : CatalogueFill::Rounded(type, v),
                              locked, true, false);
          // The fence applies only with the option on, a fence above 0 for the item and the period
          // inside it; its colour then replaces the row colour.
          const bool fenced = m_pDoc->Options().UseTimeFence != 0 && tree != nullptr &&
                              tree->GetTimeFence(index) > 0 && tree->IsInTimeFence(index, p);
          fill.SetBackground(r, c, fenced ? override_colours::kTimeFenceCatalogueBack : colour);
          break;
        }
        case 3:
        case 13:
        case 14:
        case 16: {
          // Four outcomes follow: a number, "ERR" when the map holds a missing value for the
          // period, an empty grey cell when the map has no entry, and "NA" when the row does not
          // apply or was not loaded. Only the first and third add to the sums.
          if (AppliesAtLevel(type, fill.Level()) && row.hasValues) {
            fill.Seed(sums, r, row.definition, p);
            const auto value = row.values.find(p);
            if (value != row.values.end() && !IsMissing(value->second)) {
              put(value->second);
              fill.SetBackground(r, c, colour);
            } else if (value != row.values.end()) {
              fill.WriteText(r, c, "ERR");
              // The error goes into the store as well as the grid, as the text alone would not
              // mark the store's cell.
              store.MarkCatalogueCellError(U(r), U(c));
              fill.SetBackground(r, c, colour);
            } else {
              // A period the row has no value for counts as 0 in formulas.
              fill.WriteText(r, c, "");
              fill.SetBackground(r, c, override_colours::kGreyBack);
              store.SetCellNumber(kGridRows, U(r), U(c), p, 0.0, locked, true, false);
              sums.Add(r, 0.0);
            }
          } else {
            fill.WriteText(r, c, "NA");
            fill.SetBackground(r, c, colour);
          }
          const bool parentRow = type.name == GetResourceString(platform::kIdsRowParentBaselineForecast) ||
                                 type.name == GetResourceString(platform::kIdsRowParentFinalForecast);
          // Comes after the branches above because it replaces whichever background they set, the
          // grey of an empty cell included.
          if (parentRow) fill.SetBackground(r, c, override_colours::kCollaborationBaseline);
          if (debugTips)
            SetCellTip(
                kGridRows, r, c,
                GetResourceString(platform::kIdsWordLevel) + ": " + LevelText(*m_pDoc, type.HierLevel));
          break;
        }
        case 5:
          fill.WriteText(r, c, "");
          fill.SetBackground(r, c, colour);
          break;
        default:
          break; // calculated rows have their own pass; other kinds show nothing here
      }
    }
  }
}

// Takes two steps per period column. The first prepares each calculated row's cell: stored
// formulas and comments, "NA", tips, read-only state and colours. The second enters the formulas
// of the item's level into the store in order of dependence and shows the results.
void COverrideView::FillCalculatedRows() {
  CItem* item = ActiveItem();
  if (item == nullptr) return;
  const GridModel::LockReleased unlocked(m_modelRows);
  RefreshUnitNames(*m_pDoc);
  CatalogueFill fill(*this, *m_pDoc, m_modelRows, m_nPeriodsPerYear);
  const CItemHierarchy* tree = fill.Tree();
  const int index = m_pDoc->GetActiveIndex();
  const int level = fill.Level();
  OverrideEditStore& store = m_pDoc->OverrideEditing().Edits();
  const bool forecastable = IsForecastable(item->bDefined, item->line.nKind, item->nExclusion);
  const bool isGroup = item->line.nKind == kLineGroup;
  const bool pending = m_pDoc->OverrideEditing().HasUncommittedEdits();

  std::map<std::string, int> rowByName;
  std::map<int, CatalogueRow> rows;
  for (int r = 1; r <= m_modelRows.RowCount(); ++r) {
    const ExtType* type = FindRowType(*m_pDoc, kGridRows, r);
    if (type == nullptr) continue;
    // Rows that are not calculated are named here too, so the formula loop checks `rows` again
    // before it uses a hit. If two rows share a name, the lower one in the grid is kept.
    rowByName[type->name] = r;
    if (!type->IsCalculated()) continue;
    CatalogueRow& row = rows[r];
    row.type = type;
    row.definition = DefinitionOf(*m_pDoc, *type);
    // Rows of another level take the values the hierarchy sums up or spreads down.
    if (tree != nullptr && !type->IsAtLevel(level)) {
      tree->GetRowValues(index, row.definition, row.values);
      row.hasValues = true;
    }
  }
  const RowDefinitionTable calculated = ToRowDefinitions(m_pDoc->ProjectSettings(), 4);

  // A row of another level: its value there, "NA" where it does not apply, "ERR" when missing.
  const auto writeOtherLevel = [&](int r, int c, int p, const CatalogueRow& row, Accumulators& sums) {
    const ExtType& type = *row.type;
    if (!AppliesAtLevel(type, level)) {
      fill.WriteText(r, c, "NA");
      return;
    }
    const auto value = row.values.find(p);
    if (value == row.values.end() || IsMissing(value->second)) {
      fill.WriteText(r, c, "ERR");
      return;
    }
    const double v = CatalogueFill::Rounded(type, value->second);
    fill.WriteNumber(r, c, type, v);
    // The number is also entered as the cell's formula, so the store holds a value for a row whose
    // own formulas are not worked out at this level.
    SetCellFormulaFromNumber(kGridRows, r, c, p, v, true, false);
    sums.Add(r, v);
  };
  const auto colour = [&](int r, int c, const ExtType& type) {
    // With uncommitted edits the row colour gives way to blue text on white for all calculated
    // cells, not just the edited ones.
    if (pending) {
      fill.SetColours(r, c, override_colours::kRecordBlue, override_colours::kWhite);
    } else {
      fill.SetBackground(r, c, type.GetBackColor());
    }
  };
  const auto showStoreCell = [&](int r, int c, const ExtType& type, Accumulators& sums) {
    const OverrideEditStore::OverrideCell* cell = store.FindCell(kGridRows, U(r), U(c));
    // Without a store cell the grid keeps what the first step wrote.
    if (cell == nullptr) return;
    const double v = store.GetCellValue(kGridRows, U(r), U(c));
    if (!cell->error && !cell->blank && !IsMissing(v)) {
      fill.WriteNumber(r, c, type, v);
      sums.Add(r, v);
    } else {
      // A failed, blank or missing result shows the store's text and stays out of the sums.
      fill.WriteText(r, c, cell->DisplayedText());
    }
  };

  Accumulators sums;
  for (const auto& [c, p] : m_columns.columnPeriods) {
    if (p == kQuarterTotalColumn || p == kYearTotalColumn) {
      const bool quarter = p == kQuarterTotalColumn;
      std::map<int, double>& acc = quarter ? sums.quarter : sums.year;
      for (const auto& [r, sum] : acc) {
        const auto row = rows.find(r);
        if (row == rows.end()) continue;
        fill.WriteTotal(r, c, *row->second.type, row->second.type->ShowRowTotal != 0 ? &sum : nullptr,
                        quarter);
      }
      acc.clear();
      continue;
    }
    if (p <= 0) continue;
    for (const auto& [r, row] : rows) {
      const ExtType& type = *row.type;
      const bool readOnly = !type.IsAtLevel(level);
      // With CalcRowScope the formula and comment come from the item's own record for the period;
      // otherwise they come from the row type's formulas, which are the same for all items.
      if (type.CalcRowScope) {
        if (const ItemRowCell* record = item->FindRowCell(row.definition.index, p)) {
          // A record left with neither formula nor comment clears the store's formula, so an old
          // one does not stay in the cell.
          if (record->strFormula.empty() && record->comment.empty()) {
            store.ClearCellFormula(kGridRows, U(r), U(c));
          } else {
            store.SetCellComment(kGridRows, U(r), U(c), record->comment, true);
            if (!record->strFormula.empty())
              SetCellFormulaAndStamp(kGridRows, r, c, p, record->strFormula, true, false);
            OverrideEditStore::OverrideCell& cell = store.GetOrCreateCell(kGridRows, U(r), U(c));
            // Set after the formula and comment so that the record's date and user are what the
            // cell ends up with; the tip is refreshed last, once they are in place.
            cell.stamp = record->lastUpdated;
            cell.user = record->lastUser;
            RefreshCalcCellTooltip(kGridRows, r, c);
          }
        }
      } else {
        const auto entry = type.formulas.find(p);
        if (entry == type.formulas.end()) {
          fill.WriteText(r, c, "");
          SetCellTip(kGridRows, r, c, "");
        } else {
          if (!AppliesAtLevel(type, level)) {
            fill.WriteText(r, c, "NA");
          } else if (type.IsAtLevel(level)) {
            // "NA" marks a row at the item's own level that cannot be worked out for it: one that
            // does not add up on a group, or any such row on an item that is not forecastable.
            // Other cells are filled by the formula loop.
            if ((type.Aggregable == 0 && isGroup) || !forecastable) fill.WriteText(r, c, "NA");
          } else {
            writeOtherLevel(r, c, p, row, sums);
          }
          SetCellTooltip(kGridRows, r, c, p, LevelText(*m_pDoc, type.HierLevel) + "::" + entry->second.text,
                         entry->second.comment, entry->second.lastUpdated, entry->second.lastUser, "", -1,
                         -1);
        }
      }
      // Written for both cases, so a cell left read-only under an item of another level can be
      // edited again at the row's own level.
      fill.SetReadOnly(r, c, readOnly);
      colour(r, c, type);
    }
    // Without a forecast no formula is entered; the cells keep the texts and colours given above.
    if (!forecastable) continue;
    // The formulas of the item's level, those a row refers to first.
    std::multimap<int, std::pair<std::string, std::string>> ordered;
    std::set<std::string> cycles;
    item->CollectCalculatedRowFormulas(calculated, level, p, ordered, cycles);
    // The multimap is sorted by depth, so a row's formula is entered after those of the rows it
    // refers to and finds their values in the store.
    for (const auto& [depth, named] : ordered) {
      const auto& [name, formula] = named;
      const auto at = rowByName.find(name);
      if (at == rowByName.end()) continue;
      const int g = at->second;
      const auto row = rows.find(g);
      if (row == rows.end()) continue;
      const ExtType& type = *row->second.type;
      std::string comment;
      if (type.CalcRowScope) {
        comment = store.GetComment(kGridRows, U(g), U(c));
      } else if (const auto entry = type.formulas.find(p); entry != type.formulas.end()) {
        comment = entry->second.comment;
      }
      // An empty formula and "=NULL" both mean no formula. The cell is touched only to keep a
      // comment, with an empty text beside it.
      if (formula == "=NULL" || formula.empty()) {
        if (!comment.empty()) {
          fill.WriteText(g, c, "");
          store.SetCellComment(kGridRows, U(g), U(c), comment, true);
        }
        continue;
      }
      if (!type.IsAtLevel(level)) {
        writeOtherLevel(g, c, p, row->second, sums);
        continue;
      }
      SetCellFormulaAndStamp(kGridRows, g, c, p, formula, true, false);
      // Follows the formula, as the comment has to be on the cell once the formula has been
      // entered.
      if (!comment.empty()) store.SetCellComment(kGridRows, U(g), U(c), comment, true);
      // A row in a circle of references keeps its formula in the store but is marked as failed
      // there, and its value does not reach the sums.
      if (cycles.contains(name)) {
        store.MarkCatalogueCellError(U(g), U(c));
        fill.WriteText(g, c, "ERR");
        continue;
      }
      if ((type.Aggregable == 0 && isGroup)) continue; // shows "NA"
      showStoreCell(g, c, type, sums);
      // Colours are set again because showing the number applied the row's value style over those
      // of the first step.
      colour(g, c, type);
    }
  }
}

} // namespace vantrel::ui
