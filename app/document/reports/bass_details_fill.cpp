// The Bass diffusion details: the coefficients of innovation and imitation and the potential
// market, "NA" while the model is not fitted; with the debug keys the fit's polynomial.
#include <algorithm>

#include "app/core/items/item.h"
#include "app/core/items/model.h"
#include "app/core/values/formula_value.h"
#include "app/document/document/script_doc.h"
#include "app/document/reports/model_detail_fills.h"
#include "platform/strings/model_details_string_ids.h"

namespace vantrel::details {
namespace {

// Used when the report settings give a precision of 0 or less.
constexpr int kDefaultForecastPrecision = 2;
constexpr int kMostForecastPrecision = 14;

} // namespace

// An item whose model is of another type, or that has no model, leaves the sheet and the row
// cursor untouched, so the caller need not test the model first.
void FillBassDetails(ReportSheetPen& pen, int& row, int& /*column*/, const CItem& item) {
  const auto* model = dynamic_cast<const CModelBassDiffusion*>(item.line.pModel.get());
  if (model == nullptr) return;
  CScriptDoc& doc = pen.Doc();
  const int digits = ModelPrecision(doc);
  // A setting of 5 is used as it is, 0 becomes 2 and 20 is cut to 14.
  const int forecastPrecision =
      doc.Options().ReportSettings.ForecastPrecision > 0
          ? std::min(doc.Options().ReportSettings.ForecastPrecision, kMostForecastPrecision)
          : kDefaultForecastPrecision;
  const bool fitted = model->bFitted != 0;
  // Captures the caller's row by reference, so each call also moves the cursor down. An unfitted
  // model passes the missing-value marker, keeping whatever its coefficient fields hold off the
  // report.
  const auto line = [&](int label, double value, int decimals) {
    pen.Text(row, kReportSubLabelCol, Text(label), ReportValueLook());
    pen.Number(row, 7, fitted ? value : kMissingValue, decimals);
    ++row;
  };
  line(platform::kIdsInnovationP, model->dP, digits);
  line(platform::kIdsImitationQ, model->dQ, digits);
  // The potential market is a quantity in the units of the series, so it takes the forecast
  // precision, while the two coefficients take the model precision.
  line(platform::kIdsPotentialMarketM, model->dM, forecastPrecision);
  if (!doc.RunSession().DebugKeys()) return;
  pen.Text(row, kReportSubLabelCol, Text(platform::kIdsPolynomialCoefficients), ReportValueLook());
  ++row;
  const struct {
    const char* label;
    double value;
  } terms[] = {{"a", model->dA}, {"b", model->dB}, {"c", model->dC}};
  for (const auto& t : terms) {
    pen.Text(row, kReportSubLabelCol, t.label, ReportValueLook());
    // Written whether or not the model is fitted, unlike the lines above, and with significant
    // digits instead of fixed decimals, so very small terms stay readable.
    pen.Significant(row, 7, t.value, digits);
    ++row;
  }
  pen.Text(row, kReportSubLabelCol, Text(platform::kIdsDiscriminant), ReportValueLook());
  pen.Significant(row, 7, model->dDiscriminant, digits);
  ++row;
}

} // namespace vantrel::details
