// Schema upgrades of project databases written by older versions: columns added with their
// first values, tables created or re-created in their current layout, and the reporting
// views over them replaced. Every step checks the database itself, so a second run finds
// nothing to do; a step that fails rolls back and leaves its table as it was.
#include "app/data/project_db/schema/zelt_schema_upgrade.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <string>
#include <vector>

#include "app/data/odbc/catalog.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_tables.h"

namespace vantrel::data {
namespace {

// Views the steps drop and create around the tables they change.
constexpr int kViewOverrides = 38;
constexpr int kViewEventIndices = 66;
constexpr int kViewEventsIndices = 71;
constexpr int kViewEventsIndicesHist = 72;
constexpr int kViewOverrideHistAll = 94;
constexpr int kViewIPOverrides = 97;
constexpr int kViewItemExplVars = 100;
constexpr int kViewTSConversions = 104;
constexpr int kViewSigmaValues = 125;

// Steps 7 and 8 re-create tables by the last writer's version; these markers record in the
// database that they have done so, so a project file that still names an older version
// does not empty the tables again at every open.
constexpr std::string_view kMarkerTable = "ZELT_Upgrade_Markers";
// Followed by the version number: "Schema version 1".
constexpr std::string_view kSchemaMarker = "Schema version ";
// The two steps that re-create the event indices and sigma tables keep separate markers, so one
// step having run does not hold back the other on the same table.
constexpr std::string_view kMarkerV826Events = "V826 event indices";
constexpr std::string_view kMarkerV826Sigma = "V826 sigma tables";
constexpr std::string_view kMarkerV83Events = "V83 event indices";
constexpr std::string_view kMarkerV83Sigma = "V83 sigma series";

std::vector<long long> VersionParts(std::string_view version) {
  std::vector<long long> parts;
  std::size_t start = 0;
  while (start <= version.size() && !version.empty()) {
    // find returns npos when no dot is left; min turns that into the end of the text, and the step
    // past it then ends the loop.
    const std::size_t end = std::min(version.find('.', start), version.size());
    long long value = 0;
    // from_chars leaves value untouched when the part does not start with a number or does not
    // fit, so such a part counts as 0; in "2b" it reads the 2 and ignores the rest.
    std::from_chars(version.data() + start, version.data() + end, value);
    parts.push_back(value);
    start = end + 1;
  }
  return parts;
}

// With items loaded the depth is zero-based, so a deepest level of 2 means 3 levels. A document
// with neither items nor an open database of its own gives 0, which makes the per-level loop over
// the views do nothing.
int LevelCountOf(const ZeltDbDocument* document, int ownLevels) {
  if (document == nullptr) return ownLevels;
  if (document->Items().ItemCount() > 0) return document->Items().MaxDepth() + 1;
  return document->Schema().IsOwnDatabaseOpen() ? document->Schema().OwnDatabaseLevelCount() : 0;
}

} // namespace

ZeltSchemaUpgrade::ZeltSchemaUpgrade(CZeltDb& db)
    : db_(db), schemaDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Schema)) {}

int CompareProductVersions(std::string_view a, std::string_view b) {
  const std::vector<long long> left = VersionParts(a);
  const std::vector<long long> right = VersionParts(b);
  for (std::size_t n = 0; n < std::min(left.size(), right.size()); ++n) {
    if (left[n] != right[n]) return left[n] < right[n] ? -1 : 1;
  }
  if (left.size() == right.size()) return 0;
  return left.size() < right.size() ? -1 : 1;
}

// Brings two numbering schemes onto one scale. Products 5 and 6 keep their major number; for the
// others 10, 11 and 12 become 5, 6 and 7, 14 becomes 9, and anything above 14 stays. An empty
// version starts from -1, so it ends up below every threshold.
int NormalizedMajorVersion(int productCode, std::string_view version) {
  const std::vector<long long> parts = VersionParts(version);
  const int major = parts.empty() ? -1 : static_cast<int>(parts.front());
  if (productCode == 5 || productCode == 6) return major;
  if (major == 14) return 9; // current: only the steps that always run
  return major < 14 ? major - 5 : major;
}

