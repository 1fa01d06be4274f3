/*
 * Lists the override sets stored in an archive and loads chosen ones into the project. LoadSetList
 * reads the project's own state, filters the archive's steps and gives each remaining set a status
 * by comparing it with that state. Applying a set first brings the project to the set's hierarchy
 * and units, then imports the rows that lie within the forecast horizon. Each successful apply can
 * change what the others compare against, so the list is loaded again after it. The source is the
 * project's own archive or another one passed in, whose sets all count as external.
 */
#include "app/commands/archive/override_set_import.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <tuple>
#include <utility>

#include "app/core/hierarchy/hierarchy_row_services.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/utilities/date_helpers.h"
#include "app/core/utilities/number_functions.h"
#include "app/core/utilities/path_helpers.h"
#include "app/data/odbc/connect_strings.h"
#include "app/document/document/database_refusal.h"
#include "app/document/document/document_services.h"
#include "app/document/document/overrides/override_entry_cache.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/forecast_steps.h"
#include "app/document/document/seams/override_report_source.h"
#include "app/document/editing/hierarchy_change.h"
#include "app/document/editing/units_change.h"
#include "app/document/imports/overrides/override_import.h"
#include "app/document/project_io/inherited_overrides.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/ui_services/user_prompt.h"

namespace vantrel {
namespace {

constexpr int kStepMovedToInherited = 8;
constexpr int kDeletePending = 3;
// Times are counted in days, and a day has 86400 seconds, so this is half a second.
constexpr double kHalfSecond = 0.5 / 86400.0;
constexpr double kFiveSeconds = 5.0 / 86400.0;
constexpr std::chrono::milliseconds kLongOperation{31000};

std::string Formatted(int id, const std::string& argument) {
  return FormatTextArguments(platform::GetResourceString(id), {argument});
}

// The rows that count: a row waiting to be deleted is no longer part of its set.
std::vector<data::OverrideEntry> LiveRows(std::vector<data::OverrideEntry> rows) {
  // Works on a copy that was passed by value, so the caller's rows stay as they are.
  std::erase_if(rows, [](const data::OverrideEntry& row) { return row.nState == kDeletePending; });
  return rows;
}

// Rows compared by what they override: period, row and value, in that order.
std::vector<std::tuple<int, int, double>> Comparable(const std::vector<data::OverrideEntry>& rows) {
  // Sorting makes the comparison independent of the order in which the rows were read. Values must
  // match exactly, and a row that occurs twice has to occur twice on both sides.
  std::vector<std::tuple<int, int, double>> keys;
  for (const data::OverrideEntry& row : rows) keys.emplace_back(row.nPeriod, row.nRow, row.dValue);
  std::sort(keys.begin(), keys.end());
  return keys;
}

bool Within(const platform::OleDate& time, const platform::OleDate& from, const platform::OleDate& to) {
  // An invalid time on any side gives false. Half a second of slack at both ends absorbs rounding:
  // with a range from 10:00:00 to 10:00:10, a time of 10:00:10.4 is still inside.
  return time.IsValid() && from.IsValid() && to.IsValid() && time.Value() >= from.Value() - kHalfSecond &&
         time.Value() <= to.Value() + kHalfSecond;
}

// The level numbers "1-2-3" as a list, for comparing hierarchies level by level.
std::vector<int> LevelNumbers(const std::string& text) {
  std::vector<int> levels;
  // Numbers compare differently from text: "1-2" comes before "1-10" here, while as text it would
  // come after. A part that does not start with a number becomes 0.
  for (const std::string& part : SplitTrimmed(text, '-')) levels.push_back(std::atoi(part.c_str()));
  return levels;
}

// The archive file's base name with ".VTZip": where imported overrides say they came from.
std::string ArchiveSourceName(const CScriptDoc& doc, OverrideReportSource& archive) {
  std::string file;
  // For the project's own archive the name comes from its connect string: the file of an Access or
  // SQLite database or, where neither gives one, the "Database" entry.
  if (archive.IsOwnArchive()) {
    const std::string& connect = doc.ProjectSettings().ZELTODBCConnect;
    file = data::IsAccessConnectString(connect) ? data::GetAccessDbFile(connect)
                                                : data::GetSqliteDbFile(connect);
    if (file.empty()) file = data::GetConnectStringValue("Database", connect);
  } else {
    file = archive.DatabaseFileName();
  }
  file = app::GetPathFileName(file);
  // Only the last extension is replaced: "sales.north.db" becomes "sales.north.VTZip". A name
  // without a dot is kept whole, since rfind then gives npos.
  return file.substr(0, file.rfind('.')) + ".VTZip";
}

} // namespace

const std::vector<std::string>& CZELTImportOverrideDlg::Headers() {
  // The order of these seven headers is shared with CellsOf, which fills the cells, and with
  // OnColumnClick, which sorts by column number; a new column means changing all three.
  static const std::vector<std::string> headers{
      platform::GetResourceString(platform::kIdsHeadingForecastOrigin),
      platform::GetResourceString(platform::kIdsHeadingHierarchy),
      platform::GetResourceString(platform::kIdsWordUnits),
      platform::GetResourceString(platform::kIdsHeadingProject),
      platform::GetResourceString(platform::kIdsWordLastUpdate),
      platform::GetResourceString(platform::kIdsWordOverrides),
      platform::GetResourceString(platform::kIdsWordStatus)};
  return headers;
}

// For the project's own archive. The filter gives the starting choices and is not written back.
CZELTImportOverrideDlg::CZELTImportOverrideDlg(CScriptDoc& doc, const OverrideReportFilterOptions& filter,
                                               int sourceDecimalSeparator)
    : doc_(doc),
      sourceDecimalSeparator_(sourceDecimalSeparator),
      similarSeries_(filter.OvrFiltByCompat != 0),
      currentProject_(filter.OvrFiltByProj != 0),
      byOrigin_(filter.OvrFiltByOrig != 0),
      chosenOrigin_(GetForecastOriginPeriod(doc)) {}

// For another archive. The caller's filter is not read here but kept by address, and the
// destructor stores the final choices in it, so it must outlive the dialog.
CZELTImportOverrideDlg::CZELTImportOverrideDlg(CScriptDoc& doc, OverrideReportFilterOptions& filter,
                                               OverrideReportSource& archive, int sourceDecimalSeparator)
    : doc_(doc),
      foreign_(&archive),
      callerFilter_(&filter),
      sourceDecimalSeparator_(sourceDecimalSeparator),
      chosenOrigin_(GetForecastOriginPeriod(doc)) {}

CZELTImportOverrideDlg::~CZELTImportOverrideDlg() {
  // Null for the project's own archive, where nothing is handed back.
  if (callerFilter_ == nullptr) return;
  callerFilter_->OvrFiltByCompat = similarSeries_ ? 1 : 0;
  callerFilter_->OvrFiltByProj = currentProject_ ? 1 : 0;
  callerFilter_->OvrFiltByOrig = byOrigin_ ? 1 : 0;
  callerFilter_->OvrFiltOrigMin = chosenOrigin_;
}

bool CZELTImportOverrideDlg::OnInitDialog() {
  // A connection of the project is required even when the sets come from another archive.
  if (!doc_.Database().Connection().IsConnected()) return false;
  // Everything after this goes through source_, so the rest of the dialog needs to tell the two
  // kinds of archive apart in few places.
  source_ = foreign_ != nullptr ? foreign_ : doc_.Database().Overrides().OverrideReports();
  if (source_ == nullptr) return false;
  LoadSetList();
  return true;
}

std::string CZELTImportOverrideDlg::Title() const {
  if (foreign_ == nullptr) return {};
  return Formatted(platform::kIdsLoadArchivedOverridesFrom,
                   app::GetPathFileName(foreign_->DatabaseFileName()));
}

void CZELTImportOverrideDlg::SetSimilarSeriesFilter(bool on) {
  similarSeries_ = on;
  LoadSetList();
}

void CZELTImportOverrideDlg::SetCurrentProjectFilter(bool on) {
  // A filter that is not offered keeps its value, and the list is not read again.
  if (!CurrentProjectFilterEnabled()) return;
  currentProject_ = on;
  LoadSetList();
}

void CZELTImportOverrideDlg::SetOriginFilter(bool on) {
  byOrigin_ = on;
  LoadSetList();
}

int CZELTImportOverrideDlg::FirstChosenOrigin() const { return doc_.Calendar().FirstHistoricPeriod(); }

int CZELTImportOverrideDlg::LastChosenOrigin() const {
  // Keeps the range valid for the clamp in SetChosenOrigin when there is no history.
  return std::max(FirstChosenOrigin(), doc_.Calendar().LastHistoricPeriod());
}

std::string CZELTImportOverrideDlg::ChosenOriginLabel() const { return GetPeriodLabel(doc_, chosenOrigin_); }

void CZELTImportOverrideDlg::SetChosenOrigin(int period) {
  chosenOrigin_ = std::clamp(period, FirstChosenOrigin(), LastChosenOrigin());
  LoadSetList();
}

// The project's in-process rows by main item (excluded items left out) and their time range,
// the last moved 5 seconds on.
void CZELTImportOverrideDlg::ReadCurrentSet() {
  // Starts from nothing, which also drops the last step; LoadSetList determines that again
  // afterwards.
  current_ = {};
  current_.project = source_->EnsureProjectId();
  current_.hierarchy = source_->CurrentHierarchyId();
  current_.units = source_->CurrentUnitsId();
  current_.origin = GetForecastOriginPeriod(doc_);
  // Another archive's sets are all external: the project's own rows are not compared.
  if (foreign_ != nullptr) return;
  data::OverrideEntryMap stored;
  source_->ReadOverrideRows(stored);
  for (auto& [keys, rows] : stored) {
    const int index = doc_.MainItems().FindItemByPath(keys);
    const CItem* item = index >= 0 ? doc_.GetItem(index) : nullptr;
    // An item that is no longer in the project, is excluded or has no rows takes no part in the
    // comparison.
    if (item == nullptr || item->nExclusion != 0 || rows.empty()) continue;
    for (const data::OverrideEntry& row : rows) {
      // A row without a valid creation time does not widen the time range, but it stays among the
      // rows compared.
      if (!row.created.IsValid()) continue;
      if (!current_.first.IsValid() || row.created < current_.first) current_.first = row.created;
      if (!current_.last.IsValid() || current_.last < row.created) current_.last = row.created;
    }
    // The rows are moved out of the map just read, which is not used again.
    current_.rows[index] = std::move(rows);
  }
  // Allows for a set archived shortly after the last change: with a last row at 10:00:00, a set
  // that starts at 10:00:04 still overlaps.
  if (current_.last.IsValid()) current_.last = platform::OleDate(current_.last.Value() + kFiveSeconds);
}

// Goes from cheap to costly tests: the kind of archive, the ids and times already at hand, and
// only then the set's rows, read item by item.
OverrideSetStatus CZELTImportOverrideDlg::StatusOf(const OverrideSetInfo& set) const {
  if (foreign_ != nullptr) return OverrideSetStatus::External;
  const bool sameContext = set.projectId == current_.project && set.hierarchyId == current_.hierarchy &&
                           set.unitsId == current_.units && set.originPeriod == current_.origin;
  // Two ranges overlap when the start of one lies within the other, and both directions are
  // needed. A set from 9:00 to 11:00 against rows from 10:00 to 10:30 fails the first test and
  // passes the second.
  const bool overlaps = Within(set.firstTime, current_.first, current_.last) ||
                        Within(current_.first, set.firstTime, set.lastTime);
  if (!sameContext || !overlaps) return OverrideSetStatus::Archived;
  std::map<int, std::vector<data::OverrideEntry>> rows;
  for (const int itemId : source_->ListStepItems(set.stepId)) {
    std::vector<data::OverrideEntry> itemRows = LiveRows(source_->ReadStepItemOverrides(itemId, set.stepId));
    // Stored by the item's index in the project, because the current rows use that key too. Items
    // whose rows are all waiting for deletion are left out, or the sizes below would differ.
    if (!itemRows.empty()) rows[source_->FindItemIndex(itemId)] = std::move(itemRows);
  }
  // With equal sizes, finding every item of the set among the current rows also proves that the
  // current rows have no further item.
  bool same = rows.size() == current_.rows.size();
  for (auto it = rows.begin(); same && it != rows.end(); ++it) {
    const auto found = current_.rows.find(it->first);
    same = found != current_.rows.end() && Comparable(found->second) == Comparable(it->second);
  }
  // Equal rows are not enough: a set is current only when it is also the project's latest step. An
  // older step with the same rows shows as out of sync.
  return same && set.stepId == current_.lastStep ? OverrideSetStatus::Current : OverrideSetStatus::OutOfSync;
}

std::vector<std::string> CZELTImportOverrideDlg::CellsOf(const OverrideSetInfo& set,
                                                         OverrideSetStatus status) const {
  // Without a valid period or a calendar the label is empty, and the cell shows the step number
  // alone, as in " (3)".
  const std::string origin = set.originPeriod >= 1 && doc_.Calendar().periodsPerYear > 0
                                 ? GetPeriodLabel(doc_, set.originPeriod)
                                 : std::string();
  std::string lastUpdate;
  // A missing time leaves the cell empty, while a time that is present but unusable is named as
  // such.
  if (set.lastTime.GetStatus() != platform::OleDate::Status::Null)
    lastUpdate = set.lastTime.IsValid() ? app::FormatUtcDateTimeLocal(set.lastTime) : "Invalid DateTime";
  // Indexed by the status value, so the order must follow OverrideSetStatus.
  static const int statusText[] = {platform::kIdsSetCurrent, platform::kIdsSetOutOfSync,
                                   platform::kIdsSetArchived, platform::kIdsSetExternal};
  return {origin + " (" + std::to_string(set.stepNumber) + ")",
          source_->HierarchyText(set.hierarchyId),
          source_->UnitsName(set.unitsId),
          source_->ProjectTitle(set.projectId),
          lastUpdate,
          std::to_string(set.overrideCount),
          platform::GetResourceString(statusText[static_cast<int>(status)])};
}

void CZELTImportOverrideDlg::LoadSetList() {
  // The selection holds positions in the old list, so it goes together with the rows.
  rows_.clear();
  selected_.clear();
  if (source_ == nullptr) return;
  ReadCurrentSet();
  const std::vector<data::RoadmapStep> steps = source_->ListRoadmap();
  for (const data::RoadmapStep& step : steps) {
    // Takes the highest step id of this project over the whole roadmap, filtered or not. It needs
    // a loop of its own, because StatusOf compares against the final value.
    if (step.projectId == current_.project) current_.lastStep = std::max(current_.lastStep, step.stepId);
  }
  for (const data::RoadmapStep& step : steps) {
    OverrideSetInfo set;
    // Assigns the base part only; the fields that OverrideSetInfo adds are filled separately.
    static_cast<data::RoadmapStep&>(set) = step;
    set.sourceDecimalSeparator = sourceDecimalSeparator_;
    // Rows waiting to be deleted are no longer part of the set.
    if (const auto pending = set.countsByStatus.find(kDeletePending); pending != set.countsByStatus.end())
      set.overrideCount -= pending->second;
    // A set of 5 overrides with all 5 waiting for deletion comes to 0 and is not listed.
    if (set.overrideCount <= 0) continue;
    if (similarSeries_ && (set.hierarchyId != current_.hierarchy || set.unitsId != current_.units)) continue;
    if (byOrigin_ && set.originPeriod != chosenOrigin_) continue;
    if (currentProject_ && set.projectId != current_.project) continue;
    // Done after the filters, since the status may read the set's rows from the archive and hidden
    // sets need none.
    const OverrideSetStatus status = StatusOf(set);
    rows_.push_back({set, status, CellsOf(set, status)});
  }
}

bool CZELTImportOverrideDlg::ApplyEnabled() const { return !selected_.empty(); }

void CZELTImportOverrideDlg::OnColumnClick(int column) {
  if (column < 0 || column >= 6) return; // the status column does not reorder
  // Each column remembers its own direction, so a click on one leaves the others' next direction
  // alone.
  const bool reverse = secondDirection_[static_cast<std::size_t>(column)];
  // All columns give the same tuple type, as one lambda needs a single return type. Fields that a
  // column does not use hold constants and so never decide the order.
  const auto key = [column](const OverrideSetRow& row) {
    const OverrideSetInfo& s = row.set;
    switch (column) {
      case 0:
        return std::make_tuple(s.originPeriod, s.stepNumber, std::vector<int>(), 0.0, std::string());
      case 1:
        return std::make_tuple(0, 0, LevelNumbers(row.cells[1]), 0.0, std::string());
      case 4:
        // An invalid time counts as 0, which puts it after later times in the first direction.
        return std::make_tuple(0, 0, std::vector<int>(), s.lastTime.IsValid() ? s.lastTime.Value() : 0.0,
                               std::string());
      case 5:
        return std::make_tuple(s.overrideCount, 0, std::vector<int>(), 0.0, std::string());
      default: // units and project: alphabetical
        return std::make_tuple(0, 0, std::vector<int>(), 0.0, row.cells[static_cast<std::size_t>(column)]);
    }
  };
  const bool alphabetical = column == 2 || column == 3;
  // Rows with equal keys keep their previous order, so sorting by date and then by project leaves
  // each project's sets in date order.
  std::stable_sort(rows_.begin(), rows_.end(), [&](const OverrideSetRow& a, const OverrideSetRow& b) {
    // First direction: largest first, names from A; the second reverses each.
    const bool ascending = alphabetical != reverse;
    // The descending case swaps the arguments instead of negating the result, since equal keys
    // must give false in both directions. On the first click names give true != false, ascending,
    // and counts give false != false, descending.
    return ascending ? key(a) < key(b) : key(b) < key(a);
  });
  secondDirection_[static_cast<std::size_t>(column)] = !reverse;
  // The positions now belong to other rows, so the selection is dropped.
  selected_.clear();
}

int CZELTImportOverrideDlg::OnApply() {
  // A copy is needed because ApplySets reloads the list and that empties selected_. Once sorted,
  // the sets are applied from top to bottom, whatever the order in which they were selected.
  std::vector<int> positions = selected_;
  std::sort(positions.begin(), positions.end());
  std::vector<OverrideSetInfo> sets;
  for (const int position : positions) {
    // The sets are copied out of rows_, which is rebuilt while they are being applied. Positions
    // outside the list are skipped.
    if (position >= 0 && position < static_cast<int>(rows_.size()))
      sets.push_back(rows_[static_cast<std::size_t>(position)].set);
  }
  if (sets.empty()) return 0;
  const int total = ApplySets(sets);
  platform::AskUser(doc_.Prompt(), Formatted(platform::kIdsOverridesLoaded, std::to_string(total)),
                    platform::PromptButtons::Ok, platform::PromptIcon::Information);
  selected_ = positions;
  return total;
}

int CZELTImportOverrideDlg::ApplySets(const std::vector<OverrideSetInfo>& sets) {
  const auto started = std::chrono::steady_clock::now();
  int total = 0;
  for (const OverrideSetInfo& set : sets) {
    // Stops at the first set that cannot be applied. Sets before it stay applied, and their rows
    // are in the total.
    if (!ApplyArchivedOverrideSet(doc_, *source_, set, total, true)) break;
    // The set may have changed the hierarchy, the units or the overrides, so filters and statuses
    // have to be worked out again.
    LoadSetList();
  }
  // Runs after a failure too, because a refused set can already have changed the hierarchy before
  // its units were turned down.
  RefreshOverrideRows(doc_, kScopeAllItems, true);
  LoadActiveItemOverrides(doc_);
  doc_.UpdateViews(doc_.GetVisibleViewKinds(), 0);
  if (std::chrono::steady_clock::now() - started >= kLongOperation && doc_.Services().frame)
    doc_.Services().frame->PlayAsteriskSound();
  doc_.ShowMessages();
  return total;
}

bool ApplyArchivedOverrideSet(CScriptDoc& doc, OverrideReportSource& archive, const OverrideSetInfo& set,
                              int& count, bool redraw) {
  // The level text both tests that the archive knows this hierarchy and serves as the order to
  // set. When it is empty, the message can name just the id.
  const std::string levels = archive.HierarchyText(set.hierarchyId);
  if (levels.empty()) {
    doc.AddMessage(Formatted(platform::kIdsCannotCreateHierarchy, std::to_string(set.hierarchyId)));
    return false;
  }
  bool changed = false;
  // A project that already has the set's hierarchy skips the rebuild and also the test for a
  // balanced tree.
  if (set.hierarchyId != archive.CurrentHierarchyId()) {
    // Only a balanced tree can take another level order.
    if (doc.MainHierarchy().FindEndItemOffMaxDepth() != -1 || !SetHierarchyOrder(doc, levels)) {
      doc.AddMessage(Formatted(platform::kIdsCannotCreateHierarchy, levels));
      return false;
    }
    changed = true;
  }
  if (set.unitsId != archive.CurrentUnitsId()) {
    const std::string units = archive.UnitsName(set.unitsId);
    // The units must be known to the project, and the project must have more than one units row,
    // or there is nothing to switch between.
    const bool known =
        doc.ProjectSettings().FindUnits(units) >= 0 && doc.ProjectSettings().Rows(kRowUnits).rows.size() > 1;
    if (!known || !SetUnitsByName(doc, units)) {
      doc.AddMessage(platform::GetResourceString(platform::kIdsSetUnitsUnusable));
      return false;
    }
    changed = true;
  }
  // A step that moved the in-process overrides to inherited ones is followed alike.
  if (!changed && set.stepType == kStepMovedToInherited && !MoveInPlaceOverridesToInherited(doc, false))
    return false;
  // Adds to the caller's count, so a total grows over several sets. A set without overrides still
  // brings over its hierarchy and units.
  if (set.overrideCount > 0) count += ImportOverridesFromArchive(doc, archive, set);
  RefreshOverrideRows(doc, kScopeAllItems, true);
  LoadActiveItemOverrides(doc);
  // A caller that applies several sets can pass false and redraw once at the end.
  if (redraw) doc.UpdateViews(doc.GetVisibleViewKinds(), 0);
  return true;
}

// Gives the number that ImportOverrides reports, or 0 when nothing is left to import or the export
// record is refused.
int ImportOverridesFromArchive(CScriptDoc& doc, OverrideReportSource& archive, const OverrideSetInfo& set) {
  const int origin = GetForecastOriginPeriod(doc);
  data::OverrideEntryMap entries;
  for (const int itemId : archive.ListStepItems(set.stepId)) {
    std::vector<data::OverrideEntry> rows = LiveRows(archive.ReadStepItemOverrides(itemId, set.stepId));
    // Keeps periods after the origin up to the horizon: an origin of 36 and a horizon of 12 leave
    // 37 to 48. Overrides of periods that have become history are dropped.
    std::erase_if(rows, [&](const data::OverrideEntry& row) {
      return row.nPeriod <= origin || row.nPeriod > origin + doc.Options().Horizon;
    });
    // Item ids belong to the archive, so rows are handed over under the item's keys, by which the
    // project can find its own item.
    const std::vector<std::string> keys = archive.ReadItemKeys(itemId);
    if (!rows.empty() && !keys.empty()) entries[keys] = std::move(rows);
  }
  if (entries.empty()) return 0;
  // The export record is written before the import, so a database that refuses the write leaves
  // the project's overrides unchanged.
  if (!CheckDatabaseWrite(doc, doc.Database().Exports().AddExport(origin, "Importing overrides from archive"),
                          "the export record of the imported overrides"))
    return 0;
  // The project's row in its own archive; another project's archive is never written.
  if (OverrideReportSource* own = doc.Database().Overrides().OverrideReports()) own->EnsureProjectId();
  return ImportOverrides(doc, entries, ArchiveSourceName(doc, archive), true, true);
}

} // namespace vantrel
