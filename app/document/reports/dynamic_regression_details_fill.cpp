// The dynamic-regression details: automatic dynamics, the power transform, the summary and
// the coefficient table (the columns the report options include): one row per estimated
// regressor, per term the fit left out, and per lagged error; insignificant rows in red,
// regressors whose future values come from their own forecast starred.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/items/model.h"
#include "app/core/items/model_definitions.h"
#include "app/core/items/regression_terms.h"
#include "app/core/utilities/string_helpers.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/reports/model_detail_fills.h"
#include "platform/strings/model_details_string_ids.h"

namespace vantrel::details {
namespace {

namespace ids = platform;

// Compared with the t probability, not with the figure in the significance column: 0.97 passes,
// 0.90 is marked as insignificant, and these appear as 0.03 and 0.1 when the column shows 1 minus
// the probability.
constexpr double kSignificant = 0.95;
constexpr int kFirstHeadingCol = 6;

enum class Column { Coefficient, Normalised, Elasticity, StdError, TStat, Significance };

// The columns of the table from left to right. Headings and values both walk this list, so they
// stay aligned.
struct TableColumns {
  std::vector<Column> shown;
  bool pStat = false; // the significance column shows the t probability, else 1 - it
};

// Chooses the columns by report style: style 2 has the coefficient only, style 3 adds the standard
// error, t statistic and significance, style 4 has all six, and style 5 follows the user's
// switches. Any other style gives an empty list and therefore no table.
TableColumns IncludedColumns(const ReportOptions& r) {
  const bool fixed2to4 = r.Style >= 2 && r.Style <= 4;
  const bool fixed3to4 = r.Style == 3 || r.Style == 4;
  const bool custom = r.Style == 5;
  TableColumns columns;
  columns.pStat = r.InclRegrPStat != 0;
  const auto include = [&](bool on, Column column) {
    if (on) columns.shown.push_back(column);
  };
  include(fixed2to4 || (custom && r.InclRegrCoeff != 0), Column::Coefficient);
  include(r.Style == 4 || (custom && r.InclRegrNormError != 0), Column::Normalised);
  include(r.Style == 4 || (custom && r.InclRegrElasticity != 0), Column::Elasticity);
  include(fixed3to4 || (custom && r.InclRegrStdError != 0), Column::StdError);
  include(fixed3to4 || (custom && r.InclRegrTStat != 0), Column::TStat);
  // One column serves both forms of the probability, so either switch brings it in; when both are
  // on, pStat makes it show the t probability.
  include(fixed3to4 || (custom && (r.InclRegrPStat != 0 || r.InclRegrSigLevel != 0)), Column::Significance);
  return columns;
}

int HeadingId(Column column, bool pStat) {
  switch (column) {
    case Column::Coefficient:
      return ids::kIdsCoefficient;
    case Column::Normalised:
      return ids::kIdsNormalizedWord;
    case Column::Elasticity:
      return ids::kIdsElasticityWord;
    case Column::StdError:
      return ids::kIdsStandardError;
    case Column::TStat:
      return ids::kIdsTStatisticWord;
    case Column::Significance:
      return pStat ? ids::kIdsPercentileWord : ids::kIdsSignificance;
  }
  return 0;
}

// A precision of 0 or less counts as not set and gives way to the default.
int Or(int value, int fallback) { return value > 0 ? value : fallback; }

// The sheet's writer for one row of the table, by its values.
struct RowValues {
  double coefficient = 0.0;
  std::optional<double> normalised; // none: an empty cell
  std::optional<double> elasticity;
  double error = 0.0;
  double tStat = 0.0;
  double probability = 0.0; // the t probability; the significance column shows it or 1 - it
  bool allMissing = false;  // every value column "NA"
  bool leftOut = false;     // 0 in the coefficient and normalised columns, "NA" in the rest
};

// Fills the value cells of one row. What a cell shows is decided in order: a row with everything
// missing, then a left-out term, then the value itself.
void WriteValues(ReportSheetPen& pen, int row, const TableColumns& columns, const RowValues& v,
                 bool validDof) {
  const ReportOptions& r = pen.Doc().Options().ReportSettings;
  const int digits = ModelPrecision(pen.Doc());
  // Values stand one column right of their headings, in steps of two: 7, 9, 11 and so on.
  int at = kFirstHeadingCol + 1;
  for (const Column column : columns.shown) {
    const bool zeroInLeftOut = column == Column::Coefficient || column == Column::Normalised;
    if (v.allMissing || (v.leftOut && !zeroInLeftOut)) {
      pen.Missing(row, at);
    } else if (v.leftOut) {
      pen.Number(row, at, 0.0, 0);
    } else {
      switch (column) {
        case Column::Coefficient:
          pen.Significant(row, at, v.coefficient, digits);
          break;
        case Column::Normalised:
          if (v.normalised) pen.Number(row, at, *v.normalised, Or(r.RegrNormErrorPrec, 4));
          break;
        case Column::Elasticity:
          if (v.elasticity) {
            // An elasticity of exactly -1 is treated as not available, whereas an absent one
            // leaves the cell empty.
            if (*v.elasticity == -1.0) {
              pen.Missing(row, at);
            } else {
              pen.Significant(row, at, *v.elasticity, Or(r.RegrElasticityPrec, 4));
            }
          }
          break;
        case Column::StdError:
          pen.Significant(row, at, v.error, digits);
          break;
        case Column::TStat:
          pen.Number(row, at, v.tStat, Or(r.RegrTStatPrec, 4));
          break;
        case Column::Significance:
          // Without valid degrees of freedom the probability has no meaning, so the cell shows it
          // as missing.
          if (!validDof) {
            pen.Missing(row, at);
          } else if (columns.pStat) {
            pen.Number(row, at, v.probability, Or(r.RegrPStatPrec, 3));
          } else {
            pen.Number(row, at, 1.0 - v.probability, Or(r.RegrSigLevelPrec, 3));
          }
          break;
      }
    }
    // Moves on even when the cell was left empty; otherwise later values would slip under the
    // wrong heading.
    at += 2;
  }
}

// The right edge of the red marking: three columns give 6 + 1 + 4 = 11. The list must not be
// empty, which FillDynRegrDetails makes sure of by returning earlier.
int LastValueColumn(const TableColumns& columns) {
  return kFirstHeadingCol + 1 + 2 * (static_cast<int>(columns.shown.size()) - 1);
}

// The term has no usable data: a row of "NA" (a regressor) or a left-out term.
bool HasNoData(const DynRegrTermSpec& term) { return term.bNoData != 0 || term.bAllZero != 0; }

bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    // The casts matter: std::toupper is undefined for negative values, which a plain char above
    // 127 can be.
    if (std::toupper(static_cast<unsigned char>(text[i])) !=
        std::toupper(static_cast<unsigned char>(prefix[i])))
      return false;
  }
  return true;
}

} // namespace

