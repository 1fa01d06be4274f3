// What the project's commands ask of its calendar, hierarchy levels, keys and row types:
// the level count, the forecast origin and end, period labels and date cells, the null key,
// reserved names and the row types by name.
#include "app/document/document/project_queries.h"

#include <algorithm>
#include <cstdio>

#include "app/core/items/item.h"
#include "app/core/utilities/path_helpers.h"
#include "app/core/utilities/script_line_helpers.h"
#include "app/core/utilities/string_helpers.h"
#include "app/data/periods/period_labels.h"
#include "app/data/sheet/sheet_cell.h"
#include "app/document/document/script_doc.h"
#include "platform/text/text_case.h"

namespace vantrel {

// Either kind of archived row is enough: the previous-forecast rows or the lead-time rows.
bool ShowsArchivedRows(const CScriptDoc& doc) {
  return !doc.ProjectSettings().Rows(kRowPreviousForecast).rows.empty() ||
         !doc.ProjectSettings().Rows(kRowLeadTimeForecast).rows.empty();
}

// Depths count from 0, so a deepest item at depth 2 means 3 levels. Without items the connection's
// count is used, and a negative count becomes 0.
int GetLevelCount(const CScriptDoc& doc) {
  if (doc.GetMainItemCount() > 0) return doc.MainItems().GetMaxDepth() + 1;
  return std::max(doc.Database().Connection().GetLevelCount(), 0);
}

std::string BatchInputCopy(const CScriptDoc& doc, const DataSourceDef& source) {
  std::string folder = doc.Options().BatchJob.InputDir;
  if (!doc.RunSession().FollowsJobOptions() || source.IsODBC || folder.empty()) return {};
  // Just the file name of the stored path is kept: "D:\data\sales.csv" with the input folder
  // "C:\in" gives "C:\in\sales.csv".
  return app::EnsureTrailingBackslash(folder) + app::GetPathFileName(source.Path);
}

// An absolute period is periods per year times year plus period, so period 3 of 2020 at 12 per
// year is 12 * 2020 + 3 = 24243. Values are comparable only under the same periods per year.
int GetProjectFirstHistoryPeriod(const CScriptDoc& doc) {
  return doc.Calendar().periodsPerYear * doc.Calendar().firstYear + doc.Calendar().firstPeriod;
}

GraphComponentMap& GetSeriesStyleMap(CScriptDoc& doc, int index) {
  const bool known = index >= 0 && index < kGraphWindowCount;
  // The result refers to the document's own map, so a caller's changes land in the document; with
  // an index such as 7 they land in slot 0.
  return doc.Views().GraphComponents()[static_cast<std::size_t>(known ? index : 0)];
}

// With 12 periods a year, history to period 12 of 2023 and a holdout of 3, the origin is 24276 +
// 12 - 3 = 24285.
int GetForecastOriginPeriod(const CScriptDoc& doc) {
  return doc.Calendar().periodsPerYear * doc.Calendar().lastYear + doc.Calendar().lastPeriod -
         doc.Calendar().Holdout;
}

// The text is changed in place and returned as the same object, so the call can be used inside an
// expression.
std::string& NormaliseNullKey(const CScriptDoc& doc, std::string& text) {
  text = std::string(app::TrimWhiteSpace(text));
  if (text.empty() || platform::EqualsNoCase(text, "NULL") ||
      (!doc.Options().NullOutputToken.empty() && platform::EqualsNoCase(text, doc.Options().NullOutputToken)))
    text = "NULL";
  return text;
}

std::vector<std::string>& NormaliseNullKeys(const CScriptDoc& doc, std::vector<std::string>& texts) {
  for (std::string& text : texts) NormaliseNullKey(doc, text);
  return texts;
}

int GetCellPeriod(const CScriptDoc& doc, const app::SheetCell* cell) {
  if (cell == nullptr) return -1;
  // A text that the read state maps to a period wins over the date labels and the calendar
  // reading, whatever UseHelperDateLabels says.
  if (cell->IsText()) {
    if (const auto own = doc.ReadState().FindLabelPeriod(cell->text)) return *own;
  }
  if (doc.ProjectSettings().UseHelperDateLabels != 0 && cell->IsText()) {
    const std::string text(app::TrimWhiteSpace(cell->text));
    // The comparison ignores case and outer blanks of the cell. If two periods carry the same
    // label, the first one in the iteration order is returned.
    for (const auto& [period, label] : doc.ReadState().DateLabels()) {
      if (platform::EqualsNoCase(label, text)) return period;
    }
  }
  return cell->GetPeriodNumber(doc.Calendar().periodsPerYear, doc.LabelStyle());
}

std::string GetPeriodLabel(const CScriptDoc& doc, int period) {
  // The project's own label is looked up before the range check below, so that check guards just
  // the calendar label, which needs a positive period and a positive number of periods per year.
  if (doc.ProjectSettings().UseHelperDateLabels != 0) {
    if (const std::string* label = doc.ReadState().FindDateLabel(period)) return *label;
  }
  if (period <= 0 || doc.Calendar().periodsPerYear <= 0) return {};
  return app::FormatPeriodLabel(period, doc.Calendar().periodsPerYear, doc.LabelStyle());
}

std::string FormatDateSerial(double serial, int) {
  const auto fields = platform::OleDate(serial).Fields();
  // A serial that yields no calendar fields gives an empty text, not a made-up date.
  if (!fields) return {};
  char text[16] = {};
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", fields->year, fields->month, fields->day);
  return text;
}

ForecastEndPeriod GetForecastEndPeriod(const CScriptDoc& doc) {
  const int p = doc.Calendar().periodsPerYear;
  if (p <= 0) return {}; // no calendar yet: no forecast period either
  // The trailing -1 makes the period part count from 0, so that division and remainder split it
  // cleanly. With p = 12, history to period 12 of 2023, a horizon of 6 and no holdout, n = 24276 +
  // 12 + 6 - 1 = 24293, which is year 2024, remainder 5, period 6. Without the -1, period 12 would
  // fall into the next year.
  const int n = p * doc.Calendar().lastYear + doc.Calendar().lastPeriod + doc.Options().Horizon -
                doc.Calendar().Holdout - 1;
  ForecastEndPeriod end;
  end.periodsPerYear = p;
  end.periodsPerCycle =
      doc.ProjectSettings().defaultPeriodsPerCycle > 0 ? doc.ProjectSettings().defaultPeriodsPerCycle : p;
  // With one period a year n is itself the year: 2023 + 1 + 3 - 1 = 2026 for history to 2023 and a
  // horizon of 3.
  if (p == 1) {
    end.year = n;
    end.period = 1;
  } else {
    end.year = n / p;
    end.period = n % p + 1;
  }
  return end;
}

int GetPeriodsPerCycle(const CScriptDoc& doc) {
  // The first forecastable end item's cycle; an item without one does not count (a zero
  // cycle would divide by zero downstream).
  for (int i = 0; i < doc.GetMainItemCount(); ++i) {
    const CItem* item = doc.MainItems().GetItemAt(i);
    if (item && item->IsDefinedEndItem() && item->nExclusion == 0) {
      if (item->nPpc > 0) return item->nPpc;
      // The search ends at the first qualifying item even if its cycle is zero; later items are
      // not asked, and the project's default decides.
      break;
    }
  }
  return doc.ProjectSettings().defaultPeriodsPerCycle > 0 ? doc.ProjectSettings().defaultPeriodsPerCycle
                                                          : doc.Calendar().periodsPerYear;
}

// Both sides are upper-cased and compared as whole names, so a reserved word inside a longer name
// does not count.
bool IsReservedName(const CScriptDoc& doc, const std::string& name) {
  const std::string upper = platform::ToUpperText(name);
  for (const std::string& reserved : doc.ReservedNames()) {
    if (platform::ToUpperText(reserved) == upper) return true;
  }
  return false;
}

int FindItemByGroupPath(const CScriptDoc& doc, KeyPath path) {
  if (doc.GetMainItemCount() == 0) return -1;
  // The path as given goes first, so a full path is found without padding.
  if (const int index = doc.MainItems().FindItemByPath(path); index >= 0) return index;
  const auto levels = static_cast<std::size_t>(std::max(GetLevelCount(doc), 0));
  // A path that already has every level has nothing to pad, and resize would cut a longer one down
  // to the path of a different item.
  if (path.size() >= levels) return -1;
  // With 3 levels, {"A"} becomes {"A", "NULL", "NULL"}. The path was taken by value, so the
  // caller's copy stays short.
  path.resize(levels, "NULL");
  return doc.MainItems().FindItemByPath(path);
}

int FindAttributeIndex(const CScriptDoc& doc, const std::string& name) {
  return doc.Definition().FindFilterType(name);
}

int FindDescriptionAttribute(const CScriptDoc& doc) {
  const int description = FindAttributeIndex(doc, "DESCRIPTION");
  return description >= 0 ? description : FindAttributeIndex(doc, "FILTERDESCRIPTION");
}

} // namespace vantrel
