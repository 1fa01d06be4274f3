// OverrideModeStore over the project's CZeltDb and its gateways (see ZeltSessionCore).
#pragma once

#include "app/document/database/zelt_session_core.h"
#include "app/document/document/database_session/override_mode_store.h"

namespace vantrel {

class ZeltOverrideModeStore final : public OverrideModeStore {
 public:
  explicit ZeltOverrideModeStore(ZeltSessionCore& core) : core_(core) {}

  bool CanConvertOverrides() override;
  std::map<int, std::vector<OverrideRecord>> ReadItemTransactions() override;
  std::map<int, std::map<int, OverrideRecord>> ReadOverrideRecords() override;
  [[nodiscard]] bool WriteItemTransactions(int item, const std::vector<OverrideRecord>& rows) override;
  [[nodiscard]] bool WriteOverrideRecords(int item, const std::vector<OverrideRecord>& records) override;
  [[nodiscard]] int DeleteItemTransactions(const std::vector<int>& items) override;
  [[nodiscard]] bool FinishOverrideConversion(bool toRecords) override;

 private:
  ZeltSessionCore& core_;
};

} // namespace vantrel
