// The batch outputs (command 2863): everything a batch run was asked to produce, in a fixed
// order, each by sending the ordinary export command so that a batch output is what the
// user would get from the ribbon. Every step logs first; the log documents the run.
#include "app/commands/batch_steps/batch_outputs.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "app/commands/layouts/layout_commands.h"
#include "app/core/items/stopwatch.h"
#include "app/core/settings/app_settings.h"
#include "app/core/settings/data_source_types.h"
#include "app/core/utilities/file_helpers.h"
#include "app/core/utilities/path_helpers.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/document/seams/forecast_steps.h"
#include "app/document/document/state/bookmark.h"
#include "app/document/exports/report_export.h"
#include "app/document/imports/item_lists/item_lists.h"
#include "app/document/reports/item_comments_report.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/system/peak_memory.h"
#include "platform/system/worker_threads.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

constexpr int kScopeHotList = 1;

// One exception report of the batch outputs.
struct ExceptionOutput {
  const char* text;
  int viewKind;
  int command;
};

constexpr std::array<ExceptionOutput, 6> kExceptionOutputs{{
    {"Writing forecasts versus history exceptions report with scoping %s...", 7, IDM_EXPORT_EXCEPT_VS_HIST},
    {"Writing forecasts versus archive exceptions report with scoping %s...", 17,
     IDM_EXPORT_EXCEPT_FORECASTS_VS_ARCH},
    {"Writing archived forecasts versus actual history exceptions report with scoping %s...", 18,
     IDM_EXPORT_EXCEPT_ARCH_VS_ACTUAL},
    {"Writing waterfall exceptions report with scoping %s...", 20, IDM_EXPORT_EXCEPT_WATERFALL},
    {"Writing custom exceptions report with scoping %s...", 19, IDM_EXPORT_EXCEPT_CUSTOM},
    {"Writing FVA global exceptions report with scoping %s...", 22, IDM_EXPORT_EXCEPT_FVA_GLOBAL},
}};

} // namespace

static void LogWithScope(CScriptDoc& doc, const std::string& format, int viewKind);
static bool OutputFolderUsable(CScriptDoc& doc, const std::string& folder);
static void RefuseBatchRequest(CScriptDoc& doc, const std::string& text);

std::string GetOutputScopeName(const CScriptDoc& doc, int viewKind) {
  // Every output of the run is written with the project's export scope; for a report, scope
  // 10 stands for the scope its own settings keep ("none" when the project keeps none).
  const int scope = doc.Options().ExportItems;
  if (viewKind == kViewKindNumericOutput || viewKind == 27 || scope != 10) return ItemScopeName(scope);
  const std::string name = GetItemScopeName(doc, viewKind);
  return name.empty() ? ItemScopeName(-1) : name;
}

void LogWithScope(CScriptDoc& doc, const std::string& format, int viewKind) {
  doc.LogText(format, GetOutputScopeName(doc, viewKind));
}

bool OutputFolderUsable(CScriptDoc& doc, const std::string& folder) {
  if (app::IsExistingFolder(folder)) return true;
  std::string text = platform::GetResourceString(platform::kIdsFolderUnavailable);
  if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, folder);
  doc.AddMessage(text, -1);
  doc.RunSession().RecordFailure();
  return false;
}

void RefuseBatchRequest(CScriptDoc& doc, const std::string& text) {
  doc.AddMessage(text, -1);
  doc.RunSession().RecordFailure();
}

void OnBatchOutputs(CScriptDoc& doc) { WriteBatchOutputs(doc); }

