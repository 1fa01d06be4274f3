// Small services of the document that reports, exports and the numeric output share: which
// items go into an output, the items of one script line, the hierarchy-order text, a row of
// level names, string-table messages (with the cap on non-critical ones) and the question
// before an output file is replaced.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/data/sheet/sheet_table.h"
#include "app/document/document/project_queries.h" // GetLevelCount

namespace vantrel {

class CScriptDoc;

inline constexpr int kOutputItemsNumericOutput = 0;
inline constexpr int kOutputItemsItemReport = 1;

// Appends to `out` the items of `in` that qualify for the numeric output (selector 0) or the
// item report (selector 1). Indexes outside the main items are skipped.
void FilterOutputItems(const CScriptDoc& doc, const std::vector<int>& in, std::vector<int>& out,
                       int selector);

// Appends, in index order, the main items of the script line.
void CollectLineItems(const CScriptDoc& doc, int line, std::vector<int>& out);

// "3-1-2" (numeric) or the level labels joined by " > " ("ItemId<k>" for a level without a
// label).
std::string FormatHierarchyOrder(const CScriptDoc& doc, const std::vector<int>& order, bool numeric);
std::string GetHierarchyOrderText(const CScriptDoc& doc, bool numeric);

// One text cell per level name at (row, column), the column counter advancing.
void AppendLevelNameRow(const CScriptDoc& doc, app::CSheetTable& table, int row, int& column);

// The string id's text with %1 (and %2) replaced.
std::string FormatResourceMessage(int stringId, const std::string& first, const std::string& second = {});

// A string-table message for the message list; in a batch run the run is also marked failed
// (the first cause kept) and the message is written to the project log. Returns 0.
int AddMessageFromResource(CScriptDoc* doc, int stringId, const std::string& argument, int item);

// A non-critical message: the 10,000th of a command run (counted by the document's session)
// is replaced by string 2456 (the limit was reached), later ones are dropped until the next
// command run begins. Without a document nothing is counted or listed.
void AddLimitedMessage(CScriptDoc* doc, int stringId, const std::string& first, const std::string& second,
                       int item);
inline constexpr int kLimitedMessageCap = 10000;
inline constexpr int kIdsMessageLimitReached = 2456;
inline constexpr int kIdsUnknown = 33812;

// The remembered answer to "the file exists, replace it?" of one export run.
enum OverwriteAnswer : int {
  kOverwriteNotAsked = 0,
  kOverwriteYes = 1,
  kOverwriteYesToAll = 2,
  kOverwriteNo = 3,
  kOverwriteCancel = 5,
};

struct OverwriteQuestion {
  int answer = kOverwriteNotAsked;
  // Asks the user about the path; returns one of the answers above. Null: answers No.
  std::function<int(const std::string& path)> ask;
};

// The output path (folder and extension of the template, the name) goes to `out`. True when
// the file may be written: it does not exist, the run is a batch run (yes to all), or the
// answer is yes or yes to all. Yes to all and cancel are not asked again.
bool ConfirmFileOverwrite(const CScriptDoc& doc, OverwriteQuestion& question, const std::string& templatePath,
                          const std::string& name, std::string& out);

} // namespace vantrel
