// The running program's version text: the four numbers of the version note stamped into the
// program file, joined by the program's decimal character ("." in most locales). A program
// without a readable note (a test binary, a stripped build) reports the built-in text of
// this release.
#pragma once

#include <string>

namespace vantrel {

inline constexpr const char* kBuiltInProductVersion = "8.3.1.0";

std::string GetProductVersionString();
// The first number of the version text; -1 when the text holds none.
int GetProductMajorVersion();

} // namespace vantrel
