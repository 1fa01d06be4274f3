/*
 * Fills the series map of a graph view and derives year-over-year lines from it.
 * ComputeGraphSeries branches on the view kind: graph windows take what BuildGraphSeries returns
 * and keep it until needsRecompute is set again, while the accuracy and diagnostics branches
 * rebuild the map on every call that reaches them. Those two borrow styles from the document's
 * graph window set and change copies of them. AddEventSeries runs last because it looks up the
 * events series in the map just filled. BuildYearOverYearLines is separate: it takes a finished
 * map and leaves it unchanged.
 */
#include "app/ui/graph/graph_series.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/core/items/item.h"
#include "app/core/utilities/string_helpers.h"
#include "app/document/document/graphs/graph_series_assembly.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/waterfall_cache.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

constexpr int kLeadTimeText = 33570;
constexpr int kAccuracyReportKind = 6;
constexpr int kFormValues = 0;
constexpr int kFormError = 1;
constexpr int kFormPercentError = 2;

// The missing mark is an ordinary finite number, so it needs its own test beside the one for NaN
// and infinity.
bool Present(double value) { return value != kGraphMissingValue && std::isfinite(value); }

// Returns the document's own map by reference. The callers here bind it as const and copy a style
// before changing it, so that the stored styles stay as they are.
SeriesStyleMap& WindowStyles(CScriptDoc& doc, int viewKind) {
  return doc.Views().GraphComponents()[static_cast<std::size_t>(GraphSeriesStyleSet(viewKind))];
}

// With needsRecompute clear the map from the last run stays in place, including what later steps
// added to it.
void ComputeWindowSeries(CScriptDoc& doc, GraphSeriesState& view) {
  if (!view.needsRecompute) return;
  const int graph = GraphSeriesStyleSet(view.viewKind);
  // A multi-item list counts only where timeSeriesWindow is set; otherwise an empty list is passed
  // on, whatever multiItems holds.
  const std::vector<int> items = view.timeSeriesWindow ? view.multiItems : std::vector<int>{};
  SeriesStyleMap computed = BuildGraphSeries(doc, graph, items);
  // The panes are shifted by one against the style sets: set 0 reads GraphPanes[1].
  // CGraphViewModel::GetGraphOptions applies the same shift.
  const GraphOptions& options = doc.Options().GraphPanes[static_cast<std::size_t>(graph) + 1];
  if (options.ShowDataOnly == 0) {
    view.series = std::move(computed);
    const int ppy = doc.Calendar().periodsPerYear;
    const int alternative = view.alternativePeriodsPerYear;
    // Converts only to fewer periods per year, such as 12 to 4. The unset value -1 and an
    // alternative equal to the calendar's own both skip the step, and hidden series are left
    // unconverted.
    if (alternative > 0 && alternative < ppy) {
      for (auto& [key, style] : view.series)
        if (style.Display) style.ConvertToPeriodicity(ppy, alternative, doc.LabelStyle());
    }
  } else if (const auto history = computed.find({kGraphSeriesHistory, 0}); history != computed.end()) {
    // With ShowDataOnly set, history is cut out into a map of its own and the other series are
    // dropped. No conversion to the alternative periodicity takes place on this path.
    SeriesStyleMap only;
    only.insert({history->first, history->second});
    view.series = std::move(only);
  } else {
    // Without a history series there is nothing to single out, so the whole computed set is kept.
    view.series = std::move(computed);
  }
  view.needsRecompute = false;
}

// The active item's history at the period in current units; -9999 without a value.
double HistoryAt(const CItem& item, int period) {
  if (!item.HasSeriesValue(kSeriesHistory, period)) return kGraphMissingValue;
  const double value = item.GetSeriesValue(kSeriesHistory, period, true);
  return Present(value) ? value : kGraphMissingValue;
}

