// Reads the booster's JSON tree dump (one text per tree, with statistics) into plain node
// tables and adds every split's count, cover and gain to the feature map.
#pragma once

#include <cstdint>

#include "vantrel/ml_records.h"

namespace vantrel {

class TreeDumpReader {
 public:
  // Parses every text and appends one tree per valid JSON object to space->vecTrees. A text
  // that is not valid JSON, or nests deeper than 100 levels, is skipped.
  TreeDumpReader(const char* const* texts, int count, std::uint64_t capacityHint, MACHLEARNSPACE* space);

  static constexpr int kNestingLimit = 100;

 private:
  void ReadTrees(const char* const* texts, int count, MACHLEARNSPACE* space);
  std::uint64_t capacityHint_;
};

} // namespace vantrel
