#include "app/document/project_file/system_attributes.h"

#include <filesystem>
#include <type_traits>

#include "app/core/utilities/path_helpers.h"
#include "app/document/project_file/attribute_map.h"
#include "app/document/project_file/attribute_values.h"
#include "app/document/project_file/stored_connect_string.h"
#include "app/document/project_file/system_attribute_conversions.h"

namespace vantrel::project_file {
using namespace rows; // NOLINT(google-build-using-namespace): the row makers and conversions

const std::vector<SystemAttribute>& SystemAttributes() {
  static const std::vector<SystemAttribute> table = BuildSystemAttributeTable();
  return table;
}

const SystemAttribute* FindSystemAttribute(std::string_view name) {
  for (const SystemAttribute& row : SystemAttributes()) {
    if (name == row.name) return &row;
  }
  return nullptr;
}

AttrValue DefaultValue(const SystemAttribute& attribute, const SystemContext& context) {
  switch (attribute.defaultRule) {
    case Default::Application:
      if (attribute.applicationValue) return attribute.applicationValue(context.application);
      return attribute.constant;
    case Default::Current:
      if (attribute.get) return attribute.get(context);
      return attribute.constant;
    case Default::Constant:
      break;
  }
  return attribute.constant;
}

std::string FormatAttribute(const SystemAttribute& attribute, const SystemContext& context) {
  const AttrValue value = attribute.get(context);
  switch (attribute.kind) {
    case Kind::Int:
    case Kind::Char:
      return FormatIntValue(AsInt(value));
    case Kind::Flag:
      return AsInt(value) != 0 ? "1" : "0";
    case Kind::Real:
      return FormatRealValue(AsReal(value));
    case Kind::Text:
      return AsText(value);
    case Kind::Path:
    case Kind::CheckedFolder: {
      const std::string path = AsText(value);
      return path.empty() ? path : app::MakeRelativePath(path, context.definitionFile);
    }
    case Kind::Connect:
      return StoredConnectString(AsText(value), context.definitionFile);
  }
  return {};
}

void WriteSystemAttributes(pugi::xml_node system, const SystemContext& context,
                           const std::function<void(SystemChildren)>& children) {
  for (const SystemAttribute& row : SystemAttributes()) {
    if (!row.written || row.written(context)) AddAttr(system, row.name, FormatAttribute(row, context));
    if (row.childrenAfter != Children::None) children(row.childrenAfter);
  }
}

namespace {

// The value the file holds for the row, parsed by kind; nullopt when the file lacks it.
std::optional<AttrValue> StoredValue(const SystemAttribute& row, const AttributeMap& map,
                                     pugi::xml_node system) {
  std::string text;
  if (row.reader == Reader::ProjectElementDirect) {
    if (!GetAttrString(system, row.name, {}, text)) return std::nullopt;
  } else {
    if (!map.Has(row.name)) return std::nullopt;
    text = map.GetString(row.name, {});
  }
  switch (row.kind) {
    case Kind::Real:
      return ParseRealValue(text);
    case Kind::Text:
    case Kind::Connect:
    case Kind::Path:
    case Kind::CheckedFolder:
      return text;
    case Kind::Int:
    case Kind::Flag:
    case Kind::Char:
      break;
  }
  return std::int64_t{ParseIntValue(text)};
}

std::string ResolveFolder(const std::string& path, const SystemContext& context) {
  return path.empty() ? path : app::MakeAbsolutePath(path, context.definitionFile);
}

} // namespace

void ReadSystemAttribute(const SystemAttribute& attribute, const AttributeMap& map, pugi::xml_node system,
                         SystemContext& context) {
  if (!attribute.set) return;
  const std::optional<AttrValue> stored = StoredValue(attribute, map, system);
  if (stored && attribute.range) {
    if (auto outside = app::DescribeValueOutsideRange(attribute.name, AsInt(*stored), *attribute.range)) {
      context.refused.push_back("The project definition file " + context.definitionFile + " gives " +
                                *outside + ".");
      return;
    }
  }
  AttrValue value = stored ? *stored : DefaultValue(attribute, context);
  if (attribute.kind == Kind::Path && stored) {
    value = ResolveFolder(AsText(value), context);
  } else if (attribute.kind == Kind::Connect && stored) {
    value = ResolveStoredConnectString(AsText(value), context.definitionFile);
  } else if (attribute.kind == Kind::CheckedFolder) {
    std::string folder = stored ? ResolveFolder(AsText(value), context) : std::string();
    if (folder.empty()) folder = AsText(DefaultValue(attribute, context));
    std::error_code error;
    if (!folder.empty() && !std::filesystem::is_directory(folder, error)) folder.clear();
    value = folder;
  }
  attribute.set(context, value);
}

void ReadSystemAttributes(AttrReader reader, const AttributeMap& map, pugi::xml_node system,
                          SystemContext& context) {
  const bool projectElement = reader == Reader::ProjectElement || reader == Reader::ProjectElementDirect;
  for (const SystemAttribute& row : SystemAttributes()) {
    const bool mine =
        projectElement ? (row.reader == Reader::ProjectElement || row.reader == Reader::ProjectElementDirect)
                       : row.reader == reader;
    if (mine) ReadSystemAttribute(row, map, system, context);
  }
}

} // namespace vantrel::project_file
