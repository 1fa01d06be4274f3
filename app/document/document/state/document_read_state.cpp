/*
 * Keeps what a data read leaves behind consistent across its paired containers. Period labels live
 * in a forward map that is the master; its reverse is cleared or rebuilt whenever the forward one
 * changes, so lookups work in both directions. Side records are picked by kind through const and
 * mutable selectors, the private mutable ones serving the header's inline hold, reserve, take and
 * drop methods.
 */
#include "app/document/document/state/document_read_state.h"

namespace vantrel {

const DocumentReadState::SourceLine* DocumentReadState::FindSourceLine(int line) const {
  // The pointer returned below points into the vector, so adding, replacing or clearing lines can
  // invalidate it.
  if (line < 0 || static_cast<std::size_t>(line) >= sourceLines_.size()) return nullptr;
  return &sourceLines_[static_cast<std::size_t>(line)];
}

void DocumentReadState::DropSourceLineItems() {
  for (SourceLine& line : sourceLines_) line.items.reset();
}

void DocumentReadState::NameLevelsAsRead(std::vector<std::string> names) {
  // Copied before the move on the next line empties `names`.
  attributeColumns_ = names;
  levelNames_ = std::move(names);
}

void DocumentReadState::RestoreLevelNames(const std::vector<std::string>& labels) {
  levelNames_ = labels;
  inputLevelNames_ = labels;
}

void DocumentReadState::CopyLevelNamesFrom(const DocumentReadState& source) {
  inputLevelNames_ = source.inputLevelNames_;
  levelNames_ = source.levelNames_;
}

const std::string* DocumentReadState::FindDateLabel(int period) const {
  const auto found = dateLabels_.find(period);
  return found == dateLabels_.end() ? nullptr : &found->second;
}

std::optional<int> DocumentReadState::FindLabelPeriod(const std::string& label) const {
  const auto found = labelPeriods_.find(label);
  if (found == labelPeriods_.end()) return std::nullopt;
  return found->second;
}

void DocumentReadState::ReplaceDateLabels(std::map<int, std::string> labels) {
  dateLabels_ = std::move(labels);
  RebuildLabelPeriods();
}

void DocumentReadState::AddDateLabels(const std::map<int, std::string>& labels) {
  for (const auto& [period, label] : labels) dateLabels_[period] = label;
  // A full rebuild, since a replaced label must lose its reverse entry: if period 5 goes from "A"
  // to "B", "A" would otherwise still find 5.
  RebuildLabelPeriods();
}

void DocumentReadState::ClearDateLabels() {
  dateLabels_.clear();
  labelPeriods_.clear();
}

void DocumentReadState::RebuildLabelPeriods() {
  labelPeriods_.clear();
  // Periods ascend, so with "Jan" on 1 and 13 the label reads back as 13.
  for (const auto& [period, label] : dateLabels_) labelPeriods_[label] = period; // the later wins
}

void DocumentReadState::KeepGroupAttributes(KeyPath path, std::vector<AttributeFilterValue> values) {
  // Appends without a path check, whereas definitions kept twice for a path overwrite.
  savedGroupAttributes_.emplace_back(std::move(path), std::move(values));
}

void DocumentReadState::KeepGroupDefinitions(const KeyPath& path, std::vector<double> values) {
  savedGroupDefinitions_[path] = std::move(values);
}

void DocumentReadState::EraseSavedDefinitionColumn(std::size_t column) {
  for (auto& [path, values] : savedGroupDefinitions_) {
    // Later columns shift down: erasing column 1 turns {5, 7, 9} into {5, 9}, while {5} is too
    // short and stays.
    if (column < values.size()) values.erase(values.begin() + static_cast<std::ptrdiff_t>(column));
  }
}

const app::InputRecordMap& DocumentReadState::HeldBackRecords(SideRecordKind kind) const {
  return kind == SideRecordKind::kExplanatory ? heldBackExplanatory_ : heldBackExternal_;
}

app::InputRecordMap& DocumentReadState::HeldBack(SideRecordKind kind) {
  return kind == SideRecordKind::kExplanatory ? heldBackExplanatory_ : heldBackExternal_;
}

const app::InputRecordMap& DocumentReadState::ReservedRecords(SideRecordKind kind) const {
  return kind == SideRecordKind::kExplanatory ? reservedExplanatory_ : reservedExternal_;
}

app::InputRecordMap& DocumentReadState::Reserved(SideRecordKind kind) {
  return kind == SideRecordKind::kExplanatory ? reservedExplanatory_ : reservedExternal_;
}

} // namespace vantrel
