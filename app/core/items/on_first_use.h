// A group of an item's members that most items never use (the compared forecasts, the
// archived rows...): it is allocated on the first write, so an item that never writes it
// keeps one pointer in place of the whole group. An unset group reads as its default value.
#pragma once

#include <memory>
#include <utility>

namespace vantrel {

template <class Group>
class OnFirstUse {
 public:
  OnFirstUse() = default;
  OnFirstUse(const OnFirstUse& other) : group_(Copy(other)) {}
  OnFirstUse& operator=(const OnFirstUse& other) {
    if (this != &other) group_ = Copy(other);
    return *this;
  }
  OnFirstUse(OnFirstUse&&) noexcept = default;
  OnFirstUse& operator=(OnFirstUse&&) noexcept = default;
  ~OnFirstUse() = default;

  // The group, or its default value while it is unset (nothing is allocated).
  const Group& Read() const { return group_ ? *group_ : Default(); }
  // The group to change, allocated (with its default value) on the first call.
  Group& Write() {
    if (!group_) group_ = std::make_unique<Group>();
    return *group_;
  }
  // The group to change when it is set, else null (nothing is allocated): for changes such
  // as erasing that an unset group needs none of.
  Group* WriteIfSet() { return group_.get(); }
  // The group becomes the value; the default value releases it (nothing stays allocated).
  void Set(Group value) {
    if (value == Default())
      group_.reset();
    else
      Write() = std::move(value);
  }
  // Back to the default value, releasing the group.
  void Reset() { group_.reset(); }
  bool IsSet() const { return group_ != nullptr; }

 private:
  static const Group& Default() {
    static const Group kDefault{};
    return kDefault;
  }
  static std::unique_ptr<Group> Copy(const OnFirstUse& other) {
    return other.group_ ? std::make_unique<Group>(*other.group_) : nullptr;
  }

  std::unique_ptr<Group> group_;
};

} // namespace vantrel
