// The Box-Jenkins details: the power-transform line and the significance table of the AR,
// MA, seasonal AR and seasonal MA terms and the constant, an insignificant term marked " <-".
#include <algorithm>
#include <cmath>

#include "app/core/items/item.h"
#include "app/core/items/model_exsm.h"
#include "app/document/document/script_doc.h"
#include "app/document/reports/model_detail_fills.h"
#include "app/document/reports/significance_table.h"
#include "platform/strings/model_details_string_ids.h"
#include "vantrel/regression_api.h"

namespace vantrel::details {
namespace {

namespace ids = platform;

// Most terms read from one coefficient array; a larger order held by the model is cut to this.
constexpr int kMaxOrder = 9;
constexpr int kMarkerCol = 13;

using Probability = double (*)(const boxj*, int, int);

// The terms of one polynomial; the label takes the term number, or the lag for a seasonal
// polynomial.
void WriteTerms(ReportSheetPen& pen, int& row, const CModelBoxJ& model, int order, int label, int lagStep,
                const double* coefficients, const double* errors, Probability probability) {
  // A negative order gives no rows, and one above 9 gives 9, which bounds the reads of both
  // arrays.
  const int count = std::clamp(order, 0, kMaxOrder);
  for (int i = 0; i < count; ++i) {
    SignificanceRow term;
    // Ordinary terms use a step of 1 and are labelled 1, 2, 3; seasonal terms with a season of 12
    // are labelled 12, 24, 36. The cast comes before the product so that it is computed in the
    // wider type.
    term.label = WithInteger(label, static_cast<long long>(i + 1) * lagStep);
    term.coefficient = coefficients[i];
    term.error = errors[i];
    // The probability is asked for only with a finite error above the smallest bound; otherwise
    // the significance stays empty and the row gets no marker. The function takes the index from
    // 0, unlike the label.
    if (std::isfinite(errors[i]) && errors[i] > kSmallestError)
      term.significance = probability(&model, model.nDataLength, i);
    WriteSignificanceRow(pen, row, term);
    // A higher figure means more significant here, so the marker goes to terms below the bound.
    if (term.significance && *term.significance < kSignificanceBound)
      pen.Text(row, kMarkerCol, " <-", ReportValueLook());
    ++row;
  }
}

void WriteConstant(ReportSheetPen& pen, int& row, int column, const CModelBoxJ& model) {
  // A model with a constant term gets the full row. Without one, a constant that is not
  // practically zero is still listed, with an error of 0 and no significance, so it is never
  // marked.
  if (model.bConst != 0) {
    SignificanceRow term{"_CONST", model.constant, model.econstant, std::nullopt};
    if (std::isfinite(model.econstant) && model.econstant > kSmallestError)
      term.significance = GetTProbC(&model, model.nDataLength);
    WriteSignificanceRow(pen, row, term);
    const bool insignificant = term.significance && *term.significance < kSignificanceBound;
    if (insignificant) pen.Text(row, kMarkerCol, " <-", ReportValueLook());
    ++row;
    // The remark takes a row of its own under the constant, so the cursor moves twice in this
    // case.
    if (insignificant) {
      pen.Text(row, column, Text(ids::kIdsConstantNotSignificant), ReportValueLook());
      ++row;
    }
  } else if (std::fabs(model.constant) > kSmallestError) {
    WriteSignificanceRow(pen, row, {"_CONST", model.constant, 0.0, std::nullopt});
    ++row;
  }
}

} // namespace

void FillBoxJDetails(ReportSheetPen& pen, int& row, int& column, const CItem& item) {
  const auto* model = dynamic_cast<const CModelBoxJ*>(item.line.pModel.get());
  if (model == nullptr || !ShowsFullDetails(pen.Doc().Options().ReportSettings)) return;
  const std::string power = ModelPowerText(*model, pen.Doc());
  // An empty text means there is no transform to report, and the line is left out without a gap.
  if (!power.empty()) {
    pen.Text(row, column, ModelParameterText(*model) + " " + power, ReportTitleLook());
    ++row;
  }
  // The orders are clamped to the same range as in WriteTerms, so the sum below counts exactly the
  // rows that will follow. A raw negative order could cancel a positive one and suppress the
  // heading.
  const int p = std::clamp<int>(model->p, 0, kMaxOrder);
  const int q = std::clamp<int>(model->q, 0, kMaxOrder);
  const int sp = std::clamp<int>(model->sp, 0, kMaxOrder);
  const int sq = std::clamp<int>(model->sq, 0, kMaxOrder);
  if ((model->bConst != 0 ? 1 : 0) + p + q + sp + sq > 0) {
    WriteSignificanceHeading(pen, row);
    ++row;
    // A season length of 0 would label every seasonal term with lag 0; at least 1 keeps the labels
    // distinct.
    const int season = std::max(model->nSeasonLength, 1);
    WriteTerms(pen, row, *model, p, ids::kIdsArTerm, 1, model->a, model->ea, GetTProbA);
    WriteTerms(pen, row, *model, q, ids::kIdsMaTerm, 1, model->b, model->eb, GetTProbB);
    WriteTerms(pen, row, *model, sp, ids::kIdsSeasonalArTerm, season, model->sa, model->esa, GetTProbSA);
    WriteTerms(pen, row, *model, sq, ids::kIdsSeasonalMaTerm, season, model->sb, model->esb, GetTProbSB);
  }
  // Called outside the condition because a constant can be listed even when the model has no terms
  // and no constant flag.
  WriteConstant(pen, row, column, *model);
  pen.Separate(row);
}

} // namespace vantrel::details
