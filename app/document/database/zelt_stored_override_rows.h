// StoredOverrideRows over the project's CZeltDb and its gateways (see ZeltSessionCore).
#pragma once

#include "app/document/database/zelt_session_core.h"
#include "app/document/document/database_session/stored_override_rows.h"

namespace vantrel {

class ZeltStoredOverrideRows final : public StoredOverrideRows {
 public:
  explicit ZeltStoredOverrideRows(ZeltSessionCore& core) : core_(core) {}

  int UpdateOverridesStatus(int from, int to) override;
  void DeleteOverridesOfStatus(int status) override;
  bool CanWriteOverrides(std::string& reason) override;
  [[nodiscard]] bool ReplaceOverrideFormulaToken(const std::string& oldToken,
                                                 const std::string& newToken) override;
  int CountItemsOverrides(const std::vector<int>& items, const std::set<int>& rows,
                          bool perPeriodMode) override;
  [[nodiscard]] int DeleteItemsOverrides(const std::vector<int>& items, const std::set<int>& rows,
                                         bool perPeriodMode) override;
  int CountItemsOverridesInPeriods(const std::vector<int>& items, const std::set<int>& periods,
                                   std::vector<int>& holders) override;
  [[nodiscard]] int DeleteItemsOverridesInPeriods(const std::vector<int>& items,
                                                  const std::set<int>& periods) override;
  [[nodiscard]] bool WriteTimeFenceValues(const std::map<int, std::map<int, double>>& values) override;
  [[nodiscard]] bool WriteOverrideRowsByKey(
      std::map<std::vector<std::string>, std::vector<data::OverrideEntry>>& rows) override;
  bool IsInheritedOverrideLocked(const std::vector<std::string>& keys, int period) override;
  [[nodiscard]] std::optional<int> InsertOverrideRow() override;
  [[nodiscard]] std::optional<int> RenumberInPlaceOverrideRows(int number, bool inserted) override;
  [[nodiscard]] int ConvertTimeFencedOverrideFormulas(std::set<int>& items) override;
  // The store and the archive borrow the session's database and connection; an archive
  // opens and closes its own connection.
  app::OverrideStore* ImportedOverrideStore() override;
  // The same object for the database's whole life; it reads nothing while not connected.
  ProjectOverrideDatabase* OverrideDatabase() override;
  // The same object for the database's whole life; it writes nothing while not connected.
  OverrideRowStore* OverrideRowStorage() override;
  // The same object for the database's whole life; it reads nothing while not connected.
  OverrideReportSource* OverrideReports() override;
  std::optional<data::OverrideEntriesByItem> ReadStoredOverrides(bool perPeriodMode) override;
  std::string StoredUnitsName(int unitsId) override;
  std::optional<std::vector<OverrideRecord>> ReadItemOverrideRows(int item) override;
  std::optional<std::map<int, std::vector<OverrideRecord>>> ReadOverrideChanges(
      const std::vector<std::string>& itemKeys, int firstPeriod, int lastPeriod) override;

 private:
  ZeltSessionCore& core_;
};

} // namespace vantrel
