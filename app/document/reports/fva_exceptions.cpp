// FVA global exceptions (exception type 9, view kind 22): for every item and every step of
// the forecasting process (naive, statistical, baseline, override rows, final forecast) the
// forecast the step made for the forecast origin one lead time ahead, its error against the
// actual, and how much smaller that error is than the errors of the earlier steps.
#include <cmath>
#include <optional>
#include <set>

#include "app/core/items/item.h"
#include "app/core/items/series_numbers.h"
#include "app/core/settings/app_settings.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/waterfall_cache.h"
#include "app/document/reports/document_waterfall_items.h"
#include "app/document/reports/exception_report.h"
#include "app/document/reports/exception_writer.h"
#include "app/document/reports/report_writer_cells.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {

namespace {

using exceptions::ExceptionCells;
using platform::GetResourceString;

constexpr int kFvaKind = 22;

using Value = std::optional<double>;

// What one step made of the origin: its value and its error against the actual.
struct StepFigures {
  // Either figure can be missing independently of an unknown zero: an empty optional means no
  // value, and it must not be read as 0.
  Value value;
  Value error;
};

// The constructor gathers what the items share (the chosen steps, the origin, the archived
// forecasts and the override rows); Write then goes item by item, Collect looking up the figures
// of every step and WriteStepRow writing one row for each included step.
class FvaWriter : public exceptions::ExceptionWriter {
 public:
  FvaWriter(CScriptDoc& doc, app::CSheetTable& table, std::map<int, int>& rowItems,
            std::map<int, int>& rowPeriods)
      : ExceptionWriter(doc, kFvaKind, table, rowItems, rowPeriods),
        waterfallItems_(doc),
        naive_(GetResourceString(platform::kIdsHeadingNaive)),
        statistical_(GetResourceString(platform::kIdsRowStatForecast)),
        baseline_(GetResourceString(platform::kIdsRowBaseline)),
        forecast_(GetResourceString(platform::kIdsRowFinalForecast)),
        actual_(GetResourceString(platform::kIdsWordActual)) {
    const ExceptionsReportOptions& o = options_;
    // The defaults replace the included steps and the lead time only; the percent switch below and
    // the compared steps in WriteStepRow are read from the options in both cases.
    if (o.UseDefault != 0) {
      included_ = {statistical_, forecast_};
      lead_ = 1;
    } else {
      included_ = o.FVAIncl;
      lead_ = o.FVALeadTime;
    }
    // The origin and the lead time must both be set before FindLead and the archive read below,
    // which work with the period origin_ - lead_.
    origin_ = GetForecastOriginPeriod(doc);
    // Override row 1 is grid row 4, hence the + 3. FillForecastRowNames takes its labels from the
    // same call, which lets Step find an override row by comparing text.
    for (int row = 1; row <= doc.Options().OverrideRows; ++row)
      overrideLabels_.push_back(GetRowDisplayLabel(doc, kOverrideGrid, row + 3));
    percent_ = o.FVAShowPerc != 0;
    leadMap_ = FindLead();
    // With a lead time below one or no connection the map stays empty, and the override steps then
    // have no value. For origin 40 and lead time 2 the periods passed are 38 and 40.
    if (lead_ >= 1 && doc.Database().Connection().IsConnected())
      doc.Database().Archive().ReadArchivedOverrideRows(origin_ - lead_, origin_, doc.Options().OverrideRows,
                                                        overrideRows_);
  }

  // An index for which ItemOf gives no item is passed over without a row.
  void Write(const std::vector<int>& items) {
    for (const int index : items)
      if (const CItem* item = ItemOf(index)) WriteItem(index, *item);
  }

 private:
  // Null means that there are no archived forecasts for the lead time; Collect then leaves the
  // statistical, baseline and final steps without values. The result points into the cache's own
  // map, so that entry has to stay in place as long as the writer is used.
  const data::WaterfallLeadMap* FindLead() {
    if (lead_ < 1 || !doc_.Database().Connection().IsConnected()) return nullptr;
    WaterfallCache& cache = BuildWaterfallCache(doc_, origin_ - lead_, origin_, false, 0);
    const auto found = cache.leads.find(lead_);
    return found != cache.leads.end() ? &found->second : nullptr;
  }

  static Value History(const CItem& item, int period) {
    double value = 0.0;
    if (!exceptions::SeriesValue(item, kSeriesHistory, period, value)) return std::nullopt;
    return value;
  }

