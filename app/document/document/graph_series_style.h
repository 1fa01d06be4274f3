// CSeriesStyle: how a graph draws one series (history, fitted values, forecast, limits,
// events, row types ...), and the graph component map of a graph window: the series the
// graph can draw, keyed by (series code, order).
#pragma once

#include <array>
#include <map>
#include <string>
#include <utility>

#include "app/core/settings/colour.h"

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

} // namespace vantrel
