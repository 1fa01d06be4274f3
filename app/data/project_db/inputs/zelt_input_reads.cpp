// ZeltInputReads: series read from input tables (history, helpers, explanatory variables), the
// level and layout checks every input reader shares, and the latest period of a table.
#include "app/data/project_db/inputs/zelt_input_reads.h"

#include <algorithm>
#include <climits>
#include <new>
#include <set>
#include <tuple>

#include "app/core/items/modifier_recognisers.h"
#include "app/data/odbc/catalog.h"
#include "app/data/odbc/create_table.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/periods/period_labels.h"
#include "app/data/project_db/inputs/zelt_input_common.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/schema/zelt_table_columns.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_item_keys.h"
#include "app/data/project_db/zelt_period_checks.h"
#include "app/data/project_db/zelt_tables.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel::data {

using namespace zelt_input;

namespace {

constexpr double kMissing = -9999.0;

int SeriesLayoutOfKind(int kind) {
  switch (kind) {
    case 1:
      return zelt::kViewInput;
    case 2:
      return zelt::kViewHelpers;
    case 11:
      return zelt::kViewExplVarsOdbc;
    default:
      return zelt::kViewExtDataOdbc;
  }
}

bool IsTextValue(const DbValue& value) {
  return value.kind == DbKind::String || value.kind == DbKind::AString || value.kind == DbKind::WString;
}

// Why the reading stopped before the last row.
enum class Stop { None, Duplicate, PeriodsPerYear, PeriodsPerCycle, OutOfMemory };

// The state of one ReadInputSeries call.
struct SeriesRead {
  int kind = 0;
  int keyCount = 0;
  ZeltInputSettings settings;
  int projectPeriodsPerYear = 0;
  std::map<std::string, double> codeOfText; // the code map's inverse
  bool hasCodeMap = false;
  double highestCode = 0.0;
  bool newlyCoded = false;
  std::map<int, std::string> dates;
  std::set<std::string> dateKeys; // the helper names the date rows were filed under
  Stop stop = Stop::None;
  std::string path;
  int stopYear = 0, stopPeriod = 0, stopPpy = 0, stopPpc = 0;
};

// The first year and period of every record that holds values, from its smallest period.
template <typename Map>
void SetFirstPeriods(Map& records) {
  for (auto& [key, record] : records) {
    if (record.values.empty()) continue;
    const auto [year, period] = YearAndPeriod(record.values.begin()->first, record.nPpy);
    record.nYear = year;
    record.nPeriod = period;
  }
}

// Two values for one period when summing: the sum of those that are not missing.
double SumEntries(double stored, double added) {
  if (added == kMissing) return stored;
  if (stored == kMissing) return added;
  return stored + added;
}

// A value cell: a text with a code map is coded (a new text takes the next code), any
// other cell is read as a number.
double CellValue(const DbValue& cell, SeriesRead& read) {
  if (!IsTextValue(cell) || !read.hasCodeMap) return DBVariantToDouble(cell);
  std::string text = Trimmed(cell.text);
  if (text.empty()) text = platform::GetResourceString(platform::kIdsNoEvents);
  const auto found = read.codeOfText.find(text);
  if (found != read.codeOfText.end()) return found->second;
  read.highestCode += 1.0;
  read.codeOfText.emplace(std::move(text), read.highestCode);
  read.newlyCoded = true;
  return read.highestCode;
}

// Stores the value at the period; a second value there is summed when the project says so,
// else it stops the reading (false) with the duplicate's details in `read`.
bool StoreSeriesValue(const ZeltDbDocument* document, InputItemRecord& series,
                      const std::vector<std::string>& key, int absolute, double value, SeriesRead& read) {
  const auto [stored, added] = series.values.try_emplace(absolute, value);
  if (added) return true;
  if (!read.settings.histDupeSum) {
    read.stop = Stop::Duplicate;
    read.path = FormatItemPath(key);
    read.stopPpy = series.nPpy;
    read.stopPpc = series.nPpc;
    std::tie(read.stopYear, read.stopPeriod) = YearAndPeriod(absolute, series.nPpy);
    return false;
  }
  stored->second = SumEntries(stored->second, value);
  if (document != nullptr && document->Run().DiagnosticMode()) {
    std::string where = FormatItemPath(key);
    if (series.nYear != 0 && series.nPeriod != 0 && series.nPpy != 0 && series.nPpc != 0)
      where += " (" + app::FormatPeriodLabel(absolute, series.nPpy, document->Project().LabelStyle()) + ")";
    document->Run().AddMessage(-1, "Advisory - multiple entries for " + where + " will be summed into one.");
  }
  return true;
}

// The year and period of every row, and its periods per year and per cycle where the table
// has them: a row whose numbers lie outside the supported calendar is not read, so that the
// row's absolute period (year x periods per year + period) stays within int.
std::vector<CalendarColumn> CalendarColumnsOf(const SeriesRead& read) {
  const auto k = static_cast<std::size_t>(read.keyCount);
  std::vector<CalendarColumn> columns = {{k + 1, app::kYearRange, {}},
                                         {k + 2, app::kPeriodsPerYearRange, {}}};
  if (read.kind == 1 || read.kind == 2) {
    columns.push_back({k + 3, app::kPeriodsPerYearRange, {}});
    columns.push_back({k + 4, app::kPeriodsPerYearRange, {}});
  }
  return columns;
}

// A new record: description from the row (not trimmed), calendar from the row's Ppy and Ppc
// columns or from the project; false when either is below 1 (the stop is in `read`).
bool StartRecord(const SqlQuery& query, std::size_t row, std::string_view table, SeriesRead& read,
                 InputItemRecord& series) {
  const auto k = static_cast<std::size_t>(read.keyCount);
  const bool calendarColumns = read.kind == 1 || read.kind == 2;
  series.strDescription = query.GetText(row, k);
  series.strSource = std::string(table);
  series.nKind = ZeltInputReads::LineKindOfSlot(read.kind);
  series.nPpy = calendarColumns ? query.GetInt(row, k + 3) : read.projectPeriodsPerYear;
  series.nPpc = calendarColumns ? query.GetInt(row, k + 4) : read.settings.periodsPerCycle;
  if (series.nPpy >= 1 && series.nPpc >= 1) return true;
  read.stop = series.nPpy < 1 ? Stop::PeriodsPerYear : Stop::PeriodsPerCycle;
  return false;
}

// The description of a "_DATE" row's period: a text as it is, a date or number through the
// document's date formatter.
void CollectDate(const ZeltDbDocument* document, const DbValue& cell, int absolute, int periodsPerYear,
                 SeriesRead& read) {
  if (IsTextValue(cell)) {
    std::string text = Trimmed(cell.text);
    if (!text.empty()) read.dates[absolute] = std::move(text);
  } else if (document != nullptr) {
    read.dates[absolute] = document->Inputs().FormatDateText(DBVariantToDouble(cell), periodsPerYear);
  }
}

// The rows in result order; false only for an invalid key part (reported into the message
// list). Other stops are left in `read` for the caller.
bool ReadSeriesRows(const ZeltDbDocument* document, const SqlQuery& query, std::string_view table,
                    SeriesRead& read, ZeltInputReads::InputSeriesMap& items,
                    ZeltInputReads::HelperSeriesMap& helpers, ProgressScope& progress) {
  const auto k = static_cast<std::size_t>(read.keyCount);
  const std::size_t valueColumn = read.kind == 1 || read.kind == 2 ? k + 5 : k + 3;
  const int maxAttrLen = document != nullptr ? document->Schema().MaxAttrLen() : kDefaultMaxAttrLen;
  const bool byName = read.kind == 2 || read.kind == 11;
  std::vector<std::string> key(k);
  for (std::size_t row = 0; row < query.RowCount() && read.stop == Stop::None; ++row) {
    progress.Row(row);
    bool allEmpty = true;
    for (std::size_t part = 0; part < k; ++part) {
      key[part] = Trimmed(query.GetText(row, part));
      allEmpty = allEmpty && key[part].empty();
    }
    if (allEmpty) continue;
    const bool dateRow =
        read.kind == 2 && read.settings.userDateLabels && platform::EqualsNoCase(key.front(), "_DATE");
    for (std::size_t part = 0; part < k; ++part) {
      if (key[part].empty() || IsValidLineName(key[part], maxAttrLen)) continue;
      if (document != nullptr) {
        document->Run().AddMessage(-1, Text(platform::kIdsInvalidVariableName,
                                            {key[part], ItemIdColumnName(static_cast<int>(part))}));
      }
      return false;
    }
    if (!byName && read.hasCodeMap) continue;
    InputItemRecord* series = nullptr;
    bool created = false;
    if (byName) {
      const auto entry = helpers.try_emplace(key.back());
      series = &entry.first->second;
      created = entry.second;
    } else {
      const auto entry = items.try_emplace(key);
      series = &entry.first->second;
      created = entry.second;
    }
    if (created && !StartRecord(query, row, table, read, *series)) {
      read.path = FormatItemPath(key);
      if (byName) {
        helpers.erase(key.back());
      } else {
        items.erase(key);
      }
      break;
    }
    if (dateRow) read.dateKeys.insert(key.back());
    const int absolute = query.GetInt(row, k + 1) * series->nPpy + query.GetInt(row, k + 2);
    const DbValue cell = query.GetValue(row, valueColumn);
    if (dateRow) {
      if (cell.kind != DbKind::Null) CollectDate(document, cell, absolute, series->nPpy, read);
      continue;
    }
    const double value = cell.kind == DbKind::Null ? kMissing : CellValue(cell, read);
    StoreSeriesValue(document, *series, key, absolute, value, read);
  }
  return true;
}

} // namespace

