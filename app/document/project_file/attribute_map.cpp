#include "app/document/project_file/attribute_map.h"

#include <cstdlib>
#include <utility>

#include "app/core/utilities/path_helpers.h"
#include "app/document/project_file/attribute_values.h"
#include "app/document/project_file/file_reference.h"

namespace vantrel::project_file {

AttributeMap::AttributeMap(pugi::xml_node element, std::string definitionFile)
    : definitionFile_(std::move(definitionFile)) {
  for (const pugi::xml_attribute attribute : element.attributes()) {
    values_.emplace(attribute.name(), attribute.value()); // emplace keeps the first
  }
}

const std::string* AttributeMap::Find(std::string_view name) const {
  const auto found = values_.find(name);
  return found == values_.end() ? nullptr : &found->second;
}

bool AttributeMap::Has(std::string_view name) const { return Find(name) != nullptr; }

std::string AttributeMap::GetString(std::string_view name, const std::string& defaultValue) const {
  const std::string* value = Find(name);
  return value ? *value : defaultValue;
}

std::int32_t AttributeMap::GetInt(std::string_view name, std::int32_t defaultValue) const {
  const std::string* value = Find(name);
  return value ? ParseIntValue(*value) : defaultValue;
}

std::int64_t AttributeMap::GetInt64(std::string_view name, std::int64_t defaultValue) const {
  const std::string* value = Find(name);
  return value ? ParseInt64Value(*value) : defaultValue;
}

double AttributeMap::GetDouble(std::string_view name, double defaultValue) const {
  const std::string* value = Find(name);
  return value ? ParseRealValue(*value) : defaultValue;
}

std::string AttributeMap::GetPath(std::string_view name, const std::string& defaultValue) const {
  const std::string* value = Find(name);
  if (!value) return defaultValue;
  if (value->empty()) return {};
  return app::MakeAbsolutePath(*value, definitionFile_);
}

std::optional<std::int64_t> AttributeMap::GetReferencedFileAge() const {
  const std::string path = GetReferencedPath();
  if (path.empty()) return std::nullopt;
  const std::optional<std::int64_t> written = FileWriteTimeUtc(path);
  if (!written) return std::nullopt;
  return *written - GetTimeStamp();
}

bool AttributeMap::IsReferencedFileUnchanged() const {
  const std::optional<std::int64_t> age = GetReferencedFileAge();
  return age && IsSameTimeStamp(*age, 0);
}

AttributeMap ReadAttributesToMap(pugi::xml_node element, std::string definitionFile) {
  return AttributeMap(element, std::move(definitionFile));
}

bool IsSameTimeStamp(std::int64_t fileTime, std::int64_t storedTime) {
  return std::llabs(fileTime - storedTime) < kTimeStampToleranceSeconds;
}

void ReadColumnLayout(const AttributeMap& map, std::string_view suffix, int& columns, int& precision,
                      int defaultColumns, int defaultPrecision) {
  constexpr std::int32_t kLimit = 2000;
  const auto read = [&](const char* name, int fallback) {
    const std::int32_t value = map.GetInt(std::string(name) + std::string(suffix), fallback);
    return value < -kLimit || value > kLimit ? fallback : value;
  };
  columns = read("Cols", defaultColumns);
  precision = read("Precision", defaultPrecision);
}

} // namespace vantrel::project_file
