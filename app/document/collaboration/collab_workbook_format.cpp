/*
 * Writes the key block of a collaboration workbook and reads it back into a definition.
 * WriteKeyBlock sends its rows through one KeyWriter, whose row counter the helper functions
 * share, so the order of calls is the order of rows. ReadKeyBlock gathers the rows by key, and
 * ReadKeyBlockIntoDefinition then converts the texts and fills the definition. Reading does not
 * depend on row positions, so optional rows may be left out, but a key renamed on one side only is
 * lost to the other.
 */
#include "app/document/collaboration/collab_workbook_format.h"

#include <array>
#include <cctype>
#include <ctime>
#include <filesystem>

#include "app/core/utilities/date_helpers.h"
#include "app/core/utilities/file_format_texts.h"
#include "app/core/utilities/file_helpers.h"
#include "app/core/utilities/year_index.h"
#include "app/core/version/product_version.h"
#include "app/data/periods/period_labels.h"
#include "app/document/document/document_row_services.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel::collab {

namespace {

// The labels the add-in shows, by string id, ascending.
constexpr std::array kAddInLabelIds{2517,  33347, 33435, 33461, 33489, 33500, 33530, 33537, 33565,
                                    33688, 33790, 33824, 34413, 34497, 34498, 34499, 34500, 34516,
                                    34517, 34518, 34519, 34529, 34530, 34539, 34574, 37306, 37398};
// The position here, counted from 1, becomes the number in the add-in key, so reordering the files
// changes which key names which file.
constexpr std::array kAddInFiles{app::kCollabAddInFile, app::kCollabAddInFile10};

// Appends rows of key and value, one under the other.
class KeyWriter {
 public:
  // Keeps a reference only, so the table must outlive the writer.
  explicit KeyWriter(app::CSheetTable& table) : table_(table) {}
  void Integer(const std::string& key, int value) {
    table_.SetText(row_, 1, key);
    table_.SetInteger(row_++, 2, value);
  }
  void Text(const std::string& key, const std::string& value) {
    table_.SetText(row_, 1, key);
    table_.SetText(row_++, 2, value);
  }
  void TextPair(const std::string& key, const std::string& value, const std::string& third) {
    // The third column is set first because Text moves on to the next row.
    table_.SetText(row_, 3, third);
    Text(key, value);
  }

