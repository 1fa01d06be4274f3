// StoredItemRows over the project's CZeltDb and its gateways (see ZeltSessionCore).
#pragma once

#include "app/document/database/zelt_session_core.h"
#include "app/document/document/database_session/stored_item_rows.h"

namespace vantrel {

// Adapts the stored-item-row interface to the shared session core. The object keeps no rows: each
// call works on the database object in the core at that moment, so results follow the state of the
// connection. Results marked nodiscard have to be looked at by the caller, since a refused write
// is reported in no other way by the return path.
class ZeltStoredItemRows final : public StoredItemRows {
 public:
  // Stores only the reference, so the core must live longer than the adapter.
  explicit ZeltStoredItemRows(ZeltSessionCore& core) : core_(core) {}

  void StoreItemModifiers(int item, const std::string& modifierText) override;
  [[nodiscard]] bool DeleteAllModifiers() override;
  std::map<KeyPath, std::string> ReadExternalItems() override;
  bool ReadStoredModifiers(std::map<KeyPath, std::string>& modifiers) override;
  [[nodiscard]] bool ApplyStoredModifiers() override;
  [[nodiscard]] bool WriteExternalTypes(int dataKind, const std::vector<ExtType>& types) override;
  [[nodiscard]] bool UpdateItemAttributes(const std::vector<int>& items) override;
  [[nodiscard]] bool UpdateItemKeys(const std::vector<int>& items) override;
  [[nodiscard]] bool RenameCalcGlobType(const std::string& oldName, const std::string& newName) override;
  [[nodiscard]] bool ResetRemappedHistory(bool groupsOnly, int beforePeriod) override;
  bool ResetItemSupersession(int itemIndex) override;
  [[nodiscard]] bool ExportSupersessions(const std::vector<ProductMapping>& mappings,
                                         bool inCallerTransaction) override;
  bool ReadMappedHistory(std::map<int, std::map<int, double>>& history) override;
  bool ReadProductMappings(std::vector<ProductMapping>& mappings) override;
  // Returns an enumeration instead of a bool because "nothing stored" is neither a success nor a
  // failure.
  [[nodiscard]] StoredRowsDeletion DeleteHelperRows(int helperIndex) override;
  [[nodiscard]] bool DeleteItemRows(const std::vector<int>& itemIds) override;

 private:
  ZeltSessionCore& core_;
};

} // namespace vantrel
