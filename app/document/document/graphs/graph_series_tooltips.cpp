/*
 * Turns the values in a graph's series map into text for one cursor position. Both builders pass
 * over invisible series and look the period up in the series' values; one grows a heading line by
 * line, the other ranks candidates by distance and returns the nearest. The map and the document
 * are only read.
 */
#include "app/document/document/graphs/graph_series_tooltips.h"

#include <cmath>
#include <map>

#include "app/core/utilities/number_functions.h"
#include "app/core/utilities/string_helpers.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/reports/number_formatting.h"
#include "app/document/document/script_doc.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

constexpr int kLagText = 34289;

std::string FormatSeriesValue(const CScriptDoc& doc, const CSeriesStyle& style, double value) {
  switch (style.Format) {
    case 0:
      return FormatValue(doc, value, style.Precision);
    case 1:
      // Percent series hold fractions: 0.125 with a precision of 1 shows as "12.5%". A precision
      // of -1 takes the project's percent precision instead.
      return FormatFixed(style.Precision == -1 ? doc.Options().PercentPrecision : style.Precision,
                         value * 100.0) +
             "%";
    case 2:
      return FormatCurrency(doc, value, style.CurrencySymbol, style.Precision);
    default:
      return {};
  }
}

void AppendLine(std::string& text, const std::string& line) {
  if (!text.empty()) text += "\r\n";
  text += line;
}

} // namespace

std::string BuildPeriodTooltip(const SeriesStyleMap& map, const CScriptDoc& doc, int period, int coarsePpy) {
  const bool converted = coarsePpy >= 1 && coarsePpy < doc.Calendar().periodsPerYear;
  std::string text =
      map.HasNonCorrelogramSeries()
          ? GetPeriodLabel(doc, period)
          : app::FillFormatMarkers(platform::GetResourceString(kLagText), {std::to_string(period)});
  for (const auto& [key, style] : map) {
    if (!style.IsVisible()) continue;
    const auto label = style.PeriodLabels.find(period);
    const bool hasLabel = label != style.PeriodLabels.end();
    if (converted && hasLabel) text = label->second;
    // On the project's own calendar a label stands in for the series' value at that period. On a
    // coarser calendar the label has served as heading, so the value still gets its line.
    if (!hasLabel || converted) {
      const auto value = style.Values.find(period);
      if (style.HasPresentValue() && value != style.Values.end()) {
        const std::string shown = FormatSeriesValue(doc, style, value->second);
        if (style.Format >= 0 && style.Format <= 2) AppendLine(text, style.Description + " " + shown);
      }
    } else {
      AppendLine(text, label->second);
    }
  }
  return text;
}

std::string BuildYearOverYearTooltip(const SeriesStyleMap& map, const CScriptDoc& doc, int positionInYear,
                                     double cursorValue) {
  const ProjectCalendar& c = doc.Calendar();
  const int p = c.periodsPerYear;
  if (p <= 0) return {};
  // Absolute periods are year * p + period. With p 12, last period 6 of 2020, holdout 3 and
  // horizon 12, this is 24240 + 6 - 3 + 12 = 24255, the last forecast period.
  const int last = p * c.lastYear + c.lastPeriod - c.Holdout + doc.Options().Horizon;
  std::map<double, std::string> byDistance;
  for (const auto& [key, style] : map) {
    if (!style.IsVisible()) continue;
    for (int d = (c.firstYear - 1) * p + positionInYear; d <= last; d += p) {
      const auto value = style.Values.find(d);
      if (value == style.Values.end() || !std::isfinite(value->second)) continue;
      // The map sorts by distance, so its first entry is the nearest value. Two values equally far
      // away share a key, and the one visited later replaces the earlier.
      byDistance[std::fabs(cursorValue - value->second)] =
          GetPeriodLabel(doc, d) + "\r\n" + style.Description + " " + FormatValue(doc, value->second, -1);
    }
  }
  return byDistance.empty() ? std::string() : byDistance.begin()->second;
}

} // namespace vantrel
