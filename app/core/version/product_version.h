// The running program's version text: the four numbers of the version note stamped into the
// program file, joined by the program's decimal character ("." in most locales). A program
// without a readable note (a test binary, a stripped build) reports the built-in text of
// this release.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

inline constexpr const char* kBuiltInProductVersion = "8.3.1.0";

// The program's name and product code as project files, lock files and workbooks record them.
inline constexpr const char* kProductName = "Vantrel";
inline constexpr int kProductCode = 3;

std::string GetProductVersionString();
// The first number of the version text; -1 when the text holds none.
int GetProductMajorVersion();

// The product version of a file version text: the numbers (split at '.', ',' and blanks,
// each read up to its first non-digit) with the first one mapped - 14 to 8, any other v to
// v - 5 - joined again by the program's decimal character. A text without numbers stays
// empty. The file version 14.3.5.31 of this build gives the product version 8.3.5.31.
std::string ToProductVersionText(std::string_view fileVersion);

// The numbers of a version text: at most its first 1,023 characters, split at '.', ',' and
// blanks (a run of them is one separator), each piece read up to its first non-digit (a
// piece without leading digits is 0). "8,3 5.31" gives 8, 3, 5, 31; "8..3" gives 8, 3.
std::vector<int> ParseVersionParts(std::string_view text);
// The numbers in decimal joined by the separator.
std::string JoinVersionParts(const std::vector<int>& parts, std::string_view separator);
// What versions are joined with: the program's decimal character ("." before the locale is
// read).
std::string VersionSeparator();

} // namespace vantrel
