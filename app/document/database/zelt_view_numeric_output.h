// The document as the project database's ZeltNumericOutputDocument reads it (see DocumentZeltView).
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

class ZeltViewNumericOutput final : public data::ZeltNumericOutputDocument {
 public:
  explicit ZeltViewNumericOutput(const DocumentZeltView& view) : view_(view) {}

  int FindUnits(std::string_view name) const override;
  data::ZeltNumericOutputSettings NumericOutputSettings() const override;
  // The row type's kind and whether groups take its values (its aggregable switch); kind 0
  // for a name the project does not know.
  data::ZeltOutputRowType OutputRowType(std::string_view name) const override;
  // The item's keys (its path, or its own level keys with `rawKeys`), attributes, series in
  // the current or (with `defaultUnits`) the base units, history map and the values of the
  // row types; false for an index without an item (no item is created for it).
  bool NumericOutputItem(int index, bool defaultUnits, bool rawKeys,
                         const std::vector<data::ZeltOutputRowType>& rowTypes,
                         data::ZeltOutputItem& out) const override;
  // Into the map set with SetOutputRowMap; without one nobody asked for the rows' items.
  void MapOutputRow(int rowNumber, int itemIndex) const override;
  // Finishes the sheet by the view record's settings; only a window's output (a row map set)
  // changes the record.
  void FinishReportSheet(int reportKind, app::CSheetTable& sheet) const override;

 private:
  const DocumentZeltView& view_;
};

} // namespace vantrel
