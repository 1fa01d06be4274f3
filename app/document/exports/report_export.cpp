#include "app/document/exports/report_export.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "app/core/hierarchy/hierarchy_row_services.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/core/items/json_export.h"
#include "app/core/items/series_numbers.h"
#include "app/core/settings/app_settings.h"
#include "app/core/settings/data_source_types.h"
#include "app/core/utilities/file_format_texts.h"
#include "app/core/utilities/file_helpers.h"
#include "app/core/utilities/path_helpers.h"
#include "app/core/utilities/string_helpers.h"
#include "app/data/odbc/table_names.h"
#include "app/data/workbook/numeric_output_text.h"
#include "app/data/workbook/table_export.h"
#include "app/data/workbook/workbook_save_queue.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/document/report_helpers.h"
#include "app/document/document/reports/report_frame.h"
#include "app/document/document/reports/table_export_dialogs.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/document/seams/modal_windows.h"
#include "app/document/document/view_registry.h"
#include "app/document/document/view_state/view_kinds.h"
#include "app/document/document/view_state/view_slot_state.h"
#include "app/document/exports/forecast_xml_export.h"
#include "app/document/exports/report_database_output.h"
#include "app/document/exports/report_workbook_writer.h"
#include "app/document/output/numeric_output_writer.h"
#include "app/document/reports/item_comments_report.h"
#include "app/document/reports/report_writer_cells.h"
#include "platform/files/atomic_write.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {

namespace fs = std::filesystem;

namespace {

constexpr int kScopeHotList = 1;
constexpr int kMaxFileNameBytes = 200;
constexpr std::size_t kMaxOutputPath = 260;
constexpr std::size_t kMaxDialogFolder = 255;
constexpr int kXlsxRowsPerFile = 1048576;
constexpr int kIdsPathOver255 = 2417;
constexpr int kMaxReportSheets = 200;
constexpr const char* kNumericOutputSheet = app::kDataSheetName;
constexpr const char* kLongPathFallback =
    "The file path you entered is too long. Enter a shorter file name or select a shorter file path, "
    "and then try saving the file again.";

std::string Replace(std::string text, const std::string& value) {
  if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, value);
  return text;
}

} // namespace

void ReportExportFailure(CScriptDoc& doc, const std::string& text) {
  if (!doc.RunSession().MayAskUser()) {
    doc.AddMessage(text, -1);
    doc.Log(text);
    doc.RunSession().RecordFailure(text);
    return;
  }
  doc.Prompt().Ask(
      {text, platform::PromptButtons::Ok, platform::PromptIcon::Error, platform::PromptAnswer::Ok});
}

std::string GetViewTitle(int kind) {
  const std::optional<ViewKindInfo> info = GetViewKindInfo(kind);
  if (!info || info->titleId == 0) return {};
  std::string title = platform::GetResourceString(info->titleId);
  // An exception report's title names its type: "Exceptions - Forecast vs History".
  if (info->exceptionTitleId != 0) title += " - " + platform::GetResourceString(info->exceptionTitleId);
  return title;
}

bool PathTooLong(CScriptDoc& doc, const std::string& path) {
  if (path.size() <= kMaxOutputPath) return false;
  std::string text = platform::GetResourceString(platform::kIdsPathTooLong);
  ReportExportFailure(doc, text.empty() ? kLongPathFallback : text);
  return true;
}

