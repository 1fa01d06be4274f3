// Texts by numeric string id.
//
// The program's texts live in string tables by id: the built-in English table (our own
// texts, also the fallback) and, when one is loaded, the table of the user's language
// module, which is asked first.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace vantrel::platform {

using StringTable = std::map<int, std::string>;

// The text of the id: from the language table when it has one, else from the English table;
// nullopt when neither has the id.
std::optional<std::string> LoadResourceString(int id);

// The text of the id, or empty when there is none.
std::string GetResourceString(int id);

// Installs the table of the user's language (nullptr: English only). Safe to call from any
// thread; lookups that are running keep the table they started with.
void SetLanguageStringTable(std::shared_ptr<const StringTable> table);

// The built-in English texts.
const StringTable& EnglishStringTable();

// The English text of the id whatever language is installed, empty when there is none: for a
// text that goes into a file (a sheet name), which must read the same in every language.
std::string EnglishResourceString(int id);

} // namespace vantrel::platform
