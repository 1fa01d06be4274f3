// The document as the project database's ZeltSchemaDocument reads it (see DocumentZeltView).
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

class ZeltViewSchema final : public data::ZeltSchemaDocument {
 public:
  explicit ZeltViewSchema(const DocumentZeltView& view) : view_(view) {}

  int MaxAttrLen() const override;
  bool IsOwnDatabaseOpen() const override;
  int OwnDatabaseLevelCount() const override;
  std::vector<std::string> LevelLabels() const override;
  std::string ProjectConnectString() const override;
  int LastWriterProductCode() const override;
  std::string LastWriterVersion() const override;
  int DefaultTimeFence() const override;
  // first-history-date column.
  data::NumericOutputDesign GetNumericOutputDesign() const override;
  std::set<std::string> ChosenOutputAttributes() const override;
  std::set<std::string> ChosenOutputRowTypes() const override;
  // Every row type of the project in catalogue order: the numeric output asks for the
  // category of all rows only.
  std::vector<std::string> RowTypeNamesOfCategory(int reportKind, int categoryId) const override;

 private:
  const DocumentZeltView& view_;
};

} // namespace vantrel
