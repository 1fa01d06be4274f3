/*
 * Supplies the standard texts and display colours of graph series and looks styles up in a
 * window's map. Texts go from series code to string id to string table, with id 0 standing for
 * none. A colour is the style's own or the code's default shifted for its order. The order and
 * colour helpers rely on the map's sort by (code, order), which keeps the styles of one code
 * together.
 */
#include "app/document/document/graph_series_style.h"

#include <algorithm>
#include <climits>

#include "app/core/utilities/colour_text.h"
#include "app/document/document/document_tables.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

// String ids of the standard series names: codes 0 to 16, then a few further codes.
constexpr std::array<int, 17> kFirstNameIds = {33537, 33496, 33536, 33395, 33500, 34206, 34238, 34239, 34240,
                                               34241, 34597, 33772, 33346, 37306, 33464, 33832, 33668};

// Codes 0 to 16 index the array directly, so its entries must stay in code order; a new style's -1
// ends at 0.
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

} // namespace

void CSeriesStyle::LoadStandardTexts() {
  // Name has to be settled first: a code without a standard description takes it below, whether it
  // was just loaded or was there before.
  if (std::string name = StandardText(StandardNameId(type)); !name.empty()) Name = std::move(name);
  std::string description = StandardText(StandardDescriptionId(type));
  Description = description.empty() ? Name : std::move(description);
}

int GraphSeriesStyleSet(int viewKind) {
  constexpr int kFirstExtraGraph = 13;
  // Kind 14 gives 14 - 13 + 1 = 2, and GraphViewKindOfSet turns 2 back into 14.
  return viewKind >= kFirstExtraGraph && viewKind < kFirstExtraGraph + kGraphWindowCount - 1
             ? viewKind - kFirstExtraGraph + 1
             : 0;
}

int GraphViewKindOfSet(int set) { return set <= 0 || set >= kGraphWindowCount ? 1 : 12 + set; }

namespace {
template <class Map>
auto FindByName(Map& styles, const std::string& name) -> decltype(&styles.begin()->second) {
  for (auto& [key, style] : styles)
    if (platform::EqualsNoCase(style.Name, name)) return &style;
  return nullptr;
}
} // namespace

CSeriesStyle* FindSeriesStyleByName(GraphComponentMap& styles, const std::string& name) {
  return FindByName(styles, name);
}

const CSeriesStyle* FindSeriesStyleByName(const GraphComponentMap& styles, const std::string& name) {
  return FindByName(styles, name);
}

int NextSeriesOrder(const GraphComponentMap& styles, int code) {
  int next = 0;
  // INT_MIN starts the search at the code's lowest order. Orders 0 and 4 give 5, so gaps are not
  // refilled.
  for (auto at = styles.lower_bound({code, INT_MIN}); at != styles.end() && at->first.first == code; ++at)
    next = std::max(next, at->first.second + 1);
  return next;
}

SeriesColourWalk::SeriesColourWalk() : defaults_(GetDefaultColours()) {}

Colour SeriesColourWalk::Of(const CSeriesStyle& style) {
  if (style.ColorType == 1) return SeriesDisplayColour(style);
  const int order = std::max(style.Order, 0);
  // Another code or a lower order restarts from the default colour; a custom-coloured style has
  // returned above and leaves the walk where it was.
  if (style.type != code_ || order < order_) {
    const auto found = defaults_.find(style.type);
    code_ = style.type;
    order_ = 0;
    known_ = found != defaults_.end();
    colour_ = known_ ? found->second : GetDefaultSeriesColour(style.type);
  }
  // Going from order 2 to order 5 takes three turns; a code absent from the defaults takes none.
  for (; known_ && order_ < order; ++order_) colour_ = RotateHueGolden(colour_, 1.0);
  return colour_ & 0xFFFFFF;
}

bool SeriesStyleMapsEqual(const GraphComponentMap& a, const GraphComponentMap& b) { return a == b; }

Colour SeriesDisplayColour(const CSeriesStyle& style) {
  constexpr Colour kRgbMask = 0xFFFFFF;
  if (style.ColorType == 1) return style.CustomColor & kRgbMask;
  return GetDefaultSeriesColour(style.type, std::max(style.Order, 0)) & kRgbMask;
}

} // namespace vantrel
