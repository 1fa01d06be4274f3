// CSeriesStyle: how a graph draws one series (history, fitted values, forecast, limits,
// events, row types ...), and the graph component map of a graph window: the series the
// graph can draw, keyed by (series code, order).
#pragma once

#include <array>
#include <map>
#include <string>
#include <utility>

#include "app/core/settings/colour.h"
#include "app/document/document/row_type.h"

namespace vantrel {

inline constexpr int kGraphSeriesHistory = 0;
inline constexpr int kGraphSeriesFitted = 1;
inline constexpr int kGraphSeriesForecast = 4;
inline constexpr int kGraphSeriesForecastHistory = 47;
inline constexpr Colour kGraphSeriesDefaultColour = 0xC0C0C0;

struct CSeriesStyle {
  int type = -1; // series code
  int Order = -1;
  std::string Name;
  std::string Description;
  bool Avail = false; // the graph offers the series
  bool Display = false;
  int GraphPenWidth = 5;
  int Style = 2;
  bool Use3D = false;
  bool ShowPts = false;
  int ColorType = 0;
  Colour CustomColor = kGraphSeriesDefaultColour;
  bool ShowLegend = true;
  bool AutoScale = true;
  bool Label = false;
  int Precision = 0;
  int Format = 0;
  bool Shared = false;
  std::string CurrencySymbol;
  std::string CurrencyDesc;
  double ScaleA = 0.0;
  double ScaleB = 0.0;

  // Codes with a standard name take that name; the description becomes the code's standard
  // description, or the name for codes without one.
  void LoadStandardTexts();

  bool operator==(const CSeriesStyle&) const = default;
};

using SeriesKey = std::pair<int, int>; // (type, Order)
using GraphComponentMap = std::map<SeriesKey, CSeriesStyle>;

// A project shows up to five graph windows.
inline constexpr int kGraphWindowCount = 5;
using GraphComponentMaps = std::array<GraphComponentMap, kGraphWindowCount>;

// The style map of a graph window: kinds 13 to 16 use maps 1 to 4, every other kind map 0.
int GraphSeriesStyleSet(int viewKind);
// The graph window of a style map: 1 for map 0, 13 to 16 for maps 1 to 4.
int GraphViewKindOfSet(int set);

// The style whose Name equals the name regardless of case; null when none.
CSeriesStyle* FindSeriesStyleByName(GraphComponentMap& styles, const std::string& name);
const CSeriesStyle* FindSeriesStyleByName(const GraphComponentMap& styles, const std::string& name);
// The order a new style of the code takes: one past the highest order the code has, else 0.
int NextSeriesOrder(const GraphComponentMap& styles, int code);
// SeriesDisplayColour for styles met in key order: a code's default colour steps on from the
// order met before instead of from the first, so a long run of one code costs one step a style.
class SeriesColourWalk {
 public:
  SeriesColourWalk();
  Colour Of(const CSeriesStyle& style);

 private:
  std::map<int, Colour> defaults_;
  int code_ = -1;
  int order_ = 0;
  Colour colour_ = 0;
  bool known_ = false;
};

// The two maps hold the same styles under the same keys.
bool SeriesStyleMapsEqual(const GraphComponentMap& a, const GraphComponentMap& b);
// The colour the series is drawn in: the custom colour for colour type 1, else the code's
// default colour shifted for its order. Values past 24 bits keep their low 24 bits.
Colour SeriesDisplayColour(const CSeriesStyle& style);

} // namespace vantrel
