/*
 * Loads a language library, checks the record it hands out and copies the texts into maps owned by
 * the program. OpenLanguageModule drives this: it opens the library, finds the entry function,
 * passes the record to ReadResourceRecord and wraps handle and texts in a LanguageModule. A failed
 * step gives an error text instead of a module, with the library closed again if it had been
 * opened. Two helpers stand apart from loading: one finds a file regardless of case, the other
 * lists the placeholders of a text.
 */
#include "platform/language/language_module.h"

#include <dlfcn.h>

#include <regex>
#include <system_error>

#include "platform/text/text_case.h"
#include "platform/text/utf.h"

namespace vantrel::platform {
namespace {

// The range check in ReadResourceRecord needs these to be the lowest and highest kinds with no
// gaps between them; a kind added past either end needs its bound moved.
constexpr int kFirstKind = static_cast<int>(ResourceKind::Strings);
constexpr int kLastKind = static_cast<int>(ResourceKind::EditionNames);

std::string DlError() {
  // dlerror clears the error it reports, so it is called once and the result kept; it returns null
  // when there is no error.
  const char* text = dlerror();
  return text != nullptr ? text : "unknown error";
}

// Reads one table into `table`; an error text when it cannot be used.
std::string ReadTable(const VantrelResourceTable& source, std::map<std::pair<int, int>, std::string>& table) {
  // A count of 0 with a null list is accepted as an empty table.
  if (source.count < 0 || (source.count > 0 && source.entries == nullptr))
    return "table of kind " + std::to_string(source.kind) + " has no entries";
  for (int i = 0; i < source.count; ++i) {
    const VantrelResourceEntry& entry = source.entries[i];
    const std::string key = std::to_string(entry.id) + "/" + std::to_string(entry.sub);
    if (entry.text == nullptr) return "text " + key + " is null";
    if (!IsValidUtf8(entry.text)) return "text " + key + " is not UTF-8";
    // emplace does not overwrite, so a false `second` means the (id, sub) pair is already there.
    if (!table.emplace(std::pair(entry.id, entry.sub), entry.text).second)
      return "id " + key + " is twice in the table of kind " + std::to_string(source.kind);
  }
  return {};
}

} // namespace

std::optional<std::string> LanguageTexts::Find(ResourceKind kind, int id, int sub) const {
  const auto table = tables.find(kind);
  if (table == tables.end()) return std::nullopt;
  const auto text = table->second.find({id, sub});
  if (text == table->second.end()) return std::nullopt;
  return text->second;
}

StringTable LanguageTexts::Strings() const {
  StringTable strings;
  if (const auto table = tables.find(ResourceKind::Strings); table != tables.end()) {
    // Only the id becomes the key; sub is dropped, as strings are numbered by id alone.
    for (const auto& [key, text] : table->second) strings.emplace(key.first, text);
  }
  return strings;
}

RecordReading ReadResourceRecord(const VantrelResources* record) {
  if (record == nullptr) return {std::nullopt, "the module hands out no record"};
  // Checked before the other fields, since their layout is only known for this version.
  if (record->abiVersion != VANTREL_RESOURCES_ABI_VERSION)
    return {std::nullopt, "the record has version " + std::to_string(record->abiVersion) + ", not " +
                              std::to_string(VANTREL_RESOURCES_ABI_VERSION)};
  if (record->tableCount < 0 || (record->tableCount > 0 && record->tables == nullptr))
    return {std::nullopt, "the record has no tables"};
  LanguageTexts texts;
  // An unusable language name is no reason to refuse the record; it just stays empty.
  if (record->language != nullptr && IsValidUtf8(record->language)) texts.language = record->language;
  for (int i = 0; i < record->tableCount; ++i) {
    const VantrelResourceTable& table = record->tables[i];
    if (table.kind < kFirstKind || table.kind > kLastKind)
      return {std::nullopt, "table of unknown kind " + std::to_string(table.kind)};
    // operator[] makes the kind's map on first use and finds it again later, so two tables of one
    // kind are merged and an id found in both is refused as a duplicate.
    if (std::string error = ReadTable(table, texts.tables[static_cast<ResourceKind>(table.kind)]);
        !error.empty())
      return {std::nullopt, std::move(error)};
  }
  return {std::move(texts), {}};
}

// Takes over the handle: from here on the destructor closes it.
LanguageModule::LanguageModule(void* handle, std::filesystem::path path, LanguageTexts texts)
    : handle_(handle), path_(std::move(path)), texts_(std::move(texts)) {}

LanguageModule::~LanguageModule() {
  if (handle_ != nullptr) dlclose(handle_);
}

LanguageModuleOpening OpenLanguageModule(const std::filesystem::path& path) {
  // A path without a slash makes dlopen search the library folders instead of opening the file in
  // the current one.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return {nullptr, DlError()};
  const auto entry =
      reinterpret_cast<VantrelGetResourcesFunction>(dlsym(handle, VANTREL_RESOURCES_ENTRY_POINT));
  if (entry == nullptr) {
    dlclose(handle);
    return {nullptr, path.string() + " has no " VANTREL_RESOURCES_ENTRY_POINT};
  }
  RecordReading reading = ReadResourceRecord(entry());
  if (!reading.texts) {
    // No LanguageModule owns the handle yet, so it is closed by hand. The error is a string of its
    // own and can still be used afterwards.
    dlclose(handle);
    return {nullptr, path.string() + ": " + reading.error};
  }
  // make_unique cannot reach the private constructor; this function can, being a friend.
  return {std::unique_ptr<LanguageModule>(new LanguageModule(handle, path, std::move(*reading.texts))), {}};
}

std::optional<std::filesystem::path> FindFileNoCase(const std::filesystem::path& folder,
                                                    const std::string& fileName) {
  std::error_code error;
  if (std::filesystem::is_regular_file(folder / fileName, error)) return folder / fileName;
  std::optional<std::filesystem::path> found;
  // With the error argument, a folder that cannot be opened gives an empty range instead of an
  // exception, and the result is nullopt.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (!EqualsNoCase(name, fileName) || !entry.is_regular_file(error)) continue;
    // Of several spellings the first by name, so that the choice does not depend on the
    // order the folder lists them in.
    if (!found || name < found->filename().string()) found = entry.path();
  }
  return found;
}

std::vector<std::string> FormatPlaceholders(std::string_view text) {
  // The same pattern as the build's checker (scripts/language_tables.py). No blank flag:
  // "% Error" is a percent sign and a word, not a conversion.
  static const std::regex pattern(
      R"(%%|%[-+#0]*[0-9]*(\.[0-9]+)?(hh|h|ll|l|L|z|j|t|I64)?[diouxXeEfFgGaAcsSp]|%[0-9]+)");
  std::vector<std::string> found;
  // Every placeholder starts with a percent sign; most texts have none and need no search.
  if (text.find('%') == std::string_view::npos) return found;
  // The regex iterators point into this string, so it has to outlive the loop.
  const std::string copy(text);
  for (auto it = std::sregex_iterator(copy.begin(), copy.end(), pattern); it != std::sregex_iterator();
       ++it) {
    // "%%" is in the pattern so that it is consumed as a unit: "%%d" gives nothing, where a search
    // for conversions alone would find "%d". "5%% of %s" gives just "%s".
    if (it->str() != "%%") found.push_back(it->str());
  }
  return found;
}

} // namespace vantrel::platform
