#pragma once

// PeriodValueMap: period -> value, kept sorted by period in one array.
//
// A read holds one of these per input series until the items are built; a map of nodes
// costs 48 bytes a value and leaves freed memory scattered over the heap, while one array
// costs 16 and goes back whole. Sources give their periods in ascending order, so inserting
// is an append in the common case; an insert among the stored periods moves the later ones.
//
// The interface is the part of std::map<int, double> the readers use, with one difference:
// like a vector's, iterators and references to values are invalidated by an insert or an
// erase. Code that keeps a reference across an insert takes the value again instead.

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace vantrel {

class PeriodValueMap {
 public:
  using key_type = int;
  using mapped_type = double;
  using value_type = std::pair<int, double>;
  using iterator = std::vector<value_type>::iterator;
  using const_iterator = std::vector<value_type>::const_iterator;
  using reverse_iterator = std::vector<value_type>::reverse_iterator;
  using const_reverse_iterator = std::vector<value_type>::const_reverse_iterator;
  using size_type = std::size_t;

  PeriodValueMap() = default;
  PeriodValueMap(std::initializer_list<value_type> values) {
    for (const value_type& value : values) emplace(value.first, value.second);
  }
  // From and to the node maps the items keep their own period values in.
  explicit PeriodValueMap(const std::map<int, double>& values) : entries_(values.begin(), values.end()) {}
  std::map<int, double> ToMap() const { return {entries_.begin(), entries_.end()}; }

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  reverse_iterator rbegin() { return entries_.rbegin(); }
  reverse_iterator rend() { return entries_.rend(); }
  const_reverse_iterator rbegin() const { return entries_.rbegin(); }
  const_reverse_iterator rend() const { return entries_.rend(); }

  bool empty() const { return entries_.empty(); }
  size_type size() const { return entries_.size(); }
  void clear() { entries_.clear(); }

  // The first entry at or after the period, and the first after it.
  iterator lower_bound(int period) { return std::lower_bound(begin(), end(), period, KeyBefore); }
  const_iterator lower_bound(int period) const { return std::lower_bound(begin(), end(), period, KeyBefore); }
  iterator upper_bound(int period) { return std::upper_bound(begin(), end(), period, KeyAfter); }
  const_iterator upper_bound(int period) const { return std::upper_bound(begin(), end(), period, KeyAfter); }

  iterator find(int period) {
    const iterator at = lower_bound(period);
    return at != end() && at->first == period ? at : end();
  }
  const_iterator find(int period) const {
    const const_iterator at = lower_bound(period);
    return at != end() && at->first == period ? at : end();
  }
  bool contains(int period) const { return find(period) != end(); }
  // The value of a period it holds; std::out_of_range for any other.
  double& at(int period) { return Held(find(period))->second; }
  const double& at(int period) const { return Held(find(period))->second; }
  size_type count(int period) const { return contains(period) ? 1 : 0; }

  // The value of the period, added as 0 when absent.
  double& operator[](int period) { return try_emplace(period, 0.0).first->second; }

  // Adds the period's value unless the period is there; the bool says whether it was added.
  std::pair<iterator, bool> try_emplace(int period, double value) {
    if (entries_.empty() || entries_.back().first < period) {
      entries_.emplace_back(period, value);
      return {std::prev(end()), true};
    }
    const iterator at = lower_bound(period);
    if (at != end() && at->first == period) return {at, false};
    return {entries_.emplace(at, period, value), true};
  }
  std::pair<iterator, bool> emplace(int period, double value) { return try_emplace(period, value); }
  std::pair<iterator, bool> insert_or_assign(int period, double value) {
    auto [at, added] = try_emplace(period, value);
    if (!added) at->second = value;
    return {at, added};
  }

  iterator erase(const_iterator at) { return entries_.erase(at); }
  iterator erase(const_iterator first, const_iterator last) { return entries_.erase(first, last); }
  size_type erase(int period) {
    const iterator at = find(period);
    if (at == end()) return 0;
    entries_.erase(at);
    return 1;
  }

  bool operator==(const PeriodValueMap&) const = default;
  // The same periods with the same values.
  friend bool operator==(const PeriodValueMap& values, const std::map<int, double>& other) {
    return std::equal(values.begin(), values.end(), other.begin(), other.end(),
                      [](const value_type& mine, const std::pair<const int, double>& theirs) {
                        return mine.first == theirs.first && mine.second == theirs.second;
                      });
  }

 private:
  template <typename Iterator>
  Iterator Held(Iterator found) const {
    if (found == entries_.end()) throw std::out_of_range("PeriodValueMap::at: the period has no value");
    return found;
  }
  static bool KeyBefore(const value_type& entry, int period) { return entry.first < period; }
  static bool KeyAfter(int period, const value_type& entry) { return period < entry.first; }

  std::vector<value_type> entries_;
};

} // namespace vantrel
