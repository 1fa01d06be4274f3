// The document as the project database's ZeltExportDocument reads it (see DocumentZeltView).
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

// A forward declaration is enough here because the class holds just a reference; the methods'
// source includes the full type.
class DocumentZeltView;

// Adapter without data of its own: each answer is worked out from the document at the time of the
// call, so later changes to the document show up in the next call.
class ZeltViewExports final : public data::ZeltExportDocument {
 public:
  explicit ZeltViewExports(const DocumentZeltView& view) : view_(view) {}

  std::vector<data::ZeltRowLabel> OverrideRowLabels() const override;
  std::map<double, std::string> EventCodes() const override;
  std::optional<data::MLModelDescription> ItemMLModelDescription(int index) const override;
  std::optional<data::SigmaRecord> ItemSigmaRecord(int index) const override;
  ItemStatusRecord ItemStatus(int index) const override;
  std::optional<data::ZeltItemEvents> ItemEvents(int index) const override;
  std::vector<data::ZeltStatusDefinition> StatusDefinitions() const override;
  int FindExternalRowIndex(std::string_view name) const override;
  int FindCalcRowIndex(std::string_view name) const override;
  std::vector<data::ZeltRowTypeRecord> RowTypes(int rowKind) const override;
  std::map<int, std::map<int, double>> ItemRowValues(int index, int rowKind) const override;
  std::vector<data::ZeltCalcRowDefinition> CalculatedRows() const override;
  data::ZeltCalcEntries ItemCalcEntries(int index) const override;
  // Const although it changes the document, since the change goes through the view to the item and
  // not to a member of this class.
  bool SetItemCalcEntries(int index, const data::ZeltCalcEntries& entries) const override;

 private:
  // Borrowed, not owned: the view must outlive this object.
  const DocumentZeltView& view_;
};

} // namespace vantrel