  // The error keeps its sign, forecast minus actual: 80 against 100 gives -20. Without either one
  // the error is missing, while the value is still kept for its own cell.
  static StepFigures Figures(Value value, Value actual) {
    StepFigures f{value, std::nullopt};
    if (value && actual) f.error = *value - *actual;
    return f;
  }

  // The steps' figures of one item: naive, statistical, baseline, forecast and every
  // archived override row.
  struct ItemSteps {
    Value actual;
    std::map<std::string, StepFigures> fixed;
    std::vector<StepFigures> overrides; // override rows 1 .. N
  };

  // Every fixed name gets an entry even when its figures are missing, because WriteStepRow reads
  // the compared steps with at(), which throws on an absent key.
  ItemSteps Collect(int index, const CItem& item) const {
    ItemSteps steps;
    steps.actual = History(item, origin_);
    // The naive forecast is the history value one lead time before the origin: for origin 40 and
    // lead time 3, the value of period 37.
    steps.fixed[naive_] = Figures(History(item, origin_ - lead_), steps.actual);
    Value statistical;
    Value baseline;
    Value forecast;
    if (leadMap_ != nullptr) {
      data::WaterfallCellMap records;
      data::CollectWaterfallCells(*leadMap_, waterfallItems_, index, records);
      // The key is the forecast period first and then the period the forecast was made from, for
      // example {40, 38} with lead time 2.
      if (const auto found = records.find({origin_, origin_ - lead_}); found != records.end()) {
        statistical = found->second.GetValue(kSeriesStatistical);
        baseline = found->second.GetValue(kSeriesBaseline);
        forecast = found->second.GetValue(kSeriesAdjusted);
      }
    }
    steps.fixed[statistical_] = Figures(statistical, steps.actual);
    steps.fixed[baseline_] = Figures(baseline, steps.actual);
    steps.fixed[forecast_] = Figures(forecast, steps.actual);
    const auto rows = overrideRows_.find(index);
    // One entry is added for each label, with or without an archived value, so that overrides and
    // overrideLabels_ share their index; Step and WriteStepRow rely on this and do not check the
    // range.
    for (int row = 1; row <= static_cast<int>(overrideLabels_.size()); ++row) {
      Value value;
      if (rows != overrideRows_.end())
        if (const auto found = rows->second.find(row); found != rows->second.end()) value = found->second;
      steps.overrides.push_back(Figures(value, steps.actual));
    }
    return steps;
  }

  // The step's figures: a fixed step by name, else the override row with that label; a name
  // that matches nothing has none. `overrideRow` receives the matched row (1 .. N) or 0.
  StepFigures Step(const ItemSteps& steps, const std::string& name, int& overrideRow) const {
    overrideRow = 0;
    // Fixed names are tried first, so an override row labelled like one of them is not matched and
    // overrideRow stays 0.
    if (const auto found = steps.fixed.find(name); found != steps.fixed.end()) return found->second;
    for (std::size_t row = 0; row < overrideLabels_.size(); ++row)
      if (!overrideLabels_[row].empty() && overrideLabels_[row] == name) {
        overrideRow = static_cast<int>(row) + 1;
        return steps.overrides[row];
      }
    return {};
  }

  // |error| or |error / A|; none when the error is missing or A is 0 with percents.
  Value Size(Value error, Value actual) const {
    // An error of -20 against an actual of 100 has the size 20, or 0.2 with percents.
    if (!error) return std::nullopt;
    if (!percent_) return std::fabs(*error);
    if (!actual || *actual == 0.0) return std::nullopt;
    return std::fabs(*error / *actual);
  }

  void PutSize(ExceptionCells& cells, Value size) {
    if (!size)
      cells.Skip();
    else if (percent_)
      cells.Percent(*size);
    else
      cells.Value(*size);
  }

  void WriteItem(int index, const CItem& item) {
    const ItemSteps steps = Collect(index, item);
    std::set<std::string> seen;
    std::set<int> remembered; // override rows written as steps of this item
    // The order of this list, filled by FillForecastRowNames, is the order of the rows and also
    // decides which steps count as earlier.
    for (const std::string& name : doc_.ProjectSettings().FVASettings.rowNames) {
      if (included_.contains(name) && name != actual_)
        WriteStepRow(index, item, steps, name, seen, remembered);
      // A name is added after its row, so a step is never compared with itself, and it is added
      // even when the step has no row of its own. A fixed step left out of the report can
      // therefore still be compared with.
      seen.insert(name);
    }
  }

