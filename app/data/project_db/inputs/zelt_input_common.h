// What the readers of input tables share: the table name checked against the catalog, the
// one SELECT of a layout, the progress they show and give back, calendar arithmetic and
// their messages.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/core/utilities/year_index.h"
#include "app/data/odbc/sql_dialect.h"
#include "app/data/periods/period_label_style.h"
#include "platform/odbc/odbc_connection.h"
#include "platform/ui_services/progress_sink.h"

namespace vantrel::data {
class ZeltDbDocument;
}

namespace vantrel::data::zelt_input {

// The name of an input table as it may stand in a statement. Names come from project files
// and dialogs, so a name must be an existing table or view of the catalog: a plain
// identifier as it is, any other exact catalog name quoted with the driver's quote. Nullopt
// for everything else, so no name can add to what a statement does.
std::optional<std::string> InputTableSql(platform::OdbcConnection& connection, std::string_view table);

// "SELECT <columns> FROM <table> " and, when given, "ORDER BY <order> "; the whole text
// upper-cased for DB2, which folds names that way.
std::string BuildSelect(const std::vector<SqlColumnDef>& columns, const std::string& tableSql,
                        const std::string& orderBy, DbmsKind kind);
// The level column names of the first `count` levels joined by ", ".
std::string LevelColumnList(int count);

// The year and the period of an absolute period with p periods per year.
using vantrel::YearAndPeriod;
// The label of the period in the style, or "NA" when year, period, p or the periods per
// cycle is 0.
std::string PeriodLabelOrNa(int year, int period, int periodsPerYear, int periodsPerCycle,
                            const app::PeriodLabelStyle& style);
// The document's period-label style; without a document, the default one.
app::PeriodLabelStyle LabelStyleOf(const ZeltDbDocument* document);

// The text without leading and trailing white space.
std::string Trimmed(std::string_view text);

// A program text by id with its arguments ("%s"/"%d" in order, "%1".."%9" by position).
std::string Text(int stringId, const std::vector<std::string>& arguments);
// The same shown as an error through the connection's prompt.
void Show(const platform::OdbcConnection& connection, int stringId,
          const std::vector<std::string>& arguments);

// The reader's own progress on the document's sink: the range and position before are
// saved and put back when the scope ends, whatever way the reader leaves (an early return,
// an exception); a saved range of 0 ends the progress instead. A null sink does nothing.
class ProgressScope {
 public:
  ProgressScope(platform::ProgressSink* sink, std::int64_t range);
  ~ProgressScope();
  ProgressScope(const ProgressScope&) = delete;
  ProgressScope& operator=(const ProgressScope&) = delete;
  // Steps by 100 at row indexes 100, 200, ...
  void Row(std::size_t index);
  // Starts a new range on the same sink; the saved state stays the one from before.
  void Restart(std::int64_t range, std::int64_t position = 0);

 private:
  platform::ProgressSink* sink_;
  std::int64_t savedRange_ = 0;
  std::int64_t savedPosition_ = 0;
};

} // namespace vantrel::data::zelt_input
