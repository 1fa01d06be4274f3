// Override entry helpers of the project database.
#include "app/data/project_db/zelt_override_entry.h"

#include <cmath>

#include "app/core/utilities/date_helpers.h"
#include "app/core/utilities/script_line_helpers.h"
#include "app/data/project_db/zelt_db_document.h"
#include "platform/text/text_case.h"

namespace vantrel::data {

void SetFormula(OverrideEntry& entry, std::string_view text) {
  entry.formula.clear();
  const std::string_view trimmed = app::TrimWhiteSpace(text);
  if (trimmed.empty()) {
    entry.value = kMissingOverrideValue;
    return;
  }
  if (trimmed.front() != '=') entry.formula = "=";
  for (const char c : trimmed) {
    if (c != '\n' && c != '\r' && c != '\t') entry.formula += c;
  }
}

bool Matches(const OverrideEntry& a, const OverrideEntry& b) {
  constexpr double kSecondsPerDay = 86400.0;
  const double seconds = std::round(std::fabs(a.created.Value() - b.created.Value()) * kSecondsPerDay);
  return a.period == b.period && a.row == b.row && a.formula == b.formula &&
         std::fabs(a.value - b.value) <= 1e-6 && std::fabs(a.baseValue - b.baseValue) <= 1e-6 &&
         a.unitsName == b.unitsName && a.hierarchyId == b.hierarchyId && seconds < 5.0 &&
         a.comment == b.comment;
}

bool ApplyOverrideRowFilter(OverrideEntry& entry, int overrideRows, bool singleRowMode) {
  const int m = singleRowMode ? 0 : overrideRows;
  const bool any = !entry.formula.empty() || !entry.comment.empty();
  entry.status = any ? (singleRowMode ? kOverrideSaved : kOverrideNotSaved) : kOverrideSoftDeletePending;
  if (entry.row >= m + 5) entry.formula.clear();
  if (!entry.formula.empty()) return entry.row <= m + 3;
  return !entry.comment.empty() && entry.row <= m + 5;
}

std::map<std::string, int> BuildOverrideRowLabelMap(const ZeltDbDocument& document) {
  const int rows =
      document.Overrides().OverrideMode83() ? 0 : document.Project().ArchiveSettings().overrideRows;
  std::map<std::string, int> map;
  for (int kind = 2; kind <= rows + 4; ++kind) {
    for (const std::string& name : document.Overrides().OverrideRowNames(kind))
      map[platform::ToUpperText(name)] = kind;
  }
  return map;
}

} // namespace vantrel::data
