/*
 * Writes the shared leading cells of a report row from left to right. The row target is passed by
 * value but holds its column counter by reference, so each operation moves the caller's counter on
 * and the next one continues there. Cells go through one helper that records the column's width
 * and advances the counter; where there is nothing to write, the counter is advanced alone.
 * Headings and values are written by separate operations that must see the same slot settings and
 * attribute indexes, or the columns drift apart.
 */
#include "app/document/document/reports/report_row_cells.h"

#include <algorithm>
#include <cctype>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/utilities/date_helpers.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/document/document/view_state/view_slot_state.h"
#include "platform/strings/string_table.h"

namespace vantrel {

namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Expects the cell to have been set at the current column already; callers do that in the
// argument, which is evaluated before the counter moves here. A width of 0 asks for nothing and
// leaves a larger width from an earlier row in place.
app::SheetCell& Put(ReportRowTarget& target, app::SheetCell& cell, int width) {
  int& widest = target.widths[target.column];
  widest = std::max(widest, width);
  ++target.column;
  return cell;
}

app::SheetCell& PutText(ReportRowTarget& target, const std::string& text, int width) {
  return Put(target, target.table.SetText(target.row, target.column, text), width);
}

CViewSlot& SlotOf(CScriptDoc& doc, int kind) {
  auto [it, added] = doc.ProjectSettings().views.try_emplace(kind);
  if (added) it->second.kind = kind;
  return it->second;
}

// An OLE date of exactly 0 counts as no date, although it is a valid value.
bool HasDate(const platform::OleDate& date) { return date.IsValid() && date.Value() != 0.0; }

} // namespace

void WriteTextCells(const CScriptDoc& doc, ReportRowTarget target, int count,
                    const std::vector<std::string>& texts) {
  const int option = doc.Options().NumericOutputSettings.ColsAttributes;
  // A negative option holds its width as the bitwise complement: -13 gives 12. Both 0 and -1 come
  // out as 0 and are raised to 1.
  const int width = std::max(1, option >= 0 ? option : ~option);
  const std::string& token = doc.Options().NullOutputToken;
  const std::string lowerToken = Lower(token);
  for (int i = 0; i < count; ++i) {
    const bool given = static_cast<std::size_t>(i) < texts.size();
    const std::string& text = given ? texts[static_cast<std::size_t>(i)] : token;
    // With count 3 and two texts, the third cell shows the token and is marked. If the token is
    // "null", a given text "NULL" is marked as well but keeps its own spelling. Texts beyond count
    // are dropped.
    PutText(target, text, width).placeholder = !given || Lower(text) == lowerToken;
  }
}

std::vector<std::string> GetItemPathTexts(CScriptDoc& doc, int item) {
  std::vector<std::string> names;
  if (const CItem* found = doc.GetItem(item); found != nullptr) {
    // The item's own name is appended after its ancestors, which makes it the last text of the
    // path.
    doc.MainHierarchy().GetAncestorNames(item, names);
    names.push_back(found->line.szName);
  }
  return names;
}

void WriteItemNameCells(CScriptDoc& doc, ReportRowTarget target, int count, int item) {
  // An unknown item yields no texts, so all of its cells become null tokens and the row keeps its
  // width.
  WriteTextCells(doc, target, count, GetItemPathTexts(doc, item));
}

// The indexes follow the order of the definition's filter types, not that of the names; a name the
// definition lacks is dropped without notice.
std::vector<int> GetSelectedAttributeIndexes(const CScriptDoc& doc, const std::set<std::string>& names) {
  std::vector<int> indexes;
  for (std::size_t i = 0; i < doc.Definition().FilterTypes().size(); ++i)
    if (names.contains(doc.Definition().FilterTypes()[i])) indexes.push_back(static_cast<int>(i));
  return indexes;
}

