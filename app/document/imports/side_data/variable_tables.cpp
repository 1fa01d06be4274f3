// Variable tables: helper series (slot 2) and explanatory variables (slot 11) from a file,
// brought into the year/period layout (key columns, year, period, optional periods per year
// and per cycle, then one value per period) and read from it. Text values become event
// codes, and "_DATE" rows can carry the project's own period labels.
#include "app/document/imports/side_data/variable_tables.h"

#include <algorithm>
#include <filesystem>

#include "app/core/settings/app_settings.h"
#include "app/core/utilities/number_functions.h"
#include "app/core/utilities/year_index.h"
#include "app/core/values/formula_value.h"
#include "app/data/data_manager/cvt_data_mgr.h"
#include "app/data/sources/data_source_def.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/imports/sheets/import_support.h"
#include "app/document/imports/sheets/sheet_reader.h"
#include "app/document/imports/sheets/value_tables.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace fs = std::filesystem;

namespace {

constexpr char kDateKey[] = "_DATE";
constexpr size_t kMaxFolderLength = 260;

std::string DateMessage(const std::string& path) {
  return "Error - date(s) in " + fs::u8path(path).filename().string() + " are inconsistent with project";
}

// The first cell of the row equal to the keyword, else to the caption (any case).
std::optional<int> FindKeyColumn(const app::CSheetTable& table, const std::string& keyword,
                                 const std::string& caption) {
  const int row = table.GetFirstRow();
  std::optional<int> column = table.FindTextInRow(row, table.GetFirstColumn(), keyword);
  if (!column && !caption.empty()) column = table.FindTextInRow(row, table.GetFirstColumn(), caption);
  return column;
}

bool KeysRunDownFirstColumn(const app::CSheetTable& table, const std::string& keyword,
                            const std::string& caption) {
  const int column = table.GetFirstColumn();
  const int below = table.GetFirstRow() + 1;
  return table.FindTextInColumn(column, below, keyword).has_value() ||
         (!caption.empty() && table.FindTextInColumn(column, below, caption).has_value());
}

// The table into the year/period layout: a copy of the key column in front, then year,
// period, periods per year and per cycle of the first period column `first`.
void RewriteToYearPeriodLayout(const CScriptDoc& document, app::CSheetTable& table, int first) {
  const int headingRow = table.GetFirstRow();
  const int column = table.GetFirstColumn();
  const int lastRow = table.GetLastRow();
  table.InsertColumns(column, 1);
  for (int row = headingRow + 1; row <= lastRow; ++row)
    table.SetText(row, column, CellDisplayText(table, row, column + 1));
  table.InsertColumns(column + 2, 4);
  table.SetText(headingRow, column + 4, "PPY");
  table.SetText(headingRow, column + 5, "PPC");
  const int ppy = document.Calendar().periodsPerYear;
  const auto [year, period] = YearAndPeriod(first, std::max(ppy, 1));
  for (int row = headingRow + 1; row <= lastRow; ++row) {
    table.SetInteger(row, column + 2, year);
    table.SetInteger(row, column + 3, period);
    table.SetInteger(row, column + 4, ppy);
    table.SetInteger(row, column + 5, GetPeriodsPerCycle(document));
  }
}

// The date check of an explanatory-variable table: every heading period inside the project's
// range from its first history period to its last forecast period.
bool HeadingPeriodsInRange(const CScriptDoc& document, const app::CSheetTable& table, int fromColumn) {
  int smallest = INT_MAX;
  int largest = INT_MIN;
  for (int column = fromColumn; column <= table.GetLastColumn(); ++column) {
    const int period = GetCellPeriod(document, table.FindCell(table.GetFirstRow(), column));
    if (period < 1) continue;
    smallest = std::min(smallest, period);
    largest = std::max(largest, period);
  }
  const ProjectCalendar& calendar = document.Calendar();
  const int ppy = calendar.periodsPerYear;
  const int firstHistory = calendar.firstYear * ppy + calendar.firstPeriod;
  const int lastForecast =
      calendar.lastYear * ppy + calendar.lastPeriod + document.Options().Horizon - calendar.Holdout;
  return smallest >= firstHistory && largest <= lastForecast;
}

// The event-code table kept by name while a table is read; new names continue from the
// largest code.
class EventCodes {
 public:
  explicit EventCodes(const std::map<double, std::string>* table) {
    if (table == nullptr) return;
    for (const auto& [code, name] : *table) {
      byName_[name] = code;
      largest_ = std::max(largest_, code);
    }
  }
  double CodeOf(const std::string& name) {
    const auto [entry, added] = byName_.try_emplace(name, largest_ + 1);
    if (added) largest_ += 1;
    return entry->second;
  }
  void WriteBack(std::map<double, std::string>& table, bool wholeOnly) const {
    for (const auto& [name, code] : byName_) {
      if (!wholeOnly || IsWholeNumber(code)) table[code] = name;
    }
  }

