// Values in the project definition file: how numbers, flags, characters and texts are
// written as attribute text and read back, and the direct attribute getters.
//
// Numbers are written locale-independently: integers in decimal, reals with a full stop and
// at most 10 decimals (a whole value inside the int range as a plain integer). Readers are
// lenient, because files are edited by hand and by older programs: an integer is the
// leading run of digits (after blanks and an optional sign), and text without digits reads
// as 0; a real is the leading number with a full stop as separator, whatever the user's
// decimal character is.
//
// Two lookup styles read attributes; each has one rule for a missing versus an empty value:
// - direct lookup (GetAttr...): the name matches without regard to case, the first match
//   wins; a missing attribute and an attribute with an empty value both give the caller's
//   default and the result false;
// - attribute map (AttributeMap, attribute_map.h): exact, case-sensitive names; a missing
//   name gives the default, a present but empty value is a value (the empty text, or 0 for
//   a number).
#pragma once

#include <cstdint>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace vantrel::project_file {

// Decimals of a real that is not written as a plain integer.
inline constexpr int kRealDecimals = 10;

// --- Writing ----------------------------------------------------------------------------
std::string FormatIntValue(std::int64_t value);
// "95", "97.5000000000", "3000000000.0000000000"; NaN and infinities as "0.0000000000".
std::string FormatRealValue(double value);

// Appends an attribute; attributes print in the order added.
void AddAttr(pugi::xml_node element, const char* name, std::string_view text);
void AddAttrInt(pugi::xml_node element, const char* name, std::int64_t value);
void AddAttrFlag(pugi::xml_node element, const char* name, bool value);
void AddAttrReal(pugi::xml_node element, const char* name, double value);
// A character setting as its code (46 for a full stop).
void AddAttrChar(pugi::xml_node element, const char* name, char16_t value);

// --- Reading ----------------------------------------------------------------------------
// Leading blanks, an optional sign, then digits up to the first non-digit; 0 without digits.
// Values beyond the type's range are clamped to it.
std::int32_t ParseIntValue(std::string_view text);
std::int64_t ParseInt64Value(std::string_view text);
// The leading number with a full stop as separator; 0 when there is none or it is not finite.
double ParseRealValue(std::string_view text);

// Direct getters: true when the attribute was found with a value, else `value` = default.
bool GetAttrLong(pugi::xml_node element, std::string_view name, std::int32_t defaultValue,
                 std::int32_t& value);
bool GetAttrInt(pugi::xml_node element, std::string_view name, int defaultValue, int& value);
bool GetAttrShort(pugi::xml_node element, std::string_view name, std::int16_t defaultValue,
                  std::int16_t& value);
bool GetAttrBool(pugi::xml_node element, std::string_view name, bool defaultValue, bool& value);
bool GetAttrDouble(pugi::xml_node element, std::string_view name, const double& defaultValue, double& value);
bool GetAttrString(pugi::xml_node element, std::string_view name, const std::string& defaultValue,
                   std::string& value);

} // namespace vantrel::project_file
