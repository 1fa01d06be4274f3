// CZeltDb: level counts, the connection check, transactions and statements; the gateways
// are made in gateways/zelt_gateways.cpp.
#include "app/data/project_db/zelt_db.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <utility>

#include "app/data/odbc/catalog.h"
#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_query.h"
#include "platform/strings/string_ids.h"
#include "platform/system/user_account.h"
#include "platform/text/text_case.h"

namespace vantrel::data {

namespace {

std::mutex& UserNameMutex() {
  static std::mutex mutex;
  return mutex;
}

std::string& SharedUserName() {
  static std::string name;
  return name;
}

// The value of a "KEY=value" pair of a connect string (key compared without case).
std::string ConnectStringValue(const std::string& connect, std::string_view key) {
  std::size_t start = 0;
  while (start < connect.size()) {
    const std::size_t end = std::min(connect.find(';', start), connect.size());
    const std::string pair = connect.substr(start, end - start);
    const std::size_t equals = pair.find('=');
    if (equals != std::string::npos && equals == key.size()) {
      bool same = true;
      for (std::size_t n = 0; n < key.size(); ++n) {
        same = same && std::toupper(static_cast<unsigned char>(pair[n])) == key[n];
      }
      if (same) return pair.substr(equals + 1);
    }
    start = end + 1;
  }
  return {};
}

// A statement every system answers without touching a project table.
std::string ProbeSql(DbmsKind kind) {
  if (kind == DbmsKind::Oracle) return "SELECT 1 FROM DUAL";
  if (kind == DbmsKind::Db2) return "SELECT 1 FROM SYSIBM.SYSDUMMY1";
  return "SELECT 1";
}

} // namespace

bool PendingExportFlags::Any() const {
  return std::any_of(flags_.begin(), flags_.end(), [](bool flag) { return flag; });
}

void CZeltDb::ReadDbmsInfo() {
  if (connection_->IsOpen()) dbmsKind_ = DetectDbms(*connection_);
}

int CZeltDb::GetLevelCount() {
  std::vector<std::string> names;
  if (!GetTableColumnNames(*connection_, SqlTableName(zelt::kItems), names, false)) return 0;
  int count = 0;
  for (const std::string& name : names) {
    if (name.size() <= 6 || !platform::StartsWithNoCase(name, "ItemId")) continue;
    const std::string_view digits = std::string_view(name).substr(6);
    if (digits.size() > 6 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    count = std::max(count, std::stoi(std::string(digits)) + 1);
  }
  return count;
}

void CZeltDb::InitLevelCount() {
  ReadDbmsInfo();
  levelCount_ = 0;
  if (itemsDoc_ == nullptr) return;
  if (itemsDoc_->ItemCount() > 0) {
    levelCount_ = itemsDoc_->MaxDepth() + 1;
  } else if (schemaDoc_->IsOwnDatabaseOpen()) {
    levelCount_ = schemaDoc_->OwnDatabaseLevelCount();
  }
}

void CZeltDb::ReadUserName() {
  std::string name = platform::GetCurrentUserName();
  const std::lock_guard lock(UserNameMutex());
  SharedUserName() = std::move(name);
}

std::string CZeltDb::UserName() {
  const std::lock_guard lock(UserNameMutex());
  return SharedUserName();
}

std::string CZeltDb::GetDatabaseFileName() const { return data::GetDatabaseFileName(*connection_); }

std::string CZeltDb::SqlTableName(int tableId, int dimension) const {
  return zelt::ZeltSqlName(GetTableName(tableId, dimension), dbmsKind_);
}

std::string CZeltDb::SqlTableNames(const std::vector<int>& tableIds) const {
  std::string names;
  for (const int id : tableIds) names += (names.empty() ? "" : ", ") + SqlTableName(id);
  return names;
}

// ---- transactions ----

bool CZeltDb::TransactionUsable() const {
  return transactionDepth_ == 0 || (!transactionAborted_ && connection_->InTransaction());
}

bool CZeltDb::BeginTransaction(std::string_view stepText) {
  if (transactionDepth_ > 0) {
    if (!TransactionUsable()) return false;
    ++transactionDepth_;
    return true;
  }
  if (!connection_->IsOpen()) return false;
  if (groupOpen_) {
    // A group the database rolled back itself is over: a step begun now would start a
    // transaction of its own and commit without the steps before it.
    if (groupLost_ || !BeginStepSavepoint()) return false;
  } else {
    try {
      connection_->BeginTransaction();
    } catch (const platform::OdbcError&) {
      return false;
    }
  }
  transactionDepth_ = 1;
  transactionAborted_ = false;
  stepText_ = stepText;
  return true;
}

bool CZeltDb::CommitTransaction(bool showStatus) {
  if (transactionDepth_ == 0) return false;
  if (--transactionDepth_ > 0) return TransactionUsable();
  stepText_.clear();
  if (transactionAborted_ || !connection_->InTransaction()) {
    transactionAborted_ = false;
    return false; // rolled back already: nothing of it may be reported as committed
  }
  if (groupOpen_) return ReleaseStepSavepoint();
  const bool status = showStatus && runDoc_ != nullptr;
  if (status) {
    runDoc_->ShowStatusText(FormatResourceMessage(platform::kIdsCommittingChanges, {GetDatabaseFileName()}));
  }
  bool committed = true;
  try {
    connection_->Commit();
  } catch (const platform::OdbcError& error) {
    ReportDatabaseWriteFailure(*connection_, error); // the file full: the callers cannot tell why
    committed = false;
  }
  if (status) runDoc_->RestoreStatusText();
  if (committed) projectRowUncommitted_ = false;
  return committed;
}

bool CZeltDb::RollbackTransaction(std::string_view tableName) {
  if (transactionDepth_ == 0) return false;
  bool rolledBack = true;
  if (!transactionAborted_ && connection_->InTransaction()) {
    if (groupOpen_) {
      rolledBack = RollbackStepSavepoint();
    } else {
      try {
        connection_->Rollback();
      } catch (const platform::OdbcError&) {
        rolledBack = false;
      }
    }
  }
  --transactionDepth_;
  transactionAborted_ = transactionDepth_ > 0;
  if (projectRowUncommitted_) {
    projectId_ = 0; // the row went with the transaction
    projectRowUncommitted_ = false;
  }
  if (rolledBack) stepText_.clear();
  ReportExportFailure(rolledBack ? platform::kIdsExportRolledBack : platform::kIdsExportRollbackFailed,
                      std::string(tableName));
  return rolledBack;
}

void CZeltDb::SetProjectId(int projectId, bool madeInTransaction) {
  projectId_ = projectId;
  // A row made inside a group but outside its steps goes only with the group's transaction.
  const bool outsideSteps = madeInTransaction && groupOpen_ && transactionDepth_ == 0;
  projectRowUncommitted_ = madeInTransaction && !outsideSteps;
  if (outsideSteps) projectRowInGroup_ = true;
}

// ---- commit groups ----

namespace {
// One savepoint at a time: only the outermost begin of a step inside a group sets one.
constexpr std::string_view kStepSavepoint = "vantrel_step";
} // namespace

bool CZeltDb::BeginCommitGroup() {
  if (commitGroupDepth_ > 0) {
    ++commitGroupDepth_;
    return groupOpen_;
  }
  if (transactionDepth_ > 0 || !connection_->IsOpen() || DetectDbms(*connection_) != DbmsKind::SQLite) {
    return false;
  }
  try {
    connection_->BeginTransaction();
  } catch (const platform::OdbcError&) {
    return false;
  }
  commitGroupDepth_ = 1;
  groupOpen_ = true;
  groupCommitted_ = true;
  projectRowInGroup_ = false;
  return true;
}

bool CZeltDb::EndCommitGroup() {
  if (commitGroupDepth_ == 0) return false;
  if (--commitGroupDepth_ > 0) return true;
  return groupOpen_ ? CommitGroupNow() : groupCommitted_;
}

bool CZeltDb::CommitGroupNow() {
  if (!groupOpen_) return groupCommitted_;
  // A step still open goes, as an open transaction goes with its connection; its own end
  // then reports it as rolled back.
  if (transactionDepth_ > 0 && !transactionAborted_) {
    RollbackStepSavepoint();
    transactionAborted_ = true;
  }
  groupOpen_ = false;
  bool committed = !groupLost_ && connection_->InTransaction();
  try {
    if (committed) {
      connection_->Commit();
    } else if (groupLost_ && connection_->InTransaction()) {
      // Nothing of the group is left to keep. The driver still counts the transaction SQLite
      // ended: one begun again (refused where the driver has begun one itself) lets the
      // driver's rollback end it, so that the connection's next transaction is a real one.
      (void)data::ExecuteSql(*connection_, "BEGIN", false);
      connection_->Rollback();
    }
  } catch (const platform::OdbcError& error) {
    ReportDatabaseWriteFailure(*connection_, error); // the file full: the callers cannot tell why
    committed = false;
  }
  groupLost_ = false;
  if (!committed && projectRowInGroup_) projectId_ = 0; // the row went with the group
  projectRowInGroup_ = false;
  groupCommitted_ = committed;
  return committed;
}

bool CZeltDb::BeginStepSavepoint() {
  return data::ExecuteSql(*connection_, "SAVEPOINT " + std::string(kStepSavepoint), true);
}

bool CZeltDb::ReleaseStepSavepoint() {
  const bool released = data::ExecuteSql(*connection_, "RELEASE " + std::string(kStepSavepoint), true);
  // The step's rows are the group's now: a later step's rollback leaves them.
  if (released && projectRowUncommitted_) projectRowInGroup_ = true;
  if (released) projectRowUncommitted_ = false;
  return released;
}

bool CZeltDb::RollbackStepSavepoint() {
  const std::string name(kStepSavepoint);
  // Rolling back to a savepoint keeps it open; the release ends it, with nothing left in it.
  // A failure is the caller's to report (32849): after a full disk SQLite has rolled the
  // whole transaction back itself, and the driver's "no such savepoint" tells nothing more.
  const bool rolledBack = data::ExecuteSql(*connection_, "ROLLBACK TO " + name, false) &&
                          data::ExecuteSql(*connection_, "RELEASE " + name, false);
  // Without the savepoint the group's transaction is gone, the steps released into it too.
  if (!rolledBack) groupLost_ = true;
  return rolledBack;
}

bool CZeltDb::RollbackTable(int tableId) { return RollbackTransaction(SqlTableName(tableId)); }

void CZeltDb::ReportExportFailure(int stringId, std::string table) {
  ReportDatabaseMessage(*connection_, stringId, {table});
  if (!table.empty()) failedExportTables_.push_back(std::move(table));
}

std::vector<std::string> CZeltDb::TakeFailedExportTables() { return std::exchange(failedExportTables_, {}); }

bool CZeltDb::ExecuteSql(std::string_view sql, bool reportErrors,
                         const std::vector<platform::OdbcParam>& params) {
  if (!TransactionUsable()) return false;
  // A statement with bound values is one of a row's, run again for the next row: the
  // connection keeps it prepared. The rest (tables, views, savepoints) run once each.
  if (!params.empty()) return ExecutePreparedSql(*connection_, sql, reportErrors, params);
  return data::ExecuteSql(*connection_, sql, reportErrors, params);
}

double CZeltDb::QueryDouble(std::string_view sql, const std::vector<platform::OdbcParam>& params) {
  if (!TransactionUsable()) return 0.0;
  DbValue value;
  return QueryScalar(*connection_, sql, value, params) ? DBVariantToDouble(value) : 0.0;
}

std::string CZeltDb::GetCharText(const SqlQuery& query, std::size_t row, std::size_t column) {
  std::string text = query.GetText(row, column);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

int CZeltDb::QueryInt(std::string_view sql, const std::vector<platform::OdbcParam>& params) {
  return static_cast<int>(QueryDouble(sql, params));
}

int CZeltDb::NextId(std::string_view column, int tableId) {
  const std::string sql = "SELECT MAX(" + std::string(column) + ") FROM " + SqlTableName(tableId);
  return QueryInt(sql) + 1;
}

std::string CZeltDb::GetDbTableNameFor(DbmsKind kind, int tableId, int dimension) {
  return zelt::ZeltSqlName(GetTableName(tableId, dimension), kind);
}

bool CZeltDb::TestConnection() {
  if (!connection_->IsOpen()) return false;
  if (dbmsKind_ == DbmsKind::Access) {
    std::error_code error;
    const std::string file = ConnectStringValue(connection_->ConnectString(), "DBQ");
    return !file.empty() && std::filesystem::exists(file, error);
  }
  SqlQuery probe(*connection_);
  return probe.Execute(ProbeSql(dbmsKind_), false) && probe.RowCount() > 0;
}

bool CZeltDb::EnsureConnection() {
  const std::string connect = connection_->ConnectString();
  if (connection_->IsOpen()) {
    if (TestConnection()) return true;
    // The handle is closed before it is opened again, on every system.
    connection_->Close();
  }
  const std::string reopen = schemaDoc_ != nullptr && !schemaDoc_->ProjectConnectString().empty()
                                 ? schemaDoc_->ProjectConnectString()
                                 : connect;
  if (reopen.empty()) return false;
  OpenDatabaseConnection(*connection_, reopen);
  return connection_->IsOpen();
}

} // namespace vantrel::data