namespace {

void ReportNotCreated(CScriptDoc& doc, const std::string& fullName) {
  ReportExportFailure(doc, Replace(platform::GetResourceString(platform::kIdsFileCannotBeCreated), fullName));
}

std::string WithoutBlanks(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  return text;
}

// The numeric output table of the items, without the writer's leading row and column. The
// writer only reads the view's record: a file output changes nothing the window shows; the
// record keeps the column switches the output was written by.
std::unique_ptr<app::CSheetTable> BuildNumericOutputTable(CScriptDoc& doc, const std::vector<int>& items,
                                                          bool exportFlag, app::OutputColumnWidths& widths,
                                                          bool trim) {
  auto table = std::make_unique<app::CSheetTable>();
  CViewSlot& view = doc.ProjectSettings().views[kViewKindNumericOutput];
  (void)WriteNumericOutput(doc, view, items, *table, widths,
                           NumericOutputCall{false, exportFlag, nullptr, nullptr});
  StoreShownColumnSwitches(view, doc.Options());
  if (trim) {
    table->DeleteColumn(0);
    table->DeleteRow(0);
  }
  return table;
}

// Rows first..last of the table, after the heading row unless the part starts at row 0.
std::unique_ptr<app::CSheetTable> CopyPart(const app::CSheetTable& table, int first, int last) {
  auto part = std::make_unique<app::CSheetTable>(table.GetNumberCharacters());
  const int fromColumn = table.GetFirstColumn();
  int row = 0;
  if (first > 0) table.CopyRowTo(0, fromColumn, *part, row++);
  for (int source = first; source <= last; ++source) table.CopyRowTo(source, fromColumn, *part, row++);
  part->HiddenColumns() = table.HiddenColumns();
  return part;
}

// The spreadsheet channel: xlsx in one file (refused past its row limit), csv in one file,
// xls in one file while the table fits one sheet (app::kMaxPageRows rows), else in files
// "_0", "_1", ... of one full sheet each, every one starting with the heading row.
int WriteSpreadsheetOutput(CScriptDoc& doc, OverwriteQuestion& question, const std::vector<int>& items,
                           const std::string& baseName, int dataMode, bool exportFlag) {
  std::string folder = ResolveOutputFolder(doc, doc.Options().OutputDirectory);
  const std::string extension = WorkbookExtension(dataMode);
  std::string path;
  if (!ConfirmFileOverwrite(doc, question, (fs::path(folder) / ("*." + extension)).string(), baseName, path))
    return 0;
  if (PathTooLong(doc, path)) return 1;
  app::OutputColumnWidths widths;
  std::unique_ptr<app::CSheetTable> table = BuildNumericOutputTable(doc, items, exportFlag, widths, true);
  table->RemoveExcludedRows();
  const int last = table->IsEmpty() ? 0 : table->GetLastRow();
  const std::string fullName = path;
  if (dataMode == kDataSourceXlsx && last >= kXlsxRowsPerFile) {
    ReportExportFailure(doc, "Error - the numeric output has " + std::to_string(last + 1) +
                                 " rows, more than an xlsx sheet holds (1,048,576); " + fullName +
                                 " is not written. Choose xls or csv for this output.");
    return 1;
  }
  bool written = true;
  if (dataMode != kDataSourceXls || last < app::kMaxPageRows) {
    // Handed over: an xlsx sheet takes the table's rows as it frees them.
    written =
        SaveTableToWorkbook(doc, baseName, false, kNumericOutputSheet, folder, std::move(table), dataMode);
  } else {
    // Each part holds the heading and the data rows that fill the rest of one sheet.
    constexpr int kDataRows = app::kMaxPageRows - 1;
    for (int i = 0; written && 1 + i * kDataRows <= last; ++i) {
      const int first = i == 0 ? 0 : 1 + i * kDataRows;
      const int end = std::min(last, (i + 1) * kDataRows);
      const std::unique_ptr<app::CSheetTable> part = CopyPart(*table, first, end);
      std::string partFolder = folder;
      written = SaveTableToWorkbook(doc, baseName + "_" + std::to_string(i), false, kNumericOutputSheet,
                                    partFolder, *part, dataMode, {}, {});
    }
  }
  if (!written) {
    if (!doc.RunSession().MayAskUser()) ReportNotCreated(doc, fullName);
    return 1;
  }
  return 0;
}

// The target of a channel that writes one file: folder + baseName + "." + extension, asked
// about when it exists; nullopt when the user keeps the file (result 0) or the path is too long
// (result 1, told).
std::optional<std::string> ChooseTarget(CScriptDoc& doc, OverwriteQuestion& question,
                                        const std::string& baseName, const std::string& extension,
                                        int& result) {
  const std::string folder = ResolveOutputFolder(doc, doc.Options().OutputDirectory);
  std::string path;
  result = 0;
  if (!ConfirmFileOverwrite(doc, question, (fs::path(folder) / (baseName + "." + extension)).string(),
                            baseName, path))
    return std::nullopt;
  if (PathTooLong(doc, path)) {
    result = 1;
    return std::nullopt;
  }
  return path;
}

// The text channel (Ruz, txt): the table as the writer made it.
int WriteTextOutput(CScriptDoc& doc, OverwriteQuestion& question, const std::vector<int>& items,
                    const std::string& baseName, int dataMode) {
  int result = 0;
  const std::optional<std::string> path =
      ChooseTarget(doc, question, baseName, DataSourceTypeToString(dataMode), result);
  if (!path) return result;
  app::OutputColumnWidths widths;
  std::unique_ptr<app::CSheetTable> table = BuildNumericOutputTable(doc, items, true, widths, false);
  const app::CNumericOutputText writer(doc.Options(), dataMode);
  if (writer.WriteNumericOutputTable(*path, *table, widths) != app::OutputFileResult::Written) {
    ReportNotCreated(doc, *path);
    return 1;
  }
  return 0;
}

// The XML channel: the forecast document, UTF-16 LE with a byte-order mark. Characters XML
// cannot hold are replaced and told in one warning.
int WriteXmlOutput(CScriptDoc& doc, OverwriteQuestion& question, const std::vector<int>& items,
                   const std::string& baseName) {
  int result = 0;
  const std::optional<std::string> path = ChooseTarget(doc, question, baseName, "xml", result);
  if (!path) return result;
  int replaced = 0;
  std::error_code error;
  if (!WriteForecastXmlFile(doc, items, *path, replaced, error)) {
    ReportNotCreated(doc, *path);
    return 1;
  }
  if (replaced > 0)
    doc.AddMessage("Warning - " + std::to_string(replaced) +
                       " characters that XML cannot hold were replaced by U+FFFD in " + *path + ".",
                   -1);
  return 0;
}

// What the JSON lines of an item hold: its keys, calendar and history in base units.
ItemExportSource MakeItemExportSource(CScriptDoc& doc, int index, const CItem& item) {
  ItemExportSource source;
  source.headings = doc.ReadState().LevelNames();
  doc.MainHierarchy().GetAncestorNames(index, source.attributes);
  source.attributes.push_back(item.line.szName);
  source.description = item.strDescription;
  source.firstYear = item.nY1;
  source.firstPeriod = item.nP1;
  source.periodsPerYear = item.nPpy;
  source.periodsPerCycle = item.nPpc;
  const int first = item.GetFirstHistoryPeriod(false);
  const int last = item.GetLastHistoryPeriod(false);
  for (int period = first; period <= last; ++period)
    source.history.push_back(item.GetSeriesValue(kSeriesHistory, period, false));
  source.unitFactor = [&item](int period) { return item.GetCurrentUnitFactor(period); };
  return source;
}

// The JSON channel: one compact JSON text per item, each ending in CRLF, UTF-8 without a
// byte-order mark; the first carries the file's metadata and headings.
int WriteJsonOutput(CScriptDoc& doc, OverwriteQuestion& question, const std::vector<int>& items,
                    const std::string& baseName) {
  int result = 0;
  const std::optional<std::string> path = ChooseTarget(doc, question, baseName, "json", result);
  if (!path) return result;
  std::string text;
  JsonDocument json;
  bool first = true;
  for (const int index : items) {
    const CItem* item = doc.GetItem(index);
    if (item == nullptr) continue;
    json = JsonDocument();
    text += ExportItemData(MakeItemExportSource(doc, index, *item), json, first);
    text += "\r\n";
    first = false;
  }
  if (!platform::WriteFileAtomically(*path, text)) {
    ReportNotCreated(doc, *path);
    return 1;
  }
  return 0;
}

int WriteOutput(CScriptDoc& doc, OverwriteQuestion& question, const std::vector<int>& items,
                const std::string& baseName, int dataMode, bool exportFlag) {
  switch (dataMode) {
    case kDataSourceXls:
    case kDataSourceXlsx:
    case kDataSourceCsv:
      return WriteSpreadsheetOutput(doc, question, items, baseName, dataMode, exportFlag);
    case kDataSourceRuz:
    case kDataSourceTxt:
      return WriteTextOutput(doc, question, items, baseName, dataMode);
    case kDataSourceXml:
      return WriteXmlOutput(doc, question, items, baseName);
    case kDataSourceJson:
      return WriteJsonOutput(doc, question, items, baseName);
    default:
      ReportExportFailure(doc, "Error - the numeric output in data mode " + std::to_string(dataMode) + " (" +
                                   DataSourceTypeToString(dataMode) +
                                   ") is not written: this build does not write that output.");
      return 1;
  }
}

// The numeric output keeps the input's order when OutputDefaultHier asks for it and the
// levels are shown in another order.
std::vector<int> InOutputOrder(const CScriptDoc& doc, std::vector<int> items) {
  if (doc.Options().OutputDefaultHier == 0 || doc.ProjectSettings().IsIdentityAttributeMap()) return items;
  return OrderByDefaultHierarchy(doc, items);
}

std::vector<int> CollectExportItems(CScriptDoc& doc, int scope) {
  std::vector<int> inScope;
  if (scope == kScopeHotList) {
    inScope = doc.HotList();
  } else if (doc.GetMainItemCount() > 0) {
    doc.MainHierarchy().CollectItemsInScope(inScope, scope, false, -1);
  }
  std::vector<int> items;
  FilterOutputItems(doc, inScope, items, kOutputItemsNumericOutput);
  return items;
}

// Outside a batch run the user chooses the file; nullopt when the export ends here.
struct ChosenOutput {
  std::string baseName;
  int dataMode = 0;
};
std::optional<ChosenOutput> ChooseOutputFile(CScriptDoc& doc, const std::string& defaultName, int dataMode) {
  if (!doc.RunSession().MayAskUser()) return ChosenOutput{defaultName, dataMode};
  const app::ExportDialogs dialogs = TableExportDialogs(doc);
  const std::string extension = DataSourceTypeToString(dataMode);
  const app::SaveFileRequest request{extension, BuildFileFilterForKeyword(extension), defaultName,
                                     doc.Options().OutputDirectory};
  const std::optional<fs::path> chosen = dialogs.chooseFile ? dialogs.chooseFile(request) : std::nullopt;
  if (!chosen) return std::nullopt;
  const std::string folder = chosen->parent_path().string();
  if (folder.size() > kMaxDialogFolder) {
    AddMessageFromResource(&doc, kIdsPathOver255, {}, -1);
    return std::nullopt;
  }
  if (!app::TargetWritable(*chosen, doc.Prompt())) return std::nullopt;
  doc.Options().OutputDirectory = folder;
  std::string chosenExtension = chosen->extension().string();
  if (!chosenExtension.empty()) chosenExtension.erase(0, 1);
  return ChosenOutput{chosen->stem().string(), DataSourceTypeFromString(chosenExtension)};
}

bool FailWithoutWriter(CScriptDoc& doc, const std::string& text) {
  ReportExportFailure(doc, text);
  return false;
}

// The ERP output's text file: "<name>[ - <layout>].txt" in the folder of the ERP settings
// (else the report folder), comma-delimited with quoted texts and a point as the decimal
// character, whatever the numeric output's text options say, and every record ending in
// CR LF, so the ERP import reads one record a line. True when the file was written.
bool WriteErpOutputFile(CScriptDoc& doc, std::string name, const app::CSheetTable& table) {
  const std::string& layout = doc.Options().BatchJob.Bookmark;
  if (doc.RunSession().FollowsJobOptions() && !layout.empty()) name += " - " + layout;
  std::string folder = ResolveOutputFolder(doc, doc.Options().OutputDirectory);
  if (const std::string& own = doc.ProjectSettings().EpicorSettings.outputFolder; !own.empty()) folder = own;
  const std::string path = (fs::path(folder) / (MakeSafeFileName(name) + ".txt")).string();
  if (PathTooLong(doc, path)) return false;
  _inivalex options = doc.Options();
  options.UseQuotes = 1;
  options.FieldDelimiter = ',';
  options.OutputDecimal = '.';
  const app::CNumericOutputText writer(options, app::kOutputModeTxt);
  if (writer.WriteNumericOutputFile(path, table, {}, ",", "\r\n") != app::OutputFileResult::Written) {
    ReportNotCreated(doc, path);
    return false;
  }
  if (const auto& windows = doc.Services().modalWindows; windows && doc.RunSession().MayAskUser())
    windows->ShowFileSaved(path);
  return true;
}

// The kinds whose window always shows the active item.
bool IsSingleItemView(int kind) {
  return kind == 0 || kind == 2 || kind == 3 || kind == 6 || kind == 11 || kind == 21;
}

// A failed export in a batch run fails the run; true when the export succeeded.
bool FinishExport(CScriptDoc& doc, int result) {
  if (result != 0 && !doc.RunSession().MayAskUser()) doc.RunSession().RecordFailure();
  return result == 0;
}

// An output whose item scope holds no items writes nothing, and that is no failure: the
// user hears of it in a box, a batch run in its message list and session log, naming the
// output and the scope, so that a missing file is never silent.
void TellNoItemsToExport(CScriptDoc& doc, int kind, int scope) {
  if (doc.RunSession().MayAskUser()) {
    doc.Prompt().Ask({platform::GetResourceString(platform::kIdsNoItemsToExport), platform::PromptButtons::Ok,
                      platform::PromptIcon::Information, platform::PromptAnswer::Ok});
    return;
  }
  const std::string text = "Warning - " + GetViewTitle(kind) + " is not written: its item scope (" +
                           ItemScopeName(scope) + ") holds no items.";
  doc.AddMessage(text, -1);
  doc.Log(text);
}

// The forecast and tracking reports go one item a sheet: more than kMaxReportSheets items
// are asked about outside a batch run. The workbook is written by the writer the program
// installed; without one the export fails by name.
bool ExportReportWorkbook(CScriptDoc& doc, int kind, int scope) {
  const std::vector<int> items = CollectExportItems(doc, scope);
  const bool batch = !doc.RunSession().MayAskUser();
  if (static_cast<int>(items.size()) > kMaxReportSheets && !batch) {
    std::string text = platform::GetResourceString(platform::kIdsReportTabsWarning);
    if (const auto at = text.find("%d"); at != std::string::npos)
      text.replace(at, 2, std::to_string(items.size()));
    if (doc.Prompt().Ask({text, platform::PromptButtons::OkCancel, platform::PromptIcon::Warning,
                          platform::PromptAnswer::Ok}) != platform::PromptAnswer::Ok)
      return true;
  }
  if (items.empty()) {
    TellNoItemsToExport(doc, kind, scope);
    return true;
  }
  const std::shared_ptr<ReportWorkbookWriter> writer = doc.Services().reportWorkbooks;
  const std::string namePart = doc.Location().PathName().empty()
                                   ? doc.Location().Title()
                                   : app::GetPathBaseName(doc.Location().PathName());
  // The report workbooks are xlsx when the project or the program writes xlsx, else xls.
  const bool xlsx = doc.Options().ReportDataMode == kDataSourceXlsx ||
                    doc.Settings()->Options.ReportDataMode == kDataSourceXlsx;
  const std::optional<ChosenOutput> chosen =
      ChooseOutputFile(doc, GetReportFileTitle(doc, kind, namePart), xlsx ? kDataSourceXlsx : kDataSourceXls);
  if (!chosen) return true;
  const ReportWorkbookResult result = writer->WriteReportWorkbook(
      doc, items, chosen->baseName, chosen->dataMode, kind == kViewKindTrackingReport);
  return FinishExport(doc, result.Succeeded() ? 0 : 1);
}

// One numeric output per data line (enabled lines of kind 1 or 3 with items to write), named
// after the line's data file. Returns 0 when every file was written or the user cancelled.
int ExportPerLine(CScriptDoc& doc, bool exportFlag) {
  const int dataMode = doc.Options().ReportDataMode;
  const bool toDatabase = dataMode == kDataSourceOdbc || dataMode == kDataSourceSQLite;
  struct LineOutput {
    std::string baseName;
    std::vector<int> items;
  };
  std::vector<LineOutput> outputs;
  const std::vector<CScriptDoc::SourceLine>& lines = doc.ReadState().SourceLines();
  for (std::size_t b = 0; b < lines.size(); ++b) {
    const CScriptDoc::SourceLine& line = lines[b];
    if (!line.shown || (line.kind != 1 && line.kind != 3)) continue;
    std::vector<int> inLine;
    CollectLineItems(doc, static_cast<int>(b), inLine);
    // A database output names its table after the data file alone.
    const std::string stem = fs::path(line.sourcePath).stem().string();
    LineOutput output{
        toDatabase ? data::SanitizeTableName(stem) : MakeSafeFileName(doc.Options().ForecastPrefix + stem),
        {}};
    FilterOutputItems(doc, inLine, output.items, kOutputItemsNumericOutput);
    output.items = InOutputOrder(doc, std::move(output.items));
    if (!output.items.empty()) outputs.push_back(std::move(output));
  }
  if (outputs.empty()) {
    // Sorted input keeps no data line per item: writing nothing would pass for success.
    ReportExportFailure(doc,
                        "Error - the numeric output in one file per data line is not written: no item "
                        "to write is tied to a data line.");
    return 1;
  }
  if (toDatabase) {
    int result = 0;
    const std::optional<std::string> connect =
        OutputConnectString(doc, GetReportFileTitle(doc, kViewKindNumericOutput, {}), result);
    if (!connect) return result;
    for (const LineOutput& output : outputs)
      if (WriteReportOdbc(doc, output.items, output.baseName, *connect) != 0) result = 1;
    return result;
  }
  if (doc.RunSession().MayAskUser()) {
    std::vector<std::string> files;
    for (const LineOutput& output : outputs)
      files.push_back(output.baseName + "." + DataSourceTypeToString(dataMode));
    if (!doc.Services().dialogs->ConfirmOutputFiles(files, doc.Options().OutputDirectory)) return 0;
  }
  // No save dialog confirmed these paths: an existing file is asked about, until the user
  // answers yes to all or cancels. Every line is written even after one failed; any failure
  // fails the export.
  OverwriteQuestion question;
  question.ask = [&doc](const std::string& path) {
    return doc.Services().dialogs->AskToReplaceFile(
        FormatTextArguments(platform::GetResourceString(platform::kIdsReplaceExistingTable), {path}));
  };
  int result = 0;
  for (const LineOutput& output : outputs)
    if (WriteOutput(doc, question, output.items, output.baseName, dataMode, exportFlag) != 0) result = 1;
  return result;
}

} // namespace

