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

class CAppSettings;

struct CSeriesStyle; // graph_series_style.h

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

  // --- Kind tests -------------------------------------------------------------------------
  bool IsUnset() const { return kind == 0; }
  bool IsConverted() const { return kind == 2; }
  bool IsExternal() const { return kind == 3; }
  bool IsCalculated() const { return kind == 4; }
  bool IsIntForecast() const { return kind == 6; }
  bool IsIntStatForecast() const { return kind == 7; }
  bool IsOverride() const { return kind == 9; }
  // Stands for the statistical forecast: kind 1, or an override-editor row named as the
  // statistical forecast row (row_type_table.cpp).
  bool IsStatForecastRow() const;
  bool IsExplanatory() const { return kind == 13; }
  bool IsNumberedOverride() const { return kind == 9 && OverrideRow > 0; }

  // Sets the kind and the flags it implies, then resets the background colour.
  void SetKind(int newKind);
  // The kind's default background colour: white for calculated, blank and numbered override
  // rows, the comparison colour for comparison rows, light grey for the rest.
  Colour DefaultBackColor() const;
  void ResetBackColor();
  // The colour the row's cells are drawn in: the row's own with a colour type, else the kind's.
  Colour GetBackColor() const;
  void SetName(std::string newName);
  void UpdateBracedCode();
  // "{NAME}" upper-cased, without storing it.
  std::string GetBracedCode() const;
  // The name as shown: blank rows have none.
  std::string GetDisplayName() const { return kind == 5 ? std::string() : name; }
  int GetHierLevel() const { return HierLevel; }
  // True when the row belongs to the level or to every level.
  bool IsAtLevel(int level) const { return HierLevel == level || HierLevel == -1; }
  // Sets the level and derives the shown-at-this-level flag against the document's current
  // level; clears ForecastEquivalent where the row does not apply.
  void SetHierLevel(int level, int currentLevel);
  // The level the row was defined at, then SetHierLevel with it.
  void SetOrigHierLevel(int level, int currentLevel);
  // Sets the level and the shown-at-this-level flag only: the row stays what it was, shown
  // at another position of the levels (a reorder moves it).
  void MoveToLevel(int level, int currentLevel);
  // Whether items may take the row as their baseline source.
  bool CanServeAsBaseline() const;

  // --- Per-period entries -------------------------------------------------------------------
  // The period's entry, made (as a default entry) when absent.
  ExtTypeCell& Entry(int period) { return formulas[period]; }
  bool HasEntry(int period) const { return formulas.contains(period); }
  // Stores the text, trimmed and without line breaks and tabs, as the period's entry text.
  void SetItemText(int period, const std::string& text);
  // Stores the entry for the period (replacing an earlier one), without line breaks and tabs.
  void SetPeriodFormula(int period, ExtTypeCell cell);
  // Every entry moves from period p to p + delta.
  void ShiftEntries(int delta);
  // True when the n periods before `period` each have an entry with a text, all equal
  // ignoring case (n = 0: true).
  bool HasUniformEntries(int period, int n) const;

  // --- Archive rows (previous and lead-time forecasts) ---------------------------------------
  // The label of an archive row: its series and how many periods before the origin.
  std::string GetOffsetLabel() const;
  // The graph style of the row: the default style named by the row, with the series code of
  // its kind and series.
  CSeriesStyle MakeSeriesStyle() const;

  // Takes over how the other row looks: Display to RedNegative.
  void CopyDisplayProps(const ExtType& other);
  // Whether the two rows look alike: the display part without the background colour.
  bool HasSameStyle(const ExtType& other) const;

  // False when some item code has a text in both rows and the texts differ regardless
  // of case.
  bool HasSameItemTexts(const ExtType& other) const;
  // Takes over the other row's text of every item code the other row holds.
  void CopyItemTexts(const ExtType& other);

  // The same period entries: the same periods, each with the same number (exactly; a NaN
  // equals nothing), texts and user, and update times less than half a second apart (two
  // missing times are equal, an invalid one equals nothing). The entries' flags do not count.
  static bool SameEntries(const std::map<int, ExtTypeCell>& a, const std::map<int, ExtTypeCell>& b);

  bool operator==(const ExtType&) const = default;
};

// A fixed system row: the kind, grey background and its display flags on.
ExtType MakeFixedRow(int kind, std::string name);
// A new row type of the kind: shown, forecast-equivalent, aggregable, with a row total,
// then the kind's own flags and background colour.
ExtType MakeRowType(int kind);
// The default background colour of a kind (OverrideRow matters for kind 9).
Colour DefaultRowColour(int kind, int overrideRow);

// An ordered table of row types held by value: each row set of the project is one, and the
// lists handed to views and reports are tables of copies.
struct ExtTypeTable {
  std::vector<ExtType> rows;

