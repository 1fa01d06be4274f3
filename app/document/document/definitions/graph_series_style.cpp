/*
 * Holds the rules for graph series styles: their names, colours and value statistics, and the
 * queries and edits on a map of styles keyed by series code and order. Keys sort by code first, so
 * a loop over one code starts at lower_bound({code, INT_MIN}) and stops when the code changes.
 * Default colours come from the shared table in document_tables, which must be rebuilt once before
 * styles are constructed, or they come out grey. The code tests near the top decide how the map
 * methods treat a series.
 */
#include "app/document/document/definitions/graph_series_style.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "app/core/utilities/colour_text.h"
#include "app/core/utilities/year_index.h"
#include "app/data/periods/period_labels.h"
#include "app/document/document/definitions/document_tables.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

// String ids of the standard series names: codes 0 to 16, then a few further codes.
constexpr std::array<int, 17> kFirstNameIds = {33537, 33496, 33536, 33395, 33500, 34206, 34238, 34239, 34240,
                                               34241, 34597, 33772, 33346, 37306, 33464, 33832, 33668};

// The result 0 means that the code has no standard name; StandardText turns it into an empty
// string.
int StandardNameId(int code) {
  if (code >= 0 && code < static_cast<int>(kFirstNameIds.size()))
    return kFirstNameIds[static_cast<size_t>(code)];
  switch (code) {
    case 31:
      return 33803;
    case 32:
      return 33552;
    case 36:
      return 33497;
    case 45:
      return 33328;
    default:
      return 0;
  }
}

int StandardDescriptionId(int code) {
  switch (code) {
    case 6:
    case 8:
      return 33582;
    case 7:
    case 9:
      return 33815;
    case 3:
      return 33396;
    case 14:
      return 33463;
    case 16:
      return 33667;
    case 47:
      return 36644;
    case 48:
      return 33406;
    case 50:
      return 34588;
    default:
      return 0;
  }
}

// The text of the id; empty when the id is 0 or the string tables lack it.
std::string StandardText(int id) { return id == 0 ? std::string() : platform::GetResourceString(id); }

// NaN and infinity count as missing along with the marker value, which keeps them out of averages
// and ranges.
bool Present(double value) { return value != kGraphMissingValue && std::isfinite(value); }

template <std::size_t N>
bool InSet(const int (&codes)[N], int code) {
  return std::find(std::begin(codes), std::end(codes), code) != std::end(codes);
}

} // namespace

// For these codes the comparison of visible styles does not ask for Avail.
bool IsAlwaysOfferedCode(int code) {
  constexpr int kCodes[] = {0, 1, 4, 5, 8, 9, 36};
  return InSet(kCodes, code);
}

// GetValueRange leaves these codes out while their AutoScale is on.
bool IsRelativeScaleCode(int code) {
  constexpr int kCodes[] = {18, 19, 20, 26, 32, 44, 45, 46, 48, 51, 52, 53};
  return InSet(kCodes, code);
}

bool IsCorrelogramCode(int code) {
  constexpr int kCodes[] = {37, 38, 39, 42, 43};
  return InSet(kCodes, code);
}

bool IsNonValueCode(int code) { return code == 14 || code == 15 || code == 16; }

bool IsLineBaseCode(int code) {
  constexpr int kCodes[] = {0, 1, 3, 47, 53};
  return InSet(kCodes, code);
}

CSeriesStyle::CSeriesStyle(int code, int nameId, int descriptionId, bool avail, bool display, int penWidth)
    : type(code),
      Name(StandardText(nameId)),
      Description(StandardText(descriptionId)),
      Avail(avail),
      Display(display),
      GraphPenWidth(penWidth) {
  // While ColorType is 0 this copies the default colour, so a later switch to a custom colour
  // starts from the same one. GetColor reads the type, which the initialiser list has set by now.
  CustomColor = GetColor();
}

CSeriesStyle::CSeriesStyle(int code, std::string name) : type(code), Name(std::move(name)) {
  CustomColor = GetColor();
}

