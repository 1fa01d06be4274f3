// The expert analysis reads the expert record the forecast run left in the item and the
// item's model; it writes sentences only, one a row, in the indented label column.
#include "app/document/reports/expert_analysis_fill.h"

#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "app/core/items/item.h"
#include "app/core/items/model.h"
#include "app/core/items/model_exsm.h"
#include "app/core/items/series_numbers.h"
#include "app/core/utilities/number_functions.h"
#include "app/core/utilities/string_helpers.h"
#include "app/document/document/script_doc.h"
#include "app/document/reports/model_detail_fills.h"
#include "platform/strings/expert_analysis_string_ids.h"
#include "platform/strings/graph_string_ids.h"
#include "platform/strings/model_details_string_ids.h"
#include "platform/strings/string_ids.h"

namespace vantrel::details {
namespace {

namespace ids = platform;

// Turns one item's stored expert record into report sentences. Write puts down the title, then the
// exclusion rules, then either the selection or the short-series text; the zero-demand rule ends
// the section before that last step. The pen and the row cursor are shared references, so each
// helper starts at the row the previous one left and the order of the calls is the order on the
// sheet. A contest table takes the place of the fixed reason and choice sentences once more than
// one model was tried out of sample.
constexpr double kMissing = -9999.0;
constexpr int kCriterionDecimals = 2;

// Exactly 1 counts as set; a flag still holding another value, -9999 for instance, reads as not
// set. The test counts in WriteContest use != 0 instead.
bool IsSet(int flag) { return flag == 1; }

// The comparison with -9999 is exact, so the value has to arrive unrounded to be recognised as
// missing.
std::string NumberText(double value, int decimals) {
  if (value == kMissing || !std::isfinite(value)) return "NA";
  return FormatFixed(decimals, value);
}

// The inner call fills the leftmost %d, which makes the second placeholder the first one left for
// the outer call. Swapping the nesting would swap the two numbers in the sentence.
std::string WithTwoIntegers(int id, long long first, long long second) {
  return app::ReplaceFirst(app::ReplaceFirst(Text(id), "%d", std::to_string(first)), "%d",
                           std::to_string(second));
}

class ExpertAnalysisWriter {
 public:
  // The pen, the row cursor and the item are held by reference and have to outlive the writer;
  // FillExpertAnalysis meets this by using it as a temporary within one statement.
  ExpertAnalysisWriter(ReportSheetPen& pen, int& row, const CItem& item)
      : pen_(pen), row_(row), item_(item), expert_(item.expert.Read()) {}

  void Write(bool comparison);

 private:
  // Advances the cursor itself, so successive calls stack without row arithmetic in the callers;
  // blank rows come from Separate or an explicit increment.
  void Line(const std::string& text, int column = kReportSubLabelCol) {
    pen_.Text(row_, column, text, ReportValueLook());
    ++row_;
  }
  // The rules that excluded families; true when the zero-demand rule ended the section.
  bool WriteRules();
  void WriteSelection();
  void WriteContest();
  void WriteShortSeries(int span);
  // An item without a model counts as the simple type, which sends it to the short-series text.
  int ModelType() const {
    const CModel* model = item_.line.pModel.get();
    return model == nullptr ? kModelSimple : model->GetType();
  }

