/*
 * Fills and reads a sparse grid. The writers create a cell on first touch, while the lookups leave
 * the maps as they are. A text and a number displace each other in a cell, whereas looks build up
 * over successive calls.
 */
#include "app/document/reports/report_sheet.h"

namespace vantrel {

void SheetLook::Override(const SheetLook& other) {
  const auto take = [](auto& mine, const auto& theirs) {
    // An unset attribute changes nothing: a look with only weight 700, laid over black text of
    // weight 400, gives black text of weight 700.
    if (theirs) mine = theirs;
  };
  take(textColour, other.textColour);
  take(interior, other.interior);
  take(weight, other.weight);
  take(align, other.align);
  take(format, other.format);
  take(decimals, other.decimals);
  take(unbrokenBand, other.unbrokenBand);
  take(ofNextColumn, other.ofNextColumn);
}

void ReportSheet::SetText(int row, int column, std::string text, const SheetLook& look) {
  SheetEntry& entry = At(row, column);
  entry.written = true;
  entry.text = std::move(text);
  entry.number.reset();
  entry.look.Override(look);
}

void ReportSheet::SetNumber(int row, int column, double number, const SheetLook& look) {
  SheetEntry& entry = At(row, column);
  entry.written = true;
  entry.text.clear();
  entry.number = number;
  entry.look.Override(look);
}

void ReportSheet::ApplyLook(int row, int firstColumn, int lastColumn, const SheetLook& look) {
  // Cells not there yet are created with `written` false; a last column below the first touches
  // none.
  for (int column = firstColumn; column <= lastColumn; ++column) At(row, column).look.Override(look);
}

const SheetEntry* ReportSheet::Find(int row, int column) const {
  const auto found = cells_.find({row, column});
  return found == cells_.end() ? nullptr : &found->second;
}

bool ReportSheet::HasValue(int row, int column) const {
  const SheetEntry* entry = Find(row, column);
  return entry != nullptr && entry->HasValue();
}

int ReportSheet::ColumnWidth(int column) const {
  const auto found = widths_.find(column);
  return found == widths_.end() ? 0 : found->second;
}

} // namespace vantrel