// A code without a standard name keeps its Name, but the Description is replaced in each case. The
// name is set first because it is the fallback: code 31 has a standard name and no standard
// description, so both become the same text.
void CSeriesStyle::SetDefaultNames() {
  if (std::string name = StandardText(StandardNameId(type)); !name.empty()) Name = std::move(name);
  std::string description = StandardText(StandardDescriptionId(type));
  Description = description.empty() ? Name : std::move(description);
}

Colour CSeriesStyle::GetColor() const {
  constexpr Colour kRgbMask = 0xFFFFFF;
  if (ColorType != 0) return CustomColor & kRgbMask;
  // The clamp bounds the number of hue steps. A negative order counts as 0, and orders above
  // kMaxColourSteps share one colour.
  return GetDefaultSeriesColour(type, std::clamp(Order, 0, kMaxColourSteps)) & kRgbMask;
}

bool CSeriesStyle::HasPresentValue() const {
  return std::any_of(Values.begin(), Values.end(), [](const auto& entry) { return Present(entry.second); });
}

// Without a present value the result is the largest double, which leaves a running std::min
// unchanged; GetMaxValue mirrors this with the lowest double. Check HasPresentValue before using
// either as a real value.
double CSeriesStyle::GetMinValue() const {
  double result = std::numeric_limits<double>::max();
  for (const auto& [period, value] : Values)
    if (Present(value)) result = std::min(result, value);
  return result;
}

double CSeriesStyle::GetMaxValue() const {
  double result = -std::numeric_limits<double>::max();
  for (const auto& [period, value] : Values)
    if (Present(value)) result = std::max(result, value);
  return result;
}

namespace {
// The coarse period a fine period falls into, computed in doubles as the conversion asks.
int CoarsePeriod(int period, int fromPpy, int toPpy) {
  const int year = YearIndexOfPeriod(fromPpy, period);
  // Periods count from 1. Going from 12 to 4 periods a year, period 17 has position 16 % 12 = 4,
  // and 4 / 12 * 4 + 1 = 2.33 is cut to 2; with year index 1 the result is 2 + 4 = 6.
  const int position = (period - 1) % fromPpy;
  return static_cast<int>(std::trunc(static_cast<double>(position) / fromPpy * toPpy + 1.0)) + toPpy * year;
}
} // namespace

// Gives each fine period the mean of its coarse period and keeps the fine numbering. Months 1 to 3
// holding 10, missing and 20 all become 15 when turned into quarters. A false result means that
// nothing was changed: the target is not coarser, or there is no present value to average.
bool CSeriesStyle::ConvertToPeriodicity(int fromPpy, int toPpy, const app::PeriodLabelStyle& style) {
  if (fromPpy <= 1 || toPpy >= fromPpy || !HasPresentValue()) return false;
  std::map<int, std::pair<double, int>> totals;
  for (const auto& [period, value] : Values) {
    if (!Present(value)) continue;
    auto& [sum, count] = totals[CoarsePeriod(period, fromPpy, toPpy)];
    sum += value;
    ++count;
  }
  // Values is not empty here, because HasPresentValue held above. The ends are read before the
  // loop, which can add entries for gaps between them.
  const int first = Values.begin()->first;
  const int last = Values.rbegin()->first;
  for (int period = first; period <= last; ++period) {
    const int coarse = CoarsePeriod(period, fromPpy, toPpy);
    // A coarse period without a present value has no total, so its entries stay as they were and
    // no division by zero can occur.
    if (const auto found = totals.find(coarse); found != totals.end())
      Values[period] = found->second.first / found->second.second;
    // Gaps get a label too. With toPpy 0 the whole series falls into coarse period 1 and the
    // labels are empty.
    PeriodLabels[period] =
        coarse < 1 || toPpy <= 0 ? std::string() : app::FormatPeriodLabel(coarse, toPpy, style);
  }
  return true;
}

// For a key in both maps the style of the other map wins.
void SeriesStyleMap::MergeFrom(const SeriesStyleMap& other) {
  for (const auto& [key, style] : other) insert_or_assign(key, style);
}

// The result is a copy, so changing it does not change the map. Case matters, and the lowest key
// wins when several styles share the name.
std::optional<CSeriesStyle> SeriesStyleMap::FindByName(const std::string& name) const {
  for (const auto& [key, style] : *this)
    if (style.Name == name) return style;
  return std::nullopt;
}