// Major 5 runs steps 1 to 8, 6 runs 3 to 8, 7 runs 5 to 8, and anything higher only 6 to 8. Steps
// 1 and 2 need exactly 5, so an unknown version, which is negative here, begins at step 3. The
// numbers are the case labels in UpgradeArchiveTables and must stay in step with them.
std::vector<int> UpgradeStepsToRun(int productCode, std::string_view version) {
  const int v = NormalizedMajorVersion(productCode, version);
  std::vector<int> steps;
  if (v == 5) steps.insert(steps.end(), {1, 2});
  if (v <= 6) steps.insert(steps.end(), {3, 4});
  if (v <= 7) steps.push_back(5);
  steps.insert(steps.end(), {6, 7, 8});
  return steps;
}

// A missing table is not reported as needing an upgrade; the steps that create tables test for
// that separately. The check runs without messages because a mismatch is an expected answer here.
bool ZeltSchemaUpgrade::TableNeedsUpgrade(int tableId) {
  return db_.Schema().TableExists(tableId) && !db_.Schema().VerifyTable(tableId, false);
}

// False covers both a failure and a column that was already there, since AddColumnsWithValues
// returns 0 for either. An empty update adds the column without filling it.
bool ZeltSchemaUpgrade::AddUpgradeColumn(int tableId, std::string_view column, std::string_view stepText,
                                         const std::string& update) {
  return AddColumnsWithValues(
             tableId, {column}, stepText,
             update.empty() ? std::vector<std::string>{} : std::vector<std::string>{update}) > 0;
}

bool ZeltSchemaUpgrade::UpgradeMarkerSet(std::string_view marker) {
  const std::string table = zelt::ZeltSqlName(std::string(kMarkerTable), db_.GetDbmsKind());
  // A database without the marker table has no marker set; asking the catalog first avoids a query
  // that would fail.
  if (!data::TableExists(db_.Connection(), table)) return false;
  return QueryIntValue(db_.Connection(), "SELECT COUNT(*) FROM " + table + " WHERE Marker = ?",
                       {std::string(marker)}) > 0;
}

// Creates the marker table on first use. Setting a marker twice succeeds without a second insert,
// which the primary key would refuse.
bool ZeltSchemaUpgrade::SetUpgradeMarker(std::string_view marker) {
  const std::string table = zelt::ZeltSqlName(std::string(kMarkerTable), db_.GetDbmsKind());
  if (!data::TableExists(db_.Connection(), table) &&
      !db_.ExecuteSql("CREATE TABLE " + table + " (Marker VARCHAR(64) NOT NULL PRIMARY KEY)", true)) {
    return false;
  }
  return UpgradeMarkerSet(marker) ||
         db_.ExecuteSql("INSERT INTO " + table + " (Marker) VALUES (?)", true, {std::string(marker)});
}

// Returns 0 when there is no marker table, the query fails or no version marker is stored.
// Recording a version adds a row and keeps the earlier ones, so the highest number is the one that
// counts.
int ZeltSchemaUpgrade::StoredSchemaVersion() {
  const std::string table = zelt::ZeltSqlName(std::string(kMarkerTable), db_.GetDbmsKind());
  if (!data::TableExists(db_.Connection(), table)) return 0;
  SqlQuery query(db_.Connection());
  if (!query.Execute("SELECT Marker FROM " + table + " WHERE Marker LIKE ?", false,
                     {std::string(kSchemaMarker) + "%"}))
    return 0;
  int highest = 0;
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    const std::string marker = query.GetText(row, 0);
    int version = 0;
    // The LIKE pattern ensures that the text is at least as long as the prefix, so the number
    // starts inside it or at its end.
    const char* first = marker.data() + kSchemaMarker.size();
    const char* last = marker.data() + marker.size();
    // The number must reach the end of the marker: "Schema version 12" counts as 12, while "Schema
    // version 12x" is skipped.
    if (std::from_chars(first, last, version).ptr == last) highest = std::max(highest, version);
  }
  return highest;
}

