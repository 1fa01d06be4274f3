// The open project's properties on the start page (control 2952): one line per value, its
// label, a tab and the value.
#pragma once

#include <string>
#include <vector>

#include "app/data/project_db/rows/project_update_record.h"
#include "platform/time/ole_date.h"

namespace vantrel {
class CScriptDoc;
}

namespace vantrel::ui {

inline constexpr int kIdsPropertiesCaption = 34429;
inline constexpr int kIdsOriginLabel = 33665;
inline constexpr int kIdsAuthorLabel = 34433;
inline constexpr int kIdsPeriodsPerYearLabel = 33696;
inline constexpr int kIdsPeriodsPerCycleLabel = 33695;
inline constexpr int kIdsHierarchyLevelsLabel = 33533;
inline constexpr int kIdsEndItemsLabel = 33458;

// The latest time stamp of the records, walked in order: the first record's, replaced by a
// following one that is later or when either of the two is invalid.
platform::OleDate LatestUpdate(const std::vector<data::ProjectUpdateRecord>& records);
// The records' distinct authors in order of first appearance, joined by ", ".
std::string UpdateAuthors(const std::vector<data::ProjectUpdateRecord>& records);

// The caption and an empty line, then the size of the project file (0 when there is none),
// the label of the forecast origin, when the project came into its database, its latest
// update and its authors; in debug mode also the periods per year and per cycle and the
// hierarchy levels and end items. Values that are pairs are joined by " / ".
std::string StartProjectProperties(CScriptDoc& doc);

} // namespace vantrel::ui