std::optional<CSeriesStyle> SeriesStyleMap::FindByName(int code, const std::string& name) const {
  for (auto at = lower_bound({code, INT_MIN}); at != end() && at->first.first == code; ++at)
    if (at->second.Name == name) return at->second;
  return std::nullopt;
}

int SeriesStyleMap::RemoveCode(int code) {
  return static_cast<int>(
      std::erase_if(*this, [code](const auto& entry) { return entry.first.first == code; }));
}

int SeriesStyleMap::RemoveByName(int code, const std::string& name) {
  return static_cast<int>(std::erase_if(
      *this, [&](const auto& entry) { return entry.first.first == code && entry.second.Name == name; }));
}

// Fills the lowest gap from 0 up: orders 0 and 2 give 1, order 1 alone gives 0, and 0, 1 and 2
// give 3.
int SeriesStyleMap::GetFreeOrder(int code) const {
  std::set<int> used;
  for (auto at = lower_bound({code, INT_MIN}); at != end() && at->first.first == code; ++at)
    used.insert(at->first.second);
  if (used.empty()) return 0;
  const int highest = *used.rbegin();
  if (highest <= 0) return highest + 1;
  for (int order = 0; order < highest; ++order)
    if (!used.contains(order)) return order;
  return highest + 1;
}

// Makes the explanatory series match the given names. Kept styles retain their settings and
// sequence but are renumbered from 0, then new names follow in sorted order: with C, B and A at
// orders 0, 1 and 2 and the names A, C and D, the result is C 0, A 1, D 2.
void SeriesStyleMap::RefreshExplanatorySeries(const std::set<std::string>& names) {
  // The renumbered copies are gathered apart, because storing them during the loop would change
  // the entries still to be read.
  SeriesStyleMap kept;
  int next = 0;
  for (auto at = lower_bound({kGraphSeriesExplanatory, INT_MIN});
       at != end() && at->first.first == kGraphSeriesExplanatory; ++at) {
    if (!names.contains(at->second.Name)) continue;
    CSeriesStyle style = at->second;
    // The default colour depends on Order, so a style that moves up also changes its colour unless
    // it has a custom one.
    style.Order = next++;
    kept.Assign(style);
  }
  RemoveCode(kGraphSeriesExplanatory);
  MergeFrom(kept);
  for (const std::string& name : names) {
    if (FindByName(kGraphSeriesExplanatory, name)) continue;
    // The two zero ids leave the texts empty, and the name is filled in next. A new series starts
    // neither available nor displayed.
    CSeriesStyle style(kGraphSeriesExplanatory, 0, 0, false, false, 2);
    style.Name = style.Description = name;
    style.Order = next++;
    Assign(style);
  }
}

// Widens the range passed in and does not reset it, so the caller must set min and max beforehand.
// With a false result both are unchanged.
bool SeriesStyleMap::GetValueRange(double& min, double& max) const {
  bool any = false;
  for (const auto& [key, style] : *this) {
    if (!style.IsVisible() || !style.HasPresentValue()) continue;
    if (IsRelativeScaleCode(style.type) && style.AutoScale) continue;
    min = std::min(min, style.GetMinValue());
    max = std::max(max, style.GetMaxValue());
    any = true;
  }
  return any;
}

// A null kind accepts each style kind. Unlike GetValueRange this resets its outputs, so a false
// result leaves INT_MAX and INT_MIN in them. It tests Display alone, not IsVisible.
bool SeriesStyleMap::PeriodRange(const int* kind, int& first, int& last) const {
  first = INT_MAX;
  last = INT_MIN;
  bool any = false;
  for (const auto& [key, style] : *this) {
    if (!style.Display || (kind && style.Style != *kind) || !style.HasPresentValue()) continue;
    // The ends of Values count even when the value stored there is missing; the series merely
    // needs one present value somewhere.
    first = std::min(first, style.Values.begin()->first);
    last = std::max(last, style.Values.rbegin()->first);
    any = true;
  }
  return any;
}

bool SeriesStyleMap::GetPeriodRange(int& first, int& last) const { return PeriodRange(nullptr, first, last); }

