// Reads a booster's trees from its saved model (binary JSON: every number as the booster
// holds it, nothing formatted or parsed as text) into plain node tables and adds every
// split's count, cover and gain to the feature map.
#pragma once

#include <cstddef>

#include "vantrel/ml_records.h"

namespace vantrel {

// Appends one tree per well-formed tree among the model's first `limit` (all when negative)
// to space.vecTrees: the nodes reachable from the root, keyed by node id. A tree with arrays
// of the wrong type or length is skipped. Returns the count of the model's trees up to the
// limit, -1 when the bytes are not a model.
int ReadModelTrees(const char* bytes, std::size_t length, MACHLEARNSPACE& space, int limit = -1);

// The booster's model saved as binary JSON, read as above; -1 when the booster cannot save it.
int ReadBoosterTrees(void* booster, MACHLEARNSPACE& space, int limit = -1);

} // namespace vantrel
