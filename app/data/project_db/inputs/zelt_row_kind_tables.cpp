/*
 * Picks, by data kind, one of three constant descriptions from which the archive's reads, writes
 * and deletes build their SQL.
 */
#include "app/data/project_db/inputs/zelt_row_kind_tables.h"

#include "app/data/project_db/zelt_tables.h"

namespace vantrel::data {

const ZeltRowKindTables& RowKindTablesOf(int dataKind) {
  // Static storage keeps the returned reference valid after the call.
  static constexpr ZeltRowKindTables kConversions{
      3, 2, zelt::kTSConversionTypes, zelt::kTSConversionVal, "TSConvId", "TSConvValue", false};
  static constexpr ZeltRowKindTables kExternal{
      4, 3, zelt::kExtDataTypes, zelt::kExtDataVal, "ExtDataId", "ExtDataValue", true};
  static constexpr ZeltRowKindTables kExplanatory{
      11, 13, zelt::kExplVarsTypes, zelt::kExplVarsVal, "ExplVarId", "ExplVarValue", false};
  if (dataKind == kConversions.dataKind) return kConversions;
  if (dataKind == kExplanatory.dataKind) return kExplanatory;
  // An unknown kind raises no error: 7 gets the external data tables just as 4 does.
  return kExternal;
}

} // namespace vantrel::data
