/*
 * Answers lookups by view kind from one constant table and turns exception kinds into the report
 * type their options need. GetViewKindInfo searches the table, while GetExceptionReportType holds
 * its mapping in a separate switch, so a new exception kind needs an entry in both.
 * GetExceptionOptionsForKind passes that mapping's result to GetExceptionOptionsForType, which
 * fills a record the caller supplies. Nothing here keeps state between calls, so they can come in
 * any order.
 */
#include "app/document/document/view_state/view_kinds.h"

#include <array>

#include "platform/strings/string_ids.h"

namespace vantrel {

namespace {

// The size is fixed at 31: kinds 0 to 31 without 12. An extra row does not compile, but a missing
// one leaves a default entry of kind 0 at the end, and looking up the forgotten kind gives
// nullopt. Each hint equals the kind's type code in view_slot.cpp (kind 17 has 15 in both), yet no
// code ties the two tables together.
constexpr std::array<ViewKindInfo, 31> kKinds{{
    {ToInt(ViewKind::ForecastReport), platform::kIdsTitleForecastReport, 0, "ViewReport", 1},
    {ToInt(ViewKind::Graph), 33522, 0, "ViewGraph", 1},
    {ToInt(ViewKind::TrackingGraph), 33517, 0, "ViewTrackingGraph", 7},
    {ToInt(ViewKind::OverrideView), 33167, 0, "ViewOverrides", 1},
    {ToInt(ViewKind::OverrideReport), platform::kIdsTitleOverrideReport, 0, "ViewOverrideReport", 5},
    {ToInt(ViewKind::OutlierReport), platform::kIdsTitleOutlierReport, 0, "ViewOutlierReport", 6},
    {ToInt(ViewKind::TrackingReport), platform::kIdsTitleTrackingReport, 0, "ViewTrackingReport", 7},
    {ToInt(ViewKind::ExceptionsVsHistory), platform::kIdsTitleExceptions, platform::kIdsExceptionVsHistory,
     "", 14},
    {ToInt(ViewKind::NumericOutput), platform::kIdsTitleNumericOutput, 0, "ViewNumericOutput", 8},
    {ToInt(ViewKind::ItemReport), platform::kIdsTitleItemReport, 0, "ViewItemReport", 10},
    {ToInt(ViewKind::QueryReport), platform::kIdsTitleQueryReport, 0, "ViewQueryReport", 11},
    {ToInt(ViewKind::Diagnostics), 34288, 0, "ViewAdvDiagsGraph", 1},
    {ToInt(ViewKind::Graph2), 33522, 0, "ViewGraph2", 1},
    {ToInt(ViewKind::Graph3), 33522, 0, "ViewGraph3", 1},
    {ToInt(ViewKind::Graph4), 33522, 0, "ViewGraph4", 1},
    {ToInt(ViewKind::Graph5), 33522, 0, "ViewGraph5", 1},
    {ToInt(ViewKind::ExceptionsVsArchive), platform::kIdsTitleExceptions, platform::kIdsExceptionVsArchive,
     "ViewExceptionsForecastVsArchReport", 15},
    {ToInt(ViewKind::ExceptionsAccuracy), platform::kIdsTitleExceptions, platform::kIdsExceptionAccuracy,
     "ViewExceptionsForecastAccuracyReport", 16},
    {ToInt(ViewKind::ExceptionsCustom), platform::kIdsTitleExceptions, platform::kIdsExceptionCustom,
     "ViewExceptionsCustomReport", 17},
    {ToInt(ViewKind::ExceptionsWaterfall), platform::kIdsTitleExceptions, platform::kIdsExceptionWaterfall,
     "ViewExceptionsWaterfallReport", 18},
    {ToInt(ViewKind::ForecastValueAdded), 34596, 0, "ViewFVAReport", 19},
    {ToInt(ViewKind::ExceptionsFvaGlobal), platform::kIdsTitleExceptions, platform::kIdsExceptionFvaGlobal,
     "ViewExceptionsFVAGlobalReport", 20},
    {ToInt(ViewKind::ProductMappingReport), 36731, 0, "ViewProdMappingReport", 21},
    {ToInt(ViewKind::ProductMappingFile), 36705, 0, "ViewProdMappingOutput", 22},
    {ToInt(ViewKind::MappedHistoryFile), 36706, 0, "ViewMappedHistOutput", 23},
    {ToInt(ViewKind::CalculatedRows), 33368, 0, "ViewCalcRowsReport", 24},
    {ToInt(ViewKind::EpicorOutput), platform::kIdsTitleEpicorOutput, 0, "", 25},
    {ToInt(ViewKind::ItemCommentsReport), 37171, 0, "", 26},
    {ToInt(ViewKind::OverrideFile), 37246, 0, "", 0},
    {ToInt(ViewKind::OverrideTransactions), 37301, 0, "", 28},
    {ToInt(ViewKind::OverrideRecordReport), platform::kIdsTitleOverrideReport, 0, "", 29},
}};

} // namespace

std::optional<ViewKindInfo> GetViewKindInfo(int kind) {
  // Compares the stored kind instead of indexing, because the rows shift after the gap at 12:
  // Graph2 is kind 13 but sits at index 12.
  for (const ViewKindInfo& info : kKinds)
    if (info.kind == kind) return info;
  return std::nullopt;
}

int GetExceptionReportType(int kind) {
  switch (kind) {
    case ToInt(ViewKind::ExceptionsVsHistory):
      return 0;
    case ToInt(ViewKind::ExceptionsVsArchive):
      return 4;
    case ToInt(ViewKind::ExceptionsAccuracy):
      return 3;
    case ToInt(ViewKind::ExceptionsCustom):
      return 7;
    case ToInt(ViewKind::ExceptionsWaterfall):
      return 5;
    case ToInt(ViewKind::ExceptionsFvaGlobal):
      return 9;
    // Gives the same 0 as ExceptionsVsHistory, so a result of 0 does not tell whether the kind is
    // an exception kind.
    default:
      return 0;
  }
}

ExceptionsReportOptions& GetExceptionOptionsForKind(const ExceptionsReportOptions& options,
                                                    ExceptionsReportOptions& out, int kind) {
  return GetExceptionOptionsForType(options, out, GetExceptionReportType(kind));
}

// The returned reference is out itself, so it lives only as long as the caller's record.
ExceptionsReportOptions& GetExceptionOptionsForType(const ExceptionsReportOptions& options,
                                                    ExceptionsReportOptions& out, int type) {
  // The whole record is copied first; done after the type is set, the copy would overwrite it.
  out = options;
  out.ExceptionsType = type;
  return out;
}

} // namespace vantrel
