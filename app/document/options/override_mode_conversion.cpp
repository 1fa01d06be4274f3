// Converting the project's overrides when the override record mode is switched: records
// (one per item and period) become end-item transactions, or the adjusted forecasts that
// differ from the baseline become records. The old project is saved in its old mode first
// and the converted one under a new name, so the planner keeps both.
#include "app/document/options/override_mode_conversion.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item_queries.h"
#include "app/core/utilities/path_helpers.h"
#include "app/data/read_messages/read_messages.h"
#include "app/document/document/database_refusal.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/document/seams/forecast_steps.h"
#include "app/document/document/state/project_lock_file.h"
#include "app/document/document/view_registry.h"
#include "app/document/imports/import_helpers.h"
#include "app/document/options/options_command.h"
#include "app/document/storage/zipped_project.h"
#include "app/document/views/view_item_rows.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/system/user_account.h"

namespace vantrel {
namespace {

// The tolerance is absolute: a baseline of 100 and an adjusted 100.0000005 differ by 5e-7 and
// count as equal, so rounding noise does not become a record.
constexpr double kDifference = 1e-6;
constexpr int kNotSaved = 2;

// A record's value as the grid shows an entered number.
std::string NumberText(double value) {
  // Ten significant digits without trailing zeros: 1234.50 gives "1234.5", while 12345678901 turns
  // to exponent form as "1.23456789e+10". The record's dValue keeps the full double.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.10g", value);
  return buffer;
}

// The item's record as the end-item transaction of its period, not yet saved.
OverrideRecord AsTransaction(int period, OverrideRecord record) {
  record.nPeriod = period;
  record.nRow = kEndItemTransactionRow;
  record.nState = kNotSaved;
  return record;
}

} // namespace

static void SaveBothOverrideModes(CScriptDoc& doc, const _inivalex& kept);
static void ReportUnconvertedItem(CScriptDoc& doc, int index);

void ReportUnconvertedItem(CScriptDoc& doc, int index) {
  doc.AddMessage(app::datamsg::FormatText(platform::GetResourceString(platform::kIdsOverridesNotConverted),
                                          {doc.MainItems().GetItemPathText(index, -1)}),
                 index);
}

// Two sources are tried in turn. An item with records hands over each of them, past periods
// included; an item without any is read from its override cells from the first forecast period on,
// with the adjusted and baseline series as value and base. With neither, the list is empty and the
// caller skips the item.
std::vector<OverrideRecord> TransactionsFromItem(const CItem& item, platform::OleDate now,
                                                 const std::string& user) {
  std::vector<OverrideRecord> rows;
  if (!item.overrideRecords.empty()) {
    for (const auto& [period, record] : item.overrideRecords) rows.push_back(AsTransaction(period, record));
    return rows;
  }
  const int first = item.GetFirstForecastPeriod();
  for (const auto& [period, cell] : item.overrideCells.Read()) {
    if (period < first) continue;
    OverrideRecord row;
    row.nPeriod = period;
    row.nRow = kEndItemTransactionRow;
    row.nState = kNotSaved;
    row.dValue = item.GetSeriesValue(kSeriesAdjusted, period, true);
    row.dBase = item.GetSeriesValue(kSeriesBaseline, period, true);
    row.strUser = user;
    row.created = now;
    if (const auto record = item.overrideRecords.find(period); record != item.overrideRecords.end()) {
      row.strComment = record->second.strComment;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// The two series are compared over the whole horizon, last period included, so the records reflect
// the forecast as it stands now. The earlier transactions lend their comment and units, but their
// values are not read.
std::vector<OverrideRecord> RecordsFromItem(const CItem& item, const std::vector<OverrideRecord>& earlier,
                                            platform::OleDate now, const std::string& user) {
  std::vector<OverrideRecord> records;
  for (int period = item.GetFirstForecastPeriod(); period <= item.GetLastForecastPeriod(false); ++period) {
    if (!item.HasSeriesValue(kSeriesAdjusted, period) || !item.HasSeriesValue(kSeriesBaseline, period))
      continue;
    const double adjusted = item.GetSeriesValue(kSeriesAdjusted, period, true);
    const double baseline = item.GetSeriesValue(kSeriesBaseline, period, true);
    // An adjusted 120 over a baseline of 100 becomes a record with dValue 120, dBase 100 and
    // strText1 "120". An override that landed back on the baseline leaves no record.
    if (std::fabs(adjusted - baseline) <= kDifference) continue;
    OverrideRecord record;
    record.nPeriod = period;
    record.nState = kNotSaved;
    record.dValue = adjusted;
    record.dBase = baseline;
    record.strText1 = NumberText(adjusted);
    record.strUser = user;
    record.created = now;
    // The latest transaction of the period carries what the planner wrote about it.
    for (const OverrideRecord& row : earlier) {
      // There is no break after a match: of two rows for period 30 the second one's comment and
      // units win, even when they are empty. This counts on the caller listing a period's rows
      // from oldest to latest.
      if (row.nPeriod != period) continue;
      record.strComment = row.strComment;
      record.strUnits = row.strUnits;
    }
    records.push_back(std::move(record));
  }
  return records;
}

// Cuts or extends the list to newCount. Rows 1, 2 and 3 with a count of 2 lose row 3; rows 1 and 2
// with a count of 4 gain rows 3 and 4. Rows numbered 0 pass through and end up in front, in their
// old order because the sort is stable.
std::vector<ExtType> AdjustOverrideRowDefinitions(std::vector<ExtType> rows, int newCount,
                                                  const std::string& word) {
  std::erase_if(rows, [newCount](const ExtType& row) { return row.OverrideRow > newCount; });
  int last = 0;
  // New numbers continue from the highest one left, so a surviving row keeps its number, name and
  // colours, and a gap below that number is not filled.
  for (const ExtType& row : rows) last = std::max(last, row.OverrideRow);
  for (int number = last + 1; number <= newCount; ++number) {
    ExtType row = MakeRowType(kRowOverride);
    row.SetName(word + " " + std::to_string(number));
    row.OverrideRow = number;
    row.ColorType = 1;
    row.backgroundColour = kRowGrey;
    rows.push_back(std::move(row));
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [](const ExtType& a, const ExtType& b) { return a.OverrideRow < b.OverrideRow; });
  return rows;
}

// Items are written one by one, and a failed write is reported without stopping the loop. The
// result counts the items stored, so 0 can mean that nothing needed converting as well as that the
// export record was refused.
int ConvertRecordsToTransactions(CScriptDoc& doc,
                                 const std::map<int, std::map<int, OverrideRecord>>& stored) {
  // The rows are written under a record of their own: without it nothing is converted.
  if (!CheckDatabaseWrite(doc,
                          doc.Database().Exports().AddExport(GetForecastOriginPeriod(doc),
                                                             "Now write the current end-item transactions"),
                          "the export record of the override conversion"))
    return 0;
  const platform::OleDate now = CurrentLocalDate();
  const std::string user = platform::GetCurrentUserName();
  int converted = 0;
  bool allWritten = true;
  for (int index = 0; index < doc.GetMainItemCount(); ++index) {
    CItem* item = doc.GetItem(index);
    if (item == nullptr || !IsImportTarget(*item)) continue;
    // Records the database holds and the item does not yet join the item's own, each with
    // its lock.
    if (const auto found = stored.find(index); found != stored.end()) {
      for (const auto& [period, row] : found->second) {
        // The item's own record wins: with period 5 in the item and 5 and 6 in the database, just
        // 6 is added. The merge has to come before TransactionsFromItem, which stops looking at
        // the cells once there is a record and would miss the database's periods.
        if (item->overrideRecords.contains(period)) continue;
        item->overrideRecords[period] = ToOverrideRecord(index, period, row);
      }
    }
    const std::vector<OverrideRecord> rows = TransactionsFromItem(*item, now, user);
    if (rows.empty()) continue;
    item->bHasOverrides = true;
    if (doc.Database().OverrideModes().WriteItemTransactions(index, rows)) {
      ++converted;
    } else {
      // One failed item keeps the database records of all items, because the removal after the
      // loop is not made item by item. An item with no rows is not a failure.
      allWritten = false;
      ReportUnconvertedItem(doc, index);
    }
  }
  doc.Forecasting().Reconciliation().ReconcileAllOverrides();
  // The records are the only copy of what a failed write did not store: they stay.
  if (allWritten)
    ReportIfNotWritten(doc, doc.Database().OverrideModes().FinishOverrideConversion(false),
                       "the removal of the converted override records");
  return converted;
}

// Unlike the opposite direction, this one needs a forecast, because the records are derived from
// its series. The list of converted items drives the deletion of transactions, the recalculation
// and the returned count.
int ConvertTransactionsToRecords(CScriptDoc& doc,
                                 const std::map<int, std::vector<OverrideRecord>>& transactions) {
  if (!doc.Database().OverrideModes().CanConvertOverrides()) return 0;
  // The rows are written under a record of their own: without it nothing is converted.
  if (!CheckDatabaseWrite(doc,
                          doc.Database().Exports().AddExport(GetForecastOriginPeriod(doc),
                                                             "Now write the current end-item transactions"),
                          "the export record of the override conversion"))
    return 0;
  const platform::OleDate now = CurrentLocalDate();
  const std::string user = platform::GetCurrentUserName();
  std::vector<int> converted;
  // A named empty list lets the choice below bind by reference. A temporary in its place would
  // turn the whole expression into a value and copy the item's transactions on each pass.
  static const std::vector<OverrideRecord> kNone;
  for (int index = 0; index < doc.GetMainItemCount(); ++index) {
    CItem* item = doc.GetItem(index);
    if (item == nullptr || !IsImportTarget(*item) || !item->HasForecast()) continue;
    const auto earlier = transactions.find(index);
    const std::vector<OverrideRecord> records =
        RecordsFromItem(*item, earlier == transactions.end() ? kNone : earlier->second, now, user);
    // An item without a differing period is not listed as converted, so its transactions are not
    // deleted.
    if (records.empty()) continue;
    // The item's transactions are deleted below only when its records are stored.
    if (!doc.Database().OverrideModes().WriteOverrideRecords(index, records)) {
      ReportUnconvertedItem(doc, index);
      continue;
    }
    // The item takes its records after the database accepted them; set earlier, a refused write
    // would leave overrides in memory that are stored nowhere.
    for (const OverrideRecord& row : records) {
      OverrideRecord record = ToOverrideRecord(index, row.nPeriod, row);
      record.bFlag = 1;
      item->SetOverrideRecord(row.nPeriod, record);
    }
    converted.push_back(index);
  }
  // A refusal leaves the converted items' transactions beside their records: it is said.
  ReportIfNotWritten(doc, doc.Database().OverrideModes().DeleteItemTransactions(converted) >= 0,
                     "the removal of the converted in-process overrides");
  if (CItemHierarchy* hierarchy = doc.MainItems().GetHierarchy(); hierarchy != nullptr) {
    hierarchy->RecalculateOverrides(std::set<int>(converted.begin(), converted.end()));
  }
  doc.Forecasting().Reconciliation().ReconcileAllOverrides();
  return static_cast<int>(converted.size());
}

// Runs before the overrides are converted. The old modes go back into the options for the first
// save, then the new modes return and the project moves to its new name. Cancelling the first
// question skips just the old-mode save; the second prompt offers no way out.
void SaveBothOverrideModes(CScriptDoc& doc, const _inivalex& kept) {
  const auto ask = [&doc](int id) {
    return doc.Prompt().Ask({platform::GetResourceString(id), platform::PromptButtons::OkCancel,
                             platform::PromptIcon::Information, platform::PromptAnswer::Ok});
  };
  // Kept aside because the old-mode save overwrites both options in place; otherwise the second
  // save would also run under the old modes.
  const std::int32_t newMode = doc.Options().OverrideMode;
  const std::int32_t newMode83 = doc.Options().OverrideMode83;
  if (ask(platform::kIdsSaveInPreviousOverrideMode) == platform::PromptAnswer::Ok) {
    doc.Options().OverrideMode = kept.OverrideMode;
    doc.Options().OverrideMode83 = kept.OverrideMode83;
    doc.Dispatcher().Send({ID_FILE_SAVE, 0, 0});
  }
  // This has to precede SetPathName below: the lock file and the zip check go by the current
  // location, which must still be the old project's.
  if (!doc.Location().PathName().empty()) {
    // The project is closed next: a lock file or an unpacked copy left behind is only a leftover.
    (void)ProjectLockFile(doc.Location().PathName()).Delete();
    if (doc.Location().IsZipped()) (void)DeleteProjectWorkFiles(doc);
  }
  doc.Prompt().Ask({platform::GetResourceString(platform::kIdsSaveInNewOverrideMode),
                    platform::PromptButtons::Ok, platform::PromptIcon::Information});
  doc.Options().OverrideMode = newMode;
  doc.Options().OverrideMode83 = newMode83;
  doc.Forecasting().OverrideRows().MarkReloadedOverrides();
  const std::string folder = app::GetPathDirectory(doc.Location().PathName());
  doc.Location().SetPathName(folder + app::GetPathBaseName(doc.Location().Title()) + "_2");
  doc.Dispatcher().Send({ID_FILE_SAVE_AS, 0, 0});
}

// The order matters: the stored overrides are read first, then both projects are saved, then the
// conversion runs. The renaming of the row definitions and the hiding of the override view follow
// even when the record mode stayed the same.
void ConvertOverrideMode(CScriptDoc& doc, const _inivalex& kept) {
  const bool recordModeChanged = kept.OverrideMode83 != doc.Options().OverrideMode83;
  std::map<int, std::vector<OverrideRecord>> transactions;
  std::map<int, std::map<int, OverrideRecord>> records;
  if (recordModeChanged && doc.IsDataRead()) {
    transactions = doc.Database().OverrideModes().ReadItemTransactions();
    records = doc.Database().OverrideModes().ReadOverrideRecords();
    ForgetRowInViews(doc, platform::GetResourceString(platform::kIdsRowInheritedOverrides));
  }
  bool itemRecords = false;
  for (int index = 0; index < doc.GetMainItemCount() && !itemRecords; ++index) {
    const CItem* item = doc.GetItem(index);
    itemRecords = item != nullptr && !item->overrideRecords.empty();
  }
  // With no override in the database or in the items there is nothing to convert, so the prompts
  // and the "_2" project are skipped.
  if (recordModeChanged && (!transactions.empty() || !records.empty() || itemRecords)) {
    SaveBothOverrideModes(doc, kept);
    if (kept.OverrideMode83 != 0) {
      ConvertRecordsToTransactions(doc, records);
    } else {
      ConvertTransactionsToRecords(doc, transactions);
      doc.OverrideEditing().RebuildNavigatorAfterConversion();
    }
    doc.Options().OverrideReportFilter.OvrRepoLayout = 0;
    // The "_2" project was saved before the conversion, so the converted overrides are still
    // unsaved changes.
    doc.SetModified(true);
  }
  RenameOverrideRowDefinitions(doc, kept);
  if (doc.Services().views) doc.Services().views->HideView(kViewKindOverride);
}

std::string OverrideRowWord(const CScriptDoc& doc) {
  return platform::GetResourceString(doc.Options().OverrideMode != 0 ? platform::kIdsWordAdjustment
                                                                     : platform::kIdsWordOverride);
}

void RenameOverrideRowDefinitions(CScriptDoc& doc, const _inivalex& kept) {
  if (!doc.ProjectSettings().RowLists().contains(kRowOverride)) return;
  std::vector<ExtType>& rows = doc.ProjectSettings().Rows(kRowOverride).rows;
  // With records on, rows numbered 2, 5 and 7 become 1, 2 and 3 and keep their names. On leaving
  // the record mode the numbers stay and the names are rebuilt from the word and the number. If
  // records were off before and after, nothing changes.
  if (doc.Options().OverrideMode83 != 0) {
    // Numbered rows keep their order and are numbered 1, 2, ... again.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ExtType& a, const ExtType& b) { return a.OverrideRow < b.OverrideRow; });
    int number = 0;
    for (ExtType& row : rows) {
      if (row.OverrideRow > 0) row.OverrideRow = ++number;
    }
  } else if (kept.OverrideMode83 != 0) {
    const std::string word = OverrideRowWord(doc);
    for (ExtType& row : rows) {
      if (row.OverrideRow > 0) row.SetName(word + " " + std::to_string(row.OverrideRow));
    }
  }
}

void ApplyOverrideRowCount(CScriptDoc& doc) {
  if (!doc.ProjectSettings().RowLists().contains(kRowOverride)) return;
  RowList& list = doc.ProjectSettings().Rows(kRowOverride);
  list.rows =
      AdjustOverrideRowDefinitions(std::move(list.rows), doc.Options().OverrideRows, OverrideRowWord(doc));
}

} // namespace vantrel
