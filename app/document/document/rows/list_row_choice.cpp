/*
 * Passes the list to the document's dialogs and returns only an index that lies inside the rows.
 */
#include "app/document/document/rows/list_row_choice.h"

#include <string>

#include "app/core/session/session.h"
#include "app/document/document/script_doc.h"

namespace vantrel {

std::optional<int> ChooseListRow(CScriptDoc& doc, int captionId, const std::vector<Dialogs::ListRow>& rows) {
  const std::optional<int> chosen = doc.Services().dialogs->ChooseListRow(captionId, rows, false);
  if (!chosen) {
    doc.AddMessage(kReasonShowsNoWindows);
    doc.ShowMessages();
    return std::nullopt;
  }
  // With empty rows no index passes, so a returned index can be used on rows directly.
  if (*chosen < 0 || *chosen >= static_cast<int>(rows.size())) return std::nullopt;
  return chosen;
}

} // namespace vantrel
