/*
 * Builds the statements, labels and messages that the input table readers share, and handles their
 * progress display. A reader first has its table name turned into SQL text, which BuildSelect then
 * places into the query unchanged or, for DB2, in upper case. A ProgressScope opened around the
 * row loop takes over the sink, moves it as rows are read and hands it back when it is destroyed.
 * The functions keep no state of their own; only the scope does, for its lifetime.
 */
#include "app/data/project_db/inputs/zelt_input_common.h"

#include "app/data/odbc/catalog.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/periods/period_labels.h"
#include "app/data/project_db/zelt_db_document.h"
#include "app/data/read_messages/read_messages.h"
#include "platform/text/text_case.h"

namespace vantrel::data::zelt_input {

std::optional<std::string> InputTableSql(platform::OdbcConnection& connection, std::string_view table) {
  if (table.empty() || !TableExists(connection, table)) return std::nullopt;
  return QuoteSqlIdentifier(connection, table);
}

std::string BuildSelect(const std::vector<SqlColumnDef>& columns, const std::string& tableSql,
                        const std::string& orderBy, DbmsKind kind) {
  std::string sql = "SELECT " + FormatColumnList(columns, {}) + " FROM " + tableSql + " ";
  if (!orderBy.empty()) sql += "ORDER BY " + orderBy + " ";
  // The table name stays as the catalog gave it: upper-casing a quoted name would change it.
  if (kind == DbmsKind::Db2 && tableSql.find('"') == std::string::npos) sql = platform::ToUpperText(sql);
  return sql;
}

std::string LevelColumnList(int count) {
  std::string list;
  for (int level = 0; level < count; ++level) list += (level > 0 ? ", " : "") + ItemIdColumnName(level);
  return list;
}

std::string PeriodLabelOrNa(int year, int period, int periodsPerYear, int periodsPerCycle,
                            const app::PeriodLabelStyle& style) {
  if (year == 0 || period == 0 || periodsPerYear == 0 || periodsPerCycle == 0) return "NA";
  // The absolute period is year times periods per year plus period: year 2020, period 5 with 12
  // periods gives 24245.
  return app::FormatPeriodLabel(year * periodsPerYear + period, periodsPerYear, style);
}

app::PeriodLabelStyle LabelStyleOf(const ZeltDbDocument* document) {
  return document != nullptr ? document->Project().LabelStyle() : app::PeriodLabelStyle();
}

std::string Trimmed(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n\f\v";
  const auto first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kSpace);
  return std::string(text.substr(first, last - first + 1));
}

std::string Text(int stringId, const std::vector<std::string>& arguments) {
  return app::datamsg::Format(stringId, arguments);
}

void Show(const platform::OdbcConnection& connection, int stringId,
          const std::vector<std::string>& arguments) {
  ReportDatabaseError(connection, Text(stringId, arguments));
}

// Range and position must be saved before Restart, which replaces both on the sink.
ProgressScope::ProgressScope(platform::ProgressSink* sink, std::int64_t range) : sink_(sink) {
  if (sink_ == nullptr) return;
  savedRange_ = sink_->Range();
  savedPosition_ = sink_->Position();
  Restart(range);
}

ProgressScope::~ProgressScope() {
  if (sink_ == nullptr) return;
  if (savedRange_ > 0) {
    // The cancel state is read before Start and requested again after it, so a user's cancel also
    // reaches the outer reader.
    const bool cancelled = sink_->IsCancelled();
    sink_->Start(savedRange_);
    sink_->Advance(savedPosition_);
    if (cancelled) sink_->RequestCancel();
  } else {
    sink_->ResetRange();
  }
}

void ProgressScope::Row(std::size_t index) {
  // Rows after the last full hundred are not reported: 250 rows have indexes 0 to 249 and advance
  // the sink by 200.
  if (sink_ != nullptr && index > 0 && index % 100 == 0) sink_->Advance(100);
}

void ProgressScope::Restart(std::int64_t range, std::int64_t position) {
  if (sink_ == nullptr) return;
  const bool cancelled = sink_->IsCancelled();
  sink_->Start(range);
  sink_->Advance(position);
  if (cancelled) sink_->RequestCancel();
}

} // namespace vantrel::data::zelt_input
