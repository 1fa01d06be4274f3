/*
 * Turns project items into the baseline, inherited and final-forecast tables of a collaboration
 * workbook. With the project's own level order, BuildCollaborationGrid writes one row per item
 * and, on the final grid, extra rows below it. With a custom order, CustomLevelOrder parses the
 * definition's text, BuildCustomHierarchyNodes sums the end items that NodeFilter lets in under
 * reordered keys, and BuildCustomHierarchyGrid writes one row per node. Both ways share the period
 * window and take their values through GridValue and a ValueReader, so history, forecasts and
 * units are treated alike.
 */
#include "app/document/collaboration/collab_grids.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/hierarchy/item_scopes.h"
#include "app/core/items/item.h"
#include "app/core/items/series_numbers.h"
#include "app/document/document/items/attribute_selection.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/state/row_definitions.h"
#include "app/document/document/view_registry.h"
#include "app/document/imports/item_lists/item_lists.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {

namespace {

// Marks an absent value. Cells equal to it stay blank and sums leave it out, so it must not be
// written or added as a number.
constexpr double kMissing = -9999.0;
// Applies to the period values; attribute numbers use the decimals of the override report view
// instead.
constexpr int kValueDecimals = 6;

// The styles of one grid row: key cells, history values and forecast values.
struct RowStyles {
  int key, history, forecast;
};
// Relies on each odd style being numbered one above its even partner; changing those constants
// must keep the pairs together.
RowStyles StylesFor(bool odd) {
  const int step = odd ? 1 : 0;
  return {kStyleKeyEven + step, kStyleHistoryEven + step, kStyleForecastEven + step};
}

void SetStyled(app::SheetCell& cell, int style) { cell.SetTemplateFormat(style); }

// Values in the definition's units when it names units of the project other than the ones
// shown, else in the units shown.
class ValueReader {
 public:
  ValueReader(CScriptDoc& doc, const CollabSet& definition) {
    // An empty, unknown or currently shown unit leaves unitsIndex_ at -1, and values are then read
    // in the units shown.
    const int units = definition.Units.empty() ? -1 : doc.ProjectSettings().FindUnits(definition.Units);
    if (units >= 0 && units != doc.ProjectSettings().UnitsIndex) unitsIndex_ = units;
  }
  std::optional<double> Value(const CItem& item, int series, int period) const {
    if (!item.HasSeriesValue(series, period)) return std::nullopt;
    if (unitsIndex_ < 0) return item.GetSeriesValue(series, period, true);
    double value = 0.0;
    return item.GetSeriesValueInUnits(value, series, period, true, unitsIndex_);
  }