 private:
  std::map<std::string, double> byName_;
  double largest_ = 0;
};

} // namespace

bool ImportVariableTable(CScriptDoc& doc, int slot, const std::string& path, app::InputRecordMap& records,
                         std::map<double, std::string>* eventCodes) {
  app::CSheetTable table;
  std::string file = path;
  if (!ReadExcelSheet(doc, doc.Settings()->Paths.ExtDataDirectory, file, table, 0, false)) return false;
  table.CountNullCells(GetLevelCount(doc));

  const std::string keyword = GetSlotKeyColumn(slot);
  const std::string caption = GetSlotKeyCaption(slot);
  if (KeysRunDownFirstColumn(table, keyword, caption)) table.Transpose();
  const std::optional<int> key = FindKeyColumn(table, keyword, caption);
  if (!key) {
    doc.AddMessage(
        ImportText(slot == 11 ? platform::kIdsVariableColumnMissing : platform::kIdsDescriptionColumnMissing),
        -1);
    return false;
  }
  const int headingRow = table.GetFirstRow();
  const int firstColumn = table.GetFirstColumn();
  const bool isLong = table.FindTextInRow(headingRow, firstColumn, "Hist_Year") ||
                      table.FindTextInRow(headingRow, firstColumn, "FC_Year") ||
                      table.FindTextInRow(headingRow, firstColumn, "VTDate");
  int keyColumns = 2;
  bool rewrite = true;
  if (slot == 11) {
    if (*key != firstColumn) return true;
    if (isLong && ReadLongValueTable(doc, 1, table, records) > 0) return true;
  } else if (*key != firstColumn) {
    if (GetCellPeriod(doc, table.FindCell(headingRow, *key + 1)) >= 1) return true;
    keyColumns = *key - firstColumn + 1;
    rewrite = false;
  }
  if (rewrite) {
    const int first = GetCellPeriod(doc, table.FindCell(headingRow, *key + 1));
    if (first < 1) {
      if (slot == 11) doc.AddMessage(DateMessage(file), -1);
      return true;
    }
    if (slot == 11 && !HeadingPeriodsInRange(doc, table, *key + 1)) {
      doc.AddMessage(DateMessage(file), -1);
      return true;
    }
    RewriteToYearPeriodLayout(doc, table, first);
  }
  std::string folder = fs::u8path(file).parent_path().string();
  if (!folder.empty()) folder += '/';
  if (folder.size() <= kMaxFolderLength) doc.Settings()->Paths.ExtDataDirectory = folder;
  return ReadYearPeriodTable(doc, slot, table, records, keyColumns, eventCodes);
}

