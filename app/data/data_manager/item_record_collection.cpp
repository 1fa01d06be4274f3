// Sorted mode: every data row of a wide or long sheet becomes (part of) the input record of
// its item key; rows with the same key merge period by period.
#include <set>

#include "app/core/items/modifier_recognisers.h"
#include "app/core/settings/inival.h"
#include "app/core/utilities/script_line_helpers.h"
#include "app/data/data_manager/cvt_data_mgr.h"
#include "app/data/data_manager/sheet_values.h"
#include "app/data/periods/period_labels.h"
#include "app/data/read_messages/read_messages.h"
#include "platform/text/text_case.h"

namespace vantrel::app {

namespace {

// Zero stands for a value not set. The message texts add a period label only when all four are
// known.
bool HasFullCalendar(const InputItemRecord& record) {
  return record.nYear != 0 && record.nPeriod != 0 && record.nPpy != 0 && record.nPpc != 0;
}

} // namespace

// Rows are merged into the map as they are read, and the trailing periods are cut only after the
// last row, when the end of the data is known. When it returns false, the map can already hold
// records from earlier rows.
bool CVTDataMgr::CollectItemRecords(CSheetTable& sheet, bool isLong, InputRecordMap& records, InputRecordMap&,
                                    std::vector<std::string>& names, const std::string& sourcePathText) {
  DataManagerHost& host = Host();
  const _inivalex& options = Options();
  const bool warnings = options.ReportWarnings != 0 || host.IsDebugMode();
  const std::string fileName = std::filesystem::path(sourcePathText).filename().string();
  // The columns left of the description are the key, so its offset is the number of key levels. A
  // sheet without a description column is refused.
  const int keyCount = sheet.FindDescriptionColumn();
  if (keyCount < 0) return false;
  const int r0 = sheet.GetFirstRow();
  const int r1 = sheet.GetLastRow();
  const int c0 = sheet.GetFirstColumn();
  const int c1 = sheet.GetLastColumn();
  // One description and four calendar columns follow the key: with c0 = 0 and two key levels, the
  // description is 2, the calendar 3 to 6, and values start at 7.
  const int firstValueColumn = c0 + keyCount + 5;

  std::map<int, CellValue> dates;
  if (options.UserDateLabels != 0) sheet.GetHeaderValues(dates);
  bool labelsApplied = dates.empty();
  for (int j = 0; j < keyCount; ++j) {
    const SheetCell* heading = sheet.FindCell(r0, c0 + j);
    names.push_back(heading != nullptr ? heading->GetText() : "ItemId" + std::to_string(j));
  }

  KeyRenamer renamer(host, options.MaxAttrLen);
  std::set<int> startYears;
  std::set<int> startPeriods;
  int lastValuePeriod = INT_MIN;
  for (int row = r0 + 1; row <= r1; ++row) {
    ItemKey key;
    for (int j = 0; j < keyCount; ++j) {
      const SheetCell* cell = sheet.FindCell(row, c0 + j);
      std::string text = cell != nullptr ? std::string(TrimWhiteSpace(cell->GetText())) : std::string();
      // A key with a blank level could not be placed in the hierarchy, so the read stops here. The
      // message names the cell through sourceCells_, because the sheet may have been reshaped
      // since it was read.
      if (text.empty()) {
        ReportFailure(datamsg::Text(datamsg::kBlankAttributeCell) + " (" +
                      sourceCells_.CellName(row, c0 + j) + ")");
        return false;
      }
      // Names are replaced before the map is searched, so rows meet under the names the project
      // will use.
      key.push_back(renamer.Apply(std::move(text), j == keyCount - 1));
    }
    // An existing record is extended, not replaced. Its description and the row number quoted in
    // duplicate messages stay those of the row that created it.
    auto [entry, isNew] = records.try_emplace(key);
    InputItemRecord& record = entry->second;
    if (isNew) {
      if (const SheetCell* description = sheet.FindCell(row, c0 + keyCount)) {
        record.strDescription = description->GetText();
        record.nFirstRow = row;
      }
    }
    // Each row sets its own start, so two rows of one item with different start dates still put
    // their values at the right periods.
    if (!ReadRowCalendar(sheet, row, c0 + keyCount + 1, key, record, fileName)) return false;
    startYears.insert(record.nYear);
    startPeriods.insert(record.nPeriod);
    // Zero means not known yet: the first row that supplies a value decides for the project, and
    // later rows leave it alone.
    if (host.GetPeriodsPerYear() == 0) host.SetPeriodsPerYear(record.nPpy);
    if (host.GetDefaultPeriodsPerCycle() == 0) host.SetDefaultPeriodsPerCycle(record.nPpc);
    if (!labelsApplied) {
      if (!host.UsesHelperDateLabels())
        ApplyDateLabels(dates, record.nYear, record.nPeriod, record.nPpy, firstValueColumn);
      labelsApplied = true;
    }
    // Absolute number of the period in the first value column: year 2021, period 2 with 12 per
    // year gives 12 * 2021 + 2 = 24254.
    const int origin = record.nPpy * record.nYear + record.nPeriod;
    auto itemText = [&](int period) {
      return HasFullCalendar(record)
                 ? JoinKey(key) + " (" + FormatPeriodLabel(period, record.nPpy, host.LabelStyle()) + ")"
                 : JoinKey(key);
    };
    // The row's cells in column order; columns without a cell are blanks.
    std::vector<const SheetCell*> rowCells(
        static_cast<size_t>(std::max(0LL, static_cast<long long>(c1) - firstValueColumn + 1)), nullptr);
    // Slots are relative to firstValueColumn. A cell beyond c1 has no slot and must be skipped,
    // while a column the sheet does not store keeps its null pointer and is handled as a blank.
    sheet.ForEachCellInRow(row, firstValueColumn, [&](int, int column, const SheetCell* cell) {
      if (column <= c1) rowCells[static_cast<size_t>(column - firstValueColumn)] = cell;
    });
    for (int column = firstValueColumn; column <= c1; ++column) {
      const SheetCell* cell = rowCells[static_cast<size_t>(column - firstValueColumn)];
      const int period = origin + (column - firstValueColumn);
      std::optional<double> read = CellNumber(cell, numberCharacters);
      // A blank does not move lastValuePeriod, so columns that are empty in every row at the end
      // of the sheet are cut later.
      if (!read) {
        record.values.insert_or_assign(period, kMissingValue); // a later blank sets it missing
        continue;
      }
      double value = *read;
      // A text that reads as the missing marker leaves the period as it is, whereas a blank
      // overwrites it.
      if (cell->IsText() && value == kMissingValue) continue;
      lastValuePeriod = std::max(lastValuePeriod, period);
      if (TruncateTinyValue(value))
        host.AddMessage(datamsg::Format(datamsg::kValueTruncated, {itemText(period)}), -1);
      // When the period is already there, try_emplace keeps the old value, and the code below
      // either fails the read or adds to it.
      const auto [slot, added] = record.values.try_emplace(period, value);
      if (added) continue;
      // Without summing, a second entry for a period is an error that ends the read; with it, the
      // entries are added up and mentioned only when warnings are on.
      if (options.HistDupeSum == 0) {
        std::string text = datamsg::Format(datamsg::kDuplicateEntries, {itemText(period), fileName});
        if (warnings)
          text += "\r\n\r\nSee near rows " + std::to_string(row + 1) + " and " +
                  std::to_string(record.nFirstRow + 1);
        ReportFailure(text);
        return false;
      }
      if (warnings) {
        const std::string labelled = JoinKey(key) + " (" + host.GetPeriodLabel(period) + ")";
        host.AddMessage("Advisory - multiple entries for " + labelled + " will be summed into one.", -1);
        host.AddMessage("   See near rows " + std::to_string(row + 1) + " and " +
                            std::to_string(record.nFirstRow + 1) + " of input source",
                        -1);
      }
      // A missing value counts as 0 once a value meets it; a missing value adds nothing.
      if (value == kMissingValue) continue;
      // The marker must not take part in the sum: missing, then 4, then 3 gives 0 + 4 + 3 = 7.
      if (slot->second == kMissingValue) slot->second = 0.0;
      slot->second += value;
    }
    // This looks at the whole merged record, not only at the current row. A record with nothing
    // but missing values is emptied yet keeps its key in the map; otherwise its start is derived
    // again, since a row may have added an earlier period.
    bool allMissing = true;
    for (const auto& [period, value] : record.values) allMissing = allMissing && value == kMissingValue;
    if (allMissing)
      record.values.clear();
    else
      RecomputeRecordStart(record);
  }
  // Trailing periods after the last value of the whole sheet are dropped.
  for (auto& [key, record] : records) {
    // The limit is shared by all records, so an item that ends early keeps its missing periods up
    // to the last value of the sheet. INT_MIN means that no row had a value.
    if (lastValuePeriod == INT_MIN)
      record.values.clear();
    else
      record.values.erase(record.values.upper_bound(lastValuePeriod), record.values.end());
  }
  // Long tables are left out because their items naturally start at different periods.
  if (!isLong && (startYears.size() > 1 || startPeriods.size() > 1) && host.IsDebugMode())
    host.AddMessage(datamsg::Format(datamsg::kSeveralStarts, {fileName}), -1);
  if (renamer.AnyReplaced()) host.AddMessage(datamsg::Text(datamsg::kNamesReplaced), -1);
  return true;
}

// Works on a copy that starts with the record's present calendar and is written back only when all
// four values are supported, so a failure leaves the record unchanged. A record with 2020, 3, 12,
// 12 and a row that fills only the year with 2021 gives 2021, 3, 12, 12.
bool CVTDataMgr::ReadRowCalendar(const CSheetTable& sheet, int row, int firstCalendarColumn,
                                 const ItemKey& key, InputItemRecord& record, const std::string& fileName) {
  // The order year, period, periods per year, periods per cycle must match both the sheet columns
  // and the write-back below, because the fields are addressed by position.
  CalendarValues calendar{record.nYear, record.nPeriod, record.nPpy, record.nPpc};
  for (int field = 0; field < kCalendarColumnCount; ++field)
    ReadCellInteger(sheet.FindCell(row, firstCalendarColumn + field), calendar[static_cast<size_t>(field)],
                    numberCharacters);
  const int field = FindUnsupportedCalendarValue(calendar);
  if (field >= 0) {
    const SheetCell* cell = sheet.FindCell(row, firstCalendarColumn + field);
    // The rejected value can come from the record when the cell is empty; the number itself is
    // then shown instead of a cell text.
    const std::string shown =
        HasCellValue(cell) ? CellValueText(cell) : std::to_string(calendar[static_cast<size_t>(field)]);
    const std::string place =
        JoinKey(key) + " (" + sourceCells_.CellName(row, firstCalendarColumn + field) + ")";
    ReportFailure(CalendarFailureText(fileName, place, field, shown));
    return false;
  }
  std::tie(record.nYear, record.nPeriod, record.nPpy, record.nPpc) =
      std::tuple(calendar[0], calendar[1], calendar[2], calendar[3]);
  return true;
}

// Starts a new wide row whenever the key differs from the row before, so the rows of an item
// should be adjacent; a key that returns later gets a second wide row. Rows A, A, B give the
// heading at 0, A at 1 and B at 2.
bool CVTDataMgr::ConvertLongTable(const CSheetTable& longSheet, CSheetTable& wideSheet) {
  struct OutputRecord {
    int year = 0, period = 0, ppy = 0, ppc = 0;
    std::map<int, double> values;
  };
  const int keyCount = longSheet.FindDescriptionColumn();
  if (keyCount < 0) return false;
  const int r0 = longSheet.GetFirstRow();
  const int c0 = longSheet.GetFirstColumn();
  // The first entry is a placeholder for the heading, so that an index in this vector is also the
  // row number in the wide sheet.
  std::vector<OutputRecord> outputs(1);
  ItemKey previous;
  int outputRow = 0;
  bool ok = true;
  for (int row = r0; row <= longSheet.GetLastRow(); ++row) {
    ItemKey key;
    for (int j = 0; j < keyCount; ++j) {
      const SheetCell* cell = longSheet.FindCell(row, c0 + j);
      // An absent key cell becomes the text "NULL", while a cell that is present but blank stays
      // empty.
      key.emplace_back(cell != nullptr ? std::string(TrimWhiteSpace(cell->GetText())) : std::string("NULL"));
    }
    const SheetCell* descriptionCell = longSheet.FindCell(row, c0 + keyCount);
    const std::string description = descriptionCell != nullptr ? descriptionCell->GetText() : std::string();
    const bool heading = row == r0;
    // Key and description are written when the row is opened; calendar and values wait until all
    // rows are read, because the first period is not known before. The heading row ends here,
    // since it has no calendar to read.
    if (heading || key != previous) {
      if (!heading) ++outputRow;
      for (int j = 0; j < keyCount; ++j) wideSheet.SetText(outputRow, j, key[static_cast<size_t>(j)]);
      wideSheet.SetText(outputRow, keyCount, description);
      previous = key;
      if (heading) continue;
      outputs.emplace_back();
    }
    std::array<int, 4> calendar{};
    for (int i = 0; i < 4; ++i) {
      const auto number = CellNumber(longSheet.FindCell(row, c0 + keyCount + 1 + i), numberCharacters);
      calendar[static_cast<size_t>(i)] = number ? static_cast<int>(*number) : kMissingInteger;
      // Without all four numbers the value has no period, so the first gap ends the conversion.
      if (calendar[static_cast<size_t>(i)] == kMissingInteger) {
        // The item is named where the date is invalid, so the planner can find the row.
        const std::string reference = sourceCells_.Reference(row, c0 + keyCount + 1 + i);
        Host().AddMessage(datamsg::Format(datamsg::kInvalidDate, {JoinKey(key), reference}), -1);
        return false;
      }
    }
    OutputRecord& output = outputs.back();
    // The first row of an item fixes its periodicity and cycle. Later rows use their own calendar
    // only to compute their period.
    if (output.values.empty())
      std::tie(output.year, output.period, output.ppy, output.ppc) =
          std::tuple(calendar[0], calendar[1], calendar[2], calendar[3]);
    const int period = calendar[2] * calendar[0] + calendar[1];
    const double value =
        CellNumber(longSheet.FindCell(row, c0 + keyCount + 5), numberCharacters).value_or(kMissingValue);
    // A missing value occupies its period as well, so a second row for that period counts as a
    // duplicate. The loop goes on after one, so that all duplicates are listed before the
    // conversion fails.
    if (!output.values.emplace(period, value).second) {
      std::string item = JoinKey(key);
      if (calendar[0] != 0 && calendar[1] != 0 && calendar[2] != 0 && calendar[3] != 0)
        item += " (" + FormatPeriodLabel(period, calendar[2], Host().LabelStyle()) + ")";
      Host().AddMessage(datamsg::Format(datamsg::kDuplicateEntries, {item, name}), -1);
      ok = false;
    }
  }
  if (!ok) return false;
  // Entry 0 is the heading row, which was written completely above.
  for (size_t i = 1; i < outputs.size(); ++i) {
    OutputRecord& output = outputs[i];
    const int row = static_cast<int>(i);
    // A temporary record lets RecomputeRecordStart find the start from the earliest period, which
    // need not be the one in the item's first row.
    InputItemRecord start;
    start.nPpy = output.ppy;
    start.values = PeriodValueMap(output.values);
    RecomputeRecordStart(start);
    const int first = output.values.empty() ? 0 : output.values.begin()->first;
    wideSheet.SetInteger(row, keyCount + 1, start.values.empty() ? output.year : start.nYear);
    wideSheet.SetInteger(row, keyCount + 2, start.values.empty() ? output.period : start.nPeriod);
    wideSheet.SetInteger(row, keyCount + 3, output.ppy);
    wideSheet.SetInteger(row, keyCount + 4, output.ppc);
    // The column follows from the distance to the first period, whatever the order of the rows:
    // periods 24254 and 24256 go to keyCount + 5 and keyCount + 7. The gap between them gets no
    // cell and is later read as a blank.
    for (const auto& [period, value] : output.values)
      wideSheet.SetNumber(row, keyCount + 5 + (period - first), value);
  }
  return true;
}

} // namespace vantrel::app
