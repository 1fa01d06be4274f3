// The document as the project database's ZeltProjectDocument reads it (see DocumentZeltView).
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

class ZeltViewProject final : public data::ZeltProjectDocument {
 public:
  explicit ZeltViewProject(const DocumentZeltView& view) : view_(view) {}

  int ProjectDocId() const override;
  std::string ProjectTitle() const override;
  std::vector<std::string> ScriptLines() const override;
  std::vector<int> HierarchyDefinition() const override;
  std::vector<std::string> AttributeNames() const override;
  int DocumentState() const override;
  std::vector<std::string> UnitsNames() const override;
  std::string DefaultUnitsName() const override;
  int CurrentUnitsIndex() const override;
  int ForecastOrigin() const override;
  int FirstHistoricYear() const override;
  int FirstHistoricPeriod() const override;
  int PeriodsPerYear() const override;
  int LastHistoricPeriod() const override;
  int ForecastHorizon() const override;
  std::string PeriodLabel(int absPeriod) const override;
  const app::PeriodLabelStyle& LabelStyle() const override;
  int MaxBatchTransItems() const override;
  data::ZeltArchiveSettings ArchiveSettings() const override;
  std::string NullOutputToken() const override;

 private:
  const DocumentZeltView& view_;
};

} // namespace vantrel
