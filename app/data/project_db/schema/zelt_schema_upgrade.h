// Schema upgrades of project databases written by older versions: which upgrade steps a
// project's last writer calls for, and the reporting views the steps replace around the
// tables they change. The views are built elsewhere; the upgrade asks for them by id (and
// level, for the views named per hierarchy level) through ZeltUpgradeViewMaker.
// ZeltSchemaUpgrade runs the steps on a CZeltDb.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantrel::data {

class ZeltUpgradeViewMaker {
 public:
  virtual ~ZeltUpgradeViewMaker() = default;
  // Creates the view, dropping an existing one first when `replace` is set.
  [[nodiscard]] virtual bool CreateView(int viewId, int level, bool replace) = 0;
  [[nodiscard]] virtual bool DropView(int viewId, int level) = 0;
};

class CZeltDb;
class ZeltSchemaDocument;

// The maker a CZeltDb upgrades with unless told otherwise: its own reporting views.
class ZeltDbViewMaker final : public ZeltUpgradeViewMaker {
 public:
  explicit ZeltDbViewMaker(CZeltDb& db) : db_(db) {}
  [[nodiscard]] bool CreateView(int viewId, int level, bool replace) override;
  [[nodiscard]] bool DropView(int viewId, int level) override;

 private:
  CZeltDb& db_;
};

// ZeltSchemaUpgrade: the upgrade driver and its steps. Each step returns the tables created
// and columns added.
class ZeltSchemaUpgrade {
 public:
  explicit ZeltSchemaUpgrade(CZeltDb& db);
  ZeltSchemaUpgrade(const ZeltSchemaUpgrade&) = delete;
  ZeltSchemaUpgrade& operator=(const ZeltSchemaUpgrade&) = delete;

  // The steps the project's last writer calls for, in order. Views are replaced through
  // the maker set here; by default the database's own CreateView and DropView (null: views
  // are left alone).
  int UpgradeArchiveTables();
  int UpgradeHelperSubtype();
  int UpgradeExplVarTables();
  int UpgradeBookmarkGraphId();
  int UpgradeOverrideUser();
  int UpgradeCalcTables();
  int UpgradeToV823Columns();
  int UpgradeToV826Tables();
  int UpgradeToV83Tables();
  void SetUpgradeViewMaker(ZeltUpgradeViewMaker* maker) { upgradeViews_ = maker; }
  // Whether a table exists and lacks a schema column.
  bool TableNeedsUpgrade(int tableId);

  // The schema version this program writes. A database records the versions that opened it,
  // so that an older program refuses a database a newer one has changed.
  static constexpr int kSchemaVersion = 1;
  // The highest schema version recorded in the database; 0 when none is.
  int StoredSchemaVersion();
  // Records kSchemaVersion; true when it is recorded.
  bool RecordSchemaVersion();

 private:
  [[nodiscard]] bool AddUpgradeColumn(int tableId, std::string_view column, std::string_view stepText,
                                      const std::string& update);
  bool DbHasColumn(int tableId, std::string_view column);
  int AddColumnsWithValues(int tableId, const std::vector<std::string_view>& columns,
                           std::string_view stepText, const std::vector<std::string>& updates);
  int RecreateWithViews(const std::vector<int>& tables, const std::vector<int>& views);
  int RecreateOnce(std::string_view marker, bool olderWriter, const std::vector<int>& tables,
                   const std::vector<int>& views);
  bool UpgradeMarkerSet(std::string_view marker);
  bool SetUpgradeMarker(std::string_view marker);
  void ReplaceOverrideViews();

  CZeltDb& db_;
  const ZeltSchemaDocument* schemaDoc_;
  ZeltDbViewMaker ownViews_{db_};
  ZeltUpgradeViewMaker* upgradeViews_ = &ownViews_;
};

// Versions compare component by component as integers; a version that ends while equal to
// the other's first components is the earlier one ("8.3" < "8.3.0.0"); an empty version is
// earlier than any other. Negative, zero or positive as a is before, equal to or after b.
int CompareProductVersions(std::string_view a, std::string_view b);
// The last writer's major version on the common scale of the upgrade steps (-1 and below:
// no version).
int NormalizedMajorVersion(int productCode, std::string_view version);
// The upgrade steps (1 to 8) a project last written by that product and version runs.
std::vector<int> UpgradeStepsToRun(int productCode, std::string_view version);

} // namespace vantrel::data