// Percent error is a fraction, not a number of percent: forecast 110 against history 100 gives
// 0.1. Plain values need no history. The error forms give the missing mark without it, and zero
// history does so for the percentage to avoid a division by zero.
double AccuracyValue(int form, double forecast, double history) {
  if (form == kFormValues) return forecast;
  if (history == kGraphMissingValue) return kGraphMissingValue;
  if (form == kFormError) return forecast - history;
  return history == 0.0 ? kGraphMissingValue : (forecast - history) / history;
}

SeriesStep ComputeAccuracySeries(CScriptDoc& doc, GraphSeriesState& view) {
  const ReportOptions& report = doc.Options().ReportSettings;
  const int last = doc.Calendar().LastHistoricPeriod();
  const int periods = report.TrackingPeriods > 0 ? report.TrackingPeriods : 6;
  const int variable = report.TrackingVariable;
  const int form = report.TrackingForm;
  // The range holds the tracking periods plus the holdout. With last 36, a holdout of 2 and 6
  // tracking periods, start is 29 and the loop below covers 29 to 36.
  const int start = last - doc.Calendar().Holdout - periods + 1;
  const SeriesStyleMap& window = WindowStyles(doc, kGraphKindWindow);
  const auto history = window.find({kGraphSeriesHistory, 0});
  // One working style is reused for the bars. What is set here applies to all of them; the
  // lead-time loop resets name, colour and values for its own bar.
  CSeriesStyle t =
      history != window.end() ? history->second : CSeriesStyle(kGraphSeriesHistory, std::string());
  t.Display = true;
  t.Use3D = true;
  t.Label = report.TrackGraphInclLabels != 0;
  t.Style = kSeriesStyleBars;
  t.Values.clear();
  t.PeriodLabels.clear();
  t.BarSlot = 0;
  t.Order = 0;
  // The number of decimals comes from the report's view slot, and is 0 when there is no such slot.
  const CViewSlot* slot = doc.FindViewSlot(kAccuracyReportKind);
  t.Precision = slot ? slot->decimals : 0;
  if (form == kFormPercentError) {
    t.Format = 1;
    t.Precision = slot ? slot->percentPrecision : 0;
  }
  const CItem* item = doc.GetActiveItem();
  SeriesStyleMap bars;
  // The style must be stored before the counters move. Order and BarSlot step together, so the
  // bars stand side by side in the order they are inserted.
  const auto insertAndAdvance = [&bars, &t] {
    bars.Assign(t);
    ++t.Order;
    ++t.BarSlot;
  };
  // History gets a bar only beside plain forecast values, and then takes slot 0; in the error
  // forms the first lead time has that slot. Periods without history get 0.0, so the bar series
  // has an entry for the full range.
  if (form == kFormValues) {
    for (int p = start; p <= last; ++p)
      t.Values[p] = item && Present(HistoryAt(*item, p)) ? HistoryAt(*item, p) : 0.0;
    insertAndAdvance();
  }
  const std::vector<Colour>& colours = GraphColorList();
  WaterfallCache& cache = GetWaterfallCache(doc, false);
  int k = 0;
  // leadTimes is a set, so bars come in ascending lead time without duplicates.
  for (int lead : view.leadTimes) {
    t.Values.clear();
    t.PeriodLabels.clear();
    t.Name = t.Description =
        app::FillFormatMarkers(platform::GetResourceString(kLeadTimeText), {std::to_string(lead)});
    t.ColorType = 1;
    // Uses entries 1 to 4 of the colour list and then starts over: the fifth lead time has the
    // colour of the first. Entry 0 is not used for lead times.
    t.CustomColor = colours[static_cast<std::size_t>(1 + k % 4)];
    // A lead time the cache lacks still reaches insertAndAdvance with empty values, so the later
    // lead times keep their slots and colours.
    const auto entry = cache.leads.find(lead);
    auto* const cells = entry == cache.leads.end() ? nullptr : &entry->second;
    if (item && cells) {
      if (const auto own = cells->find(doc.GetActiveIndex()); own != cells->end()) {
        for (const auto& [key, cell] : own->second) {
          const int period = key.first;
          // The cache can hold periods outside the tracked range; they would widen the graph if
          // they were taken over.
          if (period < start || period > last) continue;
          t.Values[period] = AccuracyValue(form, cell.GetValue(variable), HistoryAt(*item, period));
        }
      }
    }
    insertAndAdvance();
    ++k;
  }
  view.series = std::move(bars);
  return SeriesStep::Continue;
}

