#include "app/document/collaboration/collab_override_row.h"

#include <iterator>

#include "app/core/utilities/rgb_colour.h"
#include "app/document/document/definitions/row_type.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/state/project_settings_record.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {

void AddCollaborationOverrideRow(CScriptDoc& doc) {
  ++doc.Options().OverrideRows;
  doc.Options().InclOverrideCollabRow = 1;

  ExtType row = MakeRowType(kRowOverride);
  row.SetName(platform::GetResourceString(platform::kIdsExcelCollaboration));
  row.UpdateBracedCode();
  row.OverrideRow = doc.Options().OverrideRows;
  row.Display = 1;
  row.Precision = -1;
  row.ColorType = 1; // the row keeps its own colour rather than its kind's
  row.backgroundColour = RgbColour{29, 111, 66}.Lighten(30);

  // In front of the first row after the block of numbered override rows.
  std::vector<ExtType>& rows = doc.ProjectSettings().Rows(kRowOverride).rows;
  auto place = rows.begin();
  for (auto it = rows.begin(); it != rows.end(); ++it)
    if (it->OverrideRow >= 1) place = std::next(it);
  rows.insert(place, row);
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].index = static_cast<int>(i);
  doc.SetModified(true);
  doc.UpdateViews(doc.GetVisibleViewKinds(), 0);
}

} // namespace vantrel
