/*
 * Looks up, lists, numbers and extends the rows a project can show, held in the document's
 * ProjectSettings as one set per kind plus a few fixed single rows. Lookups by kind and index go
 * through FindCatalogueRow, while full listings and name searches share the order laid down in
 * ForEachCatalogueRow. The lists offered to a view mix stored rows with rows made on the spot for
 * graphs and for archived forecast origins. Those archive rows can then join the catalogue after a
 * check against what it already holds. Much of the code addresses rows by position, so the order
 * within a set matters.
 */
#include "app/document/document/row_catalogue.h"

#include <algorithm>
#include <functional>

#include "app/core/utilities/string_helpers.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/forecast_steps.h"
#include "app/document/document/view_registry.h"
#include "platform/strings/row_catalogue_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

bool IsSingleRowKind(int kind) { return kind == 1 || kind == 6 || kind == 7 || kind == 14 || kind == 16; }

// The sets GetExtType reads; GetRowTypePtr reads the blank and override-editor sets too.
bool IsAddressedSetKind(int kind) {
  return kind == 2 || kind == 3 || kind == 4 || kind == 8 || kind == 11 || kind == 13;
}

// A single-row kind answers for whatever index is passed, even -1. For a set, an index below 0 or
// past the end gives null, and so does a kind in neither group. everySet lets kinds 5 and 9
// through as well.
const ExtType* FindCatalogueRow(const ProjectSettingsRecord& settings, int kind, int index, bool everySet) {
  if (IsSingleRowKind(kind)) return settings.FixedRow(kind);
  if (!IsAddressedSetKind(kind) && !(everySet && (kind == 5 || kind == 9))) return nullptr;
  const std::vector<ExtType>& rows = settings.Rows(kind).rows;
  if (index < 0 || static_cast<std::size_t>(index) >= rows.size()) return nullptr;
  return &rows[static_cast<std::size_t>(index)];
}

// Calls visit(kind, position in its set, row) for every row in catalogue order.
void ForEachCatalogueRow(const ProjectSettingsRecord& settings,
                         const std::function<void(int, int, const ExtType&)>& visit) {
  const auto set = [&](int kind) {
    const std::vector<ExtType>& rows = settings.Rows(kind).rows;
    for (std::size_t i = 0; i < rows.size(); ++i) visit(kind, static_cast<int>(i), rows[i]);
  };
  // A fixed row the project lacks is skipped; one that exists is reported at position 0, the index
  // its lookup ignores.
  const auto single = [&](int kind) {
    if (const ExtType* row = settings.FixedRow(kind)) visit(kind, 0, *row);
  };
  set(kRowOverride);
  single(kRowStatForecast);
  single(kRowForecastHistory);
  single(kRowMappedHistory);
  for (int kind : {kRowUnits, kRowExternal, kRowExplanatory, kRowCalculated, kRowBlank}) set(kind);
  single(kRowIntegerForecast);
  single(kRowIntegerStatForecast);
  for (int kind : {kRowPreviousForecast, kRowLeadTimeForecast, kRowCategory15}) set(kind);
}

std::string StatRowName(const CScriptDoc& doc) {
  const ExtType* row = doc.ProjectSettings().FixedRow(kRowStatForecast);
  return row != nullptr ? row->name : std::string();
}

// The name the program gives a generated previous-forecast or lead-time row.
ExtType MakeArchiveLagRow(int kind, int originOffset, int arrIndex) {
  ExtType row = MakeRowType(kind);
  // Series and offset are set before the name because GetOffsetLabel works from the row itself and
  // would otherwise see the defaults.
  row.ArrIndex = arrIndex;
  row.OriginOffset = originOffset;
  row.SetName(row.GetOffsetLabel());
  return row;
}

// Levels count from 0, so three levels give 2. A count of 0 would give -1, which HierLevel reads
// as every level.
int DeepestLevel(const CScriptDoc& doc) { return GetLevelCount(doc) - 1; }

// Archived origins, newest first, without the current one.
std::vector<int> PastOrigins(const CScriptDoc& doc) {
  std::vector<int> origins;
  // Without a database connection there are no origins, so the archive lists built from this come
  // out empty.
  if (!doc.Database().Connection().IsConnected()) return origins;
  const int current = GetForecastOriginPeriod(doc);
  const std::set<int> archived = doc.Database().Archive().CollectArchivedOrigins();
  // The set is sorted ascending, so walking it backwards gives the newest origin first.
  for (auto it = archived.rbegin(); it != archived.rend(); ++it) {
    if (*it != current) origins.push_back(*it);
  }
  return origins;
}