  void WriteStepRow(int index, const CItem& item, const ItemSteps& steps, const std::string& name,
                    const std::set<std::string>& seen, std::set<int>& remembered) {
    ReportRowTarget target = BeginRow(index, item);
    ExceptionCells cells(slot_, target);
    PutTextCell(target, GetPeriodLabel(doc_, origin_));
    if (steps.actual)
      cells.Value(*steps.actual);
    else
      cells.Skip();
    PutTextCell(target, name);
    int overrideRow = 0;
    const StepFigures step = Step(steps, name, overrideRow);
    // The matched row is remembered by number, since two override rows could carry the same label.
    if (overrideRow > 0) remembered.insert(overrideRow);
    if (step.value)
      cells.Value(*step.value);
    else
      cells.Skip();
    const Value size = Size(step.error, steps.actual);
    PutSize(cells, size);
    // Value added over each compared step seen earlier, in the fixed order of the headings.
    const std::set<std::string>& compared = options_.FVACompTo;
    // The other step's size minus this one's, so a positive result means this step came closer.
    // With actual 100, naive error 30 and statistical error -20, the statistical row shows 10, or
    // 0.1 with percents. A compared step that is not earlier still makes its call, to Skip.
    const auto added = [&](const StepFigures& other, bool earlier) {
      const Value otherSize = Size(other.error, steps.actual);
      if (!earlier || !step.value || !size || !otherSize)
        cells.Skip();
      else if (percent_)
        cells.Percent(*otherSize - *size);
      else
        cells.Value(*otherSize - *size);
    };
    for (const std::string& fixed : {naive_, statistical_, baseline_})
      if (compared.contains(fixed)) added(steps.fixed.at(fixed), seen.contains(fixed));
    // Unlike a fixed step, an override row counts as earlier only if it was also written as a row
    // of this item.
    for (std::size_t row = 0; row < overrideLabels_.size(); ++row)
      if (compared.contains(overrideLabels_[row]))
        added(steps.overrides[row],
              remembered.contains(static_cast<int>(row) + 1) && seen.contains(overrideLabels_[row]));
    EndRow(index, nullptr);
  }

  DocumentWaterfallItems waterfallItems_;
  const std::string naive_, statistical_, baseline_, forecast_, actual_;
  std::set<std::string> included_;
  std::vector<std::string> overrideLabels_; // rows 1 .. N
  int lead_ = 1;
  int origin_ = 0;
  bool percent_ = true;
  // Null when FindLead found nothing; the map itself belongs to the waterfall cache.
  const data::WaterfallLeadMap* leadMap_ = nullptr;
  // From the item's index to the override row (1 .. N) to the archived value.
  std::map<int, std::map<int, double>> overrideRows_;
};

} // namespace

// Rebuilds the list from nothing, in the order of the forecasting process, which WriteItem depends
// on.
void FillForecastRowNames(CScriptDoc& doc) {
  FVAReportSettings& fva = doc.ProjectSettings().FVASettings;
  fva.rowNames.clear();
  fva.rowNames.push_back(GetResourceString(platform::kIdsHeadingNaive));
  if (doc.RunSession().DebugKeys())
    fva.rowNames.push_back(GetResourceString(platform::kIdsRowOriginalForecast));
  fva.rowNames.push_back(GetResourceString(platform::kIdsRowStatForecast));
  fva.rowNames.push_back(GetResourceString(platform::kIdsRowBaseline));
  // In any other mode no override row enters the list, so none gets a row in the report either.
  if (doc.Options().OverrideMode83 == 0) {
    fva.rowNames.push_back(GetResourceString(platform::kIdsRowInheritedOverrides));
    for (int row = 1; row <= doc.Options().OverrideRows; ++row)
      fva.rowNames.push_back(GetRowDisplayLabel(doc, kOverrideGrid, row + 3));
  }
  fva.rowNames.push_back(GetResourceString(platform::kIdsRowFinalForecast));
  // Taken from the finished list, so it has to come after the last push_back.
  fva.rowNameSet = std::set<std::string>(fva.rowNames.begin(), fva.rowNames.end());
}

void WriteFvaExceptions(CScriptDoc& doc, const std::vector<int>& items, app::CSheetTable& table,
                        std::map<int, int>& rowItems, std::map<int, int>& rowPeriods) {
  // The names must be refreshed before Write, which walks them for every item.
  FillForecastRowNames(doc);
  FvaWriter(doc, table, rowItems, rowPeriods).Write(items);
}

} // namespace vantrel