std::string GetProjectBaseName(const CScriptDoc& doc) {
  std::string title = doc.Location().Title();
  constexpr std::string_view kZip = ".vtzip";
  if (title.size() >= kZip.size()) {
    std::string tail = title.substr(title.size() - kZip.size());
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (tail == kZip) title.resize(title.size() - kZip.size());
  }
  return title;
}

std::string GetReportFileTitle(const CScriptDoc& doc, int kind, const std::string& name) {
  std::string part = name.empty() ? GetProjectBaseName(doc) : name;
  const std::string& title = doc.Options().BatchJob.Title;
  if (doc.RunSession().FollowsJobOptions() && !title.empty()) part = title;
  std::string result = doc.Options().ForecastPrefix + part;
  if (kind != -1) result += " " + GetViewTitle(kind);
  return MakeSafeFileName(result);
}

std::string ResolveOutputFolder(CScriptDoc& doc, const std::string& path) {
  const std::string& given = doc.Options().BatchJob.OutputDir;
  if (!doc.RunSession().FollowsJobOptions() || given.empty()) return path;
  if (!app::IsExistingFolder(given)) {
    doc.AddMessage(Replace(platform::GetResourceString(platform::kIdsFolderUnavailable), given), -1);
    return path;
  }
  return (fs::path(given) / app::GetPathFileName(path)).string();
}

