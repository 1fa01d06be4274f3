// File-order mode: the rows of the grouped sheet become the items of the line's main
// collection, in the order of the source.
#include <set>

#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/core/items/modifier_recognisers.h"
#include "app/core/series/variable.h"
#include "app/core/settings/inival.h"
#include "app/core/utilities/script_line_helpers.h"
#include "app/data/data_manager/cvt_data_mgr.h"
#include "app/data/data_manager/sheet_values.h"
#include "app/data/read_messages/read_messages.h"
#include "platform/text/text_case.h"

namespace vantrel::app {

namespace {

// Stored in nSourceCode of an item whose line text was replaced by a generated name, which tells
// it apart from items that kept their source text.
constexpr int kRenamedItemMarker = 52;

// The length test comes first because a shorter text cannot hold the prefix. Case does not matter,
// so "_group=North" counts as a group line too.
bool StartsWithGroup(const std::string& text) {
  return text.size() >= 6 && platform::EqualsNoCase(std::string_view(text).substr(0, 6), "_GROUP");
}

// Kinds of lines that carry data: end items and the data-line kinds 2 and 9 to 12.
bool IsDataLine(int kind) { return kind == kLineItem || IsNonForecastKind(kind); }

// The modifiers the older script version knew and this one no longer reads.
bool HasOldModifiers(const CParsedLine& line) {
  const std::string upper = platform::ToUpperText(line.szText);
  return line.bTopDown != 0 || line.bIndexes != 0 || upper.find("\\EVENT") != std::string::npos ||
         upper.find("\\TOPDOWN") != std::string::npos || upper.find("\\INDEXES") != std::string::npos;
}

} // namespace

// Turns each row into the item at the same position of the main collection. Ordinary data problems
// set the result to 1 and the loop goes on, so one read reports as many of them as it can; a
// missing attribute cell ends it at once. After a failure the collection still holds the items
// built so far.
int CVTDataMgr::BuildItemsInFileOrder(const CSheetTable& grouped, bool isLong, bool readAttributes,
                                      int attributeCount, const std::map<int, CellValue>& dates,
                                      const std::string& fileName) {
  if (mainCollection == nullptr) return 1;
  DataManagerHost& host = Host();
  const _inivalex& options = Options();
  std::map<std::string, std::string> renamed;
  int replacementCounter = 0;
  int itemCounter = 0;
  std::set<int> startYears;
  std::set<int> startPeriods;
  std::set<int> periodsPerYear;
  bool oldModifiers = false;
  bool labelsApplied = dates.empty();
  int result = 0;
  const int c0 = grouped.GetFirstColumn();
  const int c1 = grouped.GetLastColumn();
  for (int row = grouped.GetFirstRow(); row <= grouped.GetLastRow(); ++row) {
    const SheetCell* first = grouped.FindCell(row, c0);
    std::string lineText(TrimWhiteSpace(first != nullptr ? first->GetText() : std::string()));
    const bool isGroup = StartsWithGroup(lineText);
    // The prefix with its separator takes seven characters: "_GROUP=North" gives "North". The min
    // keeps substr within range for a bare "_GROUP", whose name part is then empty.
    const std::string namePart = isGroup ? lineText.substr(std::min<size_t>(7, lineText.size())) : lineText;
    const bool keep = IsValidLineName(namePart, options.MaxAttrLen) &&
                      (isGroup || !platform::EqualsNoCase(lineText, "NULL"));
    // The index is taken and the item created before the row is judged, so renamed and non-data
    // rows use up a position too and the items stay in source order.
    const int itemIndex = itemCounter;
    CItem& item = mainCollection->GetOrCreateItem(itemCounter++);
    if (!keep) {
      // The map is keyed by the rejected text, so a text that occurs again gets the same
      // replacement and no second message. The first two different ones become Var0000 and
      // Var0001, with "_GROUP=" put back for groups.
      auto [entry, added] = renamed.try_emplace(lineText);
      if (added) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "Var%04d", replacementCounter++);
        entry->second = (isGroup ? "_GROUP=" : "") + std::string(buffer);
        host.AddMessage(datamsg::Format(datamsg::kInvalidNameChanged, {lineText, entry->second}), itemIndex);
      }
      lineText = entry->second;
      item.nSourceCode = kRenamedItemMarker;
    }
    item.SetLineText(lineText, true);
    // Kept until the end of the row, where a nonzero parse result fails the read even though the
    // modifiers may have been cleared in between.
    const int parseResult = item.line.nResult;
    const std::string formatted(TrimWhiteSpace(item.line.FormatNamePart(true)));
    // A difference between the formatted name part and the whole text means that the line carries
    // more than its name. That surplus is reported, or noted as old modifiers for a single message
    // at the end, and then removed.
    if (!platform::EqualsNoCase(formatted, TrimWhiteSpace(item.line.szText)) && item.line.nKind != kLineEnd) {
      if (HasOldModifiers(item.line))
        oldModifiers = true;
      else
        host.AddMessage(datamsg::Format(datamsg::kModifiersIgnored, {item.line.szName}), itemIndex);
      item.line.ClearModel();
      item.line.ReplaceModifiers("", true);
    }
    if (const SheetCell* description = grouped.FindCell(row, c0 + 1))
      item.strDescription = description->GetText();
    if (!IsDataLine(item.line.nKind)) continue;