bool SeriesStyleMap::GetPeriodRangeOfStyle(int style, int& first, int& last) const {
  return PeriodRange(&style, first, last);
}

SeriesStyleMap SeriesStyleMap::GetBarSeries() const {
  SeriesStyleMap bars;
  for (const auto& [key, style] : *this)
    if (style.IsVisible() && style.Style == kSeriesStyleBars) bars.insert({key, style});
  return bars;
}

// Gives the place of a series among the bars drawn side by side, or -1 when it has none. The slots
// are filled in three groups, so the keys {6, 0}, {0, 0} and {18, 1} get slots 0, 1 and 2. Codes
// in the first and last group count with order 0 alone.
int SeriesStyleMap::GetBarSlot(const CSeriesStyle& style) const {
  const std::set<SeriesKey> keys = GetBarSeriesKeys(*this);
  std::vector<SeriesKey> slots;
  constexpr int kFixedOrder[] = {6, 8,  0,  47, 1,  3,  10, 11, 12, 13, 30,
                                 4, 21, 22, 36, 37, 38, 39, 40, 41, 42, 43};
  for (int code : kFixedOrder)
    if (keys.contains({code, 0})) slots.push_back({code, 0});
  constexpr int kRowCodes[] = {18, 19, 20, 23, 24, 25, 27, 28, 29, 44, 46};
  // These codes can have several series, so each order gets its own slot, in key order.
  for (const SeriesKey& key : keys)
    if (InSet(kRowCodes, key.first)) slots.push_back(key);
  for (int code : {9, 7})
    if (keys.contains({code, 0})) slots.push_back({code, 0});
  const auto found = std::find(slots.begin(), slots.end(), SeriesKey{style.type, style.Order});
  return found == slots.end() ? -1 : static_cast<int>(found - slots.begin());
}

// Hidden series count as well, and an empty map gives false.
bool SeriesStyleMap::HasNonCorrelogramSeries() const {
  return std::any_of(begin(), end(), [](const auto& entry) { return !IsCorrelogramCode(entry.first.first); });
}

bool SeriesStyleMap::HasVisibleLineBase() const {
  return std::any_of(begin(), end(), [](const auto& entry) {
    return entry.second.IsVisible() && IsLineBaseCode(entry.first.first);
  });
}

bool SeriesStyleMap::HasDisplayedStyleOfKind(int style) const {
  return std::any_of(begin(), end(), [style](const auto& entry) {
    return entry.second.Display && entry.second.Style == style;
  });
}

bool SeriesStyleMap::AnyLegendShown() const {
  return std::any_of(begin(), end(), [](const auto& entry) { return entry.second.ShowLegend; });
}

// View kinds from 13 on map to sets 1, 2 and so on, one for each extra graph window; other kinds
// share set 0. GraphViewKindOfSet goes back, so 14 gives set 2 and set 2 gives 14, while set 0
// gives kind 1.
int GraphSeriesStyleSet(int viewKind) {
  constexpr int kFirstExtraGraph = 13;
  return viewKind >= kFirstExtraGraph && viewKind < kFirstExtraGraph + kGraphWindowCount - 1
             ? viewKind - kFirstExtraGraph + 1
             : 0;
}

int GraphViewKindOfSet(int set) { return set <= 0 || set >= kGraphWindowCount ? 1 : 12 + set; }

namespace {
template <class Map>
auto FindByNameNoCase(Map& styles, const std::string& name) -> decltype(&styles.begin()->second) {
  // The pointer refers to the entry in the map itself, so it must not be used after that entry is
  // erased. The first match in key order wins.
  for (auto& [key, style] : styles)
    if (platform::EqualsNoCase(style.Name, name)) return &style;
  return nullptr;
}
} // namespace

CSeriesStyle* FindSeriesStyleByName(GraphComponentMap& styles, const std::string& name) {
  return FindByNameNoCase(styles, name);
}

const CSeriesStyle* FindSeriesStyleByName(const GraphComponentMap& styles, const std::string& name) {
  return FindByNameNoCase(styles, name);
}

