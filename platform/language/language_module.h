// A language module: the shared library libVantrel<LANG>.so that holds the program's texts in
// one language (language_module_abi.h). Opening one copies its texts out after checking the
// record, so nothing read from it depends on the library staying loaded; the library itself
// stays loaded until the module is destroyed, as the program keeps it for its whole run.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/language/language_module_abi.h"
#include "platform/strings/string_table.h"

namespace vantrel::platform {

enum class ResourceKind {
  Strings = 1,
  DialogTexts = 2,  // dialog id, control id
  MenuTexts = 3,    // menu id, command id
  RibbonLabels = 4, // element id
  RibbonDescriptions = 5,
  RibbonTooltips = 6,
  EditionNames = 7, // product code
};

// The texts of one language by kind, then by (id, sub); sub is 0 for one-number keys.
struct LanguageTexts {
  std::string language;
  std::map<ResourceKind, std::map<std::pair<int, int>, std::string>> tables;

  std::optional<std::string> Find(ResourceKind kind, int id, int sub = 0) const;
  // The strings table as the string lookups take it.
  StringTable Strings() const;
};

// The texts of a module's record; an error text when the record cannot be used: null, of
// another ABI version, a table of an unknown kind or with a null entry list, an id twice in
// one table, or a text that is null or not UTF-8.
struct RecordReading {
  std::optional<LanguageTexts> texts;
  std::string error;
};
RecordReading ReadResourceRecord(const VantrelResources* record);

struct LanguageModuleOpening;

class LanguageModule {
 public:
  ~LanguageModule();
  LanguageModule(const LanguageModule&) = delete;
  LanguageModule& operator=(const LanguageModule&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  const LanguageTexts& Texts() const { return texts_; }

 private:
  friend LanguageModuleOpening OpenLanguageModule(const std::filesystem::path& path);
  LanguageModule(void* handle, std::filesystem::path path, LanguageTexts texts);

  void* handle_;
  std::filesystem::path path_;
  LanguageTexts texts_;
};

struct LanguageModuleOpening {
  std::unique_ptr<LanguageModule> module; // null when the file is not a usable module
  std::string error;                      // why not
};

// Loads the library (RTLD_NOW | RTLD_LOCAL), takes its record from VantrelGetResources and
// reads it; a file that is no library, lacks the function or has an unusable record gives
// no module, and the library is unloaded again.
LanguageModuleOpening OpenLanguageModule(const std::filesystem::path& path);

// The file in the folder whose name equals `fileName` ignoring case (the exact name first);
// nullopt when there is none.
std::optional<std::filesystem::path> FindFileNoCase(const std::filesystem::path& folder,
                                                    const std::string& fileName);

// The printf-style placeholders of a text in order ("%s", "%d", "%.2f", "%1", ...; "%%" is
// none), so that a translation can be checked to take the same arguments as English.
std::vector<std::string> FormatPlaceholders(std::string_view text);

} // namespace vantrel::platform
