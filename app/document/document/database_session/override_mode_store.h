// The stored overrides in either override mode, as the mode conversion moves them: the
// in-process transactions and the override records.
#pragma once

#include "app/document/document/database_session/project_database_types.h"

namespace vantrel {

class OverrideModeStore {
 public:
  virtual ~OverrideModeStore() = default;
  // Whether the database can take the project's overrides in the other mode.
  virtual bool CanConvertOverrides() = 0;
  // The project's in-process transactions, and its stored records, by main item index.
  virtual std::map<int, std::vector<OverrideRecord>> ReadItemTransactions() = 0;
  virtual std::map<int, std::map<int, OverrideRecord>> ReadOverrideRecords() = 0;
  // Writes one item's transactions (or records, under the current export record) in one
  // transaction; false when nothing was written.
  [[nodiscard]] virtual bool WriteItemTransactions(int item, const std::vector<OverrideRecord>& rows) = 0;
  [[nodiscard]] virtual bool WriteOverrideRecords(int item, const std::vector<OverrideRecord>& records) = 0;
  // Deletes the items' in-process transactions; the number of rows deleted.
  [[nodiscard]] virtual int DeleteItemTransactions(const std::vector<int>& items) = 0;
  // Ends the conversion (towards transactions: the project's records are removed).
  [[nodiscard]] virtual bool FinishOverrideConversion(bool toRecords) = 0;
};

} // namespace vantrel