std::string MakeSafeFileName(std::string_view name) {
  // Cut at the byte limit on a character boundary, so the cut never leaves half a character.
  std::size_t end = 0;
  while (end < name.size()) {
    const unsigned char c = static_cast<unsigned char>(name[end]);
    const std::size_t length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    if (end + length > kMaxFileNameBytes) break;
    end = std::min(name.size(), end + length);
  }
  std::string safe(name.substr(0, end));
  app::ReplaceInvalidFileNameChars(safe);
  if (safe.empty()) return "_";
  // A leading "-" reads as an option to a tool, a leading "." hides the file or climbs a folder.
  if (safe.front() == '-' || safe.front() == '.') safe.front() = '_';
  return safe;
}

std::string WorkbookExtension(int dataMode) {
  switch (dataMode) {
    case kDataSourceXls:
      return "xls";
    case kDataSourceCsv:
      return "csv";
    case kDataSourceTxt:
      return "txt";
    default:
      return "xlsx";
  }
}

bool SaveTableToWorkbook(CScriptDoc& doc, const std::string& name, bool interactive,
                         const std::string& sheetName, std::string& folder, const app::CSheetTable& table,
                         int dataMode, const std::vector<std::uint16_t>& columnWidths,
                         const fs::path& picturePath, bool tellSaved) {
  return SaveTableToWorkbookFile(doc, name, interactive, sheetName, folder, table, dataMode, columnWidths,
                                 picturePath, tellSaved)
      .has_value();
}

