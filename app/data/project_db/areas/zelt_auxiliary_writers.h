// ZeltAreaWriters: the writers of the auxiliary export areas that the project database
// writes itself, and the reads of what they stored. Each writer runs inside the export
// step's transaction and acts on the current project's rows only: the archive may hold
// several projects, whose rows stay as they are.
#pragma once

#include <map>
#include <string>

#include "app/data/project_db/exports/zelt_auxiliary_writers.h"

namespace vantrel::data {

class ZeltAreaWriters final : public ZeltAuxiliaryWriters {
 public:
  // The event codes and indices, the item statuses, the sigma values, the calculated rows'
  // values and item-specific entries and the row values of external data, explanatory
  // variables and time-series conversions; the areas without a writer here stay
  // pending, and the export records no step for them.
  bool Writes(PendingArea area) const override;
  // Replaces the project's event codes (and, as they reference them, its event indices) by
  // the map's, numbered in ascending code order after the other projects' largest id.
  [[nodiscard]] bool WriteEventCodes(CZeltDb& db, const std::map<double, std::string>& codes) override;
  // The estimated event indices of the items with an event schedule, under the current
  // export, for the codes the project stored (code 0, no event, is never written).
  [[nodiscard]] bool WriteEventIndices(CZeltDb& db, int absPeriodOrig) override;
  [[nodiscard]] bool ExportArea(CZeltDb& db, PendingArea area, int absPeriodOrig) override;

  // The sigma records of the items that have values, replacing the project's stored ones
  // (whose items are written again with what they hold now).
  [[nodiscard]] static bool WriteItemSigmaValues(CZeltDb& db);

  // Whether the area's export under that export record left a row referring to it (in the
  // area's tables or as a new item or helper row); a step that wrote none has an empty
  // record, which its caller removes. True for the areas these writers do not write.
  static bool WroteRowsUnder(CZeltDb& db, PendingArea area, int exportId);

  // The project's stored event codes: code -> description and code -> EventCodeId, both
  // cleared first. False when the table is missing or cannot be read.
  static bool ReadEventDescriptions(CZeltDb& db, std::map<double, std::string>& descriptions,
                                    std::map<double, int>& codeIds);
  static bool ReadEventCodes(CZeltDb& db, std::map<double, std::string>& descriptions);
};

} // namespace vantrel::data
