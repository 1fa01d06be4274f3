// The curve-fit details: the fitted curve's name and the significance table of its
// parameters a, b and c.
#include <algorithm>

#include "app/core/items/item.h"
#include "app/core/items/model.h"
#include "app/document/reports/model_detail_fills.h"
#include "app/document/reports/significance_table.h"
#include "platform/strings/model_details_string_ids.h"
#include "vantrel/regression_api.h"

namespace vantrel::details {

// Writes the curve's name and one significance row per parameter. If the fitted model is of
// another type, or there is none, the sheet and the cursors stay as they are.
void FillCurveFitDetails(ReportSheetPen& pen, int& row, int& column, const CItem& item) {
  const auto* model = dynamic_cast<const CModelCurveFit*>(item.line.pModel.get());
  if (model == nullptr) return;
  const int saved = column;
  // In the order of the model's curve numbers, which start at 1: curve 2 reads entry 1, the
  // quadratic. An unknown number writes no name, but the table still begins at the same row.
  const int curves[] = {platform::kIdsStraightLine, platform::kIdsQuadraticCurve,
                        platform::kIdsExponentialCurve, platform::kIdsGrowthCurve};
  if (model->iCurve >= 1 && model->iCurve <= 4)
    pen.Text(row, column, Text(curves[model->iCurve - 1]), ReportValueLook());
  row += 2;
  WriteSignificanceHeading(pen, row);
  ++row;
  // The table has room for the parameters a, b and c, so the model's count is held between 0 and 3
  // before it is used as an index.
  const int count = std::clamp(model->nParms, 0, 3);
  for (int i = 0; i < count; ++i) {
    SignificanceRow term;
    // The label follows from the index: 0 gives "a", 2 gives "c".
    term.label = std::string(1, static_cast<char>('a' + i));
    term.coefficient = model->dTheta[i];
    term.error = model->dSigma[i];
    term.significance = GetTProb(model, model->nDataLength, i);
    WriteSignificanceRow(pen, row, term);
    pen.Significant(row, 9, GetTStat(model, i), ModelPrecision(pen.Doc()));
    ++row;
  }
  ++row;
  column = saved;
}

} // namespace vantrel::details
