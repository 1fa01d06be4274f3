/*
 * Copies the distribution record field by field into the database's form and back. The two
 * functions mirror each other, so a field added to one needs its counterpart in the other.
 */
#include "app/document/document/items/sigma_records.h"

#include <bit>
#include <cstdint>

namespace vantrel {

data::SigmaRecord ToSigmaRecord(const PeriodOutputRecord& distribution) {
  data::SigmaRecord record;
  record.horizon = distribution.nCount;
  record.modelType = distribution.nKind;
  record.power = distribution.dFactor;
  // Any nonzero nAux becomes true, and the way back writes it as 1.
  record.declined = distribution.nAux != 0;
  // The 64 bits are reinterpreted, not converted: the integer 0x3FF0000000000000 becomes 1.0,
  // where a numeric cast would give about 4.6e18.
  record.param1 = std::bit_cast<double>(distribution.nValueA);
  record.param2 = std::bit_cast<double>(distribution.nValueB);
  record.param3 = std::bit_cast<double>(distribution.nValueC);
  record.name = distribution.strName;
  for (const auto& [period, values] : distribution.values)
    record.series[period] = {values[0], values[1], values[2], values[3]};
  return record;
}

PeriodOutputRecord FromSigmaRecord(const data::SigmaRecord& record) {
  PeriodOutputRecord distribution;
  distribution.nCount = record.horizon;
  distribution.nKind = record.modelType;
  distribution.dFactor = record.power;
  distribution.nAux = record.declined ? 1 : 0;
  distribution.nValueA = std::bit_cast<std::int64_t>(record.param1);
  distribution.nValueB = std::bit_cast<std::int64_t>(record.param2);
  distribution.nValueC = std::bit_cast<std::int64_t>(record.param3);
  distribution.strName = record.name;
  // The four slots of a period are, in order, value, cumulative, original and weight.
  for (const auto& [period, point] : record.series)
    distribution.values[period] = {point.value, point.cumulative, point.original, point.weight};
  return distribution;
}

} // namespace vantrel
