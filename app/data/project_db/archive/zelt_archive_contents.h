// ZeltArchiveContents: what every archive table (and, when asked, view) of a project database
// holds: its row count, the time of its last update and the first and newest period, of the
// project or of every project. Counts run in the database; no table is ever read row by row.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vantrel::data {

class CZeltDb;

// One line of the archive's contents as read; the caller turns periods into labels.
struct ArchiveContentsRow {
  std::string table;
  // Rows counted; nullopt for a view too heavy to count (a large archive) or one that failed.
  std::optional<long long> count;
  bool failed = false;    // the count could not run (a broken view)
  std::string lastUpdate; // empty: none to show
  // Absolute periods; nullopt: the table has no period range to show.
  std::optional<int> firstPeriod;
  std::optional<int> newestPeriod;
};

struct ArchiveContentsRequest {
  bool projectOnly = false;    // counts and ranges of the current project where a table allows it
  bool includeViews = false;   // the database's views as well
  bool overrideMode83 = false; // the project keeps its overrides in the 8.3 override tables
};

// From this many archived items on, the views joining forecasts with history, and the views
// per hierarchy level, are listed but not counted.
inline constexpr int kHeavyViewItemCount = 501;

// Whether a view of that name is heavy in an archive of that many items (all projects).
bool IsHeavyArchiveView(const std::string& name, int archivedItems);

std::vector<ArchiveContentsRow> ReadArchiveContents(CZeltDb& db, const ArchiveContentsRequest& request);

} // namespace vantrel::data
