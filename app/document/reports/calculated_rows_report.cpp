#include "app/document/reports/calculated_rows_report.h"

#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/state/project_settings_record.h"
#include "app/document/reports/report_columns.h"
#include "app/document/reports/report_writer_cells.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {

namespace {

constexpr int kCalculatedRows = 26;

struct PeriodRange {
  int first = 0;
  int last = -1;
};

// From the forecast origin less the override view's history periods (less one) through the
// end of the horizon: the periods the override view shows.
PeriodRange ReportPeriods(const CScriptDoc& doc) {
  const int origin = GetForecastOriginPeriod(doc);
  return {origin - (doc.Options().OverrideHistPeriods - 1), origin + doc.Options().Horizon};
}

// "All" for a row of every level; otherwise the level counted from 1, as the calculated-row
// definitions workbook shows it and its import reads it back.
void PutLevelCell(ReportRowTarget& target, const ExtType& row) {
  if (row.HierLevel < 0)
    PutTextCell(target, platform::GetResourceString(platform::kIdsRowCategoryAllRows));
  else
    PutIntegerCell(target, row.HierLevel + 1);
}

class CalculatedRowsWriter {
 public:
  CalculatedRowsWriter(CScriptDoc& doc, app::CSheetTable& table)
      : doc_(doc),
        table_(table),
        widths_(ReportSlot(doc, kCalculatedRows).outputWidths),
        levels_(GetLevelCount(doc)),
        periods_(ReportPeriods(doc)) {
    doc.MainHierarchy().CollectForecastableItems(items_);
  }

  void Write() {
    int column = 1;
    WriteHeadingRow(ReportRowTarget{table_, widths_, 1, column}, GetReportColumnNames(doc_, kCalculatedRows));
    for (const ExtType& row : doc_.ProjectSettings().Rows(kRowCalculated).rows) {
      if (row.CalcRowScope)
        WriteItemRows(row);
      else
        WriteGlobalRow(row);
    }
  }

 private:
  void WriteGlobalRow(const ExtType& row) {
    int column = levels_ + 1;
    ReportRowTarget target{table_, widths_, next_++, column};
    PutTextCell(target, row.name);
    PutLevelCell(target, row);
    PutPeriodTexts(target, [&row](int period) -> const std::string* {
      const auto found = row.formulas.find(period);
      return found != row.formulas.end() ? &found->second.text : nullptr;
    });
  }

  void WriteItemRows(const ExtType& row) {
    for (const int index : items_) {
      const CItem* item = doc_.GetItem(index);
      if (item == nullptr || !HoldsTexts(*item, row)) continue;
      int column = 1;
      ReportRowTarget target{table_, widths_, next_++, column};
      WriteItemNameCells(doc_, target, levels_, index);
      column = levels_ + 1;
      PutTextCell(target, row.name);
      PutLevelCell(target, row);
      PutPeriodTexts(target, [item, &row](int period) -> const std::string* {
        const ItemRowCell* cell = item->FindRowCell(row.index, period);
        return cell != nullptr ? &cell->strFormula : nullptr;
      });
    }
  }

  // One column per period from the target's column on; a period without a text stays empty.
  template <typename TextOf>
  void PutPeriodTexts(ReportRowTarget& target, TextOf textOf) {
    const int start = target.column;
    for (int period = periods_.first; period <= periods_.last; ++period) {
      const std::string* text = textOf(period);
      if (text == nullptr || text->empty()) continue;
      target.column = start + (period - periods_.first);
      PutTextCell(target, *text);
    }
  }

  static bool HoldsTexts(const CItem& item, const ExtType& row) {
    const auto& byRow = item.calcRowCells.Read();
    const auto cells = byRow.find(row.index);
    return cells != byRow.end() && !cells->second.empty();
  }

  CScriptDoc& doc_;
  app::CSheetTable& table_;
  ReportColumnWidths& widths_;
  int levels_;
  PeriodRange periods_;
  std::vector<int> items_; // active end items and groups that are not excluded, in item order
  int next_ = 2;
};

} // namespace

void WriteCalculatedRowsReport(CScriptDoc& doc, app::CSheetTable& table) {
  CalculatedRowsWriter(doc, table).Write();
}

} // namespace vantrel
