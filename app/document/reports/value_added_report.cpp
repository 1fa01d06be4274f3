/*
 * Builds the forecast value added sheet for the active item: how far the forecasting steps lie
 * from the actual of one period and how much they gain over the chosen comparison steps. The
 * constructor reads the settings, names the steps and fixes the comparison columns, because the
 * sheet's width depends on them. Write then collects the values and lays out header, steps,
 * colours, footer and widths in that order. The displayed label of a step is also its key, so
 * settings, values and columns meet in the same strings. A value that cannot be had is an empty
 * optional and leaves its cells blank.
 */
#include "app/document/reports/value_added_report.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/items/quiet_messages.h"
#include "app/core/items/series_numbers.h"
#include "app/core/utilities/number_functions.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/waterfall_cache.h"
#include "app/document/reports/document_waterfall_items.h"
#include "app/document/reports/exception_writer.h"
#include "app/document/reports/report_sheet_pen.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel {
namespace {

using platform::GetResourceString;
using Value = std::optional<double>;

constexpr int kNameCol = kReportLabelCol;
// The header takes two rows, 2 for the headings and 3 for the names of the comparison steps, which
// is why the steps start at row 4.
constexpr int kHeaderRow = 2;
constexpr int kFirstStepRow = 4;
constexpr int kFixedColumns = 5;
constexpr int kCharWidth = 7;
constexpr int kCellPadding = 10;
constexpr int kMinWidth = 24;
constexpr double kWidening = 1.2;
constexpr int kPeriodOffset = 2; // the comparison date and the lag two columns right of their labels
// The model families the report can refit, by their keys in ascending order.
constexpr const char* kModelFamilyKeys[] = {"\\BJ", "\\EXSM", "\\ML", "\\SALT", "\\SMA"};

// The shown forms of an error or an improvement: the absolute number, the percentage.
enum class Form { Absolute, Percent };

// Holds the state of one report. The const labels come from the string table and are compared with
// the names in the settings, so a label whose text changes no longer matches settings that hold
// the old text.
class ValueAddedWriter {
 public:
  ValueAddedWriter(CScriptDoc& doc, int decimals, int percentDecimals)
      : doc_(doc),
        settings_(doc.ProjectSettings().GetFvaSettings(false)),
        decimals_(decimals),
        percentDecimals_(percentDecimals),
        items_(doc),
        actual_(GetResourceString(platform::kIdsWordActual)),
        naive_(GetResourceString(platform::kIdsHeadingNaive)),
        original_(GetResourceString(platform::kIdsRowOriginalForecast)),
        statistical_(GetResourceString(platform::kIdsRowStatForecast)),
        baseline_(GetResourceString(platform::kIdsRowBaseline)),
        inherited_(GetResourceString(platform::kIdsRowInheritedOverrides)),
        forecast_(GetResourceString(platform::kIdsRowFinalForecast)) {
    showValue_ = settings_.FVAShowVal != 0;
    // Absolute goes in before Percent. ComparisonColumn and ErrorForm rely on this order: the
    // position in forms_ is the column offset within a comparison, and the first form is the one
    // used for the error.
    if (settings_.FVAShowDev != 0) forms_.push_back(Form::Absolute);
    if (settings_.FVAShowPerc != 0) forms_.push_back(Form::Percent);
    lag_ = settings_.FVALeadTime;
    period_ = GetForecastOriginPeriod(doc);
    // In the other override mode the label list stays empty, which also keeps Collect from reading
    // archived override rows. Override row 1 takes its label from grid row 4.
    if (doc.Options().OverrideMode83 == 0)
      for (int row = 1; row <= doc.Options().OverrideRows; ++row)
        overrideLabels_.push_back(GetRowDisplayLabel(doc, kOverrideGrid, row + 3));
    // Has to come after the override labels are filled, since they are part of the order.
    OrderComparisons();
  }

