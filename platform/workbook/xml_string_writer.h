// Collects pugixml output in a string.
#pragma once

#include <pugixml.hpp>
#include <string>

namespace vantrel::platform::workbook {

struct XmlStringWriter : pugi::xml_writer {
  std::string result;
  void write(const void* data, size_t size) override { result.append(static_cast<const char*>(data), size); }
};

} // namespace vantrel::platform::workbook