// Category 34284 (kind 8) or 34285 (kind 11): the generated rows, each replaced by the
// catalogue's own row of its kind and name.
ExtTypeTable ListArchiveRows(const CScriptDoc& doc, int kind) {
  ExtTypeTable rows;
  const int current = GetForecastOriginPeriod(doc);
  const std::vector<int> origins = PastOrigins(doc);
  // Rows are grouped by series, then by origin. With the current origin at 120 and 118, 119 and
  // 120 archived, the offsets are -1 and -2, so the list starts with series 4 at -1, series 4 at
  // -2, then series 11 at -1. BuildArchiveLagRows nests the loops the other way round.
  for (int series : {4, 11, 3}) {
    for (int origin : origins) {
      ExtType row = MakeArchiveLagRow(kind, origin - current, series);
      // MakeRowType leaves kinds 8 and 11 hidden, so a generated row has to be switched on here.
      // This comes before the swap below, so that a stored row keeps its own Display.
      row.Display = 1;
      if (const ExtType* stored = doc.ProjectSettings().GetRowSettings(row)) row = *stored;
      rows.Add(row);
    }
  }
  return rows;
}

// Kinds 12 and 17 have no branch in SetKind, so these rows keep the shown, forecast-equivalent and
// aggregable flags that MakeRowType starts with.
ExtType MakeListedRow(int kind, std::string name, int arrIndex = 4) {
  ExtType row = MakeRowType(kind);
  row.SetName(std::move(name));
  row.ArrIndex = arrIndex;
  return row;
}

// The rows graphs list besides the catalogue's.
void AddGraphSystemRows(CScriptDoc& doc, ExtTypeTable& rows) {
  using platform::GetResourceString;
  rows.Add(MakeListedRow(12, GetResourceString(platform::kIdsRowHistoricInterval)));
  rows.Add(MakeListedRow(12, GetResourceString(platform::kIdsCorrectedHistory)));
  for (const std::string& helper : doc.Definition().ExplanatoryNames()) rows.Add(MakeListedRow(17, helper));
  const bool diagnostic = doc.IsDebugMode();
  // The trend-cycle row has two triggers, the warnings option or debug mode; the rows after the
  // return below need debug mode.
  if (doc.Options().ReportWarnings != 0 || diagnostic)
    rows.Add(MakeListedRow(12, GetResourceString(platform::kIdsTrendCycle)));
  if (!diagnostic) return;
  for (int id : {platform::kIdsWordAnalog, platform::kIdsIrregular, platform::kIdsDDLT,
                 platform::kIdsSafetyStock, platform::kIdsReorderPoint}) {
    rows.Add(MakeListedRow(12, GetResourceString(id)));
  }
  // The one row here that shows series 2 instead of the default 4.
  rows.Add(MakeListedRow(12, GetResourceString(platform::kIdsRowOriginalForecasts), 2));
}

std::set<std::string> AllViewRowNames(const CScriptDoc& doc) {
  std::set<std::string> names;
  for (const auto& [kind, slot] : doc.ProjectSettings().views)
    names.insert(slot.rowNames.begin(), slot.rowNames.end());
  return names;
}

} // namespace

ExtType GetExtType(const CScriptDoc& doc, int kind, int index) {
  const ExtType* row = FindCatalogueRow(doc.ProjectSettings(), kind, index, false);
  return row != nullptr ? *row : ExtType{};
}

ExtType* GetRowTypePtr(CScriptDoc& doc, int kind, int index) {
  // The cast only removes the const that the shared lookup adds, since the document passed in is
  // itself mutable. For a set kind the pointer leads into the set's vector, so adding rows to that
  // set can leave it dangling.
  return const_cast<ExtType*>(FindCatalogueRow(doc.ProjectSettings(), kind, index, true));
}

ExtTypeTable GetAllRowTypes(const CScriptDoc& doc) {
  ExtTypeTable rows;
  ForEachCatalogueRow(doc.ProjectSettings(), [&rows](int, int, const ExtType& row) { rows.Add(row); });
  return rows;
}

