// The collaboration workbook's own parts: the sheets the program writes and reads, and the
// key block on "Keydata" (column A the key, column B its value) that tells the Excel add-in
// and a later import what the workbook holds. The import reads the block back with
// ReadKeyBlock, so writer and reader of the block live here together.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "app/core/utilities/file_format_texts.h"
#include "app/data/sheet/sheet_table.h"
#include "app/data/workbook/kit_workbook.h"
#include "app/document/document/collaboration_sets.h"

namespace vantrel {

class CScriptDoc;

namespace collab {

// The sheets (their names are file-format texts, app/core/utilities/file_format_texts.h).
inline constexpr std::string_view kSheetTemplate = app::kCollabSheetTemplate;
inline constexpr std::string_view kSheetEditForecasts = app::kCollabSheetEditForecasts;
inline constexpr std::string_view kSheetForecasts = app::kCollabSheetForecasts;
inline constexpr std::string_view kSheetBaseline = app::kCollabSheetBaseline;
inline constexpr std::string_view kSheetInherited = app::kCollabSheetInherited;
inline constexpr std::string_view kSheetComments = app::kCollabSheetComments;
inline constexpr std::string_view kSheetKeydata = app::kCollabSheetKeydata;
inline constexpr std::string_view kSheetOverrides = app::kDataSheetName;

// Rows "EXTROW0" .. "EXTROW99" are read back; more are written for the add-in only.
inline constexpr int kReadExtraRowLimit = 100;
// The longest text a workbook cell holds.
inline constexpr std::size_t kCellTextLimit = 32767;

// Whether a sheet's name must match exactly or may differ in the case of ASCII letters.
enum class NameCase { Exact, IgnoreCase };
// The index of the sheet of that name; -1 when none.
int FindSheet(const app::KitWorkbook& book, std::string_view name, NameCase nameCase);

// "History Periods" and "Forecast Periods" of the window between the offsets.
int HistoryPeriodsOf(int offsetBegin, int offsetEnd);
int ForecastPeriodsOf(int offsetBegin, int offsetEnd);

// What the key block says about the export that writes it.
struct KeyBlockFacts {
  int itemCount = 0;         // the larger of the exported items and the custom-order nodes
  bool existingFile = false; // the export wrote into a workbook it did not create
  std::string timeStamp;     // the local date and time of the export
};

// Writes the key block of the definition from table row 1 down, in the add-in's order.
void WriteKeyBlock(CScriptDoc& doc, const CollabSet& definition, const KeyBlockFacts& facts,
                   app::CSheetTable& table);

// A key block as read: the value of each key (a later row wins, keys case-sensitive), the
// "FilterValue" rows, and the "OVR" rows as label -> row number.
struct KeyBlock {
  std::map<std::string, std::string> values;
  std::set<std::string> filterValues;
  std::map<std::string, int> overrideRowsByLabel;
  const std::string* Find(const std::string& key) const;
};
KeyBlock ReadKeyBlock(const app::CSheetTable& table);

// The leading decimal integer of the text ("12.5" -> 12, "x" -> 0).
int LeadingInteger(std::string_view text);

// The definition's fields the key block carries. `RowLabel` takes "Target Row" (the import
// finds the override row by it); in the in-place mode the override row is 5 and "Target
// Row" is not needed. False, with the first missing key named, when a needed key is absent.
bool ReadKeyBlockIntoDefinition(const KeyBlock& block, bool inPlaceMode, CollabSet& definition,
                                std::string& missingKey);

} // namespace collab
} // namespace vantrel