bool IsCorrelogramMode(int mode) { return mode >= 36 && mode <= 39; }

// The map is cleared first, so a Stop leaves it empty instead of showing the series of an earlier
// mode.
SeriesStep ComputeDiagnosticsSeries(CScriptDoc& doc, GraphSeriesState& view) {
  view.series.clear();
  const int mode = doc.Options().AdvDiagsGraph;
  const SeriesStyleMap& window = WindowStyles(doc, kGraphKindWindow);
  // Copies a window style and fills it under another series code. The result tells whether the
  // template style was found, not whether the fill produced values.
  const auto copyFilled = [&](int from, int code) {
    const auto found = window.find({from, 0});
    if (found == window.end()) return false;
    CSeriesStyle style = found->second;
    // Set before FillSeriesStyle, because the style is the one argument that tells the fill which
    // series is wanted.
    style.type = code;
    style.Avail = style.Display = true;
    FillSeriesStyle(doc, doc.GetActiveIndex(), style);
    view.series.Assign(style);
    return true;
  };
  // The cumulative modes build two series, and a missing template for either does not stop the
  // step. In the other modes the single series is the whole graph, so its absence means Stop.
  if (mode == 40 || mode == 41) {
    if (copyFilled(kGraphSeriesHistory, kGraphSeriesCumulativeHistory))
      view.series.at({kGraphSeriesCumulativeHistory, 0}).Label = doc.Options().AdvDiagsShowLabels != 0;
    copyFilled(kGraphSeriesForecast, kGraphSeriesCumulativeForecast);
  } else if (!copyFilled(mode, mode)) {
    return SeriesStep::Stop;
  }
  // The bounds are computed from the filled values, so they come after copyFilled. Without an
  // active item the count is 0 and AddCorrelogramBounds adds nothing.
  if (IsCorrelogramMode(mode)) {
    const CItem* item = doc.GetActiveItem();
    AddCorrelogramBounds(doc, mode, item ? item->GetHistoryCount(false) : 0, view.series);
  }
  return SeriesStep::Continue;
}

// Does nothing unless the event window is open, periods are selected and the map has an events
// series to take the style from.
void AddEventSeries(const CScriptDoc& doc, GraphSeriesState& view) {
  const auto events = view.series.find({kGraphSeriesEvents, 0});
  if (!view.eventWindowOpen || events == view.series.end() || view.eventPeriods.empty()) return;
  CSeriesStyle selected = events->second;
  // Order 1 sets the selection apart from the events series, which is looked up under 0, so both
  // stay in the map.
  selected.Order = 1;
  selected.ColorType = 1;
  selected.CustomColor = kSelectedEventColour;
  selected.Values.clear();
  // The selected periods are marked on the active item's history.
  if (const CItem* item = doc.GetActiveItem()) {
    for (int period : view.eventPeriods)
      if (const double value = HistoryAt(*item, period); value != kGraphMissingValue)
        selected.Values[period] = value;
  }
  view.series.Assign(selected);
}

} // namespace

const std::vector<Colour>& GraphColorList() {
  // Built once on the first call and handed out by reference. The accuracy graph indexes up to
  // entry 4, so the list must keep at least five colours.
  static const std::vector<Colour> colours = {0x3CD23C, 0xFB9797, 0x9865CB, 0x2FF8F8, 0xE9DF4F};
  return colours;
}

