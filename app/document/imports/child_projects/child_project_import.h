// A parent project and its child projects: linking a child file picked by the planner as a
// collaboration set, and bringing the work done in the children (override rows, comments)
// back into the parent, matched by item path.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/core/items/item_records.h"
#include "app/data/project_db/zelt_override_entry.h"
#include "app/document/document/collaboration_sets.h"

namespace vantrel {

class CScriptDoc;

// Item path -> difference texts, in insertion order for equal paths.
using ChildOverrideReport = std::multimap<std::vector<std::string>, std::string>;
// Item path -> override entries (period, row, formula, comment are compared).
using ChildOverrideMap = std::map<std::vector<std::string>, std::vector<data::OverrideEntry>>;

// The differences between the parent's override rows ("Xtrl") and a child's ("Test"). The
// report is one object for the run: each call empties and refills it.
const ChildOverrideReport& CompareChildOverrides(const CScriptDoc& doc, const ChildOverrideMap& parent,
                                                 const ChildOverrideMap& child);

// Makes the set (its path already the chosen file) the record of that child after checking
// that it is a compatible child project in its base state; true when linked.
bool LinkChildProject(CScriptDoc& doc, ProjCollabSet& set);

// Imports every child whose file was written after the set's last write by this project.
int ImportChangedChildProjects(CScriptDoc& doc);

// Imports the children of the sets in order; the total of ImportChildOverrides.
int ImportFromChildProjects(CScriptDoc& doc, const std::vector<ProjCollabSet*>& sets);
// Imports one child; the number of item-period groups and comments it changed, 0 when refused.
int ImportChildOverrides(CScriptDoc& doc, ProjCollabSet& set);

// Another project's override rows: key path (its database column order) -> period -> rows,
// oldest first.
using OtherOverrideRows = std::map<std::vector<std::string>, std::map<int, std::vector<data::OverrideEntry>>>;

// Whether a row created at `created` is new against the reference time: at least half a
// second later; when either time is not a valid date, new unless both are empty.
bool IsNewChildRow(const platform::OleDate& created, const platform::OleDate& reference);
// The reference time of a set's rows: the later of TimeStamp and ApplTimeStamp as date-times.
platform::OleDate ChildRowsReferenceTime(const ProjCollabSet& set);
// The rows of one period reduced to one per user (case-sensitive): the latest valid
// creation time, the earliest row winning ties. In user order.
std::vector<data::OverrideEntry> LatestRowPerUser(const std::vector<data::OverrideEntry>& rows);

// Another project's inherited overrides: key path (its database column order) -> period ->
// value, lock, creation time and user.
using OtherInheritedOverrides = std::map<std::vector<std::string>, std::map<int, OverrideSnapshot>>;

// Differences of override values below this count as none: the precision a stored single
// float keeps (2^-23).
inline constexpr double kOverrideValueTolerance = 1.1920928955078125e-07;

// Merges another project's override rows and inherited overrides into this document and its
// database; the number of item-period groups of rows applied to items of this document.
int ImportChildOverrideRows(CScriptDoc& doc, const ProjCollabSet& set, const OtherOverrideRows& rows,
                            const OtherInheritedOverrides& inherited);

// Adds the comments (key path in this project's level order -> comments) that the items do
// not hold yet; the number added.
int ImportChildItemComments(CScriptDoc& doc,
                            const std::map<std::vector<std::string>, std::vector<ItemComment>>& comments);

} // namespace vantrel