bool ReadYearPeriodTable(CScriptDoc& doc, int slot, app::CSheetTable& table, app::InputRecordMap& records,
                         int keyColumns, std::map<double, std::string>* eventCodes) {
  const int headingRow = table.GetFirstRow();
  const int firstColumn = table.GetFirstColumn();
  const bool hasPpy = slot == 2 || table.FindTextInRow(headingRow, firstColumn, "Ppy").has_value();
  const bool hasPpc = slot == 2 || table.FindTextInRow(headingRow, firstColumn, "Ppc").has_value();
  const int yearColumn = firstColumn + keyColumns;
  int next = yearColumn + 2;
  const int ppyColumn = hasPpy ? next++ : 0;
  const int ppcColumn = hasPpc ? next++ : 0;
  const int firstValueColumn = next;

  // Codes continue from the table's largest code for every slot but the conversion factors,
  // so new names never take (and then overwrite) the codes of existing ones.
  const bool withCodes = eventCodes != nullptr && slot != 3;
  EventCodes codes(withCodes ? eventCodes : nullptr);
  const bool dateLabelsOn = doc.Options().UserDateLabels != 0;
  const bool oneLevel = GetLevelCount(doc) == 1;
  const std::set<int> blank = table.GetBlankRows();
  KeyPathValidator validator(doc);
  std::map<int, std::string> labels;
  bool dateRowMet = false;

  for (int row = headingRow + 1; row <= table.GetLastRow(); ++row) {
    if (row != table.GetLastRow() && blank.contains(row)) continue;
    KeyPath path;
    for (int k = 0; k < keyColumns; ++k) {
      std::string text = table.GetTextOrNull(row, firstColumn + k);
      path.push_back(std::move(NormaliseNullKey(doc, text)));
    }
    validator.Validate(path);
    bool dateRow = false;
    for (size_t k = 0; k + 1 < path.size() && dateLabelsOn; ++k)
      dateRow = dateRow || platform::EqualsNoCase(path[k], kDateKey);

    KeyPath storeKey = path;
    std::string name = path.empty() ? std::string() : path.back();
    if ((withCodes || slot == 2) && path.size() >= 2) {
      KeyPath parent;
      for (size_t k = path.size() - 1; k-- > 0;) {
        if (!path[k].empty() && path[k] != "NULL") {
          parent.push_back(path[k]);
          break;
        }
      }
      if (parent.empty()) continue;
      // A row naming an item of a one-level project is no helper series: it is skipped and
      // the rows after it are read.
      if (slot == 2 && oneLevel && doc.MainItems().FindItemByPath(parent) >= 0) continue;
      if (slot == 2) storeKey = std::move(parent);
    }

    const auto stored = records.find(storeKey);
    InputItemRecord record = stored != records.end() ? stored->second : InputItemRecord{};
    const double year = CellValueOrMissing(table, row, yearColumn);
    const double period = CellValueOrMissing(table, row, yearColumn + 1);
    const double ppy = hasPpy ? CellValueOrMissing(table, row, ppyColumn) : doc.Calendar().periodsPerYear;
    const double ppc = hasPpc ? CellValueOrMissing(table, row, ppcColumn) : GetPeriodsPerCycle(doc);
    const auto unusable = [](double value) { return value == 0 || value == kMissingValue; };
    if (unusable(year) || unusable(period) || unusable(ppy) || unusable(ppc)) continue;
    const int rowPpy = static_cast<int>(ppy);
    const int start = static_cast<int>(year) * rowPpy + static_cast<int>(period);

    for (int column = firstValueColumn; column <= table.GetLastColumn(); ++column) {
      const app::SheetCell* cell = table.FindCell(row, column);
      if (cell == nullptr || (cell->IsText() && cell->text.empty())) continue;
      const int at = start + (column - firstValueColumn);
      if (dateRow) {
        if (cell->IsText())
          labels[at] = cell->text;
        else if (cell->IsNumber())
          labels[at] = FormatDateSerial(CellValueOrMissing(table, row, column), rowPpy);
        continue;
      }
      double value = kMissingValue;
      if (cell->IsText()) {
        if (withCodes) value = codes.CodeOf(cell->text);
      } else if (cell->IsNumber()) {
        value = cell->kind == app::CellKind::Integer ? cell->integer : cell->number;
      }
      if (value != kMissingValue) record.values[at] = value;
    }
    // A date-label row carries labels, not a series: it leaves no record behind.
    if (dateRow) {
      dateRowMet = true;
      continue;
    }
    record.nPpy = rowPpy;
    record.nPpc = static_cast<int>(ppc);
    app::RecomputeRecordStart(record);
    if (slot == 2) record.strDescription = name;
    records[storeKey] = std::move(record);
  }

  doc.ProjectSettings().UseHelperDateLabels = 0;
  if (!labels.empty()) {
    doc.ReadState().ReplaceDateLabels(std::move(labels));
    doc.ProjectSettings().UseHelperDateLabels = 1;
  }
  if (!records.empty() && withCodes) codes.WriteBack(*eventCodes, doc.Options().EventCodeIntOnly != 0);
  return !records.empty() || dateRowMet;
}

} // namespace vantrel
