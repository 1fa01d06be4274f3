#include "platform/registry/registry.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/files/atomic_write.h"
#include "platform/files/file_lock.h"
#include "platform/folders/known_folders.h"
#include "platform/text/text_case.h"
#include "platform/text/utf.h"

namespace vantrel::platform {
namespace {

using Json = nlohmann::json;

constexpr const char* kKeys = "keys";
constexpr const char* kValues = "values";

// Keys nest at most this deep, as in the system registry. A hive file nested deeper than
// such keys make it (each key is two levels: the key object and its "keys" member) is
// refused before it is parsed: deep trees cost stack and time in every later step.
constexpr size_t kMaxKeyDepth = 512;
constexpr size_t kMaxJsonDepth = 2 * kMaxKeyDepth + 4;

// The deepest nesting of objects and arrays in a JSON text, strings skipped; it stops
// counting once the limit is passed.
size_t JsonDepth(std::string_view text, size_t limit) {
  size_t depth = 0;
  size_t deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size() && deepest <= limit; ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      deepest = std::max(deepest, ++depth);
    } else if ((c == '}' || c == ']') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

// Names, key path parts and string values are stored as JSON text, which holds UTF-8 only.
bool IsStorable(const std::vector<std::string>& path, std::string_view name, std::string_view text = {}) {
  if (path.size() > kMaxKeyDepth || !IsValidUtf8(name) || !IsValidUtf8(text)) return false;
  return std::all_of(path.begin(), path.end(), [](const std::string& part) { return IsValidUtf8(part); });
}

// Names ignoring case, then byte by byte among names that differ only in case.
bool LessNoCase(const std::string& a, const std::string& b) {
  const int order = CompareNoCase(a, b);
  return order != 0 ? order < 0 : a < b;
}

std::vector<std::string> SplitKeyPath(std::string_view path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('\\', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) parts.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// The member of an object whose name equals the given one without regard to case.
template <typename J>
J* FindNoCase(J& object, std::string_view name) {
  if (!object.is_object()) return nullptr;
  for (auto& [key, value] : object.items()) {
    if (EqualsNoCase(key, name)) return &value;
  }
  return nullptr;
}

// A member that the file layout itself names ("keys", "values").
template <typename J>
J* Member(J& object, const char* name) {
  auto found = object.find(name);
  return found != object.end() ? &*found : nullptr;
}

const Json* FindKey(const Json& root, const std::vector<std::string>& path) {
  const Json* node = &root;
  for (const std::string& part : path) {
    const Json* children = Member(*node, kKeys);
    node = children != nullptr ? FindNoCase(*children, part) : nullptr;
    if (node == nullptr || !node->is_object()) return nullptr;
  }
  return node;
}

Json& CreateKey(Json& root, const std::vector<std::string>& path) {
  Json* node = &root;
  for (const std::string& part : path) {
    Json& children = (*node)[kKeys];
    if (!children.is_object()) children = Json::object();
    Json* child = FindNoCase(children, part);
    if (child == nullptr || !child->is_object()) {
      children[part] = Json::object();
      child = FindNoCase(children, part);
    }
    node = child;
  }
  return *node;
}

// The hive's tree; an absent file is an empty hive, a file that does not parse is nothing.
std::optional<Json> LoadHive(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::exists(file, error) && !error) return Json::object();
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  const std::string content = text.str();
  if (JsonDepth(content, kMaxJsonDepth) > kMaxJsonDepth) return std::nullopt;
  Json root = Json::parse(content, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return std::nullopt;
  return root;
}

// Runs a change of the hive under the writers' lock; false when the hive cannot be read,
// parsed or written. The lock is released on every path, an exception's too.
bool ModifyHive(RegistryHive hive, const std::function<void(Json&)>& change) {
  std::filesystem::path file = RegistryHivePath(hive);
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  ExclusiveFileLock lock(file.string() + ".lock");
  if (!lock.held()) return false;
  std::optional<Json> root = LoadHive(file);
  if (!root) return false;
  change(*root);
  return WriteFileAtomically(file, root->dump(2) + "\n");
}

std::optional<Json> ReadValue(RegistryHive hive, const std::vector<std::string>& path,
                              std::string_view name) {
  std::optional<Json> root = LoadHive(RegistryHivePath(hive));
  if (!root) return std::nullopt;
  const Json* key = FindKey(*root, path);
  if (key == nullptr) return std::nullopt;
  const Json* values = Member(*key, kValues);
  const Json* value = values != nullptr ? FindNoCase(*values, name) : nullptr;
  return value != nullptr ? std::optional<Json>(*value) : std::nullopt;
}

bool WriteValue(RegistryHive hive, const std::vector<std::string>& path, std::string_view name, Json value) {
  if (!IsStorable(path, name, value.is_string() ? value.get_ref<const std::string&>() : std::string()))
    return false;
  return ModifyHive(hive, [&](Json& root) {
    Json& values = CreateKey(root, path)[kValues];
    if (!values.is_object()) values = Json::object();
    if (Json* existing = FindNoCase(values, name)) {
      *existing = std::move(value);
    } else {
      values[std::string(name)] = std::move(value);
    }
  });
}

} // namespace

std::filesystem::path RegistryHivePath(RegistryHive hive) {
  const char* dir = std::getenv("VANTREL_REGISTRY_DIR");
  if (dir != nullptr && *dir != '\0') {
    return std::filesystem::path(dir) /
           (hive == RegistryHive::kCurrentUser ? "current_user.json" : "local_machine.json");
  }
  if (hive == RegistryHive::kLocalMachine) return "/etc/vantrel/registry.json";
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::filesystem::path base =
      (config != nullptr && *config != '\0') ? std::filesystem::path(config) : HomeFolder() / ".config";
  return base / "vantrel" / "registry.json";
}

std::optional<RegistryKey> RegistryKey::Open(RegistryHive hive, std::string_view path) {
  std::vector<std::string> parts = SplitKeyPath(path);
  std::optional<Json> root = LoadHive(RegistryHivePath(hive));
  if (!root || FindKey(*root, parts) == nullptr) return std::nullopt;
  return RegistryKey(hive, std::move(parts));
}

std::optional<RegistryKey> RegistryKey::Create(RegistryHive hive, std::string_view path) {
  std::vector<std::string> parts = SplitKeyPath(path);
  if (!IsStorable(parts, {}) || !ModifyHive(hive, [&](Json& root) { CreateKey(root, parts); }))
    return std::nullopt;
  return RegistryKey(hive, std::move(parts));
}

std::optional<std::string> RegistryKey::GetString(std::string_view name) const {
  std::optional<Json> value = ReadValue(hive_, path_, name);
  if (!value || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

std::optional<uint32_t> RegistryKey::GetDword(std::string_view name) const {
  std::optional<Json> value = ReadValue(hive_, path_, name);
  if (!value || !value->is_number_unsigned() || value->get<uint64_t>() > UINT32_MAX) return std::nullopt;
  return static_cast<uint32_t>(value->get<uint64_t>());
}

bool RegistryKey::SetString(std::string_view name, std::string_view value) const {
  return WriteValue(hive_, path_, name, Json(std::string(value)));
}

bool RegistryKey::SetDword(std::string_view name, uint32_t value) const {
  return WriteValue(hive_, path_, name, Json(value));
}

std::optional<std::vector<std::string>> RegistryKey::SubkeyNames() const {
  std::optional<Json> root = LoadHive(RegistryHivePath(hive_));
  if (!root) return std::nullopt;
  const Json* key = FindKey(*root, path_);
  if (key == nullptr) return std::nullopt;
  std::vector<std::string> names;
  if (const Json* children = Member(*key, kKeys); children != nullptr) {
    for (const auto& [name, child] : children->items()) {
      if (child.is_object()) names.push_back(name);
    }
  }
  std::sort(names.begin(), names.end(), LessNoCase);
  return names;
}

} // namespace vantrel::platform
