#include "app/document/project_file/attribute_values.h"

#include <limits>

#include "app/core/utilities/number_functions.h"
#include "platform/xml/xml_document.h"

namespace vantrel::project_file {
namespace {

// The leading decimal integer of the text, clamped to [minimum, maximum].
std::int64_t ParseLeadingInteger(std::string_view text, std::int64_t minimum, std::int64_t maximum) {
  size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == '\n'))
    ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
  // Accumulate as a negative number so that the minimum of the type fits.
  std::int64_t value = 0;
  bool clamped = false;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    const int digit = text[at] - '0';
    if (value < (std::numeric_limits<std::int64_t>::min() + digit) / 10) {
      clamped = true;
      break;
    }
    value = value * 10 - digit;
  }
  if (clamped) return negative ? minimum : maximum;
  if (!negative) {
    if (value < -maximum) return maximum;
    return -value;
  }
  return value < minimum ? minimum : value;
}

// The attribute's value when it is present and not empty.
const char* FoundValue(pugi::xml_node element, std::string_view name) {
  const pugi::xml_attribute attribute = platform::xml::FindAttribute(element, name);
  if (!attribute || attribute.value()[0] == '\0') return nullptr;
  return attribute.value();
}

} // namespace

std::string FormatIntValue(std::int64_t value) { return std::to_string(value); }

std::string FormatRealValue(double value) { return FormatNumberInvariant(value, kRealDecimals); }

void AddAttr(pugi::xml_node element, const char* name, std::string_view text) {
  element.append_attribute(name).set_value(std::string(text).c_str());
}

void AddAttrInt(pugi::xml_node element, const char* name, std::int64_t value) {
  AddAttr(element, name, FormatIntValue(value));
}

void AddAttrFlag(pugi::xml_node element, const char* name, bool value) {
  AddAttr(element, name, value ? "1" : "0");
}

void AddAttrReal(pugi::xml_node element, const char* name, double value) {
  AddAttr(element, name, FormatRealValue(value));
}

void AddAttrChar(pugi::xml_node element, const char* name, char16_t value) {
  AddAttrInt(element, name, static_cast<std::int64_t>(value));
}

std::int32_t ParseIntValue(std::string_view text) {
  return static_cast<std::int32_t>(ParseLeadingInteger(text, std::numeric_limits<std::int32_t>::min(),
                                                       std::numeric_limits<std::int32_t>::max()));
}

std::int64_t ParseInt64Value(std::string_view text) {
  return ParseLeadingInteger(text, std::numeric_limits<std::int64_t>::min(),
                             std::numeric_limits<std::int64_t>::max());
}

double ParseRealValue(std::string_view text) {
  // The file always holds a full stop, so it is read as one whatever the user's decimal
  // character is; the process locale is never consulted.
  return ParseLeadingDouble(text);
}

bool GetAttrLong(pugi::xml_node element, std::string_view name, std::int32_t defaultValue,
                 std::int32_t& value) {
  const char* text = FoundValue(element, name);
  value = text ? ParseIntValue(text) : defaultValue;
  return text != nullptr;
}

bool GetAttrInt(pugi::xml_node element, std::string_view name, int defaultValue, int& value) {
  std::int32_t result = 0;
  const bool found = GetAttrLong(element, name, defaultValue, result);
  value = result;
  return found;
}

bool GetAttrShort(pugi::xml_node element, std::string_view name, std::int16_t defaultValue,
                  std::int16_t& value) {
  std::int32_t result = 0;
  const bool found = GetAttrLong(element, name, defaultValue, result);
  value = static_cast<std::int16_t>(result); // narrowed as the stored field is
  return found;
}

bool GetAttrBool(pugi::xml_node element, std::string_view name, bool defaultValue, bool& value) {
  std::int32_t result = 0;
  const bool found = GetAttrLong(element, name, defaultValue ? 1 : 0, result);
  value = result != 0;
  return found;
}

bool GetAttrDouble(pugi::xml_node element, std::string_view name, const double& defaultValue, double& value) {
  const char* text = FoundValue(element, name);
  value = text ? ParseRealValue(text) : defaultValue;
  return text != nullptr;
}

bool GetAttrString(pugi::xml_node element, std::string_view name, const std::string& defaultValue,
                   std::string& value) {
  const char* text = FoundValue(element, name);
  value = text ? std::string(text) : defaultValue;
  return text != nullptr;
}

} // namespace vantrel::project_file
