#include "app/data/project_db/output/zelt_numeric_rows.h"

#include <algorithm>

#include "app/core/utilities/number_functions.h"
#include "app/data/project_db/inputs/zelt_input_common.h"
#include "app/data/sheet/sheet_table.h"

namespace vantrel::data::numeric_output {

namespace {

bool Has(const std::map<int, double>& series, int period) { return series.count(period) > 0; }

double At(const std::map<int, double>& series, int period) {
  const auto found = series.find(period);
  return found == series.end() ? kMissing : found->second;
}

// The first period holding a value that is not missing; nullopt when none does.
std::optional<int> FirstValuePeriod(const std::map<int, double>& series) {
  for (const auto& [period, value] : series) {
    if (value != kMissing) return period;
  }
  return std::nullopt;
}

int DecimalsOf(const ZeltNumericOutputSettings& settings, std::string_view column) {
  const auto found = settings.columnDecimals.find(column);
  return found == settings.columnDecimals.end() ? settings.decimals : found->second;
}

OutputCell TextCell(std::string text) {
  OutputCell cell;
  cell.kind = OutputCell::Kind::Text;
  cell.text = std::move(text);
  return cell;
}

OutputCell NumberCell(OutputCell::Kind kind, double number, int decimals) {
  OutputCell cell;
  cell.kind = kind;
  cell.number = number;
  cell.decimals = decimals;
  return cell;
}

OutputCell MarkedCell(OutputCell::Kind kind, std::string text, bool nullMark) {
  OutputCell cell;
  cell.kind = kind;
  cell.text = std::move(text);
  cell.nullMark = nullMark;
  return cell;
}

// The number as the table stores it: rounded to the decimals a file shows, so a column
// precision out of range rounds neither to tens nor beyond what the file would write.
double StoredNumber(const OutputCell& cell) {
  return RoundToDecimals(cell.number, ShownDecimals(cell.decimals));
}

// A value column: the number, or "NULL" (database NULL) when missing.
OutputCell ValueCell(double value, int decimals) {
  if (value == kMissing) return MarkedCell(OutputCell::Kind::NullText, "NULL", false);
  return NumberCell(OutputCell::Kind::Double, value, decimals);
}

void AppendLevelKeys(const RowContext& context, const ZeltOutputItem& item, std::vector<OutputCell>& cells) {
  for (int level = 0; level < context.levelCount; ++level) {
    const auto index = static_cast<std::size_t>(level);
    if (index >= item.levelKeys.size()) {
      OutputCell cell = MarkedCell(OutputCell::Kind::NullText, context.nullToken, true);
      cells.push_back(std::move(cell)); // an SQL NULL: the item has no key at this level
      continue;
    }
    const std::string& key = item.levelKeys[index];
    const bool missing = key.empty() || key == "NULL";
    OutputCell cell = TextCell(missing ? context.nullToken : key);
    cell.nullMark = missing;
    cells.push_back(std::move(cell));
  }
}

void AppendAttributes(const RowContext& context, const ZeltOutputItem& item, std::vector<OutputCell>& cells) {
  for (const std::size_t index : context.chosenAttributes) {
    if (index >= item.attributes.size()) {
      cells.push_back({});
      continue;
    }
    const ZeltFilterEntry& entry = item.attributes[index];
    if (!entry.text.empty()) {
      cells.push_back(TextCell(entry.text));
    } else if (entry.code == kMissing && entry.number == kMissing) {
      cells.push_back({});
    } else {
      OutputCell cell =
          NumberCell(OutputCell::Kind::Double, entry.number != kMissing ? entry.number : entry.code,
                     context.settings->decimals);
      cell.textInDatabase = true; // the attribute columns hold text
      cells.push_back(std::move(cell));
    }
  }
}

void AppendItemFacts(const RowContext& context, const ZeltOutputItem& item, std::vector<OutputCell>& cells) {
  const PresentColumns& present = context.present;
  if (present.description) cells.push_back(TextCell(item.description));
  if (present.units) cells.push_back(TextCell(context.unitsText));
  const bool classified = item.paretoClass >= 0;
  const auto pareto = [&](bool shown, OutputCell cell) {
    if (!shown) return;
    cells.push_back(classified ? std::move(cell) : MarkedCell(OutputCell::Kind::NullText, "NULL", false));
  };
  const ZeltNumericOutputSettings& settings = *context.settings;
  pareto(present.paretoList, TextCell(item.classLetter));
  pareto(present.paretoPercentage, NumberCell(OutputCell::Kind::Double, item.paretoPercentage,
                                              DecimalsOf(settings, "ParetoPercentage")));
  pareto(present.paretoRank, NumberCell(OutputCell::Kind::Integer, item.paretoRank, 0));
  pareto(present.paretoPercentile, NumberCell(OutputCell::Kind::Double, item.paretoPercentile,
                                              DecimalsOf(settings, "ParetoPercentile")));
}

void AppendValues(const RowContext& context, const PeriodValues& values, std::vector<OutputCell>& cells) {
  const PresentColumns& p = context.present;
  const struct {
    bool shown;
    double value;
    const char* column;
  } columns[] = {
      {p.histPlusForecast, values.histPlusForecast, "Hist_FC_Value"},
      {p.history, values.history, "Hist_Value"},
      {p.forecastHistory, values.forecastHistory, "Forecast_Hist_Value"},
      {p.fitted, values.fitted, "Fitted_Value"},
      {p.forecast, values.forecast, "FC_Value"},
      {p.statForecast, values.statForecast, "FC_Stat"},
      {p.baseline, values.baseline, "FC_Base"},
      {p.lowerLimit, values.lowerLimit, "FC_Lower"},
      {p.upperLimit, values.upperLimit, "FC_Upper"},
      {p.safety, values.safety, "FC_CumConfLimit"},
      {p.seasonalIndex, values.seasonalIndex, "FC_Indices"},
  };
  for (const auto& column : columns) {
    if (column.shown) cells.push_back(ValueCell(column.value, DecimalsOf(*context.settings, column.column)));
  }
}

OutputCell RowTypeCell(const RowContext& context, const ZeltOutputItem& item, std::size_t n, int period) {
  const ZeltOutputRowType& type = context.rowTypes[n];
  const bool calculated = type.kind == 4;
  if (!context.settings->identityAttributeMap && (type.kind == 3 || calculated))
    return MarkedCell(OutputCell::Kind::Na, "NA", false);
  if (item.forecastFailed) return MarkedCell(OutputCell::Kind::Blank, {}, false);
  if (item.activeGroup && type.kind != 2 && !type.groupFlag) {
    OutputCell cell = MarkedCell(OutputCell::Kind::Na, "NA", false);
    cell.naMark = true;
    return cell;
  }
  if (calculated && (n >= item.rowCells.size() || item.rowCells[n].count(period) == 0))
    return MarkedCell(OutputCell::Kind::Blank, {}, true);
  const double value = n < item.rowValues.size() ? At(item.rowValues[n], period) : kMissing;
  if (value != kMissing)
    return NumberCell(OutputCell::Kind::Double, value, context.settings->rowTypeDecimals);
  if (calculated) return MarkedCell(OutputCell::Kind::Err, "ERR", false);
  return MarkedCell(OutputCell::Kind::Blank, {}, true);
}

} // namespace

PresentColumns::PresentColumns(const NumericOutputDesign& d)
    : description(d.descriptionWidth >= 0),
      units(d.unitsWidth >= 0),
      paretoList(d.paretoListWidth >= 0),
      paretoPercentage(d.paretoPercentageWidth >= 0),
      paretoRank(d.paretoRankWidth >= 0),
      paretoPercentile(d.paretoPercentileWidth >= 0),
      histPlusForecast(d.histPlusForecastWidth >= 0),
      history(d.historyWidth >= 0),
      forecastHistory(d.forecastHistoryWidth >= 0),
      fitted(d.fittedWidth >= 0),
      forecast(d.forecastWidth >= 0),
      statForecast(d.statForecastWidth >= 0),
      baseline(d.baseForecastWidth >= 0),
      lowerLimit(d.lowerLimitWidth >= 0),
      upperLimit(d.upperLimitWidth >= 0),
      safety(d.safetyWidth >= 0),
      seasonalIndex(d.seasonalIndicesWidth >= 0) {}

ItemRange ComputeItemRange(const ZeltOutputItem& item, const PresentColumns& present,
                           const std::vector<ZeltOutputRowType>& rowTypes,
                           const ZeltNumericOutputSettings& settings, const ProjectCalendar& calendar) {
  const int afterFit = item.firstFitPeriod + item.fitLength; // s1
  int start = afterFit;
  if (present.histPlusForecast || present.history) start = std::min(start, item.firstHistoryPeriod);
  if (present.forecastHistory) {
    start = std::min(start, item.firstHistoryPeriod);
    if (const auto first = FirstValuePeriod(item.mappedHistory)) start = std::min(start, *first);
  }
  if (present.fitted) start = std::min(start, item.firstFittedPeriod);
  const int mode = settings.seasonalIndexMode;
  if (present.seasonalIndex && (mode == 1 || mode == 3) && start >= item.firstFitPeriod)
    start = item.firstFitPeriod;
  for (std::size_t n = 0; n < rowTypes.size() && n < item.rowValues.size(); ++n) {
    if (rowTypes[n].kind != 3 && rowTypes[n].kind != 4) continue;
    if (FirstValuePeriod(item.rowValues[n])) start = std::min(start, item.rowValues[n].begin()->first);
  }
  ItemRange range;
  range.start = start;
  range.rowEnd = calendar.lastForecast;
  range.valueEnd = item.discontinued ? item.discontinuePeriod : calendar.lastForecast;
  range.firstForecast = calendar.lastHistoric + 1;
  range.indexFrom = mode == 2 ? afterFit : start;
  range.indexTo = mode == 1 ? afterFit - 1 : calendar.lastForecast;
  if (settings.periodWindow) {
    const int h = calendar.lastHistoric;
    const int from = WindowPeriod(h, settings.windowFrom);
    const int to = WindowPeriod(h, settings.windowTo);
    const auto clamp = [from, to](int value) { return std::max(from, std::min(value, to)); };
    range.start = clamp(range.start);
    range.rowEnd = clamp(range.rowEnd);
    range.indexFrom = clamp(range.indexFrom);
    range.indexTo = clamp(range.indexTo);
    range.firstForecast = std::max(std::min(h + 1, to), from);
  }
  return range;
}

PeriodValues ComputePeriodValues(const ZeltOutputItem& item, const PresentColumns& present,
                                 const ItemRange& range, int period, bool defaultUnits) {
  PeriodValues values;
  const bool forecastPeriod = period >= range.firstForecast;
  double history = kMissing;
  if ((present.histPlusForecast || present.history) && Has(item.history, period))
    history = At(item.history, period);
  double forecast = kMissing;
  if ((present.histPlusForecast || present.fitted || present.forecast) && forecastPeriod &&
      Has(item.forecast, period))
    forecast = At(item.forecast, period);
  values.history = history;
  values.forecast = forecast;
  values.histPlusForecast = Has(item.forecast, period) && forecastPeriod ? forecast : history;
  if (present.forecastHistory && !defaultUnits) values.forecastHistory = At(item.historyMap, period);
  if (present.fitted && period >= item.firstFittedPeriod && Has(item.forecast, period))
    values.fitted = At(item.forecast, period);
  if (forecastPeriod) {
    if (present.statForecast) values.statForecast = At(item.statForecast, period);
    if (present.baseline) values.baseline = At(item.baseline, period);
    if (present.lowerLimit) values.lowerLimit = At(item.lowerLimit, period);
    if (present.upperLimit) values.upperLimit = At(item.upperLimit, period);
    if (present.safety) values.safety = At(item.safety, period);
  }
  if (present.seasonalIndex && Has(item.statForecast, period) && item.seasonalExSmModel &&
      range.indexFrom <= period && period <= range.indexTo)
    values.seasonalIndex = At(item.seasonalIndex, period);
  return values;
}

std::vector<OutputCell> BuildRowCells(const RowContext& context, const ZeltOutputItem& item,
                                      const ItemRange& range, int period, const std::string& label) {
  std::vector<OutputCell> cells;
  cells.reserve(context.columns->size());
  AppendLevelKeys(context, item, cells);
  AppendAttributes(context, item, cells);
  AppendItemFacts(context, item, cells);
  const auto [year, periodOfYear] = zelt_input::YearAndPeriod(period, item.periodsPerYear);
  cells.push_back(NumberCell(OutputCell::Kind::Integer, year, 0));
  cells.push_back(NumberCell(OutputCell::Kind::Integer, periodOfYear, 0));
  if (context.design->dateLabel) cells.push_back(TextCell(label));
  AppendValues(context, ComputePeriodValues(item, context.present, range, period, context.defaultUnits),
               cells);
  for (std::size_t n = 0; n < context.rowTypes.size(); ++n)
    cells.push_back(RowTypeCell(context, item, n, period));
  return cells;
}

std::vector<platform::OdbcParam> ToParams(const std::vector<OutputCell>& cells,
                                          const std::vector<SqlColumnDef>& columns) {
  std::vector<platform::OdbcParam> params;
  params.reserve(cells.size());
  for (std::size_t n = 0; n < cells.size(); ++n) {
    const OutputCell& cell = cells[n];
    switch (cell.kind) {
      case OutputCell::Kind::Text:
        params.emplace_back(cell.text);
        break;
      case OutputCell::Kind::Integer:
        params.emplace_back(static_cast<std::int64_t>(cell.number));
        break;
      case OutputCell::Kind::Double:
        if (cell.textInDatabase) {
          params.emplace_back(FormatNumberInvariant(StoredNumber(cell), 10));
        } else {
          params.emplace_back(StoredNumber(cell));
        }
        break;
      default:
        params.emplace_back(platform::OdbcNull{n < columns.size() ? columns[n].sqlType : 12});
        break;
    }
  }
  return params;
}

void PutSheetRow(app::CSheetTable& sheet, int row, const std::vector<OutputCell>& cells) {
  int column = 0;
  for (const OutputCell& cell : cells) {
    app::SheetCell* put = nullptr;
    switch (cell.kind) {
      case OutputCell::Kind::Integer:
        put = &sheet.SetInteger(row, column, static_cast<int>(cell.number));
        break;
      case OutputCell::Kind::Double:
        put = &sheet.SetNumber(row, column, cell.number, 0, cell.decimals);
        break;
      case OutputCell::Kind::Absent:
        break;
      default:
        put = &sheet.SetText(row, column, cell.text);
        break;
    }
    if (put != nullptr) {
      put->placeholder = cell.nullMark;
      put->notAvailable = cell.naMark;
      put->error = cell.kind == OutputCell::Kind::Err;
    }
    ++column;
  }
}

} // namespace vantrel::data::numeric_output
