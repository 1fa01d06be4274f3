// String lists and item sets in the project definition file. A list is an element with the
// list's name and one `v` child per entry, holding the entry as its text; an empty list is
// not written at all. Sections use it for name lists (helpers, explanatory variables, model
// inputs, report and layout selections) and for the item numbers of a graph (`GraphItems`).
#pragma once

#include <pugixml.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::project_file {

inline constexpr const char* kGraphItemsElement = "GraphItems";

// Appends `name` with one `v` child per text, in order; nothing when the list is empty.
void WriteStringList(pugi::xml_node parent, const char* name, const std::vector<std::string>& list);
void WriteStringSet(pugi::xml_node parent, const char* name, const std::set<std::string>& set);
// The numbers as decimal texts, in text order ("10" before "2").
void WriteGraphItems(pugi::xml_node parent, const std::set<int>& items);

// Empties the list, then appends the text of every `v` child (letter case ignored; other
// children are skipped) of the first child called `name` (letter case ignored). A `v`
// without text gives an empty entry; a missing element leaves the list empty.
void ReadStringList(pugi::xml_node parent, std::string_view name, std::vector<std::string>& list);
void ReadStringSet(pugi::xml_node parent, std::string_view name, std::set<std::string>& set);
// Each text's leading decimal number (0 without digits); duplicates merge.
void ReadGraphItems(pugi::xml_node parent, std::set<int>& items);

} // namespace vantrel::project_file
