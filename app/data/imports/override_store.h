// The project database's side of an override import: where imported overrides are stored,
// cleared and recorded. The import refuses and reports; the store only writes, and says
// whether each write went through.
#pragma once

#include <string>
#include <vector>

#include "app/data/project_db/document/zelt_override_records.h"

namespace vantrel::app {

class OverrideStore {
 public:
  virtual ~OverrideStore() = default;
  // The project id (its project row made when missing) and the hierarchy id that every
  // stored entry carries; false when the database has neither.
  virtual bool ReadIds(int& projectId, int& hierarchyId) = 0;
  // Records a step of the import in the archive (an export record at the origin).
  [[nodiscard]] virtual bool AddExport(int origin, const std::string& text) = 0;
  // Deletes the item's stored override at the period and row (all rows: -9999).
  [[nodiscard]] virtual bool DeleteOverride(int item, int period, int row) = 0;
  // Stores the item's overrides, each replacing the one of its period and row, in one
  // transaction: all or none.
  [[nodiscard]] virtual bool WriteItemOverrides(int item,
                                                const std::vector<data::OverrideEntry>& entries) = 0;
  // After a row-model import: marks the overrides for export and writes the project's
  // overrides to the archive.
  [[nodiscard]] virtual bool ExportOverrides() = 0;
};

} // namespace vantrel::app
