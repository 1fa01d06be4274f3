// ZeltMaintenance: the project's lists and notes kept beside its series: the hot list, the
// layouts with their item lists, the item comments and the calculated rows' item formulas,
// the stored item statuses and machine-learning model descriptions, and the reads of
// another project's database for its modifiers, items and statuses.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/core/items/item_records.h"
#include "app/data/project_db/document/zelt_export_document.h"
#include "platform/time/ole_date.h"

namespace vantrel::data {

class CZeltDb;
class ZeltItemsDocument;
class ZeltProjectDocument;
class ZeltRunDocument;
class ZeltStructureDocument;

// A layout's item lists as the project database keeps them.
struct ZeltBookmark {
  std::string name;
  std::string description;
  int bookmarkId = 0; // its master row; 0 (or an id the project does not hold): none yet
  bool useHotList = false;
  std::vector<int> hotList; // main item indexes
  bool useNavigator = false;
  std::vector<int> navigator; // main item indexes
  // Per graph window (0 to 4) the layout shows: its items, main items first and helper
  // series from the main-item count on; nullopt for a window the layout does not show.
  std::array<std::optional<std::vector<int>>, 5> graphs;
};

// How a compaction went: the file's size before and after (0 when it cannot be measured)
// and the time it took.
struct CompactionReport {
  bool compacted = false;
  std::uintmax_t sizeBefore = 0;
  std::uintmax_t sizeAfter = 0;
  long long elapsedMs = 0;
};

// The calendar of the items a database stores: the earliest start, periods per year and
// per cycle; zeros when there are none.
struct StartPeriodRecord {
  int startYear = 0;
  int startPeriod = 0;
  int periodsPerYear = 0;
  int periodsPerCycle = 0;
};

// One stored item status as another project's database holds it (reads for an import).
struct ZeltStoredStatus {
  int statusId = 1;
  platform::OleDate updated = platform::OleDate::Null(); // when the status was set
  std::string updatedBy;
  platform::OleDate viewed = platform::OleDate::Null();
  std::string viewer;
};

class ZeltMaintenance {
 public:
  explicit ZeltMaintenance(CZeltDb& db);
  ZeltMaintenance(const ZeltMaintenance&) = delete;
  ZeltMaintenance& operator=(const ZeltMaintenance&) = delete;

  // ---- the project's hot list ----
  bool ReadHotlistItemIds(std::vector<int>& itemIds);
  // The stored rows' item indexes in the order stored; a row whose id names no item of the
  // document is left out, or with `keepUnknown` read as -1.
  bool ReadHotlistItems(std::vector<int>& indexes, bool keepUnknown = false);
  bool ReadHotlistPaths(std::set<std::vector<std::string>>& paths);
  [[nodiscard]] bool DeleteProjectHotlist(bool flag);
  [[nodiscard]] bool DeleteHotlistItems(const std::vector<int>& indexes);
  // Replaces the stored rows of the document's items by `current` (the navigator's list;
  // nullopt: no active list, the stored items are written back) in one transaction.
  [[nodiscard]] bool SaveHotlist(const std::optional<std::vector<int>>& current);

  // ---- layouts ----
  // The stored id of the project's layout of that name (trailing blanks ignored, cut to the
  // column's width); 0 when there is none.
  int FindBookmarkId(std::string_view name);
  // The same over every project of the database (another project's database).
  int FindAnyBookmarkId(std::string_view name);
  // Whether the id names a master row of this project.
  bool IsProjectBookmark(int bookmarkId);
  // Writes every layout with its item lists under one export record "Save bookmarks" at the
  // current origin, in one transaction, and gives each layout its stored id; false (rolled
  // back, the failure reported) when a statement fails. Items and helpers without an archive
  // row get one.
  [[nodiscard]] bool SaveBookmarks(std::vector<ZeltBookmark>& bookmarks);
  // One layout's master row (updated when its id names a row of the project, else inserted
  // in place of a stored namesake under a new id) and its item lists, inside the caller's
  // transaction.
  [[nodiscard]] bool SaveBookmark(ZeltBookmark& bookmark);
  // Deletes the layout's master and item rows, in a transaction of its own or the caller's.
  [[nodiscard]] bool DeleteBookmark(int bookmarkId);
  // Replaces the rows of one layout (and of one graph window when the graph id is 0 or
  // above) in one of its item tables by the items given.
  [[nodiscard]] bool WriteBookmarkItems(int bookmarkId, int tableId, const std::vector<int>& indexes,
                                        int graphId);
  // The archive ids (helper ids for the graph helper table) stored in one item table for
  // the layout (and graph window); false when the table is missing or the query fails.
  bool ReadBookmarkItemIds(int bookmarkId, int tableId, std::vector<int>& ids, int graphId);
  // The level keys ("NULL" for a blank key) of the items those ids name.
  bool ReadBookmarkItemKeys(int bookmarkId, int tableId, std::vector<std::vector<std::string>>& keys,
                            int graphId);
  // Fills the layout's item lists from this project's rows of its name: the hot list when
  // the layout uses one and it is still empty, the navigator list when it uses one, and the
  // graph windows the layout shows (graphs[n] set). Stored ids the document lacks are left
  // out. False when nothing was read.
  bool LoadBookmark(ZeltBookmark& bookmark);
  // Completes a layout being applied from the rows of its own stored id (one of this
  // project's): the hot list and the navigator list it uses that are still empty. Lists it
  // holds already stay as they are. False when the layout has no stored rows here or nothing
  // was read.
  bool LoadBookmarkDetails(ZeltBookmark& bookmark);
  // The same from another project's database (this object bound to the importing document
  // and that database), matching main items by their level keys and helpers by their names.
  bool LoadBookmarkByKeys(ZeltBookmark& bookmark);
  // Archive helper id -> document-wide index (main-item count + helper position).
  std::map<int, int> BuildHelperIndexMap() const;
  // The archive ids of the active end items and groups among the indexes, in list order;
  // and back, the main-item indexes of archive ids the document's items hold.
  std::vector<int> GetArchiveItemIds(const std::vector<int>& indexes) const;
  std::vector<int> GetMainItemIndexes(const std::vector<int>& archiveIds);