 private:
  app::CSheetTable& table_;
  int row_ = 1;
};

// The override rows as the block names them, and the target row's label.
void WriteOverrideRows(CScriptDoc& doc, const CollabSet& definition, KeyWriter& keys) {
  // With 4 rows and a definition that asks for row 5, the loop writes OVR1 to OVR4 and leaves
  // `target` empty. The block below then adds OVR5 under the collaboration label and makes that
  // label the target. In-place mode skips the extra row and names the single override row instead.
  const int rows = doc.Options().OverrideRows;
  const bool inPlace = doc.Options().OverrideMode83 != 0;
  std::string target;
  for (int row = 1; row <= rows; ++row) {
    const std::string label = OverrideRowDisplayLabel(doc, row);
    keys.Text(app::kCollabKeyOverrideRowPrefix + std::to_string(row), label);
    if (row == definition.OverrideRow) target = label;
  }
  // The import adds the collaboration row when the definition asks for one past the rows.
  if (!inPlace && doc.Options().InclOverrideCollabRow == 0 && definition.OverrideRow > rows) {
    const std::string collaborationRow = platform::GetResourceString(platform::kIdsExcelCollaboration);
    keys.Text(app::kCollabKeyOverrideRowPrefix + std::to_string(rows + 1), collaborationRow);
    if (definition.OverrideRow == rows + 1) target = collaborationRow;
  }
  keys.Text(app::kCollabKeyTargetRow,
            inPlace ? platform::GetResourceString(platform::kIdsRowSingleOverride) : target);
}

void WriteAddInFiles(KeyWriter& keys) {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  int number = 1;
  for (const char* file : kAddInFiles) {
    const std::filesystem::path path = folder / file;
    // If the current folder cannot be found, `error` stays set and no file is looked up. The key
    // and file name are still written, with an empty path in the third column.
    const bool exists = !error && std::filesystem::exists(path, error);
    keys.TextPair(app::kCollabKeyAddInPrefix + std::to_string(number++), file,
                  exists ? path.string() : std::string());
  }
}

void WriteDefinitionKeys(const CollabSet& definition, KeyWriter& keys) {
  keys.Text(app::kCollabKeyTemplate, definition.templatePath);
  keys.Integer(app::kCollabKeyItemsType, definition.ItemsType);
  if (definition.ItemsType == kItemsFiltered && !definition.FilterName.empty()) {
    keys.Text(app::kCollabKeyFilter, definition.FilterName);
    // The same key is repeated for each value. ReadKeyBlock collects these rows in a set, because
    // its map of values keeps only the last one.
    for (const std::string& value : definition.FilterValues) keys.Text(app::kCollabKeyFilterValue, value);
  }
  if (definition.ItemsType == kItemsHotListFile && !definition.HotList.empty())
    keys.Text(app::kCollabKeyHotListFile, definition.HotList);
  keys.Integer(app::kCollabKeyHierLevel, definition.HierLevel);
  keys.Text(app::kCollabKeyHierarchy, definition.Hierarchy);
  keys.Text(app::kCollabKeyUnits, definition.Units);
  keys.Integer(app::kCollabKeyIsDefaultUnits, definition.IsInDefaultUnits ? 1 : 0);
}

std::string CellText(const app::SheetCell* cell) { return cell == nullptr ? std::string() : cell->GetText(); }

bool StartsWithOvr(const std::string& key) {
  return key.size() >= 3 &&
         platform::EqualsNoCase(std::string_view(key).substr(0, 3), app::kCollabKeyOverrideRowPrefix);
}

} // namespace

int FindSheet(const app::KitWorkbook& book, std::string_view name, NameCase nameCase) {
  if (nameCase == NameCase::IgnoreCase) return app::FindSheetIndexByName(book, name);
  // The exact search accepts a workbook object that holds no book and reports the sheet as not
  // found.
  if (!book.book) return -1;
  for (int i = 0; i < book.book->SheetCount(); ++i)
    if (book.book->GetSheet(i)->Name() == name) return i;
  return -1;
}

// Counts the periods of the window that lie before offset 0. From -12 to -3 it gives -3 + 12 + 1 =
// 10; from -12 to 6 the end is past the history, so it gives 12.
int HistoryPeriodsOf(int offsetBegin, int offsetEnd) {
  if (offsetBegin >= 0) return 0;
  return offsetEnd < 0 ? offsetEnd - offsetBegin + 1 : -offsetBegin;
}

// Counts the periods from offset 1 on. From 3 to 6 it gives 4; from -12 to 6 it gives 6, since the
// part up to offset 0 is not forecast; a window ending at 0 or earlier gives 0.
int ForecastPeriodsOf(int offsetBegin, int offsetEnd) {
  if (offsetBegin >= 1 && offsetEnd >= 1) return offsetEnd - offsetBegin + 1;
  return offsetEnd >= 1 ? offsetEnd : 0;
}

