#include "engine/ml/tree_model_reader.h"

#include <xgboost/c_api.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace vantrel {

namespace {

// The node arrays of one tree, all of the same length.
struct TreeArrays {
  std::vector<int> left, right, column;
  std::vector<unsigned char> defaultLeft;
  std::vector<float> condition, gain, cover;
};

// The arrays a tree needs, by their key in the tree object.
enum class Field { kNone, kLeft, kRight, kColumn, kDefaultLeft, kCondition, kGain, kCover };

Field FieldOf(std::string_view key) {
  static constexpr std::pair<std::string_view, Field> kFields[] = {
      {"left_children", Field::kLeft},         {"right_children", Field::kRight},
      {"split_indices", Field::kColumn},       {"default_left", Field::kDefaultLeft},
      {"split_conditions", Field::kCondition}, {"loss_changes", Field::kGain},
      {"sum_hessian", Field::kCover}};
  for (const auto& [name, field] : kFields) {
    if (key == name) return field;
  }
  return Field::kNone;
}

bool SameLength(const TreeArrays& a) {
  const std::size_t n = a.left.size();
  return n > 0 && a.right.size() == n && a.column.size() == n && a.defaultLeft.size() == n &&
         a.condition.size() == n && a.gain.size() == n && a.cover.size() == n;
}

// One node's fields, from a tree's arrays or read in place from the binary layout.
struct NodeFields {
  int left = -1;
  int right = -1;
  int column = 0;
  bool defaultLeft = false;
  float condition = 0;
  float gain = 0;
  float cover = 0;
};

// A leaf keeps its value in the split condition's place.
MLTREENODE MakeNode(const NodeFields& f) {
  MLTREENODE node{0, 0, 0, 0, 0, 0, 0, 0};
  node.fCover = f.cover;
  if (f.left == -1) {
    node.iSplit = node.iYes = node.iNo = node.iMissing = -1;
    node.fValue = f.condition;
    return node;
  }
  node.iSplit = f.column;
  node.fSplitCondition = f.condition;
  node.iYes = f.left;
  node.iNo = f.right;
  node.iMissing = f.defaultLeft ? f.left : f.right;
  node.fGain = f.gain;
  node.fValue = node.fGain;
  return node;
}

// The nodes reachable from the root of a tree of `count` nodes whose fields fieldsAt(i)
// gives (pruned nodes stay in the arrays but are never reached); a child id outside the
// arrays is left out, so the walk simply ends there.
template <typename FieldsAt>
MLTREE CollectTree(int count, FieldsAt fieldsAt) {
  MLTREE tree;
  std::vector<int> pending{0};
  while (!pending.empty()) {
    const int id = pending.back();
    pending.pop_back();
    if (id < 0 || id >= count || tree.contains(id)) continue;
    const MLTREENODE node = MakeNode(fieldsAt(static_cast<std::size_t>(id)));
    tree.emplace(id, node);
    if (node.iSplit != -1) {
      pending.push_back(node.iNo);
      pending.push_back(node.iYes);
    }
  }
  return tree;
}

MLTREE CollectTree(const TreeArrays& a) {
  return CollectTree(static_cast<int>(a.left.size()), [&a](std::size_t i) {
    return NodeFields{a.left[i],      a.right[i], a.column[i], a.defaultLeft[i] != 0,
                      a.condition[i], a.gain[i],  a.cover[i]};
  });
}

// One number of the stream: an integer, or a floating value kept as stored (a single
// precision value stays exact).
struct Number {
  bool integer = false;
  long long whole = 0;
  double value = 0.0;
};

// A container's optional element type and count ('$' and '#'); without a count the
// container runs to its end marker.
struct Container {
  char type = 0;
  long long count = -1;
};

// The binary JSON of a saved model, read in place: big-endian numbers, length-prefixed
// strings and keys, containers with or without a declared element type and count. Every
// read is checked against the end of the bytes; nesting is limited.
class ModelStream {
 public:
  ModelStream(const char* bytes, std::size_t length)
      : at_(reinterpret_cast<const unsigned char*>(bytes)), end_(at_ + length) {}

  bool AtEnd() const { return at_ == end_; }

  // The next marker, passing over no-op markers.
  bool NextMarker(char& marker) {
    do {
      if (at_ == end_) return false;
      marker = static_cast<char>(*at_++);
    } while (marker == 'N');
    return true;
  }