  ReportSheet Write() {
    const int index = doc_.GetActiveIndex();
    // The index is checked against the main items before the lookup, so having no active item ends
    // in the message below and not in an access out of range.
    const CItem* item = index >= 0 && index < doc_.GetMainItemCount() ? doc_.GetItem(index) : nullptr;
    const int columns =
        ValueAddedColumnCount(showValue_, settings_.FVAShowDev != 0, settings_.FVAShowPerc != 0,
                              static_cast<int>(comparisons_.size()));
    ReportSheet sheet(columns);
    ReportSheetPen pen(doc_, sheet, decimals_, percentDecimals_);
    if (item == nullptr || item->bInactive) {
      pen.Text(1, kNameCol, GetResourceString(platform::kIdsNothingToShow), ReportValueLook());
      // Rows count from 1 and the row count includes row 0, so one line of text needs a count of
      // 2.
      sheet.SetRowCount(2);
      FitWidths(sheet);
      return sheet;
    }
    // The values must be in place before any step is written, as the steps without a value are
    // left out or left blank.
    Collect(index, *item);
    const int lastHeaderColumn = WriteHeader(pen);
    int row = kFirstStepRow;
    WriteSteps(pen, row);
    // row is now the first free row, so row - 1 is the last step. With no step at all it is 3, and
    // the two header rows still get their colours.
    PaintBands(sheet, row - 1, lastHeaderColumn);
    // One row further down than the first free one, which leaves a blank row between the steps and
    // the footer.
    WriteFooter(pen, row + 1, *item);
    sheet.SetRowCount(pen.LastRow() + 1);
    FitWidths(sheet);
    return sheet;
  }

 private:
  // The comparison steps in the order the steps are listed; names the list does not hold
  // follow in their own order.
  void OrderComparisons() {
    std::vector<std::string> order = {actual_, naive_, original_, statistical_, baseline_, inherited_};
    order.insert(order.end(), overrideLabels_.begin(), overrideLabels_.end());
    order.push_back(forecast_);
    // The search in comparisons_ keeps a label that occurs twice, such as two override rows of the
    // same name, from getting two groups of columns.
    for (const std::string& name : order)
      if (settings_.FVACompTo.contains(name) &&
          std::find(comparisons_.begin(), comparisons_.end(), name) == comparisons_.end())
        comparisons_.push_back(name);
    // A name that matches no label still gets its columns and header. WriteImprovements looks up
    // the names of earlier steps alone, so the cells below stay blank.
    for (const std::string& name : settings_.FVACompTo)
      if (std::find(comparisons_.begin(), comparisons_.end(), name) == comparisons_.end())
        comparisons_.push_back(name);
  }

  bool Shown(const std::string& name) const { return settings_.FVAIncl.contains(name); }

  // An empty result means no history at the period; a history of 0 is a value like any other.
  static Value History(const CItem& item, int period) {
    double value = 0.0;
    if (!exceptions::SeriesValue(item, kSeriesHistory, period, value)) return std::nullopt;
    return value;
  }

  // Each model family the report shows, refitted on a copy of the item that has the family's
  // key as its model and one period less of history, forecasting the comparison period
  // alone; its adjusted forecast there. A family whose forecast fails has no value.
  void RefitModelFamilies(const CItem& item) {
    // Lives until the function returns and so spans the refits of all families.
    const QuietMessages quiet;
    // One period more than the project holds out itself: a holdout of 2 becomes 3, so the
    // comparison period is not part of the data the model is fitted to.
    const int heldOut = doc_.Calendar().Holdout + 1;
    for (const char* key : kModelFamilyKeys) {
      if (!Shown(key)) continue;
      // A fresh copy for each family, so that no refit starts from the model of the one before and
      // the document's item keeps its own model and forecast.
      CItem copy(item, true);
      if (copy.SetModelModifier(key, false) != 0) continue;
      copy.bOwnHorizon = true;
      copy.nHorizon = 1;
      copy.ResizeForecastSeries(heldOut, true);
      if (copy.RunForecast(-1, copy.GetFitStartPeriod(), heldOut, true, nullptr) != 0) continue;
      double value = 0.0;
      // A family enters the map only with a value, so WriteSteps can write its row without testing
      // for one.
      if (exceptions::SeriesValue(copy, kSeriesAdjusted, period_, value)) families_[key] = value;
    }
  }