void WriteKeyBlock(CScriptDoc& doc, const CollabSet& definition, const KeyBlockFacts& facts,
                   app::CSheetTable& table) {
  KeyWriter keys(table);
  // Raised to at least 1 for the year arithmetic and the labels only. The periods-per-year key and
  // the label loop use the calendar's own value, so a calendar with 0 writes 0 and no period
  // labels.
  const int perYear = std::max(doc.Calendar().periodsPerYear, 1);
  const int origin = GetForecastOriginPeriod(doc);
  const int originYear = YearIndexOfPeriod(perYear, origin);
  keys.Integer(app::kCollabKeyNumberOfAttributes, GetLevelCount(doc));
  keys.Integer(app::kCollabKeyHistoryPeriods, HistoryPeriodsOf(definition.OffsetBegin, definition.OffsetEnd));
  keys.Integer(app::kCollabKeyForecastPeriods,
               ForecastPeriodsOf(definition.OffsetBegin, definition.OffsetEnd));
  // The offsets are written beside the two counts because the counts alone lose detail: windows
  // from 1 to 6 and from -12 to 6 both have 6 forecast periods. The reader prefers the offsets.
  keys.Integer(app::kCollabKeyBeginOffset, definition.OffsetBegin);
  keys.Integer(app::kCollabKeyEndOffset, definition.OffsetEnd);
  keys.Integer(app::kCollabKeyOverrideMode83, doc.Options().OverrideMode83 != 0 ? 1 : 0);
  keys.Integer(app::kCollabKeyNumberOfItems, facts.itemCount);
  keys.Text(app::kCollabKeyVersion, GetProductVersionString());
  keys.Text(app::kCollabKeyProjectName, doc.Location().Title());
  keys.Integer(app::kCollabKeyOriginYear, originYear);
  // Position of the origin within its year: period 27 with year index 2 and 12 periods a year
  // gives 27 - 24 = 3.
  keys.Integer(app::kCollabKeyOriginPeriod, origin - originYear * perYear);
  keys.Text(app::kCollabKeyTimeStamp, facts.timeStamp);
  keys.Integer(app::kCollabKeyExistingFile, facts.existingFile ? 1 : 0);
  WriteOverrideRows(doc, definition, keys);
  keys.Integer(app::kCollabKeyExtTypes, static_cast<int>(definition.ExtTypes.size()));
  keys.Integer(app::kCollabKeyPpy, doc.Calendar().periodsPerYear);
  // Extra rows are numbered from 0, unlike the override rows, and the reader looks them up from 0
  // as well.
  int extra = 0;
  for (const std::string& name : definition.ExtTypes)
    keys.Text(app::kCollabKeyExtRowPrefix + std::to_string(extra++), name);
  WriteDefinitionKeys(definition, keys);
  keys.Text(app::kCollabKeyUserId, app::GetCurrentUserName());
  keys.Integer(app::kCollabKeyNumFilters, static_cast<int>(doc.Definition().FilterTypes().size()));
  for (int period = 1; period <= doc.Calendar().periodsPerYear; ++period)
    keys.Text(app::kCollabKeyPeriodLabelPrefix + std::to_string(period),
              app::FormatPeriodOfYearLabel(perYear + period, perYear, doc.LabelStyle()));
  for (const int id : kAddInLabelIds)
    keys.Text(app::kCollabKeyLabelPrefix + std::to_string(id), platform::GetResourceString(id));
  WriteAddInFiles(keys);
}

const std::string* KeyBlock::Find(const std::string& key) const {
  const auto found = values.find(key);
  return found == values.end() ? nullptr : &found->second;
}

// The key column is the table's first used column, wherever that is, and the value is taken from
// the column to its right. A third column, such as the add-in paths, is ignored.
KeyBlock ReadKeyBlock(const app::CSheetTable& table) {
  KeyBlock block;
  if (table.IsEmpty()) return block;
  const int keyColumn = table.GetFirstColumn();
  for (int row = table.GetFirstRow(); row <= table.GetLastRow(); ++row) {
    const std::string key = CellText(table.FindCell(row, keyColumn));
    const std::string value = CellText(table.FindCell(row, keyColumn + 1));
    // A key with an empty value is dropped, so later it looks the same as an absent key, and a
    // needed one makes the import of the definition fail.
    if (key.empty() || value.empty()) continue;
    block.values[key] = value;
    if (key == app::kCollabKeyFilterValue) block.filterValues.insert(value);
    // "OVR12" with the label "Sales" is stored as "Sales" -> 12. If two rows share a label, the
    // later row's number wins.
    if (StartsWithOvr(key))
      block.overrideRowsByLabel[value] = LeadingInteger(std::string_view(key).substr(3));
  }
  return block;
}

