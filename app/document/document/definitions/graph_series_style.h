// CSeriesStyle: how a graph draws one series (history, fitted values, forecast, limits,
// events, row types ...), and the series style map of a graph window: the series the
// graph can draw, keyed by (series code, order). The document's maps carry no values; the
// working copies the graph computes carry the values by absolute period.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "app/core/settings/colour.h"
#include "app/data/periods/period_label_style.h"
#include "app/document/document/definitions/row_type.h"

namespace vantrel {

inline constexpr int kGraphSeriesHistory = 0;
inline constexpr int kGraphSeriesFitted = 1;
inline constexpr int kGraphSeriesHistoricInterval = 2;
inline constexpr int kGraphSeriesAdjustedHistory = 3;
inline constexpr int kGraphSeriesForecast = 4;
inline constexpr int kGraphSeriesConfidenceInterval = 5;
inline constexpr int kGraphSeriesLowerHistoric = 6;
inline constexpr int kGraphSeriesUpperHistoric = 7;
inline constexpr int kGraphSeriesLowerConfidence = 8;
inline constexpr int kGraphSeriesUpperConfidence = 9;
inline constexpr int kGraphSeriesEvents = 14;
inline constexpr int kGraphSeriesWeights = 15;
inline constexpr int kGraphSeriesOutliers = 16;
inline constexpr int kGraphSeriesOverrides = 17;
inline constexpr int kGraphSeriesConverted = 18;
inline constexpr int kGraphSeriesIntegerForecast = 21;
inline constexpr int kGraphSeriesIntegerStatistical = 22;
inline constexpr int kGraphSeriesPreviousStatistical = 23;
inline constexpr int kGraphSeriesPreviousForecast = 25;
inline constexpr int kGraphSeriesLeadTimeStatistical = 27;
inline constexpr int kGraphSeriesLeadTimeForecast = 29;
inline constexpr int kGraphSeriesTimeFence = 30;
inline constexpr int kGraphSeriesMultiItem = 26;
inline constexpr int kGraphSeriesTrendCycle = 31;
inline constexpr int kGraphSeriesFittedErrors = 36;
inline constexpr int kGraphSeriesErrorAcf = 37;
inline constexpr int kGraphSeriesAcf = 38;
inline constexpr int kGraphSeriesPacf = 39;
inline constexpr int kGraphSeriesCumulativeHistory = 40;
inline constexpr int kGraphSeriesCumulativeForecast = 41;
inline constexpr int kGraphSeriesLowerBound = 42;
inline constexpr int kGraphSeriesUpperBound = 43;
inline constexpr int kGraphSeriesExplanatory = 44;
inline constexpr int kGraphSeriesAnalogProfile = 45;
inline constexpr int kGraphSeriesForecastHistory = 47;
inline constexpr int kGraphSeriesUser = 48;
inline constexpr int kGraphSeriesAlternative = 49;
inline constexpr int kGraphSeriesMappedHistory = 50;
inline constexpr int kGraphSeriesMultiItemFitted = 51;
inline constexpr int kGraphSeriesMultiItemForecastHistory = 52;
inline constexpr int kGraphSeriesExplanatorySummary = 53;
inline constexpr Colour kGraphSeriesDefaultColour = 0xC0C0C0;
inline constexpr double kGraphMissingValue = -9999.0;

// Drawing styles.
inline constexpr int kSeriesStyleScatter = 1;
inline constexpr int kSeriesStyleLine = 2;
inline constexpr int kSeriesStyleBars = 3;
inline constexpr int kSeriesStyleArea = 4;
inline constexpr int kSeriesStyleStackedBars = 5;
inline constexpr int kSeriesStyleStackedArea = 6;

// The fixed code sets the graph logic tests.
bool IsAlwaysOfferedCode(int code); // 0, 1, 4, 5, 8, 9, 36: visible on Display alone
bool IsRelativeScaleCode(int code); // AutoScale takes effect
bool IsCorrelogramCode(int code);   // 37, 38, 39, 42, 43
bool IsNonValueCode(int code);      // 14, 15, 16: events, weights, outliers
bool IsLineBaseCode(int code);      // 0, 1, 3, 47, 53

struct CSeriesStyle {
  int type = -1; // series code
  int Order = 0;
  std::string Name;
  std::string Description;
  bool Avail = false; // the graph offers the series
  bool Display = false;
  int GraphPenWidth = 2;
  int BarSlot = 0; // explicit bar position of bars the graph places itself; not stored
  int Style = kSeriesStyleLine;
  bool Use3D = false;
  bool ShowPts = false;
  int ColorType = 0;
  Colour CustomColor = kGraphSeriesDefaultColour;
  bool ShowLegend = true;
  bool AutoScale = false;
  bool Label = false;
  int Precision = 0;
  int Format = 0;
  bool Shared = false;
  std::string CurrencySymbol;
  std::string CurrencyDesc;
  std::map<int, double> Values;            // absolute period -> value, -9999 missing
  std::map<int, std::string> PeriodLabels; // absolute period -> text
  double ScaleA = 0.0;
  double ScaleB = 0.0;

  CSeriesStyle() = default;
  // A built-in style: the texts come from the string table (id 0 leaves a text empty), the
  // custom colour starts as the code's own colour.
  CSeriesStyle(int code, int nameId, int descriptionId, bool avail, bool display, int penWidth);
  // A style named by a text, for rows and variables.
  CSeriesStyle(int code, std::string name);

  // Codes with a standard name take that name; the description becomes the code's standard
  // description, or the name for codes without one.
  void SetDefaultNames();