ZeltInputReads::ZeltInputReads(CZeltDb& db)
    : db_(db),
      projectDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Project)),
      itemsDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Items)),
      runDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Run)),
      schemaDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Schema)),
      inputDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Inputs)) {}

int ZeltInputReads::GetItemIdColumnCount(std::string_view table) {
  return NextItemIdColumnNumber(db_.Connection(), table);
}

std::vector<SqlColumnDef> ZeltInputReads::LayoutColumns(int layoutId) const {
  std::vector<SqlColumnDef> columns;
  db_.Schema().GetColumns(layoutId, columns);
  return columns;
}

bool ZeltInputReads::VerifyInputLayout(int layoutId, std::string_view table, bool showMessages) {
  return data::VerifyTableColumns(db_.Connection(), showMessages, table, LayoutColumns(layoutId));
}

bool ZeltInputReads::InputLevelCheck(std::string_view table) {
  const int next = GetItemIdColumnCount(table);
  const int documentLevels = inputDoc_ != nullptr ? inputDoc_->InputSettings().documentLevelCount : 0;
  if (documentLevels == 0 || db_.LevelCount() == 0) db_.SetLevelCount(next);
  return documentLevels == 0 || next == documentLevels;
}

void ZeltInputReads::ApplyQueryTimeout(SqlQuery& query) const {
  const int timeout = inputDoc_ != nullptr ? inputDoc_->InputSettings().queryTimeout : -1;
  if (timeout >= 0) query.SetQueryTimeout(timeout);
}