// Skips leading blanks, takes one sign and stops at the first character that is not a digit: "
// -12.5" gives -12, and "- 3" gives 0 because a blank follows the sign.
int LeadingInteger(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  const bool negative = at < text.size() && text[at] == '-';
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  long long value = 0;
  for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0; ++at) {
    value = value * 10 + (text[at] - '0');
    // Checked after every digit, so `value` cannot overflow however long the text is. The limit
    // applies before the sign, so "-2147483648" also gives 0.
    if (value > 2147483647LL) return 0; // no integer a cell of the block could mean
  }
  return static_cast<int>(negative ? -value : value);
}

bool ReadKeyBlockIntoDefinition(const KeyBlock& block, bool inPlaceMode, CollabSet& definition,
                                std::string& missingKey) {
  // Remembers only the first absent key but lets the lookups go on; the result is judged once,
  // after all of them.
  const auto need = [&](const char* key) -> const std::string* {
    const std::string* value = block.Find(key);
    if (value == nullptr && missingKey.empty()) missingKey = key;
    return value;
  };
  missingKey.clear();
  const std::string* itemsType = need(app::kCollabKeyItemsType);
  const std::string* items = need(app::kCollabKeyNumberOfItems);
  const std::string* level = need(app::kCollabKeyHierLevel);
  const std::string* target = inPlaceMode ? nullptr : need(app::kCollabKeyTargetRow);
  const std::string* templatePath = need(app::kCollabKeyTemplate);
  // The period counts are needed only when the matching offset is absent, so a block with just the
  // counts can still be read.
  const std::string* begin = block.Find(app::kCollabKeyBeginOffset);
  const std::string* history = begin == nullptr ? need(app::kCollabKeyHistoryPeriods) : nullptr;
  const std::string* end = block.Find(app::kCollabKeyEndOffset);
  const std::string* forecast = end == nullptr ? need(app::kCollabKeyForecastPeriods) : nullptr;
  const std::string* hierarchy = need(app::kCollabKeyHierarchy);
  const std::string* units = need(app::kCollabKeyUnits);
  // Nothing in the definition has been changed up to here, so a failed read leaves it as it was.
  // Past this point the needed pointers are not null.
  if (!missingKey.empty()) return false;

  definition.ItemsType = LeadingInteger(*itemsType);
  definition.Items = LeadingInteger(*items);
  definition.HierLevel = LeadingInteger(*level);
  if (inPlaceMode) {
    definition.OverrideRow = 5;
  } else {
    definition.RowLabel = *target;
  }
  definition.templatePath = *templatePath;
  std::error_code error;
  // When the template is not found here, the definition keeps the time stamp it came with.
  if (std::filesystem::exists(definition.templatePath, error))
    definition.TemplTimeStamp = app::GetFileWriteTime(definition.templatePath);
  if (const std::string* filter = block.Find(app::kCollabKeyFilter)) definition.FilterName = *filter;
  // Replaced even when the block has no filter values, whereas the filter name and the hot list
  // keep their old content if their keys are absent.
  definition.FilterValues = block.filterValues;
  if (begin != nullptr) {
    definition.OffsetBegin = LeadingInteger(*begin);
  } else {
    const int periods = LeadingInteger(*history);
    // 12 history periods give a begin offset of -12; 0 periods give 1, the first forecast period.
    definition.OffsetBegin = periods >= 1 ? -periods : periods + 1;
  }
  definition.OffsetEnd = LeadingInteger(end != nullptr ? *end : *forecast);
  definition.Hierarchy = *hierarchy;
  if (const std::string* isDefault = block.Find(app::kCollabKeyIsDefaultUnits))
    definition.IsInDefaultUnits = LeadingInteger(*isDefault) != 0;
  definition.Units = *units;
  if (const std::string* hotList = block.Find(app::kCollabKeyHotListFile)) definition.HotList = *hotList;
  // Looks up each number on its own, so a gap does not end the search. The names are added to
  // those the definition already holds.
  for (int row = 0; row < kReadExtraRowLimit; ++row)
    if (const std::string* name = block.Find(app::kCollabKeyExtRowPrefix + std::to_string(row)))
      definition.ExtTypes.insert(*name);
  return true;
}

} // namespace vantrel::collab