namespace {

// The saving of SaveTableToWorkbookFile around `exportTable`, which writes the file through the
// table export with the dialogs, options, question, folder, file name and extension given.
template <typename ExportTable>
std::optional<std::string> SaveWorkbookFile(CScriptDoc& doc, const std::string& name, bool interactive,
                                            std::string& folder, int dataMode, bool tellSaved,
                                            ExportTable exportTable) {
  app::ExportOptions options = app::ExportOptionsOf(doc.RunSession().Settings());
  options.thousandsSeparators = doc.Options().ShowThousands != 0;
  // A text holding a quote or the separator is quoted, so a reader keeps its columns.
  options.quoteWhenNeeded = true;
  std::string fileName = MakeSafeFileName(name) + "." + WorkbookExtension(dataMode);
  const std::string extension = WorkbookExtension(dataMode);
  const bool written = exportTable(TableExportDialogs(doc), options,
                                   interactive && doc.RunSession().MayAskUser(), folder, fileName, extension);
  // The workbook writers tell their own failures; a text file's is told here.
  if (!written && (dataMode == kDataSourceCsv || dataMode == kDataSourceTxt) && doc.RunSession().MayAskUser())
    ReportNotCreated(doc, (fs::path(folder) / fileName).string());
  // Warnings asked for (or the debug keys): the user is told where the file went.
  if (!written) return std::nullopt;
  const std::string path = (fs::path(folder) / fileName).string();
  const auto& windows = doc.Services().modalWindows;
  if (windows && doc.RunSession().MayAskUser() &&
      (tellSaved || doc.Options().ReportWarnings != 0 || doc.IsDebugMode()))
    windows->ShowFileSaved(path);
  return path;
}

} // namespace