void WriteAttributeHeaders(CScriptDoc& doc, int kind, std::vector<int>& indexes, ReportRowTarget target) {
  // Looking up the slot adds it when the kind has none yet, which is why this form needs a
  // document it can change.
  WriteAttributeHeaders(doc, SlotOf(doc, kind), indexes, target);
}

void WriteAttributeHeaders(const CScriptDoc& doc, const CViewSlot& slot, std::vector<int>& indexes,
                           ReportRowTarget target) {
  if (slot.attrFilterTypes.empty()) return;
  // The caller passes these indexes on to WriteAttributeValues for each row, which keeps the
  // values under their headings.
  indexes = GetSelectedAttributeIndexes(doc, slot.attrFilterTypes);
  for (const int index : indexes) {
    if (static_cast<std::size_t>(index) < doc.Definition().FilterTypes().size())
      PutText(target, doc.Definition().FilterTypes()[static_cast<std::size_t>(index)],
              kAttributeHeadingWidth);
    else
      ++target.column;
  }
}

void WriteAttributeValues(CScriptDoc& doc, int kind, const std::vector<int>& indexes, ReportRowTarget target,
                          const CItem* item) {
  WriteAttributeValues(SlotOf(doc, kind), indexes, target, item);
}

void WriteAttributeValues(const CViewSlot& slot, const std::vector<int>& indexes, ReportRowTarget target,
                          const CItem* item) {
  const int decimals = slot.decimals;
  for (const int index : indexes) {
    // An item may hold fewer values than there are filter types; its column is skipped, not closed
    // up, so later values stay in place.
    if (item == nullptr || index < 0 || static_cast<std::size_t>(index) >= item->attributeValues.size()) {
      ++target.column;
      continue;
    }
    const AttributeValue& value = item->attributeValues[static_cast<std::size_t>(index)];
    // The first form present wins: text, then number, then integer. A value holding both a text
    // and a number shows only the text.
    if (!value.strValue.empty()) {
      PutText(target, value.strValue, 0);
    } else if (value.dValue != kMissingValue) {
      Put(target, target.table.SetNumber(target.row, target.column, value.dValue, 0, decimals),
          kAttributeValueWidth);
    } else if (value.nValue != kMissingValue) {
      // A missing number with an integer: the integer is the value (not the missing mark).
      Put(target, target.table.SetInteger(target.row, target.column, value.nValue), kAttributeValueWidth);
    } else {
      ++target.column;
    }
  }
}

// The order of the ids must match the order in which WriteParetoCells writes its four cells.
void WriteParetoHeaders(ReportRowTarget target) {
  for (const int id : {kIdsPareto, kIdsPercentOfTotal, kIdsRank, kIdsCumulativePercent})
    PutText(target, platform::GetResourceString(id), kParetoCellWidth);
}

void WriteParetoCells(CScriptDoc& doc, int kind, ReportRowTarget target, const CItem* item) {
  if (item == nullptr) {
    target.column += 4;
    return;
  }
  const int paretoClass = item->nParetoClass;
  // Class 0 becomes A and 25 becomes Z. A class of 26 or more gets an empty text, but its
  // percentages and rank are still written.
  PutText(target,
          paretoClass >= 0 && paretoClass < 26 ? std::string(1, static_cast<char>('A' + paretoClass)) : "",
          kParetoCellWidth);
  // The empty class cell has already moved the counter by one, so three more make up the four
  // Pareto columns.
  if (paretoClass < 0) {
    target.column += 3;
    return;
  }
  const int percentDecimals = SlotOf(doc, kind).percentPrecision;
  // The item keeps percentages as whole numbers while the cell takes a fraction: 12.5 is passed as
  // 0.125.
  Put(target,
      target.table.SetPercent(target.row, target.column, item->dParetoPercentage / 100.0, 0, percentDecimals),
      kParetoCellWidth);
  Put(target, target.table.SetInteger(target.row, target.column, item->nParetoRank), kParetoCellWidth);
  Put(target,
      target.table.SetPercent(target.row, target.column, item->dParetoPercentile / 100.0, 0, percentDecimals),
      kParetoCellWidth);
}