std::pair<int, int> FindRowTypeByName(const CScriptDoc& doc, const std::string& name) {
  const std::string upper = platform::ToUpperText(name);
  // The statistical row is tried first because the override set precedes it in catalogue order and
  // a row there with the same name would win. The check that the row exists is needed because
  // StatRowName gives an empty string without it, which would match an empty name.
  if (platform::ToUpperText(StatRowName(doc)) == upper && doc.ProjectSettings().FixedRow(kRowStatForecast))
    return {kRowStatForecast, 0};
  std::pair<int, int> found{0, 0};
  ForEachCatalogueRow(doc.ProjectSettings(), [&](int kind, int index, const ExtType& row) {
    // The walk cannot stop early, so kind 0 serves as the mark for nothing found yet and keeps the
    // first match from being overwritten.
    if (found.first == 0 && platform::ToUpperText(row.name) == upper) found = {kind, index};
  });
  return found;
}

// Differs from FindRowTypeByName on duplicates. If an external and a calculated row are both
// called Plan, this index holds the calculated one because it is written later, while the search
// returns the external one. Override, blank and comparison rows are not indexed.
std::map<std::string, std::pair<int, int>> BuildRowNameIndex(const CScriptDoc& doc) {
  std::map<std::string, std::pair<int, int>> index;
  const ProjectSettingsRecord& settings = doc.ProjectSettings();
  const auto set = [&](int kind) {
    const std::vector<ExtType>& rows = settings.Rows(kind).rows;
    for (std::size_t i = 0; i < rows.size(); ++i) index[rows[i].name] = {kind, static_cast<int>(i)};
  };
  const auto single = [&](int kind) {
    if (const ExtType* row = settings.FixedRow(kind)) index[row->name] = {kind, 0};
  };
  for (int kind : {kRowUnits, kRowExternal, kRowExplanatory, kRowCalculated}) set(kind);
  single(kRowStatForecast);
  single(kRowForecastHistory);
  single(kRowMappedHistory);
  // The integer forecast can be found by name only while the option is on; the integer statistical
  // forecast is indexed regardless.
  if (doc.Options().IntForecasts != 0) single(kRowIntegerForecast);
  single(kRowIntegerStatForecast);
  set(kRowPreviousForecast);
  set(kRowLeadTimeForecast);
  return index;
}

void RenumberRowTypes(CScriptDoc& doc) {
  ProjectSettingsRecord& settings = doc.ProjectSettings();
  for (int kind : {kRowCalculated, kRowExternal, kRowExplanatory, kRowPreviousForecast, kRowLeadTimeForecast,
                   kRowOverride}) {
    settings.Rows(kind).Renumber();
  }
  // Converted rows are numbered by name, so duplicates share a number: A, B, A become 0, 1, 0.
  for (ExtType& row : settings.Rows(kRowUnits).rows) row.index = settings.FindUnits(row.name);
}

ExtType GetSelectedRowType(const CScriptDoc& doc) {
  // The views keep just a kind and an index, so the row is resolved anew on each call. If
  // calculated row 3 was selected and only three are left, index 3 is past the end, the lookup
  // returns an empty row and the statistical forecast takes over.
  const auto [kind, index] = doc.Views().SelectedRowType();
  const ExtType selected = GetExtType(doc, kind, index);
  if (!selected.IsUnset()) return selected;
  const ExtType* statistical = doc.ProjectSettings().FixedRow(kRowStatForecast);
  return statistical != nullptr ? *statistical : ExtType{};
}

void SetSelectedRowType(CScriptDoc& doc, const ExtType& row) {
  // Other kinds are selected by the index the row carries, so that number must be current.
  // External and calculated rows are found again by name, because the caller's copy may be older
  // than the catalogue.
  if (row.kind != kRowExternal && row.kind != kRowCalculated) {
    doc.Views().SelectRowType(row.kind, row.index);
    return;
  }
  const std::pair<int, int> found = FindRowTypeByName(doc, row.name);
  // A name that is not found comes back as kind 0, which cannot equal either kind that reaches
  // this point.
  if (found.first == row.kind)
    doc.Views().SelectRowType(found.first, found.second);
  else
    doc.Views().SelectRowType(kRowStatForecast, 0);
}