// Goes past the highest order and leaves gaps alone: orders 0 and 2 give 3, where GetFreeOrder
// gives 1.
int NextSeriesOrder(const GraphComponentMap& styles, int code) {
  int next = 0;
  for (auto at = styles.lower_bound({code, INT_MIN}); at != styles.end() && at->first.first == code; ++at)
    next = std::max(next, at->first.second + 1);
  return next;
}

// The table is copied once, so the colours of one walk stay consistent even if the shared table is
// rebuilt meanwhile.
SeriesColourWalk::SeriesColourWalk() : defaults_(GetDefaultColours()) {}

// Remembers the last code, order and colour, so styles passed in key order each go on from the one
// before. Custom colours return early and leave that state alone.
Colour SeriesColourWalk::Of(const CSeriesStyle& style) {
  if (style.ColorType != 0) return style.GetColor();
  // The walk costs one step a style, so it follows every order of the layout list.
  const int order = std::max(style.Order, 0);
  // Hue steps go forward, so a new code or a lower order has to start again from the base colour.
  if (style.type != code_ || order < order_) {
    const auto found = defaults_.find(style.type);
    code_ = style.type;
    order_ = 0;
    known_ = found != defaults_.end();
    colour_ = known_ ? found->second : GetDefaultSeriesColour(style.type);
  }
  // A code without a table entry keeps its grey unstepped, as in GetDefaultSeriesColour.
  for (; known_ && order_ < order; ++order_) colour_ = RotateHueGolden(colour_, 1.0);
  return colour_ & 0xFFFFFF;
}

bool GetSeriesDisplay(const SeriesStyleMap& map, int code) {
  const auto found = map.find({code, 0});
  return found != map.end() && found->second.Display;
}

// Works on order 0 of the code and uses find, so a missing series is not added to the map.
void SetSeriesFlags(SeriesStyleMap& map, int code, bool avail, bool display) {
  if (const auto found = map.find({code, 0}); found != map.end()) {
    found->second.Avail = avail;
    found->second.Display = display;
  }
}

void ToggleSeriesDisplay(SeriesStyleMap& map, int code) {
  if (const auto found = map.find({code, 0}); found != map.end())
    found->second.Display = !found->second.Display;
}

bool SeriesStyleMapsEqual(const GraphComponentMap& a, const GraphComponentMap& b) { return a == b; }

namespace {
bool VisibleForComparison(const CSeriesStyle& style) {
  return style.Display &&
         (style.Avail || IsAlwaysOfferedCode(style.type) || style.type == kGraphSeriesHistory);
}

// Finds a difference when a visible style of a has an unequal partner under the same key in b. A
// key that b lacks is no difference.
bool VisibleOfOneSideEqual(const SeriesStyleMap& a, const SeriesStyleMap& b) {
  for (const auto& [key, style] : a) {
    if (!VisibleForComparison(style)) continue;
    if (const auto other = b.find(key); other != b.end() && !(other->second == style)) return false;
  }
  return true;
}
} // namespace

// Both directions are needed: a style displayed in b but hidden in a is skipped by the first pass
// and compared by the second.
bool VisibleSeriesStylesEqual(const SeriesStyleMap& a, const SeriesStyleMap& b) {
  return VisibleOfOneSideEqual(a, b) && VisibleOfOneSideEqual(b, a);
}

std::set<SeriesKey> GetBarSeriesKeys(const SeriesStyleMap& map) {
  std::set<SeriesKey> keys;
  for (const auto& [key, style] : map) {
    if (!style.IsVisible() || style.Style != kSeriesStyleBars) continue;
    // An interval is drawn through its two bounds, so their keys are added with order 0 even if
    // the bounds have no visible style of their own. The historic interval also keeps its own key;
    // the confidence interval does not.
    if (style.type == kGraphSeriesHistoricInterval) {
      keys.insert({kGraphSeriesLowerHistoric, 0});
      keys.insert({kGraphSeriesUpperHistoric, 0});
      keys.insert(key);
    } else if (style.type == kGraphSeriesConfidenceInterval) {
      keys.insert({kGraphSeriesLowerConfidence, 0});
      keys.insert({kGraphSeriesUpperConfidence, 0});
    } else {
      keys.insert(key);
    }
  }
  return keys;
}

} // namespace vantrel
