/*
 * Builds the currency table, the default series colours and the reserved names. The colours are
 * the part with shared state: BuildDefaultColourTable makes a table from fixed entries and hue
 * steps, RebuildDefaultColours puts it in place under a mutex, and the two getters read it under
 * the same mutex. Until the first rebuild the shared table is empty, so a colour lookup gives the
 * grey of a missing entry.
 */
#include "app/document/document/definitions/document_tables.h"

#include "app/core/utilities/colour_text.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

// The symbol is fixed text, while the name is looked up when the currency table is built. A symbol
// is no unique key: "$", the yen sign and "Bs." each stand in two rows.
struct BuiltInCurrency {
  const char* symbol;
  int nameId;
};

// Symbols are UTF-8: euro, yen, pound, rouble, won, rupee, baht, colon, guarani, peso,
// z with l stroke, lira.
constexpr BuiltInCurrency kCurrencies[] = {
    {"$", platform::kIdsCurrencyDollar},
    {"\u20AC", platform::kIdsCurrencyEuro},
    {"\u00A5", platform::kIdsCurrencyChinaPrc},
    {"\u00A5", platform::kIdsCurrencyJapan},
    {"\u00A3", platform::kIdsCurrencyPoundSterling},
    {"\u20BD", platform::kIdsCurrencyRussia},
    {"\u20A9", platform::kIdsCurrencyKorea},
    {"\u20B9", platform::kIdsCurrencyIndia},
    {"IDR", platform::kIdsCurrencyIndonesia},
    {"kr", platform::kIdsCurrencyNorway},
    {"\u0E3F", platform::kIdsCurrencyThailand},
    {"NT$", platform::kIdsCurrencyChinaTaiwan},
    {"R", platform::kIdsCurrencySouthAfrica},
    {"$", platform::kIdsCurrencyArgentina},
    {"R$", platform::kIdsCurrencyBrazil},
    {"Fr.", platform::kIdsCurrencySwitzerland},
    {"fr.", platform::kIdsCurrencySwitzerland},
    {"\u20A1", platform::kIdsCurrencyCostaRica},
    {"Bs.", platform::kIdsCurrencyBolivia},
    {"Q", platform::kIdsCurrencyGuatemala},
    {"L", platform::kIdsCurrencyHonduras},
    {"C$", platform::kIdsCurrencyNicaragua},
    {"\u20B2", platform::kIdsCurrencyParaguay},
    {"S/.", platform::kIdsCurrencyPeru},
    {"$U", platform::kIdsCurrencyUruguay},
    {"Bs.", platform::kIdsCurrencyVenezuela},
    {"\u20B1", platform::kIdsCurrencyPhilippines},
    {"z\u0142", platform::kIdsCurrencyPoland},
    {"\u20BA", platform::kIdsCurrencyTurkey},
};

struct FixedColour {
  int code;
  Colour colour;
};

constexpr Colour kBlueInterval = MakeColour(20, 20, 220);
// Used for a code that is neither fixed nor derived, such as 26, 46, 51 or 52.
constexpr Colour kMissingColour = MakeColour(192, 192, 192);

// Codes 10, 13, 21, 22 and 30 to 41 are absent because BuildDefaultColourTable derives them. Codes
// 0, 4 and 29 must stay, since derived entries start from them.
constexpr FixedColour kFixedColours[] = {
    {0, MakeColour(60, 210, 60)},
    {1, MakeColour(178, 34, 34)},
    {2, kBlueInterval},
    {3, MakeColour(0, 139, 139)},
    {4, MakeColour(178, 34, 34)},
    {5, kBlueInterval},
    {6, kBlueInterval},
    {7, kBlueInterval},
    {8, kBlueInterval},
    {9, kBlueInterval},
    {11, MakeColour(102, 0, 102)},
    {12, MakeColour(186, 85, 211)},
    {14, MakeColour(206, 22, 32)},
    {15, MakeColour(50, 200, 50)},
    {16, MakeColour(0, 71, 171)},
    {17, MakeColour(206, 22, 32)},
    {18, MakeColour(255, 165, 0)},
    {19, MakeColour(234, 126, 93)},
    {20, MakeColour(128, 0, 0)},
    {23, MakeColour(212, 175, 55)},
    {24, MakeColour(210, 105, 30)},
    {25, kBlueInterval},
    {27, MakeColour(184, 115, 51)},
    {28, MakeColour(151, 151, 251)},
    {29, MakeColour(194, 178, 128)},
    {42, MakeColour(192, 192, 192)},
    {43, MakeColour(192, 192, 192)},
    {44, MakeColour(179, 139, 109)},
    {45, MakeColour(0, 71, 171)},
    {47, MakeColour(29, 172, 214)},
    {48, MakeColour(249, 214, 61)},
    {49, MakeColour(218, 138, 103)},
    {50, MakeColour(255, 121, 0)},
    {53, MakeColour(29, 172, 214)},
};

