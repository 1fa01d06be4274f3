// The one import of keyed side-data records (external data, explanatory variables,
// conversion factors): every check runs before the first change, then the kind's row types
// are created or dropped and the values stored in the items.
#include "app/document/imports/external_data/import_external_data.h"

#include <algorithm>
#include <cstddef>
#include <set>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/utilities/number_functions.h"
#include "app/data/periods/period_labels.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/forecast/baseline_sources.h"
#include "app/document/imports/external_data/external_data_rows.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

using platform::GetResourceString;

// "%s" markers of a resource text filled in order.
std::string FormatIds(int stringId, const std::vector<std::string>& arguments) {
  // Each argument replaces the next marker in turn. Surplus arguments are dropped at the first
  // failed search, and surplus markers stay in the text as they are.
  std::string text = GetResourceString(stringId);
  std::size_t from = 0;
  for (const std::string& argument : arguments) {
    const std::size_t at = text.find("%s", from);
    if (at == std::string::npos) break;
    text.replace(at, 2, argument);
    // The search goes on behind the inserted text, so a "%s" inside an argument is not taken for a
    // marker: "%s: %s" with "a%s" and "b" gives "a%s: b".
    from = at + argument.size();
  }
  return text;
}

int KindDisplayId(int dataKind) {
  switch (dataKind) {
    case CScriptDoc::kDataKindConversionFactors:
      return platform::kIdsWordConversionFactors;
    case CScriptDoc::kDataKindExplanatory:
      return platform::kIdsWordExplanatoryVariables;
    default:
      return platform::kIdsWordExternalData;
  }
}

// The key must hold at least the given number of levels, or the end iterator passes the vector's
// end. The import's first pass makes sure of this before the storing pass calls it again.
KeyPath ItemPathOf(const KeyPath& key, std::size_t levels) {
  return KeyPath(key.begin(), key.begin() + static_cast<std::ptrdiff_t>(levels));
}

} // namespace

static void ReportPeriodsBeforeStart(CScriptDoc& doc, int index, const CItem& item,
                                     const std::string& rowName, const InputItemRecord& record);
static void ReportMissingHorizonValues(CScriptDoc& doc, int dataKind, const std::vector<int>& endItems,
                                       const std::set<int>& itemsWithValues);