  // The actual, the naive forecast, the refitted families and the archived values of the
  // comparison period.
  void Collect(int index, const CItem& item) {
    actualValue_ = History(item, period_);
    // The naive forecast is the history one lag earlier: for period 40 and a lag of 3 it is the
    // actual of period 37.
    values_[naive_] = History(item, period_ - lag_);
    RefitModelFamilies(item);
    // Without a lag or a database the archived steps stay without values, while the actual, the
    // naive forecast and the refitted families are already set.
    if (lag_ < 1 || !doc_.Database().Connection().IsConnected()) return;
    WaterfallCache& cache = BuildWaterfallCache(doc_, period_ - lag_, period_, false, lag_);
    if (const auto lead = cache.leads.find(lag_); lead != cache.leads.end()) {
      data::WaterfallCellMap cells;
      data::CollectWaterfallCells(lead->second, items_, index, cells);
      // The cells are keyed by target and origin. For period 40 and a lag of 3 the cell is {40,
      // 37}, the forecast of period 40 made in period 37.
      if (const auto found = cells.find({period_, period_ - lag_}); found != cells.end()) {
        values_[original_] = found->second.GetValue(kSeriesOriginal);
        values_[statistical_] = found->second.GetValue(kSeriesStatistical);
        values_[baseline_] = found->second.GetValue(kSeriesBaseline);
        if (doc_.Options().OverrideMode83 == 0)
          values_[inherited_] = found->second.GetValue(kSeriesInheritedOverrides);
        values_[forecast_] = found->second.GetValue(kSeriesAdjusted);
      }
    }
    if (overrideLabels_.empty()) return;
    // By item index, then by override row.
    std::map<int, std::map<int, double>> rows;
    if (!doc_.Database().Archive().ReadArchivedOverrideRows(period_ - lag_, period_,
                                                            static_cast<int>(overrideLabels_.size()), rows))
      return;
    if (const auto found = rows.find(index); found != rows.end())
      for (const auto& [row, value] : found->second)
        if (row >= 1 && row <= static_cast<int>(overrideLabels_.size())) overrideValues_[row] = value;
  }

  // The fixed steps are looked up before the override rows, so an override row labelled like a
  // fixed step with an entry gets that step's value. A fixed step stored without a value ends the
  // search too. Among override rows of the same label the first one with an archived value counts.
  Value ValueOf(const std::string& name) const {
    if (name == actual_) return actualValue_;
    if (const auto found = values_.find(name); found != values_.end()) return found->second;
    // The labels count from 0 and the archived rows from 1, hence the row + 1 in the lookup.
    for (std::size_t row = 0; row < overrideLabels_.size(); ++row)
      if (overrideLabels_[row] == name)
        if (const auto found = overrideValues_.find(static_cast<int>(row) + 1);
            found != overrideValues_.end())
          return found->second;
    return std::nullopt;
  }

  // Directly right of the names, or one further when the value column is shown. The column is
  // there even when no form is chosen.
  int ErrorColumn() const { return kNameCol + (showValue_ ? 1 : 0) + 1; }
  // The column of the comparison's first shown form.
  int ComparisonColumn(std::size_t comparison) const {
    // With both forms shown, comparison 0 starts one column right of the error and comparison 1
    // three columns right of it.
    return ErrorColumn() + 1 + static_cast<int>(comparison * forms_.size());
  }

  // Returns the last column written, which is how far PaintBands colours. Without comparisons or
  // forms that is the error column.
  int WriteHeader(ReportSheetPen& pen) const {
    SheetLook look = ReportTitleLook();
    pen.Text(kHeaderRow, kNameCol, GetResourceString(platform::kIdsHeadingProcessStep), look);
    if (showValue_) pen.Text(kHeaderRow, kNameCol + 1, GetResourceString(platform::kIdsHeadingValue), look);
    pen.Text(kHeaderRow, ErrorColumn(), GetResourceString(platform::kIdsHeadingFvaForecastError), look);
    int last = ErrorColumn();
    for (std::size_t c = 0; c < comparisons_.size(); ++c)
      for (std::size_t f = 0; f < forms_.size(); ++f) {
        last = ComparisonColumn(c) + static_cast<int>(f);
        pen.Text(kHeaderRow, last, GetResourceString(platform::kIdsValueAddedImprovementOver), look);
        pen.Text(kHeaderRow + 1, last, comparisons_[c], look);
      }
    return last;
  }

  // The error's form: the absolute error, else the percentage (the absolute one when both
  // are shown).
  std::optional<Form> ErrorForm() const {
    if (forms_.empty()) return std::nullopt;
    return forms_.front();
  }

  // Name, value (when there is one) and, when asked, the error against the actual.
  void WriteStepRow(ReportSheetPen& pen, int row, const std::string& name, Value value,
                    bool withError) const {
    pen.Text(row, kNameCol, name, ReportValueLook());
    if (showValue_ && value) pen.Number(row, kNameCol + 1, *value, decimals_);
    if (!withError || !value || !actualValue_) return;
    // For an actual of 200 and a value of 170 the absolute error is 30 and the percentage 30 / 200
    // = 0.15. An actual of 0 has no percentage, and the cell stays blank.
    const double difference = std::fabs(*actualValue_ - *value);
    const std::optional<Form> form = ErrorForm();
    if (form == Form::Absolute)
      pen.Number(row, ErrorColumn(), difference, decimals_);
    else if (form == Form::Percent && *actualValue_ != 0.0)
      pen.Percent(row, ErrorColumn(), difference / std::fabs(*actualValue_), percentDecimals_);
  }

