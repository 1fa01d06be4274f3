// The leading cells most report rows share, written alike by every writer: the item's
// hierarchy path, its status columns, chosen attributes and the Pareto columns, with their
// headings. Each operation writes into one row from a running column counter that it
// advances by the same amount whether or not an item is given, so rows stay aligned.
//
// Every cell carries the width text and database outputs reserve for its column; the widths
// are kept beside the table, column -> the largest width asked for.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/data/sheet/sheet_table.h"

namespace vantrel {

class CScriptDoc;
class CItem;
struct CViewSlot;

using ReportColumnWidths = std::map<int, int>;

// Where the cells of one row go.
struct ReportRowTarget {
  app::CSheetTable& table;
  ReportColumnWidths& widths;
  int row = 0;
  int& column;
};

inline constexpr int kAttributeHeadingWidth = 12;
inline constexpr int kAttributeValueWidth = 40;
inline constexpr int kParetoCellWidth = 12;

// String ids of the headings.
inline constexpr int kIdsStatus = 33774;
inline constexpr int kIdsStatusAssignedBy = 37250;
inline constexpr int kIdsStatusAssignedDate = 37251;
inline constexpr int kIdsLastViewedBy = 37252;
inline constexpr int kIdsLastViewedDate = 37253;
inline constexpr int kIdsPareto = 33681;
inline constexpr int kIdsPercentOfTotal = 33692;
inline constexpr int kIdsRank = 33717;
inline constexpr int kIdsCumulativePercent = 33401;

// `count` text cells of the texts, the null output token (marked null) past their end; a
// text equal to the token in any case is marked null too.
void WriteTextCells(const CScriptDoc& doc, ReportRowTarget target, int count,
                    const std::vector<std::string>& texts);
// The names of the item's path, root first; empty for no item.
std::vector<std::string> GetItemPathTexts(CScriptDoc& doc, int item);
// `count` cells of the item's path, root first.
void WriteItemNameCells(CScriptDoc& doc, ReportRowTarget target, int count, int item);

std::vector<int> GetSelectedAttributeIndexes(const CScriptDoc& doc, const std::set<std::string>& names);
// The kind's attribute headings; `indexes` becomes the attributes' indexes (unchanged when
// the kind shows none).
void WriteAttributeHeaders(CScriptDoc& doc, int kind, std::vector<int>& indexes, ReportRowTarget target);
void WriteAttributeValues(CScriptDoc& doc, int kind, const std::vector<int>& indexes, ReportRowTarget target,
                          const CItem* item);
// The same by a view's record, which they only read.
void WriteAttributeHeaders(const CScriptDoc& doc, const CViewSlot& slot, std::vector<int>& indexes,
                           ReportRowTarget target);
void WriteAttributeValues(const CViewSlot& slot, const std::vector<int>& indexes, ReportRowTarget target,
                          const CItem* item);

void WriteParetoHeaders(ReportRowTarget target);
void WriteParetoCells(CScriptDoc& doc, int kind, ReportRowTarget target, const CItem* item);

// The five status switches of the slot (kinds 8 and 9 take them from their output section).
struct StatusSwitches {
  bool status = false, assignedBy = false, assignedDate = false, viewedBy = false, viewedDate = false;
};
StatusSwitches GetStatusSwitches(const CScriptDoc& doc, const CViewSlot& slot);
void WriteStatusHeaders(const CScriptDoc& doc, const CViewSlot& slot, ReportRowTarget target);
// The columns of the status cells of this row go into `statusColumns` (where the grid offers
// the status choice).
void WriteStatusCells(const CScriptDoc& doc, const CViewSlot& slot, const CItem* item, ReportRowTarget target,
                      std::set<int>& statusColumns);

} // namespace vantrel
