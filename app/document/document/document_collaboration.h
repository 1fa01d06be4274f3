// The document's collaboration: the child projects a parent project handed items to and the
// collaboration workbooks it created, how the child projects are brought up to date, the
// parent's types a child project was given, where a collaboration project is saved, and a
// super project's flag and the child projects it lists, and the choices the create dialogs
// remember. The sets are saved with the project (its definition's collaboration sections);
// the updater, the save folder and the remembered choices live as long as the document.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/document/document/collaboration_sets.h"

namespace vantrel {

class DocumentCollaboration {
 public:
  // Saves the child projects of the sets; returns how many could not be saved.
  using ChildProjectUpdater = std::function<int(const std::vector<ProjCollabSet*>& sets)>;
  // A child project a super project lists: its path and the UTC seconds recorded for it.
  using ListedProject = std::pair<std::string, std::int64_t>;

  // --- The child projects the project handed items to, one set per child ------------------
  // The list the managers, the child-project saves and the imports edit in place.
  std::vector<ProjCollabSet>& ChildSets() { return childSets_; }
  const std::vector<ProjCollabSet>& ChildSets() const { return childSets_; }
  bool HasChildSets() const { return !childSets_.empty(); }
  int ChildSetCount() const { return static_cast<int>(childSets_.size()); }

  // --- The collaboration workbooks the project created, one definition each ----------------
  std::vector<CollabSet>& WorkbookSets() { return workbookSets_; }
  const std::vector<CollabSet>& WorkbookSets() const { return workbookSets_; }
  bool HasWorkbookSets() const { return !workbookSets_.empty(); }

  // --- What the create dialogs remember, and the sets last taken in from outside ----------
  // The child-project create dialog edits ChildChoices and the workbook create dialog
  // WorkbookChoices, so the user's last choices outlive the window; the Last sets are the
  // ones last linked or imported.
  ProjCollabSet& ChildChoices() { return childChoices_; }
  ProjCollabSet& LastChildSet() { return lastChildSet_; }
  const ProjCollabSet& LastChildSet() const { return lastChildSet_; }
  CollabSet& WorkbookChoices() { return workbookChoices_; }
  CollabSet& LastWorkbookSet() { return lastWorkbookSet_; }
  const CollabSet& LastWorkbookSet() const { return lastWorkbookSet_; }
  // After a project load: the choices and the last set of each kind become copies of the
  // project's last set of that kind (nothing for a kind the project has none of).
  void TakeLastSets() {
    if (!childSets_.empty()) childChoices_ = lastChildSet_ = childSets_.back();
    if (!workbookSets_.empty()) workbookChoices_ = lastWorkbookSet_ = workbookSets_.back();
  }
  // A new project: the workbook dialog starts afresh (CollabSet::Reset).
  void ResetWorkbookChoices() {
    workbookChoices_.Reset();
    lastWorkbookSet_.Reset();
  }

  // --- Bringing child projects up to date --------------------------------------------------
  // The document's services write real child projects; a run may put another writer in, or
  // none (null), when nothing may write them.
  void UseChildProjectUpdater(ChildProjectUpdater updater) { childProjectUpdater_ = std::move(updater); }
  bool CanUpdateChildProjects() const { return static_cast<bool>(childProjectUpdater_); }
  // The number of sets whose child could not be saved; every one without an updater.
  int UpdateChildProjects(const std::vector<ProjCollabSet*>& sets) const {
    return childProjectUpdater_ ? childProjectUpdater_(sets) : static_cast<int>(sets.size());
  }

  // --- A child project: the attribute filter and ancillary types its parent had ------------
  // A child's report marks the types its parent did not have; the child's side data keeps
  // only those unless asked for all.
  const std::vector<std::string>& ParentFilterTypes() const { return parentFilterTypes_; }
  const std::vector<std::string>& ParentAncillaryTypes() const { return parentAncillaryTypes_; }
  bool IsParentFilterType(const std::string& name) const { return Lists(parentFilterTypes_, name); }
  bool IsParentAncillaryType(const std::string& name) const { return Lists(parentAncillaryTypes_, name); }
  // When a child is made from its parent, and when the project file is read.
  void TakeParentTypes(std::vector<std::string> filterTypes, std::vector<std::string> ancillaryTypes) {
    parentFilterTypes_ = std::move(filterTypes);
    parentAncillaryTypes_ = std::move(ancillaryTypes);
  }
  // An ancillary type the project removed is no type of its parent's either.
  void DropParentAncillaryType(const std::string& name) { std::erase(parentAncillaryTypes_, name); }

  // --- A collaboration project: the folder it is saved in (empty: none chosen) -------------
  const std::string& SaveFolder() const { return saveFolder_; }
  void SaveIn(std::string folder) { saveFolder_ = std::move(folder); }
  void ForgetSaveFolder() { saveFolder_.clear(); }

  // --- The largest aggregation node child projects took (-1 after a new project) -----------
  int LargestChildAggregationNode() const { return largestChildAggregationNode_; }
  // The value the project file kept, or -1 for a new project.
  void RestoreLargestChildAggregationNode(int node) { largestChildAggregationNode_ = node; }

  // --- A super project, which gathers its listed child projects' overrides -----------------
  bool IsSuperProject() const { return superProject_ != 0; }
  void BecomeSuperProject() { superProject_ = 1; }
  // The flag as the project file keeps it (0 or 1).
  int SuperProjectFlag() const { return superProject_; }
  void RestoreSuperProjectFlag(int flag) { superProject_ = flag; }
  const std::vector<ListedProject>& ListedProjects() const { return listedProjects_; }
  // The listed child projects replaced by the management dialog's or the project file's.
  void ListProjects(std::vector<ListedProject> listed) { listedProjects_ = std::move(listed); }

 private:
  static bool Lists(const std::vector<std::string>& names, const std::string& name) {
    return std::ranges::find(names, name) != names.end();
  }

  std::vector<ProjCollabSet> childSets_;
  std::vector<CollabSet> workbookSets_;
  ProjCollabSet childChoices_;
  ProjCollabSet lastChildSet_;
  CollabSet workbookChoices_;
  CollabSet lastWorkbookSet_;
  ChildProjectUpdater childProjectUpdater_;
  std::vector<std::string> parentFilterTypes_;
  std::vector<std::string> parentAncillaryTypes_;
  std::string saveFolder_;
  int largestChildAggregationNode_ = 0;
  int superProject_ = 0;
  std::vector<ListedProject> listedProjects_;
};

} // namespace vantrel