bool ZeltInputReads::ReadInputSeries(int kind, std::string_view table, InputSeriesMap& items,
                                     HelperSeriesMap& helpers, std::map<double, std::string>* codes) {
  SeriesRead read;
  read.kind = kind;
  read.settings = inputDoc_ != nullptr ? inputDoc_->InputSettings() : ZeltInputSettings{};
  read.projectPeriodsPerYear = projectDoc_ != nullptr ? projectDoc_->PeriodsPerYear() : 0;
  const int layoutId = SeriesLayoutOfKind(kind);
  read.keyCount = kind == 2 ? 1 : GetItemIdColumnCount(table);
  if (read.settings.documentLevelCount == 0 || db_.LevelCount() == 0 || kind == 2)
    db_.SetLevelCount(read.keyCount);
  read.hasCodeMap = codes != nullptr;
  if (codes != nullptr) {
    for (const auto& [code, text] : *codes) {
      read.codeOfText[text] = code;
      read.highestCode = std::max(read.highestCode, code);
    }
  }

  bool result = false;
  const std::optional<std::string> tableSql = InputTableSql(db_.Connection(), table);
  // The layout follows the table's own key count, so the column numbers below match it.
  std::vector<SqlColumnDef> columns;
  ZeltSchema::GetTableColumns(db_.Document(), db_.GetDbmsKind(), layoutId, read.keyCount, columns);
  if (read.keyCount < 1 || !tableSql || !data::VerifyTableColumns(db_.Connection(), true, table, columns)) {
    Show(db_.Connection(), platform::kIdsOverrideTableLayout, {std::string(table)});
  } else if (kind == 11 && !(ColumnExists(db_.Connection(), table, "Ppy") &&
                             ColumnExists(db_.Connection(), table, "Ppc"))) {
    return true; // a table without a calendar is read as side series
  } else {
    SqlQuery query(db_.Connection());
    ApplyQueryTimeout(query);
    ProgressScope progress(runDoc_ != nullptr ? runDoc_->Progress() : nullptr,
                           CountTableRows(db_.Connection(), table));
    if (!query.Execute(BuildSelect(columns, *tableSql,
                                   db_.GetDbmsKind() == DbmsKind::Db2 ? LevelColumnList(read.keyCount) : "",
                                   db_.GetDbmsKind()),
                       true)) {
      Show(db_.Connection(), 2438, {std::string(table)});
    } else {
      result = true;
      RefuseRowsOutsideCalendar(db_, query, table, CalendarColumnsOf(read));
      try {
        if (!ReadSeriesRows(db_.Document(), query, table, read, items, helpers, progress)) return false;
      } catch (const std::bad_alloc&) {
        items.clear();
        Show(db_.Connection(), platform::kIdsOutOfMemory, {});
        result = false;
      }
    }
  }
  SetFirstPeriods(items);
  SetFirstPeriods(helpers);
  if (read.stop == Stop::Duplicate) {
    Show(db_.Connection(), platform::kIdsDuplicateTableEntries,
         {read.path,
          PeriodLabelOrNa(read.stopYear, read.stopPeriod, read.stopPpy, read.stopPpc,
                          LabelStyleOf(db_.Document())),
          std::string(table)});
  } else if (read.stop == Stop::PeriodsPerYear || read.stop == Stop::PeriodsPerCycle) {
    Show(db_.Connection(),
         read.stop == Stop::PeriodsPerYear ? platform::kIdsPeriodsPerYearNotPositive
                                           : platform::kIdsPeriodsPerCycleNotPositive,
         {read.path});
  }
  if (read.stop != Stop::None) result = false;
  if (inputDoc_ != nullptr && kind == 2) {
    inputDoc_->SetDateDescriptions(read.dates);
    if (!read.dates.empty()) {
      for (const std::string& name : read.dateKeys) helpers.erase(name);
    }
  }
  if (codes != nullptr && result && read.newlyCoded) {
    for (const auto& [text, code] : read.codeOfText) (*codes)[code] = text;
  }
  return result;
}

