#include "app/document/document/state/project_definition.h"

#include <algorithm>

#include "platform/text/text_case.h"

namespace vantrel {

namespace {

// The name's slot in a lookup, or -1.
int SlotIn(const std::map<std::string, int>& index, const std::string& key) {
  const auto found = index.find(key);
  return found == index.end() ? -1 : found->second;
}

} // namespace

int ProjectDefinition::FindFilterType(const std::string& name) const {
  return SlotIn(filterIndex_, platform::ToLowerText(name));
}

void ProjectDefinition::ReplaceFilterTypes(std::vector<std::string> names) {
  filterTypes_ = std::move(names);
  RebuildFilterIndex();
}

std::size_t ProjectDefinition::AddFilterType(const std::string& name) {
  const auto found = std::find(filterTypes_.begin(), filterTypes_.end(), name);
  if (found != filterTypes_.end()) return static_cast<std::size_t>(found - filterTypes_.begin());
  filterTypes_.push_back(name);
  RebuildFilterIndex();
  return filterTypes_.size() - 1;
}

const ProjectDefinition::FilterValues* ProjectDefinition::FindGroupFilterValues(const KeyPath& path) const {
  const auto found = groupFilterValues_.find(path);
  return found == groupFilterValues_.end() ? nullptr : &found->second;
}

void ProjectDefinition::ClearFilters() {
  groupFilterValues_.clear();
  filterTypes_.clear();
  filterIndex_.clear();
}

int ProjectDefinition::FindAncillaryType(const std::string& name) const {
  return SlotIn(ancillaryIndex_, name);
}

void ProjectDefinition::ReplaceAncillaryTypes(std::vector<std::string> names) {
  ancillaryTypes_ = std::move(names);
  RebuildAncillaryIndex();
}

void ProjectDefinition::ClearAncillaryTypes() {
  ancillaryTypes_.clear();
  ancillaryIndex_.clear();
}

const ProjectDefinition::AncillaryValues* ProjectDefinition::FindAncillaryValues(const KeyPath& path) const {
  const auto found = ancillaryValues_.find(path);
  return found == ancillaryValues_.end() ? nullptr : &found->second;
}

void ProjectDefinition::SetAncillaryValue(const KeyPath& path, const std::string& type, double value,
                                          double missing) {
  AncillaryValues& values = ancillaryValues_[path];
  auto found = std::find(ancillaryTypes_.begin(), ancillaryTypes_.end(), type);
  if (found == ancillaryTypes_.end()) {
    found = ancillaryTypes_.insert(ancillaryTypes_.end(), type);
    RebuildAncillaryIndex();
  }
  const auto slot = static_cast<std::size_t>(found - ancillaryTypes_.begin());
  if (values.size() < ancillaryTypes_.size()) values.resize(ancillaryTypes_.size(), missing);
  values[slot] = value;
}

bool ProjectDefinition::RemoveAncillaryType(const std::string& name) {
  const auto at = std::find(ancillaryTypes_.begin(), ancillaryTypes_.end(), name);
  if (at == ancillaryTypes_.end()) return false;
  const auto column = at - ancillaryTypes_.begin();
  for (auto& [path, values] : ancillaryValues_) {
    if (static_cast<std::size_t>(column) < values.size()) values.erase(values.begin() + column);
  }
  ancillaryTypes_.erase(at);
  RebuildAncillaryIndex();
  return true;
}

bool ProjectDefinition::HasDefinitionName(const std::string& name) const {
  return std::find(definitionNames_.begin(), definitionNames_.end(), name) != definitionNames_.end();
}

std::optional<std::size_t> ProjectDefinition::RemoveDefinitionName(const std::string& name) {
  const auto at = std::find(definitionNames_.begin(), definitionNames_.end(), name);
  if (at == definitionNames_.end()) return std::nullopt;
  const auto column = static_cast<std::size_t>(at - definitionNames_.begin());
  definitionNames_.erase(at);
  return column;
}

void ProjectDefinition::CopyTypesFrom(const ProjectDefinition& parent) {
  filterTypes_ = parent.filterTypes_;
  filterIndex_ = parent.filterIndex_;
  ancillaryTypes_ = parent.ancillaryTypes_;
  ancillaryIndex_ = parent.ancillaryIndex_;
}

void ProjectDefinition::RebuildFilterIndex() {
  filterIndex_.clear();
  for (std::size_t i = 0; i < filterTypes_.size(); ++i)
    filterIndex_[platform::ToLowerText(filterTypes_[i])] = static_cast<int>(i);
}

void ProjectDefinition::RebuildAncillaryIndex() {
  ancillaryIndex_.clear();
  for (std::size_t i = 0; i < ancillaryTypes_.size(); ++i)
    ancillaryIndex_[ancillaryTypes_[i]] = static_cast<int>(i);
}

} // namespace vantrel
