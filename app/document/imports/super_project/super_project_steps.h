// Building or refreshing a super project from its included child projects: the import
// options set before the management dialog, the children named by the project's own
// sources, and the ordered steps after OK, each governed by its option.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/document/imports/super_project/super_project_children.h"

namespace vantrel {

class CScriptDoc;
class OverrideReportSource;

// The options as the dialog should start: reset when no data are read, then what the
// project's state implies (settings, script, read and forecast switches).
void SetSuperProjectDefaults(const CScriptDoc& doc, ImportSwitches& options);

// One record per distinct child project named by the project's active historical-data
// sources, in source order; children that cannot be read are left out.
std::vector<ChildProjectRecord> PreloadChildProjects(CScriptDoc& doc, std::set<std::string>& acceptedPaths);

// How a run of the steps ended.
enum class SuperProjectOutcome {
  Done,        // every step ran, the messages were shown
  NoData,      // no data could be read: the command stopped after the read
  ChildFailed, // a child could not be opened again: stopped, the project kept as it was saved
};

struct SuperProjectRun {
  std::vector<ChildProjectRecord>& children;
  ImportSwitches& options;
  bool listsChanged = false; // the listed or loaded children differ from before the dialog
  std::set<std::string>& acceptedPaths;
};

// The project commands the steps run that live above the imports: the data read (2536), the
// save (57603) and the load of one override set of another project's archive.
class SuperProjectCommands {
 public:
  virtual ~SuperProjectCommands() = default;
  virtual void ReadData(CScriptDoc& doc) = 0;
  [[nodiscard]] virtual bool Save(CScriptDoc& doc) = 0;
  // The overrides of one roadmap step of a child's archive loaded into the project; the
  // number loaded.
  virtual int ImportRoadmapStepOverrides(CScriptDoc& doc, OverrideReportSource& archive,
                                         const data::RoadmapStep& step, int decimalSeparator) = 0;
};

SuperProjectOutcome RunSuperProjectSteps(CScriptDoc& doc, SuperProjectRun run,
                                         SuperProjectCommands& commands);

// The child rows merged into the project's calculated rows: a new code is appended; a code
// the project has takes the child's period formulas when no common period disagrees, else
// a warning names it and the project's row stays; rows of other kinds are left alone.
// True when any row was added or merged.
bool MergeChildCalculatedRows(CScriptDoc& doc, const std::vector<ExtType>& childRows);

// The children's helpers, the first definition of a name winning, and their event codes
// merged into `codes` (a child's description replacing one of the same value; with
// `integerCodesOnly` values that are not whole numbers after rounding to six decimals are
// left out).
std::map<std::vector<std::string>, InputItemRecord> MergeChildHelpers(
    const std::vector<ChildProjectRecord>& children, bool integerCodesOnly,
    std::map<double, std::string>& codes);

// Whether the children's roadmap steps at the origin may be imported one by one: no child has
// steps at the origin in more than one units or more than one hierarchy.
bool ChildStepsImportOneByOne(const std::vector<ChildProjectRecord>& children, int origin);

// The active, not excluded end items of the project that the child holds: those of the
// paths its project database stores (the read merges every child's lines, so an item does
// not remember the line it came from).
std::vector<int> FindItemsOfChild(const CScriptDoc& doc, const ChildProjectRecord& child);

// The historical-data and helper sources that came from the child take its time stamp.
void StampSourcesOfChild(CScriptDoc& doc, const ChildProjectRecord& child);

// The connect string of a child's own project database: only an SQLite file that lies in
// the child's folder; empty for any other database (never opened from another person's file).
std::string ChildDatabaseConnect(const ChildProjectRecord& child, int useSqliteSetting);

} // namespace vantrel
