#include "engine/ml/tree_model_reader.h"

#include <xgboost/c_api.h>

#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>
#include <vector>

namespace vantrel {

namespace {

using Json = nlohmann::json;

// The node arrays of one tree, all of the same length.
struct TreeArrays {
  std::vector<int> left, right, column;
  std::vector<unsigned char> defaultLeft;
  std::vector<float> condition, gain, cover;
};

// The arrays a tree needs, by their key in the tree object.
enum class Field { kNone, kLeft, kRight, kColumn, kDefaultLeft, kCondition, kGain, kCover };

Field FieldOf(const std::string& key) {
  static const std::pair<const char*, Field> kFields[] = {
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

// A leaf keeps its value in the split condition's place.
MLTREENODE MakeNode(const TreeArrays& a, std::size_t i) {
  MLTREENODE node{0, 0, 0, 0, 0, 0, 0, 0};
  node.fCover = a.cover[i];
  if (a.left[i] == -1) {
    node.iSplit = node.iYes = node.iNo = node.iMissing = -1;
    node.fValue = a.condition[i];
    return node;
  }
  node.iSplit = a.column[i];
  node.fSplitCondition = a.condition[i];
  node.iYes = a.left[i];
  node.iNo = a.right[i];
  node.iMissing = a.defaultLeft[i] != 0 ? a.left[i] : a.right[i];
  node.fGain = a.gain[i];
  node.fValue = node.fGain;
  return node;
}

// The nodes reachable from the root (pruned nodes stay in the arrays but are never
// reached); a child id outside the arrays is left out, so the walk simply ends there.
MLTREE CollectTree(const TreeArrays& a) {
  MLTREE tree;
  const auto count = static_cast<int>(a.left.size());
  std::vector<int> pending{0};
  while (!pending.empty()) {
    const int id = pending.back();
    pending.pop_back();
    if (id < 0 || id >= count || tree.contains(id)) continue;
    const MLTREENODE node = MakeNode(a, static_cast<std::size_t>(id));
    tree.emplace(id, node);
    if (node.iSplit != -1) {
      pending.push_back(node.iNo);
      pending.push_back(node.iYes);
    }
  }
  return tree;
}

// Streams the model and keeps only the node arrays of each tree at
// learner.gradient_booster.model.trees[i], with no document built in memory.
class ModelReader : public nlohmann::json_sax<Json> {
 public:
  explicit ModelReader(int limit) : limit_(limit) {}

  // The model's tree count up to the limit, -1 when it has no tree list.
  int Count() const { return !found_ ? -1 : limit_ >= 0 ? std::min(count_, limit_) : count_; }
  // The well-formed trees, in the model's order.
  std::vector<MLTREE>& Trees() { return trees_; }

  bool null() override { return Other(); }
  bool boolean(bool value) override { return Integer(value ? 1 : 0); }
  bool number_integer(number_integer_t value) override { return Integer(value); }
  bool number_unsigned(number_unsigned_t value) override {
    return value <= static_cast<number_unsigned_t>(INT_MAX) ? Integer(static_cast<long long>(value))
                                                            : Other();
  }
  bool number_float(number_float_t value, const string_t&) override {
    switch (field_) {
      case Field::kCondition:
        return Push(arrays_.condition, static_cast<float>(value)); // single precision in the model
      case Field::kGain:
        return Push(arrays_.gain, static_cast<float>(value));
      case Field::kCover:
        return Push(arrays_.cover, static_cast<float>(value));
      default:
        return Other();
    }
  }
  bool string(string_t&) override { return Other(); }
  bool binary(binary_t&) override { return Other(); }
  bool start_object(std::size_t) override {
    Open(false);
    if (AtTree()) {
      arrays_ = TreeArrays{};
      valid_ = true;
    }
    return true;
  }
  bool key(string_t& name) override {
    key_ = name;
    return true;
  }
  bool end_object() override {
    if (AtTree()) FinishTree();
    Close();
    return true;
  }
  bool start_array(std::size_t) override {
    Open(true);
    if (path_.size() == 5 && InTreeList()) found_ = true;
    field_ = path_.size() == 7 && InTreeList() && path_[5] == "[]" ? FieldOf(path_[6]) : Field::kNone;
    return true;
  }
  bool end_array() override {
    Close();
    field_ = Field::kNone;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  bool InTreeList() const {
    return path_.size() >= 5 && path_[1] == "learner" && path_[2] == "gradient_booster" &&
           path_[3] == "model" && path_[4] == "trees";
  }
  bool AtTree() const { return path_.size() == 6 && InTreeList() && path_[5] == "[]"; }
  // Each open container is named by the key it was opened under ("[]" inside an array).
  void Open(bool array) {
    const bool inArray = !openArrays_.empty() && openArrays_.back();
    path_.push_back(path_.empty() ? std::string() : (inArray ? std::string("[]") : key_));
    openArrays_.push_back(array);
  }
  void Close() {
    if (!path_.empty()) path_.pop_back();
    if (!openArrays_.empty()) openArrays_.pop_back();
  }
  // A value the tree arrays do not expect makes the tree unusable; elsewhere it is ignored.
  bool Other() {
    if (field_ != Field::kNone) valid_ = false;
    return true;
  }
  bool Integer(long long value) {
    if (field_ == Field::kNone) return true;
    if (value < INT_MIN || value > INT_MAX) return Other();
    const int number = static_cast<int>(value);
    switch (field_) {
      case Field::kLeft:
        return Push(arrays_.left, number);
      case Field::kRight:
        return Push(arrays_.right, number);
      case Field::kColumn:
        return Push(arrays_.column, number);
      case Field::kDefaultLeft:
        return Push(arrays_.defaultLeft, static_cast<unsigned char>(number != 0 ? 1 : 0));
      case Field::kCondition:
        return Push(arrays_.condition, static_cast<float>(number));
      case Field::kGain:
        return Push(arrays_.gain, static_cast<float>(number));
      case Field::kCover:
        return Push(arrays_.cover, static_cast<float>(number));
      default:
        return Other();
    }
  }
  template <typename T>
  static bool Push(std::vector<T>& values, T value) {
    values.push_back(value);
    return true;
  }
  void FinishTree();

  std::vector<MLTREE> trees_;
  std::vector<std::string> path_;
  std::vector<bool> openArrays_;
  std::string key_;
  Field field_ = Field::kNone;
  TreeArrays arrays_;
  bool valid_ = false;
  bool found_ = false;
  int count_ = 0;
  int limit_ = -1;
};

void ModelReader::FinishTree() {
  ++count_;
  if (limit_ >= 0 && count_ > limit_) return;
  if (valid_ && SameLength(arrays_)) trees_.push_back(CollectTree(arrays_));
}

} // namespace

int ReadModelTrees(const char* bytes, std::size_t length, MACHLEARNSPACE& space, int limit) {
  if (bytes == nullptr) return -1;
  ModelReader reader(limit);
  if (!Json::sax_parse(bytes, bytes + length, &reader, Json::input_format_t::ubjson, true)) return -1;
  for (MLTREE& tree : reader.Trees()) {
    for (const auto& [id, node] : tree) {
      if (node.iSplit < 0) continue;
      MLFEATURE& feature = space.mapFeatures[node.iSplit];
      feature.nSplits += 1;
      feature.nCover += static_cast<int>(node.fCover);
      feature.fGain += node.fGain;
    }
    space.vecTrees.push_back(std::move(tree));
  }
  return reader.Count();
}

int ReadBoosterTrees(void* booster, MACHLEARNSPACE& space, int limit) {
  bst_ulong length = 0;
  const char* bytes = nullptr;
  if (booster == nullptr ||
      XGBoosterSaveModelToBuffer(booster, R"({"format":"ubj"})", &length, &bytes) != 0) {
    return -1;
  }
  return ReadModelTrees(bytes, static_cast<std::size_t>(length), space, limit);
}

} // namespace vantrel