  std::size_t size() const { return rows.size(); }
  auto begin() const { return rows.begin(); }
  auto end() const { return rows.end(); }
  bool empty() const { return rows.empty(); }
  void Clear() { rows.clear(); }
  void Add(const ExtType& row) { rows.push_back(row); }
  void Append(const ExtTypeTable& other) { rows.insert(rows.end(), other.rows.begin(), other.rows.end()); }

  // The rows whose display order is above 0, in list order.
  std::vector<ExtType> GetShownRows() const;
  std::set<std::string> GetShownRowNames() const;
  // Every item code any row holds a text for.
  std::set<std::string> GetItemCodes() const;
  // The row named so, regardless of case; null when none.
  const ExtType* FindByNameNoCase(const std::string& name) const;
  ExtType* FindByNameNoCase(const std::string& name);

  // --- Names (row_type_table.cpp) ------------------------------------------------------------
  std::set<std::string> GetCodeSet() const;
  std::vector<std::string> GetCodeList() const;
  std::set<std::string> CollectCodes() const;
  // Whether a row has the name, ignoring case.
  bool HasCode(const std::string& code) const;
  // Position of the first row of exactly that name; -1 when none.
  int IndexOfCode(const std::string& code) const;
  std::set<std::string> GetReservedNames() const;
  // The upper-cased names of the set that name a row of another kind (ignoring case).
  std::set<std::string> CollectOtherKindNames(int kind, const std::set<std::string>& names) const;
  // A row of kind 7 (statistical = true) or of kind 6.
  bool HasIntegerRows(bool statistical) const;

  // --- Changes ---------------------------------------------------------------------------------
  // Removes the rows of exactly that name / of that kind; the number removed.
  int RemoveCode(const std::string& code);
  int RemoveKind(int kind);
  ExtTypeTable SelectKind(int kind) const;
  ExtTypeTable SelectOtherKinds(int kind) const;
  // Appends the row with a display order no other row has: a row without one goes after the
  // greatest, a taken one moves up to the next free number.
  void AddType(ExtType row);
  // Rows whose name the table has take over how the other's row looks (same name and kind);
  // the others are added with AddType.
  void Merge(ExtTypeTable other);
  // index = position.
  void Renumber();
  // The display order: override rows first by their position, then the ordered rows, then
  // the unordered ones by name; Order becomes the position.
  void Sort();
  // Ascending Order, equal orders by name (a total order, so the result does not depend on
  // the order the rows came in).
  void SortByOrder();
  // Numbered override rows get 1, 2, 3 ... in table order.
  void NumberOverrideRows();
  // A new blank row named "_BLANKTYPE" and the number of blank rows the table holds.
  ExtType MakeBlankType() const;
  // Renames the rows of exactly the old name and rewrites the old braced name in the
  // calculated rows' formulas; the number of names and references changed. References
  // inside quoted text and in other letter case stay.
  int RenameCode(const std::string& oldCode, const std::string& newCode);
  // Each row at `level` or every level goes to atLevel, each deeper one to deeper; rows not
  // shown are left out unless hidden rows are computed.
  void SplitByLevel(int level, bool calcHiddenRows, ExtTypeTable& deeper, ExtTypeTable& atLevel) const;
  // The rows that may serve as a forecast source for baselines, in table order.
  ExtTypeTable GetForecastRows() const;
  // Each row takes over the other's row of the same name and kind; the number taken.
  int CopyMatching(const ExtTypeTable& other);
  // Moves each row from its level under the old level order (level -> attribute; empty: the
  // input's order) to the level of the same attribute under the new one; equal orders give
  // every row its original level back. Rows at every level (-1) or at a level the old order
  // does not have stay. False, nothing changed, when the orders are not permutations of the
  // same attributes.
  bool RemapHierLevels(int currentLevel, const std::vector<int>& newOrder, const std::vector<int>& oldOrder);

  // --- Comparisons -----------------------------------------------------------------------------
  // The first period entry whose text differs (ignoring case) from that of the other table's
  // row of the same kind and name; false when there is none.
  bool FindChangedEntry(const ExtTypeTable& other, std::string& name, int& period) const;
  // Adds the periods of the shown rows' entries that the other table lacks or holds with
  // another text; the number of differences.
  int CollectChangedPeriods(const ExtTypeTable& other, std::set<int>& periods) const;
  // The same (name, kind) pairs, each pair looking alike (background colour aside).
  bool IsSameLayout(const ExtTypeTable& other) const;
  // The tables differ: another number of rows, or at some position a row with another name
  // (letter case counts), kind, look, order, level, flag or period entry. The currency texts,
  // the numbering, the override row number and the working fields do not count.
  bool Differs(const ExtTypeTable& other) const;

  bool operator==(const ExtTypeTable&) const = default;
};

// The project file, imports and project settings name a row set so.
using RowList = ExtTypeTable;

// The first row of the name, ignoring case; null when none.
const ExtType* FindExtTypeByCode(const ExtTypeTable& table, const std::string& code);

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

// The status types a project starts with: the program-wide defaults (default_statuses.h).
StatusTypeList GetDefaultStatusTypes(const CAppSettings& settings);

} // namespace vantrel
