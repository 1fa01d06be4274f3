/*
 * Checks and completes the name of an event schedule held in a record that the caller owns. The
 * constructor copies the project's helper names once, and Ok compares against that copy, so a
 * helper added while the dialog is open is not seen. Setters write straight into the caller's
 * record, and Ok rewrites the name there before it tests it.
 */
#include "app/ui/modeldialogs/event_edit_dlg.h"

#include <utility>

#include "app/core/utilities/script_line_helpers.h"
#include "app/core/utilities/string_helpers.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/document/script_doc.h"
#include "app/document/editing/helper_records.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"
#include "platform/ui_services/user_prompt.h"

namespace vantrel::ui {

bool HasScheduleUnderscore(const std::string& name) {
  return !name.empty() && (name.front() == '_' || name.back() == '_');
}

std::string ScheduleNameWithUnderscore(const std::string& typed) {
  std::string name(app::TrimWhiteSpace(typed));
  // "Promo" becomes "_Promo" and "Promo_" stays as typed. A blank name stays empty instead of
  // becoming a lone "_", which lets Ok refuse it.
  if (name.empty() || HasScheduleUnderscore(name)) return name;
  return "_" + name;
}

CEventEditDlg::CEventEditDlg(CScriptDoc& doc, ItemRecord& target, bool nameMustBeNew)
    : doc_(doc), m_target(&target), m_nameMustBeNew(nameMustBeNew) {
  HelperList helpers;
  ListHelpers(doc_, helpers, 0);
  for (auto& [name, index] : helpers) m_helperNames.emplace(std::move(name), index);
}

bool CEventEditDlg::Ok() {
  m_target->name = ScheduleNameWithUnderscore(m_target->name);
  if (m_target->name.empty()) return false;
  const auto refuse = [this](int stringId) {
    (void)doc_.Prompt().Ask(
        {platform::GetResourceString(stringId), platform::PromptButtons::Ok, platform::PromptIcon::Warning});
    return false;
  };
  if (!IsUsableHelperName(m_target->name)) return refuse(platform::kIdsHelperNameInvalid);
  if (!m_nameMustBeNew) return true;
  const std::string lower = app::ToLowerAscii(m_target->name);
  // The map is ordered by exact spelling, so a lookup would miss "_PROMO" for "_promo"; each name
  // is lowered and compared in turn.
  for (const auto& [name, index] : m_helperNames)
    if (app::ToLowerAscii(name) == lower) return refuse(platform::kIdsEventNameNotNew);
  return true;
}

} // namespace vantrel::ui