  // The improvement of the step over the comparison in each shown form: how much smaller
  // its error is.
  void WriteImprovement(ReportSheetPen& pen, int row, std::size_t comparison, Value compared,
                        Value own) const {
    // Any of the three missing leaves the cells blank, since no difference can be formed.
    if (!actualValue_ || !compared || !own) return;
    const double a = *actualValue_;
    const double comparedError = a - *compared;
    const double ownError = a - *own;
    for (std::size_t f = 0; f < forms_.size(); ++f) {
      const int column = ComparisonColumn(comparison) + static_cast<int>(f);
      // Positive when the step is closer to the actual than the comparison. With an actual of 200,
      // a comparison of 170 and a step of 190 the errors are 30 and 10, so the improvement is 20,
      // or 0.15 - 0.05 = 0.10 as a percentage. A step that is worse gives a negative figure.
      if (forms_[f] == Form::Absolute)
        pen.Number(row, column, std::fabs(comparedError) - std::fabs(ownError), decimals_);
      else if (a != 0.0)
        pen.Percent(row, column, std::fabs(comparedError / a) - std::fabs(ownError / a), percentDecimals_);
    }
  }

  // Used for the final forecast's row, the one step whose list of earlier steps holds the actual.
  // The actual has no error to improve on, so the two magnitudes are compared directly.
  void WriteImprovementOverActual(ReportSheetPen& pen, int row, std::size_t comparison, Value own) const {
    if (!actualValue_ || !own) return;
    const double a = *actualValue_;
    const double difference = std::fabs(a) - std::fabs(*own);
    for (std::size_t f = 0; f < forms_.size(); ++f) {
      const int column = ComparisonColumn(comparison) + static_cast<int>(f);
      if (forms_[f] == Form::Absolute)
        pen.Number(row, column, difference, decimals_);
      else if (a != 0.0)
        pen.Percent(row, column, std::fabs(difference / a), percentDecimals_);
    }
  }

  // The improvements over each earlier step among `earlier` that is a comparison.
  void WriteImprovements(ReportSheetPen& pen, int row, Value own,
                         const std::vector<std::string>& earlier) const {
    for (const std::string& name : earlier) {
      const auto found = std::find(comparisons_.begin(), comparisons_.end(), name);
      if (found == comparisons_.end()) continue;
      // The position in comparisons_ selects the group of columns, the same one the header used
      // for the name.
      const auto comparison = static_cast<std::size_t>(found - comparisons_.begin());
      if (name == actual_)
        WriteImprovementOverActual(pen, row, comparison, own);
      else
        WriteImprovement(pen, row, comparison, ValueOf(name), own);
    }
  }

  // row is the next free row throughout. A step that is left out does not advance it, so the table
  // has no gaps.
  void WriteSteps(ReportSheetPen& pen, int& row) const {
    // The actual is what the errors are measured against, so its own row gets none.
    if (Shown(actual_)) WriteStepRow(pen, row++, actual_, actualValue_, false);
    if (Shown(naive_)) WriteStepRow(pen, row++, naive_, ValueOf(naive_), true);
    // For the steps whose values come from the archive: the row appears when the step is chosen
    // and has a value. The order of the calls below is the order of the rows.
    const auto archivedStep = [&](const std::string& name, const std::vector<std::string>& earlier) {
      const Value value = ValueOf(name);
      if (!Shown(name) || !value) return;
      WriteStepRow(pen, row, name, value, true);
      WriteImprovements(pen, row, value, earlier);
      ++row;
    };
    archivedStep(statistical_, {naive_, original_});
    archivedStep(baseline_, {naive_, original_, statistical_});
    // The map gives the families in the order of their keys. They are not added to the earlier
    // steps, so later rows are not compared with them.
    for (const auto& [key, value] : families_) {
      WriteStepRow(pen, row, key, value, true);
      WriteImprovements(pen, row, value, {naive_, original_, statistical_});
      ++row;
    }
    std::vector<std::string> beforeOverrides = {naive_, original_, statistical_, baseline_};
    if (doc_.Options().OverrideMode83 == 0) {
      archivedStep(inherited_, beforeOverrides);
      beforeOverrides.push_back(inherited_);
    }
    // Unlike the archived steps above, a chosen override row is listed even without a value, with
    // its name alone.
    for (const std::string& label : overrideLabels_) {
      if (Shown(label)) {
        const Value value = ValueOf(label);
        WriteStepRow(pen, row, label, value, true);
        if (value) WriteImprovements(pen, row, value, beforeOverrides);
        ++row;
      }
      // Added whether the row is shown or not: a hidden override row can still be a comparison for
      // the rows below it.
      beforeOverrides.push_back(label);
    }
    std::vector<std::string> beforeForecast = {actual_};
    beforeForecast.insert(beforeForecast.end(), beforeOverrides.begin(), beforeOverrides.end());
    archivedStep(forecast_, beforeForecast);
  }