  bool IsVisible() const { return (IsAlwaysOfferedCode(type) || Avail) && Display; }
  bool IsValueSeries() const { return !IsNonValueCode(type); }
  // The custom colour for a non-zero colour type; else the code's palette colour turned by
  // one golden hue step per order; silver grey for a code without a palette colour.
  Colour GetColor() const;
  // Smallest / largest present value; the largest finite double (negated for the maximum)
  // when none is present.
  double GetMinValue() const;
  double GetMaxValue() const;
  bool HasPresentValue() const;
  // Shows the values on a coarser calendar: every period takes the mean of the present
  // values of its coarse period and that period's label in the style. False (nothing
  // changed) unless fromPpy > 1, toPpy < fromPpy and some value is present.
  bool ConvertToPeriodicity(int fromPpy, int toPpy, const app::PeriodLabelStyle& style);

  bool operator==(const CSeriesStyle&) const = default;
};

using SeriesKey = std::pair<int, int>; // (type, Order)

class SeriesStyleMap : public std::map<SeriesKey, CSeriesStyle> {
 public:
  using std::map<SeriesKey, CSeriesStyle>::map;

  bool Contains(int code, int order) const { return find({code, order}) != end(); }
  // Inserts or overwrites under the style's own key.
  void Assign(const CSeriesStyle& style) { insert_or_assign({style.type, style.Order}, style); }
  void Assign(CSeriesStyle&& style) {
    const SeriesKey key{style.type, style.Order};
    insert_or_assign(key, std::move(style));
  }
  void AddIfMissing(const CSeriesStyle& style) { try_emplace({style.type, style.Order}, style); }
  void MergeFrom(const SeriesStyleMap& other);
  bool Remove(const SeriesKey& key) { return erase(key) > 0; }
  // First style in key order whose Name equals the text exactly.
  std::optional<CSeriesStyle> FindByName(const std::string& name) const;
  std::optional<CSeriesStyle> FindByName(int code, const std::string& name) const;
  int RemoveCode(int code);
  int RemoveByName(int code, const std::string& name);
  // The lowest order the code does not use below its highest, else one past the highest.
  int GetFreeOrder(int code) const;
  // The code-44 styles become one per name, numbered 0.. in the walk order: styles of a
  // name still present keep their settings, new names start hidden.
  void RefreshExplanatorySeries(const std::set<std::string>& names);
  // Over the visible styles with values, leaving out relatively scaled series; the caller
  // seeds min and max. True when some style took part.
  bool GetValueRange(double& min, double& max) const;
  bool GetPeriodRange(int& first, int& last) const;
  bool GetPeriodRangeOfStyle(int style, int& first, int& last) const;
  SeriesStyleMap GetBarSeries() const;
  // The style's position among the bars drawn side by side; -1 when it takes none.
  int GetBarSlot(const CSeriesStyle& style) const;
  bool HasNonCorrelogramSeries() const;
  bool HasVisibleLineBase() const;
  bool HasDisplayedStyleOfKind(int style) const;
  bool AnyLegendShown() const;

 private:
  bool PeriodRange(const int* kind, int& first, int& last) const;
};

using GraphComponentMap = SeriesStyleMap;

// A project shows up to five graph windows.
inline constexpr int kGraphWindowCount = 5;
using GraphComponentMaps = std::array<GraphComponentMap, kGraphWindowCount>;

// What a graph window's series computation reads besides its stored options, and the two
// flags it derives; nothing here is stored with the project.
struct GraphRunState {
  bool ShareOfTotal = false; // tool tips add each value's share of the period total
  bool PeriodWindow = false; // values outside [PeriodWindowFirst, PeriodWindowLast] are dropped
  int PeriodWindowFirst = 0;
  int PeriodWindowLast = 0;
  bool StackedBarsInUse = false; // derived: a shown style of a single-item graph stacks bars
  bool StackedAreasInUse = false;
  bool IsStackingInUse() const { return StackedBarsInUse || StackedAreasInUse; }
};
using GraphRunStates = std::array<GraphRunState, kGraphWindowCount>;

// The style map of a graph window: kinds 13 to 16 use maps 1 to 4, every other kind map 0.
int GraphSeriesStyleSet(int viewKind);
// The graph window of a style map: 1 for map 0, 13 to 16 for maps 1 to 4.
int GraphViewKindOfSet(int set);

// The style whose Name equals the name regardless of case; null when none.
CSeriesStyle* FindSeriesStyleByName(GraphComponentMap& styles, const std::string& name);
const CSeriesStyle* FindSeriesStyleByName(const GraphComponentMap& styles, const std::string& name);
// The order a new style of the code takes: one past the highest order the code has, else 0.
int NextSeriesOrder(const GraphComponentMap& styles, int code);
// CSeriesStyle::GetColor for styles met in key order: a code's default colour steps on from
// the order met before instead of from the first, so a long run of one code costs one step a
// style.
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

// Display of the style (code, 0); false when absent.
bool GetSeriesDisplay(const SeriesStyleMap& map, int code);
void SetSeriesFlags(SeriesStyleMap& map, int code, bool avail, bool display);
void ToggleSeriesDisplay(SeriesStyleMap& map, int code);
// The two maps hold the same styles under the same keys.
bool SeriesStyleMapsEqual(const GraphComponentMap& a, const GraphComponentMap& b);
// The styles visible in either map (history counts as offered) are equal where both maps
// hold the key; keys in one map only are ignored.
bool VisibleSeriesStylesEqual(const SeriesStyleMap& a, const SeriesStyleMap& b);
// The keys the visible bar styles take: an interval brings its two limits.
std::set<SeriesKey> GetBarSeriesKeys(const SeriesStyleMap& map);

// Colour steps past this count are not taken: a corrupted order of 10^9 would otherwise
// turn the hue for minutes.
inline constexpr int kMaxColourSteps = 1024;

} // namespace vantrel