  bool ReadNumber(char marker, Number& out) {
    switch (marker) {
      case 'i':
        return Integer<std::int8_t>(out);
      case 'U':
        return Integer<std::uint8_t>(out);
      case 'I':
        return Integer<std::int16_t>(out);
      case 'l':
        return Integer<std::int32_t>(out);
      case 'L':
        return Integer<std::int64_t>(out);
      case 'T':
      case 'F':
        out = Number{true, marker == 'T' ? 1 : 0, 0.0};
        return true;
      case 'd': {
        std::uint32_t bits = 0;
        if (!BigEndian(bits)) return false;
        out = Number{false, 0, static_cast<double>(std::bit_cast<float>(bits))};
        return true;
      }
      case 'D': {
        std::uint64_t bits = 0;
        if (!BigEndian(bits)) return false;
        out = Number{false, 0, std::bit_cast<double>(bits)};
        return true;
      }
      default:
        return false;
    }
  }

  // A key, or the text after a string marker: a length (an integer with its marker), then
  // the bytes.
  bool ReadText(std::string_view& text) {
    char marker = 0;
    Number length;
    if (!NextMarker(marker) || !ReadNumber(marker, length) || !length.integer || length.whole < 0 ||
        static_cast<unsigned long long>(length.whole) > static_cast<std::size_t>(end_ - at_)) {
      return false;
    }
    text = std::string_view(reinterpret_cast<const char*>(at_), static_cast<std::size_t>(length.whole));
    at_ += length.whole;
    return true;
  }

  // After '[' or '{': the optional element type and count.
  bool OpenContainer(Container& container) {
    container = Container{};
    if (at_ != end_ && *at_ == '$') {
      ++at_;
      if (at_ == end_) return false;
      container.type = static_cast<char>(*at_++);
      if (at_ == end_ || *at_ != '#') return false; // a type needs a count
    }
    if (at_ != end_ && *at_ == '#') {
      ++at_;
      char marker = 0;
      Number count;
      if (!NextMarker(marker) || !ReadNumber(marker, count) || !count.integer || count.whole < 0)
        return false;
      // Every element takes a byte at least, so a count beyond the bytes left is damage
      // (and an element type of no bytes, which could spin on any count, is refused).
      if (static_cast<unsigned long long>(count.whole) > static_cast<std::size_t>(end_ - at_)) return false;
      container.count = count.whole;
    }
    return container.type != 'Z' && container.type != 'N' && container.type != 'T' && container.type != 'F';
  }

  // Whether another element follows (index elements read so far); false at the end marker,
  // which is consumed. `ok` turns false on a malformed stream.
  bool MoreElements(const Container& container, long long index, char endMarker, bool& ok) {
    if (container.count >= 0) return index < container.count;
    if (at_ == end_) {
      ok = false;
      return false;
    }
    if (*at_ == static_cast<unsigned char>(endMarker)) {
      ++at_;
      return false;
    }
    return true;
  }

  // An element's marker: the container's type, or the next marker.
  bool ElementMarker(const Container& container, char& marker) {
    if (container.type != 0) {
      marker = container.type;
      return true;
    }
    return NextMarker(marker);
  }

  // Passes over one value of the given marker, containers included.
  bool Skip(char marker, int depth) {
    if (depth > kNestingLimit) return false;
    switch (marker) {
      case 'Z':
        return true;
      case 'C':
        return Advance(1);
      case 'S':
      case 'H': {
        std::string_view text;
        return ReadText(text);
      }
      case '[':
      case '{':
        return SkipContainer(marker == '{', depth);
      default: {
        Number number;
        return ReadNumber(marker, number);
      }
    }
  }

  static constexpr int kNestingLimit = 100;

 private:
  template <typename T>
  bool Integer(Number& out) {
    std::make_unsigned_t<T> bits = 0;
    if (!BigEndian(bits)) return false;
    out = Number{true, static_cast<long long>(static_cast<T>(bits)), 0.0};
    return true;
  }

  template <typename U>
  bool BigEndian(U& value) {
    if (static_cast<std::size_t>(end_ - at_) < sizeof(U)) return false;
    value = 0;
    for (std::size_t i = 0; i < sizeof(U); ++i) value = static_cast<U>((value << 8) | at_[i]);
    at_ += sizeof(U);
    return true;
  }

  bool Advance(std::size_t count) {
    if (static_cast<std::size_t>(end_ - at_) < count) return false;
    at_ += count;
    return true;
  }

