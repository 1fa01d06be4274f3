// What the data manager needs of the project document, the file-order item collection and
// the project database. The document, the hierarchy and the database reads live in layers
// above or beside app/data; the data manager reaches them only through these interfaces, so
// it can be driven headless and by the tests' fakes.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/core/items/item_records.h"
#include "app/data/periods/period_label_style.h"
#include "app/data/sheet/sheet_table.h"
#include "platform/ui_services/user_prompt.h"

namespace vantrel {
class _inivalex;
class CItem;
} // namespace vantrel

namespace vantrel::app {

// Item key (key texts, top level first) -> the item as read. std::vector<std::string>
// compares text by text, case-sensitively, a prefix first: the sorted order of the project.
using ItemKey = std::vector<std::string>;
using InputRecordMap = std::map<ItemKey, InputItemRecord>;

// The project document as the read path sees it.
class DataManagerHost {
 public:
  virtual ~DataManagerHost() = default;

  virtual const _inivalex& GetOptions() const = 0;
  // Appends a text to the message list with the index of the item it concerns (-1: none).
  virtual void AddMessage(const std::string& text, int itemIndex) = 0;
  // Shows a message box (only while a user may be asked).
  virtual void ShowMessageBox(const std::string& text) = 0;
  // Where the file readers tell their errors (a file in use, a protected workbook).
  virtual platform::UserPrompt& Prompt() = 0;
  // A user can answer: failures are shown in a box, not listed as the run's failure.
  virtual bool MayAskUser() const = 0;
  // Marks the batch run failed; the cause is the message that says why.
  virtual void RecordRunFailure(const std::string& cause) = 0;
  virtual bool IsDebugMode() const = 0;
  // Marks the project changed (a file-order read replaced the line's items).
  virtual void SetModifiedFlag(bool modified) = 0;
  // The project file's version number (headless sheets are accepted below 91).
  virtual int GetProjectVersion() const = 0;

  // The project's periods per year and default periods per cycle (0 while unknown).
  virtual int GetPeriodsPerYear() const = 0;
  virtual void SetPeriodsPerYear(int periodsPerYear) = 0;
  virtual int GetDefaultPeriodsPerCycle() const = 0;
  virtual void SetDefaultPeriodsPerCycle(int periodsPerCycle) = 0;
  // The project takes its date labels from the helper series (no labels from input files).
  virtual bool UsesHelperDateLabels() const = 0;
  // Replaces the period-description map by the labels (absolute period -> label) and
  // rebuilds the period labels.
  virtual void ReplacePeriodLabels(const std::map<int, std::string>& labels) = 0;
  // The date text of a spreadsheet date serial for a calendar of that many periods per year.
  virtual std::string FormatDateSerial(double serial, int periodsPerYear) const = 0;
  // The document's label of an absolute period.
  virtual std::string GetPeriodLabel(int absolutePeriod) const = 0;
  // How the project writes the period labels of the readers' messages.
  virtual const PeriodLabelStyle& LabelStyle() const = 0;
  // The project's hierarchy-level selection: sheet column numbers forming the levels.
  virtual const std::vector<int>& GetLevelSelection() const = 0;
};

// What the finishing steps of a file-order read found: a bracketing fault stops them; else
// the collection's calendars and depth once its groups hold their series.
struct FileOrderFinish {
  // 0, or the string id of a bracketing fault (2406 or 2407); nothing else is then set.
  int bracketFault = 0;
  // True when every item has the same periodicity.
  bool samePeriodicity = true;
  // Calendars of the first and the last history period over all items: {year, period, ppy, ppc}.
  std::array<int, 4> firstHistoryDate{};
  std::array<int, 4> lastHistoryDate{};
  int maxDepth = 0;
};

// The main item collection of one data-source line in file-order mode. The hierarchy class
// implements it; the after-read finishing steps are its own operations.
class FileOrderCollection {
 public:
  virtual ~FileOrderCollection() = default;
  virtual void Clear() = 0;
  virtual int GetItemCount() const = 0;
  // The item at the index, created (with its document's defaults) when it does not exist.
  virtual CItem& GetOrCreateItem(int index) = 0;
  // The steps after the read, in order: group parents linked (a bracketing fault ends here),
  // empty groups removed, parents linked again, child lists rebuilt, duplicate names made
  // unique, the periodicity checked, groups without valid children excluded; with items, the
  // group series built up to the last history period and aggregated.
  virtual FileOrderFinish FinishRead() = 0;
  // 0 when every item name is valid; messages only with `withMessages`.
  virtual int ValidateItems(const std::string& baseName, bool withMessages) = 0;
  virtual int PrepareHistories() = 0;
};

// A database table as an input source (the project database's reads).
class InputTableReader {
 public:
  virtual ~InputTableReader() = default;
  virtual bool TableExists(const std::string& table) = 0;
  // The table into the sheet, heading row first. False on failure (after its own message).
  virtual bool ReadTableIntoSheet(const std::string& table, CSheetTable& sheet) = 0;
  // The table's records straight into the map; nullopt when the reader has no such read, and
  // the data manager then collects the records from the table's sheet.
  virtual std::optional<bool> ReadInputRecords(const std::string& table, InputRecordMap& records,
                                               InputRecordMap& side) = 0;
  // One past the highest "ItemIdN" column of the table.
  virtual int NextItemIdColumnNumber(const std::string& table) = 0;
};

} // namespace vantrel::app
