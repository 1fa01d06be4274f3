// The writers of the project database's auxiliary areas, which their own module supplies:
// each writes the document's rows of its area inside the transaction the export step holds
// (or opens its own where the area says so) and tells whether it succeeded.
#pragma once

#include <map>
#include <string>

#include "app/data/project_db/zelt_db.h"

namespace vantrel::data {

class ZeltAuxiliaryWriters {
 public:
  virtual ~ZeltAuxiliaryWriters() = default;
  // Whether these writers write the area: one they do not write stays pending, and the
  // export pass records no step for it.
  virtual bool Writes(PendingArea area) const = 0;
  [[nodiscard]] virtual bool WriteEventCodes(CZeltDb& db, const std::map<double, std::string>& codes) = 0;
  [[nodiscard]] virtual bool WriteEventIndices(CZeltDb& db, int absPeriodOrig) = 0;
  // External data types and values, explanatory variables, time-series conversion factors,
  // calculated global formulae, item statuses, sigma values, model descriptions and mapped
  // history; the flag is cleared by the caller after a success.
  [[nodiscard]] virtual bool ExportArea(CZeltDb& db, PendingArea area, int absPeriodOrig) = 0;
};

} // namespace vantrel::data
