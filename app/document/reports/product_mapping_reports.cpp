#include "app/document/reports/product_mapping_reports.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/items/product_mapping.h"
#include "app/core/settings/app_settings.h"
#include "app/core/utilities/year_index.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/reports/report_columns.h"
#include "app/document/reports/report_writer_cells.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {

namespace {

constexpr int kShareDecimals = 2;
constexpr int kShareWidth = 10;
constexpr const char* kOutOfDate = "Warning - product mapping data is out of date.";
constexpr const char* kNoTarget = "Warning - Target item doesn't exist. ";
constexpr const char* kNoSource = "Warning - Source item doesn't exist. ";
constexpr const char* kMarker = "SET_FH_TO_ZERO";

// Switches every report option on for an export and puts the remembered values back when the
// run ends, however it ends.
class ExportOptionsScope {
 public:
  ExportOptionsScope(ProductMappingReportSettings& settings, bool exportRun)
      : settings_(settings), saved_(settings), active_(exportRun) {
    if (!active_) return;
    for (int ProductMappingReportSettings::*option : kOptions) settings_.*option = 1;
  }
  ExportOptionsScope(const ExportOptionsScope&) = delete;
  ExportOptionsScope& operator=(const ExportOptionsScope&) = delete;
  ~ExportOptionsScope() {
    if (active_) settings_ = saved_;
  }

 private:
  static constexpr int ProductMappingReportSettings::*kOptions[] = {
      &ProductMappingReportSettings::InclDesc,       &ProductMappingReportSettings::InclPareto,
      &ProductMappingReportSettings::InclDateRange,  &ProductMappingReportSettings::InclFracAlloc,
      &ProductMappingReportSettings::InclVol,        &ProductMappingReportSettings::InclUser,
      &ProductMappingReportSettings::InclLastUpdated};
  ProductMappingReportSettings& settings_;
  ProductMappingReportSettings saved_;
  bool active_;
};

std::set<int> SelectItems(CScriptDoc& doc, const CViewSlot& slot, int scope) {
  const int depth = doc.Options().ProdMappingMode != 0 ? -1 : GetLevelCount(doc) - 1;
  const std::vector<int> items = CollectReportItems(doc, slot, scope, depth);
  return {items.begin(), items.end()};
}

std::string JoinPath(const std::vector<std::string>& path) {
  std::string text;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (i > 0) text += " > ";
    text += path[i].empty() ? "NULL" : path[i];
  }
  return text;
}

class MappingWriter {
 public:
  MappingWriter(CScriptDoc& doc, int kind, app::CSheetTable& table, std::map<int, int>& rowItems)
      : doc_(doc),
        kind_(kind),
        table_(table),
        rowItems_(rowItems),
        slot_(ReportSlot(doc, kind)),
        set_(doc.ProjectSettings().ProductMappingSettings),
        levels_(GetLevelCount(doc)),
        attributes_(GetSelectedAttributeIndexes(doc, slot_.attrFilterTypes)),
        remarks_(doc.RunSession().DebugKeys()) {}

  void Write(int scope) {
    const bool allItems = (scope == kScopeOfSlot ? slot_.contentVariant : scope) == kScopeAllItems;
    const std::set<int> selected = allItems ? std::set<int>{} : SelectItems(doc_, slot_, scope);
    std::vector<std::string> headings = GetReportColumnNames(doc_, kind_);
    if (remarks_) headings.push_back(platform::GetResourceString(platform::kIdsHeadingRemarks));
    int column = 1;
    WriteHeadingRow(ReportRowTarget{table_, slot_.outputWidths, 1, column}, headings);
    headingCount_ = static_cast<int>(headings.size());
    std::vector<ProductMapping> mappings;
    if (!doc_.Database().Items().ReadProductMappings(mappings) && doc_.Database().Connection().IsConnected())
      doc_.AddMessage("Error - the product mappings could not be read from the project database.");
    for (const ProductMapping& mapping : mappings) {
      if (!allItems) {
        if (!selected.contains(mapping.nTarget)) continue;
        if (doc_.GetItem(mapping.nTarget) == nullptr) {
          doc_.AddMessage(kOutOfDate);
          continue;
        }
      }
      WriteMapping(mapping);
    }
    doc_.ShowMessages();
  }

 private:
  bool Report() const { return kind_ == kViewKindProductMappingReport; }

