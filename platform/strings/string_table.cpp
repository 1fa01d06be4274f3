/*
 * Searches a snapshot of the language table, then the English table; the mutex guards only the
 * shared pointer, not the search.
 */
#include "platform/strings/string_table.h"

#include <mutex>

namespace vantrel::platform {
namespace {

std::mutex& TableMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<const StringTable>& LanguageTable() {
  static std::shared_ptr<const StringTable> table;
  return table;
}

// The returned copy holds a reference, so the table outlives a concurrent replacement.
std::shared_ptr<const StringTable> CurrentLanguageTable() {
  const std::lock_guard lock(TableMutex());
  return LanguageTable();
}

std::optional<std::string> Find(const StringTable& table, int id) {
  const auto it = table.find(id);
  if (it == table.end()) return std::nullopt;
  return it->second;
}

} // namespace

std::optional<std::string> LoadResourceString(int id) {
  if (const auto language = CurrentLanguageTable()) {
    // An entry with empty text still counts as found and hides the English one.
    if (auto text = Find(*language, id)) return text;
  }
  return Find(EnglishStringTable(), id);
}

std::string GetResourceString(int id) { return LoadResourceString(id).value_or(std::string()); }

std::string EnglishResourceString(int id) { return Find(EnglishStringTable(), id).value_or(std::string()); }

void SetLanguageStringTable(std::shared_ptr<const StringTable> table) {
  const std::lock_guard lock(TableMutex());
  // Frees the previous table under the lock unless a reference to it remains elsewhere.
  LanguageTable() = std::move(table);
}

} // namespace vantrel::platform