 private:
  int unitsIndex_ = -1;
};

// A grid's value of the item at the period: history before the first forecast period, the
// sheet's series from it on, nothing past a discontinued item's last period.
std::optional<double> GridValue(CScriptDoc& doc, const ValueReader& reader, int index, int series,
                                int period) {
  // With the forecast origin at period 24, period 24 still comes from history and 25 from the
  // requested series. An item discontinued at 26 has a value there but none at 27; its history is
  // returned before that check and is not affected.
  const CItem* item = doc.GetItem(index);
  if (item == nullptr) return std::nullopt;
  if (period <= GetForecastOriginPeriod(doc)) return reader.Value(*item, kSeriesHistory, period);
  const CItemHierarchy& hierarchy = doc.MainHierarchy();
  if (hierarchy.IsDiscontinued(index, false) && period > hierarchy.GetDiscontinuePeriod(index, false))
    return std::nullopt;
  return reader.Value(*item, series, period);
}

// Writes the headings in the order in which the item rows put their cells: levels, description,
// attributes, record type, periods. A column added here needs its counterpart in the row code, or
// the values shift under the wrong heading.
void WriteHeader(CScriptDoc& doc, const std::vector<std::string>& levelNames, bool withAttributes,
                 bool withRecordType, const std::vector<int>& periods, app::CSheetTable& table) {
  int column = 1;
  const auto put = [&](const std::string& text) {
    SetStyled(table.SetText(1, column++, text), kStyleHeader);
  };
  for (const std::string& name : levelNames) put(name);
  put(platform::GetResourceString(platform::kIdsWordDescription));
  if (withAttributes)
    for (const std::string& name : doc.Definition().FilterTypes()) put(name);
  if (withRecordType) put(platform::GetResourceString(platform::kIdsRecordTypeHeading));
  for (const int period : periods) put(GetPeriodLabel(doc, period));
}

std::vector<std::string> LevelNamesInOrder(CScriptDoc& doc, const std::vector<int>& order) {
  std::vector<std::string> names;
  // A level without a name gets an empty heading rather than none, so the headings after it keep
  // their places.
  for (const int level : order)
    names.push_back(level < static_cast<int>(doc.ReadState().LevelNames().size())
                        ? doc.ReadState().LevelNames()[static_cast<std::size_t>(level)]
                        : std::string());
  return names;
}

// Moves `column` on by one for each filter type, even where the item has no value, because the
// period cells start wherever this leaves off. A text value takes precedence over a number.
void WriteAttributeCells(CScriptDoc& doc, const CItem& item, int row, int& column, app::CSheetTable& table) {
  const int decimals = doc.ProjectSettings().views[kViewKindOverrideReport].decimals;
  for (std::size_t i = 0; i < doc.Definition().FilterTypes().size(); ++i, ++column) {
    if (i >= item.attributeValues.size()) continue;
    const AttributeValue& value = item.attributeValues[i];
    if (!value.strValue.empty()) {
      table.SetText(row, column, value.strValue);
    } else if (value.dValue != kMissing) {
      table.SetNumber(row, column, value.dValue, 0, decimals);
    }
  }
}

void WritePeriodCells(const std::vector<int>& periods, int origin, const RowStyles& styles, int row,
                      int column, app::CSheetTable& table,
                      const std::function<std::optional<double>(int)>& valueAt) {
  // A missing value leaves its cell unwritten, but the column still advances, which keeps each
  // period under its heading. Periods up to the origin get the history style.
  for (const int period : periods) {
    const std::optional<double> value = valueAt(period);
    if (value && *value != kMissing)
      SetStyled(table.SetNumber(row, column, *value, 0, kValueDecimals),
                period <= origin ? styles.history : styles.forecast);
    ++column;
  }
}

// The extra rows of an item on the final-forecast grid: the item row's cells left of the
// record type repeated, the row's name, and its values.
int WriteExtraRows(CScriptDoc& doc, const CollabSet& definition, const std::vector<int>& periods, int index,
                   int itemRow, int recordColumn, app::CSheetTable& table) {
  // Returns the last row used so the caller can go on below it: an item in row 5 with two extra
  // names fills rows 6 and 7 and returns 7. Without names it returns the item's own row.
  int row = itemRow;
  for (const std::string& name : definition.ExtTypes) {
    ++row;
    for (int column = 1; column < recordColumn; ++column)
      if (const app::SheetCell* cell = table.FindCell(itemRow, column))
        table.PutCell(row, column, std::make_unique<app::SheetCell>(*cell));
    table.SetText(row, recordColumn, name);
    // A name the project does not know keeps its row and label but gets no values, so the rows
    // stay in step with the definition's list.
    const std::optional<RowDefinition> type = FindRowDefinitionByName(doc.ProjectSettings(), name);
    if (!type) continue;
    int column = recordColumn + 1;
    for (const int period : periods) {
      const CellValue value = doc.MainHierarchy().GetRowValue(index, *type, period);
      // Errors and unavailable results are left blank as well, not just missing values.
      if (value.value != kMissing && !value.bError && !value.bNotAvailable)
        table.SetNumber(row, column, value.value, 0, kValueDecimals);
      ++column;
    }
  }
  return row;
}

// The item's key path padded with the null token to the level count.
std::vector<std::string> PaddedKey(CScriptDoc& doc, std::vector<std::string> key) {
  // Only lengthens: with 4 levels a key of 2 names gains 2 tokens, and a key already long enough
  // is returned unchanged. The negative guard matters because the count is cast to an unsigned
  // size.
  const auto levels = static_cast<std::size_t>(std::max(GetLevelCount(doc), 0));
  if (key.size() < levels) key.resize(levels, doc.Options().NullOutputToken);
  return key;
}

// The names from the ancestors down to the item itself, so position i belongs to level i. The
// index must belong to an existing item, as it is dereferenced without a test.
std::vector<std::string> KeyPathOf(CScriptDoc& doc, int index) {
  std::vector<std::string> path;
  doc.MainHierarchy().GetAncestorNames(index, path);
  path.push_back(doc.GetItem(index)->line.szName);
  return path;
}

// Decides which end items the custom-order nodes take.
class NodeFilter {
 public:
  // Does the lookups once, ahead of the loop over the items. A filter without a name or values, or
  // a list file that is absent or gives no paths, marks the whole selection as empty.
  NodeFilter(CScriptDoc& doc, const CollabSet& definition) : doc_(doc), definition_(definition) {
    if (definition.ItemsType == kItemsFiltered) {
      attribute_ = FindAttributeIndex(doc, definition.FilterName);
      empty_ = definition.FilterName.empty() || definition.FilterValues.empty();
    } else if (definition.ItemsType == kItemsHotListFile) {
      std::error_code error;
      std::vector<KeyPath> paths;
      std::string file = definition.HotList;
      if (!file.empty() && std::filesystem::exists(file, error)) ReadItemListFile(doc, file, paths);
      listed_.insert(paths.begin(), paths.end());
      empty_ = listed_.empty();
    }
  }
  bool NothingTakesPart() const { return empty_; }
  // A list file is matched against the node's reordered key, not the item's own path. For a
  // filter, the item's own attributes count only when nodes reach the full level count; above that
  // the value recorded for the group decides, and a group without a record is left out. Other item
  // types let everything in.
  bool TakesPart(int index, const std::vector<std::string>& nodeKey) const {
    if (definition_.ItemsType == kItemsHotListFile) return listed_.contains(PaddedKey(doc_, nodeKey));
    if (definition_.ItemsType != kItemsFiltered) return true;
    if (attribute_ < 0) return false;
    const auto slot = static_cast<std::size_t>(attribute_);
    if (definition_.HierLevel == GetLevelCount(doc_)) {
      const CItem* item = doc_.GetItem(index);
      return item->attributeValues.size() > slot &&
             definition_.FilterValues.contains(AttributeValueText(item->attributeValues[slot]));
    }
    const auto* record = doc_.Definition().FindGroupFilterValues(PaddedKey(doc_, nodeKey));
    return record != nullptr && record->size() > slot &&
           definition_.FilterValues.contains(AttributeValueText((*record)[slot]));
  }