  void WriteMapping(const ProductMapping& mapping) {
    const CItem* target = doc_.GetItem(mapping.nTarget);
    if (mapping.sources.empty()) {
      if (Report())
        FinishRow(mapping.nTarget, [&](ReportRowTarget& cells) { PlainRow(cells, mapping, target); });
      return;
    }
    // A named reference, not a structured binding: the row lambdas below capture it.
    for (const auto& entry : mapping.sources) {
      const auto& source = entry.second;
      const CItem* sourceItem = source.nItem >= 0 ? doc_.GetItem(source.nItem) : nullptr;
      FinishRow(mapping.nTarget, [&](ReportRowTarget& cells) {
        if (Report())
          SourceRow(cells, mapping, source, target);
        else
          FileRow(cells, mapping, source);
        Remarks(cells, target, sourceItem);
      });
      if (Report() && sourceItem != nullptr && sourceItem->HasMappedHistory())
        FinishRow(source.nItem, [&](ReportRowTarget& cells) { MarkerRow(cells, source.nItem, *sourceItem); });
    }
  }

  template <typename Cells>
  void FinishRow(int item, Cells cells) {
    int column = 1;
    ReportRowTarget target{table_, slot_.outputWidths, row_, column};
    cells(target);
    rowItems_[row_] = item;
    ++row_;
  }

  void ItemCells(ReportRowTarget& cells, const CItem* item) {
    std::set<int> statusColumns;
    WriteStatusCells(doc_, slot_, item, cells, statusColumns);
    WriteAttributeValues(doc_, kind_, attributes_, cells, item);
  }

  void DescriptionAndPareto(ReportRowTarget& cells, const CItem* item) {
    if (set_.InclDesc != 0) {
      if (item != nullptr)
        PutTextCell(cells, item->strDescription);
      else
        ++cells.column;
    }
    if (set_.InclPareto != 0) WriteParetoCells(doc_, kind_, cells, item);
  }

  void UserAndDate(ReportRowTarget& cells, const ProductMapping& mapping) {
    if (set_.InclUser != 0) PutTextCell(cells, mapping.user);
    if (set_.InclLastUpdated != 0) {
      if (mapping.time.IsValid() && mapping.time.Value() != 0.0)
        table_.SetDateTime(cells.row, cells.column, mapping.time);
      ++cells.column;
    }
  }

  void DateRange(ReportRowTarget& cells, int begin, int end, bool withCount) {
    PutPeriodCell(doc_, cells, begin);
    PutPeriodCell(doc_, cells, end);
    if (withCount) PutIntegerCell(cells, end - begin + 1);
  }

  // The source's share as a percentage (the fraction shown times 100).
  void PutShareCell(ReportRowTarget& cells, double fraction) {
    table_.SetPercent(cells.row, cells.column, fraction, 0, kShareDecimals);
    int& widest = slot_.outputWidths[cells.column];
    widest = std::max(widest, kShareWidth);
    ++cells.column;
  }

  void SourceRow(ReportRowTarget& cells, const ProductMapping& mapping, const ProductMappingSource& source,
                 const CItem* target) {
    WriteTextCells(doc_, cells, levels_, mapping.targetPath);
    PutTextCell(cells, JoinPath(source.path));
    ItemCells(cells, target);
    DescriptionAndPareto(cells, target);
    WriteCommentCells(slot_, cells, target);
    UserAndDate(cells, mapping);
    if (set_.InclDateRange != 0) DateRange(cells, source.nBegin, source.nEnd, true);
    if (set_.InclFracAlloc != 0) PutShareCell(cells, source.dAlloc);
    if (set_.InclVol != 0) PutNumberCell(cells, source.dVolume, kShareDecimals, kShareWidth);
  }

  void FileRow(ReportRowTarget& cells, const ProductMapping& mapping, const ProductMappingSource& source) {
    WriteTextCells(doc_, cells, levels_, mapping.targetPath);
    WriteTextCells(doc_, cells, levels_, source.path);
    if (set_.InclDateRange != 0) DateRange(cells, source.nBegin, source.nEnd, false);
    if (set_.InclFracAlloc != 0) PutShareCell(cells, source.dAlloc);
  }

