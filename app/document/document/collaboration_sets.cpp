/*
 * Turns a stored workbook definition into display text and a dated record of what happened to it.
 * The description starts from the scope code and its filter or hot list, and gains the units and
 * level order only where they differ from the defaults. The history is rebuilt on each call from
 * the stored times and the workbook's last write on disk, and both last-action getters read its
 * newest entry, so two calls can differ when the workbook is saved in between.
 */
#include "app/document/document/collaboration_sets.h"

#include <filesystem>
#include <numeric>

#include "app/core/utilities/date_helpers.h"
#include "app/document/document/report_helpers.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {

namespace {

// The set yields its values sorted, so the same filter gives the same text: "Region" with West and
// East becomes "Region - East, West", and without values just "Region".
std::string FilterDescription(const std::string& name, const std::set<std::string>& values) {
  if (values.empty()) return name;
  std::string joined;
  for (const std::string& value : values) joined += (joined.empty() ? "" : ", ") + value;
  return name + " - " + joined;
}

// The level order of the project's levels as read (1-2-3 ...), whatever the current order.
std::string NaturalOrderText(const CScriptDoc& document) {
  // A negative count is raised to 0 first, because the cast to size_t would turn it into a huge
  // vector size.
  std::vector<int> order(static_cast<std::size_t>(std::max(GetLevelCount(document), 0)));
  std::iota(order.begin(), order.end(), 0);
  return FormatHierarchyOrder(document, order, true);
}

} // namespace

void CollabSet::Reset() {
  HierLevel = -1;
  OverrideRow = -1;
  OffsetBegin = 0;
  OffsetEnd = 0;
  ItemsType = kItemsLevel;
  Items = 0;
  IsInDefaultUnits = true;
  RowLabel.clear();
  FilterName.clear();
  FilterNameMult.clear();
  HotList.clear();
  path.clear();
  templatePath.clear();
  FilterValues.clear();
  FilterValuesMult.clear();
}

std::string CollabSet::GetDescription(const CScriptDoc& document) const {
  std::string text;
  switch (ItemsType) {
    case kItemsHotList:
      text = platform::GetResourceString(platform::kIdsWordHotList);
      break;
    case kItemsLevel:
      text = platform::GetResourceString(platform::kIdsRowCategoryAllRows);
      break;
    case kItemsFiltered:
      text = FilterDescription(FilterName, FilterValues);
      break;
    case kItemsFilteredPerValue:
      text = FilterDescription(FilterNameMult, FilterValuesMult);
      break;
    case kItemsHotListFile:
      text = std::filesystem::path(HotList).filename().string();
      break;
    default:
      break;
  }
  if (!Units.empty() &&
      !platform::EqualsNoCase(Units, platform::GetResourceString(platform::kIdsWordDefault)))
    text += " - " + Units;
  if (!Hierarchy.empty() && !platform::EqualsNoCase(Hierarchy, NaturalOrderText(document)))
    text += " - " + Hierarchy;
  return text;
}

std::map<std::int64_t, int> CollabSet::GetActionHistory() const {
  std::map<std::int64_t, int> history;
  history[Created] = platform::kIdsCollabCreated;
  if (TimeStamp > Created) history[TimeStamp] = platform::kIdsCollabUpdated;
  if (ApplTimeStamp > TimeStamp) history[ApplTimeStamp] = platform::kIdsCollabImported;
  std::error_code error;
  // With the error code a path that cannot be reached counts as not existing instead of throwing,
  // and the entry is left out.
  if (!path.empty() && std::filesystem::exists(path, error)) {
    const std::int64_t written = app::GetFileWriteTime(path);
    // The write is measured against TimeStamp, not against the import: exported at 100, saved at
    // 110 and imported at 120 gives entries at 110 and 120, and the import stays the latest
    // action.
    if (written > TimeStamp) history[written] = platform::kIdsCollabChangedOutside;
  }
  return history;
}

std::string CollabSet::GetLastActionText() const {
  const std::map<std::int64_t, int> history = GetActionHistory();
  return history.empty() ? std::string() : platform::GetResourceString(history.rbegin()->second);
}

std::int64_t CollabSet::GetLastActionTime() const {
  const std::map<std::int64_t, int> history = GetActionHistory();
  return history.empty() ? 0 : history.rbegin()->first;
}

} // namespace vantrel
