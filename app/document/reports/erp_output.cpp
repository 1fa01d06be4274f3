/*
 * Builds the ERP forecast table and applies its settings. WriteEpicorOutput first resolves the
 * mapped levels to hierarchy positions, then SumByKey turns end items into keys and period maps
 * and merges those with equal keys, and last the sorted groups become rows. The project is read
 * before the table is cleared, so an unmapped role leaves the table untouched. Periods are
 * absolute numbers throughout. The settings live in the document, where ApplyEpicorOutputSettings
 * stores them before the view is updated.
 */
#include "app/document/reports/erp_output.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/period_map.h"
#include "app/core/items/series_numbers.h"
#include "app/core/values/formula_value.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_state/view_kinds.h"
#include "app/document/reports/report_writer_cells.h"

namespace vantrel {

namespace {

constexpr int kScopeEndItems = 4;
constexpr int kArrangeWindowsCommand = 2918; // the main window's window arrangement
constexpr int kHintErpOutputChanged = 25;
constexpr int kValueWidth = 12;

// "Total", then the item's keys at the role levels in role order. Keys compare text by text,
// ordinal and case-sensitive, a shorter key that starts a longer one first.
using GroupKey = std::vector<std::string>;

struct GroupTotal {
  // No entry for a period leaves its cell blank; an entry of kMissingValue gives a not-applicable
  // cell.
  PeriodMap values;
  std::string description; // of the last end item that fell into the group
};

// The role levels' positions in the hierarchy, or the text that names a role whose level
// the project does not have.
struct RolePositions {
  // Complete only while unmapped is empty: the search stops at the first level it cannot find, so
  // test unmapped before using these.
  std::vector<std::size_t> positions;
  std::string unmapped;
};

RolePositions FindRolePositions(const CScriptDoc& doc, const EpicorOutputSettings& settings) {
  RolePositions result;
  const std::vector<std::string> roles = EpicorOutputSettings::GetRoles(settings.templateNumber);
  const std::vector<std::string> levels = settings.GetMappedLevels();
  // The two lists run in parallel: index i must stand for the same role in both, and roles must be
  // at least as long as levels.
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const auto found =
        std::find(doc.ReadState().LevelNames().begin(), doc.ReadState().LevelNames().end(), levels[i]);
    if (found == doc.ReadState().LevelNames().end()) {
      result.unmapped = "The ERP output is not written: its role \"" + roles[i] + "\" is mapped to \"" +
                        levels[i] + "\", which is no hierarchy level of this project.";
      return result;
    }
    result.positions.push_back(static_cast<std::size_t>(found - doc.ReadState().LevelNames().begin()));
  }
  return result;
}

GroupKey KeyOf(CScriptDoc& doc, int index, const CItem& item, const std::vector<std::size_t>& positions) {
  std::vector<std::string> path;
  doc.MainHierarchy().GetAncestorNames(index, path);
  path.push_back(item.line.szName);
  GroupKey key = {"Total"};
  // Names are picked by level position. With ancestors A and B and an item P1, positions 0 and 2
  // give the key Total, A, P1. A position past the item's own level gives an empty text, so all
  // keys of one run have the same length.
  for (const std::size_t at : positions) key.push_back(at < path.size() ? path[at] : std::string());
  return key;
}

// The item's adjusted forecasts: through its discontinue period when that comes before the
// end of the horizon (0 where it holds none), else at each period it has one.
PeriodMap ItemValues(CScriptDoc& doc, int index, const CItem& item, int horizonEnd) {
  PeriodMap values;
  const CItemHierarchy& hierarchy = doc.MainHierarchy();
  if (hierarchy.IsDiscontinued(index, false)) {
    const int stop = hierarchy.GetDiscontinuePeriod(index, false);
    // A stop at or after the horizon's end takes the ordinary path below. With horizonEnd 36 and
    // stop 30, periods 31 to 36 get no entry from this item and stay blank unless another item of
    // the group has values there.
    if (stop < horizonEnd) {
      item.CopySeriesToMap(kSeriesAdjusted, stop, values, true);
      // Fills gaps alone: try_emplace keeps a value that was copied, kMissingValue included.
      for (int period = item.GetFirstForecastPeriod(); period <= stop; ++period)
        values.try_emplace(period, 0.0);
      return values;
    }
  }
  item.CopySeriesToMap(kSeriesAdjusted, item.GetLastForecastPeriod(true), values, true);
  return values;
}

// A group met again adds the item's values, a missing value of the item changing nothing; a
// missing value of the group is replaced.
void AddInto(PeriodMap& total, const PeriodMap& values) {
  for (const auto& [period, value] : values) {
    if (value == kMissingValue) continue;
    // Where the group has no entry the value is inserted and must not be added again. Group 5 and
    // item 3 give 8; a group at kMissingValue becomes 3, not the marker plus 3.
    auto [at, added] = total.try_emplace(period, value);
    if (!added) at->second = at->second == kMissingValue ? value : at->second + value;
  }
}

std::map<GroupKey, GroupTotal> SumByKey(CScriptDoc& doc, const std::vector<std::size_t>& positions,
                                        int origin, int horizonEnd) {
  std::vector<int> items;
  if (doc.GetMainItemCount() > 0) doc.MainHierarchy().CollectItemsInScope(items, kScopeEndItems, true, -1);
  const CItemHierarchy& hierarchy = doc.MainHierarchy();
  std::map<GroupKey, GroupTotal> groups;
  for (const int index : items) {
    const CItem* item = doc.GetItem(index);
    if (item == nullptr) continue;
    // An item that stopped by the origin must not create a group, or its key alone could yield a
    // row without values. With origin 24, a stop at 24 is skipped and one at 25 is kept.
    if (hierarchy.IsDiscontinued(index, false) && hierarchy.GetDiscontinuePeriod(index, false) <= origin)
      continue;
    PeriodMap values = ItemValues(doc, index, *item, horizonEnd);
    // The first item of a key hands over its whole map, missing markers included; later ones are
    // merged value by value.
    auto [group, added] = groups.try_emplace(KeyOf(doc, index, *item, positions));
    if (added)
      group->second.values = std::move(values);
    else
      AddInto(group->second.values, values);
    group->second.description = item->strDescription;
  }
  return groups;
}

} // namespace

