// The forecast-by-analogy details: the analog series' profile (name and description, linked
// to the series) and, at the detailed levels, the launch length, the estimated and the
// specified launch totals and the launch date.
#include "app/core/items/item.h"
#include "app/core/items/item_new_product.h"
#include "app/core/items/model.h"
#include "app/core/values/formula_value.h"
#include "app/data/periods/period_labels.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/document/script_doc.h"
#include "app/document/reports/model_detail_fills.h"
#include "platform/strings/model_details_string_ids.h"

namespace vantrel::details {
namespace {

// Writes the analog series' profile and, when the report settings ask for full details, four
// launch rows under it, each with a label on the left and its value in one fixed column. The
// caller's row moves down as rows are written and ends on the row after the last one, while column
// comes back unchanged. An item whose model is not a forecast by analogy, or whose analog cannot
// be found, writes nothing and leaves row where it was.
constexpr int kAnalogyValueCol = 7;

} // namespace

void FillAnalogyDetails(ReportSheetPen& pen, int& row, int& column, const CItem& item) {
  const auto* model = dynamic_cast<const CModelByAnalogy*>(item.line.pModel.get());
  if (model == nullptr) return;
  CScriptDoc& doc = pen.Doc();
  const CItem* analog = FindHelper(doc, model->szAnalog);
  // An index of 0 is refused like a negative one, so finding the helper itself is not enough.
  if (analog == nullptr || FindHelperIndex(doc, model->szAnalog) <= 0) return;
  const int saved = column;
  ++row;
  pen.Text(row, kReportSubLabelCol, Text(platform::kIdsAnalogProfile), ReportTitleLook());
  pen.Text(row, kAnalogyValueCol, CellText(analog->line.szName), ReportValueLook());
  LinkRowToHelper(pen, row, model->szAnalog);
  ++row;
  pen.Text(row, kAnalogyValueCol, CellText(analog->strDescription), ReportValueLook());
  LinkRowToHelper(pen, row, model->szAnalog);
  // Starting from row 10, the name goes to 11 and the description to 12, so this step to 14 leaves
  // 13 empty.
  row += 2;
  if (!ShowsFullDetails(doc.Options().ReportSettings)) {
    column = saved;
    return;
  }
  // Captures row by reference, so each call labels the current row and has to come before the
  // increment that ends it.
  const auto label = [&](int id) { pen.Text(row, kReportSubLabelCol, Text(id), ReportValueLook()); };
  label(platform::kIdsLaunchLength);
  pen.Integer(row, kAnalogyValueCol, GetAnalogWindowLength(item, *model));
  ++row;
  label(platform::kIdsEstimatedLaunchTotal);
  // The forecast is computed only when the item's history count is not 0.
  if (item.GetHistoryCount(true) == 0) {
    pen.Text(row, kAnalogyValueCol, Text(platform::kIdsNotAvailable), ReportValueLook());
  } else {
    pen.Number(row, kAnalogyValueCol, ForecastNewProduct(item, *model), pen.Decimals());
  }
  ++row;
  label(platform::kIdsSpecifiedLaunchTotal);
  // The test is against the missing marker, so a specified total of 0 is still written as a
  // number.
  if (model->dTotal != kMissingValue) {
    pen.Number(row, kAnalogyValueCol, model->dTotal, pen.Decimals());
  } else {
    pen.Text(row, kAnalogyValueCol, Text(platform::kIdsNotAvailable), ReportValueLook());
  }
  ++row;
  label(platform::kIdsLaunchDate);
  const int launch = GetNewProductStartPeriod(item, *model);
  // With no launch period of 1 or later, or no periods per year, the label stands beside an empty
  // cell and the row is still used up.
  if (launch >= 1 && item.nPpy >= 1)
    pen.Text(row, kAnalogyValueCol, app::FormatPeriodLabel(launch, item.nPpy, pen.Doc().LabelStyle()),
             ReportValueLook());
  ++row;
  column = saved;
}

} // namespace vantrel::details
