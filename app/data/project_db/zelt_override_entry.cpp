// Override entry helpers of the project database.
#include "app/data/project_db/zelt_override_entry.h"

#include <cmath>

#include "app/core/utilities/script_line_helpers.h"
#include "app/data/project_db/zelt_db_document.h"
#include "platform/text/text_case.h"

namespace vantrel::data {

std::vector<OverrideEntry> OverrideRowsOfItem(int item, const std::vector<OverrideRecord>& records) {
  std::vector<OverrideEntry> rows(records.begin(), records.end());
  for (OverrideEntry& row : rows) {
    row.nItem = item;
    row.dValue2 = row.dValue;
    row.bLock = true;
  }
  return rows;
}

void SetFormula(OverrideEntry& entry, std::string_view text) {
  entry.strText1.clear();
  const std::string_view trimmed = app::TrimWhiteSpace(text);
  if (trimmed.empty()) {
    entry.dValue = kMissingOverrideValue;
    return;
  }
  if (trimmed.front() != '=') entry.strText1 = "=";
  for (const char c : trimmed) {
    if (c != '\n' && c != '\r' && c != '\t') entry.strText1 += c;
  }
}

bool Matches(const OverrideEntry& a, const OverrideEntry& b) {
  constexpr double kSecondsPerDay = 86400.0;
  const double seconds = std::round(std::fabs(a.created.Value() - b.created.Value()) * kSecondsPerDay);
  return a.nPeriod == b.nPeriod && a.nRow == b.nRow && a.strText1 == b.strText1 &&
         std::fabs(a.dValue - b.dValue) <= 1e-6 && std::fabs(a.dBase - b.dBase) <= 1e-6 &&
         a.strUnits == b.strUnits && a.hierarchyId == b.hierarchyId && seconds < 5.0 &&
         a.strComment == b.strComment;
}

bool ApplyOverrideRowFilter(OverrideEntry& entry, int overrideRows, bool singleRowMode) {
  const int m = singleRowMode ? 0 : overrideRows;
  const bool any = !entry.strText1.empty() || !entry.strComment.empty();
  entry.nState = any ? (singleRowMode ? kOverrideSaved : kOverrideNotSaved) : kOverrideSoftDeletePending;
  if (entry.nRow >= m + 5) entry.strText1.clear();
  if (!entry.strText1.empty()) return entry.nRow <= m + 3;
  return !entry.strComment.empty() && entry.nRow <= m + 5;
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