 private:
  CScriptDoc& doc_;
  const CollabSet& definition_;
  // Stays -1 when the project has no attribute of that name; a filtered definition then takes no
  // item.
  int attribute_ = -1;
  bool empty_ = false;
  std::set<KeyPath> listed_;
};

// Adding {25: 5, 26: 7} to {25: 10} gives {25: 15, 26: 7}. The node may itself hold a missing
// mark, since its first item's values are copied in unchecked, and that mark then counts as 0.
void AddInto(std::map<int, double>& node, const std::map<int, double>& item) {
  for (const auto& [period, value] : item) {
    if (value == kMissing) continue;
    auto [at, added] = node.try_emplace(period, value);
    if (!added) at->second = (at->second == kMissing ? 0.0 : at->second) + value;
  }
}

} // namespace

// There is no offset 0: -1 is the origin itself and 1 the first forecast period. With the origin
// at 24, offsets -2 to 2 give 23, 24, 25 and 26 without a gap. A begin beyond the end gives no
// periods.
std::vector<int> CollabWindowPeriods(CScriptDoc& doc, const CollabSet& definition) {
  const int origin = GetForecastOriginPeriod(doc);
  std::vector<int> periods;
  for (int offset = definition.OffsetBegin; offset <= definition.OffsetEnd; ++offset)
    if (offset != 0) periods.push_back(offset < 0 ? origin + offset + 1 : origin + offset);
  return periods;
}

