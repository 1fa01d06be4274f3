// The definition side of a row type: kind flags, colours, name code, level and formulas.
#include <algorithm>
#include <utility>

#include "app/core/utilities/string_helpers.h"
#include "app/document/document/definitions/graph_series_style.h"
#include "app/document/document/definitions/row_type.h"
#include "platform/strings/row_catalogue_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

// Kinds whose rows are system rows: hidden, forecast-equivalent, exported, at every level.
bool IsSystemKind(int kind) {
  return kind == 1 || kind == 6 || kind == 7 || kind == 8 || kind == 11 || kind == 14 || kind == 16;
}

// Kinds that count as shown at every hierarchy level.
bool IsEveryLevelKind(int kind) {
  // Kind 2 is in this set without being a system kind. Kind 16 is the reverse: SetKind marks it
  // shown, but MoveToLevel then goes by its level.
  return kind == 1 || kind == 2 || (kind >= 6 && kind <= 8) || kind == 11 || kind == 14;
}

bool IsCellBreak(char c) { return c == '\n' || c == '\r' || c == '\t'; }

} // namespace

Colour DefaultRowColour(int kind, int overrideRow) {
  if (kind == 4 || kind == 5 || (kind == 9 && overrideRow > 0)) return kRowWhite;
  if (kind == 15) return kRowComparison;
  return kRowGrey;
}

Colour ExtType::DefaultBackColor() const { return DefaultRowColour(kind, OverrideRow); }

void ExtType::ResetBackColor() { backgroundColour = DefaultBackColor(); }

// With colour type 0 the stored background is ignored, so an old value there does not show.
Colour ExtType::GetBackColor() const { return ColorType != 0 ? backgroundColour : DefaultBackColor(); }

// Kinds without a branch, such as 9, 13 and 15, keep the flags they had. Kinds 3, 4 and 5 leave
// shownAtThisLevel as it was. The colour reset comes last because it reads the new kind, and it
// replaces a colour of the row's own.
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
  ResetBackColor();
}

void ExtType::SetName(std::string newName) {
  name = std::move(newName);
  UpdateBracedCode();
}

// BracedCode is a stored copy: a direct write to name leaves it behind until this runs, whereas
// SetName does both.
void ExtType::UpdateBracedCode() { BracedCode = GetBracedCode(); }

std::string ExtType::GetBracedCode() const { return platform::ToUpperText("{" + name + "}"); }

void ExtType::MoveToLevel(int level, int currentLevel) {
  HierLevel = level;
  // Level -1 gets no special treatment here: a kind 4 row at level -1 with current level 2 gets 0.
  // SetHierLevel and CanServeAsBaseline allow for that case themselves.
  shownAtThisLevel = IsEveryLevelKind(kind) || level == currentLevel ? 1 : 0;
}

void ExtType::SetHierLevel(int level, int currentLevel) {
  MoveToLevel(level, currentLevel);
  const bool shown = shownAtThisLevel != 0;
  const bool neverForecast = kind == 2 || kind == 6 || kind == 9 || kind == 13 || kind == 14 || kind == 16;
  // The flag is cleared here but not set again, so moving a row back to the current level does not
  // restore it. A kind 4 row at level -1 without CalcRowScope keeps its flag even when shown is
  // false.
  if (neverForecast || (kind == 3 && !shown) || (kind == 4 && !shown && (CalcRowScope || level != -1))) {
    ForecastEquivalent = 0;
  }
}

void ExtType::SetOrigHierLevel(int level, int currentLevel) {
  OrigHierLevel = level;
  SetHierLevel(level, currentLevel);
}

bool ExtType::CanServeAsBaseline() const {
  // The same kinds as neverForecast in SetHierLevel; the two lists have to change together. The
  // tests below follow the same level rules, but read the row's present state instead of
  // ForecastEquivalent.
  if (kind == 2 || kind == 6 || kind == 9 || kind == 13 || kind == 14 || kind == 16) return false;
  if (shownAtThisLevel != 0) return true;
  if (kind == 3) return false;
  if (kind != 4) return true;
  return !CalcRowScope && HierLevel == -1;
}

void ExtType::SetPeriodFormula(int period, ExtTypeCell cell) {
  // Break characters are removed, not replaced by spaces: "A", tab, "B" becomes "AB". Just the
  // formula text is cleaned; the entry's comment stays as given, and outer spaces remain.
  std::erase_if(cell.text, IsCellBreak);
  formulas[period] = std::move(cell);
}

