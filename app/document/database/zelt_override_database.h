// The project database as the main hierarchy's override reconciliation, side data and
// archive reads use it: each call forwards to the CZeltDb the document's database owns, with
// the rows converted between the database's entries and the items' override records.
//
// The in-place rows reach the items through the database's refresh, which works on the
// document's main items through DocumentZeltView; the view reports edited cells and archived
// values into the lists this object sets for the length of one call.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "app/core/hierarchy/hierarchy_row_services.h"
#include "app/data/project_db/document/zelt_override_records.h"

namespace vantrel::data {
class CZeltDb;
}

namespace vantrel {

class DocumentZeltView;
class ProjectDatabase;

class ZeltOverrideDatabase final : public ProjectOverrideDatabase {
 public:
  // `database` answers whether it is connected and keeps the pending exports; all three
  // must outlive this object.
  ZeltOverrideDatabase(ProjectDatabase& database, data::CZeltDb& db, DocumentZeltView& view)
      : database_(database), db_(db), view_(view) {}

  std::vector<OverrideRecord> LoadItemOverrides(int index) override;
  // Overrides are waiting to be exported: rows changed since the project was last saved.
  bool HasChangedRows() const override;
  // Refreshes the in-place rows into the document's main items (`items` is that hierarchy).
  std::vector<OverrideRecord> ApplyInProcessOverrides(CItemHierarchy& items,
                                                      std::vector<std::pair<int, int>>& editedCells) override;
  void UpdateInProcessOverrideValues(const std::vector<OverrideRecord>& rows) override;
  // The database counts the project's override rows up to its own row count.
  int CountItemIPOverrides(int index, int period, int rowCount) override;
  void DeleteIPOverrides(int index, int period) override;
  void RejectOverrideRows(int index, int period) override;
  std::vector<ArchivedForecastValue> ReadArchivedForecastsAtOrigin(int origin,
                                                                   const std::set<int>& codes) override;
  std::vector<ArchivedForecastValue> ReadArchivedForecastsAtLag(int lag, const std::set<int>& codes) override;
  std::optional<std::map<int, std::vector<ItemComment>>> ReadItemComments() override;
  void MarkStatusesChanged() override;

 private:
  // Reports a write the database did not make, naming it.
  void ReportFailure(const std::string& what, int index) const;

  ProjectDatabase& database_;
  data::CZeltDb& db_;
  DocumentZeltView& view_;
};

} // namespace vantrel
