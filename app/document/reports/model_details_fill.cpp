// The model-details section: the title, at most one warning that the shown forecasts are not
// the model's own, the zero-demand rule, the outlier and confidence-limit lines, how the
// model was chosen, the group whose indexes it uses, its family, parameter and
// specification lines, the mapped history, and the family's own table.
#include "app/document/reports/model_details_fill.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/model.h"
#include "app/core/items/model_exsm.h"
#include "app/core/utilities/number_functions.h"
#include "app/core/utilities/string_helpers.h"
#include "app/core/values/formula_value.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/document/reports/model_detail_fills.h"
#include "platform/strings/model_details_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel::details {
namespace {

namespace ids = platform;

// The second line of a warning, when the language has one.
void SecondLine(ReportSheetPen& pen, int& row, int id) {
  // An empty string leaves the row cursor where it is, so a language without a second line gets no
  // blank row.
  const std::string text = Text(id);
  if (text.empty()) return;
  pen.Text(row, kReportLabelCol, CellText(text), ReportTitleLook());
  ++row;
}

// Advances the row cursor by one line or by two, depending on whether the text for `more` exists;
// the caller adds the blank row after it.
void Warning(ReportSheetPen& pen, int& row, const std::string& text, int more) {
  pen.Text(row, kReportLabelCol, CellText(text), ReportTitleLook());
  ++row;
  SecondLine(pen, row, more);
}

// The allocation values of the parent's children (their CALL weights) and this item's.
double ChildAllocationTotal(CItemHierarchy& hierarchy, int parent) {
  std::vector<int> children;
  hierarchy.GetChildIndexes(parent, children);
  double total = 0.0;
  // Children with a missing or non-finite weight are skipped, because the missing marker is an
  // ordinary number that would distort the sum. Weights 2, 3, 5 and one missing give 10, and a
  // parent with no usable weights gives 0.
  for (const int child : children) {
    const CItem* item = hierarchy.GetItem(child);
    if (item != nullptr && item->dWeight != kMissingValue && std::isfinite(item->dWeight))
      total += item->dWeight;
  }
  return total;
}

// At most one warning that the shown forecasts are adjusted values; true when one was written.
bool WriteAdjustedWarning(ReportSheetPen& pen, int& row, int itemIndex, const CItem& item) {
  CScriptDoc& doc = pen.Doc();
  // The baseline test comes first and returns, so an item that also has a derived forecast shows
  // the baseline warning and not a hierarchy one.
  if (doc.ProjectSettings().DefaultBaselineType != 1 || item.nBaselineRowKind != 0) {
    Warning(pen, row, Text(ids::kIdsWarningBaseline), ids::kIdsWarningBaselineMore);
    return true;
  }
  CItemHierarchy& hierarchy = doc.MainHierarchy();
  // The range test must stay ahead of the hierarchy calls, since those take an index into the main
  // collection; an item outside it gets no hierarchy warning.
  if (itemIndex < 0 || itemIndex >= doc.GetMainItemCount() || !hierarchy.IsForecastDerived(itemIndex))
    return false;
  // The causes are tried in order: a top-down ancestor wins over a custom allocation, and a
  // derived forecast that fits neither is reported as bottom-up.
  if (item.nParent >= 0 && hierarchy.FindTopDownAncestor(itemIndex) >= 0) {
    Warning(pen, row, Text(ids::kIdsWarningTopDown), ids::kIdsWarningTopDownMore);
  } else if (hierarchy.InheritsCallTotal(itemIndex)) {
    // A missing weight counts as 0 here, matching how the total skips it, so the two figures in
    // the warning agree.
    const double value = item.dWeight == kMissingValue || !std::isfinite(item.dWeight) ? 0.0 : item.dWeight;
    const double total = ChildAllocationTotal(hierarchy, item.nParent);
    // The item's share of its siblings' weights: weight 2 in a total of 10 shows as 20 percent. A
    // zero total gives 0 instead of a division by zero.
    const double percent = total != 0.0 ? 100.0 * value / total : 0.0;
    std::string text = Text(ids::kIdsWarningCustomAllocation);
    // Each call fills the first placeholder still left, so the value must be put in before the
    // percentage. The text is written in printf form but never goes through printf, which is why
    // the doubled percent sign is reduced by hand below.
    text = app::ReplaceFirst(text, "%s", FormatNumberTrimZeros(value, 4, false));
    text = app::ReplaceFirst(text, "%s", FormatNumberTrimZeros(percent, 4, false));
    Warning(pen, row, app::ReplaceFirst(text, "%%", "%"), ids::kIdsWarningCustomAllocationMore);
  } else {
    Warning(pen, row, Text(ids::kIdsWarningBottomUp), ids::kIdsWarningBottomUpMore);
  }
  return true;
}

// Says whether the found outliers were corrected; writes nothing for an index outside the main
// collection or an item with no outliers.
void WriteOutlierLine(ReportSheetPen& pen, int& row, int itemIndex, const CItem& item) {
  CScriptDoc& doc = pen.Doc();
  if (itemIndex < 0 || itemIndex >= doc.GetMainItemCount()) return;
  CItemHierarchy& hierarchy = doc.MainHierarchy();
  if (hierarchy.CountOutliers(itemIndex) == 0) return;
  int id = 0;
  // For a group the hierarchy decides, with correction tested before detection; for other lines
  // the item's own outlier mode decides, where 2 means corrected.
  if (item.line.nKind == kLineGroup) {
    if (hierarchy.UsesOutlierCorrection(itemIndex)) {
      id = ids::kIdsGroupOutliersCorrected;
    } else if (hierarchy.UsesOutlierDetection(itemIndex)) {
      id = ids::kIdsOutliersNotCorrected;
    }
  } else {
    id = item.GetOutlierMode() == 2 ? ids::kIdsOutliersCorrected : ids::kIdsOutliersNotCorrected;
  }
  // The id stays 0 for a group that neither corrects nor detects, and such a group gets no line.
  if (id == 0) return;
  pen.Text(row, kReportLabelCol, Text(id), ReportTitleLook());
  ++row;
}

// Fixed notation with ten decimals, trailing zeros removed.
std::string PercentileText(double value) {
  // Infinite and not-a-number values are caught before they reach the number formatter.
  if (!std::isfinite(value)) return "NA";
  return FormatNumberTrimZeros(value, 10, false);
}

void WriteConfidenceLine(ReportSheetPen& pen, int& row, const CItem& item) {
  // The line appears when the item sets at least one limit itself, through an option flag or a
  // LOWER or UPPER definition value. Both limits are then printed, even if just one of them was
  // set.
  const bool own = item.line.options.bLower != 0 || item.line.options.bUpper != 0 ||
                   item.GetDefinitionValueRaw("LOWER") != kMissingValue ||
                   item.GetDefinitionValueRaw("UPPER") != kMissingValue;
  if (!own) return;
  std::string text = Text(ids::kIdsItemConfidenceLimits);
  text = app::ReplaceFirst(text, "%s", PercentileText(item.GetLowerPercentile()));
  text = app::ReplaceFirst(text, "%s", PercentileText(item.GetUpperPercentile()));
  // One replacement per limit, because each call reduces a single doubled percent sign.
  text = app::ReplaceFirst(app::ReplaceFirst(text, "%%", "%"), "%%", "%");
  pen.Text(row, kReportLabelCol, text, ReportTitleLook());
  ++row;
}

// Exponential smoothing formats its modifier according to a project option, so it needs the
// document; the cast relies on the type value matching the object's class.
std::string ModelModifierText(const CScriptDoc& doc, const CModel& model) {
  if (model.GetType() == kModelExSm)
    return static_cast<const CModelExSm&>(model).FormatModifier(doc.Options().UseSeasSimp != 0);
  return model.GetModifierText();
}

void WriteSelectionLines(ReportSheetPen& pen, int& row, int column, int itemIndex, const CItem& item,
                         const CModel& model) {
  CScriptDoc& doc = pen.Doc();
  // A model type other than kModelBase in the item's options counts as the user's choice and is
  // followed by the model's modifier; kModelBase means the model was selected automatically.
  const std::string selection =
      item.line.options.GetModelType() != kModelBase
          ? Text(ids::kIdsUserDefinedModel) + " " + CellText(ModelModifierText(doc, model))
          : Text(ids::kIdsExpertSelection);
  pen.Text(row, column, selection, ReportTitleLook());
  ++row;
  // The selection line is already written at this point; items outside the main collection, items
  // without a parent and component models skip just the group line.
  if (itemIndex < 0 || itemIndex >= doc.GetMainItemCount() || item.nParent < 0 ||
      model.GetType() == kModelComponent)
    return;
  CItemHierarchy& hierarchy = doc.MainHierarchy();
  const CItem* parent = hierarchy.GetItem(item.nParent);
  // The direct parent is preferred when it has indexes; otherwise the hierarchy is searched for an
  // ancestor that has them. A negative result means there is no such group and no line.
  int group = parent != nullptr && parent->GetIndexes() ? item.nParent : -1;
  if (group < 0) group = hierarchy.FindIndexesAncestor(itemIndex);
  const CItem* indexes = group >= 0 ? hierarchy.GetItem(group) : nullptr;
  if (indexes == nullptr) return;
  std::string text = Text(ids::kIdsGroupIndexesUsed);
  // The first placeholder takes the group's name and the second the item's, so the order of these
  // two replacements matters.
  text = app::ReplaceFirst(text, "%s", CellText(indexes->line.szName));
  pen.Text(row, column, app::ReplaceFirst(text, "%s", CellText(item.line.szName)), ReportTitleLook());
  ++row;
}

// Writes up to three lines (family, parameters, specification) and moves the row cursor only for
// those that have text, so no gaps appear.
void WriteFamilyLines(ReportSheetPen& pen, int& row, int column, const CItem& item, const CModel& model) {
  CScriptDoc& doc = pen.Doc();
  std::string family = model.GetFamilyName();
  if (model.GetType() == kModelMachLearn && !family.empty()) {
    // A machine learning model is labelled user-defined only when the item has both its set and a
    // definition; if either is absent it is labelled automatic.
    const bool automatic = item.mlSet == nullptr || item.GetMachLearnDefinition() == nullptr;
    family += " (" + Text(automatic ? ids::kIdsWordAutomatic : ids::kIdsWordUserDefined) + ")";
  }
  if (!family.empty()) {
    pen.Text(row, column, CellText(family), ReportTitleLook());
    ++row;
  }
  const std::string parameters = ModelParameterText(model);
  const std::string power = ModelPowerText(model, doc);
  if (!power.empty() || !parameters.empty()) {
    // Parameters and power share one row, with a space between them only when both are present.
    pen.Text(row, column,
             CellText(parameters.empty() ? power
                      : power.empty()    ? parameters
                                         : parameters + " " + power),
             ReportTitleLook());
    ++row;
  }
  std::string spec = model.GetSpecText();
  // The weights are shown as part of the specification, so a model without specification text
  // shows no weights either.
  if (spec.empty()) return;
  const std::string& weights = item.line.options.szWeights;
  bool linked = true;
  if (item.line.options.bWeights != 0 && !weights.empty()) {
    spec += "\\WGT=" + weights;
    // A result of 0 or less means that no helper has this name; the name is still shown, marked as
    // not found, and the row gets no link.
    linked = FindHelperIndex(doc, weights) > 0;
    if (!linked) spec += " (" + Text(ids::kIdsNotFoundWord) + ")";
  }
  pen.Text(row, column, CellText(spec), ReportTitleLook());
  // The link must be set before the row cursor moves on, as it belongs to the row just written.
  if (item.line.options.bWeights != 0 && !weights.empty() && linked) LinkRowToHelper(pen, row, weights);
  ++row;
}

// Writes a line saying that mapped history is present, adds its date range and volume when debug
// keys are on, and leaves one blank row below.
void WriteMappedHistory(ReportSheetPen& pen, int& row, int column, const CItem& item) {
  if (!item.HasMappedHistory()) return;
  CScriptDoc& doc = pen.Doc();
  pen.Text(row, column, Text(ids::kIdsMappedHistoryWord) + ": " + Text(ids::kIdsPresentWord),
           ReportTitleLook());
  ++row;
  if (doc.RunSession().DebugKeys()) {
    PeriodMap map;
    item.BuildHistoryMap(map, false, doc.Calendar().FirstHistoricPeriod(),
                         doc.Calendar().LastHistoricPeriod());
    bool hasValue = false;
    double sum = 0.0;
    for (const auto& [period, value] : map) {
      // Missing and non-finite values stay out of the sum, but their periods still count in the
      // range and the number of periods below. Values 5, missing and 7 give a volume of 12 over 3
      // periods.
      if (value == kMissingValue || !std::isfinite(value)) continue;
      hasValue = true;
      sum += value;
    }
    if (hasValue) {
      ++row;
      const std::string range =
          GetPeriodLabel(doc, map.begin()->first) + " - " + GetPeriodLabel(doc, map.rbegin()->first);
      char count[48];
      std::snprintf(count, sizeof(count), " (%d periods)", static_cast<int>(map.size()));
      pen.Text(row, column + 1, Text(ids::kIdsDateRangeWord) + " " + range + count, ReportValueLook());
      ++row;
      // The sum's size sets the decimals, limited to 0 through 12, and the sum is rounded to that
      // many places before it is formatted.
      const int decimals = std::clamp(DecimalsForSignificantDigits(sum, 2), 0, 12);
      pen.Text(row, column + 1,
               Text(ids::kIdsVolumeWord) + " " + FormatFixed(decimals, RoundToDecimals(sum, decimals)),
               ReportValueLook());
      ++row;
    }
  }
  ++row;
}

// Hands the row and column cursors by reference to the filler for the model's family, so each
// continues where the general lines ended. A type without a case adds nothing.
void FillFamilyDetails(ReportSheetPen& pen, int& row, int& column, int itemIndex, const CItem& item,
                       const CModel& model) {
  switch (model.GetType()) {
    case kModelExSm:
      FillExSmDetails(pen, row, column, itemIndex, item);
      break;
    case kModelBoxJ:
      FillBoxJDetails(pen, row, column, item);
      break;
    case kModelDiscrete:
      FillDiscreteDetails(pen, row, column, item);
      break;
    case kModelCroston:
      FillCrostonDetails(pen, row, column, item);
      break;
    case kModelCurveFit:
      FillCurveFitDetails(pen, row, column, item);
      break;
    case kModelVerySimple:
      // This family has no filler of its own; its parameter text is written as a single value row.
      pen.Text(row, column, CellText(ModelParameterText(model)), ReportValueLook());
      ++row;
      break;
    case kModelByAnalogy:
      FillAnalogyDetails(pen, row, column, item);
      break;
    case kModelBass:
      FillBassDetails(pen, row, column, item);
      break;
    case kModelMachLearn:
      FillMachLearnDetails(pen, row, column, item);
      break;
    case kModelDynRegr:
      FillDynRegrDetails(pen, row, column, item);
      break;
    case kModelComponent:
      FillComponentDetails(pen, row, column, itemIndex, item);
      break;
    default:
      break;
  }
}

} // namespace

