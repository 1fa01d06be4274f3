// ZeltInputReads: input tables laid out in the sheet table (series side by side, per-item
// attributes one column per name), and series records handed to another database in the
// table TEMP.
#include <climits>
#include <new>
#include <set>
#include <tuple>

#include "app/data/odbc/catalog.h"
#include "app/data/odbc/create_table.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/inputs/zelt_input_common.h"
#include "app/data/project_db/inputs/zelt_input_reads.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_item_keys.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_tables.h"
#include "app/data/sheet/sheet_table.h"
#include "platform/strings/string_ids.h"

namespace vantrel::data {

using namespace zelt_input;

namespace {

// Stands for "no number" throughout: a null cell read into a series, an attribute that holds text,
// and a value written to TEMP as NULL. A real -9999 in the data cannot be told apart from it.
constexpr double kMissing = -9999.0;

// One series of an input table: its calendar and values by absolute period.
struct SheetSeries {
  std::string description;
  int periodsPerYear = 0;
  int periodsPerCycle = 0;
  // Keyed by year * periodsPerYear + period, so consecutive periods have consecutive keys even
  // across a year end.
  std::map<int, double> values;
};

// Why a sheet read stopped, with what the message needs.
struct SheetStop {
  enum Kind { None, Duplicate, PeriodsPerYear, PeriodsPerCycle } kind = None;
  std::string path;
  std::string detail; // the period label, or the attribute name
};

// Takes the key from the first `levels` columns, so the select has to list the level columns
// first. With nullForEmpty a blank level becomes the text "NULL"; without it the level stays
// empty.
std::vector<std::string> RowKey(const SqlQuery& query, std::size_t row, int levels, bool nullForEmpty) {
  std::vector<std::string> key(static_cast<std::size_t>(levels));
  for (std::size_t part = 0; part < key.size(); ++part) {
    key[part] = Trimmed(query.GetText(row, part));
    if (nullForEmpty && key[part].empty()) key[part] = "NULL";
  }
  return key;
}

// The rows of a layout-44 result into series; the smallest absolute period read is kept.
int CollectSheetSeries(const SqlQuery& query, int levels,
                       std::map<std::vector<std::string>, SheetSeries>& series, int& smallest,
                       SheetStop& stop, ProgressScope& progress, const app::PeriodLabelStyle& style) {
  // Offset of the first column after the levels: description at l, year at l + 1, period at l + 2,
  // periods per year at l + 3, periods per cycle at l + 4 and value at l + 5.
  const auto l = static_cast<std::size_t>(levels);
  int rowsRead = 0;
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    progress.Row(row);
    const std::vector<std::string> key = RowKey(query, row, levels, false);
    // The first row of an item supplies its description and calendar. Later rows add only values,
    // and what they hold in those other columns is not compared.
    auto [entry, created] = series.try_emplace(key);
    SheetSeries& record = entry->second;
    if (created) {
      record.description = query.GetText(row, l);
      record.periodsPerYear = query.GetInt(row, l + 3);
      record.periodsPerCycle = query.GetInt(row, l + 4);
      // Checked before the first period is computed, because the absolute number is meaningless
      // without a positive periods per year. If both counts are below 1, periods per year is the
      // one reported.
      if (record.periodsPerYear < 1 || record.periodsPerCycle < 1) {
        stop.kind = record.periodsPerYear < 1 ? SheetStop::PeriodsPerYear : SheetStop::PeriodsPerCycle;
        stop.path = FormatItemPath(key);
        // The record reference dies with the entry, so the stop kind is settled before the erase;
        // the path comes from the separate key.
        series.erase(entry);
        return rowsRead;
      }
    }
    // With 12 periods per year, year 2020 and period 3 give 2020 * 12 + 3 = 24243.
    const int absolute = query.GetInt(row, l + 1) * record.periodsPerYear + query.GetInt(row, l + 2);
    smallest = std::min(smallest, absolute);
    const DbValue cell = query.GetValue(row, l + 5);
    // A null cell still takes up its period: it counts as a row read, and a second row for the
    // same period is a duplicate.
    const double value = cell.kind == DbKind::Null ? kMissing : DBVariantToDouble(cell);
    // The first value of a period is kept; the row that repeats it ends the read and is not
    // counted.
    if (!record.values.try_emplace(absolute, value).second) {
      stop.kind = SheetStop::Duplicate;
      stop.path = FormatItemPath(key);
      const auto [year, period] = YearAndPeriod(absolute, record.periodsPerYear);
      stop.detail = PeriodLabelOrNa(year, period, record.periodsPerYear, record.periodsPerCycle, style);
      return rowsRead;
    }
    ++rowsRead;
  }
  return rowsRead;
}

// Heading row: the level columns, then the texts from column `levels` on.
void PutHeadings(app::CSheetTable& sheet, int levels, const std::vector<std::string>& texts) {
  for (int level = 0; level < levels; ++level) sheet.SetText(0, level, ItemIdColumnName(level));
  int column = levels;
  for (const std::string& text : texts) sheet.SetText(0, column++, text);
}

// The series side by side: every row starts at the smallest period read.
void FillSeriesSheet(app::CSheetTable& sheet, int levels,
                     const std::map<std::vector<std::string>, SheetSeries>& series, int smallest,
                     ProgressScope& progress) {
  // Only the description gets a heading. The four calendar columns and the values after them have
  // none.
  PutHeadings(sheet, levels, {"DESCRIPTION"});
  int row = 1;
  for (const auto& [key, record] : series) {
    progress.Row(static_cast<std::size_t>(row - 1));
    for (int level = 0; level < levels; ++level)
      sheet.SetText(row, level, key[static_cast<std::size_t>(level)]);
    sheet.SetText(row, levels, record.description);
    // The common start is turned back into a year and period with the series' own periods per
    // year.
    const auto [year, period] = YearAndPeriod(smallest, record.periodsPerYear);
    sheet.SetInteger(row, levels + 1, year);
    sheet.SetInteger(row, levels + 2, period);
    sheet.SetInteger(row, levels + 3, record.periodsPerYear);
    sheet.SetInteger(row, levels + 4, record.periodsPerCycle);
    // With 2 levels and a smallest period of 24241, period 24243 lands in column 2 + 5 + 2 = 9.
    // The offset cannot be negative, since smallest is the minimum over all series. Periods
    // without a row are not written, while null cells appear as -9999.
    for (const auto& [absolute, value] : record.values)
      sheet.SetNumber(row, levels + 5 + absolute - smallest, value);
    ++row;
  }
}

} // namespace

