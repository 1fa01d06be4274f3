// The export path of the numeric output and of the report kinds that are saved as one table:
// which items go out, the default file name and output folder, the writer of the chosen data
// mode, and how a failure is told (a message box outside a batch run; the message list and
// the run's failure flag in one). Every file is written under a temporary name beside the
// target and renamed over it only when complete, so a failed export leaves an existing file
// as it was.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/sheet/sheet_table.h"

namespace vantrel {

class CScriptDoc;

// A batch run lists the failure, logs it and fails; an interactive run shows it.
void ReportExportFailure(CScriptDoc& doc, const std::string& text);

// True, after telling it as ReportExportFailure does, when the output path is longer than
// the 260 characters an output file's path may have.
bool PathTooLong(CScriptDoc& doc, const std::string& path);

// The window title of the view kind; an exception report's names its type. Empty for a
// kind without a title.
std::string GetViewTitle(int kind);

// The document title without a trailing ".VTZip" (any case).
std::string GetProjectBaseName(const CScriptDoc& doc);

// ForecastPrefix + name part + " " + the kind's window title (no title for kind -1). The name
// part is the batch TITLE in a batch run when it is set, else `name` when not empty, else the
// project's base name. The result is a valid file name (see MakeSafeFileName).
std::string GetReportFileTitle(const CScriptDoc& doc, int kind, const std::string& name);

// In a batch run with OUTPUTDIR set: that folder when it exists (followed by the file-name
// part of `path`), else message 32844 and `path` unchanged. Otherwise `path`.
std::string ResolveOutputFolder(CScriptDoc& doc, const std::string& path);

// The name as a file name that stays in its folder: path separators, control characters and
// "*?<>|:\"" become "_", a leading "-" or "." becomes "_", and the name is cut to 200 bytes
// (whole UTF-8 characters). An empty name becomes "_".
std::string MakeSafeFileName(std::string_view name);

// The file extension of a table output data mode (4 xls, 12 xlsx, 17 csv, 11 txt).
std::string WorkbookExtension(int dataMode);

// Saves the table as <folder>/<name>.<extension of dataMode>; `interactive` lets the user
// choose the file first (the chosen folder is then returned in `folder`). True when the file
// was written. A failure is told to the user by the saver. Outside a batch run the saved file
// is shown in the file-saved box when report warnings or the debug keys are on, or always with
// `tellSaved`.
[[nodiscard]] bool SaveTableToWorkbook(CScriptDoc& doc, const std::string& name, bool interactive,
                                       const std::string& sheetName, std::string& folder,
                                       const app::CSheetTable& table, int dataMode,
                                       const std::vector<std::uint16_t>& columnWidths,
                                       const std::filesystem::path& picturePath, bool tellSaved = false);
// The same, giving the path of the file written (the name the user chose, when asked);
// nullopt when nothing was written.
[[nodiscard]] std::optional<std::string> SaveTableToWorkbookFile(
    CScriptDoc& doc, const std::string& name, bool interactive, const std::string& sheetName,
    std::string& folder, const app::CSheetTable& table, int dataMode,
    const std::vector<std::uint16_t>& columnWidths, const std::filesystem::path& picturePath,
    bool tellSaved = false);
// The same for a table handed over, without column widths or picture: an xlsx sheet takes
// the table's rows one at a time and frees each once written, so a large output is not held
// twice while it is saved.
// While the document's outputs save workbooks aside (DocumentOutputs::BeginSavingWorkbooksAside),
// an xlsx workbook is saved on a thread of its own and true means its sheet holds the table;
// FinishWorkbooksSavedAside says whether the file was written.
[[nodiscard]] bool SaveTableToWorkbook(CScriptDoc& doc, const std::string& name, bool interactive,
                                       const std::string& sheetName, std::string& folder,
                                       std::unique_ptr<app::CSheetTable> table, int dataMode);
// Waits for the workbooks saved aside and ends saving aside. A file that was not written is
// told as a save before its command returned tells it, and fails a batch run. True when every
// file was written (or none was saved aside).
[[nodiscard]] bool FinishWorkbooksSavedAside(CScriptDoc& doc);

// Writes the numeric output of the items in the data mode under the base name into the
// output folder. 0 written (or the user declined to replace the file), 1 failed.
int WriteReportOutput(CScriptDoc& doc, const std::vector<int>& items, const std::string& baseName,
                      int dataMode, bool exportFlag);

// The active end items of `items` that have a key path, in the order the hierarchy numbered
// them from the script (ties by index): the input's order, whatever order the levels are
// shown in. Groups and items without a key path are dropped.
std::vector<int> OrderByDefaultHierarchy(const CScriptDoc& doc, const std::vector<int>& items);

// The main items of the scope at the level (discontinued items included) and, for all items
// (scope 2) at every level (negative) or level 1, the helper series after them with their
// document-wide indexes (the main item count + their place among the helpers).
std::vector<int> CollectScopeItemsWithHelpers(CScriptDoc& doc, int scope, int level);

// The export of the numeric output (kind 8) with the item scope (10: the slot's own). With
// OutputDefaultHier on in a project whose levels are reordered, the items go out in the
// input's order (OrderByDefaultHierarchy). True when every file was written or there was
// nothing to write; a failure in a batch run sets
// the run's failure flag. The forecast and tracking reports (kinds 0 and 6) go one item a
// sheet into a workbook through the document's report workbook writer (none installed: the
// export fails naming the report); true only when every sheet carries its report.
bool ExportReportToFile(CScriptDoc& doc, int scope, bool exportFlag, int kind);

// The export of one report kind as a table: the kind's table built by WriteReport as its
// window shows it, saved with SaveTableToWorkbook (batch: the MODE of the command line, else
// xlsx). False when the report could not be built or the file was not written; in a batch run
// that also sets the failure flag.
bool OnExportReport(CScriptDoc& doc, int kind, int scope, bool exportFlag);

// The report kind and item scope an export command saves (the command table of the report
// exports); nullopt for a command that is none of them.
struct ReportExportCommand {
  int kind;
  int scope;
};
std::optional<ReportExportCommand> GetReportExportCommand(const CScriptDoc& doc, int commandId);

// Runs the export command through OnExportReport; false when it is no report export or the
// report was not written.
bool OnReportExportCommand(CScriptDoc& doc, int commandId);

} // namespace vantrel
