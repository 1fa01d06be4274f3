// The outlier report as a sheet: its title over the whole first row, the detection settings
// and the outliers section of every item of the view's scope that was forecast and has
// outliers (groups only while the project corrects them at every level).
#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/document/reports/model_detail_fills.h"
#include "app/document/reports/outliers_section_fill.h"
#include "app/document/reports/report_writer_cells.h"
#include "platform/strings/report_section_string_ids.h"
#include "platform/strings/string_ids.h"

namespace vantrel {
namespace {

namespace ids = platform;

constexpr int kOutlierReportKind = 5;
constexpr int kOutlierLogicDetectOnly = 1;
constexpr int kSettingLabelCol = 3;
constexpr int kSettingValueCol = 7;
constexpr int kSettingUnitCol = 9;

// Listed: forecast end items and groups without an error code; groups not while the project
// only detects.
bool IsListed(const CItem& item, int logic) {
  if (!item.HasForecast() || item.nExclusion != 0) return false;
  if (item.IsDefinedEndItem()) return true;
  return item.bDefined && item.line.nKind == kLineGroup && logic != kOutlierLogicDetectOnly;
}

void WriteSettings(ReportSheetPen& pen, int titleRow) {
  const OutlierOptions& outliers = pen.Doc().Options().Outliers;
  pen.Text(titleRow + 2, kReportLabelCol, details::Text(ids::kIdsSettingsWord), ReportTitleLook());
  const int threshold = titleRow + 4;
  pen.Text(threshold, kSettingLabelCol, details::Text(ids::kIdsDetectionThreshold), ReportValueLook());
  pen.Number(threshold, kSettingValueCol, outliers.SigmaThreshold,
             details::ThresholdDecimals(outliers.SigmaThreshold));
  pen.Text(threshold, kSettingUnitCol, details::Text(ids::kIdsHeadingStdDevsFromMean), ReportValueLook());
  const int iterations = titleRow + 5;
  pen.Text(iterations, kSettingLabelCol, details::Text(ids::kIdsMaximumIterations), ReportValueLook());
  pen.Integer(iterations, kSettingValueCol, outliers.MaxIterations);
  pen.Text(iterations, kSettingUnitCol, details::Text(ids::kIdsForEndItems), ReportValueLook());
}

} // namespace

void FillOutlierReportSheet(CScriptDoc& doc, ReportSheet& sheet, int decimals) {
  ReportSheetPen pen(doc, sheet, decimals);
  int row = 1;
  pen.Text(row, kReportTitleCol, details::Text(ids::kIdsTitleOutlierReport), ReportTitleLook());
  for (int c = kReportTitleCol + 1; c <= sheet.ColumnCount(); ++c) pen.Text(row, c, {}, ReportPlainLook());
  WriteSettings(pen, row);
  row += 7;
  const int logic = doc.Options().Outliers.Logic;
  const CViewSlot& slot = ReportSlot(doc, kOutlierReportKind);
  for (const int index : CollectReportItems(doc, slot, kScopeOfSlot, -1)) {
    const CItem* item = doc.GetItem(index);
    if (item == nullptr || !IsListed(*item, logic) || doc.MainHierarchy().CountOutliers(index) == 0) continue;
    details::FillOutliersSection(pen, row, index, *item, false);
    ++row;
  }
  pen.Separate(row);
  sheet.SetRowCount(row);
}

} // namespace vantrel
