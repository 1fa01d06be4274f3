/*
 * Gives both collaboration managers and their creation windows the same small services for texts,
 * paths, sorting, prompts and attribute lists. The functions hold no state: rows, titles,
 * direction flags and value maps belong to the caller and are changed in place. Sorting relies on
 * ClearSortMarks to strip the old mark before a title gets its new one, and the filter lists rely
 * on AttributeValueChecks for their entries.
 */
#include "app/ui/collaboration/collab_list_helpers.h"

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "app/core/hierarchy/hierarchy_row_services.h"
#include "app/core/utilities/date_helpers.h"
#include "app/document/document/collaboration_sets.h"
#include "app/document/document/items/attribute_selection.h"
#include "app/document/document/script_doc.h"
#include "app/ui/collaboration/excel_collab_create_dlg.h"
#include "app/ui/collaboration/excel_collab_dlg.h"
#include "platform/language/language_texts.h"
#include "platform/strings/window_string_ids.h"
#include "platform/text/text_case.h"

namespace vantrel {

// Works on UTF-8: a byte of the form 10xxxxxx continues a character, so `starts` holds the byte
// offset at which each character begins. The cut at starts[78] therefore never splits a character.
// A text of 79 characters stays whole; one of 80 becomes 78 and the ellipsis.
std::string EllipsizeText(const std::string& text) {
  std::vector<size_t> starts;
  for (size_t i = 0; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
  if (starts.size() < 80) return text;
  return text.substr(0, starts[78]) + "\u2026";
}

std::string FormatCollabTime(std::int64_t stamp, const char* format) {
  if (stamp == 0) return {};
  // The stamp is moved to local time here, so gmtime_r only splits it into fields; localtime_r
  // would apply the time zone a second time.
  const std::time_t local = static_cast<std::time_t>(app::TimeUtcToLocal(stamp));
  std::tm fields{};
  if (gmtime_r(&local, &fields) == nullptr) return {};
  char text[128];
  // strftime gives 0 when the result does not fit the 128 bytes, and the text is then empty rather
  // than cut.
  return std::strftime(text, sizeof text, format, &fields) > 0 ? std::string(text) : std::string();
}

void ClearSortMarks(std::vector<std::string>& headers) {
  for (std::string& header : headers) {
    // A title without a mark is skipped, so trailing spaces of its own survive; a marked one also
    // loses the space that stood before the mark.
    if (header.find(kSortMarkDown) == std::string::npos && header.find(kSortMarkUp) == std::string::npos)
      continue;
    for (const std::string mark : {kSortMarkDown, kSortMarkUp})
      for (size_t at; (at = header.find(mark)) != std::string::npos;) header.erase(at, mark.size());
    while (!header.empty() && header.back() == ' ') header.pop_back();
  }
}

int CompareNoCase(const std::string& a, const std::string& b) {
  return platform::ToLowerText(a).compare(platform::ToLowerText(b));
}

std::string FileNameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// With the error_code overload a path that cannot be examined counts as missing instead of
// throwing.
bool IsExistingPath(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::exists(path, error);
}

std::string FormattedString(int stringId, const std::string& argument) {
  return FormatTextArguments(platform::GetResourceString(stringId), {argument});
}

std::string ItemsCountText(int count) {
  return platform::FormatStringText(platform::kIdsItemsCount, {std::to_string(count)});
}

bool IsExistingFilePath(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

void SortRowsAndMark(std::vector<ui::ListRow>& rows, std::vector<std::string>& headers,
                     std::vector<bool>& flags, int position,
                     const std::function<int(const ui::ListRow&, const ui::ListRow&)>& compare) {
  if (position < 0 || position >= static_cast<int>(flags.size())) return;
  // The stable sort keeps rows that compare equal in their earlier order. It runs before the flag
  // turns, so a comparison that reads the flags sees the direction from before the click.
  std::stable_sort(rows.begin(), rows.end(),
                   [&compare](const ui::ListRow& a, const ui::ListRow& b) { return compare(a, b) < 0; });
  const bool flag = !flags[static_cast<size_t>(position)];
  flags[static_cast<size_t>(position)] = flag;
  ClearSortMarks(headers);
  // A position that has a flag but no title still sorts and turns its flag; only the mark is left
  // out.
  if (position < static_cast<int>(headers.size()))
    headers[static_cast<size_t>(position)] += std::string(" ") + (flag ? kSortMarkDown : kSortMarkUp);
}

bool FlagAt(const std::vector<bool>& flags, int position) {
  return position >= 0 && position < static_cast<int>(flags.size()) && flags[static_cast<size_t>(position)];
}

void ExploreFolders(CScriptDoc& doc, const std::vector<std::string>& paths) {
  std::set<std::string> opened;
  for (const std::string& path : paths) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // Several paths may share a folder; insert reports false for a repeat, which is then neither
    // opened nor complained about again.
    if (!opened.insert(folder).second) continue;
    if (!doc.Services().dialogs || !doc.Services().dialogs->OpenWithDesktop(folder))
      doc.Prompt().Ask({platform::FormatStringText(platform::kIdsNoFileManager, {folder}),
                        platform::PromptButtons::Ok, platform::PromptIcon::Error});
  }
}

bool AskCollabQuestion(CScriptDoc& doc, const std::string& text, bool okCancel) {
  const platform::PromptAnswer answer =
      doc.Prompt().Ask({text, okCancel ? platform::PromptButtons::OkCancel : platform::PromptButtons::Ok,
                        okCancel ? platform::PromptIcon::Question : platform::PromptIcon::Error,
                        platform::PromptAnswer::Cancel});
  return answer == platform::PromptAnswer::Ok;
}

std::vector<ui::CheckListEntry> AttributeValueChecks(
    const std::map<std::string, std::set<std::string>>& values, const std::string& attribute,
    const std::set<std::string>& checked) {
  std::vector<ui::CheckListEntry> entries;
  // The map's own lookup is case-sensitive, hence the linear search; if two names differ only in
  // case, the first in map order is taken.
  const auto known = std::find_if(values.begin(), values.end(), [&attribute](const auto& entry) {
    return platform::EqualsNoCase(entry.first, attribute);
  });
  if (attribute.empty() || known == values.end()) return entries;
  // Entries follow the set's sorted order. Unlike the attribute name, a value must match `checked`
  // exactly, case included.
  for (const std::string& value : known->second)
    if (!value.empty()) entries.push_back({value, checked.contains(value)});
  return entries;
}

template <typename Set>
void FillAttributeFilterLists(CScriptDoc& doc, const Set& set,
                              std::map<int, std::vector<ui::ListEntry>>& combos,
                              std::map<int, std::vector<ui::CheckListEntry>>& checks,
                              std::map<std::string, std::set<std::string>>& values) {
  for (std::size_t i = 0; i < doc.Definition().FilterTypes().size(); ++i) {
    ui::AddComboItem(combos[IDC_CREATE_FILTER_ATTRIBUTE], doc.Definition().FilterTypes()[i],
                     static_cast<int>(i));
    ui::AddComboItem(combos[IDC_CREATE_MULT_ATTRIBUTE], doc.Definition().FilterTypes()[i],
                     static_cast<int>(i));
  }
  // The values must be read before the two check lists, which are built from them.
  GetAttributeValues(doc, values);
  checks[IDC_CREATE_FILTER_VALUES] = AttributeValueChecks(values, set.FilterName, set.FilterValues);
  checks[IDC_CREATE_MULT_VALUES] = AttributeValueChecks(values, set.FilterNameMult, set.FilterValuesMult);
}
// The template's body is only in this file, so other files can link only to the types instantiated
// here; a further set type needs its own line.
template void FillAttributeFilterLists(CScriptDoc&, const CollabSet&,
                                       std::map<int, std::vector<ui::ListEntry>>&,
                                       std::map<int, std::vector<ui::CheckListEntry>>&,
                                       std::map<std::string, std::set<std::string>>&);
template void FillAttributeFilterLists(CScriptDoc&, const ProjCollabSet&,
                                       std::map<int, std::vector<ui::ListEntry>>&,
                                       std::map<int, std::vector<ui::CheckListEntry>>&,
                                       std::map<std::string, std::set<std::string>>&);

} // namespace vantrel
