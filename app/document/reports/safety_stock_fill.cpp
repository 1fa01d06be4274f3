// The safety-stock table: per forecast period its count from the first, the demand during
// lead time up to it, its safety stock and reorder point; the item's fractional lead time gets
// a row of its own where it falls, and the row of the lead time is bold.
#include <cmath>
#include <string>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/document/document/script_doc.h"
#include "app/document/reports/detail_sections_fill.h"
#include "app/document/reports/model_detail_fills.h"
#include "platform/strings/report_section_string_ids.h"
#include "platform/strings/string_ids.h"

namespace vantrel::details {
namespace {

namespace ids = platform;

constexpr int kLeadTimePlaces = 10;
constexpr int kZerosThatEnd = 3;

double Sum(double a, double b) { return (a == kMissingValue || b == kMissingValue) ? kMissingValue : a + b; }

// The row of the lead time itself: the demand and safety stock over it and their sum. A
// negative or not finite lead time has none of them.
void WriteLeadTimeRow(ReportSheetPen& pen, int row, const CItem& item, double leadTime) {
  constexpr int D = kReportSubLabelCol;
  const bool usable = std::isfinite(leadTime) && leadTime >= 0.0;
  pen.Number(row, D, leadTime, LeadTimeDecimals(leadTime));
  const double demand = usable ? item.GetLeadTimeDemand() : kMissingValue;
  const double stock = usable ? item.GetSafetyStockAtLeadTime() : kMissingValue;
  pen.Number(row, D + 2, demand, pen.Decimals());
  pen.Number(row, D + 4, stock, pen.Decimals());
  pen.Number(row, D + 6, Sum(demand, stock), pen.Decimals());
}

} // namespace

int LeadTimeDecimals(double leadTime) {
  if (!std::isfinite(leadTime)) return 0;
  double rest = leadTime + 1e-10;
  rest -= std::floor(rest);
  int decimals = 0;
  int zeros = 0;
  for (int place = 1; place <= kLeadTimePlaces && zeros < kZerosThatEnd; ++place) {
    rest *= 10.0000000001;
    const double digit = std::floor(rest);
    rest -= digit;
    if (digit != 0.0) {
      decimals = place;
      zeros = 0;
    } else {
      ++zeros;
    }
  }
  return decimals;
}

void BoldRow(ReportSheetPen& pen, int row) {
  SheetLook bold;
  bold.weight = 700;
  ReportSheet& sheet = pen.Sheet();
  for (int column = 1; column <= sheet.ColumnCount(); ++column)
    if (sheet.HasValue(row, column)) sheet.ApplyLook(row, column, column, bold);
}

void WriteSafetyStock(ReportSheetPen& pen, int& row, int index, const CItem& item) {
  CScriptDoc& doc = pen.Doc();
  const int units = doc.ProjectSettings().UnitsIndex;
  pen.Text(row, kReportTitleCol,
           units != 0 ? WithText(ids::kIdsSafetyStockInUnitsTitle, doc.ProjectSettings().GetUnitsName())
                      : Text(ids::kIdsSafetyStockTitle),
           ReportTitleLook());
  row += 2;
  constexpr int L = kReportLabelCol;
  const SheetLook heading = ReportHeadingLook();
  pen.Text(row, L, Text(ids::kIdsLeadTime), heading);
  pen.Text(row, L + 2, Text(ids::kIdsDDLT), heading);
  pen.Text(row, L + 4, WithPercentile(ids::kIdsSafetyStockHeading, item.GetUpperPercentile()), heading);
  pen.Text(row, L + 6, Text(ids::kIdsReorderPoint), heading);
  ++row;

  const double leadTime = item.GetLeadTime();
  const int first = item.GetFirstForecastPeriod();
  const int last = doc.MainHierarchy().GetLastForecastPeriod(index);
  const int decimals = pen.Decimals();
  constexpr int D = kReportSubLabelCol;
  if (leadTime < 1.0) {
    WriteLeadTimeRow(pen, row, item, leadTime);
    BoldRow(pen, row);
    ++row;
  }
  for (int period = first; period <= last; ++period) {
    const int g = period - first + 1;
    pen.Integer(row, D, g);
    pen.Number(row, D + 2, item.SumAdjustedForecast(period), decimals);
    pen.Number(row, D + 4, item.GetSafetyStockInUnits(period), decimals);
    pen.Number(row, D + 6, item.GetForecastPlusSafetyStock(period), decimals);
    ++row;
    const double beyond = leadTime - g;
    if (beyond > 0.0 && beyond < 1.0) {
      WriteLeadTimeRow(pen, row, item, leadTime);
      ++row;
    }
    if (static_cast<double>(g) == std::floor(leadTime)) BoldRow(pen, row - 1);
  }
  pen.Separate(row);
  for (const int note : {ids::kIdsDdltNote, ids::kIdsSafetyStockNote, ids::kIdsReorderPointNote}) {
    pen.Text(row, L, Text(note), ReportValueLook());
    ++row;
  }
}

} // namespace vantrel::details