ExtTypeTable GetRowTypesByCategory(CScriptDoc& doc, int viewKind, int categoryId) {
  const ProjectSettingsRecord& settings = doc.ProjectSettings();
  ExtTypeTable rows;
  switch (categoryId) {
    case kRowTreeAll:
      for (int id : {kRowTreeSystem, kRowTreeExplanatory, kRowTreeComparison, kRowTreeConverted,
                     kRowTreeExternal, kRowTreeCalculated, kRowTreePrevious, kRowTreeLeadTime}) {
        rows.Append(GetRowTypesByCategory(doc, viewKind, id));
      }
      // Blank rows are offered in the full list for view kind 3 alone, though a direct request for
      // their category works for any view.
      if (viewKind == 3) rows.Append(GetRowTypesByCategory(doc, viewKind, kRowTreeBlank));
      break;
    case kRowTreeSystem:
      rows = GetSystemRowTypes(doc, viewKind);
      for (int kind : {kRowIntegerStatForecast, kRowIntegerForecast}) rows.Add(*settings.FixedRow(kind));
      if (viewKind != 8 && viewKind != 9) rows.Add(*settings.FixedRow(kRowForecastHistory));
      if (doc.IsDebugMode()) rows.Add(*settings.FixedRow(kRowMappedHistory));
      break;
    case kRowTreeExplanatory:
      rows = settings.Rows(kRowExplanatory);
      break;
    case kRowTreeComparison:
      rows = settings.Rows(kRowCategory15);
      break;
    case kRowTreeConverted:
      rows = settings.Rows(kRowUnits);
      break;
    case kRowTreeExternal:
      rows = settings.Rows(kRowExternal);
      break;
    case kRowTreeCalculated:
      rows = settings.Rows(kRowCalculated);
      break;
    case kRowTreeBlank:
      rows = settings.Rows(kRowBlank);
      break;
    case kRowTreePrevious:
      rows = ListArchiveRows(doc, kRowPreviousForecast);
      break;
    case kRowTreeLeadTime:
      rows = ListArchiveRows(doc, kRowLeadTimeForecast);
      break;
    default:
      // An unknown category leaves before the report filter below, with nothing in the list.
      return rows;
  }
  // Reports list the statistical forecast once.
  if (viewKind == 8 || viewKind == 9) rows.RemoveCode(StatRowName(doc));
  return rows;
}

ExtTypeTable GetSystemRowTypes(CScriptDoc& doc, int viewKind) {
  const std::vector<ExtType>& set = doc.ProjectSettings().Rows(kRowOverride).rows;
  ExtTypeTable rows;
  // The rows below are taken by fixed position, so a set of four or fewer yields nothing at all.
  if (set.size() <= 4) return rows;
  rows.Add(set[0]);
  if (viewKind == 1) rows.Add(set[1]);
  if (doc.Options().OverrideMode83 == 0 && (viewKind == 1 || viewKind == 3)) rows.Add(set[2]);
  // View kind 3 gets its numbered override rows from GetOverrideRowTypesForView instead.
  if (viewKind != 3) {
    for (const ExtType& row : set) {
      if (row.OverrideRow > 0) rows.Add(row);
    }
  }
  if (doc.Options().UseTimeFence != 0) {
    const std::string timeFence = platform::GetResourceString(platform::kIdsRowTimeFence);
    // Found by its name from the string table, since its position shifts with the number of
    // override rows.
    const auto found = std::find_if(set.begin(), set.end(), [&timeFence](const ExtType& row) {
      return EqualsNoCase(row.name, timeFence);
    });
    if (found != set.end()) rows.Add(*found);
  }
  if (viewKind == 1) AddGraphSystemRows(doc, rows);
  return rows;
}

// Relies on the layout of the override set: the numbered rows start at position 3, followed by the
// time fence and then the forecast. With OverrideRows at 2 they sit at 3 and 4, the time fence at
// 5 and the forecast at 6. With OverrideMode83 on, no numbered rows count, so those two are looked
// for at 3 and 4.
ExtTypeTable GetOverrideRowTypesForView(CScriptDoc& doc, int viewKind) {
  const std::vector<ExtType>& set = doc.ProjectSettings().Rows(kRowOverride).rows;
  ExtTypeTable rows;
  if (set.size() <= 3) return rows;
  const int numbered = doc.Options().OverrideMode83 != 0 ? 0 : std::max(doc.Options().OverrideRows, 0);
  // The call can insert a slot for a view kind that has none, so listing rows may change the
  // project settings.
  const std::set<std::string>& names = GetOrInsertViewSlot(doc.ProjectSettings().views, viewKind).rowNames;
  const auto at = [&set](int i) -> const ExtType* {
    return i >= 0 && static_cast<std::size_t>(i) < set.size() ? &set[static_cast<std::size_t>(i)] : nullptr;
  };
  const auto listed = [&names](const ExtType* row) { return row != nullptr && names.contains(row->name); };
  rows.Add(set[1]);
  if (listed(at(2))) rows.Add(set[2]);
  for (int i = 3; i <= numbered + 2; ++i) {
    // View kind 3 shows each numbered row; other views show those whose names they hold.
    if (const ExtType* row = at(i); row != nullptr && (viewKind == 3 || listed(row))) rows.Add(*row);
  }
  if (const ExtType* timeFence = at(numbered + 3); listed(timeFence)) rows.Add(*timeFence);
  if (const ExtType* forecast = at(numbered + 4)) rows.Add(*forecast);
  return rows;
}

