#include "app/document/exports/child_projects/child_project_definition.h"

#include <algorithm>

#include "app/document/document/definitions/row_type.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/state/project_settings_record.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

// Numbers the numbered override rows 1, 2, 3 ... in table order.
void RenumberOverrideRows(std::vector<ExtType>& rows) {
  int number = 0;
  for (ExtType& row : rows) {
    if (row.IsNumberedOverride()) row.OverrideRow = ++number;
  }
}

// The parent's own collaboration rows stay with the parent; a numbered row the parent
// reserved for itself goes too. What stays is numbered without gaps.
void TakeOverrideRows(ProjectSettingsRecord& settings, const CScriptDoc& source) {
  std::vector<ExtType>& rows = settings.Rows(kRowOverride).rows;
  const auto removeCode = [&rows](const std::string& code) {
    std::erase_if(rows, [&code](const ExtType& row) { return row.name == code; });
  };
  if (source.Options().InclOverrideCollabRow != 0)
    removeCode(platform::GetResourceString(platform::kIdsExcelCollaboration));
  removeCode(platform::GetResourceString(platform::kIdsRowChildProject));
  RenumberOverrideRows(rows);
  std::erase_if(rows, [](const ExtType& row) { return row.IsNumberedOverride() && row.Reserved; });
  RenumberOverrideRows(rows);
}

} // namespace

void CopyProjectDefinition(CScriptDoc& doc, const CScriptDoc& source) {
  doc.Options() = source.Options();
  doc.Calendar() = source.Calendar();
  doc.LabelStyle() = source.LabelStyle(); // the child writes its labels as the parent does
  doc.ProjectSettings().CopyConstruct(source.ProjectSettings());
  doc.ReplaceReservedNames(source.ReservedNames());
  doc.ReplaceCurrencies(source.Currencies());
  doc.Views().Bookmarks() = source.Views().Bookmarks();
  doc.Definition().CopyTypesFrom(source.Definition());
  doc.Collaboration().TakeParentTypes(source.Definition().FilterTypes(),
                                      source.Definition().AncillaryTypes());
  doc.Location().MarkUntitled();
  doc.AssignActiveIndex(0);
  TakeOverrideRows(doc.ProjectSettings(), source);
  for (const int kind : {kRowUnits, kRowExternal}) {
    for (ExtType& row : doc.ProjectSettings().Rows(kind).rows) row.Reserved = true;
  }
}

} // namespace vantrel
