/*
 * Writes report rows cell by cell through a target whose column moves right after each cell. The
 * Put functions go through Advance, which also records the width a column needs, so callers give
 * no column numbers. A value that is absent must still use up its column, or the cells after it
 * would slip out from under their headings. The slot's switches decide which optional columns
 * exist at all.
 */
#include "app/document/reports/report_writer_cells.h"

#include <algorithm>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/utilities/date_helpers.h"
#include "app/core/utilities/keyword_constants.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {

namespace {

constexpr int kErrorCellWidth = 200;

app::SheetCell& Advance(ReportRowTarget& target, app::SheetCell& cell, int width) {
  // The widest request wins: 100 after 200 leaves 200, and 0 asks for nothing. The caller's cell
  // was already placed in the current column, as arguments are evaluated before the column moves
  // here.
  int& widest = target.widths[target.column];
  widest = std::max(widest, width);
  ++target.column;
  return cell;
}

} // namespace

CViewSlot& ReportSlot(CScriptDoc& doc, int kind) {
  auto [it, added] = doc.ProjectSettings().views.try_emplace(kind);
  // Only a new slot gets its kind set; an existing one is returned with its settings untouched.
  // Asking for a slot can therefore add one to the project settings.
  if (added) it->second.kind = kind;
  return it->second;
}

std::vector<int> CollectReportItems(CScriptDoc& doc, const CViewSlot& slot, int scope, int depth) {
  std::vector<int> items;
  // The slot's own scope has to be put in before the hierarchy is asked. A document without items
  // gives an empty list.
  if (scope == kScopeOfSlot) scope = slot.contentVariant;
  if (doc.GetMainItemCount() > 0)
    doc.MainHierarchy().CollectItemsInScope(items, scope, slot.discontinuedItems != 0, depth);
  return items;
}

void WriteHeadingRow(ReportRowTarget target, const std::vector<std::string>& headings) {
  // The target is a copy, so the caller's own column does not move while the headings are written.
  for (const std::string& heading : headings) PutTextCell(target, heading);
}

app::SheetCell& PutTextCell(ReportRowTarget& target, const std::string& text, int width) {
  return Advance(target, target.table.SetText(target.row, target.column, text), width);
}

app::SheetCell& PutNumberCell(ReportRowTarget& target, double value, int decimals, int width) {
  return Advance(target, target.table.SetNumber(target.row, target.column, value, 0, decimals), width);
}

app::SheetCell& PutIntegerCell(ReportRowTarget& target, int value, int width) {
  return Advance(target, target.table.SetInteger(target.row, target.column, value), width);
}

app::SheetCell& PutPeriodCell(const CScriptDoc& doc, ReportRowTarget& target, int period) {
  app::SheetCell& cell = PutTextCell(target, GetPeriodLabel(doc, period));
  cell.coded = true;
  cell.integer = period;
  return cell;
}

void PutLocalDateCell(ReportRowTarget& target, const platform::OleDate& utc) {
  // An OLE date of 0 is 30 December 1899 and counts here as no date.
  if (utc.IsValid() && utc.Value() != 0.0)
    Advance(target, target.table.SetDateTime(target.row, target.column, app::OleDateUtcToLocal(utc)), 0);
  else
    ++target.column;
}

app::SheetCell& PutNotApplicableCell(ReportRowTarget& target) {
  app::SheetCell& cell = PutTextCell(target, std::string(app::kNA));
  cell.notAvailable = true;
  return cell;
}

app::SheetCell& PutErrorCell(ReportRowTarget& target) {
  app::SheetCell& cell = PutTextCell(target, std::string(app::kERR), kErrorCellWidth);
  cell.error = true;
  return cell;
}

app::SheetCell& PutYesNoCell(ReportRowTarget& target, bool yes) {
  return PutTextCell(target, platform::GetResourceString(yes ? platform::kIdsWordYes : platform::kIdsWordNo));
}

void WriteCommentCells(const CViewSlot& slot, ReportRowTarget& target, const CItem* item) {
  const bool hasComments = item != nullptr && !item->comments.empty();
  // With the switch on, a null item leaves a blank and an item without comments gets a no. With it
  // off, no column is used.
  if (slot.inclCommentsYN != 0) {
    if (item != nullptr)
      PutYesNoCell(target, hasComments);
    else
      ++target.column;
  }
  if (slot.inclComments != 0) {
    // `hasComments` already implies an item with at least one comment, so neither needs another
    // test before `front()`.
    if (hasComments)
      PutTextCell(target, item->comments.front().GetShortText()).comment = true;
    else
      ++target.column;
  }
}

void WriteItemRowPrefix(CScriptDoc& doc, int kind, const CViewSlot& slot, const std::vector<int>& attributes,
                        int levels, int index, const CItem& item, ReportRowTarget& target) {
  // These calls share one moving column, so their order is the column order and must match that of
  // the headings.
  WriteItemNameCells(doc, target, levels, index);
  std::set<int> statusColumns;
  WriteStatusCells(doc, slot, &item, target, statusColumns);
  WriteAttributeValues(doc, kind, attributes, target, &item);
  if (slot.inclDesc != 0) PutTextCell(target, item.strDescription);
  if (slot.inclPareto != 0) WriteParetoCells(doc, kind, target, &item);
  WriteCommentCells(slot, target, &item);
}

} // namespace vantrel