std::optional<std::string> SaveTableToWorkbookFile(CScriptDoc& doc, const std::string& name, bool interactive,
                                                   const std::string& sheetName, std::string& folder,
                                                   const app::CSheetTable& table, int dataMode,
                                                   const std::vector<std::uint16_t>& columnWidths,
                                                   const fs::path& picturePath, bool tellSaved) {
  return SaveWorkbookFile(doc, name, interactive, folder, dataMode, tellSaved,
                          [&](const app::ExportDialogs& dialogs, app::ExportOptions& options, bool ask,
                              std::string& target, std::string& fileName, const std::string& extension) {
                            return app::ExportTableToExcel(dialogs, options, ask, target, fileName, extension,
                                                           65001, table, columnWidths, sheetName,
                                                           picturePath);
                          });
}

bool SaveTableToWorkbook(CScriptDoc& doc, const std::string& name, bool interactive,
                         const std::string& sheetName, std::string& folder,
                         std::unique_ptr<app::CSheetTable> table, int dataMode) {
  return SaveWorkbookFile(doc, name, interactive, folder, dataMode, false,
                          [&](const app::ExportDialogs& dialogs, app::ExportOptions& options, bool ask,
                              std::string& target, std::string& fileName, const std::string& extension) {
                            options.saveAside = doc.Outputs().WorkbooksSavedAside();
                            return app::ExportTableToExcel(dialogs, options, ask, target, fileName, extension,
                                                           65001, std::move(table), {}, sheetName, {});
                          })
      .has_value();
}

bool FinishWorkbooksSavedAside(CScriptDoc& doc) {
  const std::unique_ptr<app::WorkbookSaveQueue> saves = doc.Outputs().EndSavingWorkbooksAside();
  if (!saves) return true;
  const std::vector<fs::path> failed = saves->Finish();
  // Each failure is told as a save before its command returned would have told it.
  for (const fs::path& path : failed) {
    app::ShowWriteError(doc.Prompt(), path);
    if (!doc.RunSession().MayAskUser()) ReportNotCreated(doc, path.string());
    (void)FinishExport(doc, 1);
  }
  return failed.empty();
}

