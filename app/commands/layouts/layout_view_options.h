// The options a saved layout keeps per view kind, visited pairwise over two holders of them:
// the project (its options and its report settings records) and a layout, or two layouts.
#pragma once

#include <array>
#include <cstdint>

#include "app/core/settings/inival.h"
#include "app/document/document/state/project_settings_record.h"
#include "app/document/document/view_state/view_slot.h"

namespace vantrel {

class CScriptDoc;

// The numeric output's file options that a layout keeps.
inline constexpr std::array<std::int32_t _inivalex::*, 16> kLayoutNumericOutputFields = {
    &_inivalex::DataMode,
    &_inivalex::RecordBreakUp,
    &_inivalex::OutputDefaultUnits,
    &_inivalex::OutputDefaultHier,
    &_inivalex::Headings,
    &_inivalex::Orientation,
    &_inivalex::OutputUnforecastedItems,
    &_inivalex::ExcludeSingularItems,
    &_inivalex::ExcludeGrpTotalsOut,
    &_inivalex::UseXactionLayout,
    &_inivalex::FieldDelimiter,
    &_inivalex::RecordDelimiter,
    &_inivalex::OutputDecimal,
    &_inivalex::UseQuotes,
    &_inivalex::InclPlaceholder,
    &_inivalex::OutputSingleFile,
};

// The project's holders of the options a layout keeps.
struct ProjectViewOptions {
  _inivalex& options;
  FVAReportSettings& FVASettings;
  ProductMappingReportSettings& ProductMappingSettings;
  EpicorOutputSettings& EpicorSettings;
};
ProjectViewOptions ProjectViewOptionsOf(CScriptDoc& doc);

// The options a layout keeps for the view kind (graphs apart), handed pairwise to `copy` as
// (the first holder's field, the second's): restoring copies from the layout to the project,
// capturing the other way, and the layout test compares two layouts' fields. A holder has the
// members `options`, `FVASettings`, `ProductMappingSettings` and `EpicorSettings`.
template <class First, class Second, class Copy>
void ExchangeViewOptions(int kind, First& first, Second& second, Copy copy) {
  auto& to = first.options;
  auto& from = second.options;
  switch (kind) {
    case kViewKindForecastReport:
      copy(to.ReportSettings, from.ReportSettings);
      break;
    case 3:
      copy(to.DispOverrideHistory, from.DispOverrideHistory);
      copy(to.DispOverrideYearOverYear, from.DispOverrideYearOverYear);
      copy(to.DispOverrideYOYColors, from.DispOverrideYOYColors);
      copy(to.ShowOverrideYearlyTotal, from.ShowOverrideYearlyTotal);
      copy(to.ShowOverrideQuarterlyTotal, from.ShowOverrideQuarterlyTotal);
      break;
    case 4:
      copy(to.OverrideReportFilter, from.OverrideReportFilter);
      break;
    case 5:
      copy(to.OutlierStats, from.OutlierStats);
      copy(to.OutlierDesc, from.OutlierDesc);
      copy(to.OutlierPareto, from.OutlierPareto);
      break;
    case 2:
    case 6:
      copy(to.TrackingLeadTimes, from.TrackingLeadTimes);
      break;
    case kViewKindNumericOutput:
      copy(to.NumericOutputSettings, from.NumericOutputSettings);
      copy(to.NumericOutputColumns, from.NumericOutputColumns);
      for (const auto field : kLayoutNumericOutputFields) copy(to.*field, from.*field);
      copy(to.ForecastPrefix, from.ForecastPrefix);
      break;
    case kViewKindItemReport:
      copy(to.ItemReportSettings, from.ItemReportSettings);
      copy(to.ItemReportColumns, from.ItemReportColumns);
      copy(to.ItemReportUnforecastedItems, from.ItemReportUnforecastedItems);
      break;
    case 10:
      copy(to.QueryReportName, from.QueryReportName);
      copy(to.QueryReportSQL, from.QueryReportSQL);
      break;
    case 11:
      copy(to.AdvDiagsPrecision, from.AdvDiagsPrecision);
      copy(to.AdvDiagsGraph, from.AdvDiagsGraph);
      copy(to.AdvDiagsDiff, from.AdvDiagsDiff);
      copy(to.AdvDiagsSDiff, from.AdvDiagsSDiff);
      copy(to.AdvDiagsShowLabels, from.AdvDiagsShowLabels);
      break;
    case 21:
      copy(first.FVASettings, second.FVASettings);
      break;
    case 23:
      copy(first.ProductMappingSettings, second.ProductMappingSettings);
      break;
    case 27:
      copy(first.EpicorSettings, second.EpicorSettings);
      break;
    default:
      break;
  }
}

} // namespace vantrel
