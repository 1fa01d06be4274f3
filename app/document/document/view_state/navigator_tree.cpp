/*
 * Keeps the navigator entries in one map by handle, with child lists giving the order downwards
 * and parent handles the way up. Insert is what links the two, and since entries are removed only
 * all at once, each parent handle names a live entry or the root. Lookups with an unknown handle
 * change nothing and report failure or an empty result. The registry of texts and indexes is
 * filled separately, but DeleteAll empties it along with the tree.
 */
#include "app/document/document/view_state/navigator_tree.h"

namespace vantrel {

NavigatorHandle NavigatorTree::Insert(NavigatorHandle parent, std::string label, int image, int selectedImage,
                                      std::int64_t data) {
  std::vector<NavigatorHandle>* siblings = &rootChildren_;
  if (parent != kNavigatorRoot) {
    const auto found = entries_.find(parent);
    // Refused before anything is changed, so no handle is used up.
    if (found == entries_.end()) return kNavigatorRoot;
    siblings = &found->second.children;
  }
  const NavigatorHandle handle = next_++;
  siblings->push_back(handle);
  NavigatorEntry& entry = entries_[handle];
  entry.label = std::move(label);
  entry.image = image;
  entry.selectedImage = selectedImage;
  entry.data = data;
  entry.parent = parent;
  return handle;
}

// next_ is left alone so that old handles stay dead: after entries 1 to 3 are deleted, the next
// one gets 4. The display switches, caption and companion list stay too.
void NavigatorTree::DeleteAll() {
  entries_.clear();
  rootChildren_.clear();
  firstVisible_ = kNavigatorRoot;
  selected_ = kNavigatorRoot;
  registry.ClearNavigatorItems();
  redrawn.clear();
}

// The entry keeps its place, children and expanded state. Neither the registry nor the redrawn
// list is touched, so the caller has to keep those in step.
bool NavigatorTree::Update(NavigatorHandle handle, std::string label, int image, int selectedImage,
                           std::int64_t data) {
  const auto found = entries_.find(handle);
  if (found == entries_.end()) return false;
  found->second.label = std::move(label);
  found->second.image = image;
  found->second.selectedImage = selectedImage;
  found->second.data = data;
  return true;
}

const NavigatorEntry* NavigatorTree::Find(NavigatorHandle handle) const {
  const auto found = entries_.find(handle);
  return found == entries_.end() ? nullptr : &found->second;
}

// The reference is to the live list: inserting under the same parent while looping over it would
// invalidate the loop.
const std::vector<NavigatorHandle>& NavigatorTree::Children(NavigatorHandle parent) const {
  static const std::vector<NavigatorHandle> none;
  if (parent == kNavigatorRoot) return rootChildren_;
  const NavigatorEntry* entry = Find(parent);
  return entry == nullptr ? none : entry->children;
}

bool NavigatorTree::Expand(NavigatorHandle handle, bool expand) {
  const auto found = entries_.find(handle);
  if (found == entries_.end()) return false;
  found->second.expanded = expand;
  return true;
}

bool NavigatorTree::IsExpanded(NavigatorHandle handle) const {
  const NavigatorEntry* entry = Find(handle);
  return entry != nullptr && entry->expanded;
}

void NavigatorTree::EnsureVisible(NavigatorHandle handle) {
  const NavigatorEntry* entry = Find(handle);
  if (entry == nullptr) return;
  // Starts at the parent, so the entry's own expanded state stays as it was. The [] lookup adds
  // nothing, because Insert accepts only parents that exist.
  for (NavigatorHandle up = entry->parent; up != kNavigatorRoot; up = entries_[up].parent) {
    entries_[up].expanded = true;
  }
  firstVisible_ = handle;
}

void NavigatorTree::Select(NavigatorHandle handle) {
  // The root handle clears the selection; an unknown handle leaves the present one.
  if (handle == kNavigatorRoot || Find(handle) != nullptr) selected_ = handle;
}

std::vector<NavigatorHandle> NavigatorTree::InOrder() const {
  std::vector<NavigatorHandle> out;
  out.reserve(entries_.size());
  AppendInOrder(kNavigatorRoot, out);
  return out;
}

// Each child goes out before its own children: with 1 and 2 at the root and 3 under 1, the order
// is 1, 3, 2. The root itself is not listed.
void NavigatorTree::AppendInOrder(NavigatorHandle parent, std::vector<NavigatorHandle>& out) const {
  for (const NavigatorHandle child : Children(parent)) {
    out.push_back(child);
    AppendInOrder(child, out);
  }
}

} // namespace vantrel
