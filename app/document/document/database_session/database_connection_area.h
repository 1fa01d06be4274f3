// The connection to the project database: opening, checking and closing it, the project's
// presence in it, and the transactions and commit groups the document's writes run in.
#pragma once

#include "app/document/document/database_session/project_database_types.h"

namespace vantrel {

class DatabaseConnection {
 public:
  virtual ~DatabaseConnection() = default;
  virtual bool IsConnected() const = 0;
  virtual int GetLevelCount() const = 0;
  virtual void Close() = 0;
  // The transactions begun until EndCommitGroup share one commit of the database, each
  // still standing or falling alone (a savepoint each). Begin is false when the database
  // does not group (its steps then commit by themselves); End is false when the group's
  // commit failed. A Close inside a group commits what it holds first.
  virtual bool BeginCommitGroup() = 0;
  [[nodiscard]] virtual bool EndCommitGroup() = 0;
  virtual bool BeginTransaction(const std::string& name) = 0;
  // False when the transaction could not be committed (it was rolled back), and when none is
  // open (InTransaction says which).
  [[nodiscard]] virtual bool CommitTransaction() = 0;
  // Whether a transaction begun by BeginTransaction is open (the commit group is none).
  virtual bool InTransaction() const = 0;
  // The rollback names the tables (zelt table ids) the transaction wrote, for its message.
  virtual void RollbackTransaction(const std::vector<int>& tables) = 0;
  // kDbmsAccess, kDbmsSqlite or another kind; 0 when not known.
  virtual int DbmsKind() const = 0;
  // Checks the connection (reconnecting when needed); `silent` shows no box.
  virtual bool CheckConnection(bool silent) = 0;
  // Opens the database with the connect string, checks and upgrades it: Ready when connected,
  // else why not (the connection stays closed and the file as it was).
  virtual data::ArchiveCheck OpenAndUpgrade(const std::string& connectString) = 0;
  // Brings the project's override rows and their status up to date before the connection
  // closes (when the override tables exist).
  virtual void SettleOverridesAtClose() = 0;
  // Clears every main item's database-export mark (the connection was reset).
  virtual void ClearItemExportMarks() = 0;
  // Whether the database holds the project with this id.
  virtual bool HasProject(std::int32_t projectId) = 0;
  // Reads what the database keeps of the loaded items into them: items and archive ids,
  // stored modifiers (when asked), archived forecasts, comments, external items, statuses,
  // safety-stock values, remapped history and machine-learning descriptions. True when read.
  virtual bool ReadProjectData(bool withModifiers) = 0;
};

} // namespace vantrel