int ZeltInputReads::ReadInputTableToSheet(std::string_view table, app::CSheetTable& sheet) {
  if (!InputLevelCheck(table)) return 0;
  const int levels = db_.LevelCount();
  const std::optional<std::string> tableSql = InputTableSql(db_.Connection(), table);
  int rowsRead = 0;
  SheetStop stop;
  if (levels >= 1 && tableSql && VerifyInputLayout(zelt::kViewInput, table, true)) {
    SqlQuery query(db_.Connection());
    ApplyQueryTimeout(query);
    ProgressScope progress(runDoc_ != nullptr ? runDoc_->Progress() : nullptr,
                           2 * std::int64_t{CountTableRows(db_.Connection(), table)});
    // Grouping does not depend on the row order, because the map sorts the series by key. The
    // order only decides which row of an item comes first and so supplies its description and
    // calendar.
    const std::string order = db_.GetDbmsKind() == DbmsKind::Db2 ? LevelColumnList(levels) : std::string();
    if (!query.Execute(BuildSelect(LayoutColumns(zelt::kViewInput), *tableSql, order, db_.GetDbmsKind()),
                       true)) {
      // Leaves at once, so a failed query does not also bring up the layout message that zero rows
      // would cause below.
      return 0;
    }
    try {
      std::map<std::vector<std::string>, SheetSeries> series;
      // Any real period replaces this start value. With no rows it stays, but then there is no
      // series to place by it.
      int smallest = INT_MAX;
      rowsRead =
          CollectSheetSeries(query, levels, series, smallest, stop, progress, LabelStyleOf(db_.Document()));
      // A bad calendar leaves the sheet untouched. A duplicate still fills it with the rows read
      // before the repeated one, although the method then returns 0.
      if (stop.kind != SheetStop::PeriodsPerYear && stop.kind != SheetStop::PeriodsPerCycle) {
        const auto count = static_cast<std::int64_t>(series.size());
        progress.Restart(count, count / 2);
        FillSeriesSheet(sheet, levels, series, smallest, progress);
      }
    } catch (const std::bad_alloc&) {
      // Memory can run out halfway through the filling, so a partly written sheet is emptied.
      sheet.Clear();
      Show(db_.Connection(), platform::kIdsOutOfMemory, {});
      return 0;
    }
  }
  if (stop.kind == SheetStop::Duplicate) {
    Show(db_.Connection(), platform::kIdsDuplicateTableEntries, {stop.path, stop.detail, std::string(table)});
  } else if (stop.kind != SheetStop::None) {
    Show(db_.Connection(),
         stop.kind == SheetStop::PeriodsPerYear ? platform::kIdsPeriodsPerYearNotPositive
                                                : platform::kIdsPeriodsPerCycleNotPositive,
         {stop.path});
  } else if (rowsRead == 0) {
    // Also reached when the database has no levels, the table gave no SQL name or its layout was
    // not accepted, since rowsRead is still 0 then.
    Show(db_.Connection(), platform::kIdsOverrideTableLayout, {std::string(table)});
  }
  return stop.kind == SheetStop::None ? rowsRead : 0;
}

