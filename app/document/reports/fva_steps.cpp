/*
 * Compares the chosen values of two FVA settings and carries a step's new name into a chosen set.
 */
#include "app/document/reports/fva_steps.h"

namespace vantrel {

bool SameFvaChoices(const FVAReportSettings& a, const FVAReportSettings& b) {
  return a.FVAIncl == b.FVAIncl && a.FVACompTo == b.FVACompTo && a.FVAShowDev == b.FVAShowDev &&
         a.FVAShowPerc == b.FVAShowPerc && a.FVAShowVal == b.FVAShowVal && a.FVALeadTime == b.FVALeadTime;
}

int RenameFvaStep(const std::string& oldName, const std::string& newName, std::set<std::string>& chosen) {
  // Entries of a set cannot be changed in place, so they are copied into a new one.
  std::set<std::string> renamed;
  int changed = 0;
  for (const std::string& entry : chosen) {
    if (entry == oldName) {
      renamed.insert(newName);
      ++changed;
    } else {
      renamed.insert(entry);
    }
  }
  chosen = std::move(renamed);
  return changed;
}

} // namespace vantrel
