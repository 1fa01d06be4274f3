/*
 * Supplies what the manager's rows are made of: control ids by slot, the entries of the two
 * combos, the status text with its colour, and the wording of names, tooltips and dates. The row
 * table is built once and stays constant; the other results are worked out afresh on each call.
 * The status depends on more than its arguments, since it asks the sources whether they are
 * available and up to date.
 */
#include "app/ui/data_sources/data_source_rows.h"

#include <algorithm>

#include "app/core/utilities/date_helpers.h"
#include "platform/strings/common_string_ids.h"
#include "platform/strings/data_source_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel::ui {

const std::vector<SlotRow>& DataSourceRowTable() {
  // Slot numbers have gaps (6, 8 and 12 to 14 have no row), so a slot number is not an index into
  // this table.
  static const std::vector<SlotRow> rows = {
      {1, 1974, 1329, 1106, 1339, 1392, 1086, 0, true},
      {2, 1973, 1328, 1105, 1338, 1391, 1085, 0, false},
      {3, 1978, 1333, 1110, 1343, 1396, 1090, 1100, true},
      {4, 1972, 1327, 1104, 1337, 1390, 1084, 1094, false},
      {5, 1977, 1332, 1109, 1342, 1395, 1089, 0, true},
      {7, 1976, 1331, 1108, 1341, 1394, 1088, 0, false},
      {9, 1979, 1334, 1111, 1344, 1397, 1091, 1101, false},
      {10, 1980, 1335, 1112, 1345, 1398, 1092, 1102, false},
      {11, 2792, 2793, 2794, 2795, 2796, 2797, 2839, true},
      {15, 3143, 3144, 3145, 3146, 3147, 3148, 0, false},
  };
  return rows;
}

// Null for a slot without a row, such as 6. The pointer leads into the static table and stays
// valid while the program runs.
const SlotRow* FindSlotRow(int slot) {
  for (const SlotRow& row : DataSourceRowTable())
    if (row.slot == slot) return &row;
  return nullptr;
}

std::vector<ComboEntry> SourceTypeEntries(int slot, const SourceTypeChoices& choices) {
  using platform::GetResourceString;
  // The heading and three kinds are offered for every slot. Slot 2 with no choice set ends up with
  // five entries: these four and the project kind added at the end.
  std::vector<ComboEntry> entries = {{GetResourceString(platform::kIdsWordAdd), kComboHeading},
                                     {GetResourceString(platform::kIdsSourceKindExcel), kKindExcel},
                                     {GetResourceString(platform::kIdsSourceKindRuz), kKindRuz},
                                     {GetResourceString(platform::kIdsSourceKindOdbc), kKindOdbc}};
  if (choices.debugKeys) {
    entries.push_back({GetResourceString(platform::kIdsWordTextFiles), kKindText});
    entries.push_back({GetResourceString(platform::kIdsSourceKindJson), kKindJson});
  }
  if (choices.diagnosticMode || choices.sqliteInput) {
    entries.push_back({GetResourceString(platform::kIdsSourceKindSqlite), kKindSqlite});
    // The project database needs three things at once: SQLite offered at all, the debug keys, and
    // history sources or a collaboration project.
    if (choices.debugKeys && choices.historySourcesOrCollaboration)
      entries.push_back({GetResourceString(platform::kIdsSourceKindProjectDb), kKindProjectDatabase});
  }
  if (slot == 2 || slot == 5 || slot == 7)
    entries.push_back({GetResourceString(platform::kIdsHeadingProject), kKindProject});
  return entries;
}

std::vector<ComboEntry> RemoveEntries() {
  using platform::GetResourceString;
  return {{GetResourceString(platform::kIdsWordRemove), kComboHeading},
          {GetResourceString(platform::kIdsWordUnchecked), kRemoveUnchecked},
          {GetResourceString(platform::kIdsRowCategoryAllRows), kRemoveAll}};
}

SlotStatus ComputeSlotStatus(const std::vector<DataSourceDef>& active, bool awaitingUpdate) {
  const auto status = [](int stringId, Colour colour) {
    return SlotStatus{platform::GetResourceString(stringId), colour};
  };
  // The mark is tested before the empty list, so a slot whose last source was just removed still
  // shows that the removal awaits an update.
  if (awaitingUpdate) return status(platform::kIdsStatusAwaitingUpdate, kStatusRed);
  if (active.empty()) return {};
  const auto any = [&](auto predicate) { return std::any_of(active.begin(), active.end(), predicate); };
  // One unreachable source decides for the whole slot: with one file missing and another never
  // read, the row says not found, not pending.
  if (any([](const DataSourceDef& s) { return !s.IsAvailable(); }))
    return status(platform::kIdsNotFound, kStatusDarkRed);
  if (any([](const DataSourceDef& s) { return !s.LastAccessed.IsValid(); }))
    return status(platform::kIdsStatusPending, kStatusRed);
  // The list is not empty here, so this cannot hold by default. A single file source, or a table
  // whose connection leads to a database file, sends the whole slot on to the checks below.
  const bool allPlainOdbc = std::all_of(active.begin(), active.end(), [](const DataSourceDef& s) {
    return s.IsODBC && GetSourceDatabaseFile(s).empty();
  });
  if (allPlainOdbc) return {platform::GetResourceString(platform::kIdsSourceKindOdbc), kStatusBlack};
  // A list of this slot's sources alone makes the two questions below answer for the slot and not
  // for the whole project.
  DataSourceList list;
  list.sources = active;
  if (list.AnySourceNeedsUpdate()) return status(platform::kIdsStatusAwaitingUpdate, kStatusRed);
  if (list.AllActiveSourcesUpToDate()) return status(platform::kIdsStatusUpToDate, kStatusTeal);
  return status(platform::kIdsStatusNewerFile, kStatusDarkRed);
}

bool SameSourceOrder(const std::vector<DataSourceDef>& a, const std::vector<DataSourceDef>& b) {
  // Equal sizes keep b[i] in range below. The same two sources swapped count as different.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].Slot != b[i].Slot || !platform::EqualsNoCase(a[i].Path, b[i].Path)) return false;
  }
  return true;
}

std::string SourceDisplayName(const DataSourceDef& source) {
  if (source.IsODBC) return source.Path;
  // Both kinds of slash end a folder. A path with neither is shown whole.
  const std::size_t slash = source.Path.find_last_of("/\\");
  return slash == std::string::npos ? source.Path : source.Path.substr(slash + 1);
}

std::string JoinTooltipLines(const std::vector<std::string>& lines, std::size_t limit) {
  static const std::string kMore = "...";
  std::string text;
  for (const std::string& line : lines) {
    // With a limit of 10, the lines abcd, efgh and ij give 4, then 9 characters; the third would
    // make 12, so the result is abcd, efgh and the dots. The dots are not counted against the
    // limit.
    std::string joined = text.empty() ? line : text + "\n" + line;
    if (joined.size() > limit) {
      // A first line that is too long by itself leaves only the dots.
      if (text.find(kMore) == std::string::npos) text += (text.empty() ? "" : "\n") + kMore;
      break;
    }
    text = std::move(joined);
  }
  return text;
}

std::string FormatSourceDate(const platform::OleDate& date) {
  if (date.GetStatus() == platform::OleDate::Status::Null) return {};
  return app::FormatDateTimeLocale(date);
}

} // namespace vantrel::ui