  void PlainRow(ReportRowTarget& cells, const ProductMapping& mapping, const CItem* target) {
    WriteTextCells(doc_, cells, levels_, mapping.targetPath);
    std::string from = mapping.description;
    if (from.empty() && doc_.IsCollaborationProject())
      from = platform::GetResourceString(platform::kIdsParentProjectMapping);
    PutTextCell(cells, from);
    ItemCells(cells, target);
    DescriptionAndPareto(cells, target);
    WriteCommentCells(slot_, cells, target);
    UserAndDate(cells, mapping);
    if (set_.InclDateRange != 0) DateRange(cells, mapping.GetEarliestBegin(), mapping.GetLatestEnd(), true);
    if (set_.InclFracAlloc != 0) PutTextCell(cells, "");
    if (set_.InclVol != 0) PutNumberCell(cells, mapping.dMappedTotal, kShareDecimals, kShareWidth);
  }

  // The marker row's cells stand under their headings: the status and comment columns stay
  // empty, so the attributes, description and Pareto cells keep their places.
  void MarkerRow(ReportRowTarget& cells, int sourceIndex, const CItem& source) {
    WriteItemNameCells(doc_, cells, levels_, sourceIndex);
    PutTextCell(cells, kMarker);
    const StatusSwitches on = GetStatusSwitches(doc_, slot_);
    cells.column += on.status + on.assignedBy + on.assignedDate + on.viewedBy + on.viewedDate;
    WriteAttributeValues(doc_, kind_, attributes_, cells, &source);
    if (set_.InclDesc != 0) PutTextCell(cells, source.strDescription);
    if (set_.InclPareto != 0) WriteParetoCells(doc_, kind_, cells, &source);
  }

  // Under the debug keys the last column names the items a row lacks; written in the remarks
  // column, after every heading.
  void Remarks(ReportRowTarget& cells, const CItem* target, const CItem* source) {
    if (!remarks_) return;
    std::string text;
    if (target == nullptr) text += kNoTarget;
    if (source == nullptr) text += kNoSource;
    if (text.empty()) return;
    cells.column = headingCount_;
    PutTextCell(cells, text);
  }

  CScriptDoc& doc_;
  int kind_;
  app::CSheetTable& table_;
  std::map<int, int>& rowItems_;
  CViewSlot& slot_;
  const ProductMappingReportSettings& set_;
  int levels_;
  std::vector<int> attributes_;
  bool remarks_;
  int headingCount_ = 0;
  int row_ = 2;
};

} // namespace

int WriteProductMappingReport(CScriptDoc& doc, int kind, int scope, app::CSheetTable& table, bool exportFlag,
                              std::map<int, int>& rowItems) {
  const ExportOptionsScope options(doc.ProjectSettings().ProductMappingSettings, exportFlag);
  MappingWriter(doc, kind, table, rowItems).Write(scope);
  return 1;
}

int WriteMappedHistoryFile(CScriptDoc& doc, int scope, app::CSheetTable& table,
                           std::map<int, int>& rowItems) {
  CViewSlot& slot = ReportSlot(doc, kViewKindMappedHistoryFile);
  const std::set<int> items = SelectItems(doc, slot, scope);
  int column = 1;
  WriteHeadingRow(ReportRowTarget{table, slot.outputWidths, 1, column},
                  GetReportColumnNames(doc, kViewKindMappedHistoryFile));
  const int levels = GetLevelCount(doc);
  int row = 2;
  for (const int index : items) {
    const CItem* item = doc.GetItem(index);
    if (item == nullptr || !item->HasMappedHistory()) continue;
    const PeriodMap history = item->GetMappedHistory(false);
    const bool anyValue = std::any_of(history.begin(), history.end(),
                                      [](const auto& entry) { return entry.second != kMissingValue; });
    if (!anyValue) continue;
    const int perYear = std::max(1, item->nPpy);
    for (const auto& [period, value] : history) {
      column = 1;
      ReportRowTarget cells{table, slot.outputWidths, row, column};
      WriteItemNameCells(doc, cells, levels, index);
      PutTextCell(cells, "MAPPED HISTORY");
      PutIntegerCell(cells, YearIndexOfPeriod(perYear, period));
      PutIntegerCell(cells, (period - 1) % perYear + 1);
      PutNumberCell(cells, value, slot.decimals, 0);
      rowItems[row] = index;
      ++row;
    }
  }
  return 1;
}

} // namespace vantrel
