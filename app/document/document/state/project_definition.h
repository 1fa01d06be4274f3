// What the project defines besides its calendar, its rows and its items: the attribute filter
// types with the groups' attribute values, the ancillary types with the items' ancillary
// values, the names of the item definitions, and the helper series and explanatory
// variables the project file names. Each list of names keeps its own lookup in
// step with it, so a name and its slot cannot disagree.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/document/document/state/snapshot_items.h"

namespace vantrel {

class ProjectDefinition {
 public:
  using KeyPath = std::vector<std::string>;
  using FilterValues = std::vector<AttributeFilterValue>; // one per filter type
  using AncillaryValues = std::vector<double>;            // one per ancillary type
  using GroupFilterValueMap = std::map<KeyPath, FilterValues>;
  using AncillaryValueMap = std::map<KeyPath, AncillaryValues>;

  // --- The attribute filter types: the attribute columns of every item, in slot order -------
  const std::vector<std::string>& FilterTypes() const { return filterTypes_; }
  bool HasFilterTypes() const { return !filterTypes_.empty(); }
  // The slot of the type, the name compared without regard to case (of two names that differ
  // only in case, the later); -1 when the project has none of that name.
  int FindFilterType(const std::string& name) const;
  // The types a definitions import or the project file gives.
  void ReplaceFilterTypes(std::vector<std::string> names);
  // The slot of the type of exactly that name, the type appended when the project lacks it.
  std::size_t AddFilterType(const std::string& name);

  // --- The groups' attribute values by group path (end items carry their own) --------------
  const GroupFilterValueMap& GroupFilterValues() const { return groupFilterValues_; }
  // The group's values, or null.
  const FilterValues* FindGroupFilterValues(const KeyPath& path) const;
  void SetGroupFilterValues(const KeyPath& path, FilterValues values) {
    groupFilterValues_[path] = std::move(values);
  }
  void EraseGroupFilterValues(const KeyPath& path) { groupFilterValues_.erase(path); }
  void ReplaceGroupFilterValues(GroupFilterValueMap values) { groupFilterValues_ = std::move(values); }
  // The types and the groups' values gone.
  void ClearFilters();

  // --- The ancillary types, and each item's ancillary values by item path --------------------
  const std::vector<std::string>& AncillaryTypes() const { return ancillaryTypes_; }
  bool HasAncillaryTypes() const { return !ancillaryTypes_.empty(); }
  // The slot of the type of exactly that name; -1 when none.
  int FindAncillaryType(const std::string& name) const;
  void ReplaceAncillaryTypes(std::vector<std::string> names);
  // The types gone; the items' values stay until they are replaced.
  void ClearAncillaryTypes();
  const AncillaryValueMap& ItemAncillaryValues() const { return ancillaryValues_; }
  // The item's values, or null.
  const AncillaryValues* FindAncillaryValues(const KeyPath& path) const;
  void ReplaceAncillaryValues(AncillaryValueMap values) { ancillaryValues_ = std::move(values); }
  // The item's value of the type: the type appended when the project lacks it, the item's
  // values widened to every type with `missing`.
  void SetAncillaryValue(const KeyPath& path, const std::string& type, double value, double missing);
  // The type and its column of every item's values gone; false when there is no such type.
  bool RemoveAncillaryType(const std::string& name);

  // --- The definition names: upper case, the column order of every item's definition values -
  const std::vector<std::string>& DefinitionNames() const { return definitionNames_; }
  bool HasDefinitionNames() const { return !definitionNames_.empty(); }
  bool HasDefinitionName(const std::string& name) const;
  void ReplaceDefinitionNames(std::vector<std::string> names) { definitionNames_ = std::move(names); }
  // The column the name had, which is gone then; none when the project has no such name.
  std::optional<std::size_t> RemoveDefinitionName(const std::string& name);
  void ClearDefinitionNames() { definitionNames_.clear(); }
  // Once the items' own LOWER, UPPER and LEADTIME modifiers were removed because definitions
  // now give those values, a later definitions import does not ask again.
  bool BoundModifiersRemoved() const { return boundModifiersRemoved_; }
  void MarkBoundModifiersRemoved() { boundModifiersRemoved_ = true; }

  // --- The helper series and explanatory variables the project file lists by name ----------
  // A collaboration child keeps the series of these names when the others of the kind are
  // replaced, and lists the explanatory variables among its rows.
  const std::vector<std::string>& HelperNames() const { return helperNames_; }
  const std::vector<std::string>& ExplanatoryNames() const { return explanatoryNames_; }
  bool HasExplanatoryNames() const { return !explanatoryNames_.empty(); }
  void KeepSeriesNames(std::vector<std::string> helpers, std::vector<std::string> explanatory) {
    helperNames_ = std::move(helpers);
    explanatoryNames_ = std::move(explanatory);
  }

  // --- A child project ----------------------------------------------------------------------
  // The parent's filter and ancillary types; the values and definition names stay the child's.
  void CopyTypesFrom(const ProjectDefinition& parent);

 private:
  void RebuildFilterIndex();
  void RebuildAncillaryIndex();

  std::vector<std::string> filterTypes_;
  std::map<std::string, int> filterIndex_; // lower-case name -> slot
  GroupFilterValueMap groupFilterValues_;
  std::vector<std::string> ancillaryTypes_;
  std::map<std::string, int> ancillaryIndex_; // name -> slot
  AncillaryValueMap ancillaryValues_;
  std::vector<std::string> definitionNames_;
  bool boundModifiersRemoved_ = false;
  std::vector<std::string> helperNames_;
  std::vector<std::string> explanatoryNames_;
};

} // namespace vantrel
