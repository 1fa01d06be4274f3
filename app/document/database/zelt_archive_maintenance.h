// ArchiveMaintenance over the project's CZeltDb and its gateways (see ZeltSessionCore).
#pragma once

#include "app/document/database/zelt_session_core.h"
#include "app/document/document/database_session/archive_maintenance.h"

namespace vantrel {

// Holds no state of its own beyond the reference to the shared core, so each call sees the
// connection, document and items as they are at that moment. A connection opened or closed by
// another area of the session takes effect here at once.
class ZeltArchiveMaintenance final : public ArchiveMaintenance {
 public:
  explicit ZeltArchiveMaintenance(ZeltSessionCore& core) : core_(core) {}

  bool CompactDatabase() override;
  void RecreateViews() override;
  // The result must be looked at, since -1 can follow a purge that was carried out in part.
  [[nodiscard]] int PurgeOriginsBefore(int cutoffOrigin) override;
  int CountForecastsBefore(bool projectOnly, int period) override;
  int CountOverridesBefore(bool projectOnly, int period) override;
  [[nodiscard]] bool PurgeForecasts(bool projectOnly, int period) override;
  [[nodiscard]] bool PurgeOverrides(bool projectOnly, int period) override;
  [[nodiscard]] int PurgeOrphanItems() override;
  bool ReadArchiveTable(const std::string& table, app::CSheetTable& sheet) override;
  [[nodiscard]] bool CopyArchiveTableToSqliteFile(const std::string& table, const std::string& folder,
                                                  const data::SaveFileChooser& chooser,
                                                  std::string& path) override;
  [[nodiscard]] bool CopyArchiveTable(const std::string& table, const std::string& connectString) override;
  [[nodiscard]] bool RefreshDateDescriptions(bool purge) override;
  // May close the session's connection; DepthMismatch is the answer that says so.
  data::ArchiveCheck EnsureTablesForItems() override;
  [[nodiscard]] bool HandleLocaleChanges(char savedDecimal, char savedList, char currentDecimal,
                                         char currentList) override;
  // The table of the day count (7, 14, 21), with the project's intermediate forecast periods.
  [[nodiscard]] bool CreateMonthlyMappingTable(int days) override;

 private:
  // Not owned: the core must outlive this object, and the connection areas that are built on the
  // same core share its database.
  ZeltSessionCore& core_;
};

} // namespace vantrel