  bool SkipContainer(bool object, int depth) {
    Container container;
    if (!OpenContainer(container)) return false;
    bool ok = true;
    for (long long i = 0; MoreElements(container, i, object ? '}' : ']', ok); ++i) {
      std::string_view key;
      char marker = 0;
      if ((object && !ReadText(key)) || !ElementMarker(container, marker) || !Skip(marker, depth + 1))
        return false;
    }
    return ok;
  }

  const unsigned char* at_;
  const unsigned char* end_;
};

// Reads one node array into the tree's arrays; false on a malformed stream. A value of the
// wrong kind leaves the tree unusable (usable set false) but the stream readable.
bool ReadArray(ModelStream& in, Field field, TreeArrays& arrays, bool& usable) {
  Container container;
  if (!in.OpenContainer(container)) return false;
  bool ok = true;
  for (long long i = 0; in.MoreElements(container, i, ']', ok); ++i) {
    char marker = 0;
    Number number;
    if (!in.ElementMarker(container, marker)) return false;
    if (!in.ReadNumber(marker, number)) {
      if (!in.Skip(marker, 1)) return false;
      usable = false;
      continue;
    }
    const bool fitsInt = number.integer && number.whole >= INT_MIN && number.whole <= INT_MAX;
    const auto asFloat =
        static_cast<float>(number.integer ? static_cast<double>(number.whole) : number.value);
    switch (field) {
      case Field::kLeft:
      case Field::kRight:
      case Field::kColumn: {
        auto& target = field == Field::kLeft    ? arrays.left
                       : field == Field::kRight ? arrays.right
                                                : arrays.column;
        if (fitsInt) target.push_back(static_cast<int>(number.whole));
        usable = usable && fitsInt;
        break;
      }
      case Field::kDefaultLeft:
        if (number.integer) arrays.defaultLeft.push_back(number.whole != 0 ? 1 : 0);
        usable = usable && number.integer;
        break;
      case Field::kCondition:
        arrays.condition.push_back(asFloat);
        break;
      case Field::kGain:
        arrays.gain.push_back(asFloat);
        break;
      case Field::kCover:
        arrays.cover.push_back(asFloat);
        break;
      default:
        break;
    }
  }
  return ok;
}

// One element of the tree list: an object whose node arrays make the tree. `usable` is false
// when it is not an object or an array holds a value of the wrong kind.
bool ReadTree(ModelStream& in, char marker, TreeArrays& arrays, bool& usable) {
  arrays = TreeArrays{};
  usable = marker == '{';
  if (!usable) return in.Skip(marker, 4);
  Container container;
  if (!in.OpenContainer(container)) return false;
  bool ok = true;
  for (long long i = 0; in.MoreElements(container, i, '}', ok); ++i) {
    std::string_view key;
    char value = 0;
    if (!in.ReadText(key) || !in.ElementMarker(container, value)) return false;
    const Field field = FieldOf(key);
    if (field == Field::kNone) {
      if (!in.Skip(value, 5)) return false;
    } else if (value == '[') {
      if (!ReadArray(in, field, arrays, usable)) return false;
    } else {
      usable = false;
      if (!in.Skip(value, 5)) return false;
    }
  }
  return ok;
}

// The trees at learner.gradient_booster.model.trees: each object's key path is followed by
// name, everything else is passed over.
class ModelReader {
 public:
  ModelReader(const char* bytes, std::size_t length, int limit) : in_(bytes, length), limit_(limit) {}

  // False when the bytes are not a model with a tree list.
  bool Read() {
    char marker = 0;
    return in_.NextMarker(marker) && marker == '{' && Object(0) && in_.AtEnd() && found_;
  }
  int Count() const { return limit_ >= 0 ? std::min(count_, limit_) : count_; }
  std::vector<MLTREE>& Trees() { return trees_; }

 private:
  static constexpr std::string_view kPath[] = {"learner", "gradient_booster", "model", "trees"};

  // The members of an object at `depth` along the path.
  bool Object(int depth) {
    Container container;
    if (!in_.OpenContainer(container)) return false;
    bool ok = true;
    for (long long i = 0; in_.MoreElements(container, i, '}', ok); ++i) {
      std::string_view key;
      char marker = 0;
      if (!in_.ReadText(key) || !in_.ElementMarker(container, marker)) return false;
      const bool onPath = key == kPath[depth];
      if (onPath && depth < 3 && marker == '{') {
        if (!Object(depth + 1)) return false;
      } else if (onPath && depth == 3 && marker == '[') {
        if (!TreeList()) return false;
      } else if (!in_.Skip(marker, depth + 1)) {
        return false;
      }
    }
    return ok;
  }

