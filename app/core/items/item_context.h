#pragma once

// The narrow views of the layers above that an item needs: the document it belongs to and
// the hierarchy it sits in. The document implements ItemDocumentContext; tests give a fake.
//
// Periods are absolute period numbers (year x periods per year + period) in the project's
// periods per year.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/time/ole_date.h"

namespace vantrel {

class _inivalex;
class CItem;
struct CompModelDef;
struct DynRegrModelDef;
struct MachLearnModelDef;

// What an item reads of one of the project's status definitions.
struct ItemStatusDefinition {
  std::string name;
  int extraValue = 0; // the second of the definition's two further ints
};

// What an item asks of its hierarchy.
class ItemHierarchyQueries {
 public:
  virtual ~ItemHierarchyQueries() = default;
  // The item carries DISCONT or DISCONTAFT, is inactive or flagged by its model; a group
  // when all its children are.
  virtual bool IsDiscontinued(int itemIndex) const = 0;
  // The item is discontinued before the period.
  virtual bool IsDiscontinuedBefore(int itemIndex, int period) const = 0;
  // The collection index stored with a navigator node; -1 when unknown.
  virtual int FindIndexOfNavigatorNode(std::uint64_t node) const = 0;
  // The collection index of the padded level-key path; -1 when absent.
  virtual int FindIndexOfPath(const std::vector<std::string>& keys) const = 0;
  // The number of levels below the top (the path index holds depth + 1 keys).
  virtual int GetDepth() const = 0;
  virtual int GetItemCount() const = 0;
};

// What an item asks of its document.
class ItemDocumentContext {
 public:
  virtual ~ItemDocumentContext() = default;

  // The project's options record; it outlives every item of the document.
  virtual const _inivalex& GetOptions() const = 0;

  // Project calendar.
  virtual int GetFirstHistoricPeriod() const = 0;
  virtual int GetLastHistoricPeriod() const = 0;
  virtual int GetHoldout() const = 0;
  virtual int GetPeriodsPerYear() const = 0;
  // Document state (2 or more: data read).
  virtual int GetDocumentState() const = 0;

  // Units: the current units index, the number of units definitions (index 0 counts) and
  // the name of one (nullopt when the index names none).
  virtual int GetCurrentUnitsIndex() const = 0;
  virtual int GetUnitsCount() const = 0;
  virtual std::optional<std::string> GetUnitName(int unitsIndex) const = 0;

  // Definitions and attributes of the project, in their column order.
  virtual std::vector<std::string> GetDefinitionNames() const = 0;
  virtual std::vector<std::string> GetAttributeNames() const = 0;

  // The project's collaboration type (0: none).
  virtual int GetCollaborationType() const = 0;

  // Item statuses: the id of the first default entry of the status list (1 when none is
  // marked), and the mark that makes the next export write the item statuses.
  virtual int GetDefaultStatusId() const = 0;
  virtual void MarkItemStatusesChanged() = 0;
  virtual std::string GetUserName() const = 0;
  virtual platform::OleDate GetCurrentTime() const = 0;

  // The specification text of a component-model definition; nullopt when there is none.
  virtual std::optional<std::string> GetComponentModelSpecText(const std::string& name) const = 0;
  // The helper series of the name, or null.
  virtual const CItem* FindHelperItem(const std::string& name) const = 0;

  // The hierarchy, or null before it has been built.
  virtual const ItemHierarchyQueries* GetHierarchy() const = 0;

  // --- Model definitions, status definitions and messages -------------------------------
  // The project's definition of the name, compared without regard to case; null when none.
  virtual const CompModelDef* FindComponentModelDef(const std::string& name) const = 0;
  virtual const DynRegrModelDef* FindDynRegrModelDef(const std::string& name) const = 0;
  virtual const MachLearnModelDef* FindMachLearnModelDef(const std::string& name) const = 0;
  // The project's status definition of the id; nullopt when there is none.
  virtual std::optional<ItemStatusDefinition> FindStatusDefinition(int id) const = 0;
  // Adds a line to the document's message list for the item.
  virtual void AddItemMessage(const CItem& item, const std::string& text) = 0;
  // Script details are shown: the project shows them and the document does not suppress them.
  virtual bool ShowsScriptDetail() const = 0;
};

} // namespace vantrel
