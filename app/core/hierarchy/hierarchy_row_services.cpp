// Small helpers of the row services: comparing two row-definition tables and argument
// substitution in message texts.

#include "app/core/hierarchy/hierarchy_row_services.h"

#include "platform/text/text_case.h"

namespace vantrel {
namespace {

using RowIdentity = std::pair<int, std::string>;

// The values point into rows, so the table must outlive the map. When kind and name repeat,
// emplace keeps the first row.
std::map<RowIdentity, const RowDefinition*> ByIdentity(const RowDefinitionTable& rows) {
  std::map<RowIdentity, const RowDefinition*> out;
  for (const RowDefinition& row : rows) out.emplace(RowIdentity{row.kind, row.name}, &row);
  return out;
}

// Looks one way only: a period that just the other table holds goes unnoticed, which is why
// CollectChangedPeriods runs it in both directions. With periods 5 and 6 against 5 and 7 and equal
// texts at 5, the first call adds 6 and the second adds 7.
void AddDifferences(const RowDefinitionTable& from, const RowDefinitionTable& other, std::set<int>& out) {
  const auto others = ByIdentity(other);
  for (const RowDefinition& row : from) {
    const auto found = others.find({row.kind, row.name});
    for (const auto& [period, text] : row.formulas) {
      if (found == others.end()) {
        out.insert(period);
        continue;
      }
      const auto theirs = found->second->formulas.find(period);
      if (theirs == found->second->formulas.end() || theirs->second != text) out.insert(period);
    }
  }
}

} // namespace

std::set<int> CollectChangedPeriods(const RowDefinitionTable& a, const RowDefinitionTable& b) {
  std::set<int> out;
  AddDifferences(a, b, out);
  AddDifferences(b, a, out);
  return out;
}

// Names that differ only in case share one key, and the earliest position is kept.
std::map<std::string, int> MapByName(const RowDefinitionTable& rows) {
  std::map<std::string, int> out;
  for (std::size_t i = 0; i < rows.size(); ++i)
    out.emplace(platform::ToUpperText(rows[i].name), static_cast<int>(i));
  return out;
}

std::string FormatTextArguments(const std::string& format, const std::vector<std::string>& arguments) {
  std::string out;
  std::size_t next = 0;
  std::size_t at = 0;
  while (next < arguments.size()) {
    // The search runs over format alone, so a "%s" inside an argument is not expanded.
    const auto found = format.find("%s", at);
    if (found == std::string::npos) break;
    out += format.substr(at, found - at) + arguments[next++];
    at = found + 2;
  }
  // Placeholders without an argument stay as written: "%s of %s" with only "3" gives "3 of %s".
  out += format.substr(at);
  for (; next < arguments.size(); ++next) out += " " + arguments[next];
  return out;
}

} // namespace vantrel