namespace {

// Kind 3 has two possible layouts, and the presence of a NumValue column decides between them. The
// result 0 means the kind has no layout, and the caller gives up on it.
int AttributeLayout(int kind, bool hasNumValue) {
  switch (kind) {
    case 3:
      return hasNumValue ? zelt::kViewInputDefinitions : zelt::kViewInputConversions;
    case 9:
      return zelt::kViewInputFilters;
    case 10:
      return zelt::kViewInputDefinitions;
    default:
      return 0;
  }
}

// One attribute of an item: a text (filters) or a number.
struct AttributeEntry {
  // Keeps its default for a text entry; the sheet filling tells text from number by that alone.
  double number = kMissing;
  std::string text;
};
using AttributeRecords = std::map<std::vector<std::string>, std::map<std::string, AttributeEntry>>;

bool CollectAttributes(const SqlQuery& query, int levels, int kind, AttributeRecords& records,
                       std::set<std::string>& names, SheetStop& stop, ProgressScope& progress) {
  const auto l = static_cast<std::size_t>(levels);
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    progress.Row(row);
    std::vector<std::string> key = RowKey(query, row, levels, true);
    std::string name = Trimmed(query.GetText(row, l));
    // Gathered over all items, so an attribute that only one item has still gets a column.
    names.insert(name);
    AttributeEntry entry;
    if (kind == 9) {
      entry.text = query.GetText(row, l + 1);
    } else {
      entry.number = DBVariantToDouble(query.GetValue(row, l + 1));
    }
    auto& attributes = records[key];
    // An attribute may occur once per item. Blank levels were turned into "NULL" above, so rows
    // that differ only in blank versus "NULL" count as the same item.
    if (!attributes.try_emplace(name, std::move(entry)).second) {
      stop.kind = SheetStop::Duplicate;
      stop.path = FormatItemPath(key);
      stop.detail = std::move(name);
      return false;
    }
  }
  return true;
}

void FillAttributeSheet(app::CSheetTable& sheet, int levels, const AttributeRecords& records,
                        const std::set<std::string>& names, ProgressScope& progress) {
  std::map<std::string, int> columnOf;
  int column = levels;
  // The set's sorted order fixes the columns, and the headings are written from the same set, so
  // both agree. With 2 levels, the names "Color" and "Size" get columns 2 and 3.
  for (const std::string& name : names) columnOf[name] = column++;
  int row = 1;
  for (const auto& [key, attributes] : records) {
    progress.Row(static_cast<std::size_t>(row - 1));
    for (int level = 0; level < levels; ++level)
      sheet.SetText(row, level, key[static_cast<std::size_t>(level)]);
    for (const auto& [name, entry] : attributes) {
      if (entry.number == kMissing) {
        sheet.SetText(row, columnOf[name], entry.text);
      } else {
        sheet.SetNumber(row, columnOf[name], entry.number);
      }
    }
    ++row;
  }
}

} // namespace

