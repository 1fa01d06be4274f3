#include "app/document/document/state/item_side_tables.h"

#include "platform/text/text_case.h"

namespace vantrel {

namespace {

// Stores the name for the item, or drops the item's entry when the name is empty.
void StoreReference(std::map<int, std::string>& map, int index, const std::string& name) {
  if (name.empty()) {
    map.erase(index);
  } else {
    map[index] = name;
  }
}

} // namespace

void ItemSideTables::IndexComponentModels(std::map<int, std::string> modelByItem) {
  compModelByItem_ = std::move(modelByItem);
  compModelUsers_.clear();
  for (const auto& [item, name] : compModelByItem_) compModelUsers_[name].insert(item);
}

const std::set<int>& ItemSideTables::ComponentModelUsers(const std::string& name) const {
  static const std::set<int> kNone;
  const auto users = compModelUsers_.find(name);
  return users == compModelUsers_.end() ? kNone : users->second;
}

std::set<int> ItemSideTables::ItemsUsingComponentModel(const std::string& name) const {
  std::set<int> items;
  for (const auto& [spelling, users] : compModelUsers_)
    if (platform::EqualsNoCase(spelling, name)) items.insert(users.begin(), users.end());
  return items;
}

std::optional<double> ItemSideTables::EventCodeOf(int command) const {
  const auto entry = eventCodeMenu_.find(command);
  if (entry == eventCodeMenu_.end()) return std::nullopt;
  return entry->second;
}

void ItemSideTables::ClearHelperNames() {
  helperByName_.clear();
  helperByLowerName_.clear();
}

void ItemSideTables::IndexHelperName(const std::string& name, int index) {
  helperByName_[name] = index;
  helperByLowerName_[platform::ToLowerText(name)] = index;
}

int ItemSideTables::FindHelperIndex(const std::string& name) const {
  if (const auto exact = helperByName_.find(name); exact != helperByName_.end()) return exact->second;
  const auto blind = helperByLowerName_.find(platform::ToLowerText(name));
  return blind == helperByLowerName_.end() ? -1 : blind->second;
}

void ItemSideTables::ClearHelperReferences() {
  eventSchedules_.clear();
  weights_.clear();
  analogies_.clear();
}

void ItemSideTables::ReferToHelpers(int item, const std::string& eventSchedule, const std::string& weights,
                                    const std::string& analogy) {
  StoreReference(eventSchedules_, item, eventSchedule);
  StoreReference(weights_, item, weights);
  StoreReference(analogies_, item, analogy);
}

std::set<int> ItemSideTables::ItemsReferringToHelpers() const {
  std::set<int> items;
  for (const HelperReferences* references : {&eventSchedules_, &weights_, &analogies_})
    for (const auto& [item, name] : *references) items.insert(item);
  return items;
}

} // namespace vantrel
