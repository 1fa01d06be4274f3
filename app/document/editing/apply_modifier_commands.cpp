#include "app/document/editing/apply_modifier_commands.h"

#include <array>
#include <optional>

#include "app/core/items/item.h"
#include "app/document/document/script_doc.h"
#include "app/document/editing/hot_list_selection.h"
#include "app/document/editing/item_modifiers.h"

namespace vantrel {
namespace {

constexpr std::array<int, 11> kCommands{
    ID_APPLY_MODIFIERS_ALL,          ID_APPLY_MODIFIERS_CHILDREN, ID_APPLY_MODIFIERS_BELOW,
    ID_APPLY_MODIFIERS_HOT_LIST,     ID_APPLY_MODIFIERS_LEVEL,    ID_APPLY_MODIFIERS_LEVEL_NAME,
    ID_APPLY_MODIFIERS_SIBLINGS,     ID_APPLY_MODIFIERS_PARETO_A, ID_APPLY_MODIFIERS_PARETO_A + 1,
    ID_APPLY_MODIFIERS_PARETO_A + 2, ID_APPLY_MODIFIERS_PARETO_D};

// The item set of a command that copies to one; the hot list is none of them.
std::optional<ItemSet> SetOfCommand(int command) {
  switch (command) {
    case ID_APPLY_MODIFIERS_ALL:
      return ItemSet::AllButActive;
    case ID_APPLY_MODIFIERS_CHILDREN:
      return ItemSet::Children;
    case ID_APPLY_MODIFIERS_BELOW:
      return ItemSet::Descendants;
    case ID_APPLY_MODIFIERS_LEVEL:
      return ItemSet::Level;
    case ID_APPLY_MODIFIERS_LEVEL_NAME:
      return ItemSet::LevelSameName;
    case ID_APPLY_MODIFIERS_SIBLINGS:
      return ItemSet::Siblings;
    default:
      break;
  }
  if (command >= ID_APPLY_MODIFIERS_PARETO_A && command <= ID_APPLY_MODIFIERS_PARETO_D)
    return static_cast<ItemSet>(static_cast<int>(ItemSet::ParetoA) + command - ID_APPLY_MODIFIERS_PARETO_A);
  return std::nullopt;
}

// The mode of the item's own OUTLIER modifier; 0 (OFF) when it carries none.
int OwnOutlierMode(const CItem& item) {
  return item.line.options.bOutlier ? item.line.options.Outliers.Logic : 0;
}

} // namespace

std::span<const int> ApplyModifiersCommands() { return kCommands; }

std::vector<int> CollectApplyModifiersSet(CScriptDoc& doc, int command) {
  if (!OnUpdateApplyModifiers(doc)) return {};
  if (command == ID_APPLY_MODIFIERS_HOT_LIST) return doc.HotList();
  const std::optional<ItemSet> set = SetOfCommand(command);
  return set ? CollectItemSet(doc, *set) : std::vector<int>{};
}

std::string WhyNoApplyModifiers(const CScriptDoc& doc, int command) {
  if (!OnUpdateApplyModifiers(doc)) return "Needs read data and an active main item.";
  if (command == ID_APPLY_MODIFIERS_ALL && OwnOutlierMode(*doc.GetItem(doc.GetActiveIndex())) != 0)
    return "The active item's own outlier setting is not copied to all items.";
  if (const std::optional<ItemSet> set = SetOfCommand(command)) {
    if (const char* why = WhyNoItemSet(doc, *set)) return why;
  }
  return {};
}

bool OnUpdateApplyModifiers(const CScriptDoc& doc) {
  return doc.GetProjectState() >= kStateDataRead && doc.GetActiveIndex() >= 0 &&
         doc.GetActiveIndex() < doc.GetMainItemCount();
}

int OnApplyModifiers(CScriptDoc& doc, int command) {
  const std::vector<int> items = CollectApplyModifiersSet(doc, command);
  return items.empty() ? 0 : CopyActiveItemModifiers(doc, items);
}

} // namespace vantrel
