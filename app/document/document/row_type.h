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
#include "platform/time/ole_date.h"

namespace vantrel {

inline constexpr Colour kRowGrey = 0xE0E0E0;
inline constexpr Colour kRowWhite = 0xFFFFFF;
inline constexpr Colour kRowComparison = 0x678ADA;

// One formula entry of a calculated row (per absolute period). The number and the two
// flags are working state of the rows' users and are not stored in the project file.
struct ExtTypeCell {
  double value = -9999.0;
  bool flag = false;
  std::string text; // the formula
  std::string comment;
  platform::OleDate lastUpdated; // local time
  std::string lastUser;
  bool secondFlag = false;
  bool operator==(const ExtTypeCell&) const = default;
};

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

  // --- Row-type definition: the fields the project file keeps (row_type_definition.cpp) ---
  // Display above 0 means shown; the project file stores it as a 0/1 switch beside Order.
  int Order = -1; // place in the display order; -1 none given
  int Precision = 0;
  int ColorType = 0; // 0: the background follows the kind; else BackgroundColor is the row's own
  int Format = 0;
  bool Shared = false;
  std::string CurrencySymbol;
  std::string CurrencyDesc;
  bool Bold = false;
  bool Italic = false;
  bool RedNegative = false;
  int OverrideRow = 0; // kind 9: the override-view row number (1 and up)
  bool Reserved = false;
  bool Converts = false;
  bool Disaggregate = false;
  bool PinToDate = true;
  bool CalcRowScope = false; // calculated rows: item-specific (each item its own formulas)
  int HierLevel = -1;        // -1: every level
  int OrigHierLevel = -1;
  int ArrIndex = 4;                      // the item value series the row shows
  std::map<int, ExtTypeCell> formulas{}; // calculated rows: absolute period -> formula
  std::string BracedCode;                // "{NAME}" upper-cased, the form formulas use

  // Sets the kind and the flags it implies, then resets the background colour.
  void SetKind(int newKind);
  // The kind's default background colour.
  void ResetBackColor();
  void SetName(std::string newName);
  void UpdateBracedCode();
  // Sets the level and derives the shown-at-this-level flag against the document's current
  // level; clears ForecastEquivalent where the row does not apply.
  void SetHierLevel(int level, int currentLevel);
  // Sets the level and the shown-at-this-level flag only: the row stays what it was, shown
  // at another position of the levels (a reorder moves it).
  void MoveToLevel(int level, int currentLevel);
  // Stores the entry for the period (replacing an earlier one), without line breaks and tabs.
  void SetPeriodFormula(int period, ExtTypeCell cell);
  // The colour the row's cells are drawn in.
  Colour GetDrawColour() const;
  // Takes over how the other row looks: Display to RedNegative.
  void CopyDisplayProps(const ExtType& other);

  // False when some item code has a text in both rows and the texts differ regardless
  // of case.
  bool HasSameItemTexts(const ExtType& other) const;
  // Takes over the other row's text of every item code the other row holds.
  void CopyItemTexts(const ExtType& other);

  bool operator==(const ExtType&) const = default;
};

// A fixed system row: the kind, grey background and its display flags on.
ExtType MakeFixedRow(int kind, std::string name);
// A new row type of the kind: shown, forecast-equivalent, aggregable, with a row total,
// then the kind's own flags and background colour.
ExtType MakeRowType(int kind);
// The default background colour of a kind (OverrideRow matters for kind 9).
Colour DefaultRowColour(int kind, int overrideRow);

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
