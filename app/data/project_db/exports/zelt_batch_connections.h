// Extra connections to a PostgreSQL project database on which an export step writes its
// batches side by side: the server then inserts on several processes at once, where one
// connection keeps one busy and leaves the rest of the machine idle.
//
// Each batch is one transaction on one of the connections, and the batches commit in their
// order: a batch that is written waits until every batch before it has committed, and once
// one fails, neither it nor any batch after it commits. The database then holds what the
// same batches leave when written one after another on one connection: the batches before
// the first failure, whole, and nothing of the others. Each batch writes rows of its own
// items only, so no batch waits for a lock another one holds.
//
// What a connection tells the user (a refused statement, a full disk) is held while its
// batch runs. Only the first failing batch's messages are shown, through the project
// connection's prompt on the calling thread, once every batch has ended: the batches after
// it would not have run one after another.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/odbc/odbc_connection.h"

namespace vantrel::data {

class CZeltDb;

// How a step written over the connections ended.
enum class BatchOutcome {
  Committed,      // every batch committed
  RolledBack,     // a batch's rows failed and it was rolled back
  RollbackFailed, // a batch's rows failed and its rollback did too
  CommitFailed,   // a batch was written and its commit failed
};

class ZeltBatchConnections {
 public:
  // The most connections a step opens: each keeps one server process inserting, and more
  // than four gained little while taking the server from others.
  static constexpr std::size_t kMaxConnections = 4;
  // Up to `count` connections (kMaxConnections at most) opened with the connect string of
  // `project`, which stays as it is; none when the database takes none (the caller writes
  // its batches on `project`).
  static std::unique_ptr<ZeltBatchConnections> Open(platform::OdbcConnection& project, std::size_t count);
  ~ZeltBatchConnections();
  ZeltBatchConnections(const ZeltBatchConnections&) = delete;
  ZeltBatchConnections& operator=(const ZeltBatchConnections&) = delete;

  std::size_t Count() const { return connections_.size(); }

  // Writes the rows of one batch inside the transaction the connection is in; false when a
  // statement failed (told on the connection's prompt).
  using BatchWriter = std::function<bool(std::size_t batch, platform::OdbcConnection& connection)>;
  // Writes batches 0 .. batches - 1, each on the next free connection in a transaction of
  // its own, and commits them in order. Returns once every batch has ended, after the first
  // failing batch's messages were shown.
  [[nodiscard]] BatchOutcome WriteInOrder(std::size_t batches, const BatchWriter& write);

 private:
  class HeldPrompt;
  struct Connection;
  struct Order;
  ZeltBatchConnections(platform::OdbcConnection& project,
                       std::vector<std::unique_ptr<Connection>> connections);
  // One batch on a free connection: written, then committed or rolled back in its turn.
  static void WriteBatchInTurn(std::size_t batch, Order& order, const BatchWriter& write);

  platform::OdbcConnection& project_;
  std::vector<std::unique_ptr<Connection>> connections_;
};

// Whether a step of the project database may write its batches over extra connections:
// PostgreSQL with rows in arrays, several worker threads, no transaction of the caller's
// and the step's export record made.
bool BatchesMayGoBeside(CZeltDb& db, unsigned threads);
// Tells how a step over the connections ended as a batch on the project connection tells
// it: a rollback ("rolled back", or its failure) for the table; a failed commit was told
// already. True when every batch committed.
bool EndStepOverConnections(CZeltDb& db, BatchOutcome outcome, const std::string& table);

} // namespace vantrel::data