std::string WriteEpicorOutput(CScriptDoc& doc, app::CSheetTable& table) {
  const EpicorOutputSettings& settings = doc.ProjectSettings().EpicorSettings;
  const RolePositions roles = FindRolePositions(doc, settings);
  if (!roles.unmapped.empty()) return roles.unmapped;
  const int origin = GetForecastOriginPeriod(doc);
  // With origin 24 and a horizon of 12 the period columns run from 25 to 36.
  const int horizonEnd = origin + doc.Options().Horizon;
  const std::map<GroupKey, GroupTotal> groups = SumByKey(doc, roles.positions, origin, horizonEnd);

  table.Clear();
  CViewSlot& slot = ReportSlot(doc, ToInt(ViewKind::EpicorOutput));
  int column = 1;
  ReportRowTarget heading{table, slot.outputWidths, 1, column};
  for (const std::string& name : EpicorOutputSettings::GetKeyColumnNames(settings.templateNumber))
    PutTextCell(heading, name);
  PutTextCell(heading, "Description");
  PutTextCell(heading, "Record Type");
  for (int period = origin + 1; period <= horizonEnd; ++period) PutPeriodCell(doc, heading, period);

  int row = 2;
  for (const auto& [key, group] : groups) {
    column = 1;
    ReportRowTarget target{table, slot.outputWidths, row++, column};
    for (const std::string& text : key) PutTextCell(target, text);
    PutTextCell(target, group.description);
    PutTextCell(target, "Point forecasts");
    // Must run over the same periods in the same order as the headings; entries outside the
    // horizon are ignored.
    for (int period = origin + 1; period <= horizonEnd; ++period) {
      const auto found = group.values.find(period);
      // A period without an entry still takes up its column; otherwise later values would shift
      // left under the wrong headings.
      if (found == group.values.end())
        ++column;
      else if (found->second == kMissingValue)
        PutNotApplicableCell(target);
      else
        PutNumberCell(target, found->second, slot.decimals, kValueWidth);
    }
  }
  return {};
}

void ApplyEpicorOutputSettings(CScriptDoc& doc, const EpicorOutputSettings& settings) {
  // Stored before the view steps, because WriteEpicorOutput reads the settings from the document.
  doc.ProjectSettings().EpicorSettings = settings;
  doc.SetModified(true);
  const int kind = ToInt(ViewKind::EpicorOutput);
  ReportSlot(doc, kind);
  // Without a views service the settings are still stored and the arrange command is still sent.
  if (doc.Services().views) doc.Services().views->ShowView(kind);
  doc.Dispatcher().Send({kArrangeWindowsCommand});
  if (doc.Services().views) doc.Services().views->UpdateView(kind, kHintErpOutputChanged);
}

} // namespace vantrel
