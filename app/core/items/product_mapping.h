#pragma once

// One supersession (product mapping) set: the history of source items mapped onto a target
// item, with the flags the product-mapping dialog, the mapping import and the archive
// database set. Periods are absolute.

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "platform/time/ole_date.h"

namespace vantrel {

// One source of a set.
struct ProductMappingSource {
  double dAlloc = 1.0;  // share of the source's history, 1 = all of it
  double dVolume = 0.0; // the source's history total over BEGIN to END
  int nItem = -1;       // source item index; -1 when not set
  std::vector<std::string> path;
  std::string text;
  int nBegin = INT_MAX;
  int nEnd = INT_MIN;
};

// The total of mapped values in period order, up to (not including) the first missing one.
double SumMappedValuesBeforeMissing(const std::map<int, double>& values);

class ProductMapping {
 public:
  // An empty set for the target; user and time are the account's name and the local time.
  explicit ProductMapping(int target);
  ProductMapping(const ProductMapping& other);
  ProductMapping(ProductMapping&& other) noexcept = default;
  // A copy keeps the source intact; assigning from a temporary moves its path and sources.
  ProductMapping& operator=(const ProductMapping& other);
  ProductMapping& operator=(ProductMapping&& other) noexcept = default;
  ~ProductMapping() = default;

  // The smallest BEGIN of the sources, or the set's own first period without sources.
  int GetEarliestBegin() const;
  // The largest END of the sources, or the set's own last period without sources.
  int GetLatestEnd() const;
  // Stores a copy and the total of its values from the first period on, stopping at the
  // first -9999.
  void SetMappedHistory(const std::map<int, double>& values);

  int nTarget = -1;
  std::vector<std::string> targetPath;
  std::string name;
  double dMappedTotal = 0.0;
  int bIncrement = 1;
  int bTopDown = 0;
  int nEarliestBegin = INT_MAX;
  int nLatestEndDefault = INT_MIN;
  std::map<int, ProductMappingSource> sources;
  int bSetFhToZero = 0;
  std::map<int, double> mappedHistory;
  std::string description;
  std::string user;
  platform::OleDate time;
};

} // namespace vantrel