  ReportSheetPen& pen_;
  int& row_;
  const CItem& item_;
  const _expert expert_; // unpacked once for the section
};

void ExpertAnalysisWriter::Write(bool comparison) {
  std::string title = Text(ids::kIdsExpertAnalysisTitle);
  if (comparison) title += " - " + Text(ids::kIdsComparisonWord);
  pen_.Text(row_, kReportTitleCol, title, ReportTitleLook());
  row_ += 2;
  const int span = item_.GetHistorySpan(false);
  // With no history there is nothing for the rules to judge, so they are skipped and the
  // short-series text is written with a span of 0.
  if (span > 0 && WriteRules()) return;
  // WriteContest dereferences the model without a test of its own and depends on this condition. A
  // smoothing model with span 5 gets the selection; with span 4 the same item gets the
  // short-series text.
  if (span > 4 && item_.line.pModel != nullptr && ModelType() != kModelSimple) {
    WriteSelection();
  } else {
    WriteShortSeries(span);
  }
}

bool ExpertAnalysisWriter::WriteRules() {
  const CScriptDoc& doc = pen_.Doc();
  const int threshold = doc.Options().ZeroDemandThreshold;
  // The recorded flag alone is not enough: the threshold must be switched on and the item must
  // still report trailing zeros. Returning true keeps Write from adding any selection or length
  // text.
  if (IsSet(expert_.bZeroDemand) && threshold > 0 && item_.HasTrailingZeroHistory()) {
    Line(WithInteger(ids::kIdsZeroDemandExceeded, threshold), kReportLabelCol);
    return true;
  }
  if (expert_.bPositive == 0 && IsSet(expert_.bMultiplicative)) Line(Text(ids::kIdsExpertNotPositive));
  // The two length rules are independent and add up: an nLen of 4 writes both sentences, 20 only
  // the second, 36 neither.
  if (expert_.nLen < 5) Line(Text(ids::kIdsExpertTooShortExSm));
  if (expert_.nLen < 36) Line(Text(ids::kIdsExpertTooShortBoxJ));
  // Tied to the option, so a project that does not try this family gets no remark about its
  // length.
  if (doc.Options().ExpTryMachLearn != 0 && !expert_.CanUseML(doc.Calendar().Holdout))
    Line(Text(ids::kIdsExpertTooShortMachLearn));
  if (IsSet(expert_.bOftenZero)) Line(Text(ids::kIdsExpertTooManyZerosBoxJ));
  if (IsSet(expert_.bAnticorrelated)) Line(Text(ids::kIdsExpertCorrelationRule));
  if (!expert_.CanDetermineSeasonality()) Line(Text(ids::kIdsExpertNoSeasonality));
  return false;
}

void ExpertAnalysisWriter::WriteSelection() {
  pen_.Separate(row_);
  const int type = ModelType();
  // With a count of 0 or 1 there is nothing to rank, and the sentences follow from the model type
  // alone.
  if (expert_.GetCountOOSModelsTried() > 1) {
    WriteContest();
  } else if (type == kModelCroston || type == kModelDiscrete || type == kModelBoxJ) {
    // Both conditionals end in a catch-all arm that stands for kModelBoxJ. That holds because the
    // enclosing condition admits just three types; a fourth one added there needs an arm in each
    // of them.
    const int reason = type == kModelCroston    ? ids::kIdsExpertEmbeddedZeros
                       : type == kModelDiscrete ? ids::kIdsExpertSmallIntegers
                                                : ids::kIdsExpertLowIrregularity;
    const int choice = type == kModelCroston    ? ids::kIdsExpertUseCroston
                       : type == kModelDiscrete ? ids::kIdsExpertUseDiscrete
                                                : ids::kIdsExpertUseBoxJ;
    Line(Text(reason));
    ++row_;
    Line(Text(choice));
  } else {
    Line(Text(ids::kIdsExpertUseExSm));
  }
  pen_.Separate(row_);
}

// The families that competed, smallest criterion first: one label a value, so of two equal
// criteria the family entered later keeps the row. A criterion that is not a number sorts
// last and shows "NA".
void ExpertAnalysisWriter::WriteContest() {
  const bool debug = pen_.Doc().RunSession().DebugKeys();
  Line(Text(ids::kIdsExpertNarrowedDown));
  Line(Text(ids::kIdsExpertWillTestOutOfSample));
  pen_.Separate(row_);
  pen_.Text(row_, kReportLabelCol, Text(ids::kIdsModelFamily), ReportTitleLook());
  pen_.Text(row_, kReportSubLabelCol + 3, WithText(ids::kIdsGraphCumulative, "MAD"), ReportTitleLook());
  ++row_;

  std::map<double, int> ranked;
  const auto enter = [&](bool competed, int label, double criterion) {
    if (!competed) return;
    // NaN as a key would break the strict ordering std::map depends on, hence the infinity.
    // Criteria of 12.5, NaN and 9.0 come out as 9.0, 12.5 and "NA"; two NaN families share one
    // key, so one row remains.
    ranked[std::isnan(criterion) ? std::numeric_limits<double>::infinity() : criterion] = label;
  };
  // The debug keys split the smoothing family into its three variants; otherwise a single row
  // carries the best criterion among them.
  if (debug) {
    enter(expert_.nExSmOOSTests != 0, ids::kIdsExpertExSmLabel, expert_.dExSmCrit);
    enter(expert_.nSeasSimpOOSTests != 0, ids::kIdsExpertSeasSimpLabel, expert_.dSeasSimpCrit);
    enter(expert_.bConstLevelTried != 0, ids::kIdsExpertConstLevelLabel, expert_.dConstLevelCrit);
  } else {
    enter(expert_.GetAnyExSmOOSTestsTried(), ids::kIdsExpertExSmLabel, expert_.GetBestExSmCrit());
  }
  enter(expert_.nBjOOSTests != 0, ids::kIdsExpertBoxJLabel, expert_.dBjCrit);
  enter(expert_.nCrostonOOSTests != 0, ids::kIdsExpertCrostonLabel, expert_.dCrostonCrit);
  enter(expert_.nDiscreteOOSTests != 0, ids::kIdsExpertDiscreteLabel, expert_.dDiscreteCrit);
  enter(expert_.nMLOOSTests != 0, ids::kIdsFamilyMachLearn, expert_.dMLCrit);
  for (const auto& [criterion, label] : ranked) {
    pen_.Text(row_, kReportSubLabelCol, Text(label), ReportValueLook());
    pen_.Number(row_, kReportSubLabelCol + 4, criterion, kCriterionDecimals);
    ++row_;
  }

  pen_.Separate(row_);
  Line(WithTwoIntegers(ids::kIdsExpertContestSize, expert_.nMaximumHorizon, expert_.nAttemptedForecasts));
  pen_.Separate(row_);
  std::string conclusion = Text(ids::kIdsExpertLowestMad);
  const CModel& model = *item_.line.pModel;
  int choice = 0;
  // The closing sentence follows the model the item holds, not the first row of the table. A type
  // without a case leaves the choice at 0 and the sentence ends without a family.
  switch (model.GetType()) {
    case kModelExSm:
      choice = ids::kIdsExpertUseExSm;
      if (debug && model.GetSubType() == kExSmConstLevel) {
        choice = ids::kIdsExpertUseConstLevel;
      } else if (debug && model.eSeasSimp != kSeasSimpNone) {
        choice = ids::kIdsExpertUseSeasSimp;
      }
      break;
    case kModelBoxJ:
      choice = ids::kIdsExpertUseBoxJ;
      break;
    case kModelDiscrete:
      choice = ids::kIdsExpertUseDiscrete;
      break;
    case kModelCroston:
      choice = ids::kIdsExpertUseCroston;
      break;
    case kModelMachLearn:
      choice = ids::kIdsExpertUseMachLearn;
      break;
    default:
      break;
  }
  if (choice != 0) conclusion += " " + Text(choice);
  Line(conclusion);
}

// A series too short for the families, or one left to the moving average: its length, and
// what it is constant at or what length the other methods need.
void ExpertAnalysisWriter::WriteShortSeries(int span) {
  const CScriptDoc& doc = pen_.Doc();
  pen_.Separate(row_);
  Line(span == 1 ? Text(ids::kIdsExpertOnePoint) : WithInteger(ids::kIdsExpertPoints, span));
  pen_.Separate(row_);
  const bool constant = expert_.dyVar == 0.0;
  // With a variance of 0, an nLen of 3 and a span of 3, the text names the constant and the
  // forecast. A single observation has no variation either, but goes to the other branch, which
  // tells how long a series has to be.
  if (span == 0 || (constant && expert_.nLen != 1)) {
    if (span > 1)
      Line(WithText(ids::kIdsExpertConstantAt, NumberText(expert_.dyMean, doc.Options().Decimals)));
    const int first = item_.GetFirstForecastPeriod();
    // A first forecast period without an adjusted value is reported as 0.
    const double forecast = item_.HasSeriesValue(kSeriesAdjusted, first)
                                ? item_.GetSeriesValue(kSeriesAdjusted, first, false)
                                : 0.0;
    Line(WithText(ids::kIdsExpertForecastSetTo, NumberText(forecast, pen_.Decimals())));
  } else {
    // The required length is given for a single observation or for up to four varying ones; a
    // varying series of 20 left to the moving average skips it.
    if ((constant && expert_.nLen == 1) || (!constant && expert_.nLen <= 4)) {
      Line(WithInteger(ids::kIdsExpertShortestSeries, expert_.GetClassicalDecompMin()));
      pen_.Separate(row_);
    }
    const CModel* model = item_.line.pModel.get();
    // The static_cast rests on GetType having answered kModelSimple.
    if (model != nullptr && model->GetType() == kModelSimple)
      Line(WithInteger(ids::kIdsExpertMovingAverage, static_cast<const CModelSimple&>(*model).nTerms));
  }
  pen_.Separate(row_);
}

} // namespace

void FillExpertAnalysis(ReportSheetPen& pen, int& row, const CItem& item, bool comparison) {
  ExpertAnalysisWriter(pen, row, item).Write(comparison);
}

} // namespace vantrel::details
