// Range aggregates in item formulas: SUM, AVERAGE, MIN and MAX of a series or display row
// over a span of periods, computed before evaluation and written into the formula as a
// generated variable name.
#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string>

#include "app/core/formulas/formula_text.h"
#include "app/core/items/item.h"
#include "app/core/items/item_context.h"
#include "app/core/items/override_formulas.h"
#include "app/core/settings/inival.h"
#include "platform/text/text_case.h"

namespace vantrel {

namespace {

struct AggregateKeyword {
  const char* name;
  int series;
  bool withHistory; // history where the item has it, else the series
};

constexpr std::array<AggregateKeyword, 8> kAggregateKeywords{{{"STAT", kSeriesStatistical, false},
                                                              {"HISTST", kSeriesStatistical, true},
                                                              {"BASE", kSeriesBaseline, false},
                                                              {"HISTBL", kSeriesBaseline, true},
                                                              {"FORECAST", kSeriesAdjusted, false},
                                                              {"HISTFC", kSeriesAdjusted, true},
                                                              {"ORIG", kSeriesOriginal, false},
                                                              {"HISTOR", kSeriesOriginal, true}}};

const AggregateKeyword* FindKeyword(std::string_view name) {
  for (const AggregateKeyword& keyword : kAggregateKeywords) {
    if (name == keyword.name) return &keyword;
  }
  return nullptr;
}

// A bound written as an optionally signed whole number is relative to the period; anything
// else is a period label. 0 when neither reads.
int ReadRangeBound(const ItemFormulaContext& context, const std::string& text, int period,
                   int periodsPerYear) {
  if (IsSignedWholeNumber(text)) {
    const std::string_view digits =
        std::string_view(text).substr(text.front() == '+' || text.front() == '-' ? 1 : 0);
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size()) return 0;
    return period + (text.front() == '-' ? -number : number);
  }
  return context.ParsePeriodLabel(text, periodsPerYear).value_or(0);
}

struct Accumulator {
  int count = 0;
  double sum = 0.0;
  double minimum = 0.0;
  double maximum = 0.0;

  void Add(double value) {
    if (value == kMissingValue) return;
    minimum = count == 0 ? value : std::min(minimum, value);
    maximum = count == 0 ? value : std::max(maximum, value);
    sum += value;
    ++count;
  }
};

// SUM, AVERAGE, MIN or MAX (any case) of the values; nullopt for any other function.
std::optional<double> Aggregate(const std::string& function, const Accumulator& values) {
  if (platform::EqualsNoCase(function, "SUM")) return values.sum;
  if (platform::EqualsNoCase(function, "AVERAGE")) return values.sum / values.count;
  if (platform::EqualsNoCase(function, "MIN")) return values.minimum;
  if (platform::EqualsNoCase(function, "MAX")) return values.maximum;
  return std::nullopt;
}

} // namespace

int CItem::ParseFormulaText(int itemIndex, const std::string& text, int period,
                            RangeAggregateMap& aggregates) const {
  std::vector<std::string> texts{text};
  return ParseFormula(itemIndex, texts, period, aggregates);
}

int CItem::ParseFormula(int itemIndex, std::vector<std::string>& texts, int period,
                        RangeAggregateMap& aggregates) const {
  const ItemFormulaContext& context = FormulaContext();
  const char separator = CFormulaEngine::Characters().listSeparator;
  const int perYear = pDoc->GetPeriodsPerYear();
  const int first = pDoc->GetFirstHistoricPeriod();
  const int last = pDoc->GetLastFittingPeriod() + Options().Horizon;
  const auto report = [&](const std::string& text) { pDoc->AddMessage(itemIndex, 0, text); };
  int counter = 0;
  for (std::string& text : texts) {
    RangeAggregateCall call;
    while (FindRangeAggregate(text, separator, call)) {
      const int start = ReadRangeBound(context, call.rangeStart, period, perYear);
      const int end = start < 1 ? 0 : ReadRangeBound(context, call.rangeEnd, period, perYear);
      if (start < 1 || end < 1) {
        report("Error - unrecognized date '" + (start < 1 ? call.rangeStart : call.rangeEnd) + "' in " +
               text);
        break;
      }
      int lo = std::min(std::max(start, first), last);
      int hi = std::min(std::max(end, first), last);
      if (lo > hi) std::swap(lo, hi);

      const std::string upper = platform::ToUpperText(call.row);
      const bool isKeyword = FindKeyword(upper) != nullptr;
      const RowDefinition* row = nullptr;
      if (!isKeyword) {
        std::string code = call.row;
        if (!code.empty() && code.front() == '{') code.erase(0, 1);
        if (!code.empty() && code.back() == '}') code.pop_back();
        row = context.FindExtTypeByCode(code);
        if (row == nullptr) {
          report("Error - unrecognized data type " + call.row + " in " + text);
          break;
        }
      }
      // Keywords are matched as written: a keyword in another case names no series.
      const AggregateKeyword* keyword = FindKeyword(call.row);
      Accumulator values;
      for (int at = lo; at <= hi; ++at) {
        if (row != nullptr) {
          const FormulaValue value = context.GetRowValue(itemIndex, *row, at);
          if (!value.error && !value.null) values.Add(value.value);
        } else if (keyword == nullptr) {
          report("Error - invalid formula syntax in " + text);
          break;
        } else if (keyword->withHistory) {
          if (HasSeriesValue(kSeriesHistory, at) || HasSeriesValue(keyword->series, at))
            values.Add(GetHistoryOrSeriesValue(keyword->series, at, true));
        } else if (HasSeriesValue(keyword->series, at)) {
          values.Add(GetSeriesValue(keyword->series, at, true));
        }
      }
      if (values.count == 0) {
        report("Error - no values found for " + text);
        break;
      }
      const std::optional<double> value = Aggregate(call.function, values);
      if (!value) {
        report("Error - unrecognized function " + call.function + " in " + text);
        break;
      }
      // Calls of several formulas share one map: a name already taken by another call moves
      // on to the next number, so no call loses its value to another.
      std::string name;
      do {
        name = "__" + call.function + "_" + call.row + "_" + std::to_string(counter++);
      } while (aggregates.contains(name) && aggregates.at(name).call != call.call);
      aggregates[name] = RangeAggregate{call.call, *value};
      text = text.substr(0, static_cast<std::size_t>(call.startPosition)) + name +
             text.substr(static_cast<std::size_t>(call.endPosition) + 1);
    }
  }
  return 1;
}

} // namespace vantrel
