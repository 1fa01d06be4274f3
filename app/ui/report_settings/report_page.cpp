/*
 * Maps the style radios and section boxes to fields of the working report options and back, and
 * decides which boxes can be edited. After a change the base class runs Save first and
 * UpdateControls next, so the working values are current before the enabling is worked out.
 * Disabling a box leaves its check mark and stored value alone, except for the overrides box,
 * which can be forced off. The style and section values saved here are also what the Gate of the
 * row and regression pages tests.
 */
#include "app/ui/report_settings/report_page.h"

#include <utility>

#include "app/document/document/script_doc.h"

namespace vantrel::ui {
namespace {

using R = ReportOptions;

// Expert analysis stores 4 when on, so its box is kept out of SectionBoxes, where SaveChecks would
// write 1. Load accepts any nonzero value: a stored 1 shows as checked and is saved back as 4.
constexpr int kExpertAnalysisOn = 4;
constexpr int kModelDetailsAbbreviated = 2;
constexpr int kModelDetailsComplete = 4;

// The style radios by the style each stores.
constexpr std::pair<int, int> kStyles[] = {{kIdStyleForecastOnly, 1},
                                           {kIdStyleBasic, 2},
                                           {kIdStyleStandard, 3},
                                           {kIdStyleComplete, 4},
                                           {kIdStyleCustom, kReportStyleCustom}};

// The section boxes that store 1 or 0.
const std::vector<std::pair<int, ReportField>>& SectionBoxes() {
  static const std::vector<std::pair<int, ReportField>> boxes = {
      {kIdWithinSampleStats, &R::InclWithinSampleStats}, {kIdHistorySection, &R::InclHistorySection},
      {kIdForecastSection, &R::InclForecastSection},     {kIdConvertedSection, &R::InclConvForecastSection},
      {kIdExternalRowsSection, &R::InclExtTypesSection}, {kIdSafetyStockSection, &R::InclStocksCalcs},
      {kIdOutliersSection, &R::InclOutliersSection},     {kIdOutOfSampleSection, &R::ShowRollStats},
      {kIdOverridesSection, &R::InclOverridesSection},   {kIdIncludeGraph, &R::InclGraph}};
  return boxes;
}

} // namespace

CTabSetReport::CTabSetReport(PropertyPageBase& base) : ReportSheetPage(base, kReportPageId) {}

std::vector<PageTooltip> CTabSetReport::Tooltips() const {
  return {{kIdExpertAnalysis, 33890}, {kIdStyleForecastOnly, 34028}, {kIdStyleBasic, 34025},
          {kIdStyleStandard, 34029},  {kIdStyleComplete, 34026},     {kIdStyleCustom, 34027}};
}

void CTabSetReport::Load() {
  const ReportOptions& w = Working();
  for (const auto& [id, style] : kStyles) Controls().SetChecked(id, w.Style == style);
  Controls().SetChecked(kIdExpertAnalysis, w.InclExpertAnalysis != 0);
  Controls().SetChecked(kIdModelDetails, w.InclModelDetails != 0);
  Controls().SetChecked(kIdModelDetailsAbbreviated, w.InclModelDetails == kModelDetailsAbbreviated);
  // Any value but 2 selects this radio, 0 included, so with model details off the complete radio
  // is already chosen when the user turns them on.
  Controls().SetChecked(kIdModelDetailsComplete, w.InclModelDetails != kModelDetailsAbbreviated);
  LoadChecks(SectionBoxes());
}

void CTabSetReport::Save() {
  ReportOptions& w = Working();
  // Custom is the fallback: with none of the five radios on, the style becomes 5.
  if (Checked(kIdStyleForecastOnly))
    w.Style = 1;
  else if (Checked(kIdStyleBasic))
    w.Style = 2;
  else if (Checked(kIdStyleStandard))
    w.Style = 3;
  else
    w.Style = Checked(kIdStyleComplete) ? 4 : kReportStyleCustom;
  w.SavedStyle = w.Style;
  w.InclExpertAnalysis = Checked(kIdExpertAnalysis) ? kExpertAnalysisOn : 0;
  if (!Checked(kIdModelDetails))
    w.InclModelDetails = 0;
  else
    w.InclModelDetails =
        Checked(kIdModelDetailsAbbreviated) ? kModelDetailsAbbreviated : kModelDetailsComplete;
  // Follows the value just stored: abbreviated gives 2 there and 1 here, an unchecked box gives 0
  // in both.
  w.InclModelDetailsAny = w.InclModelDetails != 0 ? 1 : 0;
  SaveChecks(SectionBoxes());
}

void CTabSetReport::UpdateControls() {
  const bool custom = Checked(kIdStyleCustom);
  for (const int id : {kIdWithinSampleStats, kIdHistorySection, kIdForecastSection, kIdConvertedSection,
                       kIdExternalRowsSection, kIdSafetyStockSection, kIdOutOfSampleSection, kIdModelDetails})
    Controls().Enable(id, custom);
  const bool oneFamily = Base().Document().Options().ModelFamily == 0;
  Controls().Enable(kIdExpertAnalysis, custom && oneFamily);
  Controls().Enable(kIdOutliersSection, custom && oneFamily);
  if (Base().Document().Options().OverrideMode83 != 0) {
    // Overrides kept as records have no section of their own in the report.
    Controls().SetChecked(kIdOverridesSection, false);
    // OnChange has already run Save by now, so unchecking the box alone would leave an old 1 in
    // the working copy for the Set as Default test that follows.
    Working().InclOverridesSection = 0;
    Controls().Enable(kIdOverridesSection, false);
  } else {
    Controls().Enable(kIdOverridesSection, custom);
  }
  const bool details = custom && Checked(kIdModelDetails);
  Controls().Enable(kIdModelDetailsAbbreviated, details);
  Controls().Enable(kIdModelDetailsComplete, details);
  Controls().Enable(kIdIncludeGraph, true);
}

// Adds the two fields Save derives from the others. They have to be copied along with them, but
// comparing them would tell nothing new, so ComparedFields leaves them out.
std::vector<ReportField> CTabSetReport::Fields() const {
  std::vector<ReportField> fields = ComparedFields();
  fields.push_back(&R::SavedStyle);
  fields.push_back(&R::InclModelDetailsAny);
  return fields;
}

std::vector<ReportField> CTabSetReport::ComparedFields() const {
  return {&R::Style,
          &R::InclGraph,
          &R::InclExpertAnalysis,
          &R::InclWithinSampleStats,
          &R::InclModelDetails,
          &R::InclHistorySection,
          &R::InclForecastSection,
          &R::InclConvForecastSection,
          &R::InclExtTypesSection,
          &R::InclStocksCalcs,
          &R::InclOutliersSection,
          &R::ShowRollStats,
          &R::InclOverridesSection};
}

} // namespace vantrel::ui