ExtTypeTable GetOverrideViewRowTypes(CScriptDoc& doc, bool includeOverrideRows) {
  ExtTypeTable rows = includeOverrideRows ? GetOverrideRowTypesForView(doc, 3) : ExtTypeTable{};
  ExtTypeTable all = GetRowTypesByCategory(doc, 3, kRowTreeAll);
  // Override rows come solely from the call above. Left in, they would appear twice, or appear
  // when the caller asked for none.
  all.RemoveKind(kRowOverride);
  // Added only as a candidate: the name filter below still decides whether the statistical
  // forecast is shown.
  if (const ExtType* statistical = doc.ProjectSettings().FixedRow(kRowStatForecast);
      statistical != nullptr && !all.HasCode(statistical->name)) {
    all.Add(*statistical);
  }
  const std::set<std::string>& names = GetOrInsertViewSlot(doc.ProjectSettings().views, 3).rowNames;
  for (const ExtType& row : all.rows) {
    if (names.contains(row.name)) rows.Add(row);
  }
  return rows;
}

ExtTypeTable BuildArchiveLagRows(CScriptDoc& doc) {
  ExtTypeTable rows;
  const int current = GetForecastOriginPeriod(doc);
  const int deepest = DeepestLevel(doc);
  for (int origin : PastOrigins(doc)) {
    for (int series : {4, 3, 11}) {
      ExtType row = MakeArchiveLagRow(kRowPreviousForecast, origin - current, series);
      row.HierLevel = deepest;
      row.BracedCode.clear(); // the generated rows take no reference until they are added
      rows.Add(row);
    }
  }
  return rows;
}

bool AddArchiveLagRow(CScriptDoc& doc, const ExtType& row) {
  if (row.kind != kRowPreviousForecast && row.kind != kRowLeadTimeForecast) return false;
  // Rejecting a row whose kind and name are already stored makes repeated calls harmless: the
  // second returns false and triggers no reload.
  if (doc.ProjectSettings().GetRowSettings(row) != nullptr) return false;
  doc.ProjectSettings().Rows(row.kind).Add(row);
  // The new row needs its number before the row types are refreshed and the archive is loaded.
  RenumberRowTypes(doc);
  RefreshRowTypes(doc);
  doc.Forecasting().Reconciliation().LoadArchivedForecasts();
  return true;
}

int AddArchiveLagRows(CScriptDoc& doc, const ExtTypeTable& rows) {
  int added = 0;
  // Each row that is added runs the full renumber, refresh and archive load. A duplicate within
  // the list is refused, as its twin is in the catalogue by then.
  for (const ExtType& row : rows.rows) added += AddArchiveLagRow(doc, row) ? 1 : 0;
  return added;
}

bool AddArchiveLagRowFor(CScriptDoc& doc, int originOffset, int arrIndex) {
  ExtType row = MakeArchiveLagRow(kRowPreviousForecast, originOffset, arrIndex);
  row.HierLevel = DeepestLevel(doc);
  row.BracedCode.clear();
  return AddArchiveLagRow(doc, row);
}

// Appends straight to the set, without the renumbering, refresh and archive load that
// AddArchiveLagRow performs; those are left to the caller.
int AddArchiveLagRowsInUse(CScriptDoc& doc) {
  const std::set<std::string> inUse = AllViewRowNames(doc);
  int added = 0;
  for (const ExtType& row : BuildArchiveLagRows(doc).rows) {
    // View names are compared exactly here, including case.
    if (!inUse.contains(row.name) || doc.ProjectSettings().GetRowSettings(row) != nullptr) continue;
    doc.ProjectSettings().Rows(row.kind).Add(row);
    ++added;
  }
  return added;
}

} // namespace vantrel
