// What Read Data leaves in the document besides the items: one line per source read, the
// names of the hierarchy's levels, the project's own period labels with their reverse, the
// groups' data kept across a rebuild of the item tree, and the external and explanatory
// records an update holds back or feeds back in.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/data/data_manager/data_manager_host.h"
#include "app/document/document/state/snapshot_items.h"

namespace vantrel {

struct FileOrderLineItems; // file_order_lines.cpp

// The two kinds of side rows whose records the read state keeps.
enum class SideRecordKind { kExternal, kExplanatory };

class DocumentReadState {
 public:
  using KeyPath = std::vector<std::string>;
  using GroupAttributes = std::vector<std::pair<KeyPath, std::vector<AttributeFilterValue>>>;
  using GroupDefinitions = std::map<KeyPath, std::vector<double>>;

  // One line per source read: its text, source path and attribute column headers.
  struct SourceLine {
    int kind = 1; // 1 to 3 data lines (3 opens a group of lines), 4 closes the group
    bool shown = true;
    std::string text;
    std::string sourcePath;
    std::vector<std::string> columnNames;
    bool hasItems = false;
    // Script-form sources (AutoSortInput off): the line's own items until
    // BuildHierarchyFromLines moves them into the main items.
    std::shared_ptr<FileOrderLineItems> items;
  };

  // --- The sources read, one line each, in reading order -------------------------------------
  const std::vector<SourceLine>& SourceLines() const { return sourceLines_; }
  // The line of the index, or null when there is none.
  const SourceLine* FindSourceLine(int line) const;
  void ClearSourceLines() { sourceLines_.clear(); }
  void AddSourceLine(SourceLine line) { sourceLines_.push_back(std::move(line)); }
  void ReplaceSourceLines(std::vector<SourceLine> lines) { sourceLines_ = std::move(lines); }
  // The lines' own items have moved into the main items.
  void DropSourceLineItems();

  // --- The hierarchy's level names ---------------------------------------------------------
  // Per hierarchy level, top first.
  const std::vector<std::string>& LevelNames() const { return levelNames_; }
  // The attribute columns as the read named the levels, top first.
  const std::vector<std::string>& AttributeColumns() const { return attributeColumns_; }
  // Per input level, in input order.
  const std::vector<std::string>& InputLevelNames() const { return inputLevelNames_; }
  // The read named the levels after its attribute columns.
  void NameLevelsAsRead(std::vector<std::string> names);
  // The read builds the tree in input level order: the level names are the input's too.
  void KeepLevelNamesAsInputLevels() { inputLevelNames_ = levelNames_; }
  // The attribute labels a project file kept name the input's levels and the hierarchy's.
  void RestoreLevelNames(const std::vector<std::string>& labels);
  // Another project's hierarchy and input level names (its attribute columns stay).
  void CopyLevelNamesFrom(const DocumentReadState& source);

  // --- The project's own period labels, and the period each label reads back as ----------
  // Absolute period -> the project's own label.
  const std::map<int, std::string>& DateLabels() const { return dateLabels_; }
  // Label -> period; of two periods with one label the later wins.
  const std::map<std::string, int>& LabelPeriods() const { return labelPeriods_; }
  // The period's own label, or null.
  const std::string* FindDateLabel(int period) const;
  // The period the label is the own label of.
  std::optional<int> FindLabelPeriod(const std::string& label) const;
  bool HasDateLabel(int period) const { return dateLabels_.contains(period); }
  void ReplaceDateLabels(std::map<int, std::string> labels);
  // Adds the labels, each replacing the period's own label if it has one.
  void AddDateLabels(const std::map<int, std::string>& labels);
  void ClearDateLabels();

  // --- The groups' data kept by path while the item tree is rebuilt (ReapplyGroupData) ---
  const GroupAttributes& SavedGroupAttributes() const { return savedGroupAttributes_; }
  const GroupDefinitions& SavedGroupDefinitions() const { return savedGroupDefinitions_; }
  void KeepGroupAttributes(KeyPath path, std::vector<AttributeFilterValue> values);
  void KeepGroupDefinitions(const KeyPath& path, std::vector<double> values);
  void ReplaceSavedGroupAttributes(GroupAttributes attributes) {
    savedGroupAttributes_ = std::move(attributes);
  }
  void ReplaceSavedGroupDefinitions(GroupDefinitions definitions) {
    savedGroupDefinitions_ = std::move(definitions);
  }
  void ClearSavedGroupAttributes() { savedGroupAttributes_.clear(); }
  void ClearSavedGroupDefinitions() { savedGroupDefinitions_.clear(); }
  // A definition removed: the values of its column go from every kept group.
  void EraseSavedDefinitionColumn(std::size_t column);

  // --- Baselines the Read Data pipeline sets once external data are in: path -> row name ---
  const std::map<KeyPath, std::string>& PendingBaselineAssignments() const { return pendingBaselines_; }
  void DeferBaselineAssignments(std::map<KeyPath, std::string> assignments) {
    pendingBaselines_ = std::move(assignments);
  }
  // The assignments waiting, which are no longer pending then.
  std::map<KeyPath, std::string> TakePendingBaselineAssignments() {
    return std::exchange(pendingBaselines_, {});
  }

  // --- Records a hierarchy change held back; dropped by the next import that replaces the kind
  const app::InputRecordMap& HeldBackRecords(SideRecordKind kind) const;
  void HoldBackRecords(SideRecordKind kind, app::InputRecordMap records) {
    HeldBack(kind) = std::move(records);
  }
  void DropHeldBackRecords(SideRecordKind kind) { HeldBack(kind).clear(); }

  // --- Values of reserved rows (no source holds them), fed back into every update of the kind
  const app::InputRecordMap& ReservedRecords(SideRecordKind kind) const;
  bool HasReservedRecords(SideRecordKind kind) const { return !ReservedRecords(kind).empty(); }
  void ReserveRecords(SideRecordKind kind, app::InputRecordMap records) {
    Reserved(kind) = std::move(records);
  }
  // The reserved records, which are then kept no longer.
  app::InputRecordMap TakeReservedRecords(SideRecordKind kind) { return std::exchange(Reserved(kind), {}); }
  void DropReservedRecords(SideRecordKind kind) { Reserved(kind).clear(); }

 private:
  void RebuildLabelPeriods();
  app::InputRecordMap& HeldBack(SideRecordKind kind);
  app::InputRecordMap& Reserved(SideRecordKind kind);

  std::vector<SourceLine> sourceLines_;
  std::vector<std::string> levelNames_;
  std::vector<std::string> attributeColumns_;
  std::vector<std::string> inputLevelNames_;
  std::map<int, std::string> dateLabels_;
  std::map<std::string, int> labelPeriods_;
  GroupAttributes savedGroupAttributes_;
  GroupDefinitions savedGroupDefinitions_;
  std::map<KeyPath, std::string> pendingBaselines_;
  app::InputRecordMap heldBackExternal_, heldBackExplanatory_;
  app::InputRecordMap reservedExternal_, reservedExplanatory_;
};

} // namespace vantrel