Colour Step(Colour colour) { return RotateHueGolden(colour, 1.0); }

struct SharedColours {
  std::mutex mutex;
  ColourTable table;
};

SharedColours& Shared() {
  // The language creates this object once, on first use, even when several threads arrive
  // together.
  static SharedColours shared;
  return shared;
}

} // namespace

std::vector<CurrencyEntry> BuildCurrencyTable(
    bool debugKeys, const std::vector<std::pair<std::string, std::string>>& userDefined) {
  std::vector<CurrencyEntry> table;
  for (const BuiltInCurrency& currency : kCurrencies) {
    table.push_back({currency.symbol, platform::GetResourceString(currency.nameId)});
  }
  if (debugKeys) {
    table.push_back({"\u20BF", "Bitcoin"});
  }
  // User entries go in as given, without a check against the symbols already in the table.
  for (const auto& [symbol, name] : userDefined) {
    table.push_back({symbol, name});
  }
  return table;
}

ColourTable BuildDefaultColourTable() {
  ColourTable table;
  for (const FixedColour& entry : kFixedColours) {
    table[entry.code] = entry.colour;
  }
  // The derived colours form one chain from code 29, so the order matters: reading a code that is
  // not yet set would insert colour 0 and derive from that. Counted in steps from 29, code 22 is
  // 1, 21 is 2, 10 is 7, 13 is 8, 30 is 9, and 31 to 35 are 10 to 14.
  table[22] = Step(table[29]);
  table[21] = Step(table[22]);
  Colour fifth = table[21];
  for (int step = 0; step < 5; ++step) {
    fifth = Step(fifth);
  }
  table[10] = fifth;
  table[13] = Step(table[10]);
  table[30] = Step(table[13]);
  for (int code = 31; code <= 35; ++code) {
    table[code] = Step(table[code - 1]);
  }
  for (int code = 36; code <= 39; ++code) {
    table[code] = table[35];
  }
  // Copies, not steps: changing fixed entry 0 or 4 changes 40 or 41 with it.
  table[40] = table[0];
  table[41] = table[4];
  return table;
}

void RebuildDefaultColours() {
  // Built before the lock is taken, so other threads wait just for the move and see either the old
  // table or the new one.
  ColourTable table = BuildDefaultColourTable();
  const std::lock_guard lock(Shared().mutex);
  Shared().table = std::move(table);
}

// The copy is made under the lock, so the caller can read it without the mutex, and a later
// rebuild does not reach it.
ColourTable GetDefaultColours() {
  const std::lock_guard lock(Shared().mutex);
  return Shared().table;
}

Colour GetDefaultSeriesColour(int code, int nth) {
  Colour colour = kMissingColour;
  {
    const std::lock_guard lock(Shared().mutex);
    const auto found = Shared().table.find(code);
    if (found == Shared().table.end()) {
      // The grey comes back without hue steps, whatever nth is.
      return kMissingColour;
    }
    colour = found->second;
  }
  // The steps work on a local colour after the lock is released. A zero or negative nth leaves the
  // base colour, and the work grows with nth.
  for (int step = 0; step < nth; ++step) {
    colour = Step(colour);
  }
  return colour;
}

std::set<std::string> BuildReservedNames() {
  return {"CALL",
          "IRQ",
          "LOWER",
          "UPPER",
          "LEADTIME",
          "MODIFIER",
          platform::GetResourceString(platform::kIdsWordChanges)};
}

} // namespace vantrel