  // White text on the header colour over the two header rows; the steps' rows alternate
  // between the band colour and white; the names left-aligned, the rest right-aligned.
  static void PaintBands(ReportSheet& sheet, int lastRow, int lastColumn) {
    for (int r = kHeaderRow; r <= lastRow; ++r) {
      SheetLook look;
      if (r < kFirstStepRow) {
        look.interior = kValueAddedHeaderColour;
        look.textColour = kReportWhite;
      } else {
        // The first step in row 4 is white, row 5 takes the band colour.
        look.interior = r % 2 == 1 ? kValueAddedBandColour : kReportWhite;
      }
      look.align = SheetAlign::Left;
      sheet.ApplyLook(r, kNameCol, kNameCol, look);
      look.align = SheetAlign::Right;
      sheet.ApplyLook(r, kNameCol + 1, lastColumn, look);
    }
  }

  // The path of the item's level keys, then the comparison date and the lag with their values two
  // columns right of the labels.
  void WriteFooter(ReportSheetPen& pen, int row, const CItem& item) const {
    pen.Text(row++, kNameCol, JoinStringsWithNull(item.levelKeys, " > "), ReportValueLook());
    pen.Text(row, kNameCol, GetResourceString(platform::kIdsValueAddedComparisonDate), ReportValueLook());
    pen.Text(row++, kNameCol + kPeriodOffset, GetPeriodLabel(doc_, period_), ReportValueLook());
    pen.Text(row, kNameCol, GetResourceString(platform::kIdsLeadTime), ReportValueLook());
    pen.Integer(row, kNameCol + kPeriodOffset, lag_);
  }

  // Each column as wide as its longest text; the columns from the names to the next-to-last
  // one a fifth wider.
  void FitWidths(ReportSheet& sheet) const {
    std::map<int, int> widths;
    for (const auto& [at, entry] : sheet.Cells()) {
      // Numbers are measured with two more decimals than the report's setting, which leaves some
      // room around them.
      const std::string text = entry.number ? FormatFixedPoint(*entry.number, decimals_ + 2) : entry.text;
      // Counts characters, not bytes: the continuation bytes of UTF-8 have the top bits 10 and are
      // skipped, so a two-byte letter counts once.
      const int characters = static_cast<int>(std::count_if(
          text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
      int& width = widths[at.second];
      width = std::max(width, characters * kCharWidth + kCellPadding);
    }
    for (int c = 1; c < sheet.ColumnCount(); ++c) {
      // A column without text gets 0 from the map and so the minimum of 24; widened, that is 28.8,
      // cut to 28. Eight characters need 8 * 7 + 10 = 66.
      int width = std::max(widths[c], kMinWidth);
      if (c >= kNameCol && c < sheet.ColumnCount() - 1) width = static_cast<int>(width * kWidening);
      sheet.SetColumnWidth(c, width);
    }
  }

  CScriptDoc& doc_;
  FVAReportSettings settings_;
  int decimals_;
  int percentDecimals_;
  DocumentWaterfallItems items_;
  const std::string actual_, naive_, original_, statistical_, baseline_, inherited_, forecast_;
  bool showValue_ = false;
  std::vector<Form> forms_;
  int lag_ = 0;
  int period_ = 0;
  std::vector<std::string> overrideLabels_; // rows 1 .. N
  std::vector<std::string> comparisons_;
  // Empty when the history has no value at the comparison period; then no errors or improvements
  // are written.
  Value actualValue_;
  // By step label; the actual and the override rows are kept apart from it.
  std::map<std::string, Value> values_;
  // By override row, counting from 1.
  std::map<int, double> overrideValues_;
  std::map<std::string, double> families_; // the refitted families' values, by key
};

} // namespace

// For the value column, both forms and three comparisons the count is 1 + 3 + 3 + 5 = 12. Hiding
// the value column saves one, hiding a form saves one per comparison.
int ValueAddedColumnCount(bool showValue, bool showError, bool showPercent, int comparisons) {
  return (showValue ? 1 : 0) + (showError ? comparisons : 0) + (showPercent ? comparisons : 0) +
         kFixedColumns;
}

ReportSheet FillValueAddedReport(CScriptDoc& doc, int decimals, int percentDecimals) {
  return ValueAddedWriter(doc, decimals, percentDecimals).Write();
}

} // namespace vantrel