// Leaves the map unchanged if the main series or either bound style is missing, or if there is no
// history; the last test also keeps zero out of the divisions by n.
void AddCorrelogramBounds(const CScriptDoc& doc, int mode, int historyCount, SeriesStyleMap& series) {
  const auto main = series.find({mode, 0});
  const SeriesStyleMap& window = doc.Views().GraphComponents()[0];
  const auto lowerStyle = window.find({kGraphSeriesLowerBound, 0});
  const auto upperStyle = window.find({kGraphSeriesUpperBound, 0});
  if (main == series.end() || lowerStyle == window.end() || upperStyle == window.end() || historyCount <= 0)
    return;
  CSeriesStyle lower = lowerStyle->second;
  CSeriesStyle upper = upperStyle->second;
  for (CSeriesStyle* bound : {&lower, &upper}) {
    bound->Avail = bound->Display = true;
    bound->Precision = main->second.Precision;
    bound->Values.clear();
  }
  const double n = historyCount;
  const auto& values = main->second.Values;
  double squares = 0.0;
  // This sum over all values is needed only for the fitted errors, whose band has one width for
  // the whole graph.
  for (const auto& [lag, value] : values) squares += value * value;
  double running = 1.0; // Bartlett: 1 + 2 x the squares of the autocorrelations before the lag
  for (const auto& [lag, value] : values) {
    double b = 0.0;
    if (mode == kGraphSeriesAcf) {
      // The bound is taken before the value's own square is added. With n = 100 and a first value
      // of 0.5, the first bound is 2 x sqrt(1 / 100) = 0.2; running then becomes 1.5 and the
      // second bound is about 0.245.
      b = 2.0 * std::sqrt(running / n);
      running += 2.0 * value * value;
    } else if (mode == kGraphSeriesFittedErrors) {
      // Twice the root mean square of the plotted values. The size cannot be zero inside a loop
      // over those same values.
      b = 2.0 * std::sqrt(squares / static_cast<double>(values.size()));
    } else {
      // A flat band: 100 history values give 0.2 at every lag.
      b = 2.0 / std::sqrt(n);
    }
    lower.Values[lag] = -b;
    upper.Values[lag] = b;
  }
  if (!lower.Values.empty()) series.Assign(lower);
  if (!upper.Values.empty()) series.Assign(upper);
}

// Stop means there is nothing to lay out. Graph windows ignore canShowGraph and always continue;
// the accuracy graph returns before the event step, so it gets no event marks.
SeriesStep ComputeGraphSeries(CScriptDoc& doc, GraphSeriesState& view, bool canShowGraph) {
  if (view.viewKind == kGraphKindAccuracy)
    return canShowGraph ? ComputeAccuracySeries(doc, view) : SeriesStep::Stop;
  if (view.viewKind == kGraphKindDiagnostics) {
    if (!canShowGraph || ComputeDiagnosticsSeries(doc, view) == SeriesStep::Stop) return SeriesStep::Stop;
  } else {
    ComputeWindowSeries(doc, view);
  }
  AddEventSeries(doc, view);
  return SeriesStep::Continue;
}

namespace {

// Membership decides three things in BuildYearOverYearLines: how many years the shades are spread
// over, where the years are counted from, and whether later years get darker or lighter.
bool IsHistoryLike(int code) {
  constexpr int kCodes[] = {0, 1, 3, 6, 7, 14, 15, 16, 26, 31, 36, 40, 47, 48, 50, 51, 52};
  return std::find(std::begin(kCodes), std::end(kCodes), code) != std::end(kCodes);
}

constexpr Colour kHistoryColours[] = {MakeColour(168, 216, 230), MakeColour(185, 227, 198),
                                      MakeColour(255, 241, 168), MakeColour(0, 165, 181),
                                      MakeColour(178, 190, 181)};

// The sum is made in int and clamped before it is narrowed, so 250 + 30 gives 255 instead of
// wrapping round.
Colour Shade(Colour colour, int amount) {
  const auto channel = [amount](int value) {
    return static_cast<std::uint8_t>(std::clamp(value + amount, 0, 255));
  };
  return MakeColour(channel(ColourRed(colour)), channel(ColourGreen(colour)), channel(ColourBlue(colour)));
}

// Periods before 1 give an empty text, so windows lying wholly before period 1 share one label and
// with it one line.
std::string WindowLabel(const CScriptDoc& doc, int first, int last) {
  const auto label = [&doc](int period) { return period < 1 ? std::string() : GetPeriodLabel(doc, period); };
  return " " + label(first) + " - " + label(last);
}

} // namespace

