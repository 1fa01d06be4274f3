// The document as the project database's ZeltModifierDocument reads it (see DocumentZeltView).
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

class ZeltViewModifiers final : public data::ZeltModifierDocument {
 public:
  explicit ZeltViewModifiers(const DocumentZeltView& view) : view_(view) {}

  int CollaborationType() const override;
  std::string ModifierText(int index) const override;
  std::vector<int> InactiveItems() const override;
  bool ReportWarnings() const override;
  // The item's modifiers replaced by the stored text through the item's own checks; a
  // refused text leaves the item's line as it was.
  int ApplyModifiers(int index, std::string_view text) const override;

 private:
  const DocumentZeltView& view_;
};

} // namespace vantrel
