// The small tables every new document builds: its currency table, the process-wide default
// series colours and the names no attribute or row may take.
#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/core/settings/colour.h"

namespace vantrel {

struct CurrencyEntry {
  std::string symbol;
  std::string name;
  bool operator==(const CurrencyEntry&) const = default;
};

// The 29 built-in currencies (30 with the debug keys on: Bitcoin last), then the user's own.
std::vector<CurrencyEntry> BuildCurrencyTable(
    bool debugKeys, const std::vector<std::pair<std::string, std::string>>& userDefined);

// Series code -> default colour.
using ColourTable = std::map<int, Colour>;

// The fixed entries and the entries derived from them by golden hue steps.
ColourTable BuildDefaultColourTable();

// The process-wide table shared by all documents; every document construction rebuilds it.
void RebuildDefaultColours();
ColourTable GetDefaultColours();
// The colour of a series code; 192, 192, 192 for a code without an entry. The n-th series of
// the same code gets the golden hue step applied n times.
Colour GetDefaultSeriesColour(int code, int nth = 0);

// "CALL", "IRQ", "LOWER", "UPPER", "LEADTIME", "MODIFIER" and the word for changes.
std::set<std::string> BuildReservedNames();

} // namespace vantrel