StatusSwitches GetStatusSwitches(const CScriptDoc& doc, const CViewSlot& slot) {
  const auto on = [&](ViewColumnSwitch column) { return IsViewSlotColumnOn(slot, doc.Options(), column); };
  // The values are matched by position, so their order must follow the members of StatusSwitches.
  return {on(ViewColumnSwitch::Status), on(ViewColumnSwitch::StatusAssignedBy),
          on(ViewColumnSwitch::StatusAssignedDate), on(ViewColumnSwitch::LastViewedBy),
          on(ViewColumnSwitch::LastViewedDate)};
}

void WriteStatusHeaders(const CScriptDoc& doc, const CViewSlot& slot, ReportRowTarget target) {
  const StatusSwitches on = GetStatusSwitches(doc, slot);
  // WriteStatusCells tests the same switches in this same order; changing one of the two alone
  // would put headings over the wrong cells.
  const std::pair<bool, int> headings[] = {{on.status, kIdsStatus},
                                           {on.assignedBy, kIdsStatusAssignedBy},
                                           {on.assignedDate, kIdsStatusAssignedDate},
                                           {on.viewedBy, kIdsLastViewedBy},
                                           {on.viewedDate, kIdsLastViewedDate}};
  for (const auto& [shown, id] : headings)
    if (shown) PutText(target, platform::GetResourceString(id), 0);
}

void WriteStatusCells(const CScriptDoc& doc, const CViewSlot& slot, const CItem* item, ReportRowTarget target,
                      std::set<int>& statusColumns) {
  const StatusSwitches on = GetStatusSwitches(doc, slot);
  // Without an item the code is 0, so assigned implies that there is an item; the assigned date
  // below relies on this when it reads the status.
  const int code = item != nullptr ? item->status.nStatus : 0;
  const bool assigned = code > 2; // codes 1 and 2 are the automatic ones: nobody assigned them
  // Dates are stored in UTC and shown in local time. A missing one leaves the cell unset but still
  // takes its column.
  const auto date = [&](const platform::OleDate& value) {
    if (item != nullptr && HasDate(value))
      Put(target, target.table.SetDateTime(target.row, target.column, app::OleDateUtcToLocal(value)), 0);
    else
      ++target.column;
  };
  if (on.status) {
    if (item == nullptr) {
      ++target.column;
    } else {
      // The column must be recorded before PutText moves the counter on. It goes to the caller's
      // set and to the table's own.
      statusColumns.insert(target.column);
      target.table.StatusColumns().insert(target.column);
      const StatusTypeList& types = doc.ProjectSettings().StatusTypes;
      const auto found = types.byId.find(code);
      // The map leads from a status code to a position in the type list, so that position is
      // checked as well. A code without a type shows "NA" on background 0.
      const bool defined = found != types.byId.end() && found->second < types.types.size();
      app::SheetCell& cell = PutText(target, defined ? types.types[found->second].name : "NA", 0);
      cell.SetBackground(defined ? types.types[found->second].backgroundColour : 0);
    }
  }
  if (on.assignedBy) {
    // An automatic status gets an empty text cell here, whereas a row without an item leaves its
    // cell unset.
    if (item != nullptr)
      PutText(target, assigned ? item->status.confirmedBy.str() : std::string{}, 0);
    else
      ++target.column;
  }
  if (on.assignedDate) {
    if (assigned)
      date(item->status.confirmedAt);
    else
      ++target.column;
  }
  if (on.viewedBy) {
    if (item != nullptr)
      PutText(target, item->status.changedBy, 0);
    else
      ++target.column;
  }
  if (on.viewedDate) date(item != nullptr ? item->status.changedAt : platform::OleDate::Null());
}

} // namespace vantrel
