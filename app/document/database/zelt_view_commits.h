// The document as the project database's ZeltCommitDocument reads it (see DocumentZeltView).
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/core/hierarchy/hierarchy_row_services.h"
#include "app/data/project_db/zelt_db_document.h"

namespace vantrel {

class DocumentZeltView;

class ZeltViewCommits final : public data::ZeltCommitDocument {
 public:
  explicit ZeltViewCommits(const DocumentZeltView& view) : view_(view) {}

  int LastSavedExportId() const override;
  bool ItemHasOverrides(int index) const override;
  bool ItemOverridesChanged(int) const override { return false; }
  // The item's in-place override rows with their statuses, row filter applied: true without
  // reading in the single-row mode; false for an item that keeps no rows of its own (not an
  // active, included end item or group) or without a database.
  bool QueryItemOverrides(int index, std::vector<data::OverrideEntry>& entries, int projectId,
                          int hierarchyId) const override;

 private:
  const DocumentZeltView& view_;
};

} // namespace vantrel
