// Row bookkeeping around the external-data and explanatory-variable imports: finding a row
// type by name, collecting the values of reserved rows, the
// selected row type and the views' row sets across a replacement of a kind's rows.
#include "app/document/imports/external_data/external_data_rows.h"

#include <algorithm>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

bool IsExternalKind(int kind) { return kind == kRowExternal || kind == kRowExplanatory; }

} // namespace

app::InputRecordMap CollectReservedRecords(CScriptDoc& doc, int dataKind) {
  const bool explanatory = dataKind == CScriptDoc::kDataKindExplanatory;
  // The hierarchy reads reserved rows by position: the table mirrors the kind's list.
  RowDefinitionTable rows;
  for (const ExtType& type : doc.ProjectSettings().Rows(explanatory ? kRowExplanatory : kRowExternal).rows) {
    RowDefinition row;
    row.name = type.name;
    row.Reserved = type.Reserved;
    rows.push_back(std::move(row));
  }
  app::InputRecordMap records;
  doc.MainHierarchy().CollectReservedValues(rows, explanatory, records);
  return records;
}

std::string GetSelectedRowTypeCode(const CScriptDoc& doc) {
  const auto [kind, index] = doc.Views().SelectedRowType();
  if (!IsExternalKind(kind)) return {};
  const std::vector<ExtType>& rows = doc.ProjectSettings().Rows(kind).rows;
  return index >= 0 && static_cast<std::size_t>(index) < rows.size()
             ? rows[static_cast<std::size_t>(index)].name
             : std::string();
}

void SetSelectedRowTypeByCode(CScriptDoc& doc, int kind, const std::string& code) {
  if (!IsExternalKind(kind)) return;
  const std::vector<ExtType>& rows = doc.ProjectSettings().Rows(kind).rows;
  const auto found = std::find_if(rows.begin(), rows.end(),
                                  [&](const ExtType& row) { return !code.empty() && row.name == code; });
  if (found == rows.end())
    doc.Views().SelectRowType(kRowStatForecast, 0);
  else
    doc.Views().SelectRowType(kind, static_cast<int>(found - rows.begin()));
}

void RestoreViewRowSets(CScriptDoc& doc, const std::map<int, std::set<std::string>>& remembered,
                        const std::vector<ExtType>& oldRows, const std::vector<ExtType>& newRows) {
  std::set<std::string> gone;
  for (const ExtType& row : oldRows) gone.insert(row.name);
  for (const ExtType& row : newRows) gone.erase(row.name);
  for (auto& [kind, slot] : doc.ProjectSettings().views) {
    const auto kept = remembered.find(kind);
    if (kept == remembered.end()) continue;
    slot.rowNames = kept->second;
    for (const std::string& name : gone) slot.rowNames.erase(name);
  }
}

} // namespace vantrel
