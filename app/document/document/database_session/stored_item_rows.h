// The project's stored item rows and what hangs on them: modifiers, attributes and keys,
// external row types, helpers, calculated row types, product mappings and remapped history.
#pragma once

#include "app/document/document/database_session/project_database_types.h"

namespace vantrel {

class StoredItemRows {
 public:
  virtual ~StoredItemRows() = default;
  virtual void StoreItemModifiers(int item, const std::string& modifierText) = 0;
  // Deletes the project's stored modifiers; false when the database refused (the rows stay).
  [[nodiscard]] virtual bool DeleteAllModifiers() = 0;
  // Removes the project's remapped history (the stored product mappings): of every item, or
  // of the groups only (their history before the period when it is above 0).
  [[nodiscard]] virtual bool ResetRemappedHistory(bool groupsOnly, int beforePeriod) = 0;
  // Removes the stored mapping of one main item with its sources and history; false when it
  // had none.
  virtual bool ResetItemSupersession(int itemIndex) = 0;
  // Writes the product mappings and their remapped history, inside the caller's transaction
  // when asked; false when they were not written.
  [[nodiscard]] virtual bool ExportSupersessions(const std::vector<ProductMapping>& mappings,
                                                 bool inCallerTransaction) = 0;
  // The stored remapped history by main item index; false when it could not be read.
  virtual bool ReadMappedHistory(std::map<int, std::map<int, double>>& history) = 0;
  // Appends the stored product mappings, one per target, with their sources keyed by main
  // item index (a source the project lacks under its negated archive id); false when they
  // could not be read.
  virtual bool ReadProductMappings(std::vector<ProductMapping>& mappings) = 0;
  // Removes the stored rows and values of the helper (by helper index), in one transaction.
  [[nodiscard]] virtual StoredRowsDeletion DeleteHelperRows(int helperIndex) = 0;
  // Removes the rows of the main items (archive item ids) and every row on them, in one
  // transaction: false, with every row kept, when one of them could not be deleted.
  [[nodiscard]] virtual bool DeleteItemRows(const std::vector<int>& itemIds) = 0;
  // Item path -> name of the external-data or calculated row the item's baseline comes
  // from, as the project's item rows keep it; empty when there is none.
  virtual std::map<KeyPath, std::string> ReadExternalItems() = 0;
  // The project's own stored modifier texts by item path; false when they cannot be read.
  virtual bool ReadStoredModifiers(std::map<KeyPath, std::string>& modifiers) = 0;
  // Gives every item whose stored modifier text (matched by archive id) differs from its own
  // the stored text; refusals go to the message list. False without a connection.
  [[nodiscard]] virtual bool ApplyStoredModifiers() = 0;
  // Replaces the project's stored row types of the data kind (4 external data, 11
  // explanatory variables) by these; the stored values of types that went away go too.
  // False when the types were not written.
  [[nodiscard]] virtual bool WriteExternalTypes(int dataKind, const std::vector<ExtType>& types) = 0;
  // Writes the listed main items' attributes (description, baseline source) to their item
  // rows; false when they were not written.
  [[nodiscard]] virtual bool UpdateItemAttributes(const std::vector<int>& items) = 0;
  // Writes the listed main items' level keys, with their attributes, to their item rows
  // (after a rename); one transaction, false (rolled back) when they were not written.
  [[nodiscard]] virtual bool UpdateItemKeys(const std::vector<int>& items) = 0;
  // Renames the project's stored calculated row type; true when nothing of that name is
  // stored. False when the rename failed (rolled back).
  [[nodiscard]] virtual bool RenameCalcGlobType(const std::string& oldName, const std::string& newName) = 0;
};

} // namespace vantrel