// Reads single digits separated by "-" into zero-based levels: "2-1-3" becomes 1, 0, 2. An empty
// result means the text is unusable: a digit above the level count, two digits in a row, a
// misplaced dash, or fewer levels than HierLevel asks for. On success the whole order is returned,
// even if HierLevel uses just its beginning.
std::vector<int> CustomLevelOrder(CScriptDoc& doc, const CollabSet& definition) {
  std::vector<int> order;
  const int levels = GetLevelCount(doc);
  bool digitExpected = true;
  for (const char c : definition.Hierarchy) {
    if (digitExpected && c >= '1' && c <= '9' && c - '1' < levels) {
      order.push_back(c - '1');
    } else if (digitExpected || c != '-') {
      return {};
    }
    digitExpected = !digitExpected;
  }
  if (digitExpected && !order.empty()) return {}; // a trailing "-"
  if (definition.HierLevel < 1 || definition.HierLevel > static_cast<int>(order.size())) return {};
  return order;
}

// Leaves `nodes` empty when the order is invalid, the project has no items or the filter takes
// none, which the export reports as nothing to export.
void BuildCustomHierarchyNodes(CScriptDoc& doc, const CollabSet& definition, CollabNodes& nodes) {
  nodes.clear();
  const std::vector<int> order = CustomLevelOrder(doc, definition);
  if (order.empty() || doc.GetMainItemCount() == 0) return;
  const NodeFilter filter(doc, definition);
  if (filter.NothingTakesPart()) return;
  const ValueReader reader(doc, definition);
  const std::vector<int> periods = CollabWindowPeriods(doc, definition);
  std::vector<int> items;
  doc.MainHierarchy().CollectItemsInScope(items, kScopeEndItems, true, -1);
  for (const int index : items) {
    const std::vector<std::string> path = KeyPathOf(doc, index);
    CollabNode key;
    // Picks the first HierLevel names in the custom order: the path East, Shoes, Red with "2-1-3"
    // and HierLevel 2 gives Shoes, East, and the items of all colours there add up in one node.
    // Levels an item's path does not reach are skipped.
    for (std::size_t i = 0; i < static_cast<std::size_t>(definition.HierLevel); ++i)
      if (static_cast<std::size_t>(order[i]) < path.size())
        key.push_back(path[static_cast<std::size_t>(order[i])]);
    if (!filter.TakesPart(index, key)) continue;
    CollabNodeValues values;
    for (const int period : periods) {
      const std::optional<double> baseline = GridValue(doc, reader, index, kSeriesBaseline, period);
      const std::optional<double> final = GridValue(doc, reader, index, kSeriesAdjusted, period);
      // Periods without a value are not entered, so a node's cell stays blank unless at least one
      // of its items has a value there.
      if (baseline) values.baseline[period] = *baseline;
      if (final) values.final[period] = *final;
    }
    // The first item of a node brings its values along when the node is created. Adding them again
    // would count that item twice, hence the jump past the sums.
    auto [node, added] = nodes.try_emplace(std::move(key), values);
    if (added) continue;
    AddInto(node->second.baseline, values.baseline);
    AddInto(node->second.final, values.final);
  }
}

