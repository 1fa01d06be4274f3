// Modifiers that parent and child projects keep in step - the START and LAUNCH periods and the
// item's own time fence - collected by level keys in one project and applied by path in the
// other, and the bulk removal of LOWER, UPPER and LEADTIME when those values come in through
// definitions. Items whose modifiers change are written to the project database.

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"

namespace vantrel {
namespace {

constexpr char kStartKey[] = "START";
constexpr char kLaunchKey[] = "LAUNCH";

// Sets the value and tells whether it changed.
bool Assign(int& target, int value) {
  if (target == value) return false;
  target = value;
  return true;
}

} // namespace

void CItemHierarchy::WriteChangedModifiers(const std::set<int>& indexes) {
  if (itemContext_ != nullptr) itemContext_->MarkModifiersChanged();
  if (document_ != nullptr) document_->ExportItemModifiers({indexes.begin(), indexes.end()}, false);
}

void CItemHierarchy::CollectStartLaunchPeriods(StartLaunchMap& out) const {
  out.clear();
  for (int i = 0; i < Count(); ++i) {
    if (!IsForecastableAt(i)) continue;
    const optionsex& options = At(i).line.options;
    if (options.nStart > 0) out[At(i).GetLevelKeys()][kStartKey] = options.nStart;
    if (options.nLaunch > 0) out[At(i).GetLevelKeys()][kLaunchKey] = options.nLaunch;
  }
}

// Only items whose periods actually change are counted and written; the line text is rebuilt
// so that the next parse of the line keeps the new periods.
int CItemHierarchy::ApplyStartLaunchPeriods(const StartLaunchMap& periods) {
  std::set<int> changed;
  for (const auto& [path, values] : periods) {
    const int i = FindItemByPath(path);
    if (!IsValidIndex(i)) continue;
    CItem& item = At(i);
    bool touched = false;
    if (const auto launch = values.find(kLaunchKey); launch != values.end())
      touched |= Assign(item.line.options.nLaunch, launch->second);
    if (const auto start = values.find(kStartKey); start != values.end())
      touched |= Assign(item.line.options.nStart, start->second);
    if (!touched) continue;
    item.line.nPpy = item.nPpy;
    item.line.Normalize();
    changed.insert(i);
  }
  if (changed.empty()) return 0;
  WriteChangedModifiers(changed);
  CacheStartPeriods();
  return static_cast<int>(changed.size());
}

void CItemHierarchy::CollectTimeFences(std::map<ItemPath, int>& out) const {
  out.clear();
  for (int i = 0; i < Count(); ++i) {
    if (IsForecastableAt(i) && At(i).line.options.bTimeFence != 0)
      out[At(i).GetLevelKeys()] = At(i).line.options.nTimeFence;
  }
}

int CItemHierarchy::ApplyTimeFences(const std::map<ItemPath, int>& fences) {
  std::set<int> changed;
  for (const auto& [path, length] : fences) {
    const int i = FindItemByPath(path);
    if (!IsValidIndex(i)) continue;
    optionsex& options = At(i).line.options;
    if (options.bTimeFence != 0 && options.nTimeFence == length) continue;
    options.bTimeFence = 1;
    options.nTimeFence = length;
    At(i).line.nPpy = At(i).nPpy;
    At(i).line.Normalize();
    changed.insert(i);
  }
  if (changed.empty()) return 0;
  WriteChangedModifiers(changed);
  return static_cast<int>(changed.size());
}

int CItemHierarchy::RemoveBoundModifiers() {
  std::set<int> changed;
  int removed = 0;
  for (int i = 0; i < Count(); ++i) {
    if (!IsForecastableAt(i)) continue;
    CItem& item = At(i);
    const int n = item.RemoveBoundModifiers(i);
    if (n <= 0) continue;
    item.line.Normalize();
    changed.insert(i);
    removed += n;
  }
  // Set even when nothing was removed: the import asks only once.
  if (document_ != nullptr) document_->SetBoundModifiersRemoved();
  if (removed > 0) WriteChangedModifiers(changed);
  return removed;
}

} // namespace vantrel