    // The columns are line text, description, the attributes if they are read, four calendar
    // cells, then history. With c0 = 0 and two attributes, the attributes are 2 and 3, the
    // calendar 4 to 7, and history starts at 8; without attributes it starts at 6.
    int column = c0 + 2;
    if (readAttributes) {
      item.attributeValues.clear();
      for (int a = 0; a < attributeCount; ++a, ++column) {
        const SheetCell* cell = grouped.FindCell(row, column);
        if (cell == nullptr) return 1;
        AttributeValue value;
        value.strValue = cell->GetText();
        item.attributeValues.push_back(value);
      }
    }
    // The calendar is copied to the parsed line below, so that the item and its line agree on
    // periodicity and cycle.
    ReadCellInteger(grouped.FindCell(row, column), item.nY1, numberCharacters);
    ReadCellInteger(grouped.FindCell(row, column + 1), item.nP1, numberCharacters);
    ReadCellInteger(grouped.FindCell(row, column + 2), item.nPpy, numberCharacters);
    ReadCellInteger(grouped.FindCell(row, column + 3), item.nPpc, numberCharacters);
    item.line.nPpy = item.nPpy;
    item.line.nPpc = item.nPpc;
    startYears.insert(item.nY1);
    startPeriods.insert(item.nP1);
    periodsPerYear.insert(item.nPpy);
    const int firstHistoryColumn = column + 4;
    // The first item with a complete calendar anchors the labels for the whole sheet; later rows
    // do not apply them again.
    if (!labelsApplied && item.HasCompleteCalendar()) {
      if (!host.UsesHelperDateLabels())
        ApplyDateLabels(dates, item.nY1, item.nP1, item.nPpy, firstHistoryColumn);
      labelsApplied = true;
    }
    InputItemRecord history;
    history.strDescription = item.strDescription;
    history.nYear = item.nY1;
    history.nPeriod = item.nP1;
    history.nPpy = item.nPpy;
    history.nPpc = item.nPpc;
    // Periods are counted absolutely as year * periods per year + period: year 2020, period 3 with
    // 12 per year gives 24243, and each further history column adds one.
    const int origin = item.nY1 * item.nPpy + item.nP1;
    int lastPresent = INT_MIN;
    for (int c = firstHistoryColumn; c <= c1; ++c) {
      double value = CellNumber(grouped.FindCell(row, c), numberCharacters).value_or(kMissingValue);
      if (TruncateTinyValue(value))
        host.AddMessage(datamsg::Format(datamsg::kValueTruncated, {item.line.szName}), itemIndex);
      const int period = origin + (c - firstHistoryColumn);
      history.values[period] = value;
      // Cells without a number are stored as missing but do not move lastPresent, which lets the
      // step after the loop tell inner gaps from trailing ones.
      if (value != kMissingValue) lastPresent = period;
    }
    // Only what follows the last value is cut: 5, missing, 7, missing keeps three periods. A row
    // without values leaves the item's series as it was.
    if (lastPresent != INT_MIN) {
      history.values.erase(history.values.upper_bound(lastPresent), history.values.end());
      item.SetFromSeriesData(history);
    }
    const bool hasHistory = lastPresent != INT_MIN || item.series[0]->m_nCount > 0;
    // An item without history is a failure only while NewProductsForecasting is 0; a parse error
    // is one in either case.
    if ((options.NewProductsForecasting == 0 && !hasHistory) || parseResult != 0) result = 1;
  }
  // All data rows must share one periodicity. The set is also empty when the sheet has no data
  // row, and that fails as well.
  if (periodsPerYear.size() == 1) {
    host.SetDefaultPeriodsPerCycle(*periodsPerYear.begin());
  } else {
    host.AddMessage(datamsg::Format(datamsg::kDifferentPeriodicities,
                                    {std::filesystem::path(sourcePath).filename().string()}),
                    -1);
    result = 1;
  }
  // Different starts are normal for a long table, where each item gets its own first period, so
  // the debug hint is limited to wide sheets. It does not change the result.
  if (!isLong && (startYears.size() > 1 || startPeriods.size() > 1) && host.IsDebugMode())
    host.AddMessage(datamsg::Format(datamsg::kSeveralStarts, {fileName}), -1);
  if (oldModifiers) {
    if (host.MayAskUser())
      host.ShowMessageBox(datamsg::Text(datamsg::kOldModifiers));
    else
      host.AddMessage(datamsg::Text(datamsg::kOldModifiers), -1);
  }
  if (!renamed.empty()) host.AddMessage(datamsg::Text(datamsg::kNamesReplaced), -1);
  return result;
}

// Year and period belong to firstHistoryColumn, and the map keys must use the same column
// numbering. With 2020, 3, 12 and first column 6, the heading of column 8 labels period 24243 + 2
// = 24245.
void CVTDataMgr::ApplyDateLabels(const std::map<int, CellValue>& dates, int year, int period,
                                 int periodsPerYear, int firstHistoryColumn) {
  std::map<int, std::string> labels;
  for (const auto& [column, value] : dates) {
    if (column < firstHistoryColumn) continue;
    std::string label;
    // Only numbers strictly between the two limits are formatted as date serials; the integer test
    // below covers the same open range. Any other heading, such as 30000 or a plain word, keeps
    // its own text.
    if (value.number != kMissingValue && value.number > 30000.0 && value.number < 60000.0)
      label = Host().FormatDateSerial(value.number, periodsPerYear);
    else if (value.integer != kMissingInteger && value.integer >= 30001 && value.integer <= 59999)
      label = Host().FormatDateSerial(value.integer, periodsPerYear);
    else
      label = value.text;
    labels[year * periodsPerYear + period + (column - firstHistoryColumn)] = label;
  }
  if (labels.size() > 2) Host().ReplacePeriodLabels(labels);
}

} // namespace vantrel::app