void BuildCollaborationGrid(CScriptDoc& doc, const std::vector<int>& items, int series,
                            const CollabSet& definition, app::CSheetTable& table, bool withAttributes) {
  table.Clear();
  const bool final = series == kSeriesAdjusted;
  const int levels = GetLevelCount(doc);
  const std::vector<int> periods = CollabWindowPeriods(doc, definition);
  const int origin = GetForecastOriginPeriod(doc);
  std::vector<std::string> levelNames = doc.ReadState().LevelNames();
  // The list of names may be shorter or longer than the level count; the resize gives exactly one
  // heading per key column.
  levelNames.resize(static_cast<std::size_t>(std::max(levels, 0)));
  WriteHeader(doc, levelNames, withAttributes, final, periods, table);
  const ValueReader reader(doc, definition);
  const std::string recordType = platform::GetResourceString(platform::kIdsRowAdjustedForecast);
  int row = 1;
  for (std::size_t k = 0; k < items.size(); ++k) {
    const int index = items[k];
    const CItem* item = doc.GetItem(index);
    if (item == nullptr) continue;
    ++row;
    // The stripes follow the item's position in the list, not the row, so extra rows in between do
    // not upset the alternation.
    const RowStyles styles = StylesFor(k % 2 == 1);
    const std::vector<std::string> path = KeyPathOf(doc, index);
    int column = 1;
    for (; column <= levels; ++column) {
      const auto at = static_cast<std::size_t>(column - 1);
      SetStyled(table.SetText(row, column, at < path.size() ? path[at] : doc.Options().NullOutputToken),
                styles.key);
    }
    table.SetText(row, column++, item->strDescription);
    if (withAttributes) WriteAttributeCells(doc, *item, row, column, table);
    // Remembered because WriteExtraRows repeats the cells to the left of this column and puts its
    // own label into it.
    const int recordColumn = column;
    if (final) table.SetText(row, column++, recordType);
    WritePeriodCells(periods, origin, styles, row, column, table,
                     [&](int period) { return GridValue(doc, reader, index, series, period); });
    // Takes over the last row used, or the next item would overwrite the extra rows.
    if (final) row = WriteExtraRows(doc, definition, periods, index, row, recordColumn, table);
  }
}

void BuildCustomHierarchyGrid(CScriptDoc& doc, const CollabNodes& nodes, int series,
                              const CollabSet& definition, app::CSheetTable& table, bool withAttributes) {
  table.Clear();
  // Reads the digits without checking the text, so the order must already have passed
  // CustomLevelOrder.
  std::vector<int> named;
  for (const char c : definition.Hierarchy)
    if (c >= '1' && c <= '9') named.push_back(c - '1');
  const std::vector<int> periods = CollabWindowPeriods(doc, definition);
  const int origin = GetForecastOriginPeriod(doc);
  WriteHeader(doc, LevelNamesInOrder(doc, named), withAttributes, false, periods, table);
  const int keyColumns = std::max(GetLevelCount(doc), static_cast<int>(named.size()));
  const std::string notAvailable = "NA";
  int row = 1;
  for (const auto& [key, values] : nodes) {
    ++row;
    const RowStyles styles = StylesFor(row % 2 == 0);
    int column = 1;
    for (; column <= keyColumns; ++column) {
      const auto at = static_cast<std::size_t>(column - 1);
      // Key columns beyond the node's depth get "NULL": a two-name key in a four-level project is
      // followed by two of them.
      SetStyled(table.SetText(row, column, at < key.size() ? key[at] : "NULL"), styles.key);
    }
    // Nodes carry sums for baseline and final only, so the inherited grid has nothing but key
    // cells in its rows.
    if (series == kSeriesInheritedOverrides) continue;
    // A node can combine several items, so there is no one description or attribute value to show.
    table.SetText(row, column++, notAvailable);
    if (withAttributes)
      for (std::size_t i = 0; i < doc.Definition().FilterTypes().size(); ++i)
        table.SetText(row, column++, notAvailable);
    const std::map<int, double>& sums = series == kSeriesBaseline ? values.baseline : values.final;
    WritePeriodCells(periods, origin, styles, row, column, table, [&](int period) -> std::optional<double> {
      // A period without a sum is passed on as no value, which leaves the cell blank instead of
      // showing 0.
      const auto found = sums.find(period);
      if (found == sums.end()) return std::nullopt;
      return found->second;
    });
  }
}

} // namespace vantrel
