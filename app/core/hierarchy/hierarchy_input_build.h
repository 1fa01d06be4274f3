#pragma once

// Types and free helpers of building a collection from the data manager's input records
// (CItemHierarchy::BuildFromInputRecords) and of ordering a child project's items.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/strings/string_ids.h"

namespace vantrel {

class CItem;

// A calendar position: year, period (from 1), periods per year and per cycle.
struct HistoryDate {
  int nYear = 0;
  int nPeriod = 0;
  int nPpy = 0;
  int nPpc = 0;
  bool operator==(const HistoryDate&) const = default;
};

// What the build needs of the document beyond the collection's own contexts.
struct InputBuildSettings {
  bool silentChecks = false;           // failures are checked but not reported (nobody to tell)
  std::vector<std::string> levelNames; // the document's hierarchy level name per depth
};

// What the build tells the document.
struct InputBuildFacts {
  int periodsPerCycle = 0; // of the first input record: the project's from now on
  HistoryDate firstHistory;
  HistoryDate lastHistory;
};

// The characters before the first "=" (all of them without one).
std::string TextBeforeEquals(std::string_view text);
// The text, upper-cased, is one of the 32 model keywords.
bool IsModelKeyword(std::string_view text);

// Data-error messages of one read are capped: the first 9999 are added, the 10000th is
// replaced by the limit message, later ones are dropped, and the pass that added them ends
// with the closing message of TakeDataErrorsLeftOutMessage. A new read starts the count
// again.
void ResetDataErrorMessageCount();
enum class DataErrorSlot { kAdd, kLimitReached, kDrop };
DataErrorSlot TakeDataErrorMessageSlot();
// "N further messages like these were left out." for the data errors left out (the one the
// limit message replaced among them) since the last such message; nullopt when none were.
std::optional<std::string> TakeDataErrorsLeftOutMessage();
inline constexpr int kDataErrorMessageLimit = 10000;

// One record of a bracketed script order: open a group, close a group, or place an item.
inline constexpr int kBracketOpen = 1;
inline constexpr int kBracketClose = 2;
inline constexpr int kBracketItem = 0;
struct BracketRecord {
  std::vector<std::string> path;
  int tag = kBracketItem;
  const CItem* item = nullptr;
  bool operator==(const BracketRecord&) const = default;
};
// The records that write the map's paths as a bracketed script; false when a path is empty
// (the records already appended stay).
bool BuildBracketedPaths(const std::map<std::vector<std::string>, const CItem*>& paths,
                         std::vector<BracketRecord>& out);

// String ids of the build.
inline constexpr int kMsgDataErrorLimit = platform::kIdsDataErrorLimit;
inline constexpr int kMsgDuplicateNameChanged = platform::kIdsDuplicateNameChanged; // old name, new name
inline constexpr int kMsgFieldNameChanged = platform::kIdsFieldNameChanged;         // old name, new name
inline constexpr int kMsgHistoryTruncated = platform::kIdsHistoryTruncated;         // item path
inline constexpr int kStrHelpersDescription = platform::kIdsHelpersDescription;
inline constexpr int kStrReadingSnapshot = platform::kIdsReadingSnapshot; // file name

} // namespace vantrel
