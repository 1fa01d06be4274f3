#include "app/data/data_manager/cvt_data_mgr.h"

#include <sys/stat.h>

#include <ctime>
#include <optional>
#include <system_error>

#include "app/core/hierarchy/hierarchy_input_build.h"
#include "app/core/settings/data_source_types.h"
#include "app/core/settings/inival.h"
#include "app/core/utilities/string_helpers.h"
#include "app/core/utilities/year_index.h"
#include "app/data/excel/xls_file.h"
#include "app/data/periods/period_labels.h"
#include "app/data/read_messages/read_messages.h"
#include "app/data/text_readers/delimited_text_readers.h"
#include "app/data/workbook/kit_workbook.h"
#include "platform/workbook/workbook.h"

namespace vantrel::app {

namespace fs = std::filesystem;

namespace {

// Kinds read through a sheet by the text wrappers.
constexpr int kKindRuz = 2;
constexpr int kKindGoogle = 14;

bool IsWorkbookKind(int kind) {
  return kind == 3 || kind == 7 || kind == 8 || kind == kDataSourceXls || kind == kDataSourceXlsx;
}

TextEncoding ProjectEncoding(const _inivalex& options) {
  return options.TextEncoding == static_cast<int>(TextEncoding::Utf16Le) ? TextEncoding::Utf16Le
                                                                         : TextEncoding::CodePage;
}

unsigned ProjectCodePage(const _inivalex& options) {
  return options.CodePage > 0 ? static_cast<unsigned>(options.CodePage) : 65001U;
}

char32_t CharOr(std::int32_t code, char32_t fallback) {
  return code > 0 ? static_cast<char32_t>(code) : fallback;
}

std::string BaseNameOf(const std::string& path) { return fs::path(path).stem().string(); }

// A read failure in the message list and the batch failure flag in batch mode, in a message
// box otherwise.
void ReportReadFailure(DataManagerHost& host, const std::string& text) {
  if (host.MayAskUser()) {
    host.ShowMessageBox(text);
  } else {
    host.RecordRunFailure(text);
    host.AddMessage(text, -1);
  }
}

// A quote left open swallows the rest of its line into one field: merged headings, or a
// calendar and values that no longer sit in their columns ("20,30" even reads as 2030). No
// such line can be read right, so the read fails, naming each of them. True when there is
// none.
bool ReportUnclosedQuotes(DataManagerHost& host, const CTextDataReader& reader) {
  const std::string fileName = reader.Path().filename().string();
  for (const UnclosedQuoteLine& line : reader.unclosedQuotes) {
    const std::string text = datamsg::Format(
        datamsg::kQuoteNotClosed, {std::to_string(line.row + 1), fileName, ShortenWithEllipsis(line.text)});
    if (&line == &reader.unclosedQuotes.front()) {
      ReportReadFailure(host, text);
    } else {
      AddDataWarning(host, text);
    }
  }
  return reader.unclosedQuotes.empty();
}

} // namespace

CVTDataMgr::CVTDataMgr(DataManagerHost& host, const std::string& lineText)
    : sourcePath(host.GetOptions().DataDirectory),
      sourceKind(host.GetOptions().DataMode),
      firstKind(host.GetOptions().DataMode),
      parsedLine(&host.GetOptions(), lineText),
      host_(&host) {}

const _inivalex& CVTDataMgr::Options() const { return host_->GetOptions(); }

bool CVTDataMgr::IsSortedMode() const { return Options().AutoSortInput != 0; }

void CVTDataMgr::ReportFailure(const std::string& text) { ReportReadFailure(*host_, text); }

int CVTDataMgr::GetSourceKind() const {
  const std::string extension = fs::path(name).extension().string();
  if (extension.size() > 1) {
    const int kind = DataSourceTypeFromString(extension.substr(1));
    if (kind != 999) return kind;
  }
  return sourceKind;
}

int CVTDataMgr::ReadData(InputRecordMap& records, InputRecordMap& side) {
  ResetDataErrorMessageCount();
  if (mainCollection != nullptr) mainCollection->Clear();
  int result = ReadSource(records, side);
  if (result == 0 && !IsSortedMode()) result = FinishFileOrderCollection();
  // The read's warnings past the cap, counted in one message.
  if (const std::optional<std::string> leftOut = TakeDataErrorsLeftOutMessage())
    host_->AddMessage(*leftOut, -1);
  return result;
}

int CVTDataMgr::FinishFileOrderCollection() {
  if (mainCollection == nullptr) return 0;
  FileOrderCollection& items = *mainCollection;
  const FileOrderFinish finish = items.FinishRead();
  if (finish.bracketFault != 0) {
    host_->AddMessage(datamsg::Format(finish.bracketFault, {parsedLine.szName}), -1);
    return 1;
  }
  maxDepth = items.GetItemCount() > 0 ? finish.maxDepth : 0;
  const auto& first = finish.firstHistoryDate;
  const auto& last = finish.lastHistoryDate;
  std::string failure;
  if (items.GetItemCount() > 0 && (first[2] == 0 || last[2] == 0))
    failure = datamsg::Format(datamsg::kCalendarInvalid, {parsedLine.szName});
  else if (!finish.samePeriodicity)
    failure = datamsg::Format(datamsg::kFileDifferentPeriodicities, {parsedLine.szName});
  if (!failure.empty()) {
    ReportFailure(failure);
    return 1;
  }
  host_->SetDefaultPeriodsPerCycle(first[3]);
  return 0;
}

int CVTDataMgr::ReadSource(InputRecordMap& records, InputRecordMap& side) {
  statusWord = 0;
  const int kind = GetSourceKind();
  const std::string baseName = BaseNameOf(sourcePath);
  const bool needsFile = kind != kDataSourceOdbcV5 && kind != kDataSourceOdbc && kind != kKindGoogle;
  std::error_code error;
  if (needsFile && (sourcePath.empty() || !fs::exists(sourcePath, error))) {
    host_->AddMessage(datamsg::Format(datamsg::kCannotOpenSource, {baseName}), -1);
    return 1;
  }
  int result = 0;
  if (kind == kKindRuz || kind == kDataSourceTxt || kind == kDataSourceCsv) {
    result = ReadSheetSource(kind, records, side);
  } else if (IsWorkbookKind(kind)) {
    result = ReadWorkbookSource(records, side);
  } else if (kind == kDataSourceXml) {
    return 1; // not a data source this path can read; nothing to say
  } else if (kind == kDataSourceOdbc || kind == kDataSourceSQLite) {
    result = ReadTableSource(records, side);
  } else if (kind == kDataSourceJson) {
    result = ReadJsonSource(records);
  }
  if (result != 0) return result;
  return AfterRead(kind, result);
}

int CVTDataMgr::ReadSheetSource(int kind, InputRecordMap& records, InputRecordMap& side) {
  CSheetTable sheet;
  orientation = kOrientationText;
  int result = 0;
  if (kind == kKindRuz)
    result = ReadRuzFileIntoSheet(*host_, sourcePath, sheet);
  else if (kind == kDataSourceTxt)
    result = ReadTextFileIntoSheet(*host_, sourcePath, sheet);
  else
    result = ReadCsvFileIntoSheet(*host_, sourcePath, sheet, 0, false);
  if (result != 0) return result;
  return ProcessSheet(sheet, sourcePath, records, side);
}

int CVTDataMgr::AfterRead(int kind, int result) {
  if (IsSortedMode() || mainCollection == nullptr) return result;
  const std::string baseName = BaseNameOf(sourcePath);
  mainCollection->ValidateItems(baseName, false);
  const bool hasHelpers = helperCollection != nullptr && helperCollection->GetItemCount() > 0;
  if (hasHelpers) helperCollection->ValidateItems(baseName, false);
  if (const int prepared = mainCollection->PrepareHistories(); prepared != 0) return prepared;
  if (hasHelpers)
    if (const int prepared = helperCollection->PrepareHistories(); prepared != 0) return prepared;
  const bool withMessages = host_->MayAskUser();
  result = mainCollection->ValidateItems(baseName, withMessages);
  if (hasHelpers) result = helperCollection->ValidateItems(baseName, withMessages);
  host_->SetModifiedFlag(true);
  if (result != 0) return result;
  struct stat status {};
  if (kind == kDataSourceOdbcV5 || kind == kDataSourceOdbc || ::stat(sourcePath.c_str(), &status) != 0) {
    timeStampText.clear();
    return result;
  }
  const std::time_t created = status.st_ctime;
  char buffer[64] = {};
  std::tm local{};
  ::localtime_r(&created, &local);
  std::strftime(buffer, sizeof buffer, "%a %b %d %H:%M:%S %Y\n", &local);
  timeStampText = buffer;
  const std::time_t modified = status.st_mtime;
  ::localtime_r(&modified, &local);
  modificationTime = platform::OleDate::FromFields(
      {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec});
  return result;
}

int CVTDataMgr::ReadTableSource(InputRecordMap& records, InputRecordMap& side) {
  const std::string table = parsedLine.szName;
  if (tableReader == nullptr || !tableReader->TableExists(table)) {
    ReportFailure(datamsg::Format(datamsg::kTableMissing, {table}));
    return 1;
  }
  if (!IsSortedMode()) {
    CSheetTable sheet;
    if (!tableReader->ReadTableIntoSheet(table, sheet)) return 1;
    orientation = kOrientationTable;
    return ProcessSheet(sheet, table, records, side);
  }
  // Sorted mode: the reader's own record read, or the table's sheet collected here.
  auto readRecords = [&](InputRecordMap& into, InputRecordMap& intoSide) {
    if (auto read = tableReader->ReadInputRecords(table, into, intoSide)) return *read;
    CSheetTable sheet;
    if (!tableReader->ReadTableIntoSheet(table, sheet)) return false;
    sourceCells_ = {};
    const int keyCount = sheet.FindDescriptionColumn();
    if (keyCount >= 0 && !ScreenSheetCells(sheet, keyCount, sheet.GetFirstRow() + 1, table)) return false;
    std::vector<std::string> names;
    return CollectItemRecords(sheet, false, into, intoSide, names, table);
  };
  if (Options().InclFileGrp == 0) {
    if (!readRecords(records, side)) return 1;
  } else {
    InputRecordMap temporary;
    if (!readRecords(temporary, side)) return 1;
    for (auto& [key, record] : temporary) {
      ItemKey prefixed{table};
      prefixed.insert(prefixed.end(), key.begin(), key.end());
      records[prefixed] = record;
    }
    columnNames = {datamsg::Text(datamsg::kHeadingSource)};
    const int next = tableReader->NextItemIdColumnNumber(table);
    for (int i = 0; i < next; ++i) columnNames.push_back("ItemId" + std::to_string(i));
    columnNamesCopy = columnNames;
  }
  bool blank = false;
  for (const auto& [key, record] : records) {
    bool hasEmpty = false;
    for (const auto& text : key) hasEmpty = hasEmpty || text.empty();
    if (!hasEmpty) continue;
    std::string path;
    for (const auto& text : key)
      path += (path.empty() ? "" : " > ") + (text.empty() ? std::string("NULL") : text);
    host_->AddMessage(datamsg::Text(datamsg::kBlankAttributeCell) + " - " + path, -1);
    blank = true;
  }
  return blank ? 1 : 0;
}

int CVTDataMgr::ReadWorkbookSource(InputRecordMap& records, InputRecordMap& side) {
  CSheetTable sheet;
  if (OpenSource(*host_, sourcePath, sheet, orientation) == OpenOutcome::Failed) return 1;
  if (records.empty() || !IsSortedMode() || Options().InclFileGrp != 0)
    return ProcessSheet(sheet, sourcePath, records, side);
  InputRecordMap fresh;
  InputRecordMap freshSide;
  if (const int result = ProcessSheet(sheet, sourcePath, fresh, freshSide); result != 0) return result;
  return MergeRecordMaps(*host_, records, fresh) ? 0 : 1;
}

namespace {

// The access-denied text (string 32927) as two messages, split at its line break.
void ReportAccessDenied(DataManagerHost& host, const fs::path& path) {
  const std::string text = datamsg::Format(datamsg::kAccessDenied, {path.string()});
  if (const auto lineBreak = text.find('\n'); lineBreak != std::string::npos) {
    std::string before = text.substr(0, lineBreak);
    if (!before.empty() && before.back() == '\r') before.pop_back();
    if (!before.empty()) before.pop_back(); // the full stop
    const std::string after = text.substr(lineBreak + 1);
    if (!before.empty()) host.AddMessage(before, -1);
    if (!after.empty()) host.AddMessage(after, -1);
  } else {
    host.AddMessage(text, -1);
  }
}

// Each cell the workbook reader left out, named like a value of a text file that is no
// number (the warnings of a read are capped).
void ReportUnreadableCells(DataManagerHost& host, const UnreadableCells& cells, const fs::path& path) {
  const std::string fileName = path.filename().string();
  for (const UnreadableCell& cell : cells)
    AddDataWarning(host,
                   datamsg::UnreadableCellText(cell.row, cell.column, cell.written, cell.formula, fileName));
}

} // namespace

OpenOutcome CVTDataMgr::OpenSource(DataManagerHost& host, const fs::path& path, CSheetTable& sheet,
                                   int& orientation) {
  const int kind = DataSourceTypeFromPath(path.string());
  UnreadableCells unreadable;
  if (kind == kDataSourceXls) {
    XlsFile file(host.Prompt());
    file.folder = path.parent_path();
    file.fileBaseName = path.stem().string();
    file.table = &sheet;
    file.unreadable = &unreadable;
    if (file.Open()) {
      orientation = sheet.GetOrientation();
      ReportUnreadableCells(host, unreadable, path);
      return OpenOutcome::Opened;
    }
    host.AddMessage(datamsg::Format(datamsg::kCannotOpenForReading, {path.string()}), -1);
    if (file.failure.empty()) {
      ReportAccessDenied(host, path);
    } else {
      host.AddMessage(datamsg::Format(datamsg::kWorkbookNotRead, {path.string(), file.failure}), -1);
    }
    return OpenOutcome::Failed;
  }
  if (kind != kDataSourceXlsx) return OpenOutcome::Failed;
  platform::workbook::LoadResult loaded = platform::workbook::Workbook::Load(path);
  std::string error = loaded.error;
  if (loaded.book) {
    KitWorkbook holder(std::move(loaded.book));
    if (ReadWorksheetIntoSheet(holder, sheet, kDataSheetName, &unreadable)) {
      orientation = sheet.GetOrientation();
      ReportUnreadableCells(host, unreadable, path);
      return OpenOutcome::Opened;
    }
  }
  // The system's refusal is the access text; a file that is no workbook, cut off or past a
  // limit of the reader says so.
  if (const std::optional<std::string> cause = WorkbookFailureCause(path, error)) {
    host.AddMessage(datamsg::Format(datamsg::kWorkbookNotRead, {path.string(), *cause}), -1);
  } else {
    ReportAccessDenied(host, path);
  }
  return OpenOutcome::Failed;
}

void RecomputeRecordStart(InputItemRecord& record) {
  if (record.values.empty() || record.nPpy <= 0) return;
  const int first = record.values.begin()->first;
  if (record.nPpy == 1) {
    record.nYear = first - 1;
    record.nPeriod = 1;
  } else {
    record.nYear = YearIndexOfPeriod(record.nPpy, first);
    record.nPeriod = (first - 1) % record.nPpy + 1;
  }
}

std::string JoinKey(const ItemKey& key) {
  std::string text;
  for (const auto& part : key) text += (text.empty() ? "" : " > ") + part;
  return text;
}

bool MergeRecordMaps(DataManagerHost& host, InputRecordMap& target, const InputRecordMap& source) {
  bool clean = true;
  for (const auto& [key, incoming] : source) {
    auto found = target.find(key);
    if (found == target.end()) {
      target.emplace(key, incoming);
      continue;
    }
    InputItemRecord& existing = found->second;
    for (const auto& [period, value] : incoming.values) {
      auto slot = existing.values.find(period);
      if (slot == existing.values.end()) {
        existing.values.emplace(period, value);
      } else if (slot->second == kMissingValue) {
        slot->second = value;
      } else if (value != kMissingValue && value != slot->second) {
        const std::string label = (period < 1 || existing.nPpy < 1)
                                      ? std::string()
                                      : FormatPeriodLabel(period, existing.nPpy, host.LabelStyle());
        host.AddMessage(datamsg::Format(datamsg::kMergeConflict, {JoinKey(key), label}), -1);
        clean = false;
        break;
      }
    }
    if (!existing.values.empty()) RecomputeRecordStart(existing);
  }
  return clean;
}

int ReadRuzFileIntoSheet(DataManagerHost& host, const fs::path& path, CSheetTable& sheet) {
  const _inivalex& options = host.GetOptions();
  CTextDataReader reader(path, options, host.Prompt());
  return ReadDelimitedTextLines(reader, sheet, ProjectEncoding(options), ProjectCodePage(options));
}

int ReadCsvFileIntoSheet(DataManagerHost& host, const fs::path& path, CSheetTable& sheet,
                         int leadingTextColumns, bool allText) {
  const _inivalex& options = host.GetOptions();
  CTextDataReader reader(path, options, host.Prompt());
  // The list separator follows the decimal character: a comma decimal makes it a semicolon.
  const ProgramNumberCharacters characters = reader.programCharacters;
  const char32_t separator = characters.decimal == U',' ? U';' : U',';
  const int result =
      ReadDelimitedTable(reader, sheet, ProjectEncoding(options), ProjectCodePage(options), separator,
                         characters.decimal, characters.grouping, leadingTextColumns, allText);
  return ReportUnclosedQuotes(host, reader) ? result : 1;
}

int ReadTextFileIntoSheet(DataManagerHost& host, const fs::path& path, CSheetTable& sheet) {
  const _inivalex& options = host.GetOptions();
  CTextDataReader reader(path, options, host.Prompt());
  const int result = ReadDelimitedTable(
      reader, sheet, ProjectEncoding(options), ProjectCodePage(options), CharOr(options.DelimiterChar, U'\t'),
      CharOr(options.DecimalChar, U'.'), CharOr(options.ThousandsChar, 0), 0, false);
  return ReportUnclosedQuotes(host, reader) ? result : 1;
}

} // namespace vantrel::app
