// ZeltHistoryExport: the history, corrected history and integer forecasts of the document's
// end items.
//
// Each replaces the project's rows: history per item, the other two per origin. Batches
// of MaxBatchTransItems items, each in its own transaction unless the caller holds one.
#pragma once

#include <vector>

namespace vantrel::data {

class CZeltDb;
class ZeltItemsDocument;
class ZeltProjectDocument;
class ZeltRunDocument;

class ZeltHistoryExport {
 public:
  explicit ZeltHistoryExport(CZeltDb& db);
  ZeltHistoryExport(const ZeltHistoryExport&) = delete;
  ZeltHistoryExport& operator=(const ZeltHistoryExport&) = delete;

  [[nodiscard]] bool ExportHistory();
  [[nodiscard]] bool ExportCorrectedHistory(int origin);
  [[nodiscard]] bool ExportIntForecasts(int origin);
  // The project's rows of the origin (through its export records); 0 when the table is
  // missing or has no ExportId.
  int CountRowsForOrigin(int tableId, int origin);
  [[nodiscard]] bool DeleteRowsForOrigin(int tableId, int origin);
  // The origin's rows go before the origin is written again: true when they went, or when
  // the table holds none (missing, or without ExportId).
  [[nodiscard]] bool ClearRowsForOrigin(int tableId, int origin);
  [[nodiscard]] bool WriteHistoryRows(const std::vector<int>& items);
  [[nodiscard]] bool WriteCorrectedHistoryRows(const std::vector<int>& items);
  [[nodiscard]] bool WriteIntForecastRows(const std::vector<int>& items);

 private:
  // One export of per-item rows in batches; see ExportHistory.
  struct BatchExport;
  [[nodiscard]] bool RunBatchExport(const BatchExport& exportStep);
  // Deletes every row of the items from a table with an ItemId column.
  [[nodiscard]] bool DeleteRowsOfItems(int tableId, const std::vector<int>& itemIds);

  CZeltDb& db_;
  const ZeltProjectDocument* projectDoc_;
  const ZeltItemsDocument* itemsDoc_;
  const ZeltRunDocument* runDoc_;
};

} // namespace vantrel::data