  bool TreeList() {
    found_ = true;
    Container container;
    if (!in_.OpenContainer(container)) return false;
    bool ok = true;
    TreeArrays arrays;
    for (long long i = 0; in_.MoreElements(container, i, ']', ok); ++i) {
      char marker = 0;
      bool usable = false;
      if (!in_.ElementMarker(container, marker) || !ReadTree(in_, marker, arrays, usable)) return false;
      if (marker != '{') continue; // not a tree
      ++count_;
      if (limit_ >= 0 && count_ > limit_) continue;
      if (usable && SameLength(arrays)) trees_.push_back(CollectTree(arrays));
    }
    return ok;
  }

  ModelStream in_;
  int limit_;
  int count_ = 0;
  bool found_ = false;
  std::vector<MLTREE> trees_;
};

} // namespace

namespace {

// A split's cover as a whole count, truncated toward zero. Heavy sample weights can give a
// hessian sum beyond the int range: it stays at the range's end, and one that is not a number
// counts nothing.
int CoverCount(float cover) {
  if (std::isnan(cover)) return 0;
  constexpr auto kMost = static_cast<float>(INT_MAX); // rounds up to 2^31, outside the range
  if (cover >= kMost) return INT_MAX;
  if (cover <= static_cast<float>(INT_MIN)) return INT_MIN;
  return static_cast<int>(cover);
}

// The sum of two counts, held at the int range's ends rather than wrapping.
int AddCounts(int total, int count) {
  const long long sum = static_cast<long long>(total) + count;
  return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

// Adds every split's count, cover and gain to the feature map, in the order ReadModelTrees
// always has (tree by tree, nodes by id), so the sums come out the same to the last bit.
void AddSplitStatistics(const MLTREE& tree, MACHLEARNSPACE& space) {
  for (const auto& [id, node] : tree) {
    if (node.iSplit < 0) continue;
    MLFEATURE& feature = space.mapFeatures[node.iSplit];
    feature.nSplits += 1;
    feature.nCover = AddCounts(feature.nCover, CoverCount(node.fCover));
    feature.fGain += node.fGain;
  }
}

} // namespace

int ReadModelTrees(const char* bytes, std::size_t length, MACHLEARNSPACE& space, int limit) {
  if (bytes == nullptr) return -1;
  ModelReader reader(bytes, length, limit);
  if (!reader.Read()) return -1;
  for (MLTREE& tree : reader.Trees()) {
    AddSplitStatistics(tree, space);
    space.vecTrees.push_back(std::move(tree));
  }
  return reader.Count();
}

int ReadBoosterTrees(void* booster, MACHLEARNSPACE& space, int limit) {
  if (booster == nullptr) return -1;
  GrownTrees grown;
  if (grown.Update(booster, limit)) return grown.MoveTo(space, limit);
  bst_ulong length = 0;
  const char* bytes = nullptr;
  if (XGBoosterSaveModelToBuffer(booster, R"({"format":"ubj"})", &length, &bytes) != 0) return -1;
  return ReadModelTrees(bytes, static_cast<std::size_t>(length), space, limit);
}

namespace {

// The fixed parts of XGBoost 1.7's binary model (little-endian, the structures as the library
// lays them out): the learner parameters, the tree-ensemble parameters, a tree's parameters,
// a node and a node's statistics.
constexpr std::size_t kLearnerParamBytes = 136;
constexpr std::size_t kEnsembleParamBytes = 160;
constexpr std::size_t kTreeParamBytes = 148;
constexpr std::size_t kNodeBytes = 20;
constexpr std::size_t kStatBytes = 16;
// A name longer than this is not the objective or booster name of a model.
constexpr std::uint64_t kLongestName = 256;

// Reads fixed-size values in place; every read is checked against the end of the bytes.
class ByteReader {
 public:
  ByteReader(const char* bytes, std::size_t length) : at_(bytes), end_(bytes + length) {}
  std::size_t Left() const { return static_cast<std::size_t>(end_ - at_); }
  bool Skip(std::size_t count) {
    if (Left() < count) return false;
    at_ += count;
    return true;
  }
  template <typename T>
  bool Read(T& value) {
    if (Left() < sizeof(T)) return false;
    std::memcpy(&value, at_, sizeof(T));
    at_ += sizeof(T);
    return true;
  }
  // A string as the library writes one: its length in 64 bits, then the bytes.
  bool ReadName(std::string_view& text) {
    std::uint64_t length = 0;
    if (!Read(length) || length > kLongestName || length > Left()) return false;
    text = std::string_view(at_, static_cast<std::size_t>(length));
    at_ += length;
    return true;
  }
  const char* Here() const { return at_; }