// Returns no lines when the layout is off or periodsPerYear is not positive, since the latter is a
// divisor throughout.
std::map<std::string, CSeriesStyle> BuildYearOverYearLines(const CScriptDoc& doc,
                                                           const SeriesStyleMap& series,
                                                           const YearOverYearInput& in) {
  std::map<std::string, CSeriesStyle> lines;
  const int p = in.periodsPerYear;
  if (!in.yearOverYearLayout || p <= 0) return lines;
  // Start of the first year window. With lastHistoric 36, 12 periods and 2 years it is 13, so the
  // windows are 13 to 24, 25 to 36 and then 37 to 48 for the forecast.
  const int s0 = in.lastHistoric + 1 - p * std::max(in.years, 1);
  const int lastForecast = in.lastHistoric + in.horizon;
  const int lastData = in.lastHistoric + in.holdout;
  // Kept across lines on purpose: a history line that starts after lastHistoric, in the holdout,
  // reuses the number set last.
  int colourNumber = 0;
  int barSlot = 0;
  for (const auto& [key, style] : series) {
    if (!style.Display || !style.HasPresentValue() || lastForecast < s0) continue;
    const bool historyLike = IsHistoryLike(style.type);
    const int a = style.Values.begin()->first;
    const int span = historyLike ? lastData - s0 : lastData + in.horizon - a - in.holdout;
    // Spreads 120 shade levels over the years, at most 30 apiece. A span of 35 with 12 periods is
    // 3 years, 40 each, cut to 30; a span of 71 is 6 years at 20.
    const int step = std::min(120 / std::max(span / p + 1, 1), 30);
    for (int f = s0; f <= lastForecast; ++f) {
      const int n = f - s0;
      // First period of the window that holds f. With s0 = 13 and 12 periods, f = 30 gives n = 17
      // and w = 25.
      const int w = s0 + p * (n / p);
      const std::string label = WindowLabel(doc, w, w + p - 1);
      const int year = historyLike ? (f - s0) / p : (f - a) / p;
      const auto value = style.Values.find(f);
      if (value == style.Values.end() || !Present(value->second)) continue;
      // Lines are keyed by window alone, not by series. The first series with a value there
      // decides the look; later ones add their values to that line and replace a value at the same
      // period.
      const auto line = lines.find(label);
      if (line != lines.end()) {
        line->second.Values[f] = value->second;
        continue;
      }
      CSeriesStyle made = style;
      made.Order = n / p;
      made.Values = {{f, value->second}};
      made.PeriodLabels.clear();
      made.ColorType = 1;
      if (style.type == kGraphSeriesHistory && !in.monochrome) {
        // The newest historic window gets colour 0 and older ones count up, starting over after
        // five. With lastHistoric 36, w = 25 gives 0 and w = 13 gives 1.
        if (f <= in.lastHistoric) colourNumber = ((in.lastHistoric - w) / p) % 5;
        made.CustomColor = kHistoryColours[colourNumber];
      } else {
        // Later years get darker for history-like series and lighter for the others.
        const int amount = year * step;
        made.CustomColor = Shade(style.GetColor(), historyLike ? -amount : amount);
      }
      // Slots are counted over bar lines only, so other lines leave no gap between the bars.
      if (made.Style == kSeriesStyleBars) made.BarSlot = barSlot++;
      lines.emplace(label, std::move(made));
    }
  }
  return lines;
}

} // namespace vantrel