bool ZeltSchemaUpgrade::RecordSchemaVersion() {
  return SetUpgradeMarker(std::string(kSchemaMarker) + std::to_string(kSchemaVersion));
}

// Runs the chosen steps in ascending order and adds up what they report. Without a schema document
// the product is 0 and the version empty, which selects steps 3 to 8; each step then tests the
// tables itself. A failed step does not stop the later ones.
int ZeltSchemaUpgrade::UpgradeArchiveTables() {
  if (!db_.Connection().IsOpen() || db_.GetLevelCount() <= 0) return 0;
  const int product = schemaDoc_ != nullptr ? schemaDoc_->LastWriterProductCode() : 0;
  const std::string version = schemaDoc_ != nullptr ? schemaDoc_->LastWriterVersion() : std::string();
  int total = 0;
  for (const int step : UpgradeStepsToRun(product, version)) {
    switch (step) {
      case 1:
        total += UpgradeHelperSubtype();
        break;
      case 2:
        total += UpgradeExplVarTables();
        break;
      case 3:
        total += UpgradeBookmarkGraphId();
        break;
      case 4:
        total += UpgradeOverrideUser();
        break;
      case 5:
        total += UpgradeCalcTables();
        break;
      case 6:
        total += UpgradeToV823Columns();
        break;
      case 7:
        total += UpgradeToV826Tables();
        break;
      default:
        total += UpgradeToV83Tables();
        break;
    }
  }
  return total;
}

int ZeltSchemaUpgrade::UpgradeHelperSubtype() {
  if (!TableNeedsUpgrade(zelt::kHelpers)) return 0;
  // The new column and its value for the existing rows are written in one transaction, so no row
  // is left with the column but without the value.
  return AddUpgradeColumn(zelt::kHelpers, "HelperSubtype", "Add new ZELTE_Helpers column",
                          "UPDATE " + db_.SqlTableName(zelt::kHelpers) + " SET HelperSubtype = 2")
             ? 1
             : 0;
}

int ZeltSchemaUpgrade::UpgradeExplVarTables() {
  int count = 0;
  bool last = false;
  bool ran = false;
  for (const int table : {zelt::kExplVarsTypes, zelt::kExplVarsVal}) {
    if (db_.Schema().TableExists(table)) continue;
    ran = true;
    last = db_.Schema().CreateTable(table, {}, true);
    if (last) ++count;
  }
  // The views are replaced only if a table had to be created and the last attempt succeeded; when
  // both tables already exist they are left alone.
  if (ran && last && upgradeViews_ != nullptr) {
    for (const int view : {kViewIPOverrides, kViewItemExplVars, zelt::kViewExplVarsOdbc}) {
      (void)upgradeViews_->CreateView(view, 0, true);
    }
  }
  return count;
}

// The two tables are upgraded independently, each in its own transaction, so one can succeed and
// be counted while the other fails.
int ZeltSchemaUpgrade::UpgradeBookmarkGraphId() {
  int count = 0;
  for (const int table : {zelt::kBookmarkGraphItems, zelt::kBookmarkGraphHelpers}) {
    if (TableNeedsUpgrade(table) &&
        AddUpgradeColumn(table, "GraphId", "Add new ZELTE_Helpers column",
                         "UPDATE " + db_.SqlTableName(table) + " SET GraphId = 0")) {
      ++count;
    }
  }
  return count;
}

