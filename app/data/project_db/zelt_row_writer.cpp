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
// Where a statement takes 32,766 values (SQLite from 3.32). Inside a transaction SQLite
// journals, for each statement, the pages it changes as they were before it: fewer, larger
// statements journal the index leaves they share (a forecast statement touches one for every
// period) fewer times. Past a few hundred rows the gain is gone and the prepared statements
// only grow.
constexpr std::size_t kManyValuesPerStatement = 30000;
constexpr std::size_t kManyRowsPerStatement = 400;
// The array form: values and bytes of array text per statement. Large enough that round
// trips and statement overhead vanish against the rows' own cost on the server, small
// enough that the text and its wide copy for the driver stay a few megabytes.
constexpr std::size_t kMaxArrayValuesPerStatement = 100'000;
constexpr std::size_t kMaxArrayTextPerStatement = 8 << 20;

std::size_t RowsPerStatement(RowInsertForm form, std::size_t columns) {
  switch (form) {
    case RowInsertForm::OneRow:
      return 1;
    case RowInsertForm::ManyRows:
      return std::clamp<std::size_t>(kManyValuesPerStatement / columns, 1, kManyRowsPerStatement);
    case RowInsertForm::MultiRow:
    case RowInsertForm::Arrays: // the rows an array does not carry
      break;
  }
  return std::clamp<std::size_t>(kMaxValuesPerStatement / columns, 1, kMaxRowsPerStatement);
}

} // namespace

bool UsesMultiRowInserts(DbmsKind kind, std::string_view dbmsVersion) {
  return kind == DbmsKind::SQLite || SupportsMultiRowInsert(kind, dbmsVersion);
}

RowInsertForm ChooseRowInsertForm(DbmsKind kind, std::string_view dbmsVersion) {
  if (SupportsArrayInsert(kind, dbmsVersion)) return RowInsertForm::Arrays;
  if (!UsesMultiRowInserts(kind, dbmsVersion)) return RowInsertForm::OneRow;
  return TakesManyBoundValues(kind, dbmsVersion) ? RowInsertForm::ManyRows : RowInsertForm::MultiRow;
}

RowInsertForm ChooseRowInsertForm(CZeltDb& db) {
  return ChooseRowInsertForm(db.GetDbmsKind(), GetDbmsVersion(db.Connection()));
}

ZeltRowWriter::ZeltRowWriter(CZeltDb& db, std::string head, std::size_t columns, bool multiRow,
                             ZeltRowWriter* first)
    : ZeltRowWriter(db.Connection(), &db, std::move(head), columns,
                    multiRow ? RowInsertForm::MultiRow : RowInsertForm::OneRow, first) {}

ZeltRowWriter::ZeltRowWriter(platform::OdbcConnection& connection, CZeltDb* db, std::string head,
                             std::size_t columns, RowInsertForm form, ZeltRowWriter* first)
    : connection_(connection),
      db_(db),
      head_(std::move(head)),
      columns_(std::max<std::size_t>(columns, 1)),
      rowsPerStatement_(RowsPerStatement(form, columns_)),
      first_(first) {}

ZeltRowWriter::ZeltRowWriter(CZeltDb& db, std::string_view table, const std::vector<SqlColumnDef>& columns,
                             RowInsertForm form, ZeltRowWriter* first)
    : ZeltRowWriter(db.Connection(), &db, {}, columns.size(), form, first) {
  UseTable(table, columns, form);
}

ZeltRowWriter::ZeltRowWriter(platform::OdbcConnection& connection, std::string_view table,
                             const std::vector<SqlColumnDef>& columns, RowInsertForm form,
                             ZeltRowWriter* first)
    : ZeltRowWriter(connection, nullptr, {}, columns.size(), form, first) {
  UseTable(table, columns, form);
}

void ZeltRowWriter::UseTable(std::string_view table, const std::vector<SqlColumnDef>& columns,
                             RowInsertForm form) {
  const std::string into = "INSERT INTO " + std::string(table) + " (" + FormatColumnList(columns, "") + ") ";
  head_ = into + "VALUES ";
  if (form != RowInsertForm::Arrays) return;
  arrays_ = ArrayInsertRows::ForColumns(columns);
  arrayHead_ = into;
}

bool ZeltRowWriter::CanRunStatements() const { return db_ == nullptr || db_->CanRunStatements(); }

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
  if (arrays_) {
    if (arrays_->Accepts(row)) {
      arrays_->Add(row);
      const bool full = arrays_->RowCount() * columns_ >= kMaxArrayValuesPerStatement ||
                        arrays_->TextSize() >= kMaxArrayTextPerStatement;
      return !full || RunArrays();
    }
    // A value no array carries unchanged: the rows before it go first, then this row alone
    // through markers, so the rows keep their order.
    if (arrays_->RowCount() > 0 && !RunArrays()) return false;
    std::move(row.begin(), row.end(), std::back_inserter(pending_));
    return Run();
  }
  std::move(row.begin(), row.end(), std::back_inserter(pending_));
  return pending_.size() < columns_ * rowsPerStatement_ || Run();
}

bool ZeltRowWriter::Flush() {
  if (arrays_ && arrays_->RowCount() > 0 && !RunArrays()) return false;
  return pending_.empty() || Run();
}

bool ZeltRowWriter::RunArrays() {
  std::vector<platform::OdbcParam> params = arrays_->TakeArrays();
  if (first_ != nullptr && !first_->Flush()) return false;
  if (!CanRunStatements()) return false;
  try {
    if (!arrayStatement_) {
      arrayStatement_ = std::make_unique<platform::OdbcStatement>(connection_);
      arrayStatement_->Prepare(arrayHead_ + arrays_->SelectText());
    }
    arrayStatement_->Execute(params);
    return true;
  } catch (const platform::OdbcError& error) {
    arrayStatement_.reset();
    ReportDatabaseError(connection_, error);
    return false;
  }
}

bool ZeltRowWriter::Run() {
  if (first_ != nullptr && !first_->Flush()) {
    pending_.clear();
    return false;
  }
  const std::size_t rows = pending_.size() / columns_;
  bool ok = false;
  if (rows < rowsPerStatement_) {
    // As the project database runs a statement with bound values: prepared once per text.
    ok = CanRunStatements() && ExecutePreparedSql(connection_, Statement(rows), true, pending_);
  } else if (CanRunStatements()) {
    try {
      if (!full_) {
        full_ = std::make_unique<platform::OdbcStatement>(connection_);
        full_->Prepare(Statement(rows));
      }
      full_->Execute(pending_);
      ok = true;
    } catch (const platform::OdbcError& error) {
      full_.reset();
      ReportDatabaseError(connection_, error);
    }
  }
  pending_.clear();
  return ok;
}

} // namespace vantrel::data
