#include "app/data/project_db/zelt_row_writer.h"

#include <algorithm>

#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/zelt_db.h"

namespace vantrel::data {
namespace {

// Bound values per statement, below the smallest limit of the supported databases (999
// host parameters in older SQLite builds).
constexpr std::size_t kMaxValuesPerStatement = 900;
constexpr std::size_t kMaxRowsPerStatement = 100;

} // namespace

bool UsesMultiRowInserts(DbmsKind kind, std::string_view dbmsVersion) {
  return kind == DbmsKind::SQLite || SupportsMultiRowInsert(kind, dbmsVersion);
}

ZeltRowWriter::ZeltRowWriter(CZeltDb& db, std::string head, std::size_t columns, bool multiRow,
                             ZeltRowWriter* first)
    : db_(db),
      head_(std::move(head)),
      columns_(std::max<std::size_t>(columns, 1)),
      rowsPerStatement_(
          multiRow ? std::clamp<std::size_t>(kMaxValuesPerStatement / columns_, 1, kMaxRowsPerStatement) : 1),
      first_(first) {}

ZeltRowWriter::~ZeltRowWriter() = default;

std::string ZeltRowWriter::Statement(std::size_t rows) const {
  std::string row = "(";
  for (std::size_t n = 0; n < columns_; ++n) row += n == 0 ? "?" : ", ?";
  row += ")";
  std::string sql = head_;
  for (std::size_t n = 0; n < rows; ++n) sql += (n == 0 ? "" : ", ") + row;
  return sql;
}

bool ZeltRowWriter::Add(std::vector<platform::OdbcParam> row) {
  std::move(row.begin(), row.end(), std::back_inserter(pending_));
  return pending_.size() < columns_ * rowsPerStatement_ || Run();
}

bool ZeltRowWriter::Flush() { return pending_.empty() || Run(); }

bool ZeltRowWriter::Run() {
  if (first_ != nullptr && !first_->Flush()) {
    pending_.clear();
    return false;
  }
  const std::size_t rows = pending_.size() / columns_;
  bool ok = false;
  if (rows < rowsPerStatement_) {
    ok = db_.ExecuteSql(Statement(rows), true, pending_);
  } else if (db_.CanRunStatements()) {
    try {
      if (!full_) {
        full_ = std::make_unique<platform::OdbcStatement>(db_.Connection());
        full_->Prepare(Statement(rows));
      }
      full_->Execute(pending_);
      ok = true;
    } catch (const platform::OdbcError& error) {
      full_.reset();
      ReportDatabaseError(db_.Connection(), error.what());
    }
  }
  pending_.clear();
  return ok;
}

} // namespace vantrel::data
