// The machine-learning details: the size of the trained tree ensemble and the features'
// importance, largest gain first; features without any importance are left out.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/items/item_machine_learning.h"
#include "app/core/utilities/string_helpers.h"
#include "app/document/document/script_doc.h"
#include "app/document/reports/model_detail_fills.h"
#include "platform/strings/model_details_string_ids.h"
#include "vantrel/ml_records.h"

namespace vantrel::details {
namespace {

namespace ids = platform;

// Writes the counts of a trained model, then a table of its features with gain, coverage and
// frequency. FillMachLearnDetails writes nothing and leaves the row cursor alone when the item has
// no mlSet. Otherwise the features of mlSpace are filtered, sorted and cut to the table limit, and
// FeatureLabel names each row. The cursor moves down through every step, so the order of the calls
// is the order on the sheet.
constexpr double kNoImportance = 1e-8;
constexpr int kMlValueCol = 7;

// The feature's label: its name, else the text of its kind (an event's name for an event).
std::string FeatureLabel(const CScriptDoc& doc, const MLFEATURE& feature) {
  if (!feature.sDisplay.empty()) return CellText(feature.sDisplay);
  // The length is bounded by the array, so a name that fills it without a terminator is not read
  // past its end.
  const std::string name(feature.szName, strnlen(feature.szName, sizeof(feature.szName)));
  if (!name.empty()) return CellText(name);
  if (feature.fEventCode != 0.0F) return EventCodeLabel(doc, feature.fEventCode);
  if (feature.nTextId <= 0) return {};
  // Reached when no name and no event code is set; a "%d" in the text takes the lag value.
  return app::ReplaceFirst(Text(feature.nTextId), "%d", std::to_string(feature.nLagValue));
}

void CountRow(ReportSheetPen& pen, int& row, int label, long long value) {
  pen.Text(row, kReportSubLabelCol, Text(label), ReportTitleLook());
  pen.Integer(row, kMlValueCol, value);
  ++row;
}

} // namespace

void FillMachLearnDetails(ReportSheetPen& pen, int& row, int& /*column*/, const CItem& item) {
  if (item.mlSet == nullptr) return;
  const MACHLEARNSET& set = *item.mlSet;
  CScriptDoc& doc = pen.Doc();
  const bool debug = doc.RunSession().DebugKeys();
  if (debug) {
    CountRow(pen, row, ids::kIdsMaximumTreeDepth, set.nMaxDepth);
    CountRow(pen, row, ids::kIdsMaximumThreads, item.mlSpace.nThreads);
  }
  CountRow(pen, row, ids::kIdsTreeDepthUsed, set.nDepthUsed);
  if (debug) CountRow(pen, row, ids::kIdsMaximumNumberOfTrees, set.nRounds);
  CountRow(pen, row, ids::kIdsNumberOfTrees, set.nRoundsUsed);
  ++row;

  pen.Text(row, kReportLabelCol, Text(ids::kIdsFeatureImportance), ReportTitleLook());
  pen.Text(row, 6, Text(ids::kIdsGain), ReportHeadingLook());
  pen.Text(row, 8, Text(ids::kIdsCoverage), ReportHeadingLook());
  pen.Text(row, 10, Text(ids::kIdsFrequency), ReportHeadingLook());
  ++row;

  std::vector<const MLFEATURE*> features;
  for (const auto& [column, feature] : item.mlSpace.mapFeatures) {
    const double sum = static_cast<double>(feature.fCoverShare) + feature.fSplitShare + feature.fGain;
    // A NaN or infinite sum also drops the feature.
    if (std::isfinite(sum) && std::fabs(sum) > kNoImportance) features.push_back(&feature);
  }
  // Sorting comes before the cut, so the limit drops the features with the smallest gains. Equal
  // gains keep the order of the map.
  std::ranges::stable_sort(
      features, [](const MLFEATURE* a, const MLFEATURE* b) { return a->fGainShare > b->fGainShare; });
  if (features.size() > static_cast<std::size_t>(kMaxTableRows)) features.resize(kMaxTableRows);
  const int decimals = std::clamp(pen.PercentDecimals(), 0, 5);
  for (const MLFEATURE* feature : features) {
    pen.Text(row, kReportSubLabelCol, FeatureLabel(doc, *feature), ReportValueLook());
    // The values stand in columns 7, 9 and 11, each one to the right of its heading in 6, 8 or 10.
    pen.Number(row, 7, feature->fGainShare, decimals);
    pen.Number(row, 9, feature->fCoverShare, decimals);
    pen.Number(row, 11, feature->fSplitShare, decimals);
    ++row;
  }
  pen.Separate(row);
}

} // namespace vantrel::details
