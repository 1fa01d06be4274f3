// A path of level keys that an item keeps more than once: its path in the hierarchy, its
// canonical path and its keys in input order are mostly the same keys. The keys are held once
// and never changed in place: a copy shares them, and giving a path other keys makes a new
// list for that path alone, so every copy reads as a deep copy would. Reads as the vector of
// keys; an empty path holds nothing.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vantrel {

class SharedKeyPath {
 public:
  using Keys = std::vector<std::string>;
  using value_type = Keys::value_type;
  using const_iterator = Keys::const_iterator;

  SharedKeyPath() = default;
  // Implicit both ways: a path is given, compared and read as its keys.
  SharedKeyPath(Keys keys) { Assign(std::move(keys)); }
  SharedKeyPath& operator=(Keys keys) {
    Assign(std::move(keys));
    return *this;
  }

  // The keys; the empty list while the path is empty.
  const Keys& Get() const { return keys_ ? *keys_ : Empty(); }
  operator const Keys&() const { return Get(); }

  bool empty() const { return Get().empty(); }
  std::size_t size() const { return Get().size(); }
  const std::string& operator[](std::size_t i) const { return Get()[i]; }
  const std::string& back() const { return Get().back(); }
  const_iterator begin() const { return Get().begin(); }
  const_iterator end() const { return Get().end(); }
  void clear() { keys_.reset(); }

  // Whether the two paths hold one list of keys (and so cost it once).
  bool SharesKeysWith(const SharedKeyPath& other) const { return keys_ != nullptr && keys_ == other.keys_; }

  friend bool operator==(const SharedKeyPath& a, const SharedKeyPath& b) {
    return a.keys_ == b.keys_ || a.Get() == b.Get();
  }
  friend bool operator==(const SharedKeyPath& a, const Keys& b) { return a.Get() == b; }
  friend bool operator<(const SharedKeyPath& a, const SharedKeyPath& b) { return a.Get() < b.Get(); }
  friend bool operator<(const SharedKeyPath& a, const Keys& b) { return a.Get() < b; }
  friend bool operator<(const Keys& a, const SharedKeyPath& b) { return a < b.Get(); }

 private:
  static const Keys& Empty() {
    static const Keys kEmpty;
    return kEmpty;
  }
  void Assign(Keys keys) {
    if (keys.empty())
      keys_.reset();
    else
      keys_ = std::make_shared<const Keys>(std::move(keys));
  }

  std::shared_ptr<const Keys> keys_;
};

// `path` takes the keys; when one of the other paths already holds them, the two share its list.
inline void AssignSharingWith(SharedKeyPath& path, SharedKeyPath::Keys keys,
                              std::initializer_list<const SharedKeyPath*> others) {
  for (const SharedKeyPath* other : others) {
    if (*other == keys && !other->empty()) {
      path = *other;
      return;
    }
  }
  path = std::move(keys);
}

} // namespace vantrel