int ZeltSchemaUpgrade::UpgradeOverrideUser() {
  int count = 0;
  bool ran = false;
  bool last = false;
  for (const int table : {zelt::kTSConversionTypes, zelt::kTSConversionVal}) {
    if (db_.Schema().TableExists(table)) continue;
    ran = true;
    last = db_.Schema().CreateTable(table, {}, true);
    if (last) ++count;
  }
  const std::string overrides = db_.SqlTableName(zelt::kOverrides);
  // Finds each override's user through its step: the roadmap row with the same Step_Id names the
  // export, and the export holds Last_User. An override without such a step gets NULL. The
  // statement needs the new column, so it runs after the ALTER TABLE.
  const std::string fill = "UPDATE " + overrides + " SET Override_User = (SELECT e.Last_User FROM " +
                           db_.SqlTableName(zelt::kRoadmap) + " r, " + db_.SqlTableName(zelt::kExport) +
                           " e WHERE " + overrides + ".Step_Id = r.Step_Id AND r.ExportId = e.ExportId)";
  for (const int table : {zelt::kOverrides, zelt::kIPOverrides}) {
    if (!TableNeedsUpgrade(table)) continue;
    ran = true;
    // Only the overrides table gets first values; the other one gets the column with no update.
    last = AddUpgradeColumn(table, "Override_User", "Add new ZELT override user name column",
                            table == zelt::kOverrides ? fill : std::string());
    if (last) ++count;
  }
  if (ran && last) ReplaceOverrideViews();
  return count;
}

// The views hold no rows: one the database refuses is shown there, and the next open or
// "recreate views" makes it again, so the upgrade goes on.
void ZeltSchemaUpgrade::ReplaceOverrideViews() {
  if (upgradeViews_ == nullptr) return;
  (void)upgradeViews_->CreateView(kViewOverrides, 0, true);
  (void)upgradeViews_->CreateView(kViewIPOverrides, 0, true);
  (void)upgradeViews_->DropView(kViewOverrideHistAll, 0);
  // The union view selects from the per-level views, so it is dropped before this loop and created
  // after it. With 3 levels the loop replaces the views of levels 0, 1 and 2.
  const int levels = LevelCountOf(db_.Document(), db_.LevelCount());
  for (int level = 0; level < levels; ++level) {
    (void)upgradeViews_->DropView(zelt::kViewOverrideHist, level);
    (void)upgradeViews_->CreateView(zelt::kViewOverrideHist, level, false);
  }
  (void)upgradeViews_->CreateView(kViewOverrideHistAll, 0, false);
  (void)upgradeViews_->CreateView(kViewTSConversions, 0, true);
  (void)upgradeViews_->CreateView(zelt::kViewTSConversionsOdbc, 0, true);
}

int ZeltSchemaUpgrade::UpgradeCalcTables() {
  int count = 0;
  for (const int table :
       {zelt::kCalcItemDef, zelt::kSupersession, zelt::kSupersessionSource, zelt::kSupersessionHistory}) {
    // A table with an outdated layout is dropped and created empty, its rows not carried over; a
    // missing one is just created. Each table has its own transaction, so a failure leaves the
    // others upgraded.
    if (TableNeedsUpgrade(table)) {
      count += RecreateWithViews({table}, {});
    } else if (!db_.Schema().TableExists(table) && db_.Schema().CreateTable(table, {}, true)) {
      ++count;
    }
  }
  // Unlike the tables above, this one keeps its rows: the column is added in place and set to 0.
  if (TableNeedsUpgrade(zelt::kCalcGlobTypes) &&
      AddUpgradeColumn(zelt::kCalcGlobTypes, "CalcScope", "Add new ZELTE_Helpers column",
                       "UPDATE " + db_.SqlTableName(zelt::kCalcGlobTypes) + " SET CalcScope = 0")) {
    ++count;
  }
  return count;
}

// Selects the column under a condition that is never true, so no rows are read and only the
// statement's success matters. Any failure, not just an unknown column, reads as "missing".
bool ZeltSchemaUpgrade::DbHasColumn(int tableId, std::string_view column) {
  SqlQuery probe(db_.Connection());
  return probe.Execute(
      "SELECT " + std::string(column) + " FROM " + db_.SqlTableName(tableId) + " WHERE 1 = 0", false);
}

