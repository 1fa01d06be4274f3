/*
 * Merges the events of several stored schedules into one record, giving each period a single code.
 * The constructor lists the candidate names, SetTicked marks them by position, and ImportEvents
 * works in three passes: collect the codes of each period, number the distinct combinations, then
 * write the target. The record and the code list belong to the caller and are changed in place;
 * the document is only read.
 */
#include "app/ui/modeldialogs/event_import_dlg.h"

#include <set>
#include <utility>

#include "app/core/items/item.h"
#include "app/core/items/script_characters.h"
#include "app/core/utilities/script_line_helpers.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/document/script_doc.h"
#include "app/document/editing/event_codes.h"
#include "app/ui/modeldialogs/event_edit_dlg.h"
#include "platform/language/language_texts.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"
#include "platform/ui_services/user_prompt.h"

namespace vantrel::ui {
namespace {

constexpr int kMergeDecimals = 10;

// "Merge 1, 3": the word, then the codes in ascending order.
std::string MergeDescription(const std::set<double>& codes) {
  std::string text = platform::GetResourceString(platform::kIdsWordMerge);
  const char* separator = " ";
  for (const double code : codes) {
    text += separator + FormatTrimmedPlaces(code, kMergeDecimals);
    separator = ", ";
  }
  return text;
}

} // namespace

CEventImportDlg::CEventImportDlg(CScriptDoc& doc, ItemRecord& target, CodeMap& codes)
    : doc_(doc), m_target(&target), m_eventCodes(&codes) {
  HelperList helpers;
  ListHelpers(doc_, helpers, 0);
  for (auto& [name, index] : helpers)
    if (name != m_target->name && !name.empty()) m_schedules.push_back(std::move(name));
  // m_ticked runs parallel to m_schedules, one flag per name at the same position, so the two must
  // keep the same length.
  m_ticked.assign(m_schedules.size(), false);
}

bool CEventImportDlg::IsTicked(int entry) const {
  return entry >= 0 && entry < static_cast<int>(m_ticked.size()) && m_ticked[static_cast<std::size_t>(entry)];
}

void CEventImportDlg::SetTicked(int entry, bool ticked) {
  if (entry >= 0 && entry < static_cast<int>(m_ticked.size()))
    m_ticked[static_cast<std::size_t>(entry)] = ticked;
}

void CEventImportDlg::Tell(const std::string& text) const {
  (void)doc_.Prompt().Ask({text, platform::PromptButtons::Ok, platform::PromptIcon::Warning});
}

bool CEventImportDlg::ImportEvents() {
  m_target->name = std::string(app::TrimWhiteSpace(m_target->name));
  if (m_target->name.empty()) return false;
  if (!HasScheduleUnderscore(m_target->name)) {
    Tell(platform::GetResourceString(platform::kIdsHelperUnderscoreMissing));
    return false;
  }
  // Every ticked schedule is read before anything changes.
  std::map<int, std::set<double>> periodCodes;
  for (std::size_t i = 0; i < m_schedules.size(); ++i) {
    if (!m_ticked[i]) continue;
    const CItem* helper = FindHelper(doc_, m_schedules[i]);
    if (helper == nullptr) {
      Tell(platform::FormatStringText(platform::kIdsMergeScheduleGone, {m_schedules[i]}));
      return false;
    }
    ItemRecord record;
    helper->GetItemRecord(record, false);
    // The set drops duplicates: two schedules with code 3 in the same period give {3}, which needs
    // no merge code.
    for (const auto& [period, code] : record.values) periodCodes[period].insert(code);
  }
  const CodeMap& committed = doc_.ProjectSettings().eventCodes;
  // The map is ordered, so its last key is the highest code. With committed codes 0, 1 and 3, and
  // periods holding {1,3}, {1,3} and {1,2}, the first set gets 4, the second period reuses it and
  // {1,2} gets 5.
  double next = committed.empty() ? 0.0 : committed.rbegin()->first;
  std::map<std::set<double>, double> mergeCodes;
  for (const auto& [period, codes] : periodCodes) {
    if (codes.size() < 2 || mergeCodes.contains(codes)) continue;
    next += 1.0;
    mergeCodes.emplace(codes, next);
    (*m_eventCodes)[next] = MergeDescription(codes);
  }
  for (const auto& [period, codes] : periodCodes) {
    // No set here is empty, since a period enters the map only along with a code, and the pass
    // above numbered each set of two or more, so at() finds its key.
    const double code = codes.size() == 1 ? *codes.begin() : mergeCodes.at(codes);
    // A code the target already had in this period is replaced, not merged; periods that no ticked
    // schedule uses keep theirs.
    m_target->values[period] = code;
    // A code the list lacks is added, as loading a schedule adds it: Commit would otherwise
    // drop the merged events whose code the list does not hold.
    m_eventCodes->try_emplace(code, EventCodeText(code, {}));
  }
  return true;
}

} // namespace vantrel::ui
