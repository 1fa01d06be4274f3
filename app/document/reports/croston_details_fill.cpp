// The intermittent-demand details: the two smoothing weights and the average order size and
// interval of the fitted model.
#include "app/core/items/item.h"
#include "app/core/items/model.h"
#include "app/document/reports/model_detail_fills.h"
#include "platform/strings/model_details_string_ids.h"

namespace vantrel::details {

// Writes nothing and leaves the row alone unless the item's fitted model is a CModelCroston; the
// cast also gives null when the item has no model. The column cursor is not needed because the
// table sits in fixed columns.
void FillCrostonDetails(ReportSheetPen& pen, int& row, int& /*column*/, const CItem& item) {
  const auto* model = dynamic_cast<const CModelCroston*>(item.line.pModel.get());
  if (model == nullptr) return;
  const int digits = ModelPrecision(pen.Doc());
  ++row;
  pen.Text(row, kReportLabelCol, Text(platform::kIdsTermWord), ReportTitleLook());
  pen.Text(row, 6, Text(platform::kIdsCoefficient), ReportHeadingLook());
  ++row;
  // Keeps each label next to its figure, so the loop below writes both in this order and a new
  // line needs one entry here.
  const struct {
    int label;
    double value;
  } rows[] = {
      {platform::kIdsOrderSizeWeight, model->dAlphaSize},
      {platform::kIdsOrderIntervalWeight, model->dAlphaInterval},
      {platform::kIdsAverageOrderSize, model->dMeanX},
      {platform::kIdsAverageOrderInterval, model->dMeanT},
  };
  for (const auto& r : rows) {
    pen.Text(row, kReportLabelCol, Text(r.label), ReportValueLook());
    pen.Significant(row, 7, r.value, digits);
    ++row;
  }
}

} // namespace vantrel::details