// The new columns of a table and their first values in one transaction: the table is
// either upgraded in full or left as it was.
int ZeltSchemaUpgrade::AddColumnsWithValues(int tableId, const std::vector<std::string_view>& columns,
                                            std::string_view stepText,
                                            const std::vector<std::string>& updates) {
  // The probes come before BeginTransaction because on PostgreSQL a failed statement makes an open
  // transaction refuse the ones after it.
  std::vector<std::string_view> missing;
  for (const std::string_view column : columns) {
    if (!DbHasColumn(tableId, column)) missing.push_back(column);
  }
  // With nothing missing the updates are skipped too, so a second run does not overwrite values
  // written since the first.
  if (missing.empty() || !db_.BeginTransaction(stepText)) return 0;
  bool ok = true;
  for (const std::string_view column : missing) {
    const SqlColumnDef def = db_.Schema().GetColumnDef(tableId, column);
    // The column's own length wins, then the document's attribute length, then 40 when there is no
    // schema document.
    const int length = def.length > 0 ? def.length : (schemaDoc_ != nullptr ? schemaDoc_->MaxAttrLen() : 40);
    std::string clause = "ADD " + def.name + " " + GetSqlColumnType(def, db_.GetDbmsKind(), length);
    // Key columns and references are NOT NULL even when the definition does not set the flag.
    if (def.isPrimaryKey || !def.referencedTable.empty() || def.notNull) clause += " NOT NULL";
    // Once ok is false the remaining statements are skipped, and the rollback below undoes the
    // earlier ones.
    ok = ok && db_.ExecuteSql("ALTER TABLE " + db_.SqlTableName(tableId) + " " + clause, true);
  }
  for (const std::string& update : updates) ok = ok && db_.ExecuteSql(update, true);
  if (!ok) {
    db_.RollbackTable(tableId);
    return 0;
  }
  db_.ClearStepText();
  // Counts columns, not tables: two columns added to one table give 2. A failed commit gives 0.
  return db_.CommitTransaction(false) ? static_cast<int>(missing.size()) : 0;
}

int ZeltSchemaUpgrade::UpgradeToV823Columns() {
  int count = 0;
  const std::string source = db_.SqlTableName(zelt::kSupersessionSource);
  const std::string supersession = db_.SqlTableName(zelt::kSupersession);
  // Shared tail of both subqueries; its last parenthesis closes the one opened before each SELECT
  // MAX.
  const std::string byId =
      " FROM " + supersession + " s WHERE s.SupersessionId = " + source + ".SupersessionId)";
  if (TableNeedsUpgrade(zelt::kSupersessionSource)) {
    // MAX makes each subquery return exactly one value, even if several rows match, and NULL if
    // none does.
    count += AddColumnsWithValues(
        zelt::kSupersessionSource, {"BeginAbsPeriod", "EndAbsPeriod"}, "Add new ZELT v8.2.3 columns",
        {"UPDATE " + source + " SET BeginAbsPeriod = (SELECT MAX(s.BeginAbsPeriod)" + byId +
         ", EndAbsPeriod = (SELECT MAX(s.EndAbsPeriod)" + byId});
  }
  const std::string status = db_.SqlTableName(zelt::kItemsStatus);
  if (TableNeedsUpgrade(zelt::kItemsStatus)) {
    count += AddColumnsWithValues(
        zelt::kItemsStatus, {"Viewer", "Last_Viewed"}, "Add new ZELT v8.2.3 columns",
        {"UPDATE " + status + " SET Last_Viewed = Last_Updated",
         "UPDATE " + status + " SET Viewer = (SELECT MAX(e.Last_User) FROM " +
             db_.SqlTableName(zelt::kExport) + " e WHERE e.ExportId = " + status + ".ExportId)"});
  }
  return count;
}

