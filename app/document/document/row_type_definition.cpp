// The definition side of a row type: kind flags, colours, name code, level and formulas.
#include <algorithm>
#include <utility>

#include "app/document/document/row_type.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

// Kinds whose rows are system rows: hidden, forecast-equivalent, exported, at every level.
bool IsSystemKind(int kind) {
  return kind == 1 || kind == 6 || kind == 7 || kind == 8 || kind == 11 || kind == 14 || kind == 16;
}

// Kinds that count as shown at every hierarchy level.
bool IsEveryLevelKind(int kind) {
  return kind == 1 || kind == 2 || (kind >= 6 && kind <= 8) || kind == 11 || kind == 14;
}

} // namespace

// Kind 9 is the one kind where the row number matters: override rows numbered 1 and up are white,
// the others in that set grey.
Colour DefaultRowColour(int kind, int overrideRow) {
  if (kind == 4 || kind == 5 || (kind == 9 && overrideRow > 0)) return kRowWhite;
  if (kind == 15) return kRowComparison;
  return kRowGrey;
}

void ExtType::ResetBackColor() { backgroundColour = DefaultRowColour(kind, OverrideRow); }

// Kinds without a branch, such as 9 or 13, keep the flags they had, so the result can depend on
// the row's earlier state.
void ExtType::SetKind(int newKind) {
  kind = newKind;
  if (IsSystemKind(kind)) {
    Aggregable = shownAtThisLevel = 1;
    Display = 0;
    Export = ForecastEquivalent = 1;
  } else if (kind == 2) {
    Aggregable = shownAtThisLevel = 1;
    Display = ForecastEquivalent = Export = 0;
  } else if (kind == 3) {
    Aggregable = Display = ForecastEquivalent = 1;
    Export = 0;
  } else if (kind == 4) {
    Aggregable = Display = 1;
    ForecastEquivalent = Export = 0;
  } else if (kind == 5) {
    Aggregable = 0;
    Display = 1;
    ForecastEquivalent = Export = 0;
  }
  // Any colour of the row's own is lost here, whatever ColorType says.
  ResetBackColor();
}

void ExtType::SetName(std::string newName) {
  name = std::move(newName);
  UpdateBracedCode();
}

// Net sales becomes {NET SALES}. Assigning name directly leaves the old code in place, so renaming
// should go through SetName.
void ExtType::UpdateBracedCode() { BracedCode = platform::ToUpperText("{" + name + "}"); }

void ExtType::MoveToLevel(int level, int currentLevel) {
  HierLevel = level;
  shownAtThisLevel = IsEveryLevelKind(kind) || level == currentLevel ? 1 : 0;
}

// This can clear ForecastEquivalent but never sets it again, so moving a row back does not restore
// it. With level 2 current, a kind 4 row put at level 1 loses the flag, while one at -1 keeps it
// unless CalcRowScope is set.
void ExtType::SetHierLevel(int level, int currentLevel) {
  MoveToLevel(level, currentLevel);
  const bool shown = shownAtThisLevel != 0;
  const bool neverForecast = kind == 2 || kind == 6 || kind == 9 || kind == 13 || kind == 14 || kind == 16;
  if (neverForecast || (kind == 3 && !shown) || (kind == 4 && !shown && (CalcRowScope || level != -1))) {
    ForecastEquivalent = 0;
  }
}

void ExtType::SetPeriodFormula(int period, ExtTypeCell cell) {
  std::erase_if(cell.text, [](char c) { return c == '\n' || c == '\r' || c == '\t'; });
  // The whole entry is replaced, including its comment and user.
  formulas[period] = std::move(cell);
}

Colour ExtType::GetDrawColour() const {
  return ColorType != 0 ? backgroundColour : DefaultRowColour(kind, OverrideRow);
}

// Order is not copied, so the row keeps its place in the list.
void ExtType::CopyDisplayProps(const ExtType& other) {
  Display = other.Display;
  Precision = other.Precision;
  ColorType = other.ColorType;
  backgroundColour = other.backgroundColour;
  Format = other.Format;
  Shared = other.Shared;
  CurrencySymbol = other.CurrencySymbol;
  CurrencyDesc = other.CurrencyDesc;
  Bold = other.Bold;
  Italic = other.Italic;
  RedNegative = other.RedNegative;
}

ExtType MakeRowType(int kind) {
  ExtType row;
  // Set before SetKind, which then overrides them for the kinds it knows: kind 1 ends up hidden,
  // kind 9 stays shown. ShowRowTotal stays on for every kind.
  row.Display = row.ForecastEquivalent = row.Aggregable = row.ShowRowTotal = 1;
  row.kind = kind;
  row.ResetBackColor();
  if (kind != 0) row.SetKind(kind);
  return row;
}

} // namespace vantrel