// Walks the records twice: the first pass only checks and collects names, the second looks each
// item up again and stores. In between, the row list is brought to its final shape, because values
// are stored under a row's position in that list. A result of 0 is not proof of a stop: with merge
// off, an empty record map passes the checks and still removes the kind's rows and values, or the
// factors of all items.
int ImportExternalData(CScriptDoc& doc, int dataKind, const app::InputRecordMap& records,
                       const std::string& sourceName, bool merge) {
  CItemHierarchy& hierarchy = doc.MainHierarchy();
  // Clamped before the cast, since a negative count would turn into a huge unsigned one and every
  // key would then be rejected as too short.
  const std::size_t levels = static_cast<std::size_t>(std::max(0, GetLevelCount(doc)));
  const bool factors = dataKind == CScriptDoc::kDataKindConversionFactors;
  // 1. Validation pass: keys long enough, items matched, incoming names collected.
  std::set<std::string> incoming;
  std::set<int> itemsWithData;
  std::set<KeyPath> reported;
  for (const auto& [key, record] : records) {
    // A key needs one element more than the hierarchy has levels. With 3 levels, key[0] to key[2]
    // are the item path and key[3] the row name, so a key of 3 elements stops the whole import.
    if (key.size() <= levels) {
      doc.AddMessage(GetResourceString(platform::kIdsInvalidDataLayout) + " (" + JoinStrings(key, " > ") +
                     ")");
      return 0;
    }
    const KeyPath path = ItemPathOf(key, levels);
    const int item = hierarchy.FindItemByPath(path);
    if (item < 0) {
      // An unknown item does not stop the import. Its path is reported once, however many rows the
      // source brings for it.
      if (reported.insert(path).second) {
        doc.AddMessage(FormatIds(platform::kIdsNoItemMatchesRecord,
                                 {GetResourceString(KindDisplayId(dataKind)), JoinStrings(path, " > ")}));
        if (!record.strSource.empty()) {
          doc.AddMessage("   " + GetResourceString(platform::kIdsWordDataSource) + ": " + record.strSource);
        }
      }
      continue;
    }
    // Reached for matched items only, so a name that occurs just on unknown items creates no row
    // and, with merge off, does not keep an existing one.
    incoming.insert(key[levels]);
    itemsWithData.insert(item);
  }
  // 2. Conversion factors: every end item in use needs them unless sparse factors are allowed.
  std::vector<int> endItems;
  hierarchy.CollectItemsInScope(endItems, kScopeEndItems, false, -1);
  if (factors && doc.Options().AllowSparseConv == 0) {
    bool failed = false;
    for (const int index : endItems) {
      const CItem* item = hierarchy.GetItem(index);
      // An item passes with at least one matched record in this import or with all its unit
      // factors already set.
      if (itemsWithData.contains(index) || item == nullptr || item->HasAllUnitFactors()) continue;
      doc.AddMessage(FormatIds(platform::kIdsUnitFactorMissingError,
                               {GetResourceString(platform::kIdsRowCategoryAllRows),
                                hierarchy.GetItemPathText(index, -1)}),
                     index);
      failed = true;
    }
    // Tested after the loop, so that one run lists every item that lacks factors.
    if (failed) {
      doc.AddMessage(FormatIds(platform::kIdsSourceNotProcessed, {sourceName}));
      doc.AddMessage(GetResourceString(platform::kIdsAllowZeroConversionFactors));
      return 0;
    }
  }
  // 3. The kind's own codes must be unique; 4. no incoming name may be a row of another kind.
  RowList& rows = doc.ProjectSettings().Rows(factors                                        ? kRowUnits
                                             : dataKind == CScriptDoc::kDataKindExplanatory ? kRowExplanatory
                                                                                            : kRowExternal);
  // Serves two checks: a repeated name among the existing rows stops the import, because the
  // storing pass finds rows by name and would reach only the first; later the set tells new names
  // from existing ones. The comparison is case-sensitive.
  std::set<std::string> codes;
  for (const ExtType& row : rows.rows) {
    if (!codes.insert(row.name).second) {
      doc.AddMessage(GetResourceString(platform::kIdsExternalNamesNotUnique));
      return 0;
    }
  }
  if (!doc.ReportDuplicateRowNames(std::vector<std::string>(incoming.begin(), incoming.end()), dataKind)
           .empty()) {
    return 0;
  }
  // 5. New types in name order; 6. merge off drops the absent ones; 7./8. index and values.
  const int rowKind = factors                                        ? kRowUnits
                      : dataKind == CScriptDoc::kDataKindExplanatory ? kRowExplanatory
                                                                     : kRowExternal;
  // Conversion factors neither create nor drop units here; a record whose units are unknown is
  // skipped in the storing pass.
  if (!factors) {
    for (const std::string& name : incoming) {
      if (codes.contains(name)) continue;
      ExtType row;
      row.kind = rowKind;
      row.name = name;
      rows.rows.push_back(std::move(row));
    }
    if (!merge) {
      // Erasing moves later rows forward: of A, B, C with only A and C incoming, C goes from
      // position 2 to 1, where B's values were held. The values are therefore cleared below before
      // new ones are stored.
      std::erase_if(rows.rows, [&](const ExtType& row) {
        if (incoming.contains(row.name)) return false;
        if (doc.IsDebugMode()) {
          doc.AddMessage("Advisory - existing external data type " + row.name + " is absent from data file");
        }
        return true;
      });
    }
    RenumberRowTypes(doc);
    RefreshRowTypes(doc);
  }
  // Must come before the storing pass, which would otherwise lose what it has just written.
  if (!merge) {
    if (dataKind == CScriptDoc::kDataKindExternal) hierarchy.ClearExternalDataValues();
    if (dataKind == CScriptDoc::kDataKindExplanatory) hierarchy.ClearExplanatoryValues();
    if (factors) {
      for (int i = 0; i < hierarchy.Count(); ++i) {
        if (CItem* item = hierarchy.GetItem(i)) item->conversionRows.Reset();
      }
    }
  }
  // 9. Storing pass.
  int count = 0;
  std::set<int> itemsWithValues;
  for (const auto& [key, record] : records) {
    // Unmatched records were reported in the first pass, so they are passed over silently here.
    const int index = hierarchy.FindItemByPath(ItemPathOf(key, levels));
    CItem* item = index < 0 ? nullptr : hierarchy.GetItem(index);
    if (item == nullptr) continue;
    const std::string& name = key[levels];
    const int level = item->GetItemLevel();
    if (factors) {
      const int units = doc.ProjectSettings().FindUnits(name);
      if (units < 0) continue;
      ConversionRow row;
      row.values = record.values.ToMap();
      // The constant is looked up in the record under the units' name; without one, -9999.0 is
      // passed in its place.
      const auto constant = record.unitFactors.find(name);
      item->SetUnitConversion(units, row, constant == record.unitFactors.end() ? -9999.0 : constant->second,
                              merge);
    } else {
      const auto found = std::find_if(rows.rows.begin(), rows.rows.end(),
                                      [&](const ExtType& row) { return row.name == name; });
      if (found == rows.rows.end()) continue;
      // The position in the list, taken after all additions and removals, is the key under which
      // the item holds the values.
      const int typeIndex = static_cast<int>(found - rows.rows.begin());
      if (dataKind == CScriptDoc::kDataKindExplanatory) {
        found->Converts = false;
        found->Aggregable = 0;
        found->Disaggregate = false;
        item->SetExplanatoryRowData(typeIndex, record.values.ToMap(), merge);
      } else {
        // The first record stored for a row without a level fixes it. If that item is on level 2,
        // a later record on level 1 is reported, yet its values are stored all the same.
        if (found->HierLevel < 0) {
          found->OrigHierLevel = level;
          found->SetHierLevel(level, doc.HierarchyEditing().ShownLevel());
        } else if (found->HierLevel != level) {
          doc.AddMessage(FormatIds(platform::kIdsExternalDataOneLevel, {found->name}), index);
        }
        item->SetExternalRowData(typeIndex, record.values.ToMap(), merge);
      }
    }
    if (doc.IsDebugMode()) ReportPeriodsBeforeStart(doc, index, *item, name, record);
    ++count;
    itemsWithValues.insert(index);
  }
  if (dataKind == CScriptDoc::kDataKindExternal)
    ApplyBaselineAssignments(doc, doc.ReadState().TakePendingBaselineAssignments());
  if (!merge && dataKind == CScriptDoc::kDataKindExternal)
    doc.ReadState().DropHeldBackRecords(SideRecordKind::kExternal);
  if (!merge && dataKind == CScriptDoc::kDataKindExplanatory)
    doc.ReadState().DropHeldBackRecords(SideRecordKind::kExplanatory);
  if (doc.IsDebugMode() && !records.empty())
    ReportMissingHorizonValues(doc, dataKind, endItems, itemsWithValues);
  return count;
}

