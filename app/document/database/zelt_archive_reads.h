// ArchiveReads over the project's CZeltDb and its gateways (see ZeltSessionCore).
#pragma once

#include "app/document/database/zelt_session_core.h"
#include "app/document/document/database_session/archive_reads.h"

namespace vantrel {

// Keeps no results between calls: each method asks the database again through the shared core. The
// ways of reporting a missing connection differ by return type, so a caller has to know whether to
// expect false, 0, -1, nullopt, a null pointer or an empty container.
class ZeltArchiveReads final : public ArchiveReads {
 public:
  explicit ZeltArchiveReads(ZeltSessionCore& core) : core_(core) {}

  int CountArchivedOrigins() override;
  std::set<int> CollectArchivedOrigins() override;
  std::vector<data::ArchiveContentsRow> ReadArchiveContents(
      const data::ArchiveContentsRequest& request) override;
  int CountArchivedItems() override;
  // nullopt covers a failed read as well as a missing connection.
  std::optional<ItemExportEntry> ReadItemCreationRecord(int index, bool helper) override;
  std::vector<ItemExportEntry> ReadItemArchiveEntries(int archiveItemId) override;
  int ReadArchivePeriodsPerYear() override;
  bool ReadDateDescriptions(std::map<int, std::string>& labels) override;
  bool ReadWaterfallLead(int firstPeriod, int lastPeriod, int lead, data::WaterfallLeadMap& items) override;
  bool ReadArchivedOverrideRows(int origin, int period, int rowCount,
                                std::map<int, std::map<int, double>>& byItem) override;
  // Empties records before anything else, so a caller cannot gather several data kinds in one map
  // by calling it repeatedly.
  bool ReadArchivedRowValues(int dataKind, std::map<KeyPath, InputItemRecord>& records) override;
  bool LoadItemCalcRows(int origin) override;
  int LoadLatestItemCalcRows() override;
  int ReadArchivedTimeFence() override;
  bool ReadEventDescriptions(std::map<double, std::string>& descriptions) override;
  bool ReadItemStatuses(std::map<int, ItemStatusRecord>& statuses) override;
  std::map<int, data::MLModelDescription> ReadMLModelDescriptions() override;
  std::map<int, data::SigmaRecord> ReadSigmaRecords() override;
  std::map<int, std::map<int, double>> ReadTimeFenceValues() override;
  // The connect string names the other archive, not the project's own database, which must already
  // be open.
  std::unique_ptr<app::ArchiveSource> OpenArchive(const std::string& connectString) override;
  std::unique_ptr<OverrideReportSource> OpenArchiveOverrideSets(const std::string& connectString) override;
  int CountBaselineAssignments() override;

 private:
  // Borrowed, not owned; it has to stay alive as long as this object does.
  ZeltSessionCore& core_;
};

} // namespace vantrel
