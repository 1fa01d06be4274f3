// The stored override rows as the override editor, its reports, imports and deletes use
// them: the stores handed to the hierarchy and the imports, the rows' reads, counts,
// deletes and rewrites.
#pragma once

#include "app/document/document/database_session/project_database_types.h"

namespace vantrel {

class StoredOverrideRows {
 public:
  virtual ~StoredOverrideRows() = default;
  // Moves overrides from one status to another; the number of rows changed.
  virtual int UpdateOverridesStatus(int from, int to) = 0;
  virtual void DeleteOverridesOfStatus(int status) = 0;
  // Whether the override editor's commit can write now: the database file of a file
  // database still there and writable. False with the reason to show when it cannot.
  virtual bool CanWriteOverrides(std::string& reason) = 0;
  // Where an override import stores, clears and records overrides; null when the database
  // cannot take them (the import then stores nothing and says so).
  virtual app::OverrideStore* ImportedOverrideStore() = 0;
  // What the main hierarchy's override reconciliation, side data and archive reads use of
  // the database; null when the database cannot serve them (the hierarchy then keeps its
  // overrides as they are).
  virtual ProjectOverrideDatabase* OverrideDatabase() = 0;
  // Where the main hierarchy stores its override rows; null: it keeps them in memory only.
  virtual OverrideRowStore* OverrideRowStorage() = 0;
  // What the override entry cache and the override reports read; null when the database
  // cannot serve them (the cache then stays as it is and the reports list nothing).
  virtual OverrideReportSource* OverrideReports() = 0;
  // The overrides the database holds for the project now, by main item index: the current
  // override rows in the per-period mode, else the rows of the latest roadmap step at the
  // origin; nullopt when they cannot be read.
  virtual std::optional<data::OverrideEntriesByItem> ReadStoredOverrides(bool perPeriodMode) = 0;
  // The name of the units the database stores under the id (a stored row's units); empty
  // when it stores none under it.
  virtual std::string StoredUnitsName(int unitsId) = 0;
  // The main item's stored override rows (the in-place rows of the fixed-row mode), each with
  // its period, row number, formula, comment, user, time stamp, status and origin; nullopt
  // when they cannot be read (no connection, a failed query).
  virtual std::optional<std::vector<OverrideRecord>> ReadItemOverrideRows(int item) = 0;
  // The recorded changes of the override of an item (the document's level keys of it) and of
  // its relatives at the periods first to last, by period, newest first, each record with its
  // document item index (-1 for an item the document lacks); nullopt when they cannot be read.
  virtual std::optional<std::map<int, std::vector<OverrideRecord>>> ReadOverrideChanges(
      const std::vector<std::string>& itemKeys, int firstPeriod, int lastPeriod) = 0;
  // Replaces the token in the formulae of the project's pending overrides; false when the
  // rewrite failed (rolled back).
  [[nodiscard]] virtual bool ReplaceOverrideFormulaToken(const std::string& oldToken,
                                                         const std::string& newToken) = 0;
  // The stored overrides of the main items: their per-period rows (`perPeriodMode`), else
  // their in-process rows in the grid rows. Items the database holds no row of count nothing.
  virtual int CountItemsOverrides(const std::vector<int>& items, const std::set<int>& rows,
                                  bool perPeriodMode) = 0;
  // Deletes the overrides CountItemsOverrides counts, in one transaction (the per-period
  // rows with the items' inherited overrides); the number deleted, -1 when the database
  // refused (then nothing is deleted).
  [[nodiscard]] virtual int DeleteItemsOverrides(const std::vector<int>& items, const std::set<int>& rows,
                                                 bool perPeriodMode) = 0;
  // The stored in-process overrides of the main items at the periods, in every grid row;
  // `holders` gets the items that have any.
  virtual int CountItemsOverridesInPeriods(const std::vector<int>& items, const std::set<int>& periods,
                                           std::vector<int>& holders) = 0;
  // Deletes them in one transaction, marking the items' committed rows of the last step at
  // the periods deleted too; the number deleted, -1 when the database refused (then nothing
  // is deleted).
  [[nodiscard]] virtual int DeleteItemsOverridesInPeriods(const std::vector<int>& items,
                                                          const std::set<int>& periods) = 0;
  // Replaces the project's stored frozen values by these (main item index -> period ->
  // value; groups and -9999 are not stored) under the current export record; false when the
  // database refused them (the stored ones stay).
  [[nodiscard]] virtual bool WriteTimeFenceValues(const std::map<int, std::map<int, double>>& values) = 0;
  // Turns the formulas of the stored in-process overrides inside each item's time fence into
  // their values, under an export record of their own; `items` gets the items concerned. The
  // number converted, -1 when the database refused (nothing is converted).
  [[nodiscard]] virtual int ConvertTimeFencedOverrideFormulas(std::set<int>& items) = 0;
  // Writes rows brought from another project by item key path (database column order) as
  // this project's not-saved override rows; item rows are made for paths the database does
  // not hold yet. False when nothing was written (the database refused or is not there).
  [[nodiscard]] virtual bool WriteOverrideRowsByKey(
      std::map<std::vector<std::string>, std::vector<data::OverrideEntry>>& rows) = 0;
  // Whether every stored inherited override of the key path (blank and "NULL" keys match
  // any) at the period is locked, and there is at least one.
  virtual bool IsInheritedOverrideLocked(const std::vector<std::string>& keys, int period) = 0;
  // Makes room for a new override row 1: every stored override row number from 1 up grows
  // by 1, in the in-process and the committed tables (once per project and table). The
  // number of stored rows moved (0: none to move, or moved before); nullopt when the database
  // refused the change.
  [[nodiscard]] virtual std::optional<int> InsertOverrideRow() = 0;
  // The project's in-place override rows after the planner inserted or deleted numbered row
  // `number`, with the formulas' row references rewritten, in one transaction: the rows
  // renumbered or removed (0 without a database); nullopt when the database refused (nothing
  // changed).
  [[nodiscard]] virtual std::optional<int> RenumberInPlaceOverrideRows(int number, bool inserted) = 0;
};

} // namespace vantrel