void FillModelDetails(ReportSheetPen& pen, int& row, int itemIndex, const CItem& item) {
  CScriptDoc& doc = pen.Doc();
  // The Model Details command scrolls the report window to this row.
  pen.Sheet().MarkModelDetailsRow(row);
  int column = kReportTitleCol;
  pen.Text(row, column, Text(ids::kIdsModelDetailsTitle), ReportTitleLook());
  row += 2;
  // The extra step puts a blank row below a warning; without a warning the next line follows
  // directly.
  if (WriteAdjustedWarning(pen, row, itemIndex, item)) ++row;

  const int threshold = doc.Options().ZeroDemandThreshold;
  // This message stands in for all model lines, so the item's model is not looked at. A threshold
  // of 0 or less turns the rule off.
  if (threshold > 0 && item.HasTrailingZeroHistory()) {
    pen.Text(row, kReportLabelCol, WithInteger(ids::kIdsZeroDemandExceeded, threshold), ReportValueLook());
    ++row;
    return;
  }

  const CModel* model = item.line.pModel.get();
  if (model == nullptr) {
    // Without a model and without history the forecast is reported as zero, in the report's
    // decimals. An item that has history but no model gets no lines here.
    if (item.GetHistoryCount(false) == 0) {
      pen.Text(row, kReportSubLabelCol, Text(ids::kIdsExpertSelection), ReportValueLook());
      ++row;
      pen.Text(row, kReportSubLabelCol, WithText(ids::kIdsForecastSetTo, FormatFixed(pen.Decimals(), 0.0)),
               ReportValueLook());
      ++row;
    }
  } else {
    WriteOutlierLine(pen, row, itemIndex, item);
    WriteConfidenceLine(pen, row, item);
    // The lines from here on are indented one level below the outlier and confidence lines, which
    // use the label column themselves.
    column = kReportSubLabelCol;
    WriteSelectionLines(pen, row, column, itemIndex, item, *model);
    WriteFamilyLines(pen, row, column, item, *model);
    WriteMappedHistory(pen, row, column, item);
    FillFamilyDetails(pen, row, column, itemIndex, item, *model);
  }
  pen.Separate(row);
}

} // namespace vantrel::details
