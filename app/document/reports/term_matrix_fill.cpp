// The correlation or covariance matrix of a dynamic-regression item: its history and the
// series of its model's terms, names along the top and down the side, the lower triangle with
// the diagonal.
#include <algorithm>
#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/items/regression_data.h"
#include "app/core/values/formula_value.h"
#include "app/document/document/script_doc.h"
#include "app/document/reports/model_detail_fills.h"
#include "app/document/reports/model_details_fill.h"
#include "platform/strings/model_details_string_ids.h"

namespace vantrel::details {
namespace {

constexpr int kDefaultCorrelationDecimals = 4;

} // namespace

void FillTermMatrix(ReportSheetPen& pen, int& row, CItem& item, bool correlation) {
  CScriptDoc& doc = pen.Doc();
  ++row;
  pen.Text(row, kReportTitleCol,
           Text(correlation ? platform::kIdsCorrelationMatrix : platform::kIdsCovarianceMatrix),
           ReportTitleLook());
  row += 2;
  const int d = row;
  std::vector<std::string> names;
  std::vector<double> values;
  const int count = correlation ? ComputeTermCorrelations(item, names, values)
                                : ComputeTermCovariances(item, names, values);
  // The names that fit the report's columns; the pairs of the others are left out.
  const int fits = std::max((pen.Sheet().ColumnCount() - (kReportSubLabelCol + 2)) / 2 + 1, 0);
  const int n = std::min({count, static_cast<int>(names.size()), fits});
  if (n <= 0) return;
  SheetLook heading = ReportTitleLook();
  for (int k = 0; k < n; ++k) {
    const std::string name = CellText(names[static_cast<std::size_t>(k)]);
    pen.Text(d, kReportSubLabelCol + 2 + 2 * k, name, heading);
    pen.Text(d + 1 + k, kReportSubLabelCol, name, heading);
  }
  const int decimals = doc.Options().ReportSettings.AdvDiagsCorrMatrixPrec > 0
                           ? doc.Options().ReportSettings.AdvDiagsCorrMatrixPrec
                           : kDefaultCorrelationDecimals;
  // The values come as the whole matrix row by row; its lower triangle is written.
  const auto count2 = static_cast<std::size_t>(count);
  for (int k = 0; k < n; ++k) {
    for (int j = k; j < n; ++j) {
      const std::size_t at = static_cast<std::size_t>(k) * count2 + static_cast<std::size_t>(j);
      if (at >= values.size()) continue;
      const double value = values[at];
      const int r = d + 1 + j;
      const int c = kReportSubLabelCol + 2 + 2 * k;
      if (value == kMissingValue) {
        pen.Text(r, c, "NA", ReportValueLook());
      } else if (correlation) {
        pen.Number(r, c, value, decimals);
      } else {
        pen.Significant(r, c, value, ModelPrecision(doc));
      }
    }
  }
  row = d + n + 1;
  if (pen.LastRow() >= d + n) ++row;
}

} // namespace vantrel::details
