/*
 * Builds the outlier table, one row per flagged period or detection pass. The entry function
 * creates a short-lived writer that reads the report slot, levels, attributes and statistics
 * option once, then makes a single pass over the sorted outlier rows of the items in scope. Rows
 * that fail the filters take up no sheet row, so the output has no gaps. Cells are appended from
 * left to right through a target built on a shared column variable, and the two maps link each
 * written sheet row to its item and period.
 */
#include "app/document/reports/outlier_report.h"

#include <algorithm>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/reports/report_columns.h"
#include "app/document/reports/report_writer_cells.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {

namespace {

constexpr int kOutlierReport = 5;
// Must equal the number of cells that WriteRow adds for a detected pass: mean, deviation,
// iteration and standardised error.
constexpr int kStatisticsCells = 4;
constexpr int kStandardDeviationDecimals = 2;

// Gathers the rows of all items in scope into one list; an index that yields no item is skipped.
std::vector<OutlierReportRow> CollectRows(const CScriptDoc& doc, const std::vector<int>& items) {
  std::vector<OutlierReportRow> rows;
  for (const int index : items)
    if (const CItem* item = doc.GetItem(index); item != nullptr) {
      std::vector<OutlierReportRow> own = item->GetOutlierReportRows(index);
      rows.insert(rows.end(), own.begin(), own.end());
    }
  // Grouped by item in the order of the main items, not of the scope; then by period and pass.
  std::stable_sort(rows.begin(), rows.end(), [](const OutlierReportRow& a, const OutlierReportRow& b) {
    if (a.nItemIndex != b.nItemIndex) return a.nItemIndex < b.nItemIndex;
    if (a.nPeriod != b.nPeriod) return a.nPeriod < b.nPeriod;
    return a.nIteration < b.nIteration;
  });
  return rows;
}

std::string StatusText(const CItemHierarchy& hierarchy, int index) {
  // Correction is tested first, so an item that both detects and corrects is shown as corrected.
  // An item that does neither gets an empty status.
  if (hierarchy.UsesOutlierCorrection(index))
    return platform::GetResourceString(platform::kIdsOutlierStatusCorrected);
  if (hierarchy.UsesOutlierDetection(index))
    return platform::GetResourceString(platform::kIdsOutlierStatusDetected);
  return {};
}

class OutlierWriter {
 public:
  OutlierWriter(CScriptDoc& doc, app::CSheetTable& table)
      : doc_(doc),
        table_(table),
        slot_(ReportSlot(doc, kOutlierReport)),
        levels_(GetLevelCount(doc)),
        attributes_(GetSelectedAttributeIndexes(doc, slot_.attrFilterTypes)),
        statistics_(doc.Options().OutlierStats != 0) {}

  int Write(int scope, std::map<int, int>& rowItems, std::map<int, int>& rowPeriods) {
    const std::vector<int> items = CollectReportItems(doc_, slot_, scope, -1);
    int column = 1;
    WriteHeadingRow(ReportRowTarget{table_, slot_.outputWidths, 1, column},
                    GetReportColumnNames(doc_, kOutlierReport));
    const CItemHierarchy& hierarchy = doc_.MainHierarchy();
    int row = 2;
    for (const OutlierReportRow& outlier : CollectRows(doc_, items)) {
      const int index = outlier.nItemIndex;
      const CItem* item = doc_.GetItem(index);
      if (item == nullptr) continue;
      // Anything other than a defined end item, such as a group, is listed only if its outliers
      // are corrected.
      if (!item->IsDefinedEndItem() && !hierarchy.UsesOutlierCorrection(index)) continue;
      if (hierarchy.CountOutliers(index) == 0) continue;
      // A pass whose errors did not spread gives no standard deviations from the mean.
      if (outlier.bDetected && outlier.dErrorStdDev == 0.0) continue;
      WriteRow(row, *item, outlier, StatusText(hierarchy, index));
      // The key is the sheet row, starting at 2 below the headings. The maps are not cleared here,
      // so the caller decides what they hold beforehand.
      rowItems[row] = index;
      rowPeriods[row] = outlier.nPeriod;
      ++row;
    }
    return 1;
  }

 private:
  void WriteRow(int row, const CItem& item, const OutlierReportRow& outlier, const std::string& status) {
    int column = 1;
    ReportRowTarget target{table_, slot_.outputWidths, row, column};
    WriteItemRowPrefix(doc_, kOutlierReport, slot_, attributes_, levels_, outlier.nItemIndex, item, target);
    PutPeriodCell(doc_, target, outlier.nPeriod);
    const int decimals = slot_.decimals;
    PutNumberCell(target, outlier.dValue, decimals);
    PutNumberCell(target, outlier.dCorrected, decimals);
    PutNumberCell(target, outlier.dValue - outlier.dCorrected, decimals);
    if (outlier.bDetected) {
      PutNumberCell(target, outlier.dErrorMean, decimals);
      PutNumberCell(target, outlier.dErrorStdDev, decimals);
      // Passes are stored counting from 0 and shown counting from 1.
      PutIntegerCell(target, outlier.nIteration + 1);
      // How many deviations the error lies from the mean error: value 120, corrected 100, mean 2
      // and deviation 6 give (120 - 100 - 2) / 6 = 3.00. Write drops detected rows with a zero
      // deviation, so the divisor is not zero.
      PutNumberCell(target, (outlier.dValue - outlier.dCorrected - outlier.dErrorMean) / outlier.dErrorStdDev,
                    kStandardDeviationDecimals);
    } else if (statistics_) {
      // A plain row under statistics headings keeps its status under the status heading.
      column += kStatisticsCells;
    }
    PutTextCell(target, status);
  }

  CScriptDoc& doc_;
  app::CSheetTable& table_;
  // Must be declared before attributes_, whose initialiser reads the slot's filter types; members
  // are initialised in declaration order.
  CViewSlot& slot_;
  int levels_;
  std::vector<int> attributes_;
  bool statistics_;
};

} // namespace

int WriteOutlierReport(CScriptDoc& doc, int scope, app::CSheetTable& table, std::map<int, int>& rowItems,
                       std::map<int, int>& rowPeriods) {
  return OutlierWriter(doc, table).Write(scope, rowItems, rowPeriods);
}

} // namespace vantrel
