// What a parent project knows about one of its child projects: whether the child file can be
// written now, the history of what happened to it, and which of the parent's items it holds.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "app/document/document/collaboration_sets.h"
#include "platform/strings/child_project_string_ids.h"

namespace vantrel {

class CScriptDoc;

// The scopes a set can be made with (its SetID): the create dialog's choices.
inline constexpr int kCollabScopeNotSet = 0;
inline constexpr int kCollabScopeLevelSingle = 3380;
inline constexpr int kCollabScopeLevelMulti = 3381;
inline constexpr int kCollabScopeFiltered = 2990;
inline constexpr int kCollabScopeFilteredMulti = 3063;
inline constexpr int kCollabScopeHotList = 2991;
inline constexpr int kCollabScopeHotListFile = 3055;

// Back to the choices of a new set before a project's sets are read; the item keys, counts,
// time stamps, hierarchy, units and row names stay.
void ResetProjCollabSet(ProjCollabSet& set);

// Whether a child project file can be written now: it exists, no live process holds its lock
// file, and it is not read-only (a batch run writes read-only files too). Another instance of
// the program that has the project open holds its lock, so the lock decides that as well.
bool IsProjectFileAvailable(const std::string& path, bool batchRun);
bool IsAvailable(const ProjCollabSet& set, const CScriptDoc& doc);

// Time (64-bit seconds) -> text id of what happened to the child then; the latest entry is
// the set's state now. Without a document the locked entry is never added.
using ProjCollabHistory = std::map<std::int64_t, int>;
void GetHistory(const ProjCollabSet& set, ProjCollabHistory& history, const CScriptDoc* doc);
// The text of the latest entry (empty for an empty history) and its time (0).
std::string GetLastActionText(const ProjCollabSet& set, const CScriptDoc* doc);
std::int64_t GetLastActionTime(const ProjCollabSet& set, const CScriptDoc* doc);

// The items of the set: each key path that still names an item of the document, expanded to
// its descendants at the deepest level (an item without any stands for itself). Returns
// their number.
int CollectItemIndexes(const ProjCollabSet& set, CScriptDoc& doc, std::set<int>& out);
int CountItems(const ProjCollabSet& set, CScriptDoc& doc);

// Scope value -> the name the manager shows in its method column while the debug keys are
// on. CollabScopeButtonName fills it (assigning, so calling it again changes nothing).
std::map<int, std::string>& CollabScopeNames();
void CollabScopeButtonName();

} // namespace vantrel