// Drops the tables in order (a table that refers to a later one comes first) and creates
// them in the reverse order, in one transaction, with the views over them dropped before
// and created again after. A failure brings the old tables back.
int ZeltSchemaUpgrade::RecreateWithViews(const std::vector<int>& tables, const std::vector<int>& views) {
  if (upgradeViews_ != nullptr) {
    // Dropped from last to first, so the list must name a view before the views that select from
    // it.
    for (auto view = views.rbegin(); view != views.rend(); ++view) (void)upgradeViews_->DropView(*view, 0);
  }
  int count = 0;
  if (db_.BeginTransaction("Re-create tables")) {
    bool ok = true;
    for (const int table : tables)
      ok = ok && (!db_.Schema().TableExists(table) || db_.Schema().DropTable(table));
    for (auto table = tables.rbegin(); ok && table != tables.rend(); ++table)
      ok = db_.Schema().CreateTable(*table, {}, true);
    if (ok) {
      db_.ClearStepText();
      if (db_.CommitTransaction(false)) count = static_cast<int>(tables.size());
    } else if (db_.TransactionDepth() > 0) {
      // DropTable rolls back by itself when it fails, so the transaction may already be closed
      // here; the depth test avoids rolling back one that is not open.
      db_.RollbackTransaction(db_.SqlTableNames(tables));
    }
  }
  if (upgradeViews_ != nullptr) {
    // Runs after a failure as well, so that the old tables get their views back.
    for (const int view : views) (void)upgradeViews_->CreateView(view, 0, false);
  }
  return count;
}

// Re-creates the tables when one of them lacks a column, or once per database when the
// last writer is older than the threshold; the marker records that it ran.
int ZeltSchemaUpgrade::RecreateOnce(std::string_view marker, bool olderWriter, const std::vector<int>& tables,
                                    const std::vector<int>& views) {
  bool needed = olderWriter && !UpgradeMarkerSet(marker);
  // An outdated layout forces the re-creation even when the marker is set; the marker only holds
  // back the one caused by the writer's version.
  for (const int table : tables) needed = needed || TableNeedsUpgrade(table);
  if (!needed) return 0;
  const int count = RecreateWithViews(tables, views);
  // Set only after a successful commit, so a failed attempt is repeated at the next run.
  if (count > 0) SetUpgradeMarker(marker);
  return count;
}

int ZeltSchemaUpgrade::UpgradeToV826Tables() {
  const std::string version = schemaDoc_ != nullptr ? schemaDoc_->LastWriterVersion() : std::string();
  int count = 0;
  if (!db_.Schema().TableExists(zelt::kTimeFence)) {
    if (db_.Schema().CreateTable(zelt::kTimeFence, {}, true)) ++count;
  } else {
    // An existing table is only checked, with messages shown; its layout is not changed here.
    db_.Schema().VerifyTable(zelt::kTimeFence, true);
  }
  // An empty version compares lower and so counts as older, whereas "14.1" does not, because 14 is
  // above 8.
  const bool older = CompareProductVersions(version, "8.3.0.0") < 0;
  RecreateOnce(kMarkerV826Events, older, {zelt::kEventIndices},
               {kViewEventIndices, kViewEventsIndices, kViewEventsIndicesHist});
  // The series refer to the points: dropped first, created last.
  count += RecreateOnce(kMarkerV826Sigma, older, {zelt::kSigmaSeries, zelt::kSigmaPoint}, {kViewSigmaValues});
  return count;
}

int ZeltSchemaUpgrade::UpgradeToV83Tables() {
  const std::string version = schemaDoc_ != nullptr ? schemaDoc_->LastWriterVersion() : std::string();
  // Product code 5 makes the function return the major number as written, without the shift used
  // for other products.
  const int major = NormalizedMajorVersion(5, version);
  const std::string m = major < 10 ? "8" : "14";
  RecreateOnce(kMarkerV83Events, CompareProductVersions(version, m + ".3.2.2") < 0, {zelt::kEventIndices},
               {kViewEventIndices, kViewEventsIndices, kViewEventsIndicesHist});
  // Only the series are re-created here; the points they refer to keep their rows.
  RecreateOnce(kMarkerV83Sigma, CompareProductVersions(version, m + ".3.0.0") < 0, {zelt::kSigmaSeries},
               {kViewSigmaValues});
  for (const int table : {zelt::kOverrides83, zelt::kInherOverrides, zelt::kMLModelSpecification}) {
    // A refusal is shown; every writer of the table creates it again before it writes.
    (void)db_.Schema().CreateTable(table, {}, true);
  }
  return 0;
}

} // namespace vantrel::data
