// SourceTables over the project's CZeltDb and its gateways (see ZeltSessionCore).
#pragma once

#include "app/document/database/zelt_session_core.h"
#include "app/document/document/database_session/source_tables.h"

namespace vantrel {

// Adapts the source-table interface to the shared session core, which supplies the view, the
// document settings and the project's connection. The methods return false when the read fails and
// hand their results back through reference parameters, which the modifier and helper reads add to
// without clearing them first.
class ZeltSourceTables final : public SourceTables {
 public:
  // The core is borrowed and has to outlive this object.
  explicit ZeltSourceTables(ZeltSessionCore& core) : core_(core) {}

  bool ReadOverrideTableSource(const std::string& connectString, const std::string& table,
                               data::OverrideEntryMap& rows, std::string& displayName) override;
  bool ReadOtherProjectOverrides(const std::string& connectString,
                                 const data::OtherProjectOverrideQuery& query,
                                 data::OverrideEntryMap& rows) override;
  bool ReadSideDataTable(int dataKind, const DataSourceDef& source,
                         std::map<KeyPath, InputItemRecord>& records, std::string& sourceName) override;
  bool ReadModifierTable(const DataSourceDef& source, std::map<KeyPath, std::string>& modifiers) override;
  bool ReadHelperTable(const DataSourceDef& source, int slot, std::map<KeyPath, InputItemRecord>& records,
                       std::map<double, std::string>& codes) override;
  // Fills the caller's sheet instead of a map keyed by path.
  bool ReadSlotTable(const DataSourceDef& source, int slot, app::CSheetTable& sheet) override;

 private:
  ZeltSessionCore& core_;
};

} // namespace vantrel
