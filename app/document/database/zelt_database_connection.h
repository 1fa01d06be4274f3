// DatabaseConnection over the project's CZeltDb and its gateways (see ZeltSessionCore).
#pragma once

#include "app/document/database/zelt_session_core.h"
#include "app/document/document/database_session/database_connection_area.h"

namespace vantrel {

// Opens, checks and closes the one connection that the other areas use through the shared core.
// OpenAndUpgrade comes first; GetLevelCount and most of the transaction calls go straight to the
// database object without testing the connection, so callers ask IsConnected beforehand.
class ZeltDatabaseConnection final : public DatabaseConnection {
 public:
  explicit ZeltDatabaseConnection(ZeltSessionCore& core) : core_(core) {}

  bool IsConnected() const override;
  int GetLevelCount() const override;
  void Close() override;
  bool BeginCommitGroup() override;
  [[nodiscard]] bool EndCommitGroup() override;
  bool BeginTransaction(const std::string& name) override;
  [[nodiscard]] bool CommitTransaction() override;
  bool InTransaction() const override;
  void RollbackTransaction(const std::vector<int>& tables) override;
  int DbmsKind() const override;
  bool CheckConnection(bool silent) override;
  data::ArchiveCheck OpenAndUpgrade(const std::string& connectString) override;
  void ClearItemExportMarks() override;
  bool HasProject(std::int32_t projectId) override;
  bool ReadProjectData(bool withModifiers) override;
  void SettleOverridesAtClose() override;

 private:
  // Also holds the time of the last good check, which CheckConnection trusts for one second.
  ZeltSessionCore& core_;
};

} // namespace vantrel