 private:
  const char* at_;
  const char* end_;
};

// The reachable nodes of one tree's n nodes (parent, left, right, split column with the
// default direction in its top bit, split condition or leaf value) followed by their n
// statistics (gain, cover, weight, leaf count), read in place: the same nodes as from the
// arrays the binary JSON gives, without copying the tree into arrays first.
MLTREE CollectTreeAt(const char* bytes, std::size_t n) {
  return CollectTree(static_cast<int>(n), [bytes, n](std::size_t i) {
    const char* node = bytes + i * kNodeBytes;
    const char* stat = bytes + n * kNodeBytes + i * kStatBytes;
    NodeFields f;
    std::uint32_t column = 0;
    std::memcpy(&f.left, node + 4, 4);
    std::memcpy(&f.right, node + 8, 4);
    std::memcpy(&column, node + 12, 4);
    std::memcpy(&f.condition, node + 16, 4);
    std::memcpy(&f.gain, stat, 4);
    std::memcpy(&f.cover, stat + 4, 4);
    f.column = static_cast<int>(column & 0x7FFFFFFFU);
    f.defaultLeft = (column >> 31) != 0;
    return f;
  });
}

} // namespace

bool GrownTrees::Update(void* booster, int limit) {
  bst_ulong length = 0;
  const char* bytes = nullptr;
  if (booster == nullptr ||
      XGBoosterSaveModelToBuffer(booster, R"({"format":"deprecated"})", &length, &bytes) != 0) {
    return false;
  }
  return UpdateFromBytes(bytes, static_cast<std::size_t>(length), limit);
}

bool GrownTrees::UpdateFromBytes(const char* bytes, std::size_t length, int limit) {
  if constexpr (std::endian::native != std::endian::little) return false;
  if (bytes == nullptr) return false;
  ByteReader in(bytes, length);
  char header[4] = {};
  if (!in.Read(header) || std::memcmp(header, "binf", 4) != 0) return false;
  if (!in.Skip(kLearnerParamBytes)) return false;
  std::string_view objective;
  std::string_view booster;
  if (!in.ReadName(objective) || !in.ReadName(booster) || booster != "gbtree") return false;
  std::int32_t treeCount = 0;
  std::int32_t parallel = 0;
  if (!in.Read(treeCount) || !in.Read(parallel) || !in.Skip(kEnsembleParamBytes - 8)) return false;
  if (treeCount < Count() || parallel != 1) return false;

  std::vector<MLTREE> added;
  for (std::int32_t t = 0; t < treeCount; ++t) {
    std::int32_t roots = 0;
    std::int32_t count = 0;
    std::int32_t deleted = 0;
    std::int32_t depth = 0;
    std::int32_t leafVector = 0;
    std::uint32_t treeFeatures = 0;
    if (!in.Read(roots) || !in.Read(count) || !in.Read(deleted) || !in.Read(depth) ||
        !in.Read(treeFeatures) || !in.Read(leafVector) || !in.Skip(kTreeParamBytes - 24)) {
      return false;
    }
    if (roots != 1 || count < 1 || leafVector != 0) return false;
    const auto n = static_cast<std::size_t>(count);
    if (in.Left() / (kNodeBytes + kStatBytes) < n) return false;
    if (t >= Count() && (limit < 0 || t < limit)) added.push_back(CollectTreeAt(in.Here(), n));
    in.Skip(n * (kNodeBytes + kStatBytes));
  }
  // The tree-to-group list closes the ensemble.
  if (in.Left() / 4 < static_cast<std::size_t>(treeCount)) return false;
  for (MLTREE& tree : added) trees_.push_back(std::move(tree));
  return true;
}

int GrownTrees::MoveTo(MACHLEARNSPACE& space, int limit) {
  const int count = limit >= 0 ? std::min(limit, Count()) : Count();
  for (int t = 0; t < count; ++t) {
    MLTREE& tree = trees_[static_cast<std::size_t>(t)];
    AddSplitStatistics(tree, space);
    space.vecTrees.push_back(std::move(tree));
  }
  trees_.clear();
  return count;
}

int GrownTrees::AppendTo(MACHLEARNSPACE& space, int limit) const {
  GrownTrees copy(*this);
  return copy.MoveTo(space, limit);
}

} // namespace vantrel