// Writes the summary lines, then the table in three passes (estimated regressors, left-out terms,
// lagged errors), then the notes. The passes collect what the notes need, so the notes have to
// come last. It writes nothing unless the item has both a fitted model and a definition of this
// kind.
void FillDynRegrDetails(ReportSheetPen& pen, int& row, int& column, const CItem& item) {
  const auto* model = dynamic_cast<const CModelDynRegr*>(item.line.pModel.get());
  const DynRegrModelDef* def = item.GetDynRegrModelDef();
  if (model == nullptr || def == nullptr) return;
  CScriptDoc& doc = pen.Doc();
  const int saved = column;
  const ReportOptions& r = doc.Options().ReportSettings;
  if (def->Optimize != 0) {
    pen.Text(row, kReportSubLabelCol, Text(ids::kIdsAutomaticDynamics), ReportValueLook());
    ++row;
  }
  const std::string power = ModelPowerText(*model, doc);
  if (!power.empty()) {
    pen.Text(row, kReportSubLabelCol, power, ReportValueLook());
    ++row;
  }
  // Both counts are used as loop bounds over the model's arrays, so they are held to the table
  // limits first.
  const int nBeta = std::clamp(model->nBeta, 0, kMaxRegressors);
  const int nRho = std::clamp(model->nRho, 0, kMaxRhoTerms);
  std::string summary = WithInteger(ids::kIdsRegressionSummary, nBeta);
  // The text has two places for numbers: the regressor count has already been put into the first,
  // so the next "%d" found takes the count of lagged errors.
  pen.Text(row, kReportSubLabelCol, app::ReplaceFirst(summary, "%d", std::to_string(nRho)),
           ReportValueLook());
  row += 2;
  const TableColumns columns = IncludedColumns(r);
  if (columns.shown.empty()) {
    column = saved;
    return;
  }
  pen.Text(row, kReportLabelCol, Text(ids::kIdsTermWord), ReportTitleLook());
  for (std::size_t c = 0; c < columns.shown.size(); ++c)
    pen.Text(row, kFirstHeadingCol + 2 * static_cast<int>(c),
             Text(HeadingId(columns.shown[c], columns.pStat)), ReportHeadingLook());
  ++row;

  const bool validDof = model->GetValidDOF(0);
  const int lastColumn = LastValueColumn(columns);
  const int forecastEnd = GetForecastOriginPeriod(doc) + doc.Options().Horizon;
  // Remembers the terms that got a row, so that the second pass does not list them again as left
  // out.
  std::set<std::string> shownTerms;
  std::set<std::string> missingHelpers;
  bool insignificant = false;
  bool starred = false;
  for (int k = 0; k < nBeta; ++k) {
    // Links coefficient k to its term in the definition. Positions start at 1, so position 3 is
    // terms[2]; one outside the list gets no row.
    const int position = model->termPositions[static_cast<std::size_t>(k)];
    if (position < 1 || position > static_cast<int>(def->terms.size())) continue;
    const DynRegrTermSpec& term = def->terms[static_cast<std::size_t>(position - 1)];
    if (term.bActive == 0 || StartsWithNoCase(term.szName, "_AUTO")) continue;
    // The key is formed from the unchanged term, before the label below may receive another power
    // or the item's name, because the second pass forms its keys the same way.
    shownTerms.insert(FormatRegressionTerm(term));
    DynRegrTermSpec labelTerm = term;
    // The label of a lagged dependent variable shows the item's own power transform; the copy
    // keeps the definition unchanged.
    if (StartsWithNoCase(term.szName, "_DEPENDENT")) labelTerm.dPower = item.GetPower();
    std::string label = FormatRegressionTerm(labelTerm, item.line.szName);
    const CItem* helper = term.IsReservedTerm() ? nullptr : FindHelper(doc, term.szName);
    // Linking stands before the forecast tests, so any helper found is linked whether or not it
    // earns a star. The star means its history stops before the end of the forecast: with an
    // origin of 120 and a horizon of 12, a helper with a forecast and history up to 126 is
    // starred, one with history up to 132 is not.
    if (helper != nullptr && LinkRowToHelper(pen, row, term.szName) && helper->HasForecast() &&
        helper->GetLastHistoryPeriod(false) < forecastEnd) {
      label += "(*)";
      starred = true;
    }
    pen.Text(row, kReportSubLabelCol, CellText(label), ReportValueLook());
    pen.Sheet().MarkModelTerm(row, {term.szName, term.nLag, term.dPower});
    RowValues v;
    v.coefficient = model->dBeta[k];
    // For the constant term these two stay unset, which leaves their cells empty and not "NA".
    if (!term.IsConstTerm()) {
      v.normalised = model->GetNormErrorBeta(k);
      v.elasticity = model->GetElastMeanBeta(k);
    }
    v.error = model->dSigBeta[k];
    v.tStat = model->GetTStatBeta(k);
    v.probability = model->GetTProbBeta(k);
    // A regressor is missing only if it is neither a helper in the project nor among the data kept
    // with the definition.
    const bool missingHelper =
        !term.IsReservedTerm() && helper == nullptr && !def->termData.contains(term.szName);
    // A set, so a helper used at several lags is named once in the notes.
    if (missingHelper) missingHelpers.insert(term.szName);
    v.allMissing = !term.IsReservedTerm() && (HasNoData(term) || missingHelper);
    WriteValues(pen, row, columns, v, validDof);
    if (model->GetTProbBeta(k) < kSignificant) {
      pen.HighlightRow(row, kReportSubLabelCol, lastColumn);
      insignificant = true;
    }
    ++row;
  }
  int leftOut = 0;
  for (const DynRegrTermSpec& term : def->terms) {
    if (term.bActive == 0 || !HasNoData(term) || term.IsReservedTerm()) continue;
    // The order of the tests matters: terms already shown are not counted, so they take no place
    // from the limit of kMaxTableRows rows.
    if (shownTerms.contains(FormatRegressionTerm(term)) || ++leftOut > kMaxTableRows) continue;
    pen.Text(row, kReportSubLabelCol, CellText(FormatRegressionTerm(term, item.line.szName)),
             ReportValueLook());
    RowValues v;
    v.leftOut = true;
    WriteValues(pen, row, columns, v, validDof);
    // Left-out terms are marked red without a test, as they have no probability to judge.
    pen.HighlightRow(row, kReportSubLabelCol, lastColumn);
    insignificant = true;
    ++row;
  }
  for (int i = 0; i < nRho; ++i) {
    char label[48];
    // The lag is padded to two places: 12 gives "_AUTO[-12]" and 3 gives "_AUTO[- 3]".
    std::snprintf(label, sizeof(label), "_AUTO[-%2d]", model->iLagRho[i]);
    pen.Text(row, kReportSubLabelCol, label, ReportValueLook());
    RowValues v;
    // Lagged errors have no normalised value or elasticity; both stay unset and their cells empty.
    v.coefficient = model->dRho[i];
    v.error = model->dSigRho[i];
    v.tStat = model->GetTStatRho(i);
    v.probability = model->GetTProbRho(i);
    WriteValues(pen, row, columns, v, validDof);
    if (model->GetTProbRho(i) < kSignificant) {
      pen.HighlightRow(row, kReportSubLabelCol, lastColumn);
      insignificant = true;
    }
    ++row;
  }
  column = saved;
  ++row;
  if (insignificant) {
    pen.Text(row, kReportSubLabelCol, Text(ids::kIdsInsignificantRegressors), ReportValueLook());
    // The note is marked in the same red as the rows it explains, so it serves as their legend.
    pen.HighlightRow(row, kReportSubLabelCol, kReportSubLabelCol);
    ++row;
  }
  for (const std::string& name : missingHelpers) {
    pen.Text(row, kReportSubLabelCol, WithText(ids::kIdsRegressorHelperMissing, CellText(name)),
             ReportValueLook());
    ++row;
  }
  // Explains the star, and appears only if a row carries one.
  if (starred) {
    pen.Text(row, kReportSubLabelCol, "(*) " + Text(ids::kIdsExtendedAutomatically), ReportValueLook());
    ++row;
  }
}

} // namespace vantrel::details
