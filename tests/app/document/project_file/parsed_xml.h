// A project file's section read from a test's XML text.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/xml/xml_document.h"

namespace vantrel::testing {

// The first element of text, parsed into xml (which owns it); a text that does not parse
// fails the test.
inline pugi::xml_node ParsedElement(pugi::xml_document& xml, const std::string& text) {
  EXPECT_TRUE(platform::xml::ParseText(xml, text));
  return xml.first_child();
}

} // namespace vantrel::testing
