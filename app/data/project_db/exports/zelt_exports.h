// ZeltExports: the export pass of a project database, area by area.
//
// Each area the document marks pending is written by one step: in its own transaction (or
// inside the caller's open one), rolled back naming its table on failure, its pending flag
// cleared after its own commit. The steps of the item rows, helpers, conversion factors,
// attribute filters and row labels are here; the other areas' writers are their gateways'
// (history, forecasts, modifiers, overrides, settings) or, for the auxiliary areas, the
// writers supplied from outside. Also here: the readiness checks of the archive reads, the
// first rows of a new database and the date descriptions.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/project_db/zelt_db.h"

namespace vantrel::data {

class ZeltAuxiliaryWriters;
class ZeltExportDocument;
class ZeltItemsDocument;
class ZeltProjectDocument;
class ZeltRunDocument;

class ZeltExports {
 public:
  explicit ZeltExports(CZeltDb& db);
  ZeltExports(const ZeltExports&) = delete;
  ZeltExports& operator=(const ZeltExports&) = delete;

  // ---- the export pass ----
  // The export of one pending area, as the document's export pass asks for it, at the
  // forecast origin (absolute period, and its year and period). False when the area was not
  // written in full: its table is then named by TakeFailedExportTables, and an exception
  // thrown inside ends the step the same way, its transactions rolled back.
  [[nodiscard]] bool ExportArea(PendingArea area, int origin, int originYear, int originPeriod);
  // Whether this object has a writer for the area: the auxiliary areas only with their
  // writers supplied.
  bool CanWriteArea(PendingArea area) const;
  // The writers of the auxiliary areas (event codes and indices, external data, statuses,
  // sigma values, descriptions, mapped history), supplied by their owner; none: those areas
  // are not written and stay pending for a program that has them, which is no failure.
  void SetAuxiliaryWriters(ZeltAuxiliaryWriters* writers) { auxiliaryWriters_ = writers; }
  [[nodiscard]] bool ExportEventCodes(const std::map<double, std::string>& codes);
  [[nodiscard]] bool ExportEventIndices(int absPeriodOrig);
  // One export step around any writer: the writer runs in the step's own transaction, or
  // inside the caller's when one is open (the caller then commits and the flag stays).
  [[nodiscard]] bool RunStepWith(std::string_view stepText, int tableId, const std::function<bool()>& writer,
                                 std::optional<PendingArea> flag);

  // ---- export steps ----
  [[nodiscard]] bool ExportItems();
  [[nodiscard]] bool ExportHelpers();
  [[nodiscard]] bool ExportConversionFactors();
  [[nodiscard]] bool ExportAttributeFilters();
  [[nodiscard]] bool ExportRowLabels();
  // The end items' Active flags after the item export: 'N' for the project's end item
  // rows, then 'Y' for the listed items with rows, in one transaction.
  bool RefreshEndItemsActive(const std::vector<int>& items);

  // ---- readiness and the first rows ----
  // Whether the tables an archive read needs are there and as defined.
  bool CheckOverrideTables();
  bool CheckForecastTables();
  // The settings row of the project and the attribute labels, when the database has none.
  [[nodiscard]] bool InitializeProjectRows();
  // ZELT_Dates: with `purge` every row is deleted first; then, when the document has read
  // its items, one row (absolute period, the document's period label) for every period from
  // the first historic one to one year past the horizon that lies outside the stored range,
  // all of them in one transaction or none. False when the table cannot be made, the rows
  // were not written (rolled back) or nothing ran.
  bool RefreshDateDescriptions(bool purge);
  // Every (Abs_Period, Description) row of the date descriptions; false when unreadable.
  bool ReadDateDescriptions(std::map<int, std::string>& labels);

 private:
  [[nodiscard]] bool InsertHelperRowsAndValues();
  [[nodiscard]] bool WriteArea(PendingArea area, int origin, int originYear, int originPeriod);

  CZeltDb& db_;
  const ZeltProjectDocument* projectDoc_;
  const ZeltItemsDocument* itemsDoc_;
  const ZeltRunDocument* runDoc_;
  const ZeltExportDocument* exportDoc_;
  ZeltAuxiliaryWriters* auxiliaryWriters_ = nullptr;
};

} // namespace vantrel::data
