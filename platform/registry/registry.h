// Registry hives as JSON files. A hive is a tree of keys; each key holds named values
// (strings or 32-bit numbers) and named subkeys. Key and value names keep the spelling
// they were created with but are looked up without regard to case, and key paths keep
// their Windows spelling with backslashes ("SOFTWARE\WOW6432Node\Vantrel\..."); empty
// path components are ignored, so a trailing backslash names the same key.
//
// Where the hives live: the current user's in $XDG_CONFIG_HOME/vantrel/registry.json
// (default ~/.config/vantrel/registry.json), the local machine's in
// /etc/vantrel/registry.json. $VANTREL_REGISTRY_DIR, when set, holds both instead
// (current_user.json and local_machine.json).
//
// Every write reads the hive, changes it and replaces the file atomically (temp file +
// rename in the same folder) while holding an exclusive flock on "<hive file>.lock", so
// concurrent writers never lose each other's changes and readers always see a whole file.
// A hive file that cannot be parsed, or that nests deeper than keys can (512 levels of
// keys), is never overwritten: reads find nothing and writes fail.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::platform {

enum class RegistryHive { kCurrentUser, kLocalMachine };

// The file that holds the hive, as the environment names it now.
std::filesystem::path RegistryHivePath(RegistryHive hive);

// A handle to one key. It holds only the hive and the key's path: every call reads or
// writes the hive file then, so a handle never shows stale values.
class RegistryKey {
 public:
  // The key when it exists; nothing when it or its hive does not.
  static std::optional<RegistryKey> Open(RegistryHive hive, std::string_view path);
  // The key, created with any missing parent keys; nothing when the hive cannot be written,
  // a part of the path is not UTF-8 or the path is deeper than 512 keys.
  static std::optional<RegistryKey> Create(RegistryHive hive, std::string_view path);

  // The value when it exists and holds a string (GetString) or a number (GetDword).
  std::optional<std::string> GetString(std::string_view name) const;
  std::optional<uint32_t> GetDword(std::string_view name) const;

  // Sets a value, creating the key again if it has gone; false when the hive cannot be
  // written, or when the name, the text or a part of the key's path is not UTF-8. An
  // existing value of another spelling of the name is replaced.
  bool SetString(std::string_view name, std::string_view value) const;
  bool SetDword(std::string_view name, uint32_t value) const;

  // The names of the key's subkeys, sorted by name without regard to case (ties by
  // character code); nothing when the key no longer exists.
  std::optional<std::vector<std::string>> SubkeyNames() const;

  RegistryHive hive() const { return hive_; }
  const std::vector<std::string>& path() const { return path_; }

 private:
  RegistryKey(RegistryHive hive, std::vector<std::string> path) : hive_(hive), path_(std::move(path)) {}

  RegistryHive hive_;
  std::vector<std::string> path_;
};

} // namespace vantrel::platform
