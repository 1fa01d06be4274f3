// Numbers and arrays in the engine's XML documents. Numbers are always written and read
// with '.' as the decimal point, whatever the process locale.
#pragma once

#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::xml {

// "%d".
void AddInt(pugi::xml_node node, const char* name, int value);
// Fixed-point with 20 decimals; a value that is not finite is written as 0.
void AddDouble(pugi::xml_node node, const char* name, double value);
void AddText(pugi::xml_node node, const char* name, const char* value);

// The leading decimal integer of the text (after white space and a sign); 0 when there is
// none or it does not fit an int.
int ParseInt(std::string_view text);
// The leading decimal number of the text (at most its first 1024 characters); 0 when none.
double ParseDouble(std::string_view text);

// Present attributes (case-insensitive name) overwrite value; absent ones leave it. True
// when present.
bool ReadInt(pugi::xml_node node, const char* name, int& value);
bool ReadDouble(pugi::xml_node node, const char* name, double& value);

// A "v" child per value with "%lf" text (six decimals), preceded by a comment when one is
// given. Replaces an existing child of that name.
void AddArray(pugi::xml_node parent, const char* name, const double* values, int count, const char* comment);
// A "v" child per value appended to the element.
void AddValues(pugi::xml_node array, const double* values, int count);
// The values of the element's children in document order, at most capacity of them.
std::vector<double> ReadArray(pugi::xml_node element, int capacity);

} // namespace vantrel::xml