bool WriteBatchOutputs(CScriptDoc& doc) {
  CStopwatch stopwatch;
  BatchJobOptions& batch = doc.Options().BatchJob;
  CommandDispatcher& dispatcher = doc.Dispatcher();
  if (!batch.HotList.empty()) {
    std::string folder = doc.Settings()->Paths.HotListDirectory;
    std::string path = app::EnsureTrailingBackslash(folder) + batch.HotList;
    const std::string named = path;
    std::vector<KeyPath> paths;
    // The run was asked for this hot list: one it cannot read, or cannot keep in the project
    // database, fails the run before any output is written or the project saved.
    if (ReadItemListFile(doc, path, paths) < 0) {
      RefuseBatchRequest(doc, "Error - the hot-list file " + named + " cannot be read.");
      return false;
    }
    if (!paths.empty()) {
      // The file replaces the list: nothing is added to the one kept from the run before.
      doc.SetHotList({});
      ReplaceHotList(doc, paths);
      if (!SaveHotlistToArchive(doc)) {
        RefuseBatchRequest(doc,
                           "Error - the hot list of " + named + " cannot be kept in the project database.");
        return false;
      }
    }
    batch.OutputNumericOutputHotList = 1;
    doc.Options().ExportItems = kScopeHotList;
  }
  if (!batch.Bookmark.empty()) {
    const auto layout = std::find_if(
        doc.Views().Bookmarks().begin(), doc.Views().Bookmarks().end(), [&batch](const auto& entry) {
          return platform::ToUpperText(entry.first) == platform::ToUpperText(batch.Bookmark);
        });
    if (layout == doc.Views().Bookmarks().end()) {
      RefuseBatchRequest(doc, "Error - the project has no layout named '" + batch.Bookmark + "'.");
      return false;
    }
    doc.LogText("Applying layout '%s'", layout->first);
    ApplyLayout(doc, layout->first);
    doc.Outputs().RecordAppliedLayout(layout->first);
  }
  if (batch.Scope != -1) doc.Options().ExportItems = batch.Scope;

  const int dataMode = doc.Options().ReportDataMode;
  // Database outputs write no files.
  const bool writesFiles = dataMode != kDataSourceOdbc && dataMode != kDataSourceOdbcV5;
  if (writesFiles && !OutputFolderUsable(doc, doc.GetOutputFolder())) return false;
  if (batch.OutputNumericOutput != 0 || batch.SwitchOutput != 0) {
    // A run on several threads saves the numeric output's workbook while the steps after it
    // go on (the archive above all); the files are the same, and the save is waited for
    // before the project is saved.
    if (platform::WorkerThreadCount(doc.Options().UseMultiThread != 0) > 1)
      doc.Outputs().BeginSavingWorkbooksAside();
    LogWithScope(doc, "Writing numeric output with scoping %s...", kViewKindNumericOutput);
    dispatcher.Send(
        {batch.OutputNumericOutputHotList != 0 ? ID_NUMERIC_OUTPUT_HOT_LIST : ID_EXPORT_NUMERIC_OUTPUT});
  }
  if (batch.SwitchEpicor != 0) {
    LogWithScope(doc, "Writing Epicor output with scoping %s...", 27);
    dispatcher.Send({ID_EXPORT_EPICOR_OUTPUT});
  }
  const bool anyException = batch.OutputExceptions1 != 0 || batch.OutputExceptions2 != 0 ||
                            batch.OutputExceptions3 != 0 || batch.OutputExceptions4 != 0 ||
                            batch.OutputExceptions5 != 0 || batch.OutputExceptions6 != 0;
  const bool needsFolder = batch.OutputItemReport != 0 || batch.OutputOverrides != 0 ||
                           batch.OutputOutliers != 0 || batch.OutputQueryReport != 0 || anyException ||
                           batch.OutputFVAReport != 0 || batch.OutputProdMapping != 0 ||
                           batch.OutputMappedHist != 0 || batch.SwitchEpicor != 0;
  if (needsFolder && !OutputFolderUsable(doc, doc.GetOutputFolder())) {
    (void)FinishWorkbooksSavedAside(doc); // the step fails either way; a workbook not written is told too
    return false;
  }
  if (batch.OutputForecastReport != 0) {
    doc.Log("Writing forecast report...");
    dispatcher.Send(
        {batch.OutputForecastReportHotList != 0 ? ID_FORECAST_REPORT_HOT_LIST : ID_EXPORT_FORECAST_REPORT});
  }
  if (batch.OutputItemReport != 0 || batch.SwitchItem != 0) {
    LogWithScope(doc, "Writing item report with scoping %s...", kViewKindItemReport);
    dispatcher.Send({ID_EXPORT_ITEM_REPORT});
  }
  // The stored name says overrides; the flag asks for the outliers report.
  if (batch.OutputOverrides != 0 || batch.SwitchOutlier != 0) {
    LogWithScope(doc, "Writing outliers report with scoping %s...", 5);
    dispatcher.Send({ID_EXPORT_OUTLIERS_REPORT});
  }
  const bool resave = doc.Options().SaveVsn != 0 && batch.NoSave == 0;
  const bool archive =
      batch.NoForecast == 0 &&
      (resave || batch.OutputOutliers != 0 || batch.OutputExceptions2 != 0 || batch.OutputExceptions3 != 0 ||
       batch.OutputExceptions4 != 0 || batch.OutputExceptions5 != 0 || batch.OutputExceptions6 != 0 ||
       batch.OutputWaterfallReport != 0 || batch.OutputQueryReport != 0);
  doc.LogInt("IP Overrides count: %d", doc.Forecasting().OverrideRows().CountIPOverrides());
  doc.LogInt("Overrides count: %d", doc.Forecasting().OverrideRows().CountArchivedOverrides());
  if (archive) {
    doc.Log("Archiving to DB...");
    dispatcher.Send({ID_ADD_TO_ARCHIVE});
  }
  // The project is saved only with every output it was asked for written.
  if (!FinishWorkbooksSavedAside(doc)) return false;
  if (resave) {
    doc.Log("Resaving project...");
    dispatcher.Send({batch.SaveAs.empty() ? ID_FILE_SAVE : ID_FILE_SAVE_AS});
  } else {
    doc.Log(batch.NoSave != 0 ? "User specified \\NOSAVE option." : "Skipping resaving project per settings");
  }
  // The stored name says outliers; the flag asks for the overrides report.
  if (batch.OutputOutliers != 0 || batch.SwitchOverride != 0) {
    LogWithScope(doc, "Writing overrides report with scoping %s...", 4);
    dispatcher.Send({ID_EXPORT_OVERRIDES_REPORT});
  }
  const std::array<bool, 6> exceptions{batch.OutputExceptions1 != 0 || batch.SwitchExcept1 != 0,
                                       batch.OutputExceptions2 != 0 || batch.SwitchExcept2 != 0,
                                       batch.OutputExceptions3 != 0 || batch.SwitchExcept3 != 0,
                                       batch.OutputExceptions4 != 0 || batch.SwitchExcept4 != 0,
                                       batch.OutputExceptions5 != 0 || batch.SwitchExcept5 != 0,
                                       batch.OutputExceptions6 != 0 || batch.SwitchExcept6 != 0};
  for (std::size_t i = 0; i < kExceptionOutputs.size(); ++i) {
    if (!exceptions[i]) continue;
    LogWithScope(doc, kExceptionOutputs[i].text, kExceptionOutputs[i].viewKind);
    dispatcher.Send({kExceptionOutputs[i].command});
  }
  if (batch.OutputWaterfallReport != 0) {
    doc.Log("Writing waterfall report...");
    dispatcher.Send(
        {batch.OutputWaterfallReportHotList != 0 ? ID_WATERFALL_REPORT_HOT_LIST : ID_EXPORT_TRACKING_REPORT});
  }
  if (batch.OutputQueryReport != 0 || batch.SwitchQuery != 0) {
    doc.Log("Writing query report...");
    dispatcher.Send({ID_EXPORT_QUERY_REPORT});
  }
  doc.SetModified(false);
  doc.Statistics().RaisePeakMemoryKb(static_cast<int>(platform::GetPeakMemoryKb()));
  doc.Statistics().SetPhaseDays(kPhaseOutput,
                                static_cast<double>(stopwatch.ElapsedMilliseconds()) / 86'400'000.0);
  return true;
}

} // namespace vantrel
