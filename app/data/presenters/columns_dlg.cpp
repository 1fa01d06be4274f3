#include "app/data/presenters/columns_dlg.h"

#include <chrono>
#include <cmath>
#include <filesystem>

#include "app/core/utilities/number_functions.h"
#include "app/core/utilities/script_line_helpers.h"
#include "app/core/utilities/string_helpers.h"
#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/periods/period_labels.h"
#include "app/data/tables/query_to_sheet.h"
#include "platform/locale/locale_info.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel::data {

namespace {

constexpr const char* kAbsPeriod = "Abs_Period";

std::string Text(int id) { return platform::GetResourceString(id); }

// Some drivers name result columns with their table ("Hist.Ppy"); names are compared
// without it.
bool IsColumnNamed(std::string_view name, std::string_view bare) {
  const std::size_t point = name.rfind('.');
  return platform::EqualsNoCase(point == std::string_view::npos ? name : name.substr(point + 1), bare);
}

// The count with the user's thousands character between groups of three digits.
std::string GroupDigits(long long value) {
  const std::string digits = std::to_string(value < 0 ? -value : value);
  const std::string separator = platform::LocaleInfo::Instance().Thousands();
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return value < 0 ? "-" + out : out;
}

// Characters, not bytes, of UTF-8 text.
int CharacterCount(const std::string& text) {
  int count = 0;
  for (const unsigned char c : text) count += (c & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

std::string FormatDateC(double oleDate) {
  DbValue value;
  const auto fields = platform::OleDate(oleDate).Fields();
  if (!fields) return {};
  value.kind = DbKind::Date;
  value.date = {fields->year, fields->month, fields->day, fields->hour, fields->minute, fields->second, 0};
  return FormatDbValue(value);
}

// The distinct values in ascending order as lines: the first 10 and those above count - 10,
// with one "..." line for the ones left out.
template <typename Set, typename Format>
std::string TooltipLines(const Set& values, Format format) {
  std::string text;
  const long long count = static_cast<long long>(values.size());
  long long position = 0;
  bool skipped = false;
  for (const auto& value : values) {
    if (position < 10 || position > count - 10) {
      if (!text.empty()) text += "\n";
      text += format(value);
    } else if (!skipped) {
      text += "\n...";
      skipped = true;
    }
    ++position;
  }
  return text;
}

} // namespace

std::size_t ColumnStatistics::DistinctCount() const {
  switch (kind) {
    case Integer:
      return ints.size();
    case Real:
      return doubles.size();
    case DateTime:
      return dates.size();
    default:
      return texts.size();
  }
}

CColumnsDlg::CColumnsDlg(platform::OdbcConnection& connection, std::string initialTable, bool useQuotesCSV,
                         bool useQuotesCSVExcel, app::PeriodLabelStyle labelStyle)
    : connection_(connection),
      initialTable_(std::move(initialTable)),
      useQuotesCSV_(useQuotesCSV),
      useQuotesCSVExcel_(useQuotesCSVExcel),
      labelStyle_(std::move(labelStyle)) {}

void CColumnsDlg::OnInitDialog() {
  std::string database = GetDatabaseFileName(connection_);
  if (DetectDbms(connection_) == DbmsKind::Access)
    database = std::filesystem::path(database).filename().string();
  heading_ = app::ReplaceFirst(Text(platform::kIdsDatabaseContents), "%s", database) + " (" +
             GetDbmsName(connection_) + ", " + GetDbmsVersion(connection_) + ")";

  tables_.clear();
  entries_.clear();
  ListProjectTables(connection_, tables_);
  selection_ = tables_.empty() ? -1 : 0;
  for (std::size_t i = 0; i < tables_.size(); ++i) {
    const std::string& name = tables_[i].tableName;
    std::string entry = name;
    if (HasLayout(name, false)) entry += " (*)";
    if (HasLayout(name, true)) entry += " (**)";
    entries_.push_back(entry);
    if (name == initialTable_) selection_ = static_cast<int>(i);
  }
  RefreshPreview();
}

void CColumnsDlg::SelectTable(int index) {
  selection_ = index >= 0 && index < static_cast<int>(tables_.size()) ? index : -1;
  RefreshPreview();
}

void CColumnsDlg::SetExplore(bool explore) {
  explore_ = explore;
  RefreshPreview();
}

std::string CColumnsDlg::GetSelectedTableName() const {
  return selection_ >= 0 && selection_ < static_cast<int>(tables_.size()) ? tables_[selection_].tableName
                                                                          : std::string();
}

std::vector<std::string> CColumnsDlg::FillColumnMap(int keyLevels, bool conversionFactors) {
  std::vector<std::string> names;
  for (int level = 0; level < keyLevels; ++level) names.push_back(ItemIdColumnName(level));
  names.push_back("Description");
  if (conversionFactors) {
    names.push_back("ConvFactor");
  } else {
    for (const char* name : {"Hist_Year", "Hist_Period", "Ppy", "Ppc", "Hist_Value"}) names.push_back(name);
  }
  return names;
}

bool CColumnsDlg::HasLayout(const std::string& table, bool conversionFactors) {
  if (table.empty()) return false;
  const int levels = NextItemIdColumnNumber(connection_, table);
  if (levels == 0) return false;
  std::vector<CColumnInfo> columns;
  ListTableColumns(connection_, table, columns, true);
  return HasAllExpectedColumns(columns, FillColumnMap(levels, conversionFactors));
}

// ---- statistics ----

std::string CColumnsDlg::BuildStatisticsQuery(const std::string& table, bool historyLayout) {
  const auto from = QuoteSqlIdentifier(connection_, table);
  if (!from) return {};
  if (!historyLayout) return "SELECT * FROM " + *from + " ";
  std::vector<CColumnInfo> columns;
  ListTableColumns(connection_, table, columns, true);
  const std::string quote = GetIdentifierQuote(connection_);
  std::string sql = "SELECT ";
  for (const CColumnInfo& column : columns) {
    const auto name = QuoteIdentifierWith(column.columnName, quote);
    if (!name) return {};
    sql += *name + ", ";
  }
  return sql + "Hist_Year * Ppy + Hist_Period AS " + kAbsPeriod + " FROM " + *from + " ";
}

void CColumnsDlg::AddValue(ColumnStatistics& column, const DbValue& value) {
  if (value.kind == DbKind::Null) {
    ++column.nullCount;
  } else if (IsColumnNamed(column.name, kAbsPeriod) || value.kind == DbKind::Long ||
             value.kind == DbKind::UChar || value.kind == DbKind::Short) {
    // The calculated absolute period counts as a whole number whatever kind the driver gives.
    column.kind = ColumnStatistics::Integer;
    column.ints.insert(DBVariantToInt(value));
  } else if (value.kind == DbKind::AString || value.kind == DbKind::WString || value.kind == DbKind::String) {
    column.kind = ColumnStatistics::Text;
    std::string text(app::TrimWhiteSpace(SqlQuery::FormatValue(value)));
    column.widest = std::max(column.widest, CharacterCount(text));
    column.texts.insert(std::move(text));
  } else if (value.kind == DbKind::Date) {
    column.kind = ColumnStatistics::DateTime;
    column.dates.insert(DBVariantToOleDateTime(value).Value());
  } else {
    column.kind = ColumnStatistics::Real;
    column.doubles.insert(RoundToDecimals(DBVariantToDouble(value), 2));
  }
}

void CColumnsDlg::CollectColumnStatistics() {
  statistics_.clear();
  const std::string table = GetSelectedTableName();
  if (table.empty()) return;
  const std::string sql = BuildStatisticsQuery(table, HasLayout(table, false));
  if (sql.empty()) return;
  SqlQuery query(connection_);
  if (!query.Execute(sql, true)) {
    statistics_.clear();
    return;
  }
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    for (std::size_t column = 0; column < query.ColumnCount() && column <= INT16_MAX; ++column) {
      ColumnStatistics& stats = statistics_[static_cast<std::int16_t>(column)];
      if (stats.name.empty()) stats.name = query.Fields()[column].name;
      AddValue(stats, query.GetValue(row, column));
    }
  }
}

// ---- preview ----

std::string CColumnsDlg::Tooltip(std::int16_t index) const {
  const auto found = statistics_.find(index);
  if (found == statistics_.end()) return {};
  const ColumnStatistics& stats = found->second;
  switch (stats.kind) {
    case ColumnStatistics::Integer: {
      int periodsPerYear = 0;
      if (IsColumnNamed(stats.name, kAbsPeriod)) {
        for (const auto& [other, ppy] : statistics_) {
          if (other >= index || !IsColumnNamed(ppy.name, "Ppy")) continue;
          if (ppy.kind == ColumnStatistics::Integer && !ppy.ints.empty()) periodsPerYear = *ppy.ints.begin();
          if (ppy.kind == ColumnStatistics::Real && !ppy.doubles.empty())
            periodsPerYear = static_cast<int>(*ppy.doubles.begin());
          if (ppy.kind == ColumnStatistics::Text && !ppy.texts.empty())
            periodsPerYear = DBVariantToInt(DbValue{DbKind::WString, 0, 0.0, {}, *ppy.texts.begin(), {}});
        }
      }
      return TooltipLines(stats.ints, [this, periodsPerYear](int value) {
        return periodsPerYear != 0 ? app::FormatPeriodLabel(value, periodsPerYear, labelStyle_)
                                   : std::to_string(value);
      });
    }
    case ColumnStatistics::Real:
      return TooltipLines(stats.doubles, [](double value) { return FormatFixed(2, value); });
    case ColumnStatistics::DateTime:
      return TooltipLines(stats.dates, FormatDateC);
    default:
      return TooltipLines(stats.texts, [](const std::string& value) { return value; });
  }
}

void CColumnsDlg::FillGrid(const std::vector<CColumnInfo>& catalog, bool historyLayout) {
  grid_ = DesignGrid{};
  grid_.headings = {Text(platform::kIdsFieldName), Text(platform::kIdsDataType), "Null"};
  if (explore_) {
    for (const std::string& heading :
         {Text(platform::kIdsWordUnique), std::string("NULL(s)"), Text(platform::kIdsWordWidest)})
      grid_.headings.push_back(heading);
  }
  const std::size_t rowCount = explore_ && historyLayout ? statistics_.size() : catalog.size();
  for (std::size_t r = 0; r < rowCount; ++r) {
    const auto index = static_cast<std::int16_t>(r);
    const auto stats = statistics_.find(index);
    std::vector<std::string> row;
    if (r < catalog.size()) {
      row = {catalog[r].columnName, catalog[r].typeName,
             Text(catalog[r].nullable != 0 ? platform::kIdsWordYes : platform::kIdsWordNo)};
    } else {
      const std::string name = stats != statistics_.end() ? stats->second.name : std::string();
      row = {IsColumnNamed(name, kAbsPeriod) ? Text(platform::kIdsWordDate) : name,
             Text(platform::kIdsWordCalculated), "NA"};
    }
    if (explore_) {
      if (stats == statistics_.end()) {
        row.push_back("NA");
      } else {
        row.push_back(std::to_string(stats->second.DistinctCount()));
        row.push_back(std::to_string(stats->second.nullCount));
        row.push_back(stats->second.widest == INT_MIN ? "NA" : std::to_string(stats->second.widest));
      }
    }
    grid_.rows.push_back(std::move(row));
    grid_.tooltips.push_back(explore_ ? Tooltip(index) : std::string());
  }
  grid_.columnWidths = {120, 90, 70};
}

void CColumnsDlg::RefreshPreview() {
  const auto start = std::chrono::steady_clock::now();
  if (explore_) CollectColumnStatistics();
  const std::string table = GetSelectedTableName();
  if (table.empty()) return;

  const auto quoted = QuoteSqlIdentifier(connection_, table);
  const int records = quoted ? QueryIntValue(connection_, "SELECT COUNT(*) FROM " + *quoted + " ") : 0;
  std::string count = app::ReplaceFirst(Text(platform::kIdsTableRecordCount), "%s", table);
  status_ =
      tables_[selection_].tableType + " " + app::ReplaceFirst(std::move(count), "%s", GroupDigits(records));

  std::vector<CColumnInfo> catalog;
  ListTableColumns(connection_, table, catalog, true);
  FillGrid(catalog, explore_ && HasLayout(table, false));
  longRefresh_ = std::chrono::steady_clock::now() - start > std::chrono::milliseconds(15999);
}

// ---- commands ----

bool CColumnsDlg::OnSaveToExcel(TableWorkbookExport& exporter, const std::string& outputFolder,
                                int codePage) {
  const std::string table = GetSelectedTableName();
  if (table.empty()) return false;
  app::CSheetTable sheet;
  if (!TableToSheetTable(connection_, table, sheet)) return false;
  WorkbookExportRequest request;
  request.outputFolder = outputFolder;
  request.proposedName = table;
  request.codePage = codePage;
  request.quoteAllText = useQuotesCSV_;
  request.quoteWhenNeeded = useQuotesCSVExcel_;
  return exporter.ExportTableToExcel(sheet, request);
}

bool CColumnsDlg::OnSaveToSqlite(const std::string& inputFolder, const SaveFileChooser& chooser,
                                 int useSqliteSetting) {
  const std::string table = GetSelectedTableName();
  if (table.empty()) return false;
  std::string path;
  return ExportTableToSqliteFile(connection_, table, table, inputFolder, path, chooser, useSqliteSetting);
}

} // namespace vantrel::data
