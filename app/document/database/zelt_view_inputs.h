// The document as the project database's ZeltInputDocument reads it (see DocumentZeltView).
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

class ZeltViewInputs final : public data::ZeltInputDocument {
 public:
  explicit ZeltViewInputs(const DocumentZeltView& view) : view_(view) {}

  // A "_DATE" row of a helper table gives the period descriptions when the project takes
  // its own date labels.
  data::ZeltInputSettings InputSettings() const override;
  // The "_DATE" row's descriptions become the project's date labels (none clears them).
  void SetDateDescriptions(const std::map<int, std::string>& descriptions) const override;
  // The date as the project's period labels write it ("%Y-%b" or "%Y-%m" for monthly
  // projects, the locale's date otherwise).
  std::string FormatDateText(double oleDate, int periodsPerYear) const override;

 private:
  const DocumentZeltView& view_;
};

} // namespace vantrel
