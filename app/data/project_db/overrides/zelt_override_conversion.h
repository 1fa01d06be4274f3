// ZeltOverrideConversion: the conversion of a project's overrides between the single-row
// records (ZELT_Overrides83) and the transactions of the in-process rows, in either
// direction.
#pragma once

#include <map>
#include <vector>

#include "app/data/project_db/document/zelt_override_records.h"

namespace vantrel::data {

class CZeltDb;

class ZeltOverrideConversion {
 public:
  explicit ZeltOverrideConversion(CZeltDb& db);
  ZeltOverrideConversion(const ZeltOverrideConversion&) = delete;
  ZeltOverrideConversion& operator=(const ZeltOverrideConversion&) = delete;

  // Whether the project's overrides can be converted: a document, an open connection, a
  // project row, and the in-process and record tables as defined (made when missing).
  bool CanConvertOverrides();
  // The project's override records (ZELT_Overrides83, rows pending deletion left out) by
  // document item index and period; a later export's record of a cell wins. The number of
  // records, -1 when they cannot be read.
  int ReadOverrideRecords(std::map<int, std::map<int, OverrideEntry>>& byItem);
  // Stores the item's records under the current export record in one transaction; each
  // replaces the project's earlier record of its cell. An empty list succeeds.
  [[nodiscard]] bool WriteOverrideRecords(int index, const std::vector<OverrideEntry>& records);
  // Ends a conversion. To transactions: the project's records and inherited override rows
  // are removed (the caller calls this only after every transaction was written).
  [[nodiscard]] bool FinishOverrideConversion(bool toRecords);

 private:
  CZeltDb& db_;
};

} // namespace vantrel::data
