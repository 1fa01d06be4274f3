// The report kinds (ViewKind 0 to 31): each window and report of a project has one, with its
// default title (a string id; exception kinds add their type's name), the project-file flag
// that records whether its window is open, and the update hint its report carries.
#pragma once

#include <optional>
#include <string_view>

#include "app/core/settings/exceptions_report_options.h"

namespace vantrel {

enum class ViewKind : int {
  ForecastReport = 0,
  Graph = 1,
  TrackingGraph = 2,
  OverrideView = 3,
  OverrideReport = 4,
  OutlierReport = 5,
  TrackingReport = 6,
  ExceptionsVsHistory = 7,
  NumericOutput = 8,
  ItemReport = 9,
  QueryReport = 10,
  Diagnostics = 11,
  // 12 is no kind.
  Graph2 = 13,
  Graph3 = 14,
  Graph4 = 15,
  Graph5 = 16,
  ExceptionsVsArchive = 17,
  ExceptionsAccuracy = 18,
  ExceptionsCustom = 19,
  ExceptionsWaterfall = 20,
  ForecastValueAdded = 21,
  ExceptionsFvaGlobal = 22,
  ProductMappingReport = 23,
  ProductMappingFile = 24,
  MappedHistoryFile = 25,
  CalculatedRows = 26,
  EpicorOutput = 27,
  ItemCommentsReport = 28,
  OverrideFile = 29,
  OverrideTransactions = 30,
  OverrideRecordReport = 31,
};

constexpr int ToInt(ViewKind kind) { return static_cast<int>(kind); }

struct ViewKindInfo {
  int kind = 0;
  int titleId = 0;           // the title's string id; for exception kinds the word "exceptions"
  int exceptionTitleId = 0;  // the exception type's name (" - " joins the two); 0 for other kinds
  std::string_view openFlag; // project-file attribute of the open window; empty when not stored
  int hint = 0;              // update hint of the kind's report
};

// The kind's entry; nullopt for 12 and for numbers outside 0..31.
std::optional<ViewKindInfo> GetViewKindInfo(int kind);

// The exception type of an exception kind (7 -> 0, 17 -> 4, 18 -> 3, 19 -> 7, 20 -> 5,
// 22 -> 9); 0 for any other kind.
int GetExceptionReportType(int kind);

// Working copies of the document's exception options with the type of the kind, or the type.
ExceptionsReportOptions& GetExceptionOptionsForKind(const ExceptionsReportOptions& options,
                                                    ExceptionsReportOptions& out, int kind);
ExceptionsReportOptions& GetExceptionOptionsForType(const ExceptionsReportOptions& options,
                                                    ExceptionsReportOptions& out, int type);

} // namespace vantrel