bool ZeltInputReads::ReadItemAttributesToSheet(std::string_view table, app::CSheetTable& sheet, int kind) {
  if (!InputLevelCheck(table)) return false;
  const int levels = db_.LevelCount();
  const int layoutId = AttributeLayout(kind, ColumnExists(db_.Connection(), table, "NumValue"));
  if (layoutId == 0) return false;
  // The table is the planner's own: it is only checked, never created.
  const std::optional<std::string> tableSql = InputTableSql(db_.Connection(), table);
  if (!tableSql || !VerifyInputLayout(layoutId, table, kind != 3)) return false;
  // On Db2 a fixed range replaces the row count, so no counting query runs there; it affects only
  // the progress display.
  const std::int64_t range =
      db_.GetDbmsKind() == DbmsKind::Db2 ? 100000 : CountTableRows(db_.Connection(), table);
  ProgressScope progress(runDoc_ != nullptr ? runDoc_->Progress() : nullptr, 2 * range);
  SqlQuery query(db_.Connection());
  if (db_.GetDbmsKind() != DbmsKind::Db2) ApplyQueryTimeout(query);
  AttributeRecords records;
  std::set<std::string> names;
  SheetStop stop;
  bool result = query.Execute(BuildSelect(LayoutColumns(layoutId), *tableSql, {}, db_.GetDbmsKind()), true);
  if (result) result = CollectAttributes(query, levels, kind, records, names, stop, progress);
  // Written even after a failure. A duplicate leaves a sheet with the names met so far as headings
  // and no item rows, unlike the series read, which keeps its partial rows.
  PutHeadings(sheet, levels, std::vector<std::string>(names.begin(), names.end()));
  if (result) {
    const auto count = static_cast<std::int64_t>(records.size());
    progress.Restart(count, count / 2);
    FillAttributeSheet(sheet, levels, records, names, progress);
  }
  if (stop.kind == SheetStop::Duplicate)
    Show(db_.Connection(), platform::kIdsDuplicateTableEntries, {stop.path, stop.detail, std::string(table)});
  return result;
}

// Takes the values from the given records, but descriptions and calendars from this project's
// items. The result tells whether TEMP ends up with rows, not whether every insert succeeded.
bool ZeltInputReads::WriteItemsToTempTable(platform::OdbcConnection& connection,
                                           const InputSeriesMap& records) {
  constexpr const char* kTempTable = "TEMP";
  const std::vector<SqlColumnDef> columns = LayoutColumns(zelt::kViewInput);
  const int maxAttrLen = schemaDoc_ != nullptr ? schemaDoc_->MaxAttrLen() : kDefaultMaxAttrLen;
  if (itemsDoc_ == nullptr ||
      !BuildCreateTableSql(connection, kTempTable, columns, maxAttrLen, false, false, true))
    return false;
  try {
    connection.BeginTransaction();
  } catch (const platform::OdbcError&) {
    return false;
  }
  std::string sql =
      std::string("INSERT INTO ") + kTempTable + " (" + FormatColumnList(columns, {}) + ") VALUES (";
  // One placeholder per layout column; the parameters below must follow the same order: levels,
  // description, year, period, the two period counts, value.
  for (std::size_t n = 0; n < columns.size(); ++n) sql += n == 0 ? "?" : ", ?";
  sql += ")";
  const auto levels = static_cast<std::size_t>(db_.LevelCount());
  for (const auto& [key, record] : records) {
    const int index = itemsDoc_->FindItemByPath(key);
    // A path this project does not know has no description or calendar to write, so its series is
    // left out.
    if (index < 0) continue;
    const ZeltItemRecord item = itemsDoc_->ItemRecord(index);
    std::vector<platform::OdbcParam> head;
    // A key shorter than the level count is padded: with 3 levels, {"A", "B"} is written as "A",
    // "B", "NULL".
    for (std::size_t level = 0; level < levels; ++level)
      head.emplace_back(level < key.size() ? key[level] : std::string("NULL"));
    head.emplace_back(item.description);
    const auto row = [&](int absolute, double value) {
      // Each row starts from a copy of the item's shared leading parameters, so head stays
      // unchanged for the next period.
      std::vector<platform::OdbcParam> params = head;
      const auto [year, period] = YearAndPeriod(absolute, item.periodsPerYear);
      for (const int number : {year, period, item.periodsPerYear, item.periodsPerCycle})
        params.push_back(IntParam(number));
      params.push_back(value == kMissing ? platform::OdbcParam{platform::OdbcNull{8}}
                                         : platform::OdbcParam{value});
      (void)data::ExecuteSql(connection, sql, true, params); // a failed row is reported; the others still go
    };
    // A series that is empty or wholly missing still gets one row, at the last historic period
    // with a NULL value, so that its item appears in the table. Once one value is real, the
    // missing periods are written too, as NULL.
    const bool anyValue = std::any_of(record.values.begin(), record.values.end(),
                                      [](const auto& entry) { return entry.second != kMissing; });
    if (anyValue) {
      for (const auto& [absolute, value] : record.values) row(absolute, value);
    } else {
      row(projectDoc_->LastHistoricPeriod(), kMissing);
    }
  }
  try {
    connection.Commit();
  } catch (const platform::OdbcError& error) {
    ReportDatabaseError(connection, error);
  }
  // Asks the database itself, after the commit, because failed rows and a failed commit are only
  // reported above and do not end the method.
  return data::TableExists(connection, kTempTable) && CountTableRows(connection, kTempTable) > 0;
}

} // namespace vantrel::data
