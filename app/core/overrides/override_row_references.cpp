#include "app/core/overrides/override_row_references.h"

#include <cctype>
#include <cstddef>

namespace vantrel {
namespace {

bool IsNameCharacter(char character) {
  const auto c = static_cast<unsigned char>(character);
  return std::isalnum(c) != 0 || c == '_';
}

bool StartsReference(const std::string& formula, std::size_t at) {
  if (at + 3 >= formula.size()) return false;
  // A name in braces is a row's label, not a numbered reference.
  if (at > 0 && (IsNameCharacter(formula[at - 1]) || formula[at - 1] == '{')) return false;
  for (std::size_t n = 0; n < 3; ++n) {
    if (std::toupper(static_cast<unsigned char>(formula[at + n])) != "OVR"[n]) return false;
  }
  return std::isdigit(static_cast<unsigned char>(formula[at + 3])) != 0;
}

// The reference's new text for the row it names.
std::string Renamed(int row, int number, bool inserted) {
  if (inserted) return "OVR" + std::to_string(row >= number ? row + 1 : row);
  if (row == number) return "ERR";
  return "OVR" + std::to_string(row > number ? row - 1 : row);
}

} // namespace

std::string RenumberOverrideRowReferences(const std::string& formula, int number, bool inserted) {
  std::string result;
  result.reserve(formula.size());
  std::size_t at = 0;
  while (at < formula.size()) {
    if (!StartsReference(formula, at)) {
      result += formula[at++];
      continue;
    }
    std::size_t end = at + 3;
    while (end < formula.size() && std::isdigit(static_cast<unsigned char>(formula[end])) != 0) ++end;
    // A longer name that only starts like a reference ("OVR1A") is left as it is.
    if (end < formula.size() && IsNameCharacter(formula[end])) {
      result.append(formula, at, end - at);
      at = end;
      continue;
    }
    const std::string digits = formula.substr(at + 3, end - at - 3);
    // Numbers too long for a row are no reference to a numbered row.
    if (digits.size() > 4) {
      result.append(formula, at, end - at);
    } else {
      result += Renamed(std::stoi(digits), number, inserted);
    }
    at = end;
  }
  return result;
}

} // namespace vantrel
