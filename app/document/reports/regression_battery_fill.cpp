// The test batteries of a dynamic-regression item: one row per candidate (its test value, its
// significance and a "**" or "*" mark), then a suggestion to add the best eligible candidate
// when its probability is above 0.99, else the battery's success message.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/utilities/string_helpers.h"
#include "app/document/document/script_doc.h"
#include "app/document/reports/model_detail_fills.h"
#include "app/document/reports/model_details_fill.h"
#include "platform/strings/model_details_string_ids.h"
#include "platform/text/text_case.h"

namespace vantrel::details {
namespace {

namespace ids = platform;

constexpr double kHighlyMarked = 0.99;
constexpr double kMarked = 0.95;
constexpr double kSuggestAbove = 0.99;

std::string CandidateText(const CDynRegrTerm& term) {
  std::string text = CellText(term.name);
  if (term.lag > 0) text += "[-" + std::to_string(term.lag) + "]";
  return text;
}

bool IsEligible(const CDynRegrTerm& term) { return term.flagA != 0 && !(term.lag > 0 && term.reserved != 0); }

// The suggestion a row remembers for the term: the item's own series is "_DEPENDENT".
SheetTermSuggestion Suggestion(const CDynRegrTerm& term, const CItem& item) {
  SheetTermSuggestion suggestion;
  suggestion.name =
      platform::EqualsNoCase(term.name, item.line.szName) ? std::string("_DEPENDENT") : term.name;
  suggestion.lag = term.lag;
  return suggestion;
}

// One candidate's row from column c: its name, test value, probability and mark.
void WriteTestCandidateRow(ReportSheetPen& pen, int row, int c, const CDynRegrTerm& term, const CItem& item) {
  const ReportOptions& r = pen.Doc().Options().ReportSettings;
  pen.Text(row, c, CandidateText(term), ReportValueLook());
  pen.Significant(row, c + 4, term.testValue, ModelPrecision(pen.Doc()));
  if (r.InclRegrPStat != 0) {
    pen.Number(row, c + 6, term.prob, r.RegrPStatPrec > 0 ? r.RegrPStatPrec : 3);
  } else {
    pen.Number(row, c + 6, 1.0 - term.prob, r.RegrSigLevelPrec > 0 ? r.RegrSigLevelPrec : 3);
  }
  if (term.flagB != 0) pen.Sheet().SuggestTerm(row, Suggestion(term, item));
  if (term.prob >= kHighlyMarked) {
    pen.Text(row, c + 7, "**", ReportValueLook());
    pen.HighlightRow(row, kReportSubLabelCol, c + 7);
  } else if (term.prob >= kMarked) {
    pen.Text(row, c + 7, "*", ReportValueLook());
  }
  LinkRowToHelper(pen, row, term.name);
}

// The best eligible candidate: the largest test value, ties to the larger probability.
const CDynRegrTerm* BestCandidate(const std::vector<CDynRegrTerm>& candidates) {
  const CDynRegrTerm* best = nullptr;
  for (const CDynRegrTerm& term : candidates) {
    if (!IsEligible(term)) continue;
    if (best == nullptr || term.testValue > best->testValue ||
        (term.testValue == best->testValue && term.prob > best->prob))
      best = &term;
  }
  return best;
}

bool Suggests(const CDynRegrTerm& best) { return best.prob > kSuggestAbove; }

} // namespace

std::string BatteryConclusion(const std::vector<CDynRegrTerm>& candidates, bool dynamics) {
  const CDynRegrTerm* best = BestCandidate(candidates);
  if (best == nullptr) return {};
  if (Suggests(*best)) return WithText(ids::kIdsTryAdding, CandidateText(*best));
  return Text(dynamics ? ids::kIdsDynamicsSuccess : ids::kIdsVariableSuccess);
}

void FillTestBattery(ReportSheetPen& pen, int& row, const CItem& item, std::vector<CDynRegrTerm> candidates,
                     bool dynamics) {
  const ReportOptions& r = pen.Doc().Options().ReportSettings;
  ++row;
  pen.Text(row, kReportTitleCol, Text(dynamics ? ids::kIdsDynamicsBattery : ids::kIdsVariableBattery),
           ReportTitleLook());
  row += 2;
  pen.Text(row, kReportLabelCol, Text(ids::kIdsTermWord), ReportTitleLook());
  pen.Text(row, 6, Text(ids::kIdsTestValue), ReportHeadingLook());
  pen.Text(row, 8, Text(r.InclRegrPStat != 0 ? ids::kIdsPercentileWord : ids::kIdsSignificance),
           ReportHeadingLook());
  ++row;
  if (candidates.size() > static_cast<std::size_t>(kMaxTableRows)) candidates.resize(kMaxTableRows);
  for (const CDynRegrTerm& term : candidates) {
    WriteTestCandidateRow(pen, row, kReportLabelCol + 1, term, item);
    ++row;
  }
  ++row;
  const std::string conclusion = BatteryConclusion(candidates, dynamics);
  if (!conclusion.empty()) {
    pen.Text(row, kReportLabelCol, conclusion, ReportValueLook());
    const CDynRegrTerm* best = BestCandidate(candidates);
    if (best != nullptr && Suggests(*best)) pen.Sheet().SuggestTerm(row, Suggestion(*best, item));
    ++row;
  }
  pen.Separate(row);
  if (dynamics) ++row;
}

} // namespace vantrel::details
