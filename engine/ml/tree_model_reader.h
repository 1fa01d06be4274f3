// Reads a booster's trees from its saved model (the library's binary layout, or binary JSON:
// every number as the booster holds it, nothing formatted or parsed as text) into plain node
// tables and adds every split's count, cover and gain to the feature map.
#pragma once

#include <cstddef>
#include <vector>

#include "vantrel/ml_records.h"

namespace vantrel {

// Appends one tree per well-formed tree among the model's first `limit` (all when negative)
// to space.vecTrees: the nodes reachable from the root, keyed by node id. A tree with arrays
// of the wrong type or length is skipped. Returns the count of the model's trees up to the
// limit, -1 when the bytes are not a model.
int ReadModelTrees(const char* bytes, std::size_t length, MACHLEARNSPACE& space, int limit = -1);

// The booster's trees, as above: read from its model in the library's own binary layout
// (GrownTrees), or from its binary JSON when that layout cannot be read; -1 when the booster
// cannot save its model.
int ReadBoosterTrees(void* booster, MACHLEARNSPACE& space, int limit = -1);

// The trees of a booster read from its model saved in the library's own binary layout
// (XGBoost 1.7's "deprecated" format: the node and statistics arrays as the booster holds
// them, copied out without building a document of the model, which makes it several times
// cheaper to save than binary JSON). The trees are those ReadModelTrees reads from the same
// model's binary JSON, every node and statistic bit for bit (the tests compare them). A
// second read of the same booster reads only the trees added since the first.
class GrownTrees {
 public:
  // Reads the trees the booster added since the last call, none past the first `limit` (all
  // when negative): a caller that keeps only the first trees builds no others. False when
  // the model cannot be saved, its bytes are not the layout read here or it has fewer trees
  // than read before (the trees read so far stay).
  bool Update(void* booster, int limit = -1);
  // Reads the trees of saved model bytes as Update does.
  bool UpdateFromBytes(const char* bytes, std::size_t length, int limit = -1);

  int Count() const { return static_cast<int>(trees_.size()); }

  // Appends the first `limit` trees (all when negative) to space.vecTrees and their split
  // count, cover and gain to space.mapFeatures, exactly as ReadModelTrees does; returns the
  // number of trees up to the limit.
  int AppendTo(MACHLEARNSPACE& space, int limit) const;
  // The same, moving the trees into the space instead of copying them; the trees read so far
  // are then gone (Count() is 0).
  int MoveTo(MACHLEARNSPACE& space, int limit);

 private:
  std::vector<MLTREE> trees_;
};

} // namespace vantrel
