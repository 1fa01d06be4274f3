// ZeltPurges: the retention and panel purges of a project database, the deletion of item
// rows with everything that hangs on them, and the one-time renumbering of the project's
// override rows.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/odbc/odbc_types.h"

namespace vantrel::data {

class CZeltDb;
class ZeltItemsDocument;
class ZeltOverrideDocument;
class ZeltProjectDocument;
class ZeltRunDocument;

class ZeltPurges {
 public:
  explicit ZeltPurges(CZeltDb& db);
  ZeltPurges(const ZeltPurges&) = delete;
  ZeltPurges& operator=(const ZeltPurges&) = delete;

  // ---- purges ----
  // Retention and panel purges; "before" is strictly less. The rows deleted, -1 when the
  // database refused a delete or its commit (what that transaction held stays).
  [[nodiscard]] int PurgeForecastsBeforeOrigin(int cutoffOrigin);
  [[nodiscard]] int PurgeOverridesBeforeOrigin(int cutoffOrigin);
  // The project's intermediate (integer) forecasts of every origin up to and including the
  // cutoff, in one statement and one transaction.
  [[nodiscard]] int PurgeIntForecastsThroughOrigin(int cutoffOrigin);
  // The panel's purges of forecasts and overrides before the period, of this project's rows
  // with projectOnly, each in one transaction; false when rolled back. The counts are of
  // the rows each would delete (forecast values; override rows), -1 when not countable.
  int CountForecastsBefore(bool projectOnly, int period);
  int CountOverridesBefore(bool projectOnly, int period);
  [[nodiscard]] bool PurgeForecasts(bool projectOnly, int period);
  [[nodiscard]] bool PurgeOverrides(bool projectOnly, int period);
  // The project's item rows the document no longer has, with everything on them, after the
  // counts and one question: the number of items deleted, 0 when cancelled or none, -1
  // when the delete was rolled back.
  [[nodiscard]] int PurgeItems();
  // Items of the project and every row that hangs on them, in one transaction; false, with
  // nothing deleted, when an id is no item of this project or a delete failed.
  [[nodiscard]] bool DeleteItemRows(const std::vector<int>& itemIds);

  // ---- renumbering ----
  // Override row numbers of the project's committed rows lowered by 2 (rows 2 and up), once
  // per project: the row count of the table afterwards, 0 when nothing was done.
  int HandleOverrideRowOffset();
  // The project's override rows (17 ZELT_Overrides or 20 ZELT_IPOverrides) numbered 1 and up
  // raised by one, once per project and table: the number of rows raised (0: nothing to
  // move, or done before); nullopt when the database refused the change.
  std::optional<int> InsertOverrideRow(int tableId);
  std::optional<int> InsertOverrideRowAll();
  // The project's in-place override rows after the planner inserted numbered row `number`
  // (the rows from it on move up one) or deleted it (its rows go, the higher rows move down
  // one), with the formulas' references to the rows rewritten to match
  // (RenumberOverrideRowReferences), all in one transaction: the rows renumbered or removed,
  // nullopt when the database refused (nothing changed).
  [[nodiscard]] std::optional<int> RenumberIPOverrideRows(int number, bool inserted);

 private:
  struct OverridePurgeScope {
    std::vector<int> tables;             // existing tables only
    std::vector<std::string> conditions; // " FROM <table> WHERE ...", one per table
    std::vector<platform::OdbcParam> params;
  };
  std::string ForecastPurgeRows(bool projectOnly, int period, std::vector<platform::OdbcParam>& params);
  OverridePurgeScope OverridePurgeRows(bool projectOnly, int period);
  // Deletes the items' rows from every table that holds item ids, and the rows that hang on
  // those, referencing rows first; stops at the first failure.
  [[nodiscard]] bool CascadeDeleteItems(const std::vector<int>& itemIds);
  // Whether the project has a marker export record, and the statement that renumbers one
  // table's rows of the project.
  bool HasMarker(std::string_view marker);
  std::string OverrideRowScope(int tableId, std::vector<platform::OdbcParam>& params);
  bool ShiftOverrideRows(int tableId, int from, int delta, std::vector<platform::OdbcParam> params,
                         const std::string& scope);

  CZeltDb& db_;
  const ZeltProjectDocument* projectDoc_;
  const ZeltItemsDocument* itemsDoc_;
  const ZeltRunDocument* runDoc_;
  const ZeltOverrideDocument* overrideDoc_;
};

} // namespace vantrel::data
