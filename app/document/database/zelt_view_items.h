// The document as the project database's ZeltItemsDocument reads it (see DocumentZeltView).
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

class ZeltViewItems final : public data::ZeltItemsDocument {
 public:
  explicit ZeltViewItems(const DocumentZeltView& view) : view_(view) {}

  int ItemCount() const override;
  int MaxDepth() const override;
  data::ZeltItemRecord ItemRecord(int index) const override;
  void SetArchiveItemId(int index, int itemId) const override;
  int FindItemByPath(const std::vector<std::string>& levelKeys) const override;
  std::vector<int> EndItems() const override;
  data::ZeltItemValues ItemValues(int index) const override;
  bool ItemForecastChanged(int index) const override;
  double UnitFactor(int index, int absPeriod) const override;
  bool IsDeadItem(int index) const override;
  std::map<int, double> MappedHistory(int index) const override;
  int ItemTimeFence(int index) const override;

 private:
  const DocumentZeltView& view_;
};

} // namespace vantrel