  // ---- item comments and calculated-row item formulas ----
  // Paths are level keys with "NULL" for a blank key; mapping them to items is the caller's.
  using CommentsByPath = std::map<std::vector<std::string>, std::vector<ItemComment>>;
  struct CalcItemFormula {
    std::string formula;
    double value = -9999.0;
    std::string comment;
    platform::OleDate lastUpdated = platform::OleDate::Null();
    std::string lastUser;
  };
  // (item path, calculated row name) -> absolute period -> formula.
  using CalcFormulasByPath =
      std::map<std::pair<std::vector<std::string>, std::string>, std::map<int, CalcItemFormula>>;
  // Whether the connection works and the items and item comments tables exist.
  bool CheckItemCommentTables();
  // Whether the connection works and the basic tables (projects, exports, items) exist.
  bool CheckArchiveTables();
  // The stored comments (author and origin from their export records), of this object's
  // project or of every project; false when they cannot be read.
  bool ReadAllItemComments(CommentsByPath& comments, bool projectOnly);
  // The same mapped to the document's items (paths it lacks are left out): the number of
  // comments, -1 when they cannot be read.
  int ReadItemComments(std::map<int, std::vector<ItemComment>>& comments, bool projectOnly);
  // A table with the item-comment view's columns (the object's level count of key columns,
  // Last_Updated, Last_User, Item_Comment); created = last updated, origin the default.
  // The number of comments read; a table that is refused or empty is reported (32925).
  int ReadCommentsFromTable(std::string_view tableName, int defaultOrigin, CommentsByPath& comments);
  // Replaces every stored comment of the project by these (item index -> comments), in one
  // transaction; false (nothing changed) when a statement fails.
  bool ReplaceItemComments(const std::map<int, std::vector<ItemComment>>& comments);
  // Rewrites the user's stored comments of every main item by the user's comments among
  // these (item index -> comments; the author matched without regard to case), in one
  // transaction: the other users' rows stay, a stored comment keeps its export record (its
  // author and origin), a new one goes under one new export record of the user at the
  // current origin. Nothing to write is success; a failed statement rolls back (false).
  [[nodiscard]] bool WriteItemComments(const std::string& user,
                                       const std::map<int, std::vector<ItemComment>>& comments);
  // Deletes the stored comments of the listed main items last updated before the date (one
  // updated exactly then stays), in one transaction; the number deleted into count when
  // given. False (rolled back) when a statement fails.
  [[nodiscard]] bool DeleteItemComments(const std::vector<int>& items, const platform::OleDate& before,
                                        int* count);
  // The item-level formulas of calculated rows stored with the exports at the origin.
  // `projectId` above 0 reads only that project's entries. False when a table is missing or
  // the query fails.
  bool ReadCalcRowItemFormulas(int origin, CalcFormulasByPath& formulas, int projectId = 0);

  // ---- locale conversion and the default units ----
  // Rewrites the project's stored modifiers, override formulae and item-specific formulae
  // from the saved separators to the current ones, each kind in a transaction of its own (a
  // failed one is rolled back with its message and the others still run); the project's
  // machine-learning descriptions go with the modifiers. True when every kind was converted.
  bool HandleLocaleChanges(char savedDecimal, char savedList, char currentDecimal, char currentList);
  // Names the default units (units id 1) so; false when the stored name already is that
  // (regardless of case) or the name could not be written (rolled back).
  bool ChangeDefaultUnits(const std::string& name);

