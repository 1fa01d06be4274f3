// The document as the project database's ZeltArchiveDocument reads it (see DocumentZeltView).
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

class ZeltViewArchive final : public data::ZeltArchiveDocument {
 public:
  explicit ZeltViewArchive(const DocumentZeltView& view) : view_(view) {}

  // Archived values read go to the list set with SetArchiveSink; without one nobody asked
  // for them and they are dropped.
  void SetArchivedForecast(int index, bool byOffset, int seriesCode, int key, int period,
                           double value) const override;
  void SetTimeFenceValue(int index, int period, double value) const override;

 private:
  const DocumentZeltView& view_;
};

} // namespace vantrel
