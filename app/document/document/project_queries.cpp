// What the project's commands ask of its calendar, hierarchy levels, keys and row types:
// the level count, the forecast origin and end, period labels and date cells, the null key,
// reserved names and the row types by name.
#include <algorithm>
#include <cstdio>

#include "app/core/items/item.h"
#include "app/core/utilities/script_line_helpers.h"
#include "app/core/utilities/string_helpers.h"
#include "app/data/periods/period_labels.h"
#include "app/data/sheet/sheet_cell.h"
#include "app/document/document/script_doc.h"
#include "platform/text/text_case.h"

namespace vantrel {

int CScriptDoc::GetLevelCount() const {
  if (GetMainItemCount() > 0) return MainItems().GetMaxDepth() + 1;
  return std::max(database_->GetLevelCount(), 0);
}

int CScriptDoc::GetForecastOriginPeriod() const {
  return calendar.periodsPerYear * calendar.lastYear + calendar.lastPeriod - calendar.Holdout;
}

std::string& CScriptDoc::NormaliseNullKey(std::string& text) const {
  text = std::string(app::TrimWhiteSpace(text));
  if (text.empty() || platform::EqualsNoCase(text, "NULL") ||
      (!options.NullOutputToken.empty() && platform::EqualsNoCase(text, options.NullOutputToken)))
    text = "NULL";
  return text;
}

std::vector<std::string>& CScriptDoc::NormaliseNullKeys(std::vector<std::string>& texts) const {
  for (std::string& text : texts) NormaliseNullKey(text);
  return texts;
}

int CScriptDoc::GetCellPeriod(const app::SheetCell* cell) const {
  if (cell == nullptr) return -1;
  if (projectSettings.UseHelperDateLabels != 0 && cell->IsText()) {
    const std::string text(app::TrimWhiteSpace(cell->text));
    for (const auto& [period, label] : dateLabels) {
      if (platform::EqualsNoCase(label, text)) return period;
    }
  }
  return cell->GetPeriodNumber(calendar.periodsPerYear);
}

std::string CScriptDoc::GetPeriodLabel(int period) const {
  if (projectSettings.UseHelperDateLabels != 0) {
    if (const auto found = dateLabels.find(period); found != dateLabels.end()) return found->second;
  }
  return app::FormatPeriodLabel(period, calendar.periodsPerYear);
}

std::string CScriptDoc::FormatDateSerial(double serial, int) const {
  const auto fields = platform::OleDate(serial).Fields();
  if (!fields) return {};
  char text[16] = {};
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", fields->year, fields->month, fields->day);
  return text;
}

ForecastEndPeriod CScriptDoc::GetForecastEndPeriod() const {
  const int p = calendar.periodsPerYear;
  if (p <= 0) return {}; // no calendar yet: no forecast period either
  const int n = p * calendar.lastYear + calendar.lastPeriod + options.Horizon - calendar.Holdout - 1;
  ForecastEndPeriod end;
  end.periodsPerYear = p;
  end.periodsPerCycle =
      projectSettings.defaultPeriodsPerCycle > 0 ? projectSettings.defaultPeriodsPerCycle : p;
  if (p == 1) {
    end.year = n;
    end.period = 1;
  } else {
    end.year = n / p;
    end.period = n % p + 1;
  }
  return end;
}

int CScriptDoc::GetPeriodsPerCycle() const {
  // The first forecastable end item's cycle; an item without one does not count (a zero
  // cycle would divide by zero downstream).
  for (int i = 0; i < GetMainItemCount(); ++i) {
    const CItem* item = mainItems_->GetItemAt(i);
    if (item && item->IsDefinedEndItem() && item->nExclusion == 0) {
      if (item->nPpc > 0) return item->nPpc;
      break;
    }
  }
  return projectSettings.defaultPeriodsPerCycle > 0 ? projectSettings.defaultPeriodsPerCycle
                                                    : calendar.periodsPerYear;
}

bool CScriptDoc::IsReservedName(const std::string& name) const {
  const std::string upper = platform::ToUpperText(name);
  for (const std::string& reserved : reservedNames) {
    if (platform::ToUpperText(reserved) == upper) return true;
  }
  return false;
}

std::vector<ExtType> CScriptDoc::GetAllRowTypes() const {
  std::vector<ExtType> rows;
  for (const auto& [category, row] : projectSettings.FixedRows()) rows.push_back(row);
  for (const auto& [category, list] : projectSettings.RowLists()) {
    rows.insert(rows.end(), list.rows.begin(), list.rows.end());
  }
  return rows;
}

std::pair<int, int> CScriptDoc::FindRowTypeByName(const std::string& name) const {
  if (const ExtType* statistical = projectSettings.FixedRow(kRowStatForecast);
      statistical != nullptr && platform::EqualsNoCase(statistical->name, name)) {
    return {kRowStatForecast, 0};
  }
  for (const auto& [kind, row] : projectSettings.FixedRows()) {
    if (platform::EqualsNoCase(row.name, name)) return {kind, 0};
  }
  for (const auto& [kind, list] : projectSettings.RowLists()) {
    for (std::size_t i = 0; i < list.rows.size(); ++i) {
      if (platform::EqualsNoCase(list.rows[i].name, name)) return {kind, static_cast<int>(i)};
    }
  }
  return {0, 0};
}

} // namespace vantrel
