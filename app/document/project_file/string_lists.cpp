/*
 * Stores lists and sets as a named element with one child per entry and reads them back. Vectors
 * and sets share WriteEntries; sets are read through ReadStringList, and graph items go through
 * the string set in both directions, so numbers are converted only at the outer edge.
 */
#include "app/document/project_file/string_lists.h"

#include "app/document/project_file/attribute_values.h"
#include "platform/xml/xml_document.h"

namespace vantrel::project_file {
namespace {

template <typename Container>
void WriteEntries(pugi::xml_node parent, const char* name, const Container& entries) {
  // Nothing is lost by leaving the element out, because reading a missing element gives an empty
  // result.
  if (entries.empty()) return;
  pugi::xml_node list = parent.append_child(name);
  for (const std::string& entry : entries) list.append_child("v").text().set(entry.c_str());
}

} // namespace

void WriteStringList(pugi::xml_node parent, const char* name, const std::vector<std::string>& list) {
  WriteEntries(parent, name, list);
}

void WriteStringSet(pugi::xml_node parent, const char* name, const std::set<std::string>& set) {
  WriteEntries(parent, name, set);
}

void WriteGraphItems(pugi::xml_node parent, const std::set<int>& items) {
  std::set<std::string> texts;
  for (const int item : items) texts.insert(std::to_string(item));
  WriteStringSet(parent, kGraphItemsElement, texts);
}

void ReadStringList(pugi::xml_node parent, std::string_view name, std::vector<std::string>& list) {
  list.clear();
  const pugi::xml_node element = platform::xml::FindChild(parent, name);
  // A missing element is a null node, whose children() range is empty, so the loop needs no check.
  for (const pugi::xml_node child : element.children()) {
    if (child.type() == pugi::node_element && platform::xml::NamesEqual(child.name(), "v")) {
      list.emplace_back(child.text().get());
    }
  }
}

void ReadStringSet(pugi::xml_node parent, std::string_view name, std::set<std::string>& set) {
  std::vector<std::string> list;
  ReadStringList(parent, name, list);
  set.clear();
  set.insert(list.begin(), list.end());
}

void ReadGraphItems(pugi::xml_node parent, std::set<int>& items) {
  std::set<std::string> texts;
  ReadStringSet(parent, kGraphItemsElement, texts);
  items.clear();
  // Texts such as "7" and "07" both give 7 and end as one item.
  for (const std::string& text : texts) items.insert(ParseIntValue(text));
}

} // namespace vantrel::project_file