void ReportPeriodsBeforeStart(CScriptDoc& doc, int index, const CItem& item, const std::string& rowName,
                              const InputItemRecord& record) {
  const int start = GetProjectFirstHistoryPeriod(doc);
  for (const auto& [period, value] : record.values) {
    // Leaving the loop here relies on the periods coming in ascending order. With a start of 25,
    // periods 23 and 24 are reported and 25 ends the loop.
    if (period >= start) break;
    doc.AddMessage("Advisory - item " + item.line.szName + " external data type " + rowName + " for " +
                       GetPeriodLabel(doc, period) + " precedes the project start date",
                   index);
  }
}

// Looks at what the items hold after storing, so with merge on, values from earlier imports also
// fill a period.
void ReportMissingHorizonValues(CScriptDoc& doc, int dataKind, const std::vector<int>& endItems,
                                const std::set<int>& itemsWithValues) {
  CItemHierarchy& hierarchy = doc.MainHierarchy();
  const int origin = GetForecastOriginPeriod(doc);
  const int horizon = static_cast<int>(doc.Options().Horizon);
  for (const int index : endItems) {
    const CItem* item = hierarchy.GetItem(index);
    if (item == nullptr) continue;
    const std::string& itemName = item->line.szName;
    // Items this import stored nothing for get a single message instead of one per period; for
    // conversion factors they are passed over without one.
    if (!itemsWithValues.contains(index)) {
      if (dataKind == CScriptDoc::kDataKindExternal)
        doc.AddMessage("Advisory - no external data for " + itemName, index);
      if (dataKind == CScriptDoc::kDataKindExplanatory) {
        doc.AddMessage("Advisory - no explanatory variable data for " + itemName, index);
      }
      continue;
    }
    // Type code -> the item's values of that type.
    std::vector<std::pair<std::string, const std::map<int, double>*>> held;
    // The list keeps pointers to the items' own period maps, so the item must not change while it
    // is in use.
    if (dataKind == CScriptDoc::kDataKindConversionFactors) {
      for (const auto& [units, conversion] : item->conversionRows.Read()) {
        // Units with a factor of their own are left out, so their periods are not checked.
        if (!item->HasUnitFactor(units))
          held.emplace_back(doc.ProjectSettings().GetUnitsName(units), &conversion.factors);
      }
    } else {
      const RowList& rows = doc.ProjectSettings().Rows(
          dataKind == CScriptDoc::kDataKindExplanatory ? kRowExplanatory : kRowExternal);
      const RowValueMap& values = dataKind == CScriptDoc::kDataKindExplanatory ? item->explanatoryRows.Read()
                                                                               : item->externalRows.Read();
      for (const auto& [type, periods] : values) {
        // Guards the list access against a stored type index that has no row.
        if (type >= 0 && static_cast<std::size_t>(type) < rows.rows.size()) {
          held.emplace_back(rows.rows[static_cast<std::size_t>(type)].name, &periods);
        }
      }
    }
    for (const auto& [code, periods] : held) {
      // The origin itself is not checked: origin 36 with a horizon of 12 covers periods 37 to 48.
      for (int period = origin + 1; period <= origin + horizon; ++period) {
        // Only an absent entry counts as a gap; a stored zero does not.
        if (periods->count(period) > 0) continue;
        doc.AddMessage("Advisory - no external " + code + " value for " + itemName + " on " +
                           GetPeriodLabel(doc, period),
                       index);
      }
    }
  }
}

} // namespace vantrel
