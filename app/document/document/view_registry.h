// The rules of the view registry that need no window: which kinds are reports, graphs or
// exception views, find-or-insert of records, the visible-kind sets and the archive-cache
// rule. CScriptDoc's view operations (view_registry.cpp) are built on these; the GUI binds
// frames to the records and reports their visibility through CViewSlot.
#pragma once

#include <set>

#include "app/document/document/seams/document_commands.h"
#include "app/document/document/view_state/view_kinds.h"
#include "app/document/document/view_state/view_slot.h"

namespace vantrel {

// View kinds the document addresses by name.
// The most graph windows a project shows at once.
inline constexpr int kMaxGraphs = 5;

inline constexpr int kViewKindGraph1 = 1;
inline constexpr int kViewKindTrackingGraph = 2;
inline constexpr int kViewKindOverride = 3;
inline constexpr int kViewKindOverrideReport = 4;
inline constexpr int kViewKindOutlierReport = 5;
inline constexpr int kViewKindTrackingReport = 6;
inline constexpr int kViewKindProductMappingReport = ToInt(ViewKind::ProductMappingReport);
inline constexpr int kViewKindProductMappingFile = ToInt(ViewKind::ProductMappingFile);
inline constexpr int kViewKindMappedHistoryFile = ToInt(ViewKind::MappedHistoryFile);
inline constexpr int kViewKindItemComments = ToInt(ViewKind::ItemCommentsReport);
inline constexpr int kViewKindOverrideFile = ToInt(ViewKind::OverrideFile);
inline constexpr int kViewKindOverrideTransactions = 30;
inline constexpr int kViewKindOverrideRecords = 31;

// The graph commands open graph windows 1..5 (2906..2910) in order.
inline constexpr int kCmdOpenGraph2 = 2907;

// A record made on first lookup of a kind the registry does not hold: kind -1 (so FindView
// never matches it), closed, content variant 2.
CViewSlot MakeLookupViewSlot();

// Report kinds: 4, 5, 7 to 10, 17 to 20, 22 to 31.
bool IsReportViewKind(int kind);
// Exception kinds: 7, 17, 18, 19, 20, 22.
bool IsExceptionViewKind(int kind);
// Graph windows: 1, 13, 14, 15, 16.
bool IsGraphViewKind(int kind);
// The view kind of graph window 0 to 4 (1, 13, 14, 15, 16); -1 for any other number.
int GraphIndexToViewKind(int graph);
// The exception kinds in ascending order.
const std::set<int>& ExceptionViewKinds();

// The record is open and its frame is a visible window.
bool IsViewVisible(const CViewSlot& slot);

// The record of the kind, or null.
CViewSlot* FindViewSlot(ViewRegistry& views, int kind);
// The record of the kind whose view window exists: a frame is bound and the record is the
// kind's own (records made on lookup never are). Grid windows are found only for the kinds
// 0, 4, 5, 6, 8, 9 and the exception kinds; null otherwise.
CViewSlot* FindView(ViewRegistry& views, int kind);
// The record of the kind, inserted (MakeLookupViewSlot) when missing.
CViewSlot& GetOrInsertViewSlot(ViewRegistry& views, int kind);
// The row (by name) is among the rows the override view (kind 3) and the first graph
// (kind 1) show.
void ShowRowInOverrideViewAndGraph(ViewRegistry& views, const std::string& name);

// Kinds of the open, visible records; `reports` picks report kinds (true) or the others.
std::set<int> VisibleViewKinds(const ViewRegistry& views);
std::set<int> VisibleViewKinds(const ViewRegistry& views, bool reports);

// What NeedsArchiveCache reads besides the registry.
struct ArchiveCacheInputs {
  bool dataRead = false;
  int exceptionsType = 0; // the exceptions option ExceptionsType
  int deferLoadCache = 0; // the option DeferLoadZELTCache
};

// Whether the waterfall cache of archived forecasts is to be rebuilt: never before data
// are read; always while a tracking view (2, 6) is visible; while one of the exception
// views 17, 18, 20, 22 is visible, when the exceptions type is 3, 4 or 5 or loading is not
// deferred; otherwise exactly when loading is not deferred.
bool NeedsArchiveCache(const ViewRegistry& views, const ArchiveCacheInputs& inputs);

// Whether the view shows the active item rather than an item scope: kinds 0, 2, 3, 6, 11
// and 21 always; a graph window when it has no items of its own; with `checkContent`, any
// other view whose item scope code is 0, 13, 14, 16 or 19.
bool FollowsActiveItem(int kind, const CViewSlot& slot, bool checkContent);

// The graph kind of a graph command (2906 -> 1, 2907 -> 13, ... 2910 -> 16, 3028 -> 1);
// -1 for other commands.
int GraphViewKindOfCommand(int command);
// The exception kind of an exception command (2890..2895 and 3280..3285); -1 otherwise.
int ExceptionViewKindOfCommand(int command);

} // namespace vantrel