int ZeltInputReads::GetLastInputPeriod(const ZeltDbDocument* document, platform::OdbcConnection& connection,
                                       std::string_view table) {
  const int next = NextItemIdColumnNumber(connection, table);
  const std::optional<std::string> tableSql = InputTableSql(connection, table);
  if (next < 1 || !tableSql) return 0;
  const std::string lowest = CZeltDb::ItemIdColumnName(next - 1);
  std::string sql = "SELECT " + lowest + ", MAX((Hist_Year * Ppy) + Hist_Period) FROM " + *tableSql +
                    " WHERE " + lowest + " IS NOT NULL GROUP BY " + lowest + " ";
  if (DetectDbms(connection) == DbmsKind::Db2 && tableSql->find('"') == std::string::npos)
    sql = platform::ToUpperText(sql);
  SqlQuery query(connection);
  const int timeout = document != nullptr ? document->Inputs().InputSettings().queryTimeout : -1;
  if (timeout >= 0) query.SetQueryTimeout(timeout);
  if (!query.Execute(sql, false)) return 0;
  int latest = 0;
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    const std::string name = Trimmed(query.GetText(row, 0));
    if (name.empty() || name.front() == '_' || name.back() == '_') continue;
    latest = std::max(latest, query.GetInt(row, 1));
  }
  return latest;
}

int ZeltInputReads::LineKindOfSlot(int slot) {
  switch (slot) {
    case 2:
      return 2;
    case 3:
      return 13;
    case 11:
      return 12;
    case 12:
      return 9;
    case 13:
      return 10;
    case 14:
      return 11;
    case 15:
      return 14;
    default: // slot 1 and every other slot
      return 1;
  }
}

} // namespace vantrel::data
