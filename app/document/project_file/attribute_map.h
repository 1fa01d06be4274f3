// AttributeMap: all attributes of one element copied into a name-to-value map, read by
// exact (case-sensitive) name. The System element and the data sources are read this way.
//
// Missing versus empty: a name that is not in the map gives the caller's default; a name
// that is present with an empty value is a value (the empty text; 0 for a number, since a
// text without digits reads as 0). The direct getters of attribute_values.h treat both the
// same way instead; tests pin both rules.
//
// The map also keeps the folder of the definition file, against which paths are resolved,
// and reads the file-reference triple (RelativePath, TimeStamp, TimeStampLong).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace vantrel::project_file {

// Two time stamps closer than this (in either direction) mean the same file version.
inline constexpr std::int64_t kTimeStampToleranceSeconds = 11;

class AttributeMap {
 public:
  AttributeMap() = default;
  // Copies the element's attributes (the first of two equal names wins). `definitionFile` is
  // the path of the definition file; relative paths are resolved against its folder.
  AttributeMap(pugi::xml_node element, std::string definitionFile);

  bool Has(std::string_view name) const;
  std::string GetString(std::string_view name, const std::string& defaultValue) const;
  std::int32_t GetInt(std::string_view name, std::int32_t defaultValue) const;
  std::int64_t GetInt64(std::string_view name, std::int64_t defaultValue) const;
  double GetDouble(std::string_view name, double defaultValue) const;
  // A path attribute: empty stays empty, anything else is resolved against the folder of
  // the definition file; a missing attribute gives the default unchanged.
  std::string GetPath(std::string_view name, const std::string& defaultValue) const;

  // The file reference: RelativePath as stored and resolved (both empty when missing),
  // TimeStamp (0 when missing) and the referenced file's age: its last-write time less
  // TimeStamp, both UTC seconds; nullopt when the file cannot be read.
  std::string GetRelativePath() const { return GetString("RelativePath", {}); }
  std::string GetReferencedPath() const { return GetPath("RelativePath", {}); }
  std::int64_t GetTimeStamp() const { return GetInt64("TimeStamp", 0); }
  std::optional<std::int64_t> GetReferencedFileAge() const;
  // True when the referenced file exists and its write time is within the tolerance of
  // TimeStamp.
  bool IsReferencedFileUnchanged() const;

  const std::string& DefinitionFile() const { return definitionFile_; }
  const std::map<std::string, std::string, std::less<>>& Values() const { return values_; }

 private:
  const std::string* Find(std::string_view name) const;

  std::map<std::string, std::string, std::less<>> values_;
  std::string definitionFile_;
};

// The column count and precision of one output block: the attributes "Cols" + suffix and
// "Precision" + suffix as integers, each taking its default when missing or outside
// -2000 .. 2000.
void ReadColumnLayout(const AttributeMap& map, std::string_view suffix, int& columns, int& precision,
                      int defaultColumns, int defaultPrecision);

// All attributes of the element in a map, for the given definition file.
AttributeMap ReadAttributesToMap(pugi::xml_node element, std::string definitionFile);

// Whether two UTC time stamps (seconds since 1970) name the same file version.
bool IsSameTimeStamp(std::int64_t fileTime, std::int64_t storedTime);

} // namespace vantrel::project_file
