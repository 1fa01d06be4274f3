// The document as the project database's ZeltStructureDocument reads it (see DocumentZeltView).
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

class ZeltViewStructure final : public data::ZeltStructureDocument {
 public:
  explicit ZeltViewStructure(const DocumentZeltView& view) : view_(view) {}

  int HelperCount() const override;
  data::ZeltHelperRecord HelperRecord(int index) const override;
  void SetHelperArchiveId(int index, int helperId) const override;
  double HelperUnitFactor(int index, int absPeriod) const override;
  // The document does not offer these to its database yet: no item attributes, conversion
  // units, filters, override grid edits, time-fence values, date descriptions or
  // numeric-output rows are given or taken through the view.
  data::ZeltItemAttributes ItemAttributes(int) const override { return {}; }
  std::vector<std::string> ConversionUnitsNames() const override { return {}; }
  std::vector<std::string> FilterDescriptions() const override { return {}; }
  std::vector<data::ZeltKeyedFilterValues> KeyedFilterValues() const override { return {}; }

 private:
  const DocumentZeltView& view_;
};

} // namespace vantrel
