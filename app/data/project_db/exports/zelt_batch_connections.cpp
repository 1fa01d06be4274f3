#include "app/data/project_db/exports/zelt_batch_connections.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <utility>

#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_row_writer.h"
#include "platform/strings/string_ids.h"
#include "platform/system/worker_threads.h"
#include "platform/ui_services/user_prompt.h"

namespace vantrel::data {
// Keeps what a connection tells the user, answering with the default answer, until the
// calling thread takes it.
class ZeltBatchConnections::HeldPrompt final : public platform::UserPrompt {
 public:
  platform::PromptAnswer Ask(const platform::PromptMessage& message) override {
    const std::lock_guard lock(mutex_);
    messages_.push_back(message);
    return message.defaultAnswer;
  }
  std::vector<platform::PromptMessage> Take() {
    const std::lock_guard lock(mutex_);
    return std::exchange(messages_, {});
  }

 private:
  std::mutex mutex_;
  std::vector<platform::PromptMessage> messages_;
};

struct ZeltBatchConnections::Connection {
  platform::OdbcConnection connection;
  std::shared_ptr<HeldPrompt> prompt = std::make_shared<HeldPrompt>();
};

// Whose turn it is to end its batch, whether a batch has failed, and the free connections.
struct ZeltBatchConnections::Order {
  std::mutex mutex;
  std::condition_variable turn;
  std::size_t next = 0;
  BatchOutcome outcome = BatchOutcome::Committed;
  std::vector<platform::PromptMessage> messages; // the first failing batch's
  std::vector<Connection*> free;

  bool Failed() {
    const std::lock_guard lock(mutex);
    return outcome != BatchOutcome::Committed;
  }
  Connection& Take() {
    const std::lock_guard lock(mutex);
    Connection* connection = free.back();
    free.pop_back();
    return *connection;
  }
  void Return(Connection& connection) {
    const std::lock_guard lock(mutex);
    free.push_back(&connection);
  }
  // Waits for the batches before this one to end; whether one of them failed.
  bool WaitForTurn(std::size_t batch) {
    std::unique_lock lock(mutex);
    turn.wait(lock, [&] { return next == batch; });
    return outcome != BatchOutcome::Committed;
  }
  // The batch has ended; the next one's turn.
  void End(std::size_t batch, BatchOutcome ended, Connection& connection) {
    {
      const std::lock_guard lock(mutex);
      if (ended != BatchOutcome::Committed && outcome == BatchOutcome::Committed) {
        outcome = ended;
        messages = connection.prompt->Take();
      }
      next = batch + 1;
    }
    turn.notify_all();
  }
};

namespace {

// Begins the connection's transaction and writes the batch; false when either failed,
// after telling why on the connection's prompt.
bool WriteBatch(platform::OdbcConnection& connection, std::size_t batch,
                const ZeltBatchConnections::BatchWriter& write) {
  try {
    connection.BeginTransaction();
    return write(batch, connection);
  } catch (const platform::OdbcError& error) {
    ReportDatabaseError(connection, error);
  } catch (const std::exception& error) {
    ReportDatabaseError(connection, error.what());
  }
  return false;
}

BatchOutcome Commit(platform::OdbcConnection& connection) {
  try {
    connection.Commit();
    return BatchOutcome::Committed;
  } catch (const platform::OdbcError& error) {
    // A full disk is told as the project database tells it; the caller says the rest.
    ReportDatabaseWriteFailure(connection, error);
    return BatchOutcome::CommitFailed;
  }
}

BatchOutcome RollBack(platform::OdbcConnection& connection) {
  if (!connection.InTransaction()) return BatchOutcome::RolledBack;
  try {
    connection.Rollback();
    return BatchOutcome::RolledBack;
  } catch (const platform::OdbcError&) {
    return BatchOutcome::RollbackFailed;
  }
}

} // namespace

ZeltBatchConnections::ZeltBatchConnections(platform::OdbcConnection& project,
                                           std::vector<std::unique_ptr<Connection>> connections)
    : project_(project), connections_(std::move(connections)) {}

ZeltBatchConnections::~ZeltBatchConnections() = default;

std::unique_ptr<ZeltBatchConnections> ZeltBatchConnections::Open(platform::OdbcConnection& project,
                                                                 std::size_t count) {
  std::vector<std::unique_ptr<Connection>> connections;
  while (connections.size() < std::min(count, kMaxConnections)) {
    auto connection = std::make_unique<Connection>();
    connection->connection.SetPrompt(connection->prompt);
    OpenDatabaseConnection(connection->connection, project.ConnectString());
    // The server's connection limit, or a login it refuses a second time: fewer then.
    if (!connection->connection.IsOpen()) break;
    connections.push_back(std::move(connection));
  }
  if (connections.empty()) return nullptr;
  return std::unique_ptr<ZeltBatchConnections>(new ZeltBatchConnections(project, std::move(connections)));
}

BatchOutcome ZeltBatchConnections::WriteInOrder(std::size_t batches, const BatchWriter& write) {
  Order order;
  for (const auto& connection : connections_) order.free.push_back(connection.get());
  // Batches are taken in order and each thread holds one at a time, so every batch before
  // the one a thread waits with is being written or has ended: the wait always ends.
  platform::RunTakenBlocks(
      batches, static_cast<unsigned>(connections_.size()),
      [&](std::size_t batch, bool /*onCallingThread*/) { WriteBatchInTurn(batch, order, write); });
  for (const platform::PromptMessage& message : order.messages) project_.Prompt().Ask(message);
  return order.outcome;
}

void ZeltBatchConnections::WriteBatchInTurn(std::size_t batch, Order& order, const BatchWriter& write) {
  Connection& connection = order.Take();
  connection.prompt->Take(); // what an earlier batch left
  // After a failure a batch is neither written nor committed; it only passes on the turn.
  const bool written = !order.Failed() && WriteBatch(connection.connection, batch, write);
  const bool earlierFailed = order.WaitForTurn(batch);
  BatchOutcome ended = BatchOutcome::Committed;
  if (written && !earlierFailed) {
    ended = Commit(connection.connection);
  } else {
    const BatchOutcome rolledBack = RollBack(connection.connection);
    // A batch written ahead of an earlier failure did not fail itself.
    if (!earlierFailed) ended = rolledBack;
  }
  order.End(batch, ended, connection);
  order.Return(connection);
}

bool BatchesMayGoBeside(CZeltDb& db, unsigned threads) {
  return db.GetDbmsKind() == DbmsKind::PostgreSql && threads >= 2 && db.TransactionDepth() == 0 &&
         db.StepText().empty() && db.ExportId() > 0 && ChooseRowInsertForm(db) == RowInsertForm::Arrays;
}

bool EndStepOverConnections(CZeltDb& db, BatchOutcome outcome, const std::string& table) {
  if (outcome == BatchOutcome::RolledBack || outcome == BatchOutcome::RollbackFailed) {
    db.ReportExportFailure(outcome == BatchOutcome::RolledBack ? platform::kIdsExportRolledBack
                                                               : platform::kIdsExportRollbackFailed,
                           table);
  }
  return outcome == BatchOutcome::Committed;
}

} // namespace vantrel::data