void ExtType::SetItemText(int period, const std::string& text) {
  std::string cleaned = text;
  std::erase_if(cleaned, IsCellBreak);
  // Writes into the existing entry, so its value, comment and user survive, unlike
  // SetPeriodFormula, which replaces the whole entry.
  Entry(period).text = app::RemoveLineBreaksAndTrim(cleaned);
}

void ExtType::ShiftEntries(int delta) {
  std::map<int, ExtTypeCell> shifted;
  // A second map is filled because moving entries in place could hit a period not yet moved: with
  // delta 1 and periods 5 and 6, 5 would land on 6. Distinct periods stay distinct after the
  // shift, so emplace drops nothing.
  for (auto& [period, cell] : formulas) shifted.emplace(period + delta, std::move(cell));
  formulas = std::move(shifted);
}

bool ExtType::HasUniformEntries(int period, int n) const {
  std::string first;
  // Walks back from period - 1; the entry at the period itself is not looked at. For period 10 and
  // n = 3 it reads 9, 8 and 7, and the text at 9 is the one the others must match. A missing entry
  // or an empty text ends the walk with false.
  for (int back = 1; back <= n; ++back) {
    const auto found = formulas.find(period - back);
    if (found == formulas.end() || found->second.text.empty()) return false;
    const std::string upper = platform::ToUpperText(found->second.text);
    if (back == 1) {
      first = upper;
    } else if (upper != first) {
      return false;
    }
  }
  return true;
}

std::string ExtType::GetOffsetLabel() const {
  // Origin offsets count backwards as negative numbers, so an offset of -3 is labelled 3.
  const int lag = -OriginOffset;
  if (kind == 8) {
    const int id = ArrIndex == 3    ? platform::kIdsHeadingPreviousStatistical
                   : ArrIndex == 11 ? platform::kIdsHeadingPreviousBaseline
                                    : platform::kIdsHeadingPreviousForecast;
    return platform::GetResourceString(id) + " " + std::to_string(lag);
  }
  const int id = ArrIndex == 3    ? platform::kIdsRowStatAtLeadTime
                 : ArrIndex == 11 ? platform::kIdsRowBaselineAtLeadTime
                                  : platform::kIdsRowForecastAtLeadTime;
  return app::FillFormatMarkers(platform::GetResourceString(id), {std::to_string(lag)});
}

CSeriesStyle ExtType::MakeSeriesStyle() const {
  CSeriesStyle style;
  const auto named = [&style](std::string label, int code) {
    // The label is copied before it is moved on the next line; the other order would leave Name
    // without its text.
    style.Name = label;
    style.Description = std::move(label);
    style.type = code;
  };
  const auto bySeries = [this](int statistical, int forecast, int baseline, int other) {
    return ArrIndex == 3 ? statistical : ArrIndex == 4 ? forecast : ArrIndex == 11 ? baseline : other;
  };
  switch (kind) {
    case 8:
      // The last argument is the style's initial type, -1, so a series other than 3, 4 or 11 gets
      // a label but no series code. A kind 8 row with ArrIndex 4 gets code 25.
      named(GetOffsetLabel(), bySeries(23, 25, 24, style.type));
      break;
    case 11:
      named(GetOffsetLabel(), bySeries(27, 29, 28, style.type));
      break;
    case 14:
      named(platform::GetResourceString(platform::kIdsRowForecastHistory), kGraphSeriesForecastHistory);
      break;
    case 15:
      named(platform::GetResourceString(platform::kIdsHeadingComparison), 49);
      break;
    case 16:
      named(platform::GetResourceString(platform::kIdsRowMappedHistory), 50);
      break;
    case 17:
      named(name, 53);
      break;
    default:
      // Other kinds return the default style, with type -1 and no name.
      break;
  }
  return style;
}

bool ExtType::HasSameStyle(const ExtType& other) const {
  // A new display field has to be added both here and in CopyDisplayProps, or a copied look and
  // the comparison would disagree.
  return Display == other.Display && Precision == other.Precision && ColorType == other.ColorType &&
         Format == other.Format && Shared == other.Shared && Bold == other.Bold && Italic == other.Italic &&
         RedNegative == other.RedNegative && CurrencyDesc == other.CurrencyDesc &&
         CurrencySymbol == other.CurrencySymbol;
}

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
  // These flags are set first so that SetKind can override them: kind 5 ends with Aggregable and
  // ForecastEquivalent 0 and kind 1 with Display 0, while kind 9 keeps all four at 1.
  row.Display = row.ForecastEquivalent = row.Aggregable = row.ShowRowTotal = 1;
  row.kind = kind;
  // Gives kind 0 its grey background, since SetKind is skipped for it.
  row.ResetBackColor();
  if (kind != 0) row.SetKind(kind);
  return row;
}

} // namespace vantrel