int WriteReportOutput(CScriptDoc& doc, const std::vector<int>& items, const std::string& baseName,
                      int dataMode, bool exportFlag) {
  OverwriteQuestion question;
  question.answer = kOverwriteYesToAll;
  return WriteOutput(doc, question, items, baseName, dataMode, exportFlag);
}

std::vector<int> OrderByDefaultHierarchy(const CScriptDoc& doc, const std::vector<int>& items) {
  std::vector<int> ordered;
  for (const int index : items) {
    const CItem* item = doc.GetItem(index);
    if (item != nullptr && item->line.nKind == kLineItem && !item->bInactive && !item->dataPath.empty())
      ordered.push_back(index);
  }
  std::stable_sort(ordered.begin(), ordered.end(), [&doc](int left, int right) {
    const int a = doc.GetItem(left)->nEndItemNumber;
    const int b = doc.GetItem(right)->nEndItemNumber;
    return a != b ? a < b : left < right;
  });
  return ordered;
}

std::vector<int> CollectScopeItemsWithHelpers(CScriptDoc& doc, int scope, int level) {
  std::vector<int> items;
  if (doc.GetMainItemCount() > 0) doc.MainHierarchy().CollectItemsInScope(items, scope, true, level);
  if (scope != kScopeAll || (level >= 0 && level != 1)) return items;
  const int helpers = doc.HelperItems().GetItemCount();
  for (int i = 0; i < helpers; ++i)
    if (const CItem* helper = doc.HelperItems().GetItemAt(i);
        helper != nullptr && IsNonForecastKind(helper->line.nKind))
      items.push_back(doc.GetMainItemCount() + i);
  return items;
}

bool ExportReportToFile(CScriptDoc& doc, int scope, bool exportFlag, int kind) {
  const bool batch = !doc.RunSession().MayAskUser();
  if (batch && doc.RunSession().Failed()) return false;
  const CViewSlot& slot = doc.ProjectSettings().views[kind];
  int effectiveScope = scope == kScopeOfSlot ? slot.contentVariant : scope;
  if (kind != kViewKindNumericOutput) {
    // The forecast and tracking reports show the active item unless asked for more.
    if (scope == kScopeOfSlot && IsSingleItemView(kind)) effectiveScope = kScopeActiveItem;
    return ExportReportWorkbook(doc, kind, effectiveScope);
  }
  if (doc.Options().OutputSingleFile == 0 && effectiveScope >= kScopeAll)
    return FinishExport(doc, ExportPerLine(doc, exportFlag));
  const std::vector<int> items = InOutputOrder(doc, CollectExportItems(doc, effectiveScope));
  if (items.empty()) {
    TellNoItemsToExport(doc, kind, effectiveScope);
    return true;
  }
  const std::string namePart = doc.Location().PathName().empty()
                                   ? doc.Location().Title()
                                   : app::GetPathBaseName(doc.Location().PathName());
  const std::string defaultName = GetReportFileTitle(doc, kind, namePart);
  const int dataMode = doc.Options().ReportDataMode;
  if (dataMode == kDataSourceOdbc || dataMode == kDataSourceSQLite)
    return FinishExport(doc, ExportNumericOutputToDatabase(doc, items, defaultName, exportFlag));
  const std::optional<ChosenOutput> chosen = ChooseOutputFile(doc, defaultName, dataMode);
  if (!chosen) return true;
  return FinishExport(doc, WriteReportOutput(doc, items, chosen->baseName, chosen->dataMode, exportFlag));
}

