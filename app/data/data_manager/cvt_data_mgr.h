// CVTDataMgr: the data manager of one input source of a project. Reading a source means
// turning the file or table into a CSheetTable, checking and reshaping the sheet, and then
// either building the line's items in file order (AutoSortInput off) or collecting one
// InputItemRecord per item key into the caller's sorted record map (AutoSortInput on, the
// default). JSON sources fill the record map directly.
//
// Every int result is 0 for success and 1 for failure; the messages of a failure are in the
// document's message list (or were shown) when it returns.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/core/items/parsed_line.h"
#include "app/data/data_manager/data_manager_host.h"
#include "app/data/data_manager/sheet_values.h"
#include "app/data/sheet/cell_value.h"
#include "app/data/sheet/sheet_table.h"
#include "app/data/text_readers/delimited_text_readers.h"
#include "platform/time/ole_date.h"

namespace vantrel::app {

// What OpenSource made of a workbook: a name, so the meaning cannot be read backwards.
enum class OpenOutcome { Opened, Failed };

// The orientation a sheet came with: from a workbook's corner keyword (1 "HORIZONTAL",
// 2 "VERTICAL", anything else none), a text file (none) or a database table (none).
inline constexpr int kOrientationText = -1;
inline constexpr int kOrientationTable = 2147483647;

class CVTDataMgr {
 public:
  CVTDataMgr(DataManagerHost& host, const std::string& lineText);
  virtual ~CVTDataMgr() = default;
  CVTDataMgr(const CVTDataMgr&) = delete;
  CVTDataMgr& operator=(const CVTDataMgr&) = delete;

  // The full read of the line; in file-order mode the main collection is finished after it.
  int ReadData(InputRecordMap& records, InputRecordMap& side);
  // Reads the source by its kind.
  int ReadSource(InputRecordMap& records, InputRecordMap& side);
  // Opens the workbook and processes its data sheet; a second workbook feeding a non-empty
  // sorted map is merged into it.
  int ReadWorkbookSource(InputRecordMap& records, InputRecordMap& side);
  // Opens an .xls or .xlsx workbook and reads its "DLKDATA" sheet (xlsx: the first sheet
  // when none has that name) into the sheet; `orientation` takes the sheet's corner keyword.
  [[nodiscard]] static OpenOutcome OpenSource(DataManagerHost& host, const std::filesystem::path& path,
                                              CSheetTable& sheet, int& orientation);
  // The kind named by the name text's extension when it is a known keyword, else the stored kind.
  int GetSourceKind() const;

  // Processing of a read sheet (process_sheet.cpp); the sheet is consumed.
  int ProcessSheet(CSheetTable& sheet, const std::string& sourcePath, InputRecordMap& records,
                   InputRecordMap& side);
  // Sorted mode: one record per item key (item_record_collection.cpp). True on success.
  bool CollectItemRecords(CSheetTable& sheet, bool isLong, InputRecordMap& records, InputRecordMap& side,
                          std::vector<std::string>& names, const std::string& sourcePath);
  // The row's four calendar cells read into the record (a missing cell leaves its field);
  // false, after the read failure that names the cell, when one is outside the supported
  // calendar (item_record_collection.cpp).
  bool ReadRowCalendar(const CSheetTable& sheet, int row, int firstCalendarColumn, const ItemKey& key,
                       InputItemRecord& record, const std::string& fileName);
  // A long table (one value per row) into the wide layout. True on success.
  bool ConvertLongTable(const CSheetTable& longSheet, CSheetTable& wideSheet);
  // The cells of the data rows (from firstDataRow on) checked before the sheet is reshaped
  // (sheet_screening.cpp): a calendar cell beyond the supported calendar fails the read
  // (false, after its message); a history cell that holds no number the engine can keep is
  // reported and emptied, so every later step reads it as a missing value.
  bool ScreenSheetCells(CSheetTable& sheet, int keyCount, int firstDataRow, const std::string& fileName);
  // File-order mode: the grouped sheet's rows become the main collection's items
  // (file_order_items.cpp).
  int BuildItemsInFileOrder(const CSheetTable& grouped, bool isLong, bool readAttributes, int attributeCount,
                            const std::map<int, CellValue>& dates, const std::string& fileName);
  // The heading values at or after the first history column as the project's period labels
  // (only when more than two are found).
  void ApplyDateLabels(const std::map<int, CellValue>& dates, int year, int period, int periodsPerYear,
                       int firstHistoryColumn);
  // JSON source: item objects straight into the record map (json_source.cpp).
  int ReadJsonSource(InputRecordMap& records);

  // ---- Members ----
  std::string name;       // the source's name text (the file's base name)
  std::string secondText; // kept for the derived script line
  std::string timeStampText;
  platform::OleDate modificationTime = platform::OleDate::Null();
  std::string sourcePath;
  int sourceKind = 0;
  int firstKind = 0;
  int statusWord = 0;
  CParsedLine parsedLine;
  int maxDepth = 0;
  std::vector<std::string> columnNames;
  std::vector<std::string> columnNamesCopy;
  int orientation = kOrientationText;
  // The project's decimal and grouping characters: texts are read as numbers with them,
  // never with the process locale.
  ProgramNumberCharacters numberCharacters = ProgramNumberCharacters::FromLocale();
  // Borrowed: the line's file-order collections and the database reader (null: none).
  FileOrderCollection* mainCollection = nullptr;
  FileOrderCollection* helperCollection = nullptr;
  InputTableReader* tableReader = nullptr;

 protected:
  DataManagerHost& Host() const { return *host_; }
  const _inivalex& Options() const;

 private:
  int ReadSheetSource(int kind, InputRecordMap& records, InputRecordMap& side);
  int ReadTableSource(InputRecordMap& records, InputRecordMap& side);
  int AfterRead(int kind, int result);
  int FinishFileOrderCollection();
  // File-order steps of ProcessSheet: level selection, attribute columns, checks, the
  // grouped sheet and the items.
  int BuildFromSheet(CSheetTable& work, int keyCount, bool isLong, bool namesBuilt,
                     const std::string& fileName);
  // Reports a failure the way the read path does: the message list and the batch failure
  // flag in batch mode, a message box otherwise.
  void ReportFailure(const std::string& text);
  bool IsSortedMode() const;
  // The item of a sheet row for messages: its key cells' texts joined by " > ".
  static std::string RowKeyText(const CSheetTable& sheet, int row, int keyCount);

  DataManagerHost* host_;
  // How the sheet being processed was reshaped from the source (ProcessSheet).
  SourceCellMap sourceCells_;
};

// Merges the records of a second workbook into the map: equal values pass, gaps fill, and
// two different values at one period give one 34205 message per record (its other periods
// are not merged). True when no conflict was found.
bool MergeRecordMaps(DataManagerHost& host, InputRecordMap& target, const InputRecordMap& source);
// The start year and period of a record from its first period.
void RecomputeRecordStart(InputItemRecord& record);
// The key texts joined by " > ".
std::string JoinKey(const ItemKey& key);

// The text-file wrappers: read the file into the sheet with the project's text settings.
int ReadRuzFileIntoSheet(DataManagerHost& host, const std::filesystem::path& path, CSheetTable& sheet);
int ReadCsvFileIntoSheet(DataManagerHost& host, const std::filesystem::path& path, CSheetTable& sheet,
                         int leadingTextColumns, bool allText);
int ReadTextFileIntoSheet(DataManagerHost& host, const std::filesystem::path& path, CSheetTable& sheet);

} // namespace vantrel::app