  // ---- stored item statuses and model descriptions ----
  // The statuses the project's exports stored, by their items' level keys ("NULL" for a
  // blank key; a later export's row wins). False when the status table cannot be made or
  // holds no row of the project.
  using StatusesByPath = std::map<std::vector<std::string>, ItemStatusRecord>;
  bool ReadAllItemStatuses(StatusesByPath& statuses);
  // The statuses the project's exports stored, by the document item their keys name (a
  // later export's row wins; keys naming no item are passed over). False when the status
  // table cannot be made or holds no row of the project.
  bool ReadItemStatuses(std::map<int, ItemStatusRecord>& statuses);
  // Writes the statuses of the active end items and groups as a difference against the
  // stored ones, in one transaction (joining the caller's): a default status loses its row,
  // a new one is inserted under the current export, a changed one is updated in place, and
  // one set by another user moves to the current export. False when a statement fails
  // (rolled back); a project without eligible items has nothing to write, which succeeds.
  [[nodiscard]] bool WriteItemStatuses();
  // Deletes the project's stored statuses of every definition that is not permanent, in one
  // transaction; true with nothing deleted when every definition is permanent, false when
  // the project has no definitions or a statement fails.
  [[nodiscard]] bool PurgeItemStatuses();
  // Replaces the project's rows of ZELT_ML_ModelSpecification by the models of the listed
  // items that have one and an archive id, under the current export id, in one transaction.
  // False when the table cannot be made or a row cannot be written (the old rows stay).
  [[nodiscard]] bool WriteMLModelDescriptions(const std::vector<int>& items);
  // The stored models by item index; rows of items the project no longer has are passed
  // over, and a later row of an item replaces an earlier one. False when there is no table.
  bool ReadMLModelDescriptions(std::map<int, MLModelDescription>& descriptions);

  // ---- upkeep of the database ----
  // Fills the weekly (7 days), two-weekly or three-weekly date map table of a monthly
  // project once: the dates `days` apart from the first day of the month after the origin
  // less `intForecastPeriods`, to before the month two years past the horizon, each with
  // its month and 1 / the number of dates in that month. True when the table was filled or
  // already had rows; false (nothing written) when it cannot be made or a row fails.
  [[nodiscard]] bool CreateMonthlyMappingTable(int tableId, int days, int intForecastPeriods);
  // Compacts an SQLite project database file (VACUUM); false without a statement on another
  // database system or inside a transaction, and false (reported, the file as it was) when
  // the file is read-only or locked. The sizes go into the report when one is given.
  bool CompactProjectDatabase(CompactionReport* report = nullptr);
  // The calendar of the stored items: the earliest start year and period (taken together,
  // as one absolute period) among the items of the smallest periods per year.
  StartPeriodRecord GetStartPeriod();

  // ---- safety-stock sigma values and frozen time-fence values ----
  // Keyed by level keys ("NULL" for a blank key), as the items name them.
  using SigmaRecordsByPath = std::map<std::vector<std::string>, SigmaRecord>;
  using TimeFenceByPath = std::map<std::vector<std::string>, std::map<int, double>>;
  // Writes the own sigma record of every document item a key names (main items at or below
  // the level limit with an archive id; other keys are passed over) under the current
  // export, in one transaction (joining the caller's). replaceAll first removes every
  // stored record of the project; otherwise an item keeps its stored Sigma_Id and its old
  // rows are replaced. New ids are the largest + 1. An empty map is nothing to do (true);
  // a failed statement rolls back everything, the old rows stay (false).
  [[nodiscard]] bool WriteSigmaValues(const SigmaRecordsByPath& items, bool replaceAll);
  // The project's stored sigma records by their items' keys; false when the point table is
  // missing or cannot be read. A NULL weight reads as no weight.
  bool ReadSigmaValues(SigmaRecordsByPath& records);
  // Replaces the project's frozen time-fence values by these, in one transaction (joining
  // the caller's): only active end items the keys name are written, "no value" (-9999) is
  // never written. False (old rows kept) when a statement fails.
  [[nodiscard]] bool WriteTimeFenceValues(const TimeFenceByPath& values);
  // The project's stored values by the items' level keys as stored (a blank key stays
  // empty); and the same by the main item those keys name.
  bool ReadAllTimeFenceValues(TimeFenceByPath& values);
  void ReadTimeFenceValues(std::map<int, std::map<int, double>>& values);

  // ---- reads of another project's database ----
  // The project of the database's latest export (0 when none); its modifier texts, item
  // count and item statuses by level keys. Read only: no project row is made.
  int LatestExportProjectId();
  bool ReadLatestProjectModifiers(std::map<std::vector<std::string>, std::string>& map);
  int CountLatestProjectItems();
  bool ReadLatestProjectStatuses(std::map<std::vector<std::string>, ZeltStoredStatus>& map);

 private:
  // Appends the main-item indexes of the ids one item table holds for the layout (and graph
  // window); ids the document lacks are left out. False when the read failed.
  bool ReadBookmarkItemIndexes(int bookmarkId, int tableId, std::vector<int>& indexes, int graphId);
  // The document helper whose name the stored helper row holds; -1 when none.
  int FindHelperByStoredName(int helperId);

  CZeltDb& db_;
  const ZeltProjectDocument* projectDoc_;
  const ZeltItemsDocument* itemsDoc_;
  const ZeltRunDocument* runDoc_;
  const ZeltExportDocument* exportDoc_;
  const ZeltStructureDocument* structureDoc_;
};

} // namespace vantrel::data