bool OnExportReport(CScriptDoc& doc, int kind, int scope, bool exportFlag) {
  const bool batch = !doc.RunSession().MayAskUser();
  if (batch && doc.RunSession().Failed()) return false;
  const std::string name = GetReportFileTitle(doc, kind, {});
  const std::string sheetName = WithoutBlanks(GetViewTitle(kind));
  const CViewSlot slotCopy = CopyViewSlot(doc.ProjectSettings().views[kind], doc.Options());
  app::CSheetTable table;
  const ReportResult report = WriteReport(doc, kind, scope, table, exportFlag);
  if (report.outcome != ReportOutcome::Written) {
    doc.ProjectSettings().views[kind] = slotCopy;
    return FailWithoutWriter(
        doc, "Error - " + GetViewTitle(kind) + " is not written. " + ReportOutcomeText(report, kind));
  }
  if (kind != ToInt(ViewKind::EpicorOutput)) {
    // A report of no items would be its headings alone: as for the numeric output, nothing
    // is written.
    const int effectiveScope = scope == kScopeOfSlot ? slotCopy.contentVariant : scope;
    if (CollectReportItems(doc, slotCopy, effectiveScope, -1).empty()) {
      doc.ProjectSettings().views[kind] = slotCopy;
      TellNoItemsToExport(doc, kind, effectiveScope);
      return true;
    }
  }
  table.DeleteColumn(0);
  table.DeleteRow(0);
  if (kind == ToInt(ViewKind::EpicorOutput)) {
    const bool written = WriteErpOutputFile(doc, name, table);
    doc.ProjectSettings().views[kind] = slotCopy;
    return FinishExport(doc, written ? 0 : 1);
  }
  std::string folder = ResolveOutputFolder(doc, doc.Options().OutputDirectory);
  // A batch run saves in the MODE of its command line (xls, xlsx, csv or txt), else xlsx.
  const int batchMode = doc.Options().BatchJob.BatchDataMode;
  const bool tableMode = batchMode == kDataSourceXls || batchMode == kDataSourceXlsx ||
                         batchMode == kDataSourceCsv || batchMode == kDataSourceTxt;
  const int dataMode = batch && tableMode ? batchMode : kDataSourceXlsx;
  const bool written = SaveTableToWorkbook(doc, name, !batch, sheetName, folder, table, dataMode, {}, {});
  doc.ProjectSettings().views[kind] = slotCopy;
  if (!written) {
    if (batch)
      ReportNotCreated(doc, (fs::path(folder) / (name + "." + WorkbookExtension(dataMode))).string());
    return false;
  }
  // A batch run's output folder is its own: the project keeps the folder the user chose.
  if (!batch) doc.Options().OutputDirectory = folder;
  return true;
}

std::optional<ReportExportCommand> GetReportExportCommand(const CScriptDoc& doc, int commandId) {
  const int items = doc.Options().ExportItems;
  const bool records = doc.Options().OverrideMode83 != 0;
  switch (commandId) {
    case ID_EXPORT_OVERRIDES_REPORT:
      return ReportExportCommand{records ? kViewKindOverrideRecords : kViewKindOverrideReport, items};
    case ID_EXPORT_OVERRIDES_FILE:
      return records ? ReportExportCommand{kViewKindOverrideRecords, kScopeAll}
                     : ReportExportCommand{kViewKindOverrideFile, items};
    case ID_EXPORT_OVERRIDE_RECORDS:
      return ReportExportCommand{kViewKindOverrideRecords, kScopeAll};
    case ID_EXPORT_OVERRIDES_TRANS_REPORT:
      return ReportExportCommand{kViewKindOverrideTransactions, items};
    case ID_EXPORT_ITEM_COMMENTS_REPORT:
      return ReportExportCommand{kViewKindItemComments, items};
    case ID_EXPORT_OUTLIERS_REPORT:
      return ReportExportCommand{kViewKindOutlierReport, items};
    case ID_EXPORT_PROD_MAPPING_REPORT:
    case ID_EXPORT_PROD_MAPPING_REPORT_2:
      return ReportExportCommand{kViewKindProductMappingReport, items};
    case ID_EXPORT_PROD_MAPPING_OUTPUT:
    case ID_EXPORT_PROD_MAPPING_OUTPUT_2:
      return ReportExportCommand{kViewKindProductMappingFile, items};
    case ID_EXPORT_MAPPED_HIST_OUTPUT:
    case ID_EXPORT_MAPPED_HIST_OUTPUT_2:
      return ReportExportCommand{kViewKindMappedHistoryFile, items};
    case ID_EXPORT_ITEM_REPORT:
      return ReportExportCommand{kViewKindItemReport, items};
    case IDM_EXPORT_EXCEPT_VS_HIST:
      return ReportExportCommand{ToInt(ViewKind::ExceptionsVsHistory), items};
    case IDM_EXPORT_EXCEPT_FORECASTS_VS_ARCH:
      return ReportExportCommand{ToInt(ViewKind::ExceptionsVsArchive), items};
    case IDM_EXPORT_EXCEPT_ARCH_VS_ACTUAL:
      return ReportExportCommand{ToInt(ViewKind::ExceptionsAccuracy), items};
    case IDM_EXPORT_EXCEPT_CUSTOM:
      return ReportExportCommand{ToInt(ViewKind::ExceptionsCustom), items};
    case IDM_EXPORT_EXCEPT_WATERFALL:
      return ReportExportCommand{ToInt(ViewKind::ExceptionsWaterfall), items};
    case IDM_EXPORT_EXCEPT_FVA_GLOBAL:
      return ReportExportCommand{ToInt(ViewKind::ExceptionsFvaGlobal), items};
    case ID_EXPORT_EPICOR_OUTPUT:
      return ReportExportCommand{ToInt(ViewKind::EpicorOutput), items};
    default:
      return std::nullopt;
  }
}

bool OnReportExportCommand(CScriptDoc& doc, int commandId) {
  const std::optional<ReportExportCommand> command = GetReportExportCommand(doc, commandId);
  return command && OnExportReport(doc, command->kind, command->scope, true);
}

} // namespace vantrel
