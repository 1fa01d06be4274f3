/*
 * Turns ints, doubles and arrays into XML text and back for the engine's documents. Writing goes
 * through std::to_string or Fixed, reading through ParseInt and ParseDouble, which share
 * SkipSpaceAndPlus. Unreadable text becomes 0 instead of an error, so a caller learns whether an
 * attribute was there, not whether its text was a number.
 */
#include "engine/xml/xml_values.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/xml/xml_document.h"

namespace vantrel::xml {
namespace {

// std::from_chars accepts neither leading white space nor a plus sign, so both are removed first:
// " +12" becomes "12". A minus sign stays for from_chars to read.
std::string_view SkipSpaceAndPlus(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
  text.remove_prefix(i);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  return text;
}

std::string Fixed(double value, int decimals) {
  // The largest finite double has 309 integer digits; with a sign, the point and 20 decimals that
  // makes 331 characters, which fits.
  char text[400];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  return result.ec == std::errc() ? std::string(text, result.ptr) : std::string("0");
}

} // namespace

void AddInt(pugi::xml_node node, const char* name, int value) {
  node.append_attribute(name) = std::to_string(value).c_str();
}

void AddDouble(pugi::xml_node node, const char* name, double value) {
  node.append_attribute(name) = Fixed(std::isfinite(value) ? value : 0.0, 20).c_str();
}

void AddText(pugi::xml_node node, const char* name, const char* value) {
  node.append_attribute(name) = value;
}

// Trailing text is ignored, so "12abc" gives 12, while "99999999999" overflows an int and gives 0.
int ParseInt(std::string_view text) {
  text = SkipSpaceAndPlus(text);
  int value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() ? value : 0;
}

double ParseDouble(std::string_view text) {
  // The cut to 1024 characters comes first, so leading white space counts towards it.
  text = SkipSpaceAndPlus(text.substr(0, 1024));
  double value = 0.0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() ? value : 0.0;
}

bool ReadInt(pugi::xml_node node, const char* name, int& value) {
  const pugi::xml_attribute attribute = platform::xml::FindAttribute(node, name);
  if (!attribute) return false;
  value = ParseInt(attribute.value());
  return true;
}

bool ReadDouble(pugi::xml_node node, const char* name, double& value) {
  const pugi::xml_attribute attribute = platform::xml::FindAttribute(node, name);
  if (!attribute) return false;
  value = ParseDouble(attribute.value());
  return true;
}

void AddArray(pugi::xml_node parent, const char* name, const double* values, int count, const char* comment) {
  if (comment != nullptr) parent.append_child(pugi::node_comment).set_value(comment);
  AddValues(platform::xml::ReplaceChild(parent, name), values, count);
}

void AddValues(pugi::xml_node array, const double* values, int count) {
  // Six decimals bound the precision that survives a round trip: 0.0000004 is stored as
  // "0.000000".
  for (int i = 0; i < count; ++i) array.append_child("v").text().set(Fixed(values[i], 6).c_str());
}

// Element children count whatever their name; comments and loose text are passed over without
// using up capacity. A null element, or a capacity of zero or less, gives an empty vector. A child
// with unreadable text still holds its place as 0, so later values keep their positions.
std::vector<double> ReadArray(pugi::xml_node element, int capacity) {
  std::vector<double> values;
  for (pugi::xml_node child : element.children()) {
    if (child.type() != pugi::node_element) continue;
    if (static_cast<int>(values.size()) >= capacity) break;
    values.push_back(ParseDouble(child.text().get()));
  }
  return values;
}

} // namespace vantrel::xml
