// Row types: the definitions of the rows a project shows beside an item's own series
// (converted forecasts, external data, calculated, blank, previous-forecast, override and
// explanatory rows, and a few fixed system rows), and the item status types.
//
// This holds the fields the project document works with; the display catalogue of the
// report grid builds on the same record.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/core/settings/colour.h"

namespace vantrel {

inline constexpr Colour kRowGrey = 0xE0E0E0;

struct ExtType {
  int kind = 0; // the row category code
  std::string name;
  Colour backgroundColour = 0;
  int Display = 0; // display order; the row is shown when it is above 0
  int ForecastEquivalent = 0;
  int Aggregable = 0;
  int Export = 0;
  int ShowRowTotal = 0;
  int shownAtThisLevel = 0;
  bool integerFormat = false;
  int OriginOffset = 0;
  int index = 0;                                // running index within its list
  std::map<std::string, std::string> itemTexts; // per-item text by item code

  // False when some item code has a text in both rows and the texts differ regardless
  // of case.
  bool HasSameItemTexts(const ExtType& other) const;
  // Takes over the other row's text of every item code the other row holds.
  void CopyItemTexts(const ExtType& other);

  bool operator==(const ExtType&) const = default;
};

// A fixed system row: the kind, grey background and its display flags on.
ExtType MakeFixedRow(int kind, std::string name);

struct RowList {
  std::vector<ExtType> rows;

  // The rows whose display order is above 0, in list order.
  std::vector<ExtType> GetShownRows() const;
  std::set<std::string> GetShownRowNames() const;
  // Every item code any row holds a text for.
  std::set<std::string> GetItemCodes() const;
  // The row named so, regardless of case; null when none.
  const ExtType* FindByNameNoCase(const std::string& name) const;

  bool operator==(const RowList&) const = default;
};

// Bits of StatusType::flags.
inline constexpr int kStatusDefaultType = 1; // the status an item gets by default
inline constexpr int kStatusSystemType = 2;  // built in; the user cannot delete it
inline constexpr int kStatusPermanent = 4;   // kept when an item's data changes

struct StatusType {
  int id = 0;
  std::string name;
  int flags = 0;
  Colour textColour = 0;       // the status's default colour
  Colour backgroundColour = 0; // the colour the user chose
  int order = 0;               // position in status lists
  bool operator==(const StatusType&) const = default;
};

struct StatusTypeList {
  std::vector<StatusType> types;
  std::map<int, std::size_t> byId; // lookup: id -> position in `types`

  void Add(StatusType type);
  // True when the lists differ in length or in any element's id, name, flags or colours.
  bool Differs(const StatusTypeList& other) const;
};

// The status types a project starts with. The row catalogue supplies the built-in list;
// until it is plugged in the list is empty.
StatusTypeList GetDefaultStatusTypes();

} // namespace vantrel
