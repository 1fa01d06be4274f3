// What the document reads back from the project's archive: the load's side data, archived
// forecasts and values, the waterfall and override archives, stored labels and codes, and
// other projects' archives opened for one import.
#pragma once

#include "app/document/document/database_session/project_database_types.h"

namespace vantrel {

class ArchiveReads {
 public:
  virtual ~ArchiveReads() = default;
  // The number of baseline assignments stored (external rows of kind 3 or 4 with a type id).
  virtual int CountBaselineAssignments() = 0;
  // The number of this project's origins with archived forecasts; -1 when they cannot be
  // counted.
  virtual int CountArchivedOrigins() = 0;
  // The origins (absolute periods) of the archived forecasts that have statistics; empty
  // when none can be read.
  virtual std::set<int> CollectArchivedOrigins() = 0;
  // What each archive table (and, when asked, view) holds, in the control panel's order;
  // empty when not connected. Reading it changes nothing.
  virtual std::vector<data::ArchiveContentsRow> ReadArchiveContents(
      const data::ArchiveContentsRequest& request) = 0;
  // The rows of ZELT_Items over every project; 0 when the table is missing or unreadable.
  virtual int CountArchivedItems() = 0;
  // The periods per year the archived items share, for period labels of a project that has
  // read no data; 0 when they differ or cannot be read.
  virtual int ReadArchivePeriodsPerYear() = 0;
  // The export record that first stored the item (a main item's index, or a helper series'
  // index among the helpers); nullopt when the database holds none or cannot be read.
  virtual std::optional<ItemExportEntry> ReadItemCreationRecord(int index, bool helper) = 0;
  // The export records that archived statistics of the item (its archive id), oldest first;
  // empty when there are none or they cannot be read.
  virtual std::vector<ItemExportEntry> ReadItemArchiveEntries(int archiveItemId) = 0;
  // The project's stored event codes with their descriptions; false when none can be read.
  virtual bool ReadEventDescriptions(std::map<double, std::string>& descriptions) = 0;
  // The statuses stored for the project's items, by main item index; false when they could
  // not be read.
  virtual bool ReadItemStatuses(std::map<int, ItemStatusRecord>& statuses) = 0;
  // The trained machine-learning models stored for the project's items, by main item index;
  // empty when there are none or they could not be read.
  virtual std::map<int, data::MLModelDescription> ReadMLModelDescriptions() = 0;
  // The safety-stock sigma records and the frozen time-fence values (absolute period ->
  // value) stored for the project's items, by main item index; empty when there are none or
  // they could not be read.
  virtual std::map<int, data::SigmaRecord> ReadSigmaRecords() = 0;
  virtual std::map<int, std::map<int, double>> ReadTimeFenceValues() = 0;
  // Opens another project database (the archive of an archived-forecast import) for the
  // call; null when it does not open or lacks the archive tables. Closed when released.
  virtual std::unique_ptr<app::ArchiveSource> OpenArchive(const std::string& connectString) = 0;
  // Opens another project's archive to browse and load its override sets, only ever read;
  // null when it does not open or holds no roadmap. Closed when released.
  virtual std::unique_ptr<OverrideReportSource> OpenArchiveOverrideSets(const std::string& connectString) = 0;
  // Every stored (period, label) row; false when the table cannot be read.
  virtual bool ReadDateDescriptions(std::map<int, std::string>& labels) = 0;
  // Fills the cells of the end items `items` already holds with the project's archived
  // forecasts whose target lies `lead` periods after their origin and inside first..last:
  // one query. False when it failed.
  virtual bool ReadWaterfallLead(int firstPeriod, int lastPeriod, int lead,
                                 data::WaterfallLeadMap& items) = 0;
  // The override rows 1 .. rowCount archived at the origin for the target period: item index
  // -> row -> value (the latest roadmap step's row). False when the read failed.
  virtual bool ReadArchivedOverrideRows(int origin, int period, int rowCount,
                                        std::map<int, std::map<int, double>>& byItem) = 0;
  // The project's archived values of the data kind (4 external data, 11 explanatory
  // variables) as input records (keys: item path + row name); false when unreadable.
  virtual bool ReadArchivedRowValues(int dataKind, std::map<KeyPath, InputItemRecord>& records) = 0;
  // The item-specific entries the project stored at the origin copied into its items (false
  // when they could not be read), or those of the latest origin with entries (the number
  // copied).
  virtual bool LoadItemCalcRows(int origin) = 0;
  virtual int LoadLatestItemCalcRows() = 0;
  // The archived adjusted forecasts inside each end item's fence into its frozen values
  // (latest origin last); the number of values read.
  virtual int ReadArchivedTimeFence() = 0;
};

} // namespace vantrel
