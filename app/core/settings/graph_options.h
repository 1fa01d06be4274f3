// What one graph shows and how: the series drawn, titles and axis labels, the displayed
// range, scaling and style. The options record holds nine of these and every saved graph
// view of a project one more. The field values below are those of a new record; the
// settings reader and the project file supply the stored ones.
#pragma once

#include <cstdint>
#include <string>

namespace vantrel {

// The fields with their starting values, compared as a whole; GraphOptions decides which of
// them take part in its own equality.
struct GraphOptionsFields {
  std::int32_t ShowDataOnly = 0;
  std::int32_t ShowHistory = 1;
  std::int32_t ShowCorrectedHistory = 0;
  std::int32_t ShowForecast = 1;
  std::int32_t ShowStatForecast = 0;
  std::int32_t ShowBaselineForecast = 0;
  std::int32_t ShowForecastInterval = 0;
  std::int32_t ShowFitted = 0;
  std::int32_t ShowHistoricInterval = 0;
  std::int32_t ShowSafetyStock = 0;
  std::int32_t ShowTrendCycle = 0;
  std::int32_t ShowLegend = 1; // kept as read, not reduced to 0 or 1
  std::string GraphTitle;
  std::int32_t GraphDefaultTitle = 1;
  std::int32_t GraphFullPath = 0;
  std::int32_t ShowEvents = 1;
  std::int32_t ShowOutliers = 1;
  std::int32_t ShowYOYMonochrome = 0; // kept as read
  std::string GraphXAxisLabel;
  std::string GraphYAxisLabel;
  std::int32_t GraphReserved1 = 0; // spare values kept with the graph, no settings key
  std::int32_t GraphReserved2 = 0;
  std::int32_t TrueScale = 1;
  std::int32_t GraphScale = 0;
  double GraphYAxisMin = 0.0;
  double GraphYAxisMax = 1000.0;
  std::int32_t GraphStackedBars = 0;
  std::int32_t GraphStackedAreas = 0;
  std::int32_t InclHistory = 1;
  std::int32_t InclFitted = 0;
  std::int32_t InclFCHist = 0;
  std::int32_t InclForecasts = 1;
  std::int32_t GraphGroupByName = 0;
  std::int32_t GraphReserved3 = 1; // spare switch, on in a new record
  std::int32_t GraphNormalize = 0;
  std::int32_t GraphReserved4 = 0; // three spare values, never compared
  std::int32_t GraphReserved5 = 0;
  std::int32_t GraphReserved6 = 0;
  std::string MIGraphTitle;
  std::int32_t GraphType = 0;
  std::int32_t PeriodsToDisplay = 36;
  std::int32_t YearsToDisplay = 0;
  std::int32_t GraphReserved7 = 1; // spare value, never compared
  std::int32_t GraphNoZoom = 1;
  std::int32_t GraphStyle = 0;
  std::int32_t ShowPoints = 0;
  std::int32_t ShowGrid = 1;
  std::int32_t ShowCumulative = 0;
  std::int32_t GraphHotList = 0;
  std::int32_t UseGraphGlobalScale = 0;
  std::int32_t GraphGlobalScale = 0;

  bool operator==(const GraphOptionsFields&) const = default;
};

struct GraphOptions : GraphOptionsFields {
  // Every field except GraphReserved4 to GraphReserved7; strings exactly, doubles
  // numerically (a NaN is never equal).
  bool operator==(const GraphOptions& other) const;
};

// The values the settings reader gives keys that the file does not hold: those of a new
// record, except ShowCorrectedHistory 1 and YearsToDisplay 3. Fields without a key keep the
// new record's values.
GraphOptions GraphOptionsDefaults();

} // namespace vantrel
