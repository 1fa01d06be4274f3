// The discrete-distribution details: how the parameter was estimated, the variance-to-mean
// ratio, the smoothing weight and the distribution's own parameters (Poisson lambda, or the
// negative binomial's probability of success and first failure).
#include "app/core/items/item.h"
#include "app/core/items/model.h"
#include "app/core/values/formula_value.h"
#include "app/document/reports/model_detail_fills.h"
#include "platform/strings/model_details_string_ids.h"

namespace vantrel::details {

void FillDiscreteDetails(ReportSheetPen& pen, int& row, int& column, const CItem& item) {
  const auto* model = dynamic_cast<const CModelDiscrete*>(item.line.pModel.get());
  if (model == nullptr) return;
  const int digits = ModelPrecision(pen.Doc());
  pen.Text(row, column, Text(platform::kIdsEstimatedBySmoothing), ReportValueLook());
  row += 2;
  pen.Text(row, kReportLabelCol, Text(platform::kIdsTermWord), ReportTitleLook());
  pen.Text(row, 6, Text(platform::kIdsCoefficient), ReportHeadingLook());
  ++row;
  const auto line = [&](int label, double value) {
    pen.Text(row, kReportLabelCol, Text(label), ReportValueLook());
    pen.Significant(row, 7, value, digits);
    ++row;
  };
  line(platform::kIdsVarianceToMean, model->dVarToMean);
  line(platform::kIdsSmoothingWeight, model->exsmModel.a);
  const double mean = model->dLastValue;
  if (model->dist != 0) {
    line(platform::kIdsLambda, mean);
  } else {
    // The shape x of the negative binomial: success probability x / (x + 1).
    const double x = model->dNegBinSize;
    line(platform::kIdsSuccessProbability, x + 1.0 != 0.0 ? x / (x + 1.0) : kMissingValue);
    line(platform::kIdsFirstFailure, mean * x);
  }
}

} // namespace vantrel::details
