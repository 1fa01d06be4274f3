// The overrides section: a heading row, then for each period with override rows the period's
// baseline line, one line per row with its value (or "ERR"), time stamp and comment, and the
// resulting forecast line.
#include "app/document/reports/overrides_section_fill.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/series_numbers.h"
#include "app/core/overrides/override_record.h"
#include "app/core/utilities/date_helpers.h"
#include "app/data/project_db/document/zelt_override_records.h"
#include "app/document/document/database_session/stored_override_rows.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/reports/model_detail_fills.h"
#include "platform/strings/override_string_ids.h"
#include "platform/strings/report_section_string_ids.h"
#include "platform/strings/string_ids.h"

namespace vantrel::details {
namespace {

namespace ids = platform;

constexpr int kBaselineLabelKind = 2;
constexpr int kSingleRowLabelKind = 5;
constexpr int kHiddenLabelType = 5;
constexpr int kCommentOffset = 9;

// The label of an override grid row kind: the catalogue's display name when it holds the
// row (none for a row of the hidden type), else the row's default label.
std::string RowLabel(const CScriptDoc& doc, int kind) {
  if (const ExtType* type = FindRowType(doc, kOverrideGrid, kind))
    return type->kind == kHiddenLabelType ? std::string() : type->GetDisplayName();
  return GetRowLabel(doc, kOverrideGrid, kind);
}

// Puts the failure on the message list unless it is there already.
void ReportUnreadableDatabase(CScriptDoc& doc) {
  const std::string text = Text(ids::kIdsReportOverridesUnreadable);
  for (const MessageEntry& entry : doc.Messages().Entries())
    if (entry.text == text) return;
  doc.AddMessage(text);
}

// A record that leaves its period without an override of its own.
bool EndsTheOverride(const OverrideRecord& record) {
  return record.nState == data::kOverrideBaselineRestored || record.nState == data::kOverrideDeletePending ||
         record.nState == data::kOverrideSoftDeletePending ||
         (record.strText1.empty() && record.strComment.empty());
}

// The per-period mode keeps one override per period, in the forecast row: the item's newest
// record of each forecast period, read from the database; the records the item holds when the
// database cannot be read.
std::vector<OverrideRecord> CurrentRecords(CScriptDoc& doc, int index, const CItem& item) {
  std::vector<OverrideRecord> rows;
  const auto changes = doc.Database().Overrides().ReadOverrideChanges(
      item.GetLevelKeys(), item.GetFirstForecastPeriod(), doc.MainHierarchy().GetLastForecastPeriod(index));
  if (!changes) {
    if (doc.Database().Connection().IsConnected()) ReportUnreadableDatabase(doc);
    for (const auto& [period, record] : item.overrideRecords)
      if (!EndsTheOverride(record)) rows.push_back(record);
  } else {
    for (const auto& [period, records] : *changes) {
      const auto own = std::find_if(records.begin(), records.end(),
                                    [index](const OverrideRecord& record) { return record.nItem == index; });
      if (own != records.end() && !EndsTheOverride(*own)) rows.push_back(*own);
    }
  }
  for (OverrideRecord& row : rows) row.nRow = kSingleRowLabelKind;
  return rows;
}

std::vector<OverrideRecord> ItemRows(CScriptDoc& doc, int index, const CItem& item) {
  if (doc.Options().OverrideMode83 != 0) return CurrentRecords(doc, index, item);
  std::vector<OverrideRecord> rows;
  const auto& cache = doc.MainHierarchy().OverrideRowCache();
  const auto cached = cache.find(index);
  if (index == doc.GetActiveIndex()) {
    std::optional<std::vector<OverrideRecord>> read = doc.Database().Overrides().ReadItemOverrideRows(index);
    if (read) {
      rows = std::move(*read);
    } else {
      if (doc.Database().Connection().IsConnected()) ReportUnreadableDatabase(doc);
      if (cached != cache.end()) rows = cached->second;
    }
  } else if (cached != cache.end()) {
    rows = cached->second;
  }
  std::stable_sort(rows.begin(), rows.end(), [](const OverrideRecord& a, const OverrideRecord& b) {
    return a.nPeriod != b.nPeriod ? a.nPeriod < b.nPeriod : a.nRow < b.nRow;
  });
  return rows;
}

// The series value at the period in the units shown; nullopt when the series has none there.
std::optional<double> UnitsValue(const CItem& item, int series, int period) {
  if (!item.HasSeriesValue(series, period)) return std::nullopt;
  const double factor = item.GetCurrentUnitFactor(period);
  if (factor == kMissingValue) return kMissingValue;
  return item.GetSeriesValue(series, period, false) * factor;
}

void WriteHeading(ReportSheetPen& pen, int row) {
  constexpr int L = kReportLabelCol;
  const SheetLook title = ReportTitleLook();
  pen.Text(row, L, Text(ids::kIdsWordDate), title);
  pen.Text(row, L + 2, Text(ids::kIdsHeadingReference), ReportHeadingLook());
  const bool adjustments = pen.Doc().Options().OverrideMode != 0;
  pen.Text(row, L + 4, Text(adjustments ? ids::kIdsWordAdjustment : ids::kIdsWordOverride),
           ReportHeadingLook());
  pen.Text(row, L + 6, Text(ids::kIdsWordLastUpdate), title);
  pen.Text(row, L + kCommentOffset, Text(ids::kIdsWordComment), title);
}

} // namespace

void FillOverridesSection(ReportSheetPen& pen, int& row, int index, const CItem& item, bool forecastReport) {
  CScriptDoc& doc = pen.Doc();
  constexpr int L = kReportLabelCol;
  const SheetLook title = ReportTitleLook();
  const SheetLook plain = ReportPlainLook();
  if (forecastReport) {
    pen.Text(row, kReportTitleCol, Text(ids::kIdsWordOverrides), title);
  } else {
    pen.Text(row, L, CellText(doc.MainHierarchy().GetItemPathText(index, -1)), title);
  }
  row += 2;
  const std::vector<OverrideRecord> rows = ItemRows(doc, index, item);
  if (rows.empty()) {
    pen.Text(row, L, Text(ids::kIdsNoOverridesForItem), title);
    row += 2;
    return;
  }
  WriteHeading(pen, row);
  ++row;
  // In the per-period mode the one override row is the forecast row itself (kind 5), so no
  // resulting-forecast line follows it.
  const int rowCount = GetFixedOverrideRowCount(doc.Options());
  const bool singleRow = doc.Options().OverrideMode83 != 0;
  const int resultKind = rowCount + 5;
  const int decimals = pen.Decimals();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const OverrideRecord& entry = rows[i];
    const bool first = i == 0 || rows[i - 1].nPeriod != entry.nPeriod;
    const bool last = i + 1 == rows.size() || rows[i + 1].nPeriod != entry.nPeriod;
    if (first) {
      pen.Text(row, L + 1, GetPeriodLabel(doc, entry.nPeriod), plain);
      pen.Text(row, L + 3, RowLabel(doc, kBaselineLabelKind), plain);
      if (const auto baseline = UnitsValue(item, kSeriesBaseline, entry.nPeriod))
        pen.Number(row, L + 5, *baseline, decimals);
      // Rows 1 and 2 share the baseline's line, writing over its label and value.
      if (entry.nRow > 2) ++row;
    }
    pen.Text(row, L + 3, RowLabel(doc, singleRow ? kSingleRowLabelKind : entry.nRow + 3), plain);
    if (!entry.strText1.empty()) {
      if (entry.dValue != kMissingValue) {
        pen.Number(row, L + 5, entry.dValue, decimals);
      } else {
        pen.Text(row, L + 5, "ERR", plain);
      }
    }
    if (!entry.strText1.empty() || !entry.strComment.empty())
      pen.Text(row, L + 6, app::FormatUtcDateTimeLocal(entry.created), plain);
    if (!entry.strComment.empty()) pen.Text(row, L + kCommentOffset, CellText(entry.strComment), plain);
    if (last && entry.nRow != (singleRow ? 0 : rowCount) + 5) {
      ++row;
      pen.Text(row, L + 3, RowLabel(doc, resultKind), plain);
      if (const auto forecast = UnitsValue(item, kSeriesAdjusted, entry.nPeriod))
        pen.Number(row, L + 5, *forecast, decimals);
    }
    ++row;
  }
  ++row;
}

} // namespace vantrel::details
