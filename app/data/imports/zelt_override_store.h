// Imported overrides stored in the project database's in-process override rows.
#pragma once

#include "app/data/imports/override_store.h"

namespace vantrel::data {
class CZeltDb;
}

namespace vantrel::app {

// Borrows the database object (and its connection); closes nothing.
class ZeltOverrideStore final : public OverrideStore {
 public:
  explicit ZeltOverrideStore(data::CZeltDb& db) : db_(db) {}
  bool ReadIds(int& projectId, int& hierarchyId) override;
  [[nodiscard]] bool AddExport(int origin, const std::string& text) override;
  [[nodiscard]] bool DeleteOverride(int item, int period, int row) override;
  [[nodiscard]] bool WriteItemOverrides(int item, const std::vector<data::OverrideEntry>& entries) override;
  [[nodiscard]] bool ExportOverrides() override;

 private:
  data::CZeltDb& db_;
};

} // namespace vantrel::app
